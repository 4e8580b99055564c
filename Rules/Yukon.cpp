// The Yukon family: Yukon, RussianSolitaire and DoubleYukon. The whole deck
// goes to the tableaus, partly face down, dealt across the table row by row
// from a fixed pattern; any face-up card moves with every card above it,
// in any order.
#include "Cards/LoadCards.h"
#include "Rules/GenClassInternal.h"

namespace {

// The deal patterns: one string per row, one character per tableau: '.' no
// card, 'd' a face-down card, 'u' a face-up card.
const char* const kYukonPattern[] = {
    "udddddd",
    ".uddddd",
    ".uudddd",
    ".uuuddd",
    ".uuuudd",
    ".uuuuud",
    "..uuuuu",
    "...uuuu",
    "....uuu",
    ".....uu",
    "......u",
};

const char* const kDoubleYukonPattern[] = {
    "uddddddddd",
    "uudddddddd",
    "uuuddddddd",
    "uuuudddddd",
    "uuuuuddddd",
    ".uuuuudddd",
    ".uuuuuuddd",
    "..uuuuuudd",
    "...uuuuuud",
    "....uuuuuu",
    ".....uuuuu",
    "......uuuu",
    ".......uuu",
    "........uu",
    ".........u",
};

}  // namespace

void GenClass::RussianSolitaireSetup() { YukonSetup(); }
void GenClass::DoubleYukonSetup() { YukonSetup(); }

void GenClass::YukonSetup()
{
    int g = current_game;
    char double_deck = g == m_DOYU;
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    if (double_deck)
        SetAttrs(104, 104, 3, 2.0f);
    else
        SetAttrs(52, 52, 3, 1.0f);
    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_FOUNDATION] = 0;
    v->pickup_rule[GEN_KIND_TABLEAU] = 0;
    v->drop_rule[GEN_KIND_FOUNDATION] = 10;
    v->drop_rule[GEN_KIND_TABLEAU] = g == m_RUSO ? 2 : 1;
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = 17;
    v->tableau_space_rank = CARDS_RANK_KING;
    SetSelectionFunc(&GenClass::YukonSelection);
    SetAutoplayFunc(&GenClass::StdAutoplay);
    v->tableau_show_space = 1;

    Gen* t = &gen_current;
    float foundation_y = std_top_row_y + GameLayoutsGetCurGameYVar(0) * card_height;
    float deck_x;
    if (double_deck) {
        SetDealSetupFunc(&GenClass::DoubleYukonSetupDeal);
        StdSetNFoundationsPosition(8, 13, 0.0f, foundation_y, 0.03f * card_width, 0.0f, 1, 1, 1);
        StdSetNTableausPosition(10, 0.0f, foundation_y - GameLayoutsGetCurGameYVar(1) * card_height,
                                0.02f * card_width, 1);
        deck_x = t->foundations[0].pos.x - GameLayoutsGetCurGameXVar(0) * card_width;
    } else {
        SetDealSetupFunc(&GenClass::YukonSetupDeal);
        StdSetNFoundationsPosition(4, 13, 0.0f, foundation_y, 0.03f * card_width, 0.0f, 1, 1, 1);
        StdSetNTableausPosition(7, 0.0f, foundation_y - GameLayoutsGetCurGameYVar(1) * card_height,
                                0.2f * card_width, 1);
        deck_x = -t->foundations[3].pos.x;
    }
    StdSetDeckPos(deck_x, foundation_y, 2, 0);
    FinishedInit();
}

char GenClass::YukonSetupDeal(int, int, char)
{
    return YukonPlanFromPattern(kYukonPattern, sizeof(kYukonPattern) / sizeof(kYukonPattern[0]));
}

char GenClass::DoubleYukonSetupDeal(int, int, char)
{
    return YukonPlanFromPattern(kDoubleYukonPattern, sizeof(kDoubleYukonPattern) / sizeof(kDoubleYukonPattern[0]));
}

// Walks the pattern row by row, column by column: every card of it takes
// the next card of the deal, to the tableau of its column.
char GenClass::YukonPlanFromPattern(const char* const* rows, int num_rows)
{
    if (!GenDealPlanAllowed(&gen_current)) return 0;
    int n = gen_current.deal.cards.num_cards, k = 0;
    for (int r = 0; r < num_rows && k < n; r++)
        for (int col = 0; rows[r][col] && k < n; col++)
            if (rows[r][col] != '.') OpenPlan(k++, GEN_PLACE_TABLEAU + col, rows[r][col] == 'u');
    return 1;
}

// Every press and release counts as used, whether or not a pile took it.
char GenClass::YukonSelection(int button, int pressed, char mode)
{
    if (!StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_TABLEAU))
        StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_FOUNDATION);
    return 1;
}
