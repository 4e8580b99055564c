// Wins of the stock, pairing and clearing solitaires found by a depth-first
// search over rules models written here from the games' rules (not the
// engine's code), then replayed through the pointer, autoplay off: every
// move of the line must be accepted, and the game must end won after the
// last move and not before.
//
// Cards are numbered suit x 13 + rank - 1. A move names the pile it takes
// from and the pile it drops on; a layout position of the Pyramid family is
// named kLayout + position and found at replay time in whichever reserve
// holds its card.
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "PlayHarness.h"
#include "RulesSearch.h"
#include "StockClearAids.h"


using play::Table;

namespace {

enum { kLayout = 1000 };

int Suit(int card) { return card / 13; }
int Rank(int card) { return card % 13 + 1; }

// How a move is made through the pointer.
enum How { kClick, kDrag, kMiddleDrag };

struct Step {
    int from;
    int to;
    How how;
};

std::vector<int> PileCards(Table& t, int place)
{
    std::vector<int> out;
    CardGroup* g = t.Pile(place);
    for (int i = 0; g && i < g->num_cards; i++) {
        int r = g->cards[i].rank == CARDS_RANK_ACE_HIGH ? 1 : g->cards[i].rank;
        out.push_back(g->cards[i].suit * 13 + r - 1);
    }
    return out;
}

std::string Key(const std::vector<int>& v)
{
    std::string s;
    for (int c : v) s += static_cast<char>('0' + c);
    return s + '|';
}

// The reserve that holds the card of layout position `pos`.
int ReserveOfPosition(Table& t, int pos)
{
    CardGroup* fan = t.Pile(300 + pos);
    for (int r = 0; r < t.Live()->vars.num_reserves; r++) {
        CardGroup* g = t.Pile(600 + r);
        if (g->num_cards == 1 && g->pos.x == fan->pos.x && g->pos.y == fan->pos.y) return 600 + r;
    }
    return -1;
}

int Resolve(Table& t, int place) { return place >= kLayout ? ReserveOfPosition(t, place - kLayout) : place; }

bool PlayStep(Table& t, const Step& s)
{
    int from = Resolve(t, s.from), to = Resolve(t, s.to);
    if (from < 0 || to < 0) return false;
    switch (s.how) {
    case kClick: return t.Click(from);
    case kDrag: return t.Drag(from, -1, to);
    default: break;
    }
    if (!stock_clear::MiddleDrag(t, from, -1, to)) return false;
    // TriPeaks' card onto the waste: the autoplay the quick move's landing
    // would run.
    if (to == 500) {
        t.gen->MoveDone();
        t.Settle();
    }
    return true;
}

::testing::AssertionResult ReplayWin(Table& t, const std::vector<Step>& line)
{
    if (line.empty()) return ::testing::AssertionFailure() << "no line";
    for (size_t i = 0; i < line.size(); i++) {
        std::string before = t.Snapshot();
        if (!PlayStep(t, line[i]))
            return ::testing::AssertionFailure() << "move " << i << " of " << line.size() << " refused: from "
                                                 << line[i].from << " to " << line[i].to << "\n"
                                                 << before;
        bool over = t.Live()->game_over;
        if (over != (i + 1 == line.size()))
            return ::testing::AssertionFailure() << "after move " << i << " of " << line.size() << " the game is "
                                                 << (over ? "over early" : "not over") << "\n"
                                                 << t.Snapshot();
    }
    if (t.host->wins != 1) return ::testing::AssertionFailure() << "wins reported: " << t.host->wins;
    if (!t.gen->CardsDoIntegrityCheck("won")) return ::testing::AssertionFailure() << "cards lost";
    return ::testing::AssertionSuccess();
}

template <class State>
using Model = rules_search::Model<State, Step>;

// Searches from the dealt table and replays the line found.
template <class State>
void SearchAndReplay(Table& t, const State& start, const Model<State>& model, long budget)
{
    rules_search::Result<Step> r = rules_search::DepthFirst(start, model, budget);
    ASSERT_TRUE(r.won) << (r.budget_spent ? "budget spent" : "no win") << " after " << r.nodes << " positions";
    EXPECT_TRUE(ReplayWin(t, r.line));
}

// Deals each seed of the row, searches from the dealt table and replays the
// line found.
template <class State>
void WinDeals(const char* code, std::vector<unsigned int> seeds, const std::function<State(Table&)>& read,
              const Model<State>& model, long budget = 400000)
{
    for (unsigned int seed : seeds) {
        SCOPED_TRACE(std::string(code) + " deal " + std::to_string(seed));
        Table t;
        t.host->tripeaks_unlocked = 1;
        t.Deal(code, seed);
        SearchAndReplay(t, read(t), model, budget);
    }
}

// ---- Golf and BlackHole: one foundation, a rank up or down, K and A adjacent.

bool Adjacent(int a, int b)
{
    int d = (Rank(a) - Rank(b) + 13) % 13;
    return d == 1 || d == 12;
}

struct OneHome {
    std::vector<std::vector<int>> piles;
    std::vector<int> stock;  // top last
    int top;
    int home;
};

std::string OneHomeKey(const OneHome& s)
{
    std::string k = std::to_string(s.top) + ":" + std::to_string(s.stock.size()) + ":";
    for (auto& p : s.piles) k += static_cast<char>('A' + p.size());
    return k;
}

Model<OneHome> OneHomeModel(int first_place, int total)
{
    Model<OneHome> m;
    m.moves = [first_place](const OneHome& s) {
        std::vector<Step> out;
        std::vector<int> order;
        for (size_t i = 0; i < s.piles.size(); i++)
            if (!s.piles[i].empty() && Adjacent(s.piles[i].back(), s.top)) order.push_back(static_cast<int>(i));
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return s.piles[a].size() > s.piles[b].size(); });
        for (int i : order) out.push_back(Step{first_place + i, 10, kMiddleDrag});
        if (!s.stock.empty()) out.push_back(Step{400, 400, kClick});
        return out;
    };
    m.apply = [first_place](OneHome& s, const Step& st) {
        if (st.from == 400) {
            s.top = s.stock.back();
            s.stock.pop_back();
        } else {
            std::vector<int>& p = s.piles[st.from - first_place];
            s.top = p.back();
            p.pop_back();
        }
        s.home++;
    };
    m.won = [total](const OneHome& s) { return s.home == total; };
    m.key = OneHomeKey;
    return m;
}

