// The maker's adverts: one row per program or edition that the other-games
// screen shows, each with its page on the maker's web site. The game and the
// maker's server share it, so every page the game opens is one the server
// has.
#pragma once
#include <string>

#include "Engine/EngTypes.h"

enum GameAdKind { GAME_AD_DESKTOP, GAME_AD_IPHONE, GAME_AD_IPAD, GAME_AD_ANDROID, GAME_AD_NONE };
enum { GAME_ADS_ROWS = 20, GAME_AD_UPDATER_VELLAMY = 11 };

struct GameAdRow {
    EngUInt8 include;
    const char* title;
    const char* name;  // the program's name: its picture files and page key
    const char* desc[4];
    GameAdKind kind;
    int updater;           // desktop programs: the updater's identifier
    const char* file;      // the download's file name on the maker's server
    EngUInt32 store_id;    // rows with a store number
};
extern const GameAdRow game_ad_rows[GAME_ADS_ROWS];

// The key of a row's page, "m_KEY.html": its name in small letters, "all"
// for a row of no program or a number out of range.
std::string GameAdPageKey(int row);
// The folder of the rows' pages on the maker's web site, after the site's
// "/": a row's page is this folder, "m_", its key and ".html".
extern const char game_ad_pages_folder[];
