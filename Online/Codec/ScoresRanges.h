// Which date ranges of a score table (same day, week, month, year as today)
// a date falls in. Local and world tables decide ranges the same way.
#pragma once
#include "Engine/EngDate.h"
#include "Online/Codec/ScoresCodec.h"

// Clears the flags (each may be null), then sets those that hold; 0 when a
// date is missing or from year 1900 or before (the codec logs nothing). A
// week is (day of the year) / 7 + 1, kept within 1..52, counted in today's
// year.
char ScoresMainGetRangesFromDate(const EngMiscDate* today, const EngMiscDate* date, char* same_day,
                                 char* same_week, char* same_month, char* same_year);
// Range 0 always; 1 the same year, 2 the same month, 3 the same week; any
// other range or an invalid date 0.
char ScoresMainIsDateInRange(const EngMiscDate* today, const EngMiscDate* date, ScoresRange range);
