// When the main loop gives back the memory its frames freed.
#include "Engine/EngRestMemory.h"

char EngRestMemory::DueAtRest(double now, size_t (*in_use)()) {
    if (frames_since_rest >= kBurstFrames) {
        burst_unreturned = 1;
        burst_rest = now;
    }
    frames_since_rest = 0;
    // A rest that began at 12.0 after a return at 10.0 has to wait: 2.0 is below kReturnEvery.
    // Asked again at 12.5 with no new burst between, burst_rest is still 12.0, so kSettled is
    // reached.
    const bool burst_due = burst_unreturned && (now - last >= kReturnEvery || now - burst_rest >= kSettled);
    if (burst_due) return 1;
    return now - last >= kReturnGrowthEvery && in_use() > in_use_after_return + kGrowthReturned;
}

double EngRestMemory::SettledAt() const { return burst_unreturned ? burst_rest + kSettled : 0.0; }

void EngRestMemory::Returned(double now, size_t in_use) {
    last = now;
    burst_unreturned = 0;
    in_use_after_return = in_use;
}
