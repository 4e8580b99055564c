// The boards screen.
#include "Screens/SetsCC.h"

#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngFolders.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinWindow.h"
#include "Game/Cameras.h"
#include "Game/Game.h"
#include "Game/Misc.h"
#include "Game/Resolution.h"
#include "Game/UserClass.h"
#include "Screens/HelpCC.h"
#include "Screens/ModulesScreens.h"
#include "Game/OptionsPage.h"
#include "Screens/SetsEditCC.h"
#include "Screens/SolScreens.h"

namespace {

const ScreenTextStyle kStyle = {"Main", 1, 1, 1, 0.7f, 1.1f, 1.2f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kListStyle = {"Main", 1, 1, 1, 0.7f, 0.9f, 1.0f, MWIN_ALIGN_CENTRE};
// The side of the square preview texture in texels. Creating, greying and painting it all use this
// value, so each fill covers the whole texture.
const int kPreviewSize = 256;
// The view behind the menus.
const int kSetsMenuCamera = 10;

}  // namespace

using SetsL = SetsCollectionController;
// Each row ties a control pointer to the description it is made from, and the same table is walked
// to empty the pointers again. A new control needs a field, a row and a larger array size both
// here and in the header. The four numbers are x, y, width and height: the title starts at 57 and
// is 36 high, so it ends at 93, where Bg begins.
const ScreenControlRow<SetsL> SetsL::kControls[11] = {
    {&SetsL::bg, {"Bg", MWIN_BUTTON_PUSH, "Back1", "", 19, 93, 291, 294, kStyle}},
    {&SetsL::set, {"Set", MWIN_BUTTON_PANEL, MWIN_TEXBUT_DEFAULT, "", 59, 102, 211, 200, kListStyle}},
    {&SetsL::tex_qual_text,
     {"TexQualText", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Board Texture Quality", 59, 308, 211, 15, kStyle,
      "Boards_TexQualText"}},
    {&SetsL::tex_qual, {"TexQual", MWIN_BUTTON_CHOICE, MWIN_TEXBUT_DEFAULT, "", 64, 326, 200, 22, kStyle}},
    {&SetsL::tex_qual_info, {"TexQualInfo", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "?", 272, 328, 23, 18, kStyle}},
    {&SetsL::create,
     {"Create", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Create New Board", 24, 357, 150, 22, kStyle,
      "Boards_Create"}},
    {&SetsL::edit, {"Edit", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Edit", 179, 357, 50, 22, kStyle, "Boards_Edit"}},
    {&SetsL::del,
     {"Delete", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Delete", 234, 357, 64, 22, kStyle, "Boards_Delete"}},
    {&SetsL::render_bg, {"RenderBg", MWIN_BUTTON_PUSH, "Back3", "", 330, 110, 291, 294, kStyle}},
    {&SetsL::done,
     {"Done", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Done", 109, 397, 112, 29, kStyle, "Common_ButtonDone"}},
    {&SetsL::title, {"Title", MWIN_BUTTON_PUSH, "Back1", "Boards", 19, 57, 291, 36, kStyle, "Boards_Title"}},
};

// The context is the game that SetupPanel hands to the panel. A missing game or an unknown row
// still yields a text, so the panel never gets a null string.
const char* SetsControlFillPanelCB(int n, MWinButton*, void* context) {
    Game* game = static_cast<Game*>(context);
    DebugAssertAlt(game != nullptr, __PRETTY_FUNCTION__, "No game.");
    const char* name = game ? game->GetSets()->GetSetName(n) : nullptr;
    return name ? name : "???";
}

// The board list belongs to the game and is only borrowed here, so it must outlive this screen.
// The other methods use the pointer without testing it.
SetsCC::SetsCC(MWinScreens* screens) : SetsCollectionController(screens) {
    sets = m_game ? m_game->GetSets() : nullptr;
    DebugAssertAlt(sets != nullptr, __PRETTY_FUNCTION__, "No sets");
    EngDeviceResetViewportStruct(&viewport);
    new_name[0] = 0;
}

SetsEditCC* SetsCC::Editor() {
    SolScreens* screens = SolScreensOf(m_game);
    return screens ? screens->GetModulesScreens()->GetSetsEditCC() : nullptr;
}

// An empty render_bg means the editor has taken over the page, so its panel is used instead. The
// result can still be null, which callers must check.
MWinButton* SetsCC::PreviewPanel() {
    if (render_bg) return render_bg;
    SetsEditCC* editor = Editor();
    return editor ? editor->GetRenderBg() : nullptr;
}

char SetsCC::PreviewShown() { return OptionsPageIsShown(m_game, OPTIONS_PAGE_BOARDS); }

// Runs once the controls exist, as it finds the window through Done. In the menus it sets up
// lights, camera and viewport, then fills the preview panel; during play RenderCB draws nothing,
// so the panel is hidden.
void SetsCC::StartingCB() {
    if (done) window = done->GetParent();
    if (!window) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No main window");
        return;
    }
    starting = 1;
    sets->GetSets();
    SetupButtons();
    const char menus = m_game->GetState() == GAME_STATE_MENUS;
    if (menus) {
        m_game->UpdateLights();
        m_game->GetCameras()->SetView(kSetsMenuCamera);
        m_game->CameraChanged();
        UpdateViewport();
    }
    SetupPanel();
    if (tex_qual) {
        tex_qual->ChoiceSetStringsLanguageToken(3, "Decks_TeqQualList");
        tex_qual->ChoiceScaleItemsToFit(1);
        // The choice is bound straight to the setting, which is why ButtonsCallback can read the
        // new quality from resolution without asking the control.
        tex_qual->ChoiceRegisterCharVariable(reinterpret_cast<char*>(&resolution.table_quality), 0);
    }
    if (menus) {
        CreateGraphics(1);
        UpdateMenuBgTex();
    } else if (render_bg) {
        if (bg) render_bg->SetArea(*bg->GetArea());
        render_bg->Hide();
    }
    if (done) OptionsPageMoveButtons(m_game, bg, title, done);
    starting = 0;
}

// Edit and Delete work only on the player's own listed boards. With nine built in and 11 boards in
// all, numbers 9 and 10 enable them, while 8 (built in) and 11 (past the end) do not. With no
// board variable, n is 0, a built-in board, so both stay off.
void SetsCC::SetupButtons() {
    sets->GetSets();
    EngInt32* board = sets->GetCurSetVar();
    const int n = board ? *board : 0;
    const char own_listed = n >= SETS_NUM_BUILT_IN && n < sets->GetNumSets();
    if (edit) edit->Enable(own_listed);
    if (del) del->Enable(own_listed);
    if (create) create->Enable(sets->GetNumSets() < SETS_MAX_BOARDS);
}

void SetsCC::SetupPanel() {
    if (!set) return;
    const int count = sets->GetNumSets();
    set->PanelSetStringsCallback(count, count < 10 ? count : 10, SetsControlFillPanelCB, m_game);
    // While the player's board is not listed the list marks the board shown
    // in its place; the profile takes a row only when the player picks one.
    EngInt32* board = sets->GetCurSetVar();
    const char listed = board && *board == sets->ShownBoard();
    // A null variable unbinds the list, so marking a row cannot write to the profile. If the
    // profile holds 12 and board 0 is shown in its place, row 0 is marked and 12 stays stored
    // until ButtonsCallback sees a pick.
    set->PanelRegisterIntVariable(listed ? board : nullptr, 0);
    if (!listed) set->PanelSetPos(sets->ShownBoard(), 0, 0);
    set->PanelCenterToPosIfPossible();
}

// The texture is made only for a plain-colour board (bg_type 0), and only once. The result is 1 on
// every path, so callers learn from preview.IsOk() whether there is a texture.
char SetsCC::CreateGraphics(char reread) {
    if (!PreviewShown()) return 1;
    if (reread) sets->GetSets();
    if (sets->GetCurrentSet()->bg_type == 0 && !preview.IsOk() && eng_main_device) {
        if (preview.CreateEmptyTexture(kPreviewSize, kPreviewSize, 0))
            preview.SetPartColour(0, 0, kPreviewSize, kPreviewSize, 0.5f, 0.5f, 0.5f, 1.0f);
    }
    return 1;
}

void SetsCC::DestroyGraphics() { preview.Destroy(); }

// The background is loaded first because the panel is then given that same texture.
void SetsCC::UpdateBgTex() {
    sets->BoardLoadBackgroundTexture();
    UpdateMenuBgTex();
}

// The board's data must be read first, as the background, the preview colour and the table are all
// built from it.
void SetsCC::UpdateBoard() {
    sets->LoadCurSet();
    m_game->SetClearColour(0);
    UpdateBgTex();
    sets->BoardLoadTable();
}

// The menu panel shows the background texture itself, not a copy, so it has to be laid over the
// full 640 by 480 layout again before the page is left.
void SetsCC::RestoreBgTex() {
    EngTexture* background = sets->GetBackground();
    if (background->IsOk()) background->PositionRatioed(0.0f, 0.0f, 640.0f, 480.0f);
}

// Keeps the preview 4 units inside the panel's border on every side. A panel at 330, 110 of 291 by
// 294 gives a viewport at 334, 114 of 283 by 286.
void SetsCC::UpdateViewport() {
    if (!PreviewShown()) return;
    MWinButton* panel = PreviewPanel();
    if (!panel) return;
    Dimension a;
    panel->GetArea(&a);
    EngDeviceResetViewportStruct(&viewport);
    EngDeviceSetViewportStructToSizeRatioed(&viewport, (int)(a.x + 4), (int)(a.y + 4), (int)(a.w - 8),
                                            (int)(a.h - 8));
}

void SetsCC::PaintPreview(float r, float g, float b) {
    preview.SetColour(1, 1, 1, 1);
    preview.SetPartColour(0, 0, kPreviewSize, kPreviewSize, r, g, b, 1.0f);
}

void SetsCC::UpdateMenuBgTex() {
    if (!PreviewShown()) return;
    MWinButton* panel = PreviewPanel();
    if (!panel) return;
    const Set* board = sets->GetCurrentSet();
    if (board->bg_type != 0) {
        panel->PictureAttachTextureToButton(sets->GetBackground(), 0);
        return;
    }
    // The player may have come from a board with a picture, so the plain texture may not exist
    // yet. The list is not re-read, since the board fetched above is still used below.
    CreateGraphics(0);
    if (preview.IsOk()) {
        PaintPreview(board->bg_col1[0], board->bg_col1[1], board->bg_col1[2]);
        panel->PictureAttachTextureToButton(&preview, 0);
    } else {
        // Without a texture the panel is emptied, or it would go on showing the previous board's
        // picture.
        panel->PictureRemoveTextureFromButton();
    }
}

void SetsCC::RenderCB(MWinRenderStage stage) {
    if (stage != MWIN_RENDER_STAGE_AFTER || !eng_main_device) return;
    SetsEditCC* editor = Editor();
    // An empty edit pointer means the editor has the page; its open chooser suppresses the
    // preview.
    if (!edit && editor && editor->IsChooserOpen()) return;
    // The panel's place now: the page moves its controls after it starts,
    // and a new window size moves them again.
    UpdateViewport();
    if (m_game->GetState() != GAME_STATE_MENUS || viewport.w <= 0 || viewport.h <= 0) return;
    // Nothing refers to this object by name; it acts through its lifetime, so it must stay a named
    // local declared ahead of the drawing.
    EngDeviceVirtualViewportAspect preview_aspect;
    eng_main_device->SetViewportToViewportStruct(&viewport);
    m_game->UpdateLights();
    eng_main_device->TurnOnLighting();
    sets->RenderTable();
    m_game->GetMisc()->RenderPostCards();
    // Later drawing would otherwise stay confined to the preview panel.
    eng_main_device->SetViewportFullScreen();
}

// Returns 1 for a control handled here and 0 for one that is not this page's. While the editor has
// the page, its own answer is passed on.
char SetsCC::ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) {
    if (!edit) {
        // The editor has this page: its controls are the ones in use.
        SetsEditCC* editor = Editor();
        return editor && editor->which ? editor->ButtonsCallback(button, info) : 0;
    }
    if (!button) return 0;
    if (button == set) {
        EngInt32* board = sets->GetCurSetVar();
        // These differ when SetupPanel left the list unbound: the pick has not reached the
        // profile, so it is copied here and the list is bound from now on.
        if (board && *board != set->PanelGetPos()) {
            *board = set->PanelGetPos();
            set->PanelRegisterIntVariable(board, 0);
        }
        SetupButtons();
        UpdateBoard();
    } else if (button == tex_qual) {
        // The new quality has to be set before UpdateBoard, which rebuilds the textures with it.
        sets->BoardSetupTableAndBackgroundTexturesQuality(resolution.table_quality);
        UpdateBoard();
    } else if (button == tex_qual_info) {
        m_mwinp->PopupMessage(ScreensText("Boards_TexQualText", "Board Texture Quality"),
                              ScreensText("Boards_TexQualTextMessage", "Higher qualities look sharper but "
                                                                       "take more memory and time to build."));
    } else if (button == create) {
        CreateCB();
    } else if (button == edit) {
        EditCB();
    } else if (button == del) {
        DeleteCB();
    } else if (button == done) {
        RestoreBgTex();
        HelpDoneCB(m_game);
    } else {
        return 0;
    }
    return 1;
}

void SetsCC::CreateCB() {
    sets->GetSets();
    const char* title = ScreensText("Boards_CreateNew", "Create New Board");
    // The list was just re-read and may have grown since the Create button was enabled, so the
    // limit is tested again.
    if (sets->GetNumSets() >= SETS_MAX_BOARDS) {
        m_mwinp->PopupMessage(title, ScreensText("Boards_NoMoreBoards", "No more boards can be created."));
        return;
    }
    new_name[0] = 0;
    // The popup answers later through the callback, so the name is typed into a member; a local
    // buffer would be gone by then.
    m_mwinp->PopupGetText(title, ScreensText("Boards_EnterName", "Enter the name of the new board:"),
                          (char(*)[1])new_name, (int)sizeof(new_name), AfterCreatePopupCB_Static, this);
}

void SetsCC::EditCB() {
    EngInt32* board = sets->GetCurSetVar();
    // Repeats the test behind the Edit button because AfterCreatePopupCB also calls this method
    // directly.
    if (!board || *board < SETS_NUM_BUILT_IN || *board >= sets->GetNumSets()) return;
    RestoreBgTex();
    if (m_game->GetState() == GAME_STATE_PLAYING) {
        m_mwinp->GotoScreen(SCREEN_SETS_EDIT);
        return;
    }
    // The options window, found through its Back: the page's controls
    // follow it and give way to the editor's.
    MWinButton* back = m_mwinp->GetButtonFromIDs("Options", "MainWin", "Back", 0);
    MWinWindow* options = back ? back->GetParent() : nullptr;
    SetsEditCC* editor = Editor();
    if (!options || !editor) return;
    // The order matters: the old controls go, then this screen's pointers to them are emptied,
    // then the editor adds its own and starts on them. The emptied edit pointer is what makes
    // ButtonsCallback and RenderCB defer to the editor.
    options->RemoveAllButtonsAfterButton(back);
    RemoveVars();
    editor->AddMainWinWindowButtonsToWindowNormal(options);
    editor->StartingCB();
    // The pointer finds the new controls at once, as after a screen change.
    m_mwinp->ButtonsChanged();
}

void SetsCC::DeleteCB() {
    EngInt32* board = sets->GetCurSetVar();
    if (!board || *board < SETS_NUM_BUILT_IN || *board >= sets->GetNumSets()) return;
    m_mwinp->PopupOkCancel(nullptr, ScreensText("Boards_DeleteThisBoardSet", "Delete this board?"),
                           AfterDeleteCB_Static, this);
}

// The context is the screen that opened the popup, so that screen must still exist when the player
// answers.
void SetsCC::AfterCreatePopupCB_Static(MWin*, char result, void* context) {
    static_cast<SetsCC*>(context)->AfterCreatePopupCB(result);
}

void SetsCC::AfterDeleteCB_Static(MWin*, char result, void* context) {
    static_cast<SetsCC*>(context)->AfterDeleteCB(result);
}

// A board's name becomes its file's name, so it must be one safe path
// component; a name that begins with a blank is refused too.
void SetsCC::AfterCreatePopupCB(char result) {
    if (result != 1) return;
    sets->GetSets();
    if (new_name[0] == ' ' || new_name[0] == '\t' || !EngMiscIsSafePathComponent(new_name, SETS_NAME_SIZE)) {
        m_mwinp->PopupMessage(nullptr, "Invalid new board name");
        return;
    }
    // A positive result means the board was made; -1 means the name is taken, anything lower that
    // the file could not be written, and 0 another failure.
    const int made = sets->CreateNewSet(new_name);
    if (made == -1) {
        m_mwinp->PopupMessage(nullptr, "This board already exists.\n\nChoose another name.");
        return;
    }
    if (made < -1) {
        m_mwinp->PopupMessage("Error", "Could not create new board file.\n\nSee log file for more details");
        return;
    }
    if (made == 0) {
        m_mwinp->PopupMessage(nullptr, "Error creating new board.\n\nSee log file for more details.");
        return;
    }
    // The new board has a number only after the list is read again, so this comes before the
    // lookup by name.
    sets->GetSets();
    EngInt32* board = sets->GetCurSetVar();
    if (!board) return;
    // Kept so that a lookup giving a number outside the player's own boards leaves the profile's
    // choice unchanged.
    const EngInt32 old = *board;
    *board = sets->GetSetNumFromName(new_name);
    if (*board < SETS_NUM_BUILT_IN || *board >= sets->GetNumSets()) {
        *board = old;
        return;
    }
    UpdateBoard();
    // Set before EditCB, which may start the editor at once.
    m_game->GetUser()->info.sets.editor_part = 1;
    EditCB();
}

// The list is refilled after the deletion because its row count and marked board come from the
// sets; UpdateBoard then replaces the deleted board on the table and in the preview.
void SetsCC::AfterDeleteCB(char result) {
    if (result != 1) return;
    sets->GetSets();
    sets->DeleteCurrentSet();
    SetupPanel();
    SetupButtons();
    UpdateBoard();
}
