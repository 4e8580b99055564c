// The help screen.
#include "Screens/HelpCC.h"

#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngMisc.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinScriptButton.h"
#include "Engine/MWin/MWinWindow.h"
#include "Game/Game.h"
#include "Game/GameMenu.h"
#include "Game/GameTime.h"
#include "Game/TutPlay.h"
#include "Game/Tutorials.h"
#include "Rules/GenClass.h"
#include "Rules/GenGames.h"
#include "Screens/MainCC.h"
#include "Game/ScreenIds.h"
#include "Screens/SolScreens.h"

namespace {

// The text the view shows; the view keeps pointing at it.
char help_text[HELP_TEXT_SIZE];
// The rules engine's texts, copied while the text is put together.
char help_parts_store[1 + 2 * HELP_NUM_SECTIONS][HELP_TEXT_SIZE];
int help_game_num = -1;
float tutorial_throb = 0.0f;

using HelpL = HelpCollectionController;
constexpr MWinButtonType kHelpPush = MWIN_BUTTON_PUSH;
constexpr ScreenTextStyle kHelpLeft = {"Main", 1, 1, 1, 0.7f, 1.0f, 1.2f, MWIN_ALIGN_LEFT};
constexpr ScreenTextStyle kHelpSmall = {"Main", 1, 1, 1, 0.7f, 0.9f, 1.0f, MWIN_ALIGN_CENTRE};
// 'R' closes the rules shown during play.
const int kRulesKey = 'R';

}  // namespace

MWinButton* HelpL::*const HelpL::kGlos[HELP_NUM_GLOSSARY] = {
    &HelpL::glos1, &HelpL::glos2,  &HelpL::glos3,  &HelpL::glos4,  &HelpL::glos5,  &HelpL::glos6,  &HelpL::glos7,  &HelpL::glos8,
    &HelpL::glos9, &HelpL::glos10, &HelpL::glos11, &HelpL::glos12, &HelpL::glos13, &HelpL::glos14, &HelpL::glos15, &HelpL::glos16,
};

#define HELP_GLOS(n, x, y) {&HelpL::glos##n, {"Glos" #n, kHelpPush, "Main", "Glos " #n, x, y, 31, 21, kHelpSmall}}

const ScreenControlRow<HelpL> HelpL::kControls[22] = {
    {&HelpL::bg, {"Bg", kHelpPush, "Back1", "", 215, 105, 410, 320}},
    {&HelpL::title, {"Title", kHelpPush, "Back1", "Title", 215, 69, 410, 36}},
    {&HelpL::script_bg, {"ScriptBg", kHelpPush, "Black", "", 220, 109, 401, 259, kHelpLeft}},
    {&HelpL::script, {"Script", MWIN_BUTTON_SCRIPT, MWIN_TEXBUT_NONE, "", 224.17f, 113.37f, 393, 251, kHelpLeft}},
    HELP_GLOS(1, 222, 373),  HELP_GLOS(2, 258, 373),  HELP_GLOS(3, 293, 373),  HELP_GLOS(4, 329, 373),
    HELP_GLOS(5, 364, 373),  HELP_GLOS(6, 400, 373),  HELP_GLOS(7, 435, 373),  HELP_GLOS(8, 470, 373),
    HELP_GLOS(9, 222, 397),  HELP_GLOS(10, 258, 397), HELP_GLOS(11, 293, 397), HELP_GLOS(12, 329, 397),
    HELP_GLOS(13, 364, 397), HELP_GLOS(14, 400, 397), HELP_GLOS(15, 435, 397), HELP_GLOS(16, 470, 397),
    {&HelpL::tutorial, {"Tutorial", kHelpPush, MWIN_TEXBUT_DEFAULT, "Tutorial", 555, 391.8f, 64.96f, 26, kHelpSmall}},
    {&HelpL::done, {"Done", kHelpPush, MWIN_TEXBUT_DEFAULT, "Done", 364, 435, 112, 31}},
};

MWinButton* HelpCollectionController::Glos(int i) const {
    return i >= 0 && i < HELP_NUM_GLOSSARY ? this->*kGlos[i] : nullptr;
}

void HelpControlSetGameNum(int number) { help_game_num = number; }

void HelpDoneCB(Game* game) {
    DebugAssertAlt(game != nullptr, __PRETTY_FUNCTION__, "No game_p");
    if (!game) return;
    if (help_game_num >= 0) help_game_num = -1;
    if (game->GetState() == GAME_STATE_MENUS) return;
    game->ClearEscapeKey();
    game->GetMWin()->EndScreens(1);
    game->GetGameTime()->ResumeGame();
    game->SetState(GAME_STATE_PLAYING);
}

