// The toolkit on a real OpenGL context under Xvfb, in the generic skin and
// font, with one screen "Main" holding a window "MainWin" without a back;
// helpers that run xdotool, draw the two passes and pump the real window's
// events into the toolkit.
#pragma once
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "Engine/EngWindow.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"
#include "GLTestWindow.h"
#include "RecordingProgram.h"

#include "MWinTestSupport.h"

extern char** environ;

namespace mwintest {

// Runs xdotool with the arguments and returns what it printed (empty when it
// could not be run).
inline std::string Xdotool(std::vector<std::string> args) {
    vtest::HoldInput();
    args.insert(args.begin(), "xdotool");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdotool", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buf[256];
    ssize_t n;
    while (rc == 0 && (n = read(out[0], buf, sizeof(buf))) > 0) text.append(buf, (size_t)n);
    close(out[0]);
    if (rc == 0) waitpid(pid, nullptr, 0);
    return text;
}

class GLToolkitTest : public ::testing::Test {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        gl.reset(new vtest::GLTestWindow(640, 480));
        ASSERT_TRUE(gl->Ok());
        mwin.reset(new MWin(nullptr));
        ASSERT_EQ(1, mwin->SetupDefaultTextures("MWinDefaultSkin.png"));
        ASSERT_EQ(1, mwin->SetupDefaultFont());
        gl->OnCreateGraphics([this] { mwin->CreateGraphicsObjects(); });
        gl->OnDestroyGraphics([this] { mwin->DestroyGraphicsObjects(); });
        EngFontShowCharWarnings(0);  // Latin-1 has no letters at 127..159
        mwin->Startup();
        ASSERT_TRUE(mwin->GetTextures()->AreTexturesLoaded());
        ASSERT_NE(nullptr, mwin->GetFont(MWIN_FONT_NUM_DEFAULT));
        MWinCollection* c = mwin->GetDesktop()->AddCollection("Main");
        MWinWindowCreateInfo info = Info(0, 0, 640, 480);
        std::strcpy(info.back_skin_id, MWIN_TEXBUT_NONE);
        main_window = c->AddWindow("MainWin", &info);
    }
    void TearDown() override {
        if (gl) {
            gl->OnCreateGraphics(nullptr);
            gl->OnDestroyGraphics(nullptr);
        }
        mwin.reset();
        gl.reset();
        EngFontShowCharWarnings(1);
    }
    // Draws the toolkit's two passes over a grey frame; the frame is read
    // before EndFrame.
    void Frame() {
        gl->BeginFrame(0.2f, 0.2f, 0.2f);
        mwin->RenderMain();
        mwin->RenderPopups();
    }
    // Hands the real window's new input messages to the toolkit.
    void Pump() {
        eng_main_window->GetWindowEvents();
        const auto& inputs = gl->Inputs();
        for (; pumped < inputs.size(); pumped++)
            mwin->ProcessInput((EngDesktopInputType)inputs[pumped].type, inputs[pumped].p1, inputs[pumped].p2);
    }
    // Pumps until the condition holds or 5 s have passed (a loaded display
    // delivers slowly).
    bool PumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 1000 && !done(); i++) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }

    std::unique_ptr<vtest::GLTestWindow> gl;
    std::unique_ptr<MWin> mwin;
    MWinWindow* main_window = nullptr;
    size_t pumped = 0;
};

}  // namespace mwintest
