#pragma once

#include <initializer_list>

#include <QKeySequence>
#include <QSize>
#include <QStyle>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace ui {

/// A toolbar button without a picture.
inline constexpr QStyle::StandardPixmap NoGlyph = QStyle::SP_CustomBase;

/// A line of a toolbar's table: a button, kept in `button`, or a separator.
struct ToolEntry {
    /// A flat button named `name`: the picture above the caption, the caption's "&" letter as its
    /// accelerator, the hint as its tool tip. Captions and hints are UTF-8.
    ToolEntry(QToolButton*& button, const char* name, const char* caption, const char* hint = "",
              QStyle::StandardPixmap glyph = NoGlyph)
        : button(&button)
        , name(name)
        , caption(caption)
        , hint(hint)
        , glyph(glyph)
    {}
    /// A sunken vertical line named `name`.
    ToolEntry(const char* name)
        : name(name)
    {}

    QToolButton** button = nullptr;
    const char* name;
    const char* caption = "";
    const char* hint = "";
    QStyle::StandardPixmap glyph = NoGlyph;
};

/// Adds the table's buttons (`size` each) and separators to the end of `toolBar`'s layout, in order. The
/// buttons never take the focus, so a handler that needs the edited value first calls takeFocusAway()
/// (Focus.h).
void addToolButtons(QWidget* toolBar, QSize size, std::initializer_list<ToolEntry> entries);

/// A line of a popup menu's table: an item, kept in `item`, or a separator.
struct MenuEntry {
    /// An item named `name` with its caption (UTF-8) and shortcut.
    MenuEntry(QAction*& item, const char* name, const char* caption, const QKeySequence& shortcut = {})
        : item(&item)
        , name(name)
        , caption(caption)
        , shortcut(shortcut)
    {}
    /// A separator named `name`.
    MenuEntry(const char* name)
        : name(name)
    {}

    QAction** item = nullptr;
    const char* name;
    const char* caption = "";
    QKeySequence shortcut;
};

/// A popup menu named `name`, owned by `owner`, holding the table's items in order.
QMenu* popupMenu(QWidget* owner, const char* name, std::initializer_list<MenuEntry> entries);

} // namespace ui
