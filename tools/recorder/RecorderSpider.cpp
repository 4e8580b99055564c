// The Spider rows searched over a model of their rules that reads the dealt
// table (face-down cards included): runs of one suit move onto a card one
// rank higher or into a space, the deck deals a card to every tableau, and a
// finished suit leaves for the foundations.
#include <string>
#include <vector>

#include "Game/TutPlay.h"
#include "tools/recorder/RecorderPlans.h"
#include "tools/recorder/RecorderSearch.h"

namespace recorder {

namespace {

// A card as suit * 16 + rank, with 128 added while it lies face down.
typedef unsigned char Byte;
// Lies above the suit and rank bits, so turning a card up only clears it.
const Byte kDown = 128;
int Suit(Byte c) { return (c & 127) >> 4; }
int Rank(Byte c) { return c & 15; }
bool Up(Byte c) { return !(c & kDown); }

// A position with as many columns as the dealt game has tableaus. Unlike in FreeCell, columns keep
// their order, because a deal from the stock depends on it.
struct SpState {
    std::vector<std::vector<Byte>> cols;
    std::vector<Byte> stock;  // the deck, its top card last
    int home = 0;             // finished suits
};

// Hidden cards are read with their real suit and rank, so the search plans with full knowledge.
// Stock cards carry no face-down mark and so arrive face up when dealt. Any foundation holding
// cards counts as one finished suit.
SpState Read(Table* t) {
    SpState s;
    GenClass* gen = t->Gen();
    for (int i = 0; i < gen->gen_current.vars.num_tableaus; i++) {
        CardGroup* g = t->Pile(GEN_PLACE_TABLEAU + i);
        s.cols.emplace_back();
        for (int k = 0; g && k < g->num_cards; k++)
            s.cols.back().push_back((Byte)(g->cards[k].suit * 16 + g->cards[k].rank + (g->cards[k].face_up ? 0 : kDown)));
    }
    CardGroup* deck = t->Pile(GEN_PLACE_DECK);
    for (int k = 0; deck && k < deck->num_cards; k++) s.stock.push_back((Byte)(deck->cards[k].suit * 16 + deck->cards[k].rank));
    for (int f = 0; f < gen->gen_current.vars.num_foundations; f++) {
        CardGroup* g = t->Pile(GEN_PLACE_FOUNDATION + f);
        if (g && g->num_cards > 0) s.home++;
    }
    return s;
}

// The first card of the run of one suit at the top of a column.
int RunStart(const std::vector<Byte>& col) {
    // Walks down from the last card while the one below is face up, of the same suit and one rank
    // higher. Over a 9 of another suit, 8, 7, 6 of one suit give the index of the 8. An empty
    // column gives -1, so Moves skips those first.
    int i = (int)col.size() - 1;
    while (i > 0 && Up(col[i - 1]) && Suit(col[i - 1]) == Suit(col[i]) && Rank(col[i - 1]) == Rank(col[i]) + 1) i--;
    return i;
}

// Does what follows every move: a finished suit leaves, then the last card is turned up. This
// order matters, since removing a suit may bare a face-down card.
void Tidy(SpState* s) {
    for (auto& col : s->cols) {
        if (col.size() >= 13) {
            // Only the last 13 cards can be a finished suit. In a column of 15, k is 2: cards 2 to
            // 14 must run from king to ace, and card 1 is then the new last card.
            const size_t k = col.size() - 13;
            bool done = Up(col[k]) && Rank(col[k]) == 13;
            for (size_t i = k + 1; done && i < col.size(); i++)
                done = Up(col[i]) && Suit(col[i]) == Suit(col[k]) && Rank(col[i]) == Rank(col[i - 1]) - 1;
            if (done) {
                col.resize(k);
                s->home++;
            }
        }
        if (!col.empty()) col.back() &= (Byte)~kDown;
    }
}

// Building moves come first, then moves into a space, and the deal last, as equal scores are
// settled by the order found.
std::vector<Move> Moves(const SpState& s) {
    std::vector<Move> out, spaces;
    const int n = (int)s.cols.size();
    int empty = -1;
    for (int i = 0; i < n && empty < 0; i++)
        if (s.cols[i].empty()) empty = i;
    for (int f = 0; f < n; f++) {
        const auto& col = s.cols[f];
        if (col.empty()) continue;
        const int start = RunStart(col);
        for (int i = start; i < (int)col.size(); i++) {
            const Byte c = col[i];
            // A run that already sits on its own suit only moves onto its suit.
            const bool linked = i > 0 && Up(col[i - 1]) && Rank(col[i - 1]) == Rank(c) + 1;
            for (int d = 0; d < n; d++) {
                if (d == f || s.cols[d].empty()) continue;
                const Byte top = s.cols[d].back();
                if (Rank(top) != Rank(c) + 1) continue;
                if (linked && Suit(top) != Suit(c)) continue;
                // A card resting on the next higher card of its own suit stays there, so runs
                // travel whole from their start. One resting on another suit has passed the test
                // above and may join its own suit.
                if (linked && Suit(col[i - 1]) == Suit(c)) continue;
                out.push_back(Move{GEN_PLACE_TABLEAU + f, i, GEN_PLACE_TABLEAU + d});
            }
            // A run starting at index 0 would only swap one empty column for another, and a run
            // already in sequence is not worth a space.
            if (empty >= 0 && i > 0 && !linked) spaces.push_back(Move{GEN_PLACE_TABLEAU + f, i, GEN_PLACE_TABLEAU + empty});
        }
    }
    out.insert(out.end(), spaces.begin(), spaces.end());
    if (!s.stock.empty()) out.push_back(Move{GEN_PLACE_DECK, -1, GEN_PLACE_DECK});
    return out;
}

// Works on a copy, so the position being expanded stays usable for its other moves.
SpState Apply(const SpState& s, const Move& m) {
    SpState n = s;
    if (m.from == GEN_PLACE_DECK) {
        // A card to each tableau in turn while the deck lasts.
        for (size_t i = 0; i < n.cols.size() && !n.stock.empty(); i++) {
            n.cols[i].push_back(n.stock.back());
            n.stock.pop_back();
        }
    } else {
        auto& from = n.cols[m.from - GEN_PLACE_TABLEAU];
        auto& to = n.cols[m.to - GEN_PLACE_TABLEAU];
        // Everything from the index upward is copied before the source is cut back to that length.
        to.insert(to.end(), from.begin() + m.index, from.end());
        from.resize(m.index);
    }
    Tidy(&n);
    return n;
}

std::string Key(const SpState& s) {
    // The stock's order never changes, so its size is enough to tell what is left in it. Finished
    // suits need no entry: they are the cards missing from the columns and stock.
    std::string k(1, (char)s.stock.size());
    for (const auto& col : s.cols) k += std::string(col.begin(), col.end()) + '|';
    return k;
}

// A finished suit outweighs the rest, and every four moves of depth cost a point. A column of one
// hidden card, then a 9 and 8 of one suit and a 7 of another, scores -12 + 12 + 3 = 3.
int Score(const SpState& s, int depth) {
    int score = 1000 * s.home - (int)s.stock.size() - depth / 4;
    for (const auto& col : s.cols) {
        if (col.empty()) score += 20;
        for (size_t i = 0; i < col.size(); i++) {
            if (!Up(col[i])) {
                score -= 12;
                continue;
            }
            // A card in sequence on its own suit earns four times as much as on another, as only
            // such runs can move together and finish.
            if (i > 0 && Up(col[i - 1]) && Rank(col[i - 1]) == Rank(col[i]) + 1)
                score += Suit(col[i - 1]) == Suit(col[i]) ? 12 : 3;
        }
    }
    return score;
}

}  // namespace

// Searches and replays like PlayFreeCell, with up to six plans. Captions go in before the move
// they speak of, so that they come first in the recording. The flags live outside the loop, so a
// new plan does not repeat them.
bool PlaySpider(Table* t, long budget, bool captions) {
    SearchModel<SpState, Move> m;
    const int suits = t->Gen()->gen_current.vars.num_foundations;
    m.moves = Moves;
    m.apply = Apply;
    m.won = [suits](const SpState& s) { return s.home >= suits; };
    m.key = Key;
    m.score = Score;
    TutPlay advice(t->Gen());
    bool off_suit_told = false, deal_told = false;
    if (captions) t->Caption(advice.GetTextTokenForAnimPlayer(0, 1));
    for (int plans = 0; plans < 6 && !t->Won(); plans++) {
        std::vector<Move> line;
        if (!BestFirst(Read(t), m, budget, &line)) return false;
        SpState expect = Read(t);
        for (const Move& mv : line) {
            if (captions && mv.from == GEN_PLACE_DECK && !deal_told) {
                t->Caption(advice.GetTextTokenForAnimPlayer(2, 1));
                deal_told = true;
            } else if (captions && mv.from != GEN_PLACE_DECK && !off_suit_told) {
                // Looked up before Apply changes the position, while the moved card is still in
                // its source column. A move into a space never counts as off suit.
                const auto& to = expect.cols[mv.to - GEN_PLACE_TABLEAU];
                const Byte c = expect.cols[mv.from - GEN_PLACE_TABLEAU][mv.index];
                if (!to.empty() && Suit(to.back()) != Suit(c)) {
                    t->Caption(advice.GetTextTokenForAnimPlayer(1, 1));
                    off_suit_told = true;
                }
            }
            expect = Apply(expect, mv);
            // The model foresees the win, which lets this caption precede the last move.
            if (captions && m.won(expect)) t->Caption(advice.GetTextTokenForAnimPlayer(8, 1));
            if (!t->Play(mv)) return false;
            // A difference means the rest of the line no longer fits the table, so the next plan
            // starts from what is really there.
            if (Key(Read(t)) != Key(expect)) break;
        }
    }
    return t->Won();
}

}  // namespace recorder
