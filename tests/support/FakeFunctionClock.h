// Fake clocks for tests: the process reads a clock made of a test's own
// reading and sleep, and, when given, a fixed calendar time.
#pragma once
#include "Engine/EngClock.h"
#include "Engine/EngMisc.h"

namespace vtest {

class FakeFunctionClock final : public EngClock {
public:
    typedef double (*NowFn)(void* context);
    typedef void (*SleepFn)(unsigned int microseconds, void* context);

    // Without a reading, a sleep or a calendar time of its own, the system's.
    double Now() override;
    void Sleep(unsigned int microseconds) override;
    bool LocalTime(struct tm* out) override;

    NowFn now = nullptr;
    SleepFn sleep = nullptr;
    void* context = nullptr;
    const EngMiscDateAndTime* wall = nullptr;
};

// The process reads a fake clock of these until the next call; with neither
// a reading nor a calendar time, the system's clock again.
void UseFakeClock(FakeFunctionClock::NowFn now, FakeFunctionClock::SleepFn sleep = nullptr, void* context = nullptr,
                  const EngMiscDateAndTime* wall = nullptr);

}  // namespace vtest
