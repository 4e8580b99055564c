// The cameras page's preview on a real device: the options screen's cameras
// page draws the lit table of the player's board inside its panel, and
// another preset changes what the panel shows and nothing around it.
#include <unistd.h>

#include <climits>
#include <memory>

#include "Engine/MWin/MWinScrollbar.h"
#include "GLTestWindow.h"
#include "Game/Sets.h"
#include "ModesTestSupport.h"
#include "PictureFiles.h"
#include "ProgramStart.h"

namespace {

const int kW = 640, kH = 480;

// SetUp brings a real window and game up to the cameras page. Each test draws a frame before it
// fills vp, because the pixel checks divide the window by that rectangle.
class CamerasPreviewDrawTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        GameFixture::SetUp();
        char cwd[PATH_MAX];
        // The working directory belongs to the whole process, so the old one is kept for TearDown
        // to restore.
        if (getcwd(cwd, sizeof(cwd))) old_cwd = cwd;
        ASSERT_EQ(0, chdir(vtest::ResourcesDir().c_str()));
        gl = std::make_unique<vtest::GLTestWindow>(kW, kH);
        ASSERT_TRUE(gl->Ok());
        resolution.table_quality = 0;
        resolution.card_quality = 0;
        eng_main_window_windowed = 1;
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        game->InitVars();
        ASSERT_TRUE(game->GetUser()->New("Ann", "France"));
        game->GetUser()->info.sets.board = 4;
        game->GetUser()->info.camera_preset = 0;
        ASSERT_EQ(1, game->CreateGraphics());
        ASSERT_TRUE(game->GetSets()->IsTableReady());
        game->SetState(GAME_STATE_MENUS);
        blank = std::make_unique<screentest::BlankCC>(game->GetScreens());
        // The game gets a bare pointer while the fixture keeps ownership, so blank has to outlive
        // the game.
        ASSERT_EQ(1, SolScreensOf(game.get())->AddScreen(screentest::kBlankScreen, blank.get()));
        SolScreensOf(game.get())->StartScreen(screentest::kBlankScreen, 1);
        modestest::EnterOptionsPage(SolScreensOf(game.get()), &host, modestest::kCamerasPage);
    }
    // gtest runs this even when SetUp stopped early, hence the checks for a null game and an empty
    // old_cwd. Graphics go first, while the window still exists, and the game goes before the
    // screens it points to.
    void TearDown() override {
        if (game) game->DestroyGraphics();
        game.reset();
        blank.reset();
        host.reset();
        gl.reset();
        if (!old_cwd.empty() && chdir(old_cwd.c_str()) != 0) ADD_FAILURE() << "working directory";
        GameFixture::TearDown();
    }
    std::vector<vtest::Rgba> Frame() {
        game->Render();
        // Pixels are read before the swap, since the back buffer's contents are undefined after
        // it.
        std::vector<vtest::Rgba> px = gl->ReadPixels(0, 0, kW, kH);
        gl->Device()->SwapBuffers();
        return px;
    }
    // Inside the preview's viewport.
    bool InPanel(int x, int y) const { return x >= vp.x && x < vp.x + vp.w && y >= vp.y && y < vp.y + vp.h; }
    // A pixel of the board's warm wood.
    static bool IsWood(vtest::Rgba p) { return p.r > 70 && p.r > p.g + 10 && p.g > p.b; }

    modestest::SavedDisplay saved;
    std::unique_ptr<vtest::GLTestWindow> gl;
    std::unique_ptr<Game> game;
    std::unique_ptr<screentest::BlankCC> blank;
    std::unique_ptr<modestest::OptionsHost> host;
    std::string old_cwd;
    // All zero until a test fills it, and InPanel is then false for every pixel.
    EngDeviceViewport vp = {};
};

TEST_F(CamerasPreviewDrawTest, TheTableIsDrawnInThePanelAndFollowsThePreset) {
    CamerasCC* cameras = SolScreensOf(game.get())->GetModulesScreens()->GetCamerasCC();
    // The preview is placed where its panel stands when the frame is drawn.
    const std::vector<vtest::Rgba> first = Frame();
    vp = cameras->GetViewport();
    ASSERT_GT(vp.w, 200);
    ASSERT_GT(vp.h, 200);
    if (host) {
        EXPECT_EQ(334, vp.x) << "the panel at x 330, 4 in";
    }
    if (getenv("VELLAMY_DUMP")) {
        std::vector<unsigned char> rgb;
        for (const vtest::Rgba& p : first) rgb.insert(rgb.end(), {p.r, p.g, p.b});
        vtest::WritePng("/tmp/modes/preview.png", kW, kH, 3, rgb);
    }
    int wood_in = 0, wood_out = 0;
    // Each pixel adds 0 or 1 to one counter. For example, (120, 80, 50) counts as wood: 120 > 70,
    // 120 > 90 and 80 > 50.
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++) (InPanel(x, y) ? wood_in : wood_out) += IsWood(first[(size_t)y * kW + x]);
    // The bound scales with the panel: 201 x 201 is 40401 pixels, so more than 4040 must be wood.
    EXPECT_GT(wood_in, vp.w * vp.h / 10) << "the board's table in the panel";
    EXPECT_LT(wood_out, wood_in / 10) << "and not around it";

    // The view jumps with another preset; only the panel changes.
    cameras->current->ChoiceSetSel(5, 1);
    ASSERT_EQ(5, game->GetUser()->info.camera_preset);
    // The second frame therefore differs by the slider's move as well as the preset.
    dynamic_cast<MWinScrollbar*>(cameras->distance)->SetPosFloat(90, 1);
    const std::vector<vtest::Rgba> second = Frame();
    int changed_in = 0, changed_out = 0;
    // Columns start 4 pixels left of the viewport, at 330 when vp.x is 334. Changes further left,
    // such as redrawn controls, are not counted.
    for (int y = 0; y < kH; y++)
        for (int x = vp.x - 4; x < kW; x++) {
            const size_t i = (size_t)y * kW + x;
            (InPanel(x, y) ? changed_in : changed_out) += !vtest::Near(first[i], second[i], 8);
        }
    EXPECT_GT(changed_in, vp.w * vp.h / 20);
    // Unlike the wood count, this allows no stray pixel beyond the tolerance of 8.
    EXPECT_EQ(0, changed_out);
}

}  // namespace
