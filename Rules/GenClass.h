// The rules engine: the live table and its work copies, the list of
// solitaires on offer, the per-game layout numbers and the nine per-game
// callbacks through which a solitaire adds its own behaviour. One object per
// game, created on the heap (it is large).
//
// Its members live in several files by area: GenClass.cpp (set-up and the
// life of a game), GenClassState.cpp (table states), GenClassDeal.cpp,
// GenClassLayout.cpp (layout values and jitter), GenClassCards.cpp (game
// over, card tests, integrity check), GenClassGames.cpp (games lists),
// GenClassGameLayouts.cpp (layout file), GenClassStdPlace.cpp,
// GenClassStdDeal.cpp, GenClassHelpers.cpp, GenClassSavedGameFile.cpp and
// GenClassSaving.cpp. The members of play and of the families of solitaires
// are declared at the end of the class, each group with its families' names;
// they are defined in the families' own files.
#pragma once
#include <vector>

#include "Cards/CardTypes.h"
#include "Engine/EngFileDamaged.h"
#include "Rules/GenGames.h"
#include "Rules/GenHost.h"
#include "Rules/GenPlay.h"
#include "Rules/GenGridFamilies.h"
#include "Rules/GenToolkit.h"
#include "Rules/GenTypes.h"

class EngFile;
class EngIndexedList;

typedef char (GenClass::*GenCustomRule6)(int, int, char, int, int, char);
typedef char (GenClass::*GenCustomRule8)(int, int, char, int, int, int, int, char);
typedef char (GenClass::*GenConfirmDrop)(int, char);

enum { GEN_LAYOUT_NUM_VARS = 7 };

class GenClass {
public:
    // games: the rows of every solitaire, in table order; the program gives
    // its own (gen_games_table). It must outlive the engine.
    GenClass(GenHost* host, const GenGamesTable& games);
    ~GenClass();
    GenClass(const GenClass&) = delete;
    GenClass& operator=(const GenClass&) = delete;

    void SetAnim(GenAnimLink* link) { anim = link; }
    GenHost* GetHost() const { return host; }
    Cards* GetCards() const;

    // ---- Table state ----
    int GetGroupSetFromPlace(int place);
    int GetGroupNumFromPlace(int place);
    CardGroup* GetCardGroupFromSetAndNum(int set, int num);
    char CheckOk();
    Gen* GenMalloc();
    void GenFree(Gen* gen);
    void GenFirstTimeInit(Gen* gen);
    void GenFreeGenInternals(Gen* gen);
    void GenFreeAllCards(Gen* gen);
    char GenCopy(Gen* dst, Gen* src, char update_src_first, char reapply_pictures);
    // How a table copy treats the piles' cards: copied, taken from a source
    // that is thrown away after (which is left with empty piles), or left
    // out for a table whose piles are set up anew.
    enum GenCopyCards : char { GEN_COPY_CARDS, GEN_TAKE_CARDS, GEN_COPY_NO_CARDS };
    char GenCopyAs(Gen* dst, Gen* src, char reapply_pictures, GenCopyCards cards);
    void CardGroupCopy(CardGroup* dst, CardGroup* src, char reapply, GenCopyCards cards = GEN_COPY_CARDS);
    void DealCopy(Deal* dst, Deal* src, char reapply, GenCopyCards cards = GEN_COPY_CARDS);
    void SelectionCopy(Selection* dst, Selection* src, char reapply, GenCopyCards cards = GEN_COPY_CARDS);
    void GenUpdateAllPointersAndResetUnusedCards(Gen* gen);
    void UpdateGenCurrentPointers();
    int GetNumReservesForSave(const Gen* gen);

    // ---- The engine object and the life of a game ----
    void InitVars();
    void Init();
    void ResetPreNewGame();
    void Clear();
    void SetAttrs(int total_cards, int cards_to_deal, char deal_mode, float deal_speed_factor);
    void SetCardScale(float x, float y);
    void SetFoundationRank(int rank);
    void FinishedInit();
    void SetGame(int n);
    char* GetGameFilename(int n);
    char IsNormalGame() { return 1; }
    void GameLost(char) {}
    void Exit();
    void NewGame(char deal);
    void NewGameFromSeed(unsigned int seed, char deal);

    void SetDealSetupFunc(GenCallback f) { deal_setup_func = f; }
    void SetPreDoDealFunc(GenCallback f) { pre_do_deal_func = f; }
    void SetPostDealFunc(GenCallback f) { post_deal_func = f; }
    void SetSelectionFunc(GenCallback f) { selection_func = f; }
    void SetAutoplayFunc(GenCallback f) { autoplay_func = f; }
    void SetFoundationCustomRuleFunc(GenCustomRule6 f) { foundation_custom_rule_func = f; }
    void SetTableauSpaceCustomRuleFunc(GenCustomRule6 f) { tableau_space_custom_rule_func = f; }
    void SetPickupAndDropCustomRuleFunc(GenCustomRule8 f) { pickup_and_drop_custom_rule_func = f; }
    void SetConfirmDropSelectionFunc(GenConfirmDrop f) { confirm_drop_selection_func = f; }

