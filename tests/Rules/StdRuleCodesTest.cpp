// Every standard pickup and drop rule code, and the rules for drops on empty
// piles, played through the engine's own input path on a FreeCell table
// whose rule bytes each case sets: the solitaires still to come stand on
// codes that Klondike and FreeCell themselves never use.
#include "PlayHarness.h"

namespace {

class StdRuleCodesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.Deal("FRCE", 1);
        t.host->autoplay_level = 0;
    }

    // A table of two tableaus (the rest empty), empty cells and foundations,
    // the given rule bytes, and nothing else that could take the cards.
    void Lay(const std::string& from, const std::string& to)
    {
        for (int i = 0; i < t.Live()->vars.num_tableaus; i++) t.SetPile(200 + i, i == 0 ? from : i == 1 ? to : "");
        for (int i = 0; i < t.Live()->vars.num_cells; i++) t.SetPile(100 + i, "");
        for (int i = 0; i < t.Live()->vars.num_foundations; i++) t.SetPile(10 + i, "");
    }
    void Rules(int kind, int pickup, int drop)
    {
        GenVars& v = t.Live()->vars;
        for (int k = 0; k < GEN_NUM_KINDS; k++) v.pickup_rule[k] = v.drop_rule[k] = 0;
        v.drop_rule[GEN_KIND_CELL] = GEN_RULE_NOTHING;
        v.drop_rule[GEN_KIND_FOUNDATION] = GEN_RULE_NOTHING;
        v.drop_rule[GEN_KIND_TABLEAU_SPACE] = 19;
        v.pickup_rule[kind] = (EngUInt8)pickup;
        v.drop_rule[kind] = (EngUInt8)drop;
    }

    play::Table t;
};

// Drops of one card m on a tableau whose top card is t.
TEST_F(StdRuleCodesTest, DropCodesOnAPileWithCards)
{
    const struct {
        int code;
        const char *t, *m;
        bool taken;
    } cases[] = {
        {0, "KS", "2H", true},  {1, "7S", "6H", true},   {1, "7S", "6C", false}, {2, "7S", "6S", true},
        {2, "7S", "6C", false}, {3, "7S", "6C", true},   {3, "7S", "6H", false}, {4, "7S", "8S", true},
        {4, "7S", "6S", true},  {4, "7S", "8C", false},  {5, "7S", "6C", true},  {5, "7S", "6S", false},
        {6, "7S", "6S", true},  {6, "7S", "5S", false},  {7, "7S", "8H", true},  {7, "7S", "6D", true},
        {7, "7S", "9H", false}, {8, "7S", "6H", false},  {9, "7S", "6S", true},  {9, "7S", "7H", true},
        {9, "7S", "6H", false}, {10, "7S", "8S", true},  {10, "7S", "8H", false}, {11, "7S", "8H", true},
        {11, "7S", "6H", false}, {12, "7S", "8H", true}, {12, "7S", "8C", false}, {13, "7S", "6S", true},
        {13, "7S", "8S", false}, {14, "7S", "6H", false}, {15, "7S", "6H", false}, {16, "7S", "6H", false},
        {17, "7S", "6H", false}, {18, "7S", "6H", false}, {19, "7S", "6H", false}, {20, "7S", "6H", false},
        {21, "7S", "6H", false},  // no custom callback registered: refused
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + ": " + c.m + " on " + c.t);
        Rules(GEN_KIND_TABLEAU, 0, c.code);
        Lay(c.m, c.t);
        t.Drag(200, -1, 201);
        EXPECT_EQ(c.taken ? std::string(c.t) + " " + c.m : std::string(c.t), play::Table::Describe(t.Pile(201)));
        EXPECT_EQ(c.taken ? 0 : 1, t.Count(200)) << "the card stays or goes";
    }
}

