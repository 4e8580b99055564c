// The Pyramid family: Pyramid, Giza, TutsTomb and TriPeaks. 28 cards are
// laid out as a pyramid (or three peaks), one card per fan, and cleared card
// by card. A layout card becomes playable when every card covering it is
// gone: it then moves into a reserve of its own at the same place. Pyramid,
// Giza and TutsTomb discard kings alone and pairs whose ranks add up to 13;
// TriPeaks moves free cards onto the waste, one rank above or below its top.
#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

namespace {

enum { kLayoutCards = 28 };

// TriPeaks: the half-card column and the row of each layout position.
const int kPeakColumn[kLayoutCards] = {3, 9, 15, 2, 4, 8, 10, 14, 16, 1, 3, 5, 7, 9,
                                       11, 13, 15, 17, 0, 2, 4, 6, 8, 10, 12, 14, 16, 18};

int PeakRow(int i) { return i < 3 ? 0 : i < 9 ? 1 : i < 18 ? 2 : 3; }

// The two positions that cover position i, or false for the bottom row.
bool Coverers(bool peaks, int i, int* a)
{
    if (peaks) {
        if (i >= 18) return false;
        int first = i < 3 ? 3 + 2 * i : i < 5 ? i + 6 : i < 7 ? i + 7 : i < 9 ? i + 8 : i + 9;
        a[0] = first;
        a[1] = first + 1;
        return true;
    }
    int r = 0;
    while ((r + 1) * (r + 2) / 2 <= i) r++;
    if (r >= 6) return false;
    a[0] = i + r + 1;
    a[1] = i + r + 2;
    return true;
}

int PyramidRow(int i)
{
    int r = 0;
    while ((r + 1) * (r + 2) / 2 <= i) r++;
    return r;
}

}  // namespace

void GenClass::TriPeaksSetup() { PyramidSetup(); }
void GenClass::TutsTombSetup() { PyramidSetup(); }

void GenClass::PyramidSetup()
{
    int g = current_game;
    char pyramid = g == m_PYRA, giza = g == m_GIZA, tomb = g == m_TUTO, peaks = g == m_TRPE;

    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(52, giza ? 52 : tomb ? 28 : 29, 0, 1.0f);
    SetDealSetupFunc(&GenClass::PyramidSetupDeal);
    SetSelectionFunc(&GenClass::PyramidSelection);
    SetAutoplayFunc(&GenClass::PyramidAutoplay);
    if (!peaks) SetPickupAndDropCustomRuleFunc(&GenClass::PyramidPickupAndDropCustomRuleCB);

    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_RESERVE] = 8;
    v->drop_rule[GEN_KIND_RESERVE] = peaks ? GEN_RULE_NOTHING : 21;
    v->pickup_rule[GEN_KIND_WASTE] = peaks ? GEN_RULE_NOTHING : 8;
    if (pyramid || tomb) v->drop_rule[GEN_KIND_WASTE] = 21;
    if (peaks) v->drop_rule[GEN_KIND_WASTE] = 7;
    if (pyramid) v->pickup_rule[GEN_KIND_DECK] = 8;
    v->drop_rule[GEN_KIND_DECK] = peaks ? GEN_RULE_NOTHING : 21;
    if (giza || peaks) v->pickup_rule[GEN_KIND_TABLEAU] = 8;
    v->drop_rule[GEN_KIND_TABLEAU] = giza ? 21 : GEN_RULE_NOTHING;
    v->drop_rule[GEN_KIND_FOUNDATION] = GEN_RULE_NOTHING;
    v->drop_rule[GEN_KIND_FAN] = GEN_RULE_NOTHING;

    PyramidPlacePiles();
    if (pyramid) v->game_counter = 2;
    GamesUpdateDeckCardSpaceForGame(1);
    PyramidAutoplay(0, 0, 0);
    FinishedInit();
}

