// Spider, Spiderette, Scorpion, SpidersCrossing and SpiderTrap played through
// the pointer: the deals against the deal model (the suit variants with
// their pinned suits), the finished-suit rule, the deck clicks, and won
// games found by the search over a rules model of each solitaire.
#include <cstdlib>
#include <random>
#include <set>

#include "DealModel.h"
#include "FamilyModel.h"
#include "PlayHarness.h"
#include "RulesSearch.h"

using play::Table;
namespace fm = family_model;

namespace {

// The deck of a Spider suit variant before the shuffle: the generator seeded
// with the deal number picks the suits of the 13-card blocks.
std::vector<deal_model::Card> PinnedDeck(const std::string& code, unsigned int seed, int decks)
{
    std::vector<deal_model::Card> deck = deal_model::FreshDeck(decks);
    std::mt19937 mt(seed);
    int blocks = static_cast<int>(deck.size()) / 13;
    std::vector<int> suits(blocks);
    char variant = code == "SP3S" || code == "SPT3" ? 3 : code == "SP2S" || code == "SPT2" ? 2
                                                        : code == "SP1S" || code == "SPT1" ? 1
                                                                                          : 4;
    if (variant == 4) return deck;
    if (variant == 1) {
        int suit = static_cast<int>(mt() & 3);
        for (int& s : suits) s = suit;
    } else if (variant == 2) {
        int red = 2 * static_cast<int>(mt() & 1), black = 2 * static_cast<int>(mt() & 1) + 1;
        for (int b = 0; b < blocks; b++) suits[b] = b % 2 == 0 ? red : black;
    } else {
        int left_out = static_cast<int>(mt() & 3);
        int suit = left_out == 0 ? 1 : 0;
        for (int b = 0; b < blocks; b++) {
            suits[b] = suit;
            suit = (suit + 1) % 4;
            if (suit == left_out) suit = (suit + 1) % 4;
        }
    }
    for (int b = 0; b < blocks; b++)
        for (int r = 0; r < 13; r++) deck[b * 13 + r].suit = suits[b];
    return deck;
}

// Round robin over n tableaus, face down, the last card of each face up.
void RoundRobin(deal_model::Dealer& d, int cards, int n)
{
    for (int k = 0; k < cards; k++) d.To(200 + k % n, false);
    for (int t = 0; t < n; t++)
        if (!d.table[200 + t].empty()) d.table[200 + t].back().face_up = true;
}

struct Row {
    const char* code;
    int decks;
    deal_model::Plan plan;
};

const std::vector<Row>& Rows()
{
    static const std::vector<Row> rows = [] {
        auto spider = [](deal_model::Dealer& d) { RoundRobin(d, 54, 10); };
        auto spiderette = [](deal_model::Dealer& d) {
            for (int start = 0; start < 7; start++)
                for (int t = start; t < 7; t++) d.To(200 + t, t == start);
        };
        auto crossing = [](int cards, int n) {
            return [cards, n](deal_model::Dealer& d) {
                for (int k = 0; k < cards - n; k++) d.To(200 + k % n, false);
                for (int c = 0; c < n; c++) d.To(100 + c, true);
                for (int t = 0; t < n; t++) d.table[200 + t].back().face_up = true;
            };
        };
        std::vector<Row> r;
        for (const char* code : {"SPID", "SP3S", "SP2S", "SP1S"}) r.push_back({code, 2, spider});
        r.push_back({"SPTD", 3, [](deal_model::Dealer& d) { RoundRobin(d, 54, 12); }});
        for (const char* code : {"SPTT", "SPT3", "SPT2", "SPT1"}) r.push_back({code, 1, spiderette});
        r.push_back({"SCOR", 1, [](deal_model::Dealer& d) {
                         for (int k = 0; k < 49; k++) d.To(200 + k % 7, !(k / 7 < 3 && k % 7 < 4));
                     }});
        r.push_back({"SPCO", 2, crossing(68, 9)});
        r.push_back({"SCTD", 3, crossing(79, 11)});
        r.push_back({"SPTR", 1, [](deal_model::Dealer& d) { RoundRobin(d, 25, 5); }});
        return r;
    }();
    return rows;
}

const Row& RowOf(const std::string& code)
{
    for (const Row& r : Rows())
        if (code == r.code) return r;
    ADD_FAILURE() << code;
    return Rows()[0];
}

deal_model::Layout ModelDeal(const std::string& code, unsigned int seed)
{
    const Row& row = RowOf(code);
    std::vector<deal_model::Card> deck = PinnedDeck(code, seed, row.decks);
    deal_model::Shuffle(deck, seed);
    return deal_model::DealDeck(deck, row.plan);
}

TEST(SpiderFamily, DealsEqualTheModelWithTheSuitsPinned)
{
    for (const Row& row : Rows()) {
        for (unsigned int seed : {3u, 40417u}) {
            SCOPED_TRACE(std::string(row.code) + " seed " + std::to_string(seed));
            Table t;
            t.Deal(row.code, seed);
            EXPECT_TRUE(deal_model::TableMatches(t, ModelDeal(row.code, seed)));
            // The suits of the whole table: one, two (a red and a black),
            // three or four.
            std::set<int> suits;
            const GenVars& v = t.Live()->vars;
            std::vector<int> places{400};
            for (int i = 0; i < v.num_tableaus; i++) places.push_back(200 + i);
            for (int i = 0; i < v.num_cells; i++) places.push_back(100 + i);
            for (int p : places)
                for (int i = 0; i < t.Count(p); i++) suits.insert(t.Pile(p)->cards[i].suit);
            std::string c = row.code;
            size_t want = c == "SP1S" || c == "SPT1" ? 1 : c == "SP2S" || c == "SPT2" ? 2 : c == "SP3S" || c == "SPT3" ? 3 : 4;
            EXPECT_EQ(want, suits.size());
            if (want == 2) {
                EXPECT_EQ(1, (*suits.begin() + *suits.rbegin()) % 2) << "a red and a black suit";
            }
        }
    }
}

// A run king to ace of one suit on top of a tableau goes to the first empty
// foundation as soon as a move completes it; anything else stays.
struct SuitCase {
    const char* code;
    const char* tableau;  // tableau 0 before the move
    const char* moving;   // tableau 1; its top card goes onto tableau 0
    int full_foundations; // foundations already holding a suit
    bool goes_home;
};

const SuitCase kSuitCases[] = {
    {"SPID", "5S KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S", "9H_ AS", 0, true},
    {"SPID", "KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S", "9H_ AS", 3, true},
    // A run broken by a king: the king starts a new run.
    {"SPID", "KH QH KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S", "AS", 0, true},
    // Hearts king and queen, then the jack of spades: no run of 13.
    {"SPID", "KH QH JS TS 9S 8S 7S 6S 5S 4S 3S 2S", "AS", 0, false},
    // A face-down card inside the run ends it.
    {"SPID", "KS QS JS TS_ 9S 8S 7S 6S 5S 4S 3S 2S", "AS", 0, false},
    // Covered by one more card.
    {"SPID", "KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S AS TD", "9D", 0, false},
    // The twelve foundations of the three-deck game fill from the left.
    {"SPTD", "KC QC JC TC 9C 8C 7C 6C 5C 4C 3C 2C", "AC", 5, true},
    {"SPT1", "KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S", "AS", 2, true},
};

TEST(SpiderFamily, FinishedSuitsLeaveForTheFirstEmptyFoundation)
{
    for (const SuitCase& c : kSuitCases) {
        SCOPED_TRACE(std::string(c.code) + ": " + c.tableau);
        Table t;
        t.Deal(c.code, 11);
        for (int f = 0; f < c.full_foundations; f++) t.SetPile(10 + f, "AD 2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD");
        t.SetPile(200, c.tableau);
        t.SetPile(201, c.moving);
        int before = t.Count(200);
        ASSERT_TRUE(t.Drag(201, -1, 200));
        int home = c.full_foundations;
        EXPECT_EQ(c.goes_home ? 13 : 0, t.Count(10 + home));
        EXPECT_EQ(c.goes_home ? before - 12 : before + 1, t.Count(200));
        if (t.Live()->vars.num_foundations > home + 1) {
            EXPECT_EQ(0, t.Count(10 + home + 1));
        }
        EXPECT_FALSE(t.Won());
    }
}

// The fourth suit of Spiderette fills foundation 3 and wins.
TEST(SpiderFamily, LastSuitHomeWins)
{
    Table t;
    t.Deal("SPTT", 2);
    for (int f = 0; f < 3; f++) t.SetPile(10 + f, "AD 2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD");
    for (int i = 0; i < 7; i++) t.SetPile(200 + i, "");
    t.SetPile(400, "");
    t.SetPile(200, "KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S");
    t.SetPile(201, "AS");
    ASSERT_TRUE(t.Drag(201, -1, 200));
    EXPECT_EQ(13, t.Count(13));
    EXPECT_TRUE(t.Won());
    EXPECT_EQ(1, t.host->wins);
}

TEST(SpiderFamily, TripleDeckDealsTwelveAClickAndItsFoundationsTouch)
{
    Table t;
    t.Deal("SPTD", 8);
    ASSERT_EQ(102, t.Count(400));
    for (int click = 0; click < 9; click++) {
        std::vector<int> before;
        for (int i = 0; i < 12; i++) before.push_back(t.Count(200 + i));
        int deck = t.Count(400);
        ASSERT_TRUE(t.Click(400)) << "click " << click;
        int dealt = click < 8 ? 12 : 6;
        EXPECT_EQ(deck - dealt, t.Count(400));
        for (int i = 0; i < 12; i++) EXPECT_EQ(before[i] + (i < dealt ? 1 : 0), t.Count(200 + i)) << "tableau " << i;
    }
    EXPECT_FALSE(t.Click(400));
    GenPile* f = t.Live()->foundations;
    float w = card_width;
    for (int i = 1; i < 12; i++) {
        EXPECT_NEAR(w, f[i].pos.x - f[i - 1].pos.x, 1e-4) << "foundation " << i;
        EXPECT_EQ(f[0].pos.y, f[i].pos.y);
    }
}

TEST(Scorpion, DeckDealsThreeAndSpacesTakeKingsOnly)
{
    Table t;
    t.Deal("SCOR", 5);
    std::vector<std::string> below;
    for (int i = 0; i < 7; i++) below.push_back(Table::Describe(t.Pile(200 + i)));
    std::string deck = Table::Describe(t.Pile(400));
    ASSERT_EQ(3, t.Count(400));
    ASSERT_TRUE(t.Click(400));
    EXPECT_EQ(0, t.Count(400));
    for (int i = 0; i < 7; i++) EXPECT_EQ(below[i].size() + (i < 3 ? 3 : 0), Table::Describe(t.Pile(200 + i)).size());
    EXPECT_FALSE(t.Click(400));

    // Any face-up card lifts with everything on it and goes on the next
    // higher card of its suit; a space takes a king only.
    t.SetPile(200, "");
    t.SetPile(201, "4D_ QH 7C 2S");
    t.SetPile(202, "KH 8C");
    t.SetPile(203, "9D_ KS 3H");
    EXPECT_FALSE(t.Drag(201, 1, 200));
    EXPECT_TRUE(t.Drag(201, 2, 202));
    EXPECT_EQ("KH 8C 7C 2S", Table::Describe(t.Pile(202)));
    EXPECT_FALSE(t.Drag(202, 0, 201)) << "a king onto a queen of its suit is no build";
    EXPECT_TRUE(t.Drag(203, 1, 200));
    EXPECT_EQ("KS 3H", Table::Describe(t.Pile(200)));
    EXPECT_EQ("9D", Table::Describe(t.Pile(203)));
}

TEST(SpidersCrossing, DeckClickDropsTheCellsThenRefillsThem)
{
    Table t;
    t.Deal("SPCO", 6);
    ASSERT_EQ(36, t.Count(400));
    for (int click = 0; click < 5; click++) {
        SCOPED_TRACE("click " + std::to_string(click));
        std::vector<std::string> cells;
        std::vector<int> heights;
        for (int i = 0; i < 9; i++) {
            cells.push_back(Table::Describe(t.Pile(100 + i)));
            heights.push_back(t.Count(200 + i));
        }
        int deck = t.Count(400);
        ASSERT_TRUE(t.Click(400));
        for (int i = 0; i < 9; i++) {
            ASSERT_EQ(heights[i] + 1, t.Count(200 + i));
            EXPECT_EQ(cells[i], Table::CardName(*t.Pile(200 + i)->GetTopCard())) << "tableau " << i;
            EXPECT_EQ(deck > 0 ? 1 : 0, t.Count(100 + i)) << "cell " << i;
        }
        EXPECT_EQ(deck > 0 ? deck - 9 : 0, t.Count(400));
    }
    EXPECT_EQ(0, t.Count(400));
    EXPECT_FALSE(t.Click(400)) << "empty deck and cells";

    Table td;
    td.Deal("SCTD", 6);
    for (int i = 0; i < 11; i++) EXPECT_EQ(i < 2 ? 7 : 6, td.Count(200 + i)) << "tableau " << i;
    EXPECT_EQ(156 - 79, td.Count(400));
}

TEST(SpiderTrap, ReserveTakesAtMostThreeAndDeckDealsFive)
{
    Table t;
    t.Deal("SPTR", 9);
    ASSERT_EQ(27, t.Count(400));
    t.SetPile(600, "9C 8C");
    t.SetPile(200, "3H 7C 6C");
    t.SetPile(201, "QD 7C");
    EXPECT_FALSE(t.Drag(200, 1, 600)) << "a run of two onto two cards";
    EXPECT_TRUE(t.Drag(201, -1, 600));
    EXPECT_EQ("9C 8C 7C", Table::Describe(t.Pile(600)));
    EXPECT_FALSE(t.Drag(200, 2, 600)) << "a single card onto three";

    t.SetPile(400, "2H_ 5S_");
    std::string t0 = Table::Describe(t.Pile(200)), t1 = Table::Describe(t.Pile(201));
    ASSERT_TRUE(t.Click(400));
    EXPECT_EQ(t0 + " 5S", Table::Describe(t.Pile(200)));
    EXPECT_EQ(t1 + " 2H", Table::Describe(t.Pile(201)));
    EXPECT_EQ(0, t.Count(400));
}

// ---- Rules models for the search ----

// Cards home; face-down cards; face-up cards out of suit order on the one
// below; empty tableaus, which free runs to be rebuilt.
long CrossingScore(const fm::Game& g, const fm::State& s)
{
    long score = 100L * fm::CardsHome(g, s);
    for (size_t i = 0; i < g.places.size(); i++) {
        if (!fm::IsTableau(g.places[i])) continue;
        const fm::Pile& p = s.piles[i];
        if (p.empty()) score += 15;
        for (size_t k = 0; k < p.size(); k++) {
            if (!p[k].face_up) score -= 30;
            else if (k > 0 && p[k - 1].face_up && !fm::Builds(p[k - 1], p[k], 2)) score -= 8;
        }
    }
    return score;
}

fm::Game SpiderModel(const std::string& code)
{
    fm::Game g;
    Table probe;
    probe.Deal(code.c_str(), 1);
    const GenVars& v = probe.Live()->vars;
    int tableaus = v.num_tableaus, foundations = v.num_foundations, cells = v.num_cells;
    bool scorpion = code == "SCOR";
    g.places = {400};
    for (int p : fm::Range(10, foundations)) g.places.push_back(p);
    for (int p : fm::Range(100, cells)) g.places.push_back(p);
    for (int p : fm::Range(200, tableaus)) g.places.push_back(p);
    g.total = 13 * foundations;
    g.keep = scorpion ? 2 : 6;
    g.better = scorpion ? -1 : 2;
    g.lift = [scorpion](const fm::Game& g, const fm::State& s, int from, int count) {
        if (from >= 100 && from < 200) return count == 1;
        return fm::RunOk(g.At(s, from), count, scorpion ? 0 : 2);
    };
    g.drop = [scorpion](const fm::Game& g, const fm::State& s, int from, int count, int to) {
        if (!fm::IsTableau(to)) return false;
        const fm::Card& moving = fm::Bottom(g, s, from, count);
        const fm::Pile& b = g.At(s, to);
        if (b.empty()) return !scorpion || moving.rank == 13;
        return fm::Builds(b.back(), moving, scorpion ? 2 : 6);
    };
    g.click = [scorpion, tableaus, cells](const fm::Game& g, fm::State& s) {
        bool cell_cards = false;
        for (int c = 0; c < cells; c++) cell_cards |= !g.At(s, 100 + c).empty();
        if (g.At(s, 400).empty() && !cell_cards) return false;
        if (cells > 0) {
            for (int c = 0; c < cells; c++)
                if (!g.At(s, 100 + c).empty()) fm::Move(g, s, 100 + c, 1, 200 + c);
            fm::DealRound(g, s, fm::Range(100, cells));
        } else {
            fm::DealRound(g, s, fm::Range(200, scorpion ? 3 : tableaus));
        }
        return true;
    };
    // SpidersCrossing plays a deeper game with its cells: a run resting off
    // suit may still move to a space to free the card under it, and the
    // best-first search judges progress (see CrossingScore).
    if (cells > 0) {
        g.settled_to_empty = true;
        g.score = CrossingScore;
    }
    g.settle = [tableaus, foundations](const fm::Game& g, fm::State& s) {
        for (bool again = true; again;) {
            again = false;
            fm::TurnUpTableaus(g, s);
            for (int t = 0; t < tableaus && !again; t++) {
                const fm::Pile& p = g.At(s, 200 + t);
                if (p.size() < 13 || !fm::RunOk(p, 13, 2) || p.back().rank != 1) continue;
                for (int f = 0; f < foundations; f++)
                    if (g.At(s, 10 + f).empty()) {
                        fm::Move(g, s, 200 + t, 13, 10 + f);
                        again = true;
                        break;
                    }
            }
        }
    };
    return g;
}

// SpiderTrap: runs in suit lift, any card one lower takes them; one cell;
// a reserve of up to three cards built down in suit; foundations up in suit
// from the ace.
fm::Game SpiderTrapModel()
{
    fm::Game g;
    g.places = {400, 10, 11, 12, 13, 100, 200, 201, 202, 203, 204, 600};
    g.total = 52;
    g.keep = 6;
    g.better = 2;
    g.lift = [](const fm::Game& g, const fm::State& s, int from, int count) {
        if (from == 100) return count == 1;
        return fm::RunOk(g.At(s, from), count, 2);
    };
    g.drop = [](const fm::Game& g, const fm::State& s, int from, int count, int to) {
        const fm::Card& moving = fm::Bottom(g, s, from, count);
        const fm::Pile& b = g.At(s, to);
        if (fm::IsFoundation(to)) return count == 1 && fm::HomeOk(b, moving);
        if (to == 100) return count == 1 && b.empty();
        if (to == 600) {
            if (static_cast<int>(b.size()) + count >= 4) return false;
            return b.empty() || fm::Builds(b.back(), moving, 2);
        }
        return b.empty() || fm::Builds(b.back(), moving, 6);
    };
    g.click = [](const fm::Game& g, fm::State& s) {
        if (g.At(s, 400).empty()) return false;
        fm::DealRound(g, s, fm::Range(200, 5));
        return true;
    };
    g.settle = fm::TurnUpTableaus;
    return g;
}

struct WinCase {
    const char* code;
    unsigned int seed;
    long budget;
};

class SpiderFamilyWin : public ::testing::TestWithParam<WinCase> {};

// The search plays the dealt game from the deal model; its line, replayed
// through the pointer with the player's autoplay off, is accepted move by
// move and wins with its last move.
TEST_P(SpiderFamilyWin, SearchLineReplayedWins)
{
    const WinCase& c = GetParam();
    fm::Game g = std::string(c.code) == "SPTR" ? SpiderTrapModel() : SpiderModel(c.code);
    fm::ExpectSearchWin(c.code, c.seed, ModelDeal(c.code, c.seed), g, c.budget);
}

INSTANTIATE_TEST_SUITE_P(Deals, SpiderFamilyWin,
                         ::testing::Values(WinCase{"SP1S", 1, 1700000}, WinCase{"SP1S", 2, 1700000},
                                           WinCase{"SPT1", 1, 1700000}, WinCase{"SPT1", 7, 1700000},
                                           WinCase{"SCOR", 5, 1700000}, WinCase{"SPTR", 5, 1700000},
                                           WinCase{"SPCO", 165, 100000}, WinCase{"SPCO", 264, 100000}),
                         [](const ::testing::TestParamInfo<WinCase>& i) {
                             return std::string(i.param.code) + "_" + std::to_string(i.param.seed);
                         });

// With SPIDER_BEST set to a row's code, runs FindBestLines' search on deals
// SPIDER_FIRST..SPIDER_LAST and prints the lines it wins (how lines to pin
// for a searched win are looked for).
TEST(SpiderFamilyFindBest, Deals)
{
    const char* code = std::getenv("SPIDER_BEST");
    if (!code) GTEST_SKIP();
    const char* first = std::getenv("SPIDER_FIRST");
    const char* last = std::getenv("SPIDER_LAST");
    const char* budget = std::getenv("SPIDER_BUDGET");
    std::string row = code;
    fm::FindBestLines(code, [row](unsigned int seed) { return ModelDeal(row, seed); }, SpiderModel(code),
                      first ? std::stoul(first) : 1u, last ? std::stoul(last) : 12u,
                      budget ? std::stol(budget) : 200000);
}

}  // namespace
