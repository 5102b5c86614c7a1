#pragma once

#include <functional>

class QWidget;

namespace ui {

/// Enter and exit handlers of controls, and the exit veto every window relies on.
///
/// A control is a widget that was given an enter or exit handler, or a data-aware control (its exit
/// writes its value to its field, see DataControl). When the focus leaves a control for another control
/// of the same window (Tab, Enter moving on, a click on a control that takes the focus, focus set by
/// code), the control exits: a data-aware control writes its field, then its exit handler runs. When
/// either throws (db::Abort included), the focus returns to the control at once, the exception goes
/// through the guard (a silent abort shows nothing), and a mouse press that moved the focus is dropped
/// so that the clicked control does not act on it. Leaving the window (another window activated, a
/// message box, a popup) is not an exit.
///
/// A page control's page is left as a control is: a click or a wheel turn on another tab, or Ctrl+Tab,
/// first moves the focus to the tab bar, so that the page's focused control exits; when it refuses, the
/// page stays and the click, turn or key is dropped.
///
/// Toolbar buttons do not take the focus. A button that must see the edited value first calls
/// takeFocusAway(): the control exits there, and when it refuses, takeFocusAway() throws and the focus
/// stays, so the button's handler stops. An exit handler can be taken off (takeOnExit) and put back to
/// run it on its own after the value was written.
///
/// An exit handler must not assume that the control still has the focus while it runs; to keep the focus
/// it throws (db::abort() to stay silent).
using Handler = std::function<void()>;

/// Starts watching focus changes (done by every handler registration and by data-aware controls).
void watchFocus();

/// Sets (or with an empty handler removes) the exit handler of `control`.
void setOnExit(QWidget* control, Handler handler);
/// Removes the exit handler of `control` and returns it.
Handler takeOnExit(QWidget* control);
/// Sets the enter handler of `control`: it runs through the guard when the control receives the focus.
void setOnEnter(QWidget* control, Handler handler);

/// Runs the exit of `control` (field write, then exit handler) as leaving it would, without moving the
/// focus. Throws what the exit throws.
void runExit(QWidget* control);

/// Runs the exit of the window's focused control (field write, then exit handler) and, when it accepts,
/// leaves the window without a focused control. Throws what the exit throws; the focus then stays.
/// Returns the control that had the focus (nullptr when none had).
QWidget* takeFocusAway(QWidget* window);

/// What happens to an exception raised by the exit of the control that the focus leaves.
enum class ExitFailure {
    Report, ///< through the guard (the usual way)
    Ignore, ///< swallowed without a message
};

/// Moves the focus to the next control of the window in tab order, skipping controls that cannot take
/// the focus; with no focused control, to the first. The exit veto applies; `failure` says whether a
/// refused exit is reported.
void focusNextControl(QWidget* window, ExitFailure failure = ExitFailure::Report);

/// Whether `widget` can take the focus now: it and its parents are visible and enabled and it accepts
/// focus.
bool canFocus(const QWidget* widget);
/// Focuses `widget` when it can take the focus; returns whether it did.
bool focusIfPossible(QWidget* widget);

} // namespace ui
