// Between a pickup and a drop: the table as it was before the pickup, the
// piles the held cards may go to and the closest of them, putting the cards
// back, the cards that could be picked up, and the completion of a move.
#include <cmath>

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

char GenClass::SaveBeforeSelection()
{
    GenCopy(&gen_pre_selection, &gen_current, 0, 1);
    // The value 2 marks the copy as a table UndoSelection may restore. If no game was set up it
    // stays 0, and an undo then does nothing.
    if (gen_pre_selection.set_up) gen_pre_selection.set_up = 2;
    return 1;
}

// The copy taken before the pickup holds no table any more (every reader
// asks for set_up 2); its piles keep their slots for the next pickup.
void GenClass::ReleasePreSelection() { gen_pre_selection.set_up = 0; }

// Each pile is tried as a target for the held cards, and those that accept them end up in
// droppable. Nothing is listed unless cards are held.
void GenClass::SelectionStarted()
{
    ClearAllHighlightedCards();
    if (GetHeldCount() < 1) return;
    // CheckForDroppableCardsInGroup moves selected_place to each pile it tries, so the value is
    // kept here and restored at the end.
    int keep = selected_place;
    Gen* g = &gen_current;
    const GenVars& v = g->vars;
    // The second argument is the base of the pile kind and a place is base plus pile number:
    // foundation 3 is 13, tableau 2 is 202.
    for (int i = 0; i < v.num_foundations; i++) CheckForDroppableCardsInGroup(&g->foundations[i], 10, i, 0);
    for (int i = 0; i < v.num_cells; i++) CheckForDroppableCardsInGroup(&g->cells[i], 100, i, 0);
    for (int i = 0; i < v.num_reserves; i++) CheckForDroppableCardsInGroup(&g->reserves[i], 600, i, 0);
    for (int i = 0; i < v.num_tableaus; i++) CheckForDroppableCardsInGroup(&g->tableaus[i], 200, i, 0);
    for (int i = 0; i < v.num_fans; i++) CheckForDroppableCardsInGroup(&g->fans[i], 300, i, 0);
    CheckForDroppableCardsInGroup(&g->deck, 400, 0, 0);
    CheckForDroppableCardsInGroup(&g->waste, 500, 0, 0);
    // Dropping back where the cards came from is always offered.
    if (current_game != m_ACCO && current_game != m_GIZA && current_game != m_SPIR) {
        // A source place of 203 splits into set 200 and pile 3. The sweep above skipped that pile,
        // so forcing it in here does not list it twice.
        int source = g->selection.source_place;
        int set = GetGroupSetFromPlace(source);
        int num = source - set;
        CardGroup* pile = set ? PlayPileOf(g, set, num) : nullptr;
        if (pile) CheckForDroppableCardsInGroup(pile, set, num, 1);
    }
    selected_place = keep;
}

// In quick-move check mode 2 both this and UndoSelection return at once, leaving the highlights
// and the copy from before the pickup alone.
void GenClass::SelectionDone()
{
    if (quick_move_check_mode == 2) return;
    ClearAllHighlightedCards();
    ReleasePreSelection();
    CalcPickupableCards();
}

void GenClass::UndoSelection()
{
    if (quick_move_check_mode == 2) return;
    ClearAllHighlightedCards();
    // Without a valid copy there is nothing to go back to, and the table stays as it is.
    if (gen_pre_selection.set_up != 2) return;
    // The copy is released below: its cards are taken, not copied back.
    GenCopyAs(&gen_current, &gen_pre_selection, 1, GEN_TAKE_CARDS);
    // The copy was marked 2, so the restored table gets its normal value 1 again.
    gen_current.set_up = 1;
    ReleasePreSelection();
}

char GenClass::AreCardsSelected() { return gen_current.set_up && GetHeldCount() > 0; }

