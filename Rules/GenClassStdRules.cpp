// The standard pickup and drop: the rule bytes of each kind of pile decide
// whether the run under the pointer may be lifted and whether the held cards
// may go where they are released. Both have a test mode that changes nothing
// but the pickup snapshot.
#include <cstring>

#include "Engine/EngDebug.h"
#include "Rules/GenClassInternal.h"

namespace {

// Turns the base place of a set into the index used for both pickup_rule and drop_rule. It expects
// the bare base, such as GEN_PLACE_TABLEAU, not a place inside the set. An unknown set gives -1,
// which must be tested before it is used as an index. The kinds for empty piles are not produced
// here; PlayDropOnEmpty picks those itself.
int PickupKindOfSet(int set)
{
    switch (set) {
    case GEN_PLACE_CELL: return GEN_KIND_CELL;
    case GEN_PLACE_FOUNDATION: return GEN_KIND_FOUNDATION;
    case GEN_PLACE_TABLEAU: return GEN_KIND_TABLEAU;
    case GEN_PLACE_FAN: return GEN_KIND_FAN;
    case GEN_PLACE_DECK: return GEN_KIND_DECK;
    case GEN_PLACE_WASTE: return GEN_KIND_WASTE;
    case GEN_PLACE_RESERVE: return GEN_KIND_RESERVE;
    default: return -1;
    }
}

// Clears the pickup snapshot through the library's memset. Every card of
// every pile is test-picked after each action, each test clearing the
// snapshot first, and the string store the compiler puts inline for a
// block of this size starts slowly; kept out of line so that the size is
// not folded back in.
__attribute__((noipa)) void ClearBytes(void* p, size_t n) { std::memset(p, 0, n); }

}  // namespace

// Bounds the number by the counts in the table's own vars rather than by the array sizes, so a
// pile the current game does not use comes back as null. Deck and waste are single piles and
// accept only number 0.
CardGroup* GenClass::PlayPileOf(Gen* gen, int set, int num)
{
    const GenVars& v = gen->vars;
    if (num < 0) return nullptr;
    switch (set) {
    case GEN_PLACE_FOUNDATION: return num < v.num_foundations ? &gen->foundations[num] : nullptr;
    case GEN_PLACE_CELL: return num < v.num_cells ? &gen->cells[num] : nullptr;
    case GEN_PLACE_TABLEAU: return num < v.num_tableaus ? &gen->tableaus[num] : nullptr;
    case GEN_PLACE_FAN: return num < v.num_fans ? &gen->fans[num] : nullptr;
    case GEN_PLACE_RESERVE: return num < v.num_reserves ? &gen->reserves[num] : nullptr;
    case GEN_PLACE_DECK: return num == 0 ? &gen->deck : nullptr;
    case GEN_PLACE_WASTE: return num == 0 ? &gen->waste : nullptr;
    default: return nullptr;
    }
}

// The run the pointer is on in a pile of the set: its pile number, first
// card and length. 0 when there is none.
char GenClass::PlayPickupRun(int set, int* num, int* first, int* count)
{
    *num = selected_place - set;
    // If selected_place lies outside the set, the subtraction gives a negative or too large number
    // and the lookup returns null, which ends the search here.
    CardGroup* pile = PlayPileOf(&gen_current, set, *num);
    if (!pile || !pile->cards) return 0;
    int n = pile->num_cards;
    switch (set) {
    case GEN_PLACE_TABLEAU:
    case GEN_PLACE_FAN:
        if (selected_card_index < 0 || selected_card_index >= n) return 0;
        // Only the card under the pointer is tested for being face up; the cards on top of it are
        // taken along unchecked. The reserve case below has no such test, so a face-down reserve
        // card can start a run.
        if (!pile->cards[selected_card_index].face_up) return 0;
        *first = selected_card_index;
        break;
    // A cell is taken from slot 0 whatever card the pointer is on. An empty cell ends with a count
    // of 0 and so reports no run.
    case GEN_PLACE_CELL:
        *first = 0;
        break;
    case GEN_PLACE_FOUNDATION:
    case GEN_PLACE_WASTE:
    case GEN_PLACE_DECK:
        // Only the top card of these piles can be lifted: with 5 cards, first is 4 and the count
        // is 1.
        if (n < 1 || selected_place != set + *num) return 0;
        *first = n - 1;
        break;
    case GEN_PLACE_RESERVE:
        if (selected_card_index < 0 || selected_card_index >= n) return 0;
        *first = selected_card_index;
        break;
    default:
        return 0;
    }
    *count = n - *first;
    // A run reaches from the first card to the top of the pile: 7 cards with the pointer on index
    // 4 give a count of 3.
    return *count > 0;
}

