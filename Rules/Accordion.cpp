// Accordion and Spiral: the deck dealt into a line of 52 single-card piles.
// A whole pile goes onto the pile one or three places away on either side
// when their top cards share suit or rank; an emptied place closes up, the
// later piles' cards each moving into the place before, so the places stay
// where they are on the table while the line shortens. Won with one pile.
// Accordion lays the line out as a sloping zigzag, Spiral as a rectangular
// spiral winding inwards.
#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Rules/GenClassInternal.h"

namespace {

enum { kLine = 52 };

void PlaceStacked(CardGroup* pile, float x, float y)
{
    pile->SetPos(x, y, pile->pos.z);
    pile->align = CARDS_ALIGN_STACKED;
    pile->RefreshAlignment(0, 0, 0, 0, 0, 0);
}

// The zigzag's rows as slopes: piles first..end-1 re-levelled evenly by the
// divisor between the heights around them.
struct Slope {
    int first, end, divisor;
};
const Slope kSlopes[] = {{0, 8, 8}, {9, 17, 8}, {18, 26, 8}, {27, 35, 8}, {36, 44, 8}, {45, 52, 6}};
const int kTurnPiles[] = {8, 17, 26, 35, 44};

}  // namespace

void GenClass::SpiralSetup() { AccordionSetup(); }

void GenClass::AccordionSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(52, 52, 1, 1.5f);
    SetDealSetupFunc(&GenClass::StdDealToTableaus);
    SetSelectionFunc(&GenClass::AccordionSelection);
    SetAutoplayFunc(&GenClass::AccordionAutoplay);
    SetConfirmDropSelectionFunc(&GenClass::AccordionConfirmDropSel);
    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_TABLEAU] = 0;
    v->drop_rule[GEN_KIND_TABLEAU] = 0;
    v->tableau_show_space = 0;
    const float w = card_width, h = card_height;
    const float a = -GameLayoutsGetCurGameXVar(0) * w, d = GameLayoutsGetCurGameXVar(1) * w;
    const float y = std_top_row_y + GameLayoutsGetCurGameYVar(0) * h, r = GameLayoutsGetCurGameYVar(1) * h;
    StdSetNTableausPosition(kLine, a, y, d, 0);
    v->stacked_tableau_first_card = 1;
    if (current_game == m_SPIR)
        AccordionPlaceSpiral(a, y);
    else
        AccordionPlaceZigzag(a, d, y, r);
    FinishedInit();
}

// Rows of nine running right, then left, each turn's first pile raised by
// half a row; then each row sloped down towards its turn.
void GenClass::AccordionPlaceZigzag(float a, float d, float y, float r)
{
    Gen* t = &gen_current;
    const float w = card_width, h = card_height;
    StdSetDeckPos(a, y, 2, 0);
    float x = t->deck.pos.x + d, dir = 1;
    bool after_turn = false;
    for (int i = 0; i < kLine; i++) {
        PlaceStacked(&t->tableaus[i], x, after_turn ? y + 0.5f * r : y);
        after_turn = false;
        x += d * dir;
        if ((dir > 0 && x >= 4 * w) || (dir < 0 && x <= -4 * w)) {
            y -= r;
            dir = -dir;
            after_turn = true;
        }
    }
    for (const Slope& s : kSlopes) {
        float y0 = s.first == 0 ? t->tableaus[0].pos.y : t->tableaus[s.first - 1].pos.y - 0.5f * h;
        float y1 = s.end >= kLine ? t->tableaus[kLine - 1].pos.y : t->tableaus[s.end].pos.y + 0.5f * h;
        for (int i = s.first; i < s.end && i < kLine; i++) {
            GenPile* p = &t->tableaus[i];
            PlaceStacked(p, p->pos.x, y0 + static_cast<float>(i - s.first) * (y1 - y0) / static_cast<float>(s.divisor));
        }
    }
    for (int k = 0; k < 5; k++) {
        GenPile* p = &t->tableaus[kTurnPiles[k]];
        PlaceStacked(p, p->pos.x + (k % 2 ? 0.03f : -0.03f) * w, p->pos.y);
    }
}