    // ---- Deal and shuffle ----
    void DoDeal(char new_deal, char use_seed, unsigned int seed);
    void SetupAndShuffleCards();
    void SetupDeck();
    void ShuffleDeck(char);
    char PostDealCB(int a, int b, char c);
    // The deal's cards are still flying: its end (PostDealCB) is to come.
    char IsDealAnimating() const { return deal_animating; }
    unsigned int GetNewDealSeed();

    // ---- Layout values and card jitter ----
    void SetPos();
    float CalcZRot(char fan);
    void UpdateAllZRots();
    void UpdateAllSpacings(char keep_layout);
    void SetTableausMaxHeight(float height);
    float GetReserveCardPos(int reserve, int i);

    // ---- Game over, card tests and the integrity check ----
    void GameOver();
    char GameOver2(int, int, char);
    int GetCardSuit(Card* card);
    int GetCardRank(Card* card, char aces_high);
    void GetCardSuitAndRank(Card* card, char* suit, char* rank);
    void GetCardSuitAndRank(Card* card, char aces_high, char* suit, char* rank);
    char AreSuitsSameColour(int a, int b);
    char AreRanksSequentialDown(int a, int b);
    char AreRanksSequentialUp(int a, int b);
    char CurrentGameUses4Colours();
    char CardsDoIntegrityCheck(const char* text);
    char CardsIntegrityCheck(const char* text, char quit_on_failure);
    char* GetGroupTypeString(int place, int index);

    // ---- Games table and game lists ----
    void GamesInitVars();
    char GamesSetupCurrentGames();
    void GamesSetupAllGamesAsCurrentGames(char all);
    void GamesAddAllGamesToGameCodeList(EngIndexedList* list, char all);
    void GamesAddGameCodeToGameCodeList(EngIndexedList* list, const char* code);
    char GamesSetupGameFromList(int n, const char* code);
    void GamesUpdateGameVariables();
    void GamesClearAllCurrentGames();
    char GamesSaveCurrentGamesAndMakeCurrentGamesFullSet();
    void GamesRestoreNormalGamesSet();
    bool GamesAreNormalGamesSet() { return games_saved_current_game < 0; }
    int GamesGetGameNumFromNameCode(const char* code, char log);
    int GamesGetGameNumFromFilename(const char* name, char log);
    const char* GamesGetGameFilename(int n);
    const char* GamesGetGameFilenameSameForAll(int n);
    const char* GamesGetCurrentGameFilenameSameForAll();
    const char* GamesGetGameNameCode(int n);
    int GetFullListGameNumForCurrentGamesGameNum(int n);
    int GetFullListGameNumFromGameCode(const char* code);
    int GamesGetFullListGameNumFromFilename(const char* name);
    int GamesGetFullListGameNumFromFilenameCaseInsensitive(const char* name);
    const char* GetFullListGameFilenameFromNum(int row);
    const char* GetFullListGameCodeFromNum(int row);
    const GenGame* GetFullListGenGameFromNum(int row);
    bool DoesFullGameFilenameExistInCurrentGamesList(const char* name);
    bool DoesFullGameGameCodeExistInCurrentGamesList(const char* code);
    bool DoesFullGameNumExistInCurrentGamesList(int row);
    const char* GetGameName(int n);
    const char* GetGameDisplayName(int n, char);
    const char* GetFullListGameName(int row);
    const char* GetFullListGameNameFromNum(int row);
    const char* GetFullListGameNameFromGameCode(const char* code);
    const char* GetFullListGameString(char kind, int row, int section, char);
    const char* GetGameString(char kind, int n);
    int GetNumCurrentGames() const { return num_current_games; }
    const GenGame* GetCurrentGamesEntry(int n) const;
    int GetCurrentGame() const { return current_game; }
    void SetCurrentGame(int n) { current_game = n; }

    // ---- Per-game layout file ----
    char LoadGameLayout(const char* code, char complain);
    void GameLayoutsInitVars();
    char GameLayoutsLoadFromFile(const char* code);
    void GameLayoutsReadLinesFromFile(const char* code, EngFile* file, char);
    const char* GameLayoutsGetFullSetGameCodeToUse(const char* code);
    int GameLayoutsGetGameToUseForGame(int n);
    char GameLayoutsScanLine(char* line, char* key, float* value);
    float GameLayoutsGetCurGameCardScaleX();
    float GameLayoutsGetCurGameCardScaleY();
    float GameLayoutsGetCurGameXVar(int i);
    float GameLayoutsGetCurGameYVar(int i);
    const char* GameGetLayoutFilename() { return "LayoutsNormal.dat"; }

    // ---- Standard placement of piles ----
    void StdSetPos();
    void StdInit();
    void StdSet4CellsPosition();
    void StdSetNCellsPosition(int n, float x, float y, float gap_x, float gap_y, char centred);
    void StdSetNFoundationsPosition(int n, short capacity, float x, float y, float gap_x, float gap_y, char centred,
                                    char show_space, int base_rank);
    void StdSetNFoundationsPositionOverSpace(int n, short capacity, float x1, float y1, float x2, float y2,
                                             char horizontal, char show_space, int base_rank);
    void StdSet4FoundationsPosition(int base_rank);
    void StdSetNTableausPosition(int n, float x, float y, float gap, char centred);
    void StdSetNFansPosition(int n, char left_to_right, float x, float y, float gap, char centred, char show_space);
    void StdSetDeckPos(float x, float y, char in_use, char face_up);
    void StdSetWastePos(float x, float y, char in_use, char face_up);
    void StdSetupReserve(char in_use, char spread_down, char show_space, char stacked, char only_while_empty);
    void StdSetSingleReservePos(float x, float y);
    void StdSetNReservesPosition(int n, float x, float y, float gap_x, float gap_y, char centred);
    void StdSetFoundationFaceUp(int n, char face_up);