void GenClass::ClearAllHighlightedCards()
{
    // The drop list is emptied before the early return below, so it is reset even when no
    // highlight needs clearing.
    num_droppable = 0;
    closest_droppable = -1;
    Gen* g = &gen_current;
    // The flag saves a scan of all piles when nothing is highlighted. Code that sets a highlight
    // has to reset it, or the highlight would survive this call.
    if (g->highlights_cleared) return;
    const GenVars& v = g->vars;
    for (int i = 0; i < v.num_foundations; i++) g->foundations[i].ClearSelectedCardsOrSpace();
    for (int i = 0; i < v.num_cells; i++) g->cells[i].ClearSelectedCardsOrSpace();
    for (int i = 0; i < v.num_tableaus; i++) g->tableaus[i].ClearSelectedCardsOrSpace();
    for (int i = 0; i < v.num_fans; i++) g->fans[i].ClearSelectedCardsOrSpace();
    for (int i = 0; i < v.num_reserves; i++) g->reserves[i].ClearSelectedCardsOrSpace();
    g->deck.ClearSelectedCardsOrSpace();
    g->waste.ClearSelectedCardsOrSpace();
    // Held cards keep their flags; while one is set, a drop can bring it to
    // a pile, so the next call scans again.
    g->highlights_cleared = !g->selection.cards.HasSelectedCard();
}

// Every card and empty pile is tested with a trial pickup, and those that pass fill pickupable.
// While cards are held the old list stays and only closest_pickupable is reset.
void GenClass::CalcPickupableCards()
{
    closest_pickupable = -1;
    if (GetHeldCount() > 0) return;
    int keep_place = selected_place, keep_index = selected_card_index;
    num_pickupable = 0;
    Gen* g = &gen_current;
    const GenVars& v = g->vars;
    for (int i = 0; i < v.num_foundations; i++) CheckForPickupableCardsInGroup(&g->foundations[i], 10, i);
    for (int i = 0; i < v.num_cells; i++) CheckForPickupableCardsInGroup(&g->cells[i], 100, i);
    // Reserves are tried from the last to the first, so higher-numbered piles come earlier in the
    // list and get their entries first if it fills up.
    for (int i = v.num_reserves - 1; i >= 0; i--) CheckForPickupableCardsInGroup(&g->reserves[i], 600, i);
    for (int i = 0; i < v.num_tableaus; i++) CheckForPickupableCardsInGroup(&g->tableaus[i], 200, i);
    for (int i = 0; i < v.num_fans; i++) CheckForPickupableCardsInGroup(&g->fans[i], 300, i);
    CheckForPickupableCardsInGroup(&g->deck, 400, 0);
    CheckForPickupableCardsInGroup(&g->waste, 500, 0);
    selected_place = keep_place;
    selected_card_index = keep_index;
    GetPlayHost()->TutPlayCalcAvailMoves();
}

// Answers whether the move would be allowed by trying the pickup and the drop in their checking
// forms. Equal places, an unknown set or cards already in hand give 0.
char GenClass::CanMoveCards(int from_place, int index, int to_place)
{
    const int from_set = GetGroupSetFromPlace(from_place), to_set = GetGroupSetFromPlace(to_place);
    if (!from_set || !to_set || from_place == to_place || GetHeldCount() > 0) return 0;
    // A clicked Gaps card goes to the first gap that takes it.
    if (current_game == m_GAPS)
        return from_set == GEN_PLACE_TABLEAU && to_set == GEN_PLACE_TABLEAU &&
               GapsClickTarget(from_place - from_set) == to_place - to_set;
    CardGroup* target = PlayPileOf(&gen_current, to_set, to_place - to_set);
    if (!target) return 0;
    const int keep_place = selected_place, keep_index = selected_card_index;
    // The pickup test works on the selected place and card, so they are pointed at the source for
    // the trial and restored whatever the result.
    selected_place = from_place;
    selected_card_index = index;
    const char ok = StdSelectionPickup(0, 1, 1, from_set) && QuickMoveTry(1, target, to_set, to_place - to_set, 0);
    selected_place = keep_place;
    selected_card_index = keep_index;
    return ok;
}

