// The in-game bar (screen 17): a column of the game menu's actions at the
// right edge of the table, opened from the menu button's corner and closed
// when the pointer leaves it or an action is chosen.
#pragma once
#include "Game/ScreenLayout.h"

class InGameCollectionController : public ScreenCollectionController {
public:
    explicit InGameCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "InGame") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override { return ScreensAddControls(w, this, kControls); }

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }

    MWinButton* frame1 = nullptr;
    MWinButton* undo = nullptr;
    MWinButton* redo = nullptr;
    MWinButton* pause = nullptr;
    MWinButton* autoplay = nullptr;
    MWinButton* new_deal = nullptr;
    MWinButton* rules = nullptr;
    MWinButton* scores = nullptr;
    MWinButton* options = nullptr;
    MWinButton* main = nullptr;
    MWinButton* exit = nullptr;

    static const ScreenControlRow<InGameCollectionController> kControls[11];
};

class InGameCC : public InGameCollectionController {
public:
    explicit InGameCC(MWinScreens* screens) : InGameCollectionController(screens) {}

    void StartingCB() override;
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;

    // Undo and Redo as the rules engine allows them now.
    void ActivateUndoButtons();
    // Closes the bar and goes back to play.
    void DoneCB() { DoDoneCB(0, nullptr, 1); }
    void DoDoneCB(char, MWinButton*, char);
    void AfterNewPopupCB(char result);
    // The screens finished: the bar's collection is forgotten.
    void Cleanup();

    MWinButton* GetUndoButton() const { return undo; }
    MWinButton* GetRedoButton() const { return redo; }

private:
    // 0 while a tutorial waits for the player: the menu's actions wait too.
    char MenuAllowed();

    MWinCollection* bar = nullptr;
};
