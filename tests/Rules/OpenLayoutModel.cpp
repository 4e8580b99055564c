/*
 * Turns a live table and one solitaire's rules into a model that a search can explore on plain
 * copied piles. Places fixes the list of places and Read copies the piles in that order, so an
 * index into p.piles is also an index into r.places, and a position must be used with the rules it
 * was read under. SearchModel wraps those rules in functions that generate, apply and key moves
 * and positions. Generation works on indices, while the finished moves carry place numbers, which
 * apply turns back into indices.
 */
#include "OpenLayoutModel.h"

#include <algorithm>

namespace open_model {

// Gives -1 for a place that is not listed. The result is used as a subscript when a move is
// applied, so moves may name listed places only.
int Rules::Index(int place) const
{
    auto it = std::find(places.begin(), places.end(), place);
    return it == places.end() ? -1 : static_cast<int>(it - places.begin());
}

// The tests run from the highest range down, so each needs only a lower bound; 613 gives 600 and
// 17 gives 10.
int Kind(int place)
{
    if (place >= 600) return 600;
    if (place >= 400) return place;
    if (place >= 300) return 300;
    if (place >= 200) return 200;
    if (place >= 100) return 100;
    return 10;
}

// Each set is listed as an unbroken run, which lets rules reach reserve k as the index of 600 plus
// k. The counts are those at the time of the call.
std::vector<int> Places(play::Table& t)
{
    const GenVars& v = t.Live()->vars;
    std::vector<int> places;
    for (int i = 0; i < v.num_foundations; i++) places.push_back(10 + i);
    for (int i = 0; i < v.num_tableaus; i++) places.push_back(200 + i);
    for (int i = 0; i < v.num_fans; i++) places.push_back(300 + i);
    for (int i = 0; i < v.num_cells; i++) places.push_back(100 + i);
    for (int i = 0; i < v.num_reserves; i++) places.push_back(600 + i);
    if (v.deck_in_use) places.push_back(400);
    return places;
}

Pos Read(play::Table& t, const Rules& r)
{
    Pos p;
    for (int place : r.places) {
        std::vector<Card> pile;
        // A place without a pile still adds an empty one, which keeps the later indices in step.
        CardGroup* g = t.Pile(place);
        for (int i = 0; g && i < g->num_cards; i++)
            pile.push_back(Card{g->cards[i].suit, g->cards[i].rank, g->cards[i].face_up != 0});
        p.piles.push_back(pile);
    }
    p.counter = t.Live()->vars.game_counter;
    return p;
}

int TotalOnFoundations(const Pos& p, const Rules& r)
{
    int n = 0;
    for (size_t i = 0; i < r.places.size(); i++)
        if (r.places[i] < 100) n += static_cast<int>(p.piles[i].size());
    return n;
}

namespace {

std::string Key(const Pos& p)
{
    std::string k;
    for (const auto& pile : p.piles) {
        for (const Card& c : pile) {
            k += static_cast<char>('A' + c.suit * 16 + c.rank);
            if (!c.up) k += '_';
        }
        k += '|';
    }
    // The counter is part of the key because equal tables with different numbers of redeals left
    // do not have the same future.
    return k + std::to_string(p.counter);
}

// The deepest of the lifted cards, the one that must fit the target: lifting 2 of 5 gives index 3.
const Card& Moving(const Pos& p, int from, int count) { return p.piles[from][p.piles[from].size() - count]; }

// Lower is tried first.
int Order(const Rules& r, const Pos& p, int from, int count, int to)
{
    int to_place = r.places[to], from_place = r.places[from];
    if (Kind(to_place) == 10) return 0;
    const auto& src = p.piles[from];
    // True when the lift exposes a face-down card; together with emptying a pile, this ranks a
    // move onto cards ahead of one that merely shifts them.
    bool uncovers = static_cast<int>(src.size()) > count && !src[src.size() - count - 1].up;
    bool empties = static_cast<int>(src.size()) == count;
    if (!p.piles[to].empty()) return Kind(from_place) == 600 || Kind(from_place) == 100 ? 1 : (uncovers || empties ? 1 : 2);
    if (Kind(to_place) == 100) return 4;
    return 3;
}

}  // namespace

rules_search::Model<Pos, rules_search::PointerMove> SearchModel(const Rules& r)
{
    rules_search::Model<Pos, rules_search::PointerMove> m;
    // The rules are captured by value, so the model stays usable after the caller's Rules is gone.
    m.moves = [r](const Pos& p) {
        std::vector<std::pair<int, rules_search::PointerMove>> scored;
        // The lowest foundation: a card at most one above it is needed by nothing left.
        size_t lowest = 99;
        // The smallest foundation sets the limit: with sizes 3, 5, 4 and 3, a card of rank 4 or
        // less is played home at once, while a 6 stays one choice among others.
        for (size_t i = 0; i < r.places.size(); i++)
            if (r.places[i] < 100) lowest = std::min(lowest, p.piles[i].size());
        for (size_t from = 0; from < r.places.size(); from++) {
            if (p.piles[from].empty() || r.places[from] == 400) continue;
            for (int count : r.lifts(p, static_cast<int>(from))) {
                bool whole = count == static_cast<int>(p.piles[from].size());
                for (size_t to = 0; to < r.places.size(); to++) {
                    if (to == from || r.places[to] == 400) continue;
                    // Moving a whole pile onto an empty pile of the same kind changes nothing.
                    if (whole && p.piles[to].empty() && Kind(r.places[to]) == Kind(r.places[from])) continue;
                    if (!r.accepts(p, static_cast<int>(from), count, static_cast<int>(to))) continue;
                    int o = r.order ? r.order(p, static_cast<int>(from), count, static_cast<int>(to))
                                    : Order(r, p, static_cast<int>(from), count, static_cast<int>(to));
                    // Returning here drops the moves scored so far. An order override that gives 0
                    // puts its move under this test too.
                    if (o == 0 && r.safe_home && Moving(p, static_cast<int>(from), count).rank <= static_cast<int>(lowest) + 1)
                        return std::vector<rules_search::PointerMove>{{r.places[from], count, r.places[to]}};
                    scored.push_back({o, rules_search::PointerMove{r.places[from], count, r.places[to]}});
                }
            }
        }
        if (r.can_click && r.can_click(p)) scored.push_back({5, rules_search::PointerMove{400, 0, 400}});
        // A stable sort keeps equally rated moves in place order, so the order of trying them is
        // repeatable.
        std::stable_sort(scored.begin(), scored.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<rules_search::PointerMove> out;
        for (auto& s : scored) out.push_back(s.second);
        return out;
    };
    m.apply = [r](Pos& p, const rules_search::PointerMove& mv) {
        // A count of zero marks a deck click.
        if (mv.count == 0) {
            r.click(p);
        } else {
            auto& src = p.piles[r.Index(mv.from)];
            auto& dst = p.piles[r.Index(mv.to)];
            // Source and target must be different piles, since the inserted range points into the
            // source; generated moves never pair a pile with itself.
            dst.insert(dst.end(), src.end() - mv.count, src.end());
            for (auto it = dst.end() - mv.count; it != dst.end(); ++it) it->up = true;
            src.erase(src.end() - mv.count, src.end());
        }
        // Settling follows clicks as well as moves, so the next position is always one the table
        // has finished tidying.
        if (r.settle) r.settle(p);
    };
    m.won = [r](const Pos& p) { return r.won(p); };
    m.key = Key;
    return m;
}

}  // namespace open_model
