// The main loops' pacing, measured on a fake clock that moves only when the
// loop sleeps.
#include <unistd.h>

#include <algorithm>
#include <map>

#include "Engine/EngWindow.h"
#include "TestProgram.h"
// After the test framework's headers: X's macros clash with its names.
#include <X11/Xlib.h>
#include <X11/Xatom.h>

#include "XWindowFind.h"

namespace vtest {
namespace {

// The window below w that this process's window manager hints name as its
// own, or 0.
Window WindowOfProcess(Display* dpy, Window w, long pid) {
    if (xwindow_detail::WindowPid(dpy, w) == pid) return w;
    Window root = 0, parent = 0, *children = nullptr, found = 0;
    unsigned int n = 0;
    if (XQueryTree(dpy, w, &root, &parent, &children, &n))
        for (unsigned int i = 0; i < n && !found; i++) found = WindowOfProcess(dpy, children[i], pid);
    if (children) XFree(children);
    return found;
}

// An event of the window's kind, handed to the window as its display's are.
void SendWindowEvent(EngWindowEventKind kind, int x, int y) {
    EngWindowEvent ev{};
    ev.kind = kind;
    ev.x = x;
    ev.y = y;
    eng_main_window->HandleEvent(&ev);
}

class LoopTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        clock.Install();
    }

    // Runs the constant-frame-rate loop for `passes` passes.
    TestProgram* RunConstantRate(int passes, float rate = 70.0f) {
        TestProgram* p = Create();
        p->SetMainLoopType(ENG_MAIN_LOOP_CONSTANT_FRAME_RATE);
        p->ConstantFrameRateLoopSetConstantFrameRate(rate);
        p->on_tick = [passes](TestProgram& self) {
            if (self.ticks == passes) self.QuitMainLoop();
        };
        EXPECT_EQ(0, p->RunMainLoop());
        return p;
    }

    // A program at 70 passes a second with its window and device, drawing
    // only when asked; null when the window could not be made.
    TestProgram* CreateWithWindowDrawingWhenAsked() {
        TestProgram* p = Create();
        p->SetMainLoopType(ENG_MAIN_LOOP_CONSTANT_FRAME_RATE);
        if (EngMainCreateMainWindowAndDevice(TestMainApplication()) != 1) return nullptr;
        p->ConstantFrameRateLoopSetConstantFrameRate(70.0f);
        p->ConstantFrameRateLoopDrawOnlyWhenAsked(1);
        return p;
    }

    // The sleep factor of pass i: with instant ticks the whole frame is left.
    double Factor(size_t i, double rate = 70.0) const { return clock.sleeps.at(i) * rate; }

    FakeClock clock;
};

TEST_F(LoopTest, ExactSleepsSettleAfterTwoPassesLowerTheFactor) {
    RunConstantRate(6);
    ASSERT_EQ(6u, clock.sleeps.size());
    // The ring starts at zeros, so the first two passes lower the factor.
    EXPECT_NEAR(1.0, Factor(0), 1e-4);
    EXPECT_NEAR(0.99, Factor(1), 1e-4);
    EXPECT_NEAR(0.99 * 0.99, Factor(2), 1e-4);
    // Then the measured rate is within 5 % of the target and k stays.
    for (size_t i = 3; i < 6; i++) EXPECT_NEAR(0.99 * 0.99, Factor(i), 1e-4) << i;
    EXPECT_NEAR(70.0 / (0.99 * 0.99), eng_main_frame_rate, 0.05);
    EXPECT_NEAR(0.99 * 0.99 / 70.0, eng_main_frames_per_second, 1e-5);
}

TEST_F(LoopTest, LongSleepsAreCorrectedTowardsTheTargetRate) {
    clock.overshoot = 1.3;
    clock.extra = 0.002;
    RunConstantRate(400);
    EXPECT_LT(Factor(399), 0.8);
    // The adaptation holds the achieved rate inside its 5 % band.
    EXPECT_GT(eng_main_frame_rate, 70.0 * 0.94);
    EXPECT_LT(eng_main_frame_rate, 70.0 * 1.06);
}

