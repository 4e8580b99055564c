/*
 * Holds the fixed advert rows and turns a row number into the key of that row's web page. The row
 * number is simply the index in the table, so moving a row changes which program a number stands
 * for. The key comes from the name and not the title, which several editions share. Nothing is
 * changed at run time; callers get the key as their own string.
 */
#include "Online/Codec/GameAdsTable.h"

#include <cctype>

// All GAME_ADS_ROWS rows must be written out. A row left out at the end would be zero-filled,
// which makes it a desktop row with a null name, and GameAdPageKey would then build a string from
// null. Phone, tablet and Android rows carry updater 0 and no file.
const GameAdRow game_ad_rows[GAME_ADS_ROWS] = {
    {1, "TARNWICK", "Tarnwick", {"A quiet village of tile puzzles.", "Over 200 layouts to clear.", "", ""}, GAME_AD_DESKTOP, 1, "Tarnwick.tar.xz", 0},
    {1, "HARROWGATE", "Harrowgate", {"Guide the carts through the old mine.", "", "", ""}, GAME_AD_DESKTOP, 2, "Harrowgate.tar.xz", 0},
    {1, "LANTERNS", "Lanterns", {"Light every lantern on the river.", "", "", ""}, GAME_AD_DESKTOP, 3, "Lanterns.tar.xz", 0},
    {1, "MOSSBANK", "Mossbank", {"Word games in a garden of letters.", "", "", ""}, GAME_AD_DESKTOP, 4, "Mossbank.tar.xz", 0},
    {1, "QUILLON", "Quillon", {"Chess puzzles for every level.", "", "", ""}, GAME_AD_DESKTOP, 5, "Quillon.tar.xz", 0},
    {1, "ROOKERY", "Rookery", {"Mahjong tiles on three-dimensional towers.", "", "", ""}, GAME_AD_DESKTOP, 6, "Rookery.tar.xz", 601},
    {1, "SALTMARSH", "Saltmarsh", {"Sail the marsh and match the tides.", "", "", ""}, GAME_AD_DESKTOP, 7, "Saltmarsh.tar.xz", 0},
    {1, "VELLAMY", "VellamyPhone", {"The solitaires in your pocket.", "", "", ""}, GAME_AD_IPHONE, 0, nullptr, 0},
    {1, "VELLAMY", "VellamyPad", {"The solitaires on a large touch screen.", "", "", ""}, GAME_AD_IPAD, 0, nullptr, 0},
    {1, "THIMBLE", "Thimble", {"Sewing patterns as logic puzzles.", "", "", ""}, GAME_AD_DESKTOP, 8, "Thimble.tar.xz", 602},
    {1, "TARNWICK", "TarnwickPhone", {"Tile puzzles on the go.", "", "", ""}, GAME_AD_IPHONE, 0, nullptr, 0},
    {1, "UNDERHILL", "Underhill", {"Dig, build and trade under the hill.", "", "", ""}, GAME_AD_DESKTOP, 9, "Underhill.tar.xz", 0},
    // This game itself: never advertised to its own players.
    {0, "VELLAMY", "Vellamy", {"Solitaires on a three-dimensional table.", "", "", ""}, GAME_AD_DESKTOP, GAME_AD_UPDATER_VELLAMY, "Vellamy.tar.xz", 603},
    {1, "ROOKERY", "RookeryPhone", {"Mahjong towers for your phone.", "", "", ""}, GAME_AD_IPHONE, 0, nullptr, 0},
    {1, "ROOKERY", "RookeryPad", {"Mahjong towers for your tablet.", "", "", ""}, GAME_AD_IPAD, 0, nullptr, 0},
    {1, "VELLAMY", "VellamyDroid", {"The solitaires on Android.", "", "", ""}, GAME_AD_ANDROID, 0, nullptr, 0},
    {1, "WICKERBY", "Wickerby", {"Weave baskets, then a whole town.", "", "", ""}, GAME_AD_DESKTOP, 10, "Wickerby.tar.xz", 0},
    {1, "ASHCOMBE", "Ashcombe", {"Twelve card games by the fire.", "", "", ""}, GAME_AD_DESKTOP, 12, "Ashcombe.tar.xz", 604},
    {1, "BRINDLE", "Brindle", {"Herd the sheep home before dark.", "", "", ""}, GAME_AD_DESKTOP, 13, "Brindle.tar.xz", 0},
    {0, "", "", {"", "", "", ""}, GAME_AD_NONE, 0, nullptr, 0},
};

// A const at namespace scope is private to its source file by default; the extern declaration in
// the header is what makes this one visible elsewhere.
const char game_ad_pages_folder[] = "solitaire/iga/";

std::string GameAdPageKey(int row)
{
    // The range is tested before the row is read. Rows -1 and 20 give "all", and so does row 19,
    // the closing row of no program.
    if (row < 0 || row >= GAME_ADS_ROWS || game_ad_rows[row].kind == GAME_AD_NONE) return "all";
    // Works on a copy, so the table's name keeps its capitals: row 7, VellamyPhone, gives
    // vellamyphone. The include flag plays no part, so row 12 still gets its own key.
    std::string key = game_ad_rows[row].name;
    for (char& c : key) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return key;
}
