#include "ui/FieldText.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <QRegularExpression>

#include "db/Errors.h"
#include "db/Field.h"
#include "i18n/ProcessLanguage.h"
#include "i18n/Translator.h"

namespace ui {

namespace {

/// A number as it is typed here: an optional sign, digits and a decimal comma.
const QRegularExpression typedNumber(QStringLiteral("^([+-]?)(\\d+)(?:,(\\d+))?$"));

const QString dateFormat = QStringLiteral("dd/MM/yyyy");
const QString dateTimeFormat = QStringLiteral("dd/MM/yyyy hh:mm:ss");

/// `message`, in the process's language, holds %1 for the text.
[[noreturn]] void invalid(const QString& text, const i18n::Texts& message)
{
    throw db::DatabaseError(i18n::inProcessLanguage(message).arg(text));
}

/// `message`, in the process's language, holds %1 for the text, %2 for the field's name and %3 on for
/// `more` (put in as they are: a typed text may hold a % of its own).
[[noreturn]] void refuse(const i18n::Texts& message, const QString& text, const QString& name,
                         const QStringList& more = {})
{
    QString filled = i18n::inProcessLanguage(message);
    for (qsizetype i = 0; i < more.size(); ++i)
        filled.replace(QStringLiteral("%%1").arg(i + 3), more[i]);
    throw db::DatabaseError(filled.arg(text, name));
}

/// How many digits a number field keeps before and after its decimal comma (-1: no limit), and the range
/// of a whole-number type (none when both bounds are 0).
struct Digits {
    int whole = -1;
    int decimals = -1;
    qlonglong minimum = 0;
    qlonglong maximum = 0;
};

Digits digitsOf(const db::Field& field)
{
    switch (field.dataType()) {
    case db::DataType::Integer:
        return {-1, 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    case db::DataType::LargeInt:
        return {-1, 0, std::numeric_limits<qlonglong>::min(), std::numeric_limits<qlonglong>::max()};
    case db::DataType::Numeric:
        // numeric(p, s): p digits in all, s of them decimals; a bare numeric takes any number.
        if (field.precision() > 0)
            return {field.precision() - field.size(), field.size()};
        return {};
    default:
        return {};
    }
}

QString withoutLeadingZeros(const QString& digits)
{
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits[first] == QLatin1Char('0'))
        ++first;
    return digits.mid(first);
}

QString withoutTrailingZeros(QString digits)
{
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    return digits;
}

// The largest number with `whole` whole digits and `decimals` decimals, as the user writes it ("999,99").
QString largest(int whole, int decimals)
{
    const QString digits = whole > 0 ? QString(whole, QLatin1Char('9')) : QStringLiteral("0");
    return decimals > 0 ? digits + QLatin1Char(',') + QString(decimals, QLatin1Char('9')) : digits;
}

// A point was typed: the field takes a decimal comma, and the refusal says so, with the value as it is typed
// here when the points stand where a decimal comma would ("5.5" is "5,5").
[[noreturn]] void refusePoint(const QString& text, const QString& name)
{
    QString withComma = text;
    withComma.replace(QLatin1Char('.'), QLatin1Char(','));
    if (typedNumber.match(withComma).hasMatch())
        refuse({QStringLiteral(
                    "'%1' não é um valor numérico válido para o campo '%2': use a vírgula como separador "
                    "decimal (%3)."),
                QStringLiteral(
                    "'%1' no es un valor numérico válido para el campo '%2': use la coma como separador "
                    "decimal (%3)."),
                QStringLiteral(
                    "'%1' is not a valid number for the field '%2': use a comma as the decimal separator "
                    "(%3).")},
               text, name, {withComma});
    refuse(
        {QStringLiteral("'%1' não é um valor numérico válido para o campo '%2': use a vírgula como separador "
                        "decimal, sem separador de milhar."),
         QStringLiteral("'%1' no es un valor numérico válido para el campo '%2': use la coma como separador "
                        "decimal, sin separador de miles."),
         QStringLiteral(
             "'%1' is not a valid number for the field '%2': use a comma as the decimal separator and "
             "no thousands separator.")},
        text, name);
}

// A whole-number field was given a fraction, or a point (which would make one, or be a thousands point):
// the refusal says that the field takes a whole number, never how decimals are typed.
[[noreturn]] void refuseFraction(const QString& text, const QString& name)
{
    refuse({QStringLiteral("'%1' não é um valor inteiro válido para o campo '%2'."),
            QStringLiteral("'%1' no es un valor entero válido para el campo '%2'."),
            QStringLiteral("'%1' is not a valid whole number for the field '%2'.")},
           text, name);
}

// Whether the whole part of a number fits the field: its digits, or the range of a whole-number type.
bool wholeFits(const QString& whole, bool negative, const Digits& digits)
{
    if (digits.whole >= 0)
        return whole == QLatin1String("0") || whole.size() <= digits.whole;
    if (digits.minimum == 0 && digits.maximum == 0)
        return true;
    bool ok = false;
    const qlonglong value = (negative ? QLatin1Char('-') + whole : whole).toLongLong(&ok);
    return ok && value >= digits.minimum && value <= digits.maximum;
}

QDateTime parseDateTime(const QString& text)
{
    const QDateTime withTime = QDateTime::fromString(text, dateTimeFormat);
    return withTime.isValid() ? withTime : QDateTime(QDate::fromString(text, dateFormat), QTime(0, 0));
}

} // namespace

QString editText(const db::Field& field)
{
    if (field.isNull())
        return {};
    switch (field.dataType()) {
    case db::DataType::Float:
    case db::DataType::Numeric:
        return field.asDecimalText().replace(QLatin1Char('.'), QLatin1Char(','));
    case db::DataType::Date:
        return field.asDate().toString(dateFormat);
    case db::DataType::DateTime: {
        const QDateTime value = field.asDateTime();
        return value.toString(value.time() == QTime(0, 0) ? dateFormat : dateTimeFormat);
    }
    default:
        return field.asString();
    }
}

QString shownText(const db::Field& field)
{
    return field.displayFormat().isEmpty() && !field.onGetText ? editText(field) : field.displayText();
}

void setFieldText(db::Field& field, const QString& typed)
{
    if (field.onSetText) {
        field.onSetText(field, typed);
        return;
    }
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        field.clear();
        return;
    }
    switch (field.dataType()) {
    case db::DataType::Integer:
    case db::DataType::LargeInt:
    case db::DataType::Float:
    case db::DataType::Numeric:
        field.setAsDecimalText(readNumber(text, field, field.displayLabel()));
        return;
    case db::DataType::Date:
    case db::DataType::DateTime: {
        const QDateTime value = parseDateTime(text);
        if (!value.isValid())
            invalid(text, {QStringLiteral("'%1' não é uma data válida"),
                           QStringLiteral("'%1' no es una fecha válida"),
                           QStringLiteral("'%1' is not a valid date")});
        if (field.dataType() == db::DataType::Date)
            field.setValue(value.date());
        else
            field.setAsDateTime(value);
        return;
    }
    default:
        checkText(typed, field, field.displayLabel(), true);
        field.setAsString(typed);
    }
}

