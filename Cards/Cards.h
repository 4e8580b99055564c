// The card set of one game: card sizes, the flags and callbacks through which
// the game adapts card behaviour, the cursor conversion and the four card
// animation slots. Created with new by its game and reached through it.
#pragma once
#include <map>
#include <string>

#include "Cards/CardsAnimTypes.h"
#include "Cards/CardsDecks.h"
#include "Engine/Render/EngStillFrame.h"
#include "Engine/Render/EngTexture.h"
#include "Engine/Render/EngXfile.h"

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
typedef void (*CardsRenderSelectedCardCB)(Card* card, void* data);
enum { CARDS_NUM_SPACE_TEXTURES = 17 };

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

    // Deck catalogue (CardsDecksCatalogue.cpp).
    void DecksResetVars();
    void DecksInit();
    char DecksSetPaths(const char* settings, const char* elements, const char* custom, const char* deck_gen);
    char DecksSetDeckGenPath(const char* base);
    char* DecksGetDeckGenPath();
    char DecksGetTypes();
    char DecksGetDecks();
    char DecksSetDeckTextureQuality(char quality, char print_mode);
    char DecksSetFourColourSetting(char four);
    char DecksGetFourColourSetting() const { return (char)decks_four_colour; }
    char* DecksGetDeckName(int deck);
    char* DecksGetUserDecksDirectory(const char* sub, char create, char common);
    char DecksGetTypesDirListCB(int index, char* name, char* folder);
    char DecksUserDirListCB(int index, char* name, char* folder);

    // Deck settings files (CardsDecksSettings.cpp).
    char DecksLoadDeckSettings(int deck);
    char DecksSaveDeckSettings(int deck);
    std::string DecksGetDeckSettingsPath(int deck);

    // Applying a deck's settings (CardsDecksApply.cpp).
    void DecksGetAcesTypeAndCenterPipSettingsForCurrentDeckSettings();
    char DecksApplyDeckSettings(int deck, char print_mode);
    char DecksUpdateGeneratedPathForDeck(int deck);
    char DecksGenerateDeckIfNeeded(int deck, char print_mode, char check_only);
    void DecksUpdateCardBacksAndSidesForAllDecksWithCurrentDecksCardBack();

    // Card-face generator (CardsGenerate*.cpp).
    void GenerateResetVars();
    void GenerateInit();
    char GenerateSetSettings(const CardsGenSettings* settings);
    char GenerateCheckElementFileExists(int element, char warn);
    char* GenerateGetElementFilename(int element, char warn);
    char GenerateSetFrontElementsPath(const char* folder, char warn);
    char GenerateSetBackElementsPath(const char* folder);
    char GenerateSetElementFilename(int element, const char* file);
    char GenerateSetElementPathAndFilename(int element, const char* folder, const char* name);
    char GenerateSetCardTextureSize(int size, char size_mode, int blur_passes);
    char GenerateSetGeneratedCardsPath(const char* base, const char* name, char create, char faces_from_output);
    char* GenerateGetGeneratedCardsPath();
    void GenerateWantRankAndSuitsTexAlso(char want, int size);
    void SetCardsNeedGeneratingFlag() { gen_need_generating = 1; }
    char GenerateDoCardsNeedGenerating();
    char GenerateLoadElementTgaData(int element);
    char GenerateLoadElementPart(int element);
    char GeneratePrepareForGenerating();
    char GenerateSetupSuitAndRankDatas();
    // The suits and ranks pictures in a suit's colour: one copy a colour, so
    // two in a two-colour deck (diamonds share the hearts' copy, clubs the
    // spades').
    EngTga* GenerateSuitImage(int suit);
    EngTga* GenerateRankImage(int suit);
    char GenerateOverwriteDataColourWhiteTrans(float r, float g, float b, EngTga* source, EngTga* target);
    void GenerateCleanupAfterGenerating();
    char* GenerateLoadElementTexture(int element, EngTexture* texture, char name_only);
    char GenerateASingleCard(int suit, int rank);
    char GenerateAllCards();
    char GenerateDeleteGeneratedFilesAndDirectory();
    char GenerateRankAndSuitsTex();
    char GenerateCreateRanksAndSuitsTexture();
    void GenerateDestroyRanksAndSuitsTexture();
    void GenerateSetRanksAndSuitsTextureColour(float r, float g, float b, float a);
    void GenerateDrawRanksAndSuitsTexturePartPure(int suit, int rank, float x, float y, float w, float h);
    void GenerateDrawRanksAndSuitsTexturePartPure(int suit, int rank, float x, float y, float w, float h,
                                                  char colour);

    // Card models and textures (CardsModels.cpp).
    char* GetCardFilenameLetters(int suit, int rank);
    char* GetTextureFileName(const char* prefix, CardsPathType kind, char png);
    char* GetCardFacePicName(int suit, int rank);
    void SetupCardTexture(EngTexture* tex, char keep_coords, char reshape_only);
    void UpdateAllCardTextures();
    char LoadCardFace(CardsSuit suit, CardsRank rank);
    char WaitCardFace(CardsSuit suit, CardsRank rank);
    char LoadWaitingFace(int n);
    char LoadFaceFile(int n, const std::string& file);
    char FaceFileOf(CardsSuit suit, CardsRank rank, int* n, std::string* file);
    char LoadCardFaces();
    char LoadCardBack(Game* game);
    char LoadShadow(int, int) { return 1; }
    char LoadCardShadow(Game* game);
    char LoadModel(Game* game, CardsXfileType kind, EngXfile* model);
    char LoadDeckSide(Game* game, float width, float height, float depth);
    char MaterialOverwrite(EngXfile* model, int part, char* material, char* texture_name);
    char LoadCardFacesFromTexture(int cell_width, int cell_height, char half_size, char* file);
    void UpdateCardTextureCoordinatesForOneTexForAllCards(int n);
    char SetCardSpaceRank(int n, EngTexture* tex, int rank, char plain);
    char LoadCardSpace(int n, EngTexture* tex);
    char SetCardSpaceToCustomPic(int n, char framed, EngTexture* tex, const char* file);
    char SetCardFacePicOnModel(int n, CardsSuit suit, CardsRank rank);
    int GetFaceModelNumForCard(Card*) { return -1; }
    int GetCardBackModelNum() { return -1; }
    EngXfile* GetDeckSideModel() { return &deck_side_model; }
    void ReleaseCardTextures();
    void ReleaseCardModels();
    void ReleaseAll();

    // Card drawing (CardsRender.cpp).
    void RenderResetVars();
    void RenderInit() {}
    void SetShadowOffsetAndAlpha(float x, float y, float alpha);
    void RenderAllCardsFaceUp() { face_override = 1; }
    void RenderAllCardsFaceDown() { face_override = -1; }
    void RenderAllCardsNormal() { face_override = 0; }
    char RenderGetAllCardsFaceUpOrDownSetting() const { return face_override; }
    void RenderSetAllCardsFaceUpOrDownSetting(char v) { face_override = v; }
    void RenderSetDeckSideExtraColour(float r, float g, float b);
    void RenderClearDeckSideExtraColour() { deck_side_colour_on = 0; }
    void SetRenderSelectedCardExtraCB(CardsRenderSelectedCardCB cb, void* data);
    void PrepareToRender();
    void RestoreAfterRendering();
    EngMatrix* RenderGetCardMatrixForDrawing(CardGroup* group, Card* card, EngMatrix* out);
    void DrawCardFace(CardGroup* group, int index, Vector3d* pos, int texture);
    void DrawCardBack(CardGroup* group, int index, Vector3d* pos, char flag);
    void DrawCardShadow(CardGroup* group, int index, Vector3d* pos, char flag);
    void RenderCardModelOrTex(int model, EngTexture* tex, float x, float y, float z, float angle);
    void RenderCardGroupSpace(CardGroup* group);
    void RenderCardShadow(CardGroup* group, int index, Card* card);
    void RenderCardGroupShadow(CardGroup* group);
    // The texture a card is drawn with, as one quad over the card's whole
    // extent showing the whole texture (its face or its back); null where it
    // is drawn otherwise (two-sided, its face cut from a texture of all
    // faces, a model) or not at all.
    EngTexture* PlainCardTexture(const Card* card);
    // Shadows of groups are drawn only within these window rectangles, each
    // cut to the scissor box in force (what a frame knows covers the rest
    // needs none); null draws them whole again.
    void SetGroupShadowsOnlyWithin(const EngPixelRect* rects, int count);
    void RenderStackedGroup(CardGroup* group);
    void RenderGroupStackSide(CardGroup* group);
    void DrawStackedGroupSide();
    void RenderCardGroupSubset(CardGroup* group, int first, int last);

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
    // Where each card the animations draw this frame is: its matrix, as
    // drawn, and the card drawn, handed to the callback in drawing order.
    void AnimDrawnCardMatrices(void (*cb)(const EngMatrix& m, const Card& card, void* data), void* data);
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

    // Deck catalogue.
    EngUInt8 decks_four_colour;
    EngInt32 decks_current_deck;
    EngUInt8 decks_paths_set_up;
    std::string decks_settings_path;
    std::string decks_elements_path;
    std::string decks_gen_path;
    EngInt32 decks_kind_listing;
    CardsGenSettings decks_gen_settings;
    CardsDeckSettings decks_deck_settings;
    EngInt32 decks_num_std;
    EngInt32 decks_num;
    char decks_names[CD_MAX_DECKS][CD_NAME_SIZE];
    EngInt8 decks_kinds[CD_MAX_DECKS];
    std::string decks_path_buf;

    // Card-face generator.
    EngUInt8 gen_initialised;
    EngUInt8 gen_output_set;
    EngInt32 gen_width, gen_height;
    EngUInt8 gen_size_mode;
    EngInt32 gen_blur_passes;
    EngInt32 gen_suit_x[4], gen_suit_y[4];
    EngInt32 gen_rank_x[13], gen_rank_y[13];
    CardsGenSettings gen_settings;
    EngTga gen_suit_images[4];
    EngTga gen_rank_images[4];
    EngInt32 gen_colour_copies;  // copies made by GenerateSetupSuitAndRankDatas: 2 or 4
    EngUInt8 gen_need_generating;
    EngUInt8 gen_want_rs;
    EngInt32 gen_rs_size;
    EngTexture gen_rs_texture;
    ColourRGBA gen_rs_colour;
    std::string gen_filename;
    std::string gen_output;
    EngUInt8 gen_faces_from_output;
    McgElemPart gen_elements[MCG_NUM_ELEMS];

    // Models and textures.
    char letters[10];
    std::string letter_path;
    // What each space picture was last made from (its files, as found on
    // disk, and how they were put together) and the GL texture made: a
    // space set again to what it shows is not decoded, read back and
    // uploaded again. A texture freed or remade (a new device) is made anew.
    struct SpaceMade {
        std::string source;
        unsigned int gl_name;
    };
    std::map<const EngTexture*, SpaceMade> spaces_made;
    char SpaceAlreadyMade(EngTexture* tex, const std::string& source);
    void RememberSpaceMade(EngTexture* tex, const std::string& source);
    // The spaces' frame picture, decoded into memory once (never uploaded)
    // and copied into each space made from it, with the file it came from.
    EngTexture space_frame;
    std::string space_frame_source;
    char LoadSpaceFrameToMemory(EngTexture* tex, const char* file);
    std::string model_filename;
    EngXfile deck_side_model;
    EngTexture face_textures[CARDS_NUM_CARD_NUMBERS];
    // The picture of a face not loaded yet, loaded when the face is first
    // drawn: named when the deck's graphics were made (empty when none waits).
    std::string face_files_waiting[CARDS_NUM_CARD_NUMBERS];
    EngTexture space_textures[CARDS_NUM_SPACE_TEXTURES];
    EngUInt8 faces_from_one_texture;
    EngTexture all_faces_texture;
    TexCoords face_rects[CARDS_NUM_CARD_NUMBERS];
    EngTexture back_texture;
    EngTexture shadow_texture;

    // Drawing state.
    float shadow_offset_x, shadow_offset_y;
    float shadow_alpha;
    EngUInt8 shadow_alpha_byte;
    EngInt8 face_override;
    const EngPixelRect* shadows_within = nullptr;
    int shadows_within_count = 0;
    EngUInt8 deck_side_colour_on;
    float deck_side_colour[3];
    CardsRenderSelectedCardCB selected_card_cb;
    void* selected_card_data;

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
    // Leading card entries of each slot that may hold more than zeros beyond
    // its card count: the whole array until the slot was first cleared.
    EngInt16 anim_cards_to_clear[CARDS_ANIM_NUM_SLOTS] = {CARDS_ANIM_MAX_CARDS, CARDS_ANIM_MAX_CARDS,
                                                          CARDS_ANIM_MAX_CARDS, CARDS_ANIM_MAX_CARDS};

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
    char* AskTextureFilename(Game* game_p, CardsTextureFilenameType kind, char* shrink, const char* func);
};
