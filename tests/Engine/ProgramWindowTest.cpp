// The program object with a real window and OpenGL device under Xvfb: the
// callback order from start-up to exit, the exit requests that come through
// the window, and popups or fatal errors raised while the device is up.
#include <SDL.h>
#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "TestProgram.h"

namespace vtest {
namespace {

class ProgramWindowTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        VTEST_REQUIRE_DISPLAY();
    }

    // Runs main() with a program that calls `tick` on every tick.
    int RunMain(std::function<void(TestProgram&)> tick) {
        Startup().configure = [tick](TestProgram& p) {
            p.SetMainLoopType(ENG_MAIN_LOOP_CONSTANT_FRAME_RATE);
            p.ConstantFrameRateLoopSetConstantFrameRate(70.0f);
            p.on_tick = tick;
        };
        return EngMainRun(0, nullptr, TestMainApplication());
    }
};

const std::vector<std::string> kStartup = {
    "InitCB", "PreCreateWindowCB", "PreDeviceInitCB", "PreCreateGraphicsObjectsCB", "CreateGraphicsObjectsCB",
    "PostCreateGraphicsObjectsCB", "PostDeviceInitCB"};
const std::vector<std::string> kTeardown = {"PreDeviceExitCB",          "PreDestroyGraphicsDeviceCB",
                                            "DestroyGraphicsObjectsCB", "PostDestroyGraphicsObjectsCB",
                                            "PostDeviceExitCB",         "ExitCB"};

TEST_F(ProgramWindowTest, ExitRequestsEndTheRunAfterTheirPassInCallbackOrder) {
    struct Case {
        const char* name;
        std::function<void(TestProgram&)> request;
    };
    auto window_event = [](EngWindowEventKind kind) {
        return [kind](TestProgram&) {
            EngWindowEvent ev = {};
            ev.kind = kind;
            eng_main_window->HandleEvent(&ev);
        };
    };
    const Case cases[] = {
        {"QuitMainLoop", [](TestProgram& p) { p.QuitMainLoop(); }},
        {"close box", window_event(ENG_WEV_CLOSE)},
        {"quit command", window_event(ENG_WEV_QUIT)},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        bool window_up_after_request = false;
        const int code = RunMain([&](TestProgram& p) {
            if (p.ticks == 3) {
                c.request(p);
                window_up_after_request = eng_main_window && eng_main_device;
            }
            if (p.ticks == 1)
                p.on_exit = [&calls](TestProgram& self) {
                    // Events the display itself sends (focus, pointer) do not matter here.
                    for (const std::string& call : self.calls)
                        if (call != "InputCB" && call != "WindowActivatedCB") calls.push_back(call);
                };
        });
        EXPECT_EQ(0, code) << c.name;
        EXPECT_TRUE(window_up_after_request) << c.name;
        EXPECT_EQ(nullptr, eng_main_program);
        EXPECT_EQ(nullptr, eng_main_window);
        EXPECT_EQ(nullptr, eng_main_device);
        // Two passes rendered; the pass of the request still calls the render
        // step, which does nothing because the program is exiting.
        std::vector<std::string> expected = kStartup;
        expected.insert(expected.end(), {"RenderCB", "RenderCB"});
        expected.insert(expected.end(), kTeardown.begin(), kTeardown.end());
        EXPECT_EQ(expected, calls) << c.name;
        EXPECT_TRUE(alerts.shown.empty());
    }
}

TEST_F(ProgramWindowTest, PopupWhileTheDeviceIsUpEndsTheProgramAfterThePass) {
    bool device_up_after_popup = false;
    size_t alerts_at_exit = 99;
    const int code = RunMain([&](TestProgram& p) {
        if (p.ticks == 2) {
            p.on_exit = [&](TestProgram&) { alerts_at_exit = alerts.shown.size(); };
            EngMiscShowPopupMessage(ENG_POPUP_WARNING, "Warning", "Disk full");
            device_up_after_popup = eng_main_device != nullptr;
        }
    });
    EXPECT_EQ(0, code);
    EXPECT_TRUE(device_up_after_popup);  // nothing was torn down under the caller
    EXPECT_EQ(0u, alerts_at_exit);       // the game exited before the alert
    ASSERT_EQ(1u, alerts.shown.size());
    EXPECT_EQ(ENG_POPUP_WARNING, alerts.shown[0].type);
    EXPECT_EQ("Warning", alerts.shown[0].title);
    EXPECT_EQ("Disk full", alerts.shown[0].message);
    EXPECT_EQ(nullptr, eng_main_window);
}