QString readNumber(const QString& typed, const db::Field& field, const QString& name)
{
    const QString text = typed.trimmed();
    const Digits digits = digitsOf(field);
    const QRegularExpressionMatch match = typedNumber.match(text);
    if (!match.hasMatch() && text.contains(QLatin1Char('.'))) {
        if (digits.decimals == 0)
            refuseFraction(text, name);
        refusePoint(text, name);
    }
    if (!match.hasMatch())
        refuse({QStringLiteral("'%1' não é um valor numérico válido para o campo '%2'."),
                QStringLiteral("'%1' no es un valor numérico válido para el campo '%2'."),
                QStringLiteral("'%1' is not a valid number for the field '%2'.")},
               text, name);
    const bool negative = match.captured(1) == QLatin1String("-");
    const QString whole = withoutLeadingZeros(match.captured(2));
    const QString decimals = withoutTrailingZeros(match.captured(3));
    if (digits.decimals == 0 && !decimals.isEmpty())
        refuseFraction(text, name);
    if (digits.decimals > 0 && decimals.size() > digits.decimals)
        refuse({QStringLiteral("'%1' não é um valor válido para o campo '%2': no máximo %3 casas decimais."),
                QStringLiteral("'%1' no es un valor válido para el campo '%2': como máximo %3 decimales."),
                QStringLiteral("'%1' is not a valid value for the field '%2': at most %3 decimals.")},
               text, name, {QString::number(digits.decimals)});
    if (!wholeFits(whole, negative, digits)) {
        const bool ranged = digits.whole < 0;
        const QString maximum =
            ranged ? QString::number(digits.maximum) : largest(digits.whole, digits.decimals);
        const QString minimum = ranged ? QString::number(digits.minimum) : QLatin1Char('-') + maximum;
        refuse(
            {QStringLiteral(
                 "'%1' não é um valor válido para o campo '%2'. O intervalo permitido é de %3 a %4."),
             QStringLiteral(
                 "'%1' no es un valor válido para el campo '%2'. El intervalo permitido es de %3 a %4."),
             QStringLiteral("'%1' is not a valid value for the field '%2'. The allowed range is %3 to %4.")},
            text, name, {minimum, maximum});
    }
    // "-0" is 0.
    const bool zero = whole == QLatin1String("0") && decimals.isEmpty();
    return (negative && !zero ? QStringLiteral("-") : QString()) + whole +
           (decimals.isEmpty() ? QString() : QLatin1Char('.') + decimals);
}

