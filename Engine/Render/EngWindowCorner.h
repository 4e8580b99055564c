// The small picture that marks the bottom-right corner of the window in
// windowed mode ("WinCorner.tga", 14 x 14 window pixels).
#pragma once

char CommonCreateMacWindowCornerTex();
void CommonDestroyMacWindowCornerTex();
void CommonRenderMacWindowCorner();
