// The main menu left alone on a real device: its title fades out and in
// now and then while nothing else moves. The first frame of the fade keeps
// the menu, each later frame draws only the title's rectangle, and every
// frame shown is the same, pixel for pixel, as the same moment drawn whole;
// between fades nothing is drawn. Anything else that changes draws the
// whole menu.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/EngLanguages.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngStillFrame.h"
#include "GLTestWindow.h"
#include "GameWindowFixture.h"
#include "Game/Game.h"
#include "Game/MenuPartRedraw.h"
#include "Game/Modules.h"
#include "Game/Program.h"
#include "Game/UserClass.h"
#include "Game/GameTestSupport.h"
#include "ProgramStart.h"
#include "Screens/HelpCC.h"
#include "Screens/MainCC.h"
#include "Game/ScreenIds.h"
#include "Screens/SolScreens.h"

namespace {

const int kW = 640, kH = 480;
const double kTick = 1.0 / 70;

class MenuTitleRedrawTest : public gametest::GameWindowFixture {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        gametest::GameFixture::SetUp();
        ASSERT_TRUE(SaveTablePlayer());
        // No corner grip: the whole frame is the menu.
        ASSERT_TRUE(StartTheGameInAWindow(kW, kH, 0));
        ASSERT_TRUE(vtest::ArriveAsSavedPlayer(game.get(), "Ann"));
        ASSERT_EQ(SCREEN_MAIN, game->CurrentScreen());
        ASSERT_EQ(GAME_STATE_MENUS, game->GetState());
        menu = SolScreensOf(game.get())->GetControllerAs<MainCC>(SCREEN_MAIN);
        ASSERT_NE(nullptr, menu);
        // The window's own events are long past.
        eng_main_current_time += 10.0;
        for (int i = 0; i < 70 && (i < 2 || game->PictureMoves()); i++) {
            Tick(kTick);
            Frame();
        }
        ASSERT_FALSE(game->PictureMoves());
    }
    void TearDown() override {
        eng_main_window_windowed = 1;
        GameWindowFixture::TearDown();
        ModulesSetup(nullptr, nullptr);
    }
    // A tick after dt seconds, as the loop runs one after an idle wait.
    void Tick(double dt) {
        eng_main_frames_per_second = (float)dt;
        eng_main_current_time += dt;
        game->Tick();
        eng_main_frames_per_second = (float)kTick;
    }
    // One frame drawn and shown as the loop does.
    MenuPartRedraw::FrameKind Frame() {
        game->Render();
        gl->Device()->SwapBuffers();
        return game->GetMenuPartRedraw()->LastFrame();
    }
    // The number of pixels where the back buffer, which holds the picture
    // shown, differs from the same moment drawn whole, and the first one.
    int DifferFromWhole(std::string* first) {
        const std::vector<vtest::Rgba> parts = gl->ReadPixels(0, 0, kW, kH);
        if (!eng_main_device->BeginRendering()) return -1;
        game->RenderMWinOn();
        const std::vector<vtest::Rgba> whole = gl->ReadPixels(0, 0, kW, kH);
        eng_main_device->EndRendering();
        return vtest::CountDifferingPixels(parts, whole, kW, first);
    }
    // Ticks up to the moment the title begins to fade, drawing nothing.
    void ToTheFade() {
        const double wait = menu->TitleFadeDue() - eng_main_current_time;
        ASSERT_GT(wait, 0.0);
        ASSERT_LT(wait, 23.6);
        Tick(wait + kTick);
        ASSERT_TRUE(game->PictureMoves());
    }

    // The title is fading: the loop is to tick on at its full rate.
    bool Fading() const { return menu->TitleFadeDue() <= eng_main_current_time; }

    MainCC* menu = nullptr;
};

