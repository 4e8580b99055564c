// Quick move: the run under the pointer goes to the best place it may go,
// without a drag. The target is searched twice: a fast check asks the
// standard drop rule directly, and a slow check really lifts the cards and
// releases them over each candidate pile through the solitaire's own
// Selection callback, putting the table back after every try. The slow
// answer is the one a drag would give, so it is the one taken; a
// disagreement is logged where the fast check can describe the solitaire.
#include "Engine/EngDebug.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

namespace {

const float kQuickMoveSpeed = 0.5f;

// Which kinds of pile may receive a quick move under a target preset.
struct QuickMoveTargets {
    char foundations, tableaus, fans, cells, waste, reserves;
    char empty_reserves, full_reserves;
};

QuickMoveTargets TargetsForPreset(int preset)
{
    QuickMoveTargets t{1, 1, 1, 1, 1, 1, 1, 1};
    switch (preset) {
    case 1: t = QuickMoveTargets{1, 0, 0, 0, 0, 0, 0, 0}; break;
    case 2: t = QuickMoveTargets{0, 0, 0, 0, 1, 0, 0, 0}; break;
    case 3: t.fans = 0; break;
    case 4: t.empty_reserves = 0; break;
    case 5: t.full_reserves = 0; break;
    default: break;
    }
    return t;
}

}  // namespace

char GenClass::DoesCurGameUseTapForQuickMove()
{
    int g = current_game;
    return !(g >= 0 && (g == m_ACUP || g == m_BARO || g == m_CALC));
}

// Solitaires that lift and lay cards by rules of their own, which the
// standard pickup and drop rules cannot describe: a pair taken off together
// (Pyramid, Giza, Tut's Tomb, Monte Carlo), a card clicked into the gap after
// its lower neighbour (Gaps), the foundations' cards kept where they lie
// (Grandfather's Clock, Intelligence). Only the slow answer means anything
// there, so the two are not compared.
char GenClass::QuickMoveFastCheckApplies()
{
    // Known by their set-up members, so that every row of these families is.
    static const GenSetupFunc kOwnRules[] = {&GenClass::PyramidSetup,    &GenClass::TutsTombSetup,
                                             &GenClass::MonteCarloSetup, &GenClass::GapsSetup,
                                             &GenClass::GrandfathersClockSetup, &GenClass::IntelligenceSetup};
    if (current_game < 0 || current_game >= num_current_games) return 1;
    for (GenSetupFunc setup : kOwnRules)
        if (current_games[current_game].Setup == setup) return 0;
    return 1;
}

// A quick move that moved nothing costs a put-back, unless the cards came
// from the deck.
char GenClass::DoNoQuickMoveDoneCheck(char held)
{
    int place = GetSelPlace(held ? 0 : 1);
    int n = GetSelNumCards(held ? 0 : 1);
    if (!(place > 0 && place != GEN_PLACE_DECK && n >= 1)) return 0;
    gen_current.vars.put_backs++;
    return 1;
}

int GenClass::QuickMove(int preferred_set, short preferred_num, char* checked)
{
    if (checked) *checked = 0;
    if (GetHeldCount() > 0) return 0;
    const int fast = QuickMoveFastCheckApplies() ? DoQuickMoveCheck(1, preferred_set, preferred_num, 0) : -1;
    const int slow = DoQuickMoveCheck(0, preferred_set, preferred_num, 0);
    if (fast >= 0 && fast != slow) DebugErrorAlt(__PRETTY_FUNCTION__, "fast move  %d  !=  slow move  %d", fast, slow);
    if (checked) *checked = 1;
    if (slow > 0) return slow;
    DoNoQuickMoveDoneCheck(0);
    return 0;
}

void GenClass::Gen_SetFastVars(QMC_FastVars* fv, CardGroup* pile, int set, int num)
{
    fv->pile = pile;
    fv->set = set;
    fv->num = num;
}

void GenClass::Gen_SetSlowVars(QMC_SlowVars* sv, CardGroup* pile, int set, int num)
{
    sv->pile = pile;
    sv->set = set;
    sv->num = num;
}

char GenClass::QuickMoveTry(char fast, CardGroup* pile, int set, int num, char non_empty_only)
{
    QMC_FastVars fv;
    QMC_SlowVars sv;
    Gen_SetFastVars(&fv, pile, set, num);
    Gen_SetSlowVars(&sv, pile, set, num);
    return DoQuickMoveCheckPart(fast, &fv, &sv, non_empty_only);
}

