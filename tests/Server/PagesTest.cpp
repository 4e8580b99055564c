// The pages the server shows the player in a browser: the invite pages the
// game's social-network client walks through, and the tell-a-friend page.
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "Online/Codec/GameAdsTable.h"
#include "Online/CurlInterface.h"
#include "RunningServer.h"

namespace {

// Starts the server in-process and reads its pages through the game's own reader, comparing
// fragments of the HTML with what the game or a browser relies on. Each test builds its own
// RunningServer and then changes the server's config in place, so the tests depend on the handlers
// seeing settings changed after the start. The fixture sets up curl before a test makes its first
// request and closes it after the test's server is gone.
class Pages : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CurlInterface_InitCurl()); }
    void TearDown() override { CurlInterface_ExitCurl(); }
    static bool Has(const std::string& page, const std::string& part) { return page.find(part) != std::string::npos; }
    vtest::LogCapture log;
};

TEST_F(Pages, TheInvitePagesStartTheDialogAndEndWithTheWordsTheGameLooksFor)
{
    RunningServer s(TestConfig());
    const std::string invite = "/facebook/vellamy_app/invite.php", done = "/facebook/vellamy_app/invite2.php";
    // Without the network's settings nothing can be sent, and the page says so.
    EXPECT_TRUE(Has(s.Get(invite), "<body><center>No invitations were sent.</center>"));

    s.config.public_address = "https://games.example";
    s.config.facebook_web_address = "https://social.example";
    s.config.facebook_app_id = "0123456789abcdef0123456789abcdef";
    const std::string page = s.Get(invite);
    // The address as it stands inside an HTML attribute: the separators are written &amp;, and the
    // return address is percent-encoded whole so that it stays one parameter. It is built from
    // public_address and leads to the second invite page.
    const std::string dialog = "https://social.example/dialog/apprequests?app_id=0123456789abcdef0123456789abcdef"
                               "&amp;message=Come%20and%20play%20Vellamy%20with%20me%21&amp;redirect_uri="
                               "https%3A%2F%2Fgames.example%2Ffacebook%2Fvellamy_app%2Finvite2.php";
    // The refresh moves on after 0 seconds; the link to the same address serves a browser that
    // doesn't follow it.
    EXPECT_TRUE(Has(page, "<meta http-equiv=\"refresh\" content=\"0; url=" + dialog + "\">")) << page;
    EXPECT_TRUE(Has(page, "<a href=\"" + dialog + "\">")) << page;

    struct Case {
        const char* query;
        bool sent;
    };
    // The request id alone decides: 4242 with two recipients counts as sent, while an empty id
    // doesn't, even with a recipient in to[0].
    for (const Case c : {Case{"?request=4242&to%5B0%5D=11&to%5B1%5D=12", true},
                         Case{"?error_code=4201&error_message=User+canceled+the+Dialog+flow", false}, Case{"", false},
                         Case{"?request=&to%5B0%5D=11", false}}) {
        const std::string back = s.Get(done + c.query);
        EXPECT_EQ(c.sent, Has(back, "<body><center>Thanks!</center>")) << c.query;
        // Exactly one of the two sentences may appear, so a page holding both fails as well.
        EXPECT_EQ(!c.sent, Has(back, "<body><center>No invitations were sent.</center>")) << c.query;
    }
}

TEST_F(Pages, TellAFriendWritesTheMailInThePlayersOwnMailProgram)
{
    RunningServer s(TestConfig());
    s.config.public_address = "https://games.example";
    const std::string tell = "/cgi-bin/common/friend/ShowTellAFriend.cgi?from_prog=Vellamy_Linux&";
    // The name decodes to a Latin-1 J\xfcrgen followed by <b>&, which tests the character set and
    // the escaping at once.
    const std::string page = s.Get(tell + "rec=Rookery&user_name=J%FCrgen%20%3Cb%3E%26");
    EXPECT_TRUE(Has(page, "<h1>Tell a friend about Rookery</h1>")) << page;
    // The player's Latin-1 name as UTF-8, its markup as text.
    EXPECT_TRUE(Has(page, "<p>J\xc3\xbcrgen &lt;b&gt;&amp; can tell")) << page;
    EXPECT_FALSE(Has(page, "<b>"));
    // In the mail link the same name is percent-encoded UTF-8, so the single byte FC becomes
    // %C3%BC, and each line break is %0A.
    EXPECT_TRUE(Has(page, "<a href=\"mailto:?subject=Have%20a%20look%20at%20Rookery&amp;body=Hello%2C%0A%0AJ%C3%BCrgen"
                          "%20%3Cb%3E%26%20thinks%20you%20would%20enjoy%20Rookery%20by%20Brackwen%3A%0A"
                          "https%3A%2F%2Fgames.example%2Fsolitaire%2Figa%2Fm_rookery.html%0A\">"))
        << page;
    // A key that is no program's name stands for all of them.
    for (const char* rec : {"All", "..%2Fx", "%3Cscript%3E", ""})
        EXPECT_TRUE(Has(s.Get(tell + "rec=" + rec + "&user_name=Bo"), "<h1>Tell a friend about Vellamy</h1>")) << rec;
}

TEST_F(Pages, EveryAdvertTheGameOpensHasItsPage)
{
    RunningServer s(TestConfig());
    s.config.public_address = "https://games.example";
    // The game opens m_KEY.html of the advert shown, from the same table.
    for (int row = 0; row < GAME_ADS_ROWS; row++) {
        if (game_ad_rows[row].kind == GAME_AD_NONE) continue;
        const std::string page = s.Get("/solitaire/iga/m_" + GameAdPageKey(row) + ".html");
        // The heading is matched without its closing tag, so a page may add to the title, as the
        // iPad page below does.
        EXPECT_TRUE(Has(page, std::string("<h1>") + game_ad_rows[row].title)) << row << page;
        EXPECT_TRUE(Has(page, game_ad_rows[row].desc[0])) << row;
    }
    const std::string rookery = s.Get("/solitaire/iga/m_rookery.html");
    EXPECT_TRUE(Has(rookery, "<a href=\"https://games.example/linux/downloads/Rookery.tar.xz\">Download for Linux</a>"))
        << rookery;
    EXPECT_TRUE(Has(s.Get("/solitaire/iga/m_rookerypad.html"), "<h1>ROOKERY (iPad)</h1>"));
    EXPECT_TRUE(Has(s.Get("/solitaire/iga/m_all.html"), "<a href=\"m_tarnwick.html\">TARNWICK</a>"));
    // Get returns this text when the reader's result isn't 1, so an unknown key must give a failed
    // read and not some general page.
    EXPECT_EQ("<read failed -1>", s.Get("/solitaire/iga/m_nothing.html"));
}

}  // namespace
