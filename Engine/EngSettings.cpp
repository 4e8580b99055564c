#include "Engine/EngSettings.h"

#include <cstring>
#include <map>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"

namespace {

std::map<std::string, std::string>& Settings() {
    static std::map<std::string, std::string> settings;
    return settings;
}

bool settings_loaded = false;

void StripLineEnd(char* line) {
    size_t len = strlen(line);
    while (len > 0 && (line[len - 1] == '\n' || line[len - 1] == '\r')) line[--len] = 0;
}

void ParseLine(char* line) {
    StripLineEnd(line);
    if (line[0] == 0 || line[0] == '#') return;
    char* colon = strstr(line, ": ");
    if (!colon || colon == line) return;
    std::string key(line, static_cast<size_t>(colon - line));
    Settings().emplace(key, std::string(colon + 2));
}

}  // namespace

char EngSettingsLoad(const char* path) {
    EngSettingsClear();
    settings_loaded = true;
    EngFile file;
    if (!file.OpenForReading(path, 1)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not read settings <%s>", path ? path : "");
        return 0;
    }
    char line[ENG_SETTINGS_MAX_LINE];
    while (file.ReadLine(line, sizeof(line))) ParseLine(line);
    file.Close();
    return 1;
}

const char* EngSettingsGetString(const char* key) {
    if (!key || !*key) return nullptr;
    if (!settings_loaded) EngSettingsLoad(ENG_SETTINGS_FILE);
    auto it = Settings().find(key);
    if (it == Settings().end()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No setting <%s>", key);
        return nullptr;
    }
    return it->second.c_str();
}

void EngSettingsClear() {
    Settings().clear();
    settings_loaded = false;
}