namespace {

// For an empty pile the index is 0 and card points at the first slot, which holds no card in play.
// Callers therefore make sure pile->cards exists.
void FillRef(GenCardRef* r, int set, int num, char space, char source, int index, CardGroup* pile)
{
    r->group_set = set;
    r->pile_num = num;
    r->empty_space = space;
    r->source_pile = source;
    r->card_index = index;
    r->pile = pile;
    r->card = &pile->cards[index];
}

}  // namespace

void GenClass::CheckForPickupableCardsInGroup(CardGroup* pile, int set, int num)
{
    if (!pile || !pile->cards) return;
    selected_place = set + num;
    int n = pile->num_cards;
    // An empty pile can still be a valid thing to press, so it is tested once with index 0 and
    // listed as a space.
    if (n == 0) {
        selected_card_index = 0;
        if (StdSelectionPickup(0, 1, 1, set) && num_pickupable < GEN_MAX_PICKUPABLE)
            FillRef(&pickupable[num_pickupable++], set, num, 1, 0, 0, pile);
        return;
    }
    // The scan runs from the top card down to the bottom one and goes on past cards that are
    // refused, so one pile can add several entries.
    int first = n - 1, last = 0;
    // In a stacked pile just the top card is tested: with 24 cards that is index 23. With
    // stacked_tableau_first_card set, a stacked tableau counts only when it holds exactly one
    // card.
    if (pile->align == CARDS_ALIGN_STACKED) {
        last = n - 1;
        if (set == GEN_PLACE_TABLEAU && gen_current.vars.stacked_tableau_first_card) {
            if (n != 1) return;
            first = last = 0;
        }
    }
    for (int i = first; i >= last; i--) {
        selected_card_index = i;
        if (StdSelectionPickup(0, 1, 1, set) && num_pickupable < GEN_MAX_PICKUPABLE)
            FillRef(&pickupable[num_pickupable++], set, num, 0, 0, i, pile);
    }
}

// Adds the pile to droppable if the held cards may go there. With force set, both the rule check
// and the exclusion of the source pile are skipped.
void GenClass::CheckForDroppableCardsInGroup(CardGroup* pile, int set, int num, char force)
{
    if (!pile || !pile->cards) return;
    selected_place = set + num;
    int source = gen_current.selection.source_place;
    if (!force && (selected_place == source || !StdSelectionDrop(0, 0, 1, set, 0))) return;
    if (num_droppable >= GEN_MAX_DROPPABLE) return;
    int n = pile->num_cards;
    // The entry refers to the top card, or to slot 0 of an empty pile: 5 cards give index 4.
    int index = n > 0 ? n - 1 : 0;
    Card* card = &pile->cards[index];
    if (!card->owner) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Card not setup.");
        card->owner = GetCards();
    }
    if (n > 0 && card->holder != pile) DebugErrorAlt(__PRETTY_FUNCTION__, "Card not ok.");
    FillRef(&droppable[num_droppable++], set, num, n == 0, selected_place == source, index, pile);
}

