// The deck screens in the game's own screen set, without a window: the
// editor builds its main and panel controls once per visit, panel events
// reach the editor, a standard deck is refused, Done finds its way back;
// the Card Decks screen owns the deck graphics over a game, enables its
// buttons by deck and lays out the card-backs page.
#include <filesystem>
#include <set>
#include <string>

#include "Cards/Cards.h"
#include "DeckEditor/DeckGen.h"
#include "DeckEditor/DeckGenCC.h"
#include "DeckEditor/DeckScreens.h"
#include "DeckEditor/DecksCC.h"
#include "Engine/EngFolders.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinWindow.h"
#include "Game/GameLinks.h"
#include "Game/UserClass.h"
#include "Screens/CardsScreens.h"
#include "ScreensTestSupport.h"

namespace fs = std::filesystem;

namespace {

class DeckScreensTest : public screentest::GameScreensTest {
protected:
    void SetUp() override
    {
        GameScreensTest::SetUp();
        ASSERT_TRUE(game->GetUser()->New("Ann", "France"));
        link = game->GetLinks();
        cards = game->GetCards();
        cards->DecksGetDecks();
        ASSERT_GE(cards->decks_num_std, 1);
    }
    UserInfo& Info() { return game->GetUser()->info; }
    int MakeDeck(const char* name)
    {
        EXPECT_EQ(DECKGEN_CREATED, DeckGenCreateNewDeck(link, name));
        DeckGenSearchForDecks(link);
        return DeckGenGetDeckNumFromName(link, name);
    }
    DeckGenCC* Editor() { return Screens()->GetCardsScreens()->GetDeckGenCC(); }
    DecksCC* Decks() { return Screens()->GetCardsScreens()->GetDecksCC(); }
    std::multiset<std::string> Ids(MWinWindow* w)
    {
        std::multiset<std::string> ids;
        for (MWinButton* b = w ? w->GetFirstButton() : nullptr; b; b = b->GetNext()) ids.insert(b->GetID());
        return ids;
    }

    CardsGameLink* link = nullptr;
    Cards* cards = nullptr;
};

}  // namespace

TEST_F(DeckScreensTest, TheEditorBuildsItsControlsOncePerVisitAndOwnsTheDeckGraphics)
{
    Info().deck.deck_num = MakeDeck("Mine");
    game->SetState(GAME_STATE_MENUS);
    Screens()->StartScreen(SCREEN_DECK_GEN, 1);
    ASSERT_NE(nullptr, Editor()->GetWindow());
    EXPECT_EQ(5, game->GetState());
    // 35 main controls, 70 panel controls, a label beside each of the 18
    // named bars and three sliders for each of the five colour controls;
    // every id once.
    std::multiset<std::string> ids = Ids(Editor()->GetWindow());
    EXPECT_EQ(35u + 70u + 18u + 15u, ids.size());
    EXPECT_EQ(ids.size(), std::set<std::string>(ids.begin(), ids.end()).size());
    EXPECT_TRUE(ids.count("ShapeText") && ids.count("CourtPipsH") && ids.count("HeartsColR"));
    // A bar's label is shown, hidden, enabled and disabled with its bar.
    for (const char* bar : {"MainPipW", "RankX", "CourtPipsH"}) {
        MWinButton* b = Editor()->GetWindow()->GetButtonFromID(bar, 0);
        MWinButton* label = Editor()->GetWindow()->GetButtonFromID((std::string(bar) + "Label").c_str(), 0);
        ASSERT_TRUE(b && label) << bar;
        EXPECT_EQ(b->IsShown(), label->IsShown()) << bar;
        EXPECT_EQ(b->IsEnabled(), label->IsEnabled()) << bar;
    }
    // The lists of standard elements keep a row a page however short they
    // are (a list of none draws nothing, logging every frame).
    for (const char* list : {"SysShape", "SysBase", "SysSuits", "SysRanks"}) {
        MWinButton* b = Editor()->GetWindow()->GetButtonFromID(list, 0);
        ASSERT_NE(nullptr, b) << list;
        EXPECT_GE(b->PanelGetNumEntriesPerPage(), 1) << list;
    }

    Mwin()->GotoScreen(SCREEN_DECKS);
    Mwin()->GotoScreen(SCREEN_DECK_GEN);
    EXPECT_EQ(ids, Ids(Editor()->GetWindow())) << "built afresh, nothing twice";
}

