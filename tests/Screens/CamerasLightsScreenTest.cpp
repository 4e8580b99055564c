// The cameras and lights screens without a device: the preset list and the
// bars bound to the chosen preset, the defaults, the preview's viewport on
// the options screen's cameras and lights pages, the lights' colour sets,
// the colour picker and the point light's controls.
#include <cmath>
#include <memory>

#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinColour.h"
#include "Engine/MWin/MWinScrollbar.h"
#include "ModesTestSupport.h"

namespace {

using modestest::OptionsHost;
using screentest::GameScreensTest;

// Drives the cameras and lights controllers through their own bars, choices and button callbacks,
// then reads the outcome from the user's info record and from the controls. Each test starts as a
// new user in the menus state on the blank screen, and enters the screen or options page it needs.
// Controls and record are checked against each other because a change made on one side has to show
// on the other.
class CamerasLightsScreenTest : public GameScreensTest {
protected:
    // The base comes first because the lines after it use game. The user is made before a screen
    // is entered, as the screens work on that user's info.
    void SetUp() override {
        GameScreensTest::SetUp();
        ASSERT_TRUE(game->GetUser()->New("Ann", "France"));
        game->SetState(GAME_STATE_MENUS);
        StartOnBlank();
    }
    // The screen is left while the game and the host both still exist. The host goes last, after
    // the base has finished its own teardown.
    void TearDown() override {
        Mwin()->GotoScreen(screentest::kBlankScreen);
        GameScreensTest::TearDown();
        host.reset();
    }
    UserInfo& Info() { return game->GetUser()->info; }
    CamerasCC* Cameras() { return Screens()->GetModulesScreens()->GetCamerasCC(); }
    LightsCC* Lights() { return Screens()->GetModulesScreens()->GetLightsCC(); }
    void EnterScreen(euint id) {
        Mwin()->GotoScreen(id);
        ASSERT_EQ(id, Mwin()->GetCurrentScreen());
    }
    // Gives null for a control that is not a scrollbar, and callers use the result unchecked, so
    // pass only bars.
    static MWinScrollbar* Bar(MWinButton* b) { return dynamic_cast<MWinScrollbar*>(b); }
    // Chooses entry n of a choice as the player would (with its callback).
    static void Choose(MWinButton* choice, int n) { choice->ChoiceSetSel(n, 1); }