OneHome ReadOneHome(Table& t, int first_place, int piles)
{
    OneHome s;
    for (int i = 0; i < piles; i++) s.piles.push_back(PileCards(t, first_place + i));
    s.stock = PileCards(t, 400);
    s.top = PileCards(t, 10).back();
    s.home = t.Count(10);
    return s;
}

TEST(StockClearSearch, GolfIsWon)
{
    WinDeals<OneHome>("GOLF", {1, 13}, [](Table& t) { return ReadOneHome(t, 200, 7); }, OneHomeModel(200, 52));
}

TEST(StockClearSearch, BlackHoleIsWon)
{
    WinDeals<OneHome>("BLHO", {4, 7}, [](Table& t) { return ReadOneHome(t, 300, 17); }, OneHomeModel(300, 52));
}


// ---- AcesUp: discard under a higher card of the suit, aces high.

int AcesHigh(int card) { return Rank(card) == 1 ? 14 : Rank(card); }

struct Rows {
    std::vector<std::vector<int>> piles;
    std::vector<int> stock;  // top last
    int gone;
};

std::string RowsKey(const Rows& s)
{
    std::string k = std::to_string(s.stock.size()) + ":";
    for (auto& p : s.piles) k += Key(p);
    return k;
}

Rows ReadRows(Table& t, int piles, int gone_place)
{
    Rows s;
    for (int i = 0; i < piles; i++) s.piles.push_back(PileCards(t, 200 + i));
    s.stock = PileCards(t, 400);
    s.gone = t.Count(gone_place);
    return s;
}

