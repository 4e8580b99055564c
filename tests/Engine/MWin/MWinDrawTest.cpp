// The toolkit drawn on a real OpenGL context under Xvfb in the generic skin:
// push buttons, an open Yes/No popup over the darkened screen, text inside
// its measured box, a click sent through the real window's event path, the
// same picture after the graphics device is re-created, scrollbars, list
// boxes and drop-down lists, and a list box scrolled by the real wheel and
// its sidebar.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "Engine/EngWindow.h"
#include "Engine/MWin/MWinScrollbar.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"
#include "GLTestWindow.h"
#include "RecordingProgram.h"

#include "MWinTestSupport.h"

// X's macros (through SDL's window-manager header) clash with the test
// framework's names: included last, None and Bool dropped.
#include <SDL.h>
#include <SDL_syswm.h>
#undef None
#undef Bool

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
    // Moves the real window into the display's top-left corner, away from the
    // other tests' windows, which open in its middle, and lets the toolkit
    // read the real pointer. Returns the window's X id for xdotool.
    std::string UseRealWindow() {
        SDL_SysWMinfo wm;
        SDL_VERSION(&wm.version);
        if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(eng_main_window->platform_window), &wm)) return "";
        const std::string id = std::to_string((unsigned long)wm.info.x11.window);
        Xdotool({"windowmove", "--sync", id, "0", "0"});
        Xdotool({"windowraise", id});
        mwin->SetGetCursorPosCB(nullptr, nullptr, nullptr);
        return id;
    }
    // Hands the input the window delivered to the toolkit.
    void Pump() {
        eng_main_window->GetWindowEvents();
        const auto& inputs = gl->Inputs();
        for (; inputs_seen < inputs.size(); inputs_seen++)
            mwin->ProcessInput((EngDesktopInputType)inputs[inputs_seen].type, inputs[inputs_seen].p1,
                               inputs[inputs_seen].p2);
    }
    // Pumps the window until the condition holds or 5 s have passed (a
    // loaded display delivers slowly).
    void PumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 1000 && !done(); i++) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Places the real pointer on a point of the window until the toolkit
    // reports it there (other tests' windows may pass over this one).
    bool PointerTo(const std::string& id, float x, float y, const std::function<bool()>& arrived) {
        for (int attempt = 0; attempt < 3; attempt++) {
            Xdotool({"mousemove", "--window", id, std::to_string((int)x), std::to_string((int)y)});
            PumpUntil(arrived);
            if (arrived()) return true;
        }
        return false;
    }

    std::unique_ptr<vtest::GLTestWindow> gl;
    std::unique_ptr<MWin> mwin;
    MWinButton* play = nullptr;
    size_t inputs_seen = 0;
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
    const std::string id = UseRealWindow();
    ASSERT_FALSE(id.empty());
    const Dimension* a = play->GetActualArea();
    // Other tests' windows may pass over this one: the pointer is placed again
    // until the button has it.
    for (int attempt = 0; attempt < 3 && play_clicks == 0; attempt++) {
        if (!PointerTo(id, a->x + 30, a->y + 15, [&] { return play->IsActive() != 0; })) continue;
        Xdotool({"click", "1"});
        PumpUntil([&] { return play_clicks > 0; });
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

namespace {

TEST_F(DrawTest, APieOfAHalfCoversTheUpperHalfOfItsDisc) {
    MWinWindow* w = mwin->GetWindowFromIDs("Main", "MainWin", 1);
    MWinButton* pie = w->AddButton("Pie", MWIN_BUTTON_PIE, MWIN_TEXBUT_NONE, nullptr, 300, 200, 100, 100);
    pie->PieSetValuesFloat(0.5f, 1);
    Frame();
    // Value colour above the centre, the rest disc below, the frame outside.
    EXPECT_TRUE(vtest::Near(gl->ReadPixel(350, 225), Rgba{204, 76, 76, 255}, 3));
    EXPECT_TRUE(vtest::Near(gl->ReadPixel(350, 275), Rgba{76, 204, 76, 255}, 3));
    EXPECT_TRUE(vtest::Near(gl->ReadPixel(305, 205), Rgba{51, 51, 51, 255}, 3));
    gl->EndFrame();
}

}  // namespace

namespace {

const ENG_CHAR* kPlayers[] = {"Anna", "Bert", "Carla", "Dora", "Emil", "Fritz", "Gabi", "Hugo", "Ines", "Jan",
                              "Kai",  "Lena", "Mia",   "Nils", "Ole",  "Paul",  "Rosa", "Sven", "Tom",  "Uwe"};

// A screen with a scrollbar of each kind, a list box with a sidebar and a
// drop-down list above a push button.
class ControlsDrawTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        w = mwin->GetWindowFromIDs("Main", "MainWin", 1);
        horz = w->AddHorzScrollbar("Volume", MWIN_TEXBUT_DEFAULT, nullptr, 200, 40, 224, 20);
        horz->SetValuesDouble(0, 100, 10, 1);
        horz->SetPosDouble(50, 0, 0, 0);
        vert = w->AddVertScrollbar("Side", MWIN_TEXBUT_DEFAULT, nullptr, 460, 40, 20, 224);
        vert->SetValuesDouble(0, 100, 10, 1);
        box = w->AddButton("Players", MWIN_BUTTON_PANEL, MWIN_TEXBUT_DEFAULT, nullptr, 200, 200, 200, 106);
        box->PanelSetStrings(20, 10, kPlayers);
        box->PanelSetPos(1, 0, 0);
        under = w->AddButton("Under", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Under", 40, 230, 120, 30);
        list = w->AddButton("Deck", MWIN_BUTTON_LIST, MWIN_TEXBUT_DEFAULT, nullptr, 40, 200, 120, 20);
        list->ListSetStrings(5, kPlayers);
        list->ListSetPos(2);
    }
    // The box's row n, at x from the row's left edge.
    Rgba Row(int n, float x = 4) {
        Dimension r;
        box->PanelGetNthDisplayedItemsDimension(n, &r);
        return gl->ReadPixel((int)(r.x + x), (int)(r.y + r.h / 2));
    }
    static bool Differ(Rgba a, Rgba b) { return !vtest::Near(a, b, 12); }
    // How many pixels of two equal blocks differ.
    static int Unlike(const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); i++) n += Differ(a[i], b[i]);
        return n;
    }

    MWinWindow* w = nullptr;
    MWinHorzScrollbar* horz = nullptr;
    MWinVertScrollbar* vert = nullptr;
    MWinButton* box = nullptr;
    MWinButton* under = nullptr;
    MWinButton* list = nullptr;
};

