// The window's logic without a display: the binary links the platform
// without a display (support/headless) in place of the SDL one, so no window
// appears and no context exists; the program object records every callback
// and input message.
#include <unistd.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/EngPopup.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngDeviceFade.h"
#include "support/LogCapture.h"
#include "support/RecordingProgram.h"
#include "support/TestSupport.h"
#include "FakeFunctionClock.h"
#include "FakePopups.h"
#include "HeadlessDisplay.h"
#include "ResourcesFolder.h"

namespace {

using vtest::RecordingProgram;
using Input = vtest::InputMessage;

// A global shared by all tests here. Nothing resets it between tests, so a test that checks it
// sets it to 0 first.
int alerts_shown = 0;
void NoAlert(char, const ENG_CHAR*, const ENG_CHAR*) { alerts_shown++; }

// The struct is zeroed before anything is set, so a field not named here reaches Create as 0. The
// class name goes in by strcpy and has to fit its array.
EngCreateWindowParms Parms(int width, int height, char windowed = 1, int x = -1, int y = -1) {
    EngCreateWindowParms p;
    std::memset(&p, 0, sizeof(p));
    p.x = x;
    p.y = y;
    p.width = width;
    p.height = height;
    p.bitdepth = 32;
    p.windowed = windowed;
    p.refresh_rate = 60;
    std::strcpy(p.class_name, "EngineClass");
    return p;
}

class WindowTest : public ::testing::Test {
protected:
    // The working directory is noted before the resources folder is put in place, so TearDown can
    // return to it. The alert function is replaced before the program object exists, so an alert
    // raised from then on is counted.
    void SetUp() override {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof(cwd))) old_cwd_ = cwd;
        vtest::UseFakePopups(NoAlert);
        vtest::UseResourcesFolder(dir_.Path().c_str());
        program = new RecordingProgram();
    }
    // The window goes before the program, because the program object receives the callbacks that
    // taking down a window and its device raises. Both may be null here, which delete allows.
    void TearDown() override {
        delete window;
        delete program;
        // An unused context failure would otherwise hit the next test that makes a device.
        vtest::HeadlessFailContexts(0);
        vtest::UseResourcesFolder(nullptr);
        // This runs while dir_ still exists, as members are destroyed after TearDown. An empty
        // old_cwd_ means getcwd failed and there is nowhere to return to.
        if (!old_cwd_.empty() && chdir(old_cwd_.c_str()) != 0) ADD_FAILURE();
    }

    // A created window with its device, the recorded calls cleared.
    void Open(int width = 800, int height = 600, char windowed = 1) {
        window = program->NewWindow("Vellamy");
        EngCreateWindowParms p = Parms(width, height, windowed);
        // A failed ASSERT in a helper returns from the helper only. The calling test carries on,
        // perhaps with a window that has no device.
        ASSERT_EQ(window->Create(&p), 1);
        ASSERT_EQ(window->CreateGraphicsDevice(), 1);
        // Cleared last, so a test compares only what its own steps caused and not the creation
        // callbacks.
        program->calls.clear();
        program->inputs.clear();
    }

    // The event goes straight to HandleEvent, without a pump, so its effects can be checked on the
    // next line. Fields not passed in are 0.
    void Send(EngWindowEventKind kind, int key = 0, int ch = 0, unsigned mods = 0, int scancode = 0) {
        EngWindowEvent ev;
        std::memset(&ev, 0, sizeof(ev));
        ev.kind = kind;
        ev.key = key;
        ev.ch = ch;
        ev.mods = mods;
        ev.scancode = scancode;
        window->HandleEvent(&ev);
    }
    // Copying one byte less than the array into a zeroed event keeps the text terminated. Longer
    // text would be cut, possibly inside a UTF-8 sequence.
    void Text(const char* utf8, unsigned mods = 0) {
        EngWindowEvent ev;
        std::memset(&ev, 0, sizeof(ev));
        ev.kind = ENG_WEV_TEXT;
        ev.mods = mods;
        std::strncpy(ev.text, utf8, sizeof(ev.text) - 1);
        window->HandleEvent(&ev);
    }
    // Buttons are numbered from 1 here but from 0 in the messages: button 1 arrives as 0, button 2
    // as 1. The click count is given outright, so double clicks need no timing.
    void Mouse(EngWindowEventKind kind, int button, int clicks, unsigned mods = 0) {
        EngWindowEvent ev;
        std::memset(&ev, 0, sizeof(ev));
        ev.kind = kind;
        ev.button = button;
        ev.clicks = clicks;
        ev.mods = mods;
        window->HandleEvent(&ev);
    }
    // The time is in seconds and comes with the event, so the tests choose the gap between two
    // wheel steps exactly.
    void Wheel(int delta, double time) {
        EngWindowEvent ev;
        std::memset(&ev, 0, sizeof(ev));
        ev.kind = ENG_WEV_WHEEL;
        ev.wheel = delta;
        ev.time = time;
        window->HandleEvent(&ev);
    }

    RecordingProgram* program = nullptr;
    // Owned by the fixture. A test that deletes the window itself must set this to null, or
    // TearDown deletes it a second time.
    EngWindow* window = nullptr;
    vtest::TempDir dir_;
    std::string old_cwd_;
};

