/*
 * Relays one dataset's signals to whatever is bound to this source. Changing the dataset or the
 * enabled flag rebuilds the whole set of connections and then emits dataSetChanged, so listeners
 * know to read again. While disabled or without a dataset, nothing is relayed and state() reads
 * Inactive.
 */
#include "db/DataSource.h"

namespace db {

DataSource::DataSource(QObject* parent)
    : QObject(parent)
{}

void DataSource::setDataSet(DataSet* dataSet)
{
    if (dataSet_ == dataSet)
        return;
    dataSet_ = dataSet;
    connectDataSet();
    emit dataSetChanged();
}

void DataSource::setEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    connectDataSet();
    emit dataSetChanged();
}

DataSetState DataSource::state() const
{
    return dataSet_ && enabled_ ? dataSet_->state() : DataSetState::Inactive;
}

bool DataSource::edit()
{
    if (!dataSet_ || !enabled_)
        return false;
    // Only Browse is moved on; an inactive dataset is left alone and the result is false.
    if (autoEdit_ && dataSet_->state() == DataSetState::Browse)
        dataSet_->edit();
    return dataSet_->state() == DataSetState::Edit || dataSet_->state() == DataSetState::Insert;
}

void DataSource::connectDataSet()
{
    // Old connections go first; otherwise a replaced dataset would keep sending its signals
    // through this source.
    for (const auto& connection : connections_)
        disconnect(connection);
    connections_.clear();
    if (!dataSet_ || !enabled_)
        return;
    DataSet* ds = dataSet_;
    connections_ = {
        connect(ds, &DataSet::stateChanged, this, &DataSource::stateChanged),
        connect(ds, &DataSet::opened, this, &DataSource::opened),
        connect(ds, &DataSet::closed, this, &DataSource::closed),
        connect(ds, &DataSet::scrolled, this, &DataSource::scrolled),
        connect(ds, &DataSet::dataChanged, this, &DataSource::dataChanged),
        connect(ds, &DataSet::recordChanged, this, &DataSource::recordChanged),
        connect(ds, &DataSet::updateRecord, this, &DataSource::updateRecord),
        connect(ds, &DataSet::settleRecord, this, &DataSource::settleRecord),
        connect(ds, &QObject::destroyed, this,
                [this] {
                    // The QPointer is already null when destroyed arrives, so listeners to
                    // dataSetChanged find no dataset.
                    connections_.clear();
                    emit dataSetChanged();
                }),
    };
}

} // namespace db
