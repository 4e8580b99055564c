// MissMilligan, RougeEtNoir and Coleopter played through the pointer: the
// deals against the deal model, the rules that set them apart, and won
// games found by the search over a rules model of each.
#include <algorithm>
#include <cstdlib>

#include "DealModel.h"
#include "FamilyModel.h"
#include "PlayHarness.h"
#include "RulesSearch.h"

using play::Table;
namespace fm = family_model;
using MCard = deal_model::Card;

namespace {

deal_model::Layout MilliganDeal(unsigned int seed)
{
    return deal_model::Deal(seed, 2, [](deal_model::Dealer& d) {
        for (int t = 0; t < 8; t++) d.To(200 + t);
    });
}

deal_model::Layout RougeEtNoirDeal(unsigned int seed)
{
    return deal_model::Deal(seed, 2, [](deal_model::Dealer& d) {
        for (int end : {8, 6, 5, 4, 3, 2, 1, 0})
            for (int t = 0; t <= end; t++) d.To(200 + t, false);
        for (int t = 0; t < 9; t++) d.table[200 + t].back().face_up = true;
    });
}

// The aces of hearts, spades, diamonds and clubs, twice, are swapped to the
// top of the deck, each with the lowest such ace below its place.
deal_model::Layout ColeopterDeal(unsigned int seed)
{
    std::vector<MCard> deck = deal_model::FreshDeck(2);
    deal_model::Shuffle(deck, seed);
    int top = static_cast<int>(deck.size()) - 1;
    for (int k = 0; k < 8; k++)
        for (int i = 0; i < top - k; i++)
            if (deck[i].rank == 1 && deck[i].suit == k % 4) {
                std::swap(deck[i], deck[top - k]);
                break;
            }
    return deal_model::DealDeck(deck, [](deal_model::Dealer& d) {
        for (int f = 0; f < 8; f++) d.To(10 + f);
        for (int t = 0; t < 8; t++) d.To(200 + t);
    });
}

TEST(MilliganColeopter, DealsEqualTheModel)
{
    for (unsigned int seed : {2u, 9090u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Table a, b, c;
        a.Deal("MIMI", seed);
        EXPECT_TRUE(deal_model::TableMatches(a, MilliganDeal(seed)));
        b.Deal("RENO", seed);
        EXPECT_TRUE(deal_model::TableMatches(b, RougeEtNoirDeal(seed)));
        c.Deal("COLE", seed);
        EXPECT_TRUE(deal_model::TableMatches(c, ColeopterDeal(seed)));
        for (int f = 0; f < 8; f++) EXPECT_EQ(f % 4 == 0 ? "AH" : f % 4 == 1 ? "AS" : f % 4 == 2 ? "AD" : "AC",
                                             Table::Describe(c.Pile(10 + f)));
        EXPECT_EQ(67, b.Count(400));
    }
}

TEST(MissMilligan, OnlyTheEmptyReserveTakesDropsWhileTheDeckLasts)
{
    Table t;
    t.Deal("MIMI", 5);
    ASSERT_EQ(96, t.Count(400));
    t.SetPile(200, "9S");
    t.SetPile(201, "4D_ 8H 7C");
    t.SetPile(202, "AC");
    t.SetPile(203, "6D");
    EXPECT_FALSE(t.Drag(201, 1, 200)) << "a build on a tableau";
    EXPECT_FALSE(t.Drag(202, -1, 10)) << "an ace home";
    EXPECT_TRUE(t.Drag(201, 1, 600)) << "a run to the empty reserve";
    EXPECT_EQ("8H 7C", Table::Describe(t.Pile(600)));
    EXPECT_FALSE(t.Drag(203, -1, 600)) << "a second card on the reserve";
    ASSERT_TRUE(t.Click(400));
    EXPECT_EQ(88, t.Count(400));
    EXPECT_EQ("9S", Table::Describe(t.Pile(200)).substr(0, 2));
    EXPECT_EQ(2, t.Count(200));

    t.SetPile(400, "");
    t.SetPile(200, "9S");
    t.SetPile(202, "AC");
    EXPECT_TRUE(t.Drag(600, 0, 200)) << "once the deck is empty";
    EXPECT_EQ("9S 8H 7C", Table::Describe(t.Pile(200)));
    EXPECT_TRUE(t.Drag(202, -1, 10));
    EXPECT_FALSE(t.Click(400));
}

// RougeEtNoir's foundations: 0 and 1 red, 2 and 3 black, up from the ace in
// any suit of their colour; 4 and 5 take whole runs headed by a red king, 6
// and 7 by a black one.
struct FoundationCase {
    int foundation;
    const char* on_it;
    const char* run;  // tableau 0; all of it is dragged
    bool taken;
};

const char* const kRedRun = "KH QS JD TC 9H 8S 7D 6C 5H 4S 3D 2C AH";
const char* const kBlackRun = "KC QH JS TD 9C 8H 7S 6D 5C 4H 3S 2D AC";

const FoundationCase kRougeCases[] = {
    {0, "", "AD", true},     {0, "", "2H", false},   {2, "", "AH", false},  {3, "", "AC", true},
    {0, "AH 2H 3H 4H 5H 6D", "7H", true},           {0, "AH 2H 3H 4H 5H 6D", "7S", false},
    {1, "AD 2D", "4D", false}, {6, "", kBlackRun, true}, {6, "", kRedRun, false}, {4, "", kRedRun, true},
    {7, "", kRedRun, false},   {4, "", "QS JD TC 9H 8S 7D 6C 5H 4S 3D 2C AH", false}, {5, "", "KD", false},
};

TEST(RougeEtNoir, FoundationRules)
{
    for (const FoundationCase& c : kRougeCases) {
        SCOPED_TRACE(std::to_string(c.foundation) + " " + c.on_it + " <- " + c.run);
        Table t;
        t.Deal("RENO", 4);
        t.SetPile(10 + c.foundation, c.on_it);
        t.SetPile(200, c.run);
        int before = t.Count(200);
        EXPECT_EQ(c.taken, t.Drag(200, 0, 10 + c.foundation));
        EXPECT_EQ(c.taken ? 0 : before, t.Count(200));
    }
}

TEST(RougeEtNoir, DeckDealsTenAndTheLastRunWins)
{
    Table t;
    t.Deal("RENO", 4);
    ASSERT_TRUE(t.Click(400));
    EXPECT_EQ(57, t.Count(400));
    for (int i = 0; i < 10; i++) EXPECT_TRUE(t.Pile(200 + i)->GetTopCard()->face_up);
    EXPECT_EQ(1, t.Count(209));

    const char* full = "AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH QH KH";
    for (int f = 0; f < 7; f++) t.SetPile(10 + f, full);
    for (int i = 0; i < 10; i++) t.SetPile(200 + i, "");
    t.SetPile(400, "");
    t.SetPile(205, kBlackRun);
    ASSERT_TRUE(t.Drag(205, 0, 17));
    EXPECT_TRUE(t.Won());
    EXPECT_EQ(1, t.host->wins);
}

TEST(Coleopter, EachFoundationFedOnlyFromItsTableau)
{
    Table t;
    t.Deal("COLE", 8);
    t.SetPile(203, "9D 2C");
    t.SetPile(202, "2C");
    EXPECT_FALSE(t.Drag(202, -1, 13)) << "tableau 2 to foundation 3";
    EXPECT_FALSE(t.Drag(203, -1, 17)) << "tableau 3 to foundation 7";
    EXPECT_TRUE(t.Drag(203, -1, 13));
    EXPECT_EQ("AC 2C", Table::Describe(t.Pile(13)));
    EXPECT_FALSE(t.Drag(13, -1, 203)) << "foundation cards stay";
    int deck = t.Count(400);
    ASSERT_TRUE(t.Click(400));
    EXPECT_EQ(deck - 1, t.Count(400));
    EXPECT_EQ(1, t.Count(500));
}

// With autoplay on, at either level the row offers, the card on its
// foundation's tableau goes home; the same card elsewhere stays.
TEST(Coleopter, AutoplaySendsCardsHomeFromTheirOwnTableau)
{
    for (int level : {1, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Table t;
        t.host->autoplay_level = level;
        t.Deal("COLE", 8);
        t.SetPile(200, "9S 2H");
        t.SetPile(201, "2H");
        t.SetPile(205, "5D");
        t.SetPile(206, "6C");
        ASSERT_TRUE(t.Drag(205, -1, 206));
        EXPECT_EQ("AH 2H", Table::Describe(t.Pile(10)));
        EXPECT_EQ("9S", Table::Describe(t.Pile(200)));
        EXPECT_EQ("2H", Table::Describe(t.Pile(201)));
        EXPECT_EQ("AH", Table::Describe(t.Pile(14)));
    }
}

// ---- Rules models for the search ----

// Coleopter's progress: cards home; cards dealt from the deck; cards buried
// in the waste, which never turns back; on each tableau, cards of another
// suit than its foundation's (they must leave it), and those of them lying
// over a card of the tableau's suit, which cannot go home before they move.
long ColeopterScore(const fm::Game& g, const fm::State& s)
{
    long score = 100L * fm::CardsHome(g, s) + 10L * (88 - static_cast<long>(g.At(s, 400).size())) -
                 25L * std::max<long>(0, static_cast<long>(g.At(s, 500).size()) - 1);
    for (int t = 0; t < 8; t++) {
        bool own_below = false;
        for (const MCard& c : g.At(s, 200 + t)) {
            if (c.suit == t % 4) {
                own_below = true;
                continue;
            }
            score -= own_below ? 8 : 5;
        }
    }
    return score - 10L * fm::Blockers(g, s, 2);
}

// Played with the player's autoplay at level 3: while the deck lasts the
// player may only deal or park a run on the empty reserve, but the autoplay
// still takes every card that can go home (from the tableaus first, then the
// reserve, which may so empty again).
fm::Game MilliganModel()
{
    fm::Game g;
    g.places = {400};
    for (int p : fm::Range(10, 8)) g.places.push_back(p);
    for (int p : fm::Range(200, 8)) g.places.push_back(p);
    g.places.push_back(600);
    g.total = 104;
    g.keep = 1;
    g.autoplay = 3;
    g.lift = [](const fm::Game& g, const fm::State& s, int from, int count) {
        return fm::RunOk(g.At(s, from), count, 1);
    };
    g.click_first = true;
    g.drop = [](const fm::Game& g, const fm::State& s, int from, int count, int to) {
        const fm::Pile& b = g.At(s, to);
        if (to == 600) return b.empty();
        if (!g.At(s, 400).empty()) return false;
        const MCard& c = fm::Bottom(g, s, from, count);
        if (fm::IsFoundation(to)) return count == 1 && fm::HomeOk(b, c);
        return b.empty() ? c.rank == 13 : fm::Builds(b.back(), c, 1);
    };
    g.click = [](const fm::Game& g, fm::State& s) {
        if (g.At(s, 400).empty()) return false;
        fm::DealRound(g, s, fm::Range(200, 8));
        return true;
    };
    std::vector<int> sources = fm::Range(200, 8);
    sources.push_back(600);
    g.settle = [sources](const fm::Game& g, fm::State& s) { fm::AutoplayHome(g, s, sources); };
    // Cards home; cards over a lower card out of their build, which must
    // move before it goes home; a run parked on the reserve.
    g.score = [](const fm::Game& g, const fm::State& s) {
        long reserve = static_cast<long>(g.At(s, 600).size());
        return 100L * fm::CardsHome(g, s) - 12L * fm::Blockers(g, s, 1, {600}) - 4 * reserve;
    };
    return g;
}

fm::Game RougeEtNoirModel()
{
    fm::Game g;
    g.places = {400};
    for (int p : fm::Range(10, 8)) g.places.push_back(p);
    for (int p : fm::Range(200, 10)) g.places.push_back(p);
    g.total = 104;
    g.keep = 1;
    g.lift = [](const fm::Game& g, const fm::State& s, int from, int count) {
        return fm::RunOk(g.At(s, from), count, 1);
    };
    g.drop = [](const fm::Game& g, const fm::State& s, int from, int count, int to) {
        const fm::Pile& b = g.At(s, to);
        const MCard& c = fm::Bottom(g, s, from, count);
        if (fm::IsFoundation(to)) {
            int f = to - 10;
            bool red = f < 4 ? f < 2 : f < 6;
            if (fm::Red(c) != red) return false;
            if (f >= 4) return count == 13 && c.rank == 13 && b.empty();
            return count == 1 && (b.empty() ? c.rank == 1 : b.back().rank + 1 == c.rank);
        }
        return b.empty() ? c.rank == 13 : fm::Builds(b.back(), c, 1);
    };
    g.click = [](const fm::Game& g, fm::State& s) {
        if (g.At(s, 400).empty()) return false;
        fm::DealRound(g, s, fm::Range(200, 10));
        return true;
    };
    g.settle = fm::TurnUpTableaus;
    return g;
}

// A pile's place matters here (tableau n feeds foundation n only), so no
// run counts as resting where it belongs. Played with the player's autoplay
// at level 3: every tableau's top card that its own foundation takes goes
// home, the first tableau first; the waste's card never does.
fm::Game ColeopterModel()
{
    fm::Game g;
    g.distinct_spaces = true;
    g.autoplay = 3;
    g.settle = [](const fm::Game& g, fm::State& s) {
        for (int t = 0; t < 8; t++) {
            const fm::Pile& p = g.At(s, 200 + t);
            if (p.empty() || !fm::HomeOk(g.At(s, 10 + t), p.back())) continue;
            fm::Move(g, s, 200 + t, 1, 10 + t);
            t = -1;
        }
    };
    g.places = {400, 500};
    for (int p : fm::Range(10, 8)) g.places.push_back(p);
    for (int p : fm::Range(200, 8)) g.places.push_back(p);
    g.total = 104;
    g.lift = [](const fm::Game& g, const fm::State& s, int from, int count) {
        if (from == 500) return count == 1;
        return fm::RunOk(g.At(s, from), count, 2);
    };
    g.drop = [](const fm::Game& g, const fm::State& s, int from, int count, int to) {
        const fm::Pile& b = g.At(s, to);
        const MCard& c = fm::Bottom(g, s, from, count);
        if (fm::IsFoundation(to)) return count == 1 && from - 200 == to - 10 && fm::HomeOk(b, c);
        return b.empty() || fm::Builds(b.back(), c, 6);
    };
    g.click = [](const fm::Game& g, fm::State& s) {
        if (g.At(s, 400).empty()) return false;
        fm::Move(g, s, 400, 1, 500);
        return true;
    };
    // The deck's 88 cards pass once: a narrow beam goes deep where a
    // best-first search drowns in shuffles between two clicks.
    g.score = ColeopterScore;
    g.beam = 10;
    return g;
}

std::function<deal_model::Layout(unsigned int)> DealOf(const std::string& code)
{
    return code == "MIMI" ? MilliganDeal : code == "RENO" ? RougeEtNoirDeal : ColeopterDeal;
}

fm::Game ModelOf(const std::string& code)
{
    return code == "MIMI" ? MilliganModel() : code == "RENO" ? RougeEtNoirModel() : ColeopterModel();
}

struct WinCase {
    const char* code;
    unsigned int seed;
    long budget;
};

class MilliganColeopterWin : public ::testing::TestWithParam<WinCase> {};

TEST_P(MilliganColeopterWin, SearchLineReplayedWins)
{
    const WinCase& c = GetParam();
    fm::ExpectSearchWin(c.code, c.seed, DealOf(c.code)(c.seed), ModelOf(c.code), c.budget);
}

INSTANTIATE_TEST_SUITE_P(Deals, MilliganColeopterWin,
                         ::testing::Values(WinCase{"RENO", 1, 1700000}, WinCase{"MIMI", 31, 100000},
                                           WinCase{"MIMI", 5, 100000}, WinCase{"COLE", 67, 100000},
                                           WinCase{"COLE", 261, 100000}),
                         [](const ::testing::TestParamInfo<WinCase>& i) {
                             return std::string(i.param.code) + "_" + std::to_string(i.param.seed);
                         });

// With MILLIGAN_BEST set to a row's code, runs FindBestLines' search on
// deals MILLIGAN_FIRST..MILLIGAN_LAST and prints the lines it wins (how
// lines to pin for a searched win are looked for).
TEST(MilliganColeopterFindBest, Deals)
{
    const char* code = std::getenv("MILLIGAN_BEST");
    if (!code) GTEST_SKIP();
    const char* first = std::getenv("MILLIGAN_FIRST");
    const char* last = std::getenv("MILLIGAN_LAST");
    const char* budget = std::getenv("MILLIGAN_BUDGET");
    fm::FindBestLines(code, DealOf(code), ModelOf(code), first ? std::stoul(first) : 1u,
                      last ? std::stoul(last) : 12u, budget ? std::stol(budget) : 200000);
}

}  // namespace
