// The tutorial offer of a player's first game of a solitaire and the
// tutorial's end, played from the main menu with the pointer and keys as the
// window hands them to the game: the offer comes once, its box swallows every
// press but the release over its buttons and the keys wait for its answer,
// and the offer and assisted play belong to the game they were made for:
// leaving keeps the game, and no tutorial holds the table of the next one.
#include <cmath>
#include <cstring>

#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Game/GameMenu.h"
#include "Game/TutPlay.h"
#include "Game/Tutorials.h"
#include "MainRoadFixture.h"
#include "Screens/InGameCC.h"

namespace {

class TutorialOfferTest : public screentest::MainRoadWindowTest {
protected:
    void SetUp() override {
        saved_time = eng_main_current_time;
        MainRoadWindowTest::SetUp();
    }
    void TearDown() override {
        eng_main_current_time = saved_time;
        MainRoadWindowTest::TearDown();
    }
    Tutorials* Tut() { return game->GetTutorials(); }
    // Time passes by whole frames, the game ticking each.
    void Wait(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 70.0) {
            eng_main_current_time += 1.0 / 70.0;
            game->Tick();
        }
    }
    // The main menu's New on a solitaire; the deal is played out and the
    // rules engine has had its first look at the settled table.
    void Deal(const char* code) {
        Choose(code);
        ASSERT_TRUE(UseMain("NewGame"));
        ASSERT_EQ(GAME_STATE_PLAYING, game->GetState());
        Settle();
        Wait(0.1);
    }
    void Continue(const char* code) {
        Choose(code);
        ASSERT_TRUE(Control("Main", "ContinueGame")->IsEnabled()) << code;
        ASSERT_TRUE(UseMain("ContinueGame"));
        Settle();
        Wait(0.1);
    }
    void Escape() {
        eng_key_down[ENG_KEY_ESCAPE] = 2;
        game->Tick();
        ASSERT_EQ(GAME_STATE_MENUS, game->GetState());
        ASSERT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
    }
    void PointerAt(float px, float py) { game->InputCB(ENG_INPUT_MOUSE_MOVE, (EngInputParm1)px, (EngInputParm2)py); }
    // A click of the first button where the pointer is.
    void Click() {
        game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 1);
        game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 0);
    }
    // The pointer at a point of the 640 x 480 screen.
    void PointerAtVirtual(float x, float y) {
        float px = 0, py = 0;
        EngWindowVirtualToPixels(x, y, &px, &py);
        PointerAt(px, py);
    }
    void ClickBoxButton(int n) {
        const Dimension& b = Tut()->GetButtonArea(n);
        PointerAtVirtual(b.x + b.w / 2, b.y + b.h / 2);
        Click();
    }
    // Clicks the stock: the window's pixel that shows the table point nearest
    // to the pile's place.
    void ClickStock() {
        const Vector3d pos = Gen()->gen_current.deck.pos;
        float best = 1e9f;
        int bx = -1, by = -1;
        for (int y = 0; y < 480; y += 2)
            for (int x = 0; x < 640; x += 2) {
                float tx, ty;
                if (!eng_main_device->GetScreenPointInFullScreen(x, y, 0, &tx, &ty)) continue;
                const float d = std::hypot(tx - pos.x, ty - pos.y);
                if (d < best) best = d, bx = x, by = y;
            }
        ASSERT_GE(bx, 0);
        PointerAt((float)bx, (float)by);
        Click();
        Settle();
    }
    int Waste() { return Gen()->gen_current.waste.num_cards; }
    int Stock() { return Gen()->gen_current.deck.num_cards; }
    // The stock clicked turns cards over: the table is the player's.
    void ExpectCardsMove() {
        const int before = Stock();
        ClickStock();
        EXPECT_LT(Stock(), before) << "the stock did not turn";
    }

    double saved_time = 0;
};

TEST_F(TutorialOfferTest, TheFirstKlondikeGameOffersTheTutorialOnce) {
    // FreeCell has no assisted play: nothing is offered or marked.
    Deal("FRCE");
    EXPECT_FALSE(Tut()->AreOn());
    EXPECT_EQ(0, game->GetUser()->GetGameOptionsForCurrentGame()->games_counted);
    Escape();

    Deal("KLON");
    ASSERT_EQ(TUT_STATE_ASKING, Tut()->GetState());
    EXPECT_EQ(2, Tut()->GetButtonCount());
    EXPECT_STREQ("OK", Tut()->GetButtonLabel(0));
    EXPECT_STREQ("Cancel", Tut()->GetButtonLabel(1));
    EXPECT_NE(nullptr, strstr(Tut()->GetText(), "Klondike"));
    EXPECT_EQ(1, game->GetUser()->GetGameOptionsForCurrentGame()->games_counted);
    ClickBoxButton(1);
    EXPECT_FALSE(Tut()->AreOn());
    EXPECT_FALSE(Tut()->IsBoxShown());
    ExpectCardsMove();

    // The next Klondike deal is not offered the tutorial.
    Escape();
    Deal("KLON");
    EXPECT_FALSE(Tut()->AreOn());
}