    // ---- Standard deals ----
    char StdDealToTableaus(int, int, char);
    char StdDealToTableausReverse(int, int, char);
    char StdDoDealToTableaus(char reverse);
    char StdDealToFans(int, int, char);

    // ---- Shared solitaire helpers ----
    int GetSelPlace(char snapshot);
    int GetSelNumCards(char snapshot);
    char GetSelCardSuit(int i, char snapshot);
    char GetSelCardRank(int i, char snapshot);
    char GetSelCard(int i, CardsSuit* suit, CardsRank* rank, char aces_high, char snapshot);
    char GetSelCard(int i, char* suit, char* rank, char aces_high, char snapshot);
    void GamesMoveNCardsFromDeckToWaste(int n, GenCallback cb, float speed);
    void GamesMoveWasteToDeck();
    char GamesClickedOnDeck(int, int pressed, char snapshot);
    void ReSetupDeal(short n);
    char GamesSetFoundationRankToFirstCardInDeck_PreDoDealFunc(int, int, char);
    void GamesUpdateDeckCardSpaceForGame(char force);

    // ---- Members that the pickup, undo, lights and saved-game code own ----
    void UndoInitVars();
    void ResetUndoList();
    void AddCurrentLayoutToUndoList();
    void CalcPickupableCards();
    // Whether the cards from `index` up of the pile at `from_place` may go
    // onto the pile at `to_place`, by the solitaire's pickup and drop rules
    // as a drag asks them; nothing is lifted and the table stays as it is.
    char CanMoveCards(int from_place, int index, int to_place);
    void ClearAllHighlightedCards();
    void UpdateLights();

    // ---- Saved-game file ----
    char WriteGenToSavedGameFile(const char* path, Gen* gen);
    // 0 when the file is missing or cannot be used; then saved_game_fault
    // tells why when the file itself is at fault (-1 when it is not).
    char ReadGenFromSavedGameFile(const char* path, Gen* gen, char report_missing);
    int GetSavedGameFault() const { return saved_game_fault; }
    char SavedGameFileFault(EngFileFault fault);
    char FillCompactedCardDetailsFromGen(Gen* gen, EngUInt32* size);
    char FillGenFromCompactedCardDetails(Gen* gen, char free_afterwards);
    EngUInt32 CalcSizeofGenCompactFromVars(const GenVars* vars);
    static EngUInt32 GetSizeofGenCompactHeader() { return GEN_COMPACT_HEADER_SIZE; }
    char FillDealCompactFromDeal(Deal* deal, DealCompact* out);
    char FillDealFromDealCompact(Deal* deal, const DealCompact* in);
    char FillSelectionCompactFromSelection(Selection* sel, SelectionCompact* out);
    char FillSelectionFromSelectionCompact(Selection* sel, const SelectionCompact* in);
    void FreeCompactedCardDetails();
    static char IsCompactedCardDetailsFileOK(const char* path);
    void SaveInitVars();
    void SaveExit();

    // ---- Saving, resuming and table snapshots ----
    char GetCurrentSavedGameFilename(char kind, char create_folder);
    const char* GetSavedGamePath() const { return saved_game_path; }
    char SaveCurrentGame(char);
    void RemoveSavedGameForCurrentGame();
    void SetAsideSavedGameIfFaulty();
    void RemoveAllSavedGamesForCurrentUser();
    char IsSavedGameOk();
    char ResumeSavedGame(char flag);
    char DoResumeGame(char);
    EngUInt32 ReadGameNumberFromSavedGame();
    EngUInt32 ReadNumPlaysFromSavedGame();
    char ReadFromSavedGameToGenTemp();
    char UpdatePlayVarsFromSavedGame();
    void UpdateAllTextures(Gen* gen);
    void UpdateAllTextures() { UpdateAllTextures(&gen_current); }

    // ---- State ----
    GenHost* host;
    GenAnimLink* anim;
    const GenGamesTable full_games;
    EngUInt8 move_completion_on;
    EngUInt8 simulated_pointer;
    EngUInt8 tutorial_prompt_pending;
    EngUInt8 deal_animating = 0;
    EngUInt8 quick_move_made;
    EngUInt8 tap_moved;
    EngInt32 tap_x, tap_y;
    double tap_time;
    char deck_count_text[8];
    EngInt32 deck_count_shown;
    char place_texts[2][32];
    EngUInt8 place_text_index;
    float std_margin, std_gap_a, std_gap_b;

    // Games lists.
    EngUInt8 games_list_set_up;
    EngInt32 games_saved_current_game;
    EngInt8 games_saved_unlock;
    char games_result_text[1024];
    char games_title_text[256];
    char games_token_text[256];
    // Each row's place in the list shown (-1 when not listed), a member per
    // code of the games table.
#define GEN_ROW(code, ...) EngInt32 m_##code;
#include "Online/Codec/GamesTable.inc"
#undef GEN_ROW
    EngInt32 num_current_games;
    std::vector<GenGame> current_games;  // as many as the table has rows

