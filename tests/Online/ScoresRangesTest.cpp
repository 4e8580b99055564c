// Which ranges of a score table a date falls in, against today.
#include <gtest/gtest.h>

#include "Online/Codec/ScoresRanges.h"

namespace {

TEST(ScoresRanges, YearMonthAndWeekOfToday) {
    const EngMiscDate today = {2024, 3, 2};  // day 62 of a leap year: week 62 / 7 + 1 = 9
    struct Case {
        EngMiscDate date;
        char in_year, in_month, in_week;
    } cases[] = {
        {{2024, 3, 2}, 1, 1, 1},
        {{2024, 2, 25}, 1, 0, 1},   // day 56: week 9
        {{2024, 2, 24}, 1, 0, 0},   // day 55: week 8
        {{2024, 3, 31}, 1, 1, 0},
        {{2023, 3, 2}, 0, 0, 0},
        {{2024, 12, 31}, 1, 0, 0},  // week 53 counts as 52
    };
    for (const Case& c : cases) {
        EXPECT_EQ(1, ScoresMainIsDateInRange(&today, &c.date, SCORES_RANGE_ALL));
        EXPECT_EQ(c.in_year, ScoresMainIsDateInRange(&today, &c.date, SCORES_RANGE_YEAR)) << (int)c.date.day;
        EXPECT_EQ(c.in_month, ScoresMainIsDateInRange(&today, &c.date, SCORES_RANGE_MONTH)) << (int)c.date.day;
        EXPECT_EQ(c.in_week, ScoresMainIsDateInRange(&today, &c.date, SCORES_RANGE_WEEK)) << (int)c.date.day;
    }
    const EngMiscDate old = {1900, 5, 1};
    EXPECT_EQ(0, ScoresMainIsDateInRange(&today, &old, SCORES_RANGE_YEAR));
    EXPECT_EQ(0, ScoresMainIsDateInRange(&today, &today, (ScoresRange)7));
}

}  // namespace