TEST_F(MenuTitleRedrawTest, TheFadingTitleAloneIsDrawnAndShowsWhatAWholeFrameShows) {
    VTEST_REQUIRE_SERVICE(EngDeviceCanPresentRect(), "the display cannot show part of a frame");
    ToTheFade();
    int frames = 0, kept = 0, parts = 0, compared = 0, ticks = 0, faded = 0;
    std::vector<vtest::Rgba> opaque;
    // A tick that leaves the title's step as it was draws nothing.
    for (; ticks < 70 * 10 && (ticks == 0 || Fading()); ticks++) {
        if (ticks > 0) Tick(kTick);
        if (!game->PictureMoves()) continue;
        const MenuPartRedraw::FrameKind kind = Frame();
        frames++;
        kept += kind == MenuPartRedraw::FRAME_KEPT;
        if (kind == MenuPartRedraw::FRAME_PART) {
            parts++;
            const EngPixelRect& r = game->GetMenuPartRedraw()->LastRect();
            EXPECT_LT(r.w * r.h, kW * kH / 8) << "frame " << frames << ": only the title's rectangle";
            EngPixelRect window;
            window.w = kW, window.h = kH;
            EXPECT_TRUE(game->GetMenuPartRedraw()->KeptHolds(r) && !game->GetMenuPartRedraw()->KeptHolds(window))
                << "frame " << frames << ": only the title's rectangle is kept";
        }
        // Every frame of the fade's first half second, then one in ten.
        if (frames <= 35 || frames % 10 == 0) {
            // The title shows: frames of the fade differ from its first.
            const std::vector<vtest::Rgba> shown = gl->ReadPixels(0, 0, kW, kH);
            if (frames == 1) opaque = shown;
            faded = std::max(faded, vtest::CountDifferingPixels(shown, opaque, kW, nullptr));
            std::string first;
            compared++;
            ASSERT_EQ(0, DifferFromWhole(&first)) << "frame " << frames << ", first at " << first;
        }
    }
    // The fade lasts about 3.9 s, a frame a tick: the menu is kept once.
    EXPECT_EQ(1, kept);
    EXPECT_GT(parts, 3 * 70);
    EXPECT_EQ(frames, kept + parts);
    EXPECT_GT(faded, 1000) << "pixels of the title seen fading";
    std::string first;
    EXPECT_EQ(0, DifferFromWhole(&first)) << "first at " << first;

    // Until the next fade nothing is drawn.
    const double next = menu->TitleFadeDue();
    ASSERT_GT(next - eng_main_current_time, 15.0);
    int idle_frames = 0;
    while (eng_main_current_time + kTick < next) {
        Tick(kTick);
        idle_frames += game->PictureMoves();
    }
    EXPECT_EQ(0, idle_frames);
}

// The title's transparency moves in steps of the colour's 8 bits, and the
// slow ends of the fade stay on a step for several ticks: such a tick asks
// for no frame, the loop ticks on, and the picture last shown is what a
// whole frame would show. A loop that draws every pass (power saving off)
// draws such a frame as one of the title's own.
TEST_F(MenuTitleRedrawTest, ATickThatLeavesTheTitlesStepAsItWasNeedsNoFrame) {
    VTEST_REQUIRE_SERVICE(EngDeviceCanPresentRect(), "the display cannot show part of a frame");
    ToTheFade();
    ASSERT_EQ(MenuPartRedraw::FRAME_KEPT, Frame());
    int skipped = 0, drawn = 1;
    for (int ticks = 0; ticks < 70 * 10 && Fading(); ticks++) {
        Tick(kTick);
        if (game->PictureMoves()) {
            ASSERT_EQ(MenuPartRedraw::FRAME_PART, Frame()) << "tick " << ticks;
            drawn++;
            continue;
        }
        skipped++;
        std::string first;
        ASSERT_EQ(0, DifferFromWhole(&first)) << "tick " << ticks << ", first at " << first;
        if (skipped % 4 == 0) {
            ASSERT_EQ(MenuPartRedraw::FRAME_PART, Frame()) << "tick " << ticks << " drawn all the same";
            ASSERT_EQ(0, DifferFromWhole(&first)) << "tick " << ticks << " drawn all the same, first at " << first;
        }
    }
    EXPECT_FALSE(Fading());
    // About one tick in eight of the 3.9 s fade.
    EXPECT_GT(skipped, 10);
    EXPECT_GT(drawn, 3 * 70);
}

