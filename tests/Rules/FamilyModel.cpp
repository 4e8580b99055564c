/*
 * Plays a solitaire's rules on plain vectors of cards, searches for a winning line and has the
 * engine replay it. SearchModel wraps a Game's callbacks into the move list, move, win test and
 * state key that the search routines work with, adding pruning and an order of preference. Search
 * chooses the routine from the game's score and beam. The piles of a State run parallel to
 * Game::places, so a state can be read only with a game that has the same list of places.
 */
#include "FamilyModel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "PlayHarness.h"

namespace family_model {

// An unknown place fails the test but still returns index 0, so that At has a pile to refer to.
int Game::Index(int place) const
{
    for (size_t i = 0; i < places.size(); i++)
        if (places[i] == place) return static_cast<int>(i);
    ADD_FAILURE() << "place " << place << " is not modelled";
    return 0;
}

// Places the layout does not name stay empty, and a layout place the game does not list is
// reported by Index.
State FromLayout(const Game& g, const deal_model::Layout& layout)
{
    State s;
    s.piles.resize(g.places.size());
    for (auto& kv : layout) g.At(s, kv.first) = kv.second;
    return s;
}

bool IsFoundation(int place) { return place >= 10 && place < 100; }
bool IsTableau(int place) { return place >= 200 && place < 300; }

int CardsHome(const Game& g, const State& s)
{
    int n = 0;
    for (size_t i = 0; i < g.places.size(); i++)
        if (IsFoundation(g.places[i])) n += static_cast<int>(s.piles[i].size());
    return n;
}

bool Builds(const Card& a, const Card& b, int build)
{
    switch (build) {
    case 0: return true;
    case 1: return b.rank + 1 == a.rank && Red(a) != Red(b);
    case 2: return b.rank + 1 == a.rank && a.suit == b.suit;
    case 6: return b.rank + 1 == a.rank;
    default: return false;
    }
}

// Links are checked only inside the run. With 9 8 7 and count 2, the 7 is checked against the 8,
// but the 8 is not checked against the 9.
bool RunOk(const Pile& p, int count, int build)
{
    int n = static_cast<int>(p.size());
    if (count < 1 || count > n) return false;
    for (int i = n - count; i < n; i++) {
        if (!p[i].face_up) return false;
        if (i > n - count && !Builds(p[i - 1], p[i], build)) return false;
    }
    return true;
}

const Card& Bottom(const Game& g, const State& s, int from, int count)
{
    const Pile& a = g.At(s, from);
    return a[a.size() - count];
}

bool HomeOk(const Pile& b, const Card& c)
{
    return b.empty() ? c.rank == 1 : b.back().suit == c.suit && b.back().rank + 1 == c.rank;
}

// The two places must differ, because the cards are inserted from one pile into the other before
// the source is cut. count must not exceed the source pile.
void Move(const Game& g, State& s, int from, int count, int to)
{
    Pile& a = g.At(s, from);
    Pile& b = g.At(s, to);
    b.insert(b.end(), a.end() - count, a.end());
    for (auto it = b.end() - count; it != b.end(); ++it) it->face_up = true;
    a.resize(a.size() - count);
}

void TurnUpTableaus(const Game& g, State& s)
{
    for (size_t i = 0; i < g.places.size(); i++)
        if (IsTableau(g.places[i]) && !s.piles[i].empty()) s.piles[i].back().face_up = true;
}

void DealRound(const Game& g, State& s, const std::vector<int>& to)
{
    Pile& deck = g.At(s, 400);
    for (int place : to) {
        // Stops in mid-round when the deck runs out: the piles early in the list have their card,
        // the later ones get none.
        if (deck.empty()) return;
        Card c = deck.back();
        deck.pop_back();
        c.face_up = true;
        g.At(s, place).push_back(c);
    }
}

// After each card sent home the scan starts again at the first listed pile, so earlier piles keep
// their priority. It ends because each move puts one more card on a foundation; the list must
// therefore not name foundations.
void AutoplayHome(const Game& g, State& s, const std::vector<int>& from)
{
    for (bool again = true; again;) {
        again = false;
        for (int place : from) {
            const Pile& p = g.At(s, place);
            if (p.empty() || !p.back().face_up) continue;
            for (int f : g.places)
                if (IsFoundation(f) && HomeOk(g.At(s, f), p.back())) {
                    Move(g, s, place, 1, f);
                    again = true;
                    break;
                }
            if (again) break;
        }
    }
}

std::vector<int> Range(int base, int n)
{
    std::vector<int> out;
    for (int i = 0; i < n; i++) out.push_back(base + i);
    return out;
}

namespace {

std::string Key(const State& s)
{
    std::string k;
    k.reserve(200);
    for (const Pile& p : s.piles) {
        for (const Card& c : p) k += static_cast<char>(c.suit * 16 + c.rank + (c.face_up ? 64 : 0) + 1);
        k += '|';
    }
    // The pass count belongs to the key, as the same piles with fewer passes used may still allow
    // more deck clicks.
    k += static_cast<char>('0' + s.passes % 64);
    return k;
}

// A move that only shifts a run already resting where it belongs.
bool Settled(const Game& g, const State& s, int from, int count, int to)
{
    // Without a keep build nothing is pruned, and moves to a foundation are always let through.
    if (g.keep < 0 || IsFoundation(to)) return false;
    if (g.settled_to_empty && g.At(s, to).empty()) return false;
    const Pile& a = g.At(s, from);
    int left = static_cast<int>(a.size()) - count;
    // a[left] is the lowest card moved and a[left - 1] the card it rests on. If that one is
    // missing, face down or no match by keep, the run is free to move.
    if (left < 1 || !a[left - 1].face_up || !Builds(a[left - 1], a[left], g.keep)) return false;
    if (g.better < 0 || Builds(a[left - 1], a[left], g.better)) return true;
    // The run rests by keep but not by better, so only a target that improves it counts. With keep
    // 6 and better 2, an eight of hearts on the nine of spades may go to the nine of hearts, but
    // not to the nine of clubs.
    const Pile& b = g.At(s, to);
    return b.empty() || !Builds(b.back(), a[left], g.better);
}

// Lower sorts first.
int Rank(const Game& g, const State& s, const rules_search::PointerMove& m)
{
    if (IsFoundation(m.to)) return 0;
    const Pile& from = g.At(s, m.from);
    const Pile& to = g.At(s, m.to);
    // left is how many cards stay behind, so from[left] is the lowest card moved. Home moves come
    // first, then plays from the waste, moves that uncover a face-down card, suited builds, moves
    // that empty a pile, other builds, and last moves into an empty pile.
    int left = static_cast<int>(from.size()) - m.count;
    bool suited = g.better >= 0 && !to.empty() && Builds(to.back(), from[left], g.better);
    if (m.from == 500) return 1;
    if (left > 0 && !from[left - 1].face_up) return suited ? 2 : 3;
    if (suited) return 4;
    if (left == 0 && !to.empty()) return 5;
    if (to.empty()) return 7;
    return 6;
}

}  // namespace

rules_search::Model<State, rules_search::PointerMove> SearchModel(const Game& g)
{
    rules_search::Model<State, rules_search::PointerMove> m;
    // The lambdas capture the game by value, so the model stays usable after the caller's Game is
    // gone.
    m.moves = [g](const State& s) {
        std::vector<rules_search::PointerMove> out;
        for (int from : g.places) {
            if (from == 400 || IsFoundation(from)) continue;
            int n = static_cast<int>(g.At(s, from).size());
            for (int count = 1; count <= n; count++) {
                // A refused count does not end the loop, since a rule may allow a longer lift
                // where it refuses a shorter one.
                if (!g.lift(g, s, from, count)) continue;
                bool tried_empty_of_kind[10] = {};
                for (int to : g.places) {
                    if (to == from || to == 400 || to == 500) continue;
                    bool empty = g.At(s, to).empty();
                    // Places 200 to 299 give kind 2, cells kind 1, foundations 0. The array of ten
                    // covers place codes below 1000.
                    int kind = to < 100 ? 0 : to / 100;
                    // One empty pile of a kind stands for all; a whole pile
                    // moved to an empty one of its kind changes nothing.
                    if (empty && !IsFoundation(to) && !g.distinct_spaces) {
                        if (tried_empty_of_kind[kind] || (count == n && kind == from / 100)) continue;
                    }
                    if (!g.drop(g, s, from, count, to)) continue;
                    if (Settled(g, s, from, count, to)) continue;
                    // Marked only once a move is accepted, so an empty pile that refuses the cards
                    // does not rule out the next one of its kind.
                    if (empty && !IsFoundation(to)) tried_empty_of_kind[kind] = true;
                    out.push_back(rules_search::PointerMove{from, count, to});
                }
            }
        }
        // The sort is stable, so moves of equal rank keep the order of Game::places and a search
        // gives the same line each time.
        std::stable_sort(out.begin(), out.end(), [&](const rules_search::PointerMove& a,
                                                     const rules_search::PointerMove& b) {
            return Rank(g, s, a) < Rank(g, s, b);
        });
        // The click is tried on a copy to learn whether it changes anything. It is recorded with
        // count 0, which apply tells from a real move, as those lift at least one card.
        State probe = s;
        if (g.click && g.click(g, probe))
            out.insert(g.click_first ? out.begin() : out.end(), rules_search::PointerMove{400, 0, 0});
        return out;
    };
    m.apply = [g](State& s, const rules_search::PointerMove& mv) {
        if (mv.count == 0)
            g.click(g, s);
        else
            Move(g, s, mv.from, mv.count, mv.to);
        // Runs after a deck click as well as after a move. The start state does not pass through
        // here, so it has to be settled already.
        if (g.settle) g.settle(g, s);
    };
    m.won = [g](const State& s) { return CardsHome(g, s) == g.total; };
    m.key = [](const State& s) { return Key(s); };
    return m;
}

void ExpectSearchWin(const char* code, unsigned int seed, const deal_model::Layout& deal, const Game& g, long budget)
{
    SCOPED_TRACE(std::string(code) + " seed " + std::to_string(seed));
    play::Table t;
    t.Deal(code, seed);
    // A search from a start that differs from the table would give a line that cannot be replayed,
    // so this must hold before any search time is spent.
    ASSERT_TRUE(deal_model::TableMatches(t, deal));
    // The deal's own autoplay ran at level 0, as the model's start has it.
    t.host->autoplay_level = g.autoplay;
    auto r = Search(g, FromLayout(g, deal), budget);
    ASSERT_TRUE(r.won) << r.nodes << " nodes";
    EXPECT_TRUE(rules_search::ReplayLine(t, r.line));
    EXPECT_EQ(1, t.host->wins);
}

rules_search::Result<rules_search::PointerMove> Search(const Game& g, const State& start, long budget)
{
    if (!g.score) return rules_search::DepthFirst(start, SearchModel(g), budget);
    std::function<long(const State&)> rate = [g](const State& s) { return g.score(g, s); };
    if (g.beam > 0) return rules_search::Beam(start, SearchModel(g), rate, g.beam, budget);
    return rules_search::BestFirst(start, SearchModel(g), rate, budget);
}

// Walks each pile from the bottom with the lowest rank met so far. In 5 9 8 with build 6 the 9
// lies above the 5 and counts; the 8 is linked to the 9 and leaves with it, so the result is 1.
int Blockers(const Game& g, const State& s, int build, const std::vector<int>& also)
{
    int n = 0;
    for (size_t i = 0; i < g.places.size(); i++) {
        int place = g.places[i];
        if (!IsTableau(place) && std::find(also.begin(), also.end(), place) == also.end()) continue;
        const Pile& p = s.piles[i];
        int lowest = 99;
        for (size_t k = 0; k < p.size(); k++) {
            bool linked = k > 0 && p[k - 1].face_up && p[k].face_up && Builds(p[k - 1], p[k], build);
            if (p[k].rank > lowest && !linked) n++;
            lowest = std::min(lowest, p[k].rank);
        }
    }
    return n;
}

// With the default weights, ten cards home, three face-down tableau cards and four cards in the
// waste give 1000 - 90 - 60 = 850, less 8 for each face-up card out of order.
long Progress(const Game& g, const State& s, const Weights& w)
{
    long score = 100L * CardsHome(g, s);
    int build = g.better >= 0 ? g.better : g.keep;
    for (size_t i = 0; i < g.places.size(); i++) {
        // Cards buried in the waste wait for the cards above them to leave.
        if (g.places[i] == 500) score -= w.buried * std::max<long>(0, static_cast<long>(s.piles[i].size()) - 1);
        if (!IsTableau(g.places[i])) continue;
        const Pile& p = s.piles[i];
        for (size_t k = 0; k < p.size(); k++) {
            if (!p[k].face_up) score -= w.down;
            else if (k > 0 && p[k - 1].face_up && build >= 0 && !Builds(p[k - 1], p[k], build)) score -= w.disorder;
        }
    }
    return score;
}

void FindBestLines(const char* code, const std::function<deal_model::Layout(unsigned int)>& deal, const Game& g,
                   unsigned int first, unsigned int last, long budget)
{
    Game scan = g;
    if (const char* e = std::getenv("FAMILY_BEAM")) scan.beam = std::stoul(e);
    Weights w;
    // sscanf fills the weights from the left and leaves those it does not reach at their defaults:
    // "40" changes down only.
    if (const char* e = std::getenv("FAMILY_WEIGHTS")) sscanf(e, "%ld,%ld,%ld", &w.down, &w.buried, &w.disorder);
    for (unsigned int seed = first; seed <= last; seed++) {
        auto r = g.score ? Search(scan, FromLayout(g, deal(seed)), budget)
                         : rules_search::BestFirst<State, rules_search::PointerMove>(
                               FromLayout(g, deal(seed)), SearchModel(g),
                               [g, w](const State& s) { return Progress(g, s, w); }, budget);
        printf("%s %u %d %ld\n", code, seed, r.won, r.nodes);
        if (r.won) printf("    {\"%s\", %u, \"%s\"},\n", code, seed, rules_search::LineText(r.line).c_str());
        // A scan can run long, so each seed's result is pushed out at once and is not lost if the
        // run is stopped.
        fflush(stdout);
    }
}

}  // namespace family_model
