// Every registered screen, opened as the program opens it in a real window
// at 4:3, at 16:9 and at full HD, checked with the toolkit's own control
// rectangles and text extents: no text wider or taller than the room its
// control gives it, no two controls drawn over each other unless the pair is
// one of the few drawn that way by design, and every language token a screen
// asks for found in the language file. And on the pixels drawn, as the eye
// sees them: the letters' ink (what changes when the fonts' letters are left
// out) keeps its room from the frame of the box it stands in (the first
// pixel out from the letters unlike the ground they stand on: a button's
// drawn picture, the chosen item's or list row's mark, a divider), a
// button's drawn picture keeps a gap from the pictures of the controls
// beside it (from a box, a list or a choice the room a text keeps from its
// box) and stands level with those of its row, every control's picture and
// every text keeps the padding from the window's edges, the labels of one
// panel's controls are drawn at one size, and a choice's items are drawn
// near the size their screen gives them, measured as the labels of their
// page are.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/EngFileDamaged.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/EngScreens.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinColour.h"
#include "Engine/MWin/MWinScrollbar.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/MWin/MWinFonts.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngFont.h"
#include "Engine/Render/EngQuadBatch.h"
#include "GLTestWindow.h"
#include "Engine/MWin/MWinGraph.h"
#include "Engine/MWin/MWinTabPanel.h"
#include "Game/Country.h"
#include "Game/Game.h"
#include "Game/GameMenu.h"
#include "Game/GameTestSupport.h"
#include "Game/GameTime.h"
#include "Game/Misc.h"
#include "Game/Program.h"
#include "Game/Resolution.h"
#include "Game/Score.h"
#include "Game/UserClass.h"
#include "Game/Splash.h"
#include "Game/Stats.h"
#include "Game/Tutorials.h"
#include "LogCapture.h"
#include "Online/ScoresMain.h"
#include "ProgramStart.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"
#include "Screens/GameOverCC.h"
#include "Screens/MainCC.h"
#include "Screens/PauseCC.h"
#include "Screens/ScoresCC.h"
#include "Game/ScreenIds.h"
#include "Screens/SolScreens.h"
#include "FakeFunctionClock.h"

namespace {

// Pairs of controls of one screen that overlap because one is drawn inside
// or over the other on purpose.
struct ByDesign {
    const char* collection;
    const char* first;
    const char* second;
    const char* reason;
    bool on_rim = false;  // the first's foot on the second's top edge, as a heading's bar on its panel
};
// "*" stands for every control wholly inside the first, every collection,
// and before a name for every id that ends with it.
const ByDesign kByDesign[] = {
    {"Cameras", "Bg", "*", "the panel's back carries its heading; the camera's sliders sit on it"},
    {"Options", "Bg", "*", "the cameras' page in the options: the panel's back carries its heading"},
    {"Scores", "Scores", "Info", "the world table's message line is drawn over the table's foot"},
    {"Main", "Scores", "Info", "the world table's message line is drawn over the table's foot"},
    {"DeckGen", "BaseCol", "*", "a colour's swatch carries its three sliders"},
    {"DeckGen", "HeartsCol", "*", "a colour's swatch carries its three sliders"},
    {"DeckGen", "DiamondsCol", "*", "a colour's swatch carries its three sliders"},
    {"DeckGen", "SpadesCol", "*", "a colour's swatch carries its three sliders"},
    {"DeckGen", "ClubsCol", "*", "a colour's swatch carries its three sliders"},
    {"*", "*Title", "*Bg", "a screen's heading bar is drawn across the top rim of its panel", true},
    {"*", "TitleBg", "*Bg", "likewise, the heading's own back", true},
};

// Lists that show their longest names shortened with "...", having no room
// to widen on their screen; the whole name is shown elsewhere on it. (The
// lists of solitaires show every name whole.)
const char* const kMayShorten[] = {
    "UserLoad/Panel ",  // players' names
};

bool MayShorten(const std::string& where) {
    for (const char* list : kMayShorten)
        if ((where + " ").find(list) != std::string::npos) return true;
    return false;
}

// Findings not mended yet, matched as parts of a finding's line: each is a
// fault still to mend (texts drawn smaller to fit, two texts over each other),
// listed so that every other control of every screen is held to the check
// and a new fault fails it. Mend one, then take it off.
const std::vector<const char*> kStillOpen = {};

// The player's name at its greatest length, of the widest letter: 31 "W"s.
const char kLongName[] = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
static_assert(sizeof(kLongName) == 32, "31 characters");

// The clock of the process, moved only by the test.
struct LayoutClock {
    static double& Now() {
        static double now = 1000.0;
        return now;
    }
    // The calendar: the day games are filed on, moved back to file a history.
    static EngMiscDateAndTime& Wall() {
        static EngMiscDateAndTime wall = {{2026, 12, 17}, 12, 0, 0};
        return wall;
    }
};

// The proportions (x scale over y scale) of the letters of the texts whose
// screens give them other letters than the standard 1.0 x 1.2. A control
// id ending in "*" stands for every id it begins.
struct Proportion {
    const char* collection;
    const char* control;
    float x, y;
};
const Proportion kProportions[] = {
    {"InGame", "*", 0.75f, 1.0f},
    {"Stats", "Reset", 0.75f, 1.0f},
    {"Stats", "GraphPercs", 0.75f, 1.0f},
    {"Stats", "GraphTimes", 0.75f, 1.0f},
    {"Main", "GameTitle", 1.6f, 1.95f},
    {"Options", "OptionsTitle", 1.6f, 1.95f},
    {"Options", "Type", 1.3f, 1.3f},
    {"Videos", "Title", 1.6f, 1.95f},
    {"GetFile", "*", 0.9f, 1.2f},
    {"GameAds", "Title", 1.6f, 1.95f},
    {"Scores", "Delete", 0.75f, 1.0f},
    // The best-score table: its headings at the table's scale, its rows at
    // that scale times their own, 0.9 x 0.9 (0.81 x 0.9).
    {"Scores", "Scores", 0.9f, 1.0f},
    {"Main", "Scores", 0.9f, 1.0f},
    // The main menu's panels: the statistics' and the scores' controls.
    {"Main", "Reset", 0.75f, 1.0f},
    {"Main", "Delete", 0.75f, 1.0f},
    {"Main", "GraphPercs", 0.75f, 1.0f},
    {"Main", "GraphTimes", 0.75f, 1.0f},
};
const float kStandardProportion = 1.0f / 1.2f;

// Texts standing alone (notes, no control's label) whose screens give them
// a size: they are drawn at it, not smaller to fit where they stand.
const Proportion kSizes[] = {
    {"DeckGen", "FourColNote", 1.0f, 1.2f},
};

const Proportion* SizeOf(const char* collection, const char* control) {
    for (const Proportion& p : kSizes)
        if (std::strcmp(p.collection, collection) == 0 && std::strcmp(p.control, control) == 0) return &p;
    return nullptr;
}

float ProportionOf(const char* collection, const char* control) {
    for (const Proportion& p : kProportions) {
        if (std::strcmp(p.collection, collection) != 0) continue;
        const size_t n = std::strlen(p.control);
        const bool any = n > 0 && p.control[n - 1] == '*';
        if (any ? std::strncmp(p.control, control, n - 1) == 0 : std::strcmp(p.control, control) == 0)
            return p.x / p.y;
    }
    return kStandardProportion;
}

// The least room between a text and the sides of the box drawn behind it,
// in units of the 640 x 480 space.
const float kPadding = 3.0f;

// The least size a choice's items are drawn at, against the size their
// screen gives them (as the labels beside them are measured).
const float kLeastItemSize = 0.9f;

// The least contrast of a text against what is drawn behind it.
const double kLeastContrast = 4.5;

// Texts their screens draw at part strength on purpose. A dimmed text is let
// off the contrast only while its strength keeps it under the least contrast
// on every ground (the best a grey ground behind it could give): a listed
// text that could reach it is held to it like every other. A throbbing text
// is let off whatever its strength at the moment measured.
struct Faint {
    const char* collection;
    const char* control;
    bool throbs;
    const char* reason;
};
const Faint kFaintByDesign[] = {
    {"About", "Created1", false, "the credits' second lines: white at 0.7 x 0.577 of full strength, 3.9:1 at best"},
    {"About", "Decks1", false, "likewise"},
    {"About", "Art1", false, "likewise"},
    {"About", "Music1", false, "likewise"},
    {"About", "Music3", false, "likewise"},
    {"Help", "Tutorial", true, "throbs between half and full strength to draw the eye"},
    {"Main", "Tutorial", true, "the rules' panel of the main menu: likewise"},
    {"Table", "Overlay", false, "the play time, score and menu button over the table are drawn at the player's "
                                "chosen transparency (0.5 at first: their gold reaches 2.6:1 at best); at full "
                                "strength they are held to the least contrast"},
};

const Faint* Listed(const char* collection, const char* control) {
    for (const Faint& f : kFaintByDesign)
        if (std::strcmp(f.collection, collection) == 0 && std::strcmp(f.control, control) == 0) return &f;
    return nullptr;
}

// Pictures and marks a player must make out are held to the least contrast
// the Web Content Accessibility Guidelines ask of the parts of a picture
// needed to understand it (1.4.11) against what lies around them.
const double kLeastFigureContrast = 3.0;

// A control whose picture's figures must stand out from the picture's ground.
struct Figure {
    const char* control;
    const char* what;
};
const Figure kFigures[] = {
    {"Pic", "the deck editor's picture of the part edited (its ranks, suits, shape...)"},
};
// A control drawn around another as a mark: its rim stands out from what lies
// around it.
struct Mark {
    const char* control;
    float rim;  // the rim's breadth in units of the 640 x 480 space
    const char* what;
};
const Mark kMarks[] = {
    {"CardSel", 4, "the frame around the chosen card back"},
};

// The box item `i` of a choice is drawn in.
Dimension ItemArea(MWinButton* choice, int i) {
    Dimension box = *choice->GetActualArea();
    for (int k = 0; k <= i; k++) box = choice->ChoiceNextItemArea(k, box);
    return box;
}

bool Label(MWinButton* b) { return std::strcmp(b->GetBackTexButID(), MWIN_TEXBUT_NONE) == 0; }

// The least gap the eye sees between two controls drawn side by side, and
// between a control and the frame of the panel it is drawn on, in units of
// the 640 x 480 space.
const float kApart = 1.0f;

// Overlaps thinner than this are the rounding of rows laid out at
// fractional pitches: the rectangles touch.
const float kTouch = 2.0f;

bool Inside(MWinButton* inner, MWinButton* outer) {
    const Dimension& i = *inner->GetActualArea();
    const Dimension& o = *outer->GetActualArea();
    return i.x >= o.x - kTouch && i.y >= o.y - kTouch && i.x + i.w <= o.x + o.w + kTouch &&
           i.y + i.h <= o.y + o.h + kTouch;
}

bool IdIs(const char* pattern, const char* id) {
    if (pattern[0] != '*' || !pattern[1]) return std::strcmp(pattern, id) == 0;
    const size_t n = std::strlen(pattern + 1), m = std::strlen(id);
    return m >= n && std::strcmp(id + m - n, pattern + 1) == 0;
}

// A heading's bar drawn across the top rim of the panel it heads: no wider
// than the panel, the panel's top edge no further under the bar's foot than
// a picture's rim reaches (a box inside the panel, under a bar wider than
// it, is not the panel the bar heads).
bool OnRim(MWinButton* bar, MWinButton* panel) {
    const Dimension& b = *bar->GetActualArea();
    const Dimension& p = *panel->GetActualArea();
    const float reach = 8;
    return b.x >= p.x - kTouch && b.x + b.w <= p.x + p.w + kTouch && p.y >= b.y - kTouch &&
           p.y <= b.y + b.h + reach;
}

bool ByDesignPair(const char* collection, MWinButton* p, MWinButton* q) {
    const char* a = p->GetID();
    const char* b = q->GetID();
    for (const ByDesign& d : kByDesign) {
        if (std::strcmp(d.collection, "*") != 0 && std::strcmp(d.collection, collection) != 0) continue;
        if (std::strcmp(d.second, "*") == 0) {
            if ((std::strcmp(d.first, a) == 0 && Inside(q, p)) || (std::strcmp(d.first, b) == 0 && Inside(p, q)))
                return true;
            continue;
        }
        if (IdIs(d.first, a) && IdIs(d.second, b) && (!d.on_rim || OnRim(p, q))) return true;
        if (IdIs(d.first, b) && IdIs(d.second, a) && (!d.on_rim || OnRim(q, p))) return true;
    }
    return false;
}

std::string Name(euint id) {
    char s[16];
    if (id < 0x1000000u)
        std::snprintf(s, sizeof(s), "%u", id);
    else
        std::snprintf(s, sizeof(s), "%c%c%c%c", (char)(id >> 24), (char)(id >> 16), (char)(id >> 8), (char)id);
    return s;
}

std::string AreaText(const Dimension& a) {
    char s[64];
    std::snprintf(s, sizeof(s), "(%.0f,%.0f %.0fx%.0f)", a.x, a.y, a.w, a.h);
    return s;
}

float Overlap(float a, float aw, float b, float bw) { return std::min(a + aw, b + bw) - std::max(a, b); }

// A text as a control draws it: in a box (the control, one of a choice's
// items, a table's cell, a list's row), fitted by the toolkit into the box
// less its margins (a wider text is drawn smaller), with the font at the scale the
// control sets.
struct Drawn {
    std::string where;
    std::string text;
    MWinButton* control;
    Dimension box;
    MWinTextAlign align;
    float margin;
    bool on_back;  // drawn on the box's own back, which it keeps clear of
    float sx, sy;
    float proportion;  // the letters' own x scale over y scale
    // Let off the contrast: the text of a control that is switched off (the
    // exemption the Web Content Accessibility Guidelines give the text of
    // inactive controls; the toolkit greys it), a screen under a popup (shut
    // off and darkened until the popup is answered), a row out of sight, or a
    // text drawn faint by design (kFaintByDesign).
    bool faint_allowed;
    bool cropped = false;  // a row of a list or a table, cut at the control's edges
    ColourRGBA ink = {1, 1, 1, 1};  // the letters' colour and strength
    bool placed = false;  // drawn in its box by its owner, not fitted by a control
    bool under_popup = false;  // darkened under a popup: not there to be read
    bool out_of_sight = false;  // a list's row scrolled away, measured in the first row's place
    int row = -1;  // a list's row: its entry
    // Texts the eye compares, drawn at one size: the headings of one table
    // ("" for none).
    std::string alike = "";
};

// The relative luminance of an sRGB colour and the contrast ratio of two,
// as the Web Content Accessibility Guidelines define them.
double Luminance(const vtest::Rgba& p) {
    auto lin = [](uint8_t v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(p.r) + 0.7152 * lin(p.g) + 0.0722 * lin(p.b);
}
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The best contrast letters of this colour, drawn at its alpha over a grey
// ground, reach on any such ground.
double BestContrast(const ColourRGBA& ink) {
    double best = 1;
    for (int g = 0; g < 256; g++) {
        auto mix = [&](float c) { return (uint8_t)std::lround(255 * (ink.a * c + (1 - ink.a) * g / 255.0)); };
        const vtest::Rgba over = {mix(ink.r), mix(ink.g), mix(ink.b), 255};
        const vtest::Rgba ground = {(uint8_t)g, (uint8_t)g, (uint8_t)g, 255};
        best = std::max(best, Contrast(Luminance(over), Luminance(ground)));
    }
    return best;
}
bool FaintByDesign(const char* collection, const char* control, const ColourRGBA& ink) {
    const Faint* f = Listed(collection, control);
    return f && (f->throbs || BestContrast(ink) < kLeastContrast);
}

struct WindowSize {
    int w, h;
    const char* name;
    // The sizes the window is given, in turn, before the screens are
    // checked (0: none): the screens as they are after a resize.
    int then_w, then_h, back_w, back_h;
};

class ScreenLayoutCheckTest : public gametest::GameFixture, public ::testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        GameFixture::SetUp();
        // A desktop that holds the window whole (the fixture's is 1280 x 1024).
        ResolutionSetDesktopSizeOverride(3840, 2400);
        gl = std::make_unique<vtest::GLTestWindow>(GetParam().w, GetParam().h);
        ASSERT_TRUE(gl->Ok());
        vtest::UseFakeClock([](void*) { return LayoutClock::Now() += 0.5; }, [](unsigned us, void*) { LayoutClock::Now() += us / 1e6; }, nullptr,
                          &LayoutClock::Wall());
        // The program's own set-up: its languages, modules and the flags.
        ASSERT_TRUE(EngLanguagesInit("./languages", "English"));
        ProgramSetupModules();
        CountrySetupModule("CountryFlags512.tga", 0, nullptr, nullptr, 0.0f, 0.0f);
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        ASSERT_TRUE(vtest::StartAsTheProgram(game.get(), true));
        gl->OnDestroyGraphics([this] { game->DestroyGraphics(); });
        gl->OnCreateGraphics([this] { game->CreateGraphics(); });
        ASSERT_TRUE(vtest::ArriveAsNewPlayer(game.get(), kLongName, "France"));
        if (GetParam().then_w) Resize(GetParam().then_w, GetParam().then_h);
        if (GetParam().back_w) Resize(GetParam().back_w, GetParam().back_h);
    }
    void TearDown() override {
        if (gl) {
            gl->OnDestroyGraphics([] {});
            gl->OnCreateGraphics([] {});
        }
        if (game) game->DestroyGraphics();
        game.reset();
        SplashExit();
        SplashDestroyGraphics();
        EngMainSetClock(nullptr);
        EngLanguagesExit();
        CountrySetupModule("", 0, nullptr, nullptr, 0.0f, 0.0f);
        gl.reset();
        GameFixture::TearDown();
    }
    MWin* Mwin() { return game->GetMWin(); }

