/*
 * Helpers that drive a table with pointer button 2, look up a card on it and write out card lists.
 * A drag is judged by comparing snapshots, so it reports whether the table changed, not why.
 */
#include "StockClearAids.h"

namespace stock_clear {

bool MiddleDrag(play::Table& t, int from, int index, int to)
{
    std::string before = t.Snapshot();
    t.PointAt(t.CardPoint(from, index));
    t.Press(2);
    play::Point target = t.DropPoint(to);
    // The drop point is shifted by the grab offset only when the press picked something up.
    if (t.gen->GetHeldCount() > 0) {
        target.x += t.gen->grab_x;
        target.y += t.gen->grab_y;
    }
    t.PointAt(target);
    t.Release(2);
    t.Settle();
    return t.Snapshot() != before;
}

bool MiddleClick(play::Table& t, int place) { return MiddleDrag(t, place, -1, place); }

// The first match in the order of places wins, so a second copy of a card is not reported. Aces
// are asked for as rank 1, and place and index stay untouched when nothing is found.
bool FindCard(play::Table& t, int suit, int rank, int* place, int* index)
{
    Gen* g = t.Live();
    const GenVars& v = g->vars;
    std::vector<int> places{400, 500};
    for (int i = 0; i < v.num_foundations; i++) places.push_back(10 + i);
    for (int i = 0; i < v.num_tableaus; i++) places.push_back(200 + i);
    for (int i = 0; i < v.num_fans; i++) places.push_back(300 + i);
    for (int i = 0; i < v.num_reserves; i++) places.push_back(600 + i);
    for (int p : places) {
        CardGroup* pile = t.Pile(p);
        for (int i = 0; pile && i < pile->num_cards; i++) {
            const Card& c = pile->cards[i];
            int r = c.rank == CARDS_RANK_ACE_HIGH ? 1 : c.rank;
            if (c.suit == suit && r == rank) {
                *place = p;
                *index = i;
                return true;
            }
        }
    }
    return false;
}

// Fifteen cards run through the 13 of H and end in "AS 2S"; after 52 the list starts over.
std::string Filler(int n)
{
    static const char ranks[] = "A23456789TJQK";
    static const char suits[] = "HSDC";
    std::string out;
    for (int i = 0; i < n; i++) {
        if (!out.empty()) out += ' ';
        out += ranks[i % 13];
        out += suits[(i / 13) % 4];
    }
    return out;
}

}  // namespace stock_clear