    modestest::SavedDisplay saved;
    // Filled through its address by EnterOptionsPage. It can still be null afterwards, which the
    // viewport test checks before it relies on the panel's exact place.
    std::unique_ptr<OptionsHost> host;
};

TEST_F(CamerasLightsScreenTest, ChoosingThreeBindsEveryBarToTheThirdPreset) {
    EnterScreen(SCREEN_CAMERAS);
    CamerasCC* c = Cameras();
    ASSERT_EQ(10, c->current->ChoiceGetNumItems());
    // Labels count from 1 while entries count from 0: entry 9 reads "10", and entry 10, one past
    // the last, reads "-".
    EXPECT_STREQ("1", CamerasControlListFiller(0, nullptr, nullptr));
    EXPECT_STREQ("10", CamerasControlListFiller(9, nullptr, nullptr));
    EXPECT_STREQ("-", CamerasControlListFiller(10, nullptr, nullptr));
    EXPECT_STREQ("3", c->current->ChoiceGetItemText(2));

    Choose(c->current, 2);
    EXPECT_EQ(2, Info().camera_preset);
    // A copy of the neighbouring preset, taken before a bar moves. Comparing it at the end shows
    // that the bars wrote to cam[2] alone.
    const CameraSetting before1 = Info().cameras.cam[1];
    struct Move {
        MWinButton* bar;
        float value;
        float CameraSetting::*field;
    };
    // Each value has to lie inside its bar's range, since the loop expects exactly that value back
    // in the field.
    const Move moves[] = {{c->from_y, 12.5f, &CameraSetting::fy},      {c->from_z, -40.0f, &CameraSetting::fz},
                          {c->distance, 33.0f, &CameraSetting::distance}, {c->height, 150.0f, &CameraSetting::height},
                          {c->fov, 60.0f, &CameraSetting::fov},        {c->aspect, 2.0f, &CameraSetting::aspect}};
    for (const Move& m : moves) {
        Bar(m.bar)->SetPosFloat(m.value, 1);
        EXPECT_FLOAT_EQ(m.value, Info().cameras.cam[2].*m.field) << m.bar->GetTextP();
    }
    EXPECT_EQ(0, memcmp(&before1, &Info().cameras.cam[1], sizeof(CameraSetting)));
    // The sideways controls stay hidden and unbound.
    for (MWinButton* b : {c->from_x, c->side, c->center_from_x, c->center_side}) EXPECT_EQ(0, b->IsShown());
    // With no float bound, moving this bar has no preset field to write to.
    EXPECT_EQ(nullptr, c->from_x->GetBoundVariable()->f);
}

TEST_F(CamerasLightsScreenTest, TheDefaultsAndRangesOfTheBars) {
    EnterScreen(SCREEN_CAMERAS);
    CamerasCC* c = Cameras();
    // A reference into the user's record, so the checks below see what the callbacks write.
    CameraSetting& cs = Info().cameras.cam[Info().camera_preset];
    // Both bars are first moved off their defaults; otherwise the default buttons would pass
    // without doing anything.
    Bar(c->fov)->SetPosFloat(90, 1);
    Bar(c->aspect)->SetPosFloat(0.5f, 1);
    c->ButtonsCallback(c->fov_default, nullptr);
    c->ButtonsCallback(c->aspect_default, nullptr);
    EXPECT_FLOAT_EQ(45.0f, cs.fov);
    EXPECT_FLOAT_EQ(1.4f, cs.aspect);
    EXPECT_FLOAT_EQ(45.0f, Bar(c->fov)->GetPosFloat());
    EXPECT_FLOAT_EQ(1.4f, Bar(c->aspect)->GetPosFloat());
    // The eye never reaches the look-at point.
    Bar(c->distance)->SetPosFloat(-5, 1);
    EXPECT_GT(cs.distance, 0.0f);
    EXPECT_FLOAT_EQ(0.0001f, cs.distance);
    // Restore brings the built-in preset back.
    CameraOptions defaults;
    CamerasSetDefaultOptions(&defaults, -1);
    // The distance is 0.0001 at this point, so the restore has a real change to make, in the
    // record and on the bar.
    c->ButtonsCallback(c->restore, nullptr);
    EXPECT_FLOAT_EQ(defaults.cam[Info().camera_preset].distance, cs.distance);
    EXPECT_FLOAT_EQ(defaults.cam[Info().camera_preset].distance, Bar(c->distance)->GetPosFloat());
}

TEST_F(CamerasLightsScreenTest, ThePreviewViewportIsTakenOnlyOnTheCamerasAndLightsPages) {
    struct Case {
        int page;  // 0: the cameras screen of its own
        int window_width, window_height;
        bool taken;  // else the last viewport stays
    };
    // The order matters, because an untaken case expects the viewport of the case before it. Page
    // 3 runs at 640 x 480 after a viewport taken at 1024 x 768, so one taken by mistake would
    // differ. The last case must stay page 5 at 1024 x 768, as the numbers after the loop belong
    // to it.
    const Case cases[] = {{4, 1024, 768, true}, {3, 640, 480, false}, {5, 640, 480, true},
                          {8, 1024, 768, false}, {0, 1024, 768, false}, {5, 1024, 768, true}};
    EngDeviceViewport last = Cameras()->GetViewport();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // The window size is set before the page is entered, and the blank screen in between makes
        // every case a fresh entry.
        eng_main_window_width = c.window_width;
        eng_main_window_height = c.window_height;
        Mwin()->GotoScreen(screentest::kBlankScreen);
        if (c.page)
            modestest::EnterOptionsPage(Screens(), &host, c.page);
        else
            EnterScreen(SCREEN_CAMERAS);
        // The cameras controller holds the viewport for both pages, so it is asked even when the
        // lights page is up.
        Cameras()->UpdateViewport();
        EngDeviceViewport want = last;
        if (c.taken) {
            // The page's panel less 4 on each side, from 640 x 480 to the window.
            const Dimension a = *(c.page == 5 ? Lights()->render_bg : Cameras()->render_bg)->GetArea();
            EngDeviceSetViewportStructToSizeRatioed(&want, (int)(a.x + 4), (int)(a.y + 4), (int)(a.w - 8),
                                                    (int)(a.h - 8));
        }
        const EngDeviceViewport& vp = Cameras()->GetViewport();
        EXPECT_EQ(want.x, vp.x);
        EXPECT_EQ(want.y, vp.y);
        EXPECT_EQ(want.w, vp.w);
        EXPECT_EQ(want.h, vp.h);
        last = vp;
    }
    // The table's panel (330, 109, 291, 269) at 1024 x 768: 1.6 window
    // pixels a unit, rounded.
    if (!host) return;  // the real options screen places its pages itself
    EXPECT_EQ(534, last.x);  // 334 x 1.6 = 534.4
    // Cutting off the fraction instead of rounding would give 180 here, and 452 and 417 for the
    // size.
    EXPECT_EQ(181, last.y);  // 113 x 1.6 = 180.8
    EXPECT_EQ(453, last.w);  // 283 x 1.6 = 452.8
    EXPECT_EQ(418, last.h);  // 261 x 1.6 = 417.6
}

