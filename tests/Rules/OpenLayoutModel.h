// A rules model of the open-layout solitaires for the depth-first search:
// the table as plain piles read from the live table, and each solitaire's
// rules written here from its description (never the engine's code).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "PlayHarness.h"
#include "RulesSearch.h"

namespace open_model {

struct Card {
    int suit, rank;
    bool up;
};

inline bool Red(const Card& c) { return c.suit == 0 || c.suit == 2; }

// The table: one pile per place of the rules, in the same order.
struct Pos {
    std::vector<std::vector<Card>> piles;
    int counter = 0;  // the game's counter byte: LaBelleLucie's redeals left
};

struct Rules {
    std::vector<int> places;
    // The counts of cards that may be lifted from the top of pile i.
    std::function<std::vector<int>(const Pos&, int i)> lifts;
    // Whether pile `to` takes `count` cards lifted from pile `from`.
    std::function<bool(const Pos&, int from, int count, int to)> accepts;
    // What the table does by itself after a move (turning cards, closing up).
    std::function<void(Pos&)> settle;
    std::function<bool(const Pos&)> won;
    // A click on the deck (place 400), when the solitaire has one.
    std::function<bool(const Pos&)> can_click;
    std::function<void(Pos&)> click;
    // Overrides the order in which moves are tried (lower first).
    std::function<int(const Pos&, int from, int count, int to)> order;
    // Whether a card whose lower neighbours are all home is played there at
    // once, as the only move tried (foundations built from the ace, one
    // per suit).
    bool safe_home = true;

    int Index(int place) const;
};

// The table's piles at the rules' places.
Pos Read(play::Table& t, const Rules& r);

// The search model over the rules: foundation moves first, then moves onto
// cards, then moves to empty piles, then clicks.
rules_search::Model<Pos, rules_search::PointerMove> SearchModel(const Rules& r);

// Places: the foundations, tableaus, fans, cells and reserves of the table.
std::vector<int> Places(play::Table& t);

int Kind(int place);  // the place set: 10, 100, 200, 300, 400, 600
int TotalOnFoundations(const Pos& p, const Rules& r);

}  // namespace open_model