TEST_F(LoopTest, FactorStaysWithinItsBounds) {
    // At 1 fps the sleep in seconds is the factor. Passes 100 times too slow
    // push it down, passes 100 times too fast push it up; the comparison is
    // made before each multiplication, so the last step may pass the bound.
    struct Case {
        double extra;  // seconds every sleep takes
        double lowest, highest;
    };
    const Case cases[] = {{100.0, 0.001 * 0.99, 0.001}, {0.01, 10.0, 10.0 * 1.01}};
    for (const Case& c : cases) {
        clock = FakeClock();
        clock.overshoot = 0.0;
        clock.extra = c.extra;
        clock.Install();
        RunConstantRate(1200, 1.0f);
        TestMainApplication()->ExitAndDeleteMainProgram(1);
        std::vector<double> factors;
        for (size_t i = 0; i < clock.sleeps.size(); i++) factors.push_back(Factor(i, 1.0));
        const double extreme = c.extra > 1.0 ? *std::min_element(factors.begin(), factors.end())
                                             : *std::max_element(factors.begin(), factors.end());
        EXPECT_GE(extreme, c.lowest - 1e-6) << c.extra;
        EXPECT_LE(extreme, c.highest + 1e-6) << c.extra;
        EXPECT_NEAR(extreme, factors.back(), 1e-6) << c.extra;
    }
}

TEST_F(LoopTest, OverrunPassDoesNotSleepAndCountsAsSlow) {
    TestProgram* p = Create();
    p->SetMainLoopType(ENG_MAIN_LOOP_CONSTANT_FRAME_RATE);
    p->ConstantFrameRateLoopSetConstantFrameRate(70.0f);
    p->on_tick = [this](TestProgram& self) {
        if (self.ticks == 1) clock.now += 0.05;  // a 50 ms tick
        if (self.ticks == 2) self.QuitMainLoop();
    };
    p->RunMainLoop();
    // Only the second pass slept, with k lowered by the slow first pass.
    ASSERT_EQ(1u, clock.sleeps.size());
    EXPECT_NEAR(0.99 / 70.0, clock.sleeps[0], 1e-6);
}

// Drawing only when asked, a tick that moved nothing says when the picture
// can next change: the pass waits up to then (at most a second), ticks once
// at once with the time it took, and the next pass ticks with one frame's
// time. A due time within the frame, a frame asked for or recent input keep
// the constant rate (a pointer move only where the program does not ask for
// the frames it moves itself); so does drawing every frame.
TEST_F(LoopTest, IdlePassWaitsUntilTheNextDueTimeThenCatchesUp) {
    struct Step {
        double due_in;     // this tick's due time from now; 0: none said
        char ask_frame;    // RenderNeeded
        char input;        // a key as the window reports it
        double expected_wait;  // the pass's sleep; < 0: the constant rate's
        char pointer = 0;      // a pointer move: 1 where the program asks for its own frames, 2 where not
    };
    const Step steps[] = {
        {0.4, 0, 0, 0.4}, {0, 0, 0, -1},      // a catch-up tick, then the next pass
        {50.0, 0, 0, 1.0}, {0, 0, 0, -1},     // at most a second
        {0.005, 0, 0, -1},                    // due within the frame
        {0.4, 1, 0, -1},                      // a frame is drawn
        {0.4, 0, 0, 0.4, 1}, {0, 0, 0, -1},   // a pointer move alone draws nothing
        {0.4, 0, 0, -1, 2},                   // unless it may: frames for half a second
        {0.4, 0, 1, -1},                      // input: frames for half a second
    };
    const int n = (int)(sizeof(steps) / sizeof(steps[0]));
    for (char only_when_asked : {1, 0}) {
        clock = FakeClock();
        clock.Install();
        TestProgram* p = Create();
        p->SetMainLoopType(ENG_MAIN_LOOP_CONSTANT_FRAME_RATE);
        p->ConstantFrameRateLoopSetConstantFrameRate(70.0f);
        p->ConstantFrameRateLoopDrawOnlyWhenAsked(only_when_asked);
        std::vector<float> frame_times;
        p->on_tick = [&](TestProgram& self) {
            frame_times.push_back(eng_main_frames_per_second);
            // The first pass draws the first frame.
            if (self.ticks == 1) return;
            const int i = self.ticks - 2;
            if (i >= n) return self.QuitMainLoop();
            if (steps[i].due_in > 0) self.ConstantFrameRateLoopIdleUntil(eng_main_current_time + steps[i].due_in);
            if (steps[i].ask_frame) self.RenderNeeded();
            if (steps[i].input) self.EventDrivenLoopDoTimerActionNow(0);
            self.ConstantFrameRateLoopDrawOnPointerMoves(steps[i].pointer != 1);
            if (steps[i].pointer) self.EventDrivenLoopDoTimerActionNow(1);
        };
        p->RunMainLoop();
        TestMainApplication()->ExitAndDeleteMainProgram(1);
        // One sleep a pass; a catch-up tick shares its pass with the wait.
        std::vector<double> waits;
        for (int i = 0; i < n; i++)
            if (i == 0 || steps[i - 1].expected_wait <= 0 || !only_when_asked)
                waits.push_back(only_when_asked ? steps[i].expected_wait : -1);
        ASSERT_EQ(waits.size() + 2, clock.sleeps.size()) << (int)only_when_asked;
        for (size_t i = 0; i < waits.size(); i++) {
            const double slept = clock.sleeps[i + 1];
            if (waits[i] > 0)
                EXPECT_NEAR(waits[i], slept, 1e-5) << i;  // the clock may be read in the pass
            else
                EXPECT_LT(slept, 1.0 / 70 + 1e-9) << i;
        }
        if (!only_when_asked) continue;
        // The catch-up ticks count the wait; the ticks after them one frame.
        EXPECT_NEAR(0.4, frame_times[2], 1e-6);
        EXPECT_NEAR(1.0 / 70, frame_times[3], 1e-6);
        EXPECT_NEAR(1.0, frame_times[4], 1e-6);
        EXPECT_NEAR(1.0 / 70, frame_times[5], 1e-6);
    }
}

