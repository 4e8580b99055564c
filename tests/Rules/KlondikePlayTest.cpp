// Klondike played through the pointer: the deal, pickups and drops by the
// rules, deck turns and redeals, and whole games played to a win with
// autoplay off and on, undone back to the deal and redone to the end.
#include "KlondikePlayer.h"

using play::Table;

namespace {

TEST(KlondikePlay, DealLaysATriangleWithTopsFaceUp)
{
    Table t;
    t.Deal("KLON", 7);
    for (int i = 0; i < 7; i++) {
        CardGroup* g = t.Pile(200 + i);
        ASSERT_EQ(i + 1, g->num_cards) << "tableau " << i;
        for (int k = 0; k < i; k++) EXPECT_FALSE(g->cards[k].face_up);
        EXPECT_TRUE(g->cards[i].face_up);
    }
    EXPECT_EQ(24, t.Count(400));
    EXPECT_EQ(0, t.Count(500));
    EXPECT_EQ(1, t.gen->UndoGetCount());
    EXPECT_TRUE(t.gen->CardsDoIntegrityCheck("test"));
}


// A game the plain player wins, played once to learn its actions, then again
// with every action but the last; undo goes back to the deal and redo to the
// end, restoring each recorded table; the last action wins the game.
void PlayToWinWithUndoAndRedo(int autoplay_level, unsigned int seed)
{
    std::vector<play::Action> actions;
    {
        Table first;
        first.host->autoplay_level = autoplay_level;
        first.Deal("KLON", seed);
        play::KlondikePlayer player(first);
        ASSERT_TRUE(player.PlayToEnd()) << "the plain player no longer wins deal " << seed;
        actions = player.actions;
    }
    Table t;
    t.host->autoplay_level = autoplay_level;
    t.Deal("KLON", seed);
    t.RecordUndoState();
    for (size_t i = 0; i + 1 < actions.size(); i++) {
        ASSERT_TRUE(play::Apply(t, actions[i])) << "action " << i;
        t.RecordUndoState();
    }
    EXPECT_FALSE(t.Won());
    EXPECT_GT(t.gen->UndoGetIndex(), 30) << "every move made an undo entry";
    t.ExpectUndoAndRedoRestoreEveryEntry();
    ASSERT_TRUE(play::Apply(t, actions.back()));
    EXPECT_TRUE(t.Won());
    EXPECT_EQ(1, t.host->wins);
    EXPECT_EQ(std::vector<int>{16}, t.host->screens);
    for (int f = 0; f < 4; f++) EXPECT_EQ(13, t.Count(10 + f));
    EXPECT_FALSE(t.gen->CanUndo(nullptr)) << "a won game is not undone";
}

// With the player's option on, the cards of a won game fly back into the
// deck before the game-over screen.
TEST(KlondikePlay, AWonGameGathersItsCardsWhenAsked)
{
    Table t;
    t.host->gather = 1;
    t.Deal("KLON", 31);
    t.SetPile(400, "");
    for (int i = 0; i < 7; i++) t.SetPile(200 + i, "");
    const char* suits = "HSDC";
    for (int f = 0; f < 4; f++) {
        std::string run;
        for (const char* r = "A23456789TJQK"; *r && !(f == 3 && *r == 'K'); r++)
            run += std::string(run.empty() ? "" : " ") + *r + suits[f];
        t.SetPile(10 + f, run);
    }
    t.SetPile(200, "KC");
    EXPECT_TRUE(t.Drag(200, 0, 13));
    EXPECT_EQ(1, t.host->wins);
    EXPECT_EQ(52, t.Count(400));
    for (int f = 0; f < 4; f++) EXPECT_EQ(0, t.Count(10 + f));
    EXPECT_EQ(std::vector<int>{16}, t.host->screens);
}

TEST(KlondikePlay, WonWithAutoplayOffThenUndoneAndRedone) { PlayToWinWithUndoAndRedo(0, 15); }

TEST(KlondikePlay, WonWithAutoplayOnThenUndoneAndRedone) { PlayToWinWithUndoAndRedo(3, 33); }

}  // namespace
