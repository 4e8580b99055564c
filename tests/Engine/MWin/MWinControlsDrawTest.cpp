// Scrollbars, list boxes and drop-down lists drawn under Xvfb in the generic
// skin and read back at their places, an open drop-down list over the
// controls around it, and a list box scrolled by the real wheel and by its
// sidebar through the real window's event path, and a text too wide for its
// button drawn smaller at its shape.
#include "Engine/MWin/MWinScrollbar.h"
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

const ENG_CHAR* kPlayers[] = {"Anna", "Bert", "Carla", "Dora", "Emil", "Fritz", "Gabi", "Hugo", "Ines", "Jan",
                              "Kai",  "Lena", "Mia",   "Nils", "Ole",  "Paul",  "Rosa", "Sven", "Tom",  "Uwe"};

// A screen with a scrollbar of each kind, a list box with a sidebar and a
// drop-down list above a push button.
class ControlsDrawTest : public mwintest::GLToolkitTest {
protected:
    void SetUp() override {
        mwintest::GLToolkitTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        w = main_window;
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
    static bool Blue(Rgba p) { return p.b > 120 && p.b > p.r + 60 && p.g > p.r + 30; }
    // A point on a push button's face, left of its centred text.
    Rgba Face(MWinButton* b) {
        const Dimension* a = b->GetActualArea();
        return gl->ReadPixel((int)(a->x + 12), (int)(a->y + a->h / 2));
    }
    // The rows of a button whose pixels differ from the face beside the text
    // (of a frame being drawn).
    int InkRows(MWinButton* b) {
        const Dimension* a = b->GetActualArea();
        const int x0 = (int)a->x + 6, y0 = (int)a->y + 4, width = (int)a->w - 12, height = (int)a->h - 8;
        const std::vector<Rgba> px = gl->ReadPixels(x0, y0, width, height);
        const Rgba face = Face(b);
        int rows = 0;
        for (int y = 0; y < height; y++) {
            int ink = 0;
            for (int x = 0; x < width; x++) ink += !vtest::Near(px[(size_t)(y * width + x)], face, 60);
            rows += ink > 0;
        }
        return rows;
    }
    // Moves the real window into the display's top-left corner, away from the
    // other tests' windows, which open in its middle. Returns the window's X
    // id for xdotool.
    std::string UseRealWindow() {
        SDL_SysWMinfo wm;
        SDL_VERSION(&wm.version);
        if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(eng_main_window->platform_window), &wm)) return "";
        const std::string id = std::to_string((unsigned long)wm.info.x11.window);
        Xdotool({"windowmove", "--sync", id, "0", "0"});
        Xdotool({"windowraise", id});
        return id;
    }
    // Places the real pointer on a point of the window until the toolkit
    // reports it there (other tests' windows may pass over this one).
    bool PointerTo(const std::string& id, float x, float y, const std::function<bool()>& arrived) {
        for (int attempt = 0; attempt < 3; attempt++) {
            Xdotool({"mousemove", "--window", id, std::to_string((int)x), std::to_string((int)y)});
            if (PumpUntil(arrived)) return true;
        }
        return false;
    }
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

// A text wider than its button is drawn smaller at its letters' own shape,
// not squeezed: its letters are lower than the same text's in a wide button.
TEST_F(ControlsDrawTest, ATextWiderThanItsButtonIsDrawnSmallerNotSqueezed) {
    const char* text = "WWWWWWWWWWWW";
    MWinButton* wide = w->AddButton("Wide", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, text, 40, 330, 420, 40);
    MWinButton* narrow = w->AddButton("Narrow", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, text, 40, 390, 70, 40);
    Frame();
    const int tall = InkRows(wide), low = InkRows(narrow);
    gl->EndFrame();
    ASSERT_GT(tall, 4);
    EXPECT_GT(low, 0);
    EXPECT_LT(low * 10, tall * 8) << "the narrow button's letters are as high as the wide one's: squeezed";
}

// Buttons standing in one row draw their labels at one size: a label too
// long for its button makes its neighbour's label as small, where the same
// label in a row of its own keeps its size.
TEST_F(ControlsDrawTest, TheLabelsOfARowAreDrawnAtOneSize) {
    MWinButton* alone = w->AddButton("Alone", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "HH", 40, 330, 90, 40);
    MWinButton* beside = w->AddButton("Beside", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "HH", 40, 390, 90, 40);
    MWinButton* longer =
        w->AddButton("Longer", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "WWWWWWWWWWWWWWWWWWWW", 140, 390, 90, 40);
    for (MWinButton* b : {alone, beside, longer}) b->SetTextScale(2, 2);
    Frame();
    const int tall = InkRows(alone), low = InkRows(beside);
    gl->EndFrame();
    ASSERT_GT(tall, 4);
    EXPECT_GT(low, 0);
    EXPECT_LT(low * 10, tall * 8) << "the label beside a long one kept its size";
    // The long label moved to a row of its own: its old neighbour's label
    // is drawn at its size again.
    longer->SetPos(140, 280, 90, 40);
    Frame();
    const int again = InkRows(beside);
    gl->EndFrame();
    EXPECT_EQ(tall, again);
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
    // A press lost to another test's window passing over is made again.
    for (int attempt = 0; attempt < 3 && !box->IsDragging(); attempt++) {
        if (!PointerTo(id, 392, 215, [&] { return box->IsActive() != 0; })) continue;
        Xdotool({"mousedown", "1"});
        if (PumpUntil([&] { return box->IsDragging() != 0; })) break;
        Xdotool({"mouseup", "1"});
        PumpUntil([&] { return box->IsDragging() == 0; });
    }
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
