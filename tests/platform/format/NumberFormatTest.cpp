#include <QString>

#include <gtest/gtest.h>

#include "format/NumberFormat.h"

using textformat::formatDecimal;
using textformat::formatFloat;

namespace {

struct FormatCase {
    const char* format;
    double value;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << '"' << c.format << "\" " << c.value;
}

class FormatFloatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFloatTest, printsWithBrazilianSeparators)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatFloat(QString::fromUtf8(c.format), c.value).toStdString(), c.expected);
}

// Every format string the reports and grids use: zero, negative, fractions, large values.
INSTANTIATE_TEST_SUITE_P(
    FormatStrings, FormatFloatTest,
    ::testing::Values(
        // Weights: two sections, thousands, three decimals.
        FormatCase{"#,0.000;-#,0.000", 0, "0,000"}, FormatCase{"#,0.000;-#,0.000", -1234.5, "-1.234,500"},
        FormatCase{"#,0.000;-#,0.000", 0.0005, "0,001"}, FormatCase{"#,0.000;-#,0.000", -0.0004, "0,000"},
        FormatCase{"#,0.000;-#,0.000", 1234567.8915, "1.234.567,892"},
        // Boxes and pieces: the first "." is the decimal point, later ones are ignored; "#" alone prints
        // nothing for zero.
        FormatCase{"#.###.###,#;-#.###.###,#", 0, ""}, FormatCase{"#.###.###,#;-#.###.###,#", 12, "12"},
        FormatCase{"#.###.###,#;-#.###.###,#", -3, "-3"},
        FormatCase{"#.###.###,#;-#.###.###,#", 1234567.5, "1.234.567,5"},
        FormatCase{"#.###.###,#;-#.###.###,#", 0.25, ",25"},
        // Whole numbers with thousands.
        FormatCase{"0,;-0,", 0, "0"}, FormatCase{"0,;-0,", -1234, "-1.234"}, FormatCase{"0,;-0,", 2.5, "3"},
        FormatCase{"0,;-0,", 1234567, "1.234.567"},
        // Percentages: the literal does not scale.
        FormatCase{"0.000 %", 0, "0,000 %"}, FormatCase{"0.000 %", 35, "35,000 %"},
        FormatCase{"0.000 %", -2.0005, "-2,001 %"}, FormatCase{"0.00 %", 99.999, "100,00 %"},
        FormatCase{"0.00%", 12.344, "12,34%"}, FormatCase{"##0.00%", 0, "0,00%"},
        FormatCase{"##0.00%", -7.5, "-7,50%"}, FormatCase{"##0.000 %", 100.0, "100,000 %"},
        FormatCase{",0.00%", 35, "35,00%"}, FormatCase{",0.00%", 1234.5, "1.234,50%"},
        FormatCase{",0.00%", -0.125, "-0,13%"},
        // Handler labels and grid formats.
        FormatCase{"###,##0.000", 0, "0,000"}, FormatCase{"###,##0.000", 1234.5678, "1.234,568"},
        FormatCase{"###,##0.000", -0.5, "-0,500"},
        FormatCase{"###,###,###,##0.000", 123456789012.5, "123.456.789.012,500"},
        FormatCase{"###,###,###,##0.000", 0.0004, "0,000"},
        FormatCase{"###,###,##0.000", -98765.4321, "-98.765,432"}, FormatCase{"##,###,##0.00", 0, "0,00"},
        FormatCase{"##,###,##0.00", 1234567.891, "1.234.567,89"},
        FormatCase{"##,###,##0.000", -12.3456, "-12,346"}, FormatCase{"##,###,##0.0", 2.25, "2,3"},
        FormatCase{"##0.00", 0, "0,00"}, FormatCase{"##0.00", 1234.5, "1234,50"},
        FormatCase{"#,##0.00", -1234.567, "-1.234,57"}, FormatCase{"#,##0.00", 0.004, "0,00"},
        FormatCase{",0.00", 1000000, "1.000.000,00"}, FormatCase{",0.000", -0.0006, "-0,001"},
        FormatCase{"Total:,0", 1234, "Total:1.234"}, FormatCase{"Total:,0", 0, "Total:0"},
        // Rounding is half away from zero on the decimal value as written.
        FormatCase{"0.00", 2.675, "2,68"}, FormatCase{"0.00", -2.675, "-2,68"}, FormatCase{"0", 0.5, "1"},
        // A zero section, and quoted literals.
        FormatCase{"0.00;(0.00);'zero'", -1.5, "(1,50)"}, FormatCase{"0.00;(0.00);'zero'", 0.001, "zero"},
        // No format: general form.
        FormatCase{"", 1234.5, "1234,5"}, FormatCase{"", -0.1, "-0,1"}));

struct DecimalCase {
    const char* format;
    const char* decimal;
    const char* expected;
};

void PrintTo(const DecimalCase& c, std::ostream* os)
{
    *os << '"' << c.format << "\" " << c.decimal;
}

class FormatDecimalTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(FormatDecimalTest, roundsTheExactDigits)
{
    const DecimalCase& c = GetParam();
    EXPECT_EQ(formatDecimal(QString::fromUtf8(c.format), QString::fromUtf8(c.decimal)).toStdString(),
              c.expected);
}

// A numeric as the server returns it: digits beyond a double's precision still round as written, and the
// general form drops the scale's trailing zeros.
INSTANTIATE_TEST_SUITE_P(
    ServerDigits, FormatDecimalTest,
    ::testing::Values(DecimalCase{"0.00", "2.675", "2,68"}, DecimalCase{"0.00", "-0.005", "-0,01"},
                      DecimalCase{"0.00", "-0.0049999", "0,00"}, DecimalCase{",0.00", "999.995", "1.000,00"},
                      DecimalCase{"0.000", "12345678901234.1234995", "12345678901234,123"},
                      DecimalCase{"0.0000", "0.00004999999999999999999", "0,0000"},
                      DecimalCase{"0.000", "1e-3", "0,001"}, DecimalCase{"", "1234.50", "1234,5"},
                      DecimalCase{"", "-0.000", "0"}, DecimalCase{"", "100", "100"},
                      DecimalCase{"0.00", "abc", ""}, DecimalCase{"0.00", "", ""}));

} // namespace
