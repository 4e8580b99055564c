// Table states: place codes, pile lookups, the limit check, the reserves
// kept by saves and deep copies of a table.
#include "GenTestHost.h"

namespace gtest_rules {
namespace {

// Checks how the engine turns place codes into piles, how it polices pile counts, and how whole
// tables are copied, repaired and freed. The lookup and limit tests write counts straight into the
// live table's vars without running a Setup, since those methods work from the counts. The copy
// and repair tests deal a real game first, because they need card arrays to exist. Refusals are
// checked twice, by return value and by the text left in the log.
class StateTest : public RulesTest {};

TEST_F(StateTest, PlaceCodesResolveWithTheLiveCounts)
{
    GenVars& v = gen->gen_current.vars;
    v.num_cells = 4;
    v.num_foundations = 8;
    v.num_tableaus = 10;
    v.num_fans = 3;
    v.num_reserves = 2;
    struct {
        // A place is a set's base plus the pile number, valid only below the live count. Eight
        // foundations therefore cover 10 to 17, and 18 resolves to 0, the answer for an unknown
        // place.
        int place, set;
    } cases[] = {{10, 10}, {17, 10}, {18, 0}, {100, 100}, {103, 100}, {105, 0}, {209, 200}, {210, 0},
                 {302, 300}, {303, 0}, {400, 400}, {500, 500}, {601, 600}, {602, 0}, {800, 0}, {-1, 0}};
    for (auto& c : cases) EXPECT_EQ(gen->GetGroupSetFromPlace(c.place), c.set) << c.place;
    EXPECT_TRUE(LogHas("Unknown place: 105"));
    EXPECT_EQ(gen->GetGroupNumFromPlace(209), 9);
    // The same code 105 that was refused with four cells now resolves, so the answer follows the
    // count at the time of the call.
    v.num_cells = 11;
    EXPECT_EQ(gen->GetGroupSetFromPlace(105), 100);
}

TEST_F(StateTest, PileLookupRefusesNumbersOutsideTheCounts)
{
    GenVars& v = gen->gen_current.vars;
    v.num_foundations = 4;
    v.num_tableaus = 7;
    // Number 3 is the last of four foundations; number 4 is refused below.
    EXPECT_EQ(gen->GetCardGroupFromSetAndNum(10, 3), &gen->gen_current.foundations[3]);
    EXPECT_EQ(gen->GetCardGroupFromSetAndNum(400, 0), &gen->gen_current.deck);
    EXPECT_EQ(gen->GetCardGroupFromSetAndNum(500, 0), &gen->gen_current.waste);
    struct {
        int set, num;
        const char* message;
    } refused[] = {{400, 1, "Bad deck group num 1."}, {500, 2, "Bad waste group num 2."},
                   {10, 4, "Bad foundation num 4."},  {200, 7, "Bad tableau num 7."},
                   {100, 0, "Bad cell num 0."},       {300, 0, "Bad fan num 0."},
                   {600, 0, "Bad reserve num 0."},    {200, -1, "Invalid group num: -1"},
                   {700, 0, "Unknown group set: 700"}};
    for (auto& r : refused) {
        EXPECT_EQ(gen->GetCardGroupFromSetAndNum(r.set, r.num), nullptr) << r.message;
        EXPECT_TRUE(LogHas(r.message)) << r.message;
    }
}

TEST_F(StateTest, LimitCheckReportsTheRightCode)
{
    GenVars& v = gen->gen_current.vars;
    EXPECT_TRUE(gen->CheckOk());
    v.num_foundations = 13;
    EXPECT_FALSE(gen->CheckOk());
    EXPECT_TRUE(LogHas("Error 1"));
    v.num_foundations = 4;
    // Two counts are raised together; the check must report code 3 and stay silent about code 2.
    v.num_tableaus = 60;
    v.num_cells = 20;
    EXPECT_FALSE(gen->CheckOk());
    EXPECT_TRUE(LogHas("Error 3"));
    EXPECT_FALSE(LogHas("Error 2"));
    // Brings the counts back within bounds so that the check gets as far as the pile's contents.
    v.num_tableaus = 1;
    v.num_cells = 0;
    gen->gen_current.tableaus[0].Setup(host->GetCards(), "Tab0", 5, 0, 1, 0, 0, 0, 0, 1, CARDS_ALIGN_STACKED, 0, 0,
                                       0, 0, 0, 0, 200, -1);
    // Set by hand to one more than the five cards the pile was set up for.
    gen->gen_current.tableaus[0].num_cards = 6;
    EXPECT_FALSE(gen->CheckOk());
    EXPECT_TRUE(LogHas("Error 8"));
}

TEST_F(StateTest, ReservesKeptBySaves)
{
    GenVars& v = gen->gen_current.vars;
    v.num_reserves = 2;
    v.reserves_for_save = 5;
    // The null argument makes the method read the live table.
    EXPECT_EQ(gen->GetNumReservesForSave(nullptr), 5);
    v.reserves_for_save = 0;
    EXPECT_EQ(gen->GetNumReservesForSave(nullptr), 2);
    // Zero means that no number was stored, so falling back to the live count is quiet. This has
    // to be checked before the next call, which logs the same text.
    EXPECT_FALSE(LogHas("Internal Error."));
    // A stored number below the live count would lose a reserve, so the live count wins and the
    // mismatch is logged.
    v.reserves_for_save = 1;
    EXPECT_EQ(gen->GetNumReservesForSave(nullptr), 2);
    EXPECT_TRUE(LogHas("Internal Error."));
    v.reserves_for_save = 400;  // a damaged save cannot reach past the piles
    EXPECT_EQ(gen->GetNumReservesForSave(nullptr), GEN_MAX_RESERVES);
}

// A copy owns its own cards, and copying onto the live table re-points the
// engine's card references into the new card arrays.
TEST_F(StateTest, CopyIsDeepAndRepointsTheCardLists)
{
    SetupInstall install(&TestGen::TriangleSetup, {Row("KLON")});
    DealGame("KLON", 3);
    Gen* copy = gen->GenMalloc();
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(gen->GenCopy(copy, &gen->gen_current, 0, 0));
    EXPECT_EQ(Describe(&copy->deck, 52), Describe(&gen->gen_current.deck, 52));
    EXPECT_NE(copy->deck.cards, gen->gen_current.deck.cards);
    std::string live = Describe(&gen->gen_current.deck, 52);
    // Changes the copy only. The live deck must still read as before, and these two cards later
    // prove that the copy back took place.
    copy->deck.cards[0].SetSuitAndRank(CARDS_SUIT_CLUBS, CARDS_RANK_KING);
    copy->deck.cards[1].SetSuitAndRank(CARDS_SUIT_CLUBS, CARDS_RANK_QUEEN);
    EXPECT_EQ(Describe(&gen->gen_current.deck, 52), live);

    // The references start out pointing elsewhere (the allocator may hand
    // the live deck its old block again, so its address proves nothing).
    CardGroup* deck = &gen->gen_current.deck;
    gen->num_pickupable = 1;
    // The reference holds index 5 but points into the copy's array. After the copy back, its
    // pointer must be rebuilt from pile and index.
    gen->pickupable[0] = GenCardRef{400, 0, 0, 0, 5, deck, &copy->deck.cards[5]};
    gen->num_droppable = 1;
    gen->droppable[0] = GenCardRef{400, 0, 0, 0, 900, deck, &deck->cards[0]};
    ASSERT_TRUE(gen->GenCopy(&gen->gen_current, copy, 0, 0));
    EXPECT_NE(deck->cards, copy->deck.cards);
    EXPECT_EQ(gen->pickupable[0].card, &deck->cards[5]);
    EXPECT_EQ(gen->droppable[0].card, nullptr);  // index beyond the pile
    EXPECT_TRUE(LogHas("DC error [0]"));
    EXPECT_EQ(Describe(deck, 2), "KC QC");
    // Withdraws the handmade references, one of which now holds a null card, before the test goes
    // on.
    gen->num_pickupable = gen->num_droppable = 0;
    gen->GenFree(copy);

    EXPECT_FALSE(gen->GenCopy(nullptr, &gen->gen_current, 0, 0));
    EXPECT_TRUE(LogHas("Bad parameters."));
}

// Piles beyond the counts are emptied when a table is repaired; piles in
// use keep their cards.
TEST_F(StateTest, RepairEmptiesPilesBeyondTheCounts)
{
    SetupInstall install(&TestGen::TriangleSetup, {Row("KLON")});
    DealGame("KLON", 3);
    Gen* g = &gen->gen_current;
    // The Setup uses seven tableaus, so number 9 lies beyond the count, yet it is given three
    // cards here.
    g->tableaus[9].Setup(host->GetCards(), "Tab9", 10, 3, 1, 0, 0, 0, 0, 1, CARDS_ALIGN_STACKED, 0, 0, 0, 0, 0, 0,
                         209, -1);
    gen->GenUpdateAllPointersAndResetUnusedCards(g);
    EXPECT_EQ(g->tableaus[9].num_cards, 0);
    EXPECT_EQ(g->deck.num_cards, 52);
    // Releases what the table owns but not the table itself, which is a member of the engine; that
    // is why g can still be read below.
    gen->GenFreeGenInternals(g);
    EXPECT_EQ(g->deck.cards, nullptr);
    EXPECT_EQ(g->set_up, 0);
    EXPECT_EQ(g->vars.total_cards, 0);
}

}  // namespace
}  // namespace gtest_rules
