// The frame the bonus and challenge layouts share: a large background
// panel under a title bar, both in the "Back1" skin, full strength.
#pragma once
#include "Game/ScreenLayout.h"

// Section headings inside such a frame.
extern const ScreenTextStyle kFramedHeadingStyle;

// The background panel and the title bar reading `title`.
ScreenControl FramedBg();
ScreenControl FramedTitle(const char* title);
