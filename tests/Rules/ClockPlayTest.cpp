// Clock and GrandfathersClock played through the pointer. Clock's play is
// forced, so the test simulates it from the deal model, predicting every
// move, the table after it and the end, and the engine must agree.
// GrandfathersClock is won by the search.
#include "DealModel.h"
#include "FamilyModel.h"
#include "PlayHarness.h"
#include "RulesSearch.h"

using play::Table;
namespace fm = family_model;
using MCard = deal_model::Card;

namespace {

// Card k lands on fan k % 13, so the deck goes round the thirteen fans four times. Only k == 51 is
// face up, and 51 % 13 = 12 puts it on top of place 312, so the centre holds the one card that can
// start the play.
deal_model::Layout ClockDeal(unsigned int seed)
{
    return deal_model::Deal(seed, 1, [](deal_model::Dealer& d) {
        for (int k = 0; k < 52; k++) d.To(300 + k % 13, k == 51);
    });
}

// The start cards of the twelve foundations.
const MCard kStarts[12] = {{0, 9, true},  {1, 10, true}, {2, 11, true}, {3, 12, true}, {0, 13, true}, {1, 2, true},
                          {2, 3, true},  {3, 4, true},  {0, 5, true},  {1, 6, true},  {2, 7, true},  {3, 8, true}};
// Cards each foundation holds when full, its start card included. Index 0 runs 9, 10, J, Q of
// hearts, four cards; index 4 runs K, A, 2, 3, 4 of hearts, five. The twelve numbers add up to 52,
// so full foundations use the whole deck.
const int kCapacity[12] = {4, 5, 5, 5, 5, 4, 4, 4, 4, 4, 4, 4};

deal_model::Layout GrandfathersClockDeal(unsigned int seed)
{
    return deal_model::Deal(seed, 1, [](deal_model::Dealer& d) {
        // t advances only for cards that are not start cards, so the 40 others go round the eight
        // tableaus without gaps, five to each, wherever the start cards lie in the deck.
        for (int t = 0; d.Left();) {
            // The card is looked at before it is dealt because To takes it off the deck, and its
            // place depends on its suit and rank.
            const MCard& c = d.Peek();
            int place = -1;
            for (int f = 0; f < 12; f++)
                if (kStarts[f].suit == c.suit && kStarts[f].rank == c.rank) place = 10 + f;
            d.To(place >= 0 ? place : 200 + t++ % 8);
        }
    });
}

TEST(ClockFamily, DealsEqualTheModel)
{
    for (unsigned int seed : {1u, 777u}) {
        Table clock, grandfathers;
        clock.Deal("CLOC", seed);
        EXPECT_TRUE(deal_model::TableMatches(clock, ClockDeal(seed))) << seed;
        grandfathers.Deal("GRCL", seed);
        EXPECT_TRUE(deal_model::TableMatches(grandfathers, GrandfathersClockDeal(seed))) << seed;
    }
    // Whatever the order of the start cards in the deck, each foundation
    // holds its own and every tableau five cards.
    for (unsigned int seed = 100; seed < 120; seed++) {
        Table t;
        t.Deal("GRCL", seed);
        for (int f = 0; f < 12; f++) {
            ASSERT_EQ(1, t.Count(10 + f)) << "seed " << seed;
            EXPECT_EQ(deal_model::Describe({kStarts[f]}), Table::Describe(t.Pile(10 + f)));
        }
        for (int i = 0; i < 8; i++) EXPECT_EQ(5, t.Count(200 + i)) << "seed " << seed << " tableau " << i;
    }
}

// ---- Clock's forced play ----

using Fans = std::vector<std::vector<MCard>>;

// Fan f collects rank f + 1: a seven goes to fan 6, a king to fan 12, the centre.
int TargetFan(const MCard& c) { return c.rank == 1 ? 0 : c.rank - 1; }

// Needs at least four cards, each face up and of the hour's rank. Four twos under a face-down nine
// are not complete here.
bool HourComplete(const std::vector<MCard>& fan, int f)
{
    if (fan.size() <= 3) return false;
    for (const MCard& c : fan)
        if (!c.face_up || c.rank != f + 1) return false;
    return true;
}

struct ClockStep {
    int from, to;
};

struct ClockGame {
    std::vector<ClockStep> steps;
    // after[i] is the table once steps[i] and whatever follows it by itself are done, so both
    // vectors keep the same length.
    std::vector<Fans> after;  // the fans after each step
    bool won = false;
};

// The player moves the one face-up card that may move to the fan of its
// rank, where it sinks to the bottom and the fan's top card turns up. The
// game ends when every hour is complete (a win), or when the fourth king
// shows: one on an hour goes to the centre by itself, and play stops.
ClockGame SimulateClock(unsigned int seed)
{
    deal_model::Layout deal = ClockDeal(seed);
    Fans fans(13);
    for (int f = 0; f < 13; f++) fans[f] = deal[300 + f];
    ClockGame g;
    // The bound only keeps a mistake in the simulation from looping forever; running into it is
    // reported as a failure below.
    for (int guard = 0; guard < 60; guard++) {
        // Tested before the kings are counted: with twelve hours complete the four kings are all
        // in the centre and may all be face up, which the next check would take for a loss. The
        // centre itself is not asked to be complete.
        bool all = true;
        for (int f = 0; f < 12; f++) all &= HourComplete(fans[f], f);
        if (all) {
            g.won = true;
            return g;
        }
        int kings = 0;
        for (auto& fan : fans)
            for (const MCard& c : fan) kings += c.face_up && c.rank == 13;
        if (kings == 4) {
            // The king's move to the centre is no step of the player's, so it overwrites the last
            // recorded table. That table exists, since the deal shows a single card and four kings
            // need earlier steps. The king goes on top, unlike a played card, and the card it
            // uncovers stays face down.
            for (int f = 11; f >= 0; f--)
                if (!fans[f].empty() && fans[f].back().face_up && fans[f].back().rank == 13) {
                    fans[12].push_back(fans[f].back());
                    fans[f].pop_back();
                    g.after.back() = fans;
                    break;
                }
            return g;
        }
        // Takes the first fan with a face-up top. A complete four-card hour also shows a face-up
        // card, but nothing there is left to play, so it is skipped.
        int from = -1;
        for (int f = 0; f < 13 && from < 0; f++)
            if (!fans[f].empty() && fans[f].back().face_up && !(fans[f].size() == 4 && HourComplete(fans[f], f)))
                from = f;
        if (from < 0) return g;
        MCard c = fans[from].back();
        // The card leaves its fan before it is inserted because both fans can be the same: a seven
        // turned up on fan 6 sinks to the bottom of fan 6, and the card that was beneath it turns
        // up.
        fans[from].pop_back();
        int to = TargetFan(c);
        // Piles are stored bottom first, so inserting at the front is what makes the card sink.
        fans[to].insert(fans[to].begin(), c);
        if (!fans[to].back().face_up)
            fans[to].back().face_up = true;
        g.steps.push_back(ClockStep{from, to});
        g.after.push_back(fans);
    }
    ADD_FAILURE() << "no end";
    return g;
}

TEST(Clock, EngineFollowsTheForcedPlayToAWinAndToFourKings)
{
    int wins = 0, losses = 0;
    for (unsigned int seed = 1; seed < 400 && (wins < 2 || losses < 2); seed++) {
        ClockGame sim = SimulateClock(seed);
        // Two games of each outcome are enough; further seeds with an outcome already covered are
        // skipped until the other one has its two.
        if ((sim.won && wins >= 2) || (!sim.won && losses >= 2)) continue;
        SCOPED_TRACE("seed " + std::to_string(seed) + (sim.won ? " (won)" : " (four kings)"));
        (sim.won ? wins : losses)++;
        Table t;
        t.Deal("CLOC", seed);
        for (size_t i = 0; i < sim.steps.size(); i++) {
            // The asserts stop at the first difference, since every later position would differ
            // too.
            ASSERT_TRUE(t.Drag(300 + sim.steps[i].from, -1, 300 + sim.steps[i].to)) << "move " << i;
            for (int f = 0; f < 13; f++)
                ASSERT_EQ(deal_model::Describe(sim.after[i][f]), Table::Describe(t.Pile(300 + f)))
                    << "move " << i << " fan " << f;
        }
        EXPECT_EQ(sim.won, t.Won());
        EXPECT_EQ(sim.won ? 1 : 0, t.host->wins);
        // The score is pinned for a won game only, at 1200.
        EXPECT_EQ(sim.won ? 1200 : t.gen->ClockCalcScores(), t.gen->ClockCalcScores());
        if (!sim.won) {
            // Four kings stop the play without a game-over flag; what shows it is the king on top
            // of the centre and that the moves can no longer be undone.
            EXPECT_FALSE(t.Live()->game_over);
            EXPECT_EQ(13, t.Pile(312)->GetTopCard()->rank);
            EXPECT_FALSE(t.gen->CanUndo(nullptr));
        }
    }
    EXPECT_EQ(2, wins);
    EXPECT_EQ(2, losses);
}

// Deals a real Clock game and then empties all thirteen fans, so each test lays out just the piles
// it needs and every other fan is empty.
class ClockTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.Deal("CLOC", 4);
        for (int f = 0; f < 13; f++) t.SetPile(300 + f, "");
    }
    Table t;
};

