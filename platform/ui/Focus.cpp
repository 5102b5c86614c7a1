/*
 * Runs the enter and exit handlers of controls as the focus moves, and sends the focus back when
 * an exit throws. A single FocusTracker, made on first use, filters the application's events:
 * focusOut() runs the exit of the control left, focusIn() the enter handler of the one reached,
 * and mouse, wheel and key events are dropped where a refused exit must stop them. While busy_ is
 * set, focus moves made by a handler start no further exit or enter. The free functions at the end
 * work through this tracker.
 */
#include "ui/Focus.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include "ui/Application.h"
#include "ui/DataControl.h"

namespace ui {

namespace {

// Either handler may be empty; an entry with both empty still makes its widget a control for
// controlOf().
struct Handlers {
    Handler onEnter;
    Handler onExit;
};

/// Watches focus changes of the whole program for the controls of this library.
class FocusTracker : public QObject {
public:
    static FocusTracker& instance()
    {
        // A child of the application object, so that it stops watching before the library is unloaded.
        static auto* tracker = new FocusTracker(&application());
        return *tracker;
    }

    Handlers& handlersOf(QWidget* control)
    {
        // Connected only when the entry is new, so once per control. Without the removal, a later
        // widget at the same address would inherit the handlers.
        if (!handlers_.contains(control))
            connect(control, &QObject::destroyed, this, [this, control] { handlers_.remove(control); });
        return handlers_[control];
    }

    Handler takeOnExit(QWidget* control)
    {
        // Looks up without inserting: asking about an unknown widget must not turn it into a
        // control.
        auto found = handlers_.find(control);
        return found == handlers_.end() ? Handler() : std::exchange(found->onExit, {});
    }

    QWidget* takeFocusAway(QWidget* window)
    {
        QWidget* focused = window->focusWidget();
        if (!focused)
            return nullptr;
        // Keeps the focus changes below from running the exit a second time. When runExit()
        // throws, clearFocus() is skipped and the destructor restores busy_.
        Busy busy(*this);
        if (QWidget* control = controlOf(focused))
            runExit(control);
        focused->clearFocus();
        return focused;
    }

    void runExitOf(QWidget* control)
    {
        Busy busy(*this);
        runExit(control);
    }

