// The ids of the game's screens. Main screens have small numbers; the screens
// of the player, module and deck sets have four-character ids packed with the
// first character in the most significant byte ('uUSR' is 0x75555352). The
// first character names the set: u players, m modules, c card decks.
#pragma once
#include "Engine/MWin/MWinTypes.h"

constexpr euint ScreenIdFromChars(char a, char b, char c, char d) {
    return ((euint)(unsigned char)a << 24) | ((euint)(unsigned char)b << 16) | ((euint)(unsigned char)c << 8) |
           (euint)(unsigned char)d;
}

enum : euint {
    SCREEN_MAIN = 1,
    SCREEN_ABOUT = 2,
    SCREEN_GAME = 3,
    SCREEN_SCORES = 4,
    SCREEN_STATS = 5,  // its controller exists but is never registered
    SCREEN_OPTIONS = 6,
    SCREEN_PAUSE = 7,
    SCREEN_HELP = 8,
    SCREEN_GENERAL = 9,
    SCREEN_DISPLAY = 10,
    SCREEN_STARTUP = 11,
    SCREEN_KEYS = 12,
    SCREEN_POPUP = 13,
    SCREEN_FRIENDS = 14,
    SCREEN_FRIENDS_LIST = 15,
    SCREEN_GAME_OVER = 16,
    SCREEN_IN_GAME = 17,
    SCREEN_VIDEOS = 19,
    SCREEN_PLAYER = 20,
    SCREEN_GAME_ADS = 32,
    SCREEN_RECOMMEND = 33,
    // One past the highest main screen id: SolScreens keeps one controller
    // pointer per id below it.
    SCREEN_NUM_MAIN = 34,

    SCREEN_USERS = ScreenIdFromChars('u', 'U', 'S', 'R'),
    SCREEN_USER_LOAD = ScreenIdFromChars('u', 'L', 'O', 'D'),
    SCREEN_USER_NEW = ScreenIdFromChars('u', 'N', 'E', 'W'),
    SCREEN_COUNTRY = ScreenIdFromChars('u', 'C', 'T', 'Y'),

    SCREEN_CAMERAS = ScreenIdFromChars('m', 'C', 'A', 'M'),
    SCREEN_SETS_EDIT = ScreenIdFromChars('m', 'S', 'E', 'D'),
    SCREEN_SYSTEM = ScreenIdFromChars('m', 'S', 'Y', 'S'),
    SCREEN_LIGHTS = ScreenIdFromChars('m', 'L', 'I', 'G'),
    SCREEN_SETS = ScreenIdFromChars('m', 'S', 'E', 'T'),

    SCREEN_DECKS = ScreenIdFromChars('c', 'D', 'E', 'K'),
    SCREEN_DECK_GEN = ScreenIdFromChars('c', 'D', 'G', 'N'),
    SCREEN_PRINT = ScreenIdFromChars('c', 'P', 'R', 'T'),
    SCREEN_PUBLISH = ScreenIdFromChars('c', 'P', 'U', 'B'),
};
static_assert(SCREEN_USERS == 0x75555352u, "first character most significant");