// The pointer moved over a button while the title fades: the menu changes
// elsewhere, that frame is drawn whole, and the fade's next frame keeps the
// menu again.
TEST_F(MenuTitleRedrawTest, AnotherChangeDuringTheFadeDrawsTheWholeMenu) {
    VTEST_REQUIRE_SERVICE(EngDeviceCanPresentRect(), "the display cannot show part of a frame");
    ToTheFade();
    ASSERT_EQ(MenuPartRedraw::FRAME_KEPT, Frame());
    for (int i = 0; i < 35; i++) {
        Tick(kTick);
        ASSERT_EQ(MenuPartRedraw::FRAME_PART, Frame()) << "tick " << i;
    }
    MWinButton* new_game = vtest::MainMenuControl(game.get(), "NewGame");
    ASSERT_NE(nullptr, new_game);
    Dimension a;
    new_game->GetArea(&a, 0);
    float x = 0, y = 0;
    EngWindowVirtualToPixels(a.x + a.w / 2, a.y + a.h / 2, &x, &y);
    game->InputCB(ENG_INPUT_MOUSE_MOVE, (EngInputParm1)x, (EngInputParm2)y);
    Tick(kTick);
    ASSERT_TRUE(game->PictureMoves());
    EXPECT_EQ(MenuPartRedraw::FRAME_WHOLE, Frame());
    Tick(kTick);
    EXPECT_EQ(MenuPartRedraw::FRAME_KEPT, Frame());
    Tick(kTick);
    EXPECT_EQ(MenuPartRedraw::FRAME_PART, Frame());
    std::string first;
    EXPECT_EQ(0, DifferFromWhole(&first)) << "first at " << first;
}

// The Rules page shown in the main menu throbs its Tutorial button while
// nothing else moves: the first frame after the page shows keeps the menu,
// each later one draws only the button's rectangle, and what is shown is
// what the same moment drawn whole shows. When the title fades on the same
// page, both are drawn alone, each in its own rectangle.
TEST_F(MenuTitleRedrawTest, TheRulesPagesThrobbingTutorialAloneIsDrawnAndShowsWhatAWholeFrameShows) {
    VTEST_REQUIRE_SERVICE(EngDeviceCanPresentRect(), "the display cannot show part of a frame");
    // Past the title's fade: the next one is over 15 s away.
    ToTheFade();
    while (Fading()) Tick(kTick);
    game->GetUser()->info.main_panel = MAIN_PANEL_HELP;
    menu->TypeCB();
    HelpCC* rules = SolScreensOf(game.get())->GetControllerAs<HelpCC>(SCREEN_HELP);
    ASSERT_NE(nullptr, rules);
    ASSERT_TRUE(rules->GetTutorialControl() && rules->GetTutorialControl()->IsShown());
    MenuPartRedraw* redraw = game->GetMenuPartRedraw();
    struct Seen {
        int whole = 0, kept = 0, parts = 0, largest = 0;
    };
    // Ticks while `go_on`, a frame for each that moves the picture; every
    // tenth frame compared with the same moment drawn whole when `compare`.
    const auto play = [&](const std::function<bool(int)>& go_on, bool compare) {
        Seen seen;
        for (int ticks = 0; go_on(ticks); ticks++) {
            Tick(kTick);
            if (!game->PictureMoves()) continue;
            const MenuPartRedraw::FrameKind kind = Frame();
            seen.whole += kind == MenuPartRedraw::FRAME_WHOLE;
            seen.kept += kind == MenuPartRedraw::FRAME_KEPT;
            if (kind == MenuPartRedraw::FRAME_PART) {
                seen.parts++;
                seen.largest = std::max(seen.largest, redraw->LastRect().w * redraw->LastRect().h);
            }
            if (compare && ticks % 10 == 9) {
                std::string first;
                EXPECT_EQ(0, DifferFromWhole(&first)) << "tick " << ticks << ", first at " << first;
            }
        }
        return seen;
    };
    const Seen alone = play([](int ticks) { return ticks < 140; }, true);
    EXPECT_EQ(1, alone.whole) << "the page's first frame";
    EXPECT_EQ(1, alone.kept);
    EXPECT_GT(alone.parts, 100) << "the button throbs on";
    EXPECT_LT(alone.largest, kW * kH / 40) << "only the button's rectangle";

    // On to the title's fade, the button throbbing on.
    play([&](int) { return !Fading(); }, false);
    const Seen both = play([&](int ticks) { return ticks < 70 * 10 && Fading(); }, true);
    EXPECT_EQ(0, both.whole);
    EXPECT_EQ(0, both.kept) << "the menu kept with the button is kept with the title";
    EXPECT_GT(both.parts, 3 * 70);

    // Under a popup, which darkens the page, the button stands still as the
    // title does: nothing is drawn until the popup goes.
    ASSERT_TRUE(game->GetMWin()->PopupMessage("A question over the rules"));
    Tick(kTick);
    Frame();
    int still_frames = 0;
    for (int ticks = 0; ticks < 140; ticks++) {
        Tick(kTick);
        still_frames += game->PictureMoves();
    }
    EXPECT_EQ(0, still_frames);
    game->GetMWin()->PopupTurnOff();
    Tick(kTick);
    EXPECT_TRUE(game->PictureMoves());
}

}  // namespace
