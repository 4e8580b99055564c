// Text fields and the formatted-text view on a real OpenGL context under
// Xvfb: a name with an accented letter typed through the real window, copied
// with Ctrl+C and pasted into a second field with Ctrl+V through the X
// clipboard; the blinking cursor on the engine clock; the view's styled
// paragraphs and its side bar read back from the screen.
#include "Engine/EngLinks.h"
#include "Engine/MWin/MWinScriptButton.h"
#include "MWinGLTestSupport.h"

// X's macros clash with the test framework's names: included last, None and
// Bool dropped.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "support/XKeymap.h"
#undef None
#undef Bool

namespace {

using mwintest::Xdotool;
using vtest::Rgba;

class TextDrawTest : public mwintest::GLToolkitTest {
protected:
    void SetUp() override {
        mwintest::GLToolkitTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        first = main_window->AddButton("First", MWIN_BUTTON_TEXT_EDIT, MWIN_TEXBUT_DEFAULT, nullptr, 40, 40, 200, 30);
        second =
            main_window->AddButton("Second", MWIN_BUTTON_TEXT_EDIT, MWIN_TEXBUT_DEFAULT, nullptr, 40, 100, 200, 30);
        saved_time = eng_main_current_time;
    }
    void TearDown() override {
        eng_main_current_time = saved_time;
        mwintest::GLToolkitTest::TearDown();
    }
    // Dark (text) pixels in a rectangle of the frame.
    int DarkPixels(int x, int y, int w, int h) {
        int n = 0;
        for (const Rgba& p : gl->ReadPixels(x, y, w, h)) n += p.r < 30 && p.g < 30 && p.b < 30;
        return n;
    }
    int ColouredPixels(const Dimension& a, bool (*is)(Rgba)) {
        int n = 0;
        for (const Rgba& p : gl->ReadPixels((int)a.x, (int)a.y, (int)a.w, (int)a.h)) n += is(p);
        return n;
    }

    MWinButton* first = nullptr;
    MWinButton* second = nullptr;
    double saved_time = 0;
};

TEST_F(TextDrawTest, TypedAccentedNameIsCopiedAndPastedThroughTheClipboard) {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(static_cast<SDL_Window*>(eng_main_window->platform_window), &wm));
    Display* dpy = wm.info.x11.display;
    const std::string id = std::to_string((unsigned long)wm.info.x11.window);
    Xdotool({"windowmove", "--sync", id, "0", "0"});
    Xdotool({"windowraise", id});

    // Click into the first field through the real pointer.
    const Dimension* a = first->GetActualArea();
    for (int attempt = 0; attempt < 3 && !first->TextEditIsTextBeingEdited(); attempt++) {
        Xdotool({"mousemove", "--window", id, std::to_string((int)(a->x + 30)), std::to_string((int)(a->y + 15))});
        if (!PumpUntil([&] { return first->IsActive() != 0; })) continue;
        Xdotool({"click", "--window", id, "1"});
        PumpUntil([&] { return first->TextEditIsTextBeingEdited() != 0; });
    }
    ASSERT_TRUE(first->TextEditIsTextBeingEdited());

    // The display's keymap has no u-umlaut: it is bound to a spare key.
    const int spare = vtest::BindSpareKeycode(dpy, XK_udiaeresis, XK_Udiaeresis);
    ASSERT_NE(spare, 0);
    int passes = 0;
    PumpUntil([&] { return ++passes > 20; });  // let the mapping change arrive
    Xdotool({"type", "--window", id, "J\xc3\xbcrgen"});
    const bool typed = PumpUntil([&] { return std::string(first->TextEditGetText()) == "J\xfcrgen"; });
    vtest::UnbindKeycode(dpy, spare);
    ASSERT_TRUE(typed) << first->TextEditGetText();