    // Layout numbers of the current game.
    float layout_scale_x, layout_scale_y;
    EngInt32 layout_scales_set;
    EngInt32 layout_x_count, layout_y_count;
    float layout_x[GEN_LAYOUT_NUM_VARS];
    float layout_y[GEN_LAYOUT_NUM_VARS];
    EngInt32 layout_loaded;

    // Undo list position (the entries come with the undo code).
    EngInt32 undo_count;
    EngInt32 undo_index;

    EngInt32 current_game;

    // Live table, pre-pickup copy, resume and deal copy, saved-game read
    // buffer (also a scratch table), preview table of the game screen.
    Gen gen_current;
    Gen gen_pre_selection;
    Gen gen_resume;
    Gen gen_read;
    Gen gen_preview;

    GenCallback deal_setup_func;
    GenCallback pre_do_deal_func;
    GenCallback post_deal_func;
    GenCallback selection_func;
    GenCallback autoplay_func;
    GenCustomRule6 foundation_custom_rule_func;
    GenCustomRule6 tableau_space_custom_rule_func;
    GenCustomRule8 pickup_and_drop_custom_rule_func;
    GenConfirmDrop confirm_drop_selection_func;

    Selection quick_move_selection;
    EngInt32 quick_move_press_place;

    // Standard gaps.
    float std_fan_gap, std_tableau_up_gap, std_tableau_down_gap, std_reserve_gap;

    EngInt32 selected_place;
    EngInt32 selected_card_index;
    float grab_x, grab_y;

    // Standard positions.
    float std_held_z;
    float std_left_x, std_inner_left_x, std_right_x, std_inner_right_x;
    float std_high_y, std_upper_y, std_bottom_y, std_low_y, std_top_row_y, std_tableau_row_y;
    float std_narrow_gap, std_small_gap, std_wide_gap;

    float cursor_table_x, cursor_table_y;
    float std_pile_height;
    EngUInt8 quick_move_check_mode;

    GenCardRef pickupable[GEN_MAX_PICKUPABLE];
    EngInt32 num_pickupable;
    EngInt32 closest_pickupable;
    GenCardRef droppable[GEN_MAX_DROPPABLE];
    EngInt32 num_droppable;
    EngInt32 closest_droppable;
    EngUInt8 closest_is_space;

    EngInt32 cursor_x, cursor_y;
    EngUInt8 key_point_on;
    float key_point_x, key_point_y, key_point_z;
    EngUInt8 saving;
    // The compacted card details being written or read, and the path of the
    // last saved-game file named.
    EngUInt8* compact_details;
    EngUInt32 compact_details_size;
    char saved_game_path[GEN_SAVED_GAME_PATH_SIZE];
    int saved_game_fault = -1;  // an EngFileFault, or -1

    // Table size: 60 x 60 with a top border of 5.
    float table_width, table_height, table_top_border;
    float table_half_width, table_half_height, table_top_edge;

    // Scratch piles of particular solitaires.
    GenPile work_tableaus[GEN_MAX_TABLEAUS];
    GenPile work_reserves[GEN_MAX_RESERVES];

private:
    // Every pile of a table in the fixed order: deck, waste, reserves,
    // foundations, tableaus, fans, cells.
    template <typename F>
    static void ForEachPile(Gen* gen, F f);
    void ResetSlotsFrom(CardGroup* g, int from);
    void ReserveLayout(CardsGroupAlignType* kind, float* up_gap, float* down_gap);
    int CodeVarForRow(int row) const;
    const char* TranslatedRowName(int row, char log);
    const char* SectionTitle(const GenGameSection* s);
    void AppendSectionRules(const GenGameSection* s);

