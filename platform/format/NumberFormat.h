#pragma once

#include <QString>

namespace textformat {

/// Formats a number with a format string as the windows, grids and report layouts name it (",0.00",
/// "#,0.000;-#,0.000", ",0.00%"), printed with Brazilian separators
/// (decimal comma, thousands point). The format has up to three sections "positive;negative;zero"; an
/// empty or missing section falls back to the positive one, and a value that rounds to zero uses the
/// zero section. In a section "0" is a digit always printed, "#" a digit printed when significant, the
/// first "." the decimal point (later ones are ignored), "," anywhere turns thousands grouping on, text in
/// quotes and any other character are printed as they stand ("%" does not scale). With the positive
/// section a negative number gets a leading "-". An empty format prints the number in general form
/// ("1234,5").
///
/// decimal is the number's exact text in the C locale ("-1234.50", "1e-05"), as the server returns a
/// numeric; rounding is half away from zero on those digits. Text that is not a number prints as empty.
QString formatDecimal(const QString& format, const QString& decimal);

/// As formatDecimal(), for a binary number taken at its 15 significant digits, so that 2.675 rounds as
/// written and not as its binary neighbour.
QString formatFloat(const QString& format, double value);

} // namespace textformat
