// The scoring system of the current solitaire in words, for the scores
// screen: one paragraph per element of the score.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Game/Score.h"
#include "Rules/GenClass.h"

namespace {

// The line a scoring system's own scoring operation adds.
struct ExtraText {
    GenScoring scoring;
    const char* token;
    const char* points;  // written after the token, or empty
};

// GetSystemStrForCurrentGame scans the whole table, so a scoring with two rows would get two
// paragraphs and one without a row gets none. The amounts are plain text, not read from the score
// system's values: a changed amount must be changed here as well.
const ExtraText kExtraTexts[] = {
    {GEN_SCORE_ACCORDION, "Score_SysShoterTab", ""},
    {GEN_SCORE_BARONESS, "Score_SysEveryCardRemoved", ": +50"},
    {GEN_SCORE_MEMORY, "Score_SysEveryCardRemoved", ": +50"},
    {GEN_SCORE_MONTE_CARLO, "Score_SysEveryCardRemoved", ": +50"},
    {GEN_SCORE_POKER, "Score_SysPoker", ""},
    {GEN_SCORE_TRI_PEAKS, "Score_SysTriPeaks", ": +50"},
    {GEN_SCORE_CLOCK, "Score_SysClock", ": +100"},
};

const char* Text(const char* token) { return EngLanguagesGetString(token); }

}  // namespace

// Finds the end of the text with strlen, so buffer must already hold a terminated string;
// GetSystemStrForCurrentGame empties it before the first call.
void Score::AppendLine(const char* format, ...) {
    const size_t used = strlen(buffer);
    // Past this test at least two bytes are left, room for one character and the terminator, so
    // the size passed below cannot wrap round.
    if (used >= sizeof(buffer) - 1) return;
    va_list args;
    va_start(args, format);
    // A paragraph that does not fit is cut and still terminated; later calls then return at the
    // test above.
    vsnprintf(buffer + used, sizeof(buffer) - used, format, args);
    va_end(args);
}

// Returns the member rule_text, which the next call overwrites, so the result must be used before
// another rule is described.
const char* Score::GetRuleDescription(int rule) {
    const char* token = nullptr;
    switch (rule) {
    case SCORE_RULE_ALTERNATE_DOWN: token = "Score_SysRuleAlternateDown"; break;
    case SCORE_RULE_SAME_SUIT_DOWN: token = "Score_SysRuleSameSuitDown"; break;
    case SCORE_RULE_SAME_COLOUR_DOWN: token = "Score_SysRuleSameColourDown"; break;
    case SCORE_RULE_DIFFERENT_SUIT_DOWN: token = "Score_SysRuleDiffSuitDown"; break;
    case SCORE_RULE_ANY_SUIT_DOWN: token = "Score_SysRuleAnySuitDown"; break;
    case SCORE_RULE_OWN: {
        const GenScoring scoring = CurrentScoring();
        if (scoring == GEN_SCORE_GAPS)
            token = "Score_SysRuleGaps";
        else if (scoring == GEN_SCORE_CURDS_AND_WHEY)
            token = "Score_SysRuleCurdsAndWhey";
        else
            DebugErrorAlt(__PRETTY_FUNCTION__, "Unknow custom game %d", gen->GetCurrentGame());
        break;
    }
    default: DebugErrorAlt(__PRETTY_FUNCTION__, "Unknow rule %d", rule); break;
    }
    // The text goes through "%s" so that a percent sign in a translation is copied and not read as
    // a format.
    snprintf(rule_text, sizeof(rule_text), "%s", token ? Text(token) : "???");
    return rule_text;
}

