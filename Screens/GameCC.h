// The game-options panel of the main menu (screen 3, only ever shown inside
// the menu's lower panel) and its services to the game flow: the table
// snapshot written with every saved game and the autoplay level stepped
// from play. The panel's own controls are not built yet: it shows nothing.
#pragma once
#include "Screens/ScreenLayout.h"

class GameCollectionController : public ScreenCollectionController {
public:
    explicit GameCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "Game") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow*) override { return 1; }

protected:
    void ClearControlPointers() override {}
};

class GameCC : public GameCollectionController {
public:
    explicit GameCC(MWinScreens* screens);

    void StartingCB() override { SetupAutoplayEntries(); }
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton*, MWinButtonCallbackInfo*) override { return 0; }

    // Called with every save of the game in play: the live table becomes
    // the preview table and the player's table snapshot of the solitaire.
    void CurrentGameBeingSaved();
    // Which autoplay levels the current solitaire offers.
    void SetupAutoplayEntries();
    char IsAutoplayLevelOffered(int level) const { return level >= 0 && level < 4 && autoplay_offered[level]; }
    // Steps the player's autoplay level of the current solitaire to the next
    // offered one and names it in text (128 characters); 1 when it changed.
    char SetNextAutoplayOption(char* text);

private:
    EngUInt8 autoplay_offered[4] = {};
};
