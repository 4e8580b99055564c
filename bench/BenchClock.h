// The clock a benchmark that steps the game's frames runs the process by:
// the system's, moved ahead by the steps. A benchmark that only added its
// steps to the engine's current time left that time ahead of the clock, and
// the first reading of the clock (a pause, a fade, a save) put it back: the
// play clock then read a negative time. Every reading of this clock counts
// the steps, so the time never runs backwards.
#pragma once
#include "Engine/EngProgram.h"
#include "Engine/EngSystemClock.h"

namespace vbench {

class SteppedClock final : public EngClock {
public:
    double Now() override { return system.Now() + ahead; }
    void Sleep(unsigned int microseconds) override { system.Sleep(microseconds); }
    bool LocalTime(struct tm* out) override { return system.LocalTime(out); }
    double ahead = 0.0;

private:
    EngSystemClock system;
};

// The process runs by a stepped clock while the object lives (made before
// the window and the game read the time), then by the system's again.
class SteppedTime {
public:
    SteppedTime() {
        EngMainSetClock(&clock);
        EngMainUpdateCurrentTime();
    }
    ~SteppedTime() { EngMainSetClock(nullptr); }
    // A frame's step: the clock moves `seconds` ahead and the engine's
    // current time is read from it.
    void Step(double seconds) {
        clock.ahead += seconds;
        EngMainUpdateCurrentTime();
    }

private:
    SteppedClock clock;
};

}  // namespace vbench
