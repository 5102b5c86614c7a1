/*
 * Presents the grid's records to Qt's views as a flat table. Cell values are not kept here: reads
 * go through the grid to its fields, columns and styles, and edits go back through the grid. Only
 * the row and column counts are held, and they change only in reload(), so the two refresh methods
 * first compare counts with the dataset and fall back to a reset when the rows differ.
 */
#include "GridModel.h"

#include <QBrush>

#include "Grid.h"

namespace grid {

GridModel::GridModel(Grid& grid)
    : grid_(grid)
{}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // Bounds are the held counts, not the dataset's present ones; the column check also matters
    // because Grid::column() indexes its vector unchecked.
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_)
        return {};
    const Column& column = grid_.column(index.column());
    const bool check = column.editor() == EditorKind::CheckBox;
    switch (role) {
    case Qt::DisplayRole:
        // A check box column gives no text, so only the box is drawn.
        return check ? QVariant() : QVariant(grid_.cellText(index.row(), index.column()));
    case Qt::EditRole: {
        const db::Field* field = grid_.fieldOf(index.column());
        return field ? field->valueAt(index.row()) : QVariant();
    }
    case Qt::CheckStateRole: {
        if (!check)
            return {};
        const db::Field* field = grid_.fieldOf(index.column());
        const QVariant value = field ? field->valueAt(index.row()) : QVariant();
        // Compared as text, so a field holding the number 1 matches a checked value of "1". Null
        // is tested first because its text is empty and would match an empty checked value.
        return !value.isNull() && value.toString() == column.checkedValue().toString() ? Qt::Checked
                                                                                       : Qt::Unchecked;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment());
    case Qt::BackgroundRole:
        if (auto colour = grid_.cellStyle(index.row(), index.column()).background)
            return QBrush(*colour);
        return {};
    case Qt::ForegroundRole:
        if (auto colour = grid_.cellStyle(index.row(), index.column()).text)
            return QBrush(*colour);
        return {};
    case Qt::FontRole:
        if (auto font = grid_.cellStyle(index.row(), index.column()).font)
            return *font;
        return {};
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_)
        return {};
    const Column& column = grid_.column(section);
    if (role == Qt::DisplayRole)
        return column.caption();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column.headerAlignment());
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Checkable and editable exclude each other: a check box cell is toggled in place and opens no
    // editor.
    if (grid_.cellEditable(index.row(), index.column())) {
        if (grid_.column(index.column()).editor() == EditorKind::CheckBox)
            flags |= Qt::ItemIsUserCheckable;
        else
            flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    if (role == Qt::CheckStateRole) {
        // The incoming value is ignored; the grid flips the state itself.
        grid_.toggleCheck(index.row(), index.column());
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    return grid_.writeCell(index.row(), index.column(), value);
}

void GridModel::reload()
{
    // Both counts must change between begin and end, as views drop their indexes, selection and
    // current cell on a reset.
    beginResetModel();
    const db::DataSet* dataSet = grid_.dataSet();
    rows_ = dataSet && dataSet->active() ? dataSet->recordCount() : 0;
    columns_ = grid_.columnCount();
    endResetModel();
}

void GridModel::refresh()
{
    const db::DataSet* dataSet = grid_.dataSet();
    const int rows = dataSet && dataSet->active() ? dataSet->recordCount() : 0;
    if (rows != rows_ || columns_ != grid_.columnCount()) {
        reload();
        return;
    }
    // An empty table has no corner cells to name. With 3 rows and 2 columns the range runs from
    // (0, 0) to (2, 1).
    if (rows_ > 0 && columns_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
}

void GridModel::refreshCurrent()
{
    const db::DataSet* dataSet = grid_.dataSet();
    const int rows = dataSet && dataSet->active() ? dataSet->recordCount() : 0;
    if (rows != rows_) {
        reload();
        return;
    }
    const int row = dataSet ? dataSet->currentRow() : -1;
    // Without a current record the row is -1 and nothing is repainted.
    if (row >= 0 && row < rows_ && columns_ > 0)
        emit dataChanged(index(row, 0), index(row, columns_ - 1));
}

} // namespace grid
