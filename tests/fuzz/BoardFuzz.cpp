// A player's board file (".brd" text in the Boards folder), listed and
// loaded as the board screen does, and its values applied as a board's
// pictures are built: each tiling pair copies a small picture (its size and
// pixel format taken from the input's length, its pixels from the input)
// over an image of a size also taken from the length, and each gradient is
// blended over a picture of the smallest size the game builds.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Engine/Render/EngTga.h"
#include "Game/Sets.h"
#include "HubFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Game* game = vfuzz::Hub();
    Sets* sets = game->GetSets();
    const char* file = sets->GetDirOrFileName("Fuzz", 1, 1);
    if (!file) abort();
    vfuzz::WriteFile(file, data, size);
    // The only board of the player's own: the first after the built-in ones.
    game->GetUser()->info.sets.board = SETS_NUM_BUILT_IN;
    sets->GetSets();
    const Set* board = sets->GetCurrentSet();

    const int w = 1 + (int)(size % 37), h = 1 + (int)(size / 37 % 29), bpp = size & 1 ? 24 : 32;
    std::vector<unsigned char> pixels((size_t)w * h * bpp / 8);
    for (size_t i = 0; i < pixels.size() && size; i++) pixels[i] = data[i % size];
    EngTga tiled, picture;
    if (!tiled.Create(1 + (int)(size % 61), 1 + (int)(size / 61 % 67), 32) || !picture.Create(256, 256, 32)) abort();
    for (int bg = 0; bg < 2; bg++) {
        const EngInt32* tiling = bg ? board->bg_tiling : board->table_tiling;
        SetsTileData(&tiled, pixels.data(), w, h, bpp, tiling[0], tiling[1]);
        sets->BoardApplyGradientToData((char)bg, &picture);
    }
    sets->SaveCurSet();
    return 0;
}
