#pragma once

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

} // namespace ui