// One step of a run being lifted: the card (suit, rank) on the card below it.
char GenClass::PlayPickupStepAllowed(int rule, int place, int bs, int br, int s, int r, char test)
{
    switch (rule) {
    case 1: return AreRanksSequentialDown(br, r) && !AreSuitsSameColour(bs, s);
    case 2: return AreRanksSequentialDown(br, r) && bs == s;
    case 3: return AreRanksSequentialDown(br, r) && AreSuitsSameColour(bs, s);
    case 4: return (AreRanksSequentialDown(br, r) || AreRanksSequentialUp(br, r)) && bs == s;
    case 5: return AreRanksSequentialDown(br, r) && bs != s;
    case 6: return AreRanksSequentialDown(br, r);
    case 7: return AreRanksSequentialDown(br, r) || AreRanksSequentialUp(br, r);
    // Refusing each step leaves single cards as the only thing this rule lets go, since a run of
    // one card has no step to test.
    case 8: return 0;
    case 21:
        // Without a custom function the step is allowed, whereas the matching drop rule refuses.
        // The third argument tells the function which side is asking: 0 for a pickup, 1 for a
        // drop.
        if (!pickup_and_drop_custom_rule_func) return 1;
        return (this->*pickup_and_drop_custom_rule_func)(place, place, 0, bs, br, s, r, test);
    default: return 1;
    }
}

// A test returns whether the run may be lifted and leaves it described in the snapshot, which
// StdSelectionDrop reads in mode 2. A real press returns 1 once a run was found, even if the rule
// refuses it, so 1 means the press was used up and not that cards are now held.
char GenClass::StdSelectionPickup(int, int pressed, char test, int set)
{
    Selection* sel = &gen_current.selection;
    // Clearing comes before the early returns, so that a failed pickup leaves group_set at 0 and a
    // later mode 2 drop stops instead of using the run of an earlier test.
    ClearBytes(&sel->snapshot, sizeof(sel->snapshot));
    if (GetHeldCount() > 0 || !pressed || selected_place < 0 || set == 0) return 0;
    int kind = PickupKindOfSet(set);
    if (kind < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Selection pickup not implemented [%d]", set);
        return 0;
    }
    int rule = gen_current.vars.pickup_rule[kind];
    // A pile with this rule does not react at all: the result is 0 even for a real press, unlike a
    // refused run, which gives 1.
    if (rule == GEN_RULE_NOTHING) return 0;
    int num, first, count;
    if (!PlayPickupRun(set, &num, &first, &count)) return 0;
    CardGroup* pile = PlayPileOf(&gen_current, set, num);

    SelectionSnapshot* snap = &sel->snapshot;
    snap->group_set = set;
    snap->pile_num = num;
    snap->card_index = static_cast<EngInt16>(first);
    // The last index is inclusive: first 4 and count 3 give 6.
    snap->last_index = first + count - 1;
    snap->num_cards = count;
    // Answered early because no run of several cards can pass this rule. The snapshot then holds
    // the set, pile and indexes, but its place and cards stay cleared.
    if (rule == 8 && count > 1) return test ? 0 : 1;

    Card* pressed_card = pile->GetCard(static_cast<short>(first), 1);
    if (!pressed_card) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "First card in selection does not exist.");
        return 0;
    }
    // The same setting goes into each rank lookup, here and in the drop, so that aces are compared
    // on one scale.
    char aces_high = static_cast<char>(gen_current.vars.aces_high);
    int bs = pressed_card->suit, br = GetCardRank(pressed_card, aces_high);
    char allowed = 1;
    char run_kind = 0;  // rule 9: 1 a run in suit, 2 a set of one rank
    // The custom function judges only the first card here. The cards above it then pass through
    // the default case of PlayPickupStepAllowed, and without a function the run is allowed.
    if (rule == 14 && foundation_custom_rule_func)
        allowed = (this->*foundation_custom_rule_func)(selected_place, selected_place, 0, bs, br, test);
    // Compares each card with the one directly below it, which bs and br carry along, and stops at
    // the first pair that fails.
    for (int i = first + 1; i < first + count && allowed; i++) {
        Card* c = pile->GetCard(static_cast<short>(i), 1);
        if (!c) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Card %d in selection does not exist.", i);
            return 0;
        }
        int s = c->suit, r = GetCardRank(c, aces_high);
        // This rule needs memory across steps, so it is handled here and not in
        // PlayPickupStepAllowed. Three cards of rank 7 set run_kind to 2; a fourth of another rank
        // then fails both branches, even if it would continue a run in suit.
        if (rule == 9) {
            // A run in suit going down, or a set of one rank; never both.
            char seq = AreRanksSequentialDown(br, r) && bs == s;
            char same = br == r;
            if (seq && run_kind != 2)
                run_kind = 1;
            else if (same && run_kind != 1)
                run_kind = 2;
            else
                allowed = 0;
        } else if (!PlayPickupStepAllowed(rule, selected_place, bs, br, s, r, test)) {
            allowed = 0;
        }
        bs = s;
        br = r;
    }
    // The place and cards are recorded for a refused run too. The place later serves as the source
    // of a mode 2 drop.
    snap->place = selected_place;
    for (int i = 0; i < count && i < GEN_MAX_CARDS; i++) pile->cards[first + i].FillCardTiny(&snap->cards[i]);

    if (test) return allowed;
    if (!allowed) return 1;
    PlayLiftRun(pile, set, first, count);
    return 1;
}

