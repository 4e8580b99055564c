/*
 * Routes the process's clock calls to a test's functions and calendar time, each falling back to
 * the system clock when absent; the one shared object keeps bare pointers, so context and wall
 * must outlive their use.
 */
#include "FakeFunctionClock.h"

#include "Engine/EngProgram.h"
#include "Engine/EngSystemClock.h"

namespace vtest {

namespace {

EngSystemClock system_clock;
FakeFunctionClock fake_clock;

}  // namespace

double FakeFunctionClock::Now() { return now ? now(context) : system_clock.Now(); }

void FakeFunctionClock::Sleep(unsigned int microseconds) {
    if (sleep) sleep(microseconds, context);
    else system_clock.Sleep(microseconds);
}

bool FakeFunctionClock::LocalTime(struct tm* out) {
    if (!wall) return system_clock.LocalTime(out);
    struct tm t = {};
    // Years count from 1900 and months from 0: 14 December 2026 becomes 126, 11, 14.
    t.tm_year = wall->date.year - 1900;
    t.tm_mon = wall->date.month - 1;
    t.tm_mday = wall->date.day;
    t.tm_hour = wall->hour;
    t.tm_min = wall->minute;
    t.tm_sec = wall->second;
    // Fills in the day of the week and of the year.
    const time_t at = timegm(&t);
    // Paired with timegm, both in UTC, so no time zone shifts the given hour.
    return gmtime_r(&at, out) != nullptr;
}

void UseFakeClock(FakeFunctionClock::NowFn now, FakeFunctionClock::SleepFn sleep, void* context, const EngMiscDateAndTime* wall) {
    // A sleep given alone is not installed: this test ignores it.
    if (!now && !wall) {
        EngMainSetClock(nullptr);
        return;
    }
    fake_clock.now = now;
    fake_clock.sleep = sleep;
    fake_clock.context = context;
    fake_clock.wall = wall;
    EngMainSetClock(&fake_clock);
}

}  // namespace vtest