bool AcesUpDiscards(const Rows& s, int i)
{
    if (s.piles[i].empty()) return false;
    int c = s.piles[i].back();
    for (size_t k = 0; k < s.piles.size(); k++)
        if (static_cast<int>(k) != i && !s.piles[k].empty() && Suit(s.piles[k].back()) == Suit(c) &&
            AcesHigh(s.piles[k].back()) > AcesHigh(c))
            return true;
    return false;
}

Model<Rows> AcesUpModel()
{
    Model<Rows> m;
    m.moves = [](const Rows& s) {
        std::vector<Step> out;
        for (int i = 0; i < 4; i++)
            if (AcesUpDiscards(s, i)) out.push_back(Step{200 + i, 200 + i, kClick});
        for (int i = 0; i < 4; i++)
            for (int e = 0; e < 4; e++)
                if (s.piles[i].size() > 1 && s.piles[e].empty()) out.push_back(Step{200 + i, 200 + e, kDrag});
        if (!s.stock.empty()) out.push_back(Step{400, 400, kClick});
        return out;
    };
    m.apply = [](Rows& s, const Step& st) {
        if (st.from == 400) {
            for (int i = 0; i < 4 && !s.stock.empty(); i++) {
                s.piles[i].push_back(s.stock.back());
                s.stock.pop_back();
            }
        } else if (st.how == kClick) {
            s.piles[st.from - 200].pop_back();
            s.gone++;
        } else {
            s.piles[st.to - 200].push_back(s.piles[st.from - 200].back());
            s.piles[st.from - 200].pop_back();
        }
    };
    m.won = [](const Rows& s) { return s.gone == 48; };
    m.key = RowsKey;
    return m;
}

TEST(StockClearSearch, AcesUpIsWon)
{
    WinDeals<Rows>("ACUP", {9, 18}, [](Table& t) { return ReadRows(t, 4, 10); }, AcesUpModel());
}

// ---- Baroness: kings alone, pairs of tops adding up to 13; five from the
// stock, the last two onto two new piles.

Model<Rows> BaronessModel()
{
    Model<Rows> m;
    m.moves = [](const Rows& s) {
        std::vector<Step> out;
        int n = static_cast<int>(s.piles.size());
        for (int i = 0; i < n; i++)
            if (!s.piles[i].empty() && Rank(s.piles[i].back()) == 13) out.push_back(Step{200 + i, 200 + i, kClick});
        for (int i = 0; i < n; i++)
            for (int k = 0; k < n; k++)
                if (i < k && !s.piles[i].empty() && !s.piles[k].empty() &&
                    Rank(s.piles[i].back()) + Rank(s.piles[k].back()) == 13)
                    out.push_back(Step{200 + i, 200 + k, kDrag});
        if (s.stock.size() >= 3) out.push_back(Step{400, 400, kClick});
        return out;
    };
    m.apply = [](Rows& s, const Step& st) {
        if (st.from == 400) {
            size_t n = s.stock.size() > 6 ? 5 : s.stock.size() - 2;
            for (size_t i = 0; i < n; i++) {
                s.piles[i].push_back(s.stock.back());
                s.stock.pop_back();
            }
            if (s.stock.size() == 2) {
                s.piles.resize(7);
                for (int i = 5; i < 7; i++) {
                    s.piles[i].push_back(s.stock.back());
                    s.stock.pop_back();
                }
            }
            return;
        }
        s.piles[st.from - 200].pop_back();
        s.gone++;
        if (st.how == kDrag) {
            s.piles[st.to - 200].pop_back();
            s.gone++;
        }
    };
    m.won = [](const Rows& s) { return s.gone == 52; };
    m.key = RowsKey;
    return m;
}

