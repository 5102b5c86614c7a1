#include "ui/Form.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include "plugin/EntryPoints.h"

namespace ui {

namespace {

/// The character a key press types, as a window's key handler sees it; 0 for keys that type none.
int characterOf(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    default:
        return event->text().isEmpty() ? 0 : event->text().at(0).unicode();
    }
}

} // namespace

Form::Form(QWidget* owner)
    : QDialog(owner)
{}

void Form::setKeyPreview(bool on)
{
    if (on == keyPreview_)
        return;
    keyPreview_ = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void Form::setSizeable(bool sizeable)
{
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, !sizeable);
    setSizeGripEnabled(false);
}

void Form::setPopupMenu(QMenu* menu)
{
    addActions(menu->actions());
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& pos) { menu->exec(mapToGlobal(pos)); });
}

int Form::showModal()
{
    modalResult_ = mrNone;
    // A show handler may let pending events through (the list windows do), and a close handled there hides
    // the window before exec() starts its loop, which would then wait for ever on a window nobody sees. So
    // the window is shown first, modal as exec() shows it, and the loop runs only for a window still shown
    // (exec() shows a shown window no further). Once running, the loop ends whenever the window is hidden.
    const bool wasShowModal = testAttribute(Qt::WA_ShowModal);
    setAttribute(Qt::WA_ShowModal, true);
    const QPointer<Form> alive(this);
    show();
    if (!alive)
        return mrCancel;
    const int result = isVisible() ? exec() : modalResult_;
    if (alive)
        setAttribute(Qt::WA_ShowModal, wasShowModal);
    return result;
}

void Form::setModalResult(int result)
{
    done(result);
}

void Form::done(int result)
{
    CloseAction action = CloseAction::Hide;
    if (onClose && !guard([&] { onClose(action); }))
        return;
    if (action == CloseAction::None)
        return;
    modalResult_ = result == QDialog::Rejected ? mrCancel : result;
    QDialog::done(modalResult_);
    if (action == CloseAction::Free)
        deleteLater();
}

void Form::runCreate()
{
    if (onCreate)
        guard(onCreate);
}

void Form::runDestroy()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    setKeyPreview(false);
    if (onDestroy)
        guard(onDestroy);
}

bool Form::event(QEvent* event)
{
    if (event->type() != QEvent::Show || event->spontaneous())
        return QDialog::event(event);
    // A show handler may let pending events through (the list windows do): until it has run, the window is
    // on its way, not ready for a user.
    const QPointer<Form> alive(this);
    setProperty(hostContract::opening, true);
    const bool handled = QDialog::event(event);
    if (alive)
        setProperty(hostContract::opening, false);
    return handled;
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != this)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::ShortcutOverride)
        return claimShortcut(widget, key);
    if (QAction* action = std::exchange(claimed_, nullptr)) {
        guard([action] { action->trigger(); });
        return true;
    }
    return previewKey(key);
}

bool Form::claimShortcut(QWidget* focused, QKeyEvent* event)
{
    const QKeySequence pressed(event->keyCombination());
    const auto matches = [&pressed](const QAction* action) {
        return action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == pressed;
    };
    QAction* nearest = nullptr;
    for (QWidget* w = focused; w && w != this && !nearest; w = w->parentWidget())
        for (QAction* action : w->actions())
            if (matches(action) && (action->shortcutContext() != Qt::WidgetShortcut || w == focused)) {
                nearest = action;
                break;
            }
    const QList<QAction*> own = actions();
    if (!nearest || std::none_of(own.cbegin(), own.cend(), matches))
        return false;
    claimed_ = nearest;
    event->accept();
    return true;
}

bool Form::previewKey(QKeyEvent* event)
{
    int key = characterOf(event);
    if (key == 0 || !onKeyPress)
        return false;
    if (!guard([&] { onKeyPress(key); }))
        return true;
    return key == 0;
}

void Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (onShow && !event->spontaneous())
        guard(onShow);
}

void Form::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && onActivate)
        guard(onActivate);
}

void Form::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
}

} // namespace ui
