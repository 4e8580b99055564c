// The deal plans of the stock-building solitaires (Canfield, the
// FortyThieves family, Harp, Agnes, the QueenOfItaly family, Kings, NewYork
// and Twenty), written from their rules for the deal model: where each card
// of the shuffled deck goes and how it lies once the deal has settled.
#pragma once
#include "DealModel.h"

namespace stock_plans {

// The number of decks of the row.
int Decks(const std::string& code);

// The row's plan, including what the deal's own autoplay does before the
// first move (face-down tops turned up).
deal_model::Plan PlanFor(const std::string& code);

// The row's dealt table for the deal number: the shuffled deck (Twenty's
// rearranged first, as its deal does) handed to the plan.
deal_model::Layout DealFor(const std::string& code, unsigned int seed);

}  // namespace stock_plans