// Pressing the bottom card of a two-card run: the run is lifted (and lands
// on a tableau that takes anything) only when the pickup code allows it.
TEST_F(StdRuleCodesTest, PickupCodesOnATwoCardRun)
{
    const struct {
        int code;
        const char* run;
        bool lifted;
    } cases[] = {
        {0, "7S 2H", true},  {1, "7S 6H", true},  {1, "7S 6C", false}, {2, "7S 6S", true},  {2, "7S 6H", false},
        {3, "7S 6C", true},  {3, "7S 6H", false}, {4, "7S 8S", true},  {4, "7S 6S", true},  {4, "7S 8H", false},
        {5, "7S 6C", true},  {5, "7S 6S", false}, {6, "7S 6S", true},  {6, "7S 5S", false}, {7, "7S 8H", true},
        {7, "7S 9H", false}, {8, "7S 6H", false}, {9, "7S 6S", true},  {9, "7S 7H", true},  {9, "7S 6H", false},
        {10, "7S 2H", true}, {11, "7S 2H", true}, {12, "7S 2H", true}, {13, "7S 2H", true},
        {14, "7S 2H", true},  // no custom foundation callback: lifted unchecked
        {15, "7S 2H", true}, {16, "7S 6H", false}, {17, "7S 2H", true}, {18, "7S 2H", true}, {19, "7S 2H", true},
        {20, "7S 2H", true}, {21, "7S 2H", true},  // no custom callback: lifted unchecked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + ": " + c.run);
        Rules(GEN_KIND_TABLEAU, c.code, 0);
        Lay(c.run, "KD");
        t.Drag(200, 0, 201);
        EXPECT_EQ(c.lifted ? 0 : 2, t.Count(200));
        EXPECT_EQ(c.lifted ? "KD " + std::string(c.run) : "KD", play::Table::Describe(t.Pile(201)));
    }
    // Nine: a run down in one suit, or all of one rank, but not both at once.
    Rules(GEN_KIND_TABLEAU, 9, 0);
    Lay("7S 7H 7D", "KD");
    t.Drag(200, 0, 201);
    EXPECT_EQ(0, t.Count(200));
    Lay("8S 7S 7H", "KD");
    t.Drag(200, 0, 201);
    EXPECT_EQ(3, t.Count(200));
    // Eight and sixteen on the top card alone.
    for (int code : {8, 16}) {
        Rules(GEN_KIND_TABLEAU, code, 0);
        Lay("7S 6H", "KD");
        t.Drag(200, -1, 201);
        EXPECT_EQ(code == 8 ? 1 : 2, t.Count(200)) << code;
    }
}

// Drops on empty piles follow their own table.
TEST_F(StdRuleCodesTest, DropsOnEmptyPiles)
{
    const struct {
        const char* what;
        int kind, code, place;
        const char* cards;
        bool taken;
    } cases[] = {
        {"tableau space 17 takes a king", GEN_KIND_TABLEAU_SPACE, 17, 201, "KH", true},
        {"tableau space 17 refuses a queen", GEN_KIND_TABLEAU_SPACE, 17, 201, "QH", false},
        {"tableau space 17 takes a run headed by a king", GEN_KIND_TABLEAU_SPACE, 17, 201, "KH QS", true},
        {"tableau space 18: below the base rank ace is the king", GEN_KIND_TABLEAU_SPACE, 18, 201, "KH", true},
        {"tableau space 18 refuses a queen", GEN_KIND_TABLEAU_SPACE, 18, 201, "QH", false},
        {"tableau space 19 takes nothing", GEN_KIND_TABLEAU_SPACE, 19, 201, "KH", false},
        {"tableau space 8 takes one card", GEN_KIND_TABLEAU_SPACE, 8, 201, "5H", true},
        {"tableau space 8 refuses a run", GEN_KIND_TABLEAU_SPACE, 8, 201, "6S 5H", false},
        {"tableau space 20 without its callback", GEN_KIND_TABLEAU_SPACE, 20, 201, "5H", false},
        {"tableau space 0 takes any run", GEN_KIND_TABLEAU_SPACE, 0, 201, "6S 5H", true},
        {"foundation 7 takes any card", GEN_KIND_FOUNDATION, 7, 10, "5H", true},
        {"foundation 10 takes the base rank", GEN_KIND_FOUNDATION, 10, 10, "AH", true},
        {"foundation 11 refuses another rank", GEN_KIND_FOUNDATION, 11, 10, "5H", false},
        {"foundation 12 takes the base rank", GEN_KIND_FOUNDATION, 12, 10, "AC", true},
        {"foundation 13 takes an ace on foundations 0-3", GEN_KIND_FOUNDATION, 13, 12, "AS", true},
        {"foundation 13 refuses a king on foundations 0-3", GEN_KIND_FOUNDATION, 13, 12, "KS", false},
        {"foundation 14 without its callback", GEN_KIND_FOUNDATION, 14, 10, "AH", false},
        {"foundation 0 takes nothing", GEN_KIND_FOUNDATION, 0, 10, "AH", false},
        {"foundation takes one card at a time", GEN_KIND_FOUNDATION, 7, 10, "2H AH", false},
        {"cell 0 takes one card", GEN_KIND_CELL, 0, 100, "5H", true},
        {"cell 8 takes one card", GEN_KIND_CELL, 8, 100, "5H", true},
        {"cell 15 takes one card", GEN_KIND_CELL, 15, 100, "5H", true},
        {"cell 1 takes nothing", GEN_KIND_CELL, 1, 100, "5H", false},
        {"cell refuses two cards", GEN_KIND_CELL, 0, 100, "6S 5H", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rules(GEN_KIND_TABLEAU, 0, 0);  // the empty tableaus take nothing (space code 19)...
        t.Live()->vars.drop_rule[c.kind] = (EngUInt8)c.code;  // ...unless the case is theirs
        Lay(c.cards, "");
        t.Drag(200, 0, c.place);
        EXPECT_EQ(c.taken ? c.cards : "", play::Table::Describe(t.Pile(c.place)));
    }
}

}  // namespace