// Builds the text in the member buffer and returns it, so the next call replaces it. Paragraphs
// appear in the order of the tests below, and a value of zero or less leaves its paragraph out.
const char* Score::GetSystemStrForCurrentGame() {
    ScoreSystem s;
    GetScoreSystemForCurrentGame(&s);
    const EngInt32* v = s.values;
    buffer[0] = 0;
    const GenScoring scoring = CurrentScoring();
    // The extra text comes first and starts with a newline of its own: for GEN_SCORE_BARONESS the
    // buffer begins with a newline, the token's text and ": +50".
    for (const ExtraText& e : kExtraTexts)
        if (e.scoring == scoring) AppendLine("\n%s%s\n\n", Text(e.token), e.points);
    if (v[SCORE_FOUNDATION_CARD] > 0)
        AppendLine("%s: +%d\n\n", Text(v[SCORE_DEAL_FOUNDATION] >= 1 ? "Score_SysEveryNewCardFnd" : "Score_SysEveryCardFnd"),
                   v[SCORE_FOUNDATION_CARD]);
    // Penalties are held as positive numbers and the minus sign is part of the format: a value of
    // 5 is shown as ": -5".
    if (v[SCORE_STOCK_CARD] > 0) AppendLine("%s: -%d\n\n", Text("Score_SysEveryCardStockWaste"), v[SCORE_STOCK_CARD]);
    const GenVars& vars = gen->gen_current.vars;
    // Names the piles that the current solitaire has. With 7 tableaus and no fans it is
    // "Score_SysTab"; with neither, the last token. Both rule rows below use this one name.
    const char* piles = vars.num_tableaus > 0 && vars.num_fans > 0 ? "Score_SysTabOrFan"
                        : vars.num_tableaus > 0                     ? "Score_SysTab"
                        : vars.num_fans > 0                         ? "Score_SysFan"
                                                                    : "Score_SysTabAndOrFan";
    // Each row pairs a rule with its points, the tableau's first and the fan's second.
    const int rules[2][2] = {{v[SCORE_TABLEAU_RULE], v[SCORE_TABLEAU_PAIR]}, {v[SCORE_FAN_RULE], v[SCORE_FAN_PAIR]}};
    for (const auto& r : rules) {
        // Only a negative rule number means no rule; 0 passes this test and is described like the
        // others.
        if (r[0] < 0 || r[1] < 1) continue;
        char line[SCORE_RULE_TEXT_SIZE] = "";
        // The description is built into line at once, before the next pass overwrites rule_text.
        EngLanguagesSetStringFromTokenWith2Args("Score_SysForXInY", GetRuleDescription(r[0]), Text(piles), line,
                                                sizeof(line));
        AppendLine("%s: +%d\n\n", line, r[1]);
    }
    // Both values must be positive, since points without a time unit cannot be put into words.
    if (v[SCORE_TIME_POINTS] > 0 && v[SCORE_TIME_UNIT] > 0) {
        char line[SCORE_RULE_TEXT_SIZE] = "";
        // The longest 32-bit number, -2147483648, takes 12 bytes with its terminator, so 16 are
        // enough.
        char seconds[16];
        snprintf(seconds, sizeof(seconds), "%d", v[SCORE_TIME_UNIT]);
        // One second has a wording without a number; a unit of 10 puts "10" into the other token's
        // text.
        if (v[SCORE_TIME_UNIT] == 1)
            snprintf(line, sizeof(line), "%s", Text("Score_SysEverySecondPlaying"));
        else
            EngLanguagesSetStringFromTokenWithArg("Score_SysEveryNSecondsPlaying", seconds, line, sizeof(line));
        AppendLine("%s: -%d\n\n", line, v[SCORE_TIME_POINTS]);
    }
    // When cheat undos have a cost of their own, this line speaks of normal undos only and the
    // next one adds the cheat undos.
    if (v[SCORE_UNDO] > 0)
        AppendLine("%s: -%d\n\n", Text(v[SCORE_CHEAT_UNDO] >= 1 ? "Score_SysEveryNormalUndo" : "Score_SysEveryUndo"),
                   v[SCORE_UNDO]);
    if (v[SCORE_CHEAT_UNDO] > 0) AppendLine("%s: -%d\n\n", Text("Score_SysEveryCheatUndo"), v[SCORE_CHEAT_UNDO]);
    if (v[SCORE_PUT_BACK] > 0) AppendLine("%s: -%d\n\n", Text("Score_SysEveryNoMove"), v[SCORE_PUT_BACK]);
    // The last paragraph ends without its empty line.
    const size_t n = strlen(buffer);
    // Removes one of the two closing newlines. An empty text is left alone, as is one cut short
    // before its newline.
    if (n >= 1 && buffer[n - 1] == '\n') buffer[n - 1] = 0;
    return buffer;
}
