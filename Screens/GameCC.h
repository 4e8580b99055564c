// The game-options panel of the main menu (screen 3, only ever shown inside
// the menu's lower panel): a picture of the chosen solitaire's table, bars
// for its difficulty and the skill it needs, the number of decks it uses,
// the deal number of the saved game (a click deals a game by number) and the
// player's autoplay level for it. It also serves the game flow: the table
// snapshot written with every saved game and the autoplay level stepped
// from play. The table picture is drawn from the player's snapshot of the
// solitaire, else from the solitaire's layout snapshot shared by all
// players, which the panel makes when it is missing (GameCCPicture.cpp).
#pragma once
#include "Engine/Render/EngDevice.h"
#include "Game/ScreenLayout.h"

class GenClass;

enum {
    GAME_NUM_AUTOPLAY_LEVELS = 4,
    // The deal-number text: up to 11 typed characters and the terminator.
    GAME_DEAL_TEXT_SIZE = 12,
};

class GameCollectionController : public ScreenCollectionController {
public:
    explicit GameCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "Game") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override { return ScreensAddControls(w, this, kControls); }

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }

    MWinButton* temp_bg = nullptr;
    MWinButton* bg = nullptr;
    MWinButton* render_bg = nullptr;
    MWinButton* decks_text = nullptr;
    MWinButton* difficulty_text = nullptr;
    MWinButton* difficulty_back = nullptr;
    MWinButton* difficulty = nullptr;
    MWinButton* skill_text = nullptr;
    MWinButton* skill_back = nullptr;
    MWinButton* skill = nullptr;
    MWinButton* decks_back = nullptr;
    MWinButton* deck1 = nullptr;
    MWinButton* deck2 = nullptr;
    MWinButton* deck3 = nullptr;
    MWinButton* bot_bg = nullptr;
    MWinButton* game_num_text = nullptr;
    MWinButton* game_num = nullptr;
    MWinButton* autoplay_text = nullptr;
    MWinButton* autoplay = nullptr;
    MWinButton* autoplay_info = nullptr;

    static const ScreenControlRow<GameCollectionController> kControls[20];
};

class GameCC : public GameCollectionController {
public:
    explicit GameCC(MWinScreens* screens);

    void StartingCB() override;
    void TickCB() override {}
    void RenderCB(MWinRenderStage stage) override;
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;

    // Called with every save of the game in play: the live table becomes
    // the preview table and the player's table snapshot of the solitaire.
    void CurrentGameBeingSaved();
    // Steps the player's autoplay level of the current solitaire to the next
    // offered one and names it in text (128 characters); 1 when it changed.
    char SetNextAutoplayOption(char* text);

    // Which autoplay levels the current solitaire offers.
    void SetupAutoplayEntries();
    char IsAutoplayLevelOffered(int level) const {
        return level >= 0 && level < GAME_NUM_AUTOPLAY_LEVELS && autoplay_offered[level];
    }
    void SetupAutoplayButton();
    const char* FillAutoplayChoiceCB(int row);
    void AutoplayCB();
    void AutoplayInfoCB();
    void GameNumCB();
    void AfterGameNumPopupCB(char result);
    void AfterGameNumPopup2CB(char result);
    static const char* FillAutoplayChoiceCB_Static(int row, MWinButton* list, void* context);
    static void AfterGameNumPopupCB_Static(MWin* mwin, char result, void* context);
    static void AfterGameNumPopup2CB_Static(MWin* mwin, char result, void* context);

    // The decks markers and the rating bars of the current solitaire.
    void UpdateUpdateItems();
    // The picture's viewport in window pixels, from "RenderBg".
    void UpdateViewport();
    // After the window changed size or the device was made again: the
    // viewport follows the window and the picture is lit on the new device.
    void DisplayChanged();
    const EngDeviceViewport& GetViewport() const { return viewport; }

    // The table picture: read from the snapshot files into the engine's
    // preview table, made drawable, and drawn (also by the Cameras and
    // Lights pages, in their own viewport).
    void SetupCardsForRendering();
    void UpdateFromSaveCardDetails();
    void RenderCards() { DoRenderCards(); }
    void DoRenderCards();
    // 1 when every pile count of the preview table is within its bounds.
    char AreSaveCardDetailsOk();
    // 1 while the preview table holds a snapshot ready to draw.
    char IsPictureReady() const { return preview_ready; }
    // Makes the solitaire's layout snapshot when it is missing or damaged.
    void UpdateLayoutIfNeeded();

    // The deal number typed by the player: 1 to 10 digits read as a number
    // from 1 to 4294967295; 0 for anything else.
    static unsigned int ParseDealNumber(const char* text);
    char* GetDealText() { return deal_text; }

private:
    // The row-th offered autoplay level, or -1.
    int LevelOfRow(int row) const;

    GenClass* gen;
    float full_bar_width = 76.0f;
    EngDeviceViewport viewport;
    EngUInt8 autoplay_offered[GAME_NUM_AUTOPLAY_LEVELS] = {};
    char deal_text[GAME_DEAL_TEXT_SIZE] = {};
    EngUInt8 layout_busy = 0;
    EngUInt8 preview_ready = 0;
};

// The autoplay help's second and third pages, each shown when the page
// before it is closed.
void GameCC_AutoplayInfo2CB(MWin* mwin, char result, void* context);
void GameCC_AutoplayInfo3CB(MWin* mwin, char result, void* context);