    // What the program does when the window settles at a new size.
    void Resize(int w, int h) {
        eng_main_window->WindowResized(w, h);
        game->PostResolutionChangeCB();
        game->Tick();
    }

    // ---- the texts each kind of control draws ----

    Drawn Text(const std::string& where, MWinButton* b, const char* text, const Dimension& box, bool on_back) {
        Drawn d{where, text ? text : "", b, box, b->GetTextAlign(), b->GetTextMargin(), on_back, 1, 1,
                kStandardProportion,
                !b->IsEnabled() || (popup_on && !in_popup)};
        b->UpdateTextFontColourAndScale();
        d.ink = *b->GetTextColour();
        d.ink.a *= b->GetTransparency();
        d.faint_allowed |= FaintByDesign(collection.c_str(), b->GetID(), d.ink);
        if (EngFont* font = b->GetTextFont()) font->GetScale(&d.sx, &d.sy);
        d.proportion = ProportionOf(collection.c_str(), b->GetID());
        d.under_popup = popup_on && !in_popup;
        return d;
    }
    void AddText(Drawn d) {
        if (d.text.empty() || std::strspn(d.text.c_str(), " ") == d.text.size()) return;
        drawn.push_back(std::move(d));
    }
    void ButtonTexts(const std::string& where, MWinButton* b) {
        if (b->IsMultiline()) {
            float w = 0, h = 0;
            if (b->CalcMultilineTextBoxSize(&w, &h) && h > b->GetActualArea()->h + 0.5f)
                problems.push_back(where + " lines " + std::to_string((int)h) + " high in " +
                                   std::to_string((int)b->GetActualArea()->h));
            if (w > b->GetActualArea()->w + 0.5f)
                problems.push_back(where + " a line " + std::to_string((int)w) + " wide in " +
                                   std::to_string((int)b->GetActualArea()->w));
            float sx = 0, sy = 0;
            b->GetTextScaleNoOrientation(&sx, &sy);
            const Proportion* size = SizeOf(collection.c_str(), b->GetID());
            if (size && (sx < size->x * 0.995f || sy < size->y * 0.995f)) {
                char s[120];
                std::snprintf(s, sizeof(s), " lines drawn at %.2f x %.2f, their size %.2f x %.2f", sx, sy, size->x,
                              size->y);
                problems.push_back(where + s);
            }
            return;
        }
        const char* first = b->HasText() ? b->GetTextP() : nullptr;
        const char* second = b->HasText2() ? b->GetTextP2() : nullptr;
        if (b->HasLanguageToken()) {
            first = EngLanguagesGetString(b->GetLanguageToken(), 0);
            int subs = 0;
            EngLanguagesGetTokenNumAndNumSubTextsForToken(b->GetLanguageToken(), &subs);
            second = subs > 1 ? EngLanguagesGetString(b->GetLanguageToken(), 1) : nullptr;
        }
        const std::string field = b->GetType() == MWIN_BUTTON_TEXT_EDIT ? b->TextEditGetShownText(nullptr) : "";
        if (b->GetType() == MWIN_BUTTON_TEXT_EDIT) first = field.c_str();
        // A slider's thumb runs the whole length of the control, over any
        // label drawn on it.
        if (b->GetType() == MWIN_BUTTON_HORZ_SCROLLBAR) {
            if (first && std::strspn(first, " ") < std::strlen(first))
                problems.push_back(where + " slider's thumb runs over its label \"" + first + "\"");
            return;
        }
        Dimension box = *b->GetActualArea();
        // The check box is drawn over the end of the text's room.
        if (b->GetType() == MWIN_BUTTON_CHECKBOX) box.w -= b->CheckboxRoom();
        if (!second) {
            AddText(Text(where, b, first, box, !Label(b)));
            return;
        }
        box.h /= 2;
        AddText(Text(where, b, first, box, !Label(b)));
        box.y += box.h;
        AddText(Text(where, b, second, box, !Label(b)));
    }
    void ChoiceTexts(const std::string& where, MWinButton* b) {
        if (b->ChoiceIsUsingArrows()) {
            AddText(Text(where, b, b->HasText() ? b->GetTextP() : nullptr, b->ChoiceArrowsTextRoom(), true));
            return;
        }
        const int n = b->ChoiceGetNumItems();
        const float scale = b->ChoiceItemsScale();
        // The boxes of each row, to find a sliver among its neighbours.
        std::map<float, int> in_row;
        for (int i = 0; i < n; i++) in_row[ItemArea(b, i).y]++;
        for (int i = 0; i < n; i++) {
            // A copy: an item's text may be a buffer the next item's text
            // (asked for again by the widths) writes over.
            const char* text = b->ChoiceGetItemText(i);
            const std::string item = text ? text : "";
            const Dimension box = ItemArea(b, i);
            // A box narrower than half its row's mean is a sliver beside
            // its neighbours.
            if (!b->ChoiceHasWideSelection() && box.w < b->GetActualArea()->w / in_row[box.y] / 2)
                problems.push_back(where + " box of \"" + item + "\" " + std::to_string((int)box.w) +
                                   " wide");
            // With a wider chosen box an item is narrowest when another is chosen.
            const int other = b->ChoiceHasWideSelection() && n > 1 && i == b->ChoiceGetSel() ? (i + 1) % n : i;
            Drawn d = Text(where, b, item.c_str(), {box.x, box.y, b->ChoiceGetItemWidth(other), box.h}, true);
            d.align = MWIN_ALIGN_CENTRE;
            d.margin = b->ChoiceTextMargin();
            d.sx *= scale;
            d.sy *= scale;
            AddText(d);
        }
    }
    void PanelTexts(const std::string& where, MWinButton* b) {
        for (int i = 0; i < b->PanelGetNumEntries(); i++) {
            const std::string shown = b->PanelGetShownStringForItem(i);
            if (shown != b->PanelGetSelStringForItem(i) && !MayShorten(where))
                problems.push_back(where + " text \"" + b->PanelGetSelStringForItem(i) + "\" shortened to \"" +
                                   shown + "\"");
            // Rows out of sight are measured in the first row's place.
            Dimension area;
            if (!b->PanelGetItemTextArea(i, &area) && !b->PanelGetItemTextArea((int)b->PanelGetDisplayPos(), &area))
                continue;
            Drawn d = Text(where, b, shown.c_str(), area, false);
            d.margin = 0;
            d.cropped = true;
            d.row = i;
            // A row out of sight, or cut at the list's foot.
            const Dimension& a = *b->GetActualArea();
            d.out_of_sight = !b->PanelGetItemTextArea(i, &area);
            d.faint_allowed |= d.out_of_sight || area.y + area.h > a.y + a.h + 0.5f;
            AddText(d);
        }
    }
    void ListTexts(const std::string& where, MWinButton* b) {
        Dimension box = *b->GetActualArea();
        box.w -= b->ListArrowRoom();
        for (int i = 0; i < b->ListGetNumEntries(); i++) {
            Drawn d = Text(where, b, b->ListGetItemText(i), box, true);
            // Only the chosen item shows on the closed list.
            d.faint_allowed |= i != b->ListGetPos();
            AddText(d);
        }
    }
    void OpenListTexts(const std::string& where, MWinButton* b) {
        MWinLayoutSettings* ls = b->GetLayoutSettings();
        Dimension row;
        for (int i = 0; i < b->ListGetNumEntries(); i++)
            if (b->ListGetOpenRowArea(i, &row)) {
                Drawn d = Text(where + " open, row " + std::to_string(i), b, b->ListGetItemText(i), row, true);
                d.margin = ls ? ls->F(MWIN_LS_TEXT_MARGIN) : d.margin;
                AddText(d);
            }
    }
    void TableTexts(const std::string& where, MWinTabPanel* t) {
        Vector2d base = {1, 1};
        t->UpdateTextFontColourAndScale();
        if (EngFont* font = t->GetTextFont()) font->GetScale(&base.x, &base.y);
        Dimension cell;
        for (int c = 0; c < t->GetNumColumns(); c++) {
            const MWinTabPanelColumn* column = t->GetColumn(c);
            auto add = [&](int row) {
                Drawn d = Text(where + (row < 0 ? " heading" : " row " + std::to_string(row)), t,
                               t->GetEntryString(row, c), cell, true);
                const Vector2d s = t->GetCellTextScale(row, c, base);
                d.sx = s.x;
                d.sy = s.y;
                // The headings at the table's own size: a heading that
                // cannot fit gets its column's room, not smaller letters.
                if (row < 0 && (s.x < base.x * 0.995f || s.y < base.y * 0.995f)) {
                    char at[160];
                    Drawn whole = d;
                    whole.sx = base.x;
                    whole.sy = base.y;
                    std::snprintf(at, sizeof(at), " drawn at %.2f x %.2f, its table's size %.2f x %.2f (%.1f wide in %.1f)",
                                  s.x, s.y, base.x, base.y, Width(whole), FitRoom(whole));
                    problems.push_back(d.where + " text \"" + d.text + "\"" + at);
                }
                d.margin = t->GetCellTextMargin();
                d.cropped = true;
                // The headings drawn at one size, and the rows at one size.
                d.alike = where + (row < 0 ? " headings" : " rows");
                if (column && column->align >= 0) d.align = (MWinTextAlign)column->align;
                AddText(d);
            };
            if (t->GetTitleCellArea(c, &cell)) add(-1);
            for (int r = t->GetFirstDisplayedRow(); r >= 0 && r <= t->GetLastDisplayedRow(); r++)
                if (t->GetEntryDisplayedArea(r, c, &cell)) add(r);
            const char* heading = t->GetEntryString(-1, c);
            if (column && heading && std::strcmp(heading, "Name") == 0) NameColumnRoom(where, t, c, base);
        }
    }
    // A table's names column holds a name of twelve letters of average
    // width whole, between its lines: only names truly long end in "...".
    void NameColumnRoom(const std::string& where, MWinTabPanel* t, int c, const Vector2d& base) {
        static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        EngFont* font = t->GetTextFont();
        if (!font) return;
        float was_x = 1, was_y = 1;
        font->GetScale(&was_x, &was_y);
        const Vector2d s = t->GetCellTextScale(0, c, base);
        font->SetScale(s.x, s.y);
        const float name = font->GetStringWidth(kLetters) * 12 / (sizeof(kLetters) - 1);
        font->SetScale(was_x, was_y);
        const float room = t->GetColumn(c)->width - 2 * t->GetCellTextMargin();
        if (room >= name) return;
        char s_[160];
        std::snprintf(s_, sizeof(s_), " names column holds %.1f units of text, less than a name of 12 letters (%.1f)",
                      room, name);
        problems.push_back(where + s_);
    }
    // A graph's labels: its top and foot values left of the plot, its first
    // and last dates under it, each where the graph puts it (across: from
    // its left end, its middle or its right end; up and down: its top, its
    // middle or its foot at the point).
    void GraphTexts(const std::string& where, MWinGraph* g) {
        g->UpdateTextFontColourAndScale();
        static const char kAlign[4][2] = {{2, 1}, {2, 2}, {1, 0}, {1, 0}};
        for (int i = 0; i < 4; i++) {
            const char* text = g->GetText(i);
            if (!text || !*text) continue;
            Drawn d = Text(where + " label " + std::to_string(i), g, text, {0, 0, 0, 0}, false);
            const float w = Width(d), h = Height(d);
            const Vector2d at = *g->GetTextPos(i);
            const float x = at.x - (kAlign[i][0] == 1 ? w / 2 : kAlign[i][0] == 2 ? w : 0);
            const float baseline = kAlign[i][1] == 2 ? at.y : kAlign[i][1] == 1 ? at.y + h / 2 : at.y + h;
            d.box = {x - kPadding, baseline - h, w + 2 * kPadding, h * 1.25f};
            d.align = MWIN_ALIGN_CENTRE;
            d.margin = kPadding;
            AddText(d);
        }
    }
    void ControlTexts(const std::string& where, MWinButton* b) {
        switch (b->GetType()) {
            case MWIN_BUTTON_PUSH:
            case MWIN_BUTTON_STATIC_TEXT:
            case MWIN_BUTTON_CHECKBOX:
            case MWIN_BUTTON_TEXT_EDIT:
            case MWIN_BUTTON_HORZ_SCROLLBAR: ButtonTexts(where, b); return;
            case MWIN_BUTTON_CHOICE: ChoiceTexts(where, b); return;
            case MWIN_BUTTON_PANEL: PanelTexts(where, b); return;
            case MWIN_BUTTON_LIST: ListTexts(where, b); return;
            case MWIN_BUTTON_TAB_PANEL: TableTexts(where, static_cast<MWinTabPanel*>(b)); return;
            case MWIN_BUTTON_GRAPH: GraphTexts(where, static_cast<MWinGraph*>(b)); return;
            default: return;
        }
    }

    // ---- what is checked of each text ----

