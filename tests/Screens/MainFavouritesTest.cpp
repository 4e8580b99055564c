// The favourites list: sorted by code, duplicates refused, removal in place,
// full lists and damaged counts; and the main menu's switch between its
// favourites and the list of all games.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MainRoadFixture.h"
#include "Screens/MainFavourites.h"

namespace {

using screentest::MainRoadTest;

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

// Klondike is the player's solitaire; the favourites tab makes its own
// selection current (and marks it in the hidden list of all games when the
// favourites are added or the menu is entered on that tab). Back on all
// games, Klondike is current again and is the row the list marks.
TEST_F(MainRoadTest, BackToAllGamesMarksThePlayersSolitaire) {
    struct Case {
        const char* what;
        std::vector<const char*> favourites;
    } const cases[] = {
        {"favourites without Klondike", {"BLHO"}},
        {"favourites with Klondike after another", {"BLHO", "KLON"}},
        {"no favourites", {}},
    };
    const int klondike = Gen()->GamesGetGameNumFromNameCode("KLON", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Control("Main", "Tab")->ChoiceSetSel(MAIN_TAB_ALL, 1);
        Choose("KLON");
        game->GetUser()->favourites.count = 0;
        Control("Main", "Tab")->ChoiceSetSel(MAIN_TAB_FAVOURITES, 1);
        for (const char* code : c.favourites) Menu()->FavsAddPopupSelCB(Gen()->GamesGetGameNumFromNameCode(code, 1));
        // Leaving the menu on the favourites tab and coming back to it.
        Mwin()->GotoScreen(SCREEN_HELP);
        Mwin()->GotoScreen(SCREEN_MAIN);
        Control("Main", "Tab")->ChoiceSetSel(MAIN_TAB_ALL, 1);
        EXPECT_EQ(klondike, Gen()->GetCurrentGame());
        EXPECT_EQ(klondike, Control("Main", "Games")->PanelGetPos());
        EXPECT_STREQ(Gen()->GetGameDisplayName(klondike, 0), Control("Main", "GameTitle")->GetTextP());
    }
}

}  // namespace