// Picks the entry of droppable that best fits where the held cards are and stores its index in
// closest_droppable, or -1 if none is touched. With an empty list the old value is left.
void GenClass::GetClosestDroppableCardToCursor()
{
    if (num_droppable < 1) return;
    closest_droppable = -1;
    Cards* cards = GetCards();
    float w = cards ? cards->card_w : 1, h = cards ? cards->card_h : 1;
    GenPile* held = &gen_current.selection.cards;
    float ax = held->pos.x, ay = held->pos.y;
    // Four test points stand around the held position, at 90 percent of half a card. A card 1 wide
    // and 1.4 high gives offsets of 0.45 and 0.63.
    float d = 0.9f * w / 2, e = 0.9f * h / 2;
    const float px[4] = {ax - d, ax + d, ax - d, ax + d};
    const float py[4] = {ay - e, ay - e, ay + e, ay + e};
    int best_kind = 0;
    float best_dist = 0, best_dx = 0, best_dy = 0;
    char kind0_chosen = 0;
    for (int i = 0; i < num_droppable; i++) {
        GenCardRef* r = &droppable[i];
        if (!r->pile || !r->card) continue;
        if (!r->empty_space) r->card->selected = 0;
        for (int p = 0; p < 4; p++) {
            float aim_x = 0, aim_y = 0;
            char inside = !r->empty_space && r->card->IsPointInside(px[p], py[p]);
            // A point counts if it lies on the target card or in the pile's area. For an empty
            // space inside is 0, so the area test runs and fills aim_x and aim_y, which are used
            // below.
            if (!inside && !r->pile->IsScreenPointInsideGroupArea(px[p], py[p], ax, ay, &aim_x, &aim_y)) continue;
            float dx, dy;
            int kind = 0;
            // The kind selects the measure: 0 is the straight distance, 1 the sideways distance
            // for an empty vertical pile, 2 the up-and-down distance for an empty horizontal one.
            if (r->empty_space) {
                dx = std::fabs(aim_x - ax);
                dy = std::fabs(aim_y - ay);
                if (AlignmentIsVertical(r->pile->align)) kind = 1;
                else if (AlignmentIsHorizontal(r->pile->align)) kind = 2;
            } else {
                dx = std::fabs(r->pile->pos.x + r->card->pos.x - px[p]);
                dy = std::fabs(r->pile->pos.y + r->card->pos.y - py[p]);
            }
            float dist = std::sqrt(dx * dx + dy * dy);
            // The pile at selected_place is handicapped by half a card, so a distance of 0.3 with
            // a card width of 1 becomes 0.8 and a neighbour wins more easily.
            if (r->group_set + r->pile_num == selected_place) {
                if (AlignmentIsVertical(r->pile->align)) {
                    dist += w / 2;
                    dx += w / 2;
                } else if (AlignmentIsHorizontal(r->pile->align)) {
                    dist += h / 2;
                    dy += h / 2;
                }
            }
            // In a quick-move check the source pile is pushed back by three card heights. It stays
            // in the running but wins only when no other target is near.
            if (quick_move_check_mode != 0 && r->source_pile) {
                dist += 3 * h;
                dx += 3 * h;
                dy += 3 * h;
            }
            // Once a target measured by straight distance has been chosen, empty spaces measured
            // along one axis can no longer replace it.
            if (kind0_chosen && kind != 0) continue;
            // The candidate is compared by the measure of the current best: against a best of kind
            // 1 with dx 0.4, one with dx 0.3 wins whatever its dy. Ties keep the earlier entry.
            char better = closest_droppable < 0 || (best_kind == 0 && best_dist > dist) ||
                          (best_kind == 1 && best_dx > dx) || (best_kind == 2 && best_dy > dy);
            if (!better) continue;
            closest_droppable = i;
            closest_is_space = r->empty_space;
            best_kind = kind;
            best_dist = dist;
            best_dx = dx;
            best_dy = dy;
            if (kind == 0) kind0_chosen = 1;
        }
    }
}

void GenClass::MoveDone()
{
    if (!move_completion_on || gen_current.game_over || GetHeldCount() > 0) return;
    // Autoplay runs before the layout is recorded, so cards it moves in this call belong to the
    // same undo step as the player's move.
    if (autoplay_func) (this->*autoplay_func)(0, 0, 0);
    AddCurrentLayoutToUndoList();
    CalcPickupableCards();
    ClearAllHighlightedCards();
    closest_droppable = -1;
}

// The keyboard's deck key: a press and release of the quick-move button on
// the deck.
char GenClass::TurnOverNextCardInDeckIfPossible()
{
    GenPlayHost* ph = GetPlayHost();
    if (host->MWinIsOn() || ph->GameState() != 3 || AnimIsOn() || gen_current.game_over || GetHeldCount() > 0 ||
        quick_move_check_mode != 0 || host->AnimPlayerIsPlaying() != 0)
        return 0;
    GenPile* deck = &gen_current.deck;
    // The key point stands in for the pointer while the two button calls run, so it is set before
    // them and switched off right after.
    key_point_on = 1;
    key_point_x = deck->pos.x;
    key_point_y = deck->pos.y;
    key_point_z = deck->pos.z;
    int before = deck->num_cards;
    MouseButtonPressed(1, 1, 0, 0, 0, nullptr);
    MouseButtonPressed(1, 0, 0, 0, 0, nullptr);
    key_point_on = 0;
    // The button calls are not asked for a result; the deck having gained or lost cards is what
    // counts as success.
    return deck->num_cards != before;
}

