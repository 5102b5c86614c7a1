/*
 * Configures a line edit with a date mask whose slashes stay in the value.
 */
#include "ui/DbDateEdit.h"

namespace ui {

DbDateEdit::DbDateEdit(QWidget* parent)
    : DbLineEdit(parent)
{
    setEditMask(QStringLiteral("!99/99/0000;1;_"));
}

} // namespace ui