using Calls = std::vector<std::string>;
using Inputs = std::vector<Input>;

// ---- creating, re-creating and destroying ----------------------------------------------

TEST_F(WindowTest, CreationAndExitRunTheCallbacksInOrder) {
    window = program->NewWindow("Vellamy");
    EngCreateWindowParms p = Parms(800, 600);
    ASSERT_EQ(window->Create(&p), 1);
    EXPECT_EQ(eng_main_window, window);
    ASSERT_EQ(window->CreateGraphicsDevice(), 1);
    // Create alone sets the main window; the main device exists only after this second call.
    EXPECT_NE(eng_main_device, nullptr);
    EXPECT_EQ(program->calls, (Calls{"PreCreateWindowCB", "PreDeviceInitCB", "PreCreateGraphicsObjectsCB",
                                     "CreateGraphicsObjectsCB", "PostCreateGraphicsObjectsCB", "PostDeviceInitCB"}));
    EXPECT_EQ(eng_main_window_width, 800);
    // The ratios are taken against 640 x 480: 800 / 640 = 1.25, and the inverse for the height is
    // 480 / 600 = 0.8.
    EXPECT_FLOAT_EQ(eng_main_window_x_ratio, 1.25f);
    EXPECT_FLOAT_EQ(eng_main_window_y_ratio_inv, 0.8f);
    program->calls.clear();
    // Destroy clears the globals and runs the exit callbacks but does not free the object, so
    // TearDown still deletes it.
    window->Destroy();
    EXPECT_EQ(program->calls, (Calls{"PreDeviceExitCB", "PreDestroyGraphicsDeviceCB", "DestroyGraphicsObjectsCB",
                                     "PostDestroyGraphicsObjectsCB", "PostDeviceExitCB"}));
    EXPECT_EQ(eng_main_window, nullptr);
    EXPECT_EQ(eng_main_device, nullptr);
}

TEST_F(WindowTest, DeviceRecreatedInPlaceSkipsTheDeviceLifetimeCallbacks) {
    Open();
    // Only the six callbacks around the graphics objects run. The PreDeviceInitCB,
    // PostDeviceInitCB, PreDeviceExitCB and PostDeviceExitCB calls seen at first creation and
    // final exit must be absent.
    ASSERT_EQ(window->RecreateDevice(), 1);
    EXPECT_EQ(program->calls, (Calls{"PreDestroyGraphicsDeviceCB", "DestroyGraphicsObjectsCB",
                                     "PostDestroyGraphicsObjectsCB", "PreCreateGraphicsObjectsCB",
                                     "CreateGraphicsObjectsCB", "PostCreateGraphicsObjectsCB"}));
    // A request waits for the next pump.
    program->calls.clear();
    window->RecreateDeviceOnNextTick();
    EXPECT_TRUE(program->calls.empty());
    // The pump carries out the pending request, giving as many callbacks as the direct call above.
    window->GetWindowEvents();
    EXPECT_EQ(program->calls.size(), 6u);
}

TEST_F(WindowTest, ToggleRebuildsTheWindowAndReportsTheResize) {
    Open(800, 600);
    // The targets are stored now and used by the next toggle: 1024 becomes the window width below.
    window->SetVarsForFullscreenModeToggle(-1, -1, -1, -1, -1, -1, 1024, 768, 32, 60);
    ASSERT_EQ(window->ToggleFullscreenMode(), 1);
    // The order matters: graphics objects are gone before the window is made anew, and the resize
    // is reported only once the new objects exist.
    EXPECT_EQ(program->calls,
              (Calls{"PreDestroyGraphicsDeviceCB", "DestroyGraphicsObjectsCB", "PostDestroyGraphicsObjectsCB",
                     "PreCreateWindowCB", "PreCreateGraphicsObjectsCB", "CreateGraphicsObjectsCB",
                     "PostCreateGraphicsObjectsCB", "WindowResizedCB"}));
    EXPECT_EQ(eng_main_window_windowed, 0);
    EXPECT_EQ(eng_main_window_width, 1024);
    // The same EngWindow object serves both modes, so pointers to it stay valid across a toggle.
    EXPECT_EQ(eng_main_window, window);
    // Replacing the window must not be mistaken for the player closing it.
    EXPECT_FALSE(program->IsExiting());
    // Back to the window; the targets were used up, so the current size stays.
    ASSERT_EQ(window->ToggleFullscreenMode(), 1);
    EXPECT_EQ(eng_main_window_windowed, 1);
    EXPECT_EQ(eng_main_window_width, 1024);
}

