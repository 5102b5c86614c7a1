/*
 * Turns Enter into movement between controls and gives each button the same sequence: release the
 * focus, then set the modal result, so that the value being edited is taken in before the dialog
 * closes.
 */
#include "C_Filter5.h"

#include <QStyle>
#include <QToolButton>

#include "ui/Focus.h"
#include "ui/Keys.h"
#include "ui/ToolBar.h"

TFilter5::TFilter5(QWidget* owner)
    : ui::Form(owner)
{
    setupUi(this);
    ToolBar1->layout()->setAlignment(Qt::AlignLeft);
    ui::addToolButtons(ToolBar1, toolButtonSize,
                       {
                           {SpeedButton2, "SpeedButton2", "&OK", "", QStyle::SP_DialogOkButton},
                           {SpeedButton1, "SpeedButton1", "&Cancela", "", QStyle::SP_DialogCancelButton},
                       });
    setKeyPreview(true);

    onKeyPress = [this](int& key) { FormKeyPress(key); };
    ui::connect(SpeedButton2, &QToolButton::clicked, this, &TFilter5::SpeedButton2Click);
    ui::connect(SpeedButton1, &QToolButton::clicked, this, &TFilter5::SpeedButton1Click);
}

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
    // The grid is asked first, because moving to the next control would leave it. Zeroing the key
    // marks it as handled.
    if (QAbstractItemView* grid = ui::activeGrid(this)) {
        ui::selectNextColumn(grid);
        key = 0;
        return;
    }
    // Returns with the key unchanged, so that it is not consumed here.
    if (!focusWidget())
        return;
    key = 0;
    ui::focusNextControl(this, ui::ExitFailure::Ignore);
}
