// The game-over strip on a won game: a click on the table by the player's
// after-game option, the pointer's jitter, the caption cycle, and the
// submit question with a fake of the online scores.
#include "MainRoadFixture.h"
#include "Game/GameMenu.h"
#include "Screens/GameOverCC.h"

namespace {

using screentest::MainRoadTest;

class FakeOnline : public GameOverOnline {
public:
    char CanSubmit() override { return 1; }
    void SubmitBestRangeScore(int range) override { submitted.push_back(range); }
    std::vector<int> submitted;
};

class GameOverTest : public MainRoadTest {
protected:
    void SetUp() override {
        MainRoadTest::SetUp();
        DealFromMenu("KLON");
    }
    void TearDown() override {
        if (Over()) Over()->SetOnline(nullptr);
        MainRoadTest::TearDown();
    }
    GameOverCC* Over() { return Screens()->GetControllerAs<GameOverCC>(SCREEN_GAME_OVER); }
    // The strip as the rules engine opens it after a win.
    void ShowStrip() {
        Gen()->gen_current.game_over = 1;
        Mwin()->StartScreensAtScreen(SCREEN_GAME_OVER, 1);
        ASSERT_EQ(SCREEN_GAME_OVER, Mwin()->GetCurrentScreen());
    }
    void PointerAt(float x, float y) { Mwin()->SetScreenMousePos(x, y); }
};

TEST_F(GameOverTest, ClickAboveTheStripActsByTheAfterGameOption) {
    struct Case {
        int option;
        euint screen;  // 0: back at the table
        int panel;
    };
    const Case cases[] = {{0, SCREEN_MAIN, -1}, {1, 0, -1}, {2, SCREEN_MAIN, MAIN_PANEL_SCORES}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        Info().main_panel = MAIN_PANEL_GAME;
        ShowStrip();
        Info().after_game = (EngUInt8)c.option;
        // On the strip itself nothing happens.
        PointerAt(300, 460);
        Over()->MousePressed();
        EXPECT_EQ(SCREEN_GAME_OVER, Mwin()->GetCurrentScreen());
        PointerAt(300, 439);
        Over()->MousePressed();
        if (c.screen) {
            EXPECT_EQ(c.screen, Mwin()->GetCurrentScreen());
            EXPECT_EQ(GAME_STATE_MENUS, game->GetState());
        } else {
            EXPECT_FALSE(Mwin()->IsOn());
            EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
            EXPECT_FALSE(Gen()->gen_current.game_over);
        }
        if (c.panel >= 0) {
            EXPECT_EQ(c.panel, Info().main_panel);
        }
        if (game->GetState() == GAME_STATE_MENUS) {
            UseMain("NewGame");
            Settle();
        }
    }
}

TEST_F(GameOverTest, JitterUnderTenUnitsKeepsTheControlsHidden) {
    PointerAt(200, 200);
    ShowStrip();
    EXPECT_FALSE(Over()->AreControlsShown());
    PointerAt(206, 207);  // 9.2 units away
    Over()->MouseMoved();
    EXPECT_FALSE(Over()->AreControlsShown());
    PointerAt(206, 208);  // 10 units
    Over()->MouseMoved();
    EXPECT_TRUE(Over()->AreControlsShown());
    // The controls fade in, then out 5 s after the last move.
    for (int i = 0; i < 70; i++) Screens()->Tick();
    EXPECT_FLOAT_EQ(1.0f, Over()->GetControlsAlpha());
}

TEST_F(GameOverTest, CaptionCyclesAndMusicFollowsItsOption) {
    ShowStrip();
    Info().game_over_caption = 0;
    const int expect[] = {1, 2, 0, 1};
    for (int e : expect) {
        Use(Over(), Control("GameOver", "Text"));
        EXPECT_EQ(e, Info().game_over_caption);
    }
    const EngUInt8 music = Info().game_over_music;
    Use(Over(), Control("GameOver", "Music"));
    EXPECT_EQ(1 - music, Info().game_over_music);
    // Submit stays hidden without the online scores.
    EXPECT_FALSE(Control("GameOver", "Submit")->IsShown());
}

TEST_F(GameOverTest, AFirstWinIsAnAllTimeBestAskedOnceAndSubmitted) {
    FakeOnline online;
    Over()->SetOnline(&online);
    ShowStrip();
    EXPECT_TRUE(Over()->HasNewBest());
    EXPECT_EQ(SCORES_RANGE_ALL, Over()->GetNewBestRange());
    EXPECT_TRUE(Control("GameOver", "Submit")->IsShown());
    Screens()->Tick();
    ASSERT_TRUE(Mwin()->PopupIsOn());
    // Unanswered, it closes by itself after about 8.75 s and never comes back.
    int frames = 0;
    while (Mwin()->PopupIsOn() && frames < 70 * 20) {
        Screens()->Tick();
        frames++;
    }
    EXPECT_FALSE(Mwin()->PopupIsOn());
    EXPECT_NEAR(8.75, frames / 70.0, 0.1);
    for (int i = 0; i < 70; i++) Screens()->Tick();
    EXPECT_FALSE(Mwin()->PopupIsOn());
    EXPECT_TRUE(online.submitted.empty());
    // Submit sends the all-time best and opens the menu's scores panel.
    Use(Over(), Control("GameOver", "Submit"));
    EXPECT_EQ(std::vector<int>{SCORES_RANGE_ALL}, online.submitted);
    EXPECT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
    EXPECT_EQ(MAIN_PANEL_SCORES, Info().main_panel);
}

}  // namespace