// The keyboard's foundation key: the face-up top card under the pointer goes
// to the first foundation that takes it.
char GenClass::MoveCardUnderCursorToFoundationsIfPossible()
{
    GenPlayHost* ph = GetPlayHost();
    const GenVars& v = gen_current.vars;
    // An open window blocks this key unless it shows screen 17, whereas the deck key is blocked by
    // every open window.
    if ((host->MWinIsOn() && ph->MWinGetCurrentScreen() != 17) || ph->GameState() != 3 || AnimIsOn() ||
        gen_current.game_over || GetHeldCount() > 0 || quick_move_check_mode != 0 ||
        host->AnimPlayerIsPlaying() != 0 || v.num_foundations < 1 || current_game == m_ACUP)
        return 0;
    int place = 0, index = -1;
    GetUnderCursor(&place, &index, 0);
    int set = GetGroupSetFromPlace(place);
    // Foundations, set 10, are left out as a source, as is a pointer over no pile.
    if (set != 200 && set != 300 && set != 600 && set != 100 && set != 400 && set != 500) return 0;
    int num = place - set;
    CardGroup* pile = PlayPileOf(&gen_current, set, num);
    if (!pile || pile->num_cards < 1) return 0;
    // For cells, deck and waste the index found under the pointer is replaced by the card that can
    // be played, so the top-card test below works for them too.
    if (set == 100) index = 0;
    if (set == 400 || set == 500) index = pile->num_cards - 1;
    if (index != pile->num_cards - 1 || !pile->cards[index].face_up) return 0;

    // The search makes real pickups and drops on gen_current, so the table is copied first. This
    // overwrites anything read from a saved game into gen_read.
    GenCopy(&gen_read, &gen_current, 0, 0);
    int target = -1;
    for (int k = 0; k < v.num_foundations; k++) {
        if (!GetSelectedPlace(0) || !StdSelectionPickup(0, 1, 0, set) || GetHeldCount() < 1) break;
        int before = gen_current.foundations[k].num_cards;
        selected_place = 10 + k;
        selected_card_index = -1;
        // A successful return is not enough: the foundation must also have grown, which proves
        // that the card landed there.
        if (StdSelectionDrop(0, 0, 0, 10, 1) && gen_current.foundations[k].num_cards > before) {
            target = k;
            break;
        }
    }
    // The table goes back to its state before the trial even when a target was found, because the
    // animation below makes the actual move.
    GenCopyAs(&gen_current, &gen_read, 1, GEN_TAKE_CARDS);  // the read copy is done with
    UpdateGenCurrentPointers();
    if (target < 0 || !play_anim) return 0;
    char ok = 0;
    // Each call moves one card. Deck and waste exist once, so their versions take no pile number.
    switch (set) {
    case 200: ok = play_anim->SetupMoveNCardsFromTableauToFoundation(1, num, target, 1.0f); break;
    case 300: ok = play_anim->SetupMoveNCardsFromFanToFoundation(1, num, target, 1.0f); break;
    case 600: ok = play_anim->SetupMoveNCardsFromReserveToFoundation(1, num, target, 1.0f); break;
    case 100: ok = play_anim->SetupMoveNCardsFromCellToFoundation(1, num, target, 1.0f); break;
    case 400: ok = play_anim->SetupMoveNCardsFromDeckToFoundation(1, target, 1.0f); break;
    default: ok = play_anim->SetupMoveNCardsFromWasteToFoundation(1, target, 1.0f); break;
    }
    return ok;
}
