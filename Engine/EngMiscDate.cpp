// Calendar dates and clock times.
#include <time.h>

#include <cstdio>
#include <cstring>

#include "Engine/EngClock.h"
#include "Engine/EngDebug.h"
#include "Engine/EngMisc.h"
#include "Engine/EngProgram.h"

namespace {

// Reads the local clock and steps, compares, parses and formats dates and times. Current values
// come through LocalNow; when it fails, a function leaves its output alone or uses a fixed
// fallback. The stepping functions edit their argument in place, an hour step carrying into the
// day step and that into month and year. Both directions take month lengths from this table, with
// February adjusted on lookup.
const int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// 2024 and 2000 are leap years, 2023 and 2100 are not.
bool IsLeapYear(EngMiscYear year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool LocalNow(struct tm* out) { return EngMainGetClock()->LocalTime(out); }

bool DateIsValid(const EngMiscDate* d, const char* func) {
    // The day is checked against 31 whatever the month, so 30 February passes; a forward step from
    // it lands on 1 March.
    if (d->month >= 1 && d->month <= 12 && d->day >= 1 && d->day <= 31) return true;
    DebugErrorAlt(func, "Invalid date %04d:%02d:%02d", static_cast<int>(d->year), d->month, d->day);
    return false;
}

int Compare(const EngMiscDate& a, const EngMiscDate& b) {
    // The largest unit that differs decides, so 31 December 2023 comes before 1 January 2024.
    if (a.year != b.year) return a.year < b.year ? -1 : 1;
    if (a.month != b.month) return a.month < b.month ? -1 : 1;
    if (a.day != b.day) return a.day < b.day ? -1 : 1;
    return 0;
}

}  // namespace

void EngMiscGetTodaysDate(EngMiscDate* d) {
    struct tm now;
    if (!d || !LocalNow(&now)) return;
    // struct tm counts years from 1900 and months from 0: 124 and 0 mean January 2024.
    d->year = static_cast<EngMiscYear>(now.tm_year + 1900);
    d->month = static_cast<EngMiscMonth>(now.tm_mon + 1);
    d->day = static_cast<EngUInt8>(now.tm_mday);
}

int EngMiscGetTodaysDayOfYear() {
    struct tm now;
    if (!LocalNow(&now)) return 1;
    // tm_yday starts at 0, so 1 January gives 1 and 31 December of a leap year 366. The fallback
    // above is also 1.
    return now.tm_yday + 1;
}

void EngMiscGetCurrentTime(int* h, int* m, int* s) {
    struct tm now;
    if (!LocalNow(&now)) return;
    if (h) *h = now.tm_hour;
    if (m) *m = now.tm_min;
    if (s) *s = now.tm_sec;
}

void EngMiscGetCurrentTime(EngMiscTime* t) {
    if (!t) return;
    // These zeros are the result when the clock cannot be read, so the caller gets midnight; the
    // pointer version above leaves its outputs untouched instead.
    int h = 0, m = 0, s = 0;
    EngMiscGetCurrentTime(&h, &m, &s);
    t->hour = h;
    t->minute = static_cast<EngUInt8>(m);
    t->second = static_cast<EngUInt8>(s);
}

void EngMiscGetCurrentDateAndTime(EngMiscDateAndTime* dt) {
    if (!dt) return;
    struct tm now;
    if (!LocalNow(&now)) return;
    dt->date.year = static_cast<EngMiscYear>(now.tm_year + 1900);
    dt->date.month = static_cast<EngMiscMonth>(now.tm_mon + 1);
    dt->date.day = static_cast<EngUInt8>(now.tm_mday);
    dt->hour = now.tm_hour;
    dt->minute = static_cast<EngUInt8>(now.tm_min);
    dt->second = static_cast<EngUInt8>(now.tm_sec);
}

int EngMiscGetNumberOfDaysInMonth(EngMiscMonth month, EngMiscYear year) {
    // Also guards the table index below. Callers get 0 days for a bad month.
    if (month < 1 || month > 12) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid month %d", month);
        return 0;
    }
    if (month == 2 && IsLeapYear(year)) return 29;
    return kMonthLengths[month - 1];
}

int EngMiscGetNumberOfDaysInMonth(EngMiscDate* d) {
    if (!d) return 0;
    return EngMiscGetNumberOfDaysInMonth(d->month, d->year);
}

int EngMiscGetNumberOfDaysInThisMonth() {
    // If the clock fails, this date stands and the answer is 31.
    EngMiscDate today = {2000, 1, 1};
    EngMiscGetTodaysDate(&today);
    return EngMiscGetNumberOfDaysInMonth(&today);
}

int EngMiscGetDayOfYearForDate(EngMiscDate* d) {
    if (!d) return 0;
    int days = d->day;
    // Adds the full months before this one: 1 March 2024 is 1 + 31 + 29 = 61. The bound of 12
    // keeps an oversized month from asking for lengths that do not exist.
    for (int m = 1; m < d->month && m <= 12; m++) days += EngMiscGetNumberOfDaysInMonth(static_cast<EngMiscMonth>(m), d->year);
    return days;
}

