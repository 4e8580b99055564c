// The solitaires' four-letter codes in the order of the games table
// (Online/Codec/GamesTable.inc): the maker's server takes scores only for
// these.
#pragma once

// The number of solitaires, and the code of the n-th (null out of range).
int GameCodesCount();
const char* GameCodesCode(int n);
