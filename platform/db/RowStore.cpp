/*
 * Converts result cells from the server's text format into compact typed columns, and back into
 * QVariants on request. appendText() parses a cell with the helpers at the top, append() takes a
 * ready QVariant, and value() rebuilds one from whichever vector the column's type uses. Each
 * append has to add one null bit and one entry to that vector, because the row number indexes
 * both. canonical() stands apart: it brings a loose value to the form a field of a given type
 * keeps, or throws.
 */
#include "RowStore_p.h"

#include <charconv>

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include "db/Errors.h"
#include "db/SqlText.h"

namespace db::detail {
namespace {

constexpr qint64 msPerDay = 86400000;

// With TZ unset, glibc looks at /etc/localtime again on every local-time conversion, which makes reading
// the timestamps of a large result several times slower. Naming that same file once keeps the system's
// zone and lets the C library read it only once.
const bool zoneNamed = [] {
    // A TZ that already has a value is left alone. The lambda runs once during static
    // initialisation, and the variable it sets applies to the whole process.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    return true;
}();

// Does no checking: the caller must know that n digits are there.
int digits(const char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + (p[i] - '0');
    return v;
}

bool isDigits(const char* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i] < '0' || p[i] > '9')
            return false;
    return true;
}

// "YYYY-MM-DD": Julian day, or -1 (BC, infinity).
qint64 parseDate(const char* s, int n)
{
    // Years above 9999 fail here, as their fifth character is a digit and not '-'.
    if (n < 10 || !isDigits(s, 4) || s[4] != '-' || !isDigits(s + 5, 2) || s[7] != '-' || !isDigits(s + 8, 2))
        return -1;
    if (n > 10 && s[10] != ' ')
        return -1;
    // Catches the suffix in a text such as "0044-03-15 BC", which is 13 characters long.
    if (n >= 13 && s[n - 2] == 'B' && s[n - 1] == 'C')
        return -1;
    const QDate date(digits(s, 4), digits(s + 5, 2), digits(s + 8, 2));
    // -1 can serve as the failure mark because a valid date with a four-digit year has a positive
    // Julian day.
    return date.isValid() ? date.toJulianDay() : -1;
}

// "HH:MM:SS[.ffffff]": milliseconds of the day, or -1. *used tells how many characters were read.
qint64 parseTime(const char* s, int n, int* used)
{
    if (n < 8 || !isDigits(s, 2) || s[2] != ':' || !isDigits(s + 3, 2) || s[5] != ':' || !isDigits(s + 6, 2))
        return -1;
    // "12:34:56.789" gives 45296 seconds, so 45296000 here, and the loop below adds 700, 80 and 9
    // for 45296789. Further decimals are cut off, not rounded.
    qint64 ms = (digits(s, 2) * 3600 + digits(s + 3, 2) * 60 + digits(s + 6, 2)) * qint64(1000);
    int i = 8;
    if (i < n && s[i] == '.') {
        int scale = 100;
        for (++i; i < n && s[i] >= '0' && s[i] <= '9'; ++i, scale /= 10)
            ms += (s[i] - '0') * scale; // beyond milliseconds the scale is 0
    }
    *used = i;
    return ms;
}

