// The other-games screen (screen 32): one advert of the maker's other
// programs at a time, paged with Prev and Next, with its download, page and
// tell-a-friend actions (Online/GameAds.h).
#pragma once
#include "Game/ScreenLayout.h"

// Ties the screen's controls to named pointers through kControls: adding the controls and clearing
// the pointers both walk that one table, so a new control needs a pointer and a row.
class GameAdsCollectionController : public ScreenCollectionController {
public:
    explicit GameAdsCollectionController(MWinScreens* s) : ScreenCollectionController(s, "GameAds") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override;

protected:
    void ClearControlPointers() override;
    // These are null while the controls do not exist, so code that uses one tests it first.
    MWinButton *also = nullptr, *title = nullptr, *pic1_bg = nullptr, *pic1 = nullptr, *pic2_bg = nullptr,
               *pic2 = nullptr, *desc1 = nullptr, *desc2 = nullptr, *desc3 = nullptr, *desc4 = nullptr, *download = nullptr, *tell = nullptr, *prev = nullptr,
               *next = nullptr, *back = nullptr, *pic_cen = nullptr;
    static const ScreenControlRow<GameAdsCollectionController> kControls[16];
};

// Fills the controls and, as a ScreenGraphicsOwner, also makes and releases the pictures when the
// device is made again.
class GameAdsCC : public GameAdsCollectionController, public ScreenGraphicsOwner {
public:
    explicit GameAdsCC(MWinScreens* s) : GameAdsCollectionController(s) {}
    void UseBrowseStyle() { browse = 1; }
    void CustomiseAppearence(char style, float a, float b);
    void StartingCB() override;
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo* info) override;
    // Both paging calls end in StartingCB, which refills the controls for the new advert.
    void PrevCB();
    void NextCB();
    void BackCB();
    char CreateGraphics() override;
    void DestroyGraphics() override;

private:
    char browse = 0;
    char style = 1;
    // These hold until CustomiseAppearence passes a value of zero or more.
    float appearance_a = 1.0f, appearance_b = 1.0f;
};
