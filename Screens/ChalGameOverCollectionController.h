// The window after a challenge game: both results and a chat: a layout only.
#pragma once
#include "Game/ScreenLayout.h"

// Keeps the window's controls as named pointers and leaves the work on them to the shared table:
// one override builds from kControls, the other clears through it.
class ChalGameOverCollectionController : public ScreenCollectionController {
public:
    explicit ChalGameOverCollectionController(MWinScreens* s) : ScreenCollectionController(s, "ChalGameOver") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override {
        return ScreensAddControls(w, this, kControls);
    }

    // Both helpers get only the table and this object, so a pointer without a row in kControls is
    // not reached by either.
    MWinButton* chal_bg = nullptr;
    MWinButton* title = nullptr;
    MWinButton* your_game_heading = nullptr;
    MWinButton* your_game = nullptr;
    MWinButton* opp_game_heading = nullptr;
    MWinButton* opp_game = nullptr;
    MWinButton* status = nullptr;
    MWinButton* new_button = nullptr;
    MWinButton* chat_bg = nullptr;
    MWinButton* chat_heading = nullptr;
    MWinButton* chat_texts = nullptr;
    MWinButton* chat_text = nullptr;
    MWinButton* chat_send = nullptr;
    MWinButton* done = nullptr;

    static const ScreenControlRow<ChalGameOverCollectionController> kControls[14];

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }
};
