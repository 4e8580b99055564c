// Memory and Memory2: pairs of identical cards dealt face down in a grid
// (13 pairs in rows of 6, 7, 7, 6; 26 pairs in rows of 9 and a last row of
// 7). The player turns two; a pair leaves for reserve 0, a mismatch turns
// back after a look of one second. Won when the table is empty. The pairs
// come from two decks: the first distinct cards of the shuffled deck, each
// twice, mixed by the deal's own random generator; the undealt cards leave
// play.
#include <vector>

#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngRandom.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

namespace {

// Rows of each layout: the piles after which a row ends, and where the
// next row starts in steps from the left edge.
struct RowEnd {
    int after;
    float start;
};
const RowEnd kMemoryRows[] = {{5, -0.5f}, {12, -0.5f}, {19, 0.0f}};
const RowEnd kMemory2Rows[] = {{8, 0.0f}, {17, 0.0f}, {26, 0.0f}, {35, 0.0f}, {44, 1.0f}};

const float kPause = 1.0f;

}  // namespace

void GenClass::MemorySetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    bool two = current_game == m_MEM2;
    int n = two ? 52 : 26;
    SetAttrs(104, n, 0, two ? 1.5f : 1.0f);
    SetDealSetupFunc(&GenClass::MemoryDealFunc);
    SetSelectionFunc(&GenClass::MemorySelection);
    SetAutoplayFunc(&GenClass::MemoryAutoplay);
    Gen* t = &gen_current;
    const float w = card_width, h = card_height;
    GenGrid grid = MemoryGridSetup(n);
    MemoryPlacePiles(grid);
    if (two)
        StdSetDeckPos(t->tableaus[44].pos.x, t->tableaus[45].pos.y, 2, 0);
    else
        StdSetDeckPos(grid.x - 1.1f * w, grid.top + 0.5f * h, 2, 0);
    StdSetupReserve(1, 0, 0, 1, 0);
    StdSetSingleReservePos(t->deck.pos.x, t->deck.pos.y);
    FinishedInit();
}

// n single-card piles in a grid, face down or up, only clicked (tableau
// pickup 8), their spaces shown; its origin and steps from the layout's
// first x and y variables.
GenGrid GenClass::MemoryGridSetup(int n)
{
    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_TABLEAU] = 8;
    v->drop_rule[GEN_KIND_TABLEAU] = 0;
    v->tableau_show_space = 1;
    const float w = card_width, h = card_height;
    GenGrid g = {-GameLayoutsGetCurGameXVar(0) * w, std_top_row_y - GameLayoutsGetCurGameYVar(0) * h,
                 GameLayoutsGetCurGameXVar(1) * w, GameLayoutsGetCurGameYVar(1) * h};
    StdSetNTableausPosition(n, g.x, g.top, g.step_x, 0);
    return g;
}

void GenClass::MemoryPlacePiles(const GenGrid& grid)
{
    Gen* t = &gen_current;
    bool two = current_game == m_MEM2;
    const RowEnd* rows = two ? kMemory2Rows : kMemoryRows;
    int num_rows = two ? 5 : 3, row = 0;
    float x = grid.x, y = grid.top;
    for (int i = 0; i < t->vars.num_tableaus; i++) {
        GenPile* p = &t->tableaus[i];
        p->SetPos(x, y, p->pos.z);
        p->align = CARDS_ALIGN_STACKED;
        p->RefreshAlignment(0, 0, 0, 0, 0, 0);
        x += grid.step_x;
        if (row < num_rows && i == rows[row].after) {
            y -= grid.step_y;
            x = grid.x + rows[row].start * grid.step_x;
            row++;
        }
    }
}

