// The battery's state from the power sources and its indicator.
#include "Game/Battery.h"

#include <sys/stat.h>

#include <cmath>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/Platform/EngPowerSupply_LNX.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngTexture.h"

// Holds the battery's state and the picture's settings in process-wide variables and draws the
// picture from them. BatteryUpdateDetails refills the state and BatterySetPosition sets place and
// opacity. BatterySetTextureFilename has to succeed before BatteryCreateGraphics can load the
// picture, and until then BatteryRender draws nothing. BatteryIndicatorFor only gives a decision,
// which BatteryRender does not consult, so applying it is up to the caller.
BatteryDetails battery_details = {0, 0, 0, 100, 0, 0, 0, 0};
BatteryRenderSettings battery_render_settings = {1, 220.0f, 210.0f, 200.0f, 60.0f, 1.0f, 1.0f, 1.0f, 1.0f};

namespace {

const int kFilenameSize = 511;
// Starts out empty, which BatteryCreateGraphics takes to mean that no name has been set.
char battery_filename[kFilenameSize];
EngTexture* battery_texture = nullptr;

struct Placement {
    EngUInt8 horizontal;
    float x, y, w, h;
};
const Placement kPlacements[] = {
    {1, 300.0f, 463.0f, 40.0f, 14.0f},
    {1, 300.0f, 2.0f, 40.0f, 14.0f},
    {0, 4.0f, 220.0f, 14.0f, 40.0f},
    {0, 622.0f, 220.0f, 14.0f, 40.0f},
};

// Needs a loaded texture; BatteryRender checks that before any part is drawn.
void DrawPart(float x, float y, float w, float h, float l, float t, float r, float b) {
    const BatteryRenderSettings& s = battery_render_settings;
    battery_texture->PositionRatioed(x, y, w, h);
    battery_texture->DrawPartWithColour(l, t, r, b, s.r, s.g, s.b, s.a);
}

// The tip takes 7.5% of the width at the right, and the level divides the rest. At a width of 40
// and half charge, the tip is 3 wide, and the filled part on the left and the empty part beside it
// are 18.5 each.
void RenderHorizontal(float l) {
    const BatteryRenderSettings& s = battery_render_settings;
    const float c = 0.075f * s.w;
    DrawPart(s.x + s.w - c, s.y, c, s.h, 0.46f, 0.51f, 0.5f, 0.74f);
    const float f = l * (s.w - c);
    const float e = (s.w - c) * (1.0f - l);
    if (e > 0) DrawPart(s.x + s.w - c - e, s.y, e, s.h, f > 1.0f ? 0.278f : 0.244f, 0.51f, 0.46f, 0.74f);
    if (f > 0) DrawPart(s.x, s.y, f, s.h, 0.0f, 0.51f, 0.25f, 0.74f);
}

// The tip is on top and the charge fills from the bottom. At a height of 40 and a level of 0.25,
// the tip takes 4, the empty part 27 and the filled part the last 9.
void RenderVertical(float l) {
    const BatteryRenderSettings& s = battery_render_settings;
    const float c = 0.1f * s.h;
    DrawPart(s.x, s.y, s.w, c, 0.005f, 0.0f, 0.245f, 0.04f);
    const float f = l * (s.h - c);
    const float e = (s.h - c) * (1.0f - l);
    if (e > 0) DrawPart(s.x, s.y + c, s.w, e, 0.005f, 0.04f, 0.245f, f > 1.0f ? 0.2f : 0.244f);
    if (f > 0) DrawPart(s.x, s.y + c + e, s.w, f, 0.005f, 0.31f, 0.245f, 0.5f);
}

}  // namespace

BatteryIndicator BatteryIndicatorFor(int option, const BatteryDetails& d, int flash_level) {
    if (option == BATTERY_SHOW_NEVER || !d.present) return BATTERY_HIDDEN;
    // An unknown level of -1 never counts as low, so it cannot cause flashing.
    const bool low = d.level >= 0 && d.level <= flash_level;
    // On outside power the picture stays steady even at a low level.
    if (option == BATTERY_SHOW_ALWAYS) return d.on_battery && low ? BATTERY_FLASHING : BATTERY_STEADY;
    if (!d.on_battery) return BATTERY_HIDDEN;
    if (low) return BATTERY_FLASHING;
    // Low levels have already returned, so the flashing-only option falls to the default and stays
    // hidden here.
    switch (option) {
    case BATTERY_SHOW_ON_BATTERY: return BATTERY_STEADY;
    case BATTERY_SHOW_UP_TO_50: return d.level <= 50 ? BATTERY_STEADY : BATTERY_HIDDEN;
    case BATTERY_SHOW_UP_TO_25: return d.level <= 25 ? BATTERY_STEADY : BATTERY_HIDDEN;
    default: return BATTERY_HIDDEN;
    }
}