    // The text's width at its font's scale, and the room the toolkit fits it
    // into (a wider text is drawn smaller).
    static float Width(const Drawn& d) {
        EngFont* font = d.control->GetTextFont();
        if (!font) return 0;
        float sx = 1, sy = 1;
        font->GetScale(&sx, &sy);
        font->SetScale(d.sx, d.sy);
        const float w = font->GetStringWidth(d.text.c_str());
        font->SetScale(sx, sy);
        return w;
    }
    static float Height(const Drawn& d) {
        EngFont* font = d.control->GetTextFont();
        if (!font) return 0;
        float sx = 1, sy = 1;
        font->GetScale(&sx, &sy);
        font->SetScale(d.sx, d.sy);
        const float h = font->GetFontHeight(1);
        font->SetScale(sx, sy);
        return h;
    }
    static float FitRoom(const Drawn& d) {
        return d.align == MWIN_ALIGN_CENTRE ? d.box.w - 2 * d.margin : d.box.w - d.margin;
    }
    // The text's place: its width across, its font's height up and down.
    static Dimension Place(const Drawn& d) {
        const float w = std::min(Width(d), FitRoom(d)), h = Height(d);
        float x = d.box.x + d.margin;
        if (d.align == MWIN_ALIGN_CENTRE) x = d.box.x + d.box.w / 2 - w / 2;
        if (d.align == MWIN_ALIGN_RIGHT) x = d.box.x + d.box.w - d.margin - w;
        return {x, d.box.y + d.box.h / 2 - h / 2, w, h};
    }
    void CheckSize(const Drawn& d) {
        const float w = Width(d), room = FitRoom(d);
        char s[320];
        const std::string at = d.where + " text \"" + d.text + "\"";
        if (d.sx / d.sy < d.proportion * 0.995f) {
            std::snprintf(s, sizeof(s), " drawn at %.2f:1, its letters' own proportions %.2f:1", d.sx / d.sy,
                          d.proportion);
            problems.push_back(at + s);
        }
        // A text wider than its room is drawn smaller to fit, at its shape;
        // it may lose no more of its width than its style's own margin over
        // its letters' proportions (what squeezing it was allowed before).
        const float fit = w >= room && w > 0 ? room / w : 1.0f;
        if (fit < 1.0f && d.sx * fit / d.sy < d.proportion * 0.995f) {
            std::snprintf(s, sizeof(s), " %.1f wide in a room of %.1f: drawn at %.0f%% of its size to fit", w, room,
                          fit * 100);
            problems.push_back(at + s);
        }
        // On a back the text keeps clear of the box's sides.
        if (d.on_back) {
            const Dimension p = Place(d);
            const float left = p.x - d.box.x, right = d.box.x + d.box.w - (p.x + p.w);
            if (std::min(left, right) < kPadding - 0.05f) {
                std::snprintf(s, sizeof(s), " %.1f from its box's side (at least %.0f)", std::min(left, right),
                              kPadding);
                problems.push_back(at + s);
            }
        }
        const float h = Height(d);
        if (h > d.box.h + 0.5f) {
            std::snprintf(s, sizeof(s), " %.0f high in %.0f", h, d.box.h);
            problems.push_back(at + s);
        }
    }
    // A text drawn under another control: its letters (a descender, the end
    // of a line) are hidden where they run under it.
    void CheckUncovered(const Drawn& d, const std::vector<MWinButton*>& shown) {
        if (d.cropped) return;
        const Dimension p = Place(d);
        bool after = false;
        for (MWinButton* o : shown) {
            // Only what is drawn after the text, with a back of its own, hides it.
            after |= o == d.control;
            if (!after || o == d.control || Label(o)) continue;
            const Dimension& q = *o->GetActualArea();
            if (Overlap(p.x, p.w, q.x, q.w) > 0.5f && Overlap(p.y, p.h, q.y, q.h) > 0.5f)
                problems.push_back(d.where + " text \"" + d.text + "\" " + AreaText(p) + " runs under " + o->GetID() +
                                   " " + AreaText(q));
        }
    }
    // The most common luminance of an area's pixels, in steps of 1/100 (-1
    // for none).
    static double CommonestShade(const std::vector<vtest::Rgba>& px, int W, int x0, int x1, int y0, int y1) {
        std::vector<double> shades;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) shades.push_back(Luminance(px[(size_t)y * W + x]));
        return Commonest(shades);
    }
    static double Commonest(const std::vector<double>& shades) {
        std::vector<std::vector<double>> bins(101);
        for (double l : shades) bins[(size_t)std::lround(l * 100)].push_back(l);
        const auto most = std::max_element(bins.begin(), bins.end(),
                                           [](const auto& a, const auto& b) { return a.size() < b.size(); });
        if (most->empty()) return -1;
        std::nth_element(most->begin(), most->begin() + most->size() / 2, most->end());
        return (*most)[most->size() / 2];
    }
    // The text against what is drawn around it: in the band of its letters'
    // middle, the pixels most unlike the row's background (the row's middle
    // value) on the side of the text's colour. A letter's dark edge does not
    // stand for a light letter on a light ground.
    void CheckContrast(const Drawn& d, const std::vector<vtest::Rgba>& px, int W, int H) {
        if (d.faint_allowed) return;
        const Dimension p = d.placed ? d.box : Place(d);
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0, bx0 = 0, bx1 = 0, dummy = 0;
        EngWindowVirtualToPixels(p.x, p.y + p.h * 0.3f, &x0, &y0);
        EngWindowVirtualToPixels(p.x + p.w, p.y + p.h * 0.65f, &x1, &y1);
        // The ground beside the letters: within the padding, clear of the
        // box's rim.
        EngWindowVirtualToPixels(std::max(d.box.x + 2.5f, p.x - kPadding), 0, &bx0, &dummy);
        EngWindowVirtualToPixels(std::min(d.box.x + d.box.w - 2.5f, p.x + p.w + kPadding), 0, &bx1, &dummy);
        const int left = std::max(0, (int)x0), right = std::min(W, (int)x1), top = std::max(0, (int)y0),
                  bottom = std::min(H, (int)y1);
        const int bl = std::max(0, std::min(left, (int)bx0)), br = std::min(W, std::max(right, (int)bx1));
        if (right - left < 2 || bottom - top < 1) return;
        // The ground: beside the letters in their rows, or, where the text
        // fills its box, the shade most of the box shows across the letters'
        // width (in a narrow box the rows above and below the letters are
        // mostly its rim).
        float by0 = 0, by1 = 0;
        EngWindowVirtualToPixels(0, d.box.y, &dummy, &by0);
        EngWindowVirtualToPixels(0, d.box.y + d.box.h, &dummy, &by1);
        const double fallback = CommonestShade(px, W, left, right, std::max(0, (int)by0 + 2), std::min(H, (int)by1 - 2));
        const ColourRGBA& c = d.ink;
        const double ink = Luminance({(uint8_t)(c.r * 255), (uint8_t)(c.g * 255), (uint8_t)(c.b * 255), 255});
        std::vector<double> ratios;
        for (int y = top; y < bottom; y++) {
            std::vector<double> row;
            for (int x = bl; x < br; x++)
                if (x < left - 1 || x > right) row.push_back(Luminance(px[(size_t)y * W + x]));
            if (row.size() < 4 && fallback < 0) return;
            double back = fallback;
            if (row.size() >= 4) {
                std::nth_element(row.begin(), row.begin() + row.size() / 2, row.end());
                back = row[row.size() / 2];
            }
            for (int x = left; x < right; x++) {
                const double l = Luminance(px[(size_t)y * W + x]);
                ratios.push_back((l > back) == (ink > back) ? Contrast(l, back) : 1.0);
            }
        }
        // Not one stray pixel: the letters' strokes.
        const size_t k = ratios.size() / 50;
        if (ratios.size() <= k) return;
        std::nth_element(ratios.begin(), ratios.begin() + k, ratios.end(), std::greater<double>());
        if (ratios[k] < kLeastContrast) {
            char s[96];
            std::snprintf(s, sizeof(s), " contrast %.2f:1 (at least %.1f:1)", ratios[k], kLeastContrast);
            problems.push_back(d.where + " text \"" + d.text + "\"" + s);
        }
    }

    // ---- pictures and marks ----

    // The luminances of the pixels of an area of the 640 x 480 space, less
    // those of a hole in it.
    static std::vector<double> Shades(const std::vector<vtest::Rgba>& px, const Dimension& a,
                                      const Dimension* hole = nullptr) {
        const int W = eng_main_window_width, H = eng_main_window_height;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0, hx0 = 0, hy0 = 0, hx1 = -1, hy1 = -1;
        EngWindowVirtualToPixels(a.x, a.y, &x0, &y0);
        EngWindowVirtualToPixels(a.x + a.w, a.y + a.h, &x1, &y1);
        if (hole) {
            EngWindowVirtualToPixels(hole->x, hole->y, &hx0, &hy0);
            EngWindowVirtualToPixels(hole->x + hole->w, hole->y + hole->h, &hx1, &hy1);
        }
        std::vector<double> shades;
        for (int y = std::max(0, (int)y0); y < std::min(H, (int)y1); y++)
            for (int x = std::max(0, (int)x0); x < std::min(W, (int)x1); x++)
                if (!(x >= hx0 && x < hx1 && y >= hy0 && y < hy1)) shades.push_back(Luminance(px[(size_t)y * W + x]));
        return shades;
    }
    static Dimension Grown(const Dimension& a, float by) { return {a.x - by, a.y - by, a.w + 2 * by, a.h + 2 * by}; }
    // A picture against its ground: the ground is the control's back as it
    // is drawn without the picture (the shade most of it shows), the
    // picture's parts the pixels least like it once the picture is drawn over
    // it (not one stray pixel: the most unlike fiftieth).
    void CheckFigure(const std::string& where, MWinButton* b, const std::vector<vtest::Rgba>& px) {
        const MWinPictureData shown = *b->GetPicture();
        if (shown.mode < 3 || !shown.texture) return;
        const Dimension inside = Grown(*b->GetActualArea(), -kPadding);
        b->PictureReset();
        const double ground = Commonest(Shades(Frame(&frames[kScratch]), inside));
        b->PictureAttachTextureToButton(shown.texture, (char)(shown.mode - 3));
        const std::vector<double> shades = Shades(px, inside);
        if (ground < 0 || shades.empty()) return;
        std::vector<double> ratios;
        for (double l : shades) ratios.push_back(Contrast(l, ground));
        const size_t k = ratios.size() / 50;
        std::nth_element(ratios.begin(), ratios.begin() + k, ratios.end(), std::greater<double>());
        if (ratios[k] < kLeastFigureContrast) {
            char s[96];
            std::snprintf(s, sizeof(s), " picture on its ground %.2f:1 (at least %.1f:1)", ratios[k],
                          kLeastFigureContrast);
            problems.push_back(where + s);
        }
    }
    // A mark's rim against the ground around it, each its middle shade (a
    // rim shaded from edge to edge has no one commonest shade).
    static double Middle(std::vector<double> shades) {
        if (shades.empty()) return -1;
        std::nth_element(shades.begin(), shades.begin() + shades.size() / 2, shades.end());
        return shades[shades.size() / 2];
    }
    void CheckMark(const std::string& where, const Mark& m, MWinButton* b, const std::vector<vtest::Rgba>& px) {
        const Dimension& a = *b->GetActualArea();
        const Dimension inner = Grown(a, -m.rim), outer = Grown(a, m.rim);
        const double rim = Middle(Shades(px, a, &inner)), around = Middle(Shades(px, outer, &a));
        if (rim < 0 || around < 0) return;
        if (Contrast(rim, around) < kLeastFigureContrast) {
            char s[96];
            std::snprintf(s, sizeof(s), " rim on what lies around it %.2f:1 (at least %.1f:1)", Contrast(rim, around),
                          kLeastFigureContrast);
            problems.push_back(where + " (" + m.what + ")" + s);
        }
    }
    void CheckPictures(const std::string& screen, const std::vector<vtest::Rgba>& px) {
        for (MWinCollection* c = Mwin()->GetDesktop()->GetFirstCollection(); c; c = c->GetNext())
            for (MWinWindow* w = c->GetFirstWindow(); w; w = w->GetNext())
                for (MWinButton* b = w->GetFirstButton(); b; b = b->GetNext()) {
                    if (!b->IsShown() || (popup_on && c != Mwin()->PopupGetCollection())) continue;
                    const std::string where = screen + " " + c->GetID() + "/" + b->GetID();
                    for (const Figure& f : kFigures)
                        if (std::strcmp(f.control, b->GetID()) == 0) CheckFigure(where, b, px);
                    for (const Mark& m : kMarks)
                        if (std::strcmp(m.control, b->GetID()) == 0) CheckMark(where, m, b, px);
                }
    }

    // The panel the options screen draws its page's preview of the table in
    // (the boards', cameras' and lights' pages): the program shows those
    // pages as screens of their own only in play, with the panel hidden.
    static bool HoldsPreview(MWinButton* b) { return std::strcmp(b->GetID(), "RenderBg") == 0; }
    // A box shows what it holds: a box drawn with no control on it and
    // nothing drawn inside it (its inside one shade, within the room a text
    // keeps from its frame) is a stray frame on the screen. A rule a few
    // units thin is a divider, not a box.
    void CheckEmptyBoxes(const std::string& screen, const std::vector<vtest::Rgba>& px) {
        if (popup_on) return;
        for (MWinButton* b : screen_controls) {
            const Dimension& a = *b->GetActualArea();
            if (!Box(b) || a.w < 12 || a.h < 12 || b->GetPicture()->texture || HoldsPreview(b)) continue;
            if (std::any_of(screen_controls.begin(), screen_controls.end(),
                            [&](MWinButton* o) { return o != b && Inside(o, b); }))
                continue;
            const std::vector<double> shades = Shades(px, Grown(a, -kPadding));
            if (shades.empty()) continue;
            const double ground = Commonest(shades);
            const auto differ = std::count_if(shades.begin(), shades.end(),
                                              [&](double l) { return Contrast(l, ground) > 1.25; });
            if ((size_t)differ * 200 < shades.size())
                problems.push_back(screen + " " + b->GetParent()->GetCollection()->GetID() + "/" + b->GetID() +
                                   " an empty box " + AreaText(a));
        }
    }

    // A control's framed back is drawn whole: corners drawn where the sides
    // between them are not (a rim cut away with only its rounded corners
    // left) are stray marks on the screen. Each left corner and the middle
    // of the left and top sides is read in the frame without letters, about
    // the area's edge and as far out as a rim reaches, against the ground
    // further in.
    void CheckCornersWithoutSides(const std::string& screen, const std::vector<vtest::Rgba>& bare, int W, int H) {
        auto shade = [&](int x, int y) {
            return Luminance(bare[(size_t)std::clamp(y, 0, H - 1) * W + std::clamp(x, 0, W - 1)]);
        };
        // The most a 7 x 7 patch about (x, y) stands out from the ground at
        // (gx, gy).
        auto mark = [&](int x, int y, int gx, int gy) {
            const double ground = shade(gx, gy);
            double most = 1;
            for (int dy = -3; dy <= 3; dy++)
                for (int dx = -3; dx <= 3; dx++) most = std::max(most, Contrast(shade(x + dx, y + dy), ground));
            return most;
        };
        for (MWinButton* b : screen_controls) {
            if (Label(b) || b->GetType() == MWIN_BUTTON_TAB_PANEL) continue;
            const PixelBox p = ToPixels(*b->GetActualArea(), W, H);
            if (p.x1 - p.x0 < 40 || p.y1 - p.y0 < 40) continue;
            const int in = 10, mx = (p.x0 + p.x1) / 2, my = (p.y0 + p.y1) / 2;
            // A side: from the room a rim reaches out past the area to a few
            // pixels in.
            double left = 1, top = 1;
            for (int d = -in; d <= 3; d += 3) {
                left = std::max(left, mark(p.x0 + d, my, p.x0 + in + 3, my));
                top = std::max(top, mark(mx, p.y0 + d, mx, p.y0 + in + 3));
            }
            const std::pair<int, int> corners[] = {{p.x0, p.y0}, {p.x0, p.y1 - 1}};
            for (const auto& [x, y] : corners) {
                const double corner = mark(x, y, x + in, y < my ? y + in : y - in);
                if (corner < 1.5 || std::max(left, top) > 1.15) continue;
                char s[200];
                std::snprintf(s, sizeof(s), " a mark at its corner (%d, %d) standing out %.2f:1, its sides not drawn "
                                            "(%.2f:1 and %.2f:1)", x, y, corner, left, top);
                problems.push_back(screen + " " + b->GetParent()->GetCollection()->GetID() + "/" + b->GetID() + s);
            }
        }
    }

    // The play time, score and menu button over the table in play, at full
    // strength and at the player's first transparency.
    void CheckOverlay(const std::string& name) {
        // The deal landed, and the game goes on from a minute and a quarter
        // of play, as a continued game does: the play time shows.
        for (int i = 0; i < 2000 && game->GetAnim()->IsOn(); i++) game->Tick();
        game->GetUser()->GetGameOptionsForCurrentGame()->play_time = 754;
        game->GetGameTime()->GameBeingContinued();
        UserInfo& info = game->GetUser()->info;
        const float first = info.panel_level;
        for (float level : {1.0f, first}) {
            info.panel_level = level;
            game->GetMisc()->TurnOnMenuButton(1);
            game->Tick();
            const std::vector<vtest::Rgba>& px = Frame(&frames[kShown]);
            char at[32];
            std::snprintf(at, sizeof(at), " at strength %.2f", level);
            Shoot(name + at, px);
            MiscPanel panels[MISC_MAX_PANELS];
            std::vector<Drawn> texts;
            const int n = game->GetMisc()->GetPanels(panels);
            for (int i = 0; i < n; i++)
                texts.push_back(OverlayText(panels[i].text, {panels[i].box_x, panels[i].box_y, 60, 20}, level));
            // The menu button in the top right corner.
            const int token = EngLanguagesGetTokenNumForToken("Game_MenuButton");
            texts.push_back(OverlayText(token >= 0 ? EngLanguagesGetString(token) : "", {580, 0, 60, 20}, level));
            if (n < 2 || panels[0].text.empty()) problems.push_back("[" + name + "] no play time shown");
            for (Drawn& d : texts) {
                if (d.text.empty()) continue;
                d.where = "[" + name + "] Table/Overlay" + at;
                CheckContrast(d, px, eng_main_window_width, eng_main_window_height);
            }
        }
        info.panel_level = first;
    }
    Drawn OverlayText(const std::string& text, const Dimension& box, float level) {
        Drawn d{"", text, nullptr, box, MWIN_ALIGN_CENTRE, 0, true, 1, 1, kStandardProportion, false};
        d.placed = true;
        d.ink = {0.7f, 0.6f, 0.4f, level};
        d.faint_allowed = FaintByDesign("Table", "Overlay", d.ink);
        return d;
    }

    // ---- what the eye sees: the letters' ink against their box's frame ----

    // The pixels of a unit of the 640 x 480 space.
    static float PixelsPerUnit() {
        float x0 = 0, x1 = 0, y = 0;
        EngWindowVirtualToPixels(0, 0, &x0, &y);
        EngWindowVirtualToPixels(1, 0, &x1, &y);
        return x1 - x0;
    }
    static int Differ(const vtest::Rgba& a, const vtest::Rgba& b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    // A frame drawn with every letter of the toolkit's fonts left out: their
    // letter sheets are made clear for the one frame, then put back.
    const std::vector<vtest::Rgba>& FrameWithoutLetters(std::vector<vtest::Rgba>* into, bool table_only = false) {
        std::set<EngFont*> fonts;
        for (int n = MWIN_FONT_NUM_DEFAULT; n < 64; n++)
            if (EngFont* f = Mwin()->GetFont(n)) fonts.insert(f);
        for (const Drawn& d : drawn)
            if (EngFont* f = d.control ? d.control->GetTextFont() : nullptr) fonts.insert(f);
        if (game->GetFont()) fonts.insert(game->GetFont());  // the tutorial's box over the table
        // The sheets' letters wait in buffers kept for every such frame
        // rather than made anew for each.
        struct Sheet {
            unsigned id;
            int size, channels;
            size_t bytes;  // its buffer in sheet_bytes
        };
        std::vector<Sheet> sheets;
        EngQuadBatchFlush();
        for (EngFont* f : fonts)
            for (int s = 0; f->IsCreated() && s < f->GetNumSheets(); s++) {
                Sheet sh{f->GetSheetTexture(s), f->GetSheetSize(), f->HasTwoChannels() ? 2 : 1, sheets.size()};
                if (!sh.id || sh.size <= 0) continue;
                if (sheet_bytes.size() <= sh.bytes) sheet_bytes.emplace_back();
                std::vector<unsigned char>& bytes = sheet_bytes[sh.bytes];
                bytes.resize((size_t)sh.size * sh.size * sh.channels);
                const GLenum format = sh.channels == 2 ? GL_LUMINANCE_ALPHA : GL_ALPHA;
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glBindTexture(GL_TEXTURE_2D, sh.id);
                glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, bytes.data());
                if (clear.size() < bytes.size()) clear.resize(bytes.size(), 0);
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, sh.size, sh.size, format, GL_UNSIGNED_BYTE, clear.data());
                sheets.push_back(sh);
            }
        glBindTexture(GL_TEXTURE_2D, 0);
        const std::vector<vtest::Rgba>& px = table_only ? TableFrame(into) : Frame(into);
        for (const Sheet& sh : sheets) {
            glBindTexture(GL_TEXTURE_2D, sh.id);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, sh.size, sh.size, sh.channels == 2 ? GL_LUMINANCE_ALPHA : GL_ALPHA,
                            GL_UNSIGNED_BYTE, sheet_bytes[sh.bytes].data());
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        return px;
    }
    // A window pixel rectangle, x1 and y1 past the last.
    struct PixelBox {
        int x0, y0, x1, y1;
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };
    static PixelBox ToPixels(const Dimension& a, int W, int H) {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        EngWindowVirtualToPixels(a.x, a.y, &x0, &y0);
        EngWindowVirtualToPixels(a.x + a.w, a.y + a.h, &x1, &y1);
        return {std::max(0, (int)std::lround(x0)), std::max(0, (int)std::lround(y0)),
                std::min(W, (int)std::lround(x1)), std::min(H, (int)std::lround(y1))};
    }
    // A letter's ink: a pixel the letters change by more than this (of 255).
    static constexpr int kInk = 48;
    // The box's frame: the first pixel out from the letters that is this
    // unlike the ground the letters stand on.
    static constexpr int kFrameStep = 28;
    // The letters' ink inside a text's box.
    static PixelBox Ink(const Drawn& d, const std::vector<vtest::Rgba>& px, const std::vector<vtest::Rgba>& bare,
                        int W, int H) {
        const PixelBox b = ToPixels(d.box, W, H);
        PixelBox ink{W, H, 0, 0};
        for (int y = b.y0; y < b.y1; y++)
            for (int x = b.x0; x < b.x1; x++)
                if (Differ(px[(size_t)y * W + x], bare[(size_t)y * W + x]) > kInk)
                    ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x + 1), std::max(ink.y1, y + 1)};
        return ink;
    }
    // From the letters out to the frame, in pixels, along one line of the
    // frame without letters: (x, y) steps by (dx, dy) from the ink's last
    // pixel until the picture is unlike the ground, or to the box's side.
    static int ToFrame(const std::vector<vtest::Rgba>& bare, int W, const vtest::Rgba& ground, int x, int y, int dx,
                       int dy, int limit) {
        int n = 0;
        for (; n < limit; n++) {
            x += dx;
            y += dy;
            if (Differ(bare[(size_t)y * W + x], ground) > kFrameStep) break;
        }
        return n;
    }
    static vtest::Rgba Median(std::vector<vtest::Rgba> c) {
        auto mid = [&](auto key) {
            std::vector<int> v;
            for (const vtest::Rgba& p : c) v.push_back(key(p));
            std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
            return (uint8_t)v[v.size() / 2];
        };
        return {mid([](const vtest::Rgba& p) { return p.r; }), mid([](const vtest::Rgba& p) { return p.g; }),
                mid([](const vtest::Rgba& p) { return p.b; }), 255};
    }
    // The room the eye sees between the letters and the frame of the box
    // they are drawn on, left and right, in the rows of the letters' middle.
    void CheckPaddingDrawn(const Drawn& d, const std::vector<vtest::Rgba>& px, const std::vector<vtest::Rgba>& bare,
                           int W, int H) {
        if (!d.on_back || d.under_popup || !d.control) return;
        const PixelBox ink = Ink(d, px, bare, W, H);
        if (ink.Empty() || ink.y1 - ink.y0 < 3) return;
        const PixelBox b = ToPixels(d.box, W, H);
        const int slack = 2;  // a frame drawn on the box's very edge
        int left = 1 << 20, right = 1 << 20;
        const int h = ink.y1 - ink.y0;
        // A field's caret (drawn 5.2 units wide) stands right after its
        // letters: the room is the caret's to the frame.
        const bool field = d.control->GetType() == MWIN_BUTTON_TEXT_EDIT;
        const int caret = (int)std::ceil(6 * PixelsPerUnit());
        for (int y = ink.y0 + h / 4; y < ink.y1 - h / 4; y++) {
            std::vector<vtest::Rgba> under;
            for (int x = ink.x0; x < ink.x1; x++) under.push_back(bare[(size_t)y * W + x]);
            const vtest::Rgba ground = Median(under);
            left = std::min(left, ToFrame(bare, W, ground, ink.x0, y, -1, 0, std::min(ink.x0 - b.x0 + slack, ink.x0)));
            const int reach = std::min(b.x1 - ink.x1 + slack, W - ink.x1);
            int r = ToFrame(bare, W, ground, ink.x1 - 1, y, 1, 0, reach);
            if (field && r <= 2) {
                int x = ink.x1 + r, end = std::min(x + caret, ink.x1 + reach);
                while (x < end && Differ(bare[(size_t)y * W + x], ground) > kFrameStep) x++;
                if (x < end) r = ToFrame(bare, W, ground, x - 1, y, 1, 0, ink.x1 + reach - x);
            }
            right = std::min(right, r);
        }
        const float least = kPadding * PixelsPerUnit();
        if (std::min(left, right) + 1 < std::floor(least)) {
            char s[160];
            std::snprintf(s, sizeof(s), " drawn %d px from its frame on the %s (at least %.0f units: %.1f px)",
                          std::min(left, right), left < right ? "left" : "right", kPadding, least);
            problems.push_back(d.where + " text \"" + d.text + "\"" + s);
        }
    }


    // ---- the room around the letters: below, above and beside them ----

    // From a pixel of the letters' ink out along (dx, dy) through the frame
    // without letters: the ground pixels passed before one unlike the
    // ground, or the window's edge (*hx, *hy: the pixel reached), -1 for
    // none within the limit.
    static int Out(const std::vector<vtest::Rgba>& bare, int W, int H, const vtest::Rgba& ground, int x, int y, int dx,
                   int dy, int limit, int* hx, int* hy) {
        for (int n = 0; n < limit; n++) {
            x += dx;
            y += dy;
            *hx = x;
            *hy = y;
            if (x < 0 || y < 0 || x >= W || y >= H || Differ(bare[(size_t)y * W + x], ground) > kFrameStep) return n;
        }
        return -1;
    }
    // A pixel of another control than the text's own and the panels it
    // stands on: the next control, not the text's frame.
    bool OfNeighbour(const Drawn& d, int x, int y, int W, int H) const {
        if (x < 0 || y < 0 || x >= W || y >= H) return false;
        float vx0 = 0, vy0 = 0, vx1 = 0, vy1 = 0;
        EngWindowPixelsToVirtual((float)x, (float)y, &vx0, &vy0);
        EngWindowPixelsToVirtual((float)x + 1, (float)y + 1, &vx1, &vy1);
        for (MWinButton* o : screen_controls) {
            if (o == d.control || Inside(d.control, o)) continue;
            const Dimension& q = *o->GetActualArea();
            if (Overlap(vx0, vx1 - vx0, q.x, q.w) > 0 && Overlap(vy0, vy1 - vy0, q.y, q.h) > 0) return true;
        }
        return false;
    }
    // The pixels of a unit of the 640 x 480 space, down the window.
    static float PixelsPerUnitDown() {
        float x = 0, y0 = 0, y1 = 0;
        EngWindowVirtualToPixels(0, 0, &x, &y0);
        EngWindowVirtualToPixels(0, 1, &x, &y1);
        return y1 - y0;
    }
    // A line a pixel or two thick across the ground from (x, y) along dy.
    static bool ThinLine(const std::vector<vtest::Rgba>& bare, int W, int H, const vtest::Rgba& ground, int x, int y,
                         int dy) {
        for (int k = 1; k <= 3; k++) {
            const int at = y + k * dy;
            if (at >= 0 && at < H && Differ(bare[(size_t)at * W + x], ground) <= kFrameStep) return true;
        }
        return false;
    }
    // The letters' ink keeps a unit from what is drawn below and above it (a
    // descender from the next control, a list's row line), a label the
    // padding from the picture of the control above it (a heading under the
    // control above), a unit from the next control beside a label, the
    // padding from the frame of the panel a label stands on (a table's column
    // line), and the padding from the window's edges.
    void CheckInkRoom(const Drawn& d, const std::vector<vtest::Rgba>& px, const std::vector<vtest::Rgba>& bare, int W,
                      int H) {
        if (d.under_popup || !d.control || d.out_of_sight) return;
        Dimension region = d.box;
        // A label's descenders may reach past its control's foot.
        if (!d.cropped && !d.on_back) region = {region.x, region.y - kApart, region.w, region.h + 2 * kApart};
        Drawn at = d;
        at.box = region;
        const PixelBox ink = Ink(at, px, bare, W, H);
        if (ink.Empty() || ink.y1 - ink.y0 < 3) return;
        const PixelBox r = ToPixels(region, W, H);
        const float apart_down = kApart * PixelsPerUnitDown(), apart = kApart * PixelsPerUnit();
        const float padding = kPadding * PixelsPerUnit(), padding_down = kPadding * PixelsPerUnitDown();
        char s[200];
        auto fault = [&](const char* what, int gap, float least, int x, int y) {
            std::snprintf(s, sizeof(s), " letters drawn %d px from %s at (%d,%d) (at least %.1f px)", gap, what, x, y,
                          least);
            problems.push_back(d.where + " text \"" + d.text + "\"" + s);
        };
        if (ink.x0 < padding || W - ink.x1 < padding || ink.y0 < padding_down || H - ink.y1 < padding_down) {
            const int gap = std::min({ink.x0, W - ink.x1, ink.y0, H - ink.y1});
            fault("the window's edge", gap, std::min(padding, padding_down), ink.x0, ink.y0);
            return;
        }
        // Above and below each column of letters, from the ground the
        // letters stand on (a letter drawn over the next control has none
        // of its ground under its end).
        std::vector<vtest::Rgba> under;
        for (int y = ink.y0 + (ink.y1 - ink.y0) / 4; y < ink.y1 - (ink.y1 - ink.y0) / 4; y++)
            for (int x = ink.x0; x < ink.x1; x++) under.push_back(bare[(size_t)y * W + x]);
        const vtest::Rgba text_ground = Median(under);
        int hx = 0, hy = 0;
        for (int x = ink.x0; x < ink.x1; x++) {
            int top = -1, bottom = -1;
            for (int y = r.y0; y < r.y1; y++)
                if (Differ(px[(size_t)y * W + x], bare[(size_t)y * W + x]) > kInk) {
                    if (top < 0) top = y;
                    bottom = y;
                }
            if (top < 0) continue;
            for (int dy : {1, -1}) {
                const int y = dy > 0 ? bottom : top;
                const int gap = Out(bare, W, H, text_ground, x, y - dy, 0, dy, (int)std::ceil(apart_down) + 1, &hx, &hy) - 1;
                // A text on a back of its own is measured against the next
                // control, not its own back's rim; a list's row against the
                // line under it (a thin line with its ground past it), not
                // the edge of the chosen row's mark.
                const bool own = hy >= r.y0 && hy < r.y1;
                if (d.cropped && own && !ThinLine(bare, W, H, text_ground, hx, hy, dy)) continue;
                if (d.on_back && !d.cropped && (own || !OfNeighbour(d, hx, hy, W, H))) continue;
                if (gap >= -1 && gap < apart_down) {
                    fault(dy > 0 ? "what is drawn below them" : "what is drawn above them", std::max(gap, 0), apart_down, hx, hy);
                    return;
                }
            }
        }
        // The picture of the next control above or below, however like the
        // letters' ground its rim is (a slider's dark rim on a dark panel).
        for (MWinButton* o : screen_controls) {
            if (o == d.control || Label(o) || Inside(d.control, o)) continue;
            const Dimension& q = *o->GetActualArea();
            const float mid = d.box.y + d.box.h / 2;
            if ((q.y < mid && q.y + q.h > mid) || Overlap(q.x, q.w, d.box.x, d.box.w) <= 0 ||
                Overlap(q.y, q.h, d.box.y, d.box.h) < -8)
                continue;
            const PixelBox v = DrawnAreaOf(o, W, H);
            if (v.Empty() || std::min(ink.x1, v.x1) <= std::max(ink.x0, v.x0)) continue;
            const int gap = q.y >= mid ? v.y0 - ink.y1 : ink.y0 - v.y1;
            // A heading keeps from the control above it the room a text
            // keeps from its box: a unit reads as the two touching.
            const float least = q.y < mid && !d.on_back && !d.cropped ? padding_down : apart_down;
            if (gap < least) {
                fault((std::string(q.y >= mid ? "the picture of " : "the picture above them of ") + o->GetID()).c_str(),
                      std::max(gap, 0), least, ink.x0, q.y >= mid ? v.y0 : v.y1);
                return;
            }
        }
        // Beside a label: its panel's frame, or the next control.
        if (d.on_back || d.cropped) return;
        const int h = ink.y1 - ink.y0;
        for (int y = ink.y0 + h / 4; y < ink.y1 - h / 4; y++) {
            under.clear();
            for (int x = ink.x0; x < ink.x1; x++) under.push_back(bare[(size_t)y * W + x]);
            const vtest::Rgba ground = Median(under);
            for (int dx : {-1, 1}) {
                const int gap = Out(bare, W, H, ground, dx < 0 ? ink.x0 : ink.x1 - 1, y, dx, 0, (int)std::ceil(padding),
                                    &hx, &hy);
                if (gap < 0) continue;
                const bool neighbour = OfNeighbour(d, hx, hy, W, H);
                if (neighbour ? gap < apart : gap + 1 < padding) {
                    fault(neighbour ? "the next control" : "its panel's frame", gap, neighbour ? apart : padding, hx,
                          hy);
                    return;
                }
            }
        }
    }
    // The size a text is drawn at once fitted into its room.
    static float DrawnSize(const Drawn& d) {
        const float w = Width(d), room = FitRoom(d);
        return d.sy * (w > room && w > 0 ? room / w : 1.0f);
    }
    // Texts the eye compares are drawn at one size: the headings of a table,
    // and a control's text wherever its screen is opened from (the menu,
    // play).
    void CheckAlike() {
        std::map<std::string, const Drawn*> largest;
        for (const Drawn& d : drawn)
            if (!d.alike.empty() && (!largest[d.alike] || DrawnSize(d) > DrawnSize(*largest[d.alike])))
                largest[d.alike] = &d;
        char s[200];
        for (const Drawn& d : drawn) {
            if (d.alike.empty() || DrawnSize(d) >= DrawnSize(*largest[d.alike]) * 0.97f) continue;
            const Drawn& big = *largest[d.alike];
            std::snprintf(s, sizeof(s), " drawn at %.0f%% of the size of \"%s\" beside it",
                          100 * DrawnSize(d) / DrawnSize(big), big.text.c_str());
            problems.push_back(d.where + " text \"" + d.text + "\"" + s);
        }
        // A control's text at the size it was drawn at elsewhere (a screen
        // opened from the menu and from play; a table's headings in each of
        // the lists it shows).
        for (const Drawn& d : drawn) {
            if (!d.control || (d.cropped && d.alike.empty())) continue;
            // The same control: its id, its height and its place across.
            const Dimension& a = *d.control->GetActualArea();
            const std::string key = d.where.substr(d.where.find(']') + 2) + " " + std::to_string((int)std::lround(a.h)) +
                                    " high at x " + std::to_string((int)std::lround(a.x)) + " \"" + d.text + "\"";
            auto it = sizes.find(key);
            if (it == sizes.end()) {
                sizes[key] = {DrawnSize(d), d.where};
                continue;
            }
            const float then = it->second.first, now = DrawnSize(d);
            if (std::fabs(now - then) > 0.03f * std::max(now, then)) {
                std::snprintf(s, sizeof(s), " drawn at %.0f%% of its size at ", 100 * now / then);
                problems.push_back(d.where + " text \"" + d.text + "\"" + s + it->second.second);
            }
        }
    }

    // Labels stacked in one column, as wide and as high as each other at one
    // scale (the counts and the percentages beside the statistics' pie), are
    // texts of one kind the eye compares: drawn at one size.
    void MarkColumnsAlike() {
        for (Drawn& d : drawn) {
            if (!d.alike.empty() || !d.control || d.cropped || d.under_popup || !Label(d.control) ||
                d.control->GetType() != MWIN_BUTTON_PUSH || d.control->IsMultiline())
                continue;
            const Dimension& a = *d.control->GetActualArea();
            char key[200];
            std::snprintf(key, sizeof(key), " %p column at x %.1f, %.1f x %.1f, scale %.3f x %.3f",
                          (void*)d.control->GetParent(), a.x, a.w, a.h, d.sx, d.sy);
            d.alike = d.where.substr(0, d.where.find(']') + 1) + key;
        }
    }

    // ---- a choice's items beside the labels of their page, and the
    // chosen item's mark ----

    // How much letters brighten what they are drawn over at a pixel: the
    // most any channel rises. A letter's light rises by its coverage; its
    // shadow only darkens the ground and is no part of it.
    static int Rise(const vtest::Rgba& p, const vtest::Rgba& ground) {
        return std::max({p.r - ground.r, p.g - ground.g, p.b - ground.b});
    }
    // The letters in a pixel box, as the eye takes their outline: every
    // pixel they brighten by at least half the most they brighten any (the
    // same edge whatever their strength and their ground). Empty for none.
    static PixelBox HalfInk(const PixelBox& b, const std::vector<vtest::Rgba>& px, int pw,
                            const std::vector<vtest::Rgba>* bare, int bw, int ox, int oy) {
        auto rise = [&](int x, int y) {
            const vtest::Rgba ground = bare ? (*bare)[(size_t)y * bw + x] : vtest::Rgba{0, 0, 0, 255};
            return Rise(px[(size_t)(y - oy) * pw + (x - ox)], ground);
        };
        int most = 0;
        for (int y = b.y0; y < b.y1; y++)
            for (int x = b.x0; x < b.x1; x++) most = std::max(most, rise(x, y));
        PixelBox ink{b.x1, b.y1, b.x0, b.y0};
        if (most < kInk) return {0, 0, 0, 0};
        for (int y = b.y0; y < b.y1; y++)
            for (int x = b.x0; x < b.x1; x++)
                if (2 * rise(x, y) >= most)
                    ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x + 1), std::max(ink.y1, y + 1)};
        return ink;
    }
    // A text's letters drawn alone by its control's font at the control's
    // own scale (what its screen gives it), white at full strength over
    // black: their width and height in pixels. Kept for the window's size.
    PixelBox ReferenceInk(MWinButton* b, const std::string& text) {
        EngFont* font = b->GetTextFont();
        if (!font) return {0, 0, 0, 0};
        b->UpdateTextFontColourAndScale();
        float sx = 1, sy = 1;
        font->GetScale(&sx, &sy);
        char key[96];
        std::snprintf(key, sizeof(key), "%d %.4f %.4f ", b->GetFontNum(), sx, sy);
        auto it = references.find(key + text);
        if (it != references.end()) return it->second;
        static MWin* mwin;
        static int font_num;
        static const char* letters;
        mwin = Mwin();
        font_num = b->GetFontNum();
        letters = text.c_str();
        ColourRGBA colour;
        font->GetColour(&colour);
        font->SetColour(1, 1, 1, 1);
        const int W = eng_main_window_width, H = eng_main_window_height;
        const PixelBox room = ToPixels({0, 120, 640, 240}, W, H);
        gl->BeginFrame(0, 0, 0);
        Mwin()->RenderAlone([] { mwin->RenderText(font_num, MWIN_ALIGN_CENTRE, 0, 0, 120, 640, 240, nullptr, letters, 0, 1, 0); });
        std::vector<vtest::Rgba>& shot = frames[kScratch];
        gl->ReadPixelsInto(room.x0, room.y0, room.x1 - room.x0, room.y1 - room.y0, &shot);
        gl->EndFrame();
        font->SetColour(&colour);
        const PixelBox ink = HalfInk(room, shot, room.x1 - room.x0, nullptr, 0, room.x0, room.y0);
        return references[key + text] = ink;
    }
    // The size a text's letters are drawn at, on the pixels, against the
    // size its own scale draws them at alone (1 for as its screen gives
    // it; -1 where nothing clear is drawn to measure).
    float DrawnScale(const Drawn& d, const std::vector<vtest::Rgba>& px, const std::vector<vtest::Rgba>& bare, int W,
                     int H) {
        Dimension region = d.box;
        // A label's descenders may reach past its control's foot.
        if (!d.on_back) region = {region.x, region.y - kApart, region.w, region.h + 2 * kApart};
        const PixelBox ink = HalfInk(ToPixels(region, W, H), px, W, &bare, W, 0, 0);
        const PixelBox ref = ReferenceInk(d.control, d.text);
        if (ink.Empty() || ref.Empty()) return -1;
        return float((ink.x1 - ink.x0) + (ink.y1 - ink.y0)) / float((ref.x1 - ref.x0) + (ref.y1 - ref.y0));
    }
    // A choice's items are drawn at the size their screen gives them, as
    // its labels beside them are (measured the same way, on the same
    // pixels): a choice too narrow for its items' names draws them smaller,
    // and a player reads them at a glance beside the labels only when they
    // are near the size their screen gives them.
    void CheckChoiceItemSizes(const std::vector<vtest::Rgba>& px, const std::vector<vtest::Rgba>& bare, int W, int H) {
        struct Sum {
            float scales = 0;
            int n = 0;
        };
        // The labels' size is the middle one of theirs: a label in a column
        // of close rows may catch a neighbour's letters in its measure, and
        // a few such would make the page's labels seem larger than they are.
        std::map<MWinWindow*, std::vector<float>> labels;
        std::map<MWinButton*, Sum> items;
        std::map<MWinButton*, std::string> where;
        for (const Drawn& d : drawn) {
            if (!d.control || d.under_popup || d.cropped || d.placed) continue;
            const bool item = d.control->GetType() == MWIN_BUTTON_CHOICE && !d.control->ChoiceIsUsingArrows();
            const bool label = !item && Label(d.control) && (d.control->GetType() == MWIN_BUTTON_PUSH ||
                                                             d.control->GetType() == MWIN_BUTTON_STATIC_TEXT);
            if (!item && !label) continue;
            const float scale = DrawnScale(d, px, bare, W, H);
            if (scale <= 0) continue;
            if (!item) {
                labels[d.control->GetParent()].push_back(scale);
                continue;
            }
            items[d.control].scales += scale;
            items[d.control].n++;
            where[d.control] = d.where;
        }
        for (const auto& [choice, sum] : items) {
            std::vector<float>& page = labels[choice->GetParent()];
            std::sort(page.begin(), page.end());
            const size_t m = page.size() / 2;
            const float label = page.empty() ? 1.0f : page.size() % 2 ? page[m] : (page[m - 1] + page[m]) / 2;
            const float item = sum.scales / sum.n;
            if (item >= kLeastItemSize * label) continue;
            char s[160];
            std::snprintf(s, sizeof(s), " items drawn at %.0f%% of the size their screen gives them, its labels at %.0f%%",
                          100 * item, 100 * label);
            problems.push_back(where[choice] + s);
        }
    }
    // The box of the chosen mark a text stands on: a choice's chosen item's,
    // a list's chosen row's (false for a text on no mark).
    static bool ChosenMark(const Drawn& d, Dimension* mark) {
        MWinButton* b = d.control;
        if (!b || d.under_popup) return false;
        if (b->GetType() == MWIN_BUTTON_CHOICE && !b->ChoiceIsUsingArrows()) {
            const int sel = b->ChoiceGetSel();
            if (sel < 0) return false;
            const Dimension chosen = ItemArea(b, sel);
            *mark = d.box;
            return std::fabs(d.box.x - chosen.x) <= 0.1f && std::fabs(d.box.y - chosen.y) <= 0.1f;
        }
        if (b->GetType() != MWIN_BUTTON_PANEL || d.row < 0 || d.out_of_sight) return false;
        const MWinPanelData* p = b->GetPanel();
        const bool chosen = p->show_selection && (p->multi && p->selected ? b->PanelIsItemSelected(d.row) != 0
                                                                           : d.row == p->position);
        return chosen && b->PanelGetNthItemsDimension(d.row, mark);
    }
    // The chosen item's or row's letters keep the padding from the edges of
    // the mark they stand on (the first pixel out from them unlike their
    // ground), left and right, in the rows of the letters' middle.
    void CheckChosenMarkRoom(const std::vector<vtest::Rgba>& px, const std::vector<vtest::Rgba>& bare, int W, int H) {
        for (const Drawn& d : drawn) {
            Dimension mark;
            if (!ChosenMark(d, &mark)) continue;
            const PixelBox ink = Ink(d, px, bare, W, H), box = ToPixels(mark, W, H);
            if (ink.Empty() || ink.y1 - ink.y0 < 3) continue;
            int left = 1 << 20, right = 1 << 20;
            const int h = ink.y1 - ink.y0;
            for (int y = ink.y0 + h / 4; y < ink.y1 - h / 4; y++) {
                std::vector<vtest::Rgba> under;
                for (int x = ink.x0; x < ink.x1; x++) under.push_back(bare[(size_t)y * W + x]);
                const vtest::Rgba ground = Median(under);
                left = std::min(left, ToFrame(bare, W, ground, ink.x0, y, -1, 0, ink.x0 - box.x0));
                right = std::min(right, ToFrame(bare, W, ground, ink.x1 - 1, y, 1, 0, box.x1 - ink.x1));
            }
            const float least = kPadding * PixelsPerUnit();
            if (std::min(left, right) < std::ceil(least - 0.05f)) {
                char s[160];
                std::snprintf(s, sizeof(s), " chosen: drawn %d px from its mark on the %s (at least %.0f units: %.1f px)",
                              std::min(left, right), left < right ? "left" : "right", kPadding, least);
                problems.push_back(d.where + " text \"" + d.text + "\"" + s);
            }
        }
    }

    // What a control draws of itself, as window pixels: drawn alone over
    // black and over white, a pixel it changes as much as the eye tells a
    // frame from its ground on either (a shadow's soft edge too).
    PixelBox DrawnArea(MWinButton* b, int W, int H) {
        const Dimension& a = *b->GetActualArea();
        const float reach = 40;  // a picture's rim drawn past the control's area
        const PixelBox r = ToPixels({a.x - reach, a.y - reach, a.w + 2 * reach, a.h + 2 * reach}, W, H);
        if (r.Empty()) return r;
        std::vector<vtest::Rgba>* over = alone;
        for (int white = 0; white < 2; white++) {
            gl->BeginFrame((float)white, (float)white, (float)white);
            Mwin()->RenderButtonAlone(b);
            gl->ReadPixelsInto(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, &over[white]);
            gl->EndFrame();
        }
        PixelBox drawn{W, H, 0, 0};
        const int w = r.x1 - r.x0;
        for (size_t i = 0; i < over[0].size(); i++)
            if (Differ(over[0][i], {0, 0, 0, 255}) > kFrameStep || Differ(over[1][i], {255, 255, 255, 255}) > kFrameStep) {
                const int x = r.x0 + (int)(i % (size_t)w), y = r.y0 + (int)(i / (size_t)w);
                drawn = {std::min(drawn.x0, x), std::min(drawn.y0, y), std::max(drawn.x1, x + 1),
                         std::max(drawn.y1, y + 1)};
            }
        return drawn;
    }
    // What a control draws, drawn once a screen.
    PixelBox DrawnAreaOf(MWinButton* b, int W, int H) {
        auto it = drawn_areas.find(b);
        return it != drawn_areas.end() ? it->second : (drawn_areas[b] = DrawnArea(b, W, H));
    }
    // A button the player presses: a back of its own and a text on it.
    static bool PressButton(MWinButton* b) {
        return b->GetType() == MWIN_BUTTON_PUSH && !Label(b) && (b->HasText() || b->HasLanguageToken());
    }
    // A button stands apart from the controls drawn beside it: a gap the eye
    // sees between the pictures drawn (a picture's rim and shadow may reach
    // past its control's area, as a panel's frame does under its Done).
    void CheckGapsDrawn(const std::string& screen, MWinCollection* c, const std::vector<MWinButton*>& shown) {
        const int W = eng_main_window_width, H = eng_main_window_height;
        auto area = [&](MWinButton* b) { return DrawnAreaOf(b, W, H); };
        const float least = kApart * PixelsPerUnit();
        const float near = 8;  // units between areas: pictures that may reach each other
        for (size_t i = 0; i < shown.size(); i++)
            for (size_t j = i + 1; j < shown.size(); j++) {
                MWinButton* a = shown[i];
                MWinButton* b = shown[j];
                if (Label(a) || Label(b) || !(PressButton(a) || PressButton(b))) continue;
                if (Inside(a, b) || Inside(b, a) || ByDesignPair(c->GetID(), a, b)) continue;
                const Dimension& p = *a->GetActualArea();
                const Dimension& q = *b->GetActualArea();
                if (Overlap(p.x, p.w, q.x, q.w) < -near || Overlap(p.y, p.h, q.y, q.h) < -near) continue;
                const PixelBox u = area(a), v = area(b);
                if (u.Empty() || v.Empty()) continue;
                const int gap = std::max(std::max(u.x0 - v.x1, v.x0 - u.x1), std::max(u.y0 - v.y1, v.y0 - u.y1));
                if (gap < std::floor(least)) {
                    char s[160];
                    std::snprintf(s, sizeof(s), " drawn %d px from ", gap);
                    problems.push_back(screen + " " + c->GetID() + ": " + a->GetID() + s + b->GetID() +
                                       " (at least " + std::to_string((int)kApart) + " unit)");
                }
            }
    }

    // The named bars of one column (their names, "<bar>Label", beside them at
    // one x) start their bars at one x: the eye runs down the column.
    void CheckBarColumns(const std::string& screen, MWinCollection* c, const std::vector<MWinButton*>& shown) {
        std::map<int, std::vector<MWinButton*>> columns;
        for (MWinButton* b : shown) {
            if (b->GetType() != MWIN_BUTTON_HORZ_SCROLLBAR) continue;
            MWinButton* name = b->GetParent()->GetButtonFromID((std::string(b->GetID()) + "Label").c_str(), 0);
            if (name && name->IsShown()) columns[(int)std::lround(name->GetActualArea()->x)].push_back(b);
        }
        for (const auto& column : columns)
            for (MWinButton* b : column.second) {
                const float x = column.second.front()->GetActualArea()->x;
                if (std::fabs(b->GetActualArea()->x - x) < 0.5f) continue;
                char s[160];
                std::snprintf(s, sizeof(s), " starts at x %.1f, %s of its column at %.1f", b->GetActualArea()->x,
                              column.second.front()->GetID(), x);
                problems.push_back(screen + " " + c->GetID() + ": " + b->GetID() + s);
            }
    }

    // A back laid against an edge of the 640 x 480 space: a bar docked there
    // (the in-game bar down the right edge from the top).
    static bool Docked(MWinButton* b) {
        const Dimension& a = *b->GetActualArea();
        return Box(b) && (a.x <= 0 || a.y <= 0 || a.x + a.w >= 640 || a.y + a.h >= 480);
    }
    // A control with a picture of its own keeps the room a text keeps from
    // its box from the window's edges: its picture does not crowd the edge of
    // the screen (a strip across the whole window, a heading's bar, meets its
    // edges by design).
    void CheckWindowEdgesDrawn(const std::string& screen, MWinCollection* c, const std::vector<MWinButton*>& shown) {
        const int W = eng_main_window_width, H = eng_main_window_height;
        const int least = (int)std::ceil(kPadding * PixelsPerUnit() - 0.05f),
                  least_down = (int)std::ceil(kPadding * PixelsPerUnitDown() - 0.05f);
        Dimension window;
        EngWindowVirtualWindowArea(&window.x, &window.y, &window.w, &window.h);
        // A picture's rim reaches this far past its control's area at most.
        const float reach = 12;
        for (MWinButton* b : shown) {
            const Dimension& a = *b->GetActualArea();
            if (Label(b) || a.w >= 640 || a.h >= 480 || Docked(b)) continue;
            if (std::min({a.x - window.x, window.x + window.w - a.x - a.w, a.y - window.y,
                          window.y + window.h - a.y - a.h}) > kPadding + reach)
                continue;
            const PixelBox u = DrawnAreaOf(b, W, H);
            if (u.Empty()) continue;
            const int gap_x = std::min(u.x0, W - u.x1), gap_y = std::min(u.y0, H - u.y1);
            if (gap_x >= least && gap_y >= least_down) continue;
            char s[160];
            std::snprintf(s, sizeof(s), " drawn %d px from the window's edge (at least %.0f units: %d px)",
                          gap_x < least ? gap_x : gap_y, kPadding, gap_x < least ? least : least_down);
            problems.push_back(screen + " " + c->GetID() + ": " + b->GetID() + s);
        }
    }

    // A box: a back of its own with no text, drawn to hold other controls.
    static bool Box(MWinButton* b) {
        return b->GetType() == MWIN_BUTTON_PUSH && !Label(b) && !b->HasText() && !b->HasLanguageToken();
    }
    // A row of a page a player sets: a choice, a list, a field, a check
    // box, a slider, a colour picker and its bars.
    static bool RowControl(MWinButton* b) {
        switch (b->GetType()) {
            case MWIN_BUTTON_HORZ_SCROLLBAR:
            case MWIN_BUTTON_CHOICE:
            case MWIN_BUTTON_LIST:
            case MWIN_BUTTON_TEXT_EDIT:
            case MWIN_BUTTON_CHECKBOX:
            case MWIN_BUTTON_COLOUR: return true;
            default: return false;
        }
    }
    // Two boxes or rows, or a box and a row, stacked one above the other
    // keep, between the pictures drawn, the room a text keeps from its box: a
    // gap of a pixel or two between two frames reads as one frame touching
    // the other.
    void CheckRoomFromBoxes(const std::string& screen, MWinCollection* c, const std::vector<MWinButton*>& shown) {
        std::vector<MWinButton*> rows;
        std::copy_if(shown.begin(), shown.end(), std::back_inserter(rows),
                     [](MWinButton* b) { return Box(b) || RowControl(b); });
        // A picker's bars are drawn as their gradients, over their areas.
        for (MWinButton* b : shown) {
            if (b->GetType() != MWIN_BUTTON_COLOUR) continue;
            for (int i = 0; i < MWIN_COLOUR_BARS; i++) {
                MWinButton* bar = static_cast<MWinColour*>(b)->GetBar(i);
                if (!bar || !bar->IsShown()) continue;
                drawn_areas[bar] = ToPixels(*bar->GetActualArea(), eng_main_window_width, eng_main_window_height);
                rows.push_back(bar);
            }
        }
        for (size_t i = 0; i < rows.size(); i++)
            for (size_t j = i + 1; j < rows.size(); j++) CheckRoomBetweenBoxes(screen, c, rows[i], rows[j]);
    }
    void CheckRoomBetweenBoxes(const std::string& screen, MWinCollection* c, MWinButton* a, MWinButton* b) {
        if (Inside(a, b) || Inside(b, a) || ByDesignPair(c->GetID(), a, b)) return;
        const Dimension& p = *a->GetActualArea();
        const Dimension& q = *b->GetActualArea();
        // Stacked, their areas apart by no more than a picture's rims reach.
        const float apart = -Overlap(p.y, p.h, q.y, q.h);
        if (Overlap(p.x, p.w, q.x, q.w) <= 0 || apart < 0 || apart > 8) return;
        const PixelBox u = DrawnAreaOf(a, eng_main_window_width, eng_main_window_height);
        const PixelBox v = DrawnAreaOf(b, eng_main_window_width, eng_main_window_height);
        const float least = kPadding * PixelsPerUnitDown();
        const int gap = std::max(u.y0 - v.y1, v.y0 - u.y1);
        if (u.Empty() || v.Empty() || gap >= std::floor(least)) return;
        char s[200];
        std::snprintf(s, sizeof(s), " drawn %d px from %s %s it (at least %.0f units: %.1f px)", gap, b->GetID(),
                      p.y < q.y ? "below" : "above", kPadding, least);
        problems.push_back(screen + " " + c->GetID() + ": " + a->GetID() + s);
    }

    // A box that holds or shows a set of things: a back without a text of
    // its own, a frame, a list, a drop-down, a choice, a table.
    static bool Holder(MWinButton* b) {
        switch (b->GetType()) {
            case MWIN_BUTTON_FRAME:
            case MWIN_BUTTON_PANEL:
            case MWIN_BUTTON_LIST:
            case MWIN_BUTTON_CHOICE:
            case MWIN_BUTTON_TAB_PANEL: return true;
            default: return Box(b);
        }
    }
    // A button beside or above a box keeps, between the pictures drawn, the
    // room a text keeps from its box: a button a pixel or two from a frame
    // reads as standing on the frame's rim.
    void CheckRoomFromButtons(const std::string& screen, MWinCollection* c, const std::vector<MWinButton*>& shown) {
        for (MWinButton* a : shown)
            if (PressButton(a))
                for (MWinButton* b : shown)
                    if (b != a && Holder(b)) CheckRoomBetweenButtonAndBox(screen, c, a, b);
    }
    void CheckRoomBetweenButtonAndBox(const std::string& screen, MWinCollection* c, MWinButton* a, MWinButton* b) {
        if (Inside(a, b) || Inside(b, a) || ByDesignPair(c->GetID(), a, b)) return;
        const Dimension& p = *a->GetActualArea();
        const Dimension& q = *b->GetActualArea();
        const float near = 8;  // units between areas: pictures that may reach each other
        if (Overlap(p.x, p.w, q.x, q.w) < -near || Overlap(p.y, p.h, q.y, q.h) < -near) return;
        const int W = eng_main_window_width, H = eng_main_window_height;
        const PixelBox u = DrawnAreaOf(a, W, H), v = DrawnAreaOf(b, W, H);
        if (u.Empty() || v.Empty()) return;
        const int across = std::max(u.x0 - v.x1, v.x0 - u.x1), down = std::max(u.y0 - v.y1, v.y0 - u.y1);
        // Side by side the room is measured across, stacked down the window.
        const bool beside = across > down;
        const float least = kPadding * (beside ? PixelsPerUnit() : PixelsPerUnitDown());
        const int gap = std::max(across, down);
        if (gap >= std::floor(least)) return;
        char s[200];
        std::snprintf(s, sizeof(s), " drawn %d px from %s %s it (at least %.0f units: %.1f px)", gap, b->GetID(),
                      beside ? "beside" : p.y < q.y ? "below" : "above", kPadding, least);
        problems.push_back(screen + " " + c->GetID() + ": " + a->GetID() + s);
    }

    // A button stands level with the buttons and choices beside it in its
    // row that are placed to line up with it (their areas' tops within two
    // units): the middles of the pictures drawn lie on one line, within a
    // pixel, as the eye runs along the row (a button's picture reaches
    // further past its area than a choice's; a smaller button centred on the
    // row is level with it).
    void CheckRowLevelDrawn(const std::string& screen, MWinCollection* c, const std::vector<MWinButton*>& shown) {
        const int W = eng_main_window_width, H = eng_main_window_height;
        auto kind = [](MWinButton* b) {
            return PressButton(b) || (b->GetType() == MWIN_BUTTON_CHOICE && !b->ChoiceIsUsingArrows());
        };
        for (MWinButton* a : shown)
            for (MWinButton* b : shown) {
                if (a == b || !PressButton(a) || !kind(b) || (PressButton(b) && b < a)) continue;
                const Dimension& p = *a->GetActualArea();
                const Dimension& q = *b->GetActualArea();
                const float pm = p.y + p.h / 2, qm = q.y + q.h / 2;
                if (std::fabs(p.y - q.y) > 2 || std::max(p.h, q.h) > 1.2f * std::min(p.h, q.h) || pm <= q.y ||
                    pm >= q.y + q.h || qm <= p.y || qm >= p.y + p.h)
                    continue;
                const PixelBox u = DrawnAreaOf(a, W, H), v = DrawnAreaOf(b, W, H);
                // Twice the middles, in whole pixels.
                const int off = (u.y0 + u.y1) - (v.y0 + v.y1);
                if (u.Empty() || v.Empty() || std::abs(off) <= 2) continue;
                char s[200];
                std::snprintf(s, sizeof(s),
                              " drawn from y %d to %d, its middle %.1f px %s that of %s beside it in its row (%d to %d)",
                              u.y0, u.y1, std::abs(off) / 2.0, off < 0 ? "above" : "below", b->GetID(), v.y0, v.y1);
                problems.push_back(screen + " " + c->GetID() + ": " + a->GetID() + s);
            }
    }

    // A label standing just left of a row a player sets (a choice, a list,
    // a field, a slider) names it: it stands on the row, its middle on the
    // row's middle within a unit, as the eye reads along it.
    void CheckLabelsOnTheirRows(const std::string& screen, MWinCollection* c, const std::vector<MWinButton*>& shown) {
        for (MWinButton* a : shown) {
            if (!Label(a) || !a->HasText() || a->IsMultiline() || a->GetType() != MWIN_BUTTON_PUSH) continue;
            const Dimension& p = *a->GetActualArea();
            for (MWinButton* b : shown) {
                if (b == a || !RowControl(b)) continue;
                const Dimension& q = *b->GetActualArea();
                const float apart = q.x - (p.x + p.w);
                if (apart < -1 || apart > 8 || Overlap(p.y, p.h, q.y, q.h) < 0.5f * std::min(p.h, q.h)) continue;
                const float off = (p.y + p.h / 2) - (q.y + q.h / 2);
                if (std::fabs(off) <= 1) continue;
                char s[200];
                std::snprintf(s, sizeof(s), " stands %.1f units %s the middle of %s, the row it names", std::fabs(off),
                              off < 0 ? "above" : "below", b->GetID());
                problems.push_back(screen + " " + c->GetID() + ": " + a->GetID() + s);
            }
        }
    }

    // ---- texts of one kind drawn at one size, on the pixels ----

    // The width of a text's letters drawn alone, white over black, by its
    // control's font at an x scale of `sx` (y at the standard proportions):
    // pixels of the window's scale.
    int AloneInkWidth(const Drawn& d, float sx) {
        static struct {
            MWin* mwin;
            int font;
            const char* text;
        } alone_text;
        EngFont* font = d.control->GetTextFont();
        if (!font) return 0;
        float was_x = 1, was_y = 1;
        ColourRGBA colour;
        font->GetScale(&was_x, &was_y);
        font->GetColour(&colour);
        font->SetScale(sx, sx / kStandardProportion);
        font->SetColour(1, 1, 1, 1);
        alone_text = {Mwin(), d.control->GetFontNum(), d.text.c_str()};
        const int W = eng_main_window_width, H = eng_main_window_height;
        gl->BeginFrame(0, 0, 0);
        Mwin()->RenderAlone([] {
            alone_text.mwin->RenderText(alone_text.font, MWIN_ALIGN_CENTRE, 0, 0, 0, 640, 480, nullptr,
                                        alone_text.text, 0, 1, 0);
        });
        gl->ReadPixelsInto(0, 0, W, H, &frames[kScratch]);
        gl->EndFrame();
        font->SetScale(was_x, was_y);
        font->SetColour(&colour);
        int x0 = W, x1 = 0;
        for (size_t i = 0; i < frames[kScratch].size(); i++)
            if (Differ(frames[kScratch][i], {0, 0, 0, 255}) > kInk) {
                x0 = std::min(x0, (int)(i % (size_t)W));
                x1 = std::max(x1, (int)(i % (size_t)W) + 1);
            }
        return std::max(0, x1 - x0);
    }
    // The x scale a text's letters are drawn at, read off the pixels: the
    // width of its ink against the width of its letters drawn alone at a
    // known scale. 0 when no letters are seen; *ink_width: the ink's pixels.
    float DrawnScaleOnPixels(const Drawn& d, const std::vector<vtest::Rgba>& px, const std::vector<vtest::Rgba>& bare,
                             int W, int H, int* ink_width) {
        const PixelBox ink = Ink(d, px, bare, W, H);
        *ink_width = ink.x1 - ink.x0;
        if (ink.Empty()) return 0;
        const std::string key = std::to_string(W) + " " + std::to_string(d.control->GetFontNum()) + " " + d.text;
        auto it = alone_widths.find(key);
        if (it == alone_widths.end()) {
            // As large as the screen holds whole, for the most pixels.
            Drawn unit = d;
            unit.sx = 1;
            unit.sy = 1 / kStandardProportion;
            const float known = std::min(3.0f, 600.0f / std::max(1.0f, Width(unit)));
            it = alone_widths.emplace(key, (float)AloneInkWidth(d, known) / known).first;
        }
        return it->second > 0 ? (float)*ink_width / it->second : 0;
    }
    // Buttons standing in one row: pressed buttons of one window as high as
    // one another (within a fifth) whose areas share their middle row.
    static bool OneRow(MWinButton* a, MWinButton* b) {
        if (a->GetParent() != b->GetParent() || !PressButton(a) || !PressButton(b)) return false;
        const Dimension& p = *a->GetActualArea();
        const Dimension& q = *b->GetActualArea();
        if (std::max(p.h, q.h) > 1.2f * std::min(p.h, q.h)) return false;
        const float pm = p.y + p.h / 2, qm = q.y + q.h / 2;
        return pm > q.y && pm < q.y + q.h && qm > p.y && qm < p.y + p.h;
    }
    // A button that stands in a row with no other.
    bool Alone(MWinButton* b) const {
        for (MWinButton* o : screen_controls)
            if (o != b && OneRow(b, o)) return false;
        return true;
    }
    // Buttons of one kind on one screen, each standing alone: pressed
    // buttons of one window with one picture, as high as each other (within
    // a twentieth).
    bool OneKind(MWinButton* a, MWinButton* b) const {
        if (a->GetParent() != b->GetParent() || !PressButton(a) || !PressButton(b)) return false;
        if (std::strcmp(a->GetBackTexButID(), b->GetBackTexButID()) != 0) return false;
        const float p = a->GetActualArea()->h, q = b->GetActualArea()->h;
        return std::max(p, q) <= 1.05f * std::min(p, q) && Alone(a) && Alone(b);
    }
    // A label of a control: a one-line text with no back, with a control
    // of a back of its own beside it in its row, the side its text keeps to
    // facing the control a few units away.
    bool LabelOfControl(MWinButton* label) const {
        if (!Label(label) || label->IsMultiline()) return false;
        const Dimension& p = *label->GetActualArea();
        const float mid = p.y + p.h / 2;
        for (MWinButton* o : screen_controls) {
            if (o == label || o->GetParent() != label->GetParent() || Label(o)) continue;
            const Dimension& q = *o->GetActualArea();
            if (mid <= q.y || mid >= q.y + q.h) continue;
            const float gap = label->GetTextAlign() == MWIN_ALIGN_LEFT ? p.x - (q.x + q.w) : q.x - (p.x + p.w);
            if (gap > -1 && gap < 12) return true;
        }
        return false;
    }
    // The labels of one page: the labels of its controls in one window, one
    // below the other in a column (their aligned sides at one place).
    bool OnePage(MWinButton* a, MWinButton* b) const {
        if (a->GetParent() != b->GetParent() || a->GetTextAlign() != b->GetTextAlign()) return false;
        const Dimension& p = *a->GetActualArea();
        const Dimension& q = *b->GetActualArea();
        auto side = [](const Dimension& r, MWinTextAlign align) {
            return align == MWIN_ALIGN_LEFT ? r.x : align == MWIN_ALIGN_RIGHT ? r.x + r.w : r.x + r.w / 2;
        };
        return std::fabs(side(p, a->GetTextAlign()) - side(q, b->GetTextAlign())) < 1.0f && LabelOfControl(a) &&
               LabelOfControl(b);
    }
    // The back a control is drawn on: the smallest back without a text of
    // its own in its window that holds it whole (null for none).
    MWinButton* BackOf(MWinButton* b) const {
        MWinButton* back = nullptr;
        auto size = [](MWinButton* o) { return o->GetActualArea()->w * o->GetActualArea()->h; };
        for (MWinButton* o : screen_controls)
            if (o != b && o->GetParent() == b->GetParent() && o->GetType() == MWIN_BUTTON_PUSH && !Label(o) &&
                !o->HasText() && !o->HasLanguageToken() && Inside(b, o) && (!back || size(o) < size(back)))
                back = o;
        return back;
    }
    // The labels of one panel: labels of controls standing on one back, or
    // on the bars of one panel (backs of one picture, one above the other,
    // as wide as each other).
    bool OnePanel(MWinButton* a, MWinButton* b) const {
        if (a->GetParent() != b->GetParent() || !LabelOfControl(a) || !LabelOfControl(b)) return false;
        MWinButton* p = BackOf(a);
        MWinButton* q = BackOf(b);
        if (!p || !q || p == q) return p && p == q;
        const Dimension& u = *p->GetActualArea();
        const Dimension& v = *q->GetActualArea();
        return std::strcmp(p->GetBackTexButID(), q->GetBackTexButID()) == 0 && std::fabs(u.x - v.x) < 1.0f &&
               std::fabs(u.w - v.w) < 1.0f;
    }
    // Buttons of one row or of one kind, and the labels of one page's or
    // one panel's controls, draw their letters at one size: a text drawn
    // narrower or lower than another of its kind beside it is a fault (a
    // thirtieth allowed, and a pixel and a half of the letters' width for where their
    // edges fall). Its width is measured on the pixels drawn, its height
    // from that at the proportions its control sets (held to its letters'
    // own by CheckSize).
    void CheckOneSizeDrawn(const std::vector<vtest::Rgba>& px, const std::vector<vtest::Rgba>& bare, int W, int H) {
        std::vector<const Drawn*> texts;
        for (const Drawn& d : drawn)
            if (d.control && !d.under_popup && !d.cropped && !d.out_of_sight &&
                (PressButton(d.control) || Label(d.control)) && d.control->GetType() == MWIN_BUTTON_PUSH)
                texts.push_back(&d);
        struct Size {
            float x = 0, y = 0;
            int pixels = 0;
        };
        std::vector<Size> size(texts.size());
        bool measured = false;
        auto measure = [&] {
            if (measured) return;
            for (size_t i = 0; i < texts.size(); i++) {
                size[i].x = DrawnScaleOnPixels(*texts[i], px, bare, W, H, &size[i].pixels);
                size[i].y = size[i].x * texts[i]->sy / texts[i]->sx;
            }
            measured = true;
        };
        for (size_t i = 0; i < texts.size(); i++) {
            MWinButton* a = texts[i]->control;
            for (size_t j = 0; j < texts.size(); j++) {
                MWinButton* b = texts[j]->control;
                if (a == b || !(OneRow(a, b) || OneKind(a, b) || OnePage(a, b) || OnePanel(a, b))) continue;
                measure();
                if (size[i].x <= 0 || size[j].x <= 0) continue;
                const float slack = 0.03f + 1.5f / (float)std::max(1, std::min(size[i].pixels, size[j].pixels));
                if (size[i].x >= size[j].x * (1 - slack) && size[i].y >= size[j].y * (1 - slack)) continue;
                char s[240];
                std::snprintf(s, sizeof(s), " drawn at %.2f x %.2f, smaller than \"%s\" %s it at %.2f x %.2f",
                              size[i].x, size[i].y, texts[j]->text.c_str(),
                              OneRow(a, b)    ? "in its row beside"
                              : OneKind(a, b) ? "a button like it beside"
                              : OnePage(a, b) ? "a label of its page beside"
                                              : "a label of its panel beside",
                              size[j].x, size[j].y);
                problems.push_back(texts[i]->where + " text \"" + texts[i]->text + "\"" + s);
                break;
            }
        }
    }

    // ---- screens ----

    // A frame as the program draws it, read into a buffer kept for frames
    // of the window's size (a frame's worth of memory taken and given back
    // for each of the thousands of frames read was most of the check's time).
    const std::vector<vtest::Rgba>& Frame(std::vector<vtest::Rgba>* into) {
        gl->BeginFrame(0, 0, 0);
        game->Render();
        gl->ReadPixelsInto(0, 0, eng_main_window_width, eng_main_window_height, into);
        gl->EndFrame();
        return *into;
    }
    // The table with what is drawn over its cards, whole.
    const std::vector<vtest::Rgba>& TableFrame(std::vector<vtest::Rgba>* into) {
        gl->BeginFrame(0, 0.3f, 0);
        game->GetGen()->Render();
        game->GetTutorials()->RenderPostCards();
        gl->ReadPixelsInto(0, 0, eng_main_window_width, eng_main_window_height, into);
        gl->EndFrame();
        return *into;
    }
    void Shoot(const std::string& name, const std::vector<vtest::Rgba>& px) {
        if (!getenv("LAYOUT_SHOTS")) return;
        const int W = eng_main_window_width, H = eng_main_window_height;
        std::string f = std::string(getenv("LAYOUT_SHOTS")) + "/" + std::to_string(W) + "-" + name + ".ppm";
        for (char& c : f)
            if (c == ' ') c = '_';
        FILE* o = fopen(f.c_str(), "wb");
        if (!o) return;
        fprintf(o, "P6 %d %d 255\n", W, H);
        for (auto& p : px) {
            fputc(p.r, o);
            fputc(p.g, o);
            fputc(p.b, o);
        }
        fclose(o);
    }
    void CheckOverlaps(const std::string& screen, MWinCollection* c, const std::vector<MWinButton*>& shown) {
        for (size_t i = 0; i < shown.size(); i++)
            for (size_t j = i + 1; j < shown.size(); j++) {
                const Dimension& p = *shown[i]->GetActualArea();
                const Dimension& q = *shown[j]->GetActualArea();
                // Rectangles that share an edge's breadth of a row's rounding touch.
                if (Overlap(p.x, p.w, q.x, q.w) < kTouch || Overlap(p.y, p.h, q.y, q.h) < kTouch) continue;
                if (DrawnInside(shown[i], shown[j]) || DrawnInside(shown[j], shown[i])) continue;
                if (ByDesignPair(c->GetID(), shown[i], shown[j])) continue;
                problems.push_back(screen + " " + c->GetID() + ": " + shown[i]->GetID() + " " + AreaText(p) +
                                   " overlaps " + shown[j]->GetID() + " " + AreaText(q));
            }
    }
    // A control wholly inside a back, a frame or a picture that shows no
    // text is drawn on it.
    static bool DrawnInside(MWinButton* inner, MWinButton* outer) {
        const bool inside = Inside(inner, outer);
        const MWinButtonType t = outer->GetType();
        const bool back = t == MWIN_BUTTON_FRAME || ((t == MWIN_BUTTON_STATIC_TEXT || t == MWIN_BUTTON_PUSH) &&
                                                     !outer->HasText() && !outer->HasLanguageToken());
        return inside && back;
    }
    // Every text of every window shown, the popup's included: its size, its
    // room, what covers it and how it stands out.
    void CheckScreen(const std::string& name) {
        const std::string screen = "[" + name + "]";
        drawn.clear();
        paragraphs.clear();
        popup_on = Mwin()->PopupIsOn();
        screen_controls.clear();
        drawn_areas.clear();
        std::vector<std::vector<MWinButton*>> windows;
        std::vector<MWinButton*> lists;
        for (MWinCollection* c = Mwin()->GetDesktop()->GetFirstCollection(); c; c = c->GetNext()) {
            collection = c->GetID();
            in_popup = c == Mwin()->PopupGetCollection();
            for (MWinWindow* w = c->GetFirstWindow(); w; w = w->GetNext()) {
                std::vector<MWinButton*> shown;
                for (MWinButton* b = w->GetFirstButton(); b; b = b->GetNext())
                    if (b->IsShown()) shown.push_back(b);
                // What lies beside a text: its own window's and screen's, or
                // the popup's over them.
                if (!popup_on || in_popup) screen_controls.insert(screen_controls.end(), shown.begin(), shown.end());
                const size_t first = drawn.size();
                for (MWinButton* b : shown) {
                    ControlTexts(screen + " " + collection + "/" + b->GetID(), b);
                    // A message of lines keeps clear of its box's frame.
                    if (b->IsMultiline() && in_popup && b->HasText())
                        paragraphs.push_back({screen + " " + collection + "/" + b->GetID(), b->GetTextP(), b,
                                              {w->GetArea()->x, b->GetActualArea()->y, w->GetArea()->w,
                                               b->GetActualArea()->h},
                                              MWIN_ALIGN_LEFT, 0, true, 1, 1, kStandardProportion,
                                              false});
                    if (b->GetType() == MWIN_BUTTON_LIST && b->IsEnabled() && (!popup_on || in_popup))
                        lists.push_back(b);
                }
                CheckOverlaps(screen, c, shown);
                CheckGapsDrawn(screen, c, shown);
                CheckRoomFromBoxes(screen, c, shown);
                CheckRoomFromButtons(screen, c, shown);
                CheckRowLevelDrawn(screen, c, shown);
                CheckLabelsOnTheirRows(screen, c, shown);
                CheckWindowEdgesDrawn(screen, c, shown);
                CheckBarColumns(screen, c, shown);
                for (size_t i = first; i < drawn.size(); i++) CheckUncovered(drawn[i], shown);
            }
        }
        for (const Drawn& d : drawn) CheckSize(d);
        MarkColumnsAlike();
        CheckAlike();
        const std::vector<vtest::Rgba>& px = Frame(&frames[kShown]);
        Shoot(name, px);
        const int W = eng_main_window_width, H = eng_main_window_height;
        const std::vector<vtest::Rgba>& bare = FrameWithoutLetters(&frames[kBare]);
        for (const Drawn& d : drawn) CheckPaddingDrawn(d, px, bare, W, H);
        for (const Drawn& d : drawn) CheckInkRoom(d, px, bare, W, H);
        CheckOneSizeDrawn(px, bare, W, H);
        CheckChoiceItemSizes(px, bare, W, H);
        CheckChosenMarkRoom(px, bare, W, H);
        for (const Drawn& d : paragraphs) {
            CheckPaddingDrawn(d, px, bare, W, H);
            // Its lines drawn within the message's own box, none cut at the
            // popup's sides.
            const PixelBox ink = Ink(d, px, bare, W, H), own = ToPixels(*d.control->GetActualArea(), W, H);
            if (!ink.Empty() && (ink.x0 < own.x0 || ink.x1 > own.x1))
                problems.push_back(d.where + " lines drawn from x " + std::to_string(ink.x0) + " to " +
                                   std::to_string(ink.x1) + " past their box's " + std::to_string(own.x0) + " to " +
                                   std::to_string(own.x1));
        }
        for (const Drawn& d : drawn) CheckContrast(d, px, eng_main_window_width, eng_main_window_height);
        CheckPictures(screen, px);
        CheckEmptyBoxes(screen, px);
        CheckCornersWithoutSides(screen, bare, W, H);
        // Each drop-down open, its rows over the screen: nothing under them
        // is beside them.
        screen_controls.clear();
        for (MWinButton* list : lists) {
            list->ListOpen();
            if (!list->ListIsOpen()) continue;
            drawn.clear();
            in_popup = true;
            OpenListTexts(screen + " " + list->GetID(), list);
            for (const Drawn& d : drawn) CheckSize(d);
            const std::vector<vtest::Rgba>& open = Frame(&frames[kShown]);
            const std::vector<vtest::Rgba>& open_bare = FrameWithoutLetters(&frames[kBare]);
            for (const Drawn& d : drawn) CheckPaddingDrawn(d, open, open_bare, W, H);
            for (const Drawn& d : drawn) CheckInkRoom(d, open, open_bare, W, H);
            for (const Drawn& d : drawn)
                CheckContrast(d, open, eng_main_window_width, eng_main_window_height);
            list->ListClose(0, 0);
        }
    }
    void MissingTokens() {
        std::set<std::string> missing;
        for (const std::string& line : vtest::LogCapture::Lines()) {
            size_t at = line.find("Could not find token [");
            size_t end = std::string::npos;
            if (at != std::string::npos) {
                at += std::strlen("Could not find token [");
                end = line.find(']', at);
            } else if ((at = line.find("Token <")) != std::string::npos &&
                       line.find("> not found") != std::string::npos) {
                at += std::strlen("Token <");
                end = line.find(':', at);
            }
            if (end == std::string::npos) continue;
            const std::string token = line.substr(at, end - at);
            missing.insert(token);
        }
        for (const std::string& t : missing) problems.push_back("token missing from the language file: " + t);
        // The decks are those the program loads.
        for (const std::string& line : vtest::LogCapture::Lines())
            if (line.find("Invalid deck num") != std::string::npos) problems.push_back("log: " + line);
    }

    // A control of a shown screen's collection, by its id.
    MWinButton* Control(const char* collection_id, const char* id) {
        for (MWinCollection* c = Mwin()->GetDesktop()->GetFirstCollection(); c; c = c->GetNext()) {
            if (std::strcmp(c->GetID(), collection_id) != 0) continue;
            for (MWinWindow* w = c->GetFirstWindow(); w; w = w->GetNext())
                if (MWinButton* b = w->GetButtonFromID(id, 0)) return b;
        }
        return nullptr;
    }
    // A control of any shown collection, by its id.
    MWinButton* AnyControl(const char* id) {
        for (MWinCollection* c = Mwin()->GetDesktop()->GetFirstCollection(); c; c = c->GetNext())
            for (MWinWindow* w = c->GetFirstWindow(); w; w = w->GetNext())
                if (MWinButton* b = w->GetButtonFromID(id, 0)) return b;
        return nullptr;
    }
    // Picks entry i of a choice as the player's click does, with its report.
    void Choose(MWinButton* choice, int i) {
        ASSERT_NE(nullptr, choice);
        ASSERT_LT(i, choice->ChoiceGetNumItems());
        choice->ChoiceSetSel(i, 1);
        game->Tick();
    }
    // Types into the popup's text field as the keyboard does.
    void Type(const char* text) {
        MWinButton* field = Mwin()->PopupGetTextEdit();
        ASSERT_NE(nullptr, field);
        for (const char* c = text; *c; c++) field->HandleKeyDownUChar((unsigned char)*c);
        game->Tick();
    }

    // The game's end strip as a player reads it: its controls hidden over
    // the show until the pointer moves, then faded in in full.
    void CheckGameOverShown() {
        GameOverCC* over = SolScreensOf(game.get())->GetControllerAs<GameOverCC>(SCREEN_GAME_OVER);
        ASSERT_NE(nullptr, over);
        for (int x : {100, 300}) game->InputCB(ENG_INPUT_MOUSE_MOVE, x, 100);
        for (int i = 0; i < 100 && over->GetControlsAlpha() < 1.0f; i++) game->Tick();
        if (over->GetControlsAlpha() < 1.0f)
            problems.push_back("[" + Name(SCREEN_GAME_OVER) + "] the controls did not show at the pointer's move");
        // The show under the strip moves, and cards of every colour pass
        // under it: what is drawn behind a text there in one frame says
        // nothing of the next. Every text reads on a back of its own.
        for (MWinButton* b = Control("GameOver", "Bg"); b; b = b->GetNext())
            if (b->IsShown() && b->HasText() && std::strcmp(b->GetBackTexButID(), MWIN_TEXBUT_NONE) == 0)
                problems.push_back("[" + Name(SCREEN_GAME_OVER) + "] " + b->GetID() +
                                   "'s text stands over the moving show with no back of its own");
        CheckScreen(Name(SCREEN_GAME_OVER));
    }

    // The tutorial's question over the table: each button's label inside the
    // rim the eye sees, with the room every text keeps from its frame, and
    // clear of its neighbours.
    void CheckTutorialButtons(const std::string& name) {
        Tutorials* tut = game->GetTutorials();
        drawn.clear();  // the screens' controls are gone
        const std::vector<vtest::Rgba>& px = TableFrame(&frames[kShown]);
        Shoot(name, px);
        const std::vector<vtest::Rgba>& bare = FrameWithoutLetters(&frames[kBare], true);
        const int W = eng_main_window_width, H = eng_main_window_height;
        const float least = kPadding * PixelsPerUnit();
        if (tut->GetButtonCount() == 0) problems.push_back("[" + name + "] no buttons shown");
        for (int n = 0; n < tut->GetButtonCount(); n++) {
            const Dimension a = tut->GetButtonArea(n);
            // The ink looked for past the button's sides, up to the boxes
            // beside it.
            Drawn d{"[" + name + "] button " + tut->GetButtonLabel(n), tut->GetButtonLabel(n), nullptr,
                    {a.x - 10, a.y, a.w + 20, a.h}, MWIN_ALIGN_CENTRE, 0, true, 1, 1, kStandardProportion, false};
            const PixelBox ink = Ink(d, px, bare, W, H), b = ToPixels(a, W, H);
            if (ink.Empty()) {
                problems.push_back(d.where + " drew no letters");
                continue;
            }
            // The rim: out from the button's middle to the first pixel
            // unlike its ground, along the letters' middle row.
            const int y = (ink.y0 + ink.y1) / 2, cx = (b.x0 + b.x1) / 2;
            const vtest::Rgba ground = bare[(size_t)y * W + cx];
            const int rim0 = cx - 1 - ToFrame(bare, W, ground, cx, y, -1, 0, cx - b.x0 + 2);
            const int rim1 = cx + 1 + ToFrame(bare, W, ground, cx, y, 1, 0, b.x1 - cx + 2);
            const int room = std::min(ink.x0 - rim0 - 1, rim1 - ink.x1);
            if (room + 1 < std::floor(least))
                problems.push_back(d.where + " drawn from x " + std::to_string(ink.x0) + " to " +
                                   std::to_string(ink.x1) + " in its frame's " + std::to_string(rim0) + " to " +
                                   std::to_string(rim1) + " (at least " + std::to_string(least) + " px of room)");
        }
    }

    // A world list of as many entries as it holds (99), as the server sends
    // it, at the widest of each column: five-figure scores, times of minutes
    // and seconds and times past the hour ("2:21:40.0"), two-figure
    // positions, long names of wide letters, the player's entry the last.
    static std::string WorldReply() {
        const char platforms[] = {'L', 'M', 'I', '?'};
        std::string reply = "Y \n";
        for (int i = 0; i < 99; i++) {
            const std::string name = i == 98 ? kLongName : i % 3 ? "MMMMMMMMMMMMMMMMMMMMMM" : "Player_" + std::to_string(i);
            const int tenths = i % 2 ? 85000 + 1110 * i : 2050 + 340 * i;
            reply += std::to_string(99999 - 900 * i) + " " + std::to_string(tenths) + " 0 0 " +
                     std::to_string(100 + i) + " " + name + (i == 98 ? " FR" : " IE") + " - 2026-12-" +
                     std::to_string(10 + i % 18) + " " + platforms[i % 4] + "\n";
        }
        return reply + "*\n";
    }

    // The world list of a screen's table: with no server here, its message
    // line says so over the buttons and its headings are those of the local
    // list; then as the server sends it, the player's entry the last, on the
    // page Find Me turns to: all time's dates with their year, the other
    // ranges' without, in a narrower column. The local list chosen again.
    void VisitWorldLists(const char* collection, const std::string& name) {
        ScoresCC* scores = SolScreensOf(game.get())->GetControllerAs<ScoresCC>(SCREEN_SCORES);
        ASSERT_NE(nullptr, scores);
        Choose(Control(collection, "Which"), 1);
        Visit(name + "-world");
        for (int range : {0, 1}) {
            Choose(Control(collection, "Range"), range);
            ASSERT_TRUE(game->GetScore()->WorldCreateScoresMainInstance());
            game->GetScore()->WorldGetTable()->ParseList(WorldReply().c_str());
            // The list come is the server's answer: the line that said none
            // could come goes, as it goes when a list comes.
            scores->ClearInfoMessage();
            scores->SetupList(-1);
            scores->FindMeCB();
            ASSERT_GE(scores->GetTable()->GetLastDisplayedRow(), 98) << "Find Me did not turn to the player's row";
            Visit(name + "-world-rows-range" + std::to_string(range));
        }
        Choose(Control(collection, "Range"), 0);
        Choose(Control(collection, "Which"), 0);
    }

    // The statistics' panel of the main menu for the chosen solitaire, its
    // counts and percentages as they should read.
    void VisitStats(const std::string& name, const char* won, const char* won_perc, const char* lost,
                    const char* lost_perc) {
        ASSERT_TRUE(vtest::BackToMainMenu(game.get()));
        Choose(Control("Main", "Type"), MAIN_PANEL_GAME);
        Choose(Control("Main", "Type"), MAIN_PANEL_STATS);
        Choose(Control("Main", "PieSet"), 0);  // all days
        const std::pair<const char*, const char*> shown[] = {
            {"WonNum", won}, {"WonPerc", won_perc}, {"LostNum", lost}, {"LostPerc", lost_perc}};
        for (const auto& [id, text] : shown) {
            MWinButton* b = Control("Main", id);
            const std::string now = b && b->HasText() ? b->GetTextP() : "";
            if (!b || now != text)
                problems.push_back("[" + name + "] " + id + " shows \"" + now + "\", not \"" + text + "\"");
        }
        Visit(name);
        for (int i = 0; Control("Main", "PieSet") && i < Control("Main", "PieSet")->ChoiceGetNumItems(); i++) {
            Choose(Control("Main", "PieSet"), i);
            Visit(name + "-PieSet" + std::to_string(i));
        }
        Choose(Control("Main", "PieSet"), 0);
    }

    // The game in play given up after enough moves to be counted, as the
    // game's menu deals the next (a deal already won is not counted again).
    void GiveUpAndDeal(EngUInt32 tenths) {
        if (Mwin()->IsOn()) Mwin()->EndScreens(0);
        game->GetGen()->gen_current.vars.moves_made = 8;
        game->GetUser()->GetGameOptionsForCurrentGame()->play_time = tenths;
        game->GetGameTime()->GameBeingContinued();
        game->GetGameMenu()->NewCB();
    }

    // A year of games of a solitaire, filed on their days as the game files
    // them: every third day one won and one given up, of times from a minute
    // to past two hours; then today's panel of statistics.
    void FileAYearOfGames(const char* code) {
        ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get(), code));
        const EngMiscDate today = LayoutClock::Wall().date;
        for (int ago = 400; ago >= 0; ago -= 3) {
            std::tm day{};
            day.tm_year = today.year - 1900;
            day.tm_mon = today.month - 1;
            day.tm_mday = today.day - ago;
            day.tm_hour = 12;
            std::mktime(&day);
            LayoutClock::Wall().date = {(EngMiscYear)(day.tm_year + 1900), (EngMiscMonth)(day.tm_mon + 1),
                                        (EngUInt8)day.tm_mday};
            const EngUInt32 tenths = 600 + (EngUInt32)(ago * 211 % 85000);
            game->GetUser()->GetGameOptionsForCurrentGame()->play_time = tenths;
            game->GetGameTime()->GameBeingContinued();  // the clock goes on from that play
            game->GetStats()->AddCurrentGame(1, 0, 0);
            GiveUpAndDeal(tenths / 2);
            GiveUpAndDeal(tenths);
        }
        LayoutClock::Wall().date = today;
        VisitStats(std::string("Main-year-") + code, "134", "(50%)", "134", "(50%)");
    }

    // The deal in play won after so much play (tenths of a second) at this
    // score: every card home, and the rules engine ends the game as after its
    // last card, the cards left where they are.
    void WinTheDeal(EngUInt32 tenths, long score) {
        if (Mwin()->IsOn()) Mwin()->EndScreens(0);
        vtest::PutEveryCardHome(game.get());
        UserGameOptionsGame* options = game->GetUser()->GetGameOptionsForCurrentGame();
        options->play_time = tenths;
        options->running_score = score;
        game->GetGameTime()->GameBeingContinued();  // the clock goes on from that play
        game->GetUser()->info.move_cards_at_end = 0;
        game->GetGen()->GameOver();
        game->Tick();
    }

    void Visit(euint id) { Visit(Name(id)); }
    void Visit(const std::string& name) {
        // Screens that fade in show in full.
        for (int i = 0; i < 4; i++) game->Tick();
        CheckScreen(name);
        // A popup's text field shows the longest name a player may type.
        if (Mwin()->PopupGetTextEdit()) {
            Type(kLongName);
            CheckScreen(name + " typed");
        }
        if (Mwin()->PopupIsOn()) Mwin()->PopupAnswer(MWIN_POPUP_NO);
    }

    vtest::LogCapture log;
    std::unique_ptr<vtest::GLTestWindow> gl;
    std::unique_ptr<Game> game;
    std::vector<std::string> problems;
    std::vector<Drawn> drawn;
    std::vector<Drawn> paragraphs;  // a popup's lines, in its box
    // The frames read: as shown, without letters, and one for a moment.
    enum { kShown, kBare, kScratch, kFrames };
    std::vector<vtest::Rgba> frames[kFrames];
    std::vector<vtest::Rgba> alone[2];  // a control drawn alone over black and over white
    std::vector<unsigned char> clear;  // a letter sheet's worth of nothing
    std::vector<std::vector<unsigned char>> sheet_bytes;  // the letter sheets' bytes while a frame is drawn without them
    std::string collection;
    std::vector<MWinButton*> screen_controls;  // every control shown, for what lies beside a text
    // The size each control's text was first drawn at, and where.
    std::map<std::string, std::pair<float, std::string>> sizes;
    std::map<MWinButton*, PixelBox> drawn_areas;  // what each control of the screen draws
    // The width of a text's letters drawn alone at size 1, in pixels, by its key.
    std::map<std::string, float> alone_widths;
    std::map<std::string, PixelBox> references;  // texts drawn alone at their own scale
    bool popup_on = false, in_popup = false;
};