TEST_F(TutorialOfferTest, OnlyTheFirstButtonsReleaseOverABoxButtonActs) {
    Deal("KLON");
    ASSERT_EQ(TUT_STATE_ASKING, Tut()->GetState());
    const int moves = Gen()->gen_current.vars.moves_made;
    const Dimension ok = Tut()->GetButtonArea(0);
    PointerAtVirtual(ok.x + 5, ok.y + 5);
    EXPECT_EQ(1, game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 1));  // the press itself
    EXPECT_EQ(1, game->InputCB(ENG_INPUT_MOUSE_BUTTON, 1, 0));  // another button's release
    PointerAtVirtual(ok.x + ok.w, ok.y + 5);                    // the right edge is outside
    EXPECT_EQ(1, game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 0));
    // A press over the stock is swallowed too.
    const int stock = Stock();
    ClickStock();
    EXPECT_EQ(stock, Stock());
    EXPECT_EQ(TUT_STATE_ASKING, Tut()->GetState());
    EXPECT_EQ(moves, Gen()->gen_current.vars.moves_made);

    // The top-left corner's pixel is inside.
    float ok_x = 0, ok_y = 0;
    EngWindowVirtualToPixels(ok.x, ok.y, &ok_x, &ok_y);
    PointerAt(std::ceil(ok_x), std::ceil(ok_y));
    EXPECT_EQ(1, game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 0));
    EXPECT_EQ(TUT_STATE_WAITING, Tut()->GetState());
    EXPECT_FALSE(Tut()->IsBoxShown());
    Wait(0.4);
    EXPECT_EQ(TUT_STATE_WAITING, Tut()->GetState());
    Wait(0.2);
    EXPECT_EQ(TUT_STATE_ASSISTED, Tut()->GetState());
    EXPECT_EQ(1, Gen()->gen_current.vars.tutorial_game);
    EXPECT_GT(game->GetTutPlay()->GetNumArrows(), 0);
    EXPECT_TRUE(Tut()->AllowGameMenuToOperate());
    // In assisted play the table takes the presses again.
    ExpectCardsMove();
}

// The offer's keys answer it wherever the pointer is: Return takes the
// tutorial, Escape declines it and leaves the player at the table.
TEST_F(TutorialOfferTest, ReturnTakesTheOfferAndEscapeDeclinesItWithThePointerAway) {
    Deal("KLON");
    ASSERT_EQ(TUT_STATE_ASKING, Tut()->GetState());
    PointerAtVirtual(5, 5);
    EXPECT_EQ(1, game->InputCB(ENG_INPUT_KEY_DOWN, ENG_KEY_RETURN, 0));
    EXPECT_EQ(TUT_STATE_WAITING, Tut()->GetState());
    EXPECT_FALSE(Tut()->IsBoxShown());
    Escape();

    Deal("GOLF");
    ASSERT_EQ(TUT_STATE_ASKING, Tut()->GetState());
    PointerAtVirtual(5, 5);
    // The window marks the key held, then hands its message over.
    eng_key_down[ENG_KEY_ESCAPE] = 2;
    EXPECT_EQ(1, game->InputCB(ENG_INPUT_KEY_DOWN, ENG_KEY_ESCAPE, 0));
    EXPECT_FALSE(Tut()->AreOn());
    EXPECT_FALSE(Tut()->IsBoxShown());
    game->Tick();
    eng_key_down[ENG_KEY_ESCAPE] = 0;
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
    ExpectCardsMove();
}

