// The "Statbar" screen: a collection with no window and no controls. No screen
// set builds it and nothing reaches it.
#pragma once
#include "Screens/ScreenLayout.h"

class StatbarCollectionController : public ScreenCollectionController {
public:
    explicit StatbarCollectionController(MWinScreens* s) : ScreenCollectionController(s, "Statbar", 0) {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow*) override { return 1; }

protected:
    void ClearControlPointers() override {}
};

class StatbarCC : public StatbarCollectionController {
public:
    using StatbarCollectionController::StatbarCollectionController;
    void StartingCB() override {}
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton*, MWinButtonCallbackInfo*) override { return 0; }
};
