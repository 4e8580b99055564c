// The flags of the country table: the 16 x 16 atlas "CountryFlags512.tga"
// (cell n at column n % 16, grid row n / 16), loaded on demand and drawn in
// the toolkit's 640 x 480 space, beside or inside a control.
#pragma once
#include "Engine/Render/EngMath.h"

class EngTexture;
class MWin;

// Loads the flags texture from the country module's file name (1 at once
// when it is loaded); 0, logged, without a name or a file.
char CountryCreateGraphics();
// Loads it only while the country screen is the current screen.
char CountryCreateGraphicsIfNeeded(MWin* mwin);
void CountryDestroyGraphics();
EngTexture* CountryGetFlagsTexture();

// The atlas cell of a row's flag; 0 for a null record or a row outside the
// table.
char CountryGetFlagTextureCoordinates(int row, TexCoords* tc);
// Draws a row's flag over the rectangle (nothing unless the texture is
// loaded, the rectangle given and the row in the table).
void CountryDrawFlag(int row, const Dimension* area);
void CountryDrawFlagWithTransparency(int row, const Dimension* area, float alpha);
void CountryRestoreFlagTexTransparency();

// Flags beside a control's rectangle: 25 wide, 4 less than the control
// high, 2.5 below its top, 5 from the edge named.
void CountryDrawFlagOnLeftSideOfButton(int row, const Dimension* area);
void CountryDrawFlagOnOutsideLeftOfButton(int row, const Dimension* area);
void CountryDrawFlagOnRightSideOfButton(int row, const Dimension* area);
void CountryDrawFlagOnOutsideRightOfButton(int row, const Dimension* area);
void CountryGetFlagSizesForDrawingOnButtons(float* width, float* height_change, float* gap);