int GenClass::DoQuickMoveCheck(char fast, int preferred_set, short preferred_num, char)
{
    char single;
    if (fast) {
        if (!GetSelectedPlace(0)) return 0;
        int set = GetGroupSetFromPlace(selected_place);
        if (!set || !StdSelectionPickup(0, 1, 1, set)) return 0;
        single = gen_current.selection.snapshot.num_cards == 1;
        // What the solitaire's own pickup refuses and the standard rule
        // lifts: a CrazyQuilt card with no narrow end free, a Harp group not
        // headed by a king.
        const int g = current_game;
        if (g >= 0 && g == m_CRQU && set == GEN_PLACE_FAN && single &&
            !CrazyQuiltIsFree(selected_place - GEN_PLACE_FAN))
            return 0;
        if (g >= 0 && g == m_HARP && set == GEN_PLACE_TABLEAU && !single &&
            GetSelCardRank(0, 1) != CARDS_RANK_KING)
            return 0;
    } else {
        // The pickup really lifts the cards. Only cards the Selection
        // callback accepted count (it may lift a run and then refuse it, as
        // a drag's press would); a press that lifts nothing must leave the
        // table as it was, even one that set cards moving.
        GenCopy(&gen_read, &gen_current, 0, 0);
        const char moving_before = AnimIsOn();
        quick_move_check_mode = 1;
        const char accepted = MouseButtonPressed(0, 1, 1, 0, 0, nullptr);
        if (!accepted || GetHeldCount() < 1) {
            quick_move_check_mode = 0;
            if (GetHeldCount() > 0) {
                UndoSelection();
            } else {
                if (!moving_before && AnimIsOn() && play_anim) play_anim->Cancel();
                GenCopy(&gen_current, &gen_read, 0, 1);
            }
            return 0;
        }
        single = GetHeldCount() == 1;
        quick_move_check_mode = 2;
    }
    int target = QuickMoveSearch(fast, single, preferred_set, preferred_num);
    if (!fast) {
        // A pass already put the cards back; a search that found nothing
        // still holds them.
        quick_move_check_mode = 0;
        if (!target) UndoSelection();
    }
    return target;
}

int GenClass::QuickMoveSearch(char fast, char single, int preferred_set, short preferred_num)
{
    Gen* t = &gen_current;
    const GenVars& v = t->vars;
    const QuickMoveTargets allowed = TargetsForPreset(v.quick_move_preset);

    if (preferred_set == GEN_PLACE_TABLEAU) {
        if (!allowed.tableaus) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Place tableau but cannot check tableaus");
        } else if (preferred_num < 0) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Place tableau but num %d", preferred_num);
        } else if (preferred_num < v.num_tableaus &&
                   QuickMoveTry(fast, &t->tableaus[preferred_num], GEN_PLACE_TABLEAU, preferred_num, 1)) {
            return GEN_PLACE_TABLEAU + preferred_num;
        } else if (host->AnimPlayerIsPlaying()) {
            DebugNote(1, "GenClass::DoQuickMove: Quick move [%d] check not ok for tableau %d", fast, preferred_num);
        } else {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Quick move [%d] check not ok for tableau %d", fast, preferred_num);
        }
    } else if (preferred_set == GEN_PLACE_WASTE) {
        if (!allowed.waste)
            DebugErrorAlt(__PRETTY_FUNCTION__, "Place waste but cannot check waste");
        else if (QuickMoveTry(fast, &t->waste, GEN_PLACE_WASTE, 0, 0))
            return GEN_PLACE_WASTE;
    } else if (preferred_set >= 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unexpected place %d", preferred_set);
    }

    auto piles = [&](GenPile* p, int count, int set, int only_with_cards) {
        // only_with_cards: 1 piles holding cards, 0 empty piles, -1 all.
        for (int i = 0; i < count; i++) {
            const int n = p[i].num_cards;
            if ((only_with_cards == 1 && n == 0) || (only_with_cards == 0 && n > 0)) continue;
            if (QuickMoveTry(fast, &p[i], set, i, 0)) return set + i;
        }
        return 0;
    };
    int found = 0;
    const char foundations_first = single && allowed.foundations && v.quick_move_foundation_order;
    if (foundations_first) found = piles(t->foundations, v.num_foundations, GEN_PLACE_FOUNDATION, -1);
    if (!found && allowed.tableaus) found = piles(t->tableaus, v.num_tableaus, GEN_PLACE_TABLEAU, 1);
    if (!found && allowed.tableaus) found = piles(t->tableaus, v.num_tableaus, GEN_PLACE_TABLEAU, 0);
    if (!found && single && allowed.fans) found = piles(t->fans, v.num_fans, GEN_PLACE_FAN, 1);
    if (!found && single && allowed.fans) found = piles(t->fans, v.num_fans, GEN_PLACE_FAN, 0);
    if (!found && single && allowed.foundations && !v.quick_move_foundation_order)
        found = piles(t->foundations, v.num_foundations, GEN_PLACE_FOUNDATION, -1);
    if (!found && single && allowed.cells) found = piles(t->cells, v.num_cells, GEN_PLACE_CELL, -1);
    if (!found && allowed.reserves && v.reserves_in_use) {
        if (allowed.empty_reserves) found = piles(t->reserves, v.num_reserves, GEN_PLACE_RESERVE, 0);
        if (!found && allowed.full_reserves) found = piles(t->reserves, v.num_reserves, GEN_PLACE_RESERVE, 1);
    }
    const int g = current_game;
    if (!found && single && allowed.waste && g >= 0 && (g == m_TRPE || g == m_CRQU) &&
        QuickMoveTry(fast, &t->waste, GEN_PLACE_WASTE, 0, 0))
        found = GEN_PLACE_WASTE;
    return found;
}

