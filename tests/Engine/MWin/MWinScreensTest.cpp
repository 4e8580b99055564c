// The screen registry and screen sets: the order of the hooks around a
// change, one-level back navigation, turning on and off, and the fades with
// an injected clock.
#include "Engine/EngProgram.h"
#include "Engine/MWin/MWinCollectionController.h"
#include "Engine/MWin/MWinScreens.h"
#include "MWinTestSupport.h"
#include "FakeFunctionClock.h"

namespace {

using mwintest::Events;

const euint kMain = 1, kOptions = 2, kScores = 3;

// A screen that records what the registry asks of it and builds one window
// with a button it controls.
class RecordingScreen : public MWinCollectionController {
public:
    explicit RecordingScreen(std::string name) : name_(std::move(name)) {}
    char CreateCollection(MWin* mwin) override {
        Events().push_back(name_ + " CreateCollection");
        MWinCollection* c = mwin->GetDesktop()->AddCollection(name_.c_str());
        MWinWindowCreateInfo info = mwintest::Info(0, 0, 640, 480);
        MWinWindow* w = c->AddWindow("MainWin", &info);
        w->SetController(this);
        w->AddButton("Go", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Go", 10, 10, 60, 20);
        return 1;
    }
    void RemoveVars() override { Events().push_back(name_ + " RemoveVars"); }
    void StartingCB() override { Events().push_back(name_ + " StartingCB"); }
    void TickCB() override {
        Events().push_back(name_ + " TickCB");
        if (on_tick) on_tick();
    }
    void RenderCB(MWinRenderStage stage) override { Events().push_back(name_ + " Render " + std::to_string(stage)); }
    char ButtonsCallback(MWinButton*, MWinButtonCallbackInfo*) override { return 1; }
    std::function<void()> on_tick;

private:
    std::string name_;
};

class RecordingSet : public MWinScreens {
public:
    RecordingSet(MWin* mwin, char fade) : MWinScreens(mwin, fade) {}
    // The screens are members: they must forget their variables before they go.
    ~RecordingSet() override { RemoveAllScreens(); }
    char SetupProgramScreens() override {
        Events().push_back("SetupProgramScreens");
        if (fail_setup) return 0;
        AddScreen(kMain, &main);
        AddScreen(kOptions, &options);
        AddScreen(kScores, &scores);
        return 1;
    }
    void PreScreensStartCB() override { Events().push_back("PreScreensStartCB"); }
    void PostScreensStartCB(euint id) override { Events().push_back("PostScreensStartCB " + std::to_string(id)); }
    void PreScreenChangeCB() override {
        Events().push_back("PreScreenChangeCB (" + std::to_string(Collections()) + " collections)");
    }
    void PostScreenChangeCB(euint id) override {
        Events().push_back("PostScreenChangeCB " + std::to_string(id));
    }
    void PostScreensFinishCB() override { Events().push_back("PostScreensFinishCB"); }
    // The fade's frames are recorded, not drawn.
    void DrawFadeFrame(float alpha) override {
        if (on_fade_frame) on_fade_frame(alpha);
    }
    int Collections() {
        int n = 0;
        for (MWinCollection* c = GetMWin()->GetDesktop()->GetFirstCollection(); c; c = c->GetNext()) n++;
        return n;
    }
    RecordingScreen main{"Main"}, options{"Options"}, scores{"Scores"};
    bool fail_setup = false;
    std::function<void(float)> on_fade_frame;
};

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        Events().clear();
        mwin.reset(new MWin(nullptr));
        set.reset(new RecordingSet(mwin.get(), 0));
        ASSERT_EQ(1, set->SetupAllScreens());
        set->SetCurrentScreen(kMain);
        set->Start(1);
        ASSERT_TRUE(mwin->IsOn());
        Events().clear();
    }
    void TearDown() override {
        set.reset();
        mwin.reset();
    }
    vtest::LogCapture log;
    std::unique_ptr<MWin> mwin;
    std::unique_ptr<RecordingSet> set;
};

TEST_F(ScreensTest, AChangeRunsTheHooksInOrder) {
    mwin->GotoScreen(kOptions);
    const std::vector<std::string> expected = {
        "Main RemoveVars",         "PreScreenChangeCB (1 collections)", "Options CreateCollection",
        "Options StartingCB",      "PostScreenChangeCB 2",
    };
    EXPECT_EQ(expected, Events());
    EXPECT_EQ(kOptions, mwin->GetCurrentScreen());
    EXPECT_EQ(kMain, mwin->GetPreviousScreen());
    EXPECT_EQ(nullptr, mwin->GetCollectionFromID("Main", 0));
    ASSERT_NE(nullptr, mwin->GetCollectionFromID("Options", 0));
}

