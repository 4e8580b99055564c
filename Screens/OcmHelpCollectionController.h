// The help window of the online challenge mode: a layout only.
#pragma once
#include "Game/ScreenLayout.h"

// Ties five button pointers to the rows of one table, which is used both to add the controls to a
// window and to clear the pointers, so a new control needs a member, a row and a larger array
// size.
class OcmHelpCollectionController : public ScreenCollectionController {
public:
    explicit OcmHelpCollectionController(MWinScreens* s) : ScreenCollectionController(s, "OcmHelp") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override {
        return ScreensAddControls(w, this, kControls);
    }

    MWinButton* bg = nullptr;
    MWinButton* title = nullptr;
    MWinButton* help = nullptr;
    MWinButton* ok = nullptr;
    MWinButton* help_title = nullptr;

    static const ScreenControlRow<OcmHelpCollectionController> kControls[5];

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }
};
