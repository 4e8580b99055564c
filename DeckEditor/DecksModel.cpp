// The Card Decks screen's model.
#include "DeckEditor/DecksModel.h"

#include <cstring>

#include "Cards/Cards.h"
#include "DeckEditor/DeckGen.h"
#include "Engine/EngFile.h"

// Works out what the Card Decks screen shows without touching its controls: areas for the backs
// page, which buttons are allowed, which file a back comes from and what the edit buttons say.
// DecksCC passes in areas and settings and applies the results. Only DecksStoreChosenBack changes
// anything, the path of one slot.
const char decks_preview_cards[DECKS_NUM_PREVIEW_CARDS][3] = {"as", "3d", "5h", "tc", "jd", "qh", "ks"};

DecksBackLayout DecksLayoutCardBacks(const DecksRect& bg, const DecksRect& set)
{
    DecksBackLayout l;
    // The gap between "Bg" and "Set" serves as the margin everywhere. With the screen's own rows
    // it is 93 - 84 = 9, giving a panel at 78, 129 of 484 x 258.
    const float m = set.y - bg.y;
    l.panel = {bg.x + m, bg.y + 2 * m + set.h, bg.w - 2 * m, bg.h - 3 * m - set.h};
    // Eight columns and four rows, each card 5 less than its cell: (484 - 18) / 8 - 5 = 53.25 wide
    // and (258 - 18) / 4 - 5 = 55 high.
    const float cw = (l.panel.w - 2 * m) / 8 - 5, ch = (l.panel.h - 2 * m) / 4 - 5;
    for (int i = 0; i < DECKS_NUM_BACK_SLOTS; i++) {
        const int col = i % 8, row = i / 8;
        l.cards[i] = {l.panel.x + m + 2.5f + col * (cw + 5), l.panel.y + m + 2.5f + row * (ch + 5), cw, ch};
    }
    for (int i = 0; i < DECKS_NUM_BUILT_IN_BACKS; i++) {
        const DecksRect& c = l.cards[i + DECKS_NUM_BUILT_IN_BACKS];
        const float side = cw / 3;
        // A square in the card's lower right corner, a third of its width.
        l.edits[i] = {c.x + cw - side, c.y + ch - side, side, side};
    }
    return l;
}

DecksRect DecksCardSelArea(const DecksRect& c) { return {c.x - 4, c.y - 4, c.w + 8, c.h + 8}; }

DecksButtonStates DecksGetButtonStates(const Cards* cards, int deck)
{
    DecksButtonStates s = {0, 0, 0, 0, 1};
    // Without cards only the starting values apply.
    if (!cards) return s;
    s.new_deck = cards->decks_num < CD_MAX_DECKS;
    s.edit = s.delete_deck = s.upload = DeckGenIsUserDeck(const_cast<Cards*>(cards), deck);
    return s;
}

char DecksDeckHasOwnPictures(const CardsDeckSettings& d)
{
    return d.base_type == 1 || d.suits_type == 1 || d.ranks_type == 1 || d.aces_type == 1 || d.aces_type == 2 ||
           d.kings_type == 1 || d.queens_type == 1 || d.jacks_type == 1;
}

std::string DecksCardBackFile(const DeckOptions& options, int slot, const std::string& folder)
{
    if (slot < 0 || slot >= DECKS_NUM_BACK_SLOTS) return "";
    std::string stem;
    if (slot < DECKS_NUM_BUILT_IN_BACKS) {
        stem = folder + "/" + d_card_back_names[slot];
    } else {
        const char* own = options.own_backs[slot - DECKS_NUM_BUILT_IN_BACKS];
        // Reads no further than the field, even if it has no closing zero.
        stem.assign(own, strnlen(own, DECK_OPTIONS_PATH_SIZE));
        if (stem.empty()) return "";
        if (EngFileExists(stem.c_str()) && !EngFileDirectoryExists(stem.c_str())) return stem;
    }
    // The stem had no file of its own, so endings are tried in this order and the first match
    // wins.
    for (const char* ext : {".tga", ".bmp", ".jpg", ".png", ".Tga", ".Bmp", ".Jpg", ".Png", ".TGA", ".BMP", ".JPG",
                            ".PNG"}) {
        std::string f = stem + ext;
        if (EngFileExists(f.c_str())) return f;
    }
    return "";
}

char DecksStoreChosenBack(DeckOptions* options, int slot, const char* file)
{
    if (!options || !file || slot < DECKS_NUM_BUILT_IN_BACKS || slot >= DECKS_NUM_BACK_SLOTS) return 0;
    size_t n = std::strlen(file);
    // The length must leave room for the closing zero, which n + 1 copies.
    if (n <= 4 || n >= DECK_OPTIONS_PATH_SIZE) return 0;
    std::memcpy(options->own_backs[slot - DECKS_NUM_BUILT_IN_BACKS], file, n + 1);
    return 1;
}

const char* DecksEditButtonText(const DeckOptions& options, int slot)
{
    if (slot < DECKS_NUM_BUILT_IN_BACKS || slot >= DECKS_NUM_BACK_SLOTS) return "+";
    const char has = options.own_backs[slot - DECKS_NUM_BUILT_IN_BACKS][0] != 0;
    return has && slot != options.card_back ? "-" : "+";
}
