/*
 * Reads, converts and formats the values of a dataset's columns. A Field stores no value itself:
 * its accessors ask the DataSet for the raw one, with row -1 standing for the current record, and
 * convert it on the way out. A numeric column's raw value is treated as decimal text, which
 * value() turns into a double while asString() and asDecimalText() keep the digits. For display,
 * displayText() prefers onGetText; otherwise displayTextAt() hands the raw value to the installed
 * formatter or to formatValue(). Writes go through setValue() to the DataSet.
 */
#include "db/Field.h"

#include <cmath>

#include <QLocale>

#include "RowStore_p.h"
#include "db/DataSet.h"
#include "db/SqlText.h"
#include "format/NumberFormat.h"

namespace db {
namespace {

Field::DisplayFormatter& installedFormatter()
{
    // One formatter serves every field in the process. Being local, it is built on first use, so
    // it can be installed even during static initialization.
    static Field::DisplayFormatter formatter;
    return formatter;
}

// A display format's date part ("dd/mm/yyyy hh:nn:ss") in Qt's notation: m after h means minutes.
QString qtDateFormat(const QString& format)
{
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < format.size();) {
        // Letters are grouped into runs without regard to case, so "DD/MM/YYYY" and "dd/mm/yyyy"
        // both give "dd/MM/yyyy".
        const QChar c = format[i].toLower();
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run].toLower() == c)
            ++run;
        if (c == QLatin1Char('m')) {
            // In "hh:mm" the h run sets afterHour and the colon leaves it set, so mm stays
            // minutes. The flag is then cleared, and a later mm is the month again.
            out += QString(run, afterHour ? QLatin1Char('m') : QLatin1Char('M'));
            afterHour = false;
        } else if (c == QLatin1Char('n')) {
            out += QString(run, QLatin1Char('m'));
        } else if (c == QLatin1Char('h')) {
            out += QString(run, QLatin1Char('H'));
            afterHour = true;
        } else if (c == QLatin1Char('d') || c == QLatin1Char('y') || c == QLatin1Char('s') ||
                   c == QLatin1Char('z')) {
            out += QString(run, c);
        } else if (c.isLetter()) {
            // A letter without a meaning in this notation is quoted in its own case, because Qt
            // would read some of them itself, such as t for the time zone.
            out += QLatin1Char('\'') + format.mid(i, run) + QLatin1Char('\'');
        } else {
            out += format.mid(i, run);
        }
        i += run;
    }
    return out;
}

