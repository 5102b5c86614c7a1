/*
 * Sets up a DbLineEdit for numbers through its alignment and validator alone.
 */
#include "ui/DbNumberEdit.h"

#include "ui/Validators.h"

namespace ui {

DbNumberEdit::DbNumberEdit(QWidget* parent)
    : DbLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(numberCharacters(this));
}

} // namespace ui
