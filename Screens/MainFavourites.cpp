// The favourites list of the main menu.
#include "Screens/MainFavourites.h"

#include <cstdlib>
#include <cstring>

#include "Engine/EngString.h"

namespace {

// Keeps the favourites as a gapless array of fixed-size codes: adding appends and sorts, removing
// closes the gap. This count, clamped to the array, guards searching and removing: -3 gives 0.
int ValidCount(const UserFavourites* favs) {
    if (favs->count < 0) return 0;
    return favs->count > USER_MAX_FAVOURITES ? USER_MAX_FAVOURITES : favs->count;
}

}  // namespace

int MainFavsSortCB(const void* a, const void* b) {
    return strcmp(static_cast<const char*>(a), static_cast<const char*>(b));
}

int MainFavsFind(const UserFavourites* favs, const char* code) {
    if (!favs || !code) return -1;
    const int n = ValidCount(favs);
    for (int i = 0; i < n; i++)
        if (strncmp(favs->codes[i], code, USER_FAVOURITE_SIZE) == 0) return i;
    return -1;
}

MainFavsAddResult MainFavsAdd(UserFavourites* favs, const char* code, int num_games) {
    if (!favs || !code || !code[0]) return MAIN_FAVS_REFUSED;
    if (favs->count < 0) favs->count = 0;
    // Checked before the search, so a full list refuses even a code it already holds.
    if (favs->count >= num_games || favs->count >= USER_MAX_FAVOURITES) return MAIN_FAVS_REFUSED;
    if (MainFavsFind(favs, code) >= 0) return MAIN_FAVS_ALREADY_THERE;
    EngSafeStrcpy(favs->codes[favs->count], code, USER_FAVOURITE_SIZE);
    favs->count++;
    // Sorting moves entries, so an index taken before an add may name another code afterwards.
    qsort(favs->codes, (size_t)favs->count, USER_FAVOURITE_SIZE, MainFavsSortCB);
    return MAIN_FAVS_ADDED;
}

char MainFavsRemove(UserFavourites* favs, int index) {
    if (!favs) return 0;
    const int n = ValidCount(favs);
    if (index < 0 || index >= n) return 0;
    // With 5 entries and index 1, entries 2 to 4 move to 1 to 3, and slot 4 is then cleared.
    memmove(favs->codes[index], favs->codes[index + 1], (size_t)(n - index - 1) * USER_FAVOURITE_SIZE);
    memset(favs->codes[n - 1], 0, USER_FAVOURITE_SIZE);
    favs->count = n - 1;
    return 1;
}
