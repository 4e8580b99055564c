// The statistics of the current solitaire, shown only as the main menu's
// lower panel of type 2: a pie of games won and lost over a chosen period,
// and a graph over a chosen number of days of the percentage won or of the
// average game time; Reset clears this game's or every game's record.
#pragma once
#include "Game/ScreenLayout.h"

class GenClass;
class MWinGraph;

class StatsCollectionController : public ScreenCollectionController {
public:
    explicit StatsCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "Stats") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override { return ScreensAddControls(w, this, kControls); }

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }

    MWinButton* temp_bg = nullptr;
    MWinButton* won_lost_text = nullptr;
    MWinButton* pie_bg = nullptr;
    MWinButton* won_lost_pie = nullptr;
    MWinButton* won_col = nullptr;
    MWinButton* lost_col = nullptr;
    MWinButton* won_text = nullptr;
    MWinButton* won_num = nullptr;
    MWinButton* won_perc = nullptr;
    MWinButton* lost_text = nullptr;
    MWinButton* lost_num = nullptr;
    MWinButton* lost_perc = nullptr;
    MWinButton* win_lost_div = nullptr;
    MWinButton* total_text = nullptr;
    MWinButton* total_num = nullptr;
    MWinButton* pie_set = nullptr;
    MWinButton* history_text = nullptr;
    MWinButton* graph_bg = nullptr;
    MWinButton* graph = nullptr;
    MWinButton* graph_set = nullptr;
    MWinButton* reset = nullptr;
    MWinButton* pie_no_data = nullptr;
    MWinButton* graph_no_data = nullptr;
    MWinButton* graph_percs = nullptr;
    MWinButton* graph_times = nullptr;

    static const ScreenControlRow<StatsCollectionController> kControls[25];
};

class StatsCC : public StatsCollectionController {
public:
    explicit StatsCC(MWinScreens* screens);

    void StartingCB() override;
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;

    void UpdatePie();
    void PieSetCB() { UpdatePie(); }
    void UpdateGraph();
    void GraphSetCB() { UpdateGraph(); }
    void GraphPercsCB();
    void GraphTimesCB();
    void ResetCB();
    void AfterResetPopupCB(char result);
    void AfterResetAllPopupCB(char result);
    static void AfterResetPopupCB_Static(MWin* mwin, char result, void* context);
    static void AfterResetAllPopupCB_Static(MWin* mwin, char result, void* context);

    float GetPercentageForAPreviousDay(int day, int* played);
    int GetTimeForAPreviousDay(int day, int* played);
    void SetupPieDetails(MWinButton* pie, MWinButton* won_n, MWinButton* won_p, MWinButton* lost_n,
                         MWinButton* lost_p, MWinButton* total_n, int played, int won);
    void TurnOffGraph();
    MWinGraph* GetGraph() const;

private:
    GenClass* gen;
    int previous_days = 0;
};
