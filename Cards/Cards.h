// The card set of one game: card sizes, the flags and callbacks through which
// the game adapts card behaviour, the cursor conversion and the four card
// animation slots. Created with new by its game and reached through it.
#pragma once
#include "Cards/CardsAnimTypes.h"

class Game;
struct EngDeviceViewport;

typedef void (*CardsAfterGroupSetupCB)(CardGroup* group, void* data);
typedef void (*CardsCardAdjustmentCB)(Card* card, void* data);
typedef void (*CardsAnimPlaySoundCB)(int sound, void* data);
typedef void (*CardsAnimPlaySoundWithArgsCB)(int sound, CardsAnimType kind, CardsAnimCard* card, char start,
                                             void* data);
typedef void (*CardsAnimPreFinalSetupCB)(int slot, CardsAnim* anim);
typedef int (*CardsAnimSoundForCardCB)(CardsAnimCard* card, int index, void* data);

// Folders, models and pictures the card set asks its game for.
enum CardsPathType : EngInt32 {
    CARDS_PATH_MODEL0 = 0,
    CARDS_PATH_MODEL1 = 1,
    CARDS_PATH_MODEL2 = 2,
    CARDS_PATH_MODEL3 = 3,
    CARDS_PATH_FACES = 4,
    CARDS_PATH_CARD_SPACE = 5,
    CARDS_PATH_LETTERS = 6,
};
enum CardsXfileType : EngInt32 {
    CARDS_XFILE_DECK_SIDE = 0,
    CARDS_XFILE_1 = 1,
    CARDS_XFILE_2 = 2,
    CARDS_XFILE_3 = 3,
};
enum CardsTextureFilenameType : EngInt32 {
    CARDS_TEX_BACK = 0,
    CARDS_TEX_BACK_FALLBACK = 1,
    CARDS_TEX_SHADOW = 2,
    CARDS_TEX_DECK_SIDE = 3,
};
typedef char* (*CardsPathFilenameCB)(CardsPathType kind);
typedef char* (*CardsXfileFilenameCB)(CardsXfileType kind);
typedef char* (*CardsTextureFilenameCB)(Game* game, Cards* cards, CardsTextureFilenameType kind, char* shrink,
                                        void* data);

class Cards {
public:
    explicit Cards(Game* game);
    ~Cards();
    Cards(const Cards&) = delete;
    Cards& operator=(const Cards&) = delete;

    void ResetVars();
    void Init();

    // Flags and sizes.
    void AcesAreHigh() { aces_high = 1; }
    void UseShadows(char on) { use_shadows = on; }
    void Use3dModels(char on) { use_3d_models = on; }
    void SetCardModelDimensionsForGame(float width, float height, float thickness, float sx, float sy, float mean);
    float GetCardWidth() const { return card_w; }
    float GetCardHeight() const { return card_h; }
    float GetTopCardHeight(float base, int n) const;
    void SetCardAlignRandomGapMults(float x, float y);
    void SetAfterCardGroupSetupCB(CardsAfterGroupSetupCB cb, void* data);
    void UpdateSetCardAdjustmentsCallback(CardsCardAdjustmentCB cb, void* data);
    void SetEndOfTableY(char on, float y);
    void SetEndOfTableX(char on, float x);

    // Cursor.
    void SetViewportStructToUseForCursor(EngDeviceViewport* vp) { cursor_viewport = vp; }
    char Get3dPointUnderCursor(int x, int y, float z, float* out_x, float* out_y) const;

    // File-name callbacks, file types and loading sizes of the card pictures.
    void SetPathFilenameCB(CardsPathFilenameCB cb) { path_cb = cb; }
    void SetXfileFilenameCB(CardsXfileFilenameCB cb) { xfile_cb = cb; }
    void SetTextureFilenameCB(CardsTextureFilenameCB cb, void* data);
    void SetFileTypesToTgas();
    void SetCardModelDimensionsForLoading(float width, float height, float depth, float scale);
    void ModelsResetVars();

    // Drawing hooks used by piles and animations.
    void RenderCard(CardGroup* group, int index, Card* card);
    void RenderCardGroup(CardGroup* group);

