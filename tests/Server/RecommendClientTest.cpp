// Recommending the game through the real server: each valid address puts
// one mail in the server's outbox; what the server refuses counts as not sent.
#include <gtest/gtest.h>

#include "Online/CurlInterface.h"
#include "Online/OnlineTestSupport.h"
#include "Online/Recommend.h"
#include "RunningServer.h"

namespace {

TEST(RecommendClient, MailsReachTheServersOutbox)
{
    ASSERT_TRUE(CurlInterface_InitCurl());
    ServerConfig config = TestConfig();
    config.recommend_key = "RecKeyTest_1";
    RunningServer server(config);
    onlinetest::Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.port)},
                                   {"RecommendBlowfishKey", config.recommend_key}});
    ASSERT_EQ(1, RecommendSetupGame(0));
    EXPECT_EQ(0, RecommendSetupGame(1));
    EXPECT_EQ(1, RecommendSend("Bo", "aoife@example.ie", "Aoife", "Aoife Byrne"));
    EXPECT_EQ(1, RecommendSend("Bo", "lee@example.com", nullptr, nullptr));
    EXPECT_EQ(2, server.store->CountMail());
    EXPECT_EQ(1, RecommendWereSomeSent());

    // Refused before sending, or by the server (a wrong key).
    EXPECT_EQ(0, RecommendSend("Bo", "not an address", nullptr, nullptr));
    onlinetest::Settings wrong_key({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.port)},
                                    {"RecommendBlowfishKey", std::string("SomeOtherKey")}});
    EXPECT_EQ(0, RecommendSend("Bo", "lee@example.com", nullptr, nullptr));
    EXPECT_EQ(2, server.store->CountMail());

    // The greeting is there only with a first name.
    EXPECT_EQ(0u, RecommendBody("Aoife").find("Aoife,\n\nHave a look"));
    EXPECT_EQ(0u, RecommendBody(nullptr).find("Have a look"));
    CurlInterface_ExitCurl();
}

}  // namespace
