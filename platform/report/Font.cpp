/*
 * Maps requested font families to installed ones and measures text in millimetres. The measuring
 * functions go through metricsOf, which builds a QFont by way of Font::toQFont and
 * resolveFontFamily and caches its metrics. The family and metrics caches live in function statics
 * and are not emptied here, so a family installed after its first lookup is not picked up.
 */
#include "report/Font.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

namespace report {

namespace {

constexpr double measureDpi = 720;
constexpr double mmPerInch = 25.4;

QString substitute(const QString& family)
{
    static const QHash<QString, QString> substitutes{
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("tahoma"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    return substitutes.value(family.toLower());
}

/// Metrics of a font at the measuring resolution, cached per font.
const QFontMetricsF& metricsOf(const Font& font)
{
    // This one-pixel image is never drawn on; it only gives QFontMetricsF a fixed resolution, so
    // widths do not follow the screen.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // QImage takes dots per metre: 720 / 25.4 * 1000 rounds to 28346.
        const int dotsPerMeter = qRound(measureDpi / mmPerInch * 1000);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    // The returned reference points into this hash and a later insert can move it, so callers use
    // it at once instead of keeping it.
    static QHash<QString, QFontMetricsF> cache;
    const QString key = QStringLiteral("%1|%2|%3%4%5")
                            .arg(font.family)
                            .arg(font.pointSize)
                            .arg(font.bold)
                            .arg(font.italic)
                            .arg(font.underline);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, QFontMetricsF(font.toQFont(), &device));
    return it.value();
}

double toMm(double pixels)
{
    return pixels * mmPerInch / measureDpi;
}

} // namespace

QString resolveFontFamily(const QString& family)
{
    static QHash<QString, QString> resolved;
    auto it = resolved.find(family);
    if (it != resolved.end())
        return it.value();
    const QStringList installed = QFontDatabase::families();
    QString result = family;
    if (!installed.contains(family, Qt::CaseInsensitive)) {
        const QString candidate = substitute(family);
        // The substitute counts only when it is installed itself; otherwise the family falls to
        // DejaVu Sans, which is not checked.
        result =
            !candidate.isEmpty() && installed.contains(candidate) ? candidate : QStringLiteral("DejaVu Sans");
    }
    resolved.insert(family, result);
    return result;
}

QFont Font::toQFont() const
{
    QFont font(resolveFontFamily(family));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

namespace metrics {

double textWidth(const Font& font, const QString& text)
{
    return toMm(metricsOf(font).horizontalAdvance(text));
}

double lineHeight(const Font& font)
{
    return toMm(metricsOf(font).lineSpacing());
}

// Fills each line greedily, word by word. Empty text gives one empty line, and a blank paragraph
// keeps its line.
QStringList wrap(const Font& font, const QString& text, double width)
{
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        for (const QString& word : paragraph.split(u' ')) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            // An empty line takes the next word whatever its width, and the loop below cuts it if
            // needed. Leading spaces vanish here, because the empty words they split into leave
            // the line empty.
            if (line.isEmpty() || textWidth(font, candidate) <= width) {
                line = candidate;
            } else {
                lines.append(line);
                line = word;
            }
            // A word wider than the line is cut where it no longer fits.
            while (line.size() > 1 && textWidth(font, line) > width) {
                // At least one character goes out per pass, so the loop ends even when width is
                // smaller than a single character.
                qsizetype cut = line.size() - 1;
                while (cut > 1 && textWidth(font, line.left(cut)) > width)
                    --cut;
                lines.append(line.left(cut));
                // The remainder stays the current line, so following words can still join it.
                line = line.mid(cut);
            }
        }
        lines.append(line);
    }
    return lines;
}

} // namespace metrics

} // namespace report
