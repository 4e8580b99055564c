// The card set's sizes and settings, and the card-size globals of the game.
#include <cmath>

#include "Cards/LoadCards.h"
#include "CardsTestSupport.h"
#include "Engine/EngDebug.h"

using ctest::FakeGame;
using ctest::LogHas;

// A new card set measures 1 in every direction, with its half sizes already matching, so it can be
// used before any dimensions are given.
TEST(CardsObject, StartsAsAUnitCardWithoutCallbacks)
{
    Cards cards(FakeGame());
    EXPECT_FLOAT_EQ(1, cards.GetCardWidth());
    EXPECT_FLOAT_EQ(1, cards.GetCardHeight());
    EXPECT_FLOAT_EQ(1, cards.card_thickness);
    EXPECT_FLOAT_EQ(0.5f, cards.half_w);
    EXPECT_FLOAT_EQ(0.5f, cards.half_h);
    EXPECT_EQ(nullptr, cards.card_adjust_cb);
    EXPECT_EQ(nullptr, cards.after_group_setup_cb);
    EXPECT_FALSE(cards.AnimAreAnyAnimsOn());
    EXPECT_FLOAT_EQ(3.0f, cards.anim_extra_height);
    EXPECT_STREQ(".bmp", cards.file_extension);
}

TEST(CardsObject, SizesChangeOnlyWherePositive)
{
    Cards cards(FakeGame());
    // Zero and negative sizes leave the old value, so only the height changes here, and its half
    // follows: 8.7 / 2 = 4.35.
    cards.SetCardModelDimensionsForGame(0, 8.7f, -1, 0, 0, 0);
    EXPECT_FLOAT_EQ(1, cards.GetCardWidth());
    EXPECT_FLOAT_EQ(8.7f, cards.GetCardHeight());
    EXPECT_FLOAT_EQ(4.35f, cards.half_h);
    EXPECT_FLOAT_EQ(1, cards.card_thickness);

    cards.SetCardModelDimensionsForGame(0, 0, 0.2f, 0, 0, 0);
    // The first card lies at the base height and each further one adds a thickness: 2 + (11 - 1) *
    // 0.2 = 4.
    EXPECT_FLOAT_EQ(2, cards.GetTopCardHeight(2, 1));
    EXPECT_FLOAT_EQ(4, cards.GetTopCardHeight(2, 11));
}

TEST(CardsObject, RandomGapStrengths)
{
    Cards cards(FakeGame());
    struct Case {
        // A gap is on only strictly between 0 and 1. Both ends, negative values and NaN, which
        // fails every ordered comparison, switch it off and store 0.
        float value;
        bool on;
    } cases[] = {{0.5f, true}, {1.0f, false}, {0, false}, {-0.2f, false}, {0.999f, true}, {std::nanf(""), false}};
    for (const Case& c : cases) {
        cards.SetCardAlignRandomGapMults(c.value, c.value);
        EXPECT_EQ(c.on, (bool)cards.random_x_gap_on) << c.value;
        EXPECT_EQ(c.on, (bool)cards.random_y_gap_on) << c.value;
        EXPECT_FLOAT_EQ(c.on ? c.value : 0, cards.random_x_gap) << c.value;
    }
    // The two directions are judged separately, so a bad value for one leaves the other on.
    cards.SetCardAlignRandomGapMults(0.5f, 1.0f);
    EXPECT_TRUE(cards.random_x_gap_on);
    EXPECT_FALSE(cards.random_y_gap_on);
}

TEST(LoadCardsGlue, DimensionsAndGlobals)
{
    Cards cards(FakeGame());
    LoadCards glue(FakeGame(), &cards);
    EXPECT_FLOAT_EQ(0, card_width);
    EXPECT_FLOAT_EQ(1, card_scale.x);

    // At scale 1 a card is 5.8 by 8.7 and 0.05 thick; the globals ending in 2 hold the halves.
    glue.SetupDimensions(1, 1, 0);
    EXPECT_FLOAT_EQ(5.8f, card_width);
    EXPECT_FLOAT_EQ(8.7f, card_height);
    EXPECT_FLOAT_EQ(0.05f, card_thickness);
    EXPECT_FLOAT_EQ(2.9f, card_width2);
    EXPECT_FLOAT_EQ(4.35f, card_height2);

    // A scale of 0 keeps the earlier one, so x stays 1 while y becomes 2. The z scale comes out as
    // their mean, (1 + 2) / 2 = 1.5, which makes the thickness 0.05 * 1.5 = 0.075.
    glue.SetupDimensions(0, 2, 0);  // keeps scale x
    EXPECT_FLOAT_EQ(5.8f, card_width);
    EXPECT_FLOAT_EQ(17.4f, card_height);
    EXPECT_FLOAT_EQ(1.5f, card_scale.z);
    EXPECT_FLOAT_EQ(0.075f, card_thickness);
    EXPECT_FLOAT_EQ(17.4f, cards.GetCardHeight());  // the card set follows
    EXPECT_FLOAT_EQ(2, cards.scale_y);
}

// The registered data pointer comes back as the argument, so the flag it points to must outlive
// the glue's use of it.
char FourColours(void* data) { return *static_cast<char*>(data); }

TEST(LoadCardsGlue, SetupRegistersTheCallbacks)
{
    Cards cards(FakeGame());
    LoadCards glue(FakeGame(), &cards);
    DebugClearLog();
    // With no callback registered the answer is no, and the log says why.
    EXPECT_FALSE(glue.IsFourColorDeckNeeded());
    EXPECT_TRUE(LogHas("Callback not setup"));

    char wanted = 1;
    glue.Setup(FourColours, &wanted);
    EXPECT_TRUE(glue.IsFourColorDeckNeeded());
    EXPECT_FLOAT_EQ(5.8f, cards.GetCardWidth());
    EXPECT_STREQ(".tga", cards.file_extension);
    EXPECT_EQ(1, cards.textures_have_alpha);
    EXPECT_EQ(7, cards.alpha_type);
    ASSERT_NE(nullptr, cards.path_cb);
    EXPECT_EQ(nullptr, cards.path_cb(CARDS_PATH_FACES));
    EXPECT_STREQ("DeckSide4.x", cards.xfile_cb(CARDS_XFILE_DECK_SIDE));
    EXPECT_EQ(nullptr, cards.xfile_cb(CARDS_XFILE_2));

    float w, h, d;
    LoadCardsGetModelSizes(&w, &h, &d);
    EXPECT_FLOAT_EQ(0.029f, w);
    EXPECT_FLOAT_EQ(0.0435f, h);
    EXPECT_NEAR(0.0381971f, d, 1e-7);
    // An ace counted high becomes the ordinary ace, while other ranks such as the king pass
    // unchanged.
    EXPECT_EQ(CARDS_RANK_ACE, LoadCardsConvertRankToCardsRank(CARDS_RANK_ACE_HIGH));
    EXPECT_EQ(CARDS_RANK_KING, LoadCardsConvertRankToCardsRank(CARDS_RANK_KING));
}