    void setExitFailure(ExitFailure failure) { failure_ = failure; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::FocusOut:
            focusOut(widget, static_cast<QFocusEvent*>(event)->reason());
            break;
        case QEvent::FocusIn:
            focusIn(widget, static_cast<QFocusEvent*>(event)->reason());
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Returning true drops the event. The dropped click is tested first, so that it never
            // reaches the tab logic.
            return isDroppedClick(widget) || !pageLeftByClick(widget, static_cast<QMouseEvent*>(event));
        case QEvent::Wheel:
            return !pageLeft(qobject_cast<QTabBar*>(widget), Qt::OtherFocusReason);
        case QEvent::KeyPress:
            return !pageLeftByKey(widget, static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonRelease:
            // The release ends the dropped click; with the target cleared, the next press on the
            // same widget works again.
            if (isDroppedClick(widget)) {
                droppedClickTarget_.clear();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    explicit FocusTracker(QObject* parent)
        : QObject(parent)
    {
        qApp->installEventFilter(this);
    }

    // Sets busy_ for a scope and restores the former value, also on an exception. Nested scopes
    // work: the inner one finds true and puts back true, and only the outermost returns it to
    // false.
    struct Busy {
        explicit Busy(FocusTracker& tracker)
            : tracker(tracker)
            , was(std::exchange(tracker.busy_, true))
        {}
        ~Busy() { tracker.busy_ = was; }
        FocusTracker& tracker;
        bool was;
    };

    // Focus moves with one of these reasons run neither exit nor enter handlers.
    static bool isWindowChange(Qt::FocusReason reason)
    {
        return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
               reason == Qt::MenuBarFocusReason || reason == Qt::NoFocusReason;
    }

    /// The control a focused widget belongs to: itself or the nearest parent in the same window that
    /// has handlers or is data-aware.
    QWidget* controlOf(QWidget* widget) const
    {
        // Stops at the window, so a dialog's widget is not taken for part of a control in the
        // window that owns the dialog.
        for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            if (handlers_.contains(w) || dynamic_cast<DataControl*>(w))
                return w;
        }
        return nullptr;
    }

    void runExit(QWidget* control)
    {
        // The field is written first: when that throws, the exit handler does not run.
        if (auto* data = dynamic_cast<DataControl*>(control))
            data->writeField();
        auto found = handlers_.constFind(control);
        if (found != handlers_.constEnd() && found->onExit) {
            // Called through a copy, because the handler may replace or remove its own entry while
            // it runs.
            Handler handler = found->onExit;
            handler();
        }
    }

    void focusOut(QWidget* widget, Qt::FocusReason reason)
    {
        // Qt has already switched to the new focus widget when it sends FocusOut, so this is where
        // the focus is going.
        QWidget* next = QApplication::focusWidget();
        // A move inside one control, such as from a grid to its cell editor, is no exit: the
        // control is then the new focus widget or its ancestor.
        QWidget* control = controlOf(widget);
        if (busy_ || isWindowChange(reason) || !next || !control || control == next ||
            control->isAncestorOf(next) || next->window() != control->window())
            return;
        Busy busy(*this);
        // The exit may delete the widget; the pointer is then null and no focus is returned.
        QPointer<QWidget> leaving = widget;
        if (exitAccepted(control))
            return;
        // The mouse press that moved the focus is still to be delivered; remembering its target
        // lets eventFilter() drop it together with its release.
        if (reason == Qt::MouseFocusReason)
            droppedClickTarget_ = next;
        // Still under busy_, so going back runs neither the exit of the widget just reached nor
        // the enter handler again.
        if (leaving)
            leaving->setFocus(Qt::OtherFocusReason);
    }

    // Returns false when the exit threw. With Report the guard handles the exception; with Ignore
    // it is swallowed here.
    bool exitAccepted(QWidget* control)
    {
        if (failure_ == ExitFailure::Report)
            return guard([&] { runExit(control); });
        try {
            runExit(control);
            return true;
        } catch (...) {
            return false;
        }
    }

    void focusIn(QWidget* widget, Qt::FocusReason reason)
    {
        QWidget* control = controlOf(widget);
        if (busy_ || isWindowChange(reason) || !control)
            return;
        auto found = handlers_.constFind(control);
        if (found != handlers_.constEnd() && found->onEnter) {
            Handler handler = found->onEnter;
            Busy busy(*this);
            guard(handler);
        }
    }

    bool pageLeftByClick(QWidget* widget, const QMouseEvent* click)
    {
        auto* bar = qobject_cast<QTabBar*>(widget);
        const int tab = bar ? bar->tabAt(click->position().toPoint()) : -1;
        // A tab of -1 means no tab bar or a click beside the tabs; testing it first also keeps a
        // null bar from being used. A click on the current tab turns no page and passes.
        return tab < 0 || tab == bar->currentIndex() || pageLeft(bar, Qt::MouseFocusReason);
    }

    bool pageLeftByKey(QWidget* widget, const QKeyEvent* key)
    {
        // The key is caught at the QTabWidget, which turns its page on Ctrl+Tab and
        // Ctrl+Shift+Tab.
        auto* pages = qobject_cast<QTabWidget*>(widget);
        const bool turns = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                           key->modifiers().testFlag(Qt::ControlModifier);
        return !pages || !turns || pageLeft(pages->tabBar(), Qt::TabFocusReason);
    }

    /// Before `bar` turns its page: the focus goes to it, out of the page shown. False when the page's
    /// control refused to be left (the focus stayed there).
    bool pageLeft(QTabBar* bar, Qt::FocusReason reason)
    {
        auto* pages = bar ? qobject_cast<QTabWidget*>(bar->parentWidget()) : nullptr;
        QWidget* focused = QApplication::focusWidget();
        if (busy_ || !pages || !focused || !pages->currentWidget() ||
            !pages->currentWidget()->isAncestorOf(focused))
            return true;
        // Moving the focus sends FocusOut to the page's widget, which runs the exit within this
        // call. After a refusal the focus is already back, so the bar does not have it.
        bar->setFocus(reason);
        return bar->hasFocus();
    }

    // Children count too, since a press on a child that takes no focus can focus its parent.
    bool isDroppedClick(QWidget* widget) const
    {
        return droppedClickTarget_ &&
               (droppedClickTarget_ == widget || droppedClickTarget_->isAncestorOf(widget));
    }

    QHash<QWidget*, Handlers> handlers_;
    QPointer<QWidget> droppedClickTarget_;
    ExitFailure failure_ = ExitFailure::Report;
    bool busy_ = false;
};

/// Reaches QWidget::focusNextPrevChild, which Qt keeps protected, to step through the tab order as Tab
/// does.
struct FocusStepper : QWidget {
    using QWidget::focusNextPrevChild;
};

} // namespace

void watchFocus()
{
    // Constructing the tracker installs the event filter; further calls change nothing.
    FocusTracker::instance();
}

void setOnExit(QWidget* control, Handler handler)
{
    FocusTracker::instance().handlersOf(control).onExit = std::move(handler);
}

Handler takeOnExit(QWidget* control)
{
    return FocusTracker::instance().takeOnExit(control);
}

void setOnEnter(QWidget* control, Handler handler)
{
    FocusTracker::instance().handlersOf(control).onEnter = std::move(handler);
}

void runExit(QWidget* control)
{
    FocusTracker::instance().runExitOf(control);
}

QWidget* takeFocusAway(QWidget* window)
{
    return FocusTracker::instance().takeFocusAway(window);
}

void focusNextControl(QWidget* window, ExitFailure failure)
{
    FocusTracker& tracker = FocusTracker::instance();
    // Holds for this one step only; it is set back to Report below, so that other focus moves
    // report their refusals.
    tracker.setExitFailure(failure);
    (window->window()->*(&FocusStepper::focusNextPrevChild))(true);
    tracker.setExitFailure(ExitFailure::Report);
}

bool canFocus(const QWidget* widget)
{
    return widget && widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus;
}

bool focusIfPossible(QWidget* widget)
{
    if (!canFocus(widget))
        return false;
    // This reason is not a window change, so the control being left still runs its exit.
    widget->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace ui
