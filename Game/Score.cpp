// The score object and the running score: the scoring systems of the
// solitaires and the score of the table in play.
#include "Game/Score.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Cards/Card.h"
#include "Cards/CardGroup.h"
#include "Engine/EngDebug.h"
#include "Game/Country.h"
#include "Game/Game.h"
#include "Game/UserClass.h"
#include "Rules/GenClass.h"

namespace {

// Entries stand in the order of the SCORE_ indexes: both rules off (-1), nothing per stock card,
// 50 per foundation card, 25 per tableau pair, 10 per fan pair, 1 point lost per 1 second, 100 per
// cheat undo, 20 per undo, 2 per put-back, nothing taken for the deal. The pair values have no
// effect until a row switches a rule on.
const EngInt32 kDefaultSystem[SCORE_NUM_VALUES] = {-1, -1, 0, 50, 25, 10, 1, 1, 100, 20, 2, 0};

struct ScoreChange {
    int index;
    EngInt32 value;
};

// The changes a scoring system makes to the default system.
struct ScoreSystemRow {
    GenScoring scoring;
    // Room for five changes and kEnd, which the Gaps row fills completely. Slots left out are
    // zero-filled and would read as "set SCORE_TABLEAU_RULE to 0", so a list has to end with kEnd.
    ScoreChange changes[6];
    ScoreExtraFunc extra;
};

// Shorthands of the table below.
const ScoreChange kNoCheatUndo = {SCORE_CHEAT_UNDO, 0};
const ScoreChange kUndo100 = {SCORE_UNDO, 100};
const ScoreChange kUndo0 = {SCORE_UNDO, 0};
const ScoreChange kNoFoundation = {SCORE_FOUNDATION_CARD, 0};
const ScoreChange kNoPair = {SCORE_TABLEAU_PAIR, 0};
const ScoreChange kPair50 = {SCORE_TABLEAU_PAIR, 50};
constexpr ScoreChange Tableau(int rule) { return {SCORE_TABLEAU_RULE, rule}; }
const ScoreChange kEnd = {-1, 0};

// The systems a row of the games table names (GEN_SCORE_STANDARD changes
// nothing).
const ScoreSystemRow kSystemRows[] = {
    {GEN_SCORE_ACCORDION, {kNoFoundation, kUndo100, kNoCheatUndo, kEnd}, &GenClass::AccordionCalcScores},
    {GEN_SCORE_SAME_COLOUR, {Tableau(SCORE_RULE_SAME_COLOUR_DOWN), kEnd}, nullptr},
    {GEN_SCORE_ALTERNATE, {Tableau(SCORE_RULE_ALTERNATE_DOWN), kEnd}, nullptr},
    {GEN_SCORE_ALTERNATE_NO_CHEAT_UNDO, {Tableau(SCORE_RULE_ALTERNATE_DOWN), kNoCheatUndo, kEnd}, nullptr},
    {GEN_SCORE_ALTERNATE_UNDO_100, {Tableau(SCORE_RULE_ALTERNATE_DOWN), kUndo100, kNoCheatUndo, kEnd}, nullptr},
    {GEN_SCORE_IN_SUIT_NO_CHEAT_UNDO, {Tableau(SCORE_RULE_SAME_SUIT_DOWN), kNoCheatUndo, kEnd}, nullptr},
    {GEN_SCORE_IN_SUIT, {Tableau(SCORE_RULE_SAME_SUIT_DOWN), kEnd}, nullptr},
    {GEN_SCORE_ANY_SUIT_NO_CHEAT_UNDO, {Tableau(SCORE_RULE_ANY_SUIT_DOWN), kNoCheatUndo, kEnd}, nullptr},
    {GEN_SCORE_DIFFERENT_SUIT, {Tableau(SCORE_RULE_DIFFERENT_SUIT_DOWN), kEnd}, nullptr},
    {GEN_SCORE_SPIDER, {Tableau(SCORE_RULE_SAME_SUIT_DOWN), {SCORE_FAN_RULE, SCORE_RULE_ANY_SUIT_DOWN}, kEnd}, nullptr},
    {GEN_SCORE_CURDS_AND_WHEY, {Tableau(SCORE_RULE_OWN), kUndo100, kNoCheatUndo, kEnd}, nullptr},
    {GEN_SCORE_GAPS, {Tableau(SCORE_RULE_OWN), kNoFoundation, kPair50, kUndo100, kNoCheatUndo, kEnd}, nullptr},
    {GEN_SCORE_BUFFALO_BILL, {{SCORE_FOUNDATION_CARD, 25}, kUndo100, kNoCheatUndo, kEnd}, nullptr},
    {GEN_SCORE_BARONESS, {kNoFoundation, kNoPair, kUndo100, kNoCheatUndo, kEnd}, &GenClass::BaronessCalcScores},
    {GEN_SCORE_MEMORY, {kNoFoundation, kNoPair, kUndo0, kNoCheatUndo, kEnd}, &GenClass::MemoryCalcScores},
    {GEN_SCORE_MONTE_CARLO, {kNoFoundation, kNoPair, kEnd}, &GenClass::MemoryCalcScores},
    {GEN_SCORE_POKER, {{SCORE_TIME_UNIT, 0}, kNoFoundation, kUndo100, kNoCheatUndo, kEnd}, &GenClass::PokerCalcScores},
    {GEN_SCORE_TRI_PEAKS, {kNoFoundation, kPair50, kUndo100, kNoCheatUndo, kEnd}, &GenClass::TriPeaksCalcScores},
    {GEN_SCORE_CLOCK, {kNoFoundation, kNoPair, kUndo0, kNoCheatUndo, kEnd}, &GenClass::ClockCalcScores},
    {GEN_SCORE_PYRAMID, {kUndo100, kNoCheatUndo, kEnd}, nullptr},
    {GEN_SCORE_NO_CHEAT_UNDO, {kNoCheatUndo, kEnd}, nullptr},
    {GEN_SCORE_GRANDFATHERS_CLOCK, {{SCORE_DEAL_FOUNDATION, 120}, kEnd}, nullptr},
    {GEN_SCORE_TWENTY, {{SCORE_DEAL_FOUNDATION, 80}, kEnd}, nullptr},
};
// The 1 taken off is GEN_SCORE_STANDARD, which has no row. Only the number of rows is compared, so
// a new system needs its row added here.
static_assert(sizeof(kSystemRows) / sizeof(kSystemRows[0]) == GEN_NUM_SCORINGS - 1, "a row for every system");

bool IsRed(int suit) { return suit == CARDS_SUIT_HEARTS || suit == CARDS_SUIT_DIAMONDS; }

}  // namespace

