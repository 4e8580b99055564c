// The best-score table of the current solitaire (screen 4 during play, or
// the main menu's lower panel of type 3): the player's local table or the
// world table of the maker's server, for one date range and score set, with
// Find Me, submitting the player's best, refreshing the world table, the
// scoring system and resetting local scores.
#pragma once
#include "Engine/EngGeometry.h"
#include "Online/Codec/ScoresCodec.h"
#include "Screens/ScoresCells.h"
#include "Game/ScreenLayout.h"

class GenClass;
class EngFont;
class MWinTabPanel;

class ScoresCollectionController : public ScreenCollectionController {
public:
    explicit ScoresCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "Scores") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override { return ScreensAddControls(w, this, kControls); }

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }

    MWinButton* title_bg = nullptr;
    MWinButton* title = nullptr;
    MWinButton* bg = nullptr;
    MWinButton* scores = nullptr;
    MWinButton* which = nullptr;
    MWinButton* range = nullptr;
    MWinButton* friends = nullptr;
    MWinButton* submit = nullptr;
    MWinButton* update = nullptr;
    MWinButton* find_me = nullptr;
    MWinButton* speed = nullptr;
    MWinButton* system = nullptr;
    MWinButton* reset = nullptr;
    MWinButton* info = nullptr;
    MWinButton* del = nullptr;
    MWinButton* done = nullptr;

    static const ScreenControlRow<ScoresCollectionController> kControls[16];
};

class ScoresCC : public ScoresCollectionController {
public:
    explicit ScoresCC(MWinScreens* screens);
    ~ScoresCC() override;

    void StartingCB() override;
    void TickCB() override;
    void RenderCB(MWinRenderStage stage) override;
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;

    void UpdateForNewGame();
    char ViewingScoresScreen();
    void AddBestRangeScoreOnline(char range);
    void AddOnlineAfterPopupCB(char result);
    void InternetDoneAddingLastScore(char ok);
    void SetInfoMessage(const char* text);
    // Hides the message line.
    void ClearInfoMessage();
    void CancelAnyUpdates();
    void DoneCB();
    void UpdateButtonsCB();

    void WhichCB();
    void SayIfWorldNotConfigured();
    void RangeCB(MWin* mwin, MWinButtonCallbackInfo* info, int, int);
    void FriendsCB();
    void AfterFriendsPopupCB(char result);
    void UpdateCB();
    void AddOnlineCB();
    void FindMeCB();
    void SpeedCB();
    void SystemCB();
    void ResetCB();
    void AfterResetPopupCB(char result);
    void AfterResetAllPopupCB(char result);

    const char* FillTabPanelCB(int row, int column);
    void FitNameToCell(const char* name, int row, int column);
    void ShareColumns(MWinTabPanel* table, const ScoresColumnInfo* columns);
    float ColumnNeed(MWinTabPanel* table, EngFont* font, const Vector2d& base, int column, ScoresColumn kind);
    const char* GetRangeStringCB(int n);
    static const char* FillTabPanelCB_Static(int row, int column, MWinTabPanel* table);
    static const char* GetRangeStringCB_Static(int n, MWinButton* button, void* context);
    static void AddOnlineAfterPopupCB_Static(MWin* mwin, char result, void* context);
    static void AfterFriendsPopupCB_Static(MWin* mwin, char result, void* context);
    static void AfterResetPopupCB_Static(MWin* mwin, char result, void* context);
    static void AfterResetAllPopupCB_Static(MWin* mwin, char result, void* context);

    // What the table shows (for the game flow and the tests).
    int GetRowCount() const { return row_count; }
    int GetListIndexOfRow(int row) const { return row >= 0 && row < row_count ? row_map[row] : -1; }
    int GetMeRow() const { return me_row; }
    int GetFirstRow() const { return first_row; }
    int GetColumnOf(ScoresColumn kind) const { return column_of[kind]; }
    MWinTabPanel* GetTable() const;

    // Refills the table from the chosen list; a row of 0 or more is selected
    // and centred.
    void SetupList(int row);

private:
    // Empties the shown list and the table (before the data behind it goes).
    void ClearList();
    void RefreshForRange();
    char IsWorld() const;
    // The local table chosen and shown.
    void ShowLocalTable();
    // The list refilled and the world table asked for after a submission.
    void AfterSubmitting();
    void TickNewestRow();
    void TickFailed();
    void TickWorld();
    void ShowUpdate(const char* text, float r, float g, float b, float a);
    int FindPlayer(const ScoresScore* list, int count, const int* map, int rows) const;
    char NewScoreFiled() const;
    int NewestSubsetRow() const;

    GenClass* gen;
    int first_row = 0;
    int rows_per_page = SCORES_ROWS_PER_PAGE;
    int list_count = 0;
    const ScoresScore* list = nullptr;
    int row_map[SCORES_MAX_ROWS];
    int row_count = 0;
    int me_row = -1;
    int local_entry = -1;
    int found_row = -1;
    double found_time = 0;
    int column_of[SCORES_NUM_COLUMN_KINDS];
    int column_count = 0;
    char update_wanted = 0;
    double update_request_time = 0;
    double failed_time = 0;
    double newest_time = 0;
    char cell[64];
};