void GenClass::PyramidPlacePiles()
{
    int g = current_game;
    char pyramid = g == m_PYRA, giza = g == m_GIZA, peaks = g == m_TRPE;
    Gen* t = &gen_current;
    GenVars* v = &t->vars;
    const float w = card_width;
    float b = GameLayoutsGetCurGameXVar(0) * w;
    float top = GameLayoutsGetCurGameYVar(0) * card_height + 6.0f * GameLayoutsGetCurGameYVar(1) * card_height;

    if (!peaks) {
        StdSetDeckPos(b, top, 1, pyramid ? 1 : 0);
        if (!giza) StdSetWastePos(b - 1.5f * w, top, 1, 1);
    }
    t->deck.anim_flag = 1;

    for (int i = 0; i < GEN_MAX_RESERVES; i++)
        t->reserves[i].Setup(GetCards(), "Res", GEN_MAX_CARDS, 0, 1, 1, 0, 0, 0, 1, CARDS_ALIGN_STACKED, 0, 0, 0,
                             0, 0, 0, static_cast<short>(GEN_PLACE_RESERVE + i), -1);
    v->num_reserves = 0;
    v->reserves_for_save = GEN_MAX_RESERVES;
    v->num_fans = kLayoutCards;
    v->reserves_in_use = 1;
    v->reserves_stacked = 1;
    v->fans_no_press = 1;

    if (!peaks) {
        v->num_foundations = 1;
        v->foundation_show_space = 1;
        t->foundations[0].Setup(GetCards(), "Fnd", 52, 0, 1, 1, -b, top, std_pile_height, 1, CARDS_ALIGN_STACKED, 0,
                                0, 0, 0, 0, 0, GEN_PLACE_FOUNDATION, -1);
        t->foundations[0].show_space = 1;
        SetFoundationRank(0);
        StdSetFoundationFaceUp(-1, 0);
        v->quick_move_preset = 3;
    } else {
        v->quick_move_preset = 2;
    }
    PyramidPlaceLayout();

    if (peaks) {
        float x2 = GameLayoutsGetCurGameXVar(2) * GameLayoutsGetCurGameXVar(1) * w;
        float y2 = GameLayoutsGetCurGameYVar(2);
        StdSetDeckPos(-x2, y2, 1, 0);
        StdSetWastePos(x2, y2, 1, 1);
        t->deck.anim_flag = 1;
        v->ranks_wrap = 1;
    }
    if (giza) {
        t->deck.show_space = 0;
        StdSetNTableausPosition(8, 0.0f, t->fans[kLayoutCards - 1].pos.y - 1.2f * card_height, 0.06f * w, 1);
    }
}

// The 28 layout fans: seven rows of a pyramid, or TriPeaks' three peaks.
void GenClass::PyramidPlaceLayout()
{
    Gen* t = &gen_current;
    bool peaks = current_game == m_TRPE;
    float step_x = GameLayoutsGetCurGameXVar(1) * card_width;
    float step_y = GameLayoutsGetCurGameYVar(1) * card_height;
    float top = GameLayoutsGetCurGameYVar(0) * card_height + 6.0f * step_y;
    for (int i = 0; i < kLayoutCards; i++) {
        float x, y;
        if (peaks) {
            x = static_cast<float>(kPeakColumn[i] - 9) * step_x;
            y = top - static_cast<float>(PeakRow(i)) * step_y;
        } else {
            int r = PyramidRow(i), k = i - r * (r + 1) / 2;
            x = step_x * (static_cast<float>(k) - static_cast<float>(r) / 2.0f);
            y = top - static_cast<float>(r) * step_y;
        }
        t->fans[i].Setup(GetCards(), "", 32, 0, 1, 1, x, y, std_pile_height, 1, CARDS_ALIGN_STACKED, 0, 0,
                         std_tableau_up_gap, 0, std_tableau_down_gap, 0, static_cast<short>(GEN_PLACE_FAN + i), -1);
        t->fans[i].show_space = 0;
    }
}

char GenClass::PyramidSetupDeal(int, int, char)
{
    Gen* t = &gen_current;
    Deal* d = &t->deal;
    int n = d->cards.num_cards;
    if (!t->set_up || !d->cards.cards || n < 1 || n > t->deck.num_cards || n > GEN_MAX_CARDS) return 0;
    bool giza = current_game == m_GIZA, peaks = current_game == m_TRPE;
    int tableau = 0;
    for (int j = 0; j < n; j++) {
        if (j < kLayoutCards) {
            d->places[j] = GEN_PLACE_FAN + j;
        } else if (giza) {
            d->places[j] = GEN_PLACE_TABLEAU + tableau;
            tableau = t->vars.num_tableaus > 0 ? (tableau + 1) % t->vars.num_tableaus : 0;
        } else {
            d->places[j] = GEN_PLACE_WASTE;
        }
        d->cards.cards[j].face_up = !(peaks && j < 18);
    }
    return 1;
}

