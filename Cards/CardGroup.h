// A pile on the table: a named, fixed-capacity array of card slots with its
// position, layout kind and gaps, place code, limits and empty-space picture.
#pragma once
#include "Cards/Card.h"

class EngTexture;

enum CardsGroupAlignType : EngInt32 {
    CARDS_ALIGN_NONE = 0,
    CARDS_ALIGN_STACKED = 1,
    CARDS_ALIGN_VERT_FROM_TOP = 2,
    CARDS_ALIGN_HORZ_FROM_LEFT = 3,
    CARDS_ALIGN_HORZ_FROM_RIGHT = 4,
    CARDS_ALIGN_HORZ_CENTRED = 5,
    CARDS_ALIGN_HAND_FAN = 6,
    CARDS_ALIGN_HAND_FAN_MIRRORED = 7,
    CARDS_ALIGN_VERT_8 = 8,
    CARDS_ALIGN_VERT_9 = 9,
    CARDS_ALIGN_SPREAD_FAN = 10,
};

char AlignmentIsHorizontal(CardsGroupAlignType kind);
char AlignmentIsVertical(CardsGroupAlignType kind);

// The saved form of a pile: 18,212 little-endian bytes holding the header and
// room for 156 saved cards (see CardGroup::FillCompactCardGroupOld).
enum { CARD_GROUP_COMPACT_MAX_CARDS = 156, CARD_GROUP_COMPACT_HEADER = 116 };
enum { CARD_GROUP_COMPACT_OLD_SIZE = CARD_GROUP_COMPACT_HEADER + CARD_GROUP_COMPACT_MAX_CARDS * CARD_COMPACT_SIZE };
struct CardGroupCompactOld {
    EngUInt8 bytes[CARD_GROUP_COMPACT_OLD_SIZE];
};
static_assert(sizeof(CardGroupCompactOld) == 18212, "CardGroupCompactOld is 18,212 bytes");

class CardGroup {
public:
    CardGroup(Cards* owner, const char* group_name);
    ~CardGroup();
    CardGroup(const CardGroup&) = delete;
    CardGroup& operator=(const CardGroup&) = delete;

    void OnConstruction(Cards* owner, const char* group_name);
    void OnDestruction();
    void Reset(Cards* owner, char keep_tags);
    void Exit();

    // Capacity.
    char SetMaxCards(short n);
    char SetNumCards(short n);
    void FreeAllCards();
    char AreCardsAllocated() const;
    short GetMaxCards() const;
    short GetNumCards() const { return num_cards; }
    char DoesCardExist(short i) const;

    char Setup(Cards* owner, const char* group_name, short capacity, short count, char face_up, char set_pos, float x,
               float y, float z, char set_layout, CardsGroupAlignType kind, short spacing, float g1, float g2, float g3,
               float g4, char fill, short place, short tag2);

    // Adding and removing.
    char AddCard(Card* card, char take_pos, char take_align, char realign);
    char AddCard(char face, CardsSuit suit, CardsRank rank, unsigned char deck_num, char realign);
    char InsertCard(Card* card, short i, char take_pos, char take_align, char realign);
    char RemoveCardFromEnd();
    char RemoveAllCards();
    char RemoveCard(short i, char realign);
    char RemoveCard(CardsSuit suit, CardsRank rank, unsigned char deck_num, char realign);

    // Finding.
    Card* GetCard(short i);
    Card* GetCard(short i, char quiet);
    Card* GetTopCard();
    char HasCard(CardsSuit suit, CardsRank rank, unsigned char deck_num) const;
    char HasCard(CardsSuit suit, CardsRank rank) const;
    char HasSuit(CardsSuit suit) const;

    char Shuffle(char use_seed, unsigned int seed, char keep_generator);

