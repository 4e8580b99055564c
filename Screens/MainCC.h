// The main menu (screen 1): choosing a solitaire from all of them or from the
// player's favourites, starting, continuing and ending its game, the lower
// panel that shows one of the game-options, help, statistics and scores
// screens inside the menu, the tips, the change of player and the exit.
// Starting, continuing and ending a game are also used by the other screens
// and by the game hub (MainCCGames.cpp).
#pragma once
#include "Engine/Render/EngPicture.h"
#include "Screens/MainCollectionController.h"

class GenClass;
class ScreenCollectionController;

enum {
    MAIN_TAB_ALL = 0,
    MAIN_TAB_FAVOURITES = 1,
    MAIN_NUM_TABS = 2,
    MAIN_PANEL_GAME = 0,
    MAIN_PANEL_HELP = 1,
    MAIN_PANEL_STATS = 2,
    MAIN_PANEL_SCORES = 3,
    MAIN_NUM_PANELS = 4,
    MAIN_NUM_TIPS = 13,
};

class MainCC : public MainCollectionController, public ScreenGraphicsOwner {
public:
    explicit MainCC(MWinScreens* screens);
    ~MainCC() override;

    void StartingCB() override;
    void TickCB() override { DoTickCB(); }
    void RenderCB(MWinRenderStage stage) override;
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;

    // The players' screens' title graphics and the "New" badge (loaded only
    // when a badge can show).
    char CreateGraphics() override;
    void DestroyGraphics() override;
    EngPicture* GetNewPicture() { return &new_picture; }
    // The buttons that show the "New" badge for the current player.
    int GetBadgeButtons(MWinButton** out, int max);

    void DoStartingCB(char rebuild_panel);
    void DoTickCB();
    // The lower panel, rebuilt for the player's panel type; SelectTab sets
    // the type first.
    void TypeCB();
    void SelectTab(int type);
    void SetupGameDetails(char rebuild_panel);
    void SetupPanels();
    void SetupPanelsForCurGame();
    void FitGameNamesToRows();
    void NewGameSelected();
    void GamesPanelCB();
    void FavsPanelCB();
    void TabCB();
    void FavsAddCB();
    void FavsAddPopupSelCB(int row);
    void FavsDelCB();
    const char* FillGamesPanel(int row);
    const char* FillFavsGamesPanel(int row);
    void TipsCB();
    void TipsDo();
    void AfterTipsPopupCB(char result);
    void PlayerChangeCB();
    void GameAdsCB();
    void GoToBrackwenCB();
    void AboutCB();
    void OptionsCB();
    void FriendsCB();
    void DecksCB();
    void ExitCB();

    // Starting, continuing and ending a game.
    int GetCurGameFromOptions();
    void StartGame(char resume_saved, unsigned int seed, char end_screens, int game);
    void DoStartGame(int game, char resume_saved, unsigned int seed);
    void NewGameCB();
    void NewGameAfterTutVideoPopupCB(char result);
    void NewGame2CB();
    void NewGameWithSeed(unsigned int seed);
    void ContinueGameCB();
    void QuitGame(char refresh);
    void QuitGameCB() { QuitGame(1); }

    static void AfterTipsPopupCB_Static(MWin* mwin, char result, void* context);
    static void NewGameAfterTutVideoPopupCB_Static(MWin* mwin, char result, void* context);
    static void FavsAddPopupSelCB_Static(MWin* mwin, int selection, void* context);
    static const char* FillFavsGamesPanel_Static(int row, MWinButton* list, void* context);
    static const char* FillGamesPanel_Static(int row, MWinButton* list, void* context);

    // The tip texts (English only).
    static const char* TipTitle(int n);
    static const char* TipText(int n);

    // The menu's controls go (another screen, a rebuild): the lower panel's
    // go with them.
    void RemoveVars() override;
    // The controller of a lower-panel type (null for a panel not built).
    ScreenCollectionController* GetPanelController(int type);
    MWinButton* GetGamesList() const { return games; }
    MWinButton* GetFavsList() const { return games_favs; }
    // When the title next begins to fade (process clock), while it shows
    // fully opaque; a huge time without a title or while a popup holds it.
    double TitleFadeDue() const;
    // The title's control, and how many redraws its fade and change of
    // picture have asked the toolkit for so far: when they are all the
    // toolkit was asked for, only the title's rectangle changed.
    MWinButton* GetTitleControl() const { return sol_text_pic; }
    long TitleRenderRequests() const { return title_requests; }

private:
    void StartAndRecordReplaced(unsigned int seed, char dealt_by_number);
    void ResetForNewGame();
    // Whether the title is fading now; whether a popup holds it opaque.
    char TitleFading() const;
    char TitleHeld() const;
    void TickTitle(float frame_time);
    void AttachTitlePicture();
    void DrawBadges();
    void EnableIfScreenBuilt(MWinButton* button, euint id);
    void SetCurrentGameFromOptions();
    // Every lower-panel controller forgets its controls, which lived in
    // this menu's window.
    void ForgetPanelControls();

    GenClass* gen;
    int games_scroll = -1;
    int favs_popup_sel = -1;
    int* favs_popup_sel_p = &favs_popup_sel;
    // The title's throb: phase, the last two values and which picture shows.
    float title_phase;
    float throb_last = 0.0f, throb_before_last = 0.0f;
    EngUInt8 title_picture = 0;
    EngUInt8 title_attached = 255;
    EngUInt8 first_visit = 1;
    long title_requests = 0;
    EngPicture new_picture;
    // The player's field the other-games page keeps its advert in.
    int* ads_variable = nullptr;
};
