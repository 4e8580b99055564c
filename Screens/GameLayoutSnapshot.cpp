// The layout snapshot's scratch table: an engine with its own animation
// layer and card set, dealt and settled headless.
#include "Screens/GameLayoutSnapshot.h"

#include <algorithm>
#include <memory>

#include "Cards/Cards.h"
#include "Cards/CardsDecks.h"
#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"
#include "Rules/GenScratchHost.h"

namespace {

// The frame time of the settling deal.
const float kFrame = 1.0f / 70.0f;

// A new card set starts the process-wide catalogue of deck elements afresh;
// the game's card set keeps using the one it has.
std::unique_ptr<Cards> NewCardsKeepingCatalogue(Game* game) {
    std::unique_ptr<CardsDecksTypeInfo[]> kept(new CardsDecksTypeInfo[CD_NUM_TYPES]);
    std::copy(cd_type_infos, cd_type_infos + CD_NUM_TYPES, kept.get());
    std::unique_ptr<Cards> cards(new Cards(game));
    std::copy(kept.get(), kept.get() + CD_NUM_TYPES, cd_type_infos);
    return cards;
}

// The game around the scratch engine: its own card set and the player's
// tilt, jitter and autoplay options.
class SnapshotHost : public GenScratchHost {
public:
    SnapshotHost(Game* game, const GameLayoutSnapshotOptions& o) : GenScratchHost(game, NewCardsKeepingCatalogue(game)) {
        tilt = o.card_tilt;
        jitter = o.card_jitter;
        autoplay = o.autoplay_level;
    }
};

// The program's clock and frame time, put back when the deal has settled.
class ClockKeeper {
public:
    ClockKeeper() : time(eng_main_current_time), frame(eng_main_frames_per_second) { eng_main_frames_per_second = kFrame; }
    ~ClockKeeper() {
        eng_main_current_time = time;
        eng_main_frames_per_second = frame;
    }

private:
    double time;
    float frame;
};

}  // namespace

char GameLayoutSnapshotBuild(Game* game, const char* code, const char* path,
                             const GameLayoutSnapshotOptions& options) {
    if (!game || !code || !*code || !path || !*path) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parameters error.");
        return 0;
    }
    SnapshotHost host(game, options);
    std::unique_ptr<GenClass> gen(new GenClass(&host, game->GetGen()->full_games));
    gen->SetPlayHost(&host);
    std::unique_ptr<Anim> anim(new Anim(gen.get()));
    gen->GamesSetupAllGamesAsCurrentGames(1);
    const int n = gen->GamesGetGameNumFromNameCode(code, 1);
    if (n < 0) return 0;
    gen->SetCurrentGame(n);
    gen->SetGame(n);
    {
        ClockKeeper clock;
        gen->NewGameFromSeed(GAME_LAYOUT_SNAPSHOT_DEAL, 1);
        for (int ticks = 0; ticks < GAME_LAYOUT_SNAPSHOT_MAX_TICKS && anim->IsOn(); ticks++) {
            eng_main_current_time += kFrame;
            anim->Tick();
        }
        if (anim->IsOn()) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Warning: animations not completed");
            anim->Cancel();
        }
    }
    const char written = gen->WriteGenToSavedGameFile(path, &gen->gen_current);
    anim.reset();
    gen.reset();
    return written;
}
