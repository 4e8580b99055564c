#include "Online/GameAds.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngLinks.h"
#include "Engine/EngProgram.h"
#include "Engine/EngString.h"
#include "Engine/MWin/MWin.h"
#include "Engine/Render/EngTexture.h"
#include "Online/OnlineSettings.h"

namespace {

enum AdKind { AD_DESKTOP, AD_IPHONE, AD_IPAD, AD_ANDROID, AD_NONE };

struct GameAd {
    EngUInt8 include;
    const char* title;
    const char* name;      // the program's name: its picture files and page key
    const char* desc[4];
    AdKind kind;
    UpdaterProgramName updater;  // desktop programs
    const char* file;            // the download's file name on the maker's server
    EngUInt32 store_id;          // rows with a store number
};

GameAd game_ads[GAME_ADS_NUM] = {
    {1, "TARNWICK", "Tarnwick", {"A quiet village of tile puzzles.", "Over 200 layouts to clear.", "", ""}, AD_DESKTOP, 1, "Tarnwick.tar.xz", 0},
    {1, "HARROWGATE", "Harrowgate", {"Guide the carts through the old mine.", "", "", ""}, AD_DESKTOP, 2, "Harrowgate.tar.xz", 0},
    {1, "LANTERNS", "Lanterns", {"Light every lantern on the river.", "", "", ""}, AD_DESKTOP, 3, "Lanterns.tar.xz", 0},
    {1, "MOSSBANK", "Mossbank", {"Word games in a garden of letters.", "", "", ""}, AD_DESKTOP, 4, "Mossbank.tar.xz", 0},
    {1, "QUILLON", "Quillon", {"Chess puzzles for every level.", "", "", ""}, AD_DESKTOP, 5, "Quillon.tar.xz", 0},
    {1, "ROOKERY", "Rookery", {"Mahjong tiles on three-dimensional towers.", "", "", ""}, AD_DESKTOP, 6, "Rookery.tar.xz", 601},
    {1, "SALTMARSH", "Saltmarsh", {"Sail the marsh and match the tides.", "", "", ""}, AD_DESKTOP, 7, "Saltmarsh.tar.xz", 0},
    {1, "VELLAMY", "VellamyPhone", {"The solitaires in your pocket.", "", "", ""}, AD_IPHONE, 0, nullptr, 0},
    {1, "VELLAMY", "VellamyPad", {"The solitaires on a large touch screen.", "", "", ""}, AD_IPAD, 0, nullptr, 0},
    {1, "THIMBLE", "Thimble", {"Sewing patterns as logic puzzles.", "", "", ""}, AD_DESKTOP, 8, "Thimble.tar.xz", 602},
    {1, "TARNWICK", "TarnwickPhone", {"Tile puzzles on the go.", "", "", ""}, AD_IPHONE, 0, nullptr, 0},
    {1, "UNDERHILL", "Underhill", {"Dig, build and trade under the hill.", "", "", ""}, AD_DESKTOP, 9, "Underhill.tar.xz", 0},
    // This game itself: never advertised to its own players.
    {0, "VELLAMY", "Vellamy", {"87 solitaires on a three-dimensional table.", "", "", ""}, AD_DESKTOP, UPDATER_PROGRAM_VELLAMY, "Vellamy.tar.xz", 603},
    {1, "ROOKERY", "RookeryPhone", {"Mahjong towers for your phone.", "", "", ""}, AD_IPHONE, 0, nullptr, 0},
    {1, "ROOKERY", "RookeryPad", {"Mahjong towers for your tablet.", "", "", ""}, AD_IPAD, 0, nullptr, 0},
    {1, "VELLAMY", "VellamyDroid", {"The solitaires on Android.", "", "", ""}, AD_ANDROID, 0, nullptr, 0},
    {1, "WICKERBY", "Wickerby", {"Weave baskets, then a whole town.", "", "", ""}, AD_DESKTOP, 10, "Wickerby.tar.xz", 0},
    {1, "ASHCOMBE", "Ashcombe", {"Twelve card games by the fire.", "", "", ""}, AD_DESKTOP, 12, "Ashcombe.tar.xz", 604},
    {1, "BRINDLE", "Brindle", {"Herd the sheep home before dark.", "", "", ""}, AD_DESKTOP, 13, "Brindle.tar.xz", 0},
    {0, "", "", {"", "", "", ""}, AD_NONE, 0, nullptr, 0},
};

int game_ads_cur_game_ad = 0;
int* game_ad_num_var = nullptr;
const char* (*game_ads_get_pic_filename_cb)(int, int) = nullptr;
EngTexture* game_ads_tex1 = nullptr;  // made when first loaded
EngTexture* game_ads_tex2 = nullptr;
char game_ads_path[401] = "";
char game_ads_from_prog[64] = "Unknown";
char game_ads_user_name[80] = "";
char game_ads_exit_going_online_if_windowed = 1;
char game_ads_pic_name[128];
std::string game_ads_download_link;

const GameAd& Cur() { return game_ads[game_ads_cur_game_ad]; }

void SetCurrent(int n)
{
    game_ads_cur_game_ad = n;
    if (game_ad_num_var) *game_ad_num_var = n;
}

// Steps from a row while the rows are excluded, at most 20 steps.
int Step(int from, int step)
{
    int n = from;
    for (int i = 0; i < GAME_ADS_NUM; i++) {
        n = (n + step + GAME_ADS_NUM) % GAME_ADS_NUM;
        if (game_ads[n].include) return n;
    }
    return n;
}

void DownloadAfterExit()
{
    if (!game_ads_download_link.empty()) UpdaterStartDownload(game_ads_download_link.c_str());
}

}  // namespace

