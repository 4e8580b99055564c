// The rule differences inside the Klondike and FreeCell families, each shown
// by a small arrangement of piles and a pointer action on a dealt table.
#include <algorithm>
#include <cmath>

#include "PlayHarness.h"

using play::Table;

namespace {

struct TurnCase {
    const char* code;
    int turned;       // cards a click on the deck turns
    bool redeals;     // a click on the empty deck brings the waste back
    bool any_on_space;  // an empty tableau takes any card, not only a king
};

const TurnCase kKlondikeFamily[] = {
    {"KLON", 3, true, false}, {"KLO2", 3, true, true},  {"LAVE", 1, false, false},
    {"LAV2", 1, true, false}, {"TAPO", 1, false, true}, {"DOKL", 3, true, false},
};

TEST(KlondikeFamily, DeckTurnsRedealsAndSpaces)
{
    for (const TurnCase& c : kKlondikeFamily) {
        SCOPED_TRACE(c.code);
        Table t;
        t.Deal(c.code, 21);
        int deck = t.Count(400);
        ASSERT_TRUE(t.Click(400));
        EXPECT_EQ(c.turned, t.Count(500));
        EXPECT_EQ(deck - c.turned, t.Count(400));

        // Fewer cards left than a turn takes: only those move.
        t.SetPile(400, "2H_ 3H_");
        t.SetPile(500, "5C 6C");
        ASSERT_TRUE(t.Click(400));
        int moved = c.turned < 2 ? c.turned : 2;
        EXPECT_EQ(2 - moved, t.Count(400));
        EXPECT_EQ(2 + moved, t.Count(500));

        // The empty deck: the waste comes back, or nothing happens.
        t.SetPile(400, "");
        t.SetPile(500, "5C 6C 7C");
        EXPECT_EQ(c.redeals, t.Click(400));
        EXPECT_EQ(c.redeals ? 3 : 0, t.Count(400));
        EXPECT_EQ(c.redeals ? 0 : 3, t.Count(500));

        // An empty tableau: a queen, then a king with a queen on it.
        t.SetPile(200, "");
        t.SetPile(201, "9S_ QH");
        t.SetPile(202, "8S_ KS QH");
        EXPECT_EQ(c.any_on_space, t.Drag(201, 1, 200));
        t.SetPile(200, "");
        EXPECT_TRUE(t.Drag(202, 1, 200));
        EXPECT_EQ("KS QH", Table::Describe(t.Pile(200)));
    }
}

TEST(KlondikeFamily, ThreeCardTurnWithFewerCardsLeft)
{
    Table t;
    t.Deal("DOKL", 4);
    ASSERT_EQ(104 - 45, t.Count(400));
    while (t.Count(400) > 2) ASSERT_TRUE(t.Click(400));
    int waste = t.Count(500);
    ASSERT_TRUE(t.Click(400));
    EXPECT_EQ(0, t.Count(400));
    EXPECT_EQ(waste + 2, t.Count(500));
}

TEST(KlondikeFamily, DoubleKlondikeDealsNineTableausAndEightFoundations)
{
    Table t;
    t.Deal("DOKL", 9);
    EXPECT_EQ(8, t.Live()->vars.num_foundations);
    for (int i = 0; i < 9; i++) EXPECT_EQ(i + 1, t.Count(200 + i)) << "tableau " << i;
    // Each foundation is started by an ace of any suit, two of one suit too.
    t.SetPile(200, "3C_ AH");
    t.SetPile(201, "3C_ AH");
    EXPECT_TRUE(t.Drag(200, 1, 10));
    EXPECT_TRUE(t.Drag(201, 1, 15));
    EXPECT_EQ("AH", Table::Describe(t.Pile(15)));
}

struct BuildCase {
    const char* code;
    const char* target;
    bool allowed;
};

// A five of hearts dragged from tableau 0 onto the case's target card on
// tableau 1, each pile over a nine ("under" marks it face down or not).
template <size_t N>
void ExpectFiveOfHeartsBuilds(const BuildCase (&cases)[N], unsigned int seed, const std::string& under)
{
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " onto " + c.target);
        Table t;
        t.Deal(c.code, seed);
        t.SetPile(200, "9S" + under + " 5H");
        t.SetPile(201, "9C" + under + " " + c.target);
        EXPECT_EQ(c.allowed, t.Drag(200, 1, 201));
    }
}

TEST(KlondikeFamily, WhatAFiveOfHeartsMayGoOn)
{
    const BuildCase cases[] = {
        {"TAPO", "6S", true}, {"TAPO", "6D", true}, {"TAPO", "6C", true}, {"TAPO", "6H", false},
        {"KLON", "6S", true}, {"KLON", "6D", false}, {"KLON", "7S", false},
    };
    ExpectFiveOfHeartsBuilds(cases, 5, "_");
}

struct CellCase {
    const char* code;
    int cells;
    const char* filled;  // which cells the deal fills
    int tableaus;
    int first_tableau_count;
    bool kings_only;
};

