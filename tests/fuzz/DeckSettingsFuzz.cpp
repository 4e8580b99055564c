// A deck's settings file ("Settings.dat" of a user deck, or a built-in
// deck's ".dat"), read and written back.
#include <cstring>

#include "CardsFuzzSupport.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Cards* cards = vfuzz::FuzzCards();
    vfuzz::WriteInput(data, size, "Fuzz.dat");
    cards->decks_paths_set_up = 1;
    cards->decks_settings_path = vfuzz::Folder();
    cards->decks_num = cards->decks_num_std = 1;
    std::strcpy(cards->decks_names[0], "Fuzz");
    cards->decks_kinds[0] = 0;
    if (cards->DecksLoadDeckSettings(0)) cards->DecksSaveDeckSettings(0);
    return 0;
}
