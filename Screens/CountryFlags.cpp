// The country flags texture and its drawing.
#include "Screens/CountryFlags.h"

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngProgram.h"
#include "Engine/MWin/MWin.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngTexture.h"
#include "Game/Country.h"
#include "Game/ScreenIds.h"

namespace {

// Draws country flags out of one atlas texture shared by the whole program. The public draw calls
// work out a rectangle and end in DrawCell, which finds the atlas cell, loads the texture if
// needed and draws it. A failed load is remembered, so drawing does not try again until
// CountryDestroyGraphics forgets it or a direct CountryCreateGraphics succeeds.
const int kCountryFlagsGrid = 16;
const float kCountryFlagsFlagWidth = 25.0f, kHeightChange = -4.0f, kGap = 5.0f, kTopOffset = 2.5f;

EngTexture* flags = nullptr;
// The flags' picture was asked for on this device and could not be loaded:
// it is not asked for again at every flag drawn.
bool flags_failed = false;

// The object outlives a failed load, so a non-null pointer alone does not mean there is a picture.
bool CountryFlagsLoaded() { return flags && flags->IsOk(); }

char LoadFlags(const char* func) {
    const char* file = CountryGetFlagsFilename();
    if (!file || !file[0]) {
        DebugErrorAlt(func, "Flags texture filename not specified");
        return 0;
    }
    if (!EngFileExists(file)) {
        DebugErrorAlt(func, "Flags texture file does not exist <%s>", file);
        return 0;
    }
    if (!flags) flags = new EngTexture();
    return flags->LoadFromFile(file, 1, 2);
}

// The flags' picture loads with the first flag drawn: most starts show none.
bool FlagsReady() { return CountryFlagsLoaded() || (!flags_failed && CountryCreateGraphics()); }

// Draws with the device in 2-D and blending on, restoring both after.
void DrawCell(int row, const Dimension* area) {
    TexCoords tc;
    // The readiness check comes last because it may load the file: a bad row or a missing area
    // must not cause that.
    if (!area || !eng_main_device || !CountryGetFlagTextureCoordinates(row, &tc) || !FlagsReady()) return;
    // Only the call that really entered 2-D leaves it again, so a flag drawn inside a 2-D pass
    // does not end that pass.
    const char entered = eng_main_device->PrepareFor2DIfNeeded(1);
    eng_main_device->SaveOrRestoreBlendingState(1);
    eng_main_device->EnableBlendingType(0);
    flags->PositionRatioed(area->x, area->y, area->w, area->h);
    flags->DrawPart(&tc);
    eng_main_device->SaveOrRestoreBlendingState(0);
    if (entered) eng_main_device->RestoreAfter2D();
}

void DrawBeside(int row, const Dimension* area, float x) {
    if (row < 0 || !area) return;
    // A control at y 100 and 23 high gets a flag at y 102.5, 19 high.
    const Dimension flag = {x, area->y + kTopOffset, kCountryFlagsFlagWidth, area->h + kHeightChange};
    DrawCell(row, &flag);
}

}  // namespace

char CountryCreateGraphics() {
    if (CountryFlagsLoaded()) return 1;
    // Returns before flags_failed is touched, so a missing device does not count as a failed
    // picture and a later draw can still load it.
    if (!eng_main_device) return 0;  // a device object: loaded once there is a device
    const char loaded = LoadFlags(__PRETTY_FUNCTION__);
    flags_failed = !loaded;
    return loaded;
}

char CountryCreateGraphicsIfNeeded(MWin* mwin) {
    // Having nothing to load counts as success, hence 1.
    if (!mwin || !mwin->IsOn() || mwin->GetCurrentScreen() != SCREEN_COUNTRY) return 1;
    return CountryCreateGraphics();
}

void CountryDestroyGraphics() {
    delete flags;
    flags = nullptr;
    flags_failed = false;
}

// Null before the first load attempt and after CountryDestroyGraphics; after a failed load it can
// be an object without a picture.
EngTexture* CountryGetFlagsTexture() { return flags; }

char CountryGetFlagTextureCoordinates(int row, TexCoords* tc) {
    if (!tc || row < 0 || row >= COUNTRY_NUM_COUNTRIES) return 0;
    const int cell = country_infos[row].flag;
    if (cell < 0 || cell >= kCountryFlagsGrid * kCountryFlagsGrid) return 0;
    const float step = 1.0f / kCountryFlagsGrid;
    // Cell 35 is column 3, grid row 2: with a step of 0.0625, lu is 0.1875, tv 0.125, ru 0.25 and
    // bv 0.1875.
    tc->lu = (float)(cell % kCountryFlagsGrid) * step;
    tc->tv = (float)(cell / kCountryFlagsGrid) * step;
    tc->ru = tc->lu + step;
    tc->bv = tc->tv + step;
    return 1;
}

void CountryDrawFlag(int row, const Dimension* area) { DrawCell(row, area); }

void CountryDrawFlagWithTransparency(int row, const Dimension* area, float alpha) {
    // The colour stays on the shared texture; call CountryRestoreFlagTexTransparency after the
    // last such flag, or later ones keep this alpha.
    if (flags) flags->SetColour(1, 1, 1, alpha);
    DrawCell(row, area);
}

void CountryRestoreFlagTexTransparency() {
    if (flags) flags->SetColour(1, 1, 1, 1);
}

void CountryDrawFlagOnLeftSideOfButton(int row, const Dimension* a) {
    if (a) DrawBeside(row, a, a->x + kGap);
}

void CountryDrawFlagOnOutsideLeftOfButton(int row, const Dimension* a) {
    if (a) DrawBeside(row, a, a->x - kGap - kCountryFlagsFlagWidth);
}

void CountryDrawFlagOnRightSideOfButton(int row, const Dimension* a) {
    // Starting at -10 lets the first error through even at time 0; after it, at least 2.0 must
    // pass between messages, as this may run every frame.
    static double last_warning = -10.0;
    if (!a) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No dimension.");
        return;
    }
    if (row < 0) {
        if (eng_main_current_time - last_warning >= 2.0) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "ERROR: CountryDrawFlagOnRightSideOfButton: Invalid cnum %d.", row);
            last_warning = eng_main_current_time;
        }
        return;
    }
    // For x 100 and width 200 the flag starts at 270 and ends at 295, 5 inside the right edge.
    DrawBeside(row, a, a->x + a->w - kCountryFlagsFlagWidth - kGap);
}

void CountryDrawFlagOnOutsideRightOfButton(int row, const Dimension* a) {
    if (a) DrawBeside(row, a, a->x + a->w + kGap);
}

void CountryGetFlagSizesForDrawingOnButtons(float* width, float* height_change, float* gap) {
    // All or nothing: one null pointer leaves the other two values unwritten.
    if (!width || !height_change || !gap) return;
    *width = kCountryFlagsFlagWidth;
    *height_change = kHeightChange;
    *gap = kGap;
}