TEST(FreeCellFamily, CellsTableausAndSpaces)
{
    const CellCase cases[] = {
        {"FRCE", 4, "....", 8, 7, false}, {"BAGA", 4, "....", 8, 7, false},     {"THCE", 3, "...", 8, 7, false},
        {"EIOF", 8, "xxxx....", 8, 6, true}, {"SEAT", 4, "x..x", 10, 5, true},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.code);
        Table t;
        t.Deal(c.code, 8);
        ASSERT_EQ(c.cells, t.Live()->vars.num_cells);
        std::string filled;
        for (int i = 0; i < c.cells; i++) filled += t.Count(100 + i) ? 'x' : '.';
        EXPECT_EQ(c.filled, filled);
        ASSERT_EQ(c.tableaus, t.Live()->vars.num_tableaus);
        EXPECT_EQ(c.first_tableau_count, t.Count(200));
        EXPECT_TRUE(t.gen->CardsDoIntegrityCheck("dealt"));

        t.SetPile(200, "");
        t.SetPile(201, "QH");
        t.SetPile(202, "KS");
        EXPECT_EQ(!c.kings_only, t.Drag(201, 0, 200));
        t.SetPile(200, "");
        EXPECT_TRUE(t.Drag(202, 0, 200));
    }
}

struct RunCase {
    const char* code;
    const char* cells;      // 'x' a full cell, '.' an empty one
    int empty_tableaus;     // emptied besides the two in play
    int run;                // cards moved
    bool allowed;
};

// Tableau 0 holds a run down in alternate colours from the king, tableau 1
// the card that takes the run's first card.
TEST(FreeCellFamily, HowManyCardsAMoveMayCarry)
{
    const RunCase cases[] = {
        {"FRCE", "....", 0, 5, true},  {"FRCE", "....", 0, 6, false}, {"FRCE", "....", 1, 10, true},
        {"FRCE", "x...", 1, 9, false}, {"FRCE", "xxxx", 0, 1, true},  {"FRCE", "xxxx", 2, 4, true},
        {"THCE", "xxx", 0, 1, true},   {"THCE", "xxx", 0, 2, false},  {"THCE", "...", 0, 4, true},
    };
    const char* run = "KS QH JC TD 9C 8H 7S 6D 5C 4H 3S 2D";
    const char* takers[] = {"", "KC", "QD", "JS", "TH", "9S", "8D", "7C", "6H", "5S", "4D", "3C"};
    for (const RunCase& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " cells " + c.cells + " spaces " + std::to_string(c.empty_tableaus) +
                     " run " + std::to_string(c.run));
        Table t;
        t.Deal(c.code, 12);
        for (int i = 0; c.cells[i]; i++) t.SetPile(100 + i, c.cells[i] == 'x' ? "2C" : "");
        for (int i = 0; i < c.empty_tableaus; i++) t.SetPile(207 - i, "");
        t.SetPile(200, run);
        int first = 12 - c.run;
        t.SetPile(201, std::string("2S ") + takers[first]);
        EXPECT_EQ(c.allowed, t.Drag(200, first, 201));
    }
}

TEST(FreeCellFamily, TheEmptiedSourceAndTheEmptyTargetDoNotCount)
{
    // All cells full, no other empty tableau: a run of two may not move,
    // although the move empties its own tableau or goes to an empty one.
    Table t;
    t.Deal("FRCE", 14);
    for (int i = 0; i < 4; i++) t.SetPile(100 + i, "2C");
    t.SetPile(200, "9C 8H");
    t.SetPile(201, "2S TD");
    EXPECT_FALSE(t.Drag(200, 0, 201));
    t.SetPile(202, "");
    EXPECT_FALSE(t.Drag(200, 0, 202));
    EXPECT_TRUE(t.Drag(200, 1, 202)) << "one card always moves";
}

TEST(FreeCellFamily, BakersGameBuildsInSuit)
{
    const BuildCase cases[] = {{"BAGA", "6H", true}, {"BAGA", "6S", false}, {"FRCE", "6S", true}, {"FRCE", "6H", false}};
    ExpectFiveOfHeartsBuilds(cases, 6, "");
}

}  // namespace

namespace {

// SeaTowers: the four cells stand in the middle of the top row, two
// foundations at each end; EightOff: a row of cells under each tableau.
TEST(FreeCellFamily, SeaTowersAndEightOffPlaces)
{
    Table sea;
    sea.Deal("SEAT", 2);
    float inner = 0, outer = 1000;
    for (int i = 0; i < 4; i++) {
        inner = std::max(inner, std::fabs(sea.Pile(100 + i)->pos.x));
        outer = std::min(outer, std::fabs(sea.Pile(10 + i)->pos.x));
        EXPECT_FLOAT_EQ(sea.Pile(100)->pos.y, sea.Pile(10 + i)->pos.y);
    }
    EXPECT_LT(inner, outer);
    EXPECT_LT(sea.Pile(10)->pos.x, 0);
    EXPECT_GT(sea.Pile(13)->pos.x, 0);

    Table eight;
    eight.Deal("EIOF", 2);
    for (int i = 0; i < 8; i++) EXPECT_FLOAT_EQ(eight.Pile(200 + i)->pos.x, eight.Pile(100 + i)->pos.x);
}

}  // namespace
