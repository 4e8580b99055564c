// Every registered screen, opened as the program opens it in a real window
// at 4:3 and at 16:9, checked with the toolkit's own control rectangles and
// text extents: no text wider or taller than the room its control gives it,
// no two controls drawn over each other unless the pair is one of the few
// drawn that way by design, and every language token a screen asks for found
// in the language file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/EngScreens.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngFont.h"
#include "GLTestWindow.h"
#include "Game/Game.h"
#include "Game/GameTestSupport.h"
#include "Game/Program.h"
#include "Game/Splash.h"
#include "LogCapture.h"
#include "ProgramStart.h"
#include "Rules/GenClass.h"
#include "Screens/MainCC.h"
#include "Screens/PauseCC.h"
#include "Screens/ScreenIds.h"
#include "Screens/SolScreens.h"

namespace {

struct WindowSize {
    int w, h;
    const char* name;
};

// Pairs of controls of one screen that overlap because one is drawn inside
// or over the other on purpose.
struct ByDesign {
    const char* collection;
    const char* first;
    const char* second;
    const char* reason;
};
// "*" stands for every control wholly inside the first.
const ByDesign kByDesign[] = {
    {"Cameras", "Bg", "*", "the panel's back carries its heading; the camera's sliders sit on it"},
    {"Scores", "Scores", "Info", "the world table's message line is drawn over the table's foot"},
    {"Main", "Scores", "Info", "the world table's message line is drawn over the table's foot"},
    {"DeckGen", "BaseCol", "*", "a colour's swatch carries its three sliders"},
    {"DeckGen", "HeartsCol", "*", "a colour's swatch carries its three sliders"},
    {"DeckGen", "DiamondsCol", "*", "a colour's swatch carries its three sliders"},
    {"DeckGen", "SpadesCol", "*", "a colour's swatch carries its three sliders"},
    {"DeckGen", "ClubsCol", "*", "a colour's swatch carries its three sliders"},
};

// Lists that show their longest names shortened with "...", having no room
// to widen on their screen; the whole name is shown elsewhere on it.
const char* const kMayShorten[] = {
    "Main/Games ",      // the selected game's title shows its whole name
    "Main/GamesFavs ",  // likewise
};

bool MayShorten(const std::string& where) {
    for (const char* list : kMayShorten)
        if ((where + " ").find(list) != std::string::npos) return true;
    return false;
}

// Findings not mended yet, matched as parts of a finding's line: each is a
// fault still to mend (texts drawn squeezed, two texts over each other),
// listed so that every other control of every screen is held to the check
// and a new fault fails it. Mend one, then take it off.
const std::vector<const char*> kStillOpen = {};

// The player's name at its greatest length: 31 characters.
const char kLongName[] = "Maximilienne Bartholomew-Quincy";
static_assert(sizeof(kLongName) == 32, "31 characters");

// The clock of the process, moved only by the test.
struct LayoutClock {
    static double& Now() {
        static double now = 1000.0;
        return now;
    }
};

// A text wider than its room is drawn squeezed to fit. A label (a text
// with no back) and a choice's item get the room their texts need and are
// never squeezed; on a button's back a tenth still reads as the font.
const float kLeastSqueeze = 1.0f;
const float kButtonSqueeze = 0.9f;

bool Label(MWinButton* b) { return std::strcmp(b->GetBackTexButID(), MWIN_TEXBUT_NONE) == 0; }

// Overlaps thinner than this are the rounding of rows laid out at
// fractional pitches: the rectangles touch.
const float kTouch = 2.0f;

bool Inside(MWinButton* inner, MWinButton* outer) {
    const Dimension& i = *inner->GetActualArea();
    const Dimension& o = *outer->GetActualArea();
    return i.x >= o.x - kTouch && i.y >= o.y - kTouch && i.x + i.w <= o.x + o.w + kTouch &&
           i.y + i.h <= o.y + o.h + kTouch;
}

bool ByDesignPair(const char* collection, MWinButton* p, MWinButton* q) {
    const char* a = p->GetID();
    const char* b = q->GetID();
    for (const ByDesign& d : kByDesign) {
        if (std::strcmp(d.collection, collection) != 0) continue;
        if (std::strcmp(d.second, "*") == 0) {
            if ((std::strcmp(d.first, a) == 0 && Inside(q, p)) || (std::strcmp(d.first, b) == 0 && Inside(p, q)))
                return true;
            continue;
        }
        if ((std::strcmp(d.first, a) == 0 && std::strcmp(d.second, b) == 0) ||
            (std::strcmp(d.first, b) == 0 && std::strcmp(d.second, a) == 0))
            return true;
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

class ScreenLayoutCheckTest : public gametest::GameFixture, public ::testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        GameFixture::SetUp();
        gl = std::make_unique<vtest::GLTestWindow>(GetParam().w, GetParam().h);
        ASSERT_TRUE(gl->Ok());
        EngMainClockSource source = {[](void*) { return LayoutClock::Now() += 0.5; },
                                     [](unsigned us, void*) { LayoutClock::Now() += us / 1e6; }, nullptr};
        EngMainSetClockSource(&source);
        ASSERT_TRUE(EngLanguagesInit("./languages", "English"));
        ProgramSetupModules();
        game = std::make_unique<Game>(nullptr, "Game", 0);
        ASSERT_TRUE(vtest::StartAsTheProgram(game.get(), true));
        ASSERT_TRUE(vtest::ArriveAsNewPlayer(game.get(), kLongName, "France"));
    }
    void TearDown() override {
        if (game) game->DestroyGraphics();
        game.reset();
        SplashExit();
        SplashResetForTests();
        EngMainSetClockSource(nullptr);
        EngLanguagesExit();
        gl.reset();
        GameFixture::TearDown();
    }
    MWin* Mwin() { return game->GetMWin(); }

    // The room a control's text has across: its width less the margins and
    // whatever the control draws beside the text.
    static float Room(MWinButton* b, float w) {
        const float m = b->GetTextMargin();
        return b->GetTextAlign() == MWIN_ALIGN_CENTRE ? w - 2 * m : w - m;
    }
    // `squeeze`: how far the text may be drawn squeezed into its room (1 where
    // it is not squeezed but drawn under whatever stands beside it).
    void CheckText(const std::string& where, MWinButton* b, const char* text, float room, float height,
                   float squeeze = kLeastSqueeze) {
        if (!text || !text[0]) return;
        EngFont* font = b->GetTextFont();
        if (!font) return;
        b->UpdateTextFontColourAndScale();
        // Measured as the toolkit measures a text it fits into its control:
        // a wider one is drawn squeezed.
        const float w = font->GetStringWidth(text), h = font->GetFontHeight(1);
        char s[256];
        if (w * squeeze > room + 0.5f) {
            std::snprintf(s, sizeof(s), " text \"%s\" %.0f wide in %.0f", text, w, room);
            problems.push_back(where + s);
        }
        if (h > height + 0.5f) {
            std::snprintf(s, sizeof(s), " text \"%s\" %.0f high in %.0f", text, h, height);
            problems.push_back(where + s);
        }
    }
    void CheckControlTexts(const std::string& where, MWinButton* b) {
        Dimension a = *b->GetActualArea();
        switch (b->GetType()) {
            case MWIN_BUTTON_PUSH:
            case MWIN_BUTTON_STATIC_TEXT:
            case MWIN_BUTTON_CHECKBOX:
            case MWIN_BUTTON_HORZ_SCROLLBAR: {
                if (b->IsMultiline()) {
                    float w = 0, h = 0;
                    if (b->CalcMultilineTextBoxSize(&w, &h) && h > a.h + 0.5f)
                        problems.push_back(where + " lines " + std::to_string((int)h) + " high in " +
                                           std::to_string((int)a.h));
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
                // A slider's thumb runs the whole length of the control, over
                // any label drawn on it.
                if (b->GetType() == MWIN_BUTTON_HORZ_SCROLLBAR && first && std::strspn(first, " ") < std::strlen(first))
                    problems.push_back(where + " slider's thumb runs over its label \"" + first + "\"");
                const float height = second ? a.h / 2 : a.h;
                if (b->GetType() == MWIN_BUTTON_CHECKBOX) {
                    // The text is fitted to the whole control and the box drawn over its end.
                    CheckText(where, b, first, Room(b, a.w) - b->CheckboxRoom(), height, 1.0f);
                    return;
                }
                const float squeeze = Label(b) ? kLeastSqueeze : kButtonSqueeze;
                CheckText(where, b, first, Room(b, a.w), height, squeeze);
                CheckText(where, b, second, Room(b, a.w), height, squeeze);
                return;
            }
            case MWIN_BUTTON_CHOICE:
                if (b->ChoiceIsUsingArrows()) return;
                for (int i = 0; i < b->ChoiceGetNumItems(); i++) {
                    // A box narrower than half the row's mean is a sliver
                    // beside its neighbours.
                    const char* item = b->ChoiceGetItemText(i);
                    if (!b->ChoiceHasWideSelection() && b->ChoiceGetItemWidth(i) < a.w / b->ChoiceGetNumItems() / 2)
                        problems.push_back(where + " box of \"" + (item ? item : "") + "\" " +
                                           std::to_string((int)b->ChoiceGetItemWidth(i)) + " wide");
                    // With a wider chosen box an item is narrowest when another is chosen.
                    const int other = b->ChoiceHasWideSelection() && b->ChoiceGetNumItems() > 1 &&
                                              i == b->ChoiceGetSel()
                                          ? (i + 1) % 2
                                          : i;
                    CheckText(where, b, b->ChoiceGetItemText(i), b->ChoiceGetItemWidth(other) - 2, a.h);
                }
                return;
            case MWIN_BUTTON_PANEL: {
                // Each row's text as the list draws it keeps clear of the
                // sidebar and of what the screen draws at its right (a
                // player's flag).
                const MWinPanelData* p = b->GetPanel();
                const float room = b->PanelGetRowTextRoom();
                for (int i = 0; i < b->PanelGetNumEntries(); i++) {
                    const std::string shown = b->PanelGetShownStringForItem(i);
                    CheckText(where, b, shown.c_str(), room, p->row_h);
                    if (shown != b->PanelGetSelStringForItem(i) && !MayShorten(where))
                        problems.push_back(where + " text \"" + b->PanelGetSelStringForItem(i) + "\" shortened to \"" +
                                           shown + "\"");
                }
                return;
            }
            case MWIN_BUTTON_LIST:
                for (int i = 0; i < b->ListGetNumEntries(); i++)
                    CheckText(where, b, b->ListGetItemText(i), Room(b, a.w) - b->ListArrowRoom(), a.h);
                return;
            default: return;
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
    void CheckWindow(const std::string& screen, MWinCollection* c, MWinWindow* w) {
        std::vector<MWinButton*> shown;
        for (MWinButton* b = w->GetFirstButton(); b; b = b->GetNext())
            if (b->IsShown()) shown.push_back(b);
        for (MWinButton* b : shown) CheckControlTexts(screen + " " + c->GetID() + "/" + b->GetID(), b);
        for (size_t i = 0; i < shown.size(); i++)
            for (size_t j = i + 1; j < shown.size(); j++) {
                const Dimension& p = *shown[i]->GetActualArea();
                const Dimension& q = *shown[j]->GetActualArea();
                const float dx = std::min(p.x + p.w, q.x + q.w) - std::max(p.x, q.x);
                const float dy = std::min(p.y + p.h, q.y + q.h) - std::max(p.y, q.y);
                // Rectangles that share an edge's breadth of a row's rounding touch.
                if (dx < kTouch || dy < kTouch) continue;
                if (DrawnInside(shown[i], shown[j]) || DrawnInside(shown[j], shown[i])) continue;
                if (ByDesignPair(c->GetID(), shown[i], shown[j])) continue;
                problems.push_back(screen + " " + c->GetID() + ": " + shown[i]->GetID() + " " + AreaText(p) +
                                   " overlaps " + shown[j]->GetID() + " " + AreaText(q));
            }
    }
    void CheckScreen(const std::string& name) {
        const std::string screen = "[" + name + "]";
        for (MWinCollection* c = Mwin()->GetDesktop()->GetFirstCollection(); c; c = c->GetNext()) {
            if (std::strcmp(c->GetID(), "MWIN_POPUP") == 0) continue;
            for (MWinWindow* w = c->GetFirstWindow(); w; w = w->GetNext()) CheckWindow(screen, c, w);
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
    }

    // A control of a shown screen's collection, by its id.
    MWinButton* Control(const char* collection, const char* id) {
        for (MWinCollection* c = Mwin()->GetDesktop()->GetFirstCollection(); c; c = c->GetNext()) {
            if (std::strcmp(c->GetID(), collection) != 0) continue;
            for (MWinWindow* w = c->GetFirstWindow(); w; w = w->GetNext())
                if (MWinButton* b = w->GetButtonFromID(id, 0)) return b;
        }
        return nullptr;
    }
    // Picks entry i of a choice as the player's click does, with its report.
    void Choose(MWinButton* choice, int i) {
        ASSERT_NE(nullptr, choice);
        ASSERT_LT(i, choice->ChoiceGetNumItems());
        choice->ChoiceSetSel(i, 1);
        game->Tick();
    }

    void Visit(euint id) { Visit(Name(id)); }
    void Visit(const std::string& name) {
        game->Tick();
        if (getenv("LAYOUT_SHOTS")) {
            const int W = GetParam().w, H = GetParam().h;
            gl->BeginFrame(0, 0, 0); game->Render();
            std::vector<vtest::Rgba> px = gl->ReadPixels(0, 0, W, H); gl->EndFrame();
            std::string f = std::string(getenv("LAYOUT_SHOTS")) + "/" + std::to_string(W) + "-" + name + ".ppm";
            FILE* o = fopen(f.c_str(), "wb"); fprintf(o, "P6 %d %d 255\n", W, H);
            for (auto& p : px) { fputc(p.r, o); fputc(p.g, o); fputc(p.b, o); }
            fclose(o);
        }
        CheckScreen(name);
        // A popup's text field shows the longest name a player may type.
        if (MWinButton* field = Mwin()->PopupGetTextEdit()) {
            for (const char* c = kLongName; *c; c++) field->HandleKeyDownUChar((unsigned char)*c);
            game->Tick();
            CheckText("[" + name + "] popup's field", field, kLongName, Room(field, field->GetActualArea()->w),
                      field->GetActualArea()->h);
            // Its prompt, short enough for one line of the box, is shown whole.
            MWinWindow* win = Mwin()->PopupGetWindow();
            MWinButton* msg = win ? win->GetButtonFromID("MSG", 0) : nullptr;
            if (msg && msg->HasText() && msg->GetTextFont()) {
                msg->UpdateTextFontColourAndScale();
                const float room = win->GetArea()->w - 40;
                if (msg->GetTextFont()->GetStringWidth(msg->GetTextP()) <= room)
                    CheckText("[" + name + "] popup's prompt", msg, msg->GetTextP(), Room(msg, msg->GetActualArea()->w),
                              msg->GetActualArea()->h, 1.0f);
            }
        }
        if (Mwin()->PopupIsOn()) Mwin()->PopupAnswer(MWIN_POPUP_NO);
    }
    vtest::LogCapture log;
    std::unique_ptr<vtest::GLTestWindow> gl;
    std::unique_ptr<Game> game;
    std::vector<std::string> problems;
};

TEST_P(ScreenLayoutCheckTest, EveryScreenFitsItsTextsAndKeepsItsControlsApart) {
    EngScreens* registry = game->GetSolScreens()->GetRegistry();
    ASSERT_GT(registry->GetNumScreens(), 20);
    // Every screen the menus can go to, from the main menu; the screens of
    // play close at once there and are opened from a game in play below.
    std::vector<euint> of_play;
    for (int i = 0; i < registry->GetNumScreens(); i++) {
        const euint id = registry->GetScreenIDAt(i);
        Mwin()->GotoScreen(id);
        game->Tick();
        if (!Mwin()->IsOn()) {
            of_play.push_back(id);
            Mwin()->StartScreensAtScreen(SCREEN_MAIN, 1);
            continue;
        }
        Visit(id);
        Mwin()->GotoScreen(SCREEN_MAIN);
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
    // The solitaire of the widest name chosen: the list shows it shortened,
    // the menu's title whole.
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
    for (euint id : of_play) {
        if (Mwin()->IsOn()) Mwin()->EndScreens(0);
        if (id == SCREEN_POPUP)
            game->GetSolScreens()->GetControllerAs<PopupCC>(SCREEN_POPUP)->SetPendingQuestion(1);
        game->GetGameMenu()->StartScreen((int)id);
        game->Tick();
        if (Mwin()->IsOn()) Visit(id);
        else if (id != SCREEN_GAME_OVER)
            problems.push_back("[" + Name(id) + "] did not open over a game in play");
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
                         ::testing::Values(WindowSize{800, 600, "4:3"}, WindowSize{1280, 720, "16:9"}),
                         [](const ::testing::TestParamInfo<WindowSize>& i) {
                             return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