    // Animation settings.
    void AnimResetVars();
    void SetAnimationSetupNumber(int n);
    int GetAnimationSetupNumber() const { return anim_setup_num; }
    void AnimSetOverallSpeed(float speed);
    void AnimRegisterOverallSpeedVariable(float* v);
    void AnimSetMoveOneByOneTimeSpeedMult(float mult) { anim_one_by_one_time_mult = mult; }
    void SetAnimExtraHeight(float h) { anim_extra_height = h; }
    void SetAnimPlaySoundCallback(CardsAnimPlaySoundCB cb, void* data);
    void SetAnimPlaySoundWithArgsCallback(CardsAnimPlaySoundWithArgsCB cb, void* data);
    void RegisterOnEndOrCancelCB(int slot, CardsAnimSlotCB cb, void* data);
    void RegisterOnEndOrCancelCB(CardsAnimSlotCB cb, void* data);
    void AnimSetRotateDirectionForAllAnimations(char dir);
    void AnimSetRotateDirectionForCurrentAnimation(char dir);
    void AnimSetPreFinalSetupCallback(CardsAnimPreFinalSetupCB cb) { anim_pre_final_setup_cb = cb; }
    char AnimSetFinishedCB(int slot, CardsAnimSlotCB cb, void* data, char keep, char warn);
    char AnimSetFinishedCB(CardsAnimSlotCB cb, void* data, char keep, char warn);
    char AnimSetPostFinishedCB(int slot, CardsAnimSlotCB cb, void* data, char keep, char warn);
    char AnimSetPostFinishedCB(CardsAnimSlotCB cb, void* data, char keep, char warn);
    char AnimSetSoundsForAllCards(int start, int end);
    char AnimSetSoundsForAllCardsCB(CardsAnimSoundForCardCB start_cb, CardsAnimSoundForCardCB end_cb, void* data);

    // Animation queries.
    char AnimIsOn(int slot) const;
    char AnimIsOn() const { return AnimAreAnyAnimsOn(); }
    char AnimAreAnyAnimsOn() const;
    char AnimIsFinishedCBSetup(int slot) const;
    char AnimIsFinishedCBSetup() const { return AnimIsFinishedCBSetup(anim_setup_num); }
    char AnimIsPostFinishedCBSetup(int slot) const;
    char AnimIsPostFinishedCBSetup() const { return AnimIsPostFinishedCBSetup(anim_setup_num); }
    CardsAnim* AnimGetSlot(int slot);

    // Moves between groups.
    char AnimMoveCardsBetweenGroupsBegin(int n, int at_once, float speed, CardsAnimSlotCB cb, void* data);
    char AnimMoveCardsBetweenGroupsAddCard(CardGroup* from, int from_index, CardGroup* to, int to_index, char face,
                                           char adjust);
    char AnimMoveCardsBetweenGroupsEnd(char timed);
    char AnimMoveCardsFromGroupToGroup(int n, int at_once, char timed, char order_mode, CardGroup* from,
                                       CardGroup* to, int from_index, char face, float speed, CardsAnimSlotCB cb,
                                       void* data, char adjust);
    char AnimMoveCardsFromGroupToGroup(int n, int at_once, char order_mode, CardGroup* from, CardGroup* to,
                                       char face, float speed, CardsAnimSlotCB cb, void* data, char adjust);
    char AnimMoveSingleCardFromGroupToGroup(CardGroup* from, CardGroup* to, char face, float speed,
                                            CardsAnimSlotCB cb, void* data, char adjust);
    char AnimMoveSingleCardFromGroupToGroup(CardGroup* from, CardGroup* to, int from_index, char face, float speed,
                                            CardsAnimSlotCB cb, void* data, char adjust);
    char AnimSetFinalSettings(float speed, CardsAnimSlotCB cb, void* data);

    // Other kinds.
    char AnimRelaignCardsInGroup(CardGroup* g, float speed, CardsAnimSlotCB cb, void* data, char adjust,
                                 char realign, float g1, float g2, float g3, float g4);
    char AnimSwapTwoCardsInAGroup(CardGroup* g, int i, int j, float speed, CardsAnimSlotCB cb, void* data,
                                  char adjust);
    char AnimInsertCardFromGroupIntoGroup(CardGroup* from, int from_index, CardGroup* to, int to_index, char face,
                                          float speed, CardsAnimSlotCB cb, void* data);
    char SetupCustomAnimation(int n, float speed, CardsAnimSlotCB start_cb, CardsAnimSlotCB tick_cb,
                              CardsAnimCardCB card_start_cb, CardsAnimCardCB card_tick_cb,
                              CardsAnimSlotCB finished_cb, void* data, char unused);