TEST(StockClearSearch, BaronessIsWonWithTwentySixHundred)
{
    Table t;
    t.Deal("BARO", 14);
    SearchAndReplay(t, ReadRows(t, 5, 600), BaronessModel(), 400000);
    EXPECT_EQ(2600, t.gen->BaronessCalcScores());
}

// ---- The SirTommy family: the stock's top card onto a tableau or home,
// tableau cards only home.

struct Stock {
    std::vector<std::vector<int>> piles;
    std::vector<int> stock;  // top last
    std::array<std::vector<int>, 4> home;
};

std::string StockKey(const Stock& s)
{
    std::string k = std::to_string(s.stock.size()) + ":";
    for (auto& p : s.piles) k += Key(p);
    for (auto& h : s.home) k += static_cast<char>('A' + h.size());
    return k;
}

Stock ReadStock(Table& t, int piles)
{
    Stock s;
    for (int i = 0; i < piles; i++) s.piles.push_back(PileCards(t, 200 + i));
    s.stock = PileCards(t, 500);
    for (int f = 0; f < 4; f++) s.home[f] = PileCards(t, 10 + f);
    return s;
}

// The rank foundation f wants next: SirTommy one up from the ace in any
// suit; Calculation by steps of f + 1.
int Wanted(bool calc, const Stock& s, int f)
{
    const std::vector<int>& h = s.home[f];
    if (h.size() >= 13) return 0;
    if (!calc) return h.empty() ? 1 : Rank(h.back()) + 1;
    return (Rank(h.back()) + f) % 13 + 1;
}

// How many cards foundation f still takes before the rank comes up.
int Distance(bool calc, const Stock& s, int rank)
{
    int best = 99;
    for (int f = 0; f < 4; f++) {
        if (s.home[f].size() >= 13) continue;
        int want = Wanted(calc, s, f), step = calc ? f + 1 : 1;
        for (int k = 0; k < 13 - static_cast<int>(s.home[f].size()) && k < best; k++, want = (want - 1 + step) % 13 + 1)
            if (want == rank) best = k;
    }
    return best;
}

Model<Stock> SirTommyModel(bool calc)
{
    Model<Stock> m;
    m.moves = [calc](const Stock& s) {
        std::vector<Step> out;
        bool empty_home_tried = false;
        for (int f = 0; f < 4; f++) {
            if (!calc && s.home[f].empty()) {
                if (empty_home_tried) continue;
                empty_home_tried = true;
            }
            int want = Wanted(calc, s, f);
            for (size_t i = 0; i < s.piles.size(); i++)
                if (!s.piles[i].empty() && Rank(s.piles[i].back()) == want)
                    out.push_back(Step{200 + static_cast<int>(i), 10 + f, calc ? kDrag : kMiddleDrag});
            if (!s.stock.empty() && Rank(s.stock.back()) == want) out.push_back(Step{500, 10 + f, kDrag});
        }
        if (s.stock.empty()) return out;
        // Onto a tableau: best where the card below is wanted later.
        int d = Distance(calc, s, Rank(s.stock.back()));
        std::vector<std::pair<int, int>> ranked;
        bool empty_tried = false;
        for (size_t i = 0; i < s.piles.size(); i++) {
            if (s.piles[i].empty()) {
                if (empty_tried) continue;
                empty_tried = true;
                ranked.push_back({50, static_cast<int>(i)});
                continue;
            }
            int below = Distance(calc, s, Rank(s.piles[i].back()));
            ranked.push_back({below >= d ? below - d : 100 + d - below, static_cast<int>(i)});
        }
        std::stable_sort(ranked.begin(), ranked.end());
        for (auto& r : ranked) out.push_back(Step{500, 200 + r.second, kDrag});
        return out;
    };
    m.apply = [](Stock& s, const Step& st) {
        int card;
        if (st.from == 500) {
            card = s.stock.back();
            s.stock.pop_back();
        } else {
            card = s.piles[st.from - 200].back();
            s.piles[st.from - 200].pop_back();
        }
        if (st.to < 200)
            s.home[st.to - 10].push_back(card);
        else
            s.piles[st.to - 200].push_back(card);
    };
    m.won = [](const Stock& s) {
        for (auto& h : s.home)
            if (h.size() < 13) return false;
        return true;
    };
    m.key = StockKey;
    return m;
}

