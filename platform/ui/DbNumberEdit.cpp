#include "ui/DbNumberEdit.h"

#include <QRegularExpressionValidator>

namespace ui {

DbNumberEdit::DbNumberEdit(QWidget* parent)
    : DbLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[+-]?[0-9.]*,?[0-9]*")), this));
}

} // namespace ui
