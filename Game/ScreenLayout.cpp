// The layout half of every screen and the control-table builder.
#include "Game/ScreenLayout.h"

#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinColour.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/MWin/MWinGraph.h"
#include "Engine/MWin/MWinScreens.h"
#include "Engine/MWin/MWinScriptButton.h"
#include "Engine/MWin/MWinScrollbar.h"
#include "Engine/MWin/MWinTabPanel.h"
#include "Engine/MWin/MWinWindow.h"

// Built from constants alone, so it is ready before the control tables of other source files copy
// it as their default style, whatever order those files are initialised in.
const ScreenTextStyle kScreenTextDefault = {"Main", 1.0f, 1.0f, 1.0f, 0.7f, 1.0f, 1.2f, MWIN_ALIGN_CENTRE};

namespace {

// Picks the window call that fits the row's kind. Script buttons, tab panels and graphs take no
// text, so a row's text has no effect for them.
MWinButton* AddByKind(MWinWindow* window, const ScreenControl& row) {
    switch (row.kind) {
    case MWIN_BUTTON_HORZ_SCROLLBAR:
        return window->AddHorzScrollbar(row.id, row.skin, row.text, row.x, row.y, row.w, row.h);
    case MWIN_BUTTON_VERT_SCROLLBAR:
        return window->AddVertScrollbar(row.id, row.skin, row.text, row.x, row.y, row.w, row.h);
    case MWIN_BUTTON_SCRIPT:
        return window->AddScriptButton(row.id, row.skin, row.x, row.y, row.w, row.h);
    case MWIN_BUTTON_TAB_PANEL:
        return window->AddTabPanel(row.id, row.skin, row.x, row.y, row.w, row.h);
    case MWIN_BUTTON_GRAPH:
        return window->AddGraph(row.id, row.skin, row.x, row.y, row.w, row.h);
    case MWIN_BUTTON_COLOUR:
        return window->AddColour(row.id, row.skin, row.text, row.x, row.y, row.w, row.h);
    default:
        // The remaining kinds share one call that takes the kind itself; ScreensAddControl has
        // already refused numbers out of range.
        return window->AddButton(row.id, row.kind, row.skin, row.text, row.x, row.y, row.w, row.h);
    }
}

// The order matters: font, scale and text come first, the row's own set-up may then change them,
// and the width is measured last.
void ApplySettings(MWinButton* b, const ScreenControl& row) {
    const ScreenTextStyle& s = row.style;
    b->SetFont(s.font);
    b->SetTextColour(s.r, s.g, s.b, s.a);
    b->SetTextScale(s.scale_x, s.scale_y);
    b->SetTextAlign(s.align);
    // Bound after the control was made with the row's English text, which stays in use when the
    // row has no token.
    if (row.token && row.token[0]) b->SetTextLanguageToken(row.token);
    if (row.flags & SCREEN_CONTROL_MULTILINE) b->SetTextToMultiline(1);
    if (row.flags & SCREEN_CONTROL_DISABLED) b->Disable();
    if (row.flags & SCREEN_CONTROL_HIDDEN) b->Hide();
    if (row.flags & SCREEN_CONTROL_ESCAPE) b->GetParent()->SetEscapeButton(b);
    if (row.flags & SCREEN_CONTROL_DEFAULT) b->GetParent()->SetDefaultButton(b);
    // Four floats are read, so a row's colour must point to an array of at least four.
    if (row.colour) b->SetColour(row.colour[0], row.colour[1], row.colour[2], row.colour[3]);
    // Runs after the row's other settings so that it can override them, and before the widening so
    // that a text set here is measured too.
    if (row.extra) row.extra(b);
    // A label, a text with no back, gets the width its text needs: the table
    // gives its place, the font decides its length.
    const bool label = (row.kind == MWIN_BUTTON_PUSH || row.kind == MWIN_BUTTON_STATIC_TEXT) && row.skin &&
                       strcmp(row.skin, MWIN_TEXBUT_NONE) == 0 && !(row.flags & SCREEN_CONTROL_MULTILINE);
    // Multiline texts are left out because they wrap within the width the table gives them.
    if (label) b->WidenToText();
}

}  // namespace

// Checks the row before the window sees it. Problems give null and not a half-made control, so the
// caller can go on with the next row.
MWinButton* ScreensAddControl(MWinWindow* window, const ScreenControl& row) {
    // Returns without a log entry; ScreensAddControls reports a missing window itself before it
    // adds any row.
    if (!window) return nullptr;
    // The limit counts the terminator: an id of exactly MWIN_ID_SIZE characters is already too
    // long.
    if (!row.id || !row.id[0] || strlen(row.id) >= MWIN_ID_SIZE) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad control id <%s>", row.id ? row.id : "");
        return nullptr;
    }
    // Both ends are excluded, as MWIN_BUTTON_NONE and MWIN_BUTTON_NUM_TYPES are not kinds of
    // control.
    if (row.kind <= MWIN_BUTTON_NONE || row.kind >= MWIN_BUTTON_NUM_TYPES) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad control kind %d <%s>", (int)row.kind, row.id);
        return nullptr;
    }
    MWinButton* b = AddByKind(window, row);
    if (b) ApplySettings(b, row);
    return b;
}

