// The SirTommy family: SirTommy, Calculation and Strategy. Nothing is dealt
// to the tableaus: the whole deck is turned face up onto the waste, which is
// the stock; its top card goes onto a tableau or a foundation, and tableau
// cards may only go to the foundations. Calculation builds its foundations
// by ones, twos, threes and fours; Strategy places stock cards by clicks on
// the tableaus and lets only aces home until the stock is used up.
#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

namespace {

const char* const kStrategyHint = "Game_ClickOnTableausToMoveStockCards";

}  // namespace

GenToolkit* GenClass::GetToolkit() { return toolkit; }

void GenClass::SirTommySetup()
{
    int g = current_game;
    char calc = g == m_CALC;
    char strategy = g == m_STRA;

    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(52, calc ? 4 : 0, 1, 1.0f);

    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_FOUNDATION] = GEN_RULE_NOTHING;
    v->pickup_rule[GEN_KIND_TABLEAU] = 8;
    v->drop_rule[GEN_KIND_FOUNDATION] = calc ? 14 : strategy ? 10 : 11;
    v->drop_rule[GEN_KIND_TABLEAU] = calc ? 21 : strategy ? GEN_RULE_NOTHING : 0;
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = 0;
    v->drop_rule[GEN_KIND_WASTE] = GEN_RULE_NOTHING;

    SetPostDealFunc(&GenClass::SirTommyAfterDeal);
    SetSelectionFunc(strategy ? &GenClass::StrategySelection : &GenClass::SirTommySelection);
    SetConfirmDropSelectionFunc(&GenClass::SirTommyConfirmDropSelection);
    SetAutoplayFunc(strategy ? &GenClass::StrategyAutoplay : &GenClass::StdAutoplay);
    if (calc) {
        SetFoundationCustomRuleFunc(&GenClass::CalculationCustomRule);
        SetPickupAndDropCustomRuleFunc(&GenClass::CalculationPickupAndDropCustomRuleCB);
    }
    SirTommyPlacePiles();
    v->quick_move_foundation_order = 1;
    FinishedInit();
}

// The foundations in the top row, the tableaus under them; the deck and the
// stock to the right (Strategy: the stock on the left of the top row). Both
// are in use without a space picture.
void GenClass::SirTommyPlacePiles()
{
    Gen* t = &gen_current;
    float gap = GameLayoutsGetCurGameXVar(0) * card_width;
    StdSetNFoundationsPosition(4, 13, 0.0f, std_top_row_y, gap, 0.0f, 1, 1, 1);
    t->vars.tableau_show_space = 1;
    int n = current_game == m_STRA ? 8 : 4;
    StdSetNTableausPosition(n, 0.0f, std_tableau_row_y, gap, 1);
    if (current_game == m_STRA) {
        StdSetDeckPos(t->tableaus[1].pos.x, std_top_row_y, 2, 0);
        StdSetWastePos(t->tableaus[0].pos.x, std_top_row_y, 2, 0);
        return;
    }
    float x = t->tableaus[n - 1].pos.x + 1.5f * card_width;
    StdSetDeckPos(x, std_top_row_y, 2, 0);
    StdSetWastePos(x, std_tableau_row_y, 2, 0);
}

char GenClass::SirTommyAfterDeal(int, int, char mode)
{
    Gen* t = &gen_current;
    if (!t->set_up || t->deck.num_cards < 1) return 0;
    GenPile* deck = &t->deck;
    GenPile* stock = &t->waste;
    stock->SetNumCards(0);
    for (int i = 0; i < deck->num_cards; i++) {
        const Card& c = deck->cards[i];
        stock->AddCard(1, c.suit, c.rank, c.deck, 0);
    }
    deck->SetNumCards(0);
    deck->UpdateVars(1);
    if (current_game == m_CALC) CalculationStartFoundations();
    stock->UpdateVars(1);
    if (autoplay_func) (this->*autoplay_func)(0, 0, mode);
    return 0;
}

// The first ace of hearts, two of spades, three of diamonds and four of
// clubs found from the stock's bottom start foundations 0 to 3; the stock's
// last card takes the place of each.
void GenClass::CalculationStartFoundations()
{
    Gen* t = &gen_current;
    GenPile* stock = &t->waste;
    for (int i = 0; i < stock->num_cards;) {
        Card* c = &stock->cards[i];
        int f = c->suit;
        bool starter = f >= 0 && f < 4 && c->rank == f + 1 && t->foundations[f].num_cards == 0;
        if (!starter) {
            i++;
            continue;
        }
        t->foundations[f].AddCard(1, c->suit, c->rank, c->deck, 1);
        const Card& last = stock->cards[stock->num_cards - 1];
        c->SetSuitAndRank(last.suit, last.rank);
        c->deck = last.deck;
        c->face_up = last.face_up;
        stock->SetNumCards(static_cast<short>(stock->num_cards - 1));
    }
}