TEST_F(CamerasLightsScreenTest, DuringPlayThePreviewPanelIsHiddenOnTheBackground) {
    // Set before the screens are entered, because the checks read the layout that entering leaves
    // behind.
    game->SetState(GAME_STATE_PLAYING);
    for (euint id : {(euint)SCREEN_CAMERAS, (euint)SCREEN_LIGHTS}) {
        EnterScreen(id);
        MWinButton* panel = id == SCREEN_CAMERAS ? Cameras()->render_bg : Lights()->render_bg;
        MWinButton* bg = id == SCREEN_CAMERAS ? Cameras()->bg : Lights()->bg;
        EXPECT_EQ(0, panel->IsShown());
        EXPECT_FLOAT_EQ(bg->GetArea()->x, panel->GetArea()->x);
    }
    game->SetState(GAME_STATE_MENUS);
}

TEST_F(CamerasLightsScreenTest, AColourSetColoursTheLightAndThePickerShowsIt) {
    EnterScreen(SCREEN_LIGHTS);
    LightsCC* l = Lights();
    Choose(l->colour_set, 2);
    EXPECT_EQ(2, Info().lights.colour_set);
    EXPECT_FLOAT_EQ(0.7f, Info().lights.colour[0]);
    EXPECT_FLOAT_EQ(0.8f, Info().lights.colour[1]);
    EXPECT_FLOAT_EQ(1.0f, Info().lights.colour[2]);
    // The record must hold the set's colour exactly, while the picker's own copy is allowed 0.01
    // of difference.
    const ColourRGB* shown = dynamic_cast<MWinColour*>(l->custom_colour)->GetColour();
    EXPECT_NEAR(0.7f, shown->r, 0.01f);
    EXPECT_NEAR(0.8f, shown->g, 0.01f);
    EXPECT_NEAR(1.0f, shown->b, 0.01f);
    // Entries outside the list, past its end or below zero, give "XXX".
    EXPECT_STREQ("XXX", LightsColSetFillListCB(5, nullptr, nullptr));
    EXPECT_STREQ("XXX", LightsSystemFillListCB(-1, nullptr, nullptr));
}

TEST_F(CamerasLightsScreenTest, PickingAColourChoosesTheCustomSetAndKeepsTheColour) {
    EnterScreen(SCREEN_LIGHTS);
    LightsCC* l = Lights();
    // Starts from another set, so that the move to set 4, the custom one, can be seen.
    Choose(l->colour_set, 1);
    MWinColour* picker = dynamic_cast<MWinColour*>(l->custom_colour);
    picker->Set(0.2f, 0.6f, 0.3f, 1);
    EXPECT_EQ(4, Info().lights.colour_set);
    EXPECT_EQ(4, l->colour_set->ChoiceGetSel());
    EXPECT_NEAR(0.2f, Info().lights.colour[0], 0.02f);
    EXPECT_NEAR(0.6f, Info().lights.colour[1], 0.02f);
    EXPECT_NEAR(0.3f, Info().lights.colour[2], 0.02f);
    // The custom set leaves the colour alone when the screen starts again.
    EnterScreen(screentest::kBlankScreen);
    // Choosing set 2 writes that set's colour into the record. If starting the screen did the same
    // for set 4, the picked colour would be lost.
    EnterScreen(SCREEN_LIGHTS);
    EXPECT_NEAR(0.6f, Info().lights.colour[1], 0.02f);
}

TEST_F(CamerasLightsScreenTest, PositionAndHeightOnlyForThePointLight) {
    EnterScreen(SCREEN_LIGHTS);
    LightsCC* l = Lights();
    // Going 1, 0, 1 checks that the controls come back on as well as go off, and leaves the point
    // light chosen for the position checks below.
    for (int system : {1, 0, 1}) {
        SCOPED_TRACE(system);
        Choose(l->system, system);
        EXPECT_EQ(system, Info().lights.light_system);
        for (MWinButton* b : {l->pos_set_text, l->pos_set, l->height_text, l->height})
            EXPECT_EQ(system, b->IsEnabled()) << b->GetTextP();
    }
    Choose(l->pos_set, 8);
    EXPECT_EQ(8, Info().lights.position);
    EXPECT_STREQ("I", l->pos_set->ChoiceGetItemText(8));
    EXPECT_STREQ("XXX", LightsPosFillListCB(9, nullptr, nullptr));
    // The bars' ends.
    Bar(l->ambient_level)->SetPosFloat(5, 1);
    EXPECT_FLOAT_EQ(0.6f, Info().lights.ambient);
    // Values beyond a bar's end stop at that end: 0 becomes 5 and 99 becomes 50, just as 5 became
    // 0.6 for the ambient level.
    Bar(l->height)->SetPosFloat(0, 1);
    EXPECT_FLOAT_EQ(5.0f, Info().lights.height);
    Bar(l->height)->SetPosFloat(99, 1);
    EXPECT_FLOAT_EQ(50.0f, Info().lights.height);
}

}  // namespace