    // Play (Rules/GenPlay*.cpp and the Klondike and FreeCell families): the
    // pointer on the table, pickup and drop, move completion, autoplay, undo,
    // quick move and table drawing.
public:
    // up-calls and the animation layer
    void SetPlayHost(GenPlayHost* h) { play_host = h; }
    GenPlayHost* GetPlayHost();
    void SetPlayAnim(Anim* a);
    Anim* GetPlayAnim() const { return play_anim; }
    char AnimIsOn();
    int GetHeldCount() { return gen_current.selection.cards.num_cards; }
    // standard pickup and drop
    char StdSelectionPickup(int, int pressed, char test, int set);
    char StdSelectionDrop(int, int pressed, char mode, int set, char exact_place);
    char StdSelectionPickupOrDrop(int a, int pressed, char test, int set);
    // selection and move completion
    char SaveBeforeSelection();
    void ReleasePreSelection();
    void SelectionStarted();
    void SelectionDone();
    void UndoSelection();
    char AreCardsSelected();
    void CheckForPickupableCardsInGroup(CardGroup* pile, int set, int num);
    void CheckForDroppableCardsInGroup(CardGroup* pile, int set, int num, char force);
    void GetClosestDroppableCardToCursor();
    void MoveDone();
    char TurnOverNextCardInDeckIfPossible();
    char MoveCardUnderCursorToFoundationsIfPossible();
    // pointer input, hit testing and the click queue
    void MoveMouse(float x, float y, char, char);
    void DoMoveMouse(char no_highlight);
    char GetCursorAtHeight(float* x, float* y, float height);
    char GetUnderCursor(int* place, int* index, char extended);
    char GetSelectedPlace(char releasing);
    char MouseButtonPressed(char button, char pressed, char test_only, char, char, void* replay_record);
    char CurrentUpdateSelectionFromMousePress(char button, char pressed, char test_only, int held_before,
                                              char no_quick_move, void* replay_record);
    void Tick();
    char MouseButtonDoubleClicked() { return 0; }
    // quick move entry points used by the input path
    int QuickMove(int preferred_set, short preferred_num, char* checked);
    void AnimateQuickMove(int target, char from_snapshot);
    char DoesCurGameUseTapForQuickMove();
    char QuickMoveFastCheckApplies();
    char DoNoQuickMoveDoneCheck(char held);
    int DoQuickMoveCheck(char fast, int preferred_set, short preferred_num, char);
    char DoQuickMoveCheckPart(char fast, QMC_FastVars* fv, QMC_SlowVars* sv, char non_empty_only);
    char QuickMoveCheckPart_Slow(CardGroup* pile, int set, int num, float x, float y, short* count,
                                 char non_empty_only);
    void Gen_SetFastVars(QMC_FastVars* fv, CardGroup* pile, int set, int num);
    void Gen_SetSlowVars(QMC_SlowVars* sv, CardGroup* pile, int set, int num);
    // autoplay and game-over tests
    char StdAutoplay(int, int, char);
    char StdAutoplayCheckMove(int set, int suit, int rank, int min_level, int pile_num, char test,
                              GenCallback cb);
    char StdCheckAutoplayFromTableaus(int min_level, char test, GenCallback cb);
    char StdCheckAutoplayFromReserve(int min_level, char test, GenCallback cb);
    char StdCheckAutoplayFromWaste(int min_level, char test, GenCallback cb);
    int StdGetFoundationMinLevel();
    char StdEnsureLastCardInTableTurnedUp(GenCallback cb);
    char StdEnsureLastCardInReservesTurnedUp(GenCallback cb);
    char CheckGameOver();
    char StdGameOverCheck(int, int, char);
    // undo and redo
    char DoAddCurrentLayoutToUndoList(int, int, char);
    char UndoCreateUndoDetailsFromGen(int entry, char cheat);
    int UndoCountFaceUp(int entry);
    void UndoFreePilesNotInEntry(Gen* out);
    void UndoCopyGenGroupToUndoGroup(GenUndoDetails* details, GenUndoCardGroup* out, CardGroup* pile, int place);
    Gen* UndoCreateGenFromUndoDetails(int entry, Gen* out);
    void UndoSetupGenGroupFromUndoGroup(GenUndoDetails* details, CardGroup* pile, GenUndoCardGroup* in,
                                        int place);
    void UndoCopyUndoCardToGenGroupCard(CardGroup* pile, GenUndoCard* card);
    void UndoCheckGenGroup(CardGroup* pile, char check_cards);
    char CanUndo(char* cheat);
    char CanRedo();
    void UndoRedo(char undo);
    void Undo() { UndoRedo(1); }
    void Redo() { UndoRedo(0); }
    char UndoHasThereBeenStructureChanges() { return 0; }
    int UndoGetCount() const { return undo_count; }
    int UndoGetIndex() const { return undo_index; }
    // table drawing
    void Render();
    // The piles; when `only` is given, those of them alone (a part of the
    // window drawn again where no other pile lies).
    void RenderStill(const std::vector<CardGroup*>* only = nullptr);
    void RenderMoving();
    // Whether RenderMoving draws, over the cards, what changes with the
    // piles rather than with the moving cards.
    char DrawsValuesOverCards() const;
    // the piles of a table in drawing order, the deck's count on the live one
    void RenderPiles(Gen* g, char deck_count, const std::vector<CardGroup*>* only = nullptr);
    // Klondike family
    void KlondikeSetup();
    void LasVegasSetup();
    void ThumbAndPouchSetup();
    void DoubleKlondikeSetup();
    char KlondikeSelection(int button, int pressed, char mode);
    // FreeCell family
    void FreeCellSetup();
    void SeaTowersSetup();
    void EightOffSetup();
    void BakersGameSetup();
    void ThreeCellSetup();
    char FreeCellSelection(int button, int pressed, char mode);
    char FreeCellConfirmDropSelection(int place, char mode);
    char EightOffSetupDeal(int, int, char);
    char SeaTowersSetupDeal(int, int, char);

    // state
    GenPlayHost* play_host = nullptr;
    Anim* play_anim = nullptr;
    GenUndoRing undo_list;
    std::unique_ptr<Gen> undo_scratch;  // the table an undo or redo step is rebuilt in

private:
    CardGroup* PlayPileOf(Gen* gen, int set, int num);
    char PlayPickupRun(int set, int* num, int* first, int* count);
    char PlayPickupStepAllowed(int rule, int place, int below_suit, int below_rank, int suit, int rank,
                               char test);
    char PlayDropOnCards(int rule, int place, int source, int t_suit, int t_rank, int m_suit, int m_rank,
                         char mode);
    char PlayDropOnEmpty(int set, int num, int place, int source, int m_suit, int m_rank, int count, char mode);
    char PlayFoundationHalfHasSuit(int f, int suit);
    void PlayLiftRun(CardGroup* pile, int set, int first, int count);
    char PlayStartFoundationMove(int set, int pile_num, int f, float speed);
    void PlayCountFaceUp(Gen* gen, int* count);
    char PlayUndoCountsEqual();
    void KlondikePlacePiles();
    void FreeCellPlacePiles();
    void PlayPlaceFreeCellCells();
    void PlayRenderDeckCount(CardGroup* deck);
    void DoQuickMovePress();
    char QuickMoveTry(char fast, CardGroup* pile, int set, int num, char non_empty_only);
    int QuickMoveSearch(char fast, char single, int preferred_set, short preferred_num);
    char QuickMoveAnimate(int from_set, int from, int to_set, int to, int n);

