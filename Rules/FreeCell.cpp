// The FreeCell family: FreeCell, BakersGame, ThreeCell, EightOff and
// SeaTowers. The whole deck is dealt face up to the tableaus, single cards
// may be parked in cells, and how many cards a run may carry depends on the
// empty cells and tableaus. EightOff and SeaTowers deal their last cards
// into cells.
#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Rules/GenClassInternal.h"

void GenClass::SeaTowersSetup() { FreeCellSetup(); }
void GenClass::EightOffSetup() { FreeCellSetup(); }
void GenClass::BakersGameSetup() { FreeCellSetup(); }
void GenClass::ThreeCellSetup() { FreeCellSetup(); }

void GenClass::FreeCellSetup()
{
    int g = current_game;
    char in_suit = g == m_BAGA || g == m_EIOF || g == m_SEAT;
    char kings_on_space = g == m_EIOF || g == m_SEAT;

    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(52, 52, 1, 1.0f);
    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_CELL] = 0;
    v->drop_rule[GEN_KIND_CELL] = 0;
    v->pickup_rule[GEN_KIND_FOUNDATION] = 0;
    v->drop_rule[GEN_KIND_FOUNDATION] = 10;
    v->pickup_rule[GEN_KIND_TABLEAU] = in_suit ? 2 : 1;
    v->drop_rule[GEN_KIND_TABLEAU] = in_suit ? 2 : 1;
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = kings_on_space ? 17 : 0;
    if (kings_on_space) v->tableau_space_rank = CARDS_RANK_KING;

    if (g == m_EIOF)
        SetDealSetupFunc(&GenClass::EightOffSetupDeal);
    else if (g == m_SEAT)
        SetDealSetupFunc(&GenClass::SeaTowersSetupDeal);
    else
        SetDealSetupFunc(&GenClass::StdDealToTableaus);
    SetSelectionFunc(&GenClass::FreeCellSelection);
    SetAutoplayFunc(&GenClass::StdAutoplay);
    SetConfirmDropSelectionFunc(&GenClass::FreeCellConfirmDropSelection);
    v->tableau_show_space = 1;
    FreeCellPlacePiles();
    FinishedInit();
}

void GenClass::FreeCellPlacePiles()
{
    int g = current_game;
    Gen* t = &gen_current;
    if (g == m_EIOF) {
        StdSetNFoundationsPosition(4, 13, 4.3f * card_width, std_top_row_y, 0.0f,
                                   GameLayoutsGetCurGameYVar(0) * card_height, 0, 1, 1);
        StdSetNTableausPosition(8, -0.6f * card_width, std_top_row_y, 0.07f * card_width, 1);
    } else if (g == m_SEAT) {
        StdSetNFoundationsPosition(4, 13, 0.0f, std_top_row_y, 0.1f * card_width, 0.0f, 1, 1, 1);
        StdSetNTableausPosition(10, 0.0f, std_top_row_y - 1.2f * card_height, 0.04f * card_width, 1);
    } else {
        StdSet4FoundationsPosition(1);
        StdSetNTableausPosition(8, 0.0f, std_tableau_row_y, GameLayoutsGetCurGameXVar(0) * card_width, 1);
    }
    PlayPlaceFreeCellCells();
    float deck_y = g == m_EIOF ? -(card_height * GameLayoutsGetCurGameYVar(2)) : -2.1f * card_height;
    StdSetDeckPos(t->foundations[3].pos.x, deck_y, 2, 0);
}

