#include "C_Global_Form5.h"

#include "ui_C_Global_Form5.h"

TF_Global_Form5::TF_Global_Form5(QWidget* owner)
    : ui::Form(owner)
    , ui_(std::make_unique<Ui::TF_Global_Form5>())
{
    ui_->setupUi(this);
    Panel_ToolBar = ui_->Panel_ToolBar;
    Panel_TopToolBar = ui_->Panel_TopToolBar;
    ToolBar1 = ui_->ToolBar1;
    Panel_Separator_1 = ui_->Panel_Separator_1;
    Bevel_Panel = ui_->Bevel_Panel;
    ClientArea = ui_->ClientArea;
    ToolBar1->layout()->setAlignment(Qt::AlignLeft);
    setSizeable(false);
}

TF_Global_Form5::~TF_Global_Form5() = default;
