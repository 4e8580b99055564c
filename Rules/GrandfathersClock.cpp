// GrandfathersClock: twelve foundations round a dial, each started by its own
// card and built up in suit, past the king to the ace, until it reaches its
// hour; the other forty cards lie face up on eight tableaus in two rows,
// built down in any suit one card at a time.
#include "Cards/LoadCards.h"
#include "Rules/GenClassInternal.h"

namespace {

struct ClockHour {
    float grid_x, grid_y;  // in a 0..100 square, centre (50, 48)
    int suit, rank;        // the start card
    short capacity;
};

// Foundation 0 at twelve o'clock, then clockwise.
const ClockHour kHours[12] = {
    {50, 8, CARDS_SUIT_HEARTS, 9, 4},    {68, 16, CARDS_SUIT_SPADES, 10, 5},  {86, 30, CARDS_SUIT_DIAMONDS, 11, 5},
    {92, 48, CARDS_SUIT_CLUBS, 12, 5},   {86, 66, CARDS_SUIT_HEARTS, 13, 5},  {68, 80, CARDS_SUIT_SPADES, 2, 4},
    {50, 88, CARDS_SUIT_DIAMONDS, 3, 4}, {32, 80, CARDS_SUIT_CLUBS, 4, 4},    {14, 66, CARDS_SUIT_HEARTS, 5, 4},
    {8, 48, CARDS_SUIT_SPADES, 6, 4},    {14, 30, CARDS_SUIT_DIAMONDS, 7, 4}, {32, 16, CARDS_SUIT_CLUBS, 8, 4},
};

}  // namespace

void GenClass::GrandfathersClockSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(52, 52, 1, 1.2f);
    SetDealSetupFunc(&GenClass::GrandfathersClockSetupDeal);
    SetSelectionFunc(&GenClass::GrandfathersClockSelection);
    SetAutoplayFunc(&GenClass::StdAutoplay);
    Gen* t = &gen_current;
    GenVars* v = &t->vars;
    v->pickup_rule[GEN_KIND_TABLEAU] = 8;
    v->drop_rule[GEN_KIND_FOUNDATION] = 10;
    v->drop_rule[GEN_KIND_TABLEAU] = 6;
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = 0;
    v->num_foundations = 12;
    v->foundation_show_space = 1;

    const float w = card_width, h = card_height;
    for (int k = 0; k < 12; k++) {
        float x = -0.5f * w + GameLayoutsGetCurGameXVar(1) * w + (kHours[k].grid_x - 50) * GameLayoutsGetCurGameXVar(0);
        float y = (50 - kHours[k].grid_y) * GameLayoutsGetCurGameYVar(0) + GameLayoutsGetCurGameYVar(1) * h + 0.5f * h;
        t->foundations[k].Setup(GetCards(), "", kHours[k].capacity, 0, 1, 1, x, y, std_pile_height, 1,
                                CARDS_ALIGN_STACKED, 0, 0, 0, 0, 0, 0, static_cast<short>(GEN_PLACE_FOUNDATION + k),
                                -1);
    }
    StdSetFoundationFaceUp(-1, 1);
    SetFoundationRank(0);
    v->tableau_show_space = 1;

    StdSetNTableausPosition(8, -w * GameLayoutsGetCurGameXVar(2), std_top_row_y, 0.1f * w, 0);
    for (int i = 4; i < 8; i++)
        t->tableaus[i].SetPos(t->tableaus[i - 4].pos.x, -h * GameLayoutsGetCurGameYVar(2), t->tableaus[i].pos.z);
    SetTableausMaxHeight(t->tableaus[0].pos.y - t->tableaus[4].pos.y);
    StdSetDeckPos(t->foundations[0].pos.x, t->foundations[3].pos.y, 2, 0);
    FinishedInit();
}

// The start cards go to their foundations, every other card face up to the
// next tableau in turn.
char GenClass::GrandfathersClockSetupDeal(int, int, char)
{
    if (!GenDealPlanAllowed(&gen_current)) return 0;
    GenVars* v = &gen_current.vars;
    v->ranks_wrap = 1;
    v->quick_move_foundation_order = 1;
    int n = gen_current.deal.cards.num_cards, t = 0;
    for (int k = 0; k < n; k++) {
        char suit = -1, rank = -1;
        GetCardSuitAndRank(OpenDealCard(k), static_cast<char>(v->aces_high), &suit, &rank);
        int place = -1;
        for (int f = 0; f < 12 && place < 0; f++)
            if (kHours[f].suit == suit && kHours[f].rank == rank) place = GEN_PLACE_FOUNDATION + f;
        if (place < 0) place = GEN_PLACE_TABLEAU + t++ % 8;
        OpenPlan(k, place, 1);
    }
    return 1;
}

char GenClass::GrandfathersClockSelection(int button, int pressed, char mode)
{
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_TABLEAU)) return 1;
    return StdSelectionDrop(button, pressed, mode, GEN_PLACE_FOUNDATION, 0) ? 1 : 0;
}
