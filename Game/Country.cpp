// Look-ups in the country table, the computer's own country and the country
// module's settings.
#include <cstdlib>
#include <cstring>
#include <string>

#include "Engine/EngDebug.h"
#include "Game/Country.h"

char country_name_selected[COUNTRY_NAME_SIZE + 1];

namespace {

const char* const kUnknownName = "(Unknown Country)";
const char* const kUnknownCode = "??";

// One file-local instance holds the settings; until CountrySetupModule runs there is no callback
// and both borders are 0.
struct CountryModule {
    std::string flags_file;
    char destroy_when_done = 0;
    void (*on_continue)(void*) = nullptr;
    void* context = nullptr;
    float top_border = 0.0f;
    float bottom_border = 0.0f;
} module;

bool RowOk(int row) { return row >= 0 && row < COUNTRY_NUM_COUNTRIES; }

// The locale the program runs in: the first of LC_ALL, LC_MESSAGES and LANG
// that is set.
const char* LocaleName() {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* n : names) {
        const char* v = getenv(n);
        // A variable that is set but empty counts as unset, so the next name is tried.
        if (v && *v) return v;
    }
    return "";
}

}  // namespace

int CountryGetNumCountries() { return COUNTRY_NUM_COUNTRIES; }

// A row out of range, such as the -1 of a failed look-up, gives the placeholder, so look-ups can
// be chained without a check between them.
const char* CountryGetCountryName(int row, MWinButton*, void*) {
    return RowOk(row) ? country_infos[row].name : kUnknownName;
}

const char* CountryGetCountryCode(int row) { return RowOk(row) ? country_infos[row].code : kUnknownCode; }

int CountryGetCountryNumFromName(const char* name) {
    if (!name) return -1;
    for (int i = 0; i < COUNTRY_NUM_COUNTRIES; i++)
        if (strcmp(country_infos[i].name, name) == 0) return i;
    return -1;
}

int CountryGetCountryNumFromCode(const char* code) { return CountryTableRowOfCode(code); }

const char* CountryGetCountryCodeFromName(const char* name) {
    return CountryGetCountryCode(CountryGetCountryNumFromName(name));
}

const char* CountryGetCountryNameFromCode(const char* code) {
    return CountryGetCountryName(CountryGetCountryNumFromCode(code));
}

// For "en_GB.UTF-8" sep points at "_GB.UTF-8", the copy stops at the dot and region becomes "GB".
int CountryGetCountryNumFromLocale(const char* locale) {
    const char* sep = locale ? strchr(locale, '_') : nullptr;
    const size_t rest = sep ? strlen(sep) : 0;
    // The length includes the underscore: at least one character must follow it, and at most 62
    // do, which fit in region with the closing zero.
    if (!sep || rest < 2 || rest > 63) return -1;
    char region[64];
    size_t n = 0;
    for (const char* p = sep + 1; *p >= 'A' && *p <= 'Z' && n < sizeof(region) - 1; p++) region[n++] = *p;
    region[n] = 0;
    int found = -1;
    // The loop runs on after a match, so the last of several rows with one code wins; the look-up
    // by name returns the first.
    for (int i = 0; i < COUNTRY_NUM_COUNTRIES; i++)
        if (strcmp(country_infos[i].code, region) == 0) found = i;
    return found;
}

// Nothing is cached: each call reads the environment again, and logs again when no country is
// found.
int CountryGetLocalCountryPos() {
    const int row = CountryGetCountryNumFromLocale(LocaleName());
    // A locale naming no country (C, POSIX) is common: the player picks one.
    if (row < 0) DebugInfoAlt(__PRETTY_FUNCTION__, "Could not get local country pos");
    return row;
}

const char* CountryGetLocalCountryName() { return CountryGetCountryName(CountryGetLocalCountryPos()); }
const char* CountryGetLocalCountryCode() { return CountryGetCountryCode(CountryGetLocalCountryPos()); }

void CountrySetupModule(const char* flags_file, char destroy_when_done, void (*on_continue)(void*), void* context,
                        float top_border, float bottom_border) {
    // The name is copied, so the caller's buffer need not outlive the call; null is stored as an
    // empty name.
    module.flags_file = flags_file ? flags_file : "";
    module.destroy_when_done = destroy_when_done;
    module.on_continue = on_continue;
    module.context = context;
    module.top_border = top_border;
    module.bottom_border = bottom_border;
}

// Replaces only the callback and its context. The context is kept as a bare pointer and must stay
// valid for as long as the callback can be called.
void CountrySetOnContinueCB(void (*on_continue)(void*), void* context) {
    module.on_continue = on_continue;
    module.context = context;
}

// The pointer is into the stored string and holds only until the next CountrySetupModule.
const char* CountryGetFlagsFilename() { return module.flags_file.c_str(); }

void CountryGetBorders(float* top, float* bottom) {
    if (top) *top = module.top_border;
    if (bottom) *bottom = module.bottom_border;
}

char CountryGetDestroyWhenDone() { return module.destroy_when_done; }

// The callback stays set after the call, so a second call runs it again.
char CountryCallOnContinueCB() {
    if (!module.on_continue) return 0;
    module.on_continue(module.context);
    return 1;
}
