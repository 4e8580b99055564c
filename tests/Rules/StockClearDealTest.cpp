// The deals of the stock, pairing and clearing solitaires against the deal
// model: for two deal numbers each, every pile holds the cards (and faces)
// that the family's plan, computed here from the shuffled deck, puts there,
// after the first autoplay has done its work. Also: every deal ends once,
// with an animation or without.
#include <algorithm>
#include <functional>

#include "DealModel.h"
#include "PlayHarness.h"

namespace {

using deal_model::Card;
using deal_model::Dealer;
using deal_model::Layout;

// The whole deck, bottom first, face up on the stock (the SirTommy family
// deals nothing: the deck becomes the stock).
void DeckToStock(Dealer& d)
{
    std::vector<Card>& stock = d.table[500];
    for (Card c : d.deck_) {
        c.face_up = true;
        stock.push_back(c);
    }
    d.deck_.clear();
}

// Calculation's starters: from the stock's bottom, the first ace of hearts,
// two of spades, three of diamonds and four of clubs go home; the stock's
// last card fills each gap.
void CalculationStarters(Dealer& d)
{
    DeckToStock(d);
    std::vector<Card>& stock = d.table[500];
    for (size_t i = 0; i < stock.size();) {
        int f = stock[i].suit;
        if (stock[i].rank != f + 1 || !d.table[10 + f].empty()) {
            i++;
            continue;
        }
        d.table[10 + f].push_back(stock[i]);
        stock[i] = stock.back();
        stock.pop_back();
    }
}

// Strategy's aces on top of the stock go home by themselves.
void StrategyStock(Dealer& d)
{
    DeckToStock(d);
    std::vector<Card>& stock = d.table[500];
    for (int f = 0; !stock.empty() && stock.back().rank == 1; f++) {
        d.table[10 + f].push_back(stock.back());
        stock.pop_back();
    }
}

void RoundRobin(Dealer& d, int first_place, int piles, int count)
{
    for (int k = 0; k < count; k++) d.To(first_place + k % piles);
}

void GolfPlan(Dealer& d)
{
    RoundRobin(d, 200, 7, 35);
    d.To(10);
}

void BlackHolePlan(Dealer& d)
{
    for (int k = 0; d.Left();) {
        if (d.Peek().suit == 1 && d.Peek().rank == 1)
            d.To(10);
        else
            d.To(300 + k++ / 3);
    }
}

// The layout positions that are free after the deal (the bottom row) move
// into reserves, the highest position first.
void FreeBottomRow(Dealer& d, int first)
{
    for (int pos = 27, r = 0; pos >= first; pos--, r++) {
        d.table[600 + r] = d.table[300 + pos];
        d.table.erase(300 + pos);
    }
}

void PyramidPlan(Dealer& d, int extra)
{
    for (int j = 0; j < 28; j++) d.To(300 + j);
    for (int j = 0; j < extra; j++) d.To(500);
    FreeBottomRow(d, 21);
}

void GizaPlan(Dealer& d)
{
    for (int j = 0; j < 28; j++) d.To(300 + j);
    RoundRobin(d, 200, 8, 24);
    FreeBottomRow(d, 21);
}

void TriPeaksPlan(Dealer& d)
{
    for (int j = 0; j < 28; j++) d.To(300 + j, j >= 18);
    d.To(500);
    FreeBottomRow(d, 18);
}

struct DealCase {
    const char* code;
    std::function<void(Dealer&)> plan;
};

const DealCase kDeals[] = {
    {"SIRT", DeckToStock},
    {"CALC", CalculationStarters},
    {"STRA", StrategyStock},
    {"GOLF", GolfPlan},
    {"BLHO", BlackHolePlan},
    {"ACUP", [](Dealer& d) { RoundRobin(d, 200, 4, 4); }},
    {"PYRA", [](Dealer& d) { PyramidPlan(d, 1); }},
    {"GIZA", GizaPlan},
    {"TUTO", [](Dealer& d) { PyramidPlan(d, 0); }},
    {"TRPE", TriPeaksPlan},
    {"BARO", [](Dealer& d) { RoundRobin(d, 200, 5, 5); }},
};

TEST(StockClearDeal, EveryRowDealsAsItsPlanSays)
{
    for (const DealCase& c : kDeals) {
        for (unsigned int seed : {3u, 2024u}) {
            SCOPED_TRACE(std::string(c.code) + " deal " + std::to_string(seed));
            play::Table t;
            t.host->tripeaks_unlocked = 1;
            t.Deal(c.code, seed);
            EXPECT_TRUE(deal_model::TableMatches(t, deal_model::Deal(seed, 1, c.plan)));
            EXPECT_EQ(1, t.host->deals_finished);
            EXPECT_EQ(0, t.Live()->deal.cards.num_cards);
            EXPECT_TRUE(t.gen->CardsDoIntegrityCheck("dealt"));
        }
    }
}

// One ace and one king of each suit, each copy chosen by a bit the generator
// draws after the shuffle, are swapped to the deck's top eight places; the
// eight go home, the next 64 make the quilt.
Layout CrazyQuiltModel(unsigned int seed)
{
    std::vector<Card> deck = deal_model::FreshDeck(2);
    std::mt19937 mt(seed);
    deal_model::Shuffle(deck, mt);
    auto slot = [](const Card& c) { return c.rank == 1 ? c.suit : c.rank == 13 ? 4 + c.suit : -1; };
    for (bool changed = true; changed;) {
        changed = false;
        int copy[8], seen[8] = {0};
        for (int& b : copy) b = static_cast<int>(mt() & 1);
        for (int i = 0; i < 104; i++) {
            int k = slot(deck[i]);
            if (k < 0) continue;
            Card& home = deck[103 - k];
            if (seen[k]++ != copy[k] || (home.suit == deck[i].suit && home.rank == deck[i].rank)) continue;
            std::swap(deck[i], home);
            changed = true;
        }
    }
    return deal_model::DealDeck(deck, [](Dealer& d) {
        for (int f = 0; f < 8; f++) d.To(10 + f);
        for (int q = 0; q < 64; q++) d.To(300 + q);
    });
}

TEST(StockClearDeal, CrazyQuiltStartsOneAceAndOneKingOfEachSuit)
{
    for (unsigned int seed : {3u, 2024u}) {
        SCOPED_TRACE(seed);
        play::Table t;
        t.Deal("CRQU", seed);
        EXPECT_TRUE(deal_model::TableMatches(t, CrazyQuiltModel(seed)));
    }
    for (unsigned int seed = 1; seed <= 40; seed++) {
        play::Table t;
        t.Deal("CRQU", seed);
        std::string starters;
        for (int f = 0; f < 8; f++) starters += play::Table::Describe(t.Pile(10 + f)) + " ";
        EXPECT_EQ("AH AS AD AC KH KS KD KC ", starters) << "deal " << seed;
    }
}

// A solitaire whose deal starts no animation (the SirTommy family plans
// nothing) still ends its deal: the clock starts, the deal pile empties and
// the integrity check counts every card again.
TEST(StockClearDeal, ADealWithoutAnimationEndsOnce)
{
    play::Table t;
    t.Deal("CALC", 11);
    EXPECT_EQ(1, t.host->deals_finished);
    EXPECT_EQ(0, t.Live()->deal.cards.num_cards);
    CardGroup* stock = t.Pile(500);
    stock->cards[0].SetSuitAndRank(stock->cards[1].suit, stock->cards[1].rank);
    EXPECT_FALSE(t.gen->CardsDoIntegrityCheck("doubled card"));
}

TEST(StockClearDeal, TriPeaksIsOfferedOnlyOnceUnlocked)
{
    play::Table t;
    t.gen->GamesSetupCurrentGames();
    EXPECT_LT(t.gen->GamesGetGameNumFromNameCode("TRPE", 0), 0);
    EXPECT_GE(t.gen->GamesGetGameNumFromNameCode("PYRA", 0), 0);
    t.host->tripeaks_unlocked = 1;
    t.gen->GamesSetupCurrentGames();
    EXPECT_GE(t.gen->GamesGetGameNumFromNameCode("TRPE", 0), 0);
}

}  // namespace