// Moves the run into the held pile at the pointer.
void GenClass::PlayLiftRun(CardGroup* pile, int set, int first, int count)
{
    // Called while the run is still on its pile and before the held pile is set up; the steps
    // below change both.
    SaveBeforeSelection();
    Selection* sel = &gen_current.selection;
    GenPile* held = &sel->cards;
    char stacked = gen_current.vars.stacked_tableau_first_card && set == GEN_PLACE_TABLEAU &&
                   pile->align == CARDS_ALIGN_STACKED;
    // The held pile is sized for just this run and placed at the cursor less the grab offset, so
    // the cards keep their position relative to the pointer.
    held->Setup(GetCards(), "Sel", static_cast<short>(count), 0, 1, 1, cursor_table_x - grab_x,
                cursor_table_y - grab_y, std_held_z, 1, stacked ? CARDS_ALIGN_STACKED : CARDS_ALIGN_VERT_FROM_TOP, 0, 0,
                std_tableau_up_gap, 0, std_tableau_down_gap, 0, GEN_PLACE_HELD, -1);
    // Kept for the drop, which passes it to the rule functions as the source once the cards have
    // left their pile.
    sel->source_place = selected_place;
    for (int i = 0; i < count; i++) {
        held->AddCard(&pile->cards[first + i], 0, 1, 0);
        // Held cards are shown face up even if they lay face down, as a reserve card may.
        held->cards[i].face_up = 1;
    }
    // The run ends at the top of the pile, so cutting the count to first removes just the run: 7
    // cards lifted from index 4 leave 4. The copies above must be made before this.
    pile->SetNumCards(static_cast<short>(first));
    pile->UpdateVars(1);
    held->UpdateVars(1);
    CheckOk();
    SelectionStarted();
}

// Splits the foundations into numbers 0 to 3 and 4 to 7 and looks at the bottom card of the others
// in the same half. For f = 5 it checks 4, 6 and 7, as far as the game has them. Rule 13 uses this
// to keep a suit from being started twice in one half.
char GenClass::PlayFoundationHalfHasSuit(int f, int suit)
{
    int lo = f < 4 ? 0 : 4, hi = f < 4 ? 4 : 8;
    for (int i = lo; i < hi && i < gen_current.vars.num_foundations; i++) {
        if (i == f) continue;
        GenPile* p = &gen_current.foundations[i];
        if (p->num_cards > 0 && p->cards[0].suit == suit) return 1;
    }
    return 0;
}

