/*
 * Checks calendar stepping, date parsing, value movement, number parsing and text splitting with
 * inputs whose results can be worked out by hand. D and ExpectDate build and compare the dates for
 * the calendar cases. Complaints go to a log that outlives a single call, so a test that looks for
 * a message clears the log before the calls it inspects. Several functions keep their progress in
 * the caller's struct or variable, so the order of calls inside those tests matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "DataTestLog.h"
#include "Engine/EngMisc.h"

namespace {

// The casts let impossible values, such as month 13 or day 0, reach the functions under test.
EngMiscDate D(unsigned y, int m, int d) {
    return EngMiscDate{y, static_cast<EngMiscMonth>(m), static_cast<EngUInt8>(d)};
}

void ExpectDate(const EngMiscDate& got, const EngMiscDate& want) {
    EXPECT_EQ(got.year, want.year);
    EXPECT_EQ(got.month, want.month);
    EXPECT_EQ(got.day, want.day);
}

}  // namespace

TEST(EngMiscDate, StepsAcrossMonthYearAndLeapBoundaries) {
    // 2100 is divisible by 100 but not by 400, so February ends on the 28th; 2000 is divisible by
    // 400 and keeps its 29th.
    struct Case {
        EngMiscDate from, next;
    } cases[] = {
        {D(2012, 2, 28), D(2012, 2, 29)}, {D(2012, 2, 29), D(2012, 3, 1)},  {D(2100, 2, 28), D(2100, 3, 1)},
        {D(2000, 2, 28), D(2000, 2, 29)}, {D(2011, 12, 31), D(2012, 1, 1)}, {D(2011, 4, 30), D(2011, 5, 1)},
        {D(2011, 2, 28), D(2011, 3, 1)},  {D(2011, 1, 31), D(2011, 2, 1)},
    };
    for (const Case& c : cases) {
        EngMiscDate d = c.from;
        EngMiscGetNextDay(&d);
        ExpectDate(d, c.next);
        // Starts from the date the forward step left in d, so the round trip must end where it
        // began.
        EngMiscGetPreviousDay(&d);
        ExpectDate(d, c.from);
    }
}

TEST(EngMiscDate, PreviousDayUsesTheGregorianLeapRule) {
    EngMiscDate d = D(2100, 3, 1);
    EngMiscGetPreviousDay(&d);
    ExpectDate(d, D(2100, 2, 28));
    d = D(2012, 1, 1);
    EngMiscGetPreviousDay(&d);
    ExpectDate(d, D(2011, 12, 31));
}

TEST(EngMiscDate, InvalidDatesAreLoggedAndLeftAlone) {
    DebugClearLog();
    // Each date is wrong in a single field: day 0, month 13, month 0, day 32. Both directions must
    // leave it unchanged.
    for (EngMiscDate bad : {D(2012, 5, 0), D(2012, 13, 1), D(2012, 0, 5), D(2012, 1, 32)}) {
        EngMiscDate d = bad;
        EngMiscGetNextDay(&d);
        ExpectDate(d, bad);
        EngMiscGetPreviousDay(&d);
        ExpectDate(d, bad);
    }
    EXPECT_TRUE(datatest::Logged("Invalid date 2012:05:00"));
    // A month outside the calendar has 0 days, so a caller must not divide by the result
    // unchecked.
    EXPECT_EQ(EngMiscGetNumberOfDaysInMonth(13, 2012), 0);
    EXPECT_TRUE(datatest::Logged("Invalid month 13"));
}

TEST(EngMiscDate, HoursDaysOfYearAndComparisons) {
    EngMiscDateAndTime dt{D(2011, 12, 31), 23, 10, 0};
    EngMiscGetNextHour(&dt);
    ExpectDate(dt.date, D(2012, 1, 1));
    EXPECT_EQ(dt.hour, 0);
    EngMiscGetPreviousHour(&dt);
    ExpectDate(dt.date, D(2011, 12, 31));
    EXPECT_EQ(dt.hour, 23);

    EngMiscDate d = D(2012, 3, 1);
    // Counted from 1 in a leap year: 31 + 29 + 1 = 61.
    EXPECT_EQ(EngMiscGetDayOfYearForDate(&d), 61);
    EXPECT_TRUE(EngMiscDateIsDateEarlierThanDate(D(2011, 12, 31), D(2012, 1, 1)));
    EXPECT_TRUE(EngMiscDateIsDateLaterThanDate(D(2012, 2, 1), D(2012, 1, 31)));
    EXPECT_TRUE(EngMiscDateAreDatesTheSame(D(2012, 2, 1), D(2012, 2, 1)));
    // The comparison is strict: equal dates are not earlier.
    EXPECT_FALSE(EngMiscDateIsDateEarlierThanDate(D(2012, 2, 1), D(2012, 2, 1)));
}

TEST(EngMiscDate, MinutesOrderDateTimes) {
    EngMiscDateAndTime a{D(2012, 1, 31), 23, 59, 0};
    EngMiscDateAndTime b{D(2012, 2, 1), 0, 0, 0};
    // One minute passes on the clock, yet the totals differ by 1441. The month step weighs 32
    // days, so going from day 31 to day 1 adds 2 days, or 2880 minutes, less the 1439 of 23:59.
    // The totals put date-times in order; their difference is not elapsed time.
    EXPECT_EQ(EngMiscGetMinutesFromDateAndTime(&b) - EngMiscGetMinutesFromDateAndTime(&a), 1441u);
}

TEST(EngMiscDate, ParsesDateStrings) {
    EngMiscDateAndTime dt{};
    // 30 February is accepted: the day is not checked against the length of the month.
    EXPECT_EQ(EngMiscSetDateAndTimeStructFromString("2012-02-30 10:00:00", &dt), 1);
    ExpectDate(dt.date, D(2012, 2, 30));
    EXPECT_EQ(dt.hour, 10);
    // Kept to show that a rejected string changes no byte of the caller's struct.
    EngMiscDateAndTime untouched = dt;
    DebugClearLog();
    EXPECT_EQ(EngMiscSetDateAndTimeStructFromString("1899-01-01 00:00:00", &dt), 0);
    EXPECT_EQ(EngMiscSetDateAndTimeStructFromString("2012-01-01 24:00:00", &dt), 0);
    EXPECT_EQ(EngMiscSetDateAndTimeStructFromString("", &dt), 0);
    EXPECT_EQ(0, memcmp(&dt, &untouched, sizeof(dt)));
    EXPECT_TRUE(datatest::Logged("Invalid date in string: 1899-01-01 00:00:00."));
    EXPECT_TRUE(datatest::Logged("No date string."));
}

TEST(EngMiscDate, TimeStrings) {
    char out[16];
    // 3725 = 1 * 3600 + 2 * 60 + 5. The second argument decides whether the seconds are written.
    EngMiscGetTimeStringFromSeconds(3725, 1, out, sizeof(out));
    EXPECT_STREQ(out, "1:02:05");
    EngMiscGetTimeStringFromSeconds(3725, 0, out, sizeof(out));
    EXPECT_STREQ(out, "1:02");
    // Four bytes hold three characters and the terminator, so the text is cut to "1:0".
    EngMiscGetTimeStringFromSeconds(3725, 1, out, 4);
    EXPECT_STREQ(out, "1:0");
}

TEST(EngMiscValues, MoveFloatAndVectors) {
    float v = 0;
    // The result is 1 only on arrival. The value goes 0.4, 0.8, and the third step, which would
    // reach 1.2, stops at exactly 1.
    EXPECT_EQ(EngMiscMoveFloatAtSpeed(&v, 1, 0.4f), 0);
    EXPECT_FLOAT_EQ(v, 0.4f);
    EXPECT_EQ(EngMiscMoveFloatAtSpeed(&v, 1, 0.4f), 0);
    EXPECT_EQ(EngMiscMoveFloatAtSpeed(&v, 1, 0.4f), 1);
    EXPECT_EQ(v, 1.0f);

    Vector3d p{0, 0, 0}, target{10, 5, 0};
    float fraction = 0;
    // Speed is measured along x, the longer axis, not along the line of about 11.18: 2 of 10 gives
    // the fraction 0.2, and y moves 0.2 * 5 = 1.
    EXPECT_EQ(EngMiscMoveVectorAtSpeed(&p, &target, 2, &fraction), 0);
    EXPECT_FLOAT_EQ(p.x, 2);
    EXPECT_FLOAT_EQ(p.y, 1);
    EXPECT_FLOAT_EQ(fraction, 0.2f);
    p = {0, 0, 0};
    EXPECT_EQ(EngMiscMoveVectorAtSpeed(&p, &target, 10, nullptr), 1);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 5);
}

TEST(EngMiscValues, ThrobPulsesOncePerTwoPi) {
    const float kPi = 3.14159265f;
    float phase = 0;
    char cycled = 0;
    // Four steps of pi / 4 make one full pulse, and only the step that completes it sets cycled.
    const float want[] = {0.5f, 1.0f, 0.5f, 0.0f};
    for (int i = 0; i < 4; i++) {
        float v = EngMiscThrobEffect(&phase, kPi / 4, &cycled);
        EXPECT_NEAR(v, want[i], 1e-5) << i;
        EXPECT_EQ(cycled, i == 3 ? 1 : 0) << i;
    }
}

TEST(EngMiscValues, NumbersAndColours) {
    // Both pairs lie about 0.0001 apart, but only the pair near 4.3 counts as equal. A change of
    // tolerance has to keep both answers.
    EXPECT_TRUE(EngMiscFloatsAreNearlyEqual(4.3f, 4.3001f));
    EXPECT_FALSE(EngMiscFloatsAreNearlyEqual(0, 0.0001f));
    // Halfway values go up: 6 gives 8 and 12288 gives 16384. 1 gives 2, and 20000 gives 32768
    // although 16384 is nearer.
    const unsigned powers[][2] = {{1, 2}, {5, 4}, {6, 8}, {1535, 1024}, {12288, 16384}, {20000, 32768}};
    for (const auto& c : powers) EXPECT_EQ(EngMiscGetClosestPowerOf2(c[0]), c[1]) << c[0];

    float h, s, v;
    // Grey has no hue of its own; 0.5 is the value reported for it.
    EngMiscRGB2HSV(0.5f, 0.5f, 0.5f, &h, &s, &v);
    EXPECT_FLOAT_EQ(h, 0.5f);
    EXPECT_FLOAT_EQ(s, 0);
    EXPECT_FLOAT_EQ(v, 0.5f);
    // Hue runs from 0 to 1, so blue at 240 degrees is 2/3. Outputs that are not wanted may be
    // null.
    EngMiscRGB2HSV(0, 0, 1, &h, nullptr, nullptr);
    EXPECT_FLOAT_EQ(h, 2.0f / 3.0f);
}

TEST(EngMiscValues, CursorSpeedStepsClampToTheEnds) {
    EngMiscCursorSpeed cs{0.125, 2.5};
    EXPECT_EQ(EngMisChangeCursorSpeed(&cs, 3), 1);
    EXPECT_EQ(cs.mouse_acceleration, 3.0);
    cs = {0.125, 2.5};
    EXPECT_EQ(EngMisChangeCursorSpeed(&cs, -3), 1);
    EXPECT_EQ(cs.trackpad_acceleration, 0.0);
    DebugClearLog();
    // 0.2 is not one of the standard steps, which is logged.
    cs = {0.2, 1.0};
    EngMisChangeCursorSpeed(&cs, 1);
    EXPECT_TRUE(datatest::Logged("speed[1] = 0.200000 is not standard"));
}

TEST(EngMiscValues, InsertionSortIsStable) {
    // order records the starting position, so items with equal keys reveal whether the sort
    // swapped them.
    struct Item {
        int key, order;
    } items[] = {{3, 0}, {1, 1}, {3, 2}, {2, 3}, {1, 4}};
    EngMiscInsertionSort(items, 5, sizeof(Item), [](const void* a, const void* b) {
        return static_cast<const Item*>(a)->key - static_cast<const Item*>(b)->key;
    });
    const int want[][2] = {{1, 1}, {1, 4}, {2, 3}, {3, 0}, {3, 2}};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(items[i].key, want[i][0]);
        EXPECT_EQ(items[i].order, want[i][1]);
    }
}

TEST(EngMiscParse, IntegersClampToTheirBounds) {
    int v = 0;
    EXPECT_EQ(EngMiscGetIntFromString(" 42", &v, 0, 100), 1);
    EXPECT_EQ(v, 42);
    DebugClearLog();
    // An out-of-range number returns 0 but still stores the nearer bound.
    EXPECT_EQ(EngMiscGetIntFromString("-5", &v, 0, 100), 0);
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(datatest::Logged("Value too low (-5 < 0)"));
    EXPECT_EQ(EngMiscGetIntFromString("500", &v, 0, 100), 0);
    EXPECT_EQ(v, 100);
    unsigned char uc = 0;
    // The range check has to come before narrowing: 300 squeezed into a byte would become 44 and
    // pass.
    EXPECT_EQ(EngMiscGetUCharFromString("300", &uc, 0, 255), 0);
    EXPECT_EQ(uc, 255);
    EXPECT_TRUE(datatest::Logged("Value too high (300 > 255)"));
    EngInt16 i16 = 1;
    // Empty text also fails, and overwrites the old 1 with 0.
    EXPECT_EQ(EngMiscGetInt16FromString("", &i16, -5, 5), 0);
    EXPECT_EQ(i16, 0);
}

TEST(EngMiscParse, LinesAndFieldsAreAlwaysTerminated) {
    EngMiscGetLineFromDataInfo info{"first\nsecond line\nlast", 0};
    char out[8];
    // The filler makes a missing terminator show up in the string comparisons.
    memset(out, 'x', sizeof(out));
    EXPECT_EQ(EngMiscGetLineFromData(&info, out, sizeof(out)), 1);
    EXPECT_STREQ(out, "first");
    EXPECT_EQ(EngMiscGetLineFromData(&info, out, sizeof(out)), 1);
    EXPECT_STREQ(out, "second ");  // cut to the buffer, terminated
    // The part of the long line that did not fit was skipped, so this call begins at the next
    // line.
    EXPECT_EQ(EngMiscGetLineFromData(&info, out, sizeof(out)), 1);
    EXPECT_STREQ(out, "last");
    EXPECT_EQ(EngMiscGetLineFromData(&info, out, sizeof(out)), 0);
    EXPECT_STREQ(out, "");

    EngMiscGetLineFromDataInfo ends{"only\n", 0};
    // 2 instead of 1 tells that the newline just passed was the last character of the data.
    EXPECT_EQ(EngMiscGetLineFromData(&ends, out, sizeof(out)), 2);

    EngMiscGetFieldFromDataInfo fields{"a,bb,", ',', 0};
    EXPECT_EQ(EngMiscGetFieldFromData(&fields, out, sizeof(out)), 1);
    EXPECT_STREQ(out, "a");
    // The separator after "bb" ends the data, hence 2 here as well.
    EXPECT_EQ(EngMiscGetFieldFromData(&fields, out, sizeof(out)), 2);
    EXPECT_STREQ(out, "bb");
    EngMiscGetFieldFromDataInfo no_separator{"a,b", 0, 0};
    EXPECT_EQ(EngMiscGetFieldFromData(&no_separator, out, sizeof(out)), 0);
}

TEST(EngMiscSystem, ReportsResidentMemory) {
    float mb = 0;
    EXPECT_EQ(EngMiscGetProgramsMemoryUsageMB(&mb), 1);
    EXPECT_GT(mb, 0.5f);
    EXPECT_EQ(EngMiscGetProgramsMemoryUsageMB(nullptr), 1);
}

TEST(EngMiscSystem, PointerSpeedIsLeftToTheDesktop) {
    EngMiscCursorSpeed cs{1.0, 1.0};
    // Neither call acts on the pointer speed; both answer 0.
    EXPECT_EQ(EngMiscGetCursorSpeed(&cs), 0);
    EXPECT_EQ(EngMiscSetCursorSpeed(cs), 0);
}
