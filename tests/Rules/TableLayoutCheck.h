// Where a solitaire puts its piles, checked on a dealt table: every pile's
// first card lies on the table and no two first cards overlap, unless the
// caller names the pair as one its layout lays over each other.
#pragma once
#include <functional>

#include "PlayHarness.h"

namespace table_layout {

// Whether the first cards of the piles at two place codes may overlap.
using OverlapAllowed = std::function<bool(play::Table& t, int a, int b)>;

// Checks the dealt table's first cards, naming the row's code in failures.
void ExpectFirstCardsApart(play::Table& t, const char* code, const OverlapAllowed& allowed);

}  // namespace table_layout
