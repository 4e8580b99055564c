// A platform without a display, linked by the window's tests in place of the
// SDL one (Engine/Platform/Display): no window appears and no context or
// event exists; every call succeeds with stand-in values (one display mode,
// 1024 x 768 x 32 at 60 Hz; the desktop's usable height is 50 pixels less).
#pragma once

namespace vtest {

const int kHeadlessDisplayWidth = 1024;
const int kHeadlessDisplayHeight = 768;

// The next n context creations fail.
void HeadlessFailContexts(int n);

}  // namespace vtest
