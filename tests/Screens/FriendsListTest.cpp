// The connected-friends list: the table's rows for each filter, the game
// each friend runs, and the filter choice rebuilding the table.
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinTabPanel.h"
#include "Engine/MWin/MWinWindow.h"
#include "Online/Facebook.h"
#include "Screens/FriendsList.h"
#include "ScreensTestSupport.h"

namespace {

// Each test starts from four friends loaded from a small file and handed to the list screen. The
// first number of a FRIEND line is compared with the filter, the second holds the bits that name
// the game.
class FriendsListTest : public screentest::GameScreensTest {
protected:
    void SetUp() override
    {
        GameScreensTest::SetUp();
        vtest::WriteFile(dir.File("f.fbl"),
                         "USER_ID: 1\nUSER_NAME: Bo\nNUM_FRIENDS: 4\nFRIEND: 2 769 0 #11 #Ann\n"
                         "FRIEND: 1 15 0 #12 #Cy\nFRIEND: 0 256 0 #13 #Di\nFRIEND: 1 0 0 #14 #Ed\n");
        ASSERT_EQ(1, fb.LoadUserAndFriendsFromFile(dir.File("f.fbl").c_str(), 1));
        list = Screens()->GetControllerAs<FriendsListCC>(SCREEN_FRIENDS_LIST);
        ASSERT_NE(nullptr, list);
        // The friends are set before the screen starts, because entering it fills the table the
        // tests then read.
        list->SetFacebook(&fb);
        Screens()->StartScreen(SCREEN_FRIENDS_LIST, 1);
    }
    // Looked up on every call, so no pointer is kept across a rebuild; null if the control is
    // missing or is not a table.
    MWinTabPanel* Table() { return dynamic_cast<MWinTabPanel*>(list->GetWindow()->GetButtonFromID("Friends", 0)); }
    vtest::TempDir dir;
    Facebook fb{"VMYF", nullptr, 0};
    FriendsListCC* list = nullptr;
};

TEST_F(FriendsListTest, EachFilterListsItsFriendsWithTheirGame)
{
    ASSERT_NE(nullptr, Table());
    // "After You" at the start: only the friend who joined later.
    EXPECT_EQ(1, Table()->GetNumRows());
    // Row -1 asks for the column headings.
    EXPECT_STREQ("Name", list->FillFriendsListCB(-1, 0));
    EXPECT_STREQ("Game", list->FillFriendsListCB(-1, 1));
    EXPECT_STREQ("Ann", list->FillFriendsListCB(0, 0));
    // Ann's 769 is 0x0301, so both game bits are set.
    EXPECT_STREQ("Vellamy", list->FillFriendsListCB(0, 1));  // 0x0100 wins over 0x0200

    MWinButton* set = list->GetWindow()->GetButtonFromID("Set", 0);
    ASSERT_NE(nullptr, set);
    set->ChoiceSetSel(0, 1);
    // Filter 0 takes the friends whose first number is not 0: Ann (2), Cy (1) and Ed (1), but not
    // Di (0).
    EXPECT_EQ(0, list->filter);
    EXPECT_EQ(3, Table()->GetNumRows());
    EXPECT_STREQ("Cy", list->FillFriendsListCB(1, 0));
    // Cy's 15 is 0x000F, which has neither game bit.
    EXPECT_STREQ("?", list->FillFriendsListCB(1, 1));  // platform bits only
    EXPECT_STREQ("", list->FillFriendsListCB(2, 1));   // no list values
    EXPECT_STREQ("", list->FillFriendsListCB(9, 0));
}

TEST_F(FriendsListTest, NoFriendAfterThePlayerGivesAnEmptyTable)
{
    // Ann alone had a 2, so lowering it leaves nobody for the starting filter; SetupList is called
    // because changing the record does not rebuild the table.
    fb.GetFriend(0)->connected = 1;
    list->SetupList();
    EXPECT_EQ(0, Table()->GetNumRows());
    EXPECT_STREQ("Name", list->FillFriendsListCB(-1, 0));
    // With no rows at all the answer is null, unlike the empty text for a row past the end of a
    // filled table.
    EXPECT_EQ(nullptr, list->FillFriendsListCB(0, 0));
}

}  // namespace
