// A calendar date in plain types: what the game's files and the score
// records the server shares with the game carry.
#pragma once
#include "Engine/EngTypes.h"

typedef EngUInt32 EngMiscYear;
typedef EngUInt8 EngMiscMonth;

struct EngMiscDate {
    EngMiscYear year;
    EngMiscMonth month;  // 1..12
    EngUInt8 day;        // 1..31
};