void GameAdsSetupAdsToBeIncluded()
{
    game_ads[7].include = game_ads[8].include = game_ads[10].include = 0;
}

void GameAdsSetGetPicFilenameCB(const char* (*cb)(int, int)) { game_ads_get_pic_filename_cb = cb; }

void GameAdsSetGameAdIntVariable(int* var)
{
    game_ad_num_var = var;
    if (var) GameAdsSetCurGameAd(*var);
}

void GameAdsForgetGameAdIntVariable(const int* var)
{
    if (var && var == game_ad_num_var) game_ad_num_var = nullptr;
}

char GameAdsSetInternetLinksPath(const char* path, const char* from_prog, const char* user_name)
{
    const size_t n = path ? strlen(path) : 0;
    if (n < 5 || n > 400 || path[n - 1] != '/') {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid path");
        return 0;
    }
    const size_t f = from_prog ? strlen(from_prog) : 0;
    if (f < 5 || f > 63) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid from prog");
        return 0;
    }
    EngSafeStrcpy(game_ads_path, path, sizeof(game_ads_path));
    EngSafeStrcpy(game_ads_from_prog, from_prog, sizeof(game_ads_from_prog));
    const size_t u = user_name ? strlen(user_name) : 0;
    if (u >= 1 && u <= 79) EngSafeStrcpy(game_ads_user_name, user_name, sizeof(game_ads_user_name));
    else game_ads_user_name[0] = 0;
    return 1;
}

void GameAdsExitGoingOnlineIfWindowed(char on) { game_ads_exit_going_online_if_windowed = on; }
int GameAdsGetCurGameAd() { return game_ads_cur_game_ad; }

void GameAdsSetCurGameAd(int n)
{
    if (n < 0 || n >= GAME_ADS_NUM) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid ad num %d", n);
        n = 0;
    }
    SetCurrent(n);
}

void GameAdsGoToPrevAdNum() { SetCurrent(Step(game_ads_cur_game_ad, -1)); }
void GameAdsGoToNextAdNum() { SetCurrent(Step(game_ads_cur_game_ad, 1)); }

int GameAdsGoToNextAdNum(int* n)
{
    int from = n ? (*n < 0 ? -1 : *n) : game_ads_cur_game_ad;
    if (from >= GAME_ADS_NUM) from = GAME_ADS_NUM - 1;
    const int next = Step(from, 1);
    if (n) *n = next;
    return next;
}

char GameAdsIsIncluded(int n) { return n >= 0 && n < GAME_ADS_NUM && game_ads[n].include; }
const char* GameAdsGetTitle() { return Cur().title; }
const char* GameAdsGetDescription(int line) { return line >= 0 && line < 4 ? Cur().desc[line] : ""; }
EngTexture* GameAdsGetAdTex1P() { return game_ads_tex1; }
EngTexture* GameAdsGetAdTex2P() { return game_ads_tex2; }

void GameAdsDestroyGraphics()
{
    delete game_ads_tex1;
    delete game_ads_tex2;
    game_ads_tex1 = game_ads_tex2 = nullptr;
}

char GameAdsCreateGraphics(char keep)
{
    if (keep && game_ads_tex1) return 1;
    GameAdsDestroyGraphics();
    if (!game_ads_get_pic_filename_cb) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No pic filename callback specified");
        return 0;
    }
    const char* first = game_ads_get_pic_filename_cb(game_ads_cur_game_ad, 0);
    if (!first) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No pic filename for pic %d:%d", game_ads_cur_game_ad, 0);
        return 0;
    }
    game_ads_tex1 = new EngTexture;
    if (!game_ads_tex1->LoadFromFile(first, 0, 0)) {
        GameAdsDestroyGraphics();
        return 0;
    }
    const char* second = game_ads_get_pic_filename_cb(game_ads_cur_game_ad, 1);
    if (second) {
        game_ads_tex2 = new EngTexture;
        if (!game_ads_tex2->LoadFromFile(second, 0, 0)) {
            delete game_ads_tex2;
            game_ads_tex2 = nullptr;
        }
    }
    return 1;
}