TEST_F(ScreensTest, BackNavigationIsOneLevelDeep) {
    mwin->GotoScreen(kOptions);  // Options entered from Main
    mwin->GotoScreen(kScores);   // Scores entered from Options
    mwin->GoBackToPreviousScreen();
    EXPECT_EQ(kOptions, mwin->GetCurrentScreen());
    // Options keeps its own previous screen: back again goes to Main, not Scores.
    EXPECT_EQ(kMain, mwin->GetPreviousScreen());
    mwin->GoBackToPreviousScreen();
    EXPECT_EQ(kMain, mwin->GetCurrentScreen());
    // Main was never entered from anywhere: nothing happens.
    Events().clear();
    mwin->GoBackToPreviousScreen();
    EXPECT_EQ(kMain, mwin->GetCurrentScreen());
    EXPECT_TRUE(Events().empty());
}

TEST_F(ScreensTest, GoingToTheCurrentScreenRestartsItAsItsOwnPrevious) {
    mwin->GotoScreen(kMain);
    EXPECT_EQ((std::vector<std::string>{"Main RemoveVars", "PreScreenChangeCB (1 collections)",
                                        "Main CreateCollection", "Main StartingCB", "PostScreenChangeCB 1"}),
              Events());
    EXPECT_EQ(kMain, mwin->GetPreviousScreen());
}

TEST_F(ScreensTest, AnUnknownScreenKeepsTheCurrentOne) {
    mwin->GotoScreen(99);
    EXPECT_TRUE(log.Contains("not found."));
    EXPECT_EQ(kMain, mwin->GetCurrentScreen());
    EXPECT_NE(nullptr, mwin->GetCollectionFromID("Main", 0));
    EXPECT_EQ(0, set->AddScreen(kMain, &set->scores));
    EXPECT_TRUE(log.Contains("already exists."));
}

TEST_F(ScreensTest, EndingWithModeTwoForgetsTheScreen) {
    set->End(2);
    EXPECT_FALSE(mwin->IsOn());
    EXPECT_FALSE(set->AreOn());
    EXPECT_EQ((std::vector<std::string>{"Main RemoveVars", "PostScreensFinishCB"}), Events());
    set->Start(1);
    EXPECT_TRUE(log.Contains("No start screen set."));
    EXPECT_FALSE(set->AreOn());
}

TEST_F(ScreensTest, StartingAtAScreenSkipsThePostStartHook) {
    set->End(1);
    Events().clear();
    mwin->StartScreensAtScreen(kScores, 1);
    EXPECT_TRUE(mwin->IsOn());
    EXPECT_EQ(kScores, mwin->GetCurrentScreen());
    for (const std::string& e : Events()) EXPECT_EQ(std::string::npos, e.find("PostScreensStartCB"));
    EXPECT_NE(nullptr, mwin->GetCollectionFromID("Scores", 0));
}

TEST_F(ScreensTest, ATickThatEndsTheScreensSkipsTheToolkitTick) {
    int delivered = 0;
    MWinButton* go = mwin->GetButtonFromIDs("Main", "MainWin", "Go", 1);
    go->GetParent()->SendButtonCallCallbackMessage(go);
    set->main.on_tick = [&] {
        delivered++;
        set->End(0);
    };
    set->Tick();
    // The queued press was not delivered: the toolkit did not tick.
    EXPECT_TRUE(mwin->IsMessageQueued());
    EXPECT_EQ((std::vector<std::string>{"Main TickCB", "Main RemoveVars", "PostScreensFinishCB"}), Events());
    EXPECT_EQ(0, set->Tick());
}

TEST_F(ScreensTest, AChangeWhileAPopupIsOpenClosesItWithoutItsCallback) {
    bool called = false;
    mwin->PopupOkCancel(nullptr, "Leave?", [](MWin*, char, void* u) { *static_cast<bool*>(u) = true; }, &called);
    mwin->GotoScreen(kOptions);
    EXPECT_TRUE(log.Contains("Called when a popup was on. Turning popup off..."));
    EXPECT_FALSE(called);
    EXPECT_FALSE(mwin->PopupIsOn());
    EXPECT_EQ(kOptions, mwin->GetCurrentScreen());
}

TEST_F(ScreensTest, RemovingAllScreensForgetsEveryControllersVariables) {
    set->RemoveAllScreens();
    EXPECT_EQ((std::vector<std::string>{"Main RemoveVars", "Options RemoveVars", "Scores RemoveVars"}), Events());
    EXPECT_EQ(0, set->GetRegistry()->GetNumScreens());
}

TEST(ScreenSetTest, AFailedSetupIsReported) {
    vtest::LogCapture log;
    MWin mwin(nullptr);
    RecordingSet set(&mwin, 0);
    set.fail_setup = true;
    EXPECT_EQ(0, set.SetupAllScreens());
    EXPECT_TRUE(log.Contains("Could not setup program's screens"));
}

// ---- fades ----

struct FakeClock {
    double now = 0;
    double step = 1.0 / 128;  // every reading moves the clock on
};