char GenClass::PyramidPairsWithTop(CardGroup* target)
{
    Card* top = target ? target->GetTopCard() : nullptr;
    char suit, rank;
    if (!top || !GetSelCard(0, &suit, &rank, 0, 0)) return 0;
    return rank + GetCardRank(top, 0) == 13;
}

char GenClass::PyramidSelection(int button, int pressed, char mode)
{
    int g = current_game;
    char pyramid = g == m_PYRA, giza = g == m_GIZA, tomb = g == m_TUTO, peaks = g == m_TRPE;
    Gen* t = &gen_current;

    if (pyramid && StdSelectionPickup(button, pressed, mode, GEN_PLACE_DECK)) return PyramidCheckPickedUpKing(mode);
    if ((pyramid || tomb) && StdSelectionPickup(button, pressed, mode, GEN_PLACE_WASTE))
        return PyramidCheckPickedUpKing(mode);
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_RESERVE)) return PyramidCheckPickedUpKing(mode);
    if (giza && StdSelectionPickup(button, pressed, mode, GEN_PLACE_TABLEAU)) return PyramidCheckPickedUpKing(mode);

    char one_held = GetHeldCount() == 1;
    int source = t->selection.source_place;
    if (pyramid && one_held && selected_place == GEN_PLACE_DECK) {
        if (source == GEN_PLACE_DECK) {
            // The deck's own top card dropped back on it: it turns over.
            UndoSelection();
            GamesMoveNCardsFromDeckToWaste(1, nullptr, 1.2f);
            if (play_anim) play_anim->SetAnimationSounds(0, 1);
            return 1;
        }
        if (t->deck.num_cards < 1) {
            UndoSelection();
            return 1;
        }
        if (!PyramidPairsWithTop(&t->deck)) return 0;
        if (!StdSelectionDrop(button, pressed, mode, GEN_PLACE_DECK, 0)) {
            if (GetHeldCount() > 0) UndoSelection();
            return 1;
        }
        if (play_anim && play_anim->SetupMoveNCardsFromDeckToFoundation(2, 0, 0.5f))
            play_anim->SetFinishCB(&GenClass::PyramidAutoplay);
        return 1;
    }

    int set = GetGroupSetFromPlace(selected_place);
    int num = selected_place - set;
    if (!peaks && one_held && set == GEN_PLACE_RESERVE && num < t->vars.num_reserves) {
        GenPile* r = &t->reserves[num];
        if (r->num_cards != 1 || !PyramidPairsWithTop(r)) return 0;
        PyramidDropPair(button, pressed, mode);
    }
    if (!giza && one_held && selected_place == GEN_PLACE_WASTE) {
        if (t->waste.num_cards < 1 || source == GEN_PLACE_WASTE) return 0;
        if (!peaks && !PyramidPairsWithTop(&t->waste)) return 0;
        // TriPeaks' card stays on the waste: the drop is the whole move, and
        // its answer is the selection's (a quick move's check counts it).
        if (peaks) return StdSelectionDrop(button, pressed, mode, GEN_PLACE_WASTE, 0);
        PyramidDropPair(button, pressed, mode);
    }
    // A Giza tableau card pairs with another pile's top card, never with the
    // card it covers itself.
    if (giza && one_held && set == GEN_PLACE_TABLEAU && num < t->vars.num_tableaus) {
        GenPile* tab = &t->tableaus[num];
        if (tab->num_cards < 1 || selected_place == source || !PyramidPairsWithTop(tab)) return 0;
        PyramidDropPair(button, pressed, mode);
    }
    return PyramidDeckClick(button, pressed, mode);
}

