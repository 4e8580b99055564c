// Gaps played through the pointer: the move test, the first fitting gap,
// the three redeals and where they leave their gaps (checked against a
// model of the gathering, the shuffle and the deal plan written here), the
// win test, and wins found by a search over that model.
#include <array>
#include <string>
#include <vector>

#include "DealModel.h"
#include "PlayHarness.h"
#include "RulesSearch.h"

using play::Table;
using rules_search::PointerMove;

namespace {

enum { kSlots = 52, kRow = 13 };

// A card as suit x 13 + rank - 1; -1 an empty slot.
using Board = std::array<int, kSlots>;

int Suit(int c) { return c / 13; }
int Rank(int c) { return c % 13 + 1; }

struct Gaps {
    Board slots;
    int redeals = 3;
};

Gaps Read(Table& t)
{
    Gaps s;
    for (int q = 0; q < kSlots; q++) {
        CardGroup* g = t.Pile(200 + q);
        s.slots[q] = g->num_cards == 1 ? g->cards[0].suit * 13 + g->cards[0].rank - 1 : -1;
    }
    s.redeals = t.Live()->vars.game_counter;
    return s;
}

int Sequence(const Board& b, int r)
{
    int first = b[kRow * r];
    int s = 0;
    while (s < kRow && b[kRow * r + s] >= 0 && Suit(b[kRow * r + s]) == Suit(first) && Rank(b[kRow * r + s]) == s + 2)
        s++;
    return s;
}

bool Fits(const Board& b, int card, int to)
{
    if (b[to] >= 0) return false;
    if (to % kRow == 0) return Rank(card) == 2;
    int left = b[to - 1];
    return left >= 0 && Suit(left) == Suit(card) && Rank(left) + 1 == Rank(card);
}

// The gathering in row order, the shuffle of the deal number and the deal
// plan: past every run still on the table and one slot more; from the
// second redeal on a row without a run keeps its start empty.
void Redeal(Gaps& s, unsigned int seed)
{
    std::vector<deal_model::Card> deck;
    for (int r = 0; r < 4; r++)
        for (int q = kRow * r + Sequence(s.slots, r); q < kRow * (r + 1); q++)
            if (s.slots[q] >= 0) {
                deck.push_back(deal_model::Card{Suit(s.slots[q]), Rank(s.slots[q]), false});
                s.slots[q] = -1;
            }
    deal_model::Shuffle(deck, seed);
    s.redeals--;
    int q = 0;
    for (int j = 0; j < static_cast<int>(deck.size()); j++) {
        for (int pass = 0; pass < 5; pass++) {
            if (s.slots[q] < 0) continue;
            while (s.slots[q] >= 0) q = (q + 1) % kSlots;
            q = (q + 1) % kSlots;
        }
        if (s.redeals <= 1 && q % kRow == 0 && s.slots[q] < 0) q = (q + 1) % kSlots;
        const deal_model::Card& c = deck[deck.size() - 1 - j];
        s.slots[q] = c.suit * 13 + c.rank - 1;
        q = (q + 1) % kSlots;
    }
}

rules_search::Model<Gaps, PointerMove> Model(unsigned int seed)
{
    rules_search::Model<Gaps, PointerMove> m;
    m.moves = [](const Gaps& s) {
        std::vector<PointerMove> grow, other;
        int run[4];
        for (int r = 0; r < 4; r++) run[r] = Sequence(s.slots, r);
        for (int from = 0; from < kSlots; from++) {
            int c = s.slots[from];
            // A card of a row's run stays.
            if (c < 0 || from % kRow < run[from / kRow]) continue;
            for (int to = 0; to < kSlots; to++) {
                if (!Fits(s.slots, c, to)) continue;
                bool extends = to % kRow == run[to / kRow];
                (extends ? grow : other).push_back(PointerMove{200 + from, 0, 200 + to});
                break;
            }
        }
        grow.insert(grow.end(), other.begin(), other.end());
        if (s.redeals > 0) grow.push_back(PointerMove{400, 0, 400});
        return grow;
    };
    m.apply = [seed](Gaps& s, const PointerMove& mv) {
        if (mv.from == 400) return Redeal(s, seed);
        s.slots[mv.to - 200] = s.slots[mv.from - 200];
        s.slots[mv.from - 200] = -1;
    };
    m.won = [](const Gaps& s) {
        for (int r = 0; r < 4; r++)
            if (Sequence(s.slots, r) < 12) return false;
        return true;
    };
    m.key = [](const Gaps& s) {
        std::string k(1, static_cast<char>('0' + s.redeals));
        for (int c : s.slots) k += static_cast<char>(c + 1);
        return k;
    };
    return m;
}

// Deals 1-20 are all won within the budget, one test each; every fifth
// line is replayed through the pointer (some hundred moves and redeals).
class GapsSearch : public ::testing::TestWithParam<unsigned int> {};

TEST_P(GapsSearch, WonByTheSearch)
{
    unsigned int seed = GetParam();
    Table t;
    t.Deal("GAPS", seed);
    auto r = rules_search::DepthFirst(Read(t), Model(seed), 3000000);
    ASSERT_TRUE(r.won) << (r.budget_spent ? "budget spent" : "no win") << " after " << r.nodes << " positions";
    if (seed % 5) return;
    EXPECT_TRUE(rules_search::ReplayLine(t, r.line));
    EXPECT_EQ(1, t.host->wins);
}

INSTANTIATE_TEST_SUITE_P(Deals, GapsSearch, ::testing::Range(1u, 21u));

// Lays out a board: 52 names ("--" an empty slot), row by row.
void SetBoard(Table& t, const std::vector<std::string>& rows)
{
    for (int r = 0; r < 4; r++)
        for (int s = 0; s < kRow; s++) {
            std::string name = rows[r].substr(3 * s, 2);
            t.SetPile(200 + kRow * r + s, name == "--" ? "" : name);
        }
}

// Row 1 and row 3 start with a gap; row 2 has its run 2S 3S; a gap follows
// 3H, 6D and the king of hearts.
const std::vector<std::string> kBoard = {
    "2H 3H -- 5S 4H 4S 5H 2C 3C 9D TD 7D 8D",
    "-- 9S TS JS QS KS QH KH -- 6D 7S 8S 9H",
    "2S 3S 4D 5D 6S 6H 7H 8H TH JH JD QD KD",
    "-- 9C TC JC QC KC 3D 2D 5C 6C 7C 8C 7S",
};

struct MoveCase {
    int from;  // the card's slot
    int to;
    char check_start;
    bool fits;
};

TEST(GapsPlay, TheMoveTest)
{
    const MoveCase cases[] = {
        {4, 2, 0, true},     // 4H after 3H
        {5, 2, 0, false},    // 4S: not the suit
        {6, 2, 0, false},    // 5H: not the next rank
        {4, 3, 0, false},    // slot 3 is taken
        {7, 13, 0, true},    // a two into a row's start
        {8, 13, 0, false},   // a three does not start a row
        {26, 13, 0, true},   // a started row's two may move on a click...
        {26, 13, 1, false},  // ...but is not proposed with the start check
        {46, 13, 1, true},   // 2D is followed by no 3D: proposed
        {20, 21, 0, false},  // nothing follows a king
        {9, 21, 0, false},   // 9D does not follow KH
        {22, 21, 0, false},
    };
    Table t;
    t.Deal("GAPS", 3);
    SetBoard(t, kBoard);
    for (const MoveCase& c : cases) {
        Card* card = t.Pile(200 + c.from)->GetTopCard();
        EXPECT_EQ(c.fits, t.gen->GapsCanMoveCardToTableau(c.from, card, c.to, c.check_start) != 0)
            << Table::CardName(*card) << " from " << c.from << " to " << c.to << " check " << int(c.check_start);
    }
    for (int q = 0; q < kSlots; q++) EXPECT_EQ(q % kRow == 0, t.gen->GapsIsLeftmostTab(q) != 0) << q;
}

// A click sends the card to the first fitting gap in slot order, a started
// row's two included; a card that fits nowhere stays.
TEST(GapsPlay, AClickTakesTheFirstFittingGap)
{
    Table t;
    t.Deal("GAPS", 3);
    SetBoard(t, kBoard);
    EXPECT_TRUE(t.Click(226));
    EXPECT_EQ("2S", Table::Describe(t.Pile(213)));
    EXPECT_EQ("", Table::Describe(t.Pile(226)));
    EXPECT_TRUE(t.Click(246));
    EXPECT_EQ("2D", Table::Describe(t.Pile(226)));
    EXPECT_FALSE(t.Click(206)) << "5H fits no gap";
    EXPECT_FALSE(t.Click(221)) << "an empty slot";
    EXPECT_TRUE(t.Click(204));
    EXPECT_EQ("4H", Table::Describe(t.Pile(202)));
}

// Each redeal equals the model's; the first leaves one gap after each row's
// run (a row without one gets none), later ones also keep an unstarted
// row's start empty. After the third a deck click changes nothing.
TEST(GapsPlay, ThreeRedealsAndTheirGaps)
{
    const unsigned int seed = 6;
    Table t;
    t.Deal("GAPS", seed);
    Gaps model = Read(t);
    for (int redeal = 1; redeal <= 3; redeal++) {
        SCOPED_TRACE("redeal " + std::to_string(redeal));
        int run[4];
        for (int r = 0; r < 4; r++) run[r] = Sequence(model.slots, r);
        Redeal(model, seed);
        ASSERT_TRUE(t.Click(400));
        EXPECT_EQ(3 - redeal, t.Live()->vars.game_counter);
        EXPECT_EQ(0, t.Count(400));
        EXPECT_EQ(4, t.Count(600));
        Gaps now = Read(t);
        EXPECT_TRUE(now.slots == model.slots);
        bool unstarted = false;
        for (int r = 0; r < 4; r++) {
            int gap = kRow * r + run[r];
            if (run[r] > 0) {
                EXPECT_EQ(-1, now.slots[gap]) << "after row " << r << "'s run";
                continue;
            }
            unstarted = true;
            EXPECT_EQ(redeal > 1, now.slots[gap] < 0) << "row " << r << "'s start";
        }
        EXPECT_TRUE(unstarted) << "the deal picked has a row without a run";
        EXPECT_TRUE(t.gen->CardsDoIntegrityCheck("redealt"));
    }
    EXPECT_FALSE(t.Click(400));
    EXPECT_EQ(0, t.Live()->vars.game_counter);
}

// Won with two to king in slots 0..11 of every row, whatever lies in slot 12.
TEST(GapsPlay, TheWinIgnoresSlotTwelve)
{
    Table t;
    t.Deal("GAPS", 3);
    SetBoard(t, {
                    "2H 3H 4H 5H 6H 7H 8H 9H TH JH QH KH KD",
                    "2S 3S 4S 5S 6S 7S 8S 9S TS JS QS KS 5C",
                    "2C 3C 4C 5C 6C 7C 8C 9C TC JC QC KC --",
                    "2D 3D 4D 5D 6D 7D 8D 9D TD JD QD -- --",
                });
    EXPECT_FALSE(t.Live()->game_over);
    EXPECT_TRUE(t.Click(212));
    EXPECT_EQ("KD", Table::Describe(t.Pile(250)));
    EXPECT_TRUE(t.Won());
    EXPECT_EQ(1, t.host->wins);
}

}  // namespace
