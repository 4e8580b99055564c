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
// GenClassSaving.cpp.
#pragma once
#include "Cards/CardTypes.h"
#include "Engine/EngFileDamaged.h"
#include "Rules/GenGames.h"
#include "Rules/GenHost.h"
#include "Rules/GenPlay.h"
#include "Rules/GenOpenLayoutFamilies.h"
#include "Rules/GenSpiderClockFamilies.h"
#include "Rules/GenStockBuilderFamilies.h"
#include "Rules/GenStockClearFamilies.h"
#include "Rules/GenGridFamilies.h"
#include "Rules/GenTypes.h"

class EngFile;
class EngIndexedList;

typedef char (GenClass::*GenCustomRule6)(int, int, char, int, int, char);
typedef char (GenClass::*GenCustomRule8)(int, int, char, int, int, int, int, char);
typedef char (GenClass::*GenConfirmDrop)(int, char);

enum { GEN_LAYOUT_NUM_VARS = 7 };

class GenClass {
public:
    explicit GenClass(GenHost* host);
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
#define GEN_DECLARE_CODE_VAR(code) EngInt32 m_##code;
    GEN_GAME_CODES(GEN_DECLARE_CODE_VAR)
#undef GEN_DECLARE_CODE_VAR
    EngInt32 num_current_games;
    GenGame current_games[GEN_NUM_FULL_GAMES];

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

    GEN_PLAY_MEMBERS
    GEN_OPEN_LAYOUT_MEMBERS
    GEN_SPIDER_CLOCK_MEMBERS
    GEN_STOCK_BUILDER_MEMBERS
    GEN_STOCK_CLEAR_MEMBERS
    GEN_GRID_MEMBERS
};

// The line position of pile i of n along a row or a column (shared by the
// standard placements): extent e, gap g, start s, direction +1 (row) or -1
// (column).
float GenLinePosition(int i, int n, float start, float extent, float gap, char centred, float direction);
