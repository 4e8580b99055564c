/*
 * Reads the monotonic clock as seconds cut to whole microseconds, sleeps for a given interval and
 * breaks wall-clock time down into local time.
 */
#include "Engine/EngSystemClock.h"

#include <cerrno>

double EngSystemClock::Now() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec / 1000) / 1000000.0;
}

void EngSystemClock::Sleep(unsigned int microseconds) {
    struct timespec ts;
    ts.tv_sec = microseconds / 1000000u;
    ts.tv_nsec = static_cast<long>(microseconds % 1000000u) * 1000L;
    // A signal ends nanosleep early with the unslept time in ts, so the loop sleeps only the
    // remainder.
    while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {
    }
}

bool EngSystemClock::LocalTime(struct tm* out) {
    const time_t now = time(nullptr);
    return localtime_r(&now, out) != nullptr;
}
