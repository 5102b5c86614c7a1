#pragma once

#include "ui/Form.h"
#include "ui_C_Global_Form5.h"

/// Base of the single windows: a white toolbar on top (Panel_ToolBar with Panel_TopToolBar, ToolBar1
/// and the bottom line Bevel_Panel) over the client area where descendants set up their own form
/// (docs/architecture.md, "How a window is built"). Toolbar buttons go at the end of ToolBar1's layout
/// (ui::addToolButtons, toolButtonSize).
class TF_Global_Form5 : public ui::Form, public Ui::TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* owner = nullptr);

    static constexpr QSize toolButtonSize{70, 26};
};
