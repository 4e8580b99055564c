// The statistics screen.
#include "Screens/StatsCC.h"

#include <cstdio>

#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngMisc.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinGraph.h"
#include "Engine/Render/EngMath.h"
#include "Game/Game.h"
#include "Game/GameDate.h"
#include "Game/GameTime.h"
#include "Game/Stats.h"
#include "Game/UserClass.h"
#include "Rules/GenClass.h"
#include "Screens/ResetQuestion.h"
#include "Screens/StatsGraph.h"

namespace {

using StatsL = StatsCollectionController;
// Shows one game's record as a pie and a graph, and lets the player reset it. StartingCB reads how
// many earlier days are recorded, binds the two period choices to the user's settings and draws
// both parts. From then on a button stores or changes a setting, and UpdatePie or UpdateGraph
// redraws from the settings and the Stats object. The points and percentages are computed in
// StatsGraph. A reset ends by running StartingCB again, so that the day count and both drawings
// match the emptied record.
constexpr MWinButtonType kStatsPush = MWIN_BUTTON_PUSH;
constexpr ScreenTextStyle kStatsSmall = {"Main", 1, 1, 1, 0.7f, 0.9f, 1.0f, MWIN_ALIGN_CENTRE};
constexpr ScreenTextStyle kStatsTiny = {"Main", 1, 1, 1, 0.7f, 0.75f, 1.0f, MWIN_ALIGN_CENTRE};
// The pie's "Won:", "Lost:" and "Total:" end at their numbers.
constexpr ScreenTextStyle kPieLabel = {"Main", 1, 1, 1, 0.7f, 1.0f, 1.2f, MWIN_ALIGN_RIGHT};
const char* const kStatsDefault = MWIN_TEXBUT_DEFAULT;
const char* const kStatsNone = MWIN_TEXBUT_NONE;

// Days summed by each pie period: all, today, a week, a month, a year.
const int kPieDays[] = {-1, 0, 7, 30, 365};
// Days shown by each graph period after "all".
const int kGraphDays[] = {0, 7, 30, 365};

// The format must take exactly one int. A missing control is ignored, so callers needn't test for
// it.
void SetNum(MWinButton* b, const char* format, int value) {
    if (b) b->SetTextPrintf(format, value);
}

// Months count from 1 and the list from 0: month 3 reads entry 2.
const char* MonthShort(int month) { return EngLanguagesGetString("Stats_MonthsShortList", month - 1); }

// Day, short month name and, if asked for, a four-digit year. snprintf cuts the text to the
// buffer's size, so a long translated month name can't overrun it.
void DateLabel(const EngMiscDate& d, char with_year, char* out, size_t size) {
    if (with_year)
        snprintf(out, size, "%d %s %04d", d.day, MonthShort(d.month), (int)d.year);
    else
        snprintf(out, size, "%d %s", d.day, MonthShort(d.month));
}

}  // namespace

