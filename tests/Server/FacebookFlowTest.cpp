// The social-network client's whole flow under the X server, with the
// network's log-in, Graph and dialog pages faked on 127.0.0.1 and the maker's
// real server for the friend lists and the invite pages: log-in, the player
// and friends read, the player registered, the friends who play found, and
// friends invited.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "Engine/EngString.h"
#include "Online/CurlInterface.h"
#include "Online/Facebook.h"
#include "Online/OnlineTestSupport.h"
#include "RunningServer.h"

namespace {

// The social network's pages as the client meets them.
struct FakeNetwork {
    FakeNetwork()
    {
        http.Get("/oauth/authorize", [this](const httplib::Request& req, httplib::Response& res) {
            authorize_query = req.get_param_value("client_id") + " " + req.get_param_value("redirect_uri");
            res.set_redirect(req.get_param_value("redirect_uri") + "#access_token=TOKEN42&expires_in=0");
        });
        http.Get("/connect/login_success.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body>ok</body></html>", "text/html");
        });
        http.Get("/me", [this](const httplib::Request& req, httplib::Response& res) {
            token_seen = req.get_param_value("access_token");
            res.set_content("{\"id\":\"1001\",\"name\":\"Bo Byrne\",\"first_name\":\"Bo\",\"last_name\":\"Byrne\","
                            "\"friends\":{\"data\":[{\"name\":\"Ann\",\"id\":\"11\"},{\"name\":\"Cy\",\"id\":\"12\"}]}}",
                            "text/plain");
        });
        // The invitation dialog: the player sends it, and it goes back to
        // the page the game's server named.
        http.Get("/dialog/apprequests", [this](const httplib::Request& req, httplib::Response& res) {
            dialog_query = req.get_param_value("app_id") + " " + req.get_param_value("redirect_uri");
            res.set_redirect(req.get_param_value("redirect_uri") + "?request=4242&to%5B0%5D=11&to%5B1%5D=12");
        });
        http.set_logger([](const httplib::Request&, const httplib::Response&) {});
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::yield();
    }
    ~FakeNetwork()
    {
        http.stop();
        thread.join();
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port); }
    httplib::Server http;
    int port = 0;
    std::thread thread;
    std::string authorize_query, token_seen, dialog_query;
};

