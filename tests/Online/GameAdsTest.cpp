// The adverts of the other-games screen: paging over the included rows, the
// bound variable, the addresses each action opens, and a download that takes
// its link and sum from the maker's server.
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "LoopbackHttp.h"
#include "OnlineTestSupport.h"
#include "Online/CurlInterface.h"
#include "Online/GameAds.h"

namespace {

using onlinetest::Settings;

// Paging runs in a ring over the included rows, so both ends and the gaps in the middle are tried.
TEST(GameAds, PagingSkipsTheRowsLeftOut)
{
    vtest::LogCapture log;
    GameAdsSetupAdsToBeIncluded();
    int stored = 18;
    // From here on the current row is read from and written to this variable, which is why 18 is
    // seen at once.
    GameAdsSetGameAdIntVariable(&stored);
    EXPECT_EQ(18, GameAdsGetCurGameAd());
    GameAdsGoToNextAdNum();  // row 19 is left out
    EXPECT_EQ(0, GameAdsGetCurGameAd());
    EXPECT_EQ(0, stored);
    // Back from row 0 wraps to 18, passing over row 19 in this direction too.
    GameAdsGoToPrevAdNum();
    EXPECT_EQ(18, stored);
    GameAdsSetCurGameAd(6);
    GameAdsGoToNextAdNum();  // 7 and 8 (iPhone and iPad editions of this game) are left out
    EXPECT_EQ(9, stored);
    GameAdsSetCurGameAd(11);
    GameAdsGoToNextAdNum();  // 12 is this game
    EXPECT_EQ(13, stored);
    GameAdsSetCurGameAd(25);
    EXPECT_EQ(0, stored);
    EXPECT_TRUE(log.Contains("Invalid ad num 25"));
    int n = -5;
    // This form works on the int it is given; a value below the range comes back as row 0.
    EXPECT_EQ(0, GameAdsGoToNextAdNum(&n));
    // The bound variable is a local of this test, so the binding must go before it leaves scope.
    GameAdsSetGameAdIntVariable(nullptr);
}

TEST(GameAds, EachActionOpensItsAddress)
{
    vtest::LogCapture log;
    Settings settings({{"ServerAddress", std::string("http://127.0.0.1:8")},
                       {"WebSiteAddress", std::string("http://127.0.0.1:8")}});
    // The path is refused without its closing slash, because page names are appended directly to
    // it, as in the home page address below.
    EXPECT_EQ(0, GameAdsSetInternetLinksPath("http://127.0.0.1:8/solitaire/iga", "Vellamy_Linux", "Bo"));
    EXPECT_TRUE(log.Contains("Invalid path"));
    ASSERT_EQ(1, GameAdsSetInternetLinksPath("http://127.0.0.1:8/solitaire/iga/", "Vellamy_Linux", "Jo Ann & Co"));
    GameAdsSetCurGameAd(5);
    // The name is percent-coded, with a space as %20. A bare ampersand would end the user_name
    // field early.
    EXPECT_EQ("http://127.0.0.1:8/cgi-bin/common/friend/ShowTellAFriend.cgi?from_prog=Vellamy_Linux&rec=Rookery&"
              "user_name=Jo%20Ann%20%26%20Co",
              GameAdsTellAFriendUrl());
    EXPECT_EQ("http://127.0.0.1:8/solitaire/iga/m_rookery.html", GameAdsHomePageUrl());
    EXPECT_STREQ("Rookery1.jpg", GameAdsGetPicFilenameCB(5, 0));
    EXPECT_STREQ("RookeryPadIPad.jpg", GameAdsGetPicFilenameCB(14, 1));
    // Row 19, which paging leaves out, has no picture, so callers must expect null.
    EXPECT_EQ(nullptr, GameAdsGetPicFilenameCB(19, 0));

    UpdaterProgramName id = 0;
    ASSERT_EQ(1, GameAdsGetUpdaterVarsForCurrentAd(&id));
    EXPECT_EQ(6, id);
    // Row 14 is an iPad app: it has neither an updater id nor a Mac link.
    GameAdsSetCurGameAd(14);
    EXPECT_EQ(0, GameAdsGetUpdaterVarsForCurrentAd(&id));
    EXPECT_EQ(1, GameAdsIsCurrentAdAnIPadApp());
    EXPECT_EQ(nullptr, GameAdsGetMacDownloadLinkForCurrentAd());
}

TEST(GameAds, ADownloadNeedsTheServersLinkAndSum)
{
    ASSERT_TRUE(CurlInterface_InitCurl());
    vtest::LogCapture log;
    LoopbackHttp server(LoopbackHttp::ANSWER,
                        LoopbackHttp::Response(200, "You have the latest version of Rookery (0.000).\n"));
    // The port is known only once the server is listening, so the settings come after it.
    Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.Port())}});
    GameAdsSetCurGameAd(5);
    // The reply is a good 200 but carries no link or sum, so the download is refused. The request
    // line shows that the server was asked first.
    EXPECT_EQ(0, GameAdsDownloadCB(nullptr));
    EXPECT_EQ("GET /cgi-bin/common/updater/CheckVersionV2.cgi?platform=Linux&program=Rookery&program_type=Other&"
              "version=0.000 HTTP/1.1",
              server.LastRequestLine());
    CurlInterface_ExitCurl();
}

}  // namespace
