// The end of Golf, Black Hole and Aces Up in the game as the program runs
// it: the table laid out one move before the end, that move made through the
// game's own input (a press and release on the card or the stock, as the
// player's click), and the game is won: the end-of-game show starts.
#include <string>
#include <utility>
#include <vector>

#include "TableInputFixture.h"

namespace {

const int kEndFoundation = 10, kEndTableau = 200, kEndFan = 300, kEndDeck = 400;

// A table one move from the end: the named piles' cards (bottom first,
// "_" after a face-down card), the foundation holding every other card with
// `top` last, and the pile whose top card the player clicks.
struct LastMove {
    const char* name;
    const char* code;
    std::vector<std::pair<int, std::string>> piles;
    const char* top;
    int clicked;
};

class OneFoundationEndTest : public gametest::TableInputFixture, public ::testing::WithParamInterface<LastMove> {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        StartWithGame(GetParam().code);
    }
    CardGroup* PileOrDeck(int place) { return place == kEndDeck ? &Gen()->gen_current.deck : Pile(place); }
    static std::string Name(int suit, int rank) { return std::string(1, "A23456789TJQK"[rank - 1]) + "HSDC"[suit]; }
    void SetPile(int place, const std::string& text) {
        CardGroup* g = PileOrDeck(place);
        ASSERT_NE(nullptr, g) << place;
        g->SetNumCards(0);
        for (size_t i = 0; i + 1 < text.size(); i++) {
            if (text[i] == ' ') continue;
            const int rank = (int)std::string("A23456789TJQK").find(text[i]) + 1;
            const int suit = (int)std::string("HSDC").find(text[i + 1]);
            const char face = !(i + 2 < text.size() && text[i + 2] == '_');
            g->AddCard(face, (CardsSuit)suit, (CardsRank)rank, 0, 0);
            i += face ? 1 : 2;
        }
        g->UpdateVars(1);
    }
    // Every pile emptied, the case's piles laid out, the rest of the deck on
    // the foundation.
    void LayOut(const LastMove& m) {
        std::string placed;
        for (const auto& p : m.piles) placed += " " + p.second;
        std::string rest;
        for (int s = 0; s < 4; s++)
            for (int r = 1; r <= 13; r++) {
                const std::string card = Name(s, r);
                if (placed.find(card) == std::string::npos && card != m.top) rest += card + " ";
            }
        const GenVars& v = Gen()->gen_current.vars;
        for (int i = 0; i < v.num_tableaus; i++) SetPile(kEndTableau + i, "");
        for (int i = 0; i < v.num_fans; i++) SetPile(kEndFan + i, "");
        SetPile(kEndDeck, "");
        SetPile(kEndFoundation, rest + m.top);
        for (const auto& p : m.piles) SetPile(p.first, p.second);
        Gen()->CalcPickupableCards();
    }
    // The player's click on a pile's top card: a press and release there.
    void Click(int place) {
        game->Render();
        gl->Device()->SwapBuffers();
        CardGroup* g = PileOrDeck(place);
        ASSERT_GT(g->num_cards, 0);
        const Card& top = g->cards[g->num_cards - 1];
        int x = 0, y = 0;
        PixelOf(g->pos.x + top.pos.x, g->pos.y + top.pos.y, &x, &y);
        game->InputCB(ENG_INPUT_MOUSE_MOVE, x, y);
        game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 1);
        Tick();
        game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 0);
        Settle();
    }
};

TEST_P(OneFoundationEndTest, TheLastMoveWinsTheGame) {
    const LastMove& m = GetParam();
    LayOut(m);
    ASSERT_FALSE(Gen()->gen_current.game_over);
    Click(m.clicked);
    for (int i = 0; i < 200 && !game->GetAnimGameOver()->IsOn(); i++) Tick();
    EXPECT_TRUE(Gen()->gen_current.game_over);
    EXPECT_TRUE(game->GetAnimGameOver()->IsOn()) << "the end-of-game show did not start";
}

INSTANTIATE_TEST_SUITE_P(
    Ends, OneFoundationEndTest,
    ::testing::Values(
        // The stock played out before: the last tableau card goes home.
        LastMove{"GolfLastTableauCard", "GOLF", {{kEndTableau + 3, "5H"}}, "4C", kEndTableau + 3},
        // The tableaus cleared before: the stock's last card turns over.
        LastMove{"GolfLastStockCard", "GOLF", {{kEndDeck, "5H_"}}, "4C", kEndDeck},
        // A king after an ace, round the corner.
        LastMove{"GolfKingOnAce", "GOLF", {{kEndTableau, "KD"}}, "AS", kEndTableau},
        LastMove{"BlackHoleLastCard", "BLHO", {{kEndFan + 16, "5H"}}, "4C", kEndFan + 16},
        // The last discard leaves the four aces, which go home by themselves.
        LastMove{"AcesUpLastDiscard", "ACUP",
                 {{kEndTableau, "AC 2H"}, {kEndTableau + 1, "AH"}, {kEndTableau + 2, "AS"}, {kEndTableau + 3, "AD"}}, "3S",
                 kEndTableau}),
    [](const ::testing::TestParamInfo<LastMove>& i) { return std::string(i.param.name); });

}  // namespace