HelpCC::HelpCC(MWinScreens* screens) : HelpCollectionController(screens) {
    gen = m_game ? m_game->GetGen() : nullptr;
    DebugAssertAlt(gen != nullptr, __PRETTY_FUNCTION__, "No gen.");
}

const char* HelpCC::GetText() const { return help_text; }

const EngInt32* HelpCC::GlossaryIds() {
    const GenGame* row = help_game_num < 0 ? gen->GetCurrentGamesEntry(gen->GetCurrentGame())
                                           : gen->GetFullListGenGameFromNum(help_game_num);
    return row ? row->glossary : nullptr;
}

int HelpCC::GetNumGlossaryTerms() {
    const EngInt32* ids = GlossaryIds();
    int n = 0;
    for (int i = 0; ids && i < HELP_NUM_GLOSSARY; i++)
        if (ids[i] > 0 && ids[i] <= GEN_NUM_GLOSSARY) n = i + 1;
    return n;
}

// The solitaires taught by a recorded video (assisted play is not started
// from here yet).
char HelpCC::HasVideoTutorial() {
    return !m_game->GetTutPlay()->DoesCurrentGameHaveTutorial() &&
           m_game->GetTutorials()->VideoDoesCurrentGameHaveTutorial() != 0;
}

char HelpCC::HasTutorial() { return m_game->GetTutorials()->DoesCurrentGameHaveATutorial(1); }

void HelpCC::StartingCB() {
    // In the menus "Done" is hidden and Escape keeps the menu's meaning.
    if (done && done->GetParent() && m_game->GetState() != GAME_STATE_MENUS) done->GetParent()->SetEscapeButton(done);
    if (auto* view = static_cast<MWinScriptButton*>(script)) {
        view->SetTextColours(0.8f, 0.8f, 0.8f, 1.0f);
        view->SetStyle(1, 0.8f, 0.8f, 0.118f, 1.0f, 0);
        view->SetStyle(2, 0.357f, 0.992f, 1.0f, 1.0f, 0);
    }
    // The glossary's rows keep clear of Tutorial where it shows.
    if (tutorial) tutorial->Show(help_game_num < 0 && HasTutorial());
    if (m_game->GetState() != GAME_STATE_MENUS) KeepClearOfTitleBar();
    SetTexts();
    if (script) static_cast<MWinScriptButton*>(script)->SetTextPointer(help_text);
    if (m_game->GetState() == GAME_STATE_MENUS) {
        if (bg) bg->Hide();
        if (title) title->Hide();
        if (done) done->Hide();
        return;
    }
    if (title) {
        const char* name = help_game_num < 0 ? gen->GetGameDisplayName(gen->GetCurrentGame(), 0)
                                             : gen->GetFullListGameNameFromNum(help_game_num);
        char text[128];
        if (!EngLanguagesSetStringFromTokenWithArg("Help_RulesFor", name, text, sizeof(text)))
            snprintf(text, sizeof(text), "Rules for %s", name);
        title->SetText(text);
    }
    if (window) window->CenterAllShownButtons(1, 1);
}

// Over the table the rules' box stands under the heading's bar, whose
// picture reaches about 3 units past the bar's foot: the box and its text
// stand lower by as much, to keep the room from the bar that they keep from
// the panel's sides (in the menus there is no bar over them).
void HelpCC::KeepClearOfTitleBar() {
    constexpr float kLower = 5;
    for (const ScreenControlRow<HelpL>& row : HelpL::kControls) {
        MWinButton* b = this->*row.pointer;
        if (!b || (row.pointer != &HelpCC::script_bg && row.pointer != &HelpCC::script)) continue;
        const ScreenControl& c = row.control;
        b->SetPos(c.x, c.y + kLower, c.w, c.h - kLower);
    }
}