TEST(StockClearSearch, SirTommyIsWon)
{
    WinDeals<Stock>("SIRT", {58}, [](Table& t) { return ReadStock(t, 4); }, SirTommyModel(false));
}

TEST(StockClearSearch, CalculationIsWon)
{
    WinDeals<Stock>("CALC", {8}, [](Table& t) { return ReadStock(t, 4); }, SirTommyModel(true));
}

// Strategy: each stock card is placed by a click on a tableau; aces on top
// of the stock go home by themselves; once the stock is out, tableau tops
// go home in suit while any fits. Won when that clears the tableaus.
void StrategyAcesHome(Stock& s)
{
    while (!s.stock.empty() && Rank(s.stock.back()) == 1) {
        for (auto& h : s.home)
            if (h.empty()) {
                h.push_back(s.stock.back());
                break;
            }
        s.stock.pop_back();
    }
}

bool StrategyClears(Stock s)
{
    for (bool moved = true; moved;) {
        moved = false;
        for (auto& p : s.piles)
            for (auto& h : s.home)
                if (!p.empty() && !h.empty() && Suit(h.back()) == Suit(p.back()) && Rank(p.back()) == Rank(h.back()) + 1) {
                    h.push_back(p.back());
                    p.pop_back();
                    moved = true;
                }
    }
    for (auto& p : s.piles)
        if (!p.empty()) return false;
    return true;
}

// A card above a lower card of its own suit can never go home.
bool StrategyBlocked(const std::vector<int>& pile, int card)
{
    for (int c : pile)
        if (Suit(c) == Suit(card) && Rank(c) < Rank(card)) return true;
    return false;
}

Model<Stock> StrategyModel()
{
    Model<Stock> m;
    m.moves = [](const Stock& s) {
        std::vector<Step> out;
        if (s.stock.empty()) return out;
        int card = s.stock.back();
        std::vector<std::pair<int, int>> ranked;
        bool empty_tried = false;
        for (size_t i = 0; i < s.piles.size(); i++) {
            const std::vector<int>& p = s.piles[i];
            if (p.empty()) {
                if (!empty_tried) ranked.push_back({20, static_cast<int>(i)});
                empty_tried = true;
                continue;
            }
            if (StrategyBlocked(p, card)) continue;
            int gap = Rank(p.back()) - Rank(card);
            ranked.push_back({gap >= 0 ? gap + (Suit(p.back()) == Suit(card) ? 0 : 1) : 40 - gap, static_cast<int>(i)});
        }
        std::stable_sort(ranked.begin(), ranked.end());
        for (auto& r : ranked) out.push_back(Step{200 + r.second, 200 + r.second, kClick});
        return out;
    };
    m.apply = [](Stock& s, const Step& st) {
        s.piles[st.from - 200].push_back(s.stock.back());
        s.stock.pop_back();
        StrategyAcesHome(s);
    };
    m.won = [](const Stock& s) { return s.stock.empty() && StrategyClears(s); };
    m.key = StockKey;
    return m;
}

TEST(StockClearSearch, StrategyIsWon)
{
    WinDeals<Stock>("STRA", {5}, [](Table& t) { return ReadStock(t, 8); }, StrategyModel());
}


// ---- The Pyramid family: 28 layout cards, each free once the two cards
// covering it are gone.

enum Layout { kPyramid, kGiza, kTomb, kPeaks };

struct Pyr {
    std::array<int, 28> layout;  // -1 once gone
    std::vector<int> stock;      // top last
    std::vector<int> waste;      // top last
    std::vector<std::vector<int>> piles;
    int redeals;
};

