// Limits per player as well as per address: many players share one address
// behind a proxy or a shared connection, and each keeps a budget of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>
#include <string>

#include "LogCapture.h"
#include "Online/CurlInterface.h"
#include "Online/OnlineTestSupport.h"
#include "HttpProbe.h"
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

// A flood of friend-list requests, each naming a new player, from many
// addresses at once beside a good client: each address is held to exactly
// its budget, and every list the good client asks for meanwhile is served.
TEST_F(PlayerLimits, AFloodOfNewPlayersHoldsEachAddressToItsBudget)
{
    ServerConfig c = TestConfig();
    c.requests_per_minute_per_address = 5;
    RunningServer s(c);
    enum { ADDRESSES = 40, EACH = 8 };
    std::atomic<int> answered[ADDRESSES] = {}, refused[ADDRESSES] = {};
    std::vector<std::thread> flood;
    for (int a = 0; a < ADDRESSES; ++a)
        flood.emplace_back([&, a] {
            for (int i = 0; i < EACH; ++i) {
                std::string body = HttpBody(HttpGet(s.port,
                                                    "/cgi-bin/common/fb/FbListGetUsersValues.cgi?pl=L&pg=VELL&v=100&id=" +
                                                        std::to_string(a * 1000 + i),
                                                    Loopback(10 + a)));
                (body == " Y X\n" ? answered : refused)[a]++;
            }
        });
    for (int i = 0; i < 4; ++i) EXPECT_EQ("Y \n*\n", s.List(0)) << i;
    for (std::thread& t : flood) t.join();
    for (int a = 0; a < ADDRESSES; ++a) {
        EXPECT_EQ(5, answered[a].load()) << a;
        EXPECT_EQ(EACH - 5, refused[a].load()) << a;
    }
    EXPECT_NE("", s.LogLine("FbListGetUsersValues.cgi 200 127.0.0.10 X: over the limit: friends"));
}

}  // namespace
