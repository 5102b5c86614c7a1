/*
 * Formats numbers by a pattern of 0 and # placeholders with up to three sections (positive;
 * negative; zero), writing a decimal comma and dots between thousands. formatFloat() prints the
 * double as text and hands it to formatDecimal(), which parses it into a Decimal and passes that
 * to format(). There a section is chosen, layoutOf() measures it, rounded() cuts the digits to its
 * decimals and render() fills them in. From parsing onward the work is done on digit strings, so
 * no binary rounding creeps in.
 */
#include "format/NumberFormat.h"

#include <cmath>
#include <cstdio>

#include <QStringList>

namespace textformat {

namespace {

const QChar decimalSeparator = u',';
const QChar thousandSeparator = u'.';

/// The format's sections, split at ";" outside quotes.
QStringList sections(const QString& format)
{
    // The list starts with one section, so the first exists even for an empty format. Quotes stay
    // in the text because layoutOf() and render() need them to recognise literals.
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
    bool negative = false;
    // Empty for a value below one: 0.5 has "" here and "5" as its fraction.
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

bool allDigits(const QString& s)
{
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

/// Parses "[-+]digits[.digits][e[-+]digits]"; false when text is not such a number.
bool parseDecimal(QString text, Decimal* d)
{
    text = text.trimmed();
    d->negative = text.startsWith(u'-');
    if (text.startsWith(u'-') || text.startsWith(u'+'))
        text.remove(0, 1);
    int exponent = 0;
    const qsizetype e = text.indexOf(u'e', 0, Qt::CaseInsensitive);
    if (e >= 0) {
        bool ok = false;
        exponent = text.mid(e + 1).toInt(&ok);
        if (!ok)
            return false;
        text.truncate(e);
    }
    const qsizetype dot = text.indexOf(u'.');
    QString digits = dot < 0 ? text : text.left(dot) + text.mid(dot + 1);
    // Where the point falls within digits once the exponent is applied. "1.5e3" gives digits "15"
    // and point 4, padded to "1500"; "1.5e-3" gives point -2, so two zeros go in front and the
    // fraction is "0015".
    qsizetype point = (dot < 0 ? text.size() : dot) + exponent;
    if (digits.isEmpty() || !allDigits(digits))
        return false;
    if (point < 0) {
        digits.prepend(QString(-point, u'0'));
        point = 0;
    }
    if (point > digits.size())
        digits.append(QString(point - digits.size(), u'0'));
    d->intDigits = digits.left(point);
    d->fraction = digits.mid(point);
    // Leading zeros must go, since render() compares the number of digits with the number of
    // placeholders.
    while (!d->intDigits.isEmpty() && d->intDigits.front() == u'0')
        d->intDigits.remove(0, 1);
    return true;
}

/// d rounded half away from zero to `decimals` places.
Decimal rounded(Decimal d, int decimals)
{
    if (d.fraction.size() <= decimals) {
        d.fraction.append(QString(decimals - d.fraction.size(), u'0'));
        return d;
    }
    // One digit decides, and the sign is kept apart, so halves move away from zero: 2.345 to two
    // places sees the 5, and "234" becomes "235", read as 2.35.
    const bool roundUp = d.fraction.at(decimals) >= u'5';
    QString digits = d.intDigits + d.fraction.left(decimals);
    qsizetype point = d.intDigits.size();
    if (roundUp) {
        // Nines turn to zero while the carry moves left. For 9.96 to one place "99" becomes "00",
        // no digit is left to raise, and a 1 in front with the point moved gives 10.0.
        qsizetype i = digits.size() - 1;
        for (; i >= 0 && digits.at(i) == u'9'; --i)
            digits[i] = u'0';
        if (i >= 0) {
            digits[i] = QChar(digits.at(i).unicode() + 1);
        } else {
            digits.prepend(u'1');
            ++point;
        }
    }
    d.intDigits = digits.left(point);
    d.fraction = digits.mid(point);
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
    int firstZero = -1;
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
                // The last 0 sets the minimum, so a # before it is required as well: "0.#0" shows
                // two decimals even for a whole number.
                if (c == u'0')
                    l.minDecimals = l.maxDecimals;
            } else {
                if (c == u'0' && firstZero < 0)
                    firstZero = l.intPlaceholders;
                ++l.intPlaceholders;
            }
        }
    }
    // Placeholders from the first 0 onward must be filled: "#,##0" has four, the first 0 at index
    // 3, so at least one digit is shown.
    if (firstZero >= 0)
        l.minIntDigits = l.intPlaceholders - firstZero;
    return l;
}

/// Writes the digits into the section's placeholders and literals.
QString render(const QString& section, const SectionLayout& l, Decimal d)
{
    if (d.intDigits.size() < l.minIntDigits)
        d.intDigits.prepend(QString(l.minIntDigits - d.intDigits.size(), u'0'));
    // Only zeros beyond the required decimals go: under "0.0##" the fraction "500" shrinks to "5".
    while (d.fraction.size() > l.minDecimals && d.fraction.endsWith(u'0'))
        d.fraction.chop(1);

    const qsizetype intCount = d.intDigits.size();
    QString out;
    auto appendIntDigit = [&](qsizetype k) {
        out.append(d.intDigits.at(k));
        // Groups are counted from the right: in 1234567 six digits follow the first, so a dot
        // comes after it.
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
            // A section such as ".00" has no place for integer digits, so they are written before
            // the separator: 12.5 gives "12,50".
            if (l.intPlaceholders == 0)
                for (qsizetype k = 0; k < intCount; ++k)
                    appendIntDigit(k);
            // Without a remaining fraction the separator is dropped too: 3 under "0.##" gives "3".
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
            // With four placeholders and the digits 12, positions run -2, -1, 0, 1, so the first
            // two placeholders print nothing. With 1234567 the first one prints three extra digits
            // and then position 3.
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

/// "1234,5": the digits as they are, without trailing fraction zeros.
QString generalForm(Decimal d)
{
    while (d.fraction.endsWith(u'0'))
        d.fraction.chop(1);
    QString text = d.intDigits.isEmpty() ? QStringLiteral("0") : d.intDigits;
    if (!d.fraction.isEmpty())
        text += decimalSeparator + d.fraction;
    return d.negative && !d.isZero() ? u'-' + text : text;
}

QString format(const QString& format, const Decimal& value)
{
    if (format.isEmpty())
        return generalForm(value);
    const QStringList parts = sections(format);
    const bool hasNegative = parts.size() > 1 && !parts.at(1).isEmpty();
    const bool hasZero = parts.size() > 2 && !parts.at(2).isEmpty();

    // An empty second section counts as missing, so negatives then use the first section with a
    // minus sign.
    QString section = value.negative && hasNegative ? parts.at(1) : parts.at(0);
    SectionLayout layout = layoutOf(section);
    // Rounding comes before the zero test, so -0.004 under "0.00" is shown as "0,00" with no minus
    // sign.
    const Decimal digits = rounded(value, layout.maxDecimals);
    if (digits.isZero()) {
        section = hasZero ? parts.at(2) : parts.at(0);
        layout = layoutOf(section);
        // The zero section may have other decimals, so a fresh zero is padded to its layout.
        return render(section, layout, rounded(Decimal{}, layout.maxDecimals));
    }
    const QString text = render(section, layout, digits);
    // A negative section shows the sign in its own way: -5 under "0;(0)" gives "(5)", with no
    // minus added.
    return value.negative && !hasNegative ? u'-' + text : text;
}

} // namespace

// Text that is not a number gives a null string.
QString formatDecimal(const QString& fmt, const QString& decimal)
{
    Decimal d;
    return parseDecimal(decimal, &d) ? format(fmt, d) : QString();
}

QString formatFloat(const QString& fmt, double value)
{
    if (!std::isfinite(value))
        return {};
    char buffer[40];
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 3.00000000000000e-01 and
    // is formatted as 0.3.
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    return formatDecimal(fmt, QString::fromLatin1(buffer));
}

} // namespace textformat
