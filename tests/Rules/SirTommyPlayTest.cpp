// The SirTommy family played through the pointer: the stock's top card goes
// onto any tableau, tableau cards only home; Calculation's four foundations
// climb in steps of one to four; Strategy places its stock by clicks on the
// tableaus and shows a hint when the stock itself is clicked.
#include "FakeGenToolkit.h"
#include "PlayHarness.h"
#include "StockClearAids.h"

using play::Table;
using stock_clear::Filler;
using stock_clear::MiddleDrag;

namespace {

struct StepCase {
    const char* card;  // put on top of the stock
    int foundation;
    bool taken;
};

TEST(CalculationPlay, FoundationsClimbInTheirOwnSteps)
{
    Table t;
    t.Deal("CALC", 19);
    EXPECT_EQ("AH", Table::Describe(t.Pile(10)));
    EXPECT_EQ("2S", Table::Describe(t.Pile(11)));
    EXPECT_EQ("3D", Table::Describe(t.Pile(12)));
    EXPECT_EQ("4C", Table::Describe(t.Pile(13)));
    EXPECT_EQ(48, t.Count(500));

    const StepCase steps[] = {
        {"3H", 11, false}, {"4H", 11, true},  {"5C", 11, false}, {"6D", 11, true},  // twos: 2 4 6
        {"8S", 13, true},  {"QH", 13, true},  {"3C", 13, true},  {"2C", 13, false},  // fours: 4 8 Q 3
        {"3S", 10, false}, {"2D", 10, true},                                          // ones
        {"6H", 12, true},  {"8H", 12, false}, {"9H", 12, true},                       // threes: 3 6 9
    };
    for (const StepCase& s : steps) {
        SCOPED_TRACE(std::string(s.card) + " onto foundation " + std::to_string(s.foundation - 10));
        t.SetPile(500, "TC " + std::string(s.card));
        int before = t.Count(s.foundation);
        EXPECT_EQ(s.taken, t.Drag(500, -1, s.foundation));
        EXPECT_EQ(before + (s.taken ? 1 : 0), t.Count(s.foundation));
    }
    EXPECT_EQ("4C 8S QH 3C", Table::Describe(t.Pile(13)));
}

// In SirTommy and Calculation any stock card may go on any tableau; a
// tableau card goes home when it fits, never onto another tableau.
TEST(SirTommyPlay, StockCardsGoAnywhereTableauCardsOnlyHome)
{
    for (const char* code : {"SIRT", "CALC"}) {
        SCOPED_TRACE(code);
        Table t;
        t.Deal(code, 4);
        t.SetPile(500, "TC KD");
        t.SetPile(200, "2C");
        t.SetPile(201, "");
        EXPECT_TRUE(t.Drag(500, -1, 200));
        EXPECT_EQ("2C KD", Table::Describe(t.Pile(200)));
        EXPECT_TRUE(t.Drag(500, -1, 201));
        EXPECT_EQ("TC", Table::Describe(t.Pile(201)));

        // The tableau's top card: never onto another tableau, empty or not.
        t.SetPile(202, "");
        EXPECT_FALSE(MiddleDrag(t, 200, -1, 201));
        EXPECT_FALSE(MiddleDrag(t, 200, -1, 202));
        EXPECT_FALSE(t.Drag(200, -1, 202));
    }

    // SirTommy builds one rank up in any suit from the ace.
    Table t;
    t.Deal("SIRT", 4);
    t.SetPile(200, "2S AH");
    t.SetPile(201, "3D");
    EXPECT_FALSE(MiddleDrag(t, 201, -1, 10));
    EXPECT_TRUE(MiddleDrag(t, 200, -1, 10));
    EXPECT_TRUE(MiddleDrag(t, 200, -1, 10));
    EXPECT_TRUE(MiddleDrag(t, 201, -1, 10));
    EXPECT_EQ("AH 2S 3D", Table::Describe(t.Pile(10)));
}

using FakeToolkit = vtest::FakeGenToolkit;

TEST(StrategyPlay, ClickingTheStockShowsTheHint)
{
    Table t;
    FakeToolkit toolkit;
    t.gen->SetToolkit(&toolkit);
    t.Deal("STRA", 6);
    int stock = t.Count(500);
    EXPECT_FALSE(t.Click(500));
    ASSERT_EQ(std::vector<std::string>({"startup", "popup with text"}), toolkit.calls);
    ASSERT_NE(nullptr, toolkit.done);
    toolkit.done(&toolkit, 0, toolkit.data);
    EXPECT_EQ("shutdown", toolkit.calls.back());

    toolkit.on = 1;
    toolkit.calls.clear();
    t.Click(500);
    EXPECT_EQ(std::vector<std::string>({"notice with text 1.500000"}), toolkit.calls);
    toolkit.popup_open = 1;
    toolkit.calls.clear();
    t.Click(500);
    EXPECT_TRUE(toolkit.calls.empty());
    EXPECT_EQ(stock, t.Count(500));
    t.gen->SetToolkit(nullptr);
}

TEST(StrategyPlay, TableauClicksPlaceTheStockAndAcesGoHomeByThemselves)
{
    Table t;
    t.Deal("STRA", 6);
    for (int f = 0; f < 4; f++) t.SetPile(10 + f, "");
    t.SetPile(500, "7C 9D AS 5H");
    t.SetPile(203, "");
    t.SetPile(200, "KC");
    EXPECT_TRUE(t.Click(203));
    EXPECT_EQ("5H", Table::Describe(t.Pile(203)));
    // The ace uncovered on the stock goes home without being clicked.
    EXPECT_TRUE(t.Click(200));
    EXPECT_EQ("KC 9D", Table::Describe(t.Pile(200)));
    EXPECT_EQ("7C", Table::Describe(t.Pile(500)));
    int homes = 0;
    for (int f = 0; f < 4; f++) homes += Table::Describe(t.Pile(10 + f)) == "AS";
    EXPECT_EQ(1, homes);

    // While the stock holds cards, a tableau card fitting at home stays put:
    // the click places the stock card instead.
    t.SetPile(10, "AH");
    t.SetPile(201, "2H");
    EXPECT_TRUE(t.Click(201));
    EXPECT_EQ("2H 7C", Table::Describe(t.Pile(201)));
    EXPECT_EQ("AH", Table::Describe(t.Pile(10)));

    // With the stock used up, fitting tableau cards go home by themselves.
    t.SetPile(500, "3D");
    t.SetPile(202, "2H");
    EXPECT_TRUE(t.Click(204));
    EXPECT_EQ(0, t.Count(500));
    EXPECT_EQ("AH 2H", Table::Describe(t.Pile(10)));
}

}  // namespace
