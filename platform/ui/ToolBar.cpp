#include "ui/ToolBar.h"

#include <QAction>
#include <QFrame>
#include <QLayout>
#include <QMenu>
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

QFrame* addSeparator(QWidget* toolBar, const QString& name)
{
    auto* separator = new QFrame(toolBar);
    separator->setObjectName(name);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    toolBar->layout()->addWidget(separator);
    return separator;
}

QAction* addMenuItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut)
{
    QAction* item = menu->addAction(QString::fromUtf8(caption));
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    return item;
}

QAction* addMenuSeparator(QMenu* menu, const char* name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

void addToolButtons(QWidget* toolBar, QSize size, std::initializer_list<ToolEntry> entries)
{
    for (const ToolEntry& entry : entries) {
        if (!entry.button) {
            addSeparator(toolBar, QString::fromLatin1(entry.name));
            continue;
        }
        const QIcon glyph = entry.glyph == NoGlyph ? QIcon() : toolBar->style()->standardIcon(entry.glyph);
        *entry.button =
            addSpeedButton(toolBar, QString::fromLatin1(entry.name), QString::fromUtf8(entry.caption),
                           QString::fromUtf8(entry.hint), glyph, size);
    }
}

QMenu* popupMenu(QWidget* owner, const char* name, std::initializer_list<MenuEntry> entries)
{
    auto* menu = new QMenu(owner);
    menu->setObjectName(QString::fromLatin1(name));
    for (const MenuEntry& entry : entries) {
        if (entry.item)
            *entry.item = addMenuItem(menu, entry.name, entry.caption, entry.shortcut);
        else
            addMenuSeparator(menu, entry.name);
    }
    return menu;
}

} // namespace ui