// A drop on a pile that holds cards: the moving card (suit, rank) on the top
// card by the drop rule.
char GenClass::PlayDropOnCards(int rule, int place, int source, int ts, int tr, int ms, int mr, char mode)
{
    switch (rule) {
    case 0: return 1;
    case 1: return AreRanksSequentialDown(tr, mr) && !AreSuitsSameColour(ts, ms);
    case 2: return AreRanksSequentialDown(tr, mr) && ts == ms;
    case 3: return AreRanksSequentialDown(tr, mr) && AreSuitsSameColour(ts, ms);
    case 4: return (AreRanksSequentialDown(tr, mr) || AreRanksSequentialUp(tr, mr)) && ts == ms;
    case 5: return AreRanksSequentialDown(tr, mr) && ts != ms;
    case 6: return AreRanksSequentialDown(tr, mr);
    case 7: return AreRanksSequentialDown(tr, mr) || AreRanksSequentialUp(tr, mr);
    case 9: return (AreRanksSequentialDown(tr, mr) && ts == ms) || tr == mr;
    case 10: return AreRanksSequentialUp(tr, mr) && ts == ms;
    case 11: return AreRanksSequentialUp(tr, mr);
    case 12: return AreRanksSequentialUp(tr, mr) && !AreSuitsSameColour(ts, ms);
    case 13:
        // The bounds are absolute places, not pile numbers, so renumbering the places would change
        // which piles build up and which build down.
        if (place >= 10 && place < 14) return AreRanksSequentialUp(tr, mr) && ts == ms;
        return AreRanksSequentialDown(tr, mr) && ts == ms;
    case 14:
        if (!foundation_custom_rule_func) return 0;
        return (this->*foundation_custom_rule_func)(place, source, 1, ms, mr, mode);
    case 21:
        // The custom function gets the target place twice; the source is not handed on, unlike in
        // rule 14.
        if (!pickup_and_drop_custom_rule_func) return 0;
        return (this->*pickup_and_drop_custom_rule_func)(place, place, 1, ts, tr, ms, mr, mode);
    // Unlisted rules refuse the drop, the reverse of the default for a pickup step, so a new rule
    // has to be added here before it accepts anything.
    default: return 0;
    }
}

// A drop on an empty pile of the set.
char GenClass::PlayDropOnEmpty(int set, int num, int place, int source, int ms, int mr, int count, char mode)
{
    const GenVars& v = gen_current.vars;
    int base = v.foundation_rank;
    switch (set) {
    case GEN_PLACE_TABLEAU:
    case GEN_PLACE_FAN: {
        // Empty tableaus and fans have rule entries of their own, separate from the rule for
        // building on their cards.
        int code = v.drop_rule[set == GEN_PLACE_TABLEAU ? GEN_KIND_TABLEAU_SPACE : GEN_KIND_FAN_SPACE];
        if (code == 17) return mr == CARDS_RANK_KING;
        // Accepts the rank just below the foundation base, wrapping round: base 5 wants 4, base 1
        // or 14 wants 13. A high ace is first turned into 1 so that it matches when the base is 2.
        if (code == 18) {
            int r = mr == CARDS_RANK_ACE_HIGH ? 1 : mr;
            int below = (base == 1 || base == 14) ? 13 : base - 1;
            return r == below;
        }
        if (code == 19) return 0;
        if (code == 8) return count == 1;
        if (code == 20 && set == GEN_PLACE_TABLEAU) {
            if (!tableau_space_custom_rule_func) return 0;
            return (this->*tableau_space_custom_rule_func)(place, source, 1, ms, mr, mode);
        }
        // Codes not tested above leave the space open to any card. Code 20 on a fan ends here too,
        // since its custom function is asked for tableaus only.
        return 1;
    }
    case GEN_PLACE_FOUNDATION: {
        int code = v.drop_rule[GEN_KIND_FOUNDATION];
        if (code == 7) return 1;
        // Piles that build up must start with the base rank, whichever of the three suit
        // conditions applies later.
        if (code == 10 || code == 11 || code == 12) return mr == base;
        if (code == 13) {
            // The wanted ace follows aces_high because the moving card's rank was read with the
            // same setting; the low constant would never match a high ace.
            int wanted = num < 4 ? (v.aces_high ? CARDS_RANK_ACE_HIGH : CARDS_RANK_ACE) : CARDS_RANK_KING;
            return mr == wanted && !PlayFoundationHalfHasSuit(num, ms);
        }
        if (code == 14) {
            if (!foundation_custom_rule_func) return 0;
            return (this->*foundation_custom_rule_func)(place, source, 1, ms, mr, mode);
        }
        return 0;
    }
    case GEN_PLACE_WASTE: return v.drop_rule[GEN_KIND_WASTE_SPACE] != 19;
    case GEN_PLACE_CELL: {
        int code = v.drop_rule[GEN_KIND_CELL];
        return code == 0 || code == 8 || code == 15;
    }
    default: return 1;  // reserve and deck
    }
}

