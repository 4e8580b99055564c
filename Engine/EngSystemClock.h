// The system's clock: the monotonic clock, so that a step of the wall clock
// never freezes or races the main loop, and the local time of the wall clock.
#pragma once
#include "Engine/EngClock.h"

class EngSystemClock final : public EngClock {
public:
    double Now() override;
    void Sleep(unsigned int microseconds) override;
    bool LocalTime(struct tm* out) override;
};
