// Screens a new player meets in the first minutes, left alone once their
// picture has settled: the program asks for no frames while nothing on
// them changes. Power saving draws only the frames asked for, so a screen
// that asked at every tick cost a core: the country list, whose flags'
// drawing changed the list's area at every frame, the first game's question
// whether to take the tutorial, and a running tutorial, whose arrows and
// advice were counted as moving all the while they showed. A tutorial's
// advice still steps to its next line every few seconds: that frame alone.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/Render/EngStillFrame.h"
#include "Game/Game.h"
#include "Game/TableRedraw.h"
#include "Game/TutPlay.h"
#include "Game/Tutorials.h"
#include "Game/UserClass.h"
#include "GLTestWindow.h"
#include "GameWindowFixture.h"
#include "Engine/Render/EngDevice.h"
#include "ProgramStart.h"
#include "Game/ScreenIds.h"

namespace {

class StillScreensTest : public gametest::GameWindowFixture {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        gametest::GameFixture::SetUp();
        ASSERT_TRUE(StartTheGameInAWindow(640, 480));
        eng_main_frames_per_second = 1.0f / 70.0f;
    }
    // The loop's passes over `seconds`: a tick each 70th of a second and a
    // frame drawn and shown whenever the tick asks for one, as power saving
    // draws; the frames drawn.
    int Frames(double seconds) {
        int frames = 0;
        for (double t = 0; t < seconds; t += 1.0 / 70.0) {
            eng_main_current_time += 1.0 / 70.0;
            game->Tick();
            if (!game->PictureMoves()) continue;
            frames++;
            game->Render();
            gl->Device()->SwapBuffers();
        }
        return frames;
    }
    // A new player's first Klondike, dealt from the main menu: once the
    // deal's cards have landed, the tutorial is offered. The deal is the
    // program's random one: the aces it leaves showing are played to the
    // foundations first, each with a burst of sparks, so the offer comes after 1.4
    // to several seconds.
    void FirstGame() {
        ASSERT_TRUE(vtest::ArriveAsNewPlayer(game.get(), "Ann", "France"));
        // No panels: the play time's second would ask for its frame.
        game->GetUser()->info.show_time = game->GetUser()->info.show_score = 0;
        ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get()));
        int frames = 0;
        for (int i = 0; i < 20 && game->GetTutorials()->GetState() != TUT_STATE_ASKING; i++) frames += Frames(0.5);
        EXPECT_GT(frames, 0) << "the deal's cards fly";
        ASSERT_EQ(TUT_STATE_ASKING, game->GetTutorials()->GetState())
            << "deal " << game->GetGen()->gen_current.vars.deal_num;
    }
};

TEST_F(StillScreensTest, TheCountryListLeftAloneDrawsNothing) {
    game->GetMWin()->GotoScreen(SCREEN_COUNTRY);
    ASSERT_EQ((euint)SCREEN_COUNTRY, game->GetMWin()->GetCurrentScreen());
    Frames(2.0);
    EXPECT_EQ(0, Frames(3.0));
}

// A saved player whose country is no longer listed is told so over the
// main menu. Its title fades every 23.6 s: under the popup it stays opaque
// (a whole frame of the darkened menu at every tick of the fade before).
TEST_F(StillScreensTest, TheCountryMessageOverTheMenuLeftAloneDrawsNothing) {
    ASSERT_TRUE(vtest::ArriveAsNewPlayer(game.get(), "Ann", "France"));
    snprintf(game->GetUser()->info.country, sizeof(game->GetUser()->info.country), "%s", "Atlantis");
    ASSERT_TRUE(game->GetUser()->Save());
    ASSERT_TRUE(vtest::ArriveAsSavedPlayer(game.get(), "Ann"));
    ASSERT_TRUE(game->GetMWin()->PopupIsOn());
    Frames(1.0);
    EXPECT_EQ(0, Frames(30.0));
}

// The last ace's sparks die out within about half a second of the offer.
TEST_F(StillScreensTest, TheFirstGamesTutorialQuestionLeftAloneDrawsNothing) {
    ASSERT_NO_FATAL_FAILURE(FirstGame());
    Frames(1.0);
    EXPECT_EQ(0, Frames(5.0)) << "deal " << game->GetGen()->gen_current.vars.deal_num;
}

TEST_F(StillScreensTest, ARunningTutorialDrawsOnlyWhenItsAdviceChanges) {
    ASSERT_NO_FATAL_FAILURE(FirstGame());
    // Return takes the tutorial; its arrows fade in over the table.
    EXPECT_TRUE(game->InputCB(ENG_INPUT_KEY_DOWN, ENG_KEY_RETURN, 0));
    Frames(3.0);
    ASSERT_EQ(TUT_STATE_ASSISTED, game->GetTutorials()->GetState());
    ASSERT_GT(game->GetTutPlay()->GetNumArrows(), 0);
    ASSERT_EQ(1.0f, game->GetTutPlay()->GetArrowAlpha()) << "the arrows have faded in";
    // Over 6.5 s an advice of several lines steps to its next line at most
    // three times (every 3 s): each step is drawn, a frame alone.
    EXPECT_LE(Frames(6.5), 3);
}

// The play time's panel under a running tutorial's advice: each second's
// change is drawn in the panel's rectangle alone over the kept table.
TEST_F(StillScreensTest, ARunningTutorialsPlayTimeDrawsOnlyItsPanel) {
    VTEST_REQUIRE_SERVICE(EngDeviceCanPresentRect(), "the display cannot show part of a frame");
    ASSERT_NO_FATAL_FAILURE(FirstGame());
    EXPECT_TRUE(game->InputCB(ENG_INPUT_KEY_DOWN, ENG_KEY_RETURN, 0));
    Frames(3.0);
    ASSERT_EQ(TUT_STATE_ASSISTED, game->GetTutorials()->GetState());
    game->GetUser()->info.show_time = 1;
    // No corner grip: the whole frame is the table's.
    eng_main_window_windowed = 0;
    Frames(2.0);
    int parts = 0, frames = 0;
    for (int second = 0; second < 5; second++) {
        frames += Frames(1.0);
        const TableRedraw* redraw = game->GetTableRedraw();
        if (redraw->LastFrame() != TableRedraw::FRAME_PART) continue;
        parts++;
        int pixels = 0;
        for (const EngPixelRect& r : redraw->LastRects()) pixels += r.w * r.h;
        EXPECT_LT(pixels, 640 * 480 / 8) << "only the panel's rectangle";
        // The picture shown is the same moment drawn whole.
        const std::vector<vtest::Rgba> shown = gl->ReadPixels(0, 0, 640, 480);
        ASSERT_TRUE(eng_main_device->BeginRendering());
        game->RenderGame();
        const std::vector<vtest::Rgba> whole = gl->ReadPixels(0, 0, 640, 480);
        eng_main_device->EndRendering();
        std::string first;
        EXPECT_EQ(0, vtest::CountDifferingPixels(shown, whole, 640, &first)) << "first at " << first;
    }
    eng_main_window_windowed = 1;
    EXPECT_GE(frames, 4) << "the play time's seconds";
    EXPECT_GE(parts, 3);
}

}  // namespace
