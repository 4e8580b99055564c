// The four-colour deck: a solitaire that wants one gets it when the player
// allows four colours (the Card Decks screen's lock), chosen and dealt from
// the main menu as the program does.
#include "MainRoadFixture.h"
#include "Cards/Cards.h"
#include "Cards/SolCards.h"
#include "Game/GameMenu.h"

namespace {

using screentest::MainRoadTest;

class FourColourDeckTest : public MainRoadTest {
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

TEST_F(FourColourDeckTest, FourColoursOnlyWhereTheSolitaireWantsThemAndThePlayerAllowsThem) {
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

}  // namespace
