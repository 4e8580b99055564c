// The process clock and the platform sleep, read from the clock the program
// passed in.
#include <cmath>

#include "Engine/EngProgram.h"
#include "Engine/EngSystemClock.h"

namespace {

EngClock* clock_in_use = nullptr;
double clock_origin = 0.0;
bool clock_origin_set = false;

}  // namespace

void EngMainSetClock(EngClock* clock) {
    clock_in_use = clock;
    clock_origin_set = false;
}

EngClock* EngMainGetClock() {
    // Code that runs without the program (the server, the tools) reads the
    // system's clock.
    static EngSystemClock system_clock;
    return clock_in_use ? clock_in_use : &system_clock;
}

double EngMainGetCurrentTimeWithoutUpdatingGlobalCurrentTime() {
    const double raw = EngMainGetClock()->Now();
    if (!clock_origin_set) {
        // Only whole seconds are remembered, so the first reading lies in [0, 1).
        clock_origin = std::floor(raw);
        clock_origin_set = true;
    }
    return raw - clock_origin;
}

double EngMainUpdateCurrentTime() {
    eng_main_current_time = EngMainGetCurrentTimeWithoutUpdatingGlobalCurrentTime();
    return eng_main_current_time;
}

void EngMiscCallPlatformSleepFunc(double seconds) {
    double us = seconds * 1000000.0;
    if (!(us > 0.0)) us = 0.0;
    if (us > 4294967295.0) us = 4294967295.0;
    EngMainGetClock()->Sleep(static_cast<unsigned int>(us));
}
