// The other-games screen: the advert's texts and pictures' controls, paging,
// the Download caption by kind, and the page the home-page action opens.
#include <string>
#include <vector>

#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Platform/EngLinks_LNX.h"
#include "Online/GameAds.h"
#include "Screens/GameAdsScreen.h"
#include "ScreensTestSupport.h"

namespace {

std::vector<std::string>& Opened()
{
    static std::vector<std::string> opened;
    return opened;
}

class GameAdsScreenTest : public screentest::GameScreensTest {
protected:
    void SetUp() override
    {
        GameScreensTest::SetUp();
        GameAdsSetupAdsToBeIncluded();
        GameAdsSetGameAdIntVariable(&stored);
        ads = Screens()->GetControllerAs<GameAdsCC>(SCREEN_GAME_ADS);
        ASSERT_NE(nullptr, ads);
        Screens()->StartScreen(SCREEN_GAME_ADS, 1);
        Opened().clear();
        EngLinksSetSpawner_LNX([](const char* const argv[]) {
            Opened().push_back(argv[1] ? argv[1] : "");
            return 0;
        });
    }
    void TearDown() override
    {
        EngLinksSetSpawner_LNX(nullptr);
        GameAdsSetGameAdIntVariable(nullptr);
        GameScreensTest::TearDown();
    }
    MWinButton* Control(const char* id) { return ads->GetWindow()->GetButtonFromID(id, 0); }
    std::string Text(const char* id) { return Control(id)->GetTextP(); }
    int stored = 13;
    GameAdsCC* ads = nullptr;
};

TEST_F(GameAdsScreenTest, PagingShowsEachAdvertAsItsKindWants)
{
    EXPECT_EQ("ROOKERY  (iPhone)", Text("Title"));
    EXPECT_EQ("App Store", Text("Download"));
    ads->NextCB();  // the iPad row: one large picture
    EXPECT_EQ(14, stored);
    EXPECT_EQ("ROOKERY  (iPad)", Text("Title"));
    EXPECT_TRUE(Control("PicCen")->IsShown());
    EXPECT_FALSE(Control("Pic1")->IsShown());
    ads->NextCB();
    EXPECT_EQ("VELLAMY  (Android)", Text("Title"));
    EXPECT_EQ("Home Page", Text("Download"));
    EXPECT_FALSE(Control("PicCen")->IsShown());
    ads->NextCB();
    EXPECT_EQ("WICKERBY", Text("Title"));
    EXPECT_EQ("Instant Download", Text("Download"));
    EXPECT_EQ("Weave baskets, then a whole town.", Text("Desc1"));
    ads->PrevCB();
    EXPECT_EQ(15, stored);
}

TEST_F(GameAdsScreenTest, TheAndroidRowsDownloadOpensItsPage)
{
    ASSERT_EQ(1, GameAdsSetInternetLinksPath("http://127.0.0.1:8/solitaire/iga/", "Vellamy_Linux", "Bo"));
    ads->NextCB();
    ads->NextCB();
    ASSERT_EQ(15, stored);
    EXPECT_EQ(1, ads->ButtonsCallback(Control("Download"), nullptr));
    EXPECT_EQ(std::vector<std::string>{"http://127.0.0.1:8/solitaire/iga/m_vellamydroid.html"}, Opened());
    EXPECT_EQ(1, ads->ButtonsCallback(Control("Back"), nullptr));
    EXPECT_EQ(0, ads->ButtonsCallback(Control("Title"), nullptr));
}

}  // namespace
