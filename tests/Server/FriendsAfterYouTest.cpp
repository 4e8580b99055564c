// Two friends who connect their games to the social network one after the
// other, against the maker's real server: only the one who connected second
// counts as connected after the other. The Friends screen of the player
// ("Ann") shows it in "%d  (%d)", and its Unlock opens Tri-Peaks only when her
// friend ("Bo", another player's game) connected after her.
#include <gtest/gtest.h>

#include "Game/UserClass.h"
#include "Online/CurlInterface.h"
#include "Online/Facebook.h"
#include "Online/OnlineTestSupport.h"
#include "RunningServer.h"
#include "Screens/FriendsCC.h"
#include "Screens/MainRoadFixture.h"

namespace {

// The friends file a log-in leaves: the player's account and one friend.
std::string FriendsFile(const char* id, const char* name, const char* friend_id, const char* friend_name)
{
    return std::string("USER_ID: ") + id + "\nUSER_NAME: " + name + "\nNUM_FRIENDS: 1\nFRIEND: 0 0 0 #" + friend_id +
           " #" + friend_name + "\n";
}

class FriendsAfterYouTest : public screentest::MainRoadTest {
protected:
    void SetUp() override
    {
        MainRoadTest::SetUp();
        ASSERT_TRUE(CurlInterface_InitCurl());
        settings = std::make_unique<onlinetest::Settings>(
            std::map<std::string, std::string>{{"ServerAddress", "http://127.0.0.1:" + std::to_string(maker.port)}});
        // Ann's game loads her again as the program does, with the friends
        // file her log-in left.
        char path[USER_FILE_NAME_SIZE];
        ASSERT_NE(nullptr, UserGetFileName(path, "Ann", USER_FILE_FRIENDS));
        vtest::WriteFile(path, FriendsFile("11", "Ann Ames", "12", "Bo Byrne"));
        ASSERT_EQ(1, game->GetUser()->Load("Ann", 0, nullptr, 0));
        Mwin()->GotoScreen(SCREEN_MAIN);
        ASSERT_NE(nullptr, Friends());
        ASSERT_EQ(1, Friends()->IsUserSetup());
        // Bo's game, on the same machine for the test.
        vtest::WriteFile(dir.File("bo.fbl"), FriendsFile("12", "Bo Byrne", "11", "Ann Ames"));
        ASSERT_EQ(1, bo.LoadUserAndFriendsFromFile(dir.File("bo.fbl").c_str(), 1));
    }
    void TearDown() override
    {
        settings.reset();
        CurlInterface_ExitCurl();
        MainRoadTest::TearDown();
    }
    FriendsCC* Friends() { return Screens()->GetControllerAs<FriendsCC>(SCREEN_FRIENDS); }
    // Ann's game adds her to the maker's list as a log-in does.
    void AnnConnects(EngUInt16 v2 = 0) { ASSERT_EQ(1, Friends()->GetFacebook()->AddUserToOnlineList(0, v2)); }
    void BoConnects() { ASSERT_EQ(1, bo.AddUserToOnlineList(0, 0)); }
    // Opens Ann's Friends screen, which asks the server about her friends
    // once the program has run for more than five seconds.
    std::string OpenFriends()
    {
        screentest::ManualClock::Now() += 10;
        EngMainUpdateCurrentTime();
        Mwin()->GotoScreen(SCREEN_FRIENDS);
        EXPECT_EQ(SCREEN_FRIENDS, Mwin()->GetCurrentScreen());
        Mwin()->PopupTurnOff();  // the once-a-run invitation
        MWinButton* shown = Control("Friends", "FbNumFriends");
        return shown && shown->GetTextP() ? shown->GetTextP() : "";
    }

    RunningServer maker{TestConfig()};
    std::unique_ptr<onlinetest::Settings> settings;
    vtest::TempDir dir;
    Facebook bo{"VMYF", nullptr, 0};
};

TEST_F(FriendsAfterYouTest, AFriendWhoConnectedLaterUnlocksTriPeaks)
{
    AnnConnects();
    BoConnects();
    EXPECT_EQ("1  (1)", OpenFriends());
    Use(Friends(), Control("Friends", "Unlock"));
    EXPECT_EQ(1, Info().extra_unlocked);
    EXPECT_TRUE(Gen()->DoesFullGameGameCodeExistInCurrentGamesList("TRPE"));
    // Bo's game sees Ann as connected, before him.
    ASSERT_EQ(1, bo.GetFriendsInOnlineList(0));
    EXPECT_EQ(1, bo.GetFriend(0)->connected);
    EXPECT_EQ(0, bo.HaveAnyFriendsConnectedAfterUser());
}

TEST_F(FriendsAfterYouTest, AFriendWhoConnectedEarlierLeavesTriPeaksLocked)
{
    BoConnects();
    AnnConnects();
    // Connecting again (another log-in, with other values) keeps her place
    // after Bo.
    AnnConnects(5);
    EXPECT_EQ("1  (0)", OpenFriends());
    Use(Friends(), Control("Friends", "Unlock"));
    EXPECT_EQ(0, Info().extra_unlocked);
    EXPECT_FALSE(Gen()->DoesFullGameGameCodeExistInCurrentGamesList("TRPE"));
    ASSERT_EQ(1, bo.GetFriendsInOnlineList(0));
    EXPECT_EQ(2, bo.GetFriend(0)->connected);
}

}  // namespace
