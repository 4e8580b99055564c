// The Options screen.
#include "Screens/OptionsCC.h"

#include <algorithm>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngMisc.h"
#include "Engine/EngString.h"
#include "Engine/MWin/EngScreens.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinWindow.h"
#include "Game/Game.h"
#include "Game/GameTime.h"
#include "Game/Resolution.h"
#include "Game/Sound.h"
#include "Game/UserClass.h"
#include "Screens/HelpCC.h"
#include "Game/ScreenIds.h"
#include "Screens/SolScreens.h"

namespace {

constexpr MWinButtonType kOptionsPush = MWIN_BUTTON_PUSH;
const ScreenTextStyle kOptionsTitle = {"Main", 1, 1, 1, 0.8f, 1.6f, 1.95f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kOptionsBg = {"Main", 0, 0, 0, 0.7f, 0.9f, 0.9f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kType = {"Main", 1, 1, 1, 0.8f, 1.3f, 1.3f, MWIN_ALIGN_CENTRE};

const char kDefaultFirst[] = "TypeBg";
const char kDefaultTitle[] = "OptionsTitle";
const char kDefaultBack[] = "Back";

float Y(MWinButton* b) { return b->GetArea()->y; }
float Bottom(MWinButton* b) { return b->GetArea()->y + b->GetArea()->h; }

// The room above a button placed under a panel: a page's panel is drawn 4
// units below its area, the frame's 2, and a button 1.75 above its own;
// what is left is the gap between them, the 3 units a text keeps from its
// box with a little over for the rounding to whole pixels.
const float kBelowPagePanel = 10.0f;
const float kBelowFramePanel = 7.0f;
// The room the frame's panel keeps below a page's panel: the page's is
// drawn 4 units below its area, the frame's 2, and 3 are left between.
const float kFrameBelowPage = 5.0f;
// The height the frame's panel is made with.
const float kFrameHeight = 368.0f;

void MoveTo(MWinButton* b, float x, float y) {
    const Dimension a = *b->GetArea();
    b->SetPos(x, y, a.w, a.h);
}

}  // namespace

using OptionsL = OptionsCollectionController;
const ScreenControlRow<OptionsL> OptionsL::kControls[4] = {
    {&OptionsL::options_title, {"OptionsTitle", kOptionsPush, "Back2", "OPTIONS", 10, 6, 620, 50, kOptionsTitle}},
    {&OptionsL::type_bg, {"TypeBg", kOptionsPush, "Back2", "", 10, 56, 620, kFrameHeight, kOptionsBg}},
    {&OptionsL::type, {"Type", MWIN_BUTTON_CHOICE, MWIN_TEXBUT_DEFAULT, "", 20, 66, 600, 46, kType}},
    {&OptionsL::back, {"Back", kOptionsPush, MWIN_TEXBUT_DEFAULT, "Back", 275, 428, 90, 30, kScreenTextDefault, "Common_ButtonGoBack"}},
};

const euint options_page_screens[OPTIONS_NUM_PAGES] = {
    SCREEN_GENERAL, SCREEN_DISPLAY, SCREEN_DECKS, SCREEN_SETS, SCREEN_CAMERAS,
    SCREEN_LIGHTS,  SCREEN_STARTUP, SCREEN_KEYS,  SCREEN_SYSTEM,
};

int OptionsCC::Page() const {
    UserClass* user = m_game ? m_game->GetUser() : nullptr;
    return user ? (int)user->info.options_page : (int)OPTIONS_PAGE_GENERAL;
}

char OptionsCC::InMenus() const { return m_game && m_game->GetState() == GAME_STATE_MENUS; }

ScreenCollectionController* OptionsCC::PageController(int page) {
    if (page < 0 || page >= OPTIONS_NUM_PAGES || !m_screens) return nullptr;
    EngScreen* screen = m_screens->GetRegistry()->GetScreenFromID(options_page_screens[page], nullptr);
    return screen ? dynamic_cast<ScreenCollectionController*>(screen->controller) : nullptr;
}

OptionsPageEditor* OptionsCC::Editor() {
    EngScreen* screen = m_screens ? m_screens->GetRegistry()->GetScreenFromID(SCREEN_SETS_EDIT, nullptr) : nullptr;
    return screen ? dynamic_cast<OptionsPageEditor*>(screen->controller) : nullptr;
}

// The board editor occupying the Boards page closes and the page comes back.
char OptionsCC::CloseEditor() {
    OptionsPageEditor* editor = Editor();
    if (!editor || !editor->OptionsEditorIsOpen()) return 0;
    editor->OptionsEditorDone();
    TypeCB(nullptr);
    return 1;
}

void OptionsCC::RemoveVars() {
    if (ScreenCollectionController* page = PageController(shown_page)) page->RemoveVars();
    shown_page = -1;
    OptionsCollectionController::RemoveVars();
}

void OptionsCC::StartingCB() {
    sol_screens = SolScreensOf(m_game);
    DebugAssertAlt(sol_screens != nullptr, __PRETTY_FUNCTION__, "No game screens");
    if (!sol_screens) return;
    DebugAssertAlt(sol_screens->GetModulesScreens() != nullptr, __PRETTY_FUNCTION__, "No modules screens");
    DebugAssertAlt(sol_screens->GetCardsScreens() != nullptr, __PRETTY_FUNCTION__, "No cards screens");
    m_game->GetGameTime()->PauseGame(1);
    if (back) back->SetEscapeButtonForParentWindow();
    if (OptionsPageEditor* editor = Editor()) editor->OptionsEditorForget();
    if (type) {
        type->ChoiceSetStringsLanguageToken(OPTIONS_NUM_PAGES, "Options_SelectList");
        // Nine names side by side could be read only drawn small.
        type->ChoiceSetRows(2);
        type->ChoiceScaleItemsToFit(1);
        type->ChoiceSetSel(Page(), 0);
    }
    TypeCB(nullptr);
    if (!InMenus() && back && options_title && type) {
        options_title->Hide();
        // An empty frame keeps its Back: there is no page exit to take over.
        if (shown_page >= 0) back->Hide();
        // The pages' choice keeps its place and width of the menus: its
        // labels read at the same size from play.
    }
    // The ids remembered from an earlier page would lay out the frame's own
    // controls as if they were a page's.
    if (shown_page < 0) return;
    MoveButtons(nullptr, nullptr, nullptr);
    MoveButtons(nullptr, nullptr, nullptr);
}

void OptionsCC::RenderCB(MWinRenderStage stage) {
    int target = -1;
    switch (Page()) {
    case OPTIONS_PAGE_DECKS: target = OPTIONS_PAGE_DECKS; break;
    case OPTIONS_PAGE_BOARDS: target = InMenus() ? OPTIONS_PAGE_BOARDS : -1; break;
    // The Lights page shows the Cameras page's card preview.
    case OPTIONS_PAGE_CAMERAS:
    case OPTIONS_PAGE_LIGHTS: target = InMenus() ? OPTIONS_PAGE_CAMERAS : -1; break;
    default: break;
    }
    if (ScreenCollectionController* page = PageController(target)) page->RenderCB(stage);
}

char OptionsCC::ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) {
    DebugAssertAlt(sol_screens != nullptr, __PRETTY_FUNCTION__, " ");
    if (!button) return 0;
    if (button == type) return TypeCB(info), 1;
    if (button == back) return BackCB(info), 1;
    ScreenCollectionController* page = PageController(shown_page);
    return page ? page->ButtonsCallback(button, info) : 0;
}

void OptionsCC::TypeCB(MWinButtonCallbackInfo* info) {
    if (info) BackCB(nullptr);
    if (!type) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No type button");
        return;
    }
    if (UserClass* user = m_game->GetUser()) user->info.options_page = (EngUInt8)type->ChoiceGetSel();
    const int page = Page();
    MWinWindow* w = back ? back->GetParent() : nullptr;
    if (w) {
        w->RemoveAllButtonsAfterButton(back);
        if (ScreenCollectionController* old = PageController(shown_page)) old->RemoveVars();
        shown_page = -1;
        if (ScreenCollectionController* controller = PageController(page)) {
            shown_page = page;
            controller->AddMainWinWindowButtonsToWindowNormal(w);
            controller->StartingCB();
        }
    }
    if (InMenus() && options_title) options_title->SetText(EngLanguagesGetString("Options_TitleList", page));
}

