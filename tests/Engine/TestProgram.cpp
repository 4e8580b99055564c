/*
 * Stands in for a real game when the engine is tested: a program that logs its callbacks, the
 * application object that builds it, and replacements for time and popups. ProgramTest::Create
 * stores the wanted init result in the shared Startup() record; the application reads it there,
 * builds the program, runs Init and leaves the pointer in the same record for the test. The fakes
 * work through plain functions handed to the engine, which reach the installed clock by a context
 * pointer and the installed alerts by a file-level pointer. SetUp must reset the record before a
 * program is created, and TearDown ends the program before it takes the fakes away.
 */
#include "TestProgram.h"

#include <unistd.h>

#include <algorithm>
#include <climits>

#include "Engine/EngDebug.h"
#include "Engine/EngWindow.h"
#include "FakeFunctionClock.h"
#include "FakePopups.h"
#include "ResourcesFolder.h"

namespace vtest {

TestProgram::TestProgram() = default;

// Exit is called here, not left to the base destructor, because virtual calls still reach this
// class's overrides at this point. After ExitAndDeleteMainProgram it is the second Exit call on
// the same object.
TestProgram::~TestProgram() {
    Exit(0);
    Startup().deleted++;
    // An older program deleted after a newer one was created must not wipe the newer one's
    // pointer.
    if (Startup().program == this) Startup().program = nullptr;
}

// Matches the whole name exactly, so a misspelt name gives 0 and not an error.
int TestProgram::Count(const std::string& name) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

char TestProgram::InitCB(int, char**) {
    calls.push_back("InitCB");
    return init_result;
}
char TestProgram::PreCreateWindowCB(EngCreateWindowParms*) {
    calls.push_back("PreCreateWindowCB");
    return 1;
}
char TestProgram::PostCreateWindowCB() {
    calls.push_back("PostCreateWindowCB");
    return 1;
}
char TestProgram::PreDeviceInitCB() {
    calls.push_back("PreDeviceInitCB");
    return 1;
}
char TestProgram::PostDeviceInitCB() {
    calls.push_back("PostDeviceInitCB");
    return 1;
}
char TestProgram::PreCreateGraphicsObjectsCB() {
    calls.push_back("PreCreateGraphicsObjectsCB");
    return 1;
}
char TestProgram::CreateGraphicsObjectsCB() {
    calls.push_back("CreateGraphicsObjectsCB");
    return 1;
}
char TestProgram::PostCreateGraphicsObjectsCB() {
    calls.push_back("PostCreateGraphicsObjectsCB");
    return 1;
}
void TestProgram::PreDestroyGraphicsDeviceCB() { calls.push_back("PreDestroyGraphicsDeviceCB"); }
void TestProgram::DestroyGraphicsObjectsCB() { calls.push_back("DestroyGraphicsObjectsCB"); }
void TestProgram::PostDestroyGraphicsObjectsCB() { calls.push_back("PostDestroyGraphicsObjectsCB"); }
// Ticks are counted in ticks and not added to calls, so Count("TickCB") stays 0.
char TestProgram::TickCB() {
    ticks++;
    if (on_tick) on_tick(*this);
    return 1;
}
void TestProgram::RenderCB() {
    calls.push_back("RenderCB");
    EngProgram::RenderCB();
}
char TestProgram::InputCB(EngDesktopInputType type, EngInputParm1 parm1, EngInputParm2 parm2) {
    calls.push_back("InputCB");
    inputs.push_back({(int)type, (int)parm1, (int)parm2});
    return 0;
}
void TestProgram::WindowActivatedCB(char) { calls.push_back("WindowActivatedCB"); }
void TestProgram::WindowWasMinimized(char) { calls.push_back("WindowWasMinimized"); }
void TestProgram::WindowResizedCB() { calls.push_back("WindowResizedCB"); }
void TestProgram::PreDeviceExitCB() { calls.push_back("PreDeviceExitCB"); }
void TestProgram::PostDeviceExitCB() { calls.push_back("PostDeviceExitCB"); }
void TestProgram::ExitCB() {
    calls.push_back("ExitCB");
    if (on_exit) on_exit(*this);
}

TestStartup& Startup() {
    static TestStartup startup;
    return startup;
}

// Fake clock.

namespace {

FakeClock* fake_clock = nullptr;
FakeAlerts* fake_alerts = nullptr;

double FakeNow(void* context) { return static_cast<FakeClock*>(context)->now; }

// The requested time is logged, but the clock moves by the stretched time: a request of 10000 us
// with overshoot 1.5 and extra 0.002 logs 0.01 and advances now by 0.017. on_sleep runs last and
// so sees the new time.
void FakeSleep(unsigned int us, void* context) {
    FakeClock* clock = static_cast<FakeClock*>(context);
    const double seconds = us / 1000000.0;
    clock->sleeps.push_back(seconds);
    clock->now += seconds * clock->overshoot + clock->extra;
    if (clock->on_sleep) clock->on_sleep();
}

void FakeShow(char type, const ENG_CHAR* title, const ENG_CHAR* message) {
    fprintf(stderr, "ALERT %d <%s> <%s>\n", type, title ? title : "", message ? message : "");
    // Null texts become empty strings, since a std::string must not be built from a null pointer.
    if (fake_alerts) fake_alerts->shown.push_back({type, title ? title : "", message ? message : ""});
}

// The question is also recorded as a shown alert, with message as its title and explanation as its
// text. With no FakeAlerts installed the answer is 0.
char FakeAsk(const ENG_CHAR* message, const ENG_CHAR* explanation) {
    FakeShow(ENG_POPUP_WARNING, message, explanation);
    if (!fake_alerts) return 0;
    fake_alerts->asked++;
    return fake_alerts->answer_ok;
}

char FakeOpen(const char* path) {
    if (fake_alerts) fake_alerts->opened.push_back(path);
    return 1;
}

}  // namespace

// Only the address is kept, so the clock must outlive its installation.
void FakeClock::Install() {
    fake_clock = this;
    vtest::UseFakeClock(FakeNow, FakeSleep, this);
}

void FakeClock::Uninstall() {
    fake_clock = nullptr;
    EngMainSetClock(nullptr);
}

void FakeAlerts::Install() {
    fake_alerts = this;
    vtest::UseFakePopups(FakeShow, FakeAsk, FakeOpen);
}

void FakeAlerts::Uninstall() {
    fake_alerts = nullptr;
    // Alerts stay fake: a test must never wait for a real one.
    vtest::UseFakePopups(FakeShow, FakeAsk, FakeOpen);
}

FakeAlerts* CurrentFakeAlerts() { return fake_alerts; }

void ProgramTest::SetUp() {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof(cwd))) old_cwd = cwd;
    vtest::UseResourcesFolder(resources.Path().c_str());
    alerts.Install();
    Startup() = TestStartup();
}

