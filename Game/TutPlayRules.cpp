// The advice rules of the solitaires with assisted play, in the order in
// which they are kept (the order numbers the arrows and picks the advice
// text).
#include <cstring>

#include "Engine/EngDebug.h"
#include "Game/TutPlay.h"

namespace {

// Criteria by name; everything not named is 0.
struct Criteria {
    EngUInt8 top_code = 0, suit = 0, colour = 0, sequence = 0, wrap = 0, destination = 0, empty_rank = 0;
    EngUInt8 top_flag = 0, no_destination = 0, special = 0;
    float base = 0;
    TutPlayPartType Make() const {
        TutPlayPartType t;
        // Clearing the whole struct first gives 0 to members that have no counterpart in Criteria.
        // The memset needs TutPlayPartType to stay plain data.
        memset(&t, 0, sizeof(t));
        t.top_card_code = top_code;
        t.suit_code = suit;
        t.colour_code = colour;
        t.sequence_code = sequence;
        t.wrap = wrap;
        t.destination_code = destination;
        t.empty_rank = empty_rank;
        t.top_card_flag = top_flag;
        t.no_destination = no_destination;
        t.special_code = special;
        // The match weights are 1 for every rule, so rules differ in weight only by base. A
        // builder that names no suit, colour, sequence or special code sets base to 1 instead.
        t.suit_weight = t.colour_weight = t.sequence_weight = t.special_weight = 1.0f;
        t.base_weight = base;
        return t;
    }
};

Criteria MatchOneRank() {
    Criteria c;
    c.top_code = 2, c.sequence = 3, c.wrap = 1, c.destination = 255;
    return c;
}
Criteria Base1() {
    Criteria c;
    c.base = 1;
    return c;
}
Criteria TurnOver() {
    Criteria c;
    c.no_destination = 1, c.base = 1;
    return c;
}
// GAPS and PYRA both use codes 1 and 2, with different advice texts, so a code has to be read
// together with the game of its row.
Criteria Special(EngUInt8 code) {
    Criteria c;
    c.special = code;
    return c;
}
Criteria DiffColourHigher() {
    Criteria c;
    c.colour = 254, c.sequence = 1, c.destination = 255;
    return c;
}
// Differs from AnyToSpaces by empty_rank alone: 13 here, 0 there.
Criteria KingsToSpaces() {
    Criteria c;
    c.destination = 1, c.empty_rank = 13, c.base = 1;
    return c;
}
Criteria AnyToSpaces() {
    Criteria c;
    c.destination = 1, c.base = 1;
    return c;
}
Criteria FoundationUpInSuit() {
    Criteria c;
    c.top_code = 2, c.suit = 2, c.sequence = 255, c.destination = 254;
    return c;
}
Criteria SameSuitHigher() {
    Criteria c;
    c.suit = 2, c.sequence = 1, c.destination = 255, c.top_flag = 1;
    return c;
}
Criteria TwentyRight() {
    Criteria c;
    c.top_code = 2, c.suit = 2, c.sequence = 1, c.destination = 255;
    return c;
}

struct Row {
    const char* codes;  // space-separated: the rule teaches each row whose advice field names one
    const char* t1;
    const char* t2;
    int from, to, priority;
    Criteria c;
};

// For rows that hold in all four games. Rows that leave one out spell their codes: KLO2 fills
// spaces with any card instead of kings, and LAVE has no turn-over row.
const char kKlondikes[] = "KLON KLO2 LAVE LAV2";

// Row order and priority are separate: moving a row renumbers the arrows even if its priority
// stays. KLO2, for example, picks up eight rows with priorities 7 down to 0, while PYRA has two
// rows at 3 and two at 2. The builders run when the table is initialised, so other static
// initialisers must not rely on it.
const Row kRows[] = {
    {"BLHO", "Tutorials_MatchCardsOneRankHigherLower", "", 300, 10, 3, MatchOneRank()},
    {"GAPS", "Tutorials_GapsCardMoveA", "", 200, 200, 2, Special(1)},
    {"GAPS", "Tutorials_GapsCardMoveB", "Tutorials_ClickToMoveCard", 200, 200, 1, Special(2)},
    {"GAPS", "Tutorials_GapsCardMoveC", "", 200, 200, 3, Special(3)},
    {"GAPS", "Tutorials_GapsRedeal", "", 400, -1, 0, TurnOver()},
    {"GOLF", "Tutorials_MatchCardsOneRankHigherLower", "", 200, 10, 3, MatchOneRank()},
    {"GOLF", "Tutorials_AdvanceDeck", "", 400, -1, 1, Base1()},
    {kKlondikes, "Tutorials_MoveToDiffColourHigher", "", 200, 200, 7, DiffColourHigher()},
    {kKlondikes, "Tutorials_MoveToDiffColourHigher", "", 500, 200, 6, DiffColourHigher()},
    {"KLON LAVE LAV2", "Tutorials_MoveKingsToSpaces", "", 500, 200, 5, KingsToSpaces()},
    {"KLON LAVE LAV2", "Tutorials_MoveKingsToSpaces", "", 200, 200, 4, KingsToSpaces()},
    {"KLO2", "Rule_SpacesFilledWithAnyCardOrGroup", "", 200, 200, 5, AnyToSpaces()},
    {"KLO2", "Rule_SpacesFilledWithAnyCardOrGroup", "", 500, 200, 4, AnyToSpaces()},
    {kKlondikes, "Tutorials_FoudationsUpInSuit", "", 500, 10, 3, FoundationUpInSuit()},
    {kKlondikes, "Tutorials_FoudationsUpInSuit", "", 200, 10, 2, FoundationUpInSuit()},
    {kKlondikes, "Tutorials_AdvanceDeck", "", 400, -1, 1, Base1()},
    {"KLON KLO2 LAV2", "Tutorials_TurnOverDeck", "", 400, -1, 0, TurnOver()},
    {"PYRA", "Tutorials_CombineRanks13", "", 600, 600, 5, Special(1)},
    {"PYRA", "Tutorials_ClickToRemoveKing", "", 600, -1, 4, Special(2)},
    {"PYRA", "Tutorials_CombineRanks13", "", 400, 600, 3, Special(1)},
    {"PYRA", "Tutorials_CombineRanks13", "", 500, 600, 3, Special(1)},
    {"PYRA", "Tutorials_ClickToRemoveKing", "", 400, -1, 2, Special(2)},
    {"PYRA", "Tutorials_ClickToRemoveKing", "", 500, -1, 2, Special(2)},
    {"PYRA", "Tutorials_AdvanceDeck", "", 400, -1, 1, Base1()},
    {"PYRA", "Tutorials_TurnOverDeck", "", 400, -1, 0, TurnOver()},
    {"SCOR", "Tutorials_MoveToSameSuitUpHigher", "", 200, 200, 3, SameSuitHigher()},
    {"SCOR", "Tutorials_MoveKingsToSpaces", "", 200, 200, 2, KingsToSpaces()},
    {"SCOR", "Tutorials_ClickDealCardsToTableau", "", 400, -1, 1, Base1()},
    {"TRPE", "Tutorials_MatchCardsOneRankHigherLower", "", 600, 500, 3, MatchOneRank()},
    {"TRPE", "Tutorials_AdvanceDeck", "", 400, -1, 1, Base1()},
    {"TWEN", "Tutorials_TwentyLeftFnd", "Tutorials_SpacesFilledAutoFromStock", 600, 10, 4, FoundationUpInSuit()},
    {"TWEN", "Tutorials_TwentyRightFnd", "Tutorials_SpacesFilledAutoFromStock", 600, 10, 3, TwentyRight()},
    {"TWEN", "Rule_SpacesFilledWithAnyCard", "", 600, 600, 2, AnyToSpaces()},
    {"TWEN", "Rule_ClickDeal1CardEachTabPile", "", 400, -1, 1, Base1()},
};

char HasCode(const char* codes, const char* code) {
    const size_t n = strlen(code);
    // Besides refusing partial codes, this keeps an empty code out of the loop, where p += 0 would
    // never move on.
    if (n != 4) return 0;
    // A hit counts only as a whole word. LAVE in the Klondike list is found at offset 10 with a
    // space on both sides, so it matches. At the list's start p == codes is tested first, so p[-1]
    // is not read before the string.
    for (const char* p = codes; (p = strstr(p, code)) != nullptr; p += n)
        if ((p == codes || p[-1] == ' ') && (p[n] == 0 || p[n] == ' ')) return 1;
    return 0;
}

}  // namespace

// Searches the same table as Setup, so a game counts as covered exactly when Setup would find at
// least one row for that code. A null code is not covered.
char TutPlay::HasAdviceFor(const char* code) {
    if (!code) return 0;
    for (const Row& r : kRows)
        if (HasCode(r.codes, code)) return 1;
    return 0;
}

// Starts from an empty list, so a second call replaces the parts instead of adding to them.
// Without a current game it returns before set_up is set.
void TutPlay::Setup() {
    Clear();
    num_parts = 0;
    const char* code = CurrentCode();
    if (!code) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Game not setup");
        return;
    }
    // Two codes are in play: advice chooses the rows, while code is what each part is stored
    // under, so one game can use the rows of another. A null advice code adds no parts, yet set_up
    // still becomes 1.
    const char* advice = AdviceCode();
    for (const Row& r : kRows)
        if (advice && HasCode(r.codes, advice)) SetPlayPart(code, r.t1, r.t2, "", r.from, r.to, r.priority, r.c.Make());
    set_up = 1;
}