void HelpCC::SetTexts() {
    HelpTextParts parts;
    HelpGetTextParts(gen, help_game_num, &parts, help_parts_store);
    HelpAssembleText(&parts, help_text, sizeof(help_text));
    if (!Glos(0) || !script || !script_bg) return;
    HelpGlossaryIn in = {};
    script->GetArea(&in.script);
    script_bg->GetArea(&in.script_bg);
    Dimension first;
    Glos(0)->GetArea(&first);
    in.row_y = first.y;
    in.row_h = first.h;
    in.num_terms = GetNumGlossaryTerms();
    if (tutorial && tutorial->IsShown()) tutorial->GetArea(&in.clear);
    const EngInt32* ids = GlossaryIds();
    // The buttons in window order from the first glossary button.
    MWinButton* buttons[HELP_NUM_GLOSSARY] = {};
    MWinButton* b = Glos(0);
    for (int i = 0; i < HELP_NUM_GLOSSARY && b; i++, b = b->GetNext()) {
        buttons[i] = b;
        in.num_buttons = i + 1;
        if (i < in.num_terms) {
            b->SetText(EngLanguagesGetString(glos_tokens[0], ids ? ids[i] : 0));
            in.text_w[i] = b->GetTextWidth();
        }
    }
    HelpGlossaryOut out;
    HelpLayoutGlossary(&in, &out);
    for (int i = 0; i < in.num_buttons; i++) {
        if (!out.shown[i]) {
            buttons[i]->Hide();
            continue;
        }
        buttons[i]->Show(1);
        buttons[i]->SetArea(out.buttons[i]);
    }
    script->SetArea(out.script);
    script_bg->SetArea(out.script_bg);
}

void HelpCC::GlosCB(int index) {
    const EngInt32* ids = GlossaryIds();
    if (!ids || index < 0 || index >= HELP_NUM_GLOSSARY) return;
    const int id = ids[index];
    if (id < 1 || id > GEN_NUM_GLOSSARY) return;
    m_mwinp->PopupSetupButtonSizes(-1, 400, -1, -1);
    m_mwinp->PopupMessage(EngLanguagesGetString(glos_tokens[0], id), EngLanguagesGetString(glos_tokens[id]));
    m_mwinp->PopupSetupButtonSizes(-1, -2, -1, -1);
}

void HelpCC::DoneCB() { HelpDoneCB(m_game); }

// A solitaire taught by a video plays it from the main menu; one taught by
// assisted play goes back to the game in play, or from the menus continues
// the saved game (a new deal when there is none), with the tutorial asked
// for.
void HelpCC::TutorialsCB() {
    if (help_game_num >= 0) return;
    if (HasVideoTutorial()) {
        HelpDoneCB(m_game);
        if (m_game->GetState() != GAME_STATE_MENUS &&
            !m_game->GetGameMenu()->ReturnToMainMenu(GAME_MENU_RMM_START_TUTORIAL))
            return;
        m_game->GetTutorials()->VideoShowVideo();
        return;
    }
    if (!m_game->GetTutPlay()->DoesCurrentGameHaveTutorial()) return;
    if (m_game->GetState() != GAME_STATE_MENUS) {
        HelpDoneCB(m_game);
    } else {
        auto* set = dynamic_cast<SolScreens*>(m_screens);
        MainCC* menu = set ? set->GetControllerAs<MainCC>(SCREEN_MAIN) : nullptr;
        if (!menu) return;
        if (gen->IsSavedGameOk())
            menu->ContinueGameCB();
        else
            menu->NewGameCB();
    }
    gen->gen_current.vars.tutorial_game = 1;
    m_game->GetTutorials()->Requested(2);
}

// The Tutorial button throbs while it shows; under a popup, which darkens
// the page, it stands still as the menu's title does.
void HelpCC::TickCB() {
    if (tutorial && help_game_num < 0 && HasTutorial() && !m_mwinp->PopupIsOn()) {
        const long requests_before = m_mwinp->GetRenderRequests();
        const float v = EngMiscThrobEffect(&tutorial_throb, 2.0f * eng_main_frames_per_second, nullptr);
        tutorial->SetTransparency(0.5f + 0.5f * v);
        tutorial_requests += m_mwinp->GetRenderRequests() - requests_before;
    }
    if (eng_key_down[kRulesKey] > 1 && m_mwinp->IsOn() && !m_mwinp->PopupIsOn() &&
        m_mwinp->GetCurrentScreen() == SCREEN_HELP) {
        eng_key_down[kRulesKey] = 0;
        HelpDoneCB(m_game);
    }
}

char HelpCC::ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo*) {
    if (!b) return 0;
    if (b == done) {
        DoneCB();
        return 1;
    }
    if (b == tutorial) {
        TutorialsCB();
        return 1;
    }
    for (int i = 0; i < HELP_NUM_GLOSSARY; i++) {
        if (b == Glos(i)) {
            GlosCB(i);
            return 1;
        }
    }
    return 0;
}
