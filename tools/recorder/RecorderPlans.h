// How the recorder chooses the moves of a game: assisted play's advice where
// the solitaire has it, the forced play of Clock, and small searches of our
// own for FreeCell and the Spider rows over models of their rules that read
// the dealt table. Each returns the moves of a won game, or nothing.
#pragma once
#include <vector>

#include "tools/recorder/RecorderTable.h"

namespace recorder {

// Plays the game on the table as it goes (advice and Clock need the live
// table) and returns whether it was won; captions are added on the way.
bool PlayByAdvice(Table* t, int max_moves);
bool PlayClock(Table* t);
// Searches first, then plays the line found.
bool PlayFreeCell(Table* t, long budget);
bool PlaySpider(Table* t, long budget, bool captions);

}  // namespace recorder
