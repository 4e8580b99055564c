// Each frame the program shows, seen as it is shown: SwapWatch.cpp defines
// the window library's buffer swap in the test program itself, so the
// engine's swaps arrive there first; the watcher set runs on the loop's
// thread, after the frame was drawn and before it is shown, and the swap is
// then handed on to the library.
#pragma once
#include <functional>

namespace vtest {

// Runs `watch` at every swap from now on (nothing with an empty one).
void WatchSwaps(std::function<void()> watch);

}  // namespace vtest
