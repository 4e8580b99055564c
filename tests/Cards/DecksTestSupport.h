// Shared set-up of the deck tests: a stand-in game that answers what the
// card code asks of it, and helpers that read generated pictures.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Cards/LoadCards.h"
#include "Cards/SolCards.h"
#include "Engine/Render/EngTga.h"

namespace dtest {

// A rules engine with a classic table: 7 tableaus, 4 foundations, 4 cells,
// 4 fans.
class FakeRules : public SolCardsRules {
public:
    SolCardsTableSize* GetTableSize() override { return &table; }
    int GetTableauSpaceRank() override { return tableau_space_rank; }
    int GetFanSpaceRank() override { return fan_space_rank; }
    void SetDeckSpaceKind(char kind) override { deck_space_kind = kind; }
    char CurrentGameUses4Colours() override { return four_colours; }
    int GetNumTableaus() override { return 7; }
    int GetNumFans() override { return 4; }
    int GetNumFoundations() override { return foundations; }
    int GetNumCells() override { return 4; }
    char UsesSecondFoundationSpace() override { return second_foundation_space; }

    SolCardsTableSize table = {};
    int tableau_space_rank = 0, fan_space_rank = 0, foundations = 4;
    char deck_space_kind = -1, four_colours = 0, second_foundation_space = 0;
};

// A game holding a card set, its loading glue, the deck tracker and a
// player's deck choice.
class FakeGame : public SolCardsGameLink {
public:
    FakeGame();
    ~FakeGame() override;
    Cards* GetCards() override { return cards.get(); }
    LoadCards* GetLoadCards() override { return load_cards.get(); }
    DecksVars* GetDecksVars() override { return &vars; }
    DeckOptions* GetDeckOptions() override { return &options; }
    int GetCardTextureQuality() override { return quality; }
    EngUInt8 GetCardOptionByte() override { return 3; }
    char PopupNotice(const char*) override { return 0; }
    void PopupTurnOff() override {}
    void RenderAndSwapBuffers() override {}
    SolCardsRules* GetSolCardsRules() override { return &rules; }
    char MarkSelectedCards() override { return mark_selected; }
    char AllowFourColourDecks() override { return allow_four; }
    void BoardGetSetsAndLoadTable() override {}
    void BoardSetTableDimensions(float, float, float w, float h, char, char) override { board_w = w, board_h = h; }
    void BoardSetupTableAndBackgroundTexturesQuality(int) override {}
    int GetTableTextureQuality() override { return 2; }

    // Number of the named deck in the card set's table, -1 when missing.
    int DeckNumber(const char* name);

    std::unique_ptr<Cards> cards;
    std::unique_ptr<LoadCards> load_cards;
    DecksVars vars;
    DeckOptions options;
    FakeRules rules;
    int quality = 0;
    char mark_selected = 1, allow_four = 1;
    float board_w = 0, board_h = 0;
};

// The built Resources folder and its deck folders.
std::string Res(const std::string& sub = "");

// Points the card set at the built resources and a deck-gen folder.
bool SetStandardPaths(Cards* cards, const std::string& deck_gen);

// Mean colour of a block of a picture (x, y, w, h in pixels), as 0..255
// channels a, r, g, b.
struct Mean {
    float a, r, g, b;
};
Mean BlockMean(EngTga* img, int x, int y, int w, int h);

}  // namespace dtest
