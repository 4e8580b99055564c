// The sending screen end to end: a player's own deck sent from 'cPUB'
// through pure-ftpd's upload account to the real server's intake, and the
// statements the player must confirm first. The FTP part needs root and
// pure-ftpd.
#include <filesystem>
#include <string>

#include "Cards/Cards.h"
#include "DeckEditor/DeckGen.h"
#include "DeckEditor/PublishCC.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinWindow.h"
#include "Game/GameLinks.h"
#include "Game/UserClass.h"
#include "Online/CurlInterface.h"
#include "Online/OnlineTestSupport.h"
#include "PureFtpd.h"
#include "RunningServer.h"
#include "Screens/CardsScreens.h"
#include "Screens/ScreensTestSupport.h"
#include "Screens/SolScreens.h"
#include "ScreenController.h"

namespace {

// Drives the deck sending screen inside a running game, with a player and a newly made deck
// already selected. The tests fill in the screen's controls by their IDs, call its send callback
// directly and read the answer from the popup. One test stops at a statement left unconfirmed; the
// other sends the deck over FTP and looks for the file in the server's deck store.
class PublishScreenTest : public screentest::GameScreensTest {
protected:
    void SetUp() override
    {
        GameScreensTest::SetUp();
        ASSERT_TRUE(CurlInterface_InitCurl());
        ASSERT_TRUE(game->GetUser()->New("Jo Ann", "Ireland"));
        link = game->GetLinks();
        cards = game->GetCards();
        cards->DecksGetDecks();
        // The order matters: the deck is created, the search finds it, and only then can its name
        // be turned into a number. That number must be in the user's info before the screen
        // starts; a negative one ends the setup.
        ASSERT_EQ(DECKGEN_CREATED, DeckGenCreateNewDeck(link, "Harbour"));
        DeckGenSearchForDecks(link);
        Info().deck.deck_num = DeckGenGetDeckNumFromName(link, "Harbour");
        ASSERT_GE(Info().deck.deck_num, 0);
        // The deck screens' own sending screen, registered by the game.
        publish = vtest::ScreenController<PublishCC>(SolScreensOf(game.get()), SCREEN_PUBLISH);
        ASSERT_NE(nullptr, publish);
        Screens()->StartScreen(SCREEN_PUBLISH, 1);
    }
    void TearDown() override
    {
        // The screen belongs to the game, so the pointer is dropped before the game is destroyed,
        // and curl is closed only once the game is gone.
        publish = nullptr;
        game.reset();
        CurlInterface_ExitCurl();
        GameScreensTest::TearDown();
    }
    UserInfo& Info() { return game->GetUser()->info; }
    MWinButton* Control(const char* id) { return publish->GetWindow()->GetButtonFromID(id, 0); }
    std::string Shown()
    {
        // Without a popup, a message control or a text, the result is empty, so a missing message
        // fails the comparison instead of crashing.
        MWinButton* msg = Mwin()->PopupIsOn() ? Mwin()->PopupGetWindow()->GetButtonFromID("MSG", 0) : nullptr;
        std::string text = msg && msg->GetTextP() ? msg->GetTextP() : "";
        return text;
    }
    CardsGameLink* link = nullptr;
    Cards* cards = nullptr;
    PublishCC* publish = nullptr;
};

TEST_F(PublishScreenTest, BothStatementsMustBeConfirmed)
{
    EXPECT_STREQ("Jo Ann", Control("Name")->TextEditGetText());
    EXPECT_STREQ("Ireland", Control("Country")->ListGetString());
    // Only the first statement is confirmed, so the refusal must be the one about the second.
    Control("Copy")->ChoiceSetSel(1);
    publish->SendCB();
    EXPECT_EQ("Please allow Brackwen to modify and distribute your deck, or it cannot be sent.", Shown());
}

TEST_F(PublishScreenTest, AnOwnDeckIsSentAndKeptByTheServer)
{
    VTEST_REQUIRE_SERVICE(PureFtpd::Available(), "needs root and pure-ftpd");
    PureFtpd ftp("PubPw123");
    ASSERT_TRUE(ftp.Start());
    vtest::TempDir dir;
    ServerConfig config = TestConfig();
    // The server takes decks from the very folder the FTP account uploads to, and keeps them in a
    // folder of its own.
    config.ftp_incoming = ftp.incoming;
    config.deck_store = dir.File("decks");
    RunningServer server(config);
    EngMiscDate today;
    EngMiscGetTodaysDate(&today);
    // The server's clock otherwise stands at 14 December 2026, while the file name expected below
    // begins with the real date.
    server.today[0] = static_cast<int>(today.year), server.today[1] = today.month, server.today[2] = today.day;
    // Both ports are known only after the two servers have started, so the game's settings come
    // last.
    onlinetest::Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.port)},
                                   {"DeckUploadAddress", "ftp://127.0.0.1:" + std::to_string(ftp.port) + "/"},
                                   {"DeckUploadUser", std::string("kestrel")},
                                   {"DeckUploadPassword", std::string("PubPw123")}});
    // The typed name differs from the user's: it must become the deck's author, while the stored
    // file still carries "Jo Ann".
    Control("Name")->TextEditSetText("Aoife");
    Control("Copy")->ChoiceSetSel(1);
    Control("Allow")->ChoiceSetSel(1);
    publish->SendCB();
    EXPECT_EQ("Your deck was sent to Brackwen. Thank you!", Shown());
    EXPECT_STREQ("Aoife", Info().deck_gen.author);
    char name[64];
    // For example, user 7 sending on 5 March 2026 gives 20260305_Jo Ann_7.deck.
    snprintf(name, sizeof(name), "%04u%02u%02u_Jo Ann_%d.deck", today.year, today.month, today.day, Info().id);
    // Nothing waits here, so the deck must already be in the store when SendCB returns.
    EXPECT_TRUE(std::filesystem::exists(config.deck_store + "/" + name)) << name;
}

}  // namespace
