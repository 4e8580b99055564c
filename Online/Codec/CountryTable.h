// The table of countries: English name, two-letter code and flag cell in the
// 16 x 16 flags texture. The game and the maker's server share it, so the
// server keeps in a world list only the countries the game reads back.
#pragma once
#include "Engine/EngTypes.h"

#define COUNTRY_NAME_SIZE 64
#define COUNTRY_NUM_COUNTRIES 222

struct CountryInfo {
    char name[COUNTRY_NAME_SIZE];
    char code[4];
    EngInt16 flag;
};
extern const CountryInfo country_infos[COUNTRY_NUM_COUNTRIES];

// The row of the country with that code (exact, case-sensitive); -1 for
// none or a null code.
int CountryTableRowOfCode(const char* code);
// Whether a row of the table has that code.
bool CountryTableKnowsCode(const char* code);
