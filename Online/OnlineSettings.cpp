#include "Online/OnlineSettings.h"

#include <cstdio>

#include "Engine/EngDebug.h"
#include "Engine/EngSettings.h"

std::string OnlineSetting(const char* key)
{
    const char* value = EngSettingsGetString(key);
    if (!value || !*value) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No setting %s", key);
        return "";
    }
    return value;
}

char OnlineServerConfigured() { return EngSettingsAddressConfigured("ServerAddress"); }

std::string OnlineServerUrl(const char* path)
{
    std::string base = OnlineSetting("ServerAddress");
    if (base.empty()) return "";
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + (path ? path : "");
}

std::string OnlinePercentEncode(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            snprintf(hex, sizeof(hex), "%%%02X", c);
            out += hex;
        }
    }
    return out;
}
