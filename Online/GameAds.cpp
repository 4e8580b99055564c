/*
 * Steps through a ring of advert rows and turns the current row into pictures, addresses and a
 * download. One index selects the row that the text, links and buttons read, and SetCurrent copies
 * it into the bound variable. Moving the index leaves the loaded textures alone, so a screen that
 * changes advert has to call GameAdsCreateGraphics again with keep 0, after a picture callback has
 * been set. A download runs in two stages: the server's link is stored here first, then fetched
 * from a callback once the main loop has ended.
 */
#include "Online/GameAds.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngLinks.h"
#include "Engine/EngProgram.h"
#include "Engine/EngSettings.h"
#include "Engine/EngString.h"
#include "Engine/MWin/MWin.h"
#include "Engine/Render/EngTexture.h"
#include "Online/Codec/GameAdsTable.h"
#include "Online/OnlineSettings.h"

namespace {

const GameAdKind AD_DESKTOP = GAME_AD_DESKTOP, AD_IPHONE = GAME_AD_IPHONE, AD_IPAD = GAME_AD_IPAD,
                 AD_ANDROID = GAME_AD_ANDROID, AD_NONE = GAME_AD_NONE;
// The rows and updater numbers come from a table shared with other code, so a changed row count or
// a shifted Vellamy number stops the build instead of picking wrong rows.
static_assert((int)GAME_ADS_ROWS == (int)GAME_ADS_NUM && (int)GAME_AD_UPDATER_VELLAMY == (int)UPDATER_PROGRAM_VELLAMY,
              "the shared advert table is the screen's");

typedef GameAdRow GameAd;
// The rows as the screen uses them: the include flags change.
std::array<GameAd, GAME_ADS_NUM> game_ads = [] {
    std::array<GameAd, GAME_ADS_NUM> rows;
    // The copy reads exactly GAME_ADS_NUM rows, a length the assertion above ties to the shared
    // table.
    std::copy(game_ad_rows, game_ad_rows + GAME_ADS_NUM, rows.begin());
    return rows;
}();

// Stays within 0 to GAME_ADS_NUM - 1, because Cur indexes the rows with it unchecked.
int game_ads_cur_game_ad = 0;
// Borrowed, not owned: SetCurrent writes through it, so the owner must unbind it before the
// variable goes away.
int* game_ad_num_var = nullptr;
const char* (*game_ads_get_pic_filename_cb)(int, int) = nullptr;
// Both textures are owned here, and a null first texture means that nothing is loaded.
EngTexture* game_ads_tex1 = nullptr;  // made when first loaded
EngTexture* game_ads_tex2 = nullptr;
// Empty until a valid path has been set, which GameAdsHomePageCB checks before it opens a page.
char game_ads_path[401] = "";
char game_ads_from_prog[64] = "Unknown";
char game_ads_user_name[80] = "";
char game_ads_exit_going_online_if_windowed = 1;
// Shared by all calls of GameAdsGetPicFilenameCB, so a returned name lasts until the next
// successful call.
char game_ads_pic_name[128];
// Kept at file level because DownloadAfterExit takes no arguments and runs after GameAdsDownloadCB
// has returned.
std::string game_ads_download_link;

const GameAd& Cur() { return game_ads[game_ads_cur_game_ad]; }

// Does no range check: callers pass a row already checked or one that came from Step.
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
        // Adding GAME_ADS_NUM keeps the remainder from going negative: from row 0 with step -1
        // this is (0 - 1 + 20) % 20 = 19.
        n = (n + step + GAME_ADS_NUM) % GAME_ADS_NUM;
        if (game_ads[n].include) return n;
    }
    // Reached when no row is included. Twenty steps have then gone once round the ring, so a start
    // inside the table comes back to itself.
    return n;
}

// Tells the player why an action did nothing, when there is a toolkit.
void Tell(MWin* mwin, const ENG_CHAR* text)
{
    if (mwin && mwin->IsOn() && text) mwin->PopupMessage(text);
}

void DownloadAfterExit()
{
    if (!game_ads_download_link.empty()) UpdaterStartDownload(game_ads_download_link.c_str());
}

}  // namespace

void GameAdsSetupAdsToBeIncluded()
{
    // Excluded rows are passed over by Step: going forward from row 6 tries 7 and 8, then lands on
    // 9 if that is included. GameAdsSetCurGameAd can still select them directly.
    game_ads[7].include = game_ads[8].include = game_ads[10].include = 0;
}

void GameAdsSetGetPicFilenameCB(const char* (*cb)(int, int)) { game_ads_get_pic_filename_cb = cb; }

void GameAdsSetGameAdIntVariable(int* var)
{
    game_ad_num_var = var;
    // The variable's value wins over the current index. A value out of range becomes 0 and is
    // written back, since the binding is already in place.
    if (var) GameAdsSetCurGameAd(*var);
}

void GameAdsForgetGameAdIntVariable(const int* var)
{
    // Another variable may have been bound since, and that binding must survive the old owner's
    // clean-up.
    if (var && var == game_ad_num_var) game_ad_num_var = nullptr;
}

char GameAdsSetInternetLinksPath(const char* path, const char* from_prog, const char* user_name)
{
    const size_t n = path ? strlen(path) : 0;
    // The limits match the buffer, 400 characters and the terminating zero. The final slash is
    // required because page names are appended directly.
    if (n < 5 || n > 400 || path[n - 1] != '/') {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid path");
        return 0;
    }
    const size_t f = from_prog ? strlen(from_prog) : 0;
    if (f < 5 || f > 63) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid from prog");
        return 0;
    }
    // Nothing is stored until both required texts have passed, so a refused call leaves the
    // earlier values intact.
    EngSafeStrcpy(game_ads_path, path, sizeof(game_ads_path));
    EngSafeStrcpy(game_ads_from_prog, from_prog, sizeof(game_ads_from_prog));
    const size_t u = user_name ? strlen(user_name) : 0;
    // The user name is optional: a missing or overlong one is cleared and the call still succeeds.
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

