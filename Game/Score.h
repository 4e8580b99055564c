// The score: the running score of the game in play, worked out from the
// table and the game's counters with the solitaire's scoring system, the
// scoring system described in words, and the local best-score table of the
// current solitaire (up to 100 entries in one encrypted ".sco" file per
// solitaire in "Scores", shared by every player of the machine).
#pragma once
#include "Engine/EngFileDamaged.h"
#include "Engine/EngTypes.h"
#include "Online/Codec/ScoresCodec.h"
#include "Rules/GenGames.h"

class Card;
class EngFile;
class CardGroup;
class Game;
class GenClass;
class MWin;
class ScoresMain;

typedef int (GenClass::*ScoreExtraFunc)();

// Indexes of the values of a scoring system.
enum {
    SCORE_TABLEAU_RULE = 0,   // which neighbouring face-up cards count as a built pair; -1 none
    SCORE_FAN_RULE,           // the same for pairs the tableau rule does not count
    SCORE_STOCK_CARD,         // per card that left the stock and waste into play
    SCORE_FOUNDATION_CARD,    // per card on a foundation
    SCORE_TABLEAU_PAIR,       // per pair meeting the tableau rule
    SCORE_FAN_PAIR,           // per pair meeting the fan rule
    SCORE_TIME_UNIT,          // seconds per time unit, 0 no time penalty
    SCORE_TIME_POINTS,        // lost per time unit
    SCORE_CHEAT_UNDO,         // lost per cheat undo
    SCORE_UNDO,               // lost per normal undo
    SCORE_PUT_BACK,           // lost per card taken and returned
    SCORE_DEAL_FOUNDATION,    // subtracted once: cards the deal put on foundations
    SCORE_NUM_VALUES
};

// Rule codes of built pairs.
enum {
    SCORE_RULE_ALTERNATE_DOWN = 1,
    SCORE_RULE_SAME_SUIT_DOWN = 2,
    SCORE_RULE_SAME_COLOUR_DOWN = 3,
    SCORE_RULE_DIFFERENT_SUIT_DOWN = 5,
    SCORE_RULE_ANY_SUIT_DOWN = 6,
    SCORE_RULE_OWN = 21,
};

struct ScoreSystem {
    EngInt32 values[SCORE_NUM_VALUES];
    ScoreExtraFunc extra;  // a scoring operation of the solitaire whose result is added, or none
};

enum {
    SCORE_MAX_ENTRIES = 100,
    SCORE_HIGHEST = SCORES_HIGHEST_FILED,  // a higher score is never filed
    SCORE_HEADER_SIZE = 68,
    SCORE_ENTRY_SIZE = 124,
    SCORE_TEXT_SIZE = 64,
    SCORE_BUFFER_SIZE = 1024,
    SCORE_RULE_TEXT_SIZE = 128,
};
#define SCORE_FILE_VERSION 6.02f

// An entry's file record and back. FromBytes answers false for an entry
// that breaks the file's rules (completed 0 or 1, year 0 or more, month
// 1..12, day 1..31, a name of 1..31 characters, a country code of 1..3).
void ScoreEntryToBytes(const ScoresScore& entry, EngUInt8 out[SCORE_ENTRY_SIZE]);
bool ScoreEntryFromBytes(const EngUInt8 in[SCORE_ENTRY_SIZE], ScoresScore* entry);
// Higher score first; then shorter time; then name in descending byte order.
bool ScoreEntryComesFirst(const ScoresScore& a, const ScoresScore& b);

class Score {
public:
    explicit Score(Game* game);
    ~Score();
    Score(const Score&) = delete;
    Score& operator=(const Score&) = delete;

    // The running score.
    void GetScoreSystemForCurrentGame(ScoreSystem* system);
    void CalcCurGameScore();
    void UpdateGameScoreStr();
    const char* GetGameScoreStr() const { return score_text; }
    void ResetForNewGame();
    void GameBeingContinued();

    // The scoring system in words, for the scores screen.
    const char* GetSystemStrForCurrentGame();
    const char* GetRuleDescription(int rule);

