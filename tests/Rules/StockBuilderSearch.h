// A rules model of the stock-building solitaires for the shared depth-first
// search, written from their rules (never the engine's code): piles of the
// deal model, the rank tests with a base rank that may wrap, the ways each
// row builds, lifts and fills spaces, what a click on the deck does and the
// refills that follow every move.
#pragma once
#include "DealModel.h"
#include "RulesSearch.h"

namespace stock_search {

enum class Home { SuitUp, AltUp, AnyUp, Twenty };          // how foundations grow
enum class Build { None, AltDown, SuitDown, ColourDown, UpOrDown };
enum class Lift { One, AnyGroup, Run, KingHeadedRun };     // what a tableau gives up
enum class Space { Any, King, BelowBase, None, FromStock };  // what an empty tableau takes
enum class DeckTo { Waste, EachReserve, EachTableau, Nowhere };
enum class Refill { None, TableausFromReserve, TableausWasteFirst, TableausDeckFirst, ReservesFromDeck };

struct Rules {
    int decks = 1;
    int foundations = 4;
    int tableaus = 0;
    int reserves = 0;
    Home home = Home::SuitUp;
    Build build = Build::AltDown;
    Lift lift = Lift::Run;
    Space space = Space::Any;
    bool wrap = false;                 // ranks go round the corner past the base
    DeckTo deck_to = DeckTo::Waste;
    int turn = 1;                      // cards a click turns onto the waste
    int redeals = 0;                   // -1: without end
    bool deck_is_source = false;       // the deck's top card is played directly
    bool reserves_take_deck_cards = false;  // any deck card onto any reserve
    bool reserves_take_into_empty = false;  // a reserve takes a card only while empty
    Refill refill = Refill::None;
    bool choose_base = false;          // the first move picks the base card among tableaus 0-3
};

struct State {
    std::vector<std::vector<deal_model::Card>> piles;  // by slot: deck, waste, foundations, tableaus, reserves
    int redeals_left = 0;
    int base = 1;
    bool base_chosen = true;
};

// The rules of a row (its code as in the games table).
Rules RulesFor(const std::string& code);

// The dealt table of the model as the search's start.
State StartFrom(const Rules& r, const deal_model::Layout& dealt);

rules_search::Model<State, rules_search::PointerMove> MakeModel(const Rules& r);

}  // namespace stock_search
