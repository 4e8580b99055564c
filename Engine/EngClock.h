// The clock the program runs by: a monotonic reading in seconds, a sleep,
// and the local calendar time. The program passes the system's clock in at
// its start (EngMainSetClock).
#pragma once
#include <time.h>

class EngClock {
public:
    // Seconds of a monotonic clock.
    virtual double Now() = 0;
    virtual void Sleep(unsigned int microseconds) = 0;
    // The local date and time; false when it cannot be read.
    virtual bool LocalTime(struct tm* out) = 0;

protected:
    ~EngClock() = default;
};
