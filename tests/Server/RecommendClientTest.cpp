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

// The mail is the server's own text: the game's greeting and sentence, the
// sender's name and the links of the server's settings, whatever else the
// request carried. A name of the game's Latin-1 arrives in UTF-8.
TEST(RecommendClient, TheMailIsWrittenFromTheServersTextAndLinks)
{
    ASSERT_TRUE(CurlInterface_InitCurl());
    ServerConfig config = TestConfig();
    config.recommend_key = "RecKeyTest_1";
    config.recommend_links = {{"Linux Version:", "https://www.brackwen.net/linux/"},
                              {"HomePage:", "https://www.brackwen.net/solitaire"}};
    RunningServer server(config);
    onlinetest::Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.port)},
                                   {"RecommendBlowfishKey", config.recommend_key},
                                   {"WebSiteAddress", "https://elsewhere.example.org"}});
    ASSERT_EQ(1, RecommendSetupGame(0));
    const std::string links = "\n\nVellamy by Brackwen:\n\nLinux Version:\nhttps://www.brackwen.net/linux/\n\n"
                              "HomePage:\nhttps://www.brackwen.net/solitaire\n\n";
    const struct {
        const char* sender;
        const char* first_name;
        std::string body;
    } cases[] = {
        {"J\xfcrgen", "Aoife", "Aoife,\n\nHave a look at this solitaire game - it's pretty cool...\n\nJ\xc3\xbcrgen\n\n" + links},
        {"Bo", nullptr, "Have a look at this solitaire game - it's pretty cool...\n\nBo\n\n" + links},
        {"", "Lee", "Lee,\n\nHave a look at this solitaire game - it's pretty cool...\n\n" + links},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sender);
        ASSERT_EQ(1, RecommendSend(c.sender, "aoife@example.ie", c.first_name, "Aoife Byrne"));
        std::string error;
        std::vector<ServerStore::QueuedMail> mails = server.store->WaitingMail(10, &error);
        ASSERT_EQ(1u, mails.size()) << error;
        EXPECT_EQ("aoife@example.ie", mails[0].to);
        EXPECT_EQ("Great Game", mails[0].subject);
        EXPECT_EQ(c.body, mails[0].body);
        ASSERT_TRUE(server.store->RemoveMail(mails[0].id, &error));
    }
    CurlInterface_ExitCurl();
}

}  // namespace
