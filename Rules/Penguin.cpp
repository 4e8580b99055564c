// Penguin, Bristol and BuffaloBill. Penguin's first card fixes the
// foundations' base rank and the other three cards of that rank start on
// the foundations; seven tableaus are built down in suit beside seven cells.
// Bristol deals eight fans of three and gives three reserves a card each
// per deck click. BuffaloBill deals two decks to 26 fans that only give
// cards, to eight cells and to foundations built up from the aces and down
// from the kings.
#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

void GenClass::PenguinSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(52, 52, 1, 1.0f);
    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_CELL] = 0;
    v->drop_rule[GEN_KIND_CELL] = 0;
    v->pickup_rule[GEN_KIND_FOUNDATION] = 8;
    v->drop_rule[GEN_KIND_FOUNDATION] = 10;
    v->pickup_rule[GEN_KIND_TABLEAU] = 2;
    v->drop_rule[GEN_KIND_TABLEAU] = 2;
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = 18;
    v->ranks_wrap = 0;
    SetDealSetupFunc(&GenClass::PenguinSetupDeal);
    SetPreDoDealFunc(&GenClass::GamesSetFoundationRankToFirstCardInDeck_PreDoDealFunc);
    SetSelectionFunc(&GenClass::PenguinSelection);
    SetAutoplayFunc(&GenClass::StdAutoplay);

    Gen* t = &gen_current;
    StdSetNFoundationsPosition(4, 13, GameLayoutsGetCurGameXVar(0) * card_width, 0.0f, 0.0f, 0.1f * card_height, 1,
                               1, 0);
    v->tableau_show_space = 1;
    v->tableau_space_rank = -1;
    StdSetNTableausPosition(7, -4.1f * card_width, std_tableau_row_y, 0.1f * card_width, 0);
    StdSetNCellsPosition(7, t->tableaus[0].pos.x, std_top_row_y, 0.2f * card_width, 0.0f, 0);
    StdSetDeckPos(t->tableaus[0].pos.x, -2.1f * card_height, 2, 0);
    FinishedInit();
}

// The first card dealt (rank B) stays at the bottom of tableau 0; the other
// cards of rank B go to foundations 0, 1 and 2; all other cards go round
// robin to the tableaus after it. Everything lands face up.
char GenClass::PenguinSetupDeal(int, int, char)
{
    if (!GenDealPlanAllowed(&gen_current)) return 0;
    Card* first = OpenDealCard(0);
    int base = first ? first->rank : -1;
    int n = gen_current.deal.cards.num_cards, next = 0, home = 0;
    for (int k = 0; k < n; k++) {
        Card* c = OpenDealCard(k);
        if (k > 0 && c && c->rank == base && home < 3)
            OpenPlan(k, GEN_PLACE_FOUNDATION + home++, 1);
        else
            OpenPlan(k, GEN_PLACE_TABLEAU + next++ % 7, 1);
    }
    return 1;
}

char GenClass::PenguinSelection(int button, int pressed, char mode)
{
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_CELL)) return 1;
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_FOUNDATION)) return 1;
    return StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_TABLEAU);
}