QString dateTimeText(const QDateTime& dt)
{
    // Midnight counts as a date without a time: 5 March 2024 at 00:00:00 gives "05/03/2024", at
    // 08:30 "05/03/2024 08:30:00".
    return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                    : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString decimalOf(const QVariant& value, DataType type)
{
    if (value.isNull())
        return {};
    // Numeric digits are passed on as text; going through a double would lose those beyond its
    // precision.
    if (type == DataType::Numeric || type == DataType::String)
        return value.toString();
    // The value's own type is tested too, so a double held by an integer field keeps its fraction
    // instead of being cut by toLongLong().
    if (type == DataType::Float || value.metaType().id() == QMetaType::Double)
        return sqlNumber(value.toDouble());
    return QString::number(value.toLongLong());
}

// Text form of a value in the C locale for numbers and "dd/mm/yyyy" for dates (the server, set to DMY,
// reads both back).
QString plainText(const QVariant& value, DataType type)
{
    if (value.isNull())
        return {};
    switch (type) {
    case DataType::Float:
    case DataType::Numeric:
    case DataType::Integer:
    case DataType::LargeInt:
        return decimalOf(value, type);
    case DataType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case DataType::Date:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case DataType::Time:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case DataType::DateTime:
        return dateTimeText(value.toDateTime());
    case DataType::Blob:
        // Bytes that are not valid UTF-8 are replaced in the text, so binary content has to be
        // read with asBytes().
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

} // namespace

bool isNumber(DataType type)
{
    // formatValue() picks its number path by this test, so a new numeric type belongs both here
    // and in the switch of plainText().
    return type == DataType::Integer || type == DataType::LargeInt || type == DataType::Float ||
           type == DataType::Numeric;
}

// index_ and column_ stay -1 until the DataSet, a friend, assigns them.
Field::Field(DataSet& dataSet, const QString& name, DataType type, FieldKind kind)
    : dataSet_(&dataSet)
    , name_(name)
    , dataType_(type)
    , kind_(kind)
{}

bool Field::isNull() const
{
    return value().isNull();
}

QVariant Field::value() const
{
    const QVariant v = dataSet_->fieldValue(*this, -1);
    // NULL is returned unparsed, because a parsed double would make isNull() false.
    return dataType_ == DataType::Numeric && !v.isNull() ? QVariant(parseSqlNumber(v.toString())) : v;
}

void Field::setValue(const QVariant& value)
{
    dataSet_->setFieldValue(*this, value);
}

void Field::setAsDecimalText(const QString& text)
{
    // Passed on as text, not as a double, so the DataSet receives the exact digits.
    setValue(text);
}

QVariant Field::oldValue() const
{
    const QVariant v = dataSet_->fieldOldValue(*this);
    return dataType_ == DataType::Numeric && !v.isNull() ? QVariant(parseSqlNumber(v.toString())) : v;
}

QString Field::asString() const
{
    return plainText(dataSet_->fieldValue(*this, -1), dataType_);
}

double Field::asFloat() const
{
    const QVariant v = dataSet_->fieldValue(*this, -1);
    if (v.isNull())
        return 0;
    if (v.metaType().id() == QMetaType::QString)
        return parseSqlNumber(v.toString());
    return v.toDouble();
}

int Field::asInteger() const
{
    // Narrows to int, so a key above 2147483647 needs asLargeInt().
    return int(asLargeInt());
}

qlonglong Field::asLargeInt() const
{
    const QVariant v = dataSet_->fieldValue(*this, -1);
    if (v.isNull())
        return 0;
    // Fractions are rounded, halves away from zero: "2.5" gives 3 and "-2.5" gives -3. An int8
    // value skips this path, since a double is exact only up to 2^53.
    if (v.metaType().id() == QMetaType::QString || v.metaType().id() == QMetaType::Double)
        return qlonglong(std::llround(asFloat()));
    return v.toLongLong();
}

bool Field::asBoolean() const
{
    return dataSet_->fieldValue(*this, -1).toBool();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = dataSet_->fieldValue(*this, -1);
    // A plain date becomes the first moment of that day in local time.
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

QDate Field::asDate() const
{
    return asDateTime().date();
}

QByteArray Field::asBytes() const
{
    const QVariant v = dataSet_->fieldValue(*this, -1);
    return v.metaType().id() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

QString Field::asDecimalText() const
{
    return decimalOf(dataSet_->fieldValue(*this, -1), dataType_);
}

QVariant Field::valueAt(int row) const
{
    const QVariant v = dataSet_->fieldValue(*this, row);
    return dataType_ == DataType::Numeric && !v.isNull() ? QVariant(parseSqlNumber(v.toString())) : v;
}

QString Field::displayTextAt(int row) const
{
    const QVariant v = dataSet_->fieldValue(*this, row);
    // Without a display format the installed formatter is not consulted. With one, it receives the
    // raw value, so it must accept a numeric as text.
    if (displayFormat_.isEmpty())
        return formatValue(v, dataType_, {});
    const auto& formatter = installedFormatter();
    return formatter ? formatter(v, dataType_, displayFormat_) : formatValue(v, dataType_, displayFormat_);
}

QString Field::displayText() const
{
    if (onGetText)
        return onGetText(*this);
    return displayTextAt(dataSet_->currentRow());
}

void Field::setDisplayFormatter(DisplayFormatter formatter)
{
    installedFormatter() = std::move(formatter);
}

QString Field::formatValue(const QVariant& value, DataType type, const QString& format)
{
    if (value.isNull())
        return {};
    if (isNumber(type)) {
        const QString decimal = decimalOf(value, type);
        return textformat::formatDecimal(format, decimal);
    }
    // A fixed mark stands in for the content, so a grid never decodes a whole blob to paint a
    // cell.
    if (type == DataType::Blob)
        return QStringLiteral("(BLOB)");
    if (!format.isEmpty() &&
        (type == DataType::Date || type == DataType::DateTime || type == DataType::Time)) {
        const QString qtFormat = qtDateFormat(format);
        if (type == DataType::Date)
            return value.toDate().toString(qtFormat);
        if (type == DataType::Time)
            return value.toTime().toString(qtFormat);
        // The format decides which parts appear: "dd/mm/yyyy" hides the time of a timestamp even
        // when it is not midnight.
        return value.toDateTime().toString(qtFormat);
    }
    return plainText(value, type);
}

bool Field::isModified() const
{
    // Other types give false without asking the DataSet, even after setValue().
    return isBlob() && dataSet_->fieldModified(*this);
}

void Field::setLookup(DataSet* lookupDataSet, const QString& keyFields, const QString& lookupKeyFields,
                      const QString& resultField)
{
    // Only records the link: kind() stays as constructed, and the lookup dataset is not owned by
    // the field.
    lookupDataSet_ = lookupDataSet;
    keyFields_ = keyFields;
    lookupKeyFields_ = lookupKeyFields;
    lookupResultField_ = resultField;
}

} // namespace db