TEST_F(DeckScreensTest, PanelControlsReachTheEditorAndTheCourtsStayLinked)
{
    Info().deck.deck_num = MakeDeck("Courts");
    Info().deck_editor_element = DG_TARGET_QUEENS;
    game->SetState(GAME_STATE_MENUS);
    Screens()->StartScreen(SCREEN_DECK_GEN, 1);
    MWinWindow* w = Editor()->GetWindow();
    ASSERT_NE(nullptr, w);
    MWinButton* queens = w->GetButtonFromID("Queens", 0);
    MWinButton* kings = w->GetButtonFromID("Kings", 0);
    ASSERT_TRUE(queens && kings);
    EXPECT_TRUE(queens->IsShown());
    EXPECT_FALSE(kings->IsShown());
    queens->ChoiceSetSel(1, 1);
    const CardsDeckSettings& d = cards->decks_deck_settings;
    EXPECT_EQ(1, d.queens_type);
    EXPECT_EQ(1, d.kings_type);
    EXPECT_EQ(1, d.jacks_type);
    EXPECT_EQ(1, kings->ChoiceGetSel()) << "the other choices show the linked kind";
    EXPECT_EQ(1, Editor()->GetModel()->changed) << "the samples were made again";
    EXPECT_TRUE(w->GetButtonFromID("ElemName", 0)->IsShown()) << "an own picture can be edited";
    EXPECT_EQ(0, Editor()->ButtonsCallback(w->GetButtonFromID("CardPic14", 0), nullptr));
}

TEST_F(DeckScreensTest, AStandardDeckIsNotEditedAndDoneFindsTheGame)
{
    Info().deck.deck_num = 0;
    game->SetState(GAME_STATE_MENUS);
    Screens()->StartScreen(SCREEN_DECKS, 1);
    Mwin()->GotoScreen(SCREEN_DECK_GEN);
    EXPECT_TRUE(vtest::LogCapture::Contains("Invalid deck num 0"));
    EXPECT_EQ(SCREEN_DECKS, Mwin()->GetCurrentScreen());

    Info().deck.deck_num = MakeDeck("Played");
    game->SetState(GAME_STATE_PLAYING);
    Mwin()->GotoScreen(SCREEN_DECK_GEN);
    ASSERT_EQ(SCREEN_DECK_GEN, Mwin()->GetCurrentScreen());
    MWinButton* done = Editor()->Control(DGC_DONE);
    ASSERT_NE(nullptr, done);
    Editor()->ButtonsCallback(done, nullptr);
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
    EXPECT_FALSE(Mwin()->IsOn()) << "straight back to the game";
}