bool Covers(bool peaks, int i, int* a)
{
    if (peaks) {
        if (i >= 18) return false;
        static const int first[18] = {3, 5, 7, 9, 10, 12, 13, 15, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26};
        a[0] = first[i];
        a[1] = first[i] + 1;
        return true;
    }
    int r = 0;
    while ((r + 1) * (r + 2) / 2 <= i) r++;
    if (r == 6) return false;
    a[0] = i + r + 1;
    a[1] = i + r + 2;
    return true;
}

bool Free(const Pyr& s, bool peaks, int i)
{
    int a[2];
    return s.layout[i] >= 0 && (!Covers(peaks, i, a) || (s.layout[a[0]] < 0 && s.layout[a[1]] < 0));
}

std::string PyrKey(const Pyr& s)
{
    // TutsTomb's redeals never run out: their count does not tell positions apart.
    std::string k = s.redeals < 100 ? std::to_string(s.redeals) + ":" : ":";
    for (int c : s.layout) k += c < 0 ? '-' : '+';
    k += Key(s.stock) + Key(s.waste);
    for (auto& p : s.piles) k += static_cast<char>('A' + p.size());
    return k;
}

Pyr ReadPyr(Table& t, Layout kind)
{
    Pyr s;
    s.layout.fill(-1);
    for (int i = 0; i < 28; i++) {
        int r = ReserveOfPosition(t, i);
        std::vector<int> c = PileCards(t, r >= 0 ? r : 300 + i);
        if (!c.empty()) s.layout[i] = c[0];
    }
    s.stock = PileCards(t, 400);
    if (kind != kGiza) s.waste = PileCards(t, 500);
    if (kind == kGiza)
        for (int i = 0; i < 8; i++) s.piles.push_back(PileCards(t, 200 + i));
    s.redeals = kind == kPyramid ? 2 : kind == kTomb ? 1000 : 0;
    return s;
}

// The cards a pairing game may play now, each with the place it is played
// from: free layout cards, the waste's and (Pyramid) the deck's top, Giza's
// pile tops.
std::vector<std::pair<int, int>> Playable(const Pyr& s, Layout kind)
{
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < 28; i++)
        if (Free(s, false, i)) out.push_back({s.layout[i], kLayout + i});
    if (kind == kPyramid && !s.stock.empty()) out.push_back({s.stock.back(), 400});
    if (!s.waste.empty()) out.push_back({s.waste.back(), 500});
    for (size_t p = 0; p < s.piles.size(); p++)
        if (!s.piles[p].empty()) out.push_back({s.piles[p].back(), 200 + static_cast<int>(p)});
    return out;
}

void Remove(Pyr& s, int place)
{
    if (place >= kLayout)
        s.layout[place - kLayout] = -1;
    else if (place == 400)
        s.stock.pop_back();
    else if (place == 500)
        s.waste.pop_back();
    else
        s.piles[place - 200].pop_back();
}

void TurnStock(Pyr& s, int n)
{
    for (int i = 0; i < n && !s.stock.empty(); i++) {
        s.waste.push_back(s.stock.back());
        s.stock.pop_back();
    }
}

