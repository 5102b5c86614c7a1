/*
 * Keeps field definitions and rows in lists of its own and replays them into the base dataset on
 * each open, so they outlast a close.
 */
#include "MemDataSet.h"

#include <stdexcept>

namespace grid {

MemDataSet::MemDataSet(QObject* parent)
    : db::DataSet(parent)
{}

void MemDataSet::addFieldDef(const QString& name, db::DataType type, int size)
{
    if (active())
        throw std::logic_error("MemDataSet: fields are defined while the dataset is closed");
    defs_.append({name, type, size});
}

void MemDataSet::addRecord(const QVariantList& values)
{
    if (values.size() != defs_.size())
        throw std::invalid_argument("MemDataSet: one value per field is needed");
    records_.append(values);
    if (!active())
        return;
    // The cursor was filled when it opened, so a later row must go through append and post to show
    // up; records_ already holds it for the next open.
    append();
    for (int i = 0; i < values.size(); ++i)
        fields()[i]->setValue(values[i]);
    post();
}

void MemDataSet::clearRecords()
{
    if (active())
        throw std::logic_error("MemDataSet: rows are cleared while the dataset is closed");
    records_.clear();
}

void MemDataSet::openCursor()
{
    for (const FieldDef& def : defs_)
        addDataField(def.name, def.type, def.size);
    for (const QVariantList& values : records_)
        appendRow(values);
}

} // namespace grid