// The order of the rows matters: UpdatePie walks from won_lost_pie to total_num by GetNext, so a
// control placed between them is shown with the pie, and moving total_num changes where the walk
// ends.
const ScreenControlRow<StatsL> StatsL::kControls[25] = {
    {&StatsL::temp_bg, {"TempBg", kStatsPush, "Back2", "", 215, 105, 410, 320}},
    {&StatsL::won_lost_text, {"WonLostText", kStatsPush, kStatsNone, "Games Won / Lost", 268, 112, 303, 23}},
    // The periods' names take the panel's width within its rim, in two rows
    // (five side by side could be read only drawn smaller); the black
    // grounds above them and the graph's buttons line up. Each choice stands
    // 4.5 units under the black ground above it: the room stacked rows keep
    // (3 units) and the choice's rim. The pie's ground is the shorter; the
    // graph's keeps its height for the dates under the plot, its choice
    // stands lower.
    {&StatsL::pie_bg, {"PieBg", kStatsPush, "Black", "", 219, 135, 402, 81.5f}},
    {&StatsL::won_lost_pie, {"WonLostPie", MWIN_BUTTON_PIE, kStatsNone, "", 288, 149, 61, 58}},
    {&StatsL::won_col, {"WonCol", kStatsPush, kStatsNone, "", 375, 150, 21, 15}},
    {&StatsL::lost_col, {"LostCol", kStatsPush, kStatsNone, "", 375, 167, 21, 15}},
    {&StatsL::won_text, {"WonText", kStatsPush, kStatsNone, "Won:", 397, 150, 49, 15, kPieLabel}},
    {&StatsL::won_num, {"WonNum", kStatsPush, kStatsNone, "22", 448, 150, 45, 15}},
    // Wide enough for "(100%)" at the size of "(0%)".
    {&StatsL::won_perc, {"WonPerc", kStatsPush, kStatsNone, "(67%)", 498, 150, 70, 15}},
    {&StatsL::lost_text, {"LostText", kStatsPush, kStatsNone, "Lost:", 397, 168, 49, 15, kPieLabel}},
    {&StatsL::lost_num, {"LostNum", kStatsPush, kStatsNone, "11", 448, 168, 45, 15}},
    {&StatsL::lost_perc, {"LostPerc", kStatsPush, kStatsNone, "(33%)", 498, 168, 70, 15}},
    {&StatsL::win_lost_div, {"WinLostDiv", kStatsPush, "Back2", "", 376, 186, 117, 2}},
    {&StatsL::total_text, {"TotalText", kStatsPush, kStatsNone, "Total:", 397, 192, 49, 15, kPieLabel}},
    {&StatsL::total_num, {"TotalNum", kStatsPush, kStatsNone, "33", 448, 192, 45, 15}},
    {&StatsL::pie_set, {"PieSet", MWIN_BUTTON_CHOICE, kStatsDefault, "", 219, 221, 402, 38, kStatsSmall}},
    {&StatsL::history_text, {"WonLostHistoryText", kStatsPush, kStatsNone, "Percentage Won History", 285.28f, 266, 269.37f, 23}},
    {&StatsL::graph_bg, {"GraphBg", kStatsPush, "Black", "", 219, 289, 402, 103}},
    // Its plot starts far enough in for the times' top label left of it
    // ("1:00:00.0", an average past the hour) to stand whole on the panel.
    {&StatsL::graph, {"Graph", MWIN_BUTTON_GRAPH, kStatsNone, "", 302, 300, 268.98f, 63, kStatsSmall}},
    {&StatsL::graph_set, {"GraphSet", MWIN_BUTTON_CHOICE, kStatsDefault, "", 219, 396.5f, 402, 21, kStatsSmall}},
    {&StatsL::reset, {"Reset", kStatsPush, kStatsDefault, "Reset", 578, 111, 44, 19, kStatsTiny}},
    {&StatsL::pie_no_data, {"PieNoDataText", kStatsPush, kStatsNone, "NOT ENOUGH DATA", 330, 165.8f, 180, 25}},
    {&StatsL::graph_no_data, {"GraphNoDataText", kStatsPush, kStatsNone, "NOT ENOUGH DATA", 330, 329.46f, 180, 21}},
    {&StatsL::graph_percs, {"GraphPercs", kStatsPush, kStatsDefault, "% Won", 219, 265.6f, 50, 18, kStatsTiny}},
    {&StatsL::graph_times, {"GraphTimes", kStatsPush, kStatsDefault, "Times", 571, 265.6f, 50, 18, kStatsTiny}},
};

StatsCC::StatsCC(MWinScreens* screens) : StatsCollectionController(screens) {
    gen = m_game ? m_game->GetGen() : nullptr;
    DebugAssertAlt(gen != nullptr, __PRETTY_FUNCTION__, "No gen.");
}

// The table stores the graph as a plain MWinButton pointer. The cast gives nullptr when the
// control is missing or is no graph, and callers test for that.
MWinGraph* StatsCC::GetGraph() const { return dynamic_cast<MWinGraph*>(graph); }

