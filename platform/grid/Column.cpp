/*
 * Holds the setters of a grid column that change several settings together, so that an editor kind
 * and the values it needs are set in one call.
 */
#include "Column.h"

namespace grid {

Column::Column(const QString& fieldName, const QString& caption)
    : caption_(caption.isEmpty() ? fieldName : caption)
    , fieldName_(fieldName)
{}

// Also turns the column into a check-box column; a later setEditor() changes the kind but keeps
// these values.
void Column::setCheckValues(const QVariant& checked, const QVariant& unchecked)
{
    editor_ = EditorKind::CheckBox;
    checkedValue_ = checked;
    uncheckedValue_ = unchecked;
}

void Column::setLookup(db::DataSet* listDataSet, const QString& keyField, const QString& listField)
{
    editor_ = EditorKind::Lookup;
    lookupDataSet_ = listDataSet;
    lookupKeyField_ = keyField;
    lookupListField_ = listField;
}

void Column::setSpinRange(int minimum, int maximum)
{
    editor_ = EditorKind::Spin;
    spinMinimum_ = minimum;
    spinMaximum_ = maximum;
}

void Column::setSummary(SummaryKind kind, const QString& format)
{
    summary_ = kind;
    summaryFormat_ = format;
}

} // namespace grid
