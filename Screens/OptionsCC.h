// The Options screen (6): a frame with a title, a choice of nine option pages,
// a background panel and "Back". The chosen page is not entered as a screen:
// its controller adds its controls to this screen's window after "Back" and
// runs its own StartingCB, which calls MoveButtons so that the page fits the
// frame. Each page is found by the screen id it has as a screen of its own;
// a page whose screen is not registered shows the empty frame.
//
// A page's StartingCB ends with (its first control, title and exit):
//
//   OptionsPageMoveButtons(m_game, main_bg, title, done);
//
// which does nothing unless the Options screen is the one shown.
#pragma once
#include "Game/OptionsPage.h"
#include "Game/ScreenLayout.h"

class SolScreens;


// The screen id of each page's controller, by page value.
extern const euint options_page_screens[OPTIONS_NUM_PAGES];

class OptionsCollectionController : public ScreenCollectionController {
public:
    explicit OptionsCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "Options") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override { return ScreensAddControls(w, this, kControls); }

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }

    MWinButton* options_title = nullptr;
    MWinButton* type_bg = nullptr;
    MWinButton* type = nullptr;
    MWinButton* back = nullptr;

    static const ScreenControlRow<OptionsCollectionController> kControls[4];
};

class OptionsCC : public OptionsCollectionController, public OptionsPageHost {
public:
    explicit OptionsCC(MWinScreens* screens) : OptionsCollectionController(screens) {}

    void StartingCB() override;
    void TickCB() override {}
    void RenderCB(MWinRenderStage stage) override;
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;
    void RemoveVars() override;

    // Shows the page of the "Type" choice; with `info` (the player changed
    // the choice) the page being left is finished first.
    void TypeCB(MWinButtonCallbackInfo* info);
    // Finishes the current page; with `info` also leaves the screen.
    void BackCB(MWinButtonCallbackInfo* info);
    // The same exit for a caller without a callback record: back to the
    // previous screen in the menus, back to the game from play.
    void BackFromHideButtonCB();
    // Lays a page out inside the frame (null: the control last given, by
    // id). Does nothing unless this screen is the one shown.
    void MoveButtons(MWinButton* first, MWinButton* title, MWinButton* back) override;
    void ClearButtons() {}

    // The controller of a page when its screen is registered, else null.
    ScreenCollectionController* PageController(int page);
    // The window changed mode (the full-screen keys) while the screen is
    // shown: the display-mode page shows the mode the window now has.
    void DisplayChanged();

private:
    int Page() const;
    char InMenus() const;
    void FinishPage(int page);
    void ApplySoundAndSaveStartup();
    OptionsPageEditor* Editor();
    char CloseEditor();
    void ShiftControls(MWinButton* first, MWinButton* last, float dy);
    void FitFrameToPage(MWinButton* first, MWinButton* last);
    void RememberIds(MWinButton* first, MWinButton* title, MWinButton* back);

    SolScreens* sol_screens = nullptr;
    // The page whose controls stand after "Back" (-1 none).
    int shown_page = -1;
    // The ids MoveButtons was last given: first control, title, exit.
    char first_id[32] = {};
    char title_id[32] = {};
    char back_id[32] = {};
};