// "YYYY-MM-DD HH:MM:SS[.fff][+hh[:mm]]": local time as Julian day * msPerDay + ms, or -1.
qint64 parseTimestamp(const char* s, int n, bool withZone)
{
    if (n < 19)
        return -1;
    // Only the ten date characters are passed, so parseDate() does not see the time that follows.
    const qint64 day = parseDate(s, 10);
    int used = 0;
    const qint64 ms = day < 0 ? -1 : parseTime(s + 11, n - 11, &used);
    if (ms < 0)
        return -1;
    const int rest = 11 + used;
    // A timestamp without a zone ends after its time, so it is returned unshifted even when
    // withZone is true.
    if (!withZone || rest >= n)
        return day * msPerDay + ms;
    // A timestamptz: shift from the server's offset to local time.
    const char* z = s + rest;
    const int zn = n - rest;
    // The sign applies to hours and minutes together: "-03:30" gives 3 * 3600 + 30 * 60 = 12600,
    // then -12600.
    const int sign = z[0] == '-' ? -1 : 1;
    int offset = zn >= 3 ? digits(z + 1, 2) * 3600 : 0;
    if (zn >= 6 && z[3] == ':')
        offset += digits(z + 4, 2) * 60;
    // Despite its name this value carries the server's offset: "12:00:00+02" is built as noon at
    // UTC+2, which is 10:00 UTC, and toLocalTime() then moves it to the local zone.
    const QDateTime utc(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(ms)),
                        QTimeZone(sign * offset));
    const QDateTime local = utc.toLocalTime();
    return local.date().toJulianDay() * msPerDay + local.time().msecsSinceStartOfDay();
}

// Expects a hex digit; whatever is not 0-9 or a-f is computed as if it were A-F.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

// Stores the date and clock time as they read in dt and drops its zone; value() gives them back as
// local time. Noon on 2000-01-01 (Julian day 2451545) becomes 2451545 * 86400000 + 43200000 =
// 211813531200000.
qint64 encode(const QDateTime& dt)
{
    return dt.date().toJulianDay() * msPerDay + dt.time().msecsSinceStartOfDay();
}

[[noreturn]] void notConvertible(const QVariant& value, const char* typeName)
{
    throw DatabaseError(
        QStringLiteral("'%1' is not a valid %2 value").arg(value.toString(), QLatin1String(typeName)));
}

QString normalizedDecimal(const QVariant& value)
{
    const QString text = value.toString().trimmed();
    bool ok = false;
    // Parsed only to validate: the text itself is returned, so "1.50" keeps its last zero and long
    // decimals lose no digits.
    parseSqlNumber(text, &ok);
    if (!ok)
        notConvertible(value, "numeric");
    return text;
}

} // namespace

Column::Column(DataType type)
    : type_(type)
{}

// Decides which vector holds the values. The switches in appendText(), append() and value() have
// to agree with it, or nulls and values would land in different vectors.
bool Column::usesInts() const
{
    switch (type_) {
    case DataType::Integer:
    case DataType::LargeInt:
    case DataType::Boolean:
    case DataType::Date:
    case DataType::Time:
    case DataType::DateTime:
        return true;
    default:
        return false;
    }
}

bool Column::usesBytes() const
{
    return !usesInts() && type_ != DataType::Float;
}

void Column::reserve(int rows)
{
    // One bit per row in 64-bit words, rounded up: 65 rows need (65 + 63) / 64 = 2 words.
    nulls_.reserve((rows + 63) / 64);
    if (usesInts())
        ints_.reserve(rows);
    else if (type_ == DataType::Float)
        doubles_.reserve(rows);
    else
        ends_.reserve(rows);
}

// Starts a new word every 64 rows, so back() is the word of the row being added. Row 70 sets bit
// 70 & 63 = 6 of word 1, the place where isNull() looks.
void Column::markRow(bool null)
{
    if ((rows_ & 63) == 0)
        nulls_.push_back(0);
    if (null)
        nulls_.back() |= quint64(1) << (rows_ & 63);
    ++rows_;
}

void Column::appendBytes(const char* data, size_t length)
{
    bytes_.append(data, length);
    // Row ends are stored as 32-bit offsets, so a larger block could not be addressed.
    if (bytes_.size() > 0xffffffffu)
        throw DatabaseError(QStringLiteral("Result column too large"));
    ends_.push_back(quint32(bytes_.size()));
}

void Column::appendNull()
{
    // A NULL still takes a placeholder, a zero or a repeated end offset, so that later rows keep
    // their index.
    markRow(true);
    if (usesInts())
        ints_.push_back(0);
    else if (type_ == DataType::Float)
        doubles_.push_back(0);
    else
        ends_.push_back(quint32(bytes_.size()));
}