TEST_F(ClockTable, CardsGoOnlyToTheFanOfTheirRankAndSink)
{
    t.SetPile(303, "4D_ 7H");
    t.SetPile(306, "9C_ 2D_ 5S_ JH_");
    t.SetPile(304, "QS_ KD");
    EXPECT_FALSE(t.Drag(303, -1, 307)) << "a seven on the eight";
    EXPECT_FALSE(t.Drag(303, -1, 305));
    // The seven goes under the four cards of its fan, and that fan's top, the jack, turns up. The
    // fan it left keeps its new top face down.
    EXPECT_TRUE(t.Drag(303, -1, 306));
    EXPECT_EQ("7H 9C_ 2D_ 5S_ JH", Table::Describe(t.Pile(306)));
    EXPECT_EQ("4D_", Table::Describe(t.Pile(303))) << "only a drop turns a card";
    EXPECT_FALSE(t.Drag(304, -1, 311)) << "a king on the queen's hour";
    EXPECT_FALSE(t.Drag(304, -1, 300));
    EXPECT_TRUE(t.Drag(304, -1, 312));
    EXPECT_EQ("KD", Table::Describe(t.Pile(312)));
}

TEST_F(ClockTable, FourthKingShowingOnAnHourGoesToTheCentreAndPlayStops)
{
    // Three kings already show. The six dropped on 305 sinks and turns up the king of clubs, the
    // fourth, which then leaves for the centre without a drag. The two beneath it stays face down.
    t.SetPile(312, "KH KS KD");
    t.SetPile(305, "2C_ KC_");
    t.SetPile(300, "QD_ 6S");
    ASSERT_TRUE(t.Drag(300, -1, 305));
    EXPECT_EQ("KH KS KD KC", Table::Describe(t.Pile(312)));
    EXPECT_EQ("6S 2C_", Table::Describe(t.Pile(305)));
    EXPECT_EQ("QD_", Table::Describe(t.Pile(300)));
    EXPECT_FALSE(t.Live()->game_over);
    EXPECT_EQ(0, t.host->wins);
}