    // BakersDozen, CastlesInSpain, BeleagueredCastle, Penguin, Bristol,
    // BuffaloBill, the LaBelleLucie, FlowerGarden and Yukon families.
public:
    // BakersDozen, CastlesInSpain and BeleagueredCastle (BakersDozen.cpp)
    void BakersDozenSetup();
    void CastlesInSpainSetup();
    void BCastleSetup();
    char BakersDozenSetupDeal(int, int, char);
    char BCastleSetupDeal(int, int, char);
    char BakersDozenPostDeal(int, int, char);
    char BakersDozenSelection(int button, int pressed, char mode);
    char BCastleSelection(int button, int pressed, char mode);
    // Penguin, Bristol and BuffaloBill (Penguin.cpp)
    void PenguinSetup();
    void BristolSetup();
    void BuffaloBillSetup();
    char PenguinSetupDeal(int, int, char);
    char PenguinSelection(int button, int pressed, char mode);
    char BristolSelection(int button, int pressed, char mode);
    char BuffaloBillSelection(int button, int pressed, char mode);
    // LaBelleLucie, Shamrocks, Fan and Intelligence (LaBelleLucie.cpp)
    void LaBelleLucieSetup();
    void IntelligenceSetup();
    void ShamrocksSetup();
    void FanSetup();
    char LaBelleLucieSetupDeal(int, int, char);
    char LaBelleLucieSelection(int button, int pressed, char mode);
    char LaBelleLucieConfirmDropSelection(int place, char mode);
    char LaBelleLucieReDeal(int, int, char);
    char IntelligenceAutoplay(int, int, char);
    // FlowerGarden, Brigade, Stonewall and CurdsAndWhey (FlowerGarden.cpp)
    void FlowerGardenSetup();
    void BrigadeSetup();
    void StonewallSetup();
    void CurdsAndWheySetup();
    char FlowerGardenSetupDeal(int, int, char);
    char BrigadeSetupDeal(int, int, char);
    char FlowerGardenSelection(int button, int pressed, char mode);
    char FlowerGardenAutoplay(int, int, char);
    char CurdsAndWheySelection(int button, int pressed, char mode);
    char CurdsAndWheyAutoplay(int, int, char);
    // Yukon, RussianSolitaire and DoubleYukon (Yukon.cpp)
    void YukonSetup();
    void RussianSolitaireSetup();
    void DoubleYukonSetup();
    char YukonSetupDeal(int, int, char);
    char DoubleYukonSetupDeal(int, int, char);
    char YukonSelection(int button, int pressed, char mode);

private:
    // shared by the open-layout families (OpenLayout.cpp)
    Card* OpenDealCard(int k);
    void OpenPlan(int k, int place, char face_up);
    void OpenSetupFans(int n, float max_width, char show_space);
    void LaBelleLuciePlaceFans();
    char YukonPlanFromPattern(const char* const* rows, int num_rows);

    // Spider, Spiderette, Scorpion, SpidersCrossing, SpiderTrap, Clock,
    // GrandfathersClock, MissMilligan, RougeEtNoir, Coleopter, Giant,
    // Alternations and Martha.
public:
    // Spider, Spiderette and Scorpion (Spider.cpp)
    void SpiderSetup();
    void SpideretteSetup();
    void ScorpionSetup();
    char ScorpionSetupDeal(int, int, char);
    char SpiderSelection(int button, int pressed, char check_only);
    char SpiderAutoplay(int, int, char);
    char SpiderAfterMoveToFoundation(int, int, char);
    // SpidersCrossing (SpidersCrossing.cpp)
    void SpidersCrossingSetup();
    char SpidersCrossingDeal(int, int, char);
    char SpidersCrossingSelection(int button, int pressed, char check_only);
    char SpidersCrossingMoveCardsPart2(int, int, char);
    char SpidersCrossingAutoplay(int, int, char);
    char SpidersCrossingAfterMoveToFoundation(int, int, char);
    // SpiderTrap (SpiderTrap.cpp)
    void SpiderTrapSetup();
    char SpiderTrapSelection(int button, int pressed, char check_only);
    char SpiderTrapConfirmDropSelection(int place, char check_only);
    // Clock (Clock.cpp)
    void ClockSetup();
    char ClockSetupDeal(int, int, char);
    char ClockPostDeal(int, int, char);
    char ClockSelection(int button, int pressed, char check_only);
    char ClockConfirmSelectionDropCB(int place, char check_only);
    char ClockAutoplay(int, int, char);
    char ClockMoveTopCardToBottom(int, int, char);
    int ClockCalcScores();
    // GrandfathersClock (GrandfathersClock.cpp)
    void GrandfathersClockSetup();
    char GrandfathersClockSetupDeal(int, int, char);
    char GrandfathersClockSelection(int button, int pressed, char mode);
    // MissMilligan (MissMilligan.cpp)
    void MissMilliganSetup();
    char MissMilliganSelection(int button, int pressed, char mode);
    char MissMilliganConfirmDropSelection(int place, char mode);
    char MissMilliganAutoplay(int a, int b, char c);
    // RougeEtNoir (RougeEtNoir.cpp)
    void RougeEtNoirSetup();
    char RougeEtNoirSetupDeal(int, int, char);
    char RougeEtNoirFoundationDropCustomCB(int place, int source_place, char is_drop, int suit, int rank,
                                           char mode);
    // Coleopter (Coleopter.cpp)
    void ColeopterSetup();
    char ColeopterSetupDeal(int, int, char);
    char ColeopterSelection(int button, int pressed, char mode);
    char ColeopterCustomRule(int place, int source_place, char is_drop, int suit, int rank, char mode);
    // Giant (Giant.cpp)
    void GiantSetup();
    char GiantSelection(int button, int pressed, char mode);
    char GiantFoundationPickupCustomCB(int place, int source_place, char is_drop, int suit, int rank,
                                       char mode);
    // Alternations, Interchange and Unlimited (Alternations.cpp)
    void AlternationsSetup();
    char AlternationsDeal(int, int, char);
    char AlternationsSelection(int button, int pressed, char mode);
    // Martha (Martha.cpp)
    void MarthaSetup();
    char MarthaSetupDeal(int, int, char);
    char MarthaSelection(int button, int pressed, char mode);

