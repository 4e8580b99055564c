// The boards screen 'mSET': the list of boards (nine built in, then the
// player's own), the board texture quality, creating, editing and deleting
// the player's own boards, and a preview of the current board. In the menus
// it is the boards page of the options screen, which adds its controls into
// its own window and draws the preview through RenderCB; during play it is a
// screen of its own without the preview. The board editor ('mSED') can take
// its place on the options page: this screen's control pointers are then
// empty and it passes every control event to the editor.
#pragma once
#include "Game/OptionsPage.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngTexture.h"
#include "Game/Sets.h"
#include "Game/ScreenLayout.h"

class SetsEditCC;

class SetsCollectionController : public ScreenCollectionController {
public:
    explicit SetsCollectionController(MWinScreens* s) : ScreenCollectionController(s, "Sets") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override {
        return ScreensAddControls(w, this, kControls);
    }

    MWinButton* bg = nullptr;
    MWinButton* set = nullptr;
    MWinButton* tex_qual_text = nullptr;
    MWinButton* tex_qual = nullptr;
    MWinButton* tex_qual_info = nullptr;
    MWinButton* create = nullptr;
    MWinButton* edit = nullptr;
    MWinButton* del = nullptr;
    MWinButton* done = nullptr;
    MWinButton* title = nullptr;
    MWinButton* render_bg = nullptr;

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }
    static const ScreenControlRow<SetsCollectionController> kControls[11];
};

class SetsCC : public SetsCollectionController, public OptionsPage {
public:
    explicit SetsCC(MWinScreens* screens);
    void StartingCB() override;
    void TickCB() override {}
    void RenderCB(MWinRenderStage stage) override;
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;

    // The preview texture of a plain-colour board: made when missing while
    // the boards page is shown (the list re-read first with reread set).
    char CreateGraphics(char reread);
    void DestroyGraphics();
    void UpdateBgTex();
    // The current board read again and its background and table rebuilt.
    void UpdateBoard();
    // The board background back over the whole screen.
    void RestoreBgTex();
    // Leaving the Boards page puts the table's own background back.
    void OptionsPageDone() override { RestoreBgTex(); }
    void UpdateViewport();
    void UpdateMenuBgTex();
    void SetupButtons();
    void SetupPanel();
    void CreateCB();
    void EditCB();
    void DeleteCB();
    void AfterCreatePopupCB(char result);
    void AfterDeleteCB(char result);
    static void AfterCreatePopupCB_Static(MWin* mwin, char result, void* context);
    static void AfterDeleteCB_Static(MWin* mwin, char result, void* context);

    // The preview panel the editor takes over (its own "RenderBg").
    void ForgetPreviewPanel() { render_bg = nullptr; }
    EngTexture* GetPreviewTexture() { return &preview; }
    const EngDeviceViewport& GetViewport() const { return viewport; }
    const char* GetNewName() const { return new_name; }

private:
    SetsEditCC* Editor();
    // The panel the preview is drawn into: this page's or the editor's.
    MWinButton* PreviewPanel();
    char PreviewShown();
    void PaintPreview(float r, float g, float b);

    Sets* sets;
    char starting = 0;
    EngDeviceViewport viewport;
    EngTexture preview;
    char new_name[SETS_NAME_SIZE];
};

// Row n of the list: the name of board n, "???" outside the list.
const char* SetsControlFillPanelCB(int n, MWinButton* list, void* game);