namespace {

// A table of another solitaire whose piles the FreeCell table lacks, with
// every pile emptied and the stock gone, so that nothing refills or takes
// the cards but the pile under test.
void Empty(play::Table* t)
{
    Gen* g = t->Live();
    for (int i = 0; i < g->vars.num_fans; i++) t->SetPile(300 + i, "");
    for (int i = 0; i < g->vars.num_foundations; i++) t->SetPile(10 + i, "");
    t->SetPile(400, "");
    if (t->Count(500) > 0) t->SetPile(500, "");
}

}  // namespace

// Intelligence's eighteen fans: a card or run lifted from fan 0 onto empty
// fan 1. Unlike an empty tableau, code 20 takes anything.
TEST(StdRuleCodesFanTest, DropsOnAnEmptyFan)
{
    const struct {
        int code;
        const char* cards;
        bool taken;
    } cases[] = {
        {17, "KH", true}, {17, "QH", false}, {17, "KH QS", true}, {18, "KH", true}, {18, "QH", false},
        {19, "KH", false}, {8, "5H", true},  {8, "6S 5H", false}, {20, "5H", true}, {20, "6S 5H", true},
        {0, "6S 5H", true},
    };
    play::Table t;
    t.Deal("INTE", 1);
    t.host->autoplay_level = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + ": " + c.cards);
        Empty(&t);
        t.Live()->vars.pickup_rule[GEN_KIND_FAN] = 0;
        t.Live()->vars.drop_rule[GEN_KIND_FAN_SPACE] = (EngUInt8)c.code;
        t.SetPile(300, c.cards);
        t.Drag(300, 0, 301);
        EXPECT_EQ(c.taken ? c.cards : "", play::Table::Describe(t.Pile(301)));
        EXPECT_EQ(c.taken ? "" : c.cards, play::Table::Describe(t.Pile(300)));
    }
}

// CrazyQuilt: a free quilt card or run onto the empty waste, and its eight
// foundations under code 13, where a second ace (foundations 0-3) or king
// (4-7) of a suit already heading a foundation of its row is refused.
TEST(StdRuleCodesTwoDeckTest, EmptyWasteAndTheSecondDecksFoundations)
{
    play::Table t;
    t.Deal("CRQU", 31);
    t.host->autoplay_level = 0;
    const struct {
        int code;
        const char* cards;
        bool taken;
    } waste[] = {{19, "5H", false}, {0, "5H", true}, {0, "6S 5H", true}, {4, "5H", true}, {20, "5H", true}};
    for (const auto& c : waste) {
        SCOPED_TRACE(std::string("waste space ") + std::to_string(c.code) + ": " + c.cards);
        Empty(&t);
        t.Live()->vars.pickup_rule[GEN_KIND_FAN] = 0;
        t.Live()->vars.drop_rule[GEN_KIND_WASTE_SPACE] = (EngUInt8)c.code;
        t.SetPile(300, c.cards);
        t.Drag(300, 0, 500);
        EXPECT_EQ(c.taken ? c.cards : "", play::Table::Describe(t.Pile(500)));
    }

    const struct {
        const char* what;
        int place;
        const char* card;
        int other;  // another foundation's place and its cards
        const char* other_cards;
        bool taken;
    } home[] = {
        {"an ace beside another suit's ace", 12, "AH", 10, "AS 2S", true},
        {"a second ace of a suit", 12, "AH", 10, "AH 2H", false},
        {"an ace whose suit heads only a king's foundation", 12, "AH", 14, "KH", true},
        {"a king on an ace's foundation", 12, "KH", 10, "", false},
        {"a king beside another suit's king", 15, "KS", 16, "KH QH", true},
        {"a second king of a suit", 15, "KS", 16, "KS QS", false},
        {"a king whose suit heads only an ace's foundation", 15, "KS", 11, "AS", true},
        {"an ace on a king's foundation", 15, "AS", 10, "", false},
    };
    for (const auto& c : home) {
        SCOPED_TRACE(c.what);
        Empty(&t);
        t.Live()->vars.pickup_rule[GEN_KIND_FAN] = 8;
        t.Live()->vars.drop_rule[GEN_KIND_FOUNDATION] = 13;
        t.SetPile(c.other, c.other_cards);
        t.SetPile(300, c.card);
        t.Drag(300, -1, c.place);
        EXPECT_EQ(c.taken ? c.card : "", play::Table::Describe(t.Pile(c.place)));
    }
}