double FakeNow(void* c) {
    FakeClock* clock = static_cast<FakeClock*>(c);
    clock->now += clock->step;
    return clock->now;
}
// A sleep moves the clock on by its microseconds.
void FakeSleep(unsigned int us, void* c) { static_cast<FakeClock*>(c)->now += us / 1e6; }

class FadeTest : public ::testing::Test {
public:
    void SetUp() override {
        saved_rate = eng_main_frame_rate;
        eng_main_frame_rate = 70;
        vtest::UseFakeClock(FakeNow, FakeSleep, &clock);
        set.on_fade_frame = [this](float alpha) { alphas.push_back(alpha); };
    }
    void TearDown() override {
        EngMainSetClock(nullptr);
        eng_main_frame_rate = saved_rate;
    }
    FakeClock clock;
    std::vector<float> alphas;
    float saved_rate = 0;
    MWin mwin{nullptr};
    RecordingSet set{&mwin, 1};
};

TEST_F(FadeTest, StepsFollowTheMeasuredFrameTime) {
    // One frame takes one clock step (1/128 s): 0.15 s is 19 steps after the
    // measured frame. A fade out ends black, a fade in starts from black.
    set.DoFade(-1, 0.15);
    ASSERT_EQ(20u, alphas.size());
    EXPECT_FLOAT_EQ(0, alphas.front());
    EXPECT_NEAR(1.0f / 19, alphas[1], 1e-5);
    EXPECT_FLOAT_EQ(1, alphas.back());
    alphas.clear();
    set.DoFade(1, 0.15);
    ASSERT_EQ(20u, alphas.size());
    EXPECT_FLOAT_EQ(1, alphas.front());
    EXPECT_NEAR(0, alphas.back(), 1e-5);
    for (size_t i = 2; i < alphas.size(); i++) EXPECT_LT(alphas[i], alphas[i - 1]);
}

TEST_F(FadeTest, FramesFasterThanTheDisplayShowsThemWaitTheirTurn) {
    // Frames of 1 ms would give 150 steps in 0.15 s; a display showing 60
    // frames a second shows 9 of them: 9 steps, one every 1/60 s, and the
    // fade still lasts its time. Without a display rate none waits.
    clock.step = 0.001;
    std::vector<double> times;
    set.on_fade_frame = [&](float alpha) {
        alphas.push_back(alpha);
        times.push_back(clock.now);
    };
    set.DoFade(-1, 0.15, 60.0f);
    ASSERT_EQ(10u, alphas.size());
    EXPECT_FLOAT_EQ(1, alphas.back());
    for (size_t i = 2; i < times.size(); i++) EXPECT_NEAR(1.0 / 60, times[i] - times[i - 1], 0.002) << i;
    EXPECT_GE(times.back() - times.front(), 0.15 * 8 / 9);
    alphas.clear();
    set.DoFade(-1, 0.15, 200.0f);
    EXPECT_EQ(31u, alphas.size()) << "a faster display shows more: 30 steps at 200 a second";
}

TEST_F(FadeTest, GivesUpAfterTwiceTheTime) {
    // The first frame is measured fast (150 steps planned), the others are
    // slow: after 0.3 s the level jumps to black.
    clock.step = 0.001;
    set.on_fade_frame = [this](float alpha) {
        alphas.push_back(alpha);
        if (alphas.size() >= 2) clock.step = 0.05;
    };
    set.DoFade(-1, 0.15);
    ASSERT_EQ(151u, alphas.size());
    EXPECT_LT(alphas[3], 0.1f);
    int black = 0;
    for (float a : alphas) black += a == 1.0f;
    EXPECT_GT(black, 1);  // the level became 1 at once, not by its steps
}

TEST_F(FadeTest, SkippedWithoutAFrameRateOrWhenFadesAreOff) {
    eng_main_frame_rate = 1;
    set.DoFade(-1, 0.15);
    EXPECT_TRUE(alphas.empty());
    eng_main_frame_rate = 70;
    set.DoFade(-1, 0);
    EXPECT_TRUE(alphas.empty());
    set.SetFade(0);
    set.Fade(-1);
    EXPECT_TRUE(alphas.empty());
}

TEST_F(FadeTest, AChangeFadesOutThenIn) {
    ASSERT_EQ(1, set.SetupAllScreens());
    set.SetCurrentScreen(kMain);
    set.Start(1);
    alphas.clear();
    Events().clear();
    set.GotoScreen(kOptions);
    ASSERT_GE(alphas.size(), 4u);
    EXPECT_FLOAT_EQ(0, alphas.front());
    EXPECT_NEAR(0, alphas.back(), 1e-5);
    const size_t peak = std::max_element(alphas.begin(), alphas.end()) - alphas.begin();
    EXPECT_FLOAT_EQ(1, alphas[peak]);
    EXPECT_EQ(kOptions, set.GetCurrentScreen());
}

}  // namespace
