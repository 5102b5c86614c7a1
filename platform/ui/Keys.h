#pragma once

#include <functional>

class QAbstractItemView;
class QWidget;

namespace ui {

/// Characters a window's key handler receives.
constexpr int KeyEnter = 13;
constexpr int KeyEsc = 27;

/// The grid (an item view, or its cell editor) that has the window's focus, or nullptr.
QAbstractItemView* activeGrid(const QWidget* window);
/// Whether a memo (multi-line text edit) has the window's focus.
bool activeIsMemo(const QWidget* window);
/// Selects the grid's next visible column in the current row; from the last, the first.
void selectNextColumn(QAbstractItemView* grid);

/// What Enter does in a memo under a window's Enter rule.
enum class MemoEnter {
    NewLine,     ///< left to the memo
    NextControl, ///< consumed; the focus moves on
};

/// The Enter rule of the single, edit and list windows, for a window's key handler: in a grid Enter
/// selects the next column (from the last, the first); in a memo it does what `memo` says; anywhere
/// else, or with no focused control, it is consumed and the focus moves to the next control. Other keys
/// are left alone. A consumed key is set to 0.
void enterMovesOn(QWidget* window, int& key, MemoEnter memo);

/// Sets (or with an empty handler removes) the key-down handler of `control`: it runs through the guard for
/// every key pressed while the control has the focus, before the control sees it, with Qt's key code
/// (Qt::Key_F3, ...); setting the code to 0 consumes the key.
void setOnKeyDown(QWidget* control, std::function<void(int& key)> handler);

} // namespace ui