void BatterySetPosition(int position, int opacity) {
    // Every value past the table's first three is the right edge.
    if (position < 0 || position > 3) position = 3;
    const Placement& p = kPlacements[position];
    // The colour parts r, g and b are left as they are.
    BatteryRenderSettings& s = battery_render_settings;
    s.horizontal = p.horizontal;
    s.x = p.x;
    s.y = p.y;
    s.w = p.w;
    s.h = p.h;
    s.a = opacity / 100.0f;
}

char BatteryGetDetails_LNX(const char* root, BatteryDetails* details) {
    memset(details, 0, sizeof(*details));
    EngPowerSupplyInfo info;
    // With no battery the other fields stay zero and the level reads 100, so callers must look at
    // present and not at the level alone.
    if (!EngPowerSupplyRead_LNX(root, &info)) {
        details->level = 100;
        return 0;
    }
    details->present = 1;
    details->charging = (EngUInt8)info.charging;
    details->on_battery = (EngUInt8)info.on_battery;
    details->max_capacity = info.max_capacity < 0 ? 0 : info.max_capacity;
    details->current_capacity = info.current_capacity < 0 ? 0 : info.current_capacity;
    // A full capacity of zero would mean dividing by zero, so the level is marked unknown instead.
    if (details->max_capacity == 0) {
        details->level = -1;
    } else {
        // 2999 of 4000 is 74.975 and rounds to 75. A charge above the full capacity, such as 4100
        // of 4000, is held at 100.
        const double level = std::round(details->current_capacity * 100.0 / details->max_capacity);
        details->level = level < 0 ? 0 : level > 100 ? 100 : (EngInt32)level;
    }
    return 1;
}

void BatteryUpdateDetails(char) { BatteryGetDetails_LNX(nullptr, &battery_details); }

char BatterySetTextureFilename(const char* name) {
    if (!name || !name[0]) return 0;
    // The terminator needs a place too, so the longest name that fits has 510 characters.
    if (strlen(name) >= (size_t)kFilenameSize) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Filename too long");
        return 0;
    }
    struct stat st;
    if (stat(name, &st) != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "File <%s> does not exist", name);
        return 0;
    }
    // Copied only after both checks, so a refused name leaves the earlier one in place.
    strcpy(battery_filename, name);
    return 1;
}

char BatteryCreateGraphics() {
    if (!battery_filename[0]) return 0;
    // The object is kept for later calls, even after a failed load; BatteryRender therefore also
    // asks IsOk.
    if (!battery_texture) battery_texture = new EngTexture();
    if (!battery_texture->LoadFromFileUsingExt(battery_filename, 1, 2, 2)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load battery texture");
        return 0;
    }
    return 1;
}

void BatteryDestroyGraphics() {
    delete battery_texture;
    // Clearing the pointer makes a second call harmless and lets BatteryCreateGraphics start anew.
    battery_texture = nullptr;
}

void BatteryRender() {
    if (!eng_main_device || !battery_texture || !battery_texture->IsOk()) return;
    const float l = battery_details.level / 100.0f;
    // Saves the blending state, which the matching call with 0 puts back once the 2-D drawing is
    // over.
    eng_main_device->SaveOrRestoreBlendingState(1);
    // Drawn within the panels' own 2-D drawing, whose texts follow it: it
    // ends only the 2-D drawing it began.
    const char prepared = eng_main_device->PrepareFor2DIfNeeded(1);
    eng_main_device->EnableBlendingType(0);
    if (battery_render_settings.horizontal)
        RenderHorizontal(l);
    else
        RenderVertical(l);
    if (prepared) eng_main_device->RestoreAfter2D();
    eng_main_device->SaveOrRestoreBlendingState(0);
}
