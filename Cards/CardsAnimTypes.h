// Card animation: the kinds, one card's state inside an animation and one
// animation slot.
#pragma once
#include "Cards/Card.h"
#include "Cards/CardGroup.h"

enum CardsAnimType : EngInt32 {
    CARDS_ANIM_NONE = 0,
    CARDS_ANIM_MOVE = 1,      // move cards between groups
    CARDS_ANIM_REALIGN = 2,   // reposition all cards of one group
    CARDS_ANIM_SWAP = 3,      // swap two cards of one group
    CARDS_ANIM_INSERT = 4,    // insert a card from one group into another
    CARDS_ANIM_CUSTOM = 5,    // the caller's callbacks move the cards
};

enum { CARDS_ANIM_NUM_SLOTS = 4, CARDS_ANIM_MAX_CARDS = 156 };

class CardsAnimCard {
public:
    CardsAnimCard() : start_state(nullptr), end_state(nullptr), drawn_card(nullptr) {}

    CardGroup* from_group;
    CardGroup* to_group;
    Vector3d from_group_pos;
    Vector3d to_group_pos;
    Vector3d group_pos_delta;
    float from_group_angle;
    float to_group_angle;
    float group_angle_delta;
    Vector3d cur_group_pos;
    float cur_group_angle;
    EngInt32 from_index;
    EngInt32 to_index;
    Card start_state;
    Card end_state;  // its face-up byte is the face shown on arrival
    Card drawn_card;
    EngUInt8 state;
    float progress;
    Vector3d start_pos;
    Vector3d end_pos;
    Vector3d pos_delta;
    Vector3d start_rot;
    Vector3d end_rot;
    Vector3d rot_delta;
    EngUInt8 visible;
    float speed;
    Vector3d cur_pos;
    Vector3d cur_rot;
    Vector3d scale;  // 0, 0 in x and y: unscaled
    EngInt32 start_sound;  // sound number + 1, 0 for none
    EngInt32 end_sound;
    EngUInt32 scratch[13];
};

typedef void (*CardsAnimSlotCB)(int slot, void* data);
typedef void (*CardsAnimCardCB)(int index, CardsAnimCard* card, void* data);

class CardsAnim {
public:
    CardsAnim() : drawing_group(nullptr, nullptr) {}

    EngUInt8 on;
    CardsAnimType kind;
    EngInt32 num_cards;
    CardsAnimCard cards[CARDS_ANIM_MAX_CARDS];
    CardGroup drawing_group;
    EngUInt8 vert_rotate;
    EngUInt8 flip_direction;
    EngInt32 next_index;
    float launch_allowance;
    EngInt32 cards_at_once;
    EngUInt8 move_as_group;
    EngUInt8 order_mode;
    EngUInt8 timed;
    EngUInt8 timed_done;
    float speed;
    CardsAnimSlotCB finished_cb;
    void* finished_data;
    CardsAnimSlotCB post_finished_cb;
    void* post_finished_data;
    CardsAnimSlotCB custom_tick_cb;
    void* custom_tick_data;
    CardsAnimCardCB custom_card_tick_cb;
    void* custom_card_tick_data;
    EngUInt32 new_deal_flag;
    EngUInt8 realign_at_end;
    float realign_gaps[4];
};
