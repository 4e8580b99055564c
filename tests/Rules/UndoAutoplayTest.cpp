// The undo list (entries, its limit, cheat steps and the undo modes) and
// autoplay by level, with the game-over tests.
#include "PlayHarness.h"

using play::Table;

namespace {

// A table whose layout the test changes by hand and records for undo.
class UndoTest : public ::testing::Test {
protected:
    void SetUp() override { t.Deal("KLON", 17); }
    void Record() { t.gen->AddCurrentLayoutToUndoList(); }

    Table t;
};

TEST_F(UndoTest, AFreshDealCanBeNeitherUndoneNorRedone)
{
    EXPECT_EQ(1, t.gen->UndoGetCount());
    EXPECT_EQ(0, t.gen->UndoGetIndex());
    EXPECT_FALSE(t.gen->CanUndo(nullptr));
    EXPECT_FALSE(t.gen->CanRedo());
}

TEST_F(UndoTest, ANewMoveAfterUndoDropsTheRedoSteps)
{
    for (const char* cards : {"KH QS", "KH QS JD", "KH QS JD TC"}) {
        t.SetPile(200, cards);
        Record();
    }
    t.gen->Undo();
    t.gen->Undo();
    EXPECT_EQ("KH QS", Table::Describe(t.Pile(200)));
    EXPECT_TRUE(t.gen->CanRedo());
    t.SetPile(200, "KH QS JD TC 9H");
    Record();
    EXPECT_EQ(3, t.gen->UndoGetCount());
    EXPECT_FALSE(t.gen->CanRedo());
    t.gen->Undo();
    EXPECT_EQ("KH QS", Table::Describe(t.Pile(200)));
}

TEST_F(UndoTest, AMoveThatChangesNoCountIsNotRecorded)
{
    int moves = t.Live()->vars.moves_made;
    t.SetPile(200, "QS");  // still one card
    Record();
    EXPECT_EQ(1, t.gen->UndoGetCount());
    EXPECT_EQ(moves, t.Live()->vars.moves_made);
}

TEST_F(UndoTest, AFullListDropsItsOldestEntry)
{
    std::string cards;
    for (int i = 0; i < 199; i++) {
        t.SetPile(200, i % 2 ? "KH" : "KH QS");
        Record();
    }
    ASSERT_EQ(200, t.gen->UndoGetCount());
    ASSERT_EQ(199, t.gen->UndoGetIndex());
    int second_tableau_count = t.gen->undo_list[1].tableaus[0].num_cards;
    t.SetPile(200, "");
    Record();
    EXPECT_EQ(200, t.gen->UndoGetCount());
    EXPECT_EQ(199, t.gen->UndoGetIndex());
    EXPECT_EQ(second_tableau_count, t.gen->undo_list[0].tableaus[0].num_cards) << "entry 1 moved down";
    EXPECT_EQ(0, t.gen->undo_list[199].tableaus[0].num_cards);
}

// A move that ends in an animation records twice; the second call finds
// nothing changed and must not cost a full list its oldest entry.
TEST_F(UndoTest, AFullListAskedAgainWithNothingChangedKeepsAllEntries)
{
    for (int i = 0; i < 199; i++) {
        t.SetPile(200, i % 2 ? "KH" : "KH QS");
        Record();
    }
    ASSERT_EQ(200, t.gen->UndoGetCount());
    int oldest_count = t.gen->undo_list[0].tableaus[0].num_cards;
    Record();
    EXPECT_EQ(200, t.gen->UndoGetCount());
    EXPECT_EQ(199, t.gen->UndoGetIndex());
    EXPECT_EQ(oldest_count, t.gen->undo_list[0].tableaus[0].num_cards);
    int undone = 0;
    while (t.gen->CanUndo(nullptr)) {
        t.gen->Undo();
        undone++;
    }
    EXPECT_EQ(199, undone);
}

// A step that showed more face-down cards is a cheat step: undo mode 1
// refuses it, mode 2 counts it as a cheat undo, mode 0 undoes nothing.
TEST_F(UndoTest, CheatStepsByUndoMode)
{
    t.SetPile(200, "9C_ 8H");
    t.SetPile(201, "QS");
    Record();
    t.SetPile(200, "9C_");
    t.SetPile(201, "QS 8H");
    Record();  // a card moved: not a cheat
    EXPECT_FALSE(t.gen->undo_list[t.gen->UndoGetIndex()].cheat);
    t.SetPile(200, "");
    t.SetPile(10, "9C");
    Record();  // the face-down nine came to light
    ASSERT_TRUE(t.gen->undo_list[t.gen->UndoGetIndex()].cheat);

    char cheat = 0;
    t.host->undo_mode = 0;
    EXPECT_FALSE(t.gen->CanUndo(&cheat));
    t.host->undo_mode = 1;
    EXPECT_FALSE(t.gen->CanUndo(&cheat));
    EXPECT_TRUE(cheat);
    t.host->undo_mode = 2;
    EXPECT_TRUE(t.gen->CanUndo(&cheat));
    EXPECT_TRUE(cheat);
    t.gen->Undo();
    EXPECT_EQ(1, t.Live()->vars.undo_cheats);
    EXPECT_EQ(0, t.Live()->vars.undo_others);
    t.gen->Undo();
    EXPECT_EQ(1, t.Live()->vars.undo_others);
}

TEST(UndoCells, ACardInACellCountsAsFaceUp)
{
    Table t;
    t.Deal("FRCE", 4);
    t.SetPile(200, "9C 8H_");
    t.gen->AddCurrentLayoutToUndoList();
    t.SetPile(200, "9C");
    t.SetPile(100, "8H_");
    t.gen->AddCurrentLayoutToUndoList();
    EXPECT_TRUE(t.gen->undo_list[t.gen->UndoGetIndex()].cheat);
}

// Autoplay by level on a FreeCell table laid out by hand: an ace in a cell,
// a two on a tableau.
struct LevelCase {
    int level;
    const char* cell;        // what stays in cell 0
    const char* foundation;  // foundation 0 afterwards
};

TEST(Autoplay, LevelsDecideWhereCardsComeFrom)
{
    const LevelCase cases[] = {
        {0, "AH", ""},
        {1, "AH", ""},
        {2, "", "AH 2H"},
        {3, "", "AH 2H"},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.level);
        Table t;
        t.Deal("FRCE", 20);
        t.host->autoplay_level = c.level;
        for (int i = 0; i < 4; i++) t.SetPile(10 + i, "");
        t.SetPile(100, "AH");
        t.SetPile(200, "KS 2H");
        t.gen->StdAutoplay(0, 0, 0);
        ASSERT_TRUE(t.Settle());
        EXPECT_EQ(c.cell, Table::Describe(t.Pile(100)));
        EXPECT_EQ(c.foundation, Table::Describe(t.Pile(10)));
    }
}