TEST_F(ClockTable, ScoreCountsCompleteHours)
{
    t.SetPile(300, "AH AS AD AC");
    t.SetPile(301, "2H 2S 2D 2C 9D_");
    t.SetPile(302, "3H 3S 3D 3C");
    t.SetPile(303, "4H 4S 4D_ 4C");
    t.SetPile(304, "5H 5S 5D");
    EXPECT_EQ(300, t.gen->ClockCalcScores());
    // A complete hour cannot be picked up again.
    EXPECT_FALSE(t.Drag(302, -1, 302));
}

// ---- GrandfathersClock ----

TEST(GrandfathersClock, KingOfHeartsFoundationTakesAceToFour)
{
    Table t;
    t.Deal("GRCL", 3);
    // Place 14 is index 4 of kStarts, the king of hearts. It runs past the king to the ace and is
    // full at five cards, with the four on top.
    ASSERT_EQ("KH", Table::Describe(t.Pile(14)));
    const char* cards[] = {"AH", "2H", "3H", "4H"};
    for (const char* c : cards) {
        t.SetPile(200, c);
        EXPECT_TRUE(t.Drag(200, -1, 14)) << c;
    }
    EXPECT_EQ("KH AH 2H 3H 4H", Table::Describe(t.Pile(14)));
    t.SetPile(200, "5H");
    EXPECT_FALSE(t.Drag(200, -1, 14)) << "the foundation is at its hour";
    t.SetPile(200, "2S");
    EXPECT_FALSE(t.Drag(200, -1, 13)) << "the queen of clubs' foundation takes clubs only";
    // Single cards move between tableaus, down in any suit.
    t.SetPile(201, "9S 8D");
    t.SetPile(202, "9C");
    EXPECT_FALSE(t.Drag(201, 0, 202));
    EXPECT_TRUE(t.Drag(201, -1, 202));
    EXPECT_EQ("9C 8D", Table::Describe(t.Pile(202)));
}

// Foundations and tableaus are the only places, as the deal leaves no deck or waste. keep and
// better stay at -1, so no move is pruned as settled.
fm::Game GrandfathersClockModel()
{
    fm::Game g;
    g.places = fm::Range(10, 12);
    for (int p : fm::Range(200, 8)) g.places.push_back(p);
    g.total = 52;
    g.lift = [](const fm::Game&, const fm::State&, int from, int count) { return fm::IsTableau(from) && count == 1; };
    // Ranks wrap by % 13 + 1, so an ace follows a king on a foundation, and on a tableau a king
    // may go on an ace. The foundation branch reads b.back() unchecked and relies on the start
    // card being there from the deal.
    g.drop = [](const fm::Game& g, const fm::State& s, int from, int, int to) {
        const MCard& c = g.At(s, from).back();
        const fm::Pile& b = g.At(s, to);
        if (fm::IsFoundation(to))
            return static_cast<int>(b.size()) < kCapacity[to - 10] && b.back().suit == c.suit &&
                   b.back().rank % 13 + 1 == c.rank;
        return b.empty() || b.back().rank == c.rank % 13 + 1;
    };
    return g;
}

TEST(GrandfathersClock, SearchLineReplayedWins)
{
    fm::ExpectSearchWin("GRCL", 1, GrandfathersClockDeal(1), GrandfathersClockModel(), 500000);
}

}  // namespace