// The held card dropped on the selected pile's top card, then both cards
// from that pile to the discard pile.
char GenClass::PyramidDropPair(int button, int pressed, char mode)
{
    int set = GetGroupSetFromPlace(selected_place);
    int num = selected_place - set;
    if (!StdSelectionDrop(button, pressed, mode, set, 0)) return 0;
    if (!play_anim) return 1;
    char ok = 0;
    if (set == GEN_PLACE_RESERVE)
        ok = play_anim->SetupMoveNCardsFromReserveToFoundation(2, num, 0, 0.5f);
    else if (set == GEN_PLACE_WASTE)
        ok = play_anim->SetupMoveNCardsFromWasteToFoundation(2, 0, 0.5f);
    else if (set == GEN_PLACE_TABLEAU)
        ok = play_anim->SetupMoveNCardsFromTableauToFoundation(2, num, 0, 0.5f);
    if (ok) play_anim->SetFinishCB(&GenClass::PyramidAutoplay);
    return 1;
}

// Clicks on the deck: TutsTomb turns three cards, TriPeaks one; an empty
// deck takes the waste back, when it holds cards, in TutsTomb and, while
// redeals are left, in Pyramid.
char GenClass::PyramidDeckClick(int button, int pressed, char mode)
{
    int g = current_game;
    char pyramid = g == m_PYRA, tomb = g == m_TUTO, peaks = g == m_TRPE;
    Gen* t = &gen_current;
    if (!(tomb || peaks || (pyramid && t->vars.game_counter > 0))) return 0;
    if (!GamesClickedOnDeck(button, pressed, mode)) return 0;
    if (t->deck.num_cards > 0) {
        if (tomb || peaks) GamesMoveNCardsFromDeckToWaste(tomb ? 3 : 1, nullptr, 0.9f);
        return 0;
    }
    if (peaks) return 1;
    // Late in a game the waste may be empty too: there is nothing to take
    // back, and the click costs no redeal.
    if (t->waste.num_cards == 0) return 0;
    if (pyramid) t->vars.game_counter--;
    GamesUpdateDeckCardSpaceForGame(1);
    GamesMoveWasteToDeck();
    return 1;
}

// A single king picked up goes to the discard pile at once (not in
// TriPeaks, and not from TutsTomb's face-down deck).
char GenClass::PyramidCheckPickedUpKing(char simulate)
{
    if (current_game == m_TRPE) return 1;
    char snapshot = simulate ? 1 : 0;
    char suit, rank;
    if (GetSelNumCards(snapshot) != 1 || !GetSelCard(0, &suit, &rank, 0, snapshot) || rank != CARDS_RANK_KING)
        return 1;
    Gen* t = &gen_current;
    int source = GetSelPlace(snapshot);
    int set = GetGroupSetFromPlace(source);
    int num = source - set;
    bool known = source == GEN_PLACE_WASTE || source == GEN_PLACE_DECK ||
                 (set == GEN_PLACE_TABLEAU && current_game == m_GIZA) ||
                 (set == GEN_PLACE_RESERVE && num < t->vars.num_reserves);
    if (!known) return 1;
    if (simulate || (current_game == m_TUTO && source == GEN_PLACE_DECK)) return 1;
    UndoSelection();
    if (!play_anim) return 1;
    char ok;
    if (set == GEN_PLACE_RESERVE)
        ok = play_anim->SetupMoveNCardsFromReserveToFoundation(1, num, 0, 0.5f);
    else if (set == GEN_PLACE_TABLEAU)
        ok = play_anim->SetupMoveNCardsFromTableauToFoundation(1, num, 0, 0.5f);
    else if (source == GEN_PLACE_WASTE)
        ok = play_anim->SetupMoveNCardsFromWasteToFoundation(1, 0, 0.5f);
    else
        ok = play_anim->SetupMoveNCardsFromDeckToFoundation(1, 0, 0.5f);
    if (ok) play_anim->SetFinishCB(&GenClass::PyramidAutoplay);
    return 1;
}

char GenClass::PyramidPickupAndDropCustomRuleCB(int, int, char is_drop, int, int target_rank, int, int held_rank,
                                                char)
{
    return is_drop && target_rank + held_rank == 13;
}