    // Clock's dropped card: the fan it went to (-1 none), its suit and rank.
    EngInt32 clock_cur_fan[3] = {-1, 0, 0};

private:
    // shared by the Spider family's autoplays (Spider.cpp) and Setup helpers
    int SpiderFindFinishedSuit();
    char SpiderSendFinishedSuit(GenCallback after);
    char SpiderWonOrGoOn(GenCallback go_on);
    void SpiderPlacePiles();
    char ClockHourComplete(int fan, char all_cards);
    int ClockTargetFan(int rank);
    void ClockPlaceFan(int k, float x, float y);
    void ClockSinkToBottom(CardGroup* fan, int i);

    // Canfield, the FortyThieves family, Harp, Agnes, the QueenOfItaly
    // family, Kings, NewYork and Twenty.
public:
    // Canfield
    void CanfieldSetup();
    char CanfieldSetupDeal(int, int, char);
    char CanfieldSelection(int button, int pressed, char mode);
    char CanfieldAutoplay(int a, int b, char c);
    // FortyThieves family
    void FortyThievesSetup();
    void WaningMoonSetup();
    char FortyThievesSelection(int button, int pressed, char mode);
    char NumberTenDeal(int, int, char);
    // Harp family
    void HarpSetup();
    void StepsSetup();
    void GargantuaSetup();
    char HarpSelection(int button, int pressed, char mode);
    // Agnes
    void AgnesSetup();
    char AgnesDeal(int, int, char);
    char AgnesSelection(int button, int pressed, char mode);
    // QueenOfItaly family
    void QueenOfItalySetup();
    char QueenOfItalySetupDeal(int, int, char);
    char QueenOfItalySelection(int button, int pressed, char mode);
    char QueenOfItalyAutoPlay(int, int, char);
    char QueenOfItalyFinishDeal(int, int, char);
    // Kings
    void KingsSetup();
    char KingsSetupDeal(int, int, char);
    char KingsSelection(int button, int pressed, char mode);
    // NewYork
    void NewYorkSetup();
    char NewYorkSelection(int button, int pressed, char mode);
    char NewYorkConfirmDropSelection(int place, char mode);
    char NewYorkTableauSpaceCustomCB(int place, int source_place, char is_drop, int suit, int rank, char mode);
    char NewYorkPickupAndDropCustomRuleCB(int place, int place_again, char is_drop, int suit_below,
                                          int rank_below, int suit_above, int rank_above, char mode);
    // Twenty
    void TwentySetup();
    char TwentySetupDeal(int, int, char);
    char TwentySelection(int button, int pressed, char mode);
    char TwentyConfirmDropSelection(int place, char mode);
    char TwentyAutoplay(int a, int b, char c);

private:
    // The deck turned onto the waste, or a redeal, on a click of the deck.
    char StockDeckClick(int button, int pressed, char mode, int turn, char redeal, GenCallback cb, float speed);
    void CanfieldPlacePiles();
    void FortyThievesPlacePiles();
    void HarpPlacePiles();
    void AgnesPlacePiles();
    void QueenOfItalyPlacePiles();
    void TwentyPlacePiles();
    void TwentyArrangeDeck();