TEST_F(ProgramWindowTest, FatalErrorWhileTheDeviceIsUpEndsTheProcessAfterThePass) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunMain([](TestProgram& p) {
                    if (p.ticks == 2) {
                        p.on_exit = [](TestProgram&) { fprintf(stderr, "EXITCB\n"); };
                        DebugExitPopupAlt(__PRETTY_FUNCTION__, "Deck %s missing", "Blue");
                        fprintf(stderr, "RETURNED device %s\n", eng_main_device ? "up" : "gone");
                    }
                    if (p.ticks == 3) fprintf(stderr, "TICKED AGAIN\n");
                }),
                ::testing::ExitedWithCode(255),
                "RETURNED device up\nALERT 0 <INTERNAL PROGRAM ERROR> <.*Deck Blue missing>");
    // A popup followed by an exit call: the alert is still shown first.
    EXPECT_EXIT(RunMain([](TestProgram& p) {
                    if (p.ticks == 2) {
                        EngMiscShowPopupMessage(ENG_POPUP_WARNING, "An internal error occurred.", "List full");
                        EngMainCallExit(-1);
                        fprintf(stderr, "RETURNED device %s\n", eng_main_device ? "up" : "gone");
                    }
                    if (p.ticks == 3) fprintf(stderr, "TICKED AGAIN\n");
                }),
                ::testing::ExitedWithCode(255), "RETURNED device up\nALERT 1 <An internal error occurred.> <List full>");
}

void* FailInWindowWorker(void*) {
    DebugExitPopupAlt(__PRETTY_FUNCTION__, "Download thread failed");
    return nullptr;
}

// The fatal status stays with the process to its end: the test runs in a
// process of its own.
TEST_F(ProgramWindowTest, FatalErrorOnAWorkerEndsTheRunWithAFailureStatus) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool device_up_after_worker = false;
            int exit_calls = 0;
            const int code = RunMain([&](TestProgram& p) {
                if (p.ticks != 2) return;
                p.on_exit = [&](TestProgram&) { exit_calls++; };
                pthread_t worker;
                ASSERT_EQ(0, pthread_create(&worker, nullptr, FailInWindowWorker, nullptr));
                pthread_join(worker, nullptr);
                device_up_after_worker = eng_main_device != nullptr;
            });
            EXPECT_EQ(-1, code);  // not the 0 of a normal end
            EXPECT_TRUE(device_up_after_worker);
            EXPECT_EQ(1, exit_calls);
            ASSERT_EQ(1u, alerts.shown.size());
            EXPECT_EQ("INTERNAL PROGRAM ERROR", alerts.shown[0].title);
            EXPECT_NE(std::string::npos, alerts.shown[0].message.find("Download thread failed"));
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// Drawing only when asked, with nothing due for a minute, a pass waits for
// the window's next event (a second at most), and an event waiting in the
// queue ends the wait at once.
TEST_F(ProgramWindowTest, AnIdlePassWaitsForTheWindowsNextEvent) {
    std::vector<double> tick_times;
    size_t pushed_at = 0;
    const int code = RunMain([&](TestProgram& p) {
        p.ConstantFrameRateLoopDrawOnlyWhenAsked(1);
        tick_times.push_back(EngMainGetCurrentTimeWithoutUpdatingGlobalCurrentTime());
        const size_t n = tick_times.size();
        if (pushed_at == 0 && n >= 3 && tick_times[n - 2] - tick_times[n - 3] > 0.5) {
            // The tick before came after a wait: this one starts a pass,
            // whose wait the event ends.
            SDL_Event e;
            memset(&e, 0, sizeof(e));
            e.type = SDL_USEREVENT;
            SDL_PushEvent(&e);
            pushed_at = n;
        }
        if ((pushed_at && n == pushed_at + 1) || n > 700) p.QuitMainLoop();
        p.ConstantFrameRateLoopIdleUntil(eng_main_current_time + 60.0);
    });
    EXPECT_EQ(0, code);
    ASSERT_NE(0u, pushed_at);
    ASSERT_EQ(pushed_at + 1, tick_times.size());
    EXPECT_LT(tick_times[pushed_at - 2] - tick_times[pushed_at - 3], 1.2);
    EXPECT_LT(tick_times[pushed_at] - tick_times[pushed_at - 1], 0.25);
}

TEST_F(ProgramWindowTest, SettersCalledOnceTheWindowExistsSayTooLate) {
    DebugClearLog();  // the log keeps earlier tests' messages of the process
    char device_type_result = -1;
    EngProgramMainLoopType type_after = ENG_MAIN_LOOP_FULL;
    const int code = RunMain([&](TestProgram& p) {
        device_type_result = p.SetMainDeviceType(ENG_DEVICE_TYPE_GL);
        p.SetMainLoopType(ENG_MAIN_LOOP_CONSTANT_FRAME_RATE);
        type_after = p.GetMainLoopType();
        p.QuitMainLoop();
    });
    EXPECT_EQ(0, code);
    EXPECT_EQ(0, device_type_result);  // refused
    EXPECT_EQ(ENG_MAIN_LOOP_CONSTANT_FRAME_RATE, type_after);  // applied anyway
    int too_late = 0;
    for (int i = 0; i < DebugGetNumMessages(); i++) {
        const char* text = DebugGetMessage(i)->text;
        if (strstr(text, "Call this before creating a window or device")) too_late++;
    }
    EXPECT_EQ(2, too_late);
}

}  // namespace
}  // namespace vtest
