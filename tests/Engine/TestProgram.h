// A program object for the engine's tests, the application it is created
// through, and fakes for the clock and the native alerts.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/EngMainApplication.h"
#include "Engine/EngPopup.h"
#include "Engine/EngProgram.h"
#include "Engine/Platform/Display/EngDisplayWindow_LNX.h"
#include "Engine/Render/EngWindowGraphicsGL.h"
#include "support/RecordingProgram.h"
#include "support/TestSupport.h"

namespace vtest {

// Records every callback by name and lets a test act from inside a tick.
class TestProgram : public EngProgram {
public:
    TestProgram();
    ~TestProgram() override;

    std::vector<std::string> calls;
    std::vector<InputMessage> inputs;  // every input message, in order
    int ticks = 0;
    char init_result = 1;
    std::function<void(TestProgram&)> on_tick;
    std::function<void(TestProgram&)> on_exit;

    int Count(const std::string& name) const;

    char InitCB(int argc, char** argv) override;
    char PreCreateWindowCB(EngCreateWindowParms* parms) override;
    char PostCreateWindowCB() override;
    char PreDeviceInitCB() override;
    char PostDeviceInitCB() override;
    char PreCreateGraphicsObjectsCB() override;
    char CreateGraphicsObjectsCB() override;
    char PostCreateGraphicsObjectsCB() override;
    void PreDestroyGraphicsDeviceCB() override;
    void DestroyGraphicsObjectsCB() override;
    void PostDestroyGraphicsObjectsCB() override;
    char TickCB() override;
    void RenderCB() override;
    char InputCB(EngDesktopInputType type, EngInputParm1 parm1, EngInputParm2 parm2) override;
    void WindowActivatedCB(char active) override;
    void WindowWasMinimized(char minimized) override;
    void WindowResizedCB() override;
    void PreDeviceExitCB() override;
    void PostDeviceExitCB() override;
    void ExitCB() override;
    EngWindow* NewWindow(const ENG_CHAR* title) override {
        return EngDisplayNewWindow_LNX(this, title, EngWindowGraphicsOfRenderer());
    }
};

// What the tests' application does: it creates a TestProgram, hands it to
// `configure` (when set) and runs Init.
struct TestStartup {
    char init_result = 1;
    std::function<void(TestProgram&)> configure;
    TestProgram* program = nullptr;  // the last one created
    int created = 0;
    int deleted = 0;
};
TestStartup& Startup();
// The application the engine's tests start the engine with.
EngMainApplication* TestMainApplication();

// A clock that moves only when the loop sleeps (or a test moves it).
struct FakeClock {
    double now = 1000.25;
    double overshoot = 1.0;   // a sleep lasts this many times what was asked
    double extra = 0.0;       // plus this many seconds
    std::vector<double> sleeps;  // requested sleeps, seconds
    std::function<void()> on_sleep;

    void Install();
    static void Uninstall();
};

// Alerts recorded instead of shown.
struct ShownAlert {
    char type;
    std::string title;
    std::string message;
};
struct FakeAlerts {
    std::vector<ShownAlert> shown;
    char answer_ok = 0;
    int asked = 0;
    std::vector<std::string> opened;

    void Install();
    static void Uninstall();
};
FakeAlerts* CurrentFakeAlerts();

// Gives every test a resources folder to change into, fake alerts and a
// clean program state; restores the working directory afterwards.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates a program through the game's start-up function.
    TestProgram* Create(char init_result = 1);

    TempDir resources;
    FakeAlerts alerts;
    std::string old_cwd;
};

}  // namespace vtest
