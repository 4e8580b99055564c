// The FortyThieves family through the pointer: what each row builds and
// lifts, NumberTen's face-down rounds, WaningMoon's two rows, and the deck
// that is never redealt.
#include "PlayHarness.h"

using play::Table;

namespace {

// The loops over these codes check what all five games share; where one of them differs, the loop
// picks it out by its code.
const char* const kFamily[] = {"FOTH", "FOTE", "STRE", "NUTE", "WAMO"};

// The index counts within `from`, not within the pile: 0 lifts the whole of `from`, 1 leaves its
// first card behind.
struct MoveCase {
    const char* code;
    const char* from;  // tableau 0; the drag lifts from card `index`
    int index;
    const char* onto;  // tableau 1
    bool allowed;
};

TEST(FortyThievesFamily, WhatEachRowLiftsAndBuilds)
{
    // Some refusals turn on the lift, not the build. FOTH refuses 6H 5H onto 7H although 6H alone
    // would fit, and NUTE refuses 6S 5C because the two black cards are no run. FOTE lifts 6H 2C
    // 9S whole, so there only the first lifted card must fit the target.
    const MoveCase cases[] = {
        {"FOTH", "5H", 0, "6H", true},       {"FOTH", "5H", 0, "6S", false},     {"FOTH", "6H 5H", 0, "7H", false},
        {"WAMO", "5H", 0, "6H", true},       {"WAMO", "5H", 0, "6D", false},     {"STRE", "5H", 0, "6S", true},
        {"STRE", "5H", 0, "6H", false},      {"STRE", "6S 5H", 0, "7D", false},  {"NUTE", "6S 5H", 0, "7D", true},
        {"NUTE", "6S 5C", 0, "7D", false},   {"NUTE", "5H", 0, "6D", false},     {"FOTE", "6H 2C 9S", 0, "7H", true},
        {"FOTE", "6H 2C 9S", 1, "3C", true}, {"FOTE", "6H 2C 9S", 0, "7S", false},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(std::string(c.code) + ": " + c.from + " from " + std::to_string(c.index) + " onto " + c.onto);
        Table t;
        t.Deal(c.code, 3);
        // KD lies under the lifted cards, so the pile never empties and each index shifts up by
        // one in the drag.
        t.SetPile(200, std::string("KD ") + c.from);
        t.SetPile(201, c.onto);
        int before = t.Count(201);
        t.Drag(200, 1 + c.index, 201);
        // The growth of the target decides, not what Drag returns.
        EXPECT_EQ(c.allowed, t.Count(201) > before);
    }
}

TEST(FortyThievesFamily, AnEmptyTableauTakesAnything)
{
    for (const char* code : kFamily) {
        SCOPED_TRACE(code);
        Table t;
        t.Deal(code, 4);
        t.SetPile(200, "");
        t.SetPile(201, "QS 4D");
        EXPECT_TRUE(t.Drag(201, 1, 200));
    }
}

TEST(FortyThievesFamily, TheDeckTurnsOneCardAndIsNeverRedealt)
{
    for (const char* code : kFamily) {
        SCOPED_TRACE(code);
        Table t;
        t.Deal(code, 5);
        int deck = t.Count(400);
        // Two packs make 104 cards: WAMO deals 13 x 3 = 39 and keeps 65, the others deal 40 and
        // keep 64.
        EXPECT_EQ(104 - (std::string(code) == "WAMO" ? 39 : 40), deck);
        ASSERT_TRUE(t.Click(400));
        EXPECT_EQ(deck - 1, t.Count(400));
        EXPECT_EQ(1, t.Count(500));
        t.SetPile(400, "");
        t.SetPile(500, "2C 3C");
        EXPECT_FALSE(t.Click(400)) << "a click on the empty deck changes nothing";
        EXPECT_EQ(2, t.Count(500));
        bool cross = std::string(code) == "NUTE" || std::string(code) == "WAMO";
        EXPECT_EQ(cross ? 2 : 0, t.host->deck_space);
    }
}

TEST(FortyThievesFamily, NumberTenDealsTwoRoundsFaceDown)
{
    for (unsigned seed : {6u, 7u}) {
        Table t;
        t.Deal("NUTE", seed);
        for (int i = 0; i < 10; i++) {
            ASSERT_EQ(4, t.Count(200 + i));
            std::string faces;
            // Card 0 is the bottom of the pile, so "dduu" means the two lowest cards lie face
            // down.
            for (int k = 0; k < 4; k++) faces += t.Pile(200 + i)->cards[k].face_up ? 'u' : 'd';
            EXPECT_EQ("dduu", faces) << "tableau " << i << " of deal " << seed;
        }
    }
}

TEST(FortyThievesFamily, WaningMoonDealsThirteenByThreeInTwoRows)
{
    Table t;
    t.Deal("WAMO", 8);
    ASSERT_EQ(13, t.Live()->vars.num_tableaus);
    for (int i = 0; i < 13; i++) {
        EXPECT_EQ(3, t.Count(200 + i)) << "tableau " << i;
        EXPECT_EQ(200 + i, t.Pile(200 + i)->place);
    }
    // Larger y is higher up. Tableaus 0 to 6 form the upper row, 7 to 12 the lower.
    float upper = t.Pile(200)->pos.y, lower = t.Pile(207)->pos.y;
    EXPECT_GT(upper, lower);
    for (int i = 0; i < 7; i++) EXPECT_FLOAT_EQ(upper, t.Pile(200 + i)->pos.y);
    for (int i = 7; i < 13; i++) EXPECT_FLOAT_EQ(lower, t.Pile(200 + i)->pos.y);

    // A long upper pile squeezes up rather than draw over the lower row.
    std::string many;
    for (int k = 0; k < 24; k++) many += std::string(k ? " " : "") + "9S";
    t.SetPile(203, many);
    CardGroup* g = t.Pile(203);
    float half_h = t.host->cards->half_h;
    // Card positions are relative to their pile, so the last card's lower edge is the sum of both
    // less half a card. It may reach the lower row's top edge but not cross it.
    float bottom = g->pos.y + g->cards[g->num_cards - 1].pos.y - half_h;
    EXPECT_GE(bottom, lower + half_h);
}

}  // namespace