const char* GameAdsGetPicFilenameCB(int advert, int picture)
{
    if (advert < 0 || advert >= GAME_ADS_NUM || picture < 0 || picture > 1 || game_ads[advert].kind == AD_NONE) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unsuppored ad/pic [%d:%d]", advert, picture);
        return nullptr;
    }
    if (game_ads[advert].kind == AD_IPAD)
        snprintf(game_ads_pic_name, sizeof(game_ads_pic_name), "%sIPad.jpg", game_ads[advert].name);
    else
        snprintf(game_ads_pic_name, sizeof(game_ads_pic_name), "%s%d.jpg", game_ads[advert].name, picture + 1);
    return game_ads_pic_name;
}

char GameAdsIsCurrentAdAnIOSApp() { return Cur().kind == AD_IPHONE || Cur().kind == AD_IPAD; }
char GameAdsIsCurrentAdAnIPhoneApp() { return Cur().kind == AD_IPHONE; }
char GameAdsIsCurrentAdAnIPadApp() { return Cur().kind == AD_IPAD; }
char GameAdsIsCurrentAdAnAndroidApp() { return Cur().kind == AD_ANDROID; }

const char* GameAdsGetMacDownloadLinkForCurrentAd()
{
    static std::string link;
    if (!Cur().file) return nullptr;
    link = OnlineSetting("WebSiteAddress") + "/linux/downloads/" + Cur().file;
    return link.c_str();
}

const char* GameAdsGetDownloadLinkForCurrentAd() { return GameAdsGetMacDownloadLinkForCurrentAd(); }
const char* GameAdsGetPcDownloadLinkForCurrentAd() { return nullptr; }

char GameAdsGetUpdaterVarsForCurrentAd(UpdaterProgramName* id)
{
    if (Cur().kind != AD_DESKTOP) return 0;
    if (id) *id = Cur().updater;
    return 1;
}

EngUInt32 GameAdsGetMacAppStoreIdForAd(int advert, char report)
{
    if (advert >= 0 && advert < GAME_ADS_NUM && game_ads[advert].store_id) return game_ads[advert].store_id;
    if (report) DebugErrorAlt(__PRETTY_FUNCTION__, "No id for ad %d", advert);
    return 0;
}

EngUInt32 GameAdsGetMacAppStoreIdForCurrentAd(char report)
{
    return GameAdsGetMacAppStoreIdForAd(game_ads_cur_game_ad, report);
}

void GameAdsShowIOSAppStorePopupCB(MWin* mwin)
{
    if (!mwin) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No mwinp");
        return;
    }
    if (!mwin->IsOn() || mwin->PopupIsOn()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Popup is already on");
        return;
    }
    mwin->PopupMessage(GameAdsIsCurrentAdAnIPadApp()
                           ? "Search the App Store on your iPad for \"Brackwen\" (one word) to get this game."
                           : "Search the App Store on your iPhone for \"Brackwen\" (one word) to get this game.");
}

std::string GameAdsTellAFriendUrl()
{
    const std::string base = OnlineServerUrl("/cgi-bin/common/friend/ShowTellAFriend.cgi");
    if (base.empty()) return "";
    const char* key = game_ads_cur_game_ad < GAME_ADS_NUM && Cur().kind != AD_NONE ? Cur().name : "All";
    return base + "?from_prog=" + OnlinePercentEncode(game_ads_from_prog) + "&rec=" + OnlinePercentEncode(key) +
           "&user_name=" + OnlinePercentEncode(game_ads_user_name);
}

std::string GameAdsHomePageUrl()
{
    std::string key = game_ads_cur_game_ad > 19 || Cur().kind == AD_NONE ? "all" : Cur().name;
    for (char& c : key) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return std::string(game_ads_path) + "m_" + OnlinePercentEncode(key) + ".html";
}

void GameAdsGoOnline(const char* url)
{
    VariousGoOnline(nullptr, nullptr, url, 0, 0, 1, game_ads_exit_going_online_if_windowed);
}

void GameAdsTellAFriendCB()
{
    const std::string url = GameAdsTellAFriendUrl();
    if (!url.empty()) GameAdsGoOnline(url.c_str());
}

void GameAdsHomePageCB()
{
    if (!game_ads_path[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid path");
        return;
    }
    GameAdsGoOnline(GameAdsHomePageUrl().c_str());
}

char GameAdsDownloadCB()
{
    UpdaterProgramName id = 0;
    if (!GameAdsGetUpdaterVarsForCurrentAd(&id)) return 0;
    // The server names the download and its sum, as for a version check.
    if (!UpdaterSetupUrl(id, 0.0f, 0) || !UpdaterReadURL(UpdaterGetRequest(), 0) || !UpdaterGetLink()[0] ||
        !UpdaterGetSha256()[0])
        return 0;
    game_ads_download_link = UpdaterGetLink();
    if (eng_main_program) {
        eng_main_program->SetAfterExitCB(DownloadAfterExit);
        eng_main_program->QuitMainLoop();
    } else {
        DownloadAfterExit();
    }
    return 1;
}
