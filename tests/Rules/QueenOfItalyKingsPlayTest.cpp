// QueenOfItaly, BlondesAndBrunettes and Kings through the pointer: the base
// card chosen by a click, the tableaus that only the autoplay fills, and
// Kings' deal straight onto the foundations.
#include "LogCapture.h"
#include "PlayHarness.h"

using play::Table;

namespace {

// The deal lays 11 cards in the reserve and one on each of tableaus 200 to 203, leaving the other
// five empty until a base is chosen. Until then foundation_rank stays 0.
TEST(QueenOfItalyPlay, TheBaseCardIsChosenAmongTheFirstFourTableaus)
{
    Table t;
    t.Deal("QOIT", 4);
    ASSERT_EQ(11, t.Count(600));
    for (int i = 0; i < 9; i++) ASSERT_EQ(i < 4 ? 1 : 0, t.Count(200 + i)) << "tableau " << i;
    EXPECT_EQ(0, t.Live()->vars.foundation_rank);
    // The deck, the reserve, the still empty tableaus and the foundation must all refuse the click
    // in this phase.
    for (int place : {400, 600, 204, 208, 10}) EXPECT_FALSE(t.Click(place)) << "a click on " << place;

    std::string kept[4];
    for (int i = 0; i < 4; i++) kept[i] = Table::Describe(t.Pile(200 + i));
    std::string deck_top = Table::CardName(*t.Pile(400)->GetTopCard());
    ASSERT_TRUE(t.Click(202));
    EXPECT_EQ(kept[2], Table::Describe(t.Pile(10)));
    EXPECT_EQ(t.Pile(10)->cards[0].rank, t.Live()->vars.foundation_rank);
    for (int i : {0, 1, 3}) EXPECT_EQ(kept[i], Table::Describe(t.Pile(200 + i)));
    for (int i = 0; i < 9; i++) EXPECT_EQ(1, t.Count(200 + i)) << "tableau " << i;
    // Tableaus 200 and 201 keep their cards, so 202, just vacated by the chosen card, is the first
    // space in order and gets the deck's top card.
    EXPECT_EQ(deck_top, Table::Describe(t.Pile(202))) << "filled from the deck in tableau order";
    // The 15 are the 11 reserve and 4 tableau cards; the 6 fill the five empty tableaus and the
    // vacated 202, so 83 remain.
    EXPECT_EQ(104 - 15 - 6, t.Count(400));
    EXPECT_TRUE(t.gen->CardsDoIntegrityCheck("after the choice"));

    // The choice and the cards it deals are one undo step, phase included.
    std::string chosen = t.Snapshot();
    ASSERT_EQ(1, t.gen->UndoGetIndex());
    t.gen->Undo();
    EXPECT_EQ(0, t.Live()->vars.game_counter);
    EXPECT_EQ(kept[2], Table::Describe(t.Pile(202)));
    EXPECT_EQ(0, t.Count(10));
    t.gen->Redo();
    // One Redo brings back both the cards and the phase: game_counter goes from 0 before the
    // choice to 2 after it.
    EXPECT_EQ(2, t.Live()->vars.game_counter);
    EXPECT_EQ(chosen, t.Snapshot());
}

TEST(QueenOfItalyPlay, ATableauWithMoreCardsIsNoChoice)
{
    Table t;
    t.Deal("QOIT", 4);
    // The base is still unchosen here, so the click on 201 reaches the choice with two cards in
    // the pile and must be refused and logged.
    t.SetPile(201, "5H 9C");
    EXPECT_FALSE(t.Click(201));
    EXPECT_TRUE(vtest::LogCapture::Contains("Should only be one card in tableau"));
}

// Tableau 1's card is played onto tableau 2; the emptied tableau is filled
// at once, from the waste or the deck as the row prefers, and never by the
// player.
TEST(QueenOfItalyPlay, EmptiedTableausRefillByThemselves)
{
    for (const char* code : {"QOIT", "BLBR"}) {
        SCOPED_TRACE(code);
        Table t;
        t.Deal(code, 6);
        // Only QOIT waits for a click; BLBR already has its base on a foundation after the deal.
        if (std::string(code) == "QOIT") {
            ASSERT_TRUE(t.Click(200));
        }
        int base = t.Live()->vars.foundation_rank;
        // With a base of 10 the pair becomes 5S on 6H, so the target is never a card of the base
        // rank.
        const char* moving = base == 10 ? "5S" : "9S";
        const char* target = base == 10 ? "6H" : "TH";
        // The last card named is the top one, so a refill from the deck brings 7D. The waste holds
        // 2C, which tells the two sources apart: QOIT takes 2C, BLBR takes 7D.
        t.SetPile(400, "8D 7D");
        t.SetPile(500, "2C");
        t.SetPile(201, moving);
        t.SetPile(202, target);
        ASSERT_TRUE(t.Drag(201, -1, 202));
        EXPECT_EQ(std::string(code) == "QOIT" ? "2C" : "7D", Table::Describe(t.Pile(201)));

        // With both sources empty, the vacated 203 has to stay empty, which gives the reserve drag
        // below a real space to be refused at.
        t.SetPile(400, "");
        t.SetPile(500, "");
        t.SetPile(203, moving);
        t.SetPile(204, target);
        ASSERT_TRUE(t.Drag(203, -1, 204));
        EXPECT_EQ(0, t.Count(203)) << "nothing left to fill with";
        t.SetPile(600, "4C 8H");
        EXPECT_FALSE(t.Drag(600, -1, 203)) << "the player never fills a space";
    }
}

TEST(QueenOfItalyPlay, BlondesAndBrunettesDealsItsBaseHome)
{
    Table t;
    t.Deal("BLBR", 2);
    ASSERT_EQ(1, t.Count(10));
    EXPECT_EQ(t.Pile(10)->cards[0].rank, t.Live()->vars.foundation_rank);
    EXPECT_EQ(10, t.Count(600));
    for (int i = 0; i < 9; i++) EXPECT_EQ(1, t.Count(200 + i));
}

TEST(KingsPlay, TheDealPutsCardsStraightHome)
{
    Table t;
    t.Deal("KING", 1);
    int home = 0;
    for (int f = 0; f < 8; f++) home += t.Count(10 + f);
    EXPECT_GE(home, 3);
    EXPECT_EQ(0, t.Count(400));
    int tableaus = 0;
    for (int i = 0; i < 8; i++) tableaus += t.Count(200 + i);
    // The deck is empty after the deal, so each of the 104 cards is either home or in a tableau.
    EXPECT_EQ(104 - home, tableaus);
}

struct KingsCase {
    const char* moving;
    const char* target;
    bool allowed;
};

TEST(KingsPlay, ACardGoesOneRankUpOrDownOnAnySuit)
{
    // Distances of 0 and 2 are refused, and so are ace on king and king on ace: ranks don't wrap
    // round.
    const KingsCase cases[] = {{"5H", "6S", true}, {"5H", "4H", true}, {"5H", "7C", false}, {"5H", "5S", false},
                               {"AH", "KS", false}, {"KH", "AS", false}, {"2H", "AD", true}};
    for (const KingsCase& c : cases) {
        SCOPED_TRACE(std::string(c.moving) + " on " + c.target);
        Table t;
        t.Deal("KING", 2);
        // The 9C underneath puts the moving card at index 1, the index the drag below lifts.
        t.SetPile(200, std::string("9C ") + c.moving);
        t.SetPile(201, c.target);
        EXPECT_EQ(c.allowed, t.Drag(200, 1, 201));
    }
    Table t;
    t.Deal("KING", 2);
    t.SetPile(200, "9C 8D");
    t.SetPile(201, "9S");
    EXPECT_FALSE(t.Drag(200, 0, 201)) << "one card at a time";
    t.SetPile(10, "AS 2H");
    EXPECT_FALSE(t.Drag(10, -1, 201)) << "foundation cards stay";
}

}  // namespace
