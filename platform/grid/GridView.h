#pragma once

#include <QTableView>

namespace grid {

class Grid;

/// The table view inside a grid: the grid's keys (F3, Down appending, typing into an empty grid),
/// double clicks anywhere on the rows, and the "no data" text of an empty grid.
class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(Grid& grid);

    /// Stores what `editor` holds, as leaving its cell does.
    void commitEditor(QWidget* editor) { commitData(editor); }

protected:
    /// Esc in a cell drops a value the grid refused along with what was typed.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Grid& grid_;
};

} // namespace grid