TEST_F(LoopTest, FixedStepCatchesUpAtMostTenTicksPerPass) {
    TestProgram* p = Create();
    p->SetMainLoopType(ENG_MAIN_LOOP_FIXED_STEP);
    p->ConstantFrameRateLoopSetConstantFrameRate(50.0f);
    p->FullLoopSetTickSleepAmount(1);  // marks the end of each pass
    std::vector<int> ticks_at_pass_end;
    clock.on_sleep = [&] { ticks_at_pass_end.push_back(p->ticks); };
    p->on_tick = [this](TestProgram& self) {
        if (self.ticks == 1) clock.now += 1.0;  // fall 50 steps behind
        if (self.ticks == 25) self.QuitMainLoop();
    };
    p->RunMainLoop();
    EXPECT_NEAR(0.02, eng_main_frames_per_second, 1e-6);
    // The first pass is not behind yet; then the backlog is worked off 10
    // ticks at a time, each pass ending with its render and sleep.
    EXPECT_EQ((std::vector<int>{0, 10, 20, 25}), ticks_at_pass_end);
}

TEST_F(LoopTest, EventDrivenActsOnInputThenForHalfASecond) {
    TestProgram* p = Create();
    p->SetMainLoopType(ENG_MAIN_LOOP_EVENT_DRIVEN);
    static int idle_passes;
    static TestProgram* program;
    idle_passes = 0;
    program = p;
    p->EventDrivenLoopSetupCallbackToCallWhenSleeping([] {
        idle_passes++;
        if (idle_passes == 3) program->EventDrivenLoopDoTimerActionNow(0);  // a key press
        if (idle_passes == 10) program->QuitMainLoop();
    });
    EXPECT_EQ(1, p->RunMainLoop());
    // The first pass acts (pending actions start at 1) and keeps acting for
    // 0.5 s at 60 fps; the key press does the same again.
    const int per_action = p->ticks / 2;
    EXPECT_EQ(p->ticks, 2 * per_action);
    EXPECT_GE(per_action, 30);
    EXPECT_LE(per_action, 32);
    EXPECT_EQ(10, idle_passes);
}

