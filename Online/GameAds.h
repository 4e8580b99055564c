// The adverts of the maker's other programs and of this game's other
// editions, one at a time: the advert table, the current advert (kept in a
// bound player variable), its two pictures, and what its buttons do: open
// the program's page or the tell-a-friend page in the web browser, or
// download the program (the server's link and sum, through the updater).
// Opening a page or starting a download ends the game first.
#pragma once
#include <string>

#include "Online/Updater.h"

class EngTexture;
class MWin;

enum { GAME_ADS_NUM = 20 };

void GameAdsSetupAdsToBeIncluded();
void GameAdsSetGetPicFilenameCB(const char* (*cb)(int advert, int picture));
void GameAdsSetGameAdIntVariable(int* var);
// Unbinds the variable when it is the one bound (its owner is going away).
void GameAdsForgetGameAdIntVariable(const int* var);
char GameAdsSetInternetLinksPath(const char* path, const char* from_prog, const char* user_name);
void GameAdsExitGoingOnlineIfWindowed(char on);
int GameAdsGetCurGameAd();
void GameAdsSetCurGameAd(int n);
void GameAdsGoToPrevAdNum();
void GameAdsGoToNextAdNum();
int GameAdsGoToNextAdNum(int* n);
char GameAdsIsIncluded(int n);

const char* GameAdsGetTitle();
const char* GameAdsGetDescription(int line);
EngTexture* GameAdsGetAdTex1P();
EngTexture* GameAdsGetAdTex2P();
void GameAdsDestroyGraphics();
char GameAdsCreateGraphics(char keep);
const char* GameAdsGetPicFilenameCB(int advert, int picture);

char GameAdsIsCurrentAdAnIOSApp();
char GameAdsIsCurrentAdAnIPhoneApp();
char GameAdsIsCurrentAdAnIPadApp();
char GameAdsIsCurrentAdAnAndroidApp();
const char* GameAdsGetMacDownloadLinkForCurrentAd();
const char* GameAdsGetDownloadLinkForCurrentAd();
const char* GameAdsGetPcDownloadLinkForCurrentAd();
char GameAdsGetUpdaterVarsForCurrentAd(UpdaterProgramName* id);
EngUInt32 GameAdsGetMacAppStoreIdForAd(int advert, char report);
EngUInt32 GameAdsGetMacAppStoreIdForCurrentAd(char report);
void GameAdsShowIOSAppStorePopupCB(MWin* mwin);

// The address each action opens (for the screen and the tests).
std::string GameAdsTellAFriendUrl();
std::string GameAdsHomePageUrl();
// Opens the page; a page the desktop cannot open is told in the toolkit.
void GameAdsGoOnline(MWin* mwin, const char* url);
// Tell A Friend and Home Page open their pages; while the server or the web
// site is not configured (EngSettingsAddressConfigured), the toolkit given
// says so instead.
void GameAdsTellAFriendCB(MWin* mwin);
void GameAdsHomePageCB(MWin* mwin);
// Asks the server for the program's download and its sum; 1 when the
// download will run once the game has ended. Otherwise the toolkit given
// tells the player why: no server configured, the server not reached, or
// no download named in its answer.
char GameAdsDownloadCB(MWin* mwin);
