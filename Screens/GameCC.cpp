// The game-options panel's services to the game flow.
#include "Screens/GameCC.h"

#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngString.h"
#include "Game/Game.h"
#include "Game/UserClass.h"
#include "Rules/GenClass.h"

namespace {
const int kAutoplayTextSize = 128;
}

GameCC::GameCC(MWinScreens* screens) : GameCollectionController(screens) {}

void GameCC::CurrentGameBeingSaved() {
    GenClass* gen = m_game ? m_game->GetGen() : nullptr;
    if (!gen) return;
    gen->GenCopy(&gen->gen_preview, &gen->gen_current, 0, 1);
    if (!gen->GetCurrentSavedGameFilename(1, 1)) return;
    gen->WriteGenToSavedGameFile(gen->GetSavedGamePath(), &gen->gen_current);
}

void GameCC::SetupAutoplayEntries() {
    for (EngUInt8& offered : autoplay_offered) offered = 0;
    GenClass* gen = m_game ? m_game->GetGen() : nullptr;
    const GenGame* row = gen ? gen->GetCurrentGamesEntry(gen->GetCurrentGame()) : nullptr;
    if (!row || !row->autoplay) return;
    autoplay_offered[0] = 1;
    autoplay_offered[1] = row->level1 ? 1 : 0;
    autoplay_offered[2] = row->level2 ? 1 : 0;
    autoplay_offered[3] = row->level3 ? 1 : 0;
    if (!row->level1 && !row->level2 && !row->level3) DebugErrorAlt(__PRETTY_FUNCTION__, "Autoplay problem");
}

char GameCC::SetNextAutoplayOption(char* text) {
    if (!text) return 0;
    SetupAutoplayEntries();
    if (!autoplay_offered[0]) {
        EngSafeStrcpy(text, EngLanguagesGetString("Game_AutoplayNotAvailable2"), kAutoplayTextSize);
        return 0;
    }
    UserGameOptionsGame* options = m_game->GetUser()->GetGameOptionsForCurrentGame();
    if (!options) {
        EngSafeStrcpy(text, "Internal error changing autoplay options", kAutoplayTextSize);
        return 0;
    }
    int next = -1;
    for (int level = options->autoplay + 1; level < 4 && next < 0; level++)
        if (autoplay_offered[level]) next = level;
    for (int level = 0; level < 4 && next < 0; level++)
        if (autoplay_offered[level]) next = level;
    if (next < 0) {
        EngSafeStrcpy(text, "Internal error changing autoplay options", kAutoplayTextSize);
        return 0;
    }
    EngSafeStrcpy(text, EngLanguagesGetString("Game_Autoplay2List", next), kAutoplayTextSize);
    options->autoplay = (EngUInt8)next;
    return 1;
}
