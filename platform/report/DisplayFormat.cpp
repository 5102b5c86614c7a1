#include "DisplayFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QDateTime>

namespace report {

namespace {

const QChar decimalSeparator = u',';
const QChar thousandSeparator = u'.';

/// The format's sections, split at ";" outside quotes.
QStringList sections(const QString& format)
{
    QStringList result{QString()};
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            result.append(QString());
            continue;
        }
        result.last().append(c);
    }
    return result;
}

/// A number as decimal digits: intDigits before the point (no leading zeros), fraction after it.
struct Decimal {
    QString intDigits;
    QString fraction;
    bool isZero() const
    {
        for (QChar c : intDigits + fraction)
            if (c != u'0')
                return false;
        return true;
    }
};

/// |value| rounded half away from zero to `decimals` places, starting from its 15 significant digits so
/// that 2.675 rounds as written and not as its binary neighbour.
Decimal roundedDecimal(double value, int decimals)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    QString digits = QString(QChar(buffer[0])) + QString::fromLatin1(buffer + 2, 14);
    int pointPos = std::atoi(std::strchr(buffer, 'e') + 1) + 1;
    if (pointPos < 0) {
        digits.prepend(QString(-pointPos, u'0'));
        pointPos = 0;
    }
    const int keep = pointPos + decimals;
    if (digits.size() < keep)
        digits.append(QString(keep - digits.size(), u'0'));
    const bool roundUp = keep < digits.size() && digits.at(keep) >= u'5';
    digits.truncate(keep);
    if (roundUp) {
        int i = keep - 1;
        for (; i >= 0 && digits.at(i) == u'9'; --i)
            digits[i] = u'0';
        if (i >= 0) {
            digits[i] = QChar(digits.at(i).unicode() + 1);
        } else {
            digits.prepend(u'1');
            ++pointPos;
        }
    }
    Decimal d{digits.left(pointPos), digits.mid(pointPos)};
    while (!d.intDigits.isEmpty() && d.intDigits.front() == u'0')
        d.intDigits.remove(0, 1);
    return d;
}

/// The layout of one section: digit placeholders before and after the decimal point.
struct SectionLayout {
    int intPlaceholders = 0;
    int minIntDigits = 0;
    int maxDecimals = 0;
    int minDecimals = 0;
    bool thousands = false;
};

SectionLayout layoutOf(const QString& section)
{
    SectionLayout l;
    bool afterPoint = false;
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            l.thousands = true;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                ++l.maxDecimals;
                if (c == u'0')
                    l.minDecimals = l.maxDecimals;
            } else {
                ++l.intPlaceholders;
                if (c == u'0' && l.minIntDigits == 0)
                    l.minIntDigits = -l.intPlaceholders; // fixed below, once the count is known
            }
        }
    }
    if (l.minIntDigits < 0)
        l.minIntDigits = l.intPlaceholders + l.minIntDigits + 1;
    return l;
}

/// Writes the digits into the section's placeholders and literals.
QString render(const QString& section, const SectionLayout& l, Decimal d)
{
    if (d.intDigits.size() < l.minIntDigits)
        d.intDigits.prepend(QString(l.minIntDigits - d.intDigits.size(), u'0'));
    while (d.fraction.size() > l.minDecimals && d.fraction.endsWith(u'0'))
        d.fraction.chop(1);

    const qsizetype intCount = d.intDigits.size();
    QString out;
    auto appendIntDigit = [&](qsizetype k) {
        out.append(d.intDigits.at(k));
        if (l.thousands && k + 1 < intCount && (intCount - 1 - k) % 3 == 0)
            out.append(thousandSeparator);
    };
    int intPlaceholder = 0;
    int fracPlaceholder = 0;
    bool afterPoint = false;
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out.append(c);
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            if (l.intPlaceholders == 0)
                for (qsizetype k = 0; k < intCount; ++k)
                    appendIntDigit(k);
            if (!d.fraction.isEmpty())
                out.append(decimalSeparator);
        } else if (c == u'.' || c == u',') {
            continue;
        } else if ((c == u'0' || c == u'#') && afterPoint) {
            if (fracPlaceholder < d.fraction.size())
                out.append(d.fraction.at(fracPlaceholder));
            ++fracPlaceholder;
        } else if (c == u'0' || c == u'#') {
            // Digits beyond the placeholders all go to the first one.
            const qsizetype extra = intCount - l.intPlaceholders;
            const qsizetype position = intPlaceholder - (l.intPlaceholders - intCount);
            if (intPlaceholder == 0)
                for (qsizetype k = 0; k < extra; ++k)
                    appendIntDigit(k);
            if (position >= 0)
                appendIntDigit(position);
            ++intPlaceholder;
        } else {
            out.append(c);
        }
    }
    return out;
}

QString generalFormat(double value)
{
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', decimalSeparator);
    return text;
}

} // namespace

QString formatFloat(const QString& format, double value)
{
    if (!std::isfinite(value))
        return {};
    if (format.isEmpty())
        return generalFormat(value);
    const QStringList parts = sections(format);
    const bool hasNegative = parts.size() > 1 && !parts.at(1).isEmpty();
    const bool hasZero = parts.size() > 2 && !parts.at(2).isEmpty();

    QString section = value < 0 && hasNegative ? parts.at(1) : parts.at(0);
    SectionLayout layout = layoutOf(section);
    Decimal digits = roundedDecimal(value, layout.maxDecimals);
    if (digits.isZero()) {
        section = hasZero ? parts.at(2) : parts.at(0);
        layout = layoutOf(section);
        return render(section, layout, roundedDecimal(0, layout.maxDecimals));
    }
    const QString text = render(section, layout, digits);
    return value < 0 && !hasNegative ? u'-' + text : text;
}

QString displayText(const QVariant& value, const QString& format, bool blankWhenZero)
{
    if (value.isNull())
        return {};
    const int type = value.typeId();
    if (type == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (type == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    const bool isNumber = type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int ||
                          type == QMetaType::LongLong || type == QMetaType::UInt ||
                          type == QMetaType::ULongLong;
    bool converts = isNumber;
    const double number = isNumber ? value.toDouble() : value.toString().toDouble(&converts);
    if (converts && (isNumber || !format.isEmpty())) {
        if (blankWhenZero && number == 0)
            return {};
        if (format.isEmpty() && type != QMetaType::Double && type != QMetaType::Float)
            return value.toString();
        return formatFloat(format, number);
    }
    return value.toString();
}

} // namespace report
