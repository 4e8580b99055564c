// The player's own card decks: making and deleting a deck's folder, finding
// decks by name, and reading, writing and applying the current deck's
// settings through the card set of the game that is passed in. The current
// deck is the loaded player's deck number.
#pragma once
#include <cstddef>
#include <string>

#include "Cards/CardsDecks.h"

// Results of DeckGenCreateNewDeck.
enum {
    DECKGEN_CREATED = 1,
    DECKGEN_FAILED = 0,
    DECKGEN_EXISTS = -1,
    DECKGEN_CANNOT_CREATE = -2,
    DECKGEN_BAD_NAME = -3,
};

// The picture files a new deck starts with, after its "Settings.dat": the
// element pictures the generator finds in a user deck's folder.
enum { DECKGEN_NUM_START_FILES = 8 };
extern const char* const deckgen_start_files[DECKGEN_NUM_START_FILES][2];

// A deck name typed by the player is one safe folder name: not empty, at most
// 31 characters, no '/', '\\' or control character, no leading '.', no
// trailing blank or dot. Refused names make no folder.
char DeckGenIsValidDeckName(const char* name);

// Makes the user deck name in the shared "Card Decks" folder and copies the
// starting files of "Element Empty" (in the card set's elements folder) into
// it. DECKGEN_* result; nothing made is undone on a later failure.
signed char DeckGenCreateNewDeck(CardsGameLink* game, const char* name);
// Deletes the current user deck's folder, its files and its generated
// images, rescans, and keeps the deck number within the new list.
void DeckGenDeleteCurrentDeck(CardsGameLink* game);
int DeckGenSearchForDecks(CardsGameLink* game);
// Exact, case-sensitive; -1 when no deck has the name. Does not rescan.
int DeckGenGetDeckNumFromName(CardsGameLink* game, const char* name);
const char* DeckGenGetCurrentDeckName(CardsGameLink* game);
void DeckGenLoadSettings(CardsGameLink* game);
char DeckGenSaveSettings(CardsGameLink* game);
char DeckGenApplyFilenameSettings(CardsGameLink* game, char print_mode);
char DeckGenSetupElementsPathAndSettingsForCurDeck(CardsGameLink* game, char print_mode);
char DeckGenDeleteGeneratedFilesForCurrentDeck(CardsGameLink* game);

// Deletes every file listed in folder (a file that will not go is logged),
// or with an ending given only the names longer than it that end in it; 0
// when the folder cannot be listed. The folder itself stays.
char DeckGenDeleteFolderFiles(const std::string& folder, const char* ending = nullptr);

// True when deck is one of the player's own decks in the card set's list.
char DeckGenIsUserDeck(Cards* cards, int deck);
