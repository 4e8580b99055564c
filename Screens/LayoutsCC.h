// The "Layouts" screen: a collection with no window and no controls. No screen
// set builds it and nothing reaches it.
#pragma once
#include "Screens/ScreenLayout.h"

class LayoutsCollectionController : public ScreenCollectionController {
public:
    explicit LayoutsCollectionController(MWinScreens* s) : ScreenCollectionController(s, "Layouts", 0) {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow*) override { return 1; }

protected:
    void ClearControlPointers() override {}
};

class LayoutsCC : public LayoutsCollectionController {
public:
    using LayoutsCollectionController::LayoutsCollectionController;
    void StartingCB() override {}
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton*, MWinButtonCallbackInfo*) override { return 0; }
};