// Runs when the screen starts and again after each reset, so everything here must bear repeating.
void StatsCC::StartingCB() {
    UserInfo& user = m_game->GetUser()->info;
    if (temp_bg) temp_bg->Hide();
    // Must come before the graph is drawn: UpdateGraph uses the count both to decide whether there
    // is anything to draw and as the length of the "all" period.
    previous_days = m_game->GetStats()->GetPrevDaysStatsForCurGame();
    if (pie_set) {
        pie_set->ChoiceSetStringsLanguageToken(5, "Stats_Times1List");
        pie_set->ChoiceSetRows(2);
        pie_set->ChoiceScaleItemsToFit(1);
        // The choice works on the user's own stats_view, which is why UpdatePie can read the
        // period from the user's settings and not from the control.
        pie_set->ChoiceRegisterCharVariable(reinterpret_cast<char*>(&user.stats_view), 0);
    }
    UpdatePie();
    if (graph_set) {
        graph_set->ChoiceSetStringsLanguageToken(4, "Stats_Times2List");
        graph_set->ChoiceScaleItemsToFit(1);
        graph_set->ChoiceRegisterCharVariable(reinterpret_cast<char*>(&user.stats_option), 0);
    }
    if (MWinGraph* g = GetGraph()) {
        g->SetStyle(MWIN_GRAPH_AREA, 1, MWIN_GRAPH_END_MARKS, 0.0f, 6.0f, 2.0f, 2.0f, 10.0f, 0.0f);
        g->SetColours(0.298f, 0.345f, 0.4f, 0.298f, 0.345f, 0.4f, 0.4f, 0.4f, 0.4f);
    }
    // Reopens the kind of graph last chosen; any stored value other than STATS_GRAPH_TIMES gives
    // percentages. Either call also sets the heading and draws the graph.
    if (user.stats_graph == STATS_GRAPH_TIMES)
        GraphTimesCB();
    else
        GraphPercsCB();
}

// Returns 1 when one of this screen's own buttons was handled, else 0. The period handlers take no
// argument, since the new period is already in the user's settings.
char StatsCC::ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo*) {
    if (!b) return 0;
    if (b == pie_set) PieSetCB();
    else if (b == graph_set) GraphSetCB();
    else if (b == reset) ResetCB();
    else if (b == graph_percs) GraphPercsCB();
    else if (b == graph_times) GraphTimesCB();
    else return 0;
    return 1;
}

// Day 0 is today and higher numbers lie further back. For a day outside the record the result is 0
// and *played is left untouched, so the caller should set it beforehand. played may be null.
float StatsCC::GetPercentageForAPreviousDay(int day, int* played) {
    const Stats* stats = m_game->GetStats();
    if (!stats->GetDays() || day < 0 || day >= stats->GetDayCount()) return 0;
    const StatsDay& d = stats->GetDays()[day];
    if (played) *played = d.played;
    return StatsDayPercentage(d);
}

// As GetPercentageForAPreviousDay, but gives the day's average time in hundredths of a second,
// with the same rules for days out of range.
int StatsCC::GetTimeForAPreviousDay(int day, int* played) {
    const Stats* stats = m_game->GetStats();
    if (!stats->GetDays() || day < 0 || day >= stats->GetDayCount()) return 0;
    const StatsDay& d = stats->GetDays()[day];
    if (played) *played = d.played;
    return StatsDayTime(d);
}

// Redraws the pie for the period in stats_view. With no games the pie stays visible in neutral
// colours, so the "not enough data" text is hidden in every case.
void StatsCC::UpdatePie() {
    // Shows the run of controls from the pie through total_num. The break ends the walk there;
    // without it the later controls of the window would be shown too.
    for (MWinButton* b = won_lost_pie; b; b = b->GetNext()) {
        b->Show(1);
        if (b == total_num) break;
    }
    if (pie_no_data) pie_no_data->Hide();
    const int option = m_game->GetUser()->info.stats_view;
    // Values of 4 and above all mean the last entry, which keeps the index inside the table: 2
    // gives 7 days, 4 or 9 gives 365.
    const int days = kPieDays[option < 4 ? option : 4];
    int played = 0, won = 0;
    m_game->GetStats()->GetGameStats(gen->GetCurrentGame(), days, &played, &won);
    SetupPieDetails(won_lost_pie, won_num, won_perc, lost_num, lost_perc, total_num, played, won);
}