    // The local table of the current solitaire.
    const char* GetFilename(char create_folder);
    void ReadCurrentGameScores();
    char WriteToFile();
    void AddGameScore(char completed);
    void GameCompleted() { AddGameScore(1); }
    void GameQuit();
    char GetSubsetForRange(ScoresRange range, char, char set);
    ScoresScore* GetUsersBestScoreForCurrentGame();
    ScoresScore* GetUsersBestScoreForCurrentGameAndRange(ScoresRange range);
    ScoresScore* GetUsersBestScoreForCurrentGameNotLastScore(ScoresRange range);
    void ResetThisGame();
    void ResetAllGames();
    // Removes that player's entries from every solitaire's table (a player
    // being deleted need not be the loaded one).
    void ResetAllGamesForPlayer(const char* name, const char* country_code);
    void DeleteSeededGameScores(char yes);
    void UpdateFacebookId(ScoresScore* entry);
    void Exit();
    static void DeleteSeededGameScores_Static(MWin* mwin, char answer, void* score);

    // The world table of the current solitaire on the maker's server, and
    // sending the player's best scores to it.
    void SubmitScore(const ScoresScore* entry);
    void SubmitBestScoreForCurrentGameAndRange(ScoresRange range);
    void SubmitBestScoreForCurrentGame();
    char WorldCreateScoresMainInstance();
    char WorldUpdate();
    char WorldUpdateIfNeeded();
    char WorldIsUpdating();
    char WorldIsUpdateFinished();
    ScoresScore* WorldGetScores();
    EngInt32 WorldGetNumScores();
    void WorldExit();
    void WorldNewGameOrRangeSelected();
    void WorldAllScoresForCurrentGameNeedToBeUpdated();
    char WorldDeleteOnlineScore(ScoresScore* entry);
    EngUInt32 WorldGetSetNumFromCurrentGame(char raw);
    int WorldGetProgram() const { return 1; }
    static char WorldFilterCB(ScoresScore*) { return 1; }
    ScoresMain* WorldGetTable() const { return world; }
    // What the scores screen is told: the server's message for its
    // information line, and that a submission was taken (its world tables
    // must be downloaded again).
    void WorldSetScreenHooks(void (*info_message)(const char* text), void (*done_adding)(char ok));

    int GetNumEntries() const { return num_entries; }
    const ScoresScore* GetEntries() const { return entries; }
    int GetNumSubset() const { return num_subset; }
    const ScoresScore* GetSubset() const { return subset; }
    int GetCurrentRow() const { return current_row; }
    // The solitaire whose table the current row belongs to.
    int GetCurrentRowGame() const { return row_game; }
    void ForgetCurrentRow() { current_row = -1; }

private:
    char IsGameOver() const;
    int CountBuiltPairs(const ScoreSystem& s);
    void CountPile(const ScoreSystem& s, CardGroup* pile, int pile_num, int* tableau_hits, int* fan_hits);
    char RuleCounts(int rule, Card* lower, Card* upper, int pile_num);
    // The scoring system of the current solitaire's row.
    GenScoring CurrentScoring();
    char OwnRuleCounts(Card* lower, Card* upper, int pile_num);
    void AppendLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
    const char* FilenameForGame(int game, char create_folder);
    char ReadTable(const char* file);
    // Closes a table file found bad and sets it aside; 0.
    char SetAsideTable(EngFile* in, const char* file, EngFileFault fault);
    char WriteTable(const char* file);
    char WriteEntries(const char* file);
    void RemoveEntries(const char* name, const char* code, char seeded_only);
    char IsPlayersEntry(const ScoresScore& e) const;
    ScoresScore* BestOfPlayer(ScoresScore* list, int count, char skip_newest, ScoresRange range);
    void SortEntries();

    Game* game;
    MWin* mwin;
    GenClass* gen;
    char score_text[SCORE_TEXT_SIZE];
    char buffer[SCORE_BUFFER_SIZE];
    EngInt32 num_entries = 0;
    ScoresScore entries[SCORE_MAX_ENTRIES];
    EngInt32 num_subset = 0;
    ScoresScore* subset = nullptr;
    EngInt32 row_game = -1;
    char rule_text[SCORE_RULE_TEXT_SIZE];
    EngInt32 current_row = -1;
    ScoresMain* world = nullptr;
    void (*world_info_message)(const char*) = nullptr;
    void (*world_done_adding)(char) = nullptr;
};

// The two-letter code of a player's country name, "US" where the country
// has none.
const char* ScorePlayerCountryCode(const char* country_name);
