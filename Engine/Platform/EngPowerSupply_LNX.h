// The power sources of a Linux machine, read from the kernel's
// power-supply folder (normally /sys/class/power_supply): whether a battery
// is present, its charge and whether the machine runs on it.
#pragma once

struct EngPowerSupplyInfo {
    char battery;           // a battery is present
    char charging;          // the battery is being charged
    char on_battery;        // the machine runs on the battery
    int max_capacity;       // the battery's full charge, in the folder's own unit
    int current_capacity;   // its present charge, in the same unit
};

#define ENG_POWER_SUPPLY_ROOT "/sys/class/power_supply"

// Reads the power sources below root (null: the system's folder). The first
// battery found is described; a mains or USB supply that is online means the
// machine is not on battery power. A value that cannot be read counts as
// 100 (capacities) or as charging. Returns 1 when a battery was found.
char EngPowerSupplyRead_LNX(const char* root, EngPowerSupplyInfo* out);
