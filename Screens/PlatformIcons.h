// The platform icons beside world scores: the 4 x 4 grid of "Platform.png",
// one cell for each platform letter a world list carries, drawn in the
// toolkit's 640 x 480 space.
#pragma once
#include "Engine/Render/EngMath.h"

// Loads the icons' picture (1 at once when it is loaded); 0, logged, when it
// cannot be made.
char PlatformCreateGraphics(const char* file);
void PlatformDestroyGraphics();
// Draws the letter's icon over the area with that alpha; an unknown letter
// draws nothing and is logged (20 times a run at most).
void PlatformDrawIcon(char letter, const Dimension* area, float alpha);
