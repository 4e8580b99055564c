// Every solitaire of the games table that has a Setup, a few deals each,
// played by random legal moves through the pointer, right clicks included:
// every quick move must end where a drag of the same cards to the same pile
// ends, the card integrity check must hold after every action, undo back to
// the deal and redo must give back every table reached, and a save and a
// resume must keep the table. The rows are split over several test cases by
// their place in the table, so a new row joins by itself.
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/EngEncryption.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "PlayHarness.h"

using play::Table;

namespace {

const int kShards = 16;
const unsigned int kSeeds[] = {4, 19, 33};
const int kSteps = 44;

// The quick move the last press started: where its cards come from and go
// to, read from the move animation it set up.
struct StartedMove {
    int from = 0, to = 0, count = 0;
};

bool MoveStarted(Table& t, StartedMove* m)
{
    CardsAnim* slot = t.host->cards->AnimGetSlot(0);
    if (!t.anim->IsOn() || !slot || slot->num_cards < 1) return false;
    const CardsAnimCard& c = slot->cards[0];
    if (!c.from_group || !c.to_group) return false;
    *m = StartedMove{c.from_group->place, c.to_group->place, slot->num_cards};
    return true;
}

std::vector<int> PilePlaces(Gen* g)
{
    const GenVars& v = g->vars;
    std::vector<int> places;
    if (v.deck_in_use) places.push_back(GEN_PLACE_DECK);
    if (v.waste_in_use) places.push_back(GEN_PLACE_WASTE);
    for (int i = 0; i < v.num_foundations; i++) places.push_back(GEN_PLACE_FOUNDATION + i);
    for (int i = 0; i < v.num_cells; i++) places.push_back(GEN_PLACE_CELL + i);
    for (int i = 0; i < v.num_tableaus; i++) places.push_back(GEN_PLACE_TABLEAU + i);
    for (int i = 0; i < v.num_fans; i++) places.push_back(GEN_PLACE_FAN + i);
    if (v.reserves_in_use)
        for (int i = 0; i < v.num_reserves; i++) places.push_back(GEN_PLACE_RESERVE + i);
    return places;
}

class QuickMoveSweep : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { ASSERT_EQ(1, EngEncryptionInit("sweep test key")); }

    // A right click on the card; when it started a quick move, the move is
    // undone, the table put back as it was, and the same cards are dragged
    // to the same pile, which must give the same table and the same undo
    // position. (A redeal adds no undo entry of its own, so the table is put
    // back from a copy rather than by undo alone.)
    void QuickMoveAgainstDrag(Table& t, int place, int index)
    {
        const std::string before = t.Snapshot();
        const int undo_before = t.gen->UndoGetIndex();
        std::unique_ptr<Gen, std::function<void(Gen*)>> copy(t.gen->GenMalloc(),
                                                             [&t](Gen* g) { t.gen->GenFree(g); });
        t.gen->GenCopy(copy.get(), t.Live(), 0, 0);
        t.PointAt(t.CardPoint(place, index));
        t.Press(1);
        StartedMove m;
        const bool started = MoveStarted(t, &m);
        t.Release(1);
        ASSERT_TRUE(t.Settle());
        if (!started) return;
        quick_moves++;
        const std::string after = t.Snapshot();
        const int undo_after = t.gen->UndoGetIndex();
        while (t.gen->UndoGetIndex() > undo_before && t.gen->CanUndo(nullptr)) t.gen->Undo();
        ASSERT_EQ(undo_before, t.gen->UndoGetIndex());
        t.gen->GenCopy(t.Live(), copy.get(), 0, 1);
        t.gen->CalcPickupableCards();
        ASSERT_EQ(before, t.Snapshot());
        t.Drag(place, index, m.to);
        ASSERT_EQ(after, t.Snapshot()) << "the quick move of " << m.count << " cards from " << place << " (card "
                                       << index << ") to " << m.to << " is not what a drag does";
        ASSERT_EQ(undo_after, t.gen->UndoGetIndex());
    }

    void RandomAction(Table& t, std::mt19937& rng, const std::vector<int>& places)
    {
        GenClass& g = *t.gen;
        const unsigned int roll = rng() % 20;
        if ((roll == 0 && g.CanUndo(nullptr)) || (roll == 1 && g.CanRedo())) {
            if (roll == 0)
                g.Undo();
            else
                g.Redo();
            if (known.count(g.UndoGetIndex())) {
                ASSERT_EQ(known[g.UndoGetIndex()], t.Snapshot()) << (roll == 0 ? "undo" : "redo");
            }
            return;
        } else if (roll < 5 && t.Live()->vars.deck_in_use) {
            t.Click(GEN_PLACE_DECK);
        } else {
            g.CalcPickupableCards();
            if (g.num_pickupable == 0) {
                if (t.Live()->vars.deck_in_use) t.Click(GEN_PLACE_DECK);
                return;
            }
            const GenCardRef r = g.pickupable[rng() % g.num_pickupable];
            const int index = r.empty_space ? -1 : r.card_index;
            if (roll < 13)
                QuickMoveAgainstDrag(t, r.pile->place, index);
            else
                t.Drag(r.pile->place, index, places[rng() % places.size()]);
        }
        ASSERT_TRUE(t.Settle());
    }

