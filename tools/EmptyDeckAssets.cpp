// The starting files of a player's new deck ("Elements/Element Empty"): a
// settings file that chooses the standard pictures for every element, so a
// new deck looks like the standard one until the player changes a part, and
// seven plain white element pictures the player paints over in a picture
// editor once he switches that element to the deck's own picture.
#include <string>

#include "tools/AssetRegistry.h"
#include "tools/DeckArt.h"

using namespace deckart;

namespace {

const char kSettings[] =
    "MCG_FADE_LEVEL: 0.000000\r\n"
    "MCG_USE_BASE_COL: 0\r\n"
    "MCG_BASE_COL: 1.000 1.000 1.000\r\n"
    "MCG_COURT_CARDS_MIRRORED: 0\r\n"
    "MCG_COURT_CARDS_WIDTH: 0.500\r\n"
    "MCG_COURT_CARDS_HEIGHT: 0.742\r\n"
    "MCG_COURT_CARDS_TRANS: 0\r\n"
    "MCG_ADD_PIPS_TO_COURT_CARDS: 1\r\n"
    "MCG_COURT_PIPS_X: 0.100\r\n"
    "MCG_COURT_PIPS_Y: 0.100\r\n"
    "MCG_COURT_PIPS_W: 1.000\r\n"
    "MCG_COURT_PIPS_H: 1.000\r\n"
    "MCG_HEARTS_COL: 1.000 0.000 0.000\r\n"
    "MCG_SPADES_COL: 0.000 0.000 0.000\r\n"
    "MCG_DIAMONDS_COL: 1.000 0.000 0.000\r\n"
    "MCG_CLUBS_COL: 0.000 0.000 0.000\r\n"
    "MCG_SUITS_TRANS: 0\r\n"
    "MCG_SUITS_NO_COLOURS: 0\r\n"
    "MCG_RANKS_ON: 1\r\n"
    "MCG_RANK_X: 0.100\r\n"
    "MCG_RANK_Y: 0.050\r\n"
    "MCG_RANK_W: 1.000\r\n"
    "MCG_RANK_H: 1.000\r\n"
    "MCG_RANK_TRANS: 0\r\n"
    "MCG_MAIN_PIPS_ON: 1\r\n"
    "MCG_MAIN_PIP_W: 1.000\r\n"
    "MCG_MAIN_PIP_H: 1.000\r\n"
    "MCG_MAIN_PIPS_W: 0.850\r\n"
    "MCG_MAIN_PIPS_H: 1.000\r\n"
    "MCG_SIDE_PIPS_ON: 2\r\n"
    "MCG_SIDE_PIPS_X: 0.160\r\n"
    "MCG_SIDE_PIPS_Y: 0.150\r\n"
    "MCG_SIDE_PIPS_W: 1.000\r\n"
    "MCG_SIDE_PIPS_H: 1.000\r\n"
    "DG_BASE_TYPE: 0\r\n"
    "DG_SUITS_TYPE: 0\r\n"
    "DG_RANKS_TYPE: 0\r\n"
    "DG_ACES_TYPE: 0\r\n"
    "DG_KINGS_TYPE: 0\r\n"
    "DG_QUEENS_TYPE: 0\r\n"
    "DG_JACKS_TYPE: 0\r\n"
    "DG_DEFAULT_SHAPE_STR: Normal\r\n"
    "DG_DEFAULT_BASE_STR: Plain\r\n"
    "DG_DEFAULT_SUITS_STR: Type 1\r\n"
    "DG_DEFAULT_RANKS_STR: Type 1\r\n"
    "DG_DEFAULT_ACES_STR: Use Suits\r\n"
    "DG_DEFAULT_JACKS_STR: Classic\r\n"
    "DG_DEFAULT_QUEENS_STR: Classic\r\n"
    "DG_DEFAULT_KINGS_STR: Classic\r\n"
    "DG_ACES_HAVE_CENTER_PIP: 1\r\n";

// Sizes follow the standard elements' layouts: a card-shaped base and court
// pictures, the suits and ranks as square grids, the aces one card each.
struct EmptyDeckAssetsPicture {
    const char* name;
    int w, h;
};
const EmptyDeckAssetsPicture kPictures[] = {{"Base", 256, 384}, {"Suits", 256, 256},  {"Ranks", 256, 256}, {"Aces", 256, 384},
                             {"Kings", 256, 384}, {"Queens", 256, 384}, {"Jacks", 256, 384}};

bool WriteEmptyDeck(const std::string& out)
{
    std::string dir = out + "/Elements/Element Empty";
    if (!assets::MakeFolders(dir)) return false;
    if (!assets::WriteFileAtomic(dir + "/Settings.dat", kSettings, sizeof(kSettings) - 1)) return false;
    for (const EmptyDeckAssetsPicture& p : kPictures)
        if (!WriteJpeg(dir + "/" + p.name + ".jpg", Canvas(p.w, p.h, {1, 1, 1, 1}), 90)) return false;
    return true;
}

}  // namespace

VELLAMY_ASSET_STEP("empty deck elements", WriteEmptyDeck);