void checkText(const QString& text, const db::Field& field, const QString& name, bool singleLine)
{
    const QList<uint> characters = text.toUcs4();
    if (field.dataType() == db::DataType::String && field.size() > 0 && characters.size() > field.size())
        throw db::DatabaseError(
            i18n::inProcessLanguage(
                {QStringLiteral("O campo '%1' aceita no máximo %2 caracteres; o texto informado tem %3."),
                 QStringLiteral(
                     "El campo '%1' acepta como máximo %2 caracteres; el texto informado tiene %3."),
                 QStringLiteral("The field '%1' takes at most %2 characters; the text given has %3.")})
                .arg(name)
                .arg(field.size())
                .arg(characters.size()));
    const auto control = [](uint c) { return QChar::category(char32_t(c)) == QChar::Other_Control; };
    if (singleLine && std::any_of(characters.cbegin(), characters.cend(), control))
        throw db::DatabaseError(
            i18n::inProcessLanguage(
                {QStringLiteral(
                     "O campo '%1' não aceita caracteres de controle, como quebras de linha e tabulações."),
                 QStringLiteral(
                     "El campo '%1' no acepta caracteres de control, como saltos de línea y tabulaciones."),
                 QStringLiteral("The field '%1' takes no control characters, such as line breaks and tabs.")})
                .arg(name));
}

void readAsCode(db::Field& field, std::function<void(bool noCode)> noCode)
{
    // Anything longer than 18 digits names no row either, and would not be stored.
    static const QRegularExpression whole(QStringLiteral("^[+-]?\\d{1,18}$"));
    field.onSetText = [noCode = std::move(noCode)](db::Field& f, const QString& text) {
        const QString typed = text.trimmed();
        const bool code = whole.match(typed).hasMatch();
        noCode(!code && !typed.isEmpty());
        if (code)
            f.setAsDecimalText(QString::number(typed.toLongLong()));
        else
            f.clear();
    };
}

} // namespace ui
