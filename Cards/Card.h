// One playing card on the table: a plain record that piles hold by value and
// copy, swap and move as a whole.
#pragma once
#include "Cards/CardTypes.h"
#include "Engine/Render/EngMath.h"

class Card {
public:
    explicit Card(Cards* owner = nullptr);
    Card(Cards* owner, char face_up, CardsSuit suit, CardsRank rank, unsigned char deck);

    void Reset();
    char Init(Cards* owner, char face_up, CardsSuit suit, CardsRank rank, unsigned char deck, float x, float y,
              float z);

    // Identity.
    char SetSuitAndRank(CardsSuit suit, CardsRank rank);
    char SetSuitAndRank(int suit, int rank);
    void InitTextureNumber();
    char Is(CardsSuit suit, CardsRank rank) const;
    char Is(CardsSuit suit, CardsRank rank, unsigned char deck_num) const;
    char Is(const CardTiny* tiny) const;
    char Is(const CardBasic* basic) const;
    int GetRankValueAces1() const;
    int GetRankValueAces1Courts10() const;
    char* GetDisplayString();

    // Position, rotation and scale; every setter rebuilds the world matrix.
    Vector3d* GetPos() { return &pos; }
    Vector3d* GetRot() { return &rot; }
    void GetPos(Vector3d* out) const;
    void GetRot(Vector3d* out) const;
    void SetPos(const Vector3d* p);
    void SetRot(const Vector3d* r);
    void SetPosAndRot(const Vector3d* p, const Vector3d* r);
    void SetPosRotAndScale(const Vector3d* p, const Vector3d* r, const Vector3d* s);
    void SetOrigPos(float x, float y, float z, char keep_offset, char call_adjustments);
    Vector3d* GetActualPos();
    void GetActualPos(Vector3d* out) const;
    void SetExtraSpacingWithinGroup(float x, float y);
    void UpdateMatrix();
    void CallUpdateAdjustmentsCB();
    void InitRandomAligments();

    // Hit tests in table coordinates and in window pixels.
    char IsPointInside(float x, float y) const;
    char IsCursorInside(int x, int y) const;

    // Saved and short forms.
    char FillCompactCard(CardCompact* out) const;
    char SetupFromCompactCard(const CardCompact* in);
    char FillCardTiny(CardTiny* out) const;
    char FillCardBasic(CardBasic* out) const;
    char SetFromCardTiny(const CardTiny* in);
    char SetFromCardBasic(const CardBasic* in);

    Cards* owner;
    Vector3d actual_pos;
    char display_string[3];
    CardGroup* holder;
    CardsSuit suit;
    CardsRank rank;
    EngUInt8 deck;
    EngUInt8 face_up;
    EngUInt8 two_sided;
    Vector3d orig_pos;        // resting position in the slot, relative to the holder
    Vector3d pos;             // current position, relative to the holder
    Vector3d eased_from_pos;  // position at the start of the current easing step
    Vector3d orig_rot;
    Vector3d rot;
    EngUInt8 has_scale;
    Vector3d scale;
    float x_gap_mult;  // 0 = off
    float y_gap_mult;  // 0 = off
    float extra_spacing_x;
    float extra_spacing_y;
    EngInt16 texture_num;
    EngUInt8 moving_out;
    EngUInt8 selected;
    EngUInt8 spare_flag;
    EngUInt32 spare[2];
    EngMatrix matrix;
};

// Free card functions.
char CardsSetCardPosToAnotherCardPos(Card* dst, Card* src);
char CardsCopyCard(Card* dst, Card* src, char copy_pos, char copy_rot);
char CardsSwapCards(Card* a, Card* b, char swap_pos);
char CardsAreCardsTheSame(Card* a, Card* b);
char CardsSetCardTiny(CardTiny* tiny, CardsSuit suit, CardsRank rank, char deck);
char CardsSetCardTinyFromCard(CardTiny* tiny, Card* card);
char CardsCopyCardTiny(CardTiny* dst, CardTiny* src);
char CardsSwapCardsTiny(CardTiny* a, CardTiny* b);
char CardsMoveCardFromEndOfGroupToEndOfGroup(CardGroup* to, CardGroup* from, char keep_pos);
