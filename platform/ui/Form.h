#pragma once

#include <functional>
#include <utility>

#include <QDialog>
#include <QPointer>

#include "ui/Application.h"

class QAction;
class QMenu;

namespace ui {

/// Results of a modal run, with the values the system compares against (6 is Yes).
enum ModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7
};

/// What closing does with a window; the close handler may change it.
enum class CloseAction {
    None, ///< the window stays open
    Hide, ///< the window is hidden (the default)
    Free, ///< the window is hidden and destroyed
};

/// Base of every window of a library. Modal (showModal) or modeless (show); its owner is the QWidget
/// parent passed at construction (a child window is destroyed with it), or the application object
/// (createForm), or nobody (the caller deletes it after its run).
///
/// Its events are handlers set by the window classes, one per event: a descendant that binds its own
/// handler replaces the base's and calls the base's handler itself where it chains. Every handler runs
/// through the guard of the application object. Windows are made with create() or createForm() so that
/// the create handler runs once every constructor has run and the destroy handler before any destructor.
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* owner = nullptr);

    using Handler = std::function<void()>;
    Handler onCreate;   ///< after construction
    Handler onShow;     ///< each time the window is shown
    Handler onActivate; ///< each time the window becomes the active window
    Handler onDestroy;  ///< before destruction
    /// On every close (close(), setModalResult(), the window's close button); an exception keeps it open.
    std::function<void(CloseAction&)> onClose;
    /// With key preview on, every character typed in the window before its controls see it: 13 is Enter,
    /// 27 Esc. Setting `key` to 0 consumes it.
    std::function<void(int& key)> onKeyPress;

    /// Turns on key preview: the window watches the keys of its controls as an event filter. It also
    /// settles a shortcut that a control's own action (a grid's popup menu) shares with the window's: the
    /// action of the control nearest the focus runs, where Qt would run neither.
    void setKeyPreview(bool on);
    /// The user cannot resize a window that is not sizeable.
    void setSizeable(bool sizeable);
    /// Makes `menu` the window's popup menu; its actions' shortcuts work anywhere in the window. Call it
    /// once the menu holds its actions.
    void setPopupMenu(QMenu* menu);

    /// Shows the window modally and returns the modal result. A window closed (or hidden) while it shows
    /// returns at once: no loop waits on a window nobody sees.
    int showModal();
    int modalResult() const { return modalResult_; }
    /// Closes the window with `result` (through the close handler, which can refuse).
    void setModalResult(int result);

    /// Runs the create handler; done by create().
    void runCreate();
    /// Runs the destroy handler; done by the window made by create() as it is destroyed.
    void runDestroy();

    void done(int result) override;

protected:
    /// Marks the window as opening (hostContract::opening) while it handles its show, the show handlers of
    /// every class included.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    /// Leaves Enter and Esc to the window's own key rules (no default button, no Esc to close).
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool previewKey(QKeyEvent* event);
    /// Claims the key of a shortcut that an action of `focused` or of a parent shares with the window's,
    /// for that nearest action.
    bool claimShortcut(QWidget* focused, QKeyEvent* event);

    int modalResult_ = mrNone;
    bool keyPreview_ = false;
    bool destroyed_ = false;
    QPointer<QAction> claimed_; ///< the action whose shortcut the next key press runs
};

namespace detail {
/// The class create() instantiates: it runs the destroy handler first thing when the window goes.
template <class T>
class Created final : public T {
public:
    using T::T;
    ~Created() override { this->runDestroy(); }
};
} // namespace detail

/// Creates a window of class T owned by `owner` (nullptr: by nobody) and runs its create handler.
template <class T, class... Args>
T* create(QWidget* owner, Args&&... args)
{
    T* form = new detail::Created<T>(owner, std::forward<Args>(args)...);
    form->runCreate();
    return form;
}

/// Creates a window of class T owned by the application object and stores it in `instance`, which is
/// cleared when the window is destroyed.
template <class T, class... Args>
T* createForm(T*& instance, Args&&... args)
{
    T* form = create<T>(nullptr, std::forward<Args>(args)...);
    application().own(form);
    setInstance(instance, form);
    return form;
}

} // namespace ui
