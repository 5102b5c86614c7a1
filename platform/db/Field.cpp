#include "Field.h"

#include <cmath>

#include <QLocale>

#include "DataSet.h"
#include "RowStore_p.h"
#include "SqlText.h"

namespace db {
namespace {

Field::DisplayFormatter& installedFormatter()
{
    static Field::DisplayFormatter formatter;
    return formatter;
}

// Rounds a C-locale decimal text ("-12.345") to places decimals, half away from zero; returns the
// integer and fraction digits (no sign).
void roundDecimal(QString text, int places, QString* whole, QString* fraction)
{
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')))
        text.remove(0, 1);
    if (text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) // exponent form: expand it
        text = QString::number(parseSqlNumber(text), 'f', 17);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    QString digits = dot < 0 ? text : text.left(dot) + text.mid(dot + 1);
    qsizetype intLength = dot < 0 ? text.size() : dot;
    QString frac = dot < 0 ? QString() : text.mid(dot + 1);
    if (frac.size() > places) {
        const bool up = frac[places] >= QLatin1Char('5');
        digits = digits.left(intLength + places);
        if (up) {
            qsizetype i = digits.size() - 1;
            for (; i >= 0 && digits[i] == QLatin1Char('9'); --i)
                digits[i] = QLatin1Char('0');
            if (i >= 0) {
                digits[i] = QChar(digits[i].unicode() + 1);
            } else {
                digits.prepend(QLatin1Char('1'));
                ++intLength;
            }
        }
    }
    *whole = digits.left(intLength);
    *fraction = digits.mid(intLength);
    while (whole->size() > 1 && whole->startsWith(QLatin1Char('0')))
        whole->remove(0, 1);
    if (whole->isEmpty())
        *whole = QStringLiteral("0");
}

QString unquote(const QString& literal)
{
    QString out = literal;
    out.remove(QLatin1Char('"'));
    out.remove(QLatin1Char('\''));
    return out;
}

// The original's number formats: sections "positive;negative;zero"; 0 and # digit places, '.' the
// decimal point, ',' grouping; anything else (% included) is literal text.
QString formatNumber(const QString& decimal, const QString& format)
{
    const QStringList sections = format.split(QLatin1Char(';'));
    const bool negative = decimal.startsWith(QLatin1Char('-'));
    const bool zero = parseSqlNumber(decimal) == 0;
    QString section = sections[0];
    bool sign = negative;
    if (zero && sections.size() > 2 && !sections[2].isEmpty()) {
        section = sections[2];
        sign = false;
    } else if (negative && sections.size() > 1 && !sections[1].isEmpty()) {
        section = sections[1];
        sign = false;
    }
    static const QString placeholders = QStringLiteral("0#.,");
    qsizetype begin = 0;
    while (begin < section.size() && !placeholders.contains(section[begin]))
        ++begin;
    qsizetype end = begin;
    while (end < section.size() && placeholders.contains(section[end]))
        ++end;
    const QString pattern = section.mid(begin, end - begin);
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString intPattern = point < 0 ? pattern : pattern.left(point);
    const QString fracPattern = point < 0 ? QString() : pattern.mid(point + 1);
    const int maxPlaces = int(fracPattern.count(QLatin1Char('0')) + fracPattern.count(QLatin1Char('#')));
    const int minPlaces = int(fracPattern.count(QLatin1Char('0')));
    const int minInt = int(intPattern.count(QLatin1Char('0')));

    QString whole, fraction;
    roundDecimal(decimal, maxPlaces, &whole, &fraction);
    fraction = fraction.leftJustified(maxPlaces, QLatin1Char('0'));
    while (fraction.size() > minPlaces && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (whole == QLatin1String("0") && minInt == 0)
        whole.clear();
    whole = whole.rightJustified(minInt, QLatin1Char('0'));
    if (intPattern.contains(QLatin1Char(',')))
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char('.'));
    const bool roundsToZero = whole.count(QLatin1Char('0')) == whole.size() - whole.count(QLatin1Char('.')) &&
                              fraction.count(QLatin1Char('0')) == fraction.size();
    QString number = whole;
    if (!fraction.isEmpty())
        number += QLatin1Char(',') + fraction;
    if (sign && !roundsToZero)
        number.prepend(QLatin1Char('-'));
    return unquote(section.left(begin)) + number + unquote(section.mid(end));
}

// The original's date formats ("dd/mm/yyyy hh:nn:ss") in Qt's notation: m after h means minutes.
QString qtDateFormat(const QString& format)
{
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i].toLower();
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run].toLower() == c)
            ++run;
        if (c == QLatin1Char('m')) {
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
    return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                    : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

bool isNumber(DataType type)
{
    return type == DataType::Integer || type == DataType::LargeInt || type == DataType::Float ||
           type == DataType::Numeric;
}

QString decimalOf(const QVariant& value, DataType type)
{
    if (value.isNull())
        return {};
    if (type == DataType::Numeric || type == DataType::String)
        return value.toString();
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
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

} // namespace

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
    return dataType_ == DataType::Numeric && !v.isNull() ? QVariant(parseSqlNumber(v.toString())) : v;
}

void Field::setValue(const QVariant& value)
{
    dataSet_->setFieldValue(*this, value);
}

void Field::setAsDecimalText(const QString& text)
{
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
    return int(asLargeInt());
}

qlonglong Field::asLargeInt() const
{
    const QVariant v = dataSet_->fieldValue(*this, -1);
    if (v.isNull())
        return 0;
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
        if (format.isEmpty())
            return QString(decimal).replace(QLatin1Char('.'), QLatin1Char(','));
        return formatNumber(decimal, format);
    }
    if (type == DataType::Blob)
        return QStringLiteral("(BLOB)");
    if (!format.isEmpty() &&
        (type == DataType::Date || type == DataType::DateTime || type == DataType::Time)) {
        const QString qtFormat = qtDateFormat(format);
        if (type == DataType::Date)
            return value.toDate().toString(qtFormat);
        if (type == DataType::Time)
            return value.toTime().toString(qtFormat);
        return value.toDateTime().toString(qtFormat);
    }
    return plainText(value, type);
}

bool Field::isModified() const
{
    return isBlob() && dataSet_->fieldModified(*this);
}

void Field::setLookup(DataSet* lookupDataSet, const QString& keyFields, const QString& lookupKeyFields,
                      const QString& resultField)
{
    lookupDataSet_ = lookupDataSet;
    keyFields_ = keyFields;
    lookupKeyFields_ = lookupKeyFields;
    lookupResultField_ = resultField;
}

} // namespace db