void OptionsCC::DisplayChanged() {
    if (shown_page != OPTIONS_PAGE_MODES) return;
    if (ScreenCollectionController* page = PageController(shown_page)) page->StartingCB();
}

// The page's own done action, then the sound options and the start-up
// settings file, which every exit from a page writes.
void OptionsCC::FinishPage(int page) {
    if (auto* p = dynamic_cast<OptionsPage*>(PageController(page))) p->OptionsPageDone();
    ApplySoundAndSaveStartup();
}

void OptionsCC::ApplySoundAndSaveStartup() {
    m_game->UpdateCardSoundsOnOrOff();
    m_game->GetSound()->UpdateCardSoundsVolume();
    ResolutionUpdateSettingsFromCurrent();
    ResolutionSaveSettings();
}

void OptionsCC::BackCB(MWinButtonCallbackInfo* info) {
    DebugAssertAlt(sol_screens != nullptr, __PRETTY_FUNCTION__, " ");
    if (CloseEditor()) return;
    FinishPage(Page());
    if (!info) return;
    // Opened from play, the screens were started on this one: leaving goes
    // back to the game.
    if (InMenus())
        m_mwinp->GoBackToPreviousScreen();
    else
        HelpDoneCB(m_game);
}

void OptionsCC::BackFromHideButtonCB() {
    if (CloseEditor()) return;
    ApplySoundAndSaveStartup();
    if (m_game->GetState() != GAME_STATE_PLAYING)
        m_mwinp->GoBackToPreviousScreen();
    else
        HelpDoneCB(m_game);
}

