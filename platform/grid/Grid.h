#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "Column.h"
#include "Style.h"
#include "db/DataSource.h"
#include "ui/DataControl.h"

class QAction;
class QPainter;
class QRect;
class QTableView;

namespace grid {

class CellDelegate;
class GridModel;
class GridView;
class SectionStrip;

/// A grid over the dataset of a data source: a table view, or a banded view when bands are set (two
/// header rows: the bands over their columns), with an optional footer of summaries.
///
/// The grid's current row is the dataset's current record, both ways: moving in the grid moves the
/// dataset (posting a pending edit first; when the post is refused the grid stays on the dataset's row),
/// and a scroll of the dataset moves the grid. Typing into an editable cell puts the dataset into editing
/// through the data source; the value is validated by the column's onValidate and then stored in the
/// field. The grid never appends rows unless autoAppend is on.
///
/// A value the grid refused (the reading of what was typed, or onValidate) stays in its cell editor with
/// the error mark until the user mends it or drops it with Esc. Meanwhile it holds the grid: the focus does
/// not leave the grid and the row is not posted, so that nothing is written without it; a save of the
/// window asks checkRefusedValues() first. Each time the user tries to leave the cell (Enter, Tab, a click
/// elsewhere) and each time a save stops at it, the cell's error is shown in a message, once.
///
/// Without columns of its own the grid shows one column per visible field, captioned with the field's
/// display label, rebuilt each time the dataset opens. Every event runs through the library's exception
/// guard.
class Grid : public QWidget, public ui::DataControl {
    Q_OBJECT
    /// Read by name where the class is not known (the scripted host).
    Q_PROPERTY(QString refusedValueError READ refusedValueError)
public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    db::DataSource* dataSource() const { return dataSource_; }
    void setDataSource(db::DataSource* source);
    /// The data source's dataset, or nullptr.
    db::DataSet* dataSet() const;

    // --- columns -----------------------------------------------------------------------------------
    /// Adds a column at the end and returns it; call refreshColumns() after changing columns later.
    Column& addColumn(const QString& fieldName, const QString& caption = {});
    /// Removes every column: the grid goes back to one column per field.
    void clearColumns();
    int columnCount() const { return int(columns_.size()); }
    Column& column(int index) const { return *columns_[size_t(index)]; }
    /// The column named `name` (Column::name()), or nullptr.
    Column* columnByName(const QString& name) const;
    /// The position of `column`, or -1.
    int indexOf(const Column& column) const;
    /// Applies the columns' captions, widths, visibility and formats to the view.
    void refreshColumns();
    /// Fits every visible column to its contents.
    void fitColumnsToContents();
    /// Shares the grid's width among the visible columns.
    void setColumnsFitWidth(bool fit);

    /// Band captions of a banded view; empty for a table view.
    QStringList bands() const { return bands_; }
    void setBands(const QStringList& captions);

    // --- options -----------------------------------------------------------------------------------
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    /// Enter in a cell editor stores the value and moves to the next cell.
    bool enterMovesToNextCell() const { return enterMovesToNextCell_; }
    void setEnterMovesToNextCell(bool on) { enterMovesToNextCell_ = on; }
    /// Down on the last row, or typing into an empty grid, appends a row. Off by default.
    bool autoAppend() const { return autoAppend_; }
    void setAutoAppend(bool on) { autoAppend_ = on; }
    /// Several rows can be selected (Ctrl and Shift clicks).
    bool multiSelect() const { return multiSelect_; }
    void setMultiSelect(bool on);
    bool isFooterVisible() const;
    void setFooterVisible(bool visible);
    /// Makes the sheet's styles the grid's look.
    void setStyles(const StyleSheet& sheet);
    const StyleSheet& styles() const { return styles_; }

    // --- state -------------------------------------------------------------------------------------
    QTableView* view() const;
    /// The focused column (-1 when none) and moving the focus to a column.
    int focusedColumn() const;
    void setFocusedColumn(int index);
    void setFocusedColumn(const Column& column) { setFocusedColumn(indexOf(column)); }
    /// Rows selected, in the order they were selected (the current row when nothing else is).
    QList<int> selectedRows() const;
    /// The text a cell shows (display format, lookup text; checked/unchecked values as they are).
    QString cellText(int row, int column) const;
    /// The style a cell is drawn with: the style sheet's, then onCustomDrawCell.
    Style cellStyle(int row, int column) const;
    /// The footer text under `column`, empty without a summary.
    QString footerText(int column) const;
    /// The open cell editor, or nullptr.
    QWidget* activeEditor() const;
    /// The error mark of the open cell editor (the refusal text of onValidate), empty when none.
    QString editorError() const;
    /// Runs the button of the focused column (what F3 does); false when it has none or it is disabled.
    bool pressButton();

    // --- a refused value ---------------------------------------------------------------------------
    /// Stores what the open cell editor holds, as leaving the cell does. While a value refused (now or
    /// before) is pending, puts the focus back into its cell, shows its error there and throws db::Abort:
    /// the focus leaving the grid runs it first.
    void writeField() override;
    /// The error of the refused value pending, empty when none.
    QString refusedValueError() const { return refused_ ? refused_->error : QString(); }
    /// Drops the refused value pending, as Esc in its cell does: the cell shows the field's value again.
    void discardRefusedValue();

