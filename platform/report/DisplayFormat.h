#pragma once

#include <QString>
#include <QVariant>

namespace report {

/// Formats a number with a format string of the original system, printed with Brazilian separators
/// (decimal comma, thousands point). The format has up to three sections "positive;negative;zero"; an
/// empty or missing section falls back to the positive one, and a value that rounds to zero uses the
/// zero section. In a section "0" is a digit always printed, "#" a digit printed when significant, the
/// first "." the decimal point (later ones are ignored), "," anywhere turns thousands grouping on, text in
/// quotes and any other character are printed as they stand ("%" does not scale). Rounding is half away
/// from zero on the number's 15 significant digits. With the positive section a negative number gets a
/// leading "-". An empty format prints the number in general form ("1234,5").
QString formatFloat(const QString& format, double value);

/// Text of a field value: numbers through formatFloat (a non-empty format applies to anything that
/// converts to a number), dates as "dd/MM/yyyy", date-times with " hh:mm:ss" when the time is not
/// midnight, NULL as an empty text. With blankWhenZero a zero number prints as an empty text.
QString displayText(const QVariant& value, const QString& format = {}, bool blankWhenZero = false);

} // namespace report
