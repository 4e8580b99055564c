// Limits per player as well as per address: many players share one address
// behind a proxy or a shared connection, and each keeps a budget of its own.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "LogCapture.h"
#include "Online/CurlInterface.h"
#include "Online/OnlineTestSupport.h"
#include "RunningServer.h"

namespace {

class PlayerLimits : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CurlInterface_InitCurl()); }
    void TearDown() override { CurlInterface_ExitCurl(); }
    vtest::LogCapture log;
};

TEST_F(PlayerLimits, OnePlayerUsesUpOnlyItsOwnBudget)
{
    ServerConfig c = TestConfig();
    c.requests_per_minute_per_address = 100;
    c.requests_per_minute_per_player = 2;
    c.submissions_per_minute_per_address = 100;
    c.submissions_per_minute_per_player = 2;
    RunningServer s(c);

    const std::string friends = "/cgi-bin/common/fb/FbListAdd.cgi?pl=L&pg=VELL&v=100&v1=257&v2=0&id=";
    EXPECT_EQ(" Y A\n", s.Get(friends + "11"));
    EXPECT_EQ(" Y S\n", s.Get(friends + "11"));
    EXPECT_EQ(" X \n", s.Get(friends + "11"));
    EXPECT_EQ(" Y A\n", s.Get(friends + "12"));  // another player, the same address
    EXPECT_EQ(" Y A\n", s.Get("/cgi-bin/common/fb/FbListAdd.cgi?pl=L&pg=OTHR&v=100&v1=1&v2=0&id=11"));

    ScoresScore bo = onlinetest::Entry(100), ann = onlinetest::Entry(100);
    strcpy(ann.name, "Ann");
    for (const char* code : {"KLON", "FRCE"}) EXPECT_EQ(" A \n", s.Submit(bo, ScoresCodecSetNumber(code, 0, false)));
    EXPECT_EQ(" X \n", s.Submit(bo, ScoresCodecSetNumber("SPID", 0, false)));
    EXPECT_EQ(" A \n", s.Submit(ann, ScoresCodecSetNumber("SPID", 0, false)));
}

}  // namespace