    // Saves the game, deals another and resumes the saved one over it.
    void SaveAndResume(Table& t, unsigned int seed)
    {
        const std::string before = t.Snapshot();
        const char over = t.Live()->game_over;
        ASSERT_EQ(1, t.gen->SaveCurrentGame(0));
        ASSERT_TRUE(t.gen->GetCurrentSavedGameFilename(0, 0));
        const std::string path = t.gen->GetSavedGamePath();
        EXPECT_EQ(!over, EngFileExists(path.c_str()) != 0) << path;
        if (over) return;
        t.gen->NewGameFromSeed(seed + 1000, 1);
        ASSERT_TRUE(t.Settle());
        ASSERT_EQ(1, t.gen->ResumeSavedGame(0));
        EXPECT_EQ(before, t.Snapshot()) << "after save and resume";
        EXPECT_TRUE(t.gen->CardsDoIntegrityCheck("after resume"));
        EXPECT_EQ(1, t.gen->UndoGetCount());
    }

    void PlayRow(int row, unsigned int seed)
    {
        const char* code = gen_games_table.rows[row].code;
        SCOPED_TRACE(std::string(code) + " deal " + std::to_string(seed));
        vtest::TempHome home;
        PrefFolderSetup("Vellamy", 0, nullptr, 1);
        Table t;
        t.host->user_name = "Sweeper";
        t.host->tripeaks_unlocked = 1;
        t.Deal(code, seed);
        if (HasFatalFailure()) return;
        const std::vector<int> places = PilePlaces(t.Live());
        known.clear();
        known[t.gen->UndoGetIndex()] = t.Snapshot();
        std::mt19937 rng(seed * 7919u + static_cast<unsigned int>(row));
        for (int step = 0; step < kSteps && !t.Live()->game_over; step++) {
            const int index = t.gen->UndoGetIndex(), count = t.gen->UndoGetCount();
            RandomAction(t, rng, places);
            if (HasFatalFailure()) return;
            ASSERT_TRUE(t.gen->CardsDoIntegrityCheck("sweep")) << "step " << step;
            // A new undo entry holds the table reached; an action that added
            // none (a redeal) leaves the entry as it was, and the tables of
            // entries an action passed over (a press that moved and a release
            // that moved again) are not known.
            const int now = t.gen->UndoGetIndex();
            if (now != index || t.gen->UndoGetCount() != count) {
                for (int i = index + 1; i < now; i++) known.erase(i);
                known[now] = t.Snapshot();
            }
        }
        while (!t.Live()->game_over && t.gen->CanRedo()) t.gen->Redo();
        if (!t.Live()->game_over && t.gen->CanUndo(nullptr)) {
            UndoToTheDealAndRedo(t);
            if (HasFatalFailure()) return;
        }
        SaveAndResume(t, seed);
    }

    // Undo back to the deal and redo to the end, comparing every table known.
    void UndoToTheDealAndRedo(Table& t)
    {
        const int last = t.gen->UndoGetIndex();
        for (int i = last - 1; i >= 0; i--) {
            ASSERT_TRUE(t.gen->CanUndo(nullptr)) << "entry " << i;
            t.gen->Undo();
            ASSERT_EQ(i, t.gen->UndoGetIndex());
            if (known.count(i)) {
                ASSERT_EQ(known[i], t.Snapshot()) << "undo to entry " << i;
            }
        }
        EXPECT_FALSE(t.gen->CanUndo(nullptr));
        for (int i = 1; i <= last; i++) {
            ASSERT_TRUE(t.gen->CanRedo()) << "entry " << i;
            t.gen->Redo();
            if (known.count(i)) {
                ASSERT_EQ(known[i], t.Snapshot()) << "redo to entry " << i;
            }
        }
        EXPECT_TRUE(t.gen->CardsDoIntegrityCheck("after undo and redo"));
    }

    std::map<int, std::string> known;  // the table of each undo entry, where known
    int quick_moves = 0;
};

TEST_P(QuickMoveSweep, RandomPlayOfTheBuiltRows)
{
    int rows = 0;
    for (int row = GetParam(); row < gen_games_table.count; row += kShards) {
        if (!gen_games_table.rows[row].Setup) continue;
        rows++;
        for (unsigned int seed : kSeeds) {
            PlayRow(row, seed);
            if (HasFatalFailure()) return;
        }
    }
    std::printf("shard %d: %d rows, %d quick moves compared with drags\n", GetParam(), rows, quick_moves);
    if (rows > 0) {
        EXPECT_GT(quick_moves, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Shard, QuickMoveSweep, ::testing::Range(0, kShards));

}  // namespace
