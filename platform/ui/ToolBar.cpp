/*
 * Turns tables of entries into toolbar widgets and popup menu actions, in table order. An entry
 * that carries an address becomes a button or an item, and the pointer made is stored through that
 * address; an entry without one becomes a separator. The toolbar must already have a layout,
 * because the widgets are appended to it.
 */
#include "ui/ToolBar.h"

#include <QAction>
#include <QFrame>
#include <QLayout>
#include <QMenu>
#include <QToolButton>

namespace ui {
namespace {

QToolButton* speedButton(QWidget* toolBar, const ToolEntry& entry, QSize size)
{
    auto* button = new QToolButton(toolBar);
    button->setObjectName(QString::fromLatin1(entry.name));
    button->setText(QString::fromUtf8(entry.caption));
    button->setToolTip(QString::fromUtf8(entry.hint));
    // NoGlyph equals SP_CustomBase, where custom pictures start, so the style has no standard icon
    // to give for it.
    if (entry.glyph != NoGlyph)
        button->setIcon(toolBar->style()->standardIcon(entry.glyph));
    button->setIconSize(QSize(12, 12));
    // An 8-point caption: with the desktop's larger default the caption runs into the picture.
    QFont font = button->font();
    font.setPointSize(8);
    button->setFont(font);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(size);
    return button;
}

QFrame* separator(QWidget* toolBar, const ToolEntry& entry)
{
    auto* line = new QFrame(toolBar);
    line->setObjectName(QString::fromLatin1(entry.name));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

void addToolButtons(QWidget* toolBar, QSize size, std::initializer_list<ToolEntry> entries)
{
    for (const ToolEntry& entry : entries) {
        // The assignment is evaluated before addWidget runs, so the caller's variable is set by
        // the time the layout takes the button.
        if (entry.button)
            toolBar->layout()->addWidget(*entry.button = speedButton(toolBar, entry, size));
        else
            toolBar->layout()->addWidget(separator(toolBar, entry));
    }
}

QMenu* popupMenu(QWidget* owner, const char* name, std::initializer_list<MenuEntry> entries)
{
    auto* menu = new QMenu(owner);
    menu->setObjectName(QString::fromLatin1(name));
    for (const MenuEntry& entry : entries) {
        QAction* action =
            entry.item ? menu->addAction(QString::fromUtf8(entry.caption)) : menu->addSeparator();
        action->setObjectName(QString::fromLatin1(entry.name));
        // A separator's entry holds an empty key sequence, which leaves it without a shortcut.
        action->setShortcut(entry.shortcut);
        if (entry.item)
            *entry.item = action;
    }
    return menu;
}

} // namespace ui