char GenClass::DoQuickMoveCheckPart(char fast, QMC_FastVars* fv, QMC_SlowVars* sv, char non_empty_only)
{
    if (!fast) {
        short count = 0;
        CardGroup* pile = sv->pile;
        if (!pile) return 0;
        return QuickMoveCheckPart_Slow(pile, sv->set, sv->num, pile->GetTopCardXPos(), pile->GetTopCardYPos(), &count,
                                       non_empty_only);
    }
    CardGroup* pile = fv->pile;
    if (!pile || !pile->cards) return 0;
    if (non_empty_only && pile->num_cards == 0) return 0;
    SelectionSnapshot* snap = &gen_current.selection.snapshot;
    if (snap->place <= 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Picked up from place = %d.", snap->place);
        return 0;
    }
    if (!snap->group_set || snap->num_cards < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Pickup was not done");
        return 0;
    }
    CardGroup* source = PlayPileOf(&gen_current, snap->group_set, snap->pile_num);
    if (!source || source == pile || pile->num_cards >= pile->max_cards) return 0;
    if (snap->num_cards > source->num_cards) return 0;
    const int keep_place = selected_place;
    const short keep_count = source->num_cards;
    source->num_cards = static_cast<short>(keep_count - snap->num_cards);
    selected_place = fv->set + fv->num;
    char ok = StdSelectionDrop(0, 0, 2, fv->set, 0);
    selected_place = keep_place;
    source->num_cards = keep_count;
    return ok;
}

char GenClass::QuickMoveCheckPart_Slow(CardGroup* pile, int set, int num, float x, float y, short* count,
                                       char non_empty_only)
{
    if (GetHeldCount() < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No selection present");
        return 0;
    }
    if (set + num == gen_current.selection.source_place) return 0;
    if (non_empty_only && pile->num_cards == 0) return 0;

    GenCopy(&gen_read, &gen_current, 0, 0);
    const int keep_place = selected_place, keep_index = selected_card_index;
    const float keep_grab_x = grab_x, keep_grab_y = grab_y;
    const float keep_cursor_x = cursor_table_x, keep_cursor_y = cursor_table_y;
    SelectionCopy(&quick_move_selection, &gen_current.selection, 0);
    quick_move_press_place = gen_current.selection.source_place;

    // The held cards' anchor over the candidate's top card, as a drag would
    // bring them.
    cursor_table_x = x + grab_x;
    cursor_table_y = y + grab_y;
    DoMoveMouse(1);
    simulated_pointer = 1;
    const short before = pile->num_cards;
    char handled = MouseButtonPressed(0, 0, 1, 0, 0, nullptr);
    *count = pile->num_cards;

    GenCopy(&gen_current, &gen_read, 0, 0);
    selected_place = keep_place;
    selected_card_index = keep_index;
    grab_x = keep_grab_x;
    grab_y = keep_grab_y;
    cursor_table_x = keep_cursor_x;
    cursor_table_y = keep_cursor_y;
    simulated_pointer = 0;
    DoMoveMouse(1);
    if (!handled || *count == before) return 0;
    quick_move_check_mode = 0;
    UndoSelection();
    return 1;
}

void GenClass::AnimateQuickMove(int target, char from_snapshot)
{
    const int source = from_snapshot ? GetSelPlace(1) : quick_move_press_place;
    const int n = from_snapshot ? GetSelNumCards(1) : quick_move_selection.cards.num_cards;
    if (AnimIsOn() || source == target) return;
    if (n < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num cards %d.", n);
        return;
    }
    const int from_set = GetGroupSetFromPlace(source), to_set = GetGroupSetFromPlace(target);
    if (!from_set || !to_set || !play_anim ||
        !QuickMoveAnimate(from_set, source - from_set, to_set, target - to_set, n)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "animation not supported");
        return;
    }
    play_anim->SetFinishCB(autoplay_func);
}

