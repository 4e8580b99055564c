// A fake of the game as the card set sees it, for drawing a dealt table
// without the game flow: the card set, its loading glue and the rules
// engine's pile counts, with fixed player options. Used by drawing tests and
// benchmarks.
#pragma once
#include <cstring>

#include "Cards/CardsDecks.h"
#include "Cards/LoadCards.h"
#include "Cards/SolCards.h"
#include "Rules/GenClass.h"

namespace vtest {

class FakeTableCardsLink : public SolCardsGameLink, public SolCardsRules {
public:
    FakeTableCardsLink(Cards* cards, LoadCards* load_cards, GenClass* gen, int texture_quality)
        : cards_(cards), load_cards_(load_cards), gen_(gen), quality_(texture_quality)
    {
        std::memset(&options, 0, sizeof(options));
        DecksSetDefaultOptions(&options);
        std::memset(&table, 0, sizeof(table));
    }

    // Chooses the named deck (and the back) and applies it; false when the
    // deck is not in the catalogue.
    bool UseDeck(const char* name, int card_back)
    {
        bool found = false;
        for (int i = 0; i < cards_->decks_num; i++)
            if (std::strcmp(cards_->DecksGetDeckName(i), name) == 0) {
                options.deck_num = i;
                found = true;
            }
        options.card_back = card_back;
        DecksEnsureUsingCorrectDeck(this);
        return found;
    }

    Cards* GetCards() override { return cards_; }
    LoadCards* GetLoadCards() override { return load_cards_; }
    DecksVars* GetDecksVars() override { return &vars; }
    DeckOptions* GetDeckOptions() override { return &options; }
    int GetCardTextureQuality() override { return quality_; }
    EngUInt8 GetCardOptionByte() override { return 3; }
    char PopupNotice(const char*) override { return 0; }
    void PopupTurnOff() override {}
    void RenderAndSwapBuffers() override {}
    SolCardsRules* GetSolCardsRules() override { return this; }
    char MarkSelectedCards() override { return 1; }
    char AllowFourColourDecks() override { return 0; }
    void BoardGetSetsAndLoadTable() override {}
    void BoardSetTableDimensions(float, float, float, float, char, char) override {}
    void BoardSetupTableAndBackgroundTexturesQuality(int) override {}
    int GetTableTextureQuality() override { return quality_; }

    SolCardsTableSize* GetTableSize() override { return &table; }
    int GetTableauSpaceRank() override { return gen_->gen_current.vars.tableau_space_rank; }
    int GetFanSpaceRank() override { return gen_->gen_current.vars.fan_space_rank; }
    void SetDeckSpaceKind(char kind) override { gen_->gen_current.vars.deck_space_kind = kind; }
    char CurrentGameUses4Colours() override { return 0; }
    int GetNumTableaus() override { return gen_->gen_current.vars.num_tableaus; }
    int GetNumFans() override { return gen_->gen_current.vars.num_fans; }
    int GetNumFoundations() override { return gen_->gen_current.vars.num_foundations; }
    int GetNumCells() override { return gen_->gen_current.vars.num_cells; }
    char UsesSecondFoundationSpace() override { return 0; }

    DecksVars vars;
    DeckOptions options;
    SolCardsTableSize table;

private:
    Cards* cards_;
    LoadCards* load_cards_;
    GenClass* gen_;
    int quality_;
};

}  // namespace vtest
