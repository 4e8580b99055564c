// The printing screen 'cPRT': the options of a print and the button that
// writes the deck's page pictures to the Desktop.
#pragma once
#include "Game/ScreenLayout.h"

enum PrintControl {
    PRC_TITLE, PRC_BG, PRC_INFO, PRC_SHAPE_TEXT, PRC_SHAPE, PRC_SHAPE_INFO, PRC_SIZE_TEXT, PRC_SIZE, PRC_SIZE_INFO,
    PRC_BLUR_TEXT, PRC_BLUR, PRC_BLUR_INFO, PRC_CREATE, PRC_NOTE1, PRC_DONE, PRC_NUM
};

class PrintCollectionController : public ScreenCollectionController {
public:
    explicit PrintCollectionController(MWinScreens* screens);
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* window) override;
    MWinButton* Control(int n) const { return n >= 0 && n < PRC_NUM ? controls[n] : nullptr; }

protected:
    void ClearControlPointers() override;
    MWinButton* controls[PRC_NUM] = {};
};

class PrintCC : public PrintCollectionController {
public:
    explicit PrintCC(MWinScreens* screens) : PrintCollectionController(screens) {}
    void StartingCB() override;
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;
    // 1 when every page was written.
    char DoCreateFiles();
};