// Works only on the controls passed in, and any of them may be null. won is expected to lie
// between 0 and played, since the lost number is their difference.
void StatsCC::SetupPieDetails(MWinButton* pie, MWinButton* won_n, MWinButton* won_p, MWinButton* lost_n,
                              MWinButton* lost_p, MWinButton* total_n, int played, int won) {
    if (pie) {
        pie->PieReset();
        if (played >= 1) {
            pie->SetColour(1, 1, 1, 0.7f);
            // The slice is given as a part and its whole: 22 won of 33 played passes 22 and 33,
            // not 22 and 11.
            pie->PieSetValuesFloat((float)won, (float)played);
            pie->PieSetColours(0.298f, 0.8f, 0.298f, 0.8f, 0.298f, 0.298f, 0.298f, 0.345f, 0.4f);
        } else {
            pie->SetColour(1, 1, 1, 1.0f);
            // A whole of 0 would give no slice to draw, so a made-up half stands in. The first two
            // colours below are the same, so the split doesn't show.
            pie->PieSetValuesFloat(0.5f, 1.0f);
            pie->PieSetColours(0.298f, 0.345f, 0.4f, 0.298f, 0.345f, 0.4f, 0.098f, 0.145f, 0.2f);
        }
    }
    SetNum(won_n, "%d", won);
    SetNum(lost_n, "%d", played - won);
    SetNum(total_n, "%d", played);
    if (played >= 1) {
        int won_percent = 0, lost_percent = 0;
        // For 33 played and 22 won this gives 67 and 33, shown as "(67%)" and "(33%)".
        StatsPiePercentages(played, won, &won_percent, &lost_percent);
        SetNum(won_p, "(%d%%)", won_percent);
        SetNum(lost_p, "(%d%%)", lost_percent);
    } else {
        // With no games the percentages are blank, not "(0%)", while the three numbers show 0.
        if (won_p) won_p->SetText("");
        if (lost_p) lost_p->SetText("");
    }
}

// The kind is stored before UpdateGraph runs, because that reads it back from the user's settings.
// Storing it also makes the screen open with this graph next time.
void StatsCC::GraphPercsCB() {
    m_game->GetUser()->info.stats_graph = STATS_GRAPH_PERCENTAGE;
    if (history_text) history_text->SetTextLanguageToken("Stats_PercGamesWonHistory");
    UpdateGraph();
}

void StatsCC::GraphTimesCB() {
    m_game->GetUser()->info.stats_graph = STATS_GRAPH_TIMES;
    if (history_text) history_text->SetTextLanguageToken("Stats_GamesWonTimesHistory");
    UpdateGraph();
}

// Empties the graph as well as hiding it, so that no old labels or values remain when it is shown
// again. The marks are set to two zero points, the smallest line.
void StatsCC::TurnOffGraph() {
    if (MWinGraph* g = GetGraph()) {
        g->SetTexts("", "", "", "");
        g->SetMarks(0, 1, 2, 0, 1, 2);
        g->SetMarkValue(0, 0);
        g->SetMarkValue(1, 0);
        g->Hide();
    }
    if (graph_no_data) graph_no_data->Show(1);
}

