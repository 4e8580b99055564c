// MonteCarlo: 25 cards face up in a 5 x 5 grid (place i at column i mod 5,
// row i div 5). Two cards of one rank that touch across a side or a corner
// leave together for reserve 0. A click on the stock closes the grid up in
// reading order, one card at a time, then fills the places left at the end
// from the stock. Won when all 52 cards are gone.
#include "Cards/LoadCards.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

namespace {

enum { kGrid = 25, kColumns = 5 };

bool Touch(int a, int b)
{
    int dc = a % kColumns - b % kColumns, dr = a / kColumns - b / kColumns;
    return a != b && dc >= -1 && dc <= 1 && dr >= -1 && dr <= 1;
}

}  // namespace

void GenClass::MonteCarloSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(52, kGrid, 1, 1.0f);
    SetDealSetupFunc(&GenClass::StdDealToTableaus);
    SetSelectionFunc(&GenClass::MonteCarloSelection);
    SetAutoplayFunc(&GenClass::MonteCarloAutoplay);
    Gen* t = &gen_current;
    GenGrid grid = MemoryGridSetup(kGrid);
    const float x2 = GameLayoutsGetCurGameXVar(2) * card_width;
    for (int i = 0; i < kGrid; i++) {
        GenPile* p = &t->tableaus[i];
        p->SetPos(grid.x + static_cast<float>(i % kColumns) * grid.step_x,
                  grid.top - static_cast<float>(i / kColumns) * grid.step_y, p->pos.z);
        p->align = CARDS_ALIGN_STACKED;
        p->RefreshAlignment(0, 0, 0, 0, 0, 0);
    }
    StdSetDeckPos(t->tableaus[4].pos.x + x2, t->tableaus[0].pos.y, 1, 0);
    StdSetupReserve(1, 0, 0, 1, 0);
    StdSetSingleReservePos(t->tableaus[0].pos.x - x2, t->tableaus[24].pos.y);
    t->vars.game_counter = 1;
    GamesUpdateDeckCardSpaceForGame(1);
    FinishedInit();
}

char GenClass::MonteCarloSelection(int button, int pressed, char mode)
{
    Gen* t = &gen_current;
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_TABLEAU)) return 1;
    int to = selected_place - GEN_PLACE_TABLEAU;
    if (GetHeldCount() == 1 && to >= 0 && to < kGrid) {
        int from = t->selection.source_place - GEN_PLACE_TABLEAU;
        Card* top = t->tableaus[to].GetTopCard();
        Card* held = t->selection.cards.GetCard(0, 1);
        if (!top || !held || to == from || top->rank != held->rank || !Touch(from, to)) return 0;
        if (!StdSelectionDrop(button, pressed, mode, GEN_PLACE_TABLEAU, 1)) return 1;
        t->vars.game_counter = 1;
        GamesUpdateDeckCardSpaceForGame(0);
        if (play_anim && play_anim->SetupMoveNCardsFromTableauToReserve(2, to, 0, 0.5f, 0))
            play_anim->SetFinishCB(&GenClass::MonteCarloAutoplay);
        return 1;
    }
    if (GamesClickedOnDeck(button, pressed, mode)) return MonteCarloReorderCards(0, 0, 0);
    return 0;
}

// One step of a stock click: the first card after a gap slides into the
// lowest gap; with no such card the lowest gap takes the stock's top card.
// Each step runs the next when its card lands.
char GenClass::MonteCarloReorderCards(int, int, char)
{
    Gen* t = &gen_current;
    int gap = 0;
    while (gap < kGrid && t->tableaus[gap].num_cards > 0) gap++;
    for (int i = 1; i < kGrid; i++) {
        if (t->tableaus[i].num_cards != 1 || t->tableaus[i - 1].num_cards != 0) continue;
        if (play_anim && play_anim->SetupMoveNCardsFromTableauToTableau(1, i, gap, 1.5f))
            play_anim->SetFinishCB(&GenClass::MonteCarloReorderCards);
        return 1;
    }
    if (t->deck.num_cards > 0) {
        if (gap < kGrid) {
            if (play_anim && play_anim->SetupMoveNCardsFromDeckToTableau(1, gap, 0, 0.5f))
                play_anim->SetFinishCB(&GenClass::MonteCarloReorderCards);
            return 1;
        }
        t->vars.game_counter = 1;
    } else {
        t->vars.game_counter = 0;
    }
    GamesUpdateDeckCardSpaceForGame(0);
    return MonteCarloAutoplay(0, 0, 0);
}

char GenClass::MonteCarloAutoplay(int, int, char)
{
    Gen* t = &gen_current;
    if (t->game_over || t->reserves[0].num_cards < 52) return 0;
    GameOver();
    return 1;
}

int GenClass::MonteCarloCalcScores() { return 10 * gen_current.reserves[0].num_cards; }