// RemoveVars must not be called from here: it uses ClearControlPointers, which is pure virtual in
// this class, and the derived part does not exist yet.
ScreenCollectionController::ScreenCollectionController(MWinScreens* screens, const char* id) : collection_id(id) {
    m_screens = screens;
    m_mwinp = nullptr;
    m_game = nullptr;
    // The derived layout's control pointers start null by their initialisers.
    collection = nullptr;
    window = nullptr;
    // With null screens the toolkit and game pointers stay null until SetScreensVar is called.
    if (screens) SetScreensVar(screens);
}

// The game is reached through the toolkit, so m_mwinp has to be set first.
void ScreenCollectionController::SetScreensVar(MWinScreens* screens) {
    DebugAssertAlt(screens != nullptr && screens->GetMWin() != nullptr, __PRETTY_FUNCTION__, " ");
    SetScreens(screens);
    m_mwinp = screens->GetMWin();
    m_game = m_mwinp->GetGame();
}

// Only forgets the pointers and deletes nothing. The screen set, toolkit and game pointers stay,
// so the same controller can build its screen again on the next visit.
void ScreenCollectionController::RemoveVars() {
    collection = nullptr;
    window = nullptr;
    ClearControlPointers();
}

// Success means that the collection exists; a control that could not be added is logged but does
// not make this return 0.
char ScreenCollectionController::CreateCollection(MWin* mwin) {
    if (!mwin) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No mwinp");
        return 0;
    }
    return AddCollectionToDesktop(mwin, mwin->GetDesktop()) ? 1 : 0;
}

// Builds the collection on the given desktop, or on the toolkit's default one when desktop is
// null. If the window cannot be made, the collection is still returned and window stays null.
MWinCollection* ScreenCollectionController::AddCollectionToDesktop(MWin* mwin, MWinDesktop* desktop) {
    collection = nullptr;
    if (!mwin) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No mwinp");
        return nullptr;
    }
    if (!desktop) desktop = mwin->GetDesktop();
    if (!desktop) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not get default desktop");
        return nullptr;
    }
    MWinCollection* c = desktop->AddCollection(collection_id);
    if (!c) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create collection <%s>", collection_id);
        return nullptr;
    }
    c->SetScreenLayout(mwin->GetScreenLayout());
    AddMainWinWindowToCollectionNormal(c);
    // Set only after the window and controls are built, so GetCollection gives null while controls
    // are being added.
    collection = c;
    return c;
}

// Makes the 640 by 480 window that the control tables' coordinates refer to, then has the derived
// class fill it.
MWinWindow* ScreenCollectionController::AddMainWinWindowToCollectionNormal(MWinCollection* c) {
    window = nullptr;
    if (!c) return nullptr;
    // The empty braces zero every field that is not set below.
    MWinWindowCreateInfo info = {};
    info.type = 0;
    info.w = 640;
    info.h = 480;
    strcpy(info.title_skin_id, MWIN_TEXBUT_NONE);
    strcpy(info.back_skin_id, MWIN_TEXBUT_NONE);
    strcpy(info.title_font_id, MWIN_FONT_DEFAULT);
    c->SetScreenLayout(0);
    MWinWindow* w = c->AddWindow("MainWin", &info);
    if (!w) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not add window");
        return nullptr;
    }
    w->SetTitleTextColour(1, 1, 1, 1);
    w->SetTitleTextScale(1, 1);
    w->SetTitleTextAlign(MWIN_ALIGN_LEFT);
    w->SetExtraSize(0, 0);
    // Stored before the controls are added, so a derived class can already use it while adding
    // them.
    window = w;
    // A failure here is only logged: the window is kept with the controls that could be made, and
    // the pointers of the others are null.
    if (!AddMainWinWindowButtonsToWindowNormal(w)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not add buttons to window");
    }
    // Linked last, when the control pointers the handlers compare against have been filled in.
    w->SetController(this);
    return w;
}

// A null token, a null text and an empty text all lead to the English one.
const char* ScreensText(const char* token, const char* english) {
    const char* text = token ? EngLanguagesGetString(token) : nullptr;
    return text && text[0] ? text : english;
}

// The id travels as an int. The four-character ids start with u, m or c, all below 0x80, so they
// stay positive and the cast gives back the same number: 0x75555352 remains 0x75555352.
void ScreensGotoScreenCB(MWin* mwin, MWinButtonCallbackInfo*, int v1, int) {
    if (mwin) mwin->GotoScreen((euint)v1);
}
