// The player's own card decks: their folders and the current deck's settings.
#include "DeckEditor/DeckGen.h"

#include <cstring>
#include <string>

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "Game/SaveProblems.h"

// Makes, deletes and finds the player's card decks on disk, and loads, saves and applies the
// settings of the current one. Functions handed a game link reach the card set through
// DeckGenCardsOf and return early or with a fallback value when there is none. The deck list and
// the settings live in the card set and the current deck's number in the deck options, so no state
// is kept here. A deck number is a position in that list, so DeckGenDeleteCurrentDeck scans both
// before and after it works.
const char* const deckgen_start_files[DECKGEN_NUM_START_FILES][2] = {
    {"Settings", "dat"}, {"Base", "jpg"},   {"Suits", "jpg"},  {"Ranks", "jpg"},
    {"Aces", "jpg"},     {"Kings", "jpg"},  {"Queens", "jpg"}, {"Jacks", "jpg"}};

namespace {

// The caller passes its own name as fn, so a missing game is reported against that caller. Null
// still comes back after the report, and callers must test for it.
Cards* DeckGenCardsOf(CardsGameLink* game, const char* fn)
{
    DebugAssertAlt(game != nullptr, fn, "No game");
    return game ? game->GetCards() : nullptr;
}

// Gives the address of the number, not its value, because DeckGenDeleteCurrentDeck has to move it.
int* DeckNumOf(CardsGameLink* game)
{
    DeckOptions* opts = game ? game->GetDeckOptions() : nullptr;
    return opts ? &opts->deck_num : nullptr;
}

int CurrentDeck(CardsGameLink* game)
{
    int* n = DeckNumOf(game);
    return n ? *n : -1;
}

}  // namespace

char DeckGenDeleteFolderFiles(const std::string& folder, const char* ending)
{
    const size_t en = ending ? std::strlen(ending) : 0;
    DirList list;
    if (!list.OpenDir(folder.c_str(), nullptr, nullptr)) return 0;
    if (!list.PrepareToGetFilenamesInDir()) {
        list.CloseDir();
        return 0;
    }
    for (;;) {
        char* name = list.GetNextFilenameInDir();
        if (!name || !name[0]) break;
        size_t n = std::strlen(name);
        // With an ending, the name must be longer than it: for ".tga" the file "a.tga" goes, but
        // one named just ".tga" stays.
        if (en && (n <= en || std::strcmp(name + n - en, ending) != 0)) continue;
        std::string path = folder + "/" + name;
        EngFileDelete(path.c_str(), 1);
    }
    list.CleanupAfterGettingFilenamesInDir();
    list.CloseDir();
    return 1;
}

char DeckGenIsValidDeckName(const char* name)
{
    if (!name || !name[0] || name[0] == '.') return 0;
    size_t n = std::strlen(name);
    if (n >= CD_NAME_SIZE) return 0;
    for (size_t i = 0; i < n; i++) {
        // Read as unsigned, bytes above 127 pass; as signed char they would be negative and
        // refused as control characters.
        unsigned char c = (unsigned char)name[i];
        if (c < 32 || c == 127 || c == '/' || c == '\\') return 0;
    }
    return name[n - 1] != ' ' && name[n - 1] != '.';
}

// The standard decks come first in the list. With decks_num_std 10 and decks_num 12, only 10 and
// 11 are the player's; -1 for no deck fails too.
char DeckGenIsUserDeck(Cards* cards, int deck)
{
    return cards && deck >= cards->decks_num_std && deck < cards->decks_num;
}

signed char DeckGenCreateNewDeck(CardsGameLink* game, const char* name)
{
    Cards* cards = DeckGenCardsOf(game, __PRETTY_FUNCTION__);
    if (!cards) return DECKGEN_FAILED;
    if (!DeckGenIsValidDeckName(name)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Deck name refused <%s>", name ? name : "");
        return DECKGEN_BAD_NAME;
    }
    char* dir = cards->DecksGetUserDecksDirectory(name, 1, 1);
    if (!dir) return DECKGEN_FAILED;
    std::string folder = dir;
    // A plain file of that name blocks the folder as well, so it also counts as existing.
    if (EngFileDirectoryExists(folder.c_str()) || EngFileExists(folder.c_str())) return DECKGEN_EXISTS;
    if (!EngFileCreateDirectory(folder.c_str())) return DECKGEN_CANNOT_CREATE;
    std::string source = cards->decks_elements_path + "/Element Empty";
    for (const auto& f : deckgen_start_files) {
        std::string leaf = std::string("/") + f[0] + "." + f[1];
        std::string from = source + leaf, to = folder + leaf;
        if (from.size() > 511 || to.size() > 511 || !EngFileCopyFile(from.c_str(), to.c_str(), 0)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not copy <%s> to <%s>", from.c_str(), to.c_str());
            return DECKGEN_FAILED;
        }
    }
    return DECKGEN_CREATED;
}

