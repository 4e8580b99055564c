// The shortcut keys of play as the program reads them: the engine's key
// table set as the window's key messages set it (Ctrl is the command key),
// then the game's tick. Ctrl+digit puts a board on the table; over the
// end-of-game show the game-over screen lets the shortcuts act, but none
// that would open a screen over the show. Ctrl+Y and F1 are the desktop's
// redo and help keys; Escape closes the scores opened from play.
#include "MainRoadFixture.h"
#include "Game/AnimGameOver.h"
#include "Game/Sets.h"
#include "Game/GameMenu.h"
#include "Game/UserClass.h"

namespace {

using screentest::MainRoadTest;

class PlayShortcutsTest : public MainRoadTest {
protected:
    void SetUp() override {
        MainRoadTest::SetUp();
        DealFromMenu("KLON");
        ASSERT_FALSE(Mwin()->IsOn());
    }
    // One key pressed (with Ctrl held when asked) and one tick of the game.
    void Press(int key, bool ctrl) {
        eng_key_down[ENG_KEY_COMMAND] = ctrl ? 2 : 0;
        eng_key_down[key] = 2;
        game->Tick();
        eng_key_down[ENG_KEY_COMMAND] = 0;
    }
    // The board on the table is built-in board n.
    ::testing::AssertionResult TableHasBoard(int n) {
        const Set& on = *game->GetSets()->GetCurrentSet();
        const Set& want = sets_default_sets[n];
        if (on.bg_type == want.bg_type && strcmp(on.bg_std_tex, want.bg_std_tex) == 0 &&
            on.table_type == want.table_type && strcmp(on.table_std_tex, want.table_std_tex) == 0 &&
            on.table_shape == want.table_shape && on.bg_col1[0] == want.bg_col1[0])
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the table shows another board than " << n;
    }
    // The deal is won: the rules engine ends the game as after the last card.
    void Win() {
        Info().move_cards_at_end = 0;
        Gen()->GameOver();
        ASSERT_EQ(SCREEN_GAME_OVER, Mwin()->GetCurrentScreen());
        ASSERT_TRUE(game->GetAnimGameOver()->IsOn());
    }
};

TEST_F(PlayShortcutsTest, CtrlDigitPutsTheBoardOnTheTable) {
    ASSERT_NE(4, Info().sets.board);
    ASSERT_FALSE(TableHasBoard(4));
    Press('5', true);
    EXPECT_EQ(0, eng_key_down['5']);
    EXPECT_EQ(4, Info().sets.board);
    EXPECT_TRUE(TableHasBoard(4));
    // Ctrl+0 asks for a tenth board, which a new player does not have.
    Press('0', true);
    EXPECT_EQ(4, Info().sets.board);
    EXPECT_TRUE(TableHasBoard(4));
}

// The desktop's usual keys do what their counterparts of the table do:
// Ctrl+Y redoes as Shift+Ctrl+Z does, F1 opens the rules as R does.
TEST_F(PlayShortcutsTest, CtrlYRedoesAndF1ShowsTheRules) {
    // Dealt again by a player who has played Klondike: no tutorial offer
    // holds the keys.
    for (UserGameOptionsGame& g : game->GetUser()->game_options.games) g.games_counted = 1;
    game->GetGameMenu()->ReturnToMainMenu(GAME_MENU_RMM_IN_GAME_BAR);
    DealFromMenu("KLON");
    const int waste = Gen()->gen_current.waste.num_cards;
    Press(ENG_KEY_TAB, false);
    Settle();
    ASSERT_GT(Gen()->gen_current.waste.num_cards, waste);
    const int turned = Gen()->gen_current.waste.num_cards;
    Press('Z', true);
    Settle();
    ASSERT_EQ(waste, Gen()->gen_current.waste.num_cards);
    Press('Y', true);
    Settle();
    EXPECT_EQ(0, eng_key_down['Y']);
    EXPECT_EQ(turned, Gen()->gen_current.waste.num_cards);

    Press(ENG_KEY_F1, false);
    EXPECT_EQ(0, eng_key_down[ENG_KEY_F1]);
    EXPECT_TRUE(Mwin()->IsOn());
    EXPECT_EQ(SCREEN_HELP, Mwin()->GetCurrentScreen());
}

// The scores opened from play by S close with Escape, back to the table.
TEST_F(PlayShortcutsTest, EscapeClosesTheScoresOpenedFromPlay) {
    Press('S', false);
    ASSERT_TRUE(Mwin()->IsOn());
    ASSERT_EQ(SCREEN_SCORES, Mwin()->GetCurrentScreen());
    eng_key_down[ENG_KEY_ESCAPE] = 2;
    game->InputCB(ENG_INPUT_KEY_DOWN, ENG_KEY_ESCAPE, 0);
    for (int i = 0; i < 3; i++) game->Tick();
    EXPECT_FALSE(Mwin()->IsOn());
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
}

TEST_F(PlayShortcutsTest, OverTheEndOfGameShowShortcutsActButOpenNoScreen) {
    Win();
    const EngUInt8 autoplay = game->GetUser()->GetGameOptionsForCurrentGame()->autoplay;
    // Help, scores, options and the autoplay notice wait for the show's end.
    for (int key : {'R', 'S', 'O', 'A'}) {
        Press(key, false);
        EXPECT_EQ(0, eng_key_down[key]) << (char)key;
        EXPECT_EQ(SCREEN_GAME_OVER, Mwin()->GetCurrentScreen()) << (char)key;
        EXPECT_FALSE(Mwin()->PopupIsOn()) << (char)key;
    }
    EXPECT_EQ(autoplay, game->GetUser()->GetGameOptionsForCurrentGame()->autoplay);
    // A board is put on the table under the show.
    Press('5', true);
    EXPECT_EQ(0, eng_key_down['5']);
    EXPECT_TRUE(TableHasBoard(4));
    EXPECT_EQ(SCREEN_GAME_OVER, Mwin()->GetCurrentScreen());
    EXPECT_TRUE(game->GetAnimGameOver()->IsOn());
    // Ctrl+N ends the show and deals again.
    const EngUInt32 deal = Gen()->gen_current.vars.deal_num;
    Press('N', true);
    EXPECT_EQ(0, eng_key_down['N']);
    EXPECT_FALSE(game->GetAnimGameOver()->IsOn());
    EXPECT_FALSE(Mwin()->IsOn());
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
    EXPECT_FALSE(Gen()->gen_current.game_over);
    EXPECT_NE(deal, Gen()->gen_current.vars.deal_num);
}

}  // namespace
