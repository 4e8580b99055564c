// The open-layout solitaires played to a win: a depth-first search over a
// rules model written here from each game's rules finds a winning line for
// a pinned deal, and the line is played through the pointer with autoplay
// off; every move is accepted and the last one wins.
#include <algorithm>
#include <cstdlib>

#include "DealModel.h"
#include "OpenLayoutModel.h"

namespace {

using open_model::Card;
using open_model::Kind;
using open_model::Pos;
using open_model::Rules;

const Card* Top(const Pos& p, int i) { return p.piles[i].empty() ? nullptr : &p.piles[i].back(); }
const Card& Moving(const Pos& p, int from, int count) { return p.piles[from][p.piles[from].size() - count]; }
bool Down(const Card& t, const Card& m) { return t.rank == m.rank + 1; }

std::vector<int> TopCard(const Pos& p, int i)
{
    return !p.piles[i].empty() && p.piles[i].back().up ? std::vector<int>{1} : std::vector<int>{};
}

// A foundation built up in suit from the ace (any suit when any_suit).
bool FoundationTakes(const Pos& p, int to, const Card& m, bool any_suit = false)
{
    const Card* t = Top(p, to);
    if (!t) return m.rank == 1;
    return t->rank + 1 == m.rank && (any_suit || t->suit == m.suit);
}

// The rules shared by most of these games: single cards from the given
// kinds, foundations up in suit, piles built by `on_card`, spaces by
// `on_space`.
Rules SingleCardRules(play::Table& t, std::vector<int> lift_kinds, std::function<bool(const Card&, const Card&)> on_card,
                      std::function<bool(const Card&)> on_space, int total)
{
    Rules r;
    r.places = open_model::Places(t);
    std::vector<int> places = r.places;
    r.lifts = [places, lift_kinds](const Pos& p, int i) {
        for (int k : lift_kinds)
            if (Kind(places[i]) == k) return TopCard(p, i);
        return std::vector<int>{};
    };
    r.accepts = [places, on_card, on_space](const Pos& p, int from, int count, int to) {
        const Card& m = Moving(p, from, count);
        int kind = Kind(places[to]);
        if (kind == 10) return count == 1 && FoundationTakes(p, to, m);
        if (kind != 200 && kind != 300) return false;
        const Card* top = Top(p, to);
        return top ? on_card(*top, m) : on_space(m);
    };
    r.won = [places, total](const Pos& p) {
        int n = 0;
        for (size_t i = 0; i < places.size(); i++)
            if (places[i] < 100) n += static_cast<int>(p.piles[i].size());
        return n == total;
    };
    return r;
}

auto kDownAnySuit = [](const Card& t, const Card& m) { return Down(t, m); };
auto kDownInSuit = [](const Card& t, const Card& m) { return Down(t, m) && t.suit == m.suit; };
auto kDownAltColour = [](const Card& t, const Card& m) { return Down(t, m) && open_model::Red(t) != open_model::Red(m); };
auto kNothing = [](const Card&) { return false; };
auto kAnything = [](const Card&) { return true; };
auto kKingOnly = [](const Card& m) { return m.rank == 13; };

Rules BakersDozenRules(play::Table& t) { return SingleCardRules(t, {200}, kDownAnySuit, kNothing, 52); }
Rules CastlesInSpainRules(play::Table& t) { return SingleCardRules(t, {200}, kDownAltColour, kAnything, 52); }
// LaBelleLucie: a deck click, while redeals are left, gathers the fans
// (fan by fan, each from its top), shuffles them under the deal number (a
// whole deck starts again from the fresh order) and deals them round robin.
Rules LaBelleLucieRules(play::Table& t)
{
    Rules r = SingleCardRules(t, {300}, kDownInSuit, kNothing, 52);
    unsigned int seed = t.Live()->vars.deal_num;
    int fan0 = r.Index(300);
    r.can_click = [](const Pos& p) { return p.counter > 0; };
    r.click = [seed, fan0](Pos& p) {
        std::vector<deal_model::Card> deck;
        for (int f = 0; f < 18; f++) {
            auto& fan = p.piles[fan0 + f];
            for (auto it = fan.rbegin(); it != fan.rend(); ++it) deck.push_back({it->suit, it->rank, false});
            fan.clear();
        }
        if (deck.size() == 52) deck = deal_model::FreshDeck();
        deal_model::Shuffle(deck, seed);
        for (int k = 0; !deck.empty(); k++) {
            p.piles[fan0 + k % 18].push_back(Card{deck.back().suit, deck.back().rank, true});
            deck.pop_back();
        }
        p.counter--;
    };
    return r;
}
Rules FanRules(play::Table& t) { return SingleCardRules(t, {300}, kDownInSuit, kKingOnly, 52); }

// FlowerGarden: reserves give single cards and close up behind an emptied one.
Rules FlowerGardenRules(play::Table& t)
{
    Rules r = SingleCardRules(t, {200, 600}, kDownAnySuit, kAnything, 52);
    std::vector<int> places = r.places;
    r.settle = [places](Pos& p) {
        std::vector<Card> column;
        for (size_t i = 0; i < places.size(); i++)
            if (Kind(places[i]) == 600 && !p.piles[i].empty()) column.push_back(p.piles[i][0]);
        size_t k = 0;
        for (size_t i = 0; i < places.size(); i++)
            if (Kind(places[i]) == 600) p.piles[i] = k < column.size() ? std::vector<Card>{column[k++]} : std::vector<Card>{};
    };
    return r;
}

// Shamrocks: single cards up or down regardless of suit, at most three to a fan.
Rules ShamrocksRules(play::Table& t)
{
    auto up_or_down = [](const Card& t, const Card& m) { return t.rank == m.rank + 1 || t.rank + 1 == m.rank; };
    Rules r = SingleCardRules(t, {300}, up_or_down, kNothing, 52);
    std::vector<int> places = r.places;
    auto base = r.accepts;
    r.accepts = [places, base](const Pos& p, int from, int count, int to) {
        if (Kind(places[to]) == 300 && p.piles[to].size() >= 3) return false;
        return base(p, from, count, to);
    };
    return r;
}

// Bristol: fans and reserves give single cards, fans build down regardless
// of suit and take nothing when empty, foundations build up regardless of
// suit; a deck click deals a card to each of the three reserves.
Rules BristolRules(play::Table& t)
{
    Rules r = SingleCardRules(t, {300, 600}, kDownAnySuit, kNothing, 52);
    std::vector<int> places = r.places;
    auto base = r.accepts;
    r.accepts = [places, base](const Pos& p, int from, int count, int to) {
        if (Kind(places[to]) == 10) return count == 1 && FoundationTakes(p, to, Moving(p, from, count), true);
        return base(p, from, count, to);
    };
    int deck = r.Index(400), res0 = r.Index(600);
    r.can_click = [deck](const Pos& p) { return !p.piles[deck].empty(); };
    r.click = [deck, res0](Pos& p) {
        for (int k = 0; k < 3 && !p.piles[deck].empty(); k++) {
            Card c = p.piles[deck].back();
            c.up = true;
            p.piles[deck].pop_back();
            p.piles[res0 + k].push_back(c);
        }
    };
    return r;
}

// BuffaloBill: fans give single cards and take none; cells hold one card;
// foundations 0-3 go up from the ace and 4-7 down from the king in suit,
// each suit starting once per half.
Rules BuffaloBillRules(play::Table& t)
{
    Rules r = SingleCardRules(t, {300, 100}, [](const Card&, const Card&) { return false; }, kNothing, 104);
    r.safe_home = false;
    std::vector<int> places = r.places;
    r.accepts = [places](const Pos& p, int from, int count, int to) {
        const Card& m = Moving(p, from, count);
        int place = places[to];
        if (count != 1) return false;
        if (Kind(place) == 100) return p.piles[to].empty();
        if (Kind(place) != 10) return false;
        bool up = place < 14;
        const Card* top = Top(p, to);
        if (top) return top->suit == m.suit && top->rank + (up ? 1 : -1) == m.rank;
        if (m.rank != (up ? 1 : 13)) return false;
        for (size_t i = 0; i < places.size(); i++)
            if (places[i] < 100 && (places[i] < 14) == up && !p.piles[i].empty() && p.piles[i][0].suit == m.suit)
                return false;
        return true;
    };
    return r;
}

// Yukon and RussianSolitaire: any face-up card lifts with the cards on it;
// the group's first card goes one rank below the target (other colour, or
// same suit), a space takes a king; face-down tops turn up by themselves.
Rules YukonRules(play::Table& t, bool in_suit, int total = 52)
{
    Rules r = SingleCardRules(t, {200}, in_suit ? std::function<bool(const Card&, const Card&)>(kDownInSuit)
                                                : std::function<bool(const Card&, const Card&)>(kDownAltColour),
                              kKingOnly, total);
    std::vector<int> places = r.places;
    r.lifts = [places](const Pos& p, int i) {
        std::vector<int> counts;
        if (Kind(places[i]) != 200) return counts;
        const auto& pile = p.piles[i];
        for (int k = 1; k <= static_cast<int>(pile.size()) && pile[pile.size() - k].up; k++) counts.push_back(k);
        return counts;
    };
    r.settle = [places](Pos& p) {
        for (size_t i = 0; i < places.size(); i++)
            if (Kind(places[i]) == 200 && !p.piles[i].empty()) p.piles[i].back().up = true;
    };
    return r;
}

// Stonewall: runs down in alternate colours lift and go one rank below a
// card of the other colour or on a space; reserves give single cards and
// close up; face-down tableau tops turn up by themselves.
Rules StonewallRules(play::Table& t)
{
    Rules r = FlowerGardenRules(t);
    std::vector<int> places = r.places;
    auto close_up = r.settle;
    r.settle = [places, close_up](Pos& p) {
        close_up(p);
        for (size_t i = 0; i < places.size(); i++)
            if (Kind(places[i]) == 200 && !p.piles[i].empty()) p.piles[i].back().up = true;
    };
    r.lifts = [places](const Pos& p, int i) {
        std::vector<int> counts;
        const auto& pile = p.piles[i];
        if (Kind(places[i]) == 600 && !pile.empty()) counts.push_back(1);
        if (Kind(places[i]) != 200) return counts;
        for (int k = 1; k <= static_cast<int>(pile.size()) && pile[pile.size() - k].up; k++) {
            if (k > 1 && !kDownAltColour(pile[pile.size() - k], pile[pile.size() - k + 1])) break;
            counts.push_back(k);
        }
        return counts;
    };
    auto base = r.accepts;
    r.accepts = [places, base](const Pos& p, int from, int count, int to) {
        if (Kind(places[to]) != 200) return base(p, from, count, to);
        const Card* top = Top(p, to);
        return !top || kDownAltColour(*top, Moving(p, from, count));
    };
    return r;
}

// Intelligence (two decks): fans give their top card and build up or down
// in suit, an empty fan takes nothing; after each move every emptied fan,
// the first first, gets up to three cards from the deck's top, face up.
// The redeals are left out: the searched lines never click the deck.
Rules IntelligenceRules(play::Table& t)
{
    auto up_or_down_in_suit = [](const Card& t, const Card& m) {
        return t.suit == m.suit && (t.rank == m.rank + 1 || t.rank + 1 == m.rank);
    };
    Rules r = SingleCardRules(t, {300}, up_or_down_in_suit, kNothing, 104);
    std::vector<int> places = r.places;
    int deck = r.Index(400);
    r.settle = [places, deck](Pos& p) {
        for (size_t i = 0; i < places.size(); i++) {
            if (Kind(places[i]) != 300 || !p.piles[i].empty()) continue;
            for (int k = 0; k < 3 && !p.piles[deck].empty(); k++) {
                p.piles[i].push_back(p.piles[deck].back());
                p.piles[i].back().up = true;
                p.piles[deck].pop_back();
            }
        }
    };
    return r;
}

bool KingRun(const std::vector<Card>& pile)
{
    if (pile.empty() || pile[0].rank != 13) return false;
    for (size_t i = 1; i < pile.size(); i++)
        if (pile[i].suit != pile[0].suit || pile[i].rank + 1 != pile[i - 1].rank) return false;
    return true;
}

// CurdsAndWhey: a run down in suit or a set of one rank lifts; it goes on
// the card one above its first in suit or on a card of its rank; a space
// takes a king; won when every tableau is empty or holds thirteen cards.
Rules CurdsAndWheyRules(play::Table& t)
{
    auto on_card = [](const Card& t, const Card& m) { return (Down(t, m) && t.suit == m.suit) || t.rank == m.rank; };
    Rules r = SingleCardRules(t, {200}, on_card, kKingOnly, 0);
    r.lifts = [](const Pos& p, int i) {
        std::vector<int> counts;
        const auto& pile = p.piles[i];
        int n = static_cast<int>(pile.size());
        if (n == 0) return counts;
        counts.push_back(1);
        for (int mode = 1; mode <= 2; mode++)
            for (int k = 2; k <= n; k++) {
                const Card& below = pile[n - k];
                const Card& above = pile[n - k + 1];
                bool ok = mode == 1 ? Down(below, above) && below.suit == above.suit : below.rank == above.rank;
                if (!ok) break;
                if (std::find(counts.begin(), counts.end(), k) == counts.end()) counts.push_back(k);
            }
        return counts;
    };
    r.won = [](const Pos& p) {
        for (const auto& pile : p.piles)
            if (!pile.empty() && pile.size() != 13) return false;
        return true;
    };
    // A pile that runs down in suit from its king is finished: nothing
    // leaves it. Building in suit is tried first, then sets of a rank.
    auto lifts = r.lifts;
    r.lifts = [lifts](const Pos& p, int i) { return KingRun(p.piles[i]) ? std::vector<int>{} : lifts(p, i); };
    r.order = [](const Pos& p, int from, int count, int to) {
        const Card& m = Moving(p, from, count);
        const Card* t = Top(p, to);
        if (!t) return 3;
        if (t->suit == m.suit && t->rank == m.rank + 1) return KingRun(p.piles[to]) ? 0 : 1;
        return 2;
    };
    return r;
}

struct WinCase {
    const char* code;
    unsigned int seed;
    std::function<Rules(play::Table&)> rules;
    long budget;
};

// The pinned deals are ones the search wins (see OpenLayoutFind below).
const WinCase kWins[] = {
    {"BADO", 8, BakersDozenRules, 20000},
    {"CAIS", 3, CastlesInSpainRules, 20000},
    {"BRIS", 5, BristolRules, 20000},
    {"BUBI", 7, BuffaloBillRules, 20000},
    {"LBLU", 1, LaBelleLucieRules, 20000},
    {"FANN", 11, FanRules, 20000},
    {"FLGA", 5, FlowerGardenRules, 20000},
    {"YUKO", 6, [](play::Table& t) { return YukonRules(t, false); }, 20000},
    {"RUSO", 13, [](play::Table& t) { return YukonRules(t, true); }, 20000},
    {"CUWH", 18, CurdsAndWheyRules, 20000},
    {"BRIG", 4, FlowerGardenRules, 20000},
    {"SHAM", 1, ShamrocksRules, 20000},
};

// The line played through the pointer: every move accepted, the last wins.
void ExpectLineWins(play::Table& t, const std::vector<rules_search::PointerMove>& line, const char* code,
                    unsigned int seed)
{
    EXPECT_TRUE(rules_search::ReplayLine(t, line)) << code << " deal " << seed;
    EXPECT_EQ(1, t.host->wins);
    EXPECT_TRUE(t.gen->CardsDoIntegrityCheck("won"));
}

class OpenLayoutWin : public ::testing::TestWithParam<WinCase> {};

TEST_P(OpenLayoutWin, SearchedLineReplaysToAWin)
{
    const WinCase& c = GetParam();
    play::Table t;
    t.Deal(c.code, c.seed);
    Rules r = c.rules(t);
    auto found = rules_search::DepthFirst(open_model::Read(t, r), open_model::SearchModel(r), c.budget);
    ASSERT_TRUE(found.won) << c.code << " deal " << c.seed << ": no win in " << found.nodes << " positions";
    ExpectLineWins(t, found.line, c.code, c.seed);
    if (std::string(c.code) == "LBLU") {
        int redeals = 0;
        for (const auto& m : found.line) redeals += m.count == 0;
        EXPECT_GE(redeals, 1) << "the win goes through a redeal";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, OpenLayoutWin, ::testing::ValuesIn(kWins),
                         [](const ::testing::TestParamInfo<WinCase>& info) { return std::string(info.param.code); });

// Deals whose depth-first search drowns in early choices: a best-first
// search (OpenLayoutFindBest below) found these lines, pinned here as
// "from:count:to" moves; the test checks each against the rules model,
// then plays it through the pointer.
struct PinnedWin {
    const char* code;
    unsigned int seed;
    std::function<Rules(play::Table&)> rules;
    const char* line;
};

Rules DoubleYukonRules(play::Table& t) { return YukonRules(t, false, 104); }

const PinnedWin kPinnedWins[] = {
#include "OpenLayoutPinnedLines.inc"
};

class OpenLayoutPinnedWin : public ::testing::TestWithParam<PinnedWin> {};

TEST_P(OpenLayoutPinnedWin, PinnedLineReplaysToAWin)
{
    const PinnedWin& c = GetParam();
    play::Table t;
    t.Deal(c.code, c.seed);
    Rules r = c.rules(t);
    auto line = rules_search::ParseLine(c.line);
    EXPECT_TRUE(rules_search::ModelTakes(open_model::Read(t, r), open_model::SearchModel(r), line))
        << c.code << " deal " << c.seed;
    ExpectLineWins(t, line, c.code, c.seed);
}

INSTANTIATE_TEST_SUITE_P(Rows, OpenLayoutPinnedWin, ::testing::ValuesIn(kPinnedWins),
                         [](const ::testing::TestParamInfo<PinnedWin>& info) { return std::string(info.param.code); });

// Progress as the best-first search rates it: cards home, face-down cards
// left and the cards covering them, and face-up cards lying out of order on
// the one below.
struct Weights {
    long down = 30, cover = 0, disorder = 8;
};

long Progress(const Rules& r, const Pos& p, const std::function<bool(const Card&, const Card&)>& in_order, Weights w)
{
    long score = 100L * open_model::TotalOnFoundations(p, r);
    for (size_t i = 0; i < r.places.size(); i++) {
        const auto& pile = p.piles[i];
        size_t covering = 0;
        for (size_t k = 0; k < pile.size(); k++) {
            if (!pile[k].up) {
                score -= w.down;
                covering = pile.size() - k - 1;
            } else if (k > 0 && pile[k - 1].up && Kind(r.places[i]) >= 200 && Kind(r.places[i]) <= 300 && !in_order(pile[k - 1], pile[k])) {
                score -= w.disorder;
            }
        }
        score -= w.cover * static_cast<long>(covering);
        if (pile.empty() && Kind(r.places[i]) == 200) score += 10;
    }
    return score;
}

// With OPEN_LAYOUT_BEST set to a row's code, tries deals 1..OPEN_LAYOUT_LAST
// with the best-first search and prints each found line (how the pinned
// lines were found).
TEST(OpenLayoutFindBest, Deals)
{
    const char* only = std::getenv("OPEN_LAYOUT_BEST");
    if (!only) GTEST_SKIP();
    const char* first = std::getenv("OPEN_LAYOUT_FIRST");
    const char* last = std::getenv("OPEN_LAYOUT_LAST");
    const char* budget = std::getenv("OPEN_LAYOUT_BUDGET");
    std::string code = only;
    std::function<Rules(play::Table&)> rules =
        code == "DOYU" ? DoubleYukonRules : code == "INTE" ? IntelligenceRules : StonewallRules;
    std::function<bool(const Card&, const Card&)> in_order = kDownAltColour;
    if (code == "INTE") in_order = [](const Card& t, const Card& m) { return t.suit == m.suit; };
    for (unsigned int seed = first ? std::stoul(first) : 1u; seed <= (last ? std::stoul(last) : 12u); seed++) {
        play::Table t;
        t.Deal(code.c_str(), seed);
        Rules r = rules(t);
        Weights w;
        if (const char* e = std::getenv("OPEN_LAYOUT_W")) sscanf(e, "%ld,%ld,%ld", &w.down, &w.cover, &w.disorder);
        auto score = [r, w, in_order](const Pos& p) { return Progress(r, p, in_order, w); };
        auto res = rules_search::BestFirst<Pos, rules_search::PointerMove>(
            open_model::Read(t, r), open_model::SearchModel(r), score, budget ? std::stol(budget) : 200000);
        printf("%s %u %d %ld\n", code.c_str(), seed, res.won, res.nodes);
        if (res.won) printf("    {\"%s\", %u, %sRules, \"%s\"},\n", code.c_str(), seed,
                            code == "DOYU" ? "DoubleYukon" : code == "INTE" ? "Intelligence" : "Stonewall", rules_search::LineText(res.line).c_str());
        fflush(stdout);
    }
}

// With OPEN_LAYOUT_FIND set, tries deals 1..30 of every row and prints
// which the search wins (how the pinned deals were chosen).
TEST(OpenLayoutFind, Deals)
{
    const char* only = std::getenv("OPEN_LAYOUT_FIND");
    if (!only) GTEST_SKIP();
    for (const WinCase& c : kWins) {
        if (std::string(only) != c.code) continue;
        std::string won;
        const char* last = std::getenv("OPEN_LAYOUT_LAST");
        const char* budget = std::getenv("OPEN_LAYOUT_BUDGET");
        for (unsigned int seed = 1; seed <= (last ? std::stoul(last) : 12u); seed++) {
            play::Table t;
            t.Deal(c.code, seed);
            Rules r = c.rules(t);
            auto res = rules_search::DepthFirst(open_model::Read(t, r), open_model::SearchModel(r),
                                                budget ? std::stol(budget) : c.budget);
            won += " " + std::to_string(seed) + (res.won ? "+" : "-") + "(" + std::to_string(res.nodes) + ")";
            printf("%s %u %d %ld\n", c.code, seed, res.won, res.nodes);
            fflush(stdout);
        }
        printf("%s:%s\n", c.code, won.c_str());
        fflush(stdout);
    }
}

}  // namespace