TEST_F(ControlsDrawTest, EachKindIsDrawnInTheGenericSkinAtItsPlace) {
    Frame();
    const Rgba frame = {51, 51, 51, 255};
    // Horizontal bar: track from 203 over 194 units, thumb of 24 at the middle.
    EXPECT_GT(Unlike(gl->ReadPixels(298, 42, 28, 16), gl->ReadPixels(218, 42, 28, 16)), 10);
    EXPECT_TRUE(Differ(gl->ReadPixel(230, 50), frame));
    // Vertical bar: the thumb at the top.
    EXPECT_GT(Unlike(gl->ReadPixels(462, 41, 16, 28), gl->ReadPixels(462, 150, 16, 28)), 10);
    EXPECT_TRUE(Differ(gl->ReadPixel(470, 200), frame));
    // List box: the selected row is lit, the others alike, the sidebar's
    // thumb at the top of its track.
    EXPECT_TRUE(Differ(Row(1), Row(3)));
    EXPECT_TRUE(vtest::Near(Row(3), Row(5), 3));
    EXPECT_TRUE(Differ(Row(3), frame));
    EXPECT_GT(Unlike(gl->ReadPixels(384, 201, 16, 20), gl->ReadPixels(384, 280, 16, 20)), 10);
    // Entry texts are drawn in the rows.
    int dark = 0;
    for (const Rgba& p : gl->ReadPixels(200, 200, 185, 106)) dark += p.r < 40 && p.g < 40 && p.b < 40;
    EXPECT_GT(dark, 50);
    // The closed drop-down list shows its face above the push button.
    EXPECT_TRUE(Differ(gl->ReadPixel(50, 210), frame));
    EXPECT_TRUE(Blue(Face(under)));
    gl->EndFrame();
}