Model<Pyr> PairingModel(Layout kind)
{
    Model<Pyr> m;
    m.moves = [kind](const Pyr& s) {
        std::vector<Step> out;
        std::vector<std::pair<int, int>> play = Playable(s, kind);
        for (auto& c : play) {
            // A king alone; not the deck's last card while a redeal is left
            // (the click's release would take the waste back).
            bool last_of_deck = c.second == 400 && s.stock.size() == 1 && s.redeals > 0;
            if (Rank(c.first) == 13 && !last_of_deck) out.push_back(Step{c.second, c.second, kClick});
        }
        for (size_t a = 0; a < play.size(); a++)
            for (size_t b = a + 1; b < play.size(); b++)
                if (Rank(play[a].first) + Rank(play[b].first) == 13)
                    out.push_back(Step{play[a].second, play[b].second, kDrag});
        std::stable_sort(out.begin(), out.end(), [](const Step& x, const Step& y) {
            return (x.from >= kLayout || x.to >= kLayout) > (y.from >= kLayout || y.to >= kLayout);
        });
        if (kind == kPyramid && !s.stock.empty() && Rank(s.stock.back()) != 13) out.push_back(Step{400, 400, kClick});
        if (kind == kTomb && !s.stock.empty()) out.push_back(Step{400, 400, kClick});
        if (s.stock.empty() && !s.waste.empty() && s.redeals > 0) out.push_back(Step{400, 400, kClick});
        return out;
    };
    m.apply = [kind](Pyr& s, const Step& st) {
        if (st.how == kDrag) {
            Remove(s, st.from);
            Remove(s, st.to);
        } else if (st.from != 400 || (!s.stock.empty() && Rank(s.stock.back()) == 13 && kind == kPyramid)) {
            Remove(s, st.from);
        } else if (!s.stock.empty()) {
            TurnStock(s, kind == kTomb ? 3 : 1);
        } else {
            // The waste goes back as one group: turned over onto TutsTomb's
            // face-down deck, as it lies onto Pyramid's face-up one.
            if (kind == kTomb)
                s.stock.assign(s.waste.rbegin(), s.waste.rend());
            else
                s.stock = s.waste;
            s.waste.clear();
            s.redeals--;
        }
    };
    m.won = [](const Pyr& s) { return std::all_of(s.layout.begin(), s.layout.end(), [](int c) { return c < 0; }); };
    m.key = PyrKey;
    return m;
}

Model<Pyr> TriPeaksModel()
{
    Model<Pyr> m;
    m.moves = [](const Pyr& s) {
        std::vector<Step> out;
        for (int i = 27; i >= 0; i--)
            if (Free(s, true, i) && Adjacent(s.layout[i], s.waste.back()))
                out.push_back(Step{kLayout + i, 500, kMiddleDrag});
        if (!s.stock.empty()) out.push_back(Step{400, 400, kClick});
        return out;
    };
    m.apply = [](Pyr& s, const Step& st) {
        if (st.from == 400) {
            TurnStock(s, 1);
            return;
        }
        s.waste.push_back(s.layout[st.from - kLayout]);
        s.layout[st.from - kLayout] = -1;
    };
    m.won = [](const Pyr& s) { return std::all_of(s.layout.begin(), s.layout.end(), [](int c) { return c < 0; }); };
    m.key = PyrKey;
    return m;
}

struct PairingCase {
    const char* code;
    Layout kind;
    unsigned int seed;
    bool cards_left;  // the game is won with cards left in the stock or waste
};

TEST(StockClearSearch, ThePyramidFamilyIsWon)
{
    const PairingCase cases[] = {
        {"PYRA", kPyramid, 1, true},
        {"GIZA", kGiza, 4, false},
        {"TUTO", kTomb, 3, true},
        {"TRPE", kPeaks, 1, true},
    };
    for (const PairingCase& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " deal " + std::to_string(c.seed));
        Table t;
        t.host->tripeaks_unlocked = 1;
        t.Deal(c.code, c.seed);
        Pyr start = ReadPyr(t, c.kind);
        SearchAndReplay(t, start, c.kind == kPeaks ? TriPeaksModel() : PairingModel(c.kind), 400000);
        if (c.cards_left) {
            EXPECT_GT(t.Count(400) + t.Count(500), 0);
        }
    }
}


// ---- CrazyQuilt: quilt cards with a narrow end free go home or onto the
// waste (same suit, a rank up or down); ace piles build up, king piles down.

struct Quilt {
    std::array<int, 64> quilt;  // -1 once gone
    std::array<int, 8> top;     // the foundations' top ranks
    std::vector<int> stock;     // top last
    std::vector<int> waste;     // top last
    int redeals;
    int home;
};

