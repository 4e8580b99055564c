// The game panel's table picture drawn into a real window and read back:
// the layout's cards face up in the panel's viewport (the layout's own
// scratch table leaves the game's card faces drawable), all face down while
// the player has a saved game of the solitaire, nothing without a snapshot;
// the viewport follows a new window size and the picture is drawn again on
// a new device.
#include <memory>
#include <vector>

#include "Engine/EngFile.h"
#include "Game/GameMenu.h"
#include "GLTestWindow.h"
#include "MainRoadFixture.h"
#include "Screens/GameCC.h"
#include "Screens/MainCC.h"

namespace {

class GamePanelDrawTest : public screentest::MainRoadWindowTest {
protected:
    void SetUp() override {
        MainRoadWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildMenuWithGraphics();
    }
    GameCC* Panel() { return Screens()->GetControllerAs<GameCC>(SCREEN_GAME); }
    struct Counts {
        int drawn = 0;  // pixels not of the clear colour
        int lit = 0;    // pixels neither of the clear colour nor dark
        int red = 0;    // the red ink of card faces
    };
    // The panel's picture over a pure blue frame, counted in its viewport.
    Counts DrawPicture() {
        gl->BeginFrame(0, 0, 1);
        Panel()->RenderCB(MWIN_RENDER_STAGE_AFTER);
        const EngDeviceViewport& v = Panel()->GetViewport();
        std::vector<vtest::Rgba> pixels = gl->ReadPixels(v.x, v.y, v.w, v.h);
        gl->EndFrame();
        Counts c;
        for (const vtest::Rgba& p : pixels) {
            c.drawn += !(p.r == 0 && p.g == 0 && p.b == 255);
            c.lit += !(p.r == 0 && p.g == 0 && p.b == 255) && p.r + p.g + p.b > 60;
            c.red += p.r > 150 && p.g < 90 && p.b < 90;
        }
        return c;
    }
};

TEST_F(GamePanelDrawTest, TheTablePictureFaceUpThenFaceDownWhileASavedGameExists) {
    Choose("KLON");
    // The viewport: "RenderBg" inset by 4 at the window's 640 x 480 scale.
    const EngDeviceViewport& v = Panel()->GetViewport();
    EXPECT_EQ(229, v.x);
    EXPECT_EQ(159, v.y);
    EXPECT_EQ(382, v.w);
    EXPECT_EQ(212, v.h);
    ASSERT_TRUE(Panel()->IsPictureReady());
    const Counts face_up = DrawPicture();
    EXPECT_GT(face_up.drawn, v.w * v.h / 2) << "no table drawn";
    EXPECT_GT(face_up.red, 100) << "no card faces";

    Menu()->NewGameWithSeed(5);
    Settle();
    Gen()->gen_current.vars.moves_made += 9;
    game->GetGameMenu()->ReturnToMainMenu(GAME_MENU_RMM_IN_GAME_BAR);
    ASSERT_TRUE(Control("Main", "ContinueGame")->IsEnabled());
    ASSERT_TRUE(Panel()->IsPictureReady());
    const Counts face_down = DrawPicture();
    EXPECT_GT(face_down.drawn, v.w * v.h / 2);
    EXPECT_EQ(0, face_down.red) << "card faces shown over a saved game";

    // Without any snapshot nothing is drawn.
    Menu()->QuitGame(1);
    const std::string layout = SettingsFile("Layouts/Klondike.vym");
    ASSERT_EQ(1, EngFileDelete(layout.c_str(), 1));
    Panel()->SetupCardsForRendering();
    EXPECT_FALSE(Panel()->IsPictureReady());
    EXPECT_EQ(0, DrawPicture().drawn);
}

// The window made smaller and then as large again, each time with a new
// device as the window does: the picture's viewport follows the size, and
// on the last device the table is lit and its cards drawn as before.
TEST_F(GamePanelDrawTest, TheTablePictureFollowsTheWindowSizeAndANewDevice) {
    Choose("KLON");
    ASSERT_TRUE(Panel()->IsPictureReady());
    const EngDeviceViewport first = Panel()->GetViewport();
    const Counts before = DrawPicture();
    ASSERT_GT(before.lit, first.w * first.h / 2);
    ASSERT_GT(before.red, 100);

    gl->OnDestroyGraphics([this] { game->DestroyGraphics(); });
    gl->OnCreateGraphics([this] { game->CreateGraphics(); });
    // What the program does when the window settles at a new size.
    auto resize = [this](int w, int h) {
        eng_main_window->WindowResized(w, h);
        game->PostResolutionChangeCB();
    };
    resize(320, 240);
    const EngDeviceViewport& v = Panel()->GetViewport();
    EXPECT_EQ(first.x / 2, v.x);
    EXPECT_EQ(first.y / 2, v.y);
    EXPECT_EQ(first.w / 2, v.w);
    EXPECT_EQ(first.h / 2, v.h);
    resize(640, 480);
    EXPECT_EQ(first.x, v.x);
    EXPECT_EQ(first.w, v.w);
    const Counts after = DrawPicture();
    EXPECT_GT(after.lit, before.lit * 9 / 10) << "the table picture is dark on the new device";
    EXPECT_GT(after.red, before.red / 2) << "the cards lost their faces on the new device";
    gl->OnDestroyGraphics([] {});
    gl->OnCreateGraphics([] {});
}

// A new window size while another tab of the menu shows: the game panel,
// whose controls went with its tab, is left alone until it shows again.
TEST_F(GamePanelDrawTest, ANewWindowSizeUnderAnotherTabWaitsForThePanel) {
    Choose("KLON");
    const EngDeviceViewport first = Panel()->GetViewport();
    MainCC* menu = Screens()->GetControllerAs<MainCC>(SCREEN_MAIN);
    menu->SelectTab(MAIN_PANEL_STATS);
    eng_main_window->WindowResized(320, 240);
    game->PostResolutionChangeCB();
    eng_main_window->WindowResized(640, 480);
    game->PostResolutionChangeCB();
    menu->SelectTab(MAIN_PANEL_GAME);
    const EngDeviceViewport& v = Panel()->GetViewport();
    EXPECT_EQ(first.x, v.x);
    EXPECT_EQ(first.w, v.w);
}

// A whole frame of the game with a message open over the menu: the table
// picture stays in the panel around the message.
TEST_F(GamePanelDrawTest, TheTablePictureStaysUnderAPopup) {
    Choose("KLON");
    ASSERT_TRUE(Panel()->IsPictureReady());
    ASSERT_TRUE(Mwin()->PopupMessage(nullptr, "A message"));
    ASSERT_TRUE(Mwin()->PopupIsOn());
    const EngDeviceViewport& v = Panel()->GetViewport();
    game->Render();
    // The panel's bottom strip, below the message box.
    const std::vector<vtest::Rgba> strip = gl->ReadPixels(v.x, v.y + v.h - 30, v.w, 24);
    gl->Device()->SwapBuffers();
    int lit = 0;
    for (const vtest::Rgba& p : strip) lit += p.r + p.g + p.b > 60;
    EXPECT_GT(lit, (int)strip.size() / 2) << "the table picture went black under the popup";
    Mwin()->PopupTurnOff();
}

}  // namespace
