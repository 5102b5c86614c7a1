#pragma once

class QWidget;

namespace ui {

/// Background colours the windows give their controls: the window colour of an editable control, or
/// the button-face colour of one the user cannot change.
enum class ControlColor { Window, ButtonFace };

void setControlColor(QWidget* control, ControlColor color);

} // namespace ui