TEST_F(WindowTest, FailedSwitchToFullScreenReturnsToTheWindow) {
    vtest::LogCapture log;
    Open(800, 600);
    // The cursor is hidden first, so that finding it shown at the end proves the way back turned
    // it on.
    window->TurnOffCursor();
    // The refusal comes after the device objects were already torn down, so the toggle must
    // rebuild the window and the device and still return 0.
    program->fail_pre_create_window = 1;
    EXPECT_EQ(window->ToggleFullscreenMode(), 0);
    EXPECT_EQ(eng_main_window, window);
    EXPECT_NE(eng_main_device, nullptr);
    EXPECT_EQ(eng_main_window_windowed, 1);
    EXPECT_EQ(eng_main_window_width, 800);
    EXPECT_EQ(window->cursor_shown, 1);
    EXPECT_TRUE(vtest::LogCapture::Contains("Could not re-create window"));
}

// The full-screen context cannot be made: back in the window, no alert.
TEST_F(WindowTest, FailedFullScreenContextReturnsToTheWindowWithoutAnAlert) {
    vtest::LogCapture log;
    Open(800, 600);
    alerts_shown = 0;
    // One failure is used up by the full-screen attempt, so the context made for the window
    // afterwards succeeds.
    vtest::HeadlessFailContexts(1);
    EXPECT_EQ(window->ToggleFullscreenMode(), 0);
    EXPECT_EQ(eng_main_window_windowed, 1);
    EXPECT_NE(eng_main_device, nullptr);
    EXPECT_NE(window->platform_window, nullptr);
    // The toggle recovers by itself, so the failure goes to the log only. Compare the first
    // creation below, where nothing is left to fall back on and one alert is shown.
    EXPECT_EQ(alerts_shown, 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Error setting up display context"));
    EXPECT_TRUE(vtest::LogCapture::Contains("Could not re-create graphics device and/or objects"));
}

// At first creation the failure is the player's to see.
TEST_F(WindowTest, FailedFirstContextShowsTheAlert) {
    window = program->NewWindow("Vellamy");
    EngCreateWindowParms p = Parms(640, 480);
    ASSERT_EQ(window->Create(&p), 1);
    alerts_shown = 0;
    // Set after Create has succeeded, so only the device step fails.
    vtest::HeadlessFailContexts(1);
    EXPECT_EQ(window->CreateGraphicsDevice(), 0);
    EXPECT_EQ(alerts_shown, 1);
    EXPECT_EQ(eng_main_device, nullptr);
}

TEST_F(WindowTest, RecreationWithoutADeviceFails) {
    vtest::LogCapture log;
    window = program->NewWindow("Vellamy");
    EngCreateWindowParms p = Parms(640, 480);
    ASSERT_EQ(window->Create(&p), 1);
    // The window exists but has no device, so both calls must return 0 instead of working on a
    // null device.
    EXPECT_EQ(window->ToggleFullscreenMode(), 0);
    EXPECT_EQ(window->RecreateDevice(), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Device not created"));
    // All fields are zero, which is refused at once: the pending flag stays 0 and no later tick
    // acts on the request.
    EngWindowResChangeSettings invalid = {};
    window->ChangeDeviceResolutionOnNextTick(&invalid, nullptr, nullptr);
    EXPECT_EQ(window->display_change_pending, 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Invalid parameter"));
}

// Only OpenGL has a back end: with another device type the window makes no
// device, and the program's frames draw nothing.
TEST_F(WindowTest, ADeviceTypeWithoutABackEndMakesNoDevice) {
    // The device type is a global. Resetting it in a destructor covers an early return from a
    // failed ASSERT as well, so later tests still get a device.
    struct TypeBack {
        ~TypeBack() { eng_main_device_type = ENG_DEVICE_TYPE_GL; }
    } type_back;
    int frames = 0;
    // The lambda holds a reference to a local, while the program lives on until TearDown. Nothing
    // may render after the test body ends.
    program->on_render = [&] { frames++; };
    ASSERT_EQ(program->SetMainDeviceType(ENG_DEVICE_TYPE_NONE), 1);
    window = program->NewWindow("Vellamy");
    EngCreateWindowParms p = Parms(640, 480);
    ASSERT_EQ(window->Create(&p), 1);
    EXPECT_EQ(window->CreateGraphicsDevice(), 0);
    EXPECT_EQ(eng_main_device, nullptr);
    EXPECT_EQ(eng_main_device_gl, nullptr);
    program->DoRender2();
    EXPECT_EQ(frames, 0);
    window->Destroy();
    delete window;
    // Set to null so that Open can store a new window, and so that an early return before that
    // does not lead to a second delete.
    window = nullptr;

    ASSERT_EQ(program->SetMainDeviceType(ENG_DEVICE_TYPE_GL), 1);
    Open();
    EXPECT_NE(eng_main_device, nullptr);
    // The same call now draws one frame, which shows that the 0 above came from the missing device
    // and not from an unused callback.
    program->DoRender2();
    EXPECT_EQ(frames, 1);
}

TEST_F(WindowTest, SecondWindowIsRefused) {
    Open();
    // Held by a unique_ptr because the fixture tracks one window only. It is freed when the test
    // body ends, before TearDown deletes the first.
    std::unique_ptr<EngWindow> second(program->NewWindow("Second"));
    EngCreateWindowParms p = Parms(640, 480);
    EXPECT_EQ(second->Create(&p), 0);
    EXPECT_EQ(eng_main_window, window);
}

TEST_F(WindowTest, PreCreateWindowResultIsHandedBack) {
    // The callback's refusal must come out as the result of Create, with no main window left set.
    program->fail_pre_create_window = 1;
    window = program->NewWindow("Vellamy");
    EngCreateWindowParms p = Parms(640, 480);
    EXPECT_EQ(window->Create(&p), 0);
    EXPECT_EQ(eng_main_window, nullptr);
}

// ---- placement and window variables -----------------------------------------------------

TEST_F(WindowTest, PlacementKeepsTheWindowOnTheDesktop) {
    // The headless desktop is 1024 x 768, usable height 718.
    struct Case {
        // The first line is the request, the second the expected content rectangle. In the second
        // case 900 + 400 = 1300 passes the desktop width of 1024, so the left edge becomes 1024 -
        // 400 = 624. In the third both sizes are cut, 2000 to 1024 and 1500 to 718.
        int x, y, w, h;
        int left, top, width, height;
    } const cases[] = {
        {100, 10, 640, 480, 100, 45, 640, 480},   // below the top bar
        {900, 100, 400, 300, 624, 100, 400, 300}, // pulled in from the right
        {0, 45, 2000, 1500, 0, 45, 1024, 718},    // larger than the desktop
    };
    for (const Case& c : cases) {
        // The window is freed at the end of each pass. Were it still open, the next Create would
        // be refused as a second window.
        std::unique_ptr<EngWindow> w(program->NewWindow("Vellamy"));
        EngCreateWindowParms p = Parms(c.w, c.h, 1, c.x, c.y);
        ASSERT_EQ(w->Create(&p), 1);
        EXPECT_EQ(w->content_left, c.left) << c.x << "," << c.y;
        EXPECT_EQ(w->content_top, c.top) << c.x << "," << c.y;
        EXPECT_EQ(eng_main_window_width, c.width);
        EXPECT_EQ(eng_main_window_height, c.height);
    }
}

TEST_F(WindowTest, WindowVariablesKeepOnlyValidValues) {
    window = program->NewWindow("Vellamy");
    window->UpdateWindowVariables(0, 1280, 960, 32, 75);
    // Each value is judged alone: 7 is neither windowed nor full screen, and sizes of 0 and -5 and
    // a rate of -1 are not positive. The earlier values stay.
    window->UpdateWindowVariables(7, 0, -5, 0, -1);
    EXPECT_EQ(eng_main_window_windowed, 0);
    EXPECT_EQ(eng_main_window_width, 1280);
    EXPECT_EQ(eng_main_window_height, 960);
    EXPECT_EQ(eng_main_window_frequency, 75);
    // 1280 / 640 = 2 and 480 / 960 = 0.5, so the rejected sizes did not touch the ratios either.
    EXPECT_FLOAT_EQ(eng_main_window_x_ratio, 2.0f);
    EXPECT_FLOAT_EQ(eng_main_window_y_ratio_inv, 0.5f);
}

// ---- input messages ---------------------------------------------------------------------

TEST_F(WindowTest, KeysBecomeMessagesAndStates) {
    Open();
    struct Case {
        // An expected message is its type and two parameters. Type 5 is a key going down, 6 a key
        // coming up and 7 a character.
        const char* what;
        int key, ch;
        unsigned mods;
        Inputs expected;
    } const cases[] = {
        // A function key is no letter: F5 typed no "ì" into a text field.
        {"F5", ENG_KEY_F1 + 4, 0, 0, {{5, 236, 0}}},
        {"F1", ENG_KEY_F1, 0, 0, {{5, 232, 0}}},
        {"F12", ENG_KEY_F12, 0, 0, {{5, 243, 0}}},
        {"Home", ENG_KEY_HOME, 0, 0, {{5, 250, 0}}},
        {"End", ENG_KEY_END, 0, 0, {{5, 251, 0}}},
        {"Forward Delete", ENG_KEY_FORWARD_DELETE, 0, 0, {{5, 8, 0}}},
        {"Backspace", ENG_KEY_BACKSPACE, 0, 0, {{5, 127, 0}, {7, 127, 0}}},
        {"Return", ENG_KEY_RETURN, 0, 0, {{5, 13, 0}}},
        {"Super+C (control)", 0, 'c', ENG_MOD_CONTROL, {{5, 'C', 0}, {7, 'C', 0}}},
        {"Ctrl+C (command)", 0, 'c', ENG_MOD_COMMAND, {{5, 'C', 0}, {7, 'c', 0}}},
    };
    for (const Case& c : cases) {
        program->inputs.clear();
        Send(ENG_WEV_KEY_DOWN, c.key, c.ch, c.mods, 30);
        EXPECT_EQ(program->inputs, c.expected) << c.what;
        // The first expected message is the key-down. Its code is also the index in eng_key_down
        // and the code of the later key-up.
        int state = c.expected[0].p1;
        // A state of 2 marks a key that is down, 0 one that is up.
        EXPECT_EQ(eng_key_down[state], 2) << c.what;
        Send(ENG_WEV_KEY_UP, c.key, c.ch, c.mods, 30);
        EXPECT_EQ(program->inputs.back(), (Input{6, state, 0})) << c.what;
        EXPECT_EQ(eng_key_down[state], 0) << c.what;
    }
}

TEST_F(WindowTest, TypedLetterGivesKeyDownCharacterAndKeyUp) {
    Open();
    Send(ENG_WEV_KEY_DOWN, 0, 'a', 0, 4);
    EXPECT_TRUE(program->inputs.empty());  // the letter comes with its text
    // The text decides the character's case, while the key code is the capital either way: 'A' for
    // the key, 'a' for the character.
    Text("a");
    EXPECT_EQ(program->inputs, (Inputs{{5, 'A', 0}, {7, 'a', 0}}));
    EXPECT_EQ(eng_key_down['A'], 2);
    Send(ENG_WEV_KEY_UP, 0, 'a', 0, 4);
    EXPECT_EQ(program->inputs.back(), (Input{6, 'A', 0}));
    EXPECT_EQ(eng_key_down['A'], 0);
}

TEST_F(WindowTest, ModifiersSetStatesWithoutMessages) {
    Open();
    Send(ENG_WEV_MODIFIERS, 0, 0, ENG_MOD_SHIFT);
    EXPECT_TRUE(program->inputs.empty());
    EXPECT_EQ(eng_key_down[ENG_KEY_SHIFT], 2);
    // The event carries the whole set of held modifiers and not a change. Shift is missing from
    // this set, so it counts as released.
    Send(ENG_WEV_MODIFIERS, 0, 0, ENG_MOD_COMMAND | ENG_MOD_OPTION | ENG_MOD_CONTROL);
    EXPECT_EQ(eng_key_down[ENG_KEY_SHIFT], 0);
    EXPECT_EQ(eng_key_down[ENG_KEY_COMMAND], 2);
    EXPECT_EQ(eng_key_down[ENG_KEY_OPTION], 2);
    EXPECT_EQ(eng_key_down[ENG_KEY_CONTROL], 2);
}

TEST_F(WindowTest, CapsLockCapitalMarksShift) {
    Open();
    Send(ENG_WEV_KEY_DOWN, 0, 'a', 0, 4);
    // No modifier event was sent and mods is 0. The capital in the text is the only sign of Shift,
    // and it is enough to set the state.
    Text("A");
    EXPECT_EQ(program->inputs, (Inputs{{5, 'A', 0}, {7, 'A', 0}}));
    EXPECT_EQ(eng_key_down[ENG_KEY_SHIFT], 2);
}

// Latin-1 letters from 228 up share their numbers with modifier and special
// keys: they travel as characters only, and text Latin-1 cannot hold is
// dropped.
TEST_F(WindowTest, TypedNameTravelsAsLatin1Characters) {
    Open();
    const char* word = "J\xc3\xbcrgen\xe2\x82\xac\xc3\xa4";  // "Jürgen€ä"
    int scancode = 10;
    for (const char* p = word; *p;) {
        // The first byte gives the length: below 0x80 one byte, below 0xe0 two, otherwise three.
        // The word has no four-byte characters, which this would split wrongly.
        int len = ((unsigned char)*p < 0x80) ? 1 : ((unsigned char)*p < 0xe0 ? 2 : 3);
        std::string one(p, len);
        p += len;
        // Neither press nor release names a character, so the scancode is all that ties a release
        // to its press. Each character gets its own.
        Send(ENG_WEV_KEY_DOWN, 0, 0, 0, scancode);
        Text(one.c_str());
        Send(ENG_WEV_KEY_UP, 0, 0, 0, scancode);
        scancode++;
    }
    Inputs chars;
    for (const Input& i : program->inputs)
        if (i.type == 7) chars.push_back(i);
    // The two-byte letters arrive as the single codes 252 and 228. The euro sign lies above 255
    // and leaves no message.
    EXPECT_EQ(chars, (Inputs{{7, 'J', 0}, {7, 252, 0}, {7, 'r', 0}, {7, 'g', 0}, {7, 'e', 0}, {7, 'n', 0},
                             {7, 228, 0}}));
    // The product is 0 for characters, so they pass; a key message must have a code below 228.
    for (const Input& i : program->inputs) EXPECT_LT(i.p1 * (i.type != 7), 228) << i;
    // No modifier may look held at the end, even though the word starts with a capital. The loop
    // relies on the modifier codes being consecutive.
    for (int code = ENG_KEY_SHIFT; code <= ENG_KEY_COMMAND; code++) EXPECT_EQ(eng_key_down[code], 0) << code;
    EXPECT_EQ(eng_key_down[252], 0);
    EXPECT_EQ(eng_key_down['J'], 0);
}

TEST_F(WindowTest, CommandFTogglesOnlyWhenTheKeyUpIsUnused) {
    Open(800, 600);
    // The program claims the key-up, so the window must leave its own shortcut alone.
    program->use_key_up = 1;
    Send(ENG_WEV_KEY_DOWN, 0, 'f', ENG_MOD_COMMAND, 9);
    Send(ENG_WEV_KEY_UP, 0, 'f', ENG_MOD_COMMAND, 9);
    EXPECT_EQ(eng_main_window_windowed, 1);
    program->use_key_up = 0;
    Send(ENG_WEV_KEY_DOWN, 0, 'f', ENG_MOD_COMMAND, 9);
    Send(ENG_WEV_KEY_UP, 0, 'f', ENG_MOD_COMMAND, 9);
    // The toggle belongs to the release: the same keys work once the program leaves the key-up
    // unused.
    EXPECT_EQ(eng_main_window_windowed, 0);
}

// A quick Command+F may let Command go before the 'f' comes up: the key
// counts by Command held as 'f' went down. F11, the desktop's own key, toggles
// as well; a plain 'f' never does.
TEST_F(WindowTest, QuickCommandFAndF11ToggleFullScreen) {
    Open(800, 600);
    // Command down, 'f' down, Command up, 'f' up.
    Send(ENG_WEV_MODIFIERS, 0, 0, ENG_MOD_COMMAND, 0);
    Send(ENG_WEV_KEY_DOWN, 0, 'f', ENG_MOD_COMMAND, 9);
    Send(ENG_WEV_MODIFIERS, 0, 0, 0, 0);
    // The release carries no Command, so the toggle depends on what was remembered at the press.
    Send(ENG_WEV_KEY_UP, 0, 'f', 0, 9);
    EXPECT_EQ(eng_main_window_windowed, 0);
    // F11 toggles back; an 'f' without Command does nothing.
    Send(ENG_WEV_KEY_DOWN, ENG_KEY_F1 + 10, 0, 0, 68);
    Send(ENG_WEV_KEY_UP, ENG_KEY_F1 + 10, 0, 0, 68);
    EXPECT_EQ(eng_main_window_windowed, 1);
    // The same scancode as before, now without Command: the memory of the earlier press must not
    // survive its release.
    Send(ENG_WEV_KEY_DOWN, 0, 'f', 0, 9);
    Send(ENG_WEV_KEY_UP, 0, 'f', 0, 9);
    EXPECT_EQ(eng_main_window_windowed, 1);
}

TEST_F(WindowTest, MouseButtonsAndDoubleClicks) {
    Open();
    Mouse(ENG_WEV_MOUSE_DOWN, 1, 1);
    EXPECT_EQ(eng_key_down[ENG_KEY_MOUSE_0], 2);
    Mouse(ENG_WEV_MOUSE_UP, 1, 1);
    Mouse(ENG_WEV_MOUSE_DOWN, 2, 1);  // secondary
    Mouse(ENG_WEV_MOUSE_UP, 2, 1);
    Mouse(ENG_WEV_MOUSE_DOWN, 1, 1, ENG_MOD_CONTROL);  // control-click
    // The release comes without Control, yet it must end button 1 and not button 0, or button 1
    // would stay held.
    Mouse(ENG_WEV_MOUSE_UP, 1, 1);
    EXPECT_EQ(program->inputs,
              (Inputs{{2, 0, 1}, {2, 0, 0}, {2, 1, 1}, {2, 1, 0}, {2, 1, 1}, {2, 1, 0}}));
    EXPECT_EQ(eng_key_down[ENG_KEY_MOUSE_1], 0);

    // Without double clicks switched on a second click is a plain press.
    program->inputs.clear();
    Mouse(ENG_WEV_MOUSE_DOWN, 1, 2);
    Mouse(ENG_WEV_MOUSE_UP, 1, 2);
    EXPECT_EQ(program->inputs, (Inputs{{2, 0, 1}, {2, 0, 0}}));

    // With double clicks on, the second press becomes one message of type 3 in place of type 2,
    // and its release sends nothing. Four events therefore give three messages.
    window->double_clicks = 1;
    program->inputs.clear();
    Mouse(ENG_WEV_MOUSE_DOWN, 1, 1);
    Mouse(ENG_WEV_MOUSE_UP, 1, 1);
    Mouse(ENG_WEV_MOUSE_DOWN, 1, 2);
    Mouse(ENG_WEV_MOUSE_UP, 1, 2);
    EXPECT_EQ(program->inputs, (Inputs{{2, 0, 1}, {2, 0, 0}, {3, 0, 1}}));
}

TEST_F(WindowTest, RepeatedWheelDeltaWithinAMillisecondIsDropped) {
    Open();
    Wheel(3, 10.0);
    Wheel(3, 10.0005);  // dropped
    // 2 ms after the first step and 1.5 ms after the dropped one, so it counts whichever of the
    // two it is measured from.
    Wheel(3, 10.002);
    // Only 0.1 ms later, but a different delta, so it is no repeat and is kept.
    Wheel(-1, 10.0021);
    Wheel(0, 10.5);  // no movement
    EXPECT_EQ(program->inputs, (Inputs{{4, 3, 0}, {4, 3, 0}, {4, -1, 0}}));
}

TEST_F(WindowTest, MouseMovesGiveWindowPixelsAndRatioedPositions) {
    Open(800, 600);
    EngWindowEvent ev;
    std::memset(&ev, 0, sizeof(ev));
    ev.kind = ENG_WEV_MOUSE_MOVE;
    ev.x = 400;
    ev.y = 150;
    window->HandleEvent(&ev);
    EXPECT_EQ(program->inputs, (Inputs{{1, 400, 150}}));
    float x = 0, y = 0;
    window->GetCursorPosRatioed(&x, &y);
    // The message keeps window pixels; this call scales them to 640 x 480: 400 / 1.25 = 320 and
    // 150 x 0.8 = 120.
    EXPECT_FLOAT_EQ(x, 320.0f);
    EXPECT_FLOAT_EQ(y, 120.0f);
}

TEST_F(WindowTest, CloseOnlyFlagsTheExit) {
    Open();
    Send(ENG_WEV_CLOSE);
    EXPECT_TRUE(program->IsExiting());
    // Closing sets flags and tears nothing down, so code still running in the same tick finds its
    // window and device in place.
    EXPECT_EQ(window->stop, 1);
    EXPECT_EQ(eng_main_window, window);
    EXPECT_NE(eng_main_device, nullptr);
}

TEST_F(WindowTest, ActivationAndMinimisingReachTheProgram) {
    Open();
    Send(ENG_WEV_DEACTIVATED);
    Send(ENG_WEV_DEACTIVATED);  // no change, no call
    Send(ENG_WEV_MINIMIZED);
    EXPECT_EQ(window->minimised, 1);
    Send(ENG_WEV_RESTORED);
    // One callback serves both directions of each change: WindowActivatedCB is recorded for a
    // deactivation, and WindowWasMinimized for minimising and restoring alike.
    EXPECT_EQ(program->calls, (Calls{"WindowActivatedCB", "WindowWasMinimized", "WindowWasMinimized"}));
}

// ---- resize restriction ------------------------------------------------------------------

TEST(WindowResizeRestriction, CorrectsDragsOutsideTheLimits) {
    // The least width and height, then the least and greatest width divided by height. 1000 x 400
    // is 2.5, above 2.0: a vertical drag gives 400 x 2 = 800 wide, a horizontal one 1000 / 2 = 500
    // high.
    const EngWindowRestrictResizingInfo game = {500, 400, 1.0f, 2.0f};
    struct Case {
        int w, h;
        char horizontal;
        int want_w, want_h;
        char changed;
    } const cases[] = {
        {800, 600, 1, 800, 600, 0},   // fits
        {300, 600, 1, 500, 500, 1},   // too narrow; then 500/600 is below 1.0: the height follows
        {450, 350, 0, 500, 400, 1},   // too small both ways
        {1000, 400, 0, 800, 400, 1},  // too wide for its height (vertical drag keeps the height)
        {1000, 400, 1, 1000, 500, 1}, // the same, dragged sideways: the height follows
        {600, 900, 1, 600, 600, 1},   // higher than wide
    };
    for (const Case& c : cases) {
        // The corner is away from 0,0, so an edge mistaken for a size would show. Only the right
        // and bottom edges may move.
        EngWindowRect r = {10, 20, 10 + c.w, 20 + c.h};
        EXPECT_EQ(EngWindowRestrictResizeRect(&r, &game, c.horizontal), c.changed) << c.w << "x" << c.h;
        EXPECT_EQ(r.right - r.left, c.want_w) << c.w << "x" << c.h;
        EXPECT_EQ(r.bottom - r.top, c.want_h) << c.w << "x" << c.h;
        EXPECT_EQ(r.left, 10);
        EXPECT_EQ(r.top, 20);
    }
    const EngWindowRestrictResizingInfo off = {0, 0, 0, 0};
    EngWindowRect tiny = {0, 0, 10, 300};
    // Zero limits mean no limits, so even a 10 x 300 window passes unchanged.
    EXPECT_EQ(EngWindowRestrictResizeRect(&tiny, &off, 1), 0);
}

TEST_F(WindowTest, RestrictResizingDefaultsAndDragDirection) {
    window = program->NewWindow("Vellamy");
    window->RestrictResizing(1, nullptr);
    EXPECT_EQ(window->resize_limits.min_width, 500);
    EXPECT_EQ(window->resize_limits.min_height, 400);
    EXPECT_FLOAT_EQ(window->resize_limits.max_aspect, 2.0f);
    // Moving the mouse mostly sideways makes a horizontal drag: the height
    // follows the width.
    EngWindowRect r = {0, 0, 1000, 400};
    // This first call gives the later one a mouse position to compare with. It may also change the
    // rectangle, which is why r is set again.
    window->EventsRestrictResize(&r, 0, 0);
    r = {0, 0, 1000, 400};
    // The mouse went 50 across and 2 down, so the width stays at 1000 and the height becomes 1000
    // / 2 = 500.
    EXPECT_EQ(window->EventsRestrictResize(&r, 50, 2), 1);
    EXPECT_EQ(r.bottom, 500);
    window->RestrictResizing(0, nullptr);
    EXPECT_EQ(window->resize_limits.min_width, 0);
    r = {0, 0, 100, 100};
    EXPECT_EQ(window->EventsRestrictResize(&r, 0, 0), 0);
}

// ---- fades and pixel formats --------------------------------------------------------------

struct FadeClock {
    double now = 5.0;
    std::vector<float> ks;
    std::vector<unsigned int> sleeps;
};

// Every reading moves the clock on by an eighth of a second, so a fade ends without real waiting.
// The expected steps therefore count on one reading per step.
double FadeNow(void* c) {
    FadeClock* clock = static_cast<FadeClock*>(c);
    double t = clock->now;
    clock->now += 0.125;
    return t;
}
// Sleeping is noted but does not advance the clock, so the waits cannot alter the steps.
void FadeSleep(unsigned int us, void* c) { static_cast<FadeClock*>(c)->sleeps.push_back(us); }
void RecordK(float k, void* c) { static_cast<FadeClock*>(c)->ks.push_back(k); }

TEST(WindowFade, StepsByTwiceTheClock) {
    FadeClock clock;
    vtest::UseFakeClock(FadeNow, FadeSleep, &clock);
    EngDeviceFadeLoop(1, RecordK, &clock);
    // Each reading adds 0.125 s, doubled to a step of 0.25. The loop stops when half a second has
    // passed, without passing on the end value 0.
    EXPECT_EQ(clock.ks, (std::vector<float>{1.0f, 0.75f, 0.5f, 0.25f}));
    clock.ks.clear();
    EngDeviceFadeLoop(0, RecordK, &clock);
    EXPECT_EQ(clock.ks, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f}));
    // The fake clock is a local of this test, so it must be let go before the test returns.
    EngMainSetClock(nullptr);
}

// Each setting is held for a refresh of the display (a ramp shows no sooner),
// not followed at once by the next: a fade spinning on the clock keeps a
// core busy for its half second.
TEST(WindowFade, WaitsARefreshBetweenSettings) {
    // The refresh rate is a global that other tests share, so it is put back at the end.
    const int kept = eng_main_window_frequency;
    for (const int hz : {60, 75, 0}) {
        eng_main_window_frequency = hz;
        FadeClock clock;
        vtest::UseFakeClock(FadeNow, FadeSleep, &clock);
        EngDeviceFadeLoop(0, RecordK, &clock);
        EngMainSetClock(nullptr);
        // 60 Hz gives 16666 microseconds and 75 Hz gives 13333. An unknown rate of 0 counts as 60,
        // which also avoids a division by zero.
        const unsigned int refresh_us = 1000000 / (hz > 0 ? hz : 60);
        // One sleep for each setting, the last included.
        EXPECT_EQ(clock.sleeps, std::vector<unsigned int>(clock.ks.size(), refresh_us)) << hz;
    }
    eng_main_window_frequency = kept;
}

TEST(WindowFade, AntiAliasingLevelsAskForTheirSamples) {
    // Pairs of level and expected samples. Levels 1, 3 and -1 have no sample count of their own
    // and get 2.
    const int levels[][2] = {{0, 0}, {4, 4}, {8, 8}, {2, 2}, {1, 2}, {3, 2}, {-1, 2}};
    for (const auto& l : levels) EXPECT_EQ(EngWindowSamplesForAntiAliasing(l[0]), l[1]) << l[0];
}

}  // namespace