// Drawing only when asked, a resized window is drawn for half a second after
// its device is made again, however long that took: the half second starts
// when the new device is there, not at the start of the pass. The display is
// shared with other tests' windows, whose opening and closing can expose or
// unfocus this one at any time and start more drawing: the frames are counted
// inside the half second only.
TEST_F(LoopTest, ConstantRateDrawsForHalfASecondAfterASlowDeviceRecreation) {
    VTEST_REQUIRE_DISPLAY();
    TestProgram* p = CreateWithWindowDrawingWhenAsked();
    ASSERT_TRUE(p);
    const int resize_tick = 70, last_tick = resize_tick + 140;
    double device_ready = 0.0;
    // Each tick after the resize: its time and the frames drawn before it.
    std::vector<std::pair<double, int>> ticks_after;
    p->on_tick = [&](TestProgram& self) {
        if (self.ticks == resize_tick) {
            // The new device takes two seconds to make.
            clock.now += 2.0;
            device_ready = EngMainGetCurrentTimeWithoutUpdatingGlobalCurrentTime();
            eng_main_window->WindowResized(eng_main_window_width, eng_main_window_height);
        }
        if (self.ticks > resize_tick) ticks_after.push_back({eng_main_current_time, self.Count("RenderCB")});
        if (self.ticks == last_tick) self.QuitMainLoop();
    };
    EXPECT_EQ(0, p->RunMainLoop());
    ASSERT_EQ(1, p->Count("WindowResizedCB"));
    // A pass's frame follows its tick: it is counted before the next tick.
    int frames = 0;
    for (size_t i = 0; i + 1 < ticks_after.size(); i++) {
        const double t = ticks_after[i].first;
        if (t >= device_ready && t < device_ready + 0.5) frames += ticks_after[i + 1].second - ticks_after[i].second;
    }
    // Passes that draw go at the display's rate when it is below the loop's:
    // the test's X server tells none, which is taken at 60 a second.
    EXPECT_GE(frames, 28) << "about 30 frames in half a second at 60 a second";
    EXPECT_LE(frames, 32);
}

// Drawing only when asked, what a window reports as it opens (uncovered,
// focused, the pointer found where it already was) draws one frame: nothing
// in its picture changed. The pointer moved draws for half a second, as
// input does. Other tests' windows on the shared display may uncover or
// unfocus this one: each of those adds a frame, not half a second.
TEST_F(LoopTest, WindowEventsDrawOneFrameAndAPointerMovedDrawsForHalfASecond) {
    VTEST_REQUIRE_DISPLAY();
    TestProgram* p = CreateWithWindowDrawingWhenAsked();
    ASSERT_TRUE(p);
    const int opened_tick = 70, moved_tick = 140, last_tick = 210;
    int x = 0, y = 0;
    std::map<int, int> frames_before;  // tick: the frames drawn before it
    p->on_tick = [&](TestProgram& self) {
        frames_before[self.ticks] = self.Count("RenderCB");
        if (self.ticks == opened_tick) {
            // Where the window last found the pointer, read as the events
            // come: another test may have moved the display's pointer since.
            eng_main_window->GetCursorPos(&x, &y);
            SendWindowEvent(ENG_WEV_EXPOSED, 0, 0);
            SendWindowEvent(ENG_WEV_ACTIVATED, 0, 0);
            SendWindowEvent(ENG_WEV_MOUSE_MOVE, x, y);
        }
        if (self.ticks == moved_tick) SendWindowEvent(ENG_WEV_MOUSE_MOVE, x + 5, y + 5);
        if (self.ticks == last_tick) self.QuitMainLoop();
    };
    EXPECT_EQ(0, p->RunMainLoop());
    const int opened = frames_before[moved_tick] - frames_before[opened_tick];
    EXPECT_GE(opened, 1);
    EXPECT_LE(opened, 3) << "one frame, and one for each event another window caused";
    // 70 passes at 70 a second: the half second's passes draw.
    const int moved = frames_before[last_tick] - frames_before[moved_tick];
    EXPECT_GE(moved, 28);
    EXPECT_LE(moved, 40);
}