// Draws the graph from the user's period and kind. There are two ways to "not enough data": no
// earlier day at all, which also disables the period choice, and a period longer than the record,
// which leaves the choice usable so a shorter one can be picked.
void StatsCC::UpdateGraph() {
    MWinGraph* g = GetGraph();
    if (!g) return;
    if (previous_days < 1) {
        TurnOffGraph();
        if (graph_set) graph_set->Disable();
        return;
    }
    g->Show(1);
    if (graph_no_data) graph_no_data->Hide();
    const int option = m_game->GetUser()->info.stats_option;
    // kGraphDays has four entries, so a larger stored value must not reach the lookup below.
    if (option > 3) return;
    // Option 0 takes the whole record. Option 1 takes 7 days; with only 5 earlier days recorded,
    // StatsBuildGraph then refuses and the graph is turned off.
    const int d = option == 0 ? previous_days : kGraphDays[option];
    const StatsGraphKind kind = m_game->GetUser()->info.stats_graph == STATS_GRAPH_TIMES ? STATS_GRAPH_TIMES
                                                                                        : STATS_GRAPH_PERCENTAGE;
    StatsGraphPoints points;
    if (!StatsBuildGraph(m_game->GetStats()->GetDays(), previous_days, d, kind, &points)) {
        TurnOffGraph();
        return;
    }
    if (points.file_error) DebugPlainText("File Error");
    // Across, one mark per point, numbered from 0: a 7-day period has 8 points, so marks 0 to 7.
    // Upwards, just two marks, 0 and the maximum.
    g->SetMarks(0, points.count - 1, points.count, 0, points.maximum, 2);
    for (int i = 0; i < points.count; i++) g->SetMarkValue(i, points.values[i]);

    char top[32];
    // Times are held in hundredths of a second and are divided by 10 for GetTimeString: a top of
    // 360000, one hour, is passed as 36000 tenths.
    if (kind == STATS_GRAPH_TIMES)
        snprintf(top, sizeof(top), "%s",
                 m_game->GetGameTime()->GetTimeString((EngUInt32)(points.maximum / 10), 1));
    else
        snprintf(top, sizeof(top), "%d%%", EngMathRoundDouble(points.maximum));
    EngMiscDate today, start;
    GameGetTodaysDate(&today);
    start = today;
    // Steps back d days from today, which is the date of the leftmost point.
    for (int i = 0; i < d; i++) EngMiscGetPreviousDay(&start);
    // Both labels carry the year or neither does. A graph from 28 December to 4 January shows it
    // on both, as the dates would otherwise be unclear.
    const char other_year = start.year != today.year;
    char start_text[48], end_text[48];
    DateLabel(start, other_year, start_text, sizeof(start_text));
    DateLabel(today, other_year, end_text, sizeof(end_text));
    g->SetTexts(top, kind == STATS_GRAPH_TIMES ? "0:00" : "0%", start_text, end_text);
}

// The question gets this object as its context, so the controller must still exist when the answer
// arrives.
void StatsCC::ResetCB() {
    ScreensAskResetThisOrAll(m_mwinp, "Stats_ResetStatistics", "Reset Statistics", "Stats_ResetStatisticsQuestion",
                             "Reset your statistics of this game or of all games?", AfterResetPopupCB_Static, this);
}

// The popup takes a plain function pointer, so this static function turns the context back into
// the object and passes the answer on.
void StatsCC::AfterResetPopupCB_Static(MWin*, char result, void* context) {
    static_cast<StatsCC*>(context)->AfterResetPopupCB(result);
}

// 1 resets this game at once. 2 only leads to a second question, and nothing is removed until that
// is answered. Any other answer changes nothing.
void StatsCC::AfterResetPopupCB(char result) {
    if (result == 1) {
        m_game->GetStats()->ResetThisGame();
        StartingCB();
    } else if (result == 2) {
        ScreensAskResetAll(m_mwinp, "Stats_ResetAllStatistics", "Reset All Statistics",
                           "Stats_ResetAllStatisticsQuestion", "Remove your statistics of every game?",
                           AfterResetAllPopupCB_Static, this);
    }
}

void StatsCC::AfterResetAllPopupCB_Static(MWin*, char result, void* context) {
    static_cast<StatsCC*>(context)->AfterResetAllPopupCB(result);
}

// Only an answer of 1 clears every game. StartingCB then reads the day count again, without which
// the graph would be drawn for days no longer recorded.
void StatsCC::AfterResetAllPopupCB(char result) {
    if (result != 1) return;
    m_game->GetStats()->ResetAllGames();
    StartingCB();
}
