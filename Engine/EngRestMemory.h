// When the main loop gives back to the system the memory its frames freed.
//
// The allocator keeps the memory a frame frees for the next frame (it never
// trims the heap of its own accord, see EngProgram.cpp), so the bursts of a
// load, a deal or a drag leave megabytes free but resident. They are given
// back when the loop comes to rest after a burst: at once when the last
// return is this long ago, else once the rest has lasted a moment (a player
// who deals again and again has the pages taken and given back once, not at
// every deal). A burst is that many frames with no rest between them: a
// clock's frame a second, each followed by a rest, is none however long it
// goes on, and its pages stay (giving them back costs a walk of the whole
// heap). A rest also gives memory back when the heap in use grew by a step
// since it was last given back, at most once a second: a new screen's first
// whole frame is no burst, yet the renderer keeps what it gathered to draw
// it (tens of megabytes on a software renderer) for as long as the screen
// stays still.
#pragma once
#include <cstddef>

class EngRestMemory {
public:
    static constexpr double kReturnEvery = 5.0;
    static constexpr double kSettled = 0.5;
    static constexpr long kBurstFrames = 20;
    static constexpr size_t kGrowthReturned = 8u << 20;
    static constexpr double kReturnGrowthEvery = 1.0;

    void FrameDrawn() { frames_since_rest++; }
    // The loop begins a rest at `now`: 1 when the memory is to be given back
    // now. `in_use` counts the bytes of heap in use; it is asked only when
    // the growth could be due (counting walks the allocator's free lists).
    char DueAtRest(double now, size_t (*in_use)());
    // The memory was given back at `now`, leaving `in_use` bytes in use.
    void Returned(double now, size_t in_use);
    // When a rest that began at the last DueAtRest will have lasted long
    // enough to give a burst's memory back (a wait should end by then), or
    // 0 when nothing waits for it.
    double SettledAt() const;

private:
    long frames_since_rest = 0;
    // The start's loading is the first burst.
    char burst_unreturned = 1;
    double burst_rest = 0.0;  // when the rest after the last burst began
    double last = -kReturnEvery;
    size_t in_use_after_return = 0;
};
