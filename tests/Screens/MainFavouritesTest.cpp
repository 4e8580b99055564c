// The favourites list: sorted by code, duplicates refused, removal in place,
// full lists and damaged counts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Screens/MainFavourites.h"

namespace {

UserFavourites Empty() {
    UserFavourites f;
    memset(&f, 0, sizeof(f));
    return f;
}

std::string Codes(const UserFavourites& f) {
    std::string s;
    for (int i = 0; i < f.count; i++) s += std::string(f.codes[i]) + " ";
    return s;
}

TEST(MainFavouritesTest, KeptSortedByCodeAndDuplicatesRefused) {
    UserFavourites f = Empty();
    // Klondike, FreeCell, Spider, Aces Up: sorted by the four letters, not by name.
    for (const char* code : {"KLON", "FRCE", "SPID", "ACUP"}) EXPECT_EQ(MAIN_FAVS_ADDED, MainFavsAdd(&f, code, 87));
    EXPECT_EQ("ACUP FRCE KLON SPID ", Codes(f));
    EXPECT_EQ(MAIN_FAVS_ALREADY_THERE, MainFavsAdd(&f, "FRCE", 87));
    EXPECT_EQ(4, f.count);
    EXPECT_EQ(2, MainFavsFind(&f, "KLON"));
    EXPECT_EQ(-1, MainFavsFind(&f, "GOLF"));
}

TEST(MainFavouritesTest, RemoveMovesTheLaterEntriesDown) {
    UserFavourites f = Empty();
    for (const char* code : {"ACUP", "FRCE", "KLON"}) MainFavsAdd(&f, code, 87);
    EXPECT_TRUE(MainFavsRemove(&f, 1));
    EXPECT_EQ("ACUP KLON ", Codes(f));
    EXPECT_FALSE(MainFavsRemove(&f, 2));
    EXPECT_FALSE(MainFavsRemove(&f, -1));
    EXPECT_TRUE(MainFavsRemove(&f, 0));
    EXPECT_TRUE(MainFavsRemove(&f, 0));
    EXPECT_EQ(0, f.count);
    EXPECT_FALSE(MainFavsRemove(&f, 0));
}

TEST(MainFavouritesTest, NoMoreThanTheSolitairesOrTheRoom) {
    UserFavourites f = Empty();
    EXPECT_EQ(MAIN_FAVS_ADDED, MainFavsAdd(&f, "KLON", 2));
    EXPECT_EQ(MAIN_FAVS_ADDED, MainFavsAdd(&f, "FRCE", 2));
    EXPECT_EQ(MAIN_FAVS_REFUSED, MainFavsAdd(&f, "SPID", 2));
    // A full list of 200 takes nothing more.
    UserFavourites full = Empty();
    full.count = USER_MAX_FAVOURITES;
    EXPECT_EQ(MAIN_FAVS_REFUSED, MainFavsAdd(&full, "KLON", 1000));
    // A damaged negative count reads as none.
    UserFavourites damaged = Empty();
    damaged.count = -5;
    EXPECT_EQ(MAIN_FAVS_ADDED, MainFavsAdd(&damaged, "KLON", 87));
    EXPECT_EQ(1, damaged.count);
    EXPECT_EQ(MAIN_FAVS_REFUSED, MainFavsAdd(&damaged, "", 87));
}

}  // namespace
