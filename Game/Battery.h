// The battery indicator: the machine's power-source state (process-wide),
// where and how its picture is drawn, and the picture itself, an atlas of
// the tip, the empty and the filled part for both orientations.
#pragma once
#include "Engine/EngTypes.h"

struct BatteryDetails {
    EngUInt8 present;      // a battery is present
    EngUInt8 charging;
    EngUInt8 on_battery;   // running on battery power
    EngInt32 level;        // percent; -1 unknown, 100 when there is no battery
    EngInt32 unused1, unused2;
    EngInt32 max_capacity;
    EngInt32 current_capacity;
};

struct BatteryRenderSettings {
    EngUInt8 horizontal;   // 1 horizontal picture, 0 vertical
    float x, y, w, h;      // in the 640 x 480 space
    float r, g, b, a;
};

extern BatteryDetails battery_details;
extern BatteryRenderSettings battery_render_settings;

// The player's battery display options.
enum {
    BATTERY_SHOW_ON_BATTERY = 0,
    BATTERY_SHOW_UP_TO_50 = 1,
    BATTERY_SHOW_UP_TO_25 = 2,
    BATTERY_SHOW_ALWAYS = 3,
    BATTERY_SHOW_ONLY_FLASHING = 4,
    BATTERY_SHOW_NEVER = 5,
};

// How the indicator shows.
enum BatteryIndicator { BATTERY_HIDDEN = 0, BATTERY_STEADY = 1, BATTERY_FLASHING = 2 };
BatteryIndicator BatteryIndicatorFor(int option, const BatteryDetails& details, int flash_level);

// Places the picture for the player's battery position option (0 bottom,
// 1 top, 2 left, 3 and any other value right) with the opacity in percent.
void BatterySetPosition(int position, int opacity);

// The battery's state from the power sources in a folder (null: the
// system's); 0 when there is no battery.
char BatteryGetDetails_LNX(const char* root, BatteryDetails* details);
// battery_details from the system's power sources.
void BatteryUpdateDetails(char);

char BatterySetTextureFilename(const char* name);
char BatteryCreateGraphics();
void BatteryDestroyGraphics();
void BatteryRender();
