#include "ui/FieldText.h"

#include <utility>

#include <QRegularExpression>

#include "db/Errors.h"
#include "db/Field.h"

namespace ui {

namespace {

const QString dateFormat = QStringLiteral("dd/MM/yyyy");
const QString dateTimeFormat = QStringLiteral("dd/MM/yyyy hh:mm:ss");

/// `message` holds %1 for the text.
[[noreturn]] void invalid(const QString& text, const QString& message)
{
    throw db::DatabaseError(message.arg(text));
}

/// "1.234,5" -> "1234.5"; empty when the text is not a number.
QString decimalText(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$"));
    if (!number.match(text).hasMatch())
        return {};
    QString c = text;
    return c.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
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
    case db::DataType::LargeInt: {
        bool ok = false;
        const qlonglong value = text.toLongLong(&ok);
        if (!ok)
            invalid(text, QStringLiteral("'%1' não é um valor inteiro válido"));
        field.setValue(value);
        return;
    }
    case db::DataType::Float:
    case db::DataType::Numeric: {
        const QString decimal = decimalText(text);
        if (decimal.isEmpty())
            invalid(text, QStringLiteral("'%1' não é um valor numérico válido"));
        if (field.dataType() == db::DataType::Numeric)
            field.setAsDecimalText(decimal);
        else
            field.setAsFloat(decimal.toDouble());
        return;
    }
    case db::DataType::Date:
    case db::DataType::DateTime: {
        const QDateTime value = parseDateTime(text);
        if (!value.isValid())
            invalid(text, QStringLiteral("'%1' não é uma data válida"));
        if (field.dataType() == db::DataType::Date)
            field.setValue(value.date());
        else
            field.setAsDateTime(value);
        return;
    }
    default:
        field.setAsString(typed);
    }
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
