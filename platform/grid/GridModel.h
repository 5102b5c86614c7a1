#pragma once

#include <QAbstractTableModel>

namespace grid {

class Grid;

/// The item model of a grid: one row per record of the grid's dataset, one column per grid column.
/// Reads through the fields without moving the dataset; writes through the grid (validation, editing).
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(Grid& grid);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    /// Re-reads everything (rows added or removed, columns changed).
    void reload();
    /// Re-reads the values, keeping rows and columns when their number is unchanged.
    void refresh();
    /// Re-reads the current record's row.
    void refreshCurrent();

private:
    Grid& grid_;
    int rows_ = 0;
    int columns_ = 0;
};

} // namespace grid