void Column::appendText(const char* s, int n)
{
    qint64 v = 0;
    switch (type_) {
    case DataType::Integer:
    case DataType::LargeInt:
        // from_chars ignores the locale and leaves v at 0 when the text is not a number.
        std::from_chars(s, s + n, v);
        break;
    case DataType::Boolean:
        v = n > 0 && s[0] == 't';
        break;
    case DataType::Date:
        v = parseDate(s, n);
        break;
    case DataType::Time: {
        int used = 0;
        v = parseTime(s, n, &used);
        break;
    }
    case DataType::DateTime:
        // Serves timestamps with and without a zone; the text itself shows whether there is an
        // offset to apply.
        v = parseTimestamp(s, n, true);
        break;
    case DataType::Float: {
        double d = 0;
        // When from_chars reports an error, the two infinities are matched by name and other text
        // becomes NaN, not NULL.
        if (std::from_chars(s, s + n, d).ec != std::errc())
            d = QByteArray(s, n) == "Infinity" ? qInf() : QByteArray(s, n) == "-Infinity" ? -qInf() : qQNaN();
        markRow(false);
        doubles_.push_back(d);
        return;
    }
    case DataType::Blob:
        // Hex format, two digits per byte after the prefix: "\x41ff" becomes the two bytes 0x41
        // and 0xff. Text without the prefix falls through and is stored as it came.
        if (n >= 2 && s[0] == '\\' && s[1] == 'x') {
            markRow(false);
            for (int i = 2; i + 1 < n; i += 2)
                bytes_.push_back(char(hexValue(s[i]) << 4 | hexValue(s[i + 1])));
            ends_.push_back(quint32(bytes_.size()));
            return;
        }
        [[fallthrough]];
    default:
        markRow(false);
        appendBytes(s, size_t(n));
        return;
    }
    // Negative means failure only for these three types; integers may well be below zero.
    // markRow() has to wait until after this test, since appendNull() marks the row itself.
    if (v < 0 && (type_ == DataType::Date || type_ == DataType::Time || type_ == DataType::DateTime)) {
        appendNull(); // infinity and BC dates have no QDate
        return;
    }
    markRow(false);
    ints_.push_back(v);
}

// Expects values already in canonical() form, because a conversion that fails here is not
// reported.
void Column::append(const QVariant& value)
{
    if (value.isNull()) {
        appendNull();
        return;
    }
    switch (type_) {
    case DataType::Integer:
    case DataType::LargeInt:
        markRow(false);
        ints_.push_back(value.toLongLong());
        return;
    case DataType::Boolean:
        markRow(false);
        ints_.push_back(value.toBool());
        return;
    case DataType::Date:
        markRow(false);
        ints_.push_back(value.toDate().toJulianDay());
        return;
    case DataType::Time:
        markRow(false);
        ints_.push_back(value.toTime().msecsSinceStartOfDay());
        return;
    case DataType::DateTime:
        markRow(false);
        ints_.push_back(encode(value.toDateTime()));
        return;
    case DataType::Float:
        markRow(false);
        doubles_.push_back(value.toDouble());
        return;
    case DataType::Blob: {
        const QByteArray bytes = value.toByteArray();
        markRow(false);
        appendBytes(bytes.constData(), size_t(bytes.size()));
        return;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        markRow(false);
        appendBytes(text.constData(), size_t(text.size()));
    }
    }
}