// A null, empty or "?" code becomes "US". Entries are filed and matched with this result, so a
// change here would stop players from matching their older entries.
const char* ScorePlayerCountryCode(const char* country_name) {
    const char* code = CountryGetCountryCodeFromName(country_name);
    return !code || !code[0] || code[0] == '?' ? "US" : code;
}

// The window and the rules object are fetched once and kept, so the game must already have both
// when the score is built.
Score::Score(Game* game_p) : game(game_p) {
    DebugAssertAlt(game_p != nullptr, __PRETTY_FUNCTION__, "No game_p.");
    mwin = game_p ? game_p->GetMWin() : nullptr;
    gen = game_p ? game_p->GetGen() : nullptr;
    DebugAssertAlt(mwin != nullptr, __PRETTY_FUNCTION__, "No mwin_p.");
    DebugAssertAlt(gen != nullptr, __PRETTY_FUNCTION__, "No gen_p.");
    snprintf(score_text, sizeof(score_text), "0");
    snprintf(buffer, sizeof(buffer), "Unset.sco");
    memset(entries, 0, sizeof(entries));
    rule_text[0] = 0;
}

Score::~Score() {
    WorldExit();
    Exit();
}

// Pointer and count are cleared together, so a second call does no harm. Pointers got from
// GetSubset are dead after this.
void Score::Exit() {
    free(subset);
    subset = nullptr;
    num_subset = 0;
}

// Starts from a copy of the default and lays the row's changes over it. For GEN_SCORE_SPIDER the
// tableau rule becomes 2 and the fan rule 6, so a same-suit pair earns 25 and any other descending
// pair 10. A system with no row keeps the default and no extra operation.
void Score::GetScoreSystemForCurrentGame(ScoreSystem* system) {
    if (!system) return;
    memcpy(system->values, kDefaultSystem, sizeof(system->values));
    system->extra = nullptr;
    const GenScoring scoring = CurrentScoring();
    for (const ScoreSystemRow& row : kSystemRows) {
        if (row.scoring != scoring) continue;
        for (const ScoreChange& c : row.changes) {
            if (c.index < 0) break;
            system->values[c.index] = c.value;
        }
        system->extra = row.extra;
        return;
    }
}

char Score::IsGameOver() const { return gen->gen_current.game_over; }

