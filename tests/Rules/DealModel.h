// The deal computed in the test, independently of the engine: the fresh
// deck, the shuffle from the deal number with std::mt19937, and a family's
// plan that puts the dealt cards on their piles. The result is compared
// with the table the engine dealt.
//
//   deal_model::Layout want = deal_model::Deal(7, 1, [](deal_model::Dealer& d) {
//       for (int k = 0; k < 52; k++) d.To(200 + k % 8);   // face up, round robin
//   });
//   play::Table t;
//   t.Deal("FRCE", 7);
//   EXPECT_TRUE(deal_model::TableMatches(t, want));
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace play {
class Table;
}

namespace deal_model {

// A card: suit 0 hearts, 1 spades, 2 diamonds, 3 clubs; rank 1 (ace) to 13.
struct Card {
    int suit;
    int rank;
    bool face_up;
};

// The deck before the shuffle, bottom first: for each deck, four 13-card
// blocks of hearts, spades, diamonds and clubs, ace to king.
std::vector<Card> FreshDeck(int decks = 1);

// Shuffles the deck as the engine does for deal number `seed`: an
// std::mt19937 seeded with it drives 70000 exchanges.
void Shuffle(std::vector<Card>& deck, unsigned int seed);
// The same with a generator the caller seeded with the deal number, for a
// solitaire that goes on drawing from it after the shuffle.
void Shuffle(std::vector<Card>& deck, std::mt19937& mt);

// A planned table: each place code (10 + n foundation, 100 + n cell, 200 + n
// tableau, 300 + n fan, 400 deck, 500 waste, 600 + n reserve) with its cards,
// bottom first.
using Layout = std::map<int, std::vector<Card>>;

// Hands out the shuffled deck from its top, the way the engine deals it.
class Dealer {
public:
    explicit Dealer(std::vector<Card> shuffled) : deck_(std::move(shuffled)) {}
    int Left() const { return static_cast<int>(deck_.size()); }
    // The k-th card still to deal (0: the next one).
    const Card& Peek(int k = 0) const { return deck_[deck_.size() - 1 - k]; }
    // Deals the next card onto the place with the face given.
    void To(int place, bool face_up = true);
    // What is left in the deck is laid on place 400 (face down) by Deal.
    Layout table;
    std::vector<Card> deck_;
};

// A family's deal plan.
using Plan = std::function<void(Dealer&)>;

// The shuffled deck of the deal number dealt by the plan; cards the plan
// left stay on the deck (place 400), face down, in their shuffled order.
Layout Deal(unsigned int seed, int decks, const Plan& plan);
// The same from a deck the caller filled and shuffled itself.
Layout DealDeck(std::vector<Card> shuffled, const Plan& plan);

// "AH TD_ KC": the table's own card names, '_' after a face-down card.
std::string Describe(const std::vector<Card>& cards);

// Every pile of the model against the live table: the same cards in the same
// order with the same faces (faces of the deck's cards are not compared).
// Piles the model does not name must be empty, so a plan that forgets a pile
// is caught.
::testing::AssertionResult TableMatches(play::Table& t, const Layout& want);

}  // namespace deal_model
