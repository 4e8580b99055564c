// The card record: numbering, identity, hit tests and the saved form.
#include <cmath>
#include <cstring>

#include "Cards/Card.h"
#include "Cards/CardsBytes.h"
#include "CardsTestSupport.h"
#include "Engine/EngDebug.h"

using ctest::CardsTest;
using ctest::LogHas;

// All rows fit 14 x suit + rank, with rank 14 first folded to 1. Suit 2, rank 12 gives 28 + 12 =
// 40; suit 3, rank 14 gives 42 + 1 = 43, the same number as rank 1.
TEST(CardNumber, FormulaAndItsInverse)
{
    struct Case {
        int suit, rank, number;
    } cases[] = {
        {0, 1, 1}, {0, 13, 13}, {1, 1, 15}, {2, 12, 40}, {3, 1, 43}, {3, 14, 43}, {3, 13, 55},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.number, CardsGetNumberFromSuitAndRank((CardsSuit)c.suit, (CardsRank)c.rank)) << c.suit << "/" << c.rank;
        CardsSuit s = CARDS_SUIT_NONE;
        CardsRank r = CARDS_RANK_NONE;
        ASSERT_TRUE(CardsGetSuitAndRankFromNumber(c.number, &s, &r));
        EXPECT_EQ(c.suit, s);
        EXPECT_EQ(c.rank == 14 ? 1 : c.rank, r);  // an ace counted high shows the ace's face
    }
}

// Ranks start at 1, so 0, 14, 28 and 42 fall between the suits and belong to no card. Those are
// refused silently, while 56, past the last king at 55, is refused with a log message.
TEST(CardNumber, InvalidSuitsRanksAndNumbers)
{
    DebugClearLog();
    EXPECT_EQ(-1, CardsGetNumberFromSuitAndRank((CardsSuit)4, CARDS_RANK_ACE));
    EXPECT_TRUE(LogHas("Invalid suit/rank [4/1]"));
    EXPECT_EQ(-1, CardsGetNumberFromSuitAndRank(CARDS_SUIT_HEARTS, (CardsRank)0));
    EXPECT_TRUE(LogHas("Invalid suit/rank [0/0]"));

    DebugClearLog();
    for (int unused : {0, 14, 28, 42}) EXPECT_FALSE(CardsGetSuitAndRankFromNumber(unused, nullptr, nullptr));
    EXPECT_EQ(0, DebugGetNumMessages());
    EXPECT_FALSE(CardsGetSuitAndRankFromNumber(56, nullptr, nullptr));
    EXPECT_TRUE(LogHas("Invalid render num 56]"));
}

TEST_F(CardsTest, ResetIdentityAndDisplayStrings)
{
    Card card(cards.get());
    EXPECT_STREQ("??", card.display_string);
    EXPECT_EQ(-1, card.suit);
    EXPECT_EQ(-1, card.rank);
    EXPECT_EQ(-1, card.texture_num);
    EXPECT_STREQ("--", card.GetDisplayString());

    struct Case {
        int suit, rank;
        const char* text;
        int texture;
    } cases[] = {{0, 1, "ah", 1}, {1, 10, "Ts", 24}, {2, 11, "Jd", 39}, {3, 14, "Ac", 43}, {3, 13, "Kc", 55}};
    for (const Case& c : cases) {
        // The texture follows the numbering formula, so the ten of suit 1 gets 14 + 10 = 24 and
        // the high ace of suit 3 gets 43. The ten is written as one letter, which keeps the text
        // two characters long.
        Card k(cards.get(), 1, (CardsSuit)c.suit, (CardsRank)c.rank, 0);
        EXPECT_STREQ(c.text, k.GetDisplayString());
        EXPECT_EQ(c.texture, k.texture_num);
    }

    Card k(cards.get(), 1, CARDS_SUIT_DIAMONDS, (CardsRank)7, 0);
    // The "keep" markers differ because suit 0 is hearts, a real suit, so only -1 can mean no
    // change there, while 0 is no valid rank and can serve for ranks. The texture is worked out
    // again after each change.
    k.SetSuitAndRank(-1, 5);  // keeps the suit
    EXPECT_STREQ("5d", k.GetDisplayString());
    k.SetSuitAndRank(0, 0);  // keeps the rank
    EXPECT_STREQ("5h", k.GetDisplayString());
    EXPECT_EQ(5, k.texture_num);
}