// Unlike the version without arguments, this leaves the current advert unchanged and advances the
// caller's own counter, or just reports the next row when n is null.
int GameAdsGoToNextAdNum(int* n)
{
    // Any negative counter means before the first row, so the search begins at row 0. One past the
    // end is pulled back to 19 and wraps to 0 as well.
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
    // With keep set, whatever is loaded is reused, whichever advert it belongs to.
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
    // Asked for after the first picture has loaded, because the callback may reuse one name
    // buffer, as GameAdsGetPicFilenameCB does.
    const char* second = game_ads_get_pic_filename_cb(game_ads_cur_game_ad, 1);
    if (second) {
        game_ads_tex2 = new EngTexture;
        // The second picture is optional: if it fails to load, its pointer goes back to null and
        // the call still succeeds.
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
    // An iPad advert has one picture name for both numbers. Other kinds count from 1, so picture 0
    // of a row named Abc gives Abc1.jpg.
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
    // Static so that the returned pointer outlives the call; the next call that builds a link
    // replaces the text.
    static std::string link;
    if (!Cur().file) return nullptr;
    link = OnlineSetting("WebSiteAddress") + "/linux/downloads/" + Cur().file;
    return link.c_str();
}

const char* GameAdsGetDownloadLinkForCurrentAd() { return GameAdsGetMacDownloadLinkForCurrentAd(); }
const char* GameAdsGetPcDownloadLinkForCurrentAd() { return nullptr; }

char GameAdsGetUpdaterVarsForCurrentAd(UpdaterProgramName* id)
{
    // Other kinds have no updater program, and id is then left untouched.
    if (Cur().kind != AD_DESKTOP) return 0;
    if (id) *id = Cur().updater;
    return 1;
}

EngUInt32 GameAdsGetMacAppStoreIdForAd(int advert, char report)
{
    // A store id of 0 in the table means that the advert has none, the same value returned for a
    // bad number.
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
    // A row without a kind has no program to name, so the page is asked for with the key All.
    const char* key = game_ads_cur_game_ad < GAME_ADS_NUM && Cur().kind != AD_NONE ? Cur().name : "All";
    return base + "?from_prog=" + OnlinePercentEncode(game_ads_from_prog) + "&rec=" + OnlinePercentEncode(key) +
           "&user_name=" + OnlinePercentEncode(game_ads_user_name);
}

std::string GameAdsHomePageUrl()
{
    return std::string(game_ads_path) + "m_" + OnlinePercentEncode(GameAdPageKey(game_ads_cur_game_ad)) + ".html";
}

void GameAdsGoOnline(MWin* mwin, const char* url)
{
    VariousGoOnline(mwin, nullptr, url, 0, 0, 1, game_ads_exit_going_online_if_windowed);
}

// The tell-a-friend page and the download are the server's, the home pages
// the web site's: while the settings name no real host (the example host
// the game comes with), the player is told they are not configured, and no
// browser opens on a page that cannot load.
void GameAdsTellAFriendCB(MWin* mwin)
{
    if (!OnlineServerConfigured()) {
        Tell(mwin, VariousNotConfiguredText());
        return;
    }
    const std::string url = GameAdsTellAFriendUrl();
    // The address is empty when the server setting is missing, and then no page is opened.
    if (!url.empty()) GameAdsGoOnline(mwin, url.c_str());
}

void GameAdsHomePageCB(MWin* mwin)
{
    if (!EngSettingsAddressConfigured("WebSiteAddress")) {
        Tell(mwin, VariousNotConfiguredText());
        return;
    }
    if (!game_ads_path[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid path");
        return;
    }
    GameAdsGoOnline(mwin, GameAdsHomePageUrl().c_str());
}

char GameAdsDownloadCB(MWin* mwin)
{
    UpdaterProgramName id = 0;
    // Checked before anything is asked of the server, so an advert that is not a desktop program
    // returns 0 without a message.
    if (!GameAdsGetUpdaterVarsForCurrentAd(&id)) return 0;
    if (!OnlineServerConfigured()) {
        Tell(mwin, VariousNotConfiguredText());
        return 0;
    }
    // The server names the download and its sum, as for a version check.
    if (!UpdaterSetupUrl(id, 0.0f, 0)) return 0;
    const char read = UpdaterReadURL(UpdaterGetRequest(), 0);
    // A failed read with an empty reply counts as no connection. A failed read that did bring text
    // falls through to the next check, which logs the start of it.
    if (!read && !UpdaterGetReply()[0]) {
        Tell(mwin, EngLanguagesGetStringIfExists("Publish_CouldNotConnect", "Could not connect to Brackwen."));
        return 0;
    }
    // Both the link and the sum must be present before the game is told to quit.
    if (!read || !UpdaterGetLink()[0] || !UpdaterGetSha256()[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No download named in <%.80s>", UpdaterGetReply());
        Tell(mwin,
             EngLanguagesGetStringIfExists("Publish_CouldNotGetInfo", "Could not get information from Brackwen."));
        return 0;
    }
    game_ads_download_link = UpdaterGetLink();
    if (eng_main_program) {
        // The callback is set before the loop is told to quit, so it is in place when the program
        // ends. Without a main program there is nothing to wait for and the download starts at
        // once.
        eng_main_program->SetAfterExitCB(DownloadAfterExit);
        eng_main_program->QuitMainLoop();
    } else {
        DownloadAfterExit();
    }
    return 1;
}
