#include "ui/ToolBar.h"

#include <QLayout>
#include <QStyle>
#include <QToolButton>

namespace ui {

QToolButton* addSpeedButton(QWidget* toolBar, const QString& name, const QString& caption,
                            const QString& hint, const QIcon& glyph, QSize size)
{
    auto* button = new QToolButton(toolBar);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(glyph);
    button->setIconSize(QSize(12, 12));
    // The original's 8-point caption: with the desktop's larger default the caption runs into the picture.
    QFont font = button->font();
    font.setPointSize(8);
    button->setFont(font);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(size);
    if (toolBar->layout())
        toolBar->layout()->addWidget(button);
    return button;
}

QToolButton* addSpeedButton(QWidget* toolBar, const QString& name, const QString& caption,
                            const QString& hint, QStyle::StandardPixmap glyph, QSize size)
{
    return addSpeedButton(toolBar, name, caption, hint, toolBar->style()->standardIcon(glyph), size);
}

} // namespace ui
