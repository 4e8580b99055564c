// Card dimensions of the game and the file-name callbacks of its card set.
#include "Cards/LoadCards.h"

#include "Engine/EngDebug.h"

// Computes the card sizes of the current game into globals and supplies the card set with its
// file-name callbacks. The constructor clears the sizes, then Setup stores the four-colour
// callback, works out the dimensions and connects the callbacks. SetupDimensions can be called
// again later, and passes each result on to the card set.
float card_width = 0;
float card_height = 0;
float card_thickness = 0;
float card_width2 = 0;
float card_height2 = 0;
Vector3d card_scale = {1, 1, 1};

namespace {
char deck_side_model_name[] = "DeckSide4.x";
}

// Loading sizes of the flat card textures, kept in 32-bit floats.
void LoadCardsGetModelSizes(float* width, float* height, float* depth)
{
    // The unscaled card gives 0.029 by 0.0435 and a depth of about 0.038. A null pointer skips
    // that value.
    if (width) *width = CARD_ORIG_WIDTH * 0.005f;
    if (height) *height = 0.005f * CARD_ORIG_HEIGHT;
    if (depth) *depth = CARD_ORIG_THICKNESS * 0.01f / 0.01309f;
}

void LoadCardsGetDefaultCardSizes(float* width, float* height, float* thickness)
{
    if (width) *width = CARD_ORIG_WIDTH;
    if (height) *height = CARD_ORIG_HEIGHT;
    if (thickness) *thickness = CARD_ORIG_THICKNESS;
}

CardsRank LoadCardsConvertRankToCardsRank(CardsRank rank)
{
    return rank == CARDS_RANK_ACE_HIGH ? CARDS_RANK_ACE : rank;
}

// Pictures and models are read from the working directory, the program's
// resources folder.
char* LoadCardsGetMcPathFilenameCB(CardsPathType) { return nullptr; }

char* LoadCardsGetMcXfileFilenameCB(CardsXfileType kind)
{
    return kind == CARDS_XFILE_DECK_SIDE ? deck_side_model_name : nullptr;
}

LoadCards::LoadCards(Game* game_p, Cards* cards_p)
    : game(game_p), cards(cards_p), four_colour_cb(nullptr), four_colour_data(nullptr), flag(0)
{
    DebugAssertAlt(game_p != nullptr, __PRETTY_FUNCTION__, "No game");
    DebugAssertAlt(cards_p != nullptr, __PRETTY_FUNCTION__, "No cards");
    // These globals are shared, so constructing another LoadCards clears the sizes until
    // SetupDimensions runs again.
    card_width = card_height = card_thickness = card_width2 = card_height2 = 0;
    card_scale = Vector3d{1, 1, 1};
}

void LoadCards::Setup(LoadCardsFourColourCB four_colour, void* data)
{
    four_colour_cb = four_colour;
    four_colour_data = data;
    // Zero scales keep the 1, 1 from the constructor, so the first Setup gives a card of 5.8 by
    // 8.7.
    SetupDimensions(0, 0, 0);
    if (!cards) return;
    cards->SetPathFilenameCB(LoadCardsGetMcPathFilenameCB);
    cards->SetXfileFilenameCB(LoadCardsGetMcXfileFilenameCB);
    SetupDeckPathsAndTextureCB();
    cards->SetFileTypesToTgas();
}

// A scale of 0 or below keeps the current one.
void LoadCards::SetupDimensions(float scale_x, float scale_y, char flag_p)
{
    if (scale_x <= 0) scale_x = card_scale.x;
    if (scale_y <= 0) scale_y = card_scale.y;
    // A negative flag keeps the stored one, as CreateGraphics does with -1.
    if (flag_p >= 0) flag = flag_p;
    // Thickness follows the mean scale: scales 2 and 1 give a width of 11.6, a height of 8.7 and a
    // thickness of 0.075.
    float mean = (scale_x + scale_y) / 2;
    card_width = scale_x * CARD_ORIG_WIDTH;
    card_height = scale_y * CARD_ORIG_HEIGHT;
    card_thickness = mean * CARD_ORIG_THICKNESS;
    card_width2 = card_width / 2;
    card_height2 = card_height / 2;
    card_scale = Vector3d{scale_x, scale_y, mean};
    if (cards)
        cards->SetCardModelDimensionsForGame(card_width, card_height, card_thickness, scale_x, scale_y, mean);
}

char LoadCards::IsFourColorDeckNeeded()
{
    if (!four_colour_cb) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Callback not setup");
        return 0;
    }
    return four_colour_cb(four_colour_data);
}
