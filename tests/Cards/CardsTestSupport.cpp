/*
 * Builds the card set and piles that the card tests share, and turns piles and the debug log into
 * values that are easy to compare. SetUp clears the log and makes a fresh card set; MakePile then
 * fills a group of that set from a short text. Piles point into the set, so they must be gone
 * before TearDown drops it.
 */
#include "CardsTestSupport.h"

#include <algorithm>
#include <sstream>

#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"

namespace ctest {

Game* FakeGame()
{
    static char stand_in;
    return reinterpret_cast<Game*>(&stand_in);
}

bool LogHas(const std::string& text) { return LogCount(text) > 0; }

int LogCount(const std::string& text)
{
    int n = 0;
    // Each message counts once, however often the text occurs in it.
    for (int i = 0; i < DebugGetNumMessages(); i++)
        if (std::string(DebugGetMessage(i)->text).find(text) != std::string::npos) n++;
    return n;
}

std::string Describe(CardGroup* g)
{
    std::string out;
    for (int i = 0; i < g->num_cards; i++) {
        if (i) out += " ";
        out += g->cards[i].GetDisplayString();
        if (!g->cards[i].face_up) out += "_";
    }
    return out;
}

std::vector<std::string> AllCards(std::initializer_list<CardGroup*> piles)
{
    std::vector<std::string> all;
    for (CardGroup* g : piles)
        for (int i = 0; i < g->num_cards; i++)
            all.push_back(std::string(g->cards[i].GetDisplayString()) + std::to_string(g->cards[i].deck));
    std::sort(all.begin(), all.end());
    return all;
}

void CardsTest::SetUp()
{
    DebugClearLog();
    // Despite its name the value serves as the length of one frame, a seventieth of a second.
    eng_main_frames_per_second = 1.0f / 70;
    cards.reset(new Cards(FakeGame()));
    cards->SetCardModelDimensionsForGame(2, 3, 0.1f, 1, 1, 1);
}

void CardsTest::TearDown() { cards.reset(); }

namespace {

CardsRank ParseRank(char c)
{
    // The position is the rank: 'a' is 1, the low ace, 'T' is 10 and 'A' is 14, the high ace.
    const std::string ranks = "?a23456789TJQKA";
    size_t at = ranks.find(c);
    return at == std::string::npos ? CARDS_RANK_NONE : (CardsRank)at;
}

CardsSuit ParseSuit(char c)
{
    const std::string suits = "hsdc";
    size_t at = suits.find(c);
    return at == std::string::npos ? CARDS_SUIT_NONE : (CardsSuit)at;
}

}  // namespace

std::unique_ptr<CardGroup> CardsTest::MakePile(const char* name, const std::string& cards_text, short capacity,
                                               CardsGroupAlignType kind, float x, float y, short spacing)
{
    std::unique_ptr<CardGroup> g(new CardGroup(cards.get(), name));
    EXPECT_TRUE(g->Setup(cards.get(), name, capacity, 0, 1, 1, x, y, 0, 1, kind, spacing, 0, 0.5f, 0, 0.25f, 0, -1,
                         -1));
    std::istringstream in(cards_text);
    std::string word;
    // Each word is rank, suit and an optional '_' for face down, so "Ks_" is a hidden king of
    // spades.
    while (in >> word) {
        char face = word.size() > 2 && word[2] == '_' ? 0 : 1;
        EXPECT_TRUE(g->AddCard(face, ParseSuit(word[1]), ParseRank(word[0]), 0, 1)) << word;
    }
    return g;
}

}  // namespace ctest
