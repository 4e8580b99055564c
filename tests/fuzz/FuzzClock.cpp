/*
 * Gives the engine a clock whose calendar date and time never change, while running time and
 * sleeping still go to the system clock.
 */
#include "FuzzClock.h"

#include "Engine/EngProgram.h"
#include "Engine/EngSystemClock.h"

namespace vfuzz {

namespace {

class FixedDayClock final : public EngClock {
public:
    double Now() override { return system_.Now(); }
    void Sleep(unsigned int microseconds) override { system_.Sleep(microseconds); }
    bool LocalTime(struct tm* out) override {
        struct tm t = {};
        t.tm_year = 2026 - 1900;
        t.tm_mon = 11;
        t.tm_mday = 15;
        t.tm_hour = 12;
        t.tm_min = 30;
        // Going through timegm and gmtime_r also fills in the weekday and day of the year,
        // whatever the time zone.
        const time_t at = timegm(&t);
        return gmtime_r(&at, out) != nullptr;
    }

private:
    EngSystemClock system_;
};

}  // namespace

void FixTheDay() {
    static FixedDayClock clock;
    EngMainSetClock(&clock);
}

}  // namespace vfuzz
