/*
 * Tells which widgets let a user change a value, and keeps a given widget disabled while a
 * ControlLock lives. The lock filters the control's events: when the window enables or recolours
 * it, the new wish is recorded and the lock applied again. The wanted enabled state is kept in
 * WA_ForceDisabled and the wanted colours in palette_; the destructor restores both.
 */
#include "ui/ControlLock.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTextEdit>

#include "ui/Colors.h"

namespace ui {

namespace {

const char* const FilterProperty = "choosesWhatIsShown";

bool showsText(const QWidget* control)
{
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control) ||
           qobject_cast<const QTextEdit*>(control) || qobject_cast<const QComboBox*>(control) ||
           qobject_cast<const QAbstractSpinBox*>(control);
}

} // namespace

void markAsFilter(QWidget* control)
{
    control->setProperty(FilterProperty, true);
}

bool isFilter(const QWidget* control)
{
    // The walk stops at the window, so a mark on the window itself does not count.
    for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        if (w->property(FilterProperty).toBool())
            return true;
    }
    return false;
}

bool changesValue(const QWidget* control)
{
    if (isFilter(control))
        return false;
    const QWidget* parent = control->parentWidget();
    if (parent && (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent)))
        return false;
    const auto* group = qobject_cast<const QGroupBox*>(control);
    return showsText(control) || qobject_cast<const QCheckBox*>(control) ||
           qobject_cast<const QRadioButton*>(control) || (group && group->isCheckable());
}

ControlLock::ControlLock(QWidget* control)
    : control_(control)
    , palette_(control->palette())
{
    lock();
    control->installEventFilter(this);
}

ControlLock::~ControlLock()
{
    if (!control_)
        return;
    // The filter goes first; otherwise restoring the palette and enabled state would lock the
    // control again.
    control_->removeEventFilter(this);
    control_->setPalette(palette_);
    control_->setEnabled(!control_->testAttribute(Qt::WA_ForceDisabled));
}

void ControlLock::lock()
{
    // The calls below send their events through eventFilter() at once. Without this flag the
    // locked colours would be taken for the window's own and overwrite palette_.
    const QScopedValueRollback locking(locking_, true);
    // The control's own flag keeps what the window wants, while the control stays disabled: a window that
    // disables it now changes nothing else and would send no event to learn it from.
    const bool wanted = !control_->testAttribute(Qt::WA_ForceDisabled);
    control_->setEnabled(false);
    // setEnabled(false) has just set this attribute, so it is cleared again for a control the
    // window wants enabled; isEnabled() stays false.
    control_->setAttribute(Qt::WA_ForceDisabled, !wanted);
    if (showsText(control_))
        setControlColor(control_, ControlColor::ButtonFace);
}

bool ControlLock::eventFilter(QObject* watched, QEvent* event)
{
    if (locking_ || watched != control_)
        return false;
    // The window changed the control (a rule following the record): kept for later, locked now.
    if (event->type() == QEvent::EnabledChange && control_->isEnabled()) {
        lock();
    } else if (event->type() == QEvent::PaletteChange) {
        palette_ = control_->palette();
        lock();
    }
    return false;
}

} // namespace ui
