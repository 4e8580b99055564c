// The frame of the bonus and challenge layouts.
#include "Screens/FramedLayout.h"

namespace {

// Builds the background panel and the title bar as ready ScreenControl values for other layouts to
// use.
const ScreenTextStyle kBgStyle = {"Main", 1, 1, 1, 0.7f, 1.8f, 2.3f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kFramedLayoutTitleStyle = {"Main", 1, 1, 1, 0.7f, 1.6f, 1.95f, MWIN_ALIGN_CENTRE};
const float kBgColour[4] = {1, 1, 1, 1};
const float kTitleColour[4] = {1, 1, 1, 0.8f};

}  // namespace

const ScreenTextStyle kFramedHeadingStyle = {"Main", 1, 1, 1, 0.7f, 1.3f, 1.5f, MWIN_ALIGN_CENTRE};

ScreenControl FramedBg() {
    return {"Bg", MWIN_BUTTON_PUSH, "Back1", "", 29.57f, 64.89f, 580.85f, 376.43f, kBgStyle, nullptr, 0, nullptr,
            kBgColour};
}

// Shares its left edge and width with FramedBg and ends at 11.74 + 50 = 61.74, about 3 units above
// the panel's top at 64.89.
ScreenControl FramedTitle(const char* title) {
    return {"Title", MWIN_BUTTON_PUSH, "Back1", title, 29.57f, 11.74f, 580.85f, 50, kFramedLayoutTitleStyle, nullptr, 0, nullptr,
            kTitleColour};
}
