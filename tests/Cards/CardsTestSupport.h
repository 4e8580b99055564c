// Shared set-up of the card tests: a card set with known sizes, piles built
// from short descriptions, and a look into the debug log.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Cards/CardGroup.h"
#include "Cards/Cards.h"

namespace ctest {

// The card code only stores its game pointer; tests hand it a stand-in.
Game* FakeGame();

// True when a stored log line contains the text.
bool LogHas(const std::string& text);
int LogCount(const std::string& text);

// Identity of the first count cards of a pile as "Ah Ks ..." (display strings).
std::string Describe(CardGroup* g);

// Every card of the given piles as sorted display strings with decks, to
// show that no card was lost or doubled.
std::vector<std::string> AllCards(std::initializer_list<CardGroup*> piles);

class CardsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A set-up pile of the given kind holding the given cards, all face up
    // unless the text has a trailing '_' ("Ah Ks_ 2d").
    std::unique_ptr<CardGroup> MakePile(const char* name, const std::string& cards_text, short capacity,
                                        CardsGroupAlignType kind, float x = 0, float y = 0, short spacing = 0);

    std::unique_ptr<Cards> cards;
};

}  // namespace ctest
