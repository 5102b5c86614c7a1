#pragma once

#include <memory>

#include <QFrame>

#include "ui/Form.h"

namespace Ui {
class TF_Global_Form5;
}

/// Base of the single windows: a white toolbar on top (Panel_ToolBar with Panel_TopToolBar, ToolBar1
/// and the bottom line Bevel_Panel) over the client area where descendants place their controls (set up
/// their own .ui on ClientArea). Toolbar buttons go at the end of ToolBar1's layout (ui::addSpeedButton,
/// 70 x 26).
class TF_Global_Form5 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* owner = nullptr);
    ~TF_Global_Form5() override;

    static constexpr QSize toolButtonSize{70, 26};

    QFrame* Panel_ToolBar;
    QWidget* Panel_TopToolBar;
    QWidget* ToolBar1;
    QFrame* Panel_Separator_1;
    QFrame* Bevel_Panel;
    QWidget* ClientArea;

private:
    std::unique_ptr<Ui::TF_Global_Form5> ui_;
};
