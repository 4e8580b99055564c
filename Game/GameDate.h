// Today's date as the game files scores and statistics (the local calendar;
// tests fix the day), and calendar day numbers for counting days between
// dates.
#pragma once
#include "Engine/EngMisc.h"

typedef void (*GameDateSource)(EngMiscDate* today);

void GameGetTodaysDate(EngMiscDate* today);
// Null gives the local calendar back.
void GameSetTodaysDateSource(GameDateSource source);

// The number of the day counted from 1 March of year 0 of the proleptic
// Gregorian calendar; -1 for a date that no calendar has (month 13, 31 April).
long GameDayNumber(const EngMiscDate& date);