    // Ctrl+C copies the whole text to the X clipboard.
    VariousCopyClipboardFromString("-");
    Xdotool({"key", "--window", id, "ctrl+c"});
    char clip[64] = "";
    EXPECT_TRUE(PumpUntil([&] {
        return VariousPasteClipboardToString(clip, sizeof(clip)) && std::string(clip) == "J\xfcrgen";
    })) << clip;
    EXPECT_STREQ("J\xfcrgen", first->TextEditGetText());  // the chord typed no letter

    // Tab moves the real pointer onto the second field, which edits at once;
    // Ctrl+V pastes there.
    Xdotool({"key", "--window", id, "Tab"});
    ASSERT_TRUE(PumpUntil([&] { return second->TextEditIsTextBeingEdited() != 0; }));
    EXPECT_STREQ("J\xfcrgen", first->GetTextP());
    Xdotool({"key", "--window", id, "ctrl+v"});
    EXPECT_TRUE(PumpUntil([&] { return std::string(second->TextEditGetText()) == "J\xfcrgen"; }))
        << second->TextEditGetText();
    vtest::ParkPointer();
}

// Command+V feeds at most maximum length - cursor letters of the clipboard
// through the field's filter, and reports the change once.
TEST_F(TextDrawTest, PasteGoesThroughTheFilterUpToTheMaximumLength) {
    int reports = 0;
    static int* counter = nullptr;
    counter = &reports;
    first->SetCallback([](MWin*, MWinButtonCallbackInfo*, int, int) { (*counter)++; }, 0, 0, 1);
    first->TextEditCallCallbackForEachKeyPress();
    first->TextEditSetType(MWIN_TEXTEDIT_NUMBER);
    first->TextEditSetLength(4);
    ASSERT_EQ(1, VariousCopyClipboardFromString("12a.5-7"));
    ASSERT_TRUE(first->TextEditTurnOnEditing());
    const unsigned char saved = eng_key_down[ENG_KEY_COMMAND];
    eng_key_down[ENG_KEY_COMMAND] = 2;
    const char used = mwin->ProcessInput(ENG_INPUT_CHARACTER, 'v', 0);
    eng_key_down[ENG_KEY_COMMAND] = saved;
    EXPECT_EQ(1, used);
    EXPECT_STREQ("12.", first->TextEditGetText());  // four letters fed, the 'a' refused
    EXPECT_EQ(1, reports);
    // Pasting again fills the last place only.
    eng_key_down[ENG_KEY_COMMAND] = 2;
    mwin->ProcessInput(ENG_INPUT_CHARACTER, 'v', 0);
    eng_key_down[ENG_KEY_COMMAND] = saved;
    EXPECT_STREQ("12.1", first->TextEditGetText());
}

TEST_F(TextDrawTest, TheCursorBlinksOnTheEngineClockAtItsLetter) {
    first->TextEditSetText("Ab");
    ASSERT_TRUE(first->TextEditTurnOnEditing());
    const Dimension* a = first->GetActualArea();
    const int x = (int)a->x, y = (int)a->y, w = (int)a->w, h = (int)a->h;
    eng_main_current_time = 50.0;
    main_window->Tick();
    EXPECT_TRUE(first->TextEditIsCursorVisible());
    EXPECT_TRUE(first->IsPressed());
    Frame();
    const std::vector<Rgba> with_mark = gl->ReadPixels(x, y, w, h);
    gl->EndFrame();
    eng_main_current_time = 50.2;  // too early: no change
    main_window->Tick();
    EXPECT_TRUE(first->TextEditIsCursorVisible());
    eng_main_current_time = 50.31;
    main_window->Tick();
    EXPECT_FALSE(first->TextEditIsCursorVisible());
    Frame();
    const std::vector<Rgba> without = gl->ReadPixels(x, y, w, h);
    gl->EndFrame();
    // The mark differs from the plain field only right of the text's
    // letters, where the cursor stands at the end.
    EngFont* font = mwin->GetFont(MWIN_FONT_NUM_DEFAULT);
    first->UpdateTextFontColourAndScale();
    const float text_right = a->x + a->w / 2 + font->GetStringWidth("Ab") / 2;
    int left_of_end = 0, at_end = 0;
    for (int row = 0; row < h; row++)
        for (int col = 0; col < w; col++) {
            const size_t i = (size_t)row * w + col;
            if (vtest::Near(with_mark[i], without[i], 6)) continue;
            (x + col < text_right - 4 ? left_of_end : at_end)++;
        }
    EXPECT_GT(at_end, 5);
    EXPECT_EQ(0, left_of_end);
    // The field's back is drawn in the generic skin, text in it.
    EXPECT_FALSE(vtest::Near(gl->ReadPixel(x + 5, y + h / 2), Rgba{51, 51, 51, 255}, 6));
    Frame();
    EXPECT_GT(DarkPixels(x, y, w, h), 10);
    gl->EndFrame();
}

