// The card set of the rules engine: the pictures drawn on empty piles (with
// rank letters on foundations, tableaus and fans), the picture laid over a
// selected card, the graphics stages of the card set, and the table size the
// engine lays its piles out in.
#pragma once
#include "Cards/LoadCards.h"

class CardGroup;

// The table size of the rules engine; SolCards sets it and derives the
// halves and the top edge.
struct SolCardsTableSize {
    float width, height, top_border;
    float half_width, half_height, top_edge;
};

// What SolCards reads of the rules engine; the engine implements it.
class SolCardsRules {
public:
    virtual ~SolCardsRules() {}
    virtual SolCardsTableSize* GetTableSize() = 0;
    // Rank letter wanted on empty tableaus and fans: 0 none, -1 the rank below
    // the foundation base rank, otherwise that rank.
    virtual int GetTableauSpaceRank() = 0;
    virtual int GetFanSpaceRank() = 0;
    // Stores the deck space picture kind in the live table.
    virtual void SetDeckSpaceKind(char kind) = 0;
    virtual char CurrentGameUses4Colours() = 0;
    // Counted piles of the live table.
    virtual int GetNumTableaus() = 0;
    virtual int GetNumFans() = 0;
    virtual int GetNumFoundations() = 0;
    virtual int GetNumCells() = 0;
    // True in the solitaires whose foundations from place 14 on take the
    // second foundation space picture.
    virtual char UsesSecondFoundationSpace() = 0;
};

// What SolCards asks of the game beyond the card-loading needs.
class SolCardsGameLink : public CardsGameLink {
public:
    virtual SolCardsRules* GetSolCardsRules() = 0;
    // The player's options.
    virtual char MarkSelectedCards() = 0;
    virtual char AllowFourColourDecks() = 0;
    // The boards: the list and the current board's table picture, its size
    // and texture quality.
    virtual void BoardGetSetsAndLoadTable() = 0;
    virtual void BoardSetTableDimensions(float x, float y, float w, float h, char centre_x, char centre_y) = 0;
    virtual void BoardSetupTableAndBackgroundTexturesQuality(int quality) = 0;
    // Table texture quality byte of the start-up settings.
    virtual int GetTableTextureQuality() = 0;
};

class SolCards {
public:
    explicit SolCards(SolCardsGameLink* game);
    ~SolCards();
    SolCards(const SolCards&) = delete;
    SolCards& operator=(const SolCards&) = delete;

    void Init();
    void SetupDimensions(float scale_x, float scale_y, char flag);
    char CreateGraphics(int stage);
    void DestroyGraphics();
    void SetupCardGroupModelsAndTextures(CardGroup* group, char update_pointers);
    static void SetupCardGroupModelsAndTextures_Static(CardGroup* group, void* data);
    void DoSetSpaceRank(int rank, int place);
    void SetFoundationRank(int rank);
    void UpdateTalbeauAndFanSpaces(int foundation_rank);
    void SetDeckCardSpace(char kind);
    char IsFourColorDeckNeeded();
    static char IsFourColorDeckNeeded_Static(void* data);
    void RenderSelectedCardExtraCB(Card* card);
    static void RenderSelectedCardExtraCB_Static(Card* card, void* data);

    SolCardsGameLink* game;
    SolCardsRules* gen;
    Cards* cards;
    EngTexture cell_space;
    EngTexture foundation_space;
    EngTexture foundation_space2;
    EngTexture tableau_space;
    EngTexture fan_space;
    EngTexture deck_space;
    EngTexture waste_space;
    EngTexture reserve_space;
    EngInt32 foundation_rank;
    EngTexture selected_card;

private:
    EngTexture* SpaceForPlace(int place);
};