bool QuiltFree(const Quilt& s, int q)
{
    if (s.quilt[q] < 0) return false;
    int r = q / 8, i = q % 8;
    auto gone = [&](int p) { return p >= 0 && p < 64 && s.quilt[p] < 0; };
    if (r % 2 == i % 2) return i == 0 || i == 7 || gone(q - 1) || gone(q + 1);
    return r == 0 || r == 7 || gone(q - 8) || gone(q + 8);
}

// The foundation that takes the card now, or -1.
int QuiltHome(const Quilt& s, int card)
{
    int f = Suit(card);
    if (s.top[f] < 13 && Rank(card) == s.top[f] + 1) return f;
    if (s.top[4 + f] > 1 && Rank(card) == s.top[4 + f] - 1) return 4 + f;
    return -1;
}

Model<Quilt> CrazyQuiltModel()
{
    Model<Quilt> m;
    m.moves = [](const Quilt& s) {
        std::vector<Step> out;
        for (int q = 0; q < 64; q++)
            if (QuiltFree(s, q) && QuiltHome(s, s.quilt[q]) >= 0)
                out.push_back(Step{300 + q, 10 + QuiltHome(s, s.quilt[q]), kDrag});
        if (!s.waste.empty() && QuiltHome(s, s.waste.back()) >= 0)
            out.push_back(Step{500, 10 + QuiltHome(s, s.waste.back()), kDrag});
        // Sending cards home first, before anything else, keeps the search
        // small: a card at home only ever opens the quilt.
        if (!out.empty()) return out;
        for (int q = 0; q < 64 && !s.waste.empty(); q++)
            if (QuiltFree(s, q) && Suit(s.quilt[q]) == Suit(s.waste.back()) &&
                std::abs(Rank(s.quilt[q]) - Rank(s.waste.back())) == 1)
                out.push_back(Step{300 + q, 500, kDrag});
        if (!s.stock.empty() || (s.redeals > 0 && !s.waste.empty())) out.push_back(Step{400, 400, kClick});
        return out;
    };
    m.apply = [](Quilt& s, const Step& st) {
        if (st.from == 400) {
            if (s.stock.empty()) {
                s.stock.assign(s.waste.rbegin(), s.waste.rend());
                s.waste.clear();
                s.redeals--;
            } else {
                s.waste.push_back(s.stock.back());
                s.stock.pop_back();
            }
            return;
        }
        int card = st.from == 500 ? s.waste.back() : s.quilt[st.from - 300];
        if (st.from == 500)
            s.waste.pop_back();
        else
            s.quilt[st.from - 300] = -1;
        if (st.to == 500) {
            s.waste.push_back(card);
        } else {
            s.top[st.to - 10] = Rank(card);
            s.home++;
        }
    };
    m.won = [](const Quilt& s) { return s.home == 104; };
    m.key = [](const Quilt& s) {
        std::string k = std::to_string(s.redeals) + ":";
        for (int c : s.quilt) k += c < 0 ? '-' : '+';
        for (int r : s.top) k += static_cast<char>('A' + r);
        return k + Key(s.stock) + Key(s.waste);
    };
    return m;
}

Quilt ReadQuilt(Table& t)
{
    Quilt s;
    for (int q = 0; q < 64; q++) {
        std::vector<int> c = PileCards(t, 300 + q);
        s.quilt[q] = c.empty() ? -1 : c[0];
    }
    for (int f = 0; f < 8; f++) s.top[f] = Rank(PileCards(t, 10 + f).back());
    s.stock = PileCards(t, 400);
    s.waste = PileCards(t, 500);
    s.redeals = 1;
    s.home = 8;
    return s;
}

TEST(StockClearSearch, CrazyQuiltIsWon)
{
    WinDeals<Quilt>("CRQU", {9}, ReadQuilt, CrazyQuiltModel());
}

}  // namespace
