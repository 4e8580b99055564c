// A recorded game (".rec") as a player may find it in the documents folder:
// the file check and the reader must agree, and a recording they accept is
// played headless from its deal to its last event (a jump to the end, as the
// replay controls do), so every pile code, position and caption it holds
// goes through the player.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Game/AnimPlayer.h"
#include "HubFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Game* game = vfuzz::Hub();
    AnimPlayer* player = game->GetAnimPlayer();
    const std::string folder = player->GetRecordingsDirectory(APL_DIR_USER, 1);
    const std::string path = folder + "/in.rec";
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) abort();
    if (size && fwrite(data, 1, size, f) != size) abort();
    fclose(f);

    char code[5];
    const char ok = AnimPlayer::IsFileOk(path.c_str(), code);
    const char loaded = player->Load(path.c_str());
    if (ok != loaded) abort();  // the check and the reader disagree
    player->Free();
    if (!ok) return 0;
    VideoFileInfo info = {};
    snprintf(info.name, sizeof(info.name), "in");
    info.dir_type = APL_DIR_USER;
    snprintf(info.game_code, sizeof(info.game_code), "%s", code);
    if (player->PlaybackVideoFromFile(&info, APL_FROM_OTHER, nullptr, nullptr)) {
        player->RestartPlaybackAtAnimNumber(player->GetNumStates() - 1);
        player->EndVideoPlayback();
    }
    return 0;
}
