// The board editor 'mSED': edits one of the player's own boards, its
// background or its table in turn (the kind of surface, a standard texture
// or a picture file, two colours and a gradient; for the table its shape and
// tiling). Every change goes into the current board record at once and the
// edited part is rebuilt; the board file is written when the editor closes
// or a picture is chosen. In the menus the editor takes the boards page's
// place inside the options window (the boards screen's Edit) and the
// options' Back closes it; during play it is a screen of its own.
#pragma once
#include "Game/OptionsPage.h"
#include "Engine/MWin/GetFileWin.h"
#include "Game/ScreenLayout.h"

class Sets;
class SetsCC;

class SetsEditCollectionController : public ScreenCollectionController {
public:
    explicit SetsEditCollectionController(MWinScreens* s) : ScreenCollectionController(s, "SetsEdit") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override;

    MWinButton* bg = nullptr;
    MWinButton* title = nullptr;
    MWinButton* which_text = nullptr;
    MWinButton* which = nullptr;
    MWinButton* type_text = nullptr;
    MWinButton* type = nullptr;
    MWinButton* shape_text = nullptr;
    MWinButton* shape = nullptr;
    MWinButton* file_text = nullptr;
    MWinButton* filename = nullptr;
    MWinButton* textures = nullptr;
    MWinButton* gradient_text = nullptr;
    MWinButton* gradient = nullptr;
    MWinButton* browse = nullptr;
    MWinButton* colour1_text = nullptr;
    MWinButton* colour1 = nullptr;
    MWinButton* colour2_text = nullptr;
    MWinButton* colour2 = nullptr;
    MWinButton* x_tiling_text = nullptr;
    MWinButton* x_tiling = nullptr;
    MWinButton* y_tiling_text = nullptr;
    MWinButton* y_tiling = nullptr;
    MWinButton* done = nullptr;
    MWinButton* render_bg = nullptr;

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }
    static const ScreenControlRow<SetsEditCollectionController> kControls[24];
};

class SetsEditCC : public SetsEditCollectionController, public OptionsPageEditor {
public:
    explicit SetsEditCC(MWinScreens* screens);
    void StartingCB() override;
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;

    // Writes the board and closes the editor; with info (its Done button)
    // it also leaves through the common exit, without (the options' Back)
    // the options screen stays.
    void DoneCB(MWinButtonCallbackInfo* info);
    void SetupButtons();
    void GetPicFilename(const char* title, const char* start_folder);
    void GetPicFilenameDone(GetFile* chooser, char result);
    static void GetPicFilenameDone_Static(GetFile* chooser, char result, void* context);
    // The path on `button`, shortened to at most 14 characters.
    static void SetButtonWithFilename(MWinButton* button, const char* path);

    // Set while the editor's controls are in use; the options screen tests
    // it to know that the editor holds its boards page.
    MWinButton* GetRenderBg() const { return render_bg; }
    void ForgetRenderBg() { render_bg = nullptr; }
    // The editor as the options screen sees it on the Boards page.
    char OptionsEditorIsOpen() override { return render_bg != nullptr; }
    void OptionsEditorForget() override { ForgetRenderBg(); }
    void OptionsEditorDone() override { DoneCB(nullptr); }
    char IsChooserOpen() const { return chooser.IsOn(); }
    GetFileWin* GetChooser() { return &chooser; }

private:
    SetsCC* Boards();
    char EditingTable();
    void SetupTable();
    void SetupBackground();
    void Rebuild();
    void TexturesCB();

    Sets* sets;
    char starting = 0;
    char browsing_bg = 0;
    char browsing_table = 0;
    GetFileWin chooser;
};

// Entry n of the standard textures' list, null beyond the last.
const char* SetsEditControlTextureListFillCB(int n, MWinButton* list, void* context);
// The text SetButtonWithFilename shows for a path.
void SetsEditShortFilename(const char* path, char* out, int size);
