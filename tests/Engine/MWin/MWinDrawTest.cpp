// The toolkit drawn on a real OpenGL context under Xvfb in the generic skin:
// push buttons, an open Yes/No popup over the darkened screen, text inside
// its measured box, a click sent through the real window's event path, and
// the same picture after the graphics device is re-created.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "Engine/EngWindow.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"
#include "GLTestWindow.h"
#include "RecordingProgram.h"
#include "MWinTestSupport.h"

extern char** environ;

namespace {

using vtest::Rgba;

// Runs xdotool with the arguments and returns what it printed (empty when it
// could not be run).
std::string Xdotool(std::vector<std::string> args) {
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

// The pointer as the toolkit reads it: parked in the bottom-right corner,
// over no control.
void ParkedCursor(int* x, int* y, void*, void*) {
    *x = 635;
    *y = 475;
}

int play_clicks = 0;

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        play_clicks = 0;
        gl.reset(new vtest::GLTestWindow(640, 480));
        ASSERT_TRUE(gl->Ok());
        mwin.reset(new MWin(nullptr));
        ASSERT_EQ(1, mwin->SetupDefaultTextures("MWinDefaultSkin.png"));
        ASSERT_EQ(1, mwin->SetupDefaultFont());
        mwin->SetGetCursorPosCB(ParkedCursor, nullptr, nullptr);
        gl->OnCreateGraphics([this] { mwin->CreateGraphicsObjects(); });
        gl->OnDestroyGraphics([this] { mwin->DestroyGraphicsObjects(); });
        EngFontShowCharWarnings(0);  // Latin-1 has no letters at 127..159
        mwin->Startup();
        ASSERT_TRUE(mwin->GetTextures()->AreTexturesLoaded());
        ASSERT_NE(nullptr, mwin->GetFont(MWIN_FONT_NUM_DEFAULT));
        MWinCollection* c = mwin->GetDesktop()->AddCollection("Main");
        MWinWindowCreateInfo info = mwintest::Info(0, 0, 640, 480);
        std::strcpy(info.back_skin_id, MWIN_TEXBUT_NONE);
        MWinWindow* w = c->AddWindow("MainWin", &info);
        play = w->AddButton("Play", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Play", 40, 40, 120, 30,
                            [](MWin*, MWinButtonCallbackInfo*, int, int) { play_clicks++; }, 0, 0);
        w->AddButton("Quit", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Quit", 40, 100, 120, 30);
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
    // A point on a control's face, left of its centred text.
    Rgba Face(MWinButton* b) {
        const Dimension* a = b->GetActualArea();
        return gl->ReadPixel((int)(a->x + 12), (int)(a->y + a->h / 2));
    }
    static bool Blue(Rgba p) { return p.b > 120 && p.b > p.r + 60 && p.g > p.r + 30; }

    std::unique_ptr<vtest::GLTestWindow> gl;
    std::unique_ptr<MWin> mwin;
    MWinButton* play = nullptr;
};

TEST_F(DrawTest, SkinnedButtonsAndAYesNoPopupOverTheDarkenedScreen) {
    Frame();
    const Rgba face = Face(play);
    EXPECT_TRUE(Blue(face)) << (int)face.r << "," << (int)face.g << "," << (int)face.b;
    EXPECT_TRUE(vtest::Near(gl->ReadPixel(300, 40), Rgba{51, 51, 51, 255}));  // no window back: the frame shows
    gl->EndFrame();

    ASSERT_EQ(1, mwin->PopupYesNo("Quit", "Leave the game?", nullptr, nullptr));
    Frame();
    // The screen behind at half its brightness.
    const Rgba dark = Face(play);
    EXPECT_NEAR(face.r / 2, dark.r, 4);
    EXPECT_NEAR(face.b / 2, dark.b, 4);
    EXPECT_TRUE(vtest::Near(gl->ReadPixel(300, 40), Rgba{26, 26, 26, 255}, 3));
    // The popup's window back (beige), its title bar (blue) and its buttons.
    MWinWindow* pw = mwin->PopupGetWindow();
    const Dimension* a = pw->GetArea();
    const Rgba back = gl->ReadPixel((int)(a->x + a->w / 2), (int)(a->y + 6));
    EXPECT_GT(back.r, 190);
    EXPECT_GT(back.r, back.b + 15);
    const Rgba title = gl->ReadPixel((int)(a->x + a->w - 20), (int)(a->y - 15));
    EXPECT_GT(title.b, title.r + 60);
    MWinButton* yes = pw->GetButtonFromID("OK");
    MWinButton* no = pw->GetButtonFromID("CANCEL");
    EXPECT_TRUE(Blue(Face(yes)));
    EXPECT_TRUE(Blue(Face(no)));
    EXPECT_STREQ("Yes", yes->GetTextP());
    gl->EndFrame();
}

TEST_F(DrawTest, TextStaysInsideItsMeasuredBox) {
    Frame();
    EngFont* font = mwin->GetFont(MWIN_FONT_NUM_DEFAULT);
    play->UpdateTextFontColourAndScale();
    const float tw = font->GetStringWidth("Play"), lh = font->GetFontHeight(1);
    const Dimension* a = play->GetActualArea();
    const float cx = a->x + a->w / 2, cy = a->y + a->h / 2;
    int inside = 0, outside = 0;
    const int x0 = (int)a->x, y0 = (int)a->y, w = (int)a->w, h = (int)a->h;
    const std::vector<Rgba> pixels = gl->ReadPixels(x0, y0, w, h);
    for (int y = y0; y < y0 + h; y++)
        for (int x = x0; x < x0 + w; x++) {
            const Rgba p = pixels[(size_t)(y - y0) * w + (x - x0)];
            if (p.r > 30 || p.g > 30 || p.b > 30) continue;  // not text
            // Glyph boxes carry a 2-pixel border for their effects.
            const bool in_box =
                x >= cx - tw / 2 - 2 && x <= cx + tw / 2 + 2 && y >= cy - lh - 2 && y <= cy + lh + 2;
            (in_box ? inside : outside)++;
        }
    EXPECT_GT(inside, 10);
    EXPECT_EQ(0, outside);
    EXPECT_GT(tw, 10);
    gl->EndFrame();
}

TEST_F(DrawTest, APressAndReleaseThroughTheRealWindowReachTheCallback) {
    const std::string found = Xdotool({"search", "--pid", std::to_string(getpid()), "--name", "Vellamy test"});
    const std::string id = found.substr(0, found.find('\n'));
    ASSERT_FALSE(id.empty()) << "xdotool found no window";
    // In the top-left corner of the display, away from the other tests'
    // windows, which open in its middle.
    Xdotool({"windowmove", "--sync", id, "0", "0"});
    Xdotool({"windowraise", id});
    mwin->SetGetCursorPosCB(nullptr, nullptr, nullptr);
    const Dimension* a = play->GetActualArea();
    size_t seen = 0;
    auto pump = [&] {
        eng_main_window->GetWindowEvents();
        const auto& inputs = gl->Inputs();
        for (; seen < inputs.size(); seen++)
            mwin->ProcessInput((EngDesktopInputType)inputs[seen].type, inputs[seen].p1, inputs[seen].p2);
    };
    for (int attempt = 0; attempt < 3 && play_clicks == 0; attempt++) {
        Xdotool({"mousemove", "--window", id, std::to_string((int)(a->x + 30)), std::to_string((int)(a->y + 15))});
        for (int i = 0; i < 100 && !play->IsActive(); i++) {
            pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        Xdotool({"click", "1"});
        for (int i = 0; i < 200 && play_clicks == 0; i++) {
            pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    EXPECT_EQ(1, play_clicks);
    bool pressed = false, released = false;
    for (const vtest::InputMessage& m : gl->Inputs()) {
        pressed |= m.type == ENG_INPUT_MOUSE_BUTTON && m.p1 == 0 && m.p2 == 1;
        released |= m.type == ENG_INPUT_MOUSE_BUTTON && m.p1 == 0 && m.p2 == 0;
    }
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(released);
    vtest::ParkPointer();
}

TEST_F(DrawTest, TheSamePictureAfterTheDeviceIsRecreated) {
    mwin->PopupYesNo("Quit", "Leave the game?", nullptr, nullptr);
    Frame();
    const std::vector<Rgba> before = gl->ReadPixels(0, 0, 640, 480);
    gl->EndFrame();
    ASSERT_EQ(1, eng_main_window->RecreateDevice());
    ASSERT_TRUE(mwin->GetTextures()->AreTexturesLoaded());
    Frame();
    const std::vector<Rgba> after = gl->ReadPixels(0, 0, 640, 480);
    gl->EndFrame();
    int differ = 0;
    for (size_t i = 0; i < before.size(); i++) differ += !vtest::Near(before[i], after[i], 2);
    EXPECT_EQ(0, differ);
}

}  // namespace
