// The recommendation outbox sent through an SMTP relay: a local SMTP sink
// (aiosmtpd keeping each mail in a maildir) on 127.0.0.1 receives what the
// game's recommendation put in the outbox; a relay that is down gets the
// mail again after the wait, and a mail is given up after its attempts.
#include <gtest/gtest.h>

#include <poll.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Online/CurlInterface.h"
#include "Online/OnlineTestSupport.h"
#include "Online/Recommend.h"
#include "PureFtpd.h"
#include "RunningServer.h"
#include "Server/ServerMail.h"

namespace {

const char kPython[] = "/usr/bin/python3";
// aiosmtpd serving the listening socket it is given as its standard input,
// every mail a file in the maildir named.
const char kSinkProgram[] = R"(
import asyncio, socket, sys
from aiosmtpd.handlers import Mailbox
from aiosmtpd.smtp import SMTP
loop = asyncio.new_event_loop()
asyncio.set_event_loop(loop)
handler = Mailbox(sys.argv[1])
loop.run_until_complete(loop.create_server(lambda: SMTP(handler), sock=socket.socket(fileno=0)))
loop.run_forever()
)";

// aiosmtpd on a port of 127.0.0.1 the test holds, every mail a file in its
// maildir. While it is stopped the port refuses connections and no other
// program can take it.
struct SmtpSink {
    explicit SmtpSink(vtest::UnusedPort& port) : port(port) {}
    ~SmtpSink() { Stop(); }
    static bool Available()
    {
        pid_t pid = Spawn({kPython, "-c", "import aiosmtpd.handlers"}, -1);
        return pid > 0 && Wait(pid) == 0;
    }
    // True once it greets a client.
    bool Start()
    {
        const int listening = port.Listen();
        if (listening < 0) return false;
        pid = Spawn({kPython, "-c", kSinkProgram, dir.File("maildir")}, listening);
        return pid > 0 && Greets();
    }
    void Stop()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            Wait(pid);
            pid = -1;
        }
        port.StopListening();
    }
    bool Greets() const
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port.Port()));
        char greeting[4] = "";
        pollfd ready{fd, POLLIN, 0};
        const bool greets = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 &&
                            poll(&ready, 1, 10000) == 1 && recv(fd, greeting, 3, MSG_WAITALL) == 3 &&
                            std::string(greeting) == "220";
        close(fd);
        return greets;
    }
    std::vector<std::string> Mails() const
    {
        std::vector<std::string> mails;
        std::error_code ec;
        for (const auto& f : std::filesystem::directory_iterator(dir.File("maildir") + "/new", ec)) {
            std::ifstream in(f.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            mails.push_back(text.str());
        }
        return mails;
    }

    vtest::TempDir dir;
    vtest::UnusedPort& port;
    pid_t pid = -1;
};

class MailRelay : public ::testing::Test {
protected:
    void SetUp() override
    {
        VTEST_REQUIRE_SERVICE(SmtpSink::Available(), "needs python3-aiosmtpd");
        ASSERT_TRUE(CurlInterface_InitCurl());
        config = TestConfig();
        config.recommend_key = "RecKeyTest_1";
        config.smtp_relay = "smtp://127.0.0.1:" + std::to_string(relay.Port());
        config.smtp_from = "games@brackwen.example";
        config.smtp_reply_to = "players@brackwen.example";
        config.smtp_retry_seconds = 60;
        config.smtp_attempts = 3;
    }
    void TearDown() override { CurlInterface_ExitCurl(); }

    // Recommends the game through the game's own client and the server.
    void Recommend(RunningServer& server, const char* sender, const char* address, const char* name)
    {
        onlinetest::Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.port)},
                                       {"RecommendBlowfishKey", config.recommend_key}});
        ASSERT_EQ(1, RecommendSetupGame(0));
        ASSERT_EQ(1, RecommendSend(sender, address, nullptr, name));
    }
    ServerClock Clock()
    {
        ServerClock c;
        c.today = [](int* y, int* m, int* d) { *y = 2026, *m = 12, *d = 14; };
        c.seconds = [this] { return now; };
        return c;
    }

    vtest::UnusedPort relay;
    ServerConfig config;
    double now = 5000;
};