// The offer's box asks first: Escape and a new deal by its key wait for its
// answer; Cancel gives the table back, and the offer is gone from the next
// solitaire.
TEST_F(TutorialOfferTest, KeysWaitForTheOffersAnswerAndNoOfferOutlivesIt) {
    for (const char* first : {"GOLF", "PYRA", "BLHO"}) {
        SCOPED_TRACE(first);
        Deal(first);
        ASSERT_EQ(TUT_STATE_ASKING, Tut()->GetState());
        ASSERT_TRUE(Tut()->IsBoxShown());
        const EngUInt32 deal = Gen()->gen_current.vars.deal_num;
        eng_key_down[ENG_KEY_ESCAPE] = 2;
        eng_key_down[ENG_KEY_COMMAND] = 2;
        eng_key_down['N'] = 2;
        game->Tick();
        eng_key_down[ENG_KEY_COMMAND] = 0;
        eng_key_down[ENG_KEY_ESCAPE] = 0;
        eng_key_down['N'] = 0;
        EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
        EXPECT_EQ(deal, Gen()->gen_current.vars.deal_num);
        EXPECT_EQ(TUT_STATE_ASKING, Tut()->GetState());

        ClickBoxButton(1);
        EXPECT_FALSE(Tut()->AreOn());
        EXPECT_FALSE(Tut()->IsBoxShown());
        Escape();

        // Canfield has no assisted play: no offer, no box, and the stock turns.
        Deal("CANF");
        EXPECT_FALSE(Tut()->AreOn());
        EXPECT_FALSE(Tut()->IsBoxShown());
        ExpectCardsMove();
        Wait(1.0);
        ExpectCardsMove();
        EXPECT_FALSE(log.Contains("No tutorials set"));
        Escape();
    }
}

// The play clock, and with it Klondike's score, which loses points as time
// goes, start when the offer is answered: the time the player spends reading
// it, in the window or away from it, is not play.
TEST_F(TutorialOfferTest, TheClockAndScoreStartWhenTheOfferIsAnswered) {
    // The play clock reads the process clock when the window goes and comes
    // back.
    ClockFollowsFrames();
    auto wait = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 70.0) Frame();
    };
    for (int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        game->GetUser()->GetGameOptionsForCurrentGame()->games_counted = 0;
        Deal("KLON");
        ASSERT_EQ(TUT_STATE_ASKING, Tut()->GetState());
        UserGameOptionsGame* options = game->GetUser()->GetGameOptionsForCurrentGame();
        const long score = options->running_score;
        wait(10.0);
        // The window loses and regains the focus while the offer waits.
        game->WindowActivatedCB(0);
        wait(5.0);
        game->WindowActivatedCB(1);
        wait(5.0);
        EXPECT_EQ(0u, options->play_time);
        EXPECT_EQ(score, options->running_score);
        EXPECT_STREQ("0:00", game->GetGameTime()->GetTimeStr());
        ASSERT_EQ(TUT_STATE_ASKING, Tut()->GetState());
        ClickBoxButton(answer);
        wait(3.0);
        EXPECT_NEAR(30.0, (double)options->play_time, 2.0);
        EXPECT_FALSE(Gen()->gen_current.vars.game_time_check_failed);
        Escape();
    }
}

// What a crash leaves: the offer's mark is on disk once the offer is made,
// and a game left for the menu, also a continued one, is on disk with the
// play time it was left at. The program never ends here: the files are read
// as the next start reads them.
TEST_F(TutorialOfferTest, TheOffersMarkAndALeftGamesClockAreOnDiskAtOnce) {
    ClockFollowsFrames();
    auto wait = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 70.0) Frame();
    };
    const int klondike = Gen()->GetFullListGameNumFromGameCode("KLON");
    ASSERT_GE(klondike, 0);
    UserGameOptions disk;
    Deal("KLON");
    ASSERT_EQ(TUT_STATE_ASKING, Tut()->GetState());
    ASSERT_TRUE(OptionsOnDisk("Ann", &disk));
    EXPECT_EQ(1, disk.games[klondike].games_counted) << "the offer's mark is not on disk";
    ClickBoxButton(1);
    UserGameOptionsGame* options = game->GetUser()->GetGameOptionsForCurrentGame();
    for (int run = 0; run < 2; run++) {
        SCOPED_TRACE(run);
        if (run == 1) Continue("KLON");
        ExpectCardsMove();
        wait(run == 0 ? 3.0 : 2.0);
        Escape();
        ASSERT_GT(options->play_time, 0u);
        ASSERT_TRUE(OptionsOnDisk("Ann", &disk));
        EXPECT_EQ(options->play_time, disk.games[klondike].play_time);
        EXPECT_EQ(options->running_score, disk.games[klondike].running_score);
    }
    EXPECT_NEAR(50.0, (double)options->play_time, 3.0) << "the continued game's clock went on from where it was left";
}