// From the outside in: right, down, left, up, each side's limit moving in
// once it is reached; the empty deck lies at the centre.
void GenClass::AccordionPlaceSpiral(float a, float y)
{
    Gen* t = &gen_current;
    const float w = card_width, h = card_height;
    float x = a + 0.1f * w;
    y += 0.1f * h;
    float dx = 1, dy = 0;
    float right = 4 * w, left = -4 * w;
    float top = GameLayoutsGetCurGameYVar(2) * h, bottom = -GameLayoutsGetCurGameYVar(3) * h;
    for (int i = 0; i < kLine; i++) {
        if (i == 25 || i == 31) y += 0.25f * h;
        PlaceStacked(&t->tableaus[i], x, y);
        x += 1.01f * w * dx;
        y += 1.01f * h * dy;
        if (dx > 0 && x >= right) {
            right -= 2.01f * w;
            dx = 0;
            dy = -1;
        } else if (dx < 0 && x <= left) {
            left += 2.01f * w;
            dx = 0;
            dy = 1;
        } else if (dy > 0 && y >= top) {
            top -= 1.5f * h;
            dx = 1;
            dy = 0;
        } else if (dy < 0 && y <= bottom) {
            bottom += 1.5f * h;
            dx = -1;
            dy = 0;
        }
    }
    StdSetDeckPos(t->tableaus[kLine - 1].pos.x, t->tableaus[kLine - 1].pos.y, 2, 0);
}

char GenClass::AccordionSelection(int button, int pressed, char mode)
{
    if (!StdSelectionPickup(button, pressed, mode, GEN_PLACE_DECK))
        StdSelectionPickupOrDrop(button, pressed, mode, GEN_PLACE_TABLEAU);
    return 1;
}

// A pile goes onto the pile 1 or 3 places away on either side whose top
// card has its top card's suit or rank.
char GenClass::AccordionConfirmDropSel(int place, char simulate)
{
    Gen* t = &gen_current;
    char snapshot = simulate == 2;
    int n = t->vars.num_tableaus;
    int from = GetSelPlace(snapshot) - GEN_PLACE_TABLEAU, to = place - GEN_PLACE_TABLEAU;
    if (from < 0 || from >= n || to < 0 || to >= n) return 0;
    int distance = to - from;
    if (distance != -3 && distance != -1 && distance != 1 && distance != 3) return 0;
    int held = GetSelNumCards(snapshot);
    Card* top = t->tableaus[to].GetTopCard();
    char suit, rank;
    if (held < 1 || !top || !GetSelCard(held - 1, &suit, &rank, 0, snapshot)) return 0;
    return top->suit == suit || top->rank == rank;
}

// Closes the line up over every emptied place; one pile left wins.
char GenClass::AccordionAutoplay(int, int, char)
{
    Gen* t = &gen_current;
    int& n = t->vars.num_tableaus;
    for (;;) {
        int empty = 0;
        while (empty < n && t->tableaus[empty].num_cards > 0) empty++;
        if (empty >= n) break;
        for (int i = empty; i + 1 < n; i++) {
            GenPile* to = &t->tableaus[i];
            GenPile* from = &t->tableaus[i + 1];
            if (to->max_cards != from->max_cards) DebugInfo("Max cards problem.");
            to->RemoveAllCards();
            for (int k = 0; k < from->num_cards; k++) to->AddCard(&from->cards[k], 0, 1, 0);
            to->RefreshAlignment(0, 0, 0, 0, 0, 0);
        }
        t->tableaus[n - 1].RemoveAllCards();
        n--;
    }
    if (n != 1 || t->game_over) return 0;
    GameOver();
    return 1;
}

int GenClass::AccordionCalcScores() { return 5 * (kLine - gen_current.vars.num_tableaus); }