// Starts the move of n cards between two piles; 0 for a pair that has no
// quick-move animation.
char GenClass::QuickMoveAnimate(int from_set, int from, int to_set, int to, int n)
{
    Anim* a = play_anim;
    const float s = kQuickMoveSpeed;
    const char reserves = gen_current.vars.reserves_in_use;
    switch (from_set) {
    case GEN_PLACE_TABLEAU:
        if (to_set == GEN_PLACE_TABLEAU) return a->SetupMoveNCardsFromTableauToTableau(n, from, to, s);
        if (to_set == GEN_PLACE_FOUNDATION) return a->SetupMoveNCardsFromTableauToFoundation(n, from, to, s);
        if (to_set == GEN_PLACE_RESERVE) return a->SetupMoveNCardsFromTableauToReserve(n, from, to, s, 1);
        if (n != 1) return 0;
        if (to_set == GEN_PLACE_CELL) return a->SetupMoveCardFromTableauToCell(from, to, s);
        if (to_set == GEN_PLACE_WASTE) return a->SetupMoveCardFromTableauToWaste(from, s);
        return 0;
    case GEN_PLACE_FAN:
        if (to_set == GEN_PLACE_FOUNDATION) return a->SetupMoveNCardsFromFanToFoundation(n, from, to, s);
        if (to_set == GEN_PLACE_FAN) return a->SetupMoveNCardsFromFanToFan(n, from, to, s);
        if (n != 1) return 0;
        if (to_set == GEN_PLACE_CELL) return a->SetupMoveACardFromFanToCell(from, to, s);
        if (to_set == GEN_PLACE_WASTE) return a->SetupMoveACardFromFanToWaste(from, s);
        return 0;
    case GEN_PLACE_CELL:
        if (to_set == GEN_PLACE_FOUNDATION) return a->SetupMoveNCardsFromCellToFoundation(n, from, to, s);
        if (to_set == GEN_PLACE_TABLEAU) return a->SetupMoveNCardsFromCellToTableau(n, from, to, s);
        if (to_set == GEN_PLACE_RESERVE) return a->SetupMoveNCardsFromCellToReserve(n, from, to, s);
        return 0;
    case GEN_PLACE_FOUNDATION:
        if (to_set == GEN_PLACE_TABLEAU) return a->SetupMoveNCardsFromFoundationToTableau(n, from, to, s);
        if (to_set == GEN_PLACE_FAN) return a->SetupMoveNCardsFromFoundationToFan(n, from, to, s);
        if (to_set == GEN_PLACE_FOUNDATION) return a->SetupMoveNCardsFromFoundationToFoundation(n, from, to, s);
        return 0;
    case GEN_PLACE_WASTE:
        if (to_set == GEN_PLACE_TABLEAU) return a->SetupMoveNCardsFromWasteToTableau(n, to, s);
        if (to_set == GEN_PLACE_FOUNDATION) return a->SetupMoveNCardsFromWasteToFoundation(n, to, s);
        if (to_set == GEN_PLACE_FAN) return a->SetupMoveNCardsFromWasteToFan(n, to, s);
        if (to_set == GEN_PLACE_RESERVE && reserves) return a->SetupMoveNCardsFromWasteToReserve(n, to, s);
        return 0;
    case GEN_PLACE_RESERVE:
        if (to_set == GEN_PLACE_TABLEAU) return a->SetupMoveNCardsFromReserveToTableau(n, from, to, s, 1);
        if (to_set == GEN_PLACE_FOUNDATION) return a->SetupMoveNCardsFromReserveToFoundation(n, from, to, s);
        if (to_set == GEN_PLACE_CELL) return a->SetupMoveNCardsFromReserveToCell(n, from, to, s);
        if (to_set == GEN_PLACE_WASTE) return a->SetupMoveNCardsFromReserveToWaste(n, from, s);
        if (to_set == GEN_PLACE_FAN) return a->SetupMoveNCardsFromReserveToFan(n, from, to, s);
        return 0;
    case GEN_PLACE_DECK:
        if (to_set == GEN_PLACE_TABLEAU) return a->SetupMoveNCardsFromDeckToTableau(n, to, 0, s);
        if (to_set == GEN_PLACE_FOUNDATION) return a->SetupMoveNCardsFromDeckToFoundation(n, to, s);
        if (to_set == GEN_PLACE_RESERVE && reserves) return a->SetupMoveNCardsFromDeckToReserve(n, to, 0, s);
        return 0;
    default:
        return 0;
    }
}
