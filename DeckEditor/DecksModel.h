// What the Card Decks screen decides apart from its controls: the layout of
// the card-backs page, which deck buttons are enabled, the picture file of
// each card-back slot, and what a chosen picture file is kept as.
#pragma once
#include <string>

#include "Cards/CardsDecks.h"

enum {
    DECKS_NUM_BACK_SLOTS = 2 * DECKS_NUM_BUILT_IN_BACKS,
    DECKS_NUM_PREVIEW_CARDS = 7,
};
extern const char decks_preview_cards[DECKS_NUM_PREVIEW_CARDS][3];

struct DecksRect {
    float x, y, w, h;
};

// The card-backs page laid out from the areas of "Bg" and "Set": the page
// panel, the 32 card buttons (8 a row) and the 16 edit squares of the
// player's slots in their cards' lower right corners.
struct DecksBackLayout {
    DecksRect panel;
    DecksRect cards[DECKS_NUM_BACK_SLOTS];
    DecksRect edits[DECKS_NUM_BUILT_IN_BACKS];
};
DecksBackLayout DecksLayoutCardBacks(const DecksRect& bg, const DecksRect& set);
// The frame around the chosen back: its card grown by 4 on every side.
DecksRect DecksCardSelArea(const DecksRect& card);

struct DecksButtonStates {
    char new_deck, edit, delete_deck, upload, print;
};
DecksButtonStates DecksGetButtonStates(const Cards* cards, int deck);

// True when the deck uses a picture of its own for any element, the ones a
// sent deck carries.
char DecksDeckHasOwnPictures(const CardsDeckSettings& deck);

// The picture file of a card-back slot: a built-in back in folder by its
// name with ".tga", ".bmp", ".jpg" or ".png"; a player's slot its stored file (a
// stem stored without extension finds its picture in any letter case).
// "" when there is none.
std::string DecksCardBackFile(const DeckOptions& options, int slot, const std::string& folder = ".");

// Keeps a chosen picture file as the slot's path, extension and all; 0 (and
// the slot unchanged) for a name of 4 characters or fewer, or of 512 or more.
char DecksStoreChosenBack(DeckOptions* options, int slot, const char* file);

// "-" on a player's slot that holds a picture and is not the chosen back,
// "+" otherwise.
const char* DecksEditButtonText(const DeckOptions& options, int slot);