TEST_F(ControlsDrawTest, AnOpenDropDownListCoversTheControlsAroundIt) {
    Frame();
    const Rgba closed_above = gl->ReadPixel(50, 170);
    EXPECT_TRUE(vtest::Near(closed_above, {51, 51, 51, 255}));
    gl->EndFrame();
    list->ListOpen();
    list->ListSelectNewOpenPos(4);
    Frame();
    // Rows from 160 to 260: over the empty frame above and the button below.
    EXPECT_TRUE(Differ(gl->ReadPixel(50, 170), closed_above));
    EXPECT_FALSE(Blue(Face(under)));
    // The highlight bar on item 4's row differs from item 3's row.
    EXPECT_TRUE(Differ(gl->ReadPixel(45, 250), gl->ReadPixel(45, 230)));
    EXPECT_TRUE(vtest::Near(gl->ReadPixel(50, 300), {51, 51, 51, 255}));
    gl->EndFrame();
}

TEST_F(ControlsDrawTest, AListBoxScrollsByTheWheelAndItsSidebarThroughTheRealWindow) {
    const std::string id = UseRealWindow();
    ASSERT_FALSE(id.empty());
    ASSERT_TRUE(PointerTo(id, 300, 250, [&] { return box->IsActive() != 0; }));
    Xdotool({"click", "5"});  // the wheel turned towards the player
    PumpUntil([&] { return box->PanelGetDisplayPos() > 0; });
    EXPECT_FLOAT_EQ(1, box->PanelGetDisplayPos());
    Xdotool({"click", "4"});
    PumpUntil([&] { return box->PanelGetDisplayPos() == 0; });
    EXPECT_FLOAT_EQ(0, box->PanelGetDisplayPos());
    Frame();
    const std::vector<Rgba> thumb_at_top = gl->ReadPixels(388, 203, 10, 16);
    EXPECT_GT(Unlike(thumb_at_top, gl->ReadPixels(388, 280, 10, 16)), 10);
    gl->EndFrame();
    // The thumb (track 203..303, 50 long) grabbed and pulled to the bottom.
    ASSERT_TRUE(PointerTo(id, 392, 215, [&] { return box->IsActive() != 0; }));
    Xdotool({"mousedown", "1"});
    PumpUntil([&] { return box->IsDragging() != 0; });
    ASSERT_TRUE(box->IsDragging());
    Xdotool({"mousemove", "--window", id, "392", "290"});
    PumpUntil([&] { return box->PanelGetDisplayPos() >= 10; });
    Xdotool({"mouseup", "1"});
    PumpUntil([&] { return box->IsDragging() == 0; });
    EXPECT_FLOAT_EQ(10, box->PanelGetDisplayPos());
    EXPECT_EQ(1, box->PanelGetPos());  // scrolling selects nothing
    Frame();
    // The thumb now ends the track: its top edge lies 50 lower.
    EXPECT_LE(Unlike(thumb_at_top, gl->ReadPixels(388, 253, 10, 16)), 3);
    EXPECT_GT(Unlike(thumb_at_top, gl->ReadPixels(388, 203, 10, 16)), 10);
    gl->EndFrame();
    vtest::ParkPointer();
}

}  // namespace
