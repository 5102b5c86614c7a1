#include "C_Filter5.h"

#include <QStyle>
#include <QToolButton>

#include "ui/Focus.h"
#include "ui/Keys.h"
#include "ui/ToolBar.h"
#include "ui_C_Filter5.h"

TFilter5::TFilter5(QWidget* owner)
    : ui::Form(owner)
    , ui_(std::make_unique<Ui::TFilter5>())
{
    ui_->setupUi(this);
    Panel_ToolBar = ui_->Panel_ToolBar;
    Panel_TopToolBar = ui_->Panel_TopToolBar;
    ToolBar1 = ui_->ToolBar1;
    Bevel_Panel = ui_->Bevel_Panel;
    ClientArea = ui_->ClientArea;
    ToolBar1->layout()->setAlignment(Qt::AlignLeft);
    SpeedButton2 = ui::addSpeedButton(ToolBar1, QStringLiteral("SpeedButton2"), QStringLiteral("&OK"), {},
                                      style()->standardIcon(QStyle::SP_DialogOkButton), toolButtonSize);
    SpeedButton1 =
        ui::addSpeedButton(ToolBar1, QStringLiteral("SpeedButton1"), QStringLiteral("&Cancela"), {},
                           style()->standardIcon(QStyle::SP_DialogCancelButton), toolButtonSize);
    setKeyPreview(true);

    onKeyPress = [this](int& key) { FormKeyPress(key); };
    ui::connect(SpeedButton2, &QToolButton::clicked, this, &TFilter5::SpeedButton2Click);
    ui::connect(SpeedButton1, &QToolButton::clicked, this, &TFilter5::SpeedButton1Click);
}

TFilter5::~TFilter5() = default;

void TFilter5::SpeedButton2Click()
{
    ui::takeFocusAway(this);
    setModalResult(ui::mrOk);
}

void TFilter5::SpeedButton1Click()
{
    ui::takeFocusAway(this);
    setModalResult(ui::mrCancel);
}

void TFilter5::FormKeyPress(int& key)
{
    if (key != ui::KeyEnter)
        return;
    if (QAbstractItemView* grid = ui::activeGrid(this)) {
        ui::selectNextColumn(grid);
        key = 0;
        return;
    }
    if (!focusWidget())
        return;
    key = 0;
    ui::focusNextControl(this, ui::ExitFailure::Ignore);
}
