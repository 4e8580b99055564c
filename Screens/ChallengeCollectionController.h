// The choice of a challenge game, online or on the local network: a layout
// only.
#pragma once
#include "Game/ScreenLayout.h"

class ChallengeCollectionController : public ScreenCollectionController {
public:
    explicit ChallengeCollectionController(MWinScreens* s) : ScreenCollectionController(s, "Challenge") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override {
        return ScreensAddControls(w, this, kControls);
    }

    MWinButton* frame1 = nullptr;
    MWinButton* title = nullptr;
    MWinButton* online_game = nullptr;
    MWinButton* done = nullptr;
    MWinButton* local_game = nullptr;

    static const ScreenControlRow<ChallengeCollectionController> kControls[5];

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }
};
