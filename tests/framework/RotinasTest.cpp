/*
 * Checks with a table of texts that HoraParaTempo turns hours and minutes into a fraction of a
 * day, giving zero for text it cannot read.
 */
#include <gtest/gtest.h>

#include "Rotinas.h"

namespace {

struct HoraCase {
    const char* hora;
    double expected;
};

class HoraParaTempoTest : public ::testing::TestWithParam<HoraCase> {};

TEST_P(HoraParaTempoTest, ConvertsHoursAndMinutesOrGivesZero)
{
    EXPECT_DOUBLE_EQ(HoraParaTempo(QString::fromUtf8(GetParam().hora)), GetParam().expected);
}

// Ranges are not enforced: 25:99 gives 99/1440 + 25/24, about 1.11 days.
INSTANTIATE_TEST_SUITE_P(Cases, HoraParaTempoTest,
                         ::testing::Values(HoraCase{"06:30", 30.0 / 1440 + 6.0 / 24}, HoraCase{"12:00", 0.5},
                                           HoraCase{"00:00", 0}, HoraCase{"25:99", 99.0 / 1440 + 25.0 / 24},
                                           HoraCase{"  :  ", 0}, HoraCase{"", 0}, HoraCase{"1a:30", 0},
                                           HoraCase{"06:3x", 0}, HoraCase{"06", 0}));

} // namespace
