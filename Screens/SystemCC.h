// The display-mode screen 'mSYS' (also the "system" page of the options
// screen): windowed or full screen, the full-screen resolution, the refresh
// frequency and the anti-aliasing level. "Change" hands the window a display
// change for its next tick; when the window has made it, the screen starts
// again and shows the new settings.
#pragma once
#include "Engine/MWin/MWinButton.h"
#include "Game/ScreenLayout.h"

struct EngResMode;
struct EngWindowResChangeSettings;

class SystemCollectionController : public ScreenCollectionController {
public:
    explicit SystemCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "System") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override {
        return ScreensAddControls(w, this, kControls);
    }

    MWinButton* title = nullptr;
    MWinButton* bg = nullptr;
    MWinButton* mode_text = nullptr;
    MWinButton* mode = nullptr;
    MWinButton* res = nullptr;
    MWinButton* freq_text = nullptr;
    MWinButton* freq = nullptr;
    MWinButton* aa_text = nullptr;
    MWinButton* aa = nullptr;
    MWinButton* aa_info = nullptr;
    MWinButton* change = nullptr;
    MWinButton* done = nullptr;

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }
    static const ScreenControlRow<SystemCollectionController> kControls[12];
};

class SystemCC : public SystemCollectionController {
public:
    using SystemCollectionController::SystemCollectionController;
    void StartingCB() override;
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;

    // Reads the choices, fills the frequency and anti-aliasing lists for the
    // chosen mode and enables "Change" when anything differs from the start.
    void UpdateButtons();
    // The display change the choices ask for; 0 without the controls.
    char BuildResChange(EngWindowResChangeSettings* out) const;
    void ChangeCB();
    void DoneCB();
    // The window finished a display change: show the new settings.
    void ResChangeDoneCB();

    const char* GetFreqListStringsCB(int n);
    const char* GetAAListStringsCB(int n);

    char IsChanged() const { return changed; }
    int GetFreqAtStart() const { return freq_at_start; }
    int GetAAAtStart() const { return aa_at_start; }
    int GetChosenFreq() const { return freq_chosen; }
    int GetChosenAA() const { return aa_chosen; }
    EngResMode* GetCurrentMode() const { return current_mode; }

private:
    void UpdateList(MWinButton* list, int count, MWinItemTextCallback filler, int chosen, int at_start);

    char changed = 0;
    char windowed_at_start = 0;
    int mode_at_start = 0;
    int freq_at_start = 0;
    int freq_chosen = 0;
    int aa_at_start = 0;
    int aa_chosen = 0;
    EngResMode* current_mode = nullptr;
    char freq_text_buffer[24] = {};  // "%d Hertz" of any int
};

// The "Mode" entries: 1 windowed, anything else full screen.
const char* SystemControlGetDisplayModeStringsCB(int n, MWinButton* button, void* context);
// "%d Hertz" of the current mode's rate n; "" without a mode.
const char* SystemControlGetFreqListStringsCB(int n, MWinButton* button, void* context);
// The anti-aliasing text n of the current mode; "" without a mode.
const char* SystemControlGetAAListStringsCB(int n, MWinButton* button, void* context);
// The window's completion callback of a display change (context: the screen).
void SystemControlResChangeDoneCB(void* context);