// Deal card j (the j-th from the deck's top) goes face down to pile j and
// becomes a copy of the deck's distinct card j mod half; the copies are then
// mixed by 104 swaps drawn from the generator the shuffle left.
char GenClass::MemoryDealFunc(int, int, char)
{
    Gen* t = &gen_current;
    if (!GenDealPlanAllowed(t)) return 0;
    GenPile* deck = &t->deck;
    std::vector<Card*> distinct;
    for (int i = 0; i < deck->num_cards; i++) {
        bool seen = false;
        for (Card* c : distinct) seen = seen || CardsAreCardsTheSame(c, &deck->cards[i]);
        if (!seen) distinct.push_back(&deck->cards[i]);
    }
    if (distinct.size() != 52) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return 0;
    }
    // The distinct cards' faces are read before any deck card is rewritten.
    std::vector<CardBasic> faces;
    for (Card* c : distinct) faces.push_back(CardBasic{static_cast<EngInt8>(c->suit), static_cast<EngInt8>(c->rank)});
    int n = t->deal.cards.num_cards, half = n / 2, last = deck->num_cards - 1;
    for (int j = 0; j < n; j++) {
        OpenPlan(j, GEN_PLACE_TABLEAU + j, 0);
        const CardBasic& f = faces[j < half ? j : j - half];
        deck->cards[last - j].SetSuitAndRank(f.suit, f.rank);
    }
    for (int k = 0; k < 104; k++) {
        int a = static_cast<int>(EngRandom() % static_cast<unsigned int>(n)), b;
        do b = static_cast<int>(EngRandom() % static_cast<unsigned int>(n));
        while (b == a);
        Card* ca = &deck->cards[last - a];
        Card* cb = &deck->cards[last - b];
        int suit = ca->suit, rank = ca->rank;
        ca->SetSuitAndRank(cb->suit, cb->rank);
        cb->SetSuitAndRank(suit, rank);
    }
    for (int j = 0; j < n; j++) {
        int twins = 0;
        for (int k = 0; k < n; k++)
            if (k != j && CardsAreCardsTheSame(&deck->cards[last - j], &deck->cards[last - k])) twins++;
        if (twins != 1) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error 2");
            return 0;
        }
    }
    return 1;
}

// The face-up cards on the table: how many, and the first two in pile order.
int GenClass::MemoryFaceUp(int* first, int* second)
{
    Gen* t = &gen_current;
    int count = 0;
    *first = *second = -1;
    for (int i = 0; i < t->vars.num_tableaus; i++) {
        Card* c = t->tableaus[i].GetTopCard();
        if (!c || !c->face_up) continue;
        if (count == 0) *first = i;
        if (count == 1) *second = i;
        count++;
    }
    return count;
}

// A press on a face-down card turns it up while fewer than two are up.
char GenClass::MemorySelection(int, int pressed, char)
{
    if (!pressed || GetHeldCount() > 0 || quick_move_check_mode != 0) return 0;
    int first, second;
    if (MemoryFaceUp(&first, &second) > 1) return 0;
    int target = selected_place - GEN_PLACE_TABLEAU;
    if (target < 0 || target >= gen_current.vars.num_tableaus || selected_card_index < 0) return 0;
    Card* card = gen_current.tableaus[target].GetTopCard();
    if (!card || card->face_up || target == first) return 0;
    if (play_anim) play_anim->SetupTurnOverCardInTableau(target, 0.3f, 0);
    return 1;
}

// Two face-up cards are judged: a pair leaves, a mismatch turns back.
char GenClass::MemoryAutoplay(int, int, char)
{
    Gen* t = &gen_current;
    if (t->deck.num_cards > 0) t->deck.SetNumCards(0);
    int first, second;
    if (MemoryFaceUp(&first, &second) != 2) return 0;
    if (first < 0 || second < 0 || first == second) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return 0;
    }
    if (CardsAreCardsTheSame(t->tableaus[first].GetTopCard(), t->tableaus[second].GetTopCard()))
        return MemoryRemoveFaceUpCards(0, 0, 0);
    return MemoryTurnCardsFaceDown(0, 0, 0);
}

// After the look, the first face-up card turns back, then (as this runs
// again when it lands) the second.
char GenClass::MemoryTurnCardsFaceDown(int, int, char)
{
    int first, second;
    int count = MemoryFaceUp(&first, &second);
    if (count == 0) return 0;
    if (count == 2) GetPlayHost()->ShowTableAndWait(kPause);
    if (play_anim && play_anim->SetupTurnOverCardInTableau(first, 0.3f, 1))
        play_anim->SetFinishCB(&GenClass::MemoryTurnCardsFaceDown);
    return 1;
}

// After the look, the pair goes to reserve 0 one card after the other; the
// last pair's removal wins.
char GenClass::MemoryRemoveFaceUpCards(int, int, char)
{
    Gen* t = &gen_current;
    bool any = false;
    for (int i = 0; i < t->vars.num_tableaus; i++) any = any || t->tableaus[i].num_cards > 0;
    if (!any) {
        if (t->game_over) return 0;
        GameOver();
        return 1;
    }
    int first, second;
    int count = MemoryFaceUp(&first, &second);
    if (count == 0) return 0;
    if (count == 2) GetPlayHost()->ShowTableAndWait(kPause);
    if (play_anim && play_anim->SetupMoveNCardsFromTableauToReserve(1, first, 0, 0.3f, 1))
        play_anim->SetFinishCB(&GenClass::MemoryRemoveFaceUpCards);
    return 1;
}

int GenClass::MemoryCalcScores() { return 50 * gen_current.reserves[0].num_cards; }
