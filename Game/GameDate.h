// Today's date as the game files scores and statistics (the local calendar
// of the program's clock), and calendar day numbers for counting days
// between dates.
#pragma once
#include "Engine/EngMisc.h"

void GameGetTodaysDate(EngMiscDate* today);

// The number of the day counted from 1 March of year 0 of the proleptic
// Gregorian calendar; -1 for a date that no calendar has (month 13, 31 April).
long GameDayNumber(const EngMiscDate& date);
