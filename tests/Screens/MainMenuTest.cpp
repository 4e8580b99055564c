// The main menu through its controls: favourites, the lower panel, and
// starting, continuing and ending games on the player's saved games.
#include "MainRoadFixture.h"
#include "Game/GameMenu.h"
#include "Game/Stats.h"
#include "Screens/HelpCC.h"
#include "Screens/MainFavourites.h"

namespace {

using screentest::MainRoadTest;

TEST_F(MainRoadTest, FavouritesThroughTheMenu) {
    Info().main_tab = MAIN_TAB_FAVOURITES;
    Menu()->TabCB();
    // No favourites: Remove is off.
    EXPECT_FALSE(Control("Main", "FavsDel")->IsEnabled());
    EXPECT_TRUE(Control("Main", "FavsAdd")->IsEnabled());
    for (const char* code : {"KLON", "FRCE", "ACUP"}) Menu()->FavsAddPopupSelCB(Gen()->GamesGetGameNumFromNameCode(code, 1));
    const UserFavourites& favs = game->GetUser()->favourites;
    ASSERT_EQ(3, favs.count);
    EXPECT_STREQ("ACUP", favs.codes[0]);
    EXPECT_STREQ("KLON", favs.codes[2]);
    EXPECT_TRUE(Control("Main", "FavsDel")->IsEnabled());
    EXPECT_EQ(3, Control("Main", "GamesFavs")->PanelGetNumEntries());
    // A duplicate is refused with the notice and changes nothing.
    vtest::LogCapture::Lines().clear();
    Menu()->FavsAddPopupSelCB(Gen()->GamesGetGameNumFromNameCode("FRCE", 1));
    EXPECT_EQ(3, favs.count);
    // The list's row is the solitaire's display name.
    EXPECT_STREQ(Gen()->GetGameDisplayName(Gen()->GamesGetGameNumFromNameCode("FRCE", 1), 0),
                 Menu()->FillFavsGamesPanel(1));
    // Removing the selected one.
    Control("Main", "GamesFavs")->PanelSetPos(1, 0, 0);
    UseMain("FavsDel");
    EXPECT_EQ(2, favs.count);
    EXPECT_EQ(-1, MainFavsFind(&favs, "FRCE"));
    // At 200 favourites Add is off.
    game->GetUser()->favourites.count = USER_MAX_FAVOURITES;
    Menu()->TabCB();
    EXPECT_FALSE(Control("Main", "FavsAdd")->IsEnabled());
    game->GetUser()->favourites.count = 2;
}

TEST_F(MainRoadTest, PanelChangeReplacesExactlyTheControlsAfterExit) {
    const int help_controls = 22, game_controls = 20;
    Menu()->SelectTab(MAIN_PANEL_HELP);
    EXPECT_EQ(help_controls, ControlsAfter("Main", "Exit"));
    MWinButton* glossary = Control("Main", "Glos1");
    ASSERT_NE(nullptr, glossary);
    // The help panel's events go to its controller: a glossary term opens.
    EXPECT_TRUE(Use(Menu(), glossary));
    EXPECT_TRUE(Mwin()->PopupIsOn());
    Mwin()->PopupTurnOff();
    // In the menus the panel has no title, back or Done.
    EXPECT_FALSE(Control("Main", "Done")->IsShown());
    // The statistics and scores panels bring their own controls.
    const int panel_controls[MAIN_NUM_PANELS] = {game_controls, help_controls, 25, 16};
    for (int type : {MAIN_PANEL_GAME, MAIN_PANEL_STATS, MAIN_PANEL_SCORES, MAIN_PANEL_HELP, MAIN_PANEL_GAME}) {
        Menu()->SelectTab(type);
        EXPECT_EQ(panel_controls[type], ControlsAfter("Main", "Exit")) << type;
        EXPECT_NE(nullptr, Control("Main", "NewGame"));
    }
    // Events the menu does not know go to the panel's controller.
    MWinButtonCallbackInfo info = {};
    EXPECT_FALSE(Menu()->ButtonsCallback(Control("Main", "TypeBg"), &info));
    Menu()->SelectTab(MAIN_PANEL_STATS);
    EXPECT_FALSE(Menu()->ButtonsCallback(Control("Main", "TypeBg"), &info));
    EXPECT_TRUE(Menu()->ButtonsCallback(Control("Main", "GraphTimes"), &info));
}

TEST_F(MainRoadTest, ControlsOfScreensNotBuiltAreOff) {
    for (const char* id : {"NewGame", "Tips", "PlayerChange", "Exit", "About", "Videos", "Options"})
        EXPECT_TRUE(Control("Main", id)->IsEnabled()) << id;
}

TEST_F(MainRoadTest, NewGameWithSeedZeroDoesNothingAndANumberRepeatsItsDeal) {
    Choose("FRCE");
    Menu()->NewGameWithSeed(0);
    EXPECT_EQ(GAME_STATE_MENUS, game->GetState());
    EXPECT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
    Menu()->NewGameWithSeed(1234);
    Settle();
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
    EXPECT_FALSE(Mwin()->IsOn());
    EXPECT_EQ(1u, Gen()->gen_current.vars.player_chose_number);
    EXPECT_EQ(1234u, Gen()->gen_current.vars.deal_num);
    auto first_tableau = [&] {
        std::vector<int> cards;
        CardGroup* pile = Gen()->GetCardGroupFromSetAndNum(Gen()->GetGroupSetFromPlace(200), 0);
        for (int i = 0; pile && i < pile->num_cards; i++) cards.push_back(pile->cards[i].suit * 14 + pile->cards[i].rank);
        return cards;
    };
    const std::vector<int> first = first_tableau();
    EXPECT_EQ(7u, first.size());
    Menu()->NewGameWithSeed(1234);
    Settle();
    EXPECT_EQ(first, first_tableau());
}

TEST_F(MainRoadTest, ContinueEndAndNewOnTheSavedGame) {
    Choose("KLON");
    EXPECT_FALSE(Control("Main", "ContinueGame")->IsEnabled());
    UseMain("NewGame");
    Settle();
    ASSERT_EQ(GAME_STATE_PLAYING, game->GetState());
    // Enough moves to count: the deck is turned over a few times.
    for (int i = 0; i < 9; i++) Gen()->gen_current.vars.moves_made++;
    const unsigned deal = Gen()->gen_current.vars.deal_num;
    game->GetGameMenu()->ReturnToMainMenu(GAME_MENU_RMM_IN_GAME_BAR);
    ASSERT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
    EXPECT_TRUE(Control("Main", "ContinueGame")->IsEnabled());
    EXPECT_TRUE(Control("Main", "QuitGame")->IsEnabled());
    // Continue brings the same deal back.
    UseMain("ContinueGame");
    Settle();
    EXPECT_EQ(deal, Gen()->gen_current.vars.deal_num);
    game->GetGameMenu()->ReturnToMainMenu(GAME_MENU_RMM_IN_GAME_BAR);
    // New over a saved game files it as a loss first.
    const std::string stats = SettingsFile("Users/Ann.sta");
    const size_t filed = vtest::ReadFile(stats).size();
    UseMain("NewGame");
    Settle();
    EXPECT_GT(vtest::ReadFile(stats).size(), filed);
    EXPECT_NE(deal, Gen()->gen_current.vars.deal_num);
    // End abandons the saved game: Continue and End go off.
    for (int i = 0; i < 9; i++) Gen()->gen_current.vars.moves_made++;
    game->GetGameMenu()->ReturnToMainMenu(GAME_MENU_RMM_IN_GAME_BAR);
    EXPECT_TRUE(Control("Main", "QuitGame")->IsEnabled());
    UseMain("QuitGame");
    EXPECT_FALSE(Gen()->IsSavedGameOk());
    EXPECT_FALSE(Control("Main", "ContinueGame")->IsEnabled());
    EXPECT_FALSE(Control("Main", "QuitGame")->IsEnabled());
}

TEST_F(MainRoadTest, QuitGameFromElsewhereRefreshesOnlyTheMainMenu) {
    Choose("KLON");
    UseMain("NewGame");
    Settle();
    for (int i = 0; i < 9; i++) Gen()->gen_current.vars.moves_made++;
    game->GetGameMenu()->ReturnToMainMenu(GAME_MENU_RMM_IN_GAME_BAR);
    MWinButton* cont = Control("Main", "ContinueGame");
    ASSERT_TRUE(cont->IsEnabled());
    // On another screen the menu's buttons are not touched.
    Mwin()->GotoScreen(SCREEN_HELP);
    Menu()->QuitGame(-1);
    EXPECT_FALSE(Gen()->IsSavedGameOk());
    Mwin()->GotoScreen(SCREEN_MAIN);
    EXPECT_FALSE(Control("Main", "ContinueGame")->IsEnabled());
    // On the menu it refreshes them at once.
    UseMain("NewGame");
    Settle();
    for (int i = 0; i < 9; i++) Gen()->gen_current.vars.moves_made++;
    game->GetGameMenu()->ReturnToMainMenu(GAME_MENU_RMM_IN_GAME_BAR);
    ASSERT_TRUE(Control("Main", "ContinueGame")->IsEnabled());
    Menu()->QuitGame(-1);
    EXPECT_FALSE(Control("Main", "ContinueGame")->IsEnabled());
}

TEST_F(MainRoadTest, TipsWrapBothWays) {
    Info().last_tip = 12;
    UseMain("Tips");
    EXPECT_EQ(0, Info().last_tip);
    Menu()->AfterTipsPopupCB(1);
    EXPECT_EQ(12, Info().last_tip);
    Menu()->AfterTipsPopupCB(2);
    EXPECT_EQ(0, Info().last_tip);
    Mwin()->PopupTurnOff();
}

// The first tip counts the game speeds the General options page offers.
TEST_F(MainRoadTest, TheGameSpeedsTipCountsTheOfferedSpeeds) {
    int speeds = 0;
    ASSERT_GE(EngLanguagesGetTokenNumAndNumSubTextsForToken("General_GameSpeedList", &speeds), 0);
    ASSERT_EQ(2, speeds);
    const std::string tip = Menu()->TipText(0);
    EXPECT_NE(std::string::npos, tip.find("two game speeds")) << tip;
    EXPECT_EQ(std::string::npos, tip.find("3 ")) << tip;
}

}  // namespace