void DeckGenDeleteCurrentDeck(CardsGameLink* game)
{
    Cards* cards = DeckGenCardsOf(game, __PRETTY_FUNCTION__);
    int* deck = DeckNumOf(game);
    if (!cards || !deck) return;
    // Rescanned first, so that the number is tested against the folders as they are now.
    cards->DecksGetDecks();
    if (!DeckGenIsUserDeck(cards, *deck)) return;
    char* dir = cards->DecksGetUserDecksDirectory(cards->decks_names[*deck], 0, cards->decks_kinds[*deck] == 1);
    if (!dir) return;
    std::string folder = dir;
    // The files go before the folder. If the folder cannot be listed, the generated images and the
    // deck number are left alone.
    if (!DeckGenDeleteFolderFiles(folder)) return;
    EngFileDeleteDirectory(folder.c_str());
    // The generated images belong to the deck by name, in both colour modes.
    const char mode = cards->DecksGetFourColourSetting();
    for (char m = 0; m < 2; m++) {
        cards->DecksSetFourColourSetting(m);
        // The generated path must be set for this deck and colour mode first, since the deletion
        // takes no deck and works through the card set. The list is not yet rescanned, so the
        // number still means the deleted deck.
        if (cards->DecksUpdateGeneratedPathForDeck(*deck)) DeckGenDeleteGeneratedFilesForCurrentDeck(game);
    }
    cards->DecksSetFourColourSetting(mode);
    cards->DecksGetDecks();
    // Deleting the last of 6 decks leaves 5, so number 5 becomes 4. An empty list would give -1,
    // which the next line lifts to 0.
    if (*deck >= cards->decks_num) *deck = cards->decks_num - 1;
    if (*deck < 0) *deck = 0;
}

int DeckGenSearchForDecks(CardsGameLink* game)
{
    Cards* cards = DeckGenCardsOf(game, __PRETTY_FUNCTION__);
    return cards ? cards->DecksGetDecks() : 0;
}

int DeckGenGetDeckNumFromName(CardsGameLink* game, const char* name)
{
    Cards* cards = DeckGenCardsOf(game, __PRETTY_FUNCTION__);
    if (!cards || !name) return -1;
    for (int i = 0; i < cards->decks_num; i++)
        if (std::strcmp(cards->decks_names[i], name) == 0) return i;
    return -1;
}

const char* DeckGenGetCurrentDeckName(CardsGameLink* game)
{
    Cards* cards = DeckGenCardsOf(game, __PRETTY_FUNCTION__);
    if (!cards) return "???";
    // Scans before the lookup, so the name comes from the fresh list.
    cards->DecksGetDecks();
    return cards->DecksGetDeckName(CurrentDeck(game));
}

void DeckGenLoadSettings(CardsGameLink* game)
{
    Cards* cards = DeckGenCardsOf(game, __PRETTY_FUNCTION__);
    if (!cards) return;
    int deck = CurrentDeck(game);
    if (!cards->DecksLoadDeckSettings(deck))
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load settings for deck %d", deck);
}

// Only a user deck's settings are written; a write that fails is told to
// the player as the other saves are.
char DeckGenSaveSettings(CardsGameLink* game)
{
    Cards* cards = DeckGenCardsOf(game, __PRETTY_FUNCTION__);
    const int deck = CurrentDeck(game);
    if (!cards || !DeckGenIsUserDeck(cards, deck)) return 0;
    const char saved = cards->DecksSaveDeckSettings(deck);
    // Called after success as well as failure, with the result passed along.
    SaveProblemsNote(SAVE_KIND_DECK, saved, cards->DecksGetDeckSettingsPath(deck).c_str());
    return saved;
}

char DeckGenApplyFilenameSettings(CardsGameLink* game, char print_mode)
{
    Cards* cards = DeckGenCardsOf(game, __PRETTY_FUNCTION__);
    return cards ? cards->DecksApplyDeckSettings(CurrentDeck(game), print_mode) : 0;
}

char DeckGenSetupElementsPathAndSettingsForCurDeck(CardsGameLink* game, char print_mode)
{
    // A failed load is only logged; the settings then in the card set are still applied.
    DeckGenLoadSettings(game);
    return DeckGenApplyFilenameSettings(game, print_mode) ? 1 : 0;
}

char DeckGenDeleteGeneratedFilesForCurrentDeck(CardsGameLink* game)
{
    Cards* cards = DeckGenCardsOf(game, __PRETTY_FUNCTION__);
    return cards ? cards->GenerateDeleteGeneratedFilesAndDirectory() : 0;
}
