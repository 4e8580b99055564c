// What the game tells its card set and rules engine, with solitaires chosen
// and dealt from the main menu as the program does: the four-colour deck
// where the solitaire wants one and the player allows four colours (the Card
// Decks screen's lock), the second foundation picture, the player's card
// options, and the engine's window toolkit with Strategy's hint.
#include "MainRoadFixture.h"
#include "Cards/Cards.h"
#include "Cards/SolCards.h"
#include "Engine/MWin/MWinWindow.h"
#include "Game/GameMenu.h"

namespace {

using screentest::MainRoadTest;

class CardSetLinksTest : public MainRoadTest {
protected:
    // The card set's colour mode after the solitaire is chosen and dealt.
    int DealtColourMode(const char* code) {
        Choose(code);
        UseMain("NewGame");
        Settle();
        EXPECT_EQ(GAME_STATE_PLAYING, game->GetState()) << code;
        return game->GetCards()->DecksGetFourColourSetting();
    }
};

TEST_F(CardSetLinksTest, FourColoursOnlyWhereTheSolitaireWantsThemAndThePlayerAllowsThem) {
    struct Case {
        const char* code;
        EngUInt8 allowed;
        int four_colours;
    };
    const Case cases[] = {
        {"BAGA", 1, 1},  // a four-colour row, allowed
        {"BAGA", 0, 0},  // the same row, not allowed
        {"KLON", 1, 0},  // a two-colour row, allowed
    };
    for (const Case& c : cases) {
        if (game->GetState() == GAME_STATE_PLAYING) game->GetGameMenu()->ReturnToMainMenu(GAME_MENU_RMM_IN_GAME_BAR);
        ASSERT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
        Info().deck.four_colour_lock = c.allowed;
        EXPECT_EQ(c.four_colours, DealtColourMode(c.code)) << c.code << " allowed " << (int)c.allowed;
        EXPECT_EQ(c.four_colours, game->GetSolCards()->IsFourColorDeckNeeded()) << c.code;
    }
}

TEST_F(CardSetLinksTest, TheCardSetReadsTheSolitaireAndThePlayersOptions) {
    SolCards* sol = game->GetSolCards();
    // RougeEtNoir's second set of foundations (places 14 on) has a picture
    // of its own; Klondike's four foundations share one.
    DealtColourMode("RENO");
    GenVars& vars = Gen()->gen_current.vars;
    ASSERT_GT(vars.num_foundations, 4);
    EXPECT_EQ(&sol->foundation_space, Gen()->gen_current.foundations[0].space_tex);
    EXPECT_EQ(&sol->foundation_space2, Gen()->gen_current.foundations[4].space_tex);
    game->GetGameMenu()->ReturnToMainMenu(GAME_MENU_RMM_IN_GAME_BAR);
    DealtColourMode("KLON");
    EXPECT_EQ(0, sol->gen->UsesSecondFoundationSpace());

    // The mark on selected cards and the deck value follow the profile.
    EXPECT_EQ(1, sol->game->MarkSelectedCards()) << "a new player marks them";
    EXPECT_EQ(3, sol->game->GetCardOptionByte());
    Info().mark_selected_cards = 0;
    Info().deck_value = 2;
    EXPECT_EQ(0, sol->game->MarkSelectedCards());
    EXPECT_EQ(2, sol->game->GetCardOptionByte());
}

// The rules engine's window toolkit is the game's own (Strategy's hint uses
// it as here): a message started from play shows in the game's toolkit, and
// closing it reports back, which ends the toolkit again.
TEST_F(CardSetLinksTest, TheEnginesToolkitIsTheGames) {
    DealtColourMode("STRA");
    GenToolkit* tk = Gen()->GetToolkit();
    ASSERT_NE(nullptr, tk);
    ASSERT_FALSE(tk->IsOn());
    tk->Startup();
    static int closed;
    closed = 0;
    tk->PopupMessage("hint", [](GenToolkit* t, char, void*) { closed++, t->Shutdown(); }, nullptr);
    EXPECT_TRUE(Mwin()->IsOn());
    ASSERT_TRUE(Mwin()->PopupIsOn());
    EXPECT_TRUE(tk->IsPopupOpen());
    Mwin()->PopupAnswer(1);
    EXPECT_EQ(1, closed);
    EXPECT_FALSE(Mwin()->IsOn());
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
}

// A press on Strategy's stock shows its hint in the game's popup, with the
// language file's text.
TEST_F(CardSetLinksTest, APressOnStrategysStockShowsTheHintText) {
    DealtColourMode("STRA");
    // The press lands on the stock as the engine's key point puts it there.
    const GenPile& stock = Gen()->gen_current.waste;
    ASSERT_GT(stock.num_cards, 0);
    Gen()->key_point_on = 1;
    Gen()->key_point_x = stock.pos.x;
    Gen()->key_point_y = stock.pos.y;
    Gen()->key_point_z = stock.pos.z;
    game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 1);
    game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 0);
    Gen()->key_point_on = 0;
    ASSERT_TRUE(Mwin()->PopupIsOn());
    MWinButton* message = Mwin()->PopupGetWindow()->GetButtonFromID("MSG", 0);
    ASSERT_NE(nullptr, message) << "the popup has a message";
    EXPECT_NE(std::string::npos, std::string(message->GetTextP()).find("tableau"));
    Mwin()->PopupAnswer(1);
    EXPECT_FALSE(Mwin()->IsOn());
}

}  // namespace
