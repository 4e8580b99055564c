// The game hub of the targets that read through it: one for the whole run,
// made in the built resources (the rules' layouts and texts) with the
// program's screens, with a player.
#pragma once
#include <unistd.h>

#include <cstdlib>

#include "Engine/EngEncryption.h"
#include "Engine/EngFolders.h"
#include "FuzzSupport.h"
#include "Game/Game.h"
#include "Game/UserClass.h"
#include "Screens/SolScreens.h"

namespace vfuzz {

inline Game* Hub() {
    static Game* game = [] {
        Setup();
        InitEncryption();
        PrefFolderSetup("Vellamy", 0, nullptr, 1);
        if (chdir(VELLAMY_RESOURCES_DIR) != 0) abort();
        static SolScreensMaker screens;
        Game* g = new Game(nullptr, "Game", 0, gen_games_table, &screens);
        if (!g->GetUser()->New("Fuzz", "France")) abort();
        return g;
    }();
    return game;
}

}  // namespace vfuzz
