// A screen offering bonus solitaires for inviting friends or, without a
// social-network account, for recommending the game: a layout only. No
// screen set builds it and it has no behaviour class.
#pragma once
#include "Game/ScreenLayout.h"

class Bonus2CollectionController : public ScreenCollectionController {
public:
    explicit Bonus2CollectionController(MWinScreens* s) : ScreenCollectionController(s, "Bonus2") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override {
        return ScreensAddControls(w, this, kControls);
    }

    MWinButton* bg = nullptr;
    MWinButton* title = nullptr;
    MWinButton* text = nullptr;
    MWinButton* ok = nullptr;
    MWinButton* invite_friends = nullptr;
    MWinButton* email = nullptr;

    static const ScreenControlRow<Bonus2CollectionController> kControls[6];

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }
};

// The bonus screen's invitation: it does nothing.
void BonusInviteViaFacebookCB();