// Mode 0 really drops the held cards, mode 2 asks about the run in the snapshot while nothing is
// held, and other modes ask about the held cards without moving them. In mode 0 a refused drop
// sends the cards back and still returns 1, because the release was dealt with.
char GenClass::StdSelectionDrop(int, int pressed, char mode, int set, char exact_place)
{
    if (pressed || set == 0) return 0;
    Selection* sel = &gen_current.selection;
    SelectionSnapshot* snap = &sel->snapshot;
    if (mode == 2) {
        if (!snap->group_set || snap->num_cards < 1) return 0;
        if (GetHeldCount() > 0) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Selection should be empty.");
            return 0;
        }
    } else if (GetHeldCount() < 1) {
        return 0;
    }
    // A real release lands on the closest droppable pile rather than strictly under the pointer,
    // and selected_place is rewritten to match. With no pile in reach the cards go back. Tests,
    // exact placement, quick move checks and running animations keep the place already selected.
    if (mode == 0 && !exact_place && quick_move_check_mode == 0 && host->AnimPlayerIsPlaying() == 0) {
        if (closest_droppable < 0 || closest_droppable >= num_droppable) {
            UndoSelection();
            return 0;
        }
        GenCardRef* d = &droppable[closest_droppable];
        selected_place = d->group_set + d->pile_num;
    }
    int kind = PickupKindOfSet(set);
    if (kind < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Selection drop not implemented [%d]", set);
        return 0;
    }
    const GenVars& v = gen_current.vars;
    int rule = v.drop_rule[kind];
    // This stops drops on empty piles too, although PlayDropOnEmpty reads separate codes for them.
    if (rule == GEN_RULE_NOTHING) return 0;

    // The moving card, how many cards move and where they come from.
    char aces_high = static_cast<char>(v.aces_high);
    Card* m = nullptr;
    int count, source;
    if (mode == 2) {
        CardGroup* from = PlayPileOf(&gen_current, snap->group_set, snap->pile_num);
        m = from ? from->GetCard(snap->card_index, 1) : nullptr;
        count = snap->num_cards;
        source = snap->place;
    } else {
        m = sel->cards.GetCard(0, 1);
        count = GetHeldCount();
        source = sel->source_place;
    }
    int ms = m ? m->suit : 0, mr = m ? GetCardRank(m, aces_high) : 0;

    int num = selected_place - set;
    if ((set == GEN_PLACE_WASTE || set == GEN_PLACE_DECK) && selected_place != set) return 0;
    CardGroup* target = PlayPileOf(&gen_current, set, num);
    if (!target || !target->cards) return 0;

    char allowed;
    // The limits on count and occupancy come before the rule functions, so those are not asked
    // about a drop that is already ruled out. A cell takes one card and only when empty; a
    // foundation takes one card at a time except in m_RENO.
    if (set == GEN_PLACE_CELL && (count != 1 || target->num_cards > 0))
        allowed = 0;
    else if (set == GEN_PLACE_FOUNDATION && count != 1 && current_game != m_RENO)
        allowed = 0;
    else if (set == GEN_PLACE_RESERVE && v.reserve_only_while_empty && target->num_cards > 0)
        allowed = 0;
    else if (target->num_cards == 0)
        allowed = PlayDropOnEmpty(set, num, selected_place, source, ms, mr, count, mode);
    else {
        Card* t = target->GetTopCard();
        allowed = PlayDropOnCards(rule, selected_place, source, t->suit, GetCardRank(t, aces_high), ms, mr, mode);
    }
    // The game's own check runs only after the rules agreed, so it can veto a drop but not permit
    // one. In m_QOIT it is skipped for cards from the first reserve place going to a tableau.
    if (allowed && confirm_drop_selection_func &&
        !(current_game == m_QOIT && source == GEN_PLACE_RESERVE && set == GEN_PLACE_TABLEAU))
        allowed = (this->*confirm_drop_selection_func)(selected_place, mode);

    if (mode != 0) return allowed;
    if (!allowed) {
        UndoSelection();
        return 1;
    }
    // A full foundation sends the cards back even though the rules agreed; the copy below relies
    // on there being room.
    if (set == GEN_PLACE_FOUNDATION && target->num_cards >= target->max_cards) {
        UndoSelection();
        return 1;
    }
    GenPile* held = &sel->cards;
    // Cards are added from the lowest held card up, so the run keeps its order on the target.
    for (int i = 0; i < held->num_cards; i++) target->AddCard(&held->cards[i], 0, 1, 0);
    target->UpdateVars(1);
    // Emptied only after the copy, and before SelectionDone, so that the cards are not counted
    // both as held and on the target.
    held->num_cards = 0;
    CheckOk();
    SelectionDone();
    return 1;
}

// The two halves exclude each other through pressed: a pickup needs it set and a drop needs it
// clear. The test flag is passed on as the drop's mode, so 0 acts for real in both.
char GenClass::StdSelectionPickupOrDrop(int a, int pressed, char test, int set)
{
    if (StdSelectionPickup(a, pressed, test, set)) return 1;
    return StdSelectionDrop(a, pressed, test, set, 0) ? 1 : 0;
}
