/*
 * Keeps a button fitted inside the right end of a line edit and routes both the click and an
 * unmodified F3 to one signal.
 */
#include "ButtonEdit.h"

#include <QKeyEvent>
#include <QToolButton>

namespace grid {

ButtonEdit::ButtonEdit(QWidget* parent)
    : QLineEdit(parent)
    , button_(new QToolButton(this))
{
    button_->setText(QStringLiteral("..."));
    button_->setCursor(Qt::ArrowCursor);
    button_->setFocusPolicy(Qt::NoFocus);
    connect(button_, &QToolButton::clicked, this, &ButtonEdit::buttonClicked);
}

void ButtonEdit::setButtonEnabled(bool enabled)
{
    button_->setEnabled(enabled);
}

void ButtonEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
        // F3 is swallowed even while the button is disabled, so it never reaches the line edit.
        if (button_->isEnabled())
            emit buttonClicked();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ButtonEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    const int side = height();
    button_->setGeometry(width() - side, 0, side, side);
    // Without this margin long text would run under the button.
    setTextMargins(0, 0, side, 0);
}

} // namespace grid