// A layout position is empty when its fan does not hold its card and no
// reserve in use holds a card at the fan's place: a card still waiting in
// its reserve covers the cards beneath it.
char GenClass::PyramidFree(int fan)
{
    Gen* t = &gen_current;
    if (fan < 0 || fan >= kLayoutCards) return 1;
    GenPile* f = &t->fans[fan];
    if (f->num_cards == 1) return 0;
    int fx = static_cast<int>(f->pos.x), fy = static_cast<int>(f->pos.y);
    for (int i = 0; i < t->vars.num_reserves; i++) {
        GenPile* r = &t->reserves[i];
        if (r->num_cards == 1 && static_cast<int>(r->pos.x) == fx && static_cast<int>(r->pos.y) == fy) return 0;
    }
    return 1;
}

char GenClass::PyramidAutoplay(int a, int b, char c)
{
    Gen* t = &gen_current;
    if (!PyramidCompactReserves()) return 0;
    bool peaks = current_game == m_TRPE;
    for (;;) {
        int last = -1;
        for (int i = 0; i < kLayoutCards; i++) {
            if (t->fans[i].num_cards != 1) continue;
            int cover[2];
            if (!Coverers(peaks, i, cover) || (PyramidFree(cover[0]) && PyramidFree(cover[1]))) last = i;
        }
        if (last < 0 || !PyramidMoveFanToReserve(last)) break;
    }
    if (peaks) {
        for (int i = 0; i < t->vars.num_reserves; i++) {
            GenPile* r = &t->reserves[i];
            if (r->num_cards < 1 || r->cards[0].face_up) continue;
            if (play_anim && play_anim->SetupTurnOverCardInReserve(i, 0.5f, 0))
                play_anim->SetFinishCB(&GenClass::PyramidAutoplay);
            return 1;
        }
    }
    return PyramidCheckGameOver(a, b, c);
}

// Drops the reserves in use that no longer hold their single card, keeping
// the others in order.
char GenClass::PyramidCompactReserves()
{
    Gen* t = &gen_current;
    int found = 0;
    for (int i = 0; i < t->vars.num_reserves; i++)
        if (t->reserves[i].num_cards == 1) found++;
    if (found > (current_game == m_TRPE ? 10 : 7)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error [%d]", found);
        return 0;
    }
    int k = 0;
    for (int i = 0; i < t->vars.num_reserves; i++) {
        GenPile* r = &t->reserves[i];
        if (r->num_cards != 1) continue;
        if (k != i) {
            PyramidPlaceInReserve(k, r);
            r->SetNumCards(0);
            r->UpdateVars(1);
        }
        k++;
    }
    t->vars.num_reserves = k;
    return 1;
}

// Reserve n set up where the pile lies, holding the pile's one card.
void GenClass::PyramidPlaceInReserve(int n, CardGroup* from)
{
    GenPile* r = &gen_current.reserves[n];
    r->Setup(GetCards(), "PyrRes", 2, 0, 1, 1, from->pos.x, from->pos.y, from->pos.z, 1, CARDS_ALIGN_STACKED, 0, 0, 0,
             0, 0, 0, static_cast<short>(GEN_PLACE_RESERVE + n), -1);
    r->AddCard(&from->cards[0], 0, 1, 0);
    r->UpdateVars(1);
}

char GenClass::PyramidMoveFanToReserve(int fan)
{
    Gen* t = &gen_current;
    int n = t->vars.num_reserves;
    if (n > (current_game == m_TRPE ? 9 : 6) || fan < 0 || fan >= kLayoutCards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error [%d,%d]", n, fan);
        return 0;
    }
    GenPile* f = &t->fans[fan];
    if (f->num_cards < 1) return 0;
    PyramidPlaceInReserve(n, f);
    f->SetNumCards(0);
    f->UpdateVars(1);
    t->vars.num_reserves = n + 1;
    return 1;
}

char GenClass::PyramidCheckGameOver(int, int, char)
{
    Gen* t = &gen_current;
    for (int i = 0; i < t->vars.num_reserves; i++)
        if (t->reserves[i].num_cards > 0) return 0;
    if (current_game != m_TRPE && t->waste.num_cards > 0) {
        GamesMoveWasteToDeck();
        return 1;
    }
    if (t->deck.num_cards > 51) return 1;
    GameOver();
    return 1;
}

int GenClass::TriPeaksCalcScores()
{
    int n = gen_current.deck.num_cards + gen_current.waste.num_cards;
    return n < 24 ? 0 : 50 * (n - 24);
}