// With two foundations at four and one empty, levels 1 and 2 send only
// aces and twos home; level 3 any card that fits.
TEST(Autoplay, MinimumLevelHoldsBackHigherCards)
{
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        Table t;
        t.Deal("KLON", 25);
        t.host->autoplay_level = level;
        t.SetPile(10, "AH 2H 3H 4H");
        t.SetPile(11, "");
        t.SetPile(12, "AS 2S 3S 4S");
        t.SetPile(13, "AD");
        t.SetPile(200, "KC 5H");
        t.SetPile(201, "KC 2D");
        EXPECT_EQ(13, t.gen->StdGetFoundationMinLevel()) << "an empty foundation: the rank below the ace";
        t.gen->StdAutoplay(0, 0, 0);
        ASSERT_TRUE(t.Settle());
        EXPECT_EQ("KC", Table::Describe(t.Pile(201))) << "a two goes home";
        EXPECT_EQ(level == 3 ? "KC" : "KC 5H", Table::Describe(t.Pile(200)));
    }
}

TEST(Autoplay, LevelZeroStillTurnsTopsAndEndsTheGame)
{
    Table t;
    t.Deal("KLON", 26);
    t.SetPile(200, "9C 8H_");
    t.gen->StdAutoplay(0, 0, 0);
    ASSERT_TRUE(t.Settle());
    EXPECT_EQ("9C 8H", Table::Describe(t.Pile(200)));
    EXPECT_EQ(0, t.host->wins);

    const char* suits = "HSDC";
    for (int f = 0; f < 4; f++) {
        std::string run;
        for (const char* r = "A23456789TJQK"; *r; r++) run += std::string(run.empty() ? "" : " ") + *r + suits[f];
        t.SetPile(10 + f, run);
    }
    t.gen->StdAutoplay(0, 0, 0);
    EXPECT_EQ(1, t.host->wins);
    EXPECT_TRUE(t.Live()->game_over);
}

TEST(Autoplay, GameOverTests)
{
    Table t;
    t.Deal("KLON", 27);
    EXPECT_FALSE(t.gen->CheckGameOver());
    EXPECT_FALSE(t.gen->StdGameOverCheck(0, 0, 0));
    int foundations = t.Live()->vars.num_foundations;
    t.Live()->vars.num_foundations = 0;
    EXPECT_TRUE(t.gen->CheckGameOver()) << "no foundations";
    t.Live()->vars.num_foundations = foundations;
    for (int f = 0; f < 4; f++) t.SetPile(10 + f, "KH KH KH KH KH KH KH KH KH KH KH KH KH");
    EXPECT_TRUE(t.gen->StdGameOverCheck(0, 0, 0));
    EXPECT_EQ(1, t.host->wins);
}

}  // namespace