// A mail as it goes to the relay: dated, with its own message id in the
// sender's domain, the character set declared, the sender and the reply
// address of the settings (no Reply-To without one), every line ended by
// CR LF.
TEST(MailMessage, HeadersAndLinesOfAMail)
{
    const long long when = 1765713600;  // Sunday 14 December 2025, 12:00 UTC
    const std::string m = ServerMailMessage("games@brackwen.net", "players@brackwen.net", "aoife@example.ie",
                                            "Great Game", "Aoife,\n\nHave a look", 42, when);
    EXPECT_EQ("Date: Sun, 14 Dec 2025 12:00:00 +0000\r\nFrom: games@brackwen.net\r\n"
              "Reply-To: players@brackwen.net\r\nTo: aoife@example.ie\r\nSubject: Great Game\r\n"
              "Message-ID: <42.1765713600@brackwen.net>\r\nMIME-Version: 1.0\r\n"
              "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
              "Aoife,\r\n\r\nHave a look\r\n",
              m);
    const std::string no_reply = ServerMailMessage("games@brackwen.net", "", "aoife@example.ie", "Great Game", "x",
                                                   42, when);
    EXPECT_EQ(std::string::npos, no_reply.find("Reply-To"));
}

TEST_F(MailRelay, TheOutboxReachesTheRelayFromTheServersOwnText)
{
    SmtpSink sink(relay);
    ASSERT_TRUE(sink.Start());
    RunningServer server(config);
    Recommend(server, "J\xfcrgen", "aoife@example.ie", "Aoife Byrne");
    Recommend(server, "Bo", "lee@example.com", "");
    ASSERT_EQ(2, server.store->CountMail());

    ServerMailer mailer(server.config, server.store.get(), Clock());
    EXPECT_EQ(2, mailer.SendDue());
    EXPECT_EQ(0, server.store->CountMail());
    EXPECT_EQ(0, mailer.SendDue());
    std::vector<std::string> mails = sink.Mails();
    ASSERT_EQ(2u, mails.size());
    const std::string& to_aoife = mails[0].find("aoife@") != std::string::npos ? mails[0] : mails[1];
    for (const char* part : {"From: games@brackwen.example", "Reply-To: players@brackwen.example",
                             "To: aoife@example.ie", "Subject: Great Game", "X-RcptTo: aoife@example.ie",
                             "Content-Type: text/plain; charset=UTF-8",
                             "Have a look at this solitaire game - it's pretty cool...\n\nJ\xc3\xbcrgen\n"})
        EXPECT_NE(std::string::npos, to_aoife.find(part)) << part << "\n" << to_aoife;
}

TEST_F(MailRelay, ARelayThatIsDownGetsTheMailAgainAfterTheWaitAndAtLastItIsGivenUp)
{
    RunningServer server(config);
    Recommend(server, "Bo", "aoife@example.ie", "Aoife");
    ServerMailer mailer(server.config, server.store.get(), Clock());
    EXPECT_EQ(0, mailer.SendDue());  // nobody listens
    EXPECT_EQ(1, server.store->CountMail());

    SmtpSink sink(relay);
    ASSERT_TRUE(sink.Start());
    now += 59;
    EXPECT_EQ(0, mailer.SendDue());  // its wait is not over
    now += 1;
    EXPECT_EQ(1, mailer.SendDue());
    EXPECT_EQ(1u, sink.Mails().size());
    EXPECT_EQ(0, server.store->CountMail());

    // Three failures, the waits doubling between them, and the mail is gone.
    sink.Stop();
    Recommend(server, "Bo", "lee@example.com", "Lee");
    EXPECT_EQ(0, mailer.SendDue());
    now += 60;
    EXPECT_EQ(0, mailer.SendDue());
    now += 119;
    EXPECT_EQ(0, mailer.SendDue());
    EXPECT_EQ(1, server.store->CountMail());  // not tried yet: the second wait is 120 s
    now += 1;
    EXPECT_EQ(0, mailer.SendDue());
    EXPECT_EQ(0, server.store->CountMail());
}

}  // namespace
