// When the main loop gives the memory of its frames back: after a burst of
// frames once the rest has lasted a moment (or at once when the last return
// is long ago), after a step of growth at most once a second, never for a
// clock's single frames; and when a rest's wait should end to do so.
#include <gtest/gtest.h>

#include "Engine/EngRestMemory.h"

namespace {

const size_t kMiB = 1u << 20;

struct Rest {
    long frames;    // frames drawn since the rest before
    double at;      // when this rest begins
    size_t in_use;  // the heap in use then
    char due;       // given back now
    double settled; // when a wait should end to give a burst's back; 0 none
    const char* what;
};

TEST(RestMemoryTest, BurstsAreGivenBackOnceSettledAndClockFramesNever) {
    const Rest rests[] = {
        {3, 0.2, 40 * kMiB, 1, 0, "the start's loading"},
        {1, 1.2, 40 * kMiB, 0, 0, "a clock's frame"},
        {30, 2.0, 41 * kMiB, 0, 2.5, "a deal: the last return is recent"},
        {1, 2.3, 41 * kMiB, 0, 2.5, "a clock's frame within the moment"},
        {1, 3.0, 41 * kMiB, 1, 0, "the deal's rest has lasted"},
        {30, 3.4, 41 * kMiB, 0, 3.9, "deals in a row"},
        {30, 3.8, 41 * kMiB, 0, 4.3, ""},
        {30, 4.2, 41 * kMiB, 0, 4.7, ""},
        {30, 8.1, 41 * kMiB, 1, 0, "five seconds on"},
        {1, 9.1, 41 * kMiB, 0, 0, "clock frames after it"},
        {1, 20.1, 41 * kMiB, 0, 0, ""},
        {2, 20.6, 50 * kMiB, 1, 0, "a screen's whole frame grew the heap"},
        {1, 21.0, 60 * kMiB, 0, 0, "grown again within the second"},
        {1, 21.7, 60 * kMiB, 1, 0, "and a second on"},
        {1, 22.7, 60 * kMiB + kMiB, 0, 0, "a small growth"},
    };
    EngRestMemory memory;
    static size_t in_use = 0;
    for (const Rest& r : rests) {
        for (long i = 0; i < r.frames; i++) memory.FrameDrawn();
        in_use = r.in_use;
        const char due = memory.DueAtRest(r.at, [] { return in_use; });
        EXPECT_EQ(r.due, due) << r.at << " " << r.what;
        if (due) memory.Returned(r.at, r.in_use);
        EXPECT_NEAR(r.settled, memory.SettledAt(), 1e-9) << r.at << " " << r.what;
    }
}

}  // namespace
