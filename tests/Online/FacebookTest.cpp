// The social-network client without the network: the Graph page as the
// client reads it, the maker's list replies judged, and the friends file.
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "OnlineTestSupport.h"
#include "Online/Facebook.h"

namespace {

using onlinetest::Messages;

// Both arguments are pasted in unescaped, so a caller that wants a quote or an accented letter has
// to pass the JSON escape itself.
std::string Friend(const std::string& name, const std::string& id)
{
    return "{\"name\":\"" + name + "\",\"id\":\"" + id + "\"}";
}

// Only the account id and the friends vary; the names stay fixed, so a test can change the account
// and nothing else. The JSON sits inside a pre element, so the client has to find it in the
// markup.
std::string Graph(const std::string& friends, const std::string& id = "1001")
{
    return "<html><head></head><body><pre>{\"id\":\"" + id +
           "\",\"name\":\"Bo Byrne\",\"first_name\":\"Bo\",\"last_name\":\"Byrne\",\"friends\":{\"data\":[" + friends +
           "],\"paging\":{}}}</pre></body></html>";
}

class FacebookTest : public ::testing::Test {
protected:
    vtest::LogCapture log;
    Messages messages;
    // Declared after messages because its initialiser takes the toolkit from there. Members are
    // built in this order and destroyed in reverse, so the toolkit outlives fb.
    Facebook fb{"VMYF", messages.Toolkit(), 0};
};

TEST_F(FacebookTest, TheGraphPageGivesThePlayerAndFriends)
{
    // A page without the JSON counts as still loading, and the same object can take the real page
    // afterwards.
    EXPECT_EQ(FB_TICK_BUSY, fb.ProcessUpdatingHtml("<html><body>loading</body></html>"));
    // Four entries go in and three come out: the one without an id is dropped, and the id wrapped
    // in a link is reduced to its text, 13.
    std::string friends = Friend("Ren\\u00e9e O\\u2019Neill", "11") + "," + Friend("Plain", "12") + "," +
                          "{\"name\":\"No Id\"}," + "{\"name\":\"Linked\",\"id\":\"<a href=\\\"x\\\">13</a>\"}";
    ASSERT_EQ(FB_TICK_UPDATED, fb.ProcessUpdatingHtml(Graph(friends).c_str()));
    EXPECT_STREQ("1001", fb.GetUserId());
    EXPECT_STREQ("Bo Byrne", fb.GetUserName(1));
    EXPECT_STREQ("Bo", fb.GetFirstName());
    EXPECT_STREQ("Byrne", fb.GetLastName());
    ASSERT_EQ(3, fb.GetNumFriends());
    // U+00E9 becomes the single byte E9, while U+2019 does not fit in one byte and becomes a
    // question mark. The literal is split after \xe9 because the following e is a hex digit and
    // would be read as part of the escape.
    EXPECT_STREQ("Ren\xe9" "e O?Neill", fb.GetFriend(0)->name);
    EXPECT_STREQ("12", fb.GetFriend(1)->id);
    EXPECT_STREQ("13", fb.GetFriend(2)->id);
    // The result is an index into the friends, not an id, and -1 stands for no match.
    EXPECT_EQ(2, fb.GetFriendNumFromID("13"));
    EXPECT_EQ(-1, fb.GetFriendNumFromID("99"));

    // Another account logged in: nothing changes.
    EXPECT_EQ(FB_TICK_NOT_THE_PLAYER, fb.ProcessUpdatingHtml(Graph("", "2002").c_str()));
    EXPECT_STREQ("1001", fb.GetUserId());
    EXPECT_TRUE(messages.Contains("The Facebook account logged in is not yours."));

    // An error object gives FAILED rather than BUSY, so a caller does not go on waiting for a page
    // that will not come.
    EXPECT_EQ(FB_TICK_FAILED, fb.ProcessUpdatingHtml("{\"error\":{\"type\":\"OAuthException\"}}"));
}

TEST_F(FacebookTest, AtMostThreeHundredFriendsAreKept)
{
    std::string friends;
    for (int i = 0; i < 320; i++) friends += (i ? "," : "") + Friend("F" + std::to_string(i), std::to_string(5000 + i));
    ASSERT_EQ(FB_TICK_UPDATED, fb.ProcessUpdatingHtml(Graph(friends).c_str()));
    EXPECT_EQ(FB_MAX_FRIENDS, fb.GetNumFriends());
    // The first 300 stay and the tail is dropped: index 299 holds 5000 + 299 = 5299.
    EXPECT_STREQ("5299", fb.GetFriend(299)->id);
}

TEST_F(FacebookTest, RepliesOfTheMakersListsAreJudged)
{
    // A row gives the reader's result and reply, then the expected return value and a part of the
    // message, written as title|text. An empty shown means that no message may appear.
    struct Case {
        char result;
        const char* reply;
        char bad;
        const char* shown;
    } cases[] = {
        {1, " Y V 257 0\n", 0, ""},
        {1, " Y X", 1, "Sorry|Unknown problem occurred."},
        {1, " X \n", 1, "Sorry|An error occurred."},
        {0, "", 1, "Could not connect to the internet."},
        {-1, " Y 1\n", 1, "Problem encountered communicating"},
        {1, " V 100 100\n", 1, "[V SAME 100]"},
        {1, " V 100 99\n", 1, "[GV100 != CGV99]"},
        {1, " V 101 100\n", 1, "This game is out of date"},
        {1, " V 99 100\n", 1, "[V100 > V99]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        messages.Clear();
        char reply[64], error[128] = "";
        snprintf(reply, sizeof(reply), "%s", c.reply);
        // A result of 0 or -1 decides the message before the reply counts: " Y 1" is still bad
        // with -1. A V reply is bad for each pair of numbers tried, equal ones included, and the
        // pair only selects the text.
        EXPECT_EQ(c.bad, fb.CheckForWebResultError(c.result, static_cast<EngUInt32>(strlen(reply)), reply, error));
        if (c.shown[0]) EXPECT_TRUE(messages.Contains(c.shown));
        else EXPECT_TRUE(messages.All().empty());
    }
}

TEST_F(FacebookTest, TheFriendsFileKeepsWhatItCanRead)
{
    vtest::TempDir dir;
    const std::string file = dir.File("Bo.fbl");
    // No account has been read yet, so there is nothing to save and the call reports 0.
    EXPECT_EQ(0, fb.SaveUserAndFriendsToFile(file.c_str(), 1));
    ASSERT_EQ(FB_TICK_UPDATED, fb.ProcessUpdatingHtml(Graph(Friend("Ann", "11") + "," + Friend("Cy", "12")).c_str()));
    // These two fields become the first two numbers of Ann's FRIEND line, 2 and 257.
    fb.GetFriend(0)->connected = 2;
    fb.GetFriend(0)->v1 = 257;
    ASSERT_EQ(1, fb.SaveUserAndFriendsToFile(file.c_str(), 1));
    EXPECT_EQ("USER_ID: 1001\nUSER_NAME: Bo Byrne\nUSER_FIRST_NAME: Bo\nUSER_LAST_NAME: Byrne\nNUM_FRIENDS: 2\n"
              "FRIEND: 2 257 0 #11 #Ann\nFRIEND: 0 0 0 #12 #Cy\n",
              vtest::ReadFile(file));

    Facebook other("VMYF", nullptr, 0);
    ASSERT_EQ(1, other.LoadUserAndFriendsFromFile(file.c_str(), 1));
    EXPECT_STREQ("Bo Byrne", other.GetUserName(1));
    ASSERT_EQ(2, other.GetNumFriends());
    // Cy was saved with connected 0, so only Ann counts, and index 0 below runs over the connected
    // friends alone.
    EXPECT_EQ(1, other.GetNumConnectedFriendsAfterUser());
    EXPECT_STREQ("Ann", other.GetConnectedFriendAfterUser(0)->name);

    // The load returns 1 in each row, and only the friends suffer. A broken line or an id of 21
    // digits is skipped and logged, while a negative first number is kept. A count of 0, or of
    // 301, one above the limit, leaves the FRIEND lines unused without a log entry.
    struct Case {
        const char* text;
        int friends;
        bool problem;
    } cases[] = {
        {"USER_ID: 7\nNUM_FRIENDS: 3\nFRIEND: 1 1 1 #1 #A\nFRIEND: broken\nFRIEND: -4 0 0 #2 #B C\n", 2, true},
        {"USER_ID: 7\nNUM_FRIENDS: 0\nFRIEND: 1 1 1 #1 #A\n", 0, false},
        {"USER_ID: 7\nNUM_FRIENDS: 301\nFRIEND: 1 1 1 #1 #A\n", 0, false},
        {"NUM_FRIENDS: 1\nFRIEND: 1 1 1 #123456789012345678901 #A\n", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        vtest::WriteFile(file, c.text);
        // Without this, a problem logged for an earlier row would still be found for the next one.
        log.Lines().clear();
        Facebook f("VMYF", nullptr, 0);
        ASSERT_EQ(1, f.LoadUserAndFriendsFromFile(file.c_str(), 1));
        EXPECT_EQ(c.friends, f.GetNumFriends());
        EXPECT_EQ(c.problem, log.Contains("Friends problem"));
    }
}

}  // namespace
