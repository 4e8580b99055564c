// The statistics: the pie's rounded percentages, the history graph's points
// by day and in 30 buckets with empty days repeating the last value, its
// limits, and the panel of a player without history.
#include <vector>

#include "Engine/MWin/MWinGraph.h"
#include "MainRoadFixture.h"
#include "Screens/StatsCC.h"
#include "Screens/StatsGraph.h"

namespace {

using screentest::MainRoadTest;

TEST(StatsFigures, PiePercentagesRoundHalvesTowardsZero) {
    struct Case {
        int played, won, won_percent, lost_percent;
    };
    const Case cases[] = {{3, 2, 67, 33}, {8, 1, 12, 87}, {1, 1, 100, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        int w = -1, l = -1;
        StatsPiePercentages(c.played, c.won, &w, &l);
        EXPECT_EQ(c.won_percent, w) << c.played << "/" << c.won;
        EXPECT_EQ(c.lost_percent, l) << c.played << "/" << c.won;
    }
}

// A history of n previous days with games on the days listed (day 0 today).
std::vector<StatsDay> History(int n, std::vector<std::pair<int, StatsDay>> days) {
    std::vector<StatsDay> h((size_t)n + 1, StatsDay{0, 0, 0});
    for (auto& d : days) h[(size_t)d.first] = d.second;
    return h;
}

TEST(StatsFigures, DailyGraphCarriesTheLastValueOverEmptyDays) {
    // Day 10 (the first) 1 of 2 won; day 5 3 of 4; today 0 of 1.
    const auto h = History(10, {{10, {2, 1, 6000}}, {5, {4, 3, 800}}, {0, {1, 0, 100}}});
    StatsGraphPoints p;
    ASSERT_TRUE(StatsBuildGraph(h.data(), 10, 7, STATS_GRAPH_PERCENTAGE, &p));
    ASSERT_EQ(8, p.count);  // D + 1
    const double expected[] = {50, 50, 75, 75, 75, 75, 75, 0};
    for (int i = 0; i < 8; i++) EXPECT_DOUBLE_EQ(expected[i], p.values[i]) << i;
    EXPECT_DOUBLE_EQ(100, p.maximum);
    EXPECT_FALSE(p.file_error);

    ASSERT_TRUE(StatsBuildGraph(h.data(), 10, 10, STATS_GRAPH_TIMES, &p));
    EXPECT_EQ(11, p.count);
    EXPECT_DOUBLE_EQ(3000, p.values[0]);
    EXPECT_DOUBLE_EQ(200, p.values[5]);
    EXPECT_DOUBLE_EQ(100, p.values[10]);
    EXPECT_DOUBLE_EQ(3000, p.maximum);  // the largest time of the days shown

    // Every time 0: the top is one hour (hundredths).
    const auto zero = History(3, {{3, {1, 1, 0}}, {0, {1, 1, 0}}});
    ASSERT_TRUE(StatsBuildGraph(zero.data(), 3, 3, STATS_GRAPH_TIMES, &p));
    EXPECT_DOUBLE_EQ(360000, p.maximum);
}

TEST(StatsFigures, NotEnoughDataAndTheFirstDayWithoutGames) {
    const auto h = History(10, {{3, {1, 1, 10}}});
    StatsGraphPoints p;
    EXPECT_FALSE(StatsBuildGraph(h.data(), 0, 0, STATS_GRAPH_PERCENTAGE, &p));   // N below 1
    EXPECT_FALSE(StatsBuildGraph(h.data(), 10, 30, STATS_GRAPH_PERCENTAGE, &p));  // D above N
    ASSERT_TRUE(StatsBuildGraph(h.data(), 10, 10, STATS_GRAPH_PERCENTAGE, &p));
    EXPECT_TRUE(p.file_error);
    EXPECT_DOUBLE_EQ(0, p.values[0]);
    EXPECT_DOUBLE_EQ(100, p.values[10]);
}

TEST(StatsFigures, AYearMakesThirtyBucketsThatNeverDropToZeroOnEmptyDays) {
    // Games on the first day (400) and in the first weeks of the year shown,
    // nothing for months, then one lost game today.
    std::vector<std::pair<int, StatsDay>> days = {{400, {1, 1, 100}}};
    for (int d = 365; d >= 340; d--) days.push_back({d, {2, 1, 100}});
    days.push_back({0, {1, 0, 100}});
    const auto h = History(400, days);
    StatsGraphPoints p;
    ASSERT_TRUE(StatsBuildGraph(h.data(), 400, 365, STATS_GRAPH_PERCENTAGE, &p));
    ASSERT_EQ(30, p.count);
    EXPECT_DOUBLE_EQ(50, p.values[0]);
    for (int i = 1; i < 29; i++) EXPECT_DOUBLE_EQ(50, p.values[i]) << i;
    EXPECT_DOUBLE_EQ(0, p.values[29]);  // the last bucket holds today's loss
    EXPECT_DOUBLE_EQ(100, p.maximum);
}

TEST_F(MainRoadTest, StatsPanelOfANewPlayerHasNotEnoughData) {
    Choose("KLON");
    Menu()->SelectTab(MAIN_PANEL_STATS);
    auto* graph = dynamic_cast<MWinGraph*>(Control("Main", "Graph"));
    ASSERT_NE(nullptr, graph);
    EXPECT_FALSE(graph->IsShown());
    EXPECT_TRUE(Control("Main", "GraphNoDataText")->IsShown());
    EXPECT_FALSE(Control("Main", "GraphSet")->IsEnabled());
    EXPECT_STREQ("0", Control("Main", "TotalNum")->GetTextP());
    EXPECT_FALSE(Control("Main", "WonPerc")->HasText() && Control("Main", "WonPerc")->GetTextP()[0]);
    EXPECT_FALSE(Control("Main", "TempBg")->IsShown());
}

}  // namespace
