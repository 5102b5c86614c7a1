/*
 * Changes a control's background by replacing only the Base role of its palette, with a colour
 * from the application's palette for that kind of widget.
 */
#include "ui/Colors.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace ui {

void setControlColor(QWidget* control, ControlColor color)
{
    QPalette palette = control->palette();
    const QPalette standard = QApplication::palette(control);
    const QColor background =
        color == ControlColor::ButtonFace ? standard.color(QPalette::Button) : standard.color(QPalette::Base);
    palette.setColor(QPalette::Base, background);
    control->setPalette(palette);
}

} // namespace ui
