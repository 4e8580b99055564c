// The power sources from the kernel's power-supply folder: one sub-folder per
// source, each with small text files ("type", "status", "online", ...).
#include "Engine/Platform/EngPowerSupply_LNX.h"

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The first line of a small file, without its line end; false when missing.
bool ReadLine(const std::string& path, char* out, int size) {
    FILE* f = fopen(path.c_str(), "r");
    if (!f) return false;
    const bool ok = fgets(out, size, f) != nullptr;
    fclose(f);
    if (!ok) return false;
    out[strcspn(out, "\r\n")] = 0;
    return true;
}

bool ReadInt(const std::string& path, long long* value) {
    char line[64];
    if (!ReadLine(path, line, sizeof(line))) return false;
    char* end = nullptr;
    const long long v = strtoll(line, &end, 10);
    if (end == line) return false;
    *value = v;
    return true;
}

int Clamp(long long v) { return v < 0 ? 0 : v > 0x7fffffff ? 0x7fffffff : (int)v; }

// Full and present charge: energy, else charge (both in micro units, scaled
// to milli so that they fit an int), else the percentage out of 100.
void ReadCapacities(const std::string& dir, EngPowerSupplyInfo* out) {
    static const char* const kPairs[][2] = {{"energy_full", "energy_now"}, {"charge_full", "charge_now"}};
    for (const auto& pair : kPairs) {
        long long full = 0, now = 0;
        if (ReadInt(dir + pair[0], &full) && ReadInt(dir + pair[1], &now)) {
            out->max_capacity = Clamp(full / 1000);
            out->current_capacity = Clamp(now / 1000);
            return;
        }
    }
    long long percent = 100;
    out->max_capacity = 100;
    out->current_capacity = ReadInt(dir + "capacity", &percent) ? Clamp(percent) : 100;
}

void ReadBattery(const std::string& dir, EngPowerSupplyInfo* out) {
    out->battery = 1;
    ReadCapacities(dir, out);
    char status[64];
    if (!ReadLine(dir + "status", status, sizeof(status))) {
        out->charging = 1;
        return;
    }
    out->charging = strcmp(status, "Charging") == 0;
    out->on_battery = strcmp(status, "Discharging") == 0;
}

}  // namespace

char EngPowerSupplyRead_LNX(const char* root, EngPowerSupplyInfo* out) {
    memset(out, 0, sizeof(*out));
    const std::string base = std::string(root ? root : ENG_POWER_SUPPLY_ROOT) + "/";
    DIR* d = opendir(base.c_str());
    if (!d) return 0;
    char mains_online = 0;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        const std::string dir = base + e->d_name + "/";
        char type[64];
        if (!ReadLine(dir + "type", type, sizeof(type))) continue;
        if (strcmp(type, "Battery") == 0) {
            long long present = 1;
            if (out->battery || (ReadInt(dir + "present", &present) && !present)) continue;
            ReadBattery(dir, out);
        } else if (strcmp(type, "Mains") == 0 || strncmp(type, "USB", 3) == 0) {
            long long online = 0;
            if (ReadInt(dir + "online", &online) && online) mains_online = 1;
        }
    }
    closedir(d);
    if (mains_online) out->on_battery = 0;
    return out->battery;
}
