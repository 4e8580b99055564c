/*
 * Builds service addresses from settings and encodes the values put into them; a missing setting
 * yields an empty text.
 */
#include "Online/OnlineSettings.h"

#include <cstdio>

#include "Engine/EngDebug.h"
#include "Engine/EngSettings.h"
#include "Online/Codec/GameAdsTable.h"

namespace {

// Indexed by OnlineSitePage, so the order must follow that enum.
const char* const kSitePaths[ONLINE_SITE_PAGES] = {"", "solitaire", "solitaire/forum", game_ad_pages_folder};

}  // namespace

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
    // Without a base, the path alone must not pass for an address. Trailing slashes are trimmed
    // next, so a base ending in / joined to /x gives one slash.
    if (base.empty()) return "";
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + (path ? path : "");
}

const char* OnlineSitePath(OnlineSitePage page)
{
    return page >= 0 && page < ONLINE_SITE_PAGES ? kSitePaths[page] : "";
}

std::string OnlineSiteUrl(OnlineSitePage page) { return OnlineSetting("WebSiteAddress") + "/" + OnlineSitePath(page); }

std::string OnlinePercentEncode(const std::string& text)
{
    std::string out;
    // Unsigned, so bytes above 127 print as two digits: é in UTF-8 becomes %C3%A9.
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