GenScoring Score::CurrentScoring() {
    const GenGame* row = gen->GetCurrentGamesEntry(gen->GetCurrentGame());
    return row ? row->scoring : GEN_SCORE_STANDARD;
}

char Score::OwnRuleCounts(Card* lower, Card* upper, int pile_num) {
    const GenScoring scoring = CurrentScoring();
    // Gaps lays its rows out as 13 tableaus each, so it scores lone cards and refuses pairs. For
    // pile 16 the row starts at 13, and piles 13 to 16 must hold ranks 2, 3, 4 and 5 of one suit.
    // A wrong or missing card also costs every later pile of that row its points.
    if (scoring == GEN_SCORE_GAPS) {
        if (lower) return 0;
        // Each tableau from the start of the row up to this one holds the
        // row's suit in order from 2.
        const int start = pile_num - pile_num % 13;
        Card* first = gen->gen_current.tableaus[start].GetCard(0, 1);
        if (!first) return 0;
        for (int i = start; i <= pile_num; i++) {
            Card* c = gen->gen_current.tableaus[i].GetCard(0, 1);
            if (!c || c->suit != first->suit || c->rank != 2 + (i - start)) return 0;
        }
        return 1;
    }
    if (scoring == GEN_SCORE_CURDS_AND_WHEY) {
        if (!lower) return 0;
        // On a card of rank 8 this accepts another 8 of any suit, or the 7 of the same suit.
        return lower->rank == upper->rank || (lower->suit == upper->suit && upper->rank == lower->rank - 1);
    }
    if (scoring != GEN_SCORE_BARONESS && scoring != GEN_SCORE_TRI_PEAKS)
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unknow custom game %d", gen->GetCurrentGame());
    return 0;
}

// Whether a card alone (lower null) or a pair meets a rule.
char Score::RuleCounts(int rule, Card* lower, Card* upper, int pile_num) {
    if (rule < 0) return 0;
    if (rule == SCORE_RULE_OWN) return OwnRuleCounts(lower, upper, pile_num);
    // Past this point a pair is needed; only SCORE_RULE_OWN can count a card lying alone.
    if (!lower) return 0;
    const char aces_high = (char)gen->gen_current.vars.aces_high;
    // Shared by all the built-down rules: the upper card ranks exactly one below the lower. Both
    // ranks go through GetCardRank with the same aces_high, so aces are placed alike on both
    // sides.
    if (gen->GetCardRank(upper, aces_high) != gen->GetCardRank(lower, aces_high) - 1) return 0;
    switch (rule) {
    case SCORE_RULE_ALTERNATE_DOWN: return IsRed(lower->suit) != IsRed(upper->suit);
    case SCORE_RULE_SAME_SUIT_DOWN: return lower->suit == upper->suit;
    case SCORE_RULE_SAME_COLOUR_DOWN: return IsRed(lower->suit) == IsRed(upper->suit);
    case SCORE_RULE_DIFFERENT_SUIT_DOWN: return lower->suit != upper->suit;
    case SCORE_RULE_ANY_SUIT_DOWN: return 1;
    default: DebugErrorAlt(__PRETTY_FUNCTION__, "Unknow rule %d", rule); return 0;
    }
}

void Score::CountPile(const ScoreSystem& s, CardGroup* pile, int pile_num, int* tableau_hits, int* fan_hits) {
    const int n = pile->GetNumCards();
    auto test = [&](Card* lower, Card* upper) {
        // The fan rule is tried only when the tableau rule fails, so a pair is never counted
        // twice.
        if (RuleCounts(s.values[SCORE_TABLEAU_RULE], lower, upper, pile_num))
            (*tableau_hits)++;
        else if (RuleCounts(s.values[SCORE_FAN_RULE], lower, upper, pile_num))
            (*fan_hits)++;
    };
    // A single card is tested with a null lower card, which is how Gaps gets its hits. An empty
    // pile gives nothing, and n cards give at most n - 1 pairs.
    if (n == 1) {
        Card* c = pile->GetCard(0, 1);
        if (c && c->face_up) test(nullptr, c);
        return;
    }
    for (int i = 1; i < n; i++) {
        Card* lower = pile->GetCard((short)(i - 1), 1);
        Card* upper = pile->GetCard((short)i, 1);
        if (lower && upper && lower->face_up && upper->face_up) test(lower, upper);
    }
}

