// A player with a dealt Klondike game and the English texts, for the
// tutorial, assisted-play and replay tests; piles are laid out by text
// ("KS 5H_": a trailing '_' lays the card face down).
#pragma once
#include <string>

#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Game/AnimPlayer.h"
#include "Game/TutPlay.h"
#include "Game/Tutorials.h"
#include "PlayingFixture.h"

namespace gametest {

class TutorialFixture : public PlayingFixture {
protected:
    void SetUp() override {
        PlayingFixture::SetUp();
        ASSERT_TRUE(EngLanguagesInit("./languages", "English"));
        saved_time = eng_main_current_time;
        eng_main_frames_per_second = 1.0f / 70.0f;
    }
    void TearDown() override {
        eng_main_current_time = saved_time;
        PlayingFixture::TearDown();
        EngLanguagesExit();
    }
    Tutorials* Tut() { return game->GetTutorials(); }
    TutPlay* Advice() { return game->GetTutPlay(); }
    AnimPlayer* Player() { return game->GetAnimPlayer(); }
    // Time passes by whole frames, the game ticking each.
    void Wait(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 70.0) {
            eng_main_current_time += 1.0 / 70.0;
            game->Tick();
        }
    }
    // Deals the solitaire with the code from the seed and plays the deal out.
    void DealGame(const char* code, unsigned seed) {
        SelectGame(code);
        Gen()->SetGame(Gen()->GetCurrentGame());
        Gen()->NewGameFromSeed(seed, 1);
        game->GetAnim()->RunToEnd();
    }
    // Starts assisted play on the dealt game, as the menu's tutorial choice does.
    void StartAssisted() {
        Tut()->Requested(2);
        Wait(0.6);
        ASSERT_EQ(TUT_STATE_ASSISTED, Tut()->GetState());
    }
    void SetPile(int place, const std::string& text) {
        static const std::string ranks = "A23456789TJQK", suits = "HSDC";
        const int set = Gen()->GetGroupSetFromPlace(place);
        CardGroup* g = Gen()->GetCardGroupFromSetAndNum(set, place - set);
        ASSERT_NE(nullptr, g) << place;
        g->SetNumCards(0);
        for (size_t i = 0; i + 1 < text.size(); i++) {
            if (text[i] == ' ') continue;
            const int rank = (int)ranks.find(text[i]) + 1, suit = (int)suits.find(text[i + 1]);
            const char face = !(i + 2 < text.size() && text[i + 2] == '_');
            g->AddCard(face, (CardsSuit)suit, (CardsRank)rank, 0, 0);
            i += face ? 1 : 2;
        }
        g->UpdateVars(1);
    }

    double saved_time = 0;
};

}  // namespace gametest