TEST_F(CardsTest, RankValues)
{
    // Indexed by rank - 1. The last entry is rank 14, an ace counted high, which is still worth 1;
    // capping at 10 then affects only ranks 11 to 13.
    int expected_aces1[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1};
    for (int r = 1; r <= 14; r++) {
        Card k(cards.get(), 1, CARDS_SUIT_CLUBS, (CardsRank)r, 0);
        EXPECT_EQ(expected_aces1[r - 1], k.GetRankValueAces1());
        EXPECT_EQ(std::min(expected_aces1[r - 1], 10), k.GetRankValueAces1Courts10());
    }
}

TEST_F(CardsTest, ScaleFlagFollowsTheScale)
{
    Card k(cards.get());
    Vector3d one = {1, 1, 1}, tall = {1, 1, 2};
    k.SetPosRotAndScale(nullptr, nullptr, &tall);
    EXPECT_EQ(1, k.has_scale);
    EXPECT_FLOAT_EQ(2, k.matrix.m[10]);
    k.SetPosRotAndScale(nullptr, nullptr, &one);
    EXPECT_EQ(0, k.has_scale);
    k.SetPosRotAndScale(nullptr, nullptr, &tall);
    // Setting only position and rotation clears the flag but not the stored scale, so has_scale,
    // not the scale values, tells whether scaling is in force.
    k.SetPosAndRot(nullptr, nullptr);
    EXPECT_EQ(0, k.has_scale);
    EXPECT_FLOAT_EQ(2, k.scale.z);  // the values stay
}

// The world matrix turns the card about x, then z, then y, after scaling it.
TEST_F(CardsTest, WorldMatrixOrder)
{
    Card k(cards.get());
    Vector3d pos = {1, 2, 3}, rot = {0, 0, 1.5707964f}, scale = {2, 1, 1};
    k.SetPosRotAndScale(&pos, &rot, &scale);
    Vector3d p = {1, 0, 0};  // scaled to 2, then turned a quarter about z to (0, 2)
    k.matrix.TransformVectorByMatrix(&p);
    // Scaling first gives (2, 0, 0), the turn (0, 2, 0), and adding the position (1, 4, 3).
    // Turning first would give (0, 1, 0), which the x scale no longer touches, and y would end at
    // 3.
    EXPECT_NEAR(1, p.x, 1e-5);
    EXPECT_NEAR(4, p.y, 1e-5);
    EXPECT_NEAR(3, p.z, 1e-5);
}

TEST_F(CardsTest, PointInsideUnrotatedAndRotated)
{
    // Cards are 2 wide and 3 high; the pile adds its position.
    auto g = MakePile("p", "ah", 4, CARDS_ALIGN_STACKED, 10, 20);
    // Around the pile's centre (10, 20) the upright card covers x 9 to 11 and y 18.5 to 21.5. A
    // quarter turn makes that x 8.5 to 11.5 and y 19 to 21, so (11.45, 20) is inside only when
    // turned.
    Card* k = g->GetCard(0);
    struct Case {
        float x, y;
        bool flat, turned;
    } cases[] = {
        {10, 20, true, true},     {9, 18.5f, true, false},  // lower-left corner in; after a quarter turn it is not
        {11, 20, false, true},    {10, 21.5f, false, false},  // right and top edges are out unless turned
        {11.45f, 20, false, true}, {10, 20.9f, true, true},   {8.55f, 20, false, true},
        {10, 19.1f, true, true},   {9.2f, 21.2f, true, false}, {11.6f, 20, false, false},
    };
    for (const Case& c : cases) {
        // The angle is written straight into the field with no setter call, so the hit test has to
        // work from rot itself and not from a matrix built earlier.
        k->rot.z = 0;
        EXPECT_EQ(c.flat, (bool)k->IsPointInside(c.x, c.y)) << c.x << "," << c.y;
        k->rot.z = 1.5707964f;
        EXPECT_EQ(c.turned, (bool)k->IsPointInside(c.x, c.y)) << "turned " << c.x << "," << c.y;
    }
    Card orphan(nullptr);
    EXPECT_FALSE(orphan.IsPointInside(0, 0));
    EXPECT_TRUE(LogHas("No cards class"));
}

