// The Klondike family: the rows of the games table set up by the four entry
// points below (Klondike, Klondike2, LasVegas, LasVegas2, ThumbAndPouch and
// DoubleKlondike among them). Seven (nine) tableaus dealt as a triangle with
// their last cards face up, four (eight) foundations built up in suit from
// the ace, a deck turned onto a waste and a redeal rule. One Setup serves
// them all; the three other entry points continue in it.
#include "Cards/LoadCards.h"
#include "Rules/GenClassInternal.h"

void GenClass::LasVegasSetup() { KlondikeSetup(); }
void GenClass::ThumbAndPouchSetup() { KlondikeSetup(); }
void GenClass::DoubleKlondikeSetup() { KlondikeSetup(); }

void GenClass::KlondikeSetup()
{
    int g = current_game;
    char double_deck = g == m_DOKL;
    char thumb = g == m_TAPO;
    char any_on_space = g == m_KLO2 || thumb;

    Clear();
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    if (double_deck)
        SetAttrs(104, 45, 3, 1.0f);
    else
        SetAttrs(52, 28, 3, 1.0f);

    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_FOUNDATION] = 0;
    v->drop_rule[GEN_KIND_FOUNDATION] = 10;
    v->pickup_rule[GEN_KIND_TABLEAU] = thumb ? 5 : 1;
    v->drop_rule[GEN_KIND_TABLEAU] = thumb ? 5 : 1;
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = any_on_space ? 0 : 17;
    v->pickup_rule[GEN_KIND_DECK] = GEN_RULE_NOTHING;
    v->drop_rule[GEN_KIND_DECK] = GEN_RULE_NOTHING;
    v->pickup_rule[GEN_KIND_WASTE] = 0;
    v->drop_rule[GEN_KIND_WASTE] = GEN_RULE_NOTHING;
    if (!any_on_space) v->tableau_space_rank = CARDS_RANK_KING;

    SetDealSetupFunc(&GenClass::StdDealToTableaus);
    SetSelectionFunc(&GenClass::KlondikeSelection);
    SetAutoplayFunc(&GenClass::StdAutoplay);
    v->tableau_show_space = 1;
    KlondikePlacePiles();
    GamesUpdateDeckCardSpaceForGame(1);
    FinishedInit();
}

// The single-deck games mirror the two rightmost foundations with the deck
// and the waste on the left of the top row; DoubleKlondike reads its row
// spacing from the layout file.
void GenClass::KlondikePlacePiles()
{
    Gen* t = &gen_current;
    if (current_game != m_DOKL) {
        StdSet4FoundationsPosition(1);
        StdSetNTableausPosition(7, 0.0f, std_tableau_row_y, 0.08f * card_width, 1);
        StdSetDeckPos(-t->foundations[3].pos.x, t->foundations[0].pos.y, 1, 0);
        StdSetWastePos(-t->foundations[2].pos.x, t->foundations[0].pos.y, 1, 1);
        return;
    }
    auto x = [this](int i) { return GameLayoutsGetCurGameXVar(i) * card_width; };
    StdSetNFoundationsPosition(8, 13, x(0), std_top_row_y, x(1), 0.0f, 1, 1, 1);
    StdSetNTableausPosition(9, 0.0f, std_tableau_row_y, x(2), 1);
    StdSetDeckPos(t->foundations[0].pos.x - x(3), std_top_row_y, 1, 0);
    StdSetWastePos(t->deck.pos.x + x(4), std_top_row_y, 1, 1);
}

char GenClass::KlondikeSelection(int button, int pressed, char mode)
{
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_TABLEAU)) return 1;
    if (StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_FOUNDATION)) return 1;
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_WASTE)) return 1;
    if (!GamesClickedOnDeck(button, pressed, mode)) return 0;
    int g = current_game;
    if (gen_current.deck.num_cards > 0) {
        int n = (g == m_KLON || g == m_KLO2 || g == m_DOKL) ? 3 : 1;
        GamesMoveNCardsFromDeckToWaste(n, &GenClass::StdAutoplay, 0.6f);
        return 1;
    }
    if (g == m_TAPO || g == m_LAVE) return 0;
    GamesMoveWasteToDeck();
    return 1;
}