TEST_P(ScreenLayoutCheckTest, EveryScreenFitsItsTextsAndKeepsItsControlsApart) {
    EngScreens* registry = SolScreensOf(game.get())->GetRegistry();
    ASSERT_GT(registry->GetNumScreens(), 20);
    // Every screen the menus can go to, from the main menu; the screens of
    // play close at once there and are opened from a game in play below.
    std::vector<euint> of_play;
    for (int i = 0; i < registry->GetNumScreens(); i++) {
        const euint id = registry->GetScreenIDAt(i);
        // The deck editor opens only on a deck of the player's (below).
        if (id == SCREEN_DECK_GEN) continue;
        if (id == SCREEN_GAME_ADS) {
            // As the menu's Other Games button opens it, with its adverts.
            SolScreensOf(game.get())->GetControllerAs<MainCC>(SCREEN_MAIN)->GameAdsCB();
        } else {
            Mwin()->GotoScreen(id);
        }
        game->Tick();
        // The game's end shows only over a game just won.
        if (!Mwin()->IsOn() || id == SCREEN_GAME_OVER) {
            of_play.push_back(id);
            Mwin()->StartScreensAtScreen(SCREEN_MAIN, 1);
            continue;
        }
        Visit(id);
        Mwin()->GotoScreen(SCREEN_MAIN);
    }
    // The About screen's text of what is new, in its popup.
    Mwin()->GotoScreen(SCREEN_ABOUT);
    game->Tick();
    ASSERT_NE(nullptr, Control("About", "WhatsNew"));
    Control("About", "WhatsNew")->CallCallback();
    game->Tick();
    if (Mwin()->PopupIsOn()) Visit("About-whats-new");
    else problems.push_back("[About] What's New? opened no popup");
    Mwin()->GotoScreen(SCREEN_MAIN);
    // The new player's screen with the longest name typed in its popup.
    Mwin()->GotoScreen(SCREEN_USER_NEW);
    game->Tick();
    ASSERT_NE(nullptr, Control("UserNew", "Name"));
    Control("UserNew", "Name")->CallCallback();
    game->Tick();
    if (Mwin()->PopupGetTextEdit()) {
        Type(kLongName);
        CheckScreen("UserNew-name typed");
        Mwin()->PopupGetTextEdit()->HandleKeyDown(ENG_KEY_RETURN);
        if (Mwin()->PopupGetButton(MWIN_POPUP_OK)) Mwin()->PopupGetButton(MWIN_POPUP_OK)->CallCallback();
        for (int i = 0; i < 8; i++) game->Tick();
        Visit("UserNew-named");
    } else {
        problems.push_back("[UserNew] the name button opened no field to type in");
    }
    Mwin()->GotoScreen(SCREEN_MAIN);
    // The alert that tells of a damaged file of the player's set aside, at
    // the longest path the player's files have.
    {
        std::string longest;
        for (const auto& e : std::filesystem::recursive_directory_iterator(getenv("HOME")))
            if (e.is_regular_file() && e.path().string().size() > longest.size()) longest = e.path().string();
        ASSERT_FALSE(longest.empty());
        EngFileSetAsideDamaged(longest.c_str(), ENG_FILE_FAULT_CUT_SHORT);
        game->Tick();
        if (Mwin()->PopupIsOn()) Visit("damaged-file alert");
        else problems.push_back("[Main] no alert told of the damaged file " + longest);
    }
    // The main menu's lower panel as each of its tabs shows it; the
    // statistics in each of their ranges.
    game->Tick();
    for (int tab = 0; tab < MAIN_NUM_PANELS; tab++) {
        Choose(Control("Main", "Type"), tab);
        Visit("Main-tab" + std::to_string(tab));
    }
    Choose(Control("Main", "Type"), MAIN_PANEL_STATS);
    for (const char* range : {"PieSet", "GraphSet"})
        for (int i = 0; Control("Main", range) && i < Control("Main", range)->ChoiceGetNumItems(); i++) {
            Choose(Control("Main", range), i);
            Visit(std::string("Main-") + range + std::to_string(i));
        }
    Choose(Control("Main", "Type"), MAIN_PANEL_GAME);
    // The solitaire of the widest name chosen: the list and the menu's title
    // show it whole.
    {
        MWinButton* games = Control("Main", "Games");
        ASSERT_NE(nullptr, games);
        EngFont* font = games->GetTextFont();
        ASSERT_NE(nullptr, font);
        games->UpdateTextFontColourAndScale();
        int widest = 0;
        for (int i = 1; i < games->PanelGetNumEntries(); i++)
            if (font->GetStringWidth(games->PanelGetSelStringForItem(i)) >
                font->GetStringWidth(games->PanelGetSelStringForItem(widest)))
                widest = i;
        ASSERT_TRUE(vtest::ChooseSolitaire(game.get(), game->GetGen()->GamesGetGameNameCode(widest)));
        Visit("Main-widest");
        ASSERT_TRUE(vtest::ChooseSolitaire(game.get(), "KLON"));
    }
    // The deck editor as Create New Deck opens it on the new deck, with the
    // controls of each part it edits.
    Mwin()->GotoScreen(SCREEN_DECKS);
    game->Tick();
    ASSERT_NE(nullptr, Control("Decks", "New"));
    Control("Decks", "New")->CallCallback();
    MWinButton* field = Mwin()->PopupGetTextEdit();
    ASSERT_NE(nullptr, field);
    CheckScreen("Decks-New");
    for (const char* c = "Layout"; *c; c++) field->HandleKeyDownUChar((unsigned char)*c);
    field->HandleKeyDown(ENG_KEY_RETURN);
    ASSERT_NE(nullptr, Mwin()->PopupGetButton(MWIN_POPUP_OK));
    Mwin()->PopupGetButton(MWIN_POPUP_OK)->CallCallback();
    game->Tick();
    ASSERT_EQ(SCREEN_DECK_GEN, Mwin()->GetCurrentScreen());
    for (int i = 0; Control("DeckGen", "EditSet") && i < Control("DeckGen", "EditSet")->ChoiceGetNumItems(); i++) {
        Choose(Control("DeckGen", "EditSet"), i);
        Visit("DeckGen-part" + std::to_string(i));
    }
    Control("DeckGen", "Done")->CallCallback();
    Mwin()->GotoScreen(SCREEN_MAIN);
    // The screens of play open over a dealt game as the game menu opens them.
    ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get()));
    if (Mwin()->IsOn()) Mwin()->EndScreens(0);
    CheckOverlay("Table");
    for (euint id : of_play) {
        if (Mwin()->IsOn()) Mwin()->EndScreens(0);
        if (id == SCREEN_POPUP)
            SolScreensOf(game.get())->GetControllerAs<PopupCC>(SCREEN_POPUP)->SetPendingQuestion(1);
        game->GetGameMenu()->StartScreen((int)id);
        game->Tick();
        if (id == SCREEN_GAME_OVER && Mwin()->IsOn()) {
            CheckGameOverShown();
            continue;
        }
        if (Mwin()->IsOn()) Visit(id);
        else if (id != SCREEN_GAME_OVER)
            problems.push_back("[" + Name(id) + "] did not open over a game in play");
    }
    // The local table after a win: the player's new score, filed as the
    // game's end files it, is the chosen row.
    {
        UserGameOptionsGame* options = game->GetUser()->GetGameOptionsForCurrentGame();
        ASSERT_NE(nullptr, options);
        options->running_score = 4321;
        options->play_time = 85000;  // 2:21:40.0
        game->GetScore()->AddGameScore(1);
        // Its statistics: won every time it was played.
        game->GetStats()->AddCurrentGame(1, 0, 0);
        game->GetUser()->info.scores_table = 0;
        ASSERT_TRUE(vtest::BackToMainMenu(game.get()));
        Mwin()->GotoScreen(SCREEN_SCORES);
        game->Tick();
        ScoresCC* scores = SolScreensOf(game.get())->GetControllerAs<ScoresCC>(SCREEN_SCORES);
        ASSERT_NE(nullptr, scores);
        ASSERT_GT(scores->GetTable()->GetNumSelectedRows(), 0) << "the new score is not chosen";
        Visit("Scores-chosen");
        VisitWorldLists("Scores", "Scores");
        // The tables as the main menu's panel shows them.
        Mwin()->GotoScreen(SCREEN_MAIN);
        game->Tick();
        Choose(Control("Main", "Type"), MAIN_PANEL_SCORES);
        Visit("Main-scores-local");
        VisitWorldLists("Main", "Main-scores");
        // The statistics of the solitaire won every time: "(100%)" and "(0%)".
        VisitStats("Main-stats-won", "1", "(100%)", "0", "(0%)");
    }
    // The tables as the game's menu opens them over a game in play.
    Mwin()->GotoScreen(SCREEN_MAIN);
    game->Tick();
    ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get()));
    if (Mwin()->IsOn()) Mwin()->EndScreens(0);
    game->GetGameMenu()->StartScreen(SCREEN_SCORES);
    game->Tick();
    if (Mwin()->IsOn() && Mwin()->GetCurrentScreen() == SCREEN_SCORES) {
        Visit("Scores-from-play-local");
        VisitWorldLists("Scores", "Scores-from-play");
    } else {
        problems.push_back("[Scores] did not open over a game in play");
    }
    // The statistics of a solitaire never played, and of one given up once
    // after enough moves to be counted, as a new deal files it.
    ASSERT_TRUE(vtest::BackToMainMenu(game.get()));
    ASSERT_TRUE(vtest::ChooseSolitaire(game.get(), "PYRA"));
    VisitStats("Main-stats-none", "0", "", "0", "");
    ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get(), "GOLF"));
    GiveUpAndDeal(900);
    VisitStats("Main-stats-lost", "0", "(0%)", "1", "(100%)");
    // A year of games: the pie and the graphs of each range and kind.
    FileAYearOfGames("SPID");
    for (const char* kind : {"GraphPercs", "GraphTimes"}) {
        Control("Main", kind)->CallCallback();
        game->Tick();
        for (int i = 0; i < Control("Main", "GraphSet")->ChoiceGetNumItems(); i++) {
            Choose(Control("Main", "GraphSet"), i);
            Visit(std::string("Main-year-") + kind + std::to_string(i));
        }
    }
    Choose(Control("Main", "Type"), MAIN_PANEL_GAME);
    ASSERT_TRUE(vtest::ChooseSolitaire(game.get(), "KLON"));
    // The strip over a game won after a long play, of a five-figure score,
    // with each of its captions.
    ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get(), "FRCE"));
    WinTheDeal(85000, 99999);
    if (Mwin()->IsOn() && Mwin()->GetCurrentScreen() == SCREEN_GAME_OVER) {
        // A new best that can be sent asks, once the show has faded in,
        // whether to send it.
        for (int i = 0; i < 200 && !Mwin()->PopupIsOn(); i++) game->Tick();
        if (Mwin()->PopupIsOn()) Visit(Name(SCREEN_GAME_OVER) + " new best");
        CheckGameOverShown();
        for (int caption = 0; caption < 3; caption++) {
            Control("GameOver", "Text")->CallCallback();
            game->Tick();
            CheckGameOverShown();
        }
        Control("GameOver", "Main")->CallCallback();
        game->Tick();
    } else {
        problems.push_back("[" + Name(SCREEN_GAME_OVER) + "] did not open over the game won");
    }
    // The options as the game's menu opens them in play, each of their pages.
    if (!Mwin()->IsOn()) Mwin()->StartScreensAtScreen(SCREEN_MAIN, 1);
    Mwin()->GotoScreen(SCREEN_MAIN);
    game->Tick();
    ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get()));
    if (Mwin()->IsOn()) Mwin()->EndScreens(0);
    game->GetGameMenu()->OptionsCB();
    game->Tick();
    if (MWinButton* pages = Control("Options", "Type")) {
        for (int i = 0; i < pages->ChoiceGetNumItems(); i++) {
            Choose(Control("Options", "Type"), i);
            Visit("Options-from-play-page" + std::to_string(i));
        }
        // The card decks' page showing the card backs, the chosen one framed.
        Choose(Control("Options", "Type"), 2);
        MWinButton* set = AnyControl("Set");
        ASSERT_NE(nullptr, set);
        Choose(set, 1);
        ASSERT_NE(nullptr, AnyControl("CardSel"));
        ASSERT_TRUE(AnyControl("CardSel")->IsShown());
        Visit("Options-from-play-card-backs");
        Choose(AnyControl("Set"), 0);
    } else {
        problems.push_back("[Options] did not open from play");
    }
    // The rules as the game's menu opens them in play, under their heading's
    // bar.
    if (Mwin()->IsOn()) Mwin()->EndScreens(0);
    game->GetGameMenu()->HelpCB();
    game->Tick();
    if (Mwin()->IsOn() && Mwin()->GetCurrentScreen() == SCREEN_HELP) Visit("Help-from-play");
    else problems.push_back("[Help] did not open from play");
    // Assisted play with no move left asks what to do next, as its tick asks
    // it, over the table.
    if (!Mwin()->IsOn()) Mwin()->StartScreensAtScreen(SCREEN_MAIN, 1);
    Mwin()->GotoScreen(SCREEN_MAIN);
    game->Tick();
    ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get()));
    if (Mwin()->IsOn()) Mwin()->EndScreens(0);
    {
        Tutorials* tut = game->GetTutorials();
        tut->Requested(2);
        game->Tick();
        const double then = eng_main_current_time;
        eng_main_current_time += 1;
        game->Tick();
        eng_main_current_time = then;
        tut->SetState(TUT_STATE_END_OFFER);
        tut->SetupBackBox(EngLanguagesGetString("Tutorials_PlayOver"), 1, 0, TUT_BOX_CENTRE, -1);
        game->Tick();
        EXPECT_TRUE(tut->CreateGraphics() && tut->IsPictureLoaded());
        CheckTutorialButtons("Tutorial-play-over");
    }
    MissingTokens();
    problems.erase(std::remove_if(problems.begin(), problems.end(),
                                  [](const std::string& p) {
                                      for (const char* open : kStillOpen)
                                          if (p.find(open) != std::string::npos) return true;
                                      return false;
                                  }),
                   problems.end());
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems at " << GetParam().name << ":" << all;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenLayoutCheckTest,
                         ::testing::Values(WindowSize{800, 600, "4:3", 0, 0, 0, 0},
                                           WindowSize{1280, 720, "16:9", 0, 0, 0, 0},
                                           WindowSize{1920, 1080, "16:9 at full HD", 0, 0, 0, 0},
                                           WindowSize{1280, 720, "16:9 made 4:3", 800, 600, 0, 0},
                                           WindowSize{1280, 720, "16:9 made 4:3 and back", 800, 600, 1280, 720}),
                         [](const ::testing::TestParamInfo<WindowSize>& i) {
                             std::string name = std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                             if (i.param.then_w) name += "Made" + std::to_string(i.param.then_w) + "x" +
                                                         std::to_string(i.param.then_h);
                             if (i.param.back_w) name += "AndBack";
                             return name;
                         });

}  // namespace
