// Pointer aids for the stock, pairing and clearing solitaires' tests.
//
// Golf, BlackHole and TriPeaks take every left press as a quick move, and
// SirTommy a left press on a tableau. Until the quick move can find a
// target, their tests move a card by dragging it with the middle button,
// which the press-to-quick-move mapping leaves alone and which reaches the
// solitaire's Selection callback like a plain drag.
#pragma once
#include <string>

#include "PlayHarness.h"

namespace stock_clear {

// Drags card `index` (-1: the top card) of the pile at `from` onto `to`
// with the middle button and settles. True when the table changed.
bool MiddleDrag(play::Table& t, int from, int index, int to);

// Presses and releases the middle button on a pile's top card.
bool MiddleClick(play::Table& t, int place);

// Where a card lies: its place and index, or false. Searches the deck, the
// waste and every pile in use.
bool FindCard(play::Table& t, int suit, int rank, int* place, int* index);

// n cards' names for SetPile, running through the deck from the ace of
// hearts (filler for piles whose cards do not matter).
std::string Filler(int n);

}  // namespace stock_clear
