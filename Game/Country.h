// The look-ups in the table of countries (Online/Codec/CountryTable.h), the computer's own country, and
// the module settings of the country screen. Names and codes compare exactly
// and case-sensitively; rows are 0..221.
#pragma once
#include "Online/Codec/CountryTable.h"

// The country chosen on the country screen (shared with the new-player screen).
extern char country_name_selected[COUNTRY_NAME_SIZE + 1];

class MWinButton;

int CountryGetNumCountries();
const char* CountryGetCountryName(int row, MWinButton* button = nullptr, void* data = nullptr);
const char* CountryGetCountryCode(int row);
const char* CountryGetCountryCodeFromName(const char* name);
const char* CountryGetCountryNameFromCode(const char* code);
int CountryGetCountryNumFromName(const char* name);
int CountryGetCountryNumFromCode(const char* code);

// The computer's own country from the locale's region letters.
int CountryGetLocalCountryPos();
const char* CountryGetLocalCountryName();
const char* CountryGetLocalCountryCode();
// The row whose code is the region of a locale identifier such as "en_GB.UTF-8"; -1 when none.
int CountryGetCountryNumFromLocale(const char* locale);

// Module settings, stored by the program's start-up.
void CountrySetupModule(const char* flags_file, char destroy_when_done, void (*on_continue)(void*), void* context,
                        float top_border, float bottom_border);
void CountrySetOnContinueCB(void (*on_continue)(void*), void* context);
const char* CountryGetFlagsFilename();
void CountryGetBorders(float* top, float* bottom);
char CountryGetDestroyWhenDone();
// Calls the on-continue callback with its context; 0 when none is set.
char CountryCallOnContinueCB();
