#pragma once

#include <QKeyCombination>
#include <QString>

class QAbstractItemView;
class QAction;
class QModelIndex;
class QObject;
class QTabWidget;
class QWidget;

/// What a user does to the controls of the running program, for the scripted host. Every action goes
/// through the events that a keyboard or a mouse makes, so that key filters, masks, validators, length
/// limits and the controls' own handlers all run; each returns why it could not be done, empty when it was.
namespace userinput {

/// How a step names a control: by its object name, or, for an unnamed part of a control (a number box's own
/// line edit, the editor of a grid's cell), by the named control that holds it; by its class when none is
/// named up to its window.
QString nameOf(const QWidget* control);

/// How a step names a window: a message box by its text, another window by its title and name.
QString describe(const QWidget* window);

/// The text of the modal window (message box, dialog, search) that blocks the window of `object` (a
/// control or a menu action), or empty when nothing blocks it.
QString blockedBy(const QObject* object);

/// Why no user could type into `control` (disabled, read-only), or empty.
QString locked(const QWidget* control);

/// Whether the window of `control` is on screen: a window is shown (visible) while its show handler runs, and
/// only then put on screen.
bool onScreen(const QWidget* control);

/// Activates the window of `control`.
void activate(QWidget* control);

/// Activates the window of `control` and gives it the focus, unless the focus is already inside it (in the
/// open cell editor of a grid); why the focus is elsewhere afterwards (the control that had it refused to
/// exit), or empty.
QString focus(QWidget* control, Qt::FocusReason reason = Qt::OtherFocusReason);

/// Closes the window of `control` as a desktop's window manager does on Alt+F4: activates it and asks it to
/// close through its own close, so that its close handler runs (a question whether to save, a check that
/// refuses); the window may stay open.
void closeWindow(QWidget* control);

/// Leaves `control` for the next control in tab order, as Tab does, so that its exit runs.
void leave(QWidget* control);

/// Presses `key` where the focus is inside `control` (the control itself when the focus is elsewhere).
void press(QWidget* control, QKeyCombination key);

/// Whether `control` takes typed text: an edit, a memo, an editable combo box or a number box.
bool takesText(const QWidget* control);

/// Selects the text of the focused `control` and types `text` over it key by key; why the control does
/// not show what was typed afterwards (allowing for its upper case and the literals of its mask), or empty.
QString type(QWidget* control, const QString& text);

/// Double-clicks the rows area of `view` at `index`, or below the last row when `index` is not valid;
/// why it could not (no room below the rows), or empty.
QString doubleClick(QAbstractItemView* view, const QModelIndex& index);

/// Clicks the title of `column` in the header of `view`.
void clickTitle(QAbstractItemView* view, int column);

/// Clicks the tab of page `index` of `pages`.
void clickTab(QTabWidget* pages, int index);

/// Right-clicks `control` (on the current row of its grid, so that the row stays current; a window at its
/// top left corner, clear of its controls) and picks `item` in the menu that opens, as the keyboard does:
/// down to the item, then Enter. Why it could not (no menu opened, or the menu does not offer the item,
/// which closes it), or empty.
QString pickFromContextMenu(QWidget* control, QAction* item);

} // namespace userinput
