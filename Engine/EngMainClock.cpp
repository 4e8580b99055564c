// The process clock and the platform sleep, on the monotonic clock so that a
// step of the wall clock never freezes or races the main loop.
#include <time.h>

#include <cerrno>
#include <cmath>

#include "Engine/EngProgram.h"

namespace {

double SystemNow(void*) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec / 1000) / 1000000.0;
}

void SystemSleep(unsigned int microseconds, void*) {
    struct timespec ts;
    ts.tv_sec = microseconds / 1000000u;
    ts.tv_nsec = static_cast<long>(microseconds % 1000000u) * 1000L;
    while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {
    }
}

EngMainClockSource clock_source = {SystemNow, SystemSleep, nullptr};
double clock_origin = 0.0;
bool clock_origin_set = false;

}  // namespace

void EngMainSetClockSource(const EngMainClockSource* source) {
    clock_source.now = source && source->now ? source->now : SystemNow;
    clock_source.sleep_us = source && source->sleep_us ? source->sleep_us : SystemSleep;
    clock_source.context = source ? source->context : nullptr;
    clock_origin_set = false;
}

double EngMainGetCurrentTimeWithoutUpdatingGlobalCurrentTime() {
    const double raw = clock_source.now(clock_source.context);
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
    clock_source.sleep_us(static_cast<unsigned int>(us), clock_source.context);
}