    // The SirTommy family, Golf, BlackHole, AcesUp, the Pyramid family,
    // Baroness and CrazyQuilt.
public:
    // the window toolkit as Strategy's hint needs it
    void SetToolkit(GenToolkit* t) { toolkit = t; }
    GenToolkit* GetToolkit();
    // SirTommy family
    void SirTommySetup();
    char SirTommyAfterDeal(int, int, char mode);
    char SirTommySelection(int button, int pressed, char mode);
    char StrategySelection(int button, int pressed, char mode);
    char SirTommyConfirmDropSelection(int place, char mode);
    char CalculationCustomRule(int place, int source_place, char is_drop, int suit, int rank, char mode);
    char CalculationPickupAndDropCustomRuleCB(int place, int place_again, char is_drop, int suit_below,
                                              int rank_below, int suit_above, int rank_above, char mode);
    char StrategyAutoplay(int a, int b, char c);
    static void StrategyAfterPopup(GenToolkit* toolkit, char button, void* data);
    // Golf, BlackHole and AcesUp
    void GolfSetup();
    char GolfPreDealFunc(int, int, char);
    char GolfSelection(int button, int pressed, char mode);
    void BlackHoleSetup();
    char BlackHoleSetupDeal(int, int, char);
    char BlackHoleSelection(int button, int pressed, char mode);
    void AcesUpSetup();
    char AcesUpSelection(int button, int pressed, char mode);
    char AcesUpCheckGameOver(int, int, char);
    // Pyramid family
    void PyramidSetup();
    void TriPeaksSetup();
    void TutsTombSetup();
    char PyramidSetupDeal(int, int, char);
    char PyramidSelection(int button, int pressed, char mode);
    char PyramidCheckPickedUpKing(char simulate);
    char PyramidPickupAndDropCustomRuleCB(int place, int place_again, char is_drop, int target_suit,
                                          int target_rank, int held_suit, int held_rank, char mode);
    char PyramidAutoplay(int a, int b, char c);
    char PyramidMoveFanToReserve(int fan);
    char PyramidFree(int fan);
    char PyramidCheckGameOver(int a, int b, char c);
    int TriPeaksCalcScores();
    // Baroness
    void BaronessSetup();
    char BaronessSelection(int button, int pressed, char mode);
    char BaronessCheckPickedUpKing(char simulate);
    char BaronessAutoplay(int, int, char);
    char BaronessCheckGameOver(int, int, char);
    int BaronessCalcScores();
    // CrazyQuilt
    void CrazyQuiltSetup();
    char CrazyQuiltPreDealFunc(int, int, char);
    char CrazyQuiltSelection(int button, int pressed, char mode);
    char CrazyQuiltIsFree(int fan);

    GenToolkit* toolkit = nullptr;

private:
    void SirTommyPlacePiles();
    void CalculationStartFoundations();
    void StrategyShowHint();
    char PyramidPairsWithTop(CardGroup* target);
    char PyramidDropPair(int button, int pressed, char mode);
    char PyramidDeckClick(int button, int pressed, char mode);
    void PyramidPlaceInReserve(int reserve, CardGroup* from);
    void PyramidPlacePiles();
    void PyramidPlaceLayout();
    char PyramidCompactReserves();

    // PokerSquare, PokerShuffle, Gaps, Accordion, Spiral, Memory and
    // MonteCarlo.
public:
    // PokerSquare and PokerShuffle
    void PokerSetup();
    char PokerSelection(int button, int pressed, char mode);
    char PokerConfirmDropSelection(int place, char simulate);
    char PokerAutoplay(int, int, char);
    int PokerCalcHand(int a, int b, int c, int d, int e);
    int PokerCalcScores();
    static int PokerSortCallback(const void* a, const void* b);
    void PokerRenderPostCards();
    // Gaps
    void GapsSetup();
    char GapsSetupDeal(int, int, char);
    char GapsSelection(int button, int pressed, char mode);
    char GapsCanMoveCardToTableau(int from, Card* card, int to, char check_start);
    // The slot a click sends the card of slot `from` to; -1 when none.
    int GapsClickTarget(int from);
    char GapsIsLeftmostTab(int tableau);
    char GapsReshuffle(int, int, char);
    char GapsCheckGameOver(int, int, char);
    // Accordion and Spiral
    void AccordionSetup();
    void SpiralSetup();
    char AccordionSelection(int button, int pressed, char mode);
    char AccordionConfirmDropSel(int place, char simulate);
    char AccordionAutoplay(int, int, char);
    int AccordionCalcScores();
    // Memory and Memory2
    void MemorySetup();
    char MemoryDealFunc(int, int, char);
    char MemorySelection(int button, int pressed, char mode);
    char MemoryAutoplay(int, int, char);
    char MemoryTurnCardsFaceDown(int, int, char);
    char MemoryRemoveFaceUpCards(int, int, char);
    int MemoryCalcScores();
    // MonteCarlo
    void MonteCarloSetup();
    char MonteCarloSelection(int button, int pressed, char mode);
    char MonteCarloReorderCards(int, int, char);
    char MonteCarloAutoplay(int, int, char);
    int MonteCarloCalcScores();

    // The hand values' label texts and places, and the total's colour phases
    float poker_x_main = 0, poker_y_main = 0;
    float poker_x_vals[5] = {}, poker_y_vals[5] = {};
    char poker_x_score_strs[5][10] = {}, poker_y_score_strs[5][10] = {};
    float poker_throb[3] = {};

private:
    void GapsGather();
    void AccordionPlaceZigzag(float a, float d, float y, float r);
    void AccordionPlaceSpiral(float a, float y);
    int MemoryFaceUp(int* first, int* second);
    GenGrid MemoryGridSetup(int n);
    void MemoryPlacePiles(const GenGrid& grid);
};

// The line position of pile i of n along a row or a column (shared by the
// standard placements): extent e, gap g, start s, direction +1 (row) or -1
// (column).
float GenLinePosition(int i, int n, float start, float extent, float gap, char centred, float direction);
