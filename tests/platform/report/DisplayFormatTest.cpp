/*
 * Checks the text printed for a field value: decimal comma, point for thousands, day/month/year
 * dates, with the time added unless it is midnight.
 */
#include <QDateTime>
#include <QVariant>

#include <gtest/gtest.h>

#include "report/DisplayFormat.h"

using report::displayText;

namespace {

TEST(DisplayText, formatsFieldValues)
{
    EXPECT_EQ(displayText(QVariant()), "");
    EXPECT_EQ(displayText(QVariant(12)), "12");
    EXPECT_EQ(displayText(QVariant(12.5)), "12,5");
    EXPECT_EQ(displayText(QVariant(QStringLiteral("1234.5")), "#,0.000;-#,0.000"), "1.234,500");
    EXPECT_EQ(displayText(QVariant(QStringLiteral("abc")), "#,0.000"), "abc");
    EXPECT_EQ(displayText(QVariant(0.0), "#,0.000;-#,0.000", true), "");
    // The last argument blanks an exact zero; 0.0004 also rounds to 0,000 but is not zero, so it
    // is printed.
    EXPECT_EQ(displayText(QVariant(0.0004), "#,0.000;-#,0.000", true), "0,000");
    EXPECT_EQ(displayText(QVariant(QDate(2024, 3, 5))), "05/03/2024");
    EXPECT_EQ(displayText(QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0)))), "05/03/2024");
    EXPECT_EQ(displayText(QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)))), "05/03/2024 14:07:09");
}

} // namespace