    // Copying and the saved form.
    char CopyFromOtherCardGroup(CardGroup* src, char copy_name, char copy_pos, char copy_rot);
    // A whole copy with the name, for a source about to be thrown away: the
    // source's slots are taken instead of copied, and the source is left
    // empty holding this pile's old slots.
    char TakeFromOtherCardGroup(CardGroup* src);
    // A copy with the name of everything but the cards, for a pile whose
    // slots the caller sets up anew: the slots keep what they held, or are
    // made fresh when the capacity changes.
    char CopyFromOtherCardGroupButCards(CardGroup* src);
    void UpdatePointers(Cards* new_owner);
    char FillCompactCardGroupOld(CardGroupCompactOld* out) const;
    char SetupFromCompactCardGroupOld(Cards* new_owner, const CardGroupCompactOld* in);

    // Position and small setters.
    void SetPos(float x, float y, float z);
    void SetPos(const Vector3d* p);
    void SetAngle(float radians);
    void SetAngleDeg(float degrees);
    void SetPosAndAngle(const Vector3d* p, float radians);
    void UpdateMatrix();
    void SetSpreadFanVars(float f1, float f2);
    void SetMaxRenderY(char on, float y);
    void SetMaxRenderX(char on, float x);
    void UpdateStackHeight();
    void UpdateVars(char realign);
    void UpdateAfterScaleChange(Cards* new_owner);
    void ClearSelectedCardsOrSpace();
    char HasSelectedCard() const;
    void Render();

    // Layouts, easing and hit areas.
    char UpdateAlignment(short spacing, float g1, float g2, float g3, float g4);
    char RefreshAlignment(short spacing, char use_gaps, float g1, float g2, float g3, float g4);
    void UpdateAligmentAndSetOrigPosAndRots(short spacing);
    void SetPosLoosely(float x, float y, float z);
    void TickAlignment();
    char IsScreenPointInsideGroupArea(float x, float y, float fx, float fy, float* out_x, float* out_y) const;
    int GetCardNumberThatPointIsInside(float x, float y) const;
    int GetCardNumberThatCursorIsInside(int x, int y) const;
    float GetTopCardHeight(float base, short n) const;
    float GetTopCardXPos() const;
    float GetTopCardYPos() const;

    char name[16];
    Cards* owner;
    Card* cards;  // heap array of max_cards slots
    EngUInt8 easing;
    EngMatrix matrix;
    EngUInt8 set_up;
    EngInt16 max_cards;
    EngInt16 num_cards;
    Vector3d pos;
    float stack_height;
    CardsGroupAlignType align;
    float angle;
    float fan_factor1;
    float fan_factor2;
    float face_up_gap;
    float face_down_gap;
    EngInt16 spacing_count;
    EngUInt8 show_space;
    EngInt16 place;
    EngInt16 tag2;
    EngInt16 tag3;
    EngUInt8 anim_flag;
    float default_face_up_gap;
    float default_face_down_gap;
    EngUInt8 right_limit_set;
    float right_limit;
    EngUInt8 bottom_limit_set;
    float bottom_limit;
    EngUInt8 max_render_y_set;
    float max_render_y;
    float max_height;
    EngUInt8 max_render_x_set;
    float max_render_x;
    float max_width;
    EngInt16 space_model;
    EngTexture* space_tex;

private:
    void ClearFields(char keep_tags);
    void FreeSlots();
    void CopyFieldsFrom(const CardGroup* src);
    void CopySlotsFrom(const CardGroup* src, char copy_pos, char copy_rot);
    void NameSlot(int i, const char* func);
    char CopyCheckedSource(const CardGroup* src);
    char CopyFrom(CardGroup* src, char copy_name, char copy_pos, char copy_rot, char copy_cards);
    void PutCardInSlot(Card* slot, const Card* card, char take_pos, char take_align);
    char ValidCardIndex(short i) const;
    char SettleGap(float rel, float abs, float* gap, char* use_defaults) const;
    void LayoutStacked();
    void LayoutRunning(char kind);
    char LayoutCentred();
    char LayoutHandFan(char mirrored);
    char SetupHorzSpreadFanAlignment();
    void SetupVertFromTopAlignment();
    void SetupHorzFromLeftAlignment();
    void SetupHorzFromRightAlignment();
    void ScaleSlotsAxis(int axis, float f);
    void EaseCards(float dt, char* moved);
};
