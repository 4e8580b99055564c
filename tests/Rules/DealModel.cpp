/*
 * Works out the table a deal should produce and compares it with the one the engine dealt. A deck
 * in fixed order is shuffled by a generator seeded with the deal number, then the plan takes cards
 * from the back of the vector and names a place for each. Cards the plan leaves go to place 400.
 * For the comparison both tables are turned into text, pile by pile, so a mismatch can be printed
 * as it stands.
 */
#include "DealModel.h"

#include <random>

#include "PlayHarness.h"

namespace deal_model {

std::vector<Card> FreshDeck(int decks)
{
    std::vector<Card> deck;
    for (int b = 0; b < 4 * decks; b++)
        for (int r = 1; r <= 13; r++) deck.push_back(Card{b % 4, r, false});
    return deck;
}

void Shuffle(std::vector<Card>& deck, unsigned int seed)
{
    std::mt19937 mt(seed);
    Shuffle(deck, mt);
}

void Shuffle(std::vector<Card>& deck, std::mt19937& mt)
{
    unsigned int n = static_cast<unsigned int>(deck.size());
    // With a single card n - 1 would be zero and the modulo below undefined.
    if (n <= 1) return;
    // The number and order of mt() calls decide the deck, so this loop must not be simplified. For
    // 52 cards i falls in 1..51 and j in 0..50, and j is drawn again until it is below i, so a
    // card is never exchanged with itself.
    for (int k = 0; k < 70000; k++) {
        unsigned int i = mt() % (n - 1) + 1;
        unsigned int j;
        do j = mt() % (n - 1);
        while (j >= i);
        std::swap(deck[i], deck[j]);
    }
}

void Dealer::To(int place, bool face_up)
{
    // Records a failure instead of reading an empty deck; the plan runs on, so it must not wait
    // for To to succeed.
    if (deck_.empty()) {
        ADD_FAILURE() << "the plan deals more cards than the deck holds";
        return;
    }
    Card c = deck_.back();
    deck_.pop_back();
    c.face_up = face_up;
    table[place].push_back(c);
}

Layout DealDeck(std::vector<Card> shuffled, const Plan& plan)
{
    Dealer d(std::move(shuffled));
    plan(d);
    // These cards still have the face-down flag from FreshDeck. A deck dealt out completely gets
    // no entry at all, which TableMatches reads as an empty pile.
    if (!d.deck_.empty()) d.table[400] = d.deck_;
    return d.table;
}

Layout Deal(unsigned int seed, int decks, const Plan& plan)
{
    std::vector<Card> deck = FreshDeck(decks);
    Shuffle(deck, seed);
    return DealDeck(deck, plan);
}

std::string Describe(const std::vector<Card>& cards)
{
    static const char ranks[] = "?A23456789TJQK";
    static const char suits[] = "HSDC";
    std::string out;
    for (const Card& c : cards) {
        if (!out.empty()) out += ' ';
        // A rank outside 1 to 13 prints as '?', so a bad card shows up in the message instead of
        // reading past the string.
        out += ranks[c.rank >= 1 && c.rank <= 13 ? c.rank : 0];
        out += suits[c.suit >= 0 && c.suit <= 3 ? c.suit : 0];
        if (!c.face_up) out += '_';
    }
    return out;
}

namespace {

std::string WithoutFaces(std::string s)
{
    std::string out;
    for (char c : s)
        if (c != '_') out += c;
    return out;
}

}  // namespace

::testing::AssertionResult TableMatches(play::Table& t, const Layout& want)
{
    Gen* g = t.Live();
    const GenVars& v = g->vars;
    std::vector<int> places{400, 500};
    for (int i = 0; i < v.num_foundations; i++) places.push_back(10 + i);
    for (int i = 0; i < v.num_cells; i++) places.push_back(100 + i);
    for (int i = 0; i < v.num_tableaus; i++) places.push_back(200 + i);
    for (int i = 0; i < v.num_fans; i++) places.push_back(300 + i);
    for (int i = 0; i < v.num_reserves; i++) places.push_back(600 + i);
    // The loop below visits only places the table has, so a card planned for any other place has
    // to be caught here.
    for (auto& kv : want)
        if (std::find(places.begin(), places.end(), kv.first) == places.end())
            return ::testing::AssertionFailure() << "the model names place " << kv.first << ", not in the table";
    for (int p : places) {
        auto it = want.find(p);
        std::string model = it == want.end() ? "" : Describe(it->second);
        std::string live = play::Table::Describe(t.Pile(p));
        if (p == 400) {
            model = WithoutFaces(model);
            live = WithoutFaces(live);
        }
        if (model != live)
            return ::testing::AssertionFailure() << "place " << p << ": table \"" << live << "\", model \"" << model
                                                 << "\"\n"
                                                 << t.Snapshot();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace deal_model
