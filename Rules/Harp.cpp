// The Harp family: Harp, Gargantua and Steps, two-deck Klondikes with eight
// foundations, a deck turned one card at a time and a fixed number of
// redeals, counted down in the table's game counter. Harp moves single
// cards, or whole groups headed by a king.
#include "Cards/LoadCards.h"
#include "Rules/GenClassInternal.h"

void GenClass::StepsSetup() { HarpSetup(); }
void GenClass::GargantuaSetup() { HarpSetup(); }

void GenClass::HarpSetup()
{
    char steps = current_game == m_STEP;
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(104, steps ? 28 : 45, 3, 1.0f);

    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_FOUNDATION] = 0;
    v->drop_rule[GEN_KIND_FOUNDATION] = 10;
    v->pickup_rule[GEN_KIND_TABLEAU] = 1;
    v->drop_rule[GEN_KIND_TABLEAU] = 1;
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = steps ? 0 : 17;
    if (!steps) v->tableau_space_rank = CARDS_RANK_KING;
    v->pickup_rule[GEN_KIND_WASTE] = 0;
    v->drop_rule[GEN_KIND_WASTE] = GEN_RULE_NOTHING;
    SetDealSetupFunc(&GenClass::StdDealToTableaus);
    SetSelectionFunc(&GenClass::HarpSelection);
    SetAutoplayFunc(&GenClass::StdAutoplay);
    HarpPlacePiles();
    v->game_counter = current_game == m_HARP ? 3 : 1;
    GamesUpdateDeckCardSpaceForGame(1);
    FinishedInit();
}

// Eight foundations side by side about a point left of the centre; the
// deck and the waste mirror the two leftmost on the right.
void GenClass::HarpPlacePiles()
{
    Gen* t = &gen_current;
    int tableaus = current_game == m_STEP ? 7 : 9;
    StdSetNFoundationsPosition(8, 13, -card_width * GameLayoutsGetCurGameXVar(0), std_top_row_y, 0.0f, 0.0f, 1, 1, 1);
    t->vars.tableau_show_space = 1;
    StdSetNTableausPosition(tableaus, 0.0f, t->foundations[0].pos.y - GameLayoutsGetCurGameYVar(0) * card_height,
                            GameLayoutsGetCurGameXVar(1) * card_width, 1);
    StdSetDeckPos(-t->foundations[0].pos.x, t->foundations[0].pos.y, 1, 0);
    StdSetWastePos(-t->foundations[1].pos.x, t->foundations[0].pos.y, 1, 1);
    t->deck.anim_flag = 1;
}

char GenClass::HarpSelection(int button, int pressed, char mode)
{
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_TABLEAU)) {
        if (current_game != m_HARP || GetHeldCount() < 2) return 1;
        // A lifted group must be headed by a king; otherwise it goes back.
        return GetSelCardRank(0, 0) == CARDS_RANK_KING;
    }
    if (StdSelectionDrop(button, pressed, mode, GEN_PLACE_TABLEAU, 0)) return 1;
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_FOUNDATION)) return 1;
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_WASTE)) return 1;
    if (!GamesClickedOnDeck(button, pressed, mode)) return 0;
    GenVars* v = &gen_current.vars;
    if (gen_current.deck.num_cards == 0 && v->game_counter > 0) {
        v->game_counter--;
        GamesUpdateDeckCardSpaceForGame(1);
        GamesMoveWasteToDeck();
        return 1;
    }
    return StockDeckClick(button, pressed, mode, 1, 0, &GenClass::StdAutoplay, 0.6f);
}
