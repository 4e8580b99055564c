// Headless play: a solitaire dealt from a number and played through the
// engine's own input path. The pointer is placed over a card by its window
// pixel (a fixed mapping stands in for the device's projection: 100 pixels
// per table unit), pressed, moved over the target and released, and the
// engine is ticked with a fixed frame time until every animation has ended.
// The table works in a folder of its own holding the built layout file.
//
//   play::Table t;
//   t.Deal("KLON", 7);
//   t.Drag(t.Place(200, 6), 6, 203);   // tableau 6's top card onto tableau 3
//   t.Click(400);                      // turn cards from the deck
//   EXPECT_TRUE(t.Won());
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "Cards/SolCards.h"
#include "FakeGenHost.h"
#include "FakeGenPlayHost.h"
#include "LogCapture.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"
#include "TestSupport.h"

namespace play {

// The game around the engine: a real card set, the player's options as
// fields, and a record of what the engine reported.
class PlayHost : public vtest::FakeGenHost, public vtest::FakeGenPlayHost {
public:
    PlayHost();
    ~PlayHost() override;

    // GenHost
    Cards* GetCards() override { return cards.get(); }
    void SolSetupDimensions(float scale_x, float scale_y, char flag) override;
    // The empty-space pictures go to the card set of the rules engine when a
    // test has one (the game wires the same calls).
    void SolSetFoundationRank(int rank) override;
    void SolSetDeckCardSpace(char kind) override;
    void SolDoSetSpaceRank(int rank, int place) override;
    void SolSetupCardGroupModelsAndTextures(CardGroup* group, char update_pointers) override;
    void SolUpdateTalbeauAndFanSpaces(int foundation_rank) override;
    char UserGatherCardsAfterWin() override { return gather; }
    char UserTriPeaksUnlocked() override { return tripeaks_unlocked; }
    void GameTimeDealFinished() override { deals_finished++; }
    void GameTimeGameOver() override { games_timed_over++; }
    void StatsAddCurrentGame(char won, char, char) override { wins += won ? 1 : 0; }
    char AnimPlayerIsPlaying() override { return 0; }
    void MWinStartScreensAtScreen(int id, char) override { screens.push_back(id); }
    void MWinGotoScreen(int id) override { screens.push_back(id); }
    const char* UserName() override { return user_name.empty() ? nullptr : user_name.c_str(); }
    char TutorialsAllowGameMenuToOperate() override { return !tutorial_prompt; }
    // Does what the game screen does when a game is saved.
    void CurrentGameBeingSaved() override;

    // GenPlayHost
    int UserAutoplayLevel() override { return autoplay_level; }
    char UserSoundOn() override { return sound_on; }
    int UserFoundationEffects() override { return foundation_effects; }
    int UserUndoMode() override { return undo_mode; }
    char UserShowDeckCount() override { return show_deck_count; }
    void UserSetDefaultAnimationSpeed() override { animation_speed = fast ? 12.0f : 7.0f; }
    float* UserAnimationSpeed() override { return &animation_speed; }
    char ScreenPointToTable(int x, int y, float z, float* tx, float* ty) override;
    int GameState() override { return 3; }
    void SoundPlay(int n) override { sounds.push_back(n); }
    void SoundPlayFoundationSound(int rank) override { sounds.push_back(100 + rank); }
    void EffectsDoFoundation(Vector3d*, Vector3d*) override { effects++; }
    EngFont* GetFont() override { return font; }
    // The look at Memory's two turned cards: noted, never waited for.
    void ShowTableAndWait(double seconds) override { pauses.push_back(seconds); }

    std::unique_ptr<Cards> cards;
    std::unique_ptr<LoadCards> load_cards;
    SolCards* sol = nullptr;
    int autoplay_level = 0;
    char sound_on = 0;
    int foundation_effects = 0;
    int undo_mode = 2;
    char show_deck_count = 0;
    char fast = 0;
    char gather = 0;
    char tripeaks_unlocked = 0;
    float animation_speed = 7.0f;
    EngFont* font = nullptr;
    int wins = 0;
    int deals_finished = 0;
    int games_timed_over = 0;
    int effects = 0;
    int deck_space = 0;  // the empty deck's picture: 1 redeal, 2 no-redeal cross
    std::vector<int> screens;
    std::vector<int> sounds;
    std::vector<double> pauses;
    // The player whose games are saved; empty: no player, nothing saved.
    std::string user_name;
    char tutorial_prompt = 0;
    GenClass* engine = nullptr;
    int snapshots_written = 0;
};

// Window pixels of a table point under the stand-in projection.
int PixelX(float x);
int PixelY(float y);

struct Point {
    float x, y;
};

// One table of a solitaire with its engine and animation layer.
class Table {
public:
    Table();
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Makes the solitaire with the code current and deals it from the seed;
    // the deal and the autoplay after it are played out.
    void Deal(const char* code, unsigned int seed);

    // Ticks with a fixed frame time (1/70 s) until no animation runs and no
    // press waits; false when that took more than max_ticks.
    bool Settle(int max_ticks = 200000);
    void Tick();

    // The pointer and its buttons.
    void PointAt(Point p);
    void Press(int button = 0);
    void Release(int button = 0);
    // Press on card index of the pile at place (-1: the top card or the
    // empty pile), move over the target pile's top card (or its space) and
    // release; then settle. True when the table changed.
    bool Drag(int from_place, int index, int to_place);
    // Press and release on a pile, then settle. True when the table changed.
    bool Click(int place, int button = 0);

    // Where to point for a card: the top card's centre, or a strip of a
    // covered card that the next card leaves free.
    Point CardPoint(int place, int index);
    // A point of the card at `centre` that the hit test gives to the pile,
    // when another pile lies over its centre (a column of overlapping
    // reserves): the centre, else the first free strip found.
    Point VisiblePoint(int place, Point centre);
    // Where the held cards' anchor should go to land on the pile.
    Point DropPoint(int place);

    CardGroup* Pile(int place);
    // Replaces a pile's cards by the described ones ("KS 5H_": a trailing
    // '_' lays the card face down) and refreshes the pickupable cards.
    void SetPile(int place, const std::string& cards);
    // The snapshot of the table at every undo entry reached so far.
    void RecordUndoState() { undo_states[gen->UndoGetIndex()] = Snapshot(); }
    // Undoes back to the deal and redoes to the last entry, comparing the
    // table with the recorded snapshot at each step.
    void ExpectUndoAndRedoRestoreEveryEntry();
    Gen* Live() { return &gen->gen_current; }
    int Count(int place) { return Pile(place) ? Pile(place)->num_cards : -1; }
    bool Won() const { return gen->gen_current.game_over && gen->CheckGameOver(); }

    // Every pile of the table, its cards and their faces, as text.
    std::string Snapshot();
    // Identity of a pile's cards as "AC 6H TD" (a trailing '_' marks a face-down card).
    static std::string Describe(CardGroup* g);
    static std::string CardName(const Card& c);

    std::map<int, std::string> undo_states;
    std::unique_ptr<vtest::LogCapture> log;
    vtest::TempDir dir;
    std::string old_cwd;
    std::unique_ptr<PlayHost> host;
    std::unique_ptr<GenClass> gen;
    std::unique_ptr<Anim> anim;
};

}  // namespace play