    // --- actions on the rows from outside the grid (buttons, menu entries and their keys) ----------
    /// Before such an action on the row being edited (change it, delete it): what the open cell editor holds
    /// is stored, as leaving the cell stores it. A value refused, now or before, is told at once, its cell is
    /// opened again and db::Abort is thrown, so that the action stops (a delete never runs over it).
    void storeCell();
    /// Before such an action that leaves the row (adding another): storeCell(), then the row being edited is
    /// left as leaving the grid leaves it: the grid's exit handler runs, which posts the row or tells why
    /// not, throwing to stop the action.
    void leaveRow();
    /// Esc in the grid, also in a cell editor, while its row is being edited or added gives the row up before
    /// the window's Esc (through the window's key preview, ui::Form): `cancel` when given, the window's own
    /// way; else a value refused goes, a new row is dropped and a changed one shows again what it held.
    /// Elsewhere Esc stays the window's.
    void setEscapeCancelsRow(std::function<void()> cancel = {});

    // --- events (run through the library's exception guard) ----------------------------------------
    std::function<void(Column&)> onTitleClick;
    /// A double click anywhere on the rows area.
    std::function<void()> onDblClick;
    /// Changes how one cell is drawn (row is 0-based over the dataset's records).
    std::function<void(int row, const Column& column, Style& style)> onCustomDrawCell;
    /// Draws over a cell once the grid has drawn it, inside the cell's rectangle.
    std::function<void(QPainter& painter, const QRect& rect, int row, const Column& column)> onDrawColumnCell;
    /// A cell was clicked (the dataset is on its row).
    std::function<void(int row, Column& column)> onCellClick;
    /// The user moves to another row, before the dataset leaves its row: it may post or cancel that row's
    /// pending edit (a cancelled insert drops its row; the grid still goes to the row chosen).
    std::function<void()> onLeaveRow;

signals:
    /// The focused column changed.
    void focusedColumnChanged(int column);

private:
    friend class CellDelegate;
    friend class GridModel;
    friend class GridView;

    db::Field* fieldOf(int column) const;
    bool cellEditable(int row, int column) const;
    /// Puts the dataset on `row` and in edit or insert state, then runs onValidate. False when refused.
    bool validateCell(int row, int column, QVariant& value, QString& errorText);
    /// Stores a validated value; false when the field refuses it.
    bool writeCell(int row, int column, const QVariant& value);
    void toggleCheck(int row, int column);
    /// Keeps a refused value pending, re-opens its cell and tells the refusal.
    void reopenRefused(int row, int column, const QVariant& value, const QString& errorText);
    enum class Tell { No, Yes };
    /// Once the view is done with the editor it is committing, opens the cell of the refused value pending
    /// with the typed text and the error mark and gives it the focus; then, when told to, shows its error.
    void reopenRefused(Tell tell);
    /// Whether the user is at this grid's window: it is the active window, and no other modal window (a
    /// message, a question) stands between them.
    bool userAtWindow() const;
    /// Tells the refusal pending, unless it was told or a window came over this one (a question that counts
    /// the value as a change).
    void tellPendingRefusal();
    /// Shows the error of the refused value pending in a message.
    void tellRefusal();
    /// The dataset is closing while the user edits a row here: it is settled as leaving the grid does (what
    /// the cell holds is stored, the exit handler posts it), or a refused value is told and the close stops,
    /// so that nothing typed goes without a word.
    void settleRecord();
    /// The value of `row` and `column` was stored: it is no longer refused.
    void accepted(int row, int column);
    /// Esc while the row is being edited or added (setEscapeCancelsRow).
    void cancelRow();
    bool appendRow();
    void buildAutoColumns();
    void followDataSet();
    void currentRowChanged(int row);
    void applyStyles();

    std::unique_ptr<GridModel> model_;
    GridView* view_;
    SectionStrip* bandHeader_;
    SectionStrip* footer_;
    CellDelegate* delegate_;
    QPointer<db::DataSource> dataSource_;
    QList<QMetaObject::Connection> sourceConnections_;
    std::vector<std::unique_ptr<Column>> columns_;
    bool autoColumns_ = true;
    QStringList bands_;
    bool readOnly_ = false;
    bool enterMovesToNextCell_ = false;
    bool autoAppend_ = false;
    bool multiSelect_ = false;
    bool fitWidth_ = false;
    StyleSheet styles_;
    bool following_ = false;
    struct Refusal {
        int row;
        int column;
        QVariant typed;
        QString error;
    };
    std::optional<Refusal> refused_;
    bool tellRefusal_ = false;
    /// Esc on the row being edited, enabled while it is (setEscapeCancelsRow).
    QAction* escapeAction_ = nullptr;
    std::function<void()> cancelRow_;
};

/// Before a save of `window`: each of its grids stores what its open cell editor holds (Grid::writeField).
/// When one holds a refused value, its error is shown in a message, the focus goes to its cell and
/// db::Abort is thrown, so that nothing of the save is written.
void checkRefusedValues(QWidget* window);
/// The first grid of `window` (not of the windows it owns) holding a refused value, or nullptr.
Grid* gridWithRefusedValue(QWidget* window);

} // namespace grid
