/*
 * Decides which text an edit may hold while it is being typed.
 */
#include "ui/Validators.h"

#include <QRegularExpressionValidator>

namespace ui {

QValidator* numberCharacters(QObject* parent)
{
    // "1.234,56" and a lone "-" match; a second comma does not.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[+-]?[0-9.]*,?[0-9.]*")),
                                           parent);
}

TextLimit::TextLimit(QObject* parent, int limit)
    : QValidator(parent)
    , limit_(limit)
{}

QValidator::State TextLimit::validate(QString& input, int&) const
{
    // An emoji stored as two UTF-16 units becomes one UCS-4 element.
    return limit_ > 0 && input.toUcs4().size() > limit_ ? Invalid : Acceptable;
}

} // namespace ui
