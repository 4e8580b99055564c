// Date ranges of score tables.
#include "Online/Codec/ScoresRanges.h"

namespace {

bool IsLeapYear(EngMiscYear year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int WeekOfYear(const EngMiscDate& date, EngMiscYear year) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int day_of_year = date.day;
    // February's extra day is added once that month has passed, so 1 March 2024 is day 1 + 31 + 28
    // + 1 = 61.
    for (int m = 1; m < date.month && m <= 12; m++) day_of_year += kDays[m - 1] + (m == 2 && IsLeapYear(year));
    const int week = day_of_year / 7 + 1;
    // Days 364 to 366 come out as week 53 and are counted in week 52, which makes the last week
    // longer than the others.
    return week < 1 ? 1 : week > 52 ? 52 : week;
}

}  // namespace

char ScoresMainGetRangesFromDate(const EngMiscDate* today, const EngMiscDate* date, char* same_day,
                                 char* same_week, char* same_month, char* same_year) {
    char* flags[] = {same_day, same_week, same_month, same_year};
    for (char* f : flags)
        if (f) *f = 0;
    if (!today || !date || today->year <= 1900 || date->year <= 1900) return 0;
    // Dates in different years share no range, so the cleared flags stand and the 1 only says that
    // both dates were usable. 31 December and the 1 January after it are therefore not in the same
    // week.
    if (today->year != date->year) return 1;
    if (same_year) *same_year = 1;
    if (same_month) *same_month = today->month == date->month;
    if (same_day) *same_day = today->month == date->month && today->day == date->day;
    if (same_week) *same_week = WeekOfYear(*today, today->year) == WeekOfYear(*date, today->year);
    return 1;
}

char ScoresMainIsDateInRange(const EngMiscDate* today, const EngMiscDate* date, ScoresRange range) {
    if (range == SCORES_RANGE_ALL) return 1;
    // These need no starting value, as the call clears every flag it is given before it looks at
    // the dates.
    char week, month, year;
    if (!ScoresMainGetRangesFromDate(today, date, nullptr, &week, &month, &year)) return 0;
    switch (range) {
    case SCORES_RANGE_YEAR: return year;
    case SCORES_RANGE_MONTH: return month;
    case SCORES_RANGE_WEEK: return week;
    default: return 0;
    }
}
