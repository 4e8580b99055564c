// FreeCell searched over a model of its rules that reads the dealt table:
// single cards move to a foundation, a cell or a tableau.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tools/recorder/RecorderPlans.h"
#include "tools/recorder/RecorderSearch.h"

namespace recorder {

namespace {

// A card as suit * 16 + rank; 0 is no card.
typedef unsigned char Byte;
// The shift leaves only the suit, so a card of suit 2 and rank 9, byte 41, gives 41 >> 4 = 2.
int Suit(Byte c) { return c >> 4; }
int Rank(Byte c) { return c & 15; }
// Even suit numbers are the red ones; the tableau rule in Moves depends on this numbering.
bool Red(Byte c) { return Suit(c) % 2 == 0; }

// A whole position, copied for every move tried. Each column runs from its first card to its
// playable one at the back.
struct FcState {
    std::array<std::vector<Byte>, 8> cols;
    std::array<Byte, 4> cells{};
    std::array<Byte, 4> home{};  // each foundation's top card
};

Byte CardByte(const Card& c) { return (Byte)(c.suit * 16 + c.rank); }

// Takes a fresh model of the live table. A pile that is absent or empty reads as no cards. One
// card per foundation is enough, since the cards under it follow from its rank.
FcState Read(Table* t) {
    FcState s;
    for (int i = 0; i < 8; i++) {
        CardGroup* g = t->Pile(GEN_PLACE_TABLEAU + i);
        for (int k = 0; g && k < g->num_cards; k++) s.cols[i].push_back(CardByte(g->cards[k]));
    }
    for (int i = 0; i < 4; i++) {
        CardGroup* c = t->Pile(GEN_PLACE_CELL + i);
        s.cells[i] = c && c->num_cards ? CardByte(c->cards[c->num_cards - 1]) : 0;
        CardGroup* f = t->Pile(GEN_PLACE_FOUNDATION + i);
        s.home[i] = f && f->num_cards ? CardByte(f->cards[f->num_cards - 1]) : 0;
    }
    return s;
}

// Takes only cell and tableau places, and relies on tableau codes being numbered above cell codes.
// An empty place gives 0.
Byte TopAt(const FcState& s, int place) {
    if (place >= GEN_PLACE_TABLEAU) return s.cols[place - GEN_PLACE_TABLEAU].empty() ? 0 : s.cols[place - GEN_PLACE_TABLEAU].back();
    return s.cells[place - GEN_PLACE_CELL];
}

// Finds the foundation that takes the card, or -1. With a 3 of suit 1 on foundation 2, the 4 of
// suit 1 gives 2. An ace matches no started suit, so it takes the first empty foundation.
int HomeFor(const FcState& s, Byte c) {
    for (int f = 0; f < 4; f++)
        if (s.home[f] && Suit(s.home[f]) == Suit(c) && Rank(s.home[f]) + 1 == Rank(c)) return f;
    if (Rank(c) == 1)
        for (int f = 0; f < 4; f++)
            if (!s.home[f]) return f;
    return -1;
}

// Lists the moves in order of promise. BestFirst breaks equal scores by the position found first,
// so the order here decides between them: foundation and building moves come before those that use
// up a space.
std::vector<Move> Moves(const FcState& s) {
    std::vector<Move> out, later;
    std::vector<int> sources;
    for (int i = 0; i < 4; i++)
        if (s.cells[i]) sources.push_back(GEN_PLACE_CELL + i);
    for (int i = 0; i < 8; i++)
        if (!s.cols[i].empty()) sources.push_back(GEN_PLACE_TABLEAU + i);
    // One empty column and one empty cell stand for all, because Key makes the others the same
    // position.
    int empty_col = -1, empty_cell = -1;
    for (int i = 0; i < 8 && empty_col < 0; i++)
        if (s.cols[i].empty()) empty_col = i;
    for (int i = 0; i < 4 && empty_cell < 0; i++)
        if (!s.cells[i]) empty_cell = i;
    for (int from : sources) {
        const Byte c = TopAt(s, from);
        // The engine's pointer play needs the card's index in its pile: the last one in a column,
        // 0 in a cell.
        const int index = from >= GEN_PLACE_TABLEAU ? (int)s.cols[from - GEN_PLACE_TABLEAU].size() - 1 : 0;
        const int f = HomeFor(s, c);
        if (f >= 0) out.push_back(Move{from, index, GEN_PLACE_FOUNDATION + f});
        for (int d = 0; d < 8; d++) {
            if (GEN_PLACE_TABLEAU + d == from || s.cols[d].empty()) continue;
            const Byte top = s.cols[d].back();
            if (Rank(top) == Rank(c) + 1 && Red(top) != Red(c)) out.push_back(Move{from, index, GEN_PLACE_TABLEAU + d});
        }
        // A card alone in its column gains nothing from an empty one: the two columns would only
        // trade places.
        const bool lone = from >= GEN_PLACE_TABLEAU && s.cols[from - GEN_PLACE_TABLEAU].size() == 1;
        if (empty_col >= 0 && !lone) later.push_back(Move{from, index, GEN_PLACE_TABLEAU + empty_col});
        if (empty_cell >= 0 && from >= GEN_PLACE_TABLEAU) later.push_back(Move{from, index, GEN_PLACE_CELL + empty_cell});
    }
    out.insert(out.end(), later.begin(), later.end());
    return out;
}

// Returns a new position and leaves the given one intact, since the search expands it further. The
// card is read before its source is emptied. A move is not checked here, so it must come from
// Moves.
FcState Apply(const FcState& s, const Move& m) {
    FcState n = s;
    const Byte c = TopAt(s, m.from);
    if (m.from >= GEN_PLACE_TABLEAU) n.cols[m.from - GEN_PLACE_TABLEAU].pop_back();
    else n.cells[m.from - GEN_PLACE_CELL] = 0;
    if (m.to >= GEN_PLACE_TABLEAU) n.cols[m.to - GEN_PLACE_TABLEAU].push_back(c);
    else if (m.to >= GEN_PLACE_CELL) n.cells[m.to - GEN_PLACE_CELL] = c;
    else n.home[m.to - GEN_PLACE_FOUNDATION] = c;
    return n;
}

std::string Key(const FcState& s) {
    // Cells and columns are interchangeable: sorted, they name one position.
    std::vector<std::string> cols;
    for (const auto& c : s.cols) cols.emplace_back(c.begin(), c.end());
    std::sort(cols.begin(), cols.end());
    // A foundation's byte names its suit, so sorting loses only which slot the suit lies in.
    std::array<Byte, 4> cells = s.cells, home = s.home;
    std::sort(cells.begin(), cells.end());
    std::sort(home.begin(), home.end());
    std::string k(cells.begin(), cells.end());
    k.append(home.begin(), home.end());
    for (const auto& c : cols) k += c + '|';
    return k;
}

// Depth is ignored, so a long line costs nothing. A card home is worth far more than a free cell
// or column. A column of ranks 5, 9, 3, 7 loses 8: the 5 lies under the 9 and the 3 under the 7.
int Score(const FcState& s, int) {
    int score = 0;
    for (Byte h : s.home) score += 100 * Rank(h);
    for (Byte c : s.cells) score += c ? 0 : 10;
    for (const auto& col : s.cols) {
        if (col.empty()) score += 15;
        // Cards resting on a lower card block it.
        for (size_t i = 0; i < col.size(); i++)
            for (size_t j = i + 1; j < col.size(); j++)
                if (Rank(col[j]) > Rank(col[i])) {
                    // Charged once per blocked card, however many higher cards lie on it.
                    score -= 4;
                    break;
                }
    }
    return score;
}

}  // namespace

// Plans on the model and plays on the table, with the full budget for each of up to four plans.
// Returns false when no line is found or the engine refuses a move.
bool PlayFreeCell(Table* t, long budget) {
    SearchModel<FcState, Move> m;
    m.moves = Moves;
    m.apply = Apply;
    // Four kings give 4 * 13 = 52; a foundation's top rank counts as its number of cards.
    m.won = [](const FcState& s) {
        int n = 0;
        for (Byte h : s.home) n += Rank(h);
        return n == 52;
    };
    m.key = Key;
    m.score = Score;
    for (int plans = 0; plans < 4 && !t->Won(); plans++) {
        std::vector<Move> line;
        if (!BestFirst(Read(t), m, budget, &line)) return false;
        FcState expect = Read(t);
        for (const Move& mv : line) {
            // The expected position advances beside the table, so that any difference afterwards
            // is the engine's own doing.
            expect = Apply(expect, mv);
            if (!t->Play(mv)) return false;
            // The engine moved something itself: plan again from here.
            if (Key(Read(t)) != Key(expect)) break;
        }
    }
    return t->Won();
}

}  // namespace recorder
