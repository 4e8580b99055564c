/*
 * Keeps one process-wide map of text settings, filled from a file and read by key. A load empties
 * the map, then hands each line to ParseLine, which drops what is no setting and stores the rest.
 * Both lookups load the default file themselves when nothing was loaded before, so no call has to
 * come first. The map and settings_loaded are shared without a lock.
 */
#include "Engine/EngSettings.h"

#include <cctype>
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
    // emplace leaves a key already present alone, so the first line wins. The split is at the
    // first ": ": "a: b: c" stores "b: c" under "a".
    Settings().emplace(key, std::string(colon + 2));
}

}  // namespace

char EngSettingsLoad(const char* path) {
    EngSettingsClear();
    // Set before the file is opened: when it cannot be read, later lookups miss in the empty map
    // instead of trying the file again each time.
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
    // Points into the map: valid until the settings are cleared or loaded again.
    return it->second.c_str();
}

char EngSettingsAddressConfigured(const char* key) {
    if (!key || !*key) return 0;
    if (!settings_loaded) EngSettingsLoad(ENG_SETTINGS_FILE);
    auto it = Settings().find(key);
    if (it == Settings().end()) return 0;
    const std::string& address = it->second;
    const size_t scheme = address.find("://");
    if (scheme == std::string::npos || scheme == 0) return 0;
    const size_t start = scheme + 3;
    std::string host = address.substr(start, address.find_first_of("/?#", start) - start);
    const size_t at = host.rfind('@');
    if (at != std::string::npos) host.erase(0, at + 1);
    if (host.empty()) return 0;
    if (host[0] != '[') host = host.substr(0, host.find(':'));  // a port; an IPv6 address keeps its colons
    // "Example.org.:80" has lost its port by now; lower case and the dropped final dot make it
    // "example.org", which the list below matches.
    for (char& c : host) c = (char)tolower((unsigned char)c);
    while (!host.empty() && host.back() == '.') host.pop_back();
    if (host.empty()) return 0;
    for (const char* reserved : {"example", "invalid", "example.com", "example.net", "example.org"}) {
        const std::string r = reserved;
        // The dot in front keeps "myexample.org" a real host while "a.example.org" is reserved;
        // the size test keeps the subtraction from wrapping.
        if (host == r || (host.size() > r.size() && host.compare(host.size() - r.size() - 1, std::string::npos,
                                                                  "." + r) == 0))
            return 0;
    }
    return 1;
}

void EngSettingsClear() {
    Settings().clear();
    settings_loaded = false;
}