QVariant Column::value(int row) const
{
    if (isNull(row))
        return QVariant();
    switch (type_) {
    case DataType::Integer:
        return int(ints_[row]);
    case DataType::LargeInt:
        return qlonglong(ints_[row]);
    case DataType::Boolean:
        return ints_[row] != 0;
    case DataType::Date:
        return QDate::fromJulianDay(ints_[row]);
    case DataType::Time:
        return QTime::fromMSecsSinceStartOfDay(int(ints_[row]));
    case DataType::DateTime: {
        // Undoes encode(): the quotient is the Julian day and the remainder the milliseconds of
        // that day.
        const qint64 v = ints_[row];
        return QDateTime(QDate::fromJulianDay(v / msPerDay),
                         QTime::fromMSecsSinceStartOfDay(int(v % msPerDay)));
    }
    case DataType::Float:
        return doubles_[row];
    default:
        break;
    }
    // Each end is also the next row's start. Texts "ab", NULL and "c" give ends 2, 2 and 3, so row
    // 2 covers bytes 2 to 3.
    const quint32 begin = row == 0 ? 0 : ends_[row - 1];
    const char* data = bytes_.data() + begin;
    const qsizetype length = ends_[row] - begin;
    if (type_ == DataType::Blob)
        return QByteArray(data, length);
    if (type_ == DataType::Numeric)
        return QString::fromLatin1(data, length);
    return QString::fromUtf8(data, length);
}

// Counts capacity, not size, so room reserved but not yet filled is included.
size_t Column::memoryUsage() const
{
    return sizeof(Column) + nulls_.capacity() * sizeof(quint64) + ints_.capacity() * sizeof(qint64) +
           doubles_.capacity() * sizeof(double) + bytes_.capacity() + ends_.capacity() * sizeof(quint32);
}

size_t RowStore::memoryUsage() const
{
    size_t total = sizeof(RowStore);
    for (const Column& column : columns)
        total += column.memoryUsage();
    return total;
}

QString decimalText(double value)
{
    return sqlNumber(value);
}

QVariant canonical(DataType type, const QVariant& value)
{
    // An empty text is NULL for every type, but one of blanks goes on: String keeps it, while
    // Integer trims it and throws.
    if (value.isNull() || (value.metaType().id() == QMetaType::QString && value.toString().isEmpty()))
        return QVariant();
    const bool isText = value.metaType().id() == QMetaType::QString;
    bool ok = true;
    switch (type) {
    case DataType::Integer: {
        // Text is read in the C locale, so the result does not depend on the user's regional
        // settings.
        const int v = isText ? QLocale::c().toInt(value.toString().trimmed(), &ok) : value.toInt(&ok);
        if (!ok)
            notConvertible(value, "integer");
        return v;
    }
    case DataType::LargeInt: {
        const qlonglong v =
            isText ? QLocale::c().toLongLong(value.toString().trimmed(), &ok) : value.toLongLong(&ok);
        if (!ok)
            notConvertible(value, "integer");
        return v;
    }
    case DataType::Float: {
        const double v = isText ? parseSqlNumber(value.toString(), &ok) : value.toDouble(&ok);
        if (!ok)
            notConvertible(value, "float");
        return v;
    }
    case DataType::Numeric:
        if (isText)
            return normalizedDecimal(value);
        if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float)
            return decimalText(value.toDouble());
        // Integers and other types go through their text, which must then parse as a number.
        return normalizedDecimal(value.toString());
    case DataType::Boolean:
        // Does not throw: QVariant::toBool() reads a text as true unless it is empty, "0" or
        // "false".
        return value.toBool();
    case DataType::Date: {
        // A date and time given to a Date field loses its time part.
        const QDate d =
            value.metaType().id() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        if (!d.isValid())
            notConvertible(value, "date");
        return d;
    }
    case DataType::Time: {
        const QTime t = value.toTime();
        if (!t.isValid())
            notConvertible(value, "time");
        return t;
    }
    case DataType::DateTime: {
        // A plain date becomes the first moment of that day in local time.
        QDateTime dt =
            value.metaType().id() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
        if (!dt.isValid())
            notConvertible(value, "date and time");
        return dt;
    }
    case DataType::Blob:
        return value.toByteArray();
    case DataType::String:
    case DataType::Unknown:
        break;
    }
    return value.toString();
}

} // namespace db::detail
