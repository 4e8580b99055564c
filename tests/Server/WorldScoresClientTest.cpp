// The game's world scores against the real server: a submission is stored
// and comes back in the next download of the table.
#include <gtest/gtest.h>

#include <cstring>

#include "Online/CurlInterface.h"
#include "Online/OnlineTestSupport.h"
#include "Online/ScoresMain.h"
#include "Online/ScoresSubmit.h"
#include "RunningServer.h"

namespace {

// A failed ASSERT ends the test at once, because later lines depend on it; a failed EXPECT is
// recorded and the test goes on.
TEST(WorldScoresClient, ASubmissionIsSeenInTheNextList)
{
    ASSERT_TRUE(CurlInterface_InitCurl());
    RunningServer server(TestConfig());
    onlinetest::Home home;
    onlinetest::Clock clock;
    onlinetest::Messages messages;
    // The address needs the running server's port, so the server is started before the settings
    // are built.
    onlinetest::Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.port)},
                                   {"ScoreBlowfishKey", std::string(kKey)}});
    ScoresScore e = onlinetest::Entry(3210);
    e.player_id = 77;
    strcpy(e.name, "Jo Ann");
    EngInt32 minimum = 0;
    EXPECT_EQ(SCORES_SUBMIT_SUBMITTED,
              ScoresSubmitScore(SCORES_PROGRAM_GAME, 600, 625079, &e, messages.Toolkit(), &minimum));
    EXPECT_TRUE(messages.Contains("Your score was submitted successfully!"));
    // Emptied so that the next text check can't be met by a message from the first submission.
    messages.Clear();
    // The same entry again: an equal score is refused, since a tie counts as already submitted.
    EXPECT_EQ(SCORES_SUBMIT_BETTER_EXISTS,
              ScoresSubmitScore(SCORES_PROGRAM_GAME, 600, 625079, &e, messages.Toolkit(), &minimum));
    EXPECT_TRUE(messages.Contains("You have already submitted as good a score or better."));

    ScoresMain table(SCORES_PROGRAM_GAME, 600, 100, 625079, SCORES_RANGE_WEEK, nullptr, 1, 60);
    ASSERT_EQ(1, table.Update());
    char r = 0;
    int status = 0;
    // Zero means the download is still running; r keeps the first other answer.
    onlinetest::WaitWhile([&] { return (r = table.IsUpdateFinished(&status, nullptr)) == 0; });
    ASSERT_EQ(1, r);
    // Two submissions but one row: the refused one added nothing. Row 0 must exist before it is
    // read below.
    ASSERT_EQ(1, table.GetNumScores());
    const ScoresScore* got = table.GetScore(0);
    EXPECT_EQ(3210, got->score);
    EXPECT_EQ(1234, got->time);
    EXPECT_EQ(77, got->player_id);
    EXPECT_STREQ("Jo Ann", got->name);
    EXPECT_STREQ("IE", got->country);
    EXPECT_EQ(SCORES_SUBMIT_PLATFORM, got->platform);
    CurlInterface_ExitCurl();
}

}  // namespace