// A full-screen window learns where the pointer is when it opens or moves,
// as a window does: the pointer then reported there has not moved, and the
// first screen is drawn once rather than for half a second. The program's
// last idea of the pointer is put elsewhere first, so that only the window's
// own look at the pointer can make the report match.
TEST_F(LoopTest, AFullScreenWindowOpeningUnderThePointerDrawsOneFrame) {
    VTEST_REQUIRE_DISPLAY();
    TestProgram* p = CreateWithWindowDrawingWhenAsked();
    ASSERT_TRUE(p);
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_TRUE(dpy);
    const Window w = WindowOfProcess(dpy, DefaultRootWindow(dpy), getpid());
    ASSERT_NE(0u, w);
    // Where the X server has the pointer in the window.
    int x = 0, y = 0;
    const auto pointer = [&] {
        Window root = 0, child = 0;
        int root_x = 0, root_y = 0;
        unsigned int mask = 0;
        return XQueryPointer(dpy, w, &root, &child, &root_x, &root_y, &x, &y, &mask) != 0;
    };
    ASSERT_TRUE(pointer());
    const char windowed = eng_main_window_windowed;
    eng_main_window_windowed = 0;
    // A test beside that moves the display's pointer over this window makes
    // a real move, which draws for half a second: the window moves again
    // later, up to three times, until the pointer stays where it was.
    const int kAttempts = 3, kSettle = 50, kStretch = 70;
    int found = -1, attempt = 0, moved_at = 0, x_then = 0, y_then = 0;
    p->on_tick = [&](TestProgram& self) {
        const int tick = self.ticks - 70 - 140 * attempt;
        // The pointer reported elsewhere first; its half second is over by
        // the time the window moves.
        if (tick == 0) SendWindowEvent(ENG_WEV_MOUSE_MOVE, x + 7, y + 7);
        if (tick == kSettle) {
            // The window moves, and the pointer is reported where the X
            // server has it then.
            SendWindowEvent(ENG_WEV_MOVED, 0, 0);
            EXPECT_TRUE(pointer());
            SendWindowEvent(ENG_WEV_MOUSE_MOVE, x, y);
            x_then = x, y_then = y;
            moved_at = self.Count("RenderCB");
        }
        if (tick == kSettle + kStretch) {
            if (pointer() && x == x_then && y == y_then) found = self.Count("RenderCB") - moved_at;
            if (found >= 0 || ++attempt == kAttempts) self.QuitMainLoop();
        }
    };
    EXPECT_EQ(0, p->RunMainLoop());
    XCloseDisplay(dpy);
    eng_main_window_windowed = windowed;
    if (found < 0) GTEST_SKIP() << "another program kept moving the display's pointer";
    EXPECT_LE(found, 3) << "the pointer where it already was is one frame, not half a second";
}

TEST_F(LoopTest, RenderWhenNeededTicksOnlyWhenAskedUnlessIdleTicksAreOn) {
    TestProgram* p = Create();
    p->SetMainLoopType(ENG_MAIN_LOOP_RENDER_WHEN_NEEDED);
    p->RenderWhenNeededLoopCallTickCBWhenNotRendering(0);
    static int idle_passes;
    static TestProgram* program;
    idle_passes = 0;
    program = p;
    p->RenderWhenNeededLoopSetupCallbackToCallWhenNotRendering([] {
        idle_passes++;
        if (idle_passes == 5) program->RenderNeeded();
        if (idle_passes == 10) program->QuitMainLoop();
    });
    EXPECT_EQ(1, p->RunMainLoop());
    EXPECT_EQ(2, p->ticks);  // the first pass and the one after RenderNeeded
    EXPECT_EQ(10, idle_passes);
    // Idle passes sleep 3 ms by default.
    EXPECT_NEAR(0.003, clock.sleeps.front(), 1e-9);
}

TEST_F(LoopTest, ClockStartsWithinItsFirstSecondAndCountsSeconds) {
    clock.now = 5000.75;
    clock.Install();
    EXPECT_NEAR(0.75, EngMainGetCurrentTimeWithoutUpdatingGlobalCurrentTime(), 1e-9);
    clock.now += 2.5;
    EXPECT_NEAR(3.25, EngMainUpdateCurrentTime(), 1e-9);
    EXPECT_NEAR(3.25, eng_main_current_time, 1e-9);

    // Sleeps are clamped to 0 .. 2^32 - 1 microseconds.
    clock.sleeps.clear();
    EngMiscCallPlatformSleepFunc(-1.0);
    EngMiscCallPlatformSleepFunc(1e9);
    ASSERT_EQ(2u, clock.sleeps.size());
    EXPECT_EQ(0.0, clock.sleeps[0]);
    EXPECT_NEAR(4294.967295, clock.sleeps[1], 1e-6);
}

TEST(ProgramClock, SystemClockIsMonotonicAndStartsBelowOneSecond) {
    FakeClock::Uninstall();
    const double first = EngMainGetCurrentTimeWithoutUpdatingGlobalCurrentTime();
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 1.0);
    EngMiscCallPlatformSleepFunc(0.002);
    const double later = EngMainGetCurrentTimeWithoutUpdatingGlobalCurrentTime();
    EXPECT_GE(later - first, 0.002);
}

}  // namespace
}  // namespace vtest
