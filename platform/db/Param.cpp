/*
 * Holds one query parameter as a type and a QVariant, and turns the pair into the bytes sent to
 * the server. The typed setters store through set(), while setValue() picks one by the Qt type it
 * is given; wireText() later chooses the text form by the stored type.
 */
#include "db/Param.h"

#include "db/SqlText.h"

namespace db {

void Param::set(ParamType type, const QVariant& value)
{
    type_ = type;
    value_ = value;
}

void Param::setAsString(const QString& text)
{
    set(ParamType::Untyped, text.isEmpty() ? QVariant() : QVariant(text));
}

void Param::setAsDecimalText(const QString& text)
{
    set(ParamType::Numeric, text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed()));
}

void Param::setValue(const QVariant& value)
{
    // Leaves type_ as it was, so a parameter last set as Date becomes a NULL Date.
    if (value.isNull()) {
        clear();
        return;
    }
    switch (value.metaType().id()) {
    case QMetaType::QString:
        setAsString(value.toString());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::ULongLong:
        setAsInteger(value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        setAsFloat(value.toDouble());
        break;
    case QMetaType::Bool:
        setAsBoolean(value.toBool());
        break;
    case QMetaType::QDate:
        setAsDate(value.toDate());
        break;
    case QMetaType::QDateTime:
        setAsDateTime(value.toDateTime());
        break;
    case QMetaType::QTime:
        set(ParamType::Time, value.toTime());
        break;
    case QMetaType::QByteArray:
        setAsBlob(value.toByteArray());
        break;
    // Other Qt types go out as their text, untyped, or as NULL if that text is empty.
    default:
        setAsString(value.toString());
    }
}

// Does not tell NULL apart: a cleared Integer gives "0", so isNull() has to be asked first.
QByteArray Param::wireText() const
{
    switch (type_) {
    case ParamType::Integer:
        return QByteArray::number(value_.toLongLong());
    case ParamType::Float:
        return sqlNumber(value_.toDouble()).toLatin1();
    case ParamType::Boolean:
        return value_.toBool() ? "t" : "f";
    case ParamType::Date:
        return value_.toDate().toString(Qt::ISODate).toLatin1();
    // The date and time go out as they stand, with three decimals and no zone.
    case ParamType::DateTime:
        return value_.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    case ParamType::Time:
        return value_.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    case ParamType::Blob:
        return value_.toByteArray();
    case ParamType::Untyped:
    case ParamType::Numeric:
    case ParamType::String:
        break;
    }
    return value_.toString().toUtf8();
}

} // namespace db