void EngMiscGetNextDay(EngMiscDate* d) {
    if (!d || !DateIsValid(d, __PRETTY_FUNCTION__)) return;
    // 28 February moves to the 29th in 2024, but in 2023 falls through to 1 March.
    if (d->day < EngMiscGetNumberOfDaysInMonth(d)) {
        d->day++;
        return;
    }
    d->day = 1;
    if (d->month < 12) {
        d->month++;
        return;
    }
    d->month = 1;
    d->year++;
}

// The same Gregorian leap rule as the forward step, so that stepping back from
// 1 March 2100 gives 28 February.
void EngMiscGetPreviousDay(EngMiscDate* d) {
    if (!d || !DateIsValid(d, __PRETTY_FUNCTION__)) return;
    if (d->day > 1) {
        d->day--;
        return;
    }
    if (d->month > 1) {
        d->month--;
    } else {
        d->month = 12;
        d->year--;
    }
    // Looked up after month and year have changed, so the length is that of the month being
    // entered: 1 January 2024 becomes 31 December 2023.
    d->day = static_cast<EngUInt8>(EngMiscGetNumberOfDaysInMonth(d));
}

void EngMiscGetNextHour(EngMiscDateAndTime* dt) {
    if (!dt) return;
    if (dt->hour < 23) {
        dt->hour++;
        return;
    }
    dt->hour = 0;
    // The hour is wrapped first, then the date carries: 23:15 on 31 December becomes 00:15 on 1
    // January of the next year. Minutes and seconds are kept.
    EngMiscGetNextDay(&dt->date);
}

void EngMiscGetPreviousHour(EngMiscDateAndTime* dt) {
    if (!dt) return;
    if (dt->hour > 0) {
        dt->hour--;
        return;
    }
    dt->hour = 23;
    EngMiscGetPreviousDay(&dt->date);
}

char EngMiscDateAreDatesTheSame(EngMiscDate a, EngMiscDate b) { return Compare(a, b) == 0 ? 1 : 0; }

char EngMiscDateIsDateEarlierThanDate(EngMiscDate a, EngMiscDate b) { return Compare(a, b) < 0 ? 1 : 0; }

char EngMiscDateIsDateLaterThanDate(EngMiscDate a, EngMiscDate b) { return Compare(a, b) > 0 ? 1 : 0; }

void EngMiscCopyDate(EngMiscDate* dst, EngMiscDate src) {
    if (!dst) return;
    dst->year = src.year;
    dst->month = src.month;
    dst->day = src.day;
}

unsigned int EngMiscGetMinutesFromDateAndTime(EngMiscDateAndTime* dt) {
    if (!dt) return 0;
    // A day is 1440 minutes, a month counts as 32 days (46080) and a year as 13 such months
    // (599040). Real days and months never reach those limits, so later moments get larger values.
    // Differences are true minutes only within one month: 1 January to 1 February gives 46080, or
    // 32 days.
    return dt->date.year * 599040u + dt->date.month * 46080u + dt->date.day * 1440u +
           static_cast<unsigned int>(dt->hour) * 60u + dt->minute;
}

char EngMiscSetDateAndTimeStructFromString(const char* s, EngMiscDateAndTime* dt) {
    if (!s || !*s) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No date string.");
        return 0;
    }
    if (!dt) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters.");
        return 0;
    }
    // The zeros stand for fields sscanf does not reach. "2024-05-01" is therefore accepted as
    // midnight, while "2024-05" leaves day 0 and fails the range test.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    sscanf(s, "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second);
    bool ok = year > 1899 && month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour >= 0 && hour <= 23 &&
              minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
    if (!ok) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid date in string: %s.", s);
        return 0;
    }
    // Nothing is stored until every field has passed, so a rejected string leaves the caller's
    // record as it was.
    dt->date.year = static_cast<EngMiscYear>(year);
    dt->date.month = static_cast<EngMiscMonth>(month);
    dt->date.day = static_cast<EngUInt8>(day);
    dt->hour = hour;
    dt->minute = static_cast<EngUInt8>(minute);
    dt->second = static_cast<EngUInt8>(second);
    return 1;
}

void EngMiscGetTimeStringFromSeconds(EngUInt32 secs, char with_seconds, char* out, int n) {
    if (!out || n < 2) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No out_string.");
        return;
    }
    // 3725 seconds give 1:02:05, or 1:02 without seconds. Hours do not wrap at a day: 90000 gives
    // 25:00:00. Text too long for n is cut but still terminated.
    unsigned hours = secs / 3600u, minutes = (secs / 60u) % 60u, seconds = secs % 60u;
    if (with_seconds)
        snprintf(out, static_cast<size_t>(n), "%u:%02u:%02u", hours, minutes, seconds);
    else
        snprintf(out, static_cast<size_t>(n), "%u:%02u", hours, minutes);
}