TEST_F(TutorialOfferTest, ADeclinedOfferKeepsItsDealAndTheOtherGames) {
    // A Canfield game with cards turned, left for the menu.
    Deal("CANF");
    ClickStock();
    const int turned = Waste();
    ASSERT_GT(turned, 0);
    Escape();

    // Golf's offer declined, then Escape: the deal is kept like any other.
    Deal("GOLF");
    ASSERT_EQ(TUT_STATE_ASKING, Tut()->GetState());
    const EngUInt32 golf_deal = Gen()->gen_current.vars.deal_num;
    ClickBoxButton(1);
    Escape();
    Choose("GOLF");
    EXPECT_TRUE(Control("Main", "ContinueGame")->IsEnabled());

    // Canfield comes back as it was left, with no offer over it, and is kept
    // again when left.
    Continue("CANF");
    EXPECT_FALSE(Tut()->AreOn());
    EXPECT_EQ(turned, Waste());
    ExpectCardsMove();
    Escape();
    Choose("CANF");
    EXPECT_TRUE(Control("Main", "ContinueGame")->IsEnabled());

    // Golf's kept deal goes on without asking again.
    Continue("GOLF");
    EXPECT_EQ(golf_deal, Gen()->gen_current.vars.deal_num);
    EXPECT_FALSE(Tut()->AreOn());
}

// The pointer resting on the menu button opens the in-game bar, and a click
// there opens it at once; not while the offer asks: its box is answered
// first, and then the bar opens and its buttons act.
TEST_F(TutorialOfferTest, TheInGameBarWaitsForTheOffersAnswerAndThenActs) {
    Deal("KLON");
    ASSERT_EQ(TUT_STATE_ASKING, Tut()->GetState());
    PointerAtVirtual(600, 10);
    Wait(1.0);
    EXPECT_FALSE(Mwin()->IsOn());
    Click();
    Wait(0.1);
    EXPECT_FALSE(Mwin()->IsOn());
    EXPECT_EQ(TUT_STATE_ASKING, Tut()->GetState());

    ClickBoxButton(1);
    ASSERT_FALSE(Tut()->AreOn());
    PointerAtVirtual(600, 10);
    Wait(1.0);
    ASSERT_EQ(SCREEN_IN_GAME, Mwin()->GetCurrentScreen());
    ASSERT_TRUE(Use(Screens()->GetControllerAs<InGameCC>(SCREEN_IN_GAME), Control("InGame", "Pause")));
    EXPECT_EQ(SCREEN_PAUSE, Mwin()->GetCurrentScreen());
}

TEST_F(TutorialOfferTest, AssistedPlayLeftFromTheBarEndsWithItsGame) {
    Deal("GOLF");
    ASSERT_EQ(TUT_STATE_ASKING, Tut()->GetState());
    ClickBoxButton(0);
    Wait(0.6);
    ASSERT_EQ(TUT_STATE_ASSISTED, Tut()->GetState());
    ASSERT_GT(game->GetTutPlay()->GetNumArrows(), 0);

    // The in-game bar's Main, as the toolkit hands over its press.
    game->GetGameMenu()->ShowInGameMenu();
    ASSERT_EQ(SCREEN_IN_GAME, Mwin()->GetCurrentScreen());
    ASSERT_TRUE(Use(Screens()->GetControllerAs<InGameCC>(SCREEN_IN_GAME), Control("InGame", "Main")));
    ASSERT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
    EXPECT_FALSE(Tut()->AreOn());

    // The next ordinary deal is played without advice.
    Deal("CANF");
    Wait(1.0);
    EXPECT_FALSE(Tut()->AreOn());
    EXPECT_FALSE(game->GetTutPlay()->IsOn());
    EXPECT_EQ(0, Gen()->gen_current.vars.tutorial_game);
    ExpectCardsMove();
    Escape();

    // The tutorial game, continued, is played with advice again.
    Continue("GOLF");
    Wait(0.6);
    EXPECT_EQ(TUT_STATE_ASSISTED, Tut()->GetState());
    EXPECT_GT(game->GetTutPlay()->GetNumArrows(), 0);
}

TEST_F(TutorialOfferTest, ATutorialThatCannotStartLeavesTheTableFree) {
    // A saved Canfield game that carries the tutorial's mark (Canfield has no
    // assisted play): continuing it asks for the tutorial.
    Deal("CANF");
    ClickStock();
    Gen()->gen_current.vars.tutorial_game = 1;
    Escape();
    Continue("CANF");
    Wait(1.0);
    EXPECT_TRUE(log.Contains("No tutorials set"));
    EXPECT_FALSE(Tut()->AreOn());
    EXPECT_FALSE(Tut()->IsBoxShown());
    ExpectCardsMove();
}

}  // namespace
