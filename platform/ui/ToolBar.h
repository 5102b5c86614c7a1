#pragma once

#include <QIcon>
#include <QSize>
#include <QString>
#include <QStyle>

class QAction;
class QFrame;
class QKeySequence;
class QMenu;
class QToolButton;
class QWidget;

namespace ui {

/// Adds a flat toolbar button to the end of `toolBar`'s layout: picture above the caption, the
/// caption's "&" letter as its accelerator, the hint as tool tip. It never takes the focus, so a handler
/// that needs the edited value first calls takeFocusAway() (Focus.h).
QToolButton* addSpeedButton(QWidget* toolBar, const QString& name, const QString& caption,
                            const QString& hint, const QIcon& glyph, QSize size);
/// As above, with one of the style's standard pictures.
QToolButton* addSpeedButton(QWidget* toolBar, const QString& name, const QString& caption,
                            const QString& hint, QStyle::StandardPixmap glyph, QSize size);

/// Adds a sunken vertical separator named `name` to the end of `toolBar`'s layout.
QFrame* addSeparator(QWidget* toolBar, const QString& name);

/// Adds an item named `name` to `menu`, with its caption (UTF-8) and shortcut.
QAction* addMenuItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut);
/// Adds a separator named `name` to `menu`.
QAction* addMenuSeparator(QMenu* menu, const char* name);

} // namespace ui