void GenClass::BristolSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(52, 24, 1, 1.0f);
    SetDealSetupFunc(&GenClass::StdDealToFans);
    SetSelectionFunc(&GenClass::BristolSelection);
    SetAutoplayFunc(&GenClass::StdAutoplay);
    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_FOUNDATION] = 0;
    v->pickup_rule[GEN_KIND_FAN] = 8;
    v->pickup_rule[GEN_KIND_RESERVE] = 8;
    v->drop_rule[GEN_KIND_FOUNDATION] = 11;
    v->drop_rule[GEN_KIND_FAN] = 6;
    v->drop_rule[GEN_KIND_FAN_SPACE] = 19;
    v->drop_rule[GEN_KIND_RESERVE] = GEN_RULE_NOTHING;

    Gen* t = &gen_current;
    auto xv = [this](int i) { return GameLayoutsGetCurGameXVar(i); };
    float row = GameLayoutsGetCurGameYVar(1) * card_height;
    StdSetDeckPos(0.0f, -card_height * GameLayoutsGetCurGameYVar(0), 2, 0);
    StdSetNFoundationsPosition(4, 13, 0.0f, std_top_row_y, 0.0f, 0.0f, 1, 1, 1);
    OpenSetupFans(8, xv(2) * card_width, 0);
    StdSetupReserve(1, 0, 1, 1, 0);
    StdSetNReservesPosition(3, 0.0f, 0.0f, 0.1f * card_width, 0.0f, 0);
    v->reserve_show_space = 0;
    for (int c = 0; c < 4; c++) {
        float x = (c - 2) * card_width * xv(0) + xv(1) * card_width;
        t->foundations[c].SetPos(x, std_top_row_y, t->foundations[c].pos.z);
        t->fans[c].SetPos(x, std_top_row_y - row, t->fans[c].pos.z);
        t->fans[c + 4].SetPos(x, std_top_row_y - 2.0f * row, t->fans[c + 4].pos.z);
        float low_y = std_top_row_y - 3.0f * row;
        if (c == 0) {
            StdSetDeckPos(x, low_y, 1, 0);
        } else {
            t->reserves[c - 1].SetPos(x, low_y, t->reserves[c - 1].pos.z);
            t->reserves[c - 1].show_space = 0;
        }
    }
    GamesUpdateDeckCardSpaceForGame(1);
    FinishedInit();
}

char GenClass::BristolSelection(int button, int pressed, char mode)
{
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_FAN)) return 1;
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_FOUNDATION)) return 1;
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_RESERVE)) return 1;
    if (!GamesClickedOnDeck(button, pressed, mode)) return 0;
    if (mode == 0 && play_anim) play_anim->SetupMoveNCardsFromDeckToReserve(3, 0, 1, 0.7f);
    return 1;
}

void GenClass::BuffaloBillSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(104, 104, 1, 1.5f);
    SetDealSetupFunc(&GenClass::StdDealToFans);
    SetSelectionFunc(&GenClass::BuffaloBillSelection);
    SetAutoplayFunc(&GenClass::StdAutoplay);
    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_CELL] = 8;
    v->drop_rule[GEN_KIND_CELL] = 8;
    v->pickup_rule[GEN_KIND_FAN] = 8;
    v->drop_rule[GEN_KIND_FOUNDATION] = 13;
    v->drop_rule[GEN_KIND_FAN] = GEN_RULE_NOTHING;

    Gen* t = &gen_current;
    auto x = [this](int i) { return GameLayoutsGetCurGameXVar(i) * card_width; };
    auto y = [this](int i) { return GameLayoutsGetCurGameYVar(i) * card_height; };
    float top = table_top_edge;
    StdSetNFoundationsPosition(8, 13, 0.0f, top - y(2), x(0), 0.0f, 1, 1, 1);
    host->SolSetSpaceRank(13, 11);

    // Rows of 6, 7, 7 and 6 fans; the outer rows stand a little further in.
    const int row_sizes[] = {6, 7, 7, 6};
    OpenSetupFans(26, x(4), 0);
    int fan = 0;
    for (int r = 0; r < 4; r++) {
        float x0 = -x(1) + (r == 0 || r == 3 ? x(2) : 0.0f);
        for (int k = 0; k < row_sizes[r]; k++, fan++)
            t->fans[fan].SetPos(x0 + k * card_width * (1.0f + GameLayoutsGetCurGameXVar(3)),
                                top - y(0) - r * card_height * GameLayoutsGetCurGameYVar(1), t->fans[fan].pos.z);
    }
    StdSetDeckPos(t->fans[6].pos.x - x(5), t->fans[0].pos.y - t->foundations[0].pos.y + t->fans[25].pos.y, 2, 0);
    StdSetNCellsPosition(8, 0.0f, t->deck.pos.y, x(6), 0.0f, 1);
    FinishedInit();
}

// Fans and cells give cards; cells and foundations take them. A fan never
// takes a card back.
char GenClass::BuffaloBillSelection(int button, int pressed, char mode)
{
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_FAN)) return 1;
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_CELL)) return 1;
    if (StdSelectionDrop(button, pressed, mode, GEN_PLACE_FOUNDATION, 0)) return 1;
    return StdSelectionDrop(button, pressed, mode, GEN_PLACE_CELL, 0);
}