// The points of the built pairs of the tableaus and of the fans.
int Score::CountBuiltPairs(const ScoreSystem& s) {
    Gen& g = gen->gen_current;
    int points = 0;
    struct {
        GenPile* piles;
        int count, most;
    } kinds[] = {{g.tableaus, g.vars.num_tableaus, GEN_MAX_TABLEAUS}, {g.fans, g.vars.num_fans, GEN_MAX_FANS}};
    // Both rules are applied to tableaus and fans alike; "fan" here counts hits of the fan rule,
    // not cards in fans. With Spider's values, 4 suited pairs and 3 others give 4 * 25 + 3 * 10 =
    // 130.
    for (auto& kind : kinds) {
        int tab = 0, fan = 0;
        // The counts come from the game's variables, so they are held within the pile arrays
        // before indexing.
        const int count = kind.count < 0 ? 0 : kind.count > kind.most ? kind.most : kind.count;
        for (int i = 0; i < count; i++) CountPile(s, &kind.piles[i], i, &tab, &fan);
        points += tab * s.values[SCORE_TABLEAU_PAIR] + fan * s.values[SCORE_FAN_PAIR];
    }
    return points;
}

// Works the whole score out afresh from the table and counters, so calling it twice changes
// nothing. When it returns early, the running score and its text stay as they were; this also
// freezes the score once the game is over.
void Score::CalcCurGameScore() {
    if (IsGameOver() || gen->quick_move_check_mode || gen->AnimIsOn()) return;
    UserClass* user = game->GetUser();
    if (!user || !user->IsLoaded()) return;
    UserGameOptionsGame* options = user->GetGameOptionsForCurrentGame();
    if (!options) return;
    ScoreSystem s;
    GetScoreSystemForCurrentGame(&s);
    const Gen& g = gen->gen_current;
    const GenVars& v = g.vars;
    // Cards neither waiting to be dealt nor in the deck or waste count as brought into play.
    long score = (long)(v.total_cards - v.cards_to_deal - g.deck.GetNumCards() - g.waste.GetNumCards()) *
                     s.values[SCORE_STOCK_CARD] -
                 s.values[SCORE_DEAL_FOUNDATION];
    const int foundations = v.num_foundations < 0 ? 0 : v.num_foundations > GEN_MAX_FOUNDATIONS ? GEN_MAX_FOUNDATIONS
                                                                                                 : v.num_foundations;
    for (int i = 0; i < foundations; i++) score += (long)g.foundations[i].GetNumCards() * s.values[SCORE_FOUNDATION_CARD];
    if (s.values[SCORE_TABLEAU_RULE] >= 0 || s.values[SCORE_FAN_RULE] >= 0)
        score += CountBuiltPairs(s);
    // play_time is in tenths of a second: 1234 gives 123 whole seconds, and 123 points lost by
    // default. A unit of 0 means no penalty and must not reach the division.
    if (s.values[SCORE_TIME_UNIT] > 0)
        score -= (long)((options->play_time / 10) / (EngUInt32)s.values[SCORE_TIME_UNIT]) * s.values[SCORE_TIME_POINTS];
    // By default 1 cheat undo, 3 undos and 4 put-backs cost 100 + 60 + 8 = 168 points.
    score -= (long)v.undo_cheats * s.values[SCORE_CHEAT_UNDO] + (long)v.undo_others * s.values[SCORE_UNDO] +
             (long)v.put_backs * s.values[SCORE_PUT_BACK];
    if (s.extra) score += (gen->*s.extra)();
    // Penalties can outweigh the points, so the total stops at 0, and AddGameScore does not file a
    // 0. Both limits come before the cast to 32 bits.
    if (score < 0) score = 0;
    if (score > 0x7fffffffL) score = 0x7fffffffL;
    options->running_score = (EngInt32)score;
    UpdateGameScoreStr();
}

void Score::UpdateGameScoreStr() {
    UserClass* user = game->GetUser();
    const UserGameOptionsGame* options = user && user->IsLoaded() ? user->GetGameOptionsForCurrentGame() : nullptr;
    snprintf(score_text, sizeof(score_text), "%d", options ? options->running_score : 0);
}

void Score::ResetForNewGame() {
    UserClass* user = game->GetUser();
    if (user && user->IsLoaded()) {
        UserGameOptionsGame* options = user->GetGameOptionsForCurrentGame();
        if (options) options->running_score = 0;
    }
    // The text is set here as well because CalcCurGameScore may return before touching it, which
    // would leave the last game's score on show.
    UpdateGameScoreStr();
    CalcCurGameScore();
}

// The score follows entirely from the table and its counters, so a resumed game can zero it and
// have it worked out again.
void Score::GameBeingContinued() { ResetForNewGame(); }
