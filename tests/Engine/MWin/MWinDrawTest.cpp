// The toolkit drawn on a real OpenGL context under Xvfb in the generic skin:
// push buttons, an open Yes/No popup over the darkened screen, text inside
// its measured box, a click sent through the real window's event path, and
// the same picture after the graphics device is re-created.
#include "MWinGLTestSupport.h"

// X's macros (through SDL's window-manager header) clash with the test
// framework's names: included last, None and Bool dropped.
#include <SDL.h>
#include <SDL_syswm.h>
#undef None
#undef Bool

namespace {

using mwintest::Xdotool;
using vtest::Rgba;

int play_clicks = 0;

class DrawTest : public mwintest::GLToolkitTest {
protected:
    void SetUp() override {
        mwintest::GLToolkitTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        play_clicks = 0;
        MWinWindow* w = main_window;
        play = w->AddButton("Play", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Play", 40, 40, 120, 30,
                            [](MWin*, MWinButtonCallbackInfo*, int, int) { play_clicks++; }, 0, 0);
        w->AddButton("Quit", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Quit", 40, 100, 120, 30);
    }
    // A point on a control's face, left of its centred text.
    Rgba Face(MWinButton* b) {
        const Dimension* a = b->GetActualArea();
        return gl->ReadPixel((int)(a->x + 12), (int)(a->y + a->h / 2));
    }
    static bool Blue(Rgba p) { return p.b > 120 && p.b > p.r + 60 && p.g > p.r + 30; }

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
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(static_cast<SDL_Window*>(eng_main_window->platform_window), &wm));
    const std::string id = std::to_string((unsigned long)wm.info.x11.window);
    // In the top-left corner of the display, away from the other tests'
    // windows, which open in its middle.
    Xdotool({"windowmove", "--sync", id, "0", "0"});
    Xdotool({"windowraise", id});
    const Dimension* a = play->GetActualArea();
    // Other tests' windows may pass over this one: the pointer is placed again
    // until the button has it.
    for (int attempt = 0; attempt < 3 && play_clicks == 0; attempt++) {
        Xdotool({"mousemove", "--window", id, std::to_string((int)(a->x + 30)), std::to_string((int)(a->y + 15))});
        PumpUntil([&] { return play->IsActive() != 0; });
        if (!play->IsActive()) continue;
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