    // Ending and cancelling.
    void AnimEnd(int slot, char call_cbs);
    void AnimEnd(char call_cbs) { AnimEnd(0, call_cbs); }
    void AnimCancel(int slot);
    void AnimCancel();

    // Running and drawing.
    char AnimTick();
    char DoAnimTick(int slot);
    void AnimRender();
    void AnimDoRender(int slot);
    void AnimDoRenderCard(CardsAnim* anim, CardsAnimCard* card);
    void AnimPlaySound(int sound_plus_1, CardsAnimType kind, CardsAnimCard* card, char start);
    void AnimTickGetCardRenderPosAndRots(CardsAnim* anim, CardsAnimCard* card);

    Game* game;
    EngUInt8 use_3d_models;
    EngUInt8 aces_high;
    float card_w, card_h, card_thickness;
    float half_w, half_h, half_thickness;
    float scale_x, scale_y, scale_mean;
    EngUInt8 textures_have_alpha;
    EngInt8 alpha_type;
    EngUInt8 use_shadows;
    CardsAfterGroupSetupCB after_group_setup_cb;
    void* after_group_setup_data;
    CardsCardAdjustmentCB card_adjust_cb;
    void* card_adjust_data;
    EngDeviceViewport* cursor_viewport;
    EngUInt8 end_of_table_y_set;
    float end_of_table_y;
    EngUInt8 end_of_table_x_set;
    float end_of_table_x;
    EngUInt8 random_y_gap_on;
    EngUInt8 random_x_gap_on;
    float random_y_gap;
    float random_x_gap;

    // Card pictures.
    float load_width, load_height, load_depth, load_scale;
    CardsPathFilenameCB path_cb;
    CardsXfileFilenameCB xfile_cb;
    char file_extension[5];
    CardsTextureFilenameCB texture_cb;
    void* texture_cb_data;

    // Animation.
    float anim_own_overall_speed;
    float* anim_overall_speed;
    CardsAnimSlotCB anim_end_or_cancel_cb[CARDS_ANIM_NUM_SLOTS];
    void* anim_end_or_cancel_data[CARDS_ANIM_NUM_SLOTS];
    CardsAnimPlaySoundCB anim_play_sound_cb;
    void* anim_play_sound_data;
    CardsAnimPlaySoundWithArgsCB anim_play_sound_args_cb;
    void* anim_play_sound_args_data;
    int anim_setup_num;
    float anim_one_by_one_time_mult;
    EngUInt8 anim_rotate_dir_all;
    float anim_extra_height;
    CardsAnimPreFinalSetupCB anim_pre_final_setup_cb;
    CardsAnim* anims;  // CARDS_ANIM_NUM_SLOTS slots on the heap

private:
    void AnimClearSlot(int slot);
    char AnimSetupAllowed(const char* func, float speed, const char* speed_message);
    CardsAnim* CurrentSlot() { return &anims[anim_setup_num]; }
    char AnimCheckSlot(int slot) const;
    void AnimComputeTimedFinalPositions(CardsAnim* anim);
    // Each tick returns 0 when it ended its slot.
    char AnimTickGroup(int slot);
    char AnimGroupFirstTick(int slot);
    char AnimGroupLand(int slot);
    char AnimTickOneByOne(int slot);
    char AnimTickTimed(int slot);
    char AnimLaunchCard(int slot, CardsAnimCard* c);
    char AnimLandCard(int slot, CardsAnimCard* c, char take_rot);
    void AnimEndTestMove(int slot);
    char AnimTickRealign(int slot);
    char AnimTickSwap(int slot);
    char AnimTickInsert(int slot);
    void AnimInsertFinish(int slot);
    char AnimTickCustom(int slot);
    void AnimAdvance(CardsAnimCard* c, float speed) const;
    void AnimStartFromStates(CardsAnimCard* c) const;
    float AnimOverallSpeed() const;
    char AnimFail(int slot, const char* func, const char* msg);
};
