// The game panel's table picture drawn into a real window and read back:
// the layout's cards face up in the panel's viewport (the layout's own
// scratch table leaves the game's card faces drawable), all face down while
// the player has a saved game of the solitaire, nothing without a snapshot.
#include <memory>
#include <vector>

#include "Engine/EngFile.h"
#include "Game/GameMenu.h"
#include "GLTestWindow.h"
#include "MainRoadFixture.h"
#include "Screens/GameCC.h"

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
