// The deals of the open-layout solitaires against the deal model: for two
// deal numbers each, every pile holds the cards (and faces) that the
// family's plan, computed here from the shuffled deck, puts there.
#include <functional>

#include "DealModel.h"
#include "PlayHarness.h"

namespace {

using deal_model::Dealer;
using deal_model::Layout;

bool IsAce(const Dealer& d) { return d.Peek().rank == 1; }

// Deals one card at a time to consecutive places and starts over after the last, stopping early if
// the deck runs out. With 24 cards over 8 piles, card 8 lands on the first pile again and each
// pile ends with three.
void RoundRobin(Dealer& d, int first_place, int piles, int count)
{
    for (int k = 0; k < count && d.Left(); k++) d.To(first_place + k % piles);
}

// Aces to the foundation of their suit, other cards round robin.
void AcesBySuitElseRoundRobin(Dealer& d, int first_place, int piles)
{
    // k counts only the cards that go to piles, so an ace leaves no gap in the rotation: the next
    // other card takes the pile the ace would have had.
    for (int k = 0; d.Left();) {
        if (IsAce(d))
            d.To(10 + d.Peek().suit);
        else
            d.To(first_place + k++ % piles);
    }
}

// The pattern of a Yukon deal, row by row: column 0 gets `first` face-up
// cards, column j (1..n-1) j face-down and then `up` face-up ones.
void YukonPattern(Dealer& d, int columns, int first, int up)
{
    // The three conditions exclude each other, so a column gets at most one card per row. The loop
    // ends only when the deck is empty, so the pattern must add up to the whole deck: 7, 1, 5
    // gives 1 + (6 + 7 + ... + 11) = 52, and 10, 5, 6 gives 5 + (7 + 8 + ... + 15) = 104.
    for (int row = 0; d.Left(); row++)
        for (int j = 0; j < columns; j++) {
            if (j == 0 && row < first) d.To(200, true);
            if (j > 0 && row < j) d.To(200 + j, false);
            if (j > 0 && row >= j && row < j + up) d.To(200 + j, true);
        }
}

// Brings kings to the bottom of each tableau by swapping, which leaves the other cards unsorted. A
// pile 5 K 9 K becomes K 5 9 K, then K K 9 5. Three positions are enough: the 48 cards other than
// aces make piles of at most four, and the fourth card has none above it to swap with.
void SinkKings(Layout& table)
{
    for (int t = 200; t < 213; t++) {
        std::vector<deal_model::Card>& pile = table[t];
        for (size_t pos = 0; pos < 3 && pos < pile.size(); pos++) {
            // A king already in place stays, so the next position looks for another king further
            // up.
            if (pile[pos].rank == 13) continue;
            for (size_t up = pos + 1; up < pile.size(); up++)
                if (pile[up].rank == 13) {
                    std::swap(pile[pos], pile[up]);
                    break;
                }
        }
    }
}

// One row of the comparison: plan deals the model's deck, and after, which may be null, rearranges
// the finished layout.
struct DealCase {
    const char* code;
    int decks;
    std::function<void(Dealer&)> plan;
    std::function<void(Layout&)> after;
};

const DealCase kCases[] = {
    {"BADO", 1, [](Dealer& d) { AcesBySuitElseRoundRobin(d, 200, 13); }, SinkKings},
    {"CAIS", 1, [](Dealer& d) { RoundRobin(d, 200, 13, 52); }, nullptr},
    {"BECA", 1, [](Dealer& d) { AcesBySuitElseRoundRobin(d, 300, 8); }, nullptr},
    {"PENG", 1,
     [](Dealer& d) {
         // The base rank must be read before the first card is dealt. That card stays on tableau
         // 200, so k starts at 1, and the other three of its rank open the foundations in the
         // order they turn up.
         int base = d.Peek().rank, home = 10;
         d.To(200);
         for (int k = 1; d.Left();) {
             if (d.Peek().rank == base)
                 d.To(home++);
             else
                 d.To(200 + k++ % 7);
         }
     },
     nullptr},
    {"BRIS", 1, [](Dealer& d) { RoundRobin(d, 300, 8, 24); }, nullptr},
    {"BUBI", 2, [](Dealer& d) { RoundRobin(d, 300, 26, 104); }, nullptr},
    {"LBLU", 1, [](Dealer& d) { RoundRobin(d, 300, 18, 52); }, nullptr},
    {"FANN", 1, [](Dealer& d) { RoundRobin(d, 300, 18, 52); }, nullptr},
    {"SHAM", 1,
     [](Dealer& d) {
         RoundRobin(d, 300, 17, 51);
         d.To(317);
     },
     nullptr},
    {"INTE", 2,
     [](Dealer& d) {
         // Aces do not count towards the 54 cards that give 18 fans three each. The loop stops at
         // the 54th, so an ace right after it stays in the deck.
         int others = 0, home = 10;
         while (others < 54 && d.Left()) {
             if (IsAce(d))
                 d.To(home++);
             else
                 d.To(300 + others++ % 18);
         }
     },
     nullptr},
    {"FLGA", 1,
     [](Dealer& d) {
         RoundRobin(d, 200, 6, 36);
         for (int r = 0; r < 16; r++) d.To(600 + r);
     },
     nullptr},
    {"STON", 1,
     [](Dealer& d) {
         // Rows alternate from face down: cards 0 to 5 are hidden, 6 to 11 face up, and so on
         // through six rows.
         for (int k = 0; k < 36; k++) d.To(200 + k % 6, (k / 6) % 2 == 1);
         for (int r = 0; r < 16; r++) d.To(600 + r);
     },
     nullptr},
    {"BRIG", 1,
     [](Dealer& d) {
         // Four aces and 35 tableau cards leave 13 for the reserves, one on each.
         int home = 10, dealt = 0, reserve = 0;
         while (d.Left()) {
             if (IsAce(d))
                 d.To(home++);
             else if (dealt < 35)
                 d.To(200 + dealt++ % 7);
             else
                 d.To(600 + reserve++);
         }
     },
     nullptr},
    {"CUWH", 1, [](Dealer& d) { RoundRobin(d, 200, 13, 52); }, nullptr},
    {"YUKO", 1, [](Dealer& d) { YukonPattern(d, 7, 1, 5); }, nullptr},
    {"RUSO", 1, [](Dealer& d) { YukonPattern(d, 7, 1, 5); }, nullptr},
    {"DOYU", 2, [](Dealer& d) { YukonPattern(d, 10, 5, 6); }, nullptr},
};

TEST(OpenLayoutDeal, DealtTablesEqualTheModel)
{
    for (const DealCase& c : kCases)
        for (unsigned int seed : {5u, 40021u}) {
            Layout want = deal_model::Deal(seed, c.decks, c.plan);
            if (c.after) c.after(want);
            play::Table t;
            t.Deal(c.code, seed);
            EXPECT_TRUE(deal_model::TableMatches(t, want)) << c.code << " deal " << seed;
            EXPECT_TRUE(t.gen->CardsDoIntegrityCheck("dealt")) << c.code;
        }
}

}  // namespace