TEST_F(CardsTest, CursorNeedsADevice)
{
    // The odd starting values show that a failed call leaves the outputs untouched.
    float x = 7, y = 8;
    EXPECT_FALSE(cards->Get3dPointUnderCursor(1, 2, 0, &x, &y));
    EXPECT_EQ(7, x);
    EXPECT_EQ(8, y);
    Card k(cards.get(), 1, CARDS_SUIT_HEARTS, CARDS_RANK_ACE, 0);
    EXPECT_FALSE(k.IsCursorInside(1, 2));
}

TEST_F(CardsTest, CompactCardRoundTripIsExact)
{
    // Nearly every field gets its own distinct value, so two fields swapped in the saved form
    // would show up as a mismatch.
    Card a(cards.get(), 1, CARDS_SUIT_SPADES, CARDS_RANK_QUEEN, 2);
    Vector3d pos = {1.5f, -2.25f, 0.125f}, rot = {0.1f, -0.2f, 0.3f}, scale = {1, 2, 3};
    a.SetPosRotAndScale(&pos, &rot, &scale);
    a.orig_pos = Vector3d{4, 5, 6};
    a.eased_from_pos = Vector3d{-7, 8, -9};
    a.orig_rot = Vector3d{0.5f, 0.25f, -0.5f};
    a.two_sided = 1;
    a.x_gap_mult = 0.75f;
    a.y_gap_mult = 1.25f;
    a.extra_spacing_x = 0.5f;
    a.extra_spacing_y = -0.5f;
    a.texture_num = 7;  // differs from the queen of spades on purpose
    a.moving_out = 1;
    a.selected = 1;
    a.spare_flag = 1;
    a.spare[0] = 0xdeadbeef;
    a.spare[1] = 0x01020304;

    CardCompact cc;
    // Filling the record with 0xaa first exposes any byte that FillCompactCard skips: byte 5 is
    // padding and must come back as 0.
    std::memset(&cc, 0xaa, sizeof(cc));
    ASSERT_TRUE(a.FillCompactCard(&cc));
    // Fixed little-endian layout with zero padding.
    EXPECT_EQ(1, cc.bytes[0]);
    EXPECT_EQ(12, cc.bytes[1]);
    EXPECT_EQ(2, cc.bytes[2]);
    EXPECT_EQ(0, cc.bytes[5]);
    EXPECT_FLOAT_EQ(1.5f, CardsBytesGetF32(cc.bytes, 20));
    EXPECT_EQ(7, CardsBytesGetI16(cc.bytes, 100));
    // The low byte comes first, so 0xdeadbeef starts with 0xef at offset 108 and 0x01020304 with
    // 0x04 at offset 112.
    EXPECT_EQ(0xef, cc.bytes[108]);
    EXPECT_EQ(0x04, cc.bytes[112]);

    // The receiving card starts with another suit, rank and facing, so a match afterwards can only
    // come from the record.
    Card b(cards.get(), 0, CARDS_SUIT_HEARTS, (CardsRank)3, 0);
    ASSERT_TRUE(b.SetupFromCompactCard(&cc));
    // Every field comes back but the face number, which follows from the
    // suit and rank instead of the stored 7.
    EXPECT_EQ(CardsGetNumberFromSuitAndRank(CARDS_SUIT_SPADES, CARDS_RANK_QUEEN), b.texture_num);
    CardCompact again;
    b.FillCompactCard(&again);
    // The loaded card's texture was worked out as 14 + 12 = 26. Putting the 7 back lets the two
    // records be compared whole, padding included.
    CardsBytesPutI16(again.bytes, 100, 7);
    EXPECT_EQ(0, std::memcmp(cc.bytes, again.bytes, sizeof(cc.bytes)));
    // No setter is called on the loaded card, so loading itself must bring the matrix into step,
    // bit for bit.
    EXPECT_EQ(0, std::memcmp(&a.matrix, &b.matrix, sizeof(EngMatrix)));

    // A saved suit of -1 leaves the receiving card's own suit.
    cc.bytes[0] = 0xff;
    // 0xff read as a signed byte is -1. The rank is still taken from the record, so the nine of
    // clubs becomes the queen of clubs.
    Card c(cards.get(), 1, CARDS_SUIT_CLUBS, (CardsRank)9, 0);
    c.SetupFromCompactCard(&cc);
    EXPECT_EQ(CARDS_SUIT_CLUBS, c.suit);
    EXPECT_EQ(CARDS_RANK_QUEEN, c.rank);
    EXPECT_FALSE(c.FillCompactCard(nullptr));
    EXPECT_FALSE(c.SetupFromCompactCard(nullptr));
}

