// The names of the player's deck folders ("Card Decks" in the documents
// folder), which any program may have made: the input gives up to eight
// names, one a line ('/' and NUL, which no folder name holds, become '_').
// The folders are made, the deck list is built from them as the decks
// screen builds it, each deck's settings are looked for, and each listed
// name is checked as a typed name would be.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CardsFuzzSupport.h"
#include "DeckEditor/DeckGen.h"
#include "Engine/EngFolders.h"
#include "FuzzSupport.h"

namespace {

// The shared decks folder and one built-in deck's settings beside it.
std::string DecksFolder(Cards* cards) {
    static const std::string folder = [cards] {
        vfuzz::Setup();
        PrefFolderSetup("Vellamy", 0, nullptr, 1);
        const std::string std_decks = vfuzz::Folder() + "/std";
        if (mkdir(std_decks.c_str(), 0700) != 0) abort();
        vfuzz::WriteFile(std_decks + "/Classic.dat", "", 0);
        cards->decks_paths_set_up = 1;
        cards->decks_settings_path = std_decks;
        const char* user = PrefFolderGetMyDocsSubSubFolder("Brackwen", "Card Decks", 1);
        if (!user) abort();
        return std::string(user);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Cards* cards = vfuzz::FuzzCards();
    const std::string folder = DecksFolder(cards);
    std::vector<std::string> made;
    std::string name;
    for (size_t i = 0; i <= size && made.size() < 8; i++) {
        if (i < size && data[i] != '\n') {
            name += data[i] == '/' || data[i] == 0 ? '_' : (char)data[i];
            continue;
        }
        if (!name.empty() && name.size() < 256) {
            const std::string path = folder + "/" + name;
            if (mkdir(path.c_str(), 0700) == 0) made.push_back(path);
        }
        name.clear();
    }
    cards->DecksGetDecks();
    for (int i = 0; i < cards->decks_num; i++) {
        DeckGenIsValidDeckName(cards->DecksGetDeckName(i));
        cards->DecksLoadDeckSettings(i);
    }
    for (const std::string& path : made) rmdir(path.c_str());
    return 0;
}
