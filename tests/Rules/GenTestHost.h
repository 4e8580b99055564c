// A rules engine for tests: a fake game host with a real card set, a fake
// animation layer that records what it was asked, and Setups of our own
// that tests install into rows of a games table of their own.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "FakeGenHost.h"
#include "FakeGenPlayHost.h"
#include "LogCapture.h"
#include "Rules/GenClass.h"

namespace gtest_rules {

// Records the up-calls it receives as short texts, in order.
class FakeHost : public vtest::FakeGenHost, public vtest::FakeGenPlayHost {
public:
    FakeHost();
    ~FakeHost() override;

    Cards* GetCards() override { return cards.get(); }
    void SolSetupDimensions(float scale_x, float scale_y, char flag) override;
    void SolSetDeckCardSpace(char kind) override { Note("deck space " + std::to_string(kind)); }
    int UserCardTiltLevel() override { return tilt_level; }
    int UserCardGapJitterLevel() override { return jitter_level; }
    char UserGatherCardsAfterWin() override { return gather; }
    char UserTriPeaksUnlocked() override { return unlocked; }
    void UserSetTriPeaksUnlocked(char on) override { unlocked = on; }
    void GameTimeDealFinished() override { Note("deal finished"); }
    void GameTimeGameOver() override { Note("game time over"); }
    void StatsAddCurrentGame(char won, char, char) override { Note("stats " + std::to_string(won)); }
    char TutorialsProcessGameOver() override { return tutorial_takes_over; }
    char AnimPlayerIsPlaying() override { return replaying; }
    void SoundPlayGameOverMusic() override { Note("music"); }
    void EffectsStopFoundations() override { Note("stop effects"); }
    void AnimGameOverSetup(float) override { Note("game over animation"); }
    char MWinIsOn() override { return mwin_on; }
    void MWinStartScreensAtScreen(int id, char) override { Note("start screens " + std::to_string(id)); }
    void MWinGotoScreen(int id) override { Note("goto screen " + std::to_string(id)); }
    void MWinPopupMessage(const char* title, const char*) override { Note(std::string("popup ") + title); }
    void GameMenuReturnToMainMenu(int reason) override { Note("main menu " + std::to_string(reason)); }
    void MainQuitGameCB() override { Note("quit game"); }

    void Note(const std::string& s) { calls.push_back(s); }

    std::unique_ptr<Cards> cards;
    std::unique_ptr<LoadCards> load_cards;
    std::vector<std::string> calls;
    int tilt_level = 0;
    int jitter_level = 0;
    char gather = 0;
    char unlocked = 0;
    char tutorial_takes_over = 0;
    char replaying = 0;
    char mwin_on = 0;
};

// Records the animations asked for; none of them runs.
class FakeAnim : public GenAnimLink {
public:
    void Init() override {}
    char IsOn() override { return on; }
    char SetupFromDeal(char) override { return deals++, on = 1; }
    void SetFinishCB(GenCallback cb) override { finish = cb; }
    void SetPostFinishCB(GenCallback cb) override { post_finish = cb; }
    char SetupMoveAllCardsToDeck(int, float) override { return gathers++, on = 1; }
    char SetupMoveNCardsFromDeckToWaste(int n, float) override { return turned = n, on = 1; }
    char SetupMoveNCardsFromWasteToDeck(int n, char, float) override { return returned = n, on = 1; }

    char on = 0;
    int deals = 0;
    int gathers = 0;
    int turned = -1;
    int returned = -1;
    GenCallback finish = nullptr;
    GenCallback post_finish = nullptr;
};

// The games table the tests' engine reads: a copy of the program's, whose
// rows' Setups the tests change.
std::vector<GenGame>& TestRows();
GenGamesTable TestGames();

// The engine with Setups of our own.
class TestGen : public GenClass {
public:
    explicit TestGen(FakeHost* host) : GenClass(host, TestGames()) { SetPlayHost(host); }

    // One deck dealt to seven tableaus as a triangle, with a deck and a
    // waste and four foundations.
    void TriangleSetup();
    // Only the deck, of as many cards as the row's decks say.
    void DeckOnlySetup();

    int setups_run = 0;
};

// Installs a Setup into rows of the tests' games table for the life of the object
// and puts the old ones back afterwards.
class SetupInstall {
public:
    SetupInstall(void (TestGen::*setup)(), std::vector<int> rows);
    // Every row.
    explicit SetupInstall(void (TestGen::*setup)());
    ~SetupInstall();

private:
    std::vector<GenSetupFunc> saved_;
};

class RulesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the row with the code current (the row must have a Setup) and
    // deals it from the seed.
    void DealGame(const char* code, unsigned int seed);
    int Row(const char* code) const;
    // Identity of a pile's first n cards as "AC 6H TD ...".
    static std::string Describe(CardGroup* g, int n);
    static bool LogHas(const std::string& s) { return vtest::LogCapture::Contains(s); }

    std::unique_ptr<vtest::LogCapture> log;
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<TestGen> gen;
};

}  // namespace gtest_rules