TEST_F(DeckScreensTest, TheCardDecksScreenOverAGameEnablesItsButtonsByDeck)
{
    const int mine = MakeDeck("Mine");
    Info().deck.deck_num = 0;
    Info().deck.card_back = 40;
    game->SetState(GAME_STATE_PLAYING);
    Screens()->StartScreen(SCREEN_DECKS, 1);
    EXPECT_EQ(4, game->GetState()) << "the screen owns the deck graphics";
    ASSERT_NE(nullptr, Decks()->Control(DKC_NEW));
    EXPECT_TRUE(Decks()->Control(DKC_NEW)->IsEnabled());
    EXPECT_FALSE(Decks()->Control(DKC_EDIT)->IsEnabled());
    EXPECT_FALSE(Decks()->Control(DKC_DELETE)->IsEnabled());
    EXPECT_TRUE(Decks()->Control(DKC_PRINT)->IsEnabled());
    // Its deck's images were made for the preview cards.
    EXPECT_TRUE(fs::exists(std::string(cards->DecksGetDeckGenPath()) + "/" + cards->DecksGetDeckName(0) + "/as.tga"));

    Info().deck.deck_num = mine;
    Decks()->UpdateCB();
    EXPECT_TRUE(Decks()->Control(DKC_EDIT)->IsEnabled());
    EXPECT_TRUE(Decks()->Control(DKC_DELETE)->IsEnabled());

    // The card-backs page: the backs laid out, a bad slot put back to 0.
    Info().deck_screen_choice = 1;
    Decks()->UpdateCB();
    EXPECT_EQ(0, Info().deck.card_back);
    EXPECT_FALSE(Decks()->Control(DKC_NEW)->IsShown());
    Dimension card = *Decks()->Control(DKC_CARD1)->GetArea();
    EXPECT_FLOAT_EQ(53.25f, card.w);  // eight to a row across the page's panel
    Dimension sel = *Decks()->Control(DKC_CARD_SEL)->GetArea();
    EXPECT_FLOAT_EQ(card.x - 4, sel.x);

    Decks()->ButtonsCallback(Decks()->Control(DKC_DONE), nullptr);
    Info().deck_screen_choice = 0;
}

TEST_F(DeckScreensTest, NewTakesANameFromItsPopupAndOpensTheEditorOnTheNewDeck)
{
    game->SetState(GAME_STATE_PLAYING);
    Screens()->StartScreen(SCREEN_DECKS, 1);
    auto type_and_ok = [&](const char* text) {
        Decks()->ButtonsCallback(Decks()->Control(DKC_NEW), nullptr);
        MWinButton* field = Mwin()->PopupGetTextEdit();
        ASSERT_NE(nullptr, field);
        for (const char* c = text; *c; c++) field->HandleKeyDownUChar((unsigned char)*c);
        field->HandleKeyDown(ENG_KEY_RETURN);  // ends the editing: the text reaches the screen's buffer
        MWinButton* ok = Mwin()->PopupGetButton(MWIN_POPUP_OK);
        ASSERT_NE(nullptr, ok);
        ok->CallCallback();
    };
    auto message = [&]() -> std::string {
        MWinWindow* popup = Mwin()->PopupGetWindow();
        MWinButton* msg = popup ? popup->GetButtonFromID("MSG", 0) : nullptr;
        return msg && msg->GetTextP() ? msg->GetTextP() : "";
    };
    auto text_of = [](const char* token) { return std::string(EngLanguagesGetStringIfExists(token, token)); };
    // Refused names show their message and change nothing.
    for (const char* bad : {" lead", "a/b", "dot."}) {
        type_and_ok(bad);
        EXPECT_EQ(text_of("Decks_InvalidNewDeckName"), message()) << bad;
        Mwin()->PopupTurnOff();
        EXPECT_EQ(SCREEN_DECKS, Mwin()->GetCurrentScreen()) << bad;
    }
    MakeDeck("Taken");
    type_and_ok("Taken");
    EXPECT_EQ(text_of("Decks_ErrorNameAlreadyExists"), message());
    Mwin()->PopupTurnOff();

    type_and_ok("Brand New");
    EXPECT_EQ(SCREEN_DECK_GEN, Mwin()->GetCurrentScreen());
    EXPECT_STREQ("Brand New", cards->DecksGetDeckName(Info().deck.deck_num));
    EXPECT_TRUE(fs::exists(std::string(PrefFolderGetBrackwenCommonSubFolder("Card Decks", 0)) + "/Brand New/Jacks.jpg"));
    EXPECT_EQ(5, game->GetState()) << "the editor owns the deck graphics now";
}
