// Where the online services go: the maker's server and the other hosts are
// settings of Resources/Settings.txt (EngSettings.h), never literals, so that
// the tests point them at loopback.
//
// Keys:
//   ServerAddress        scheme and host of the maker's web server
//   WebSiteAddress       scheme and host of the maker's web site
//   DeckUploadAddress    ftp:// address of the deck publishing folder, ending in '/'
//   DeckUploadUser       the upload account's user name
//   DeckUploadPassword   its password
//   FacebookGraphAddress the social network's Graph API (scheme and host)
//   FacebookWebAddress   its log-in and dialog pages (scheme and host)
//   FacebookAppId        the game's application id there
//   VersionCheck         1 runs the weekly version check, 0 switches it off
#pragma once
#include <string>

// The setting's value, or an empty text (logged) when it is missing.
std::string OnlineSetting(const char* key);
// 1 when ServerAddress names a real host (EngSettingsAddressConfigured):
// while it does not, the services that ask the server are skipped quietly
// or tell the player that asked for them that they are not configured.
char OnlineServerConfigured();
// The server's base address followed by path; empty when there is no base.
std::string OnlineServerUrl(const char* path);
// The pages of the maker's web site (WebSiteAddress) the game opens in the
// desktop's web browser: the site's own (the main menu's title), the game's
// home page and its forums (the About screen), and the folder of the
// adverts' pages (the other-games screen; the maker's server serves these).
enum OnlineSitePage {
    ONLINE_SITE_TITLE,
    ONLINE_SITE_HOME_PAGE,
    ONLINE_SITE_FORUMS,
    ONLINE_SITE_ADVERTS,
    ONLINE_SITE_PAGES
};
// The page's path after the site's address and "/": "" for the site's own
// page, a folder ending in "/" for the adverts'.
const char* OnlineSitePath(OnlineSitePage page);
// The site's address, "/" and the page's path.
std::string OnlineSiteUrl(OnlineSitePage page);
// Percent-encoding of every byte but letters, digits and "-_.~" (a blank
// becomes %20), for values placed in a query or a path.
std::string OnlinePercentEncode(const std::string& text);
