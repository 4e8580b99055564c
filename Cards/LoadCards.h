// The glue between the game and its card set: the card dimensions of the game
// (also published in the card-size globals) and the file-name callbacks
// through which the card set finds its pictures and model.
#pragma once
#include "Cards/Cards.h"

// Table units of an unscaled card.
#define CARD_ORIG_WIDTH 5.8f
#define CARD_ORIG_HEIGHT 8.7f
#define CARD_ORIG_THICKNESS 0.05f

// Card sizes of the current game, written only by LoadCards::SetupDimensions.
extern float card_width;
extern float card_height;
extern float card_thickness;
extern float card_width2;
extern float card_height2;
extern Vector3d card_scale;  // scale x, scale y, mean scale

typedef char (*LoadCardsFourColourCB)(void* data);

void LoadCardsGetModelSizes(float* width, float* height, float* depth);
void LoadCardsGetDefaultCardSizes(float* width, float* height, float* thickness);
CardsRank LoadCardsConvertRankToCardsRank(CardsRank rank);
char* LoadCardsGetMcPathFilenameCB(CardsPathType kind);
char* LoadCardsGetMcXfileFilenameCB(CardsXfileType kind);
char* LoadCardsGetMcTextureFilenameCB(Game* game, Cards* cards, CardsTextureFilenameType kind, char* shrink,
                                      void* data);

class LoadCards {
public:
    LoadCards(Game* game, Cards* cards);
    LoadCards(const LoadCards&) = delete;
    LoadCards& operator=(const LoadCards&) = delete;

    void Setup(LoadCardsFourColourCB four_colour, void* data);
    void SetupDimensions(float scale_x, float scale_y, char flag);
    char IsFourColorDeckNeeded();

    // Decks and card graphics (LoadCardsGraphics.cpp).
    void SetGameLink(CardsGameLink* link_p) { link = link_p; }
    CardsGameLink* GetGameLink() const { return link; }
    char SetupDeckPathsAndTextureCB();
    char* GetMcTextureFilenameCB(Cards* cards, CardsTextureFilenameType kind, char* shrink);
    void UpdateGenerationDetailsWithTextureQuality(char print_level);
    char GenerateDeckIfNeeded(char check_only, char print_level);
    char LoadCardFace(char option, CardsSuit suit, CardsRank rank);
    char LoadCardFaces(int index);
    char WaitCardFaces();
    char LoadCardBack();
    char LoadCardShadow();
    char CreateGraphics();
    void DestroyGraphics();

    Game* GetGame() const { return game; }
    Cards* GetCards() const { return cards; }

private:
    Game* game;
    Cards* cards;
    LoadCardsFourColourCB four_colour_cb;
    void* four_colour_data;
    char flag;
    CardsGameLink* link = nullptr;
    std::string file_name;
};
