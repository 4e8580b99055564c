// The Friends screen without a linked account: days until the unlock date,
// unlocking Tri-Peaks (it joins the solitaires, the screen goes back), the
// controls of a player who is not connected, and the friends file left by
// a disconnected player removed on leaving.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Engine/EngFile.h"
#include "Engine/Render/EngTexture.h"
#include "Game/UserClass.h"
#include "MainRoadFixture.h"
#include "Screens/FriendsCC.h"

namespace {

using screentest::MainRoadTest;

TEST(FriendsUnlockDate, DaysUntilTheUnlockDate) {
    struct Case {
        EngMiscDate today;
        int month, day, days;
    } cases[] = {
        {{2026, 12, 14}, 1, 'c', 18},   // 'c' in December: 1 January next year
        {{2026, 12, 31}, 1, 'c', 1},
        {{2026, 5, 10}, 6, 'c', 22},    // 'c' otherwise: the first of that month
        {{2026, 5, 10}, 5, 10, 0},      // today
        {{2026, 5, 10}, 3, 2, 0},       // past
        {{2026, 5, 10}, 1, 'c', 0},     // the first of a month gone by
        {{2028, 2, 27}, 3, 1, 3},       // over a leap day
        {{2026, 5, 10}, 0, 5, 0},       // no month: no date
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.days, FriendsDaysUntilUnlock(c.today, c.month, c.day))
            << c.today.year << "-" << (int)c.today.month << "-" << (int)c.today.day << " to " << c.month << "/"
            << c.day;
}

class FriendsScreenTest : public MainRoadTest {
protected:
    FriendsCC* Friends() { return Screens()->GetControllerAs<FriendsCC>(SCREEN_FRIENDS); }
    MWinButton* FriendsControl(const char* id) { return Control("Friends", id); }
    void Open() {
        Mwin()->GotoScreen(SCREEN_FRIENDS);
        ASSERT_EQ(SCREEN_FRIENDS, Mwin()->GetCurrentScreen());
        Mwin()->PopupTurnOff();  // the once-a-run invitation
    }
    bool Listed(const char* code) { return Gen()->DoesFullGameGameCodeExistInCurrentGamesList(code); }
};

TEST_F(FriendsScreenTest, DateUnlockListsTriPeaksAndGoesBack) {
    ASSERT_FALSE(Listed("TRPE"));
    Info().friends_new_mark = -1;
    Open();
    EXPECT_EQ(0, Info().friends_new_mark);
    EXPECT_STREQ("Unlock Tri-Peaks!", FriendsControl("Unlock")->GetTextP());
    // Not connected: only Connect of the account's controls is usable.
    EXPECT_STREQ("not connected", FriendsControl("FbAccount")->GetTextP());
    EXPECT_TRUE(FriendsControl("FbConnect")->IsEnabled());
    for (const char* id : {"FbFriendsShow", "FbFriendsInfo", "FbInvite", "FbNumFriendsLabel"})
        EXPECT_FALSE(FriendsControl(id)->IsEnabled()) << id;

    // An unlock date that has come.
    EngMiscDate today;
    EngMiscGetTodaysDate(&today);
    Info().friends_unlock = today.month;
    Info().friends_unlock_day = 1;
    Use(Friends(), FriendsControl("Unlock"));
    EXPECT_EQ(1, Info().extra_unlocked);
    EXPECT_TRUE(Listed("TRPE"));
    EXPECT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
    ASSERT_TRUE(Mwin()->PopupIsOn());
    Mwin()->PopupTurnOff();

    Open();
    EXPECT_STREQ("Spread the word!", FriendsControl("Unlock")->GetTextP());
    Use(Friends(), FriendsControl("Unlock"));
    EXPECT_EQ(SCREEN_RECOMMEND, Mwin()->GetCurrentScreen());
}

TEST_F(FriendsScreenTest, LockedWithoutFacebookAsksStepByStep) {
    Open();
    Use(Friends(), FriendsControl("Unlock"));
    ASSERT_TRUE(Mwin()->PopupIsOn());  // OK / "I don't use Facebook"
    EXPECT_EQ(0, Info().extra_unlocked);
    Mwin()->PopupTurnOff();
    Friends()->Unlock2CB(0);
    ASSERT_TRUE(Mwin()->PopupIsOn());
    Mwin()->PopupTurnOff();
    Friends()->Unlock3CB(0);  // "No, not for me": the e-mail offer
    ASSERT_TRUE(Mwin()->PopupIsOn());
    Mwin()->PopupTurnOff();
    Friends()->Unlock4CB(1);
    EXPECT_EQ(SCREEN_RECOMMEND, Mwin()->GetCurrentScreen());
    EXPECT_FALSE(Listed("TRPE"));
}

TEST_F(FriendsScreenTest, LeavingWhileDisconnectedDeletesTheFriendsFile) {
    char path[USER_FILE_NAME_SIZE];
    ASSERT_NE(nullptr, UserGetFileName(path, Info().name, USER_FILE_FRIENDS));
    FILE* f = fopen(path, "w");
    ASSERT_NE(nullptr, f);
    fputs("old", f);
    fclose(f);
    Open();
    Use(Friends(), FriendsControl("Back"));
    EXPECT_FALSE(EngFileExists(path));
    EXPECT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
    EXPECT_EQ(0, Friends()->IsUserSetup());
    EXPECT_STREQ("", Friends()->GetUsersFacebookId());
    EXPECT_EQ(0, Friends()->IsIdUsersOrUsersFriends("12345"));
}

// The logo's quarter of the screen's picture is opaque to its corners, so
// the black control it is shown on does not show around it.
TEST(FriendsLogoTest, TheLogoCoversItsWholeSquare) {
    const std::string file = vtest::ResourcesDir() + "/Facebook.png";
    int w = 0, h = 0, ch = 0;
    unsigned char* px = SOIL_load_OGL_texture_to_memory(file.c_str(), 4, 0, &w, &h, &ch, 4096);
    ASSERT_NE(nullptr, px);
    int clear = 0;
    for (int y = 0; y < h / 2; y++)
        for (int x = 0; x < w / 2; x++) clear += px[((size_t)y * w + x) * 4 + 3] < 255;
    free(px);
    EXPECT_EQ(0, clear);
}

}  // namespace
