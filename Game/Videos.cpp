// The list of recorded games.
#include "Game/Videos.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Engine/EngDebug.h"
#include "Game/Game.h"
#include "Rules/GenClass.h"

namespace {

const char kVideosExtension[] = ".rec";
// The longest game name taken from a file name.
const int kStemSize = 128;

// Old stems are compared after punctuation has been stripped, so they must be written with letters
// and digits only.
struct OldName {
    const char* old_stem;
    const char* new_stem;
};
const OldName kOldNames[] = {
    {"SpidersCrossingTripleDeck", "SpidersCrossingTD"},
    {"KlondikeEasier", "Klondike2"},
    {"LasVegasEasier", "LasVegas2"},
};

}  // namespace

// Needs a size of at least 1 and a name that contains the extension, which AddFile checks first.
// "Spiders Crossing-Triple Deck.rec" is reduced to SpidersCrossingTripleDeck and then replaced by
// SpidersCrossingTD.
void VideosGameStemFromFileName(const char* file_name, char* out, int size) {
    int n = 0;
    const char* end = strstr(file_name, kVideosExtension);
    // The cast matters because isalnum is undefined for negative char values, as in accented
    // names.
    for (const char* p = file_name; p < end && n < size - 1; p++)
        if (isalnum((unsigned char)*p)) out[n++] = *p;
    out[n] = 0;
    for (const OldName& o : kOldNames)
        if (strcasecmp(out, o.old_stem) == 0) snprintf(out, (size_t)size, "%s", o.new_stem);
}

Videos::Videos(Game* game_p) : game(game_p) { DebugAssertAlt(game != nullptr, __PRETTY_FUNCTION__, "No game_p."); }

// The pointer goes into the vector, so it holds only until the list is refilled or cleared.
const VideoFileInfo* Videos::GetVideoInfo(int n) const {
    if (n < 0 || n >= GetNumVideos()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num %d (%d)", n, GetNumVideos());
        return nullptr;
    }
    return &list[(size_t)n];
}

char Videos::UpdateList(AnimPlayerDirType type, char) {
    AnimPlayer* player = game->GetAnimPlayer();
    // Without a player the folder is null, which DoUpdateList turns into an empty list and 0.
    const char* folder = player ? player->GetRecordingsDirectory(type, 0) : nullptr;
    return DoUpdateList(folder, type);
}

char Videos::AddFile(const char* file_name, AnimPlayerDirType type) {
    const char* ext = strstr(file_name, kVideosExtension);
    if (!ext) return 0;
    char stem[kStemSize];
    VideosGameStemFromFileName(file_name, stem, sizeof(stem));
    GenClass* gen = game->GetGen();
    const int row = gen->GamesGetFullListGameNumFromFilenameCaseInsensitive(stem);
    const char* code = row >= 0 ? gen->GetFullListGameCodeFromNum(row) : nullptr;
    VideoFileInfo info = {};
    const size_t name_length = (size_t)(ext - file_name);
    // The strict length test keeps a byte for the terminator, already zero from the initialisation
    // above. Longer names are skipped, not cut.
    if (!code || name_length == 0 || name_length >= sizeof(info.name)) return 0;
    memcpy(info.name, file_name, name_length);
    info.dir_type = type;
    snprintf(info.game_code, sizeof(info.game_code), "%s", code);
    list.push_back(info);
    return 1;
}

char Videos::DoUpdateList(const char* folder, AnimPlayerDirType type) {
    // Cleared before the checks, so a refused folder leaves no entries of the previous one.
    list.clear();
    // Only the program's own folders are listed.
    if (!folder || type > APL_DIR_SAMPLES) return 0;
    std::error_code error;
    // The error_code forms report failure instead of throwing; a folder that can't be opened ends
    // the loop at once.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // An error here only skips the entry, because the increment overwrites the code before the
        // loop tests it.
        if (it->is_regular_file(error)) AddFile(name.c_str(), type);
    }
    // Directory order is unspecified, so sorting gives GetVideoInfo's indices a steady meaning.
    // strcmp puts capitals before small letters.
    std::sort(list.begin(), list.end(),
              [](const VideoFileInfo& a, const VideoFileInfo& b) { return strcmp(a.name, b.name) < 0; });
    return !list.empty();
}
