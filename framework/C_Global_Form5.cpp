/*
 * Gives derived windows a left-aligned toolbar and a fixed size.
 */
#include "C_Global_Form5.h"

TF_Global_Form5::TF_Global_Form5(QWidget* owner)
    : ui::Form(owner)
{
    setupUi(this);
    ToolBar1->layout()->setAlignment(Qt::AlignLeft);
    setSizeable(false);
}
