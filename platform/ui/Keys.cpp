/*
 * Applies the Enter rule of windows and gives single controls a key-down handler. enterMovesOn()
 * works from the window's focus widget: inside a grid it steps to the next column, otherwise it
 * hands over to focusNextControl(), unless a memo keeps the key. Independently of that,
 * setOnKeyDown() attaches an event filter to one control. In both, a key set to 0 means consumed.
 */
#include "ui/Keys.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

#include "ui/Application.h"
#include "ui/Focus.h"

namespace ui {

namespace {

/// The focused widget of `window` and its parents up to the window, innermost first, until `match` holds.
template <class Match>
QWidget* focusedAncestor(const QWidget* window, Match match)
{
    // Climbing from the focus widget finds the grid even when its cell editor has the focus. The
    // window itself is not tested.
    for (QWidget* w = window->focusWidget(); w && w != window; w = w->parentWidget()) {
        if (match(w))
            return w;
    }
    return nullptr;
}

/// Hands the key presses of the control it is a child of to a key-down handler.
class KeyDownFilter : public QObject {
public:
    KeyDownFilter(QWidget* control, std::function<void(int& key)> handler)
        : QObject(control)
        , handler_(std::move(handler))
    {
        // setOnKeyDown() finds the filter to replace by this name.
        setObjectName(QStringLiteral("onKeyDown"));
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        int key = static_cast<QKeyEvent*>(event)->key();
        // The guard's result is not used: a handler that throws consumes the key only if it had
        // already set it to 0.
        guard([&] { handler_(key); });
        return key == 0;
    }

private:
    std::function<void(int& key)> handler_;
};

// Only a QTableView is asked; in other views every column counts as visible.
bool columnHidden(const QAbstractItemView* grid, int column)
{
    const auto* table = qobject_cast<const QTableView*>(grid);
    return table && table->isColumnHidden(column);
}

} // namespace

QAbstractItemView* activeGrid(const QWidget* window)
{
    return qobject_cast<QAbstractItemView*>(
        focusedAncestor(window, [](QWidget* w) { return qobject_cast<QAbstractItemView*>(w) != nullptr; }));
}

bool activeIsMemo(const QWidget* window)
{
    QWidget* focused = window->focusWidget();
    return qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QTextEdit*>(focused);
}

void selectNextColumn(QAbstractItemView* grid)
{
    const QModelIndex current = grid->currentIndex();
    const int columns = grid->model() ? grid->model()->columnCount(current.parent()) : 0;
    if (columns == 0)
        return;
    // Without a current cell the search starts before the first column, in row 0.
    int column = current.isValid() ? current.column() : -1;
    // At most one full round, so it ends even when all columns are hidden. With 4 columns and
    // column 1 hidden, it goes from 0 to 2, and from 3 to 0.
    for (int step = 0; step < columns; ++step) {
        column = column < columns - 1 ? column + 1 : 0;
        if (!columnHidden(grid, column))
            break;
    }
    const int row = current.isValid() ? current.row() : 0;
    grid->setCurrentIndex(grid->model()->index(row, column, current.parent()));
}

void setOnKeyDown(QWidget* control, std::function<void(int& key)> handler)
{
    // Removing the old filter first leaves at most one per control. The search is limited to
    // direct children, so a nested control keeps its own filter.
    delete control->findChild<QObject*>(QStringLiteral("onKeyDown"), Qt::FindDirectChildrenOnly);
    if (handler)
        new KeyDownFilter(control, std::move(handler));
}

void enterMovesOn(QWidget* window, int& key, MemoEnter memo)
{
    if (key != KeyEnter)
        return;
    // Tested before the memo, so a text edit serving as a grid's cell editor follows the grid
    // rule.
    if (QAbstractItemView* grid = activeGrid(window)) {
        selectNextColumn(grid);
        key = 0;
        return;
    }
    if (memo == MemoEnter::NewLine && activeIsMemo(window))
        return;
    key = 0;
    focusNextControl(window);
}

} // namespace ui
