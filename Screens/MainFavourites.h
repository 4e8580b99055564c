// The player's favourite solitaires as the main menu keeps them: a count and
// up to 200 four-letter codes, kept sorted by code.
#pragma once
#include "Game/UserClass.h"

enum MainFavsAddResult {
    MAIN_FAVS_ADDED = 0,
    MAIN_FAVS_ALREADY_THERE,
    MAIN_FAVS_REFUSED,  // no room, or a code that is not a solitaire's
};

// The index of the favourite with that code, -1 when there is none.
int MainFavsFind(const UserFavourites* favs, const char* code);
// Appends the code and sorts the list. A negative count is taken as 0 first;
// nothing is added once there are as many favourites as solitaires
// (num_games) or the list is full.
MainFavsAddResult MainFavsAdd(UserFavourites* favs, const char* code, int num_games);
// Removes the entry at index, moving the later ones down; 0 when there is
// no such entry.
char MainFavsRemove(UserFavourites* favs, int index);
// qsort comparison of two entries: by code.
int MainFavsSortCB(const void* a, const void* b);
