// The videos (screen 19): the recorded tutorials or sample games, and Watch,
// which plays the chosen one on the table with the player's controls
// (screen 20).
#pragma once
#include "Game/Videos.h"
#include "Game/ScreenLayout.h"

class MWinTabPanel;

class VideosCollectionController : public ScreenCollectionController {
public:
    explicit VideosCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "Videos") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override { return ScreensAddControls(w, this, kControls); }

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }

    MWinButton* done = nullptr;
    MWinButton* videos = nullptr;
    MWinButton* view = nullptr;
    MWinButton* del = nullptr;
    MWinButton* rename = nullptr;
    MWinButton* title = nullptr;
    MWinButton* type = nullptr;
    MWinButton* make_tut = nullptr;
    MWinButton* make_sample = nullptr;
    MWinButton* info = nullptr;
    MWinButton* test_all = nullptr;
    MWinButton* test = nullptr;

    static const ScreenControlRow<VideosCollectionController> kControls[12];
};

class VideosCC : public VideosCollectionController {
public:
    explicit VideosCC(MWinScreens* screens);

    void StartingCB() override;
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;

    void TypeCB();
    void UpdateButtons();
    // The table for the list as it stands.
    void SetupTable();
    void VideosCB(MWinButtonCallbackInfo* info, int, int);
    void ViewCB();
    void ViewSetupCB();
    void DoneCB();
    const VideoFileInfo* GetSelectedVideoFile();
    const char* FillTabPanelCB(int row, int column, MWinTabPanel* table);

    static const char* FillTabPanelCB_Static(int row, int column, MWinTabPanel* table);
    static void ViewSetupCB_Static(void* context);

    Videos* GetVideos() { return &list; }
    MWinTabPanel* GetTable() const;

private:
    int Type() const;

    Videos list;
    // The row last chosen for each type, kept between visits.
    int last_row[2] = {-1, -1};
};