void ProgramTest::TearDown() {
    // Goes first so that the program's exit callbacks still run against the test's own clock and
    // alerts.
    TestMainApplication()->ExitAndDeleteMainProgram(1);
    FakeClock::Uninstall();
    FakeAlerts::Uninstall();
    vtest::UseResourcesFolder(nullptr);
    DebugSetLogFilename(nullptr, 0);
    if (!old_cwd.empty() && chdir(old_cwd.c_str()) != 0) ADD_FAILURE() << "could not restore the working directory";
}

TestProgram* ProgramTest::Create(char init_result) {
    Startup().init_result = init_result;
    int exit_code = 0;
    TestMainApplication()->CreateAndInitMainProgram(0, nullptr, &exit_code);
    // The program is returned even when Init failed, because the application does not delete it
    // then; TearDown does.
    return Startup().program;
}

namespace {

// The engine's start as the tests' program answers it.
class TestApplication : public EngMainApplication {
public:
    char CreateAndInitMainProgram(int argc, char** argv, int* exit_code) override {
        TestStartup& startup = Startup();
        TestProgram* program = new TestProgram();
        startup.program = program;
        startup.created++;
        // Set before configure runs, so that configure can still override it.
        program->init_result = startup.init_result;
        if (startup.configure) startup.configure(*program);
        const char r = program->Init(nullptr, argc, argv);
        // Three outcomes: above 0 the program runs, below 0 it stops quietly with exit code 0, and
        // exactly 0 is logged as a failure with exit code -1.
        if (r > 0) return 1;
        if (r < 0) {
            *exit_code = 0;
            return 0;
        }
        DebugErrorAlt(__PRETTY_FUNCTION__, "Init Failed");
        *exit_code = -1;
        return 0;
    }

    const ENG_CHAR* GetGameName() override { return "Vellamy"; }

    EngCreateWindowParms* GetCreateWindowParms() override {
        // One object for the whole process: a change made through the returned pointer lasts into
        // later tests.
        static EngCreateWindowParms parms = {-1, -1, 640, 480, 32, 1, 60, 0, 0, 0, 0, "EngineClass"};
        return &parms;
    }

    void ExitAndDeleteMainProgram(char) override {
        TestProgram* program = Startup().program;
        // The destructor clears the pointer, so a second call, such as TearDown's after a test
        // ended the program itself, does nothing.
        if (!program) return;
        program->Exit(0);
        delete program;
    }
};

}  // namespace

EngMainApplication* TestMainApplication() {
    static TestApplication application;
    return &application;
}

}  // namespace vtest
