#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace report {

/// A font as the report asks for it. Sizes are in points.
struct Font {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    /// The QFont of the installed family that stands for family, at pointSize.
    QFont toQFont() const;
    bool operator==(const Font&) const = default;
};

/// The installed family for a requested one: the family itself when installed; Arial, Helvetica and
/// Tahoma fall back to the metric-compatible Liberation Sans (Times New Roman to Liberation Serif,
/// Courier New to Liberation Mono), anything else to DejaVu Sans.
QString resolveFontFamily(const QString& family);

/// Text measurement in millimetres, independent of the screen (fonts are measured at 720 dpi).
namespace metrics {

double textWidth(const Font& font, const QString& text);
/// Height of one line of text (the font's line spacing).
double lineHeight(const Font& font);
/// Breaks text into lines no wider than width at word boundaries (a word wider than the line is cut);
/// line breaks in the text are kept.
QStringList wrap(const Font& font, const QString& text, double width);

} // namespace metrics

} // namespace report
