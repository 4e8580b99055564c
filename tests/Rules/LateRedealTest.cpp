// Redeals late in a game, played through the pointer: the solitaires that
// gather cards and deal them again (La Belle Lucie, Intelligence, Gaps) and
// those whose deck click takes the waste back or consolidates the table keep
// every card exactly once, however few cards are left, whether aces are
// among them and however full the foundations are.
#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "PlayHarness.h"

using play::Table;

namespace {

// Every card of the table and the hand, counted by name.
std::map<std::string, int> CardCounts(Table& t)
{
    Gen* g = t.Live();
    const GenVars& v = g->vars;
    std::vector<CardGroup*> piles = {&g->deck, &g->waste, &g->selection.cards};
    for (int i = 0; i < v.num_foundations; i++) piles.push_back(&g->foundations[i]);
    for (int i = 0; i < v.num_cells; i++) piles.push_back(&g->cells[i]);
    for (int i = 0; i < v.num_tableaus; i++) piles.push_back(&g->tableaus[i]);
    for (int i = 0; i < v.num_fans; i++) piles.push_back(&g->fans[i]);
    for (int i = 0; i < v.num_reserves; i++) piles.push_back(&g->reserves[i]);
    std::map<std::string, int> counts;
    for (CardGroup* p : piles)
        for (int i = 0; i < p->num_cards; i++) counts[Table::CardName(p->cards[i])]++;
    return counts;
}

// Each of the 52 cards appears once per deck, no other card at all.
void ExpectEveryCardOnce(Table& t, int decks)
{
    std::map<std::string, int> want;
    for (const char* s : {"H", "S", "D", "C"})
        for (const char* r : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K"})
            want[std::string(r) + s] = decks;
    EXPECT_EQ(want, CardCounts(t)) << t.Snapshot();
    for (const std::string& line : vtest::LogCapture::Lines())
        EXPECT_EQ(std::string::npos, line.find("CardsDoIntegrityCheck")) << line;
}

int Count(Table& t, int first_place, int piles)
{
    int n = 0;
    for (int i = 0; i < piles; i++) n += t.Count(first_place + i);
    return n;
}

// One move as kept in the fixture: FROM:COUNT:TO.
struct Move {
    int from, count, to;
};

std::vector<Move> ReadMoves(const std::string& path)
{
    std::ifstream in(path);
    std::vector<Move> moves;
    std::string line, word;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Move m;
        char c1, c2;
        while (words >> word) {
            std::istringstream w(word);
            if (w >> m.from >> c1 >> m.count >> c2 >> m.to && c1 == ':' && c2 == ':') moves.push_back(m);
        }
    }
    return moves;
}

void Play(Table& t, const Move& m)
{
    if (m.count == 0) {
        t.Click(m.from);
        return;
    }
    t.Drag(m.from, t.Count(m.from) - m.count, m.to);
}

// The game in which the fault was met: the second redeal with 52 cards home,
// 43 in the fans and 9 in the deck.
TEST(LateRedeal, IntelligenceDeal123758KeepsEveryCard)
{
    const std::vector<Move> moves = ReadMoves(vtest::FixturesDir() + "/late-redeal/intelligence-123758.txt");
    ASSERT_EQ(78u, moves.size());
    Table t;
    t.Deal("INTE", 123758);
    for (size_t i = 0; i + 1 < moves.size(); i++) Play(t, moves[i]);
    ASSERT_EQ(52, Count(t, GEN_PLACE_FOUNDATION, 8)) << t.Snapshot();
    ASSERT_EQ(43, Count(t, GEN_PLACE_FAN, 18));
    ASSERT_EQ(9, t.Count(GEN_PLACE_DECK));
    ExpectEveryCardOnce(t, 2);
    const int redeals = t.Live()->vars.game_counter;
    ASSERT_GT(redeals, 0);
    Play(t, moves.back());
    EXPECT_EQ(redeals - 1, t.Live()->vars.game_counter);
    EXPECT_EQ(52, Count(t, GEN_PLACE_FOUNDATION, 8));
    EXPECT_EQ(0, t.Count(GEN_PLACE_DECK));
    ExpectEveryCardOnce(t, 2);
}

// A late table laid by hand. Foundation i holds heights[i] cards from the
// ace of suit i % 4 up (past the king the next suit goes on, as on a
// pyramid's discard pile); every other card of the game, in an order mixed
// from the seed, lies `in_deck` face down in the deck, then `in_waste` in
// the waste, then `per_fan` to a fan from fan 0, or else one on each tableau and
// one on the last reserve (Canfield's reserve), the rest in the waste (or
// the deck when there is no waste).
struct Late {
    const char* code;
    const char* what;
    std::vector<int> heights;
    int in_deck = 0;
    int in_waste = 0;
    int per_fan = 3;
};

std::string Name(int rank, int suit) { return std::string(1, "A23456789TJQK"[rank - 1]) + "HSDC"[suit]; }

void Lay(Table& t, const Late& c, unsigned seed)
{
    const GenVars& v = t.Live()->vars;
    std::map<std::string, int> left;
    for (int s = 0; s < 4; s++)
        for (int r = 1; r <= 13; r++) left[Name(r, s)] = v.total_cards / 52;
    for (int i = 0; i < v.num_foundations; i++) {
        std::string pile;
        for (int k = 0; i < (int)c.heights.size() && k < c.heights[i]; k++) {
            const std::string card = Name(k % 13 + 1, (i + k / 13) % 4);
            pile += card + " ";
            left[card]--;
        }
        t.SetPile(GEN_PLACE_FOUNDATION + i, pile);
    }
    std::vector<std::string> rest;
    for (const auto& [name, n] : left)
        for (int k = 0; k < n; k++) rest.push_back(name);
    std::shuffle(rest.begin(), rest.end(), std::mt19937(seed));
    for (int i = 0; i < v.num_tableaus; i++) t.SetPile(GEN_PLACE_TABLEAU + i, "");
    for (int i = 0; i < v.num_cells; i++) t.SetPile(GEN_PLACE_CELL + i, "");
    for (int i = 0; i < v.num_reserves; i++) t.SetPile(GEN_PLACE_RESERVE + i, "");
    std::string deck, waste;
    std::vector<std::string> fans(v.num_fans);
    size_t k = 0;
    for (; k < rest.size() && (int)k < c.in_deck; k++) deck += rest[k] + "_ ";
    for (; k < rest.size() && (int)k < c.in_deck + c.in_waste; k++) waste += rest[k] + " ";
    for (int f = 0; k < rest.size() && v.num_fans > 0; k++, f++) fans[(f / c.per_fan) % v.num_fans] += rest[k] + " ";
    for (int i = 0; k < rest.size() && i < v.num_tableaus; i++) t.SetPile(GEN_PLACE_TABLEAU + i, rest[k++]);
    if (k < rest.size() && v.reserves_in_use && v.num_reserves > 0)
        t.SetPile(GEN_PLACE_RESERVE + v.num_reserves - 1, rest[k++]);
    for (; k < rest.size(); k++) (v.waste_in_use ? waste : deck) += rest[k] + (v.waste_in_use ? " " : "_ ");
    t.SetPile(GEN_PLACE_DECK, deck);
    if (v.waste_in_use) t.SetPile(GEN_PLACE_WASTE, waste);
    for (int i = 0; i < v.num_fans; i++) t.SetPile(GEN_PLACE_FAN + i, fans[i]);
}

// Cards home on foundation i before and after: the ones there stay.
void ExpectFoundationsKept(Table& t, const std::vector<std::string>& before)
{
    for (size_t i = 0; i < before.size(); i++)
        EXPECT_EQ(0u, Table::Describe(t.Pile(GEN_PLACE_FOUNDATION + (int)i)).rfind(before[i], 0)) << t.Snapshot();
}

std::vector<std::string> Foundations(Table& t)
{
    std::vector<std::string> f;
    for (int i = 0; i < t.Live()->vars.num_foundations; i++) f.push_back(Table::Describe(t.Pile(GEN_PLACE_FOUNDATION + i)));
    return f;
}

// A redeal that gathers the fans and the deck and deals them again, from
// late tables: exactly the whole deck left (the count a fresh deck has),
// one more or fewer, a handful, aces among them while a foundation is free.
TEST(LateRedeal, GatherAndDealAgainKeepsEveryCard)
{
    const Late cases[] = {
        {"INTE", "52 left, 9 in the deck", {1, 7, 1, 2, 4, 13, 13, 11}, 9},
        {"INTE", "52 left, all in the fans", {1, 7, 1, 2, 4, 13, 13, 11}, 0},
        {"INTE", "53 left", {1, 6, 1, 2, 4, 13, 13, 11}, 9},
        {"INTE", "51 left", {2, 7, 1, 2, 4, 13, 13, 11}, 9},
        {"INTE", "64 left (more than one deal takes)", {1, 7, 1, 2, 4, 7, 7, 11}, 21},
        {"INTE", "5 left", {13, 13, 13, 13, 13, 12, 11, 12}, 2},
        {"INTE", "an ace among 14 left, a foundation free", {0, 13, 13, 13, 13, 13, 13, 11}, 3},
        {"INTE", "two aces among 40 left", {0, 0, 13, 13, 13, 13, 9, 9}, 6},
        {"LBLU", "the whole deck left", {0, 0, 0, 0}, 0},
        {"LBLU", "4 left with an ace", {0, 13, 13, 12}, 0},
        {"LBLU", "26 left", {13, 0, 13, 0}, 0},
    };
    unsigned seed = 1;
    for (const Late& c : cases) {
        SCOPED_TRACE(std::string(c.code) + ": " + c.what);
        Table t;
        t.Deal(c.code, 5);
        Lay(t, c, seed++);
        const int decks = t.Live()->vars.total_cards / 52;
        ExpectEveryCardOnce(t, decks);
        const std::vector<std::string> home = Foundations(t);
        const int redeals = t.Live()->vars.game_counter;
        ASSERT_GT(redeals, 0);
        EXPECT_TRUE(t.Click(GEN_PLACE_DECK));
        EXPECT_EQ(redeals - 1, t.Live()->vars.game_counter);
        ExpectEveryCardOnce(t, decks);
        ExpectFoundationsKept(t, home);
    }
}

// Gaps gathers the cards out of their rows' sequences, shuffles and deals
// them again: late, only a few are out.
TEST(LateRedeal, GapsKeepsEveryCard)
{
    // Rows 0..2 run two to king; row 3 runs two up to `run` and the other
    // clubs lie mixed after a gap.
    for (int run : {5, 11, 12}) {
        SCOPED_TRACE("row 3 runs to " + std::to_string(run));
        Table t;
        t.Deal("GAPS", 3);
        std::vector<std::string> out;
        for (int r = run + 1; r <= 13; r++) out.push_back(Name(r, 3));
        std::shuffle(out.begin(), out.end(), std::mt19937(run));
        for (int q = 0; q < 52; q++) {
            const int row = q / 13, slot = q % 13;
            std::string card;
            if (row < 3 && slot < 12) card = Name(slot + 2, row);
            if (row == 3 && slot + 2 <= run) card = Name(slot + 2, 3);
            const int after = slot - run + 1;  // the gap, then the mixed cards
            if (row == 3 && after >= 1 && after <= (int)out.size()) card = out[after - 1];
            t.SetPile(GEN_PLACE_TABLEAU + q, card);
        }
        t.SetPile(GEN_PLACE_DECK, "");
        t.SetPile(GEN_PLACE_RESERVE, "AH AS AD AC");
        ExpectEveryCardOnce(t, 1);
        t.Click(GEN_PLACE_DECK);  // a king alone may come back to its place
        EXPECT_EQ(2, t.Live()->vars.game_counter);
        ExpectEveryCardOnce(t, 1);
    }
}

// The solitaires whose deck click turns the waste back, consolidates the
// table or takes the pyramid's waste again, late in a game with an ace
// among the few cards left: every click keeps every card and logs no error.
TEST(LateRedeal, TurningTheDeckOverKeepsEveryCard)
{
    const std::vector<int> nearly_home = {0, 13, 13, 13, 13, 13, 13, 12};
    std::vector<Late> cases;
    for (const char* code : {"KLON", "KLO2", "LAV2", "CANF", "DOKL", "UNLI", "CRQU", "GARG", "HARP", "STEP", "MOCA"})
        cases.push_back(Late{code, "nearly home", nearly_home});
    for (const char* code : {"PYRA", "TUTO"}) {
        cases.push_back(Late{code, "six in the waste, six on the pyramid", {40}, 0, 6, 1});
        cases.push_back(Late{code, "deck and waste empty", {46}, 0, 0, 1});
    }
    for (const Late& c : cases) {
        SCOPED_TRACE(std::string(c.code) + ": " + c.what);
        Table t;
        t.Deal(c.code, 7);
        const int decks = t.Live()->vars.total_cards / 52;
        Lay(t, c, 11);
        // What the engine does after every move (a pyramid's uncovered
        // cards come free, Canfield's reserve fills a space) before the
        // deck is clicked.
        t.gen->MoveDone();
        ASSERT_TRUE(t.Settle());
        ExpectEveryCardOnce(t, decks);
        const size_t logged = vtest::LogCapture::Lines().size();
        for (int click = 0; click < 8 && t.Click(GEN_PLACE_DECK); click++) ExpectEveryCardOnce(t, decks);
        for (size_t i = logged; i < vtest::LogCapture::Lines().size(); i++)
            EXPECT_EQ(std::string::npos, vtest::LogCapture::Lines()[i].find("ERROR")) << vtest::LogCapture::Lines()[i];
    }
}

}  // namespace