char GenClass::SirTommySelection(int button, int pressed, char mode)
{
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_WASTE)) return 1;
    if (StdSelectionDrop(button, pressed, mode, GEN_PLACE_FOUNDATION, 0)) return 1;
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_TABLEAU)) return 1;
    return StdSelectionDrop(button, pressed, mode, GEN_PLACE_TABLEAU, 0) ? 1 : 0;
}

// Only a card from the stock may go onto a tableau.
char GenClass::SirTommyConfirmDropSelection(int place, char mode)
{
    if (GetGroupSetFromPlace(place) != GEN_PLACE_TABLEAU) return 1;
    return GetSelPlace(mode == 2 ? 1 : 0) == GEN_PLACE_WASTE;
}

char GenClass::CalculationCustomRule(int place, int source_place, char is_drop, int suit, int rank, char)
{
    int f = place - GEN_PLACE_FOUNDATION;
    if (!is_drop || f < 0 || f >= gen_current.vars.num_foundations) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad Call (%d,%d,[%d,%d])", place, source_place, suit, rank);
        return 0;
    }
    Card* top = gen_current.foundations[f].GetTopCard();
    if (!top) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Empty Foundation [%d]", f);
        return 0;
    }
    // Foundation f climbs in steps of f + 1, counting on from the king to
    // the ace.
    int wanted = (top->rank + f) % 13 + 1;
    return rank == wanted;
}

char GenClass::CalculationPickupAndDropCustomRuleCB(int, int, char is_drop, int, int, int, int, char mode)
{
    if (!is_drop) return 1;
    char snapshot = mode == 2 ? 1 : 0;
    return GetSelNumCards(snapshot) == 1 && GetSelPlace(snapshot) == GEN_PLACE_WASTE;
}

char GenClass::StrategySelection(int button, int pressed, char mode)
{
    Gen* t = &gen_current;
    if (t->waste.num_cards == 0) {
        if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_TABLEAU)) return 1;
        return StdSelectionDrop(button, pressed, mode, GEN_PLACE_FOUNDATION, 0) ? 1 : 0;
    }
    if (!pressed) return 0;
    int set = GetGroupSetFromPlace(selected_place);
    if (set == GEN_PLACE_TABLEAU) {
        // A quick-move check only asks; it must not place the card.
        if (quick_move_check_mode != 0) return 0;
        int n = selected_place - GEN_PLACE_TABLEAU;
        if (play_anim && n < t->vars.num_tableaus && play_anim->SetupMoveNCardsFromWasteToTableau(1, n, 0.8f))
            play_anim->SetFinishCB(&GenClass::StrategyAutoplay);
    } else if (selected_place == GEN_PLACE_WASTE && quick_move_check_mode == 0) {
        StrategyShowHint();
    }
    return 0;
}

// The hint that stock cards are placed by clicking the tableaus: a message
// popup when the toolkit is off, a short notice while a game is played.
void GenClass::StrategyShowHint()
{
    GenToolkit* tk = GetToolkit();
    // An engine away from the game (a scratch table) has no window.
    if (!tk) return;
    const char* text = EngLanguagesGetString(kStrategyHint);
    if (!tk->IsOn()) {
        tk->Startup();
        tk->PopupMessage(text, &GenClass::StrategyAfterPopup, this);
        return;
    }
    if (!tk->IsPopupOpen() && GetPlayHost()->GameState() == 3) tk->PopupNoticeForTime(text, 1.5f);
}

void GenClass::StrategyAfterPopup(GenToolkit* tk, char, void*)
{
    if (tk) tk->Shutdown();
}

char GenClass::StrategyAutoplay(int a, int b, char c)
{
    Gen* t = &gen_current;
    const GenVars& v = t->vars;
    GenPile* stock = &t->waste;
    if (stock->num_cards > 0) {
        if (stock->GetTopCard()->rank != CARDS_RANK_ACE) return 0;
        for (int f = 0; f < v.num_foundations; f++) {
            if (t->foundations[f].num_cards > 0) continue;
            if (play_anim && play_anim->SetupMoveNCardsFromWasteToFoundation(1, f, 0.8f))
                play_anim->SetFinishCB(&GenClass::StrategyAutoplay);
            return 0;
        }
        return 0;
    }
    for (int i = 0; i < v.num_tableaus; i++) {
        Card* card = t->tableaus[i].GetTopCard();
        if (!card) continue;
        for (int f = 0; f < v.num_foundations; f++) {
            GenPile* home = &t->foundations[f];
            if (home->num_cards < 1 || home->num_cards > 12) continue;
            Card* top = home->GetTopCard();
            if (card->suit != top->suit || card->rank != top->rank + 1) continue;
            if (play_anim && play_anim->SetupMoveNCardsFromTableauToFoundation(1, i, f, 1.0f))
                play_anim->SetFinishCB(&GenClass::StrategyAutoplay);
            return 0;
        }
    }
    return StdGameOverCheck(a, b, c);
}
