#pragma once

#include <QObject>
#include <QPointer>

#include "db/DataSet.h"
#include "db/Export.h"

namespace db {

/// Links data-aware controls to a dataset: controls bind to a data source and a field name (a child
/// window's controls to its parent's source), and follow its signals, which repeat the dataset's while
/// enabled.
class DB_EXPORT DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);

    DataSet* dataSet() const { return dataSet_; }
    void setDataSet(DataSet* dataSet);
    /// A disabled source repeats nothing and controls show nothing.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// When true (the default), a control that the user starts typing in puts the dataset into edit
    /// state through edit(); when false the user must start editing some other way.
    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }

    /// The dataset's state; Inactive without a dataset or when disabled.
    DataSetState state() const;
    /// For controls about to change a value: with autoEdit, puts a browsing dataset into edit state.
    /// Returns true when the dataset is (now) in edit or insert state.
    bool edit();

signals:
    /// The data source now points at another dataset (or none), or was enabled or disabled.
    void dataSetChanged();
    void stateChanged(db::DataSetState state);
    void opened();
    void closed();
    void scrolled();
    void dataChanged();
    void recordChanged(db::Field* field);
    /// Post is starting: controls write the text they hold into their fields now.
    void updateRecord();
    /// Close is starting: a control the user is editing a record in settles it now.
    void settleRecord();

private:
    void connectDataSet();

    QPointer<DataSet> dataSet_;
    bool enabled_ = true;
    bool autoEdit_ = true;
    QList<QMetaObject::Connection> connections_;
};

} // namespace db