TEST_F(CardsTest, CopyAndSwapKeepOrMovePlaces)
{
    Card a(cards.get()), b(cards.get());
    a.Init(cards.get(), 1, CARDS_SUIT_HEARTS, CARDS_RANK_KING, 0, 1, 2, 3);
    b.Init(cards.get(), 0, CARDS_SUIT_CLUBS, (CardsRank)4, 1, 7, 8, 9);
    a.selected = 1;
    // With 0 as the last argument, identity, facing and selection change hands while each card
    // stays where it lies. The matrix must agree with the kept place, hence the check of its x
    // translation.
    ASSERT_TRUE(CardsSwapCards(&a, &b, 0));
    EXPECT_STREQ("4c", a.GetDisplayString());
    EXPECT_EQ(0, a.face_up);
    EXPECT_EQ(1, b.selected);
    EXPECT_FLOAT_EQ(1, a.pos.x);
    EXPECT_FLOAT_EQ(7, b.pos.x);
    EXPECT_FLOAT_EQ(1, a.matrix.m[12]);

    Card c(cards.get());
    c.Init(cards.get(), 1, CARDS_SUIT_SPADES, CARDS_RANK_ACE, 0, 5, 5, 5);
    // After the swap b is the king of hearts at x 7. The third argument decides whether the copy
    // also takes the place: 0 leaves c at 5, 1 moves it to 7.
    CardsCopyCard(&c, &b, 0, 0);
    EXPECT_STREQ("Kh", c.GetDisplayString());
    EXPECT_FLOAT_EQ(5, c.pos.x);
    CardsCopyCard(&c, &b, 1, 0);
    EXPECT_FLOAT_EQ(7, c.pos.x);

    DebugClearLog();
    EXPECT_FALSE(CardsSwapCards(&a, nullptr, 0));
    EXPECT_FALSE(CardsCopyCard(nullptr, &a, 0, 0));
    EXPECT_TRUE(LogHas("Invalid parameters."));
}

TEST_F(CardsTest, ShortForms)
{
    Card a(cards.get(), 1, CARDS_SUIT_DIAMONDS, CARDS_RANK_JACK, 2);
    CardTiny t;
    ASSERT_TRUE(a.FillCardTiny(&t));
    EXPECT_TRUE(a.Is(&t));
    Card b(cards.get());
    b.SetFromCardTiny(&t);
    EXPECT_TRUE(b.Is(CARDS_SUIT_DIAMONDS, CARDS_RANK_JACK, 2));
    EXPECT_EQ(a.texture_num, b.texture_num);
    CardBasic basic;
    a.FillCardBasic(&basic);
    EXPECT_TRUE(b.Is(&basic));
    // The cast picks one overload of Is, since a bare nullptr would fit more than one pointer
    // type.
    EXPECT_FALSE(b.Is((CardTiny*)nullptr));
}

TEST_F(CardsTest, RandomGapMultipliersStayWithinTheirStrength)
{
    cards->SetCardAlignRandomGapMults(0.5f, 1.0f);
    for (int i = 0; i < 200; i++) {
        Card k(cards.get(), 1, CARDS_SUIT_HEARTS, CARDS_RANK_ACE, 0);
        // The x strength of 0.5 keeps the multiplier strictly between 0.5 and its reciprocal 2,
        // whereas a strength of 1 for y yields 0. The draws are random, hence the 200 rounds.
        EXPECT_EQ(0, k.y_gap_mult);  // y switched off
        float m = k.x_gap_mult;
        bool shrunk = m > 0.5f && m <= 1.0f, grown = m >= 1.0f && m < 2.0f;
        EXPECT_TRUE(shrunk || grown) << m;
    }
}