// Waits in real time (at most 20 s, however loaded the machine) until the
// browser is off or holds a loaded page whose text was captured, other than
// `seen` when one is named: a page can move on by itself (a refresh in its
// head) a while after it loaded. Returns the page's address, empty when the
// browser is off.
std::string WaitForPage(Facebook& fb, const std::string& seen)
{
    std::string address;
    for (int i = 0; i < 4000; i++) {
        EngBrowser* b = fb.GetBrowser();
        if (!b->IsOn()) return "";
        char url_flag = 0, html_flag = 0;
        char* url = b->GetURL(&url_flag);
        char* html = b->GetHtml(&html_flag);
        address = url ? url : "";
        const bool ready = !address.empty() && html && address != seen;
        if (url_flag) EngFree(url, 0, nullptr);
        if (html_flag) EngFree(html, 0, nullptr);
        if (ready) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return address;
}

// Ticks the client every 2 s of its clock until it settles, letting each
// page load in real time before the next tick. A tick that left the state as
// it was waits for the page to move on; one that never does ends the run.
FbTickResult RunUntilSettled(Facebook& fb, onlinetest::Clock& clock, std::vector<int>* states)
{
    states->push_back(fb.GetState());
    std::string seen;  // the page a tick that changed nothing was given
    for (int i = 0; i < 60; i++) {
        const std::string address = WaitForPage(fb, seen);
        if (!seen.empty() && address == seen) return FB_TICK_BUSY;
        clock.Advance(2.0);
        const int before = fb.GetState();
        const FbTickResult r = fb.Tick();
        if (states->empty() || states->back() != fb.GetState()) states->push_back(fb.GetState());
        if (r != FB_TICK_BUSY) return r;
        seen = fb.GetState() == before ? address : "";
    }
    return FB_TICK_BUSY;
}

TEST(FacebookFlow, LogInReadTheFriendsFindThoseWhoPlayAndInvite)
{
    VTEST_REQUIRE_DISPLAY();
    ASSERT_TRUE(CurlInterface_InitCurl());
    RunningServer maker(TestConfig());
    FakeNetwork network;
    onlinetest::Clock clock;
    onlinetest::Messages messages;
    onlinetest::Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(maker.port)},
                                   {"FacebookGraphAddress", network.Address()},
                                   {"FacebookWebAddress", network.Address()},
                                   {"FacebookAppId", std::string("0123456789abcdef0123456789abcdef")}});
    Facebook fb("VMYF", messages.Toolkit(), 0);
    ASSERT_EQ(1, fb.UpdateFriendsList());
    std::vector<int> states;
    ASSERT_EQ(FB_TICK_UPDATED, RunUntilSettled(fb, clock, &states));
    // Already logged in at the network: the log-in window is never shown.
    EXPECT_EQ((std::vector<int>{FB_LOGGING_IN, FB_GOT_TOKEN, FB_READING_GRAPH, FB_IDLE}), states);
    EXPECT_EQ("0123456789abcdef0123456789abcdef " + network.Address() + "/connect/login_success.html",
              network.authorize_query);
    EXPECT_EQ("TOKEN42", network.token_seen);
    EXPECT_STREQ("1001", fb.GetUserId());
    ASSERT_EQ(2, fb.GetNumFriends());

    // The maker's lists: the player is not in them yet, then registers; a
    // friend who registered later counts as joining after the player.
    EngUInt16 v1 = 9, v2 = 9;
    ASSERT_EQ(1, fb.GetUsersOnlineValues(&v1, &v2));
    EXPECT_EQ(0, v1);
    EXPECT_EQ(-1, fb.GetFriendsInOnlineList(0));
    ASSERT_EQ(1, fb.AddUserToOnlineList(0, 7));
    ASSERT_EQ(1, fb.GetUsersOnlineValues(&v1, &v2));
    EXPECT_EQ(0x0101, v1);
    EXPECT_EQ(7, v2);
    std::string error;
    ASSERT_TRUE(maker.store->SetFriendValues("VMYF", "12", 'L', 0x0201, 3, &error));
    ASSERT_EQ(1, fb.GetFriendsInOnlineList(0));
    EXPECT_EQ(0, fb.GetFriend(0)->connected);
    EXPECT_EQ(2, fb.GetFriend(1)->connected);
    EXPECT_EQ(0x0201, fb.GetFriend(1)->v1);
    EXPECT_EQ(1, fb.HaveAnyFriendsConnectedAfterUser());

    // Inviting: the maker's invite page starts the network's dialog, which
    // comes back to the maker's second page; its words end the operation.
    maker.config.public_address = "http://127.0.0.1:" + std::to_string(maker.port);
    maker.config.facebook_web_address = network.Address();
    maker.config.facebook_app_id = "0123456789abcdef0123456789abcdef";
    ASSERT_EQ(1, fb.InviteFriends());
    states.clear();
    EXPECT_EQ(FB_TICK_INVITED, RunUntilSettled(fb, clock, &states));
    EXPECT_TRUE(messages.Contains("Inviting completed."));
    EXPECT_EQ("0123456789abcdef0123456789abcdef " + maker.config.public_address + "/facebook/vellamy_app/invite2.php",
              network.dialog_query);
    EXPECT_EQ(0, fb.GetBrowser()->IsOn());

    CurlInterface_ExitCurl();
}

TEST(FacebookFlow, APageThatNeverLoadsEndsAfterTwentySeconds)
{
    VTEST_REQUIRE_DISPLAY();
    onlinetest::Clock clock;
    onlinetest::Messages messages;
    // Nobody listens there: the browser never gets past its blank page.
    onlinetest::Settings settings({{"FacebookGraphAddress", std::string("http://127.0.0.1:1")},
                                   {"FacebookWebAddress", std::string("http://127.0.0.1:1")}});
    Facebook fb("VMYF", messages.Toolkit(), 0);
    ASSERT_EQ(1, fb.UpdateFriendsList());
    FbTickResult r = FB_TICK_BUSY;
    int ticks = 0;
    for (; ticks < 30 && r == FB_TICK_BUSY; ticks++) {
        clock.Advance(2.0);
        r = fb.Tick();
    }
    EXPECT_EQ(FB_TICK_FAILED, r);
    EXPECT_LE(ticks, 11);
    EXPECT_TRUE(messages.Contains("No response received."));
    EXPECT_EQ(FB_IDLE, fb.GetState());
}

}  // namespace