bool Reddish(Rgba p) { return p.r > 150 && p.g < 90 && p.b < 90; }

TEST_F(TextDrawTest, StyledParagraphsAndTheSideBarOnlyOnOverflow) {
    main_window->RemoveAllButtons();
    MWinScriptButton* view = main_window->AddScriptButton("Help", MWIN_TEXBUT_DEFAULT, 40, 40, 300, 150);
    view->SetStyle(1, 1, 0, 0, 1, 0);
    // Blank lines between: the standard font's glyphs stand taller than its
    // line height.
    static std::string text = "<1<Title\n\n\n\nThe body of the rules.";
    view->SetTextPointer(text.c_str());
    Frame();
    const Dimension* a = view->GetActualArea();
    const float lh = mwin->GetFont(MWIN_FONT_NUM_DEFAULT)->GetLineHeight();
    const Dimension line1 = {a->x, a->y, a->w, 5 + 2 * lh}, line2 = {a->x, a->y + 5 + 3 * lh, a->w, 3 * lh};
    EXPECT_GT(ColouredPixels(line1, Reddish), 10);  // the title in style 1
    EXPECT_EQ(0, ColouredPixels(line2, Reddish));
    EXPECT_GT(DarkPixels((int)line2.x, (int)line2.y, (int)line2.w, (int)line2.h), 10);
    EXPECT_FALSE(view->IsSideBarShown());
    const Rgba right_edge = gl->ReadPixel((int)(a->x + a->w - 4), (int)(a->y + a->h / 2));
    gl->EndFrame();

    static std::string many;
    for (int i = 0; i < 60; i++) many += "Line " + std::to_string(i) + "\n";
    view->SetTextPointer(many.c_str());
    ASSERT_TRUE(view->IsSideBarShown());
    Frame();
    const Dimension track = view->GetSideBarTrack();
    const Rgba bar = gl->ReadPixel((int)(track.x + track.w / 2), (int)(a->y + a->h - 4));
    EXPECT_FALSE(vtest::Near(bar, right_edge, 10));
    gl->EndFrame();
}

TEST_F(TextDrawTest, StylesZeroAndFiveDrawLikeTextWithoutStyle) {
    main_window->RemoveAllButtons();
    static const char* const texts[3] = {"Plain words", ">0<Plain words", ">5<Plain words"};
    std::vector<Rgba> pictures[3];
    for (int i = 0; i < 3; i++) {
        MWinScriptButton* view = main_window->AddScriptButton(("V" + std::to_string(i)).c_str(), MWIN_TEXBUT_NONE,
                                                              40, 40 + 60 * i, 240, 40);
        view->SetStyle(1, 1, 0, 0, 1, 2);
        view->SetTextPointer(texts[i]);
    }
    Frame();
    for (int i = 0; i < 3; i++) pictures[i] = gl->ReadPixels(40, 40 + 60 * i, 240, 40);
    gl->EndFrame();
    for (int i = 1; i < 3; i++) {
        int differ = 0;
        for (size_t k = 0; k < pictures[0].size(); k++) differ += !vtest::Near(pictures[0][k], pictures[i][k], 0);
        EXPECT_EQ(0, differ) << texts[i];
    }
    int dark = 0;
    for (const Rgba& p : pictures[0]) dark += p.r < 30;
    EXPECT_GT(dark, 10);
}

}  // namespace