void OptionsCC::RememberIds(MWinButton* first, MWinButton* title, MWinButton* page_back) {
    struct {
        char* id;
        const char* fallback;
        MWinButton* given;
    } ids[3] = {{first_id, kDefaultFirst, first}, {title_id, kDefaultTitle, title}, {back_id, kDefaultBack, page_back}};
    for (auto& r : ids) {
        if (!r.id[0]) EngSafeStrcpy(r.id, r.fallback, sizeof(first_id));
        if (r.given) EngSafeStrcpy(r.id, r.given->GetID(), sizeof(first_id));
    }
}

// Adds dy to the y of every control from `first` to `last` in list order.
void OptionsCC::ShiftControls(MWinButton* first, MWinButton* last, float dy) {
    for (MWinButton* b = first; b; b = b->GetNext()) {
        const Dimension a = *b->GetArea();
        b->SetPos(a.x, a.y + dy, a.w, a.h);
        if (b == last) break;
    }
}

// The frame's panel is as tall as it was made, or taller where a page's
// panels (below the two rows of page names; a page may show a preview beside
// its own panel) would reach past it. The page's own exit is hidden here.
void OptionsCC::FitFrameToPage(MWinButton* first, MWinButton* last) {
    if (!type_bg) return;
    float lowest = Bottom(first);
    for (MWinButton* b = first; b && b != last; b = b->GetNext())
        if (b->IsShown()) lowest = std::max(lowest, Bottom(b));
    const Dimension a = *type_bg->GetArea();
    type_bg->SetPos(a.x, a.y, a.w, std::max(kFrameHeight, lowest + kFrameBelowPage - a.y));
}

void OptionsCC::MoveButtons(MWinButton* first, MWinButton* title, MWinButton* page_back) {
    if (!window || !options_title) return;
    RememberIds(first, title, page_back);
    if (!first) first = window->GetButtonFromID(first_id, 0);
    if (!title) title = window->GetButtonFromID(title_id, 0);
    if (!page_back) page_back = window->GetButtonFromID(back_id, 0);
    if (!first || !title || !page_back || !type) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return;
    }
    const float shift = Bottom(type) - Y(first) + 10;
    if (InMenus()) {
        title->Hide();
        page_back->Hide();
        ShiftControls(first, page_back, shift);
        FitFrameToPage(first, page_back);
        // The frame's "Back" stands under the frame's panel, which holds the page.
        if (back)
            MoveTo(back, back->GetArea()->x,
                   type_bg ? Bottom(type_bg) + kBelowFramePanel : Bottom(first) + kBelowPagePanel);
        return;
    }
    title->Hide();
    type->Hide();
    if (type_bg) type_bg->Hide();
    window->CenterAllShownButtons(1, 0);
    type->Show(1);
    ShiftControls(first, page_back, shift);
    page_back->SetEscapeButtonForParentWindow();
    MoveTo(page_back, page_back->GetArea()->x, Bottom(first) + kBelowPagePanel);
}
