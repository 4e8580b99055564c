// A rules model of a card table for the search of RulesSearch.h, written in
// the test from the families' rules: piles of cards by place code, and per
// solitaire what may be lifted, where it may go, what a deck click does and
// what the engine's own autoplay does after every move (with the player's
// autoplay off, or at the level the game names). Moves are generated from those rules, the most promising
// first: home moves, then moves that uncover or empty a pile, then the rest,
// a deck click last.
//
//   family_model::Game g = ...rules of the solitaire...;
//   family_model::State s = family_model::FromLayout(g, deal_model::Deal(seed, 2, plan));
//   auto r = rules_search::DepthFirst(s, family_model::SearchModel(g), 300000);
//   auto r = family_model::Search(g, s, 300000);   // or the search the game asks for
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "DealModel.h"
#include "RulesSearch.h"

namespace family_model {

using deal_model::Card;
using Pile = std::vector<Card>;

struct State {
    std::vector<Pile> piles;  // in the order of Game::places
    int passes = 0;           // times the waste went back to the deck
};

struct Game {
    std::vector<int> places;  // every pile the model plays with
    int total = 52;           // cards to bring home
    // May the top `count` cards of `from` be lifted?
    std::function<bool(const Game&, const State&, int from, int count)> lift;
    // May the lifted cards go on `to`?
    std::function<bool(const Game&, const State&, int from, int count, int to)> drop;
    // A click on the deck; false when it changes nothing.
    std::function<bool(const Game&, State&)> click;
    // What the engine does after every move by itself.
    std::function<void(const Game&, State&)> settle;
    // Pruning: a run resting face up on a card it builds on by `keep` only
    // moves home, or onto a card it builds on by `better` when it does not
    // rest so already (-1: no such move).
    int keep = -1, better = -1;
    // The deck click comes before the other moves, not after them.
    bool click_first = false;
    // A run resting by `keep` may still move to an empty pile (where a
    // pile's place matters, or a card under the run must be freed).
    bool settled_to_empty = false;
    // Each empty tableau is a place of its own (a foundation takes cards
    // only from the tableau of its number): every one is tried, and a whole
    // pile may move to one.
    bool distinct_spaces = false;
    // The player's autoplay level the line is replayed at; `settle` plays
    // what that autoplay plays.
    int autoplay = 0;
    // The game's own judgement of progress: when set, the search-win test
    // runs the best-first search with it instead of the depth-first one.
    std::function<long(const Game&, const State&)> score;
    // With a score: the width of a beam search, which then runs instead of
    // the best-first one (0: best-first).
    size_t beam = 0;

    int Index(int place) const;
    Pile& At(State& s, int place) const { return s.piles[Index(place)]; }
    const Pile& At(const State& s, int place) const { return s.piles[Index(place)]; }
};

State FromLayout(const Game& g, const deal_model::Layout& layout);
int CardsHome(const Game& g, const State& s);
rules_search::Model<State, rules_search::PointerMove> SearchModel(const Game& g);

// Rule helpers.
inline bool Red(const Card& c) { return c.suit == 0 || c.suit == 2; }
// b goes on a by the build: 0 any, 1 one lower in the other colour, 2 one
// lower in suit, 6 one lower in any suit.
bool Builds(const Card& a, const Card& b, int build);
// The top `count` cards of p are face up and each builds on the one below.
bool RunOk(const Pile& p, int count, int build);
bool IsFoundation(int place);
bool IsTableau(int place);
// The first (lowest) card of the top `count` cards of a pile.
const Card& Bottom(const Game& g, const State& s, int from, int count);
// c goes home on b: an ace on an empty pile, else the next card of b's suit.
bool HomeOk(const Pile& b, const Card& c);
// Moves the top `count` cards from one pile to another.
void Move(const Game& g, State& s, int from, int count, int to);
// Turns face-down top cards of the tableaus face up.
void TurnUpTableaus(const Game& g, State& s);
// Deals one card from the deck onto each pile of the list in turn, face up,
// while the deck lasts.
void DealRound(const Game& g, State& s, const std::vector<int>& to);
// The player's autoplay at its highest level: while the top card of a pile
// of the list (the first such pile) goes home, it goes to the first
// foundation that takes it by HomeOk.
void AutoplayHome(const Game& g, State& s, const std::vector<int>& from);
// The places base + 0 .. base + n - 1.
std::vector<int> Range(int base, int n);

// Deals the numbered game, checks it against the deal model, searches the
// model for a win within the budget and replays the line through the
// pointer with the player's autoplay off: every move is accepted and the
// last one wins.
void ExpectSearchWin(const char* code, unsigned int seed, const deal_model::Layout& deal, const Game& g,
                     long budget);

// Cards of the tableaus (and of the places listed) lying above a card of
// lower rank in the same pile without building on the card below them by
// `build`: each must leave before the lower card can go home.
// The search the game asks for: depth-first, or with a score best-first
// or a beam.
rules_search::Result<rules_search::PointerMove> Search(const Game& g, const State& start, long budget);

int Blockers(const Game& g, const State& s, int build, const std::vector<int>& also = {});

// Progress as the best-first search rates it: cards home, face-down
// tableau cards left, cards buried in the waste, and face-up cards out of
// order on the one below (by the `better` build, else the `keep` one).
struct Weights {
    long down = 30, buried = 20, disorder = 8;
};
long Progress(const Game& g, const State& s, const Weights& w);

// A search over the model for each seed from first to last, printing "code
// seed won positions" and each winning line: the game's own (FAMILY_BEAM
// sets a beam's width) when it has a score, else the best-first search by
// Progress, whose weights FAMILY_WEIGHTS ("down,buried,disorder") sets.
void FindBestLines(const char* code, const std::function<deal_model::Layout(unsigned int)>& deal, const Game& g,
                   unsigned int first, unsigned int last, long budget);

}  // namespace family_model
