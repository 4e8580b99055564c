// The score object's world part: the set number of a solitaire and speed,
// a chosen-number entry never sent, and a taken submission that drops the
// cached world tables of every range while the player's range stays.
#include <cstring>
#include <string>

#include "Engine/EngFile.h"
#include "Online/CurlInterface.h"
#include "Online/LoopbackHttp.h"
#include "Online/OnlineTestSupport.h"
#include "Online/ScoresMain.h"
#include "Game/Score.h"
#include "PlayingFixture.h"

namespace {

using gametest::PlayingFixture;

class ScoreWorldTest : public PlayingFixture {
protected:
    void SetUp() override
    {
        PlayingFixture::SetUp();
        ASSERT_TRUE(CurlInterface_InitCurl());
    }
    void TearDown() override
    {
        CurlInterface_ExitCurl();
        PlayingFixture::TearDown();
    }
    Score* S() { return game->GetScore(); }
};

TEST_F(ScoreWorldTest, KlondikesSetNumberAtEachSpeed)
{
    SelectGame("KLON");
    EXPECT_EQ(625078u, S()->WorldGetSetNumFromCurrentGame(1));
    User()->info.game_speed = 0;
    EXPECT_EQ(625079u, S()->WorldGetSetNumFromCurrentGame(0));
    User()->info.game_speed = 1;
    EXPECT_EQ(2625079u, S()->WorldGetSetNumFromCurrentGame(0));
}

TEST_F(ScoreWorldTest, AChosenNumberEntryIsNeverSent)
{
    LoopbackHttp server(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, " A \n"));
    onlinetest::Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.Port())}});
    ScoresScore e = onlinetest::Entry(900);
    e.chosen_number = 1;
    S()->SubmitScore(&e);
    EXPECT_EQ(0, server.Requests());
}

// A score taken, updated, or found already there (the answer to a score
// sent again after its first answer was lost) drops the cached tables; one
// too low keeps them.
TEST_F(ScoreWorldTest, ATakenSubmissionDropsEveryRangesCache)
{
    const struct {
        const char* answer;
        bool dropped;
    } cases[] = {{" A \n", true}, {" C \n", true}, {" D \n", true}, {" B 5000\n", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        LoopbackHttp server(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, c.answer));
        onlinetest::Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.Port())}});
        User()->info.scores_range = 2;
        std::string files[4];
        for (EngUInt8 range = 0; range < 4; range++) {
            ScoresMain t(SCORES_PROGRAM_GAME, 600, 100, S()->WorldGetSetNumFromCurrentGame(0), (ScoresRange)range,
                         nullptr, 0, 60);
            files[range] = t.GetCacheFilename();
            ASSERT_TRUE(vtest::WriteFile(files[range], "cached"));
        }
        static int told = 0;
        told = 0;
        S()->WorldSetScreenHooks(nullptr, [](char ok) { told += ok; });
        ScoresScore e = onlinetest::Entry(900);
        S()->SubmitScore(&e);
        EXPECT_EQ(1, server.Requests());
        EXPECT_EQ(c.dropped ? 1 : 0, told);
        for (const std::string& f : files) EXPECT_EQ(!c.dropped, EngFileExists(f.c_str())) << f;
        EXPECT_EQ(2, User()->info.scores_range);
        S()->WorldSetScreenHooks(nullptr, nullptr);
    }
}

}  // namespace