void GenClass::PlayPlaceFreeCellCells()
{
    int g = current_game;
    Gen* t = &gen_current;
    if (g == m_THCE || g == m_EIOF) {
        int n = g == m_THCE ? 3 : 8;
        float y = g == m_THCE ? std_top_row_y : -(card_height * GameLayoutsGetCurGameYVar(1));
        StdSetNCellsPosition(n, 0.0f, y, 0.0f, 0.0f, 0);
        for (int i = 0; i < n; i++) {
            float x = g == m_THCE ? t->tableaus[0].pos.x + 1.1f * card_width * i : t->tableaus[i].pos.x;
            t->cells[i].SetPos(x, y, t->cells[i].pos.z);
        }
        return;
    }
    StdSet4CellsPosition();
    if (g != m_SEAT) return;
    // Cells 2 and 3 mirror cells 1 and 0; then cells and foundations trade
    // places, so the cells stand in the middle of the top row.
    GenPile* c = t->cells;
    c[2].SetPos(-c[1].pos.x, c[1].pos.y, c[1].pos.z);
    c[3].SetPos(-c[0].pos.x, c[0].pos.y, c[0].pos.z);
    for (int i = 0; i < 4; i++) {
        float cx = c[i].pos.x;
        c[i].SetPos(t->foundations[i].pos.x, c[i].pos.y, c[i].pos.z);
        t->foundations[i].SetPos(cx, t->foundations[i].pos.y, t->foundations[i].pos.z);
    }
}

char GenClass::FreeCellSelection(int button, int pressed, char mode)
{
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_CELL)) return 1;
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_FOUNDATION)) return 1;
    return StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_TABLEAU) ? 1 : 0;
}

// How many cards a run may carry onto a tableau: one more than the empty
// cells, doubled for every empty tableau other than the target. When the
// drop is carried out the tableaus are counted as they were before the
// pickup, so the tableau the run came from does not count as empty.
char GenClass::FreeCellConfirmDropSelection(int place, char mode)
{
    if (GetGroupSetFromPlace(place) != GEN_PLACE_TABLEAU) return 1;
    int moving = GetSelNumCards(mode == 0 ? 0 : 1);
    if (moving < 1) return 0;
    Gen* tabs = &gen_current;
    if (mode == 0) {
        if (gen_pre_selection.set_up != 2) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "PreSel not setup ok");
            return 0;
        }
        tabs = &gen_pre_selection;
    }
    int target = place - GEN_PLACE_TABLEAU;
    int num_tableaus = tabs->vars.num_tableaus;
    if (target < 0 || target >= num_tableaus) return 0;
    int limit = 1;
    for (int i = 0; i < gen_current.vars.num_cells; i++)
        if (gen_current.cells[i].num_cards == 0) limit++;
    for (int i = 0; i < num_tableaus; i++)
        if (i != target && tabs->tableaus[i].num_cards == 0) limit *= 2;
    return limit >= moving;
}

namespace {

// Writes destination k and turns card k face up.
void Plan(Deal* deal, int k, int place)
{
    deal->places[k] = place;
    if (deal->cards.cards) deal->cards.cards[k].face_up = 1;
}

}  // namespace

char GenClass::EightOffSetupDeal(int, int, char)
{
    Deal* deal = &gen_current.deal;
    int n = deal->cards.num_cards;
    if (!gen_current.set_up || n < 1 || n > gen_current.deck.num_cards || n > GEN_MAX_CARDS) return 0;
    int to_tableaus = n > 4 ? n - 4 : 0;
    for (int k = 0; k < n; k++)
        Plan(deal, k, k < to_tableaus ? GEN_PLACE_TABLEAU + k % 8 : GEN_PLACE_CELL + (k - to_tableaus));
    return 1;
}

char GenClass::SeaTowersSetupDeal(int, int, char)
{
    Deal* deal = &gen_current.deal;
    int n = deal->cards.num_cards;
    if (!gen_current.set_up || n < 1 || n > gen_current.deck.num_cards || n > GEN_MAX_CARDS) return 0;
    for (int k = 0; k < n; k++) {
        int place = GEN_PLACE_TABLEAU + k % 10;
        if (k == 50) place = GEN_PLACE_CELL;
        if (k == 51) place = GEN_PLACE_CELL + 3;
        Plan(deal, k, place);
    }
    return 1;
}
