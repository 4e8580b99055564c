// The undo list: after each finished move the pile counts, positions and a
// short record of every card are kept, up to 200 layouts, so that the player
// can step back and forward through the game.
#include <cstring>

#include "Engine/EngDebug.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

// The undo state is kept in two numbers: undo_index is the entry that matches the live table,
// undo_count the number of entries, and those above the index can be redone. Index -1 with count 0
// means that nothing is recorded yet.
void GenClass::UndoInitVars()
{
    undo_count = 0;
    undo_index = -1;
    undo_list.Clear();
}

void GenClass::ResetUndoList() { UndoInitVars(); }

// The buttons are refreshed even when nothing was recorded, for example because cards are held or
// flying.
void GenClass::AddCurrentLayoutToUndoList()
{
    DoAddCurrentLayoutToUndoList(0, 0, 0);
    GetPlayHost()->InGameActivateUndoButtons();
}

// Whether every pile count of the live table equals the current entry's.
char GenClass::PlayUndoCountsEqual()
{
    // Only counts are compared, not the cards themselves, so a change that leaves each pile at its
    // old size counts as no change and gets no entry of its own. The caller must make sure that
    // undo_index names an existing entry.
    Gen* g = &gen_current;
    const GenVars& v = g->vars;
    GenUndoDetails* d = &undo_list[undo_index];
    if (g->deck.num_cards != d->deck.num_cards || g->waste.num_cards != d->waste.num_cards) return 0;
    for (int i = 0; i < v.num_cells; i++)
        if (g->cells[i].num_cards != d->cells[i].num_cards) return 0;
    for (int i = 0; i < v.num_fans; i++)
        if (g->fans[i].num_cards != d->fans[i].num_cards) return 0;
    for (int i = 0; i < v.num_tableaus; i++)
        if (g->tableaus[i].num_cards != d->tableaus[i].num_cards) return 0;
    for (int i = 0; i < v.num_foundations; i++)
        if (g->foundations[i].num_cards != d->foundations[i].num_cards) return 0;
    for (int i = 0; i < v.num_reserves; i++)
        if (g->reserves[i].num_cards != d->reserves[i].num_cards) return 0;
    return 1;
}

// Face-up cards of a table; a card in a cell counts whatever its flag.
void GenClass::PlayCountFaceUp(Gen* g, int* count)
{
    const GenVars& v = g->vars;
    int n = 0;
    // The flag makes cells count in full. Held cards and the deal pile are left out, in line with
    // what an undo entry stores.
    auto pile = [&](CardGroup* p, char all) {
        for (int i = 0; i < p->num_cards && p->cards; i++)
            if (all || p->cards[i].face_up) n++;
    };
    pile(&g->deck, 0);
    pile(&g->waste, 0);
    for (int i = 0; i < v.num_reserves; i++) pile(&g->reserves[i], 0);
    for (int i = 0; i < v.num_foundations; i++) pile(&g->foundations[i], 0);
    for (int i = 0; i < v.num_tableaus; i++) pile(&g->tableaus[i], 0);
    for (int i = 0; i < v.num_fans; i++) pile(&g->fans[i], 0);
    for (int i = 0; i < v.num_cells; i++) pile(&g->cells[i], 1);
    *count = n;
}

// The unused parameters and the char result let this function serve as the animation's finish
// callback as well as being called directly. It returns 0 on each path, so the result does not
// tell whether an entry was made.
char GenClass::DoAddCurrentLayoutToUndoList(int, int, char)
{
    // An entry has no room for held cards, so a layout recorded now would lose them.
    if (GetHeldCount() > 0) return 0;
    // While cards fly the layout is recorded when they land.
    if (AnimIsOn()) {
        // Takes the finish slot if it is free and otherwise the post-finish slot, so a callback
        // that is already set is not replaced.
        if (!play_anim->IsFinishCBSetup())
            play_anim->SetFinishCB(&GenClass::DoAddCurrentLayoutToUndoList);
        else if (!play_anim->IsPostFinishCBSetup())
            play_anim->SetPostFinishCB(&GenClass::DoAddCurrentLayoutToUndoList);
        return 0;
    }
    if (undo_index < -1) undo_index = -1;
    // A call that finds nothing changed (a move ending in an animation asks
    // twice) must leave a full list whole, so this test comes before the drop.
    if (undo_index >= 0 && undo_index < undo_count && PlayUndoCountsEqual()) return 0;
    char cheat = 0;
    if (undo_index >= 0) {
        int now = 0;
        // More face-up cards than in the previous entry means that this move revealed something:
        // going from 20 to 21 marks the new entry. CanUndo uses the mark to decide whether the
        // move may be taken back. The first entry has nothing to compare with and stays unmarked.
        PlayCountFaceUp(&gen_current, &now);
        cheat = now > UndoCountFaceUp(undo_index);
    }
    // Makes room for one more entry: with a limit of N, an index of N - 1 is brought down to N - 2
    // and the new entry lands at N - 1. Count and index fall together so that the index keeps
    // naming the same layout.
    while (undo_index > GEN_UNDO_MAX_ENTRIES - 2) {
        undo_list.DropOldest();
        undo_count--;
        undo_index--;
    }
    // Recording after an undo discards the entries that could be redone: index 3 of 10 gives a
    // count of 5, with the new layout at 4. The count has to be raised before the entry is filled,
    // because UndoCreateUndoDetailsFromGen rejects an index at or above it.
    undo_count = undo_index + 2;
    undo_index++;
    UndoCreateUndoDetailsFromGen(undo_index, cheat);
    // The starting layout raises this too, since it is recorded through the same path.
    gen_current.vars.moves_made++;
    return 0;
}

char GenClass::UndoCreateUndoDetailsFromGen(int entry, char cheat)
{
    if (entry < 0 || entry >= undo_count) {
        DebugInfo("Bad undo num %d", entry);
        return 0;
    }
    GenUndoDetails* d = &undo_list[entry];
    Gen* g = &gen_current;
    const GenVars& v = g->vars;
    // The pile counts are stored because entry slots are reused; they tell later readers which
    // pile records belong to this layout.
    d->num_foundations = v.num_foundations;
    d->num_tableaus = v.num_tableaus;
    d->num_fans = v.num_fans;
    d->num_reserves = v.num_reserves;
    d->num_cells = v.num_cells;
    // Must be reset before the piles are copied, since each of them appends its cards to the one
    // shared list and advances this number.
    d->num_cards = 0;
    UndoCopyGenGroupToUndoGroup(d, &d->deck, &g->deck, GEN_PLACE_DECK);
    UndoCopyGenGroupToUndoGroup(d, &d->waste, &g->waste, GEN_PLACE_WASTE);
    for (int i = 0; i < v.num_reserves; i++)
        UndoCopyGenGroupToUndoGroup(d, &d->reserves[i], &g->reserves[i], GEN_PLACE_RESERVE + i);
    for (int i = 0; i < v.num_foundations; i++)
        UndoCopyGenGroupToUndoGroup(d, &d->foundations[i], &g->foundations[i], GEN_PLACE_FOUNDATION + i);
    for (int i = 0; i < v.num_tableaus; i++)
        UndoCopyGenGroupToUndoGroup(d, &d->tableaus[i], &g->tableaus[i], GEN_PLACE_TABLEAU + i);
    for (int i = 0; i < v.num_fans; i++) UndoCopyGenGroupToUndoGroup(d, &d->fans[i], &g->fans[i], GEN_PLACE_FAN + i);
    for (int i = 0; i < v.num_cells; i++)
        UndoCopyGenGroupToUndoGroup(d, &d->cells[i], &g->cells[i], GEN_PLACE_CELL + i);
    d->cheat = cheat;
    d->game_counter = v.game_counter;
    return 1;
}

void GenClass::UndoCopyGenGroupToUndoGroup(GenUndoDetails* d, GenUndoCardGroup* out, CardGroup* pile, int place)
{
    // A pile with an impossible count is reported and skipped before anything of it is written.
    // The full deck's capacity serves as the upper bound for each pile.
    if (pile->num_cards < 0 || pile->num_cards > gen_current.deck.max_cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad num cards num %d", pile->num_cards);
        return;
    }
    // The capacity is kept along with the count so that the rebuild can give the pile its slots
    // back before filling them.
    out->capacity = pile->max_cards;
    out->num_cards = pile->num_cards;
    out->x = pile->pos.x;
    out->y = pile->pos.y;
    out->z = pile->pos.z;
    if (!pile->cards) return;
    // An empty pile keeps the state of its first slot.
    int n = pile->num_cards == 0 && pile->max_cards >= 1 ? 1 : pile->num_cards;
    for (int i = 0; i < n; i++) {
        // The loop goes on after a full list, so each card that does not fit is reported, while
        // the stored number stays at the limit.
        if (d->num_cards >= GEN_UNDO_MAX_CARDS) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num total cards [%d]", (int)d->num_cards);
            continue;
        }
        Card* c = &pile->cards[i];
        GenUndoCard* u = &d->cards[d->num_cards++];
        u->suit = static_cast<EngInt8>(c->suit);
        u->rank = static_cast<EngInt8>(c->rank);
        u->face_up = c->face_up;
        u->spare = 0;
        u->x = c->pos.x;
        u->y = c->pos.y;
        u->z = c->pos.z;
        // Place and index together say where the card belongs, so the rebuild does not depend on
        // the order of the list.
        u->place = static_cast<EngInt16>(place);
        u->index = static_cast<EngInt16>(i);
    }
}

namespace {

// Keeps a stored pile count within the fixed arrays; a negative count becomes 0.
int Clamp(int n, int hi) { return n < 0 ? 0 : (n > hi ? hi : n); }

// The pile at a place of a table or of an undo entry (both hold the same
// piles); null when the place names none.
template <class Table>
auto PileOfPlace(Table* g, int place) -> decltype(&g->deck)
{
    struct Range {
        int first, count;
        decltype(&g->deck) piles;
    };
    // The ranges use the full array sizes, not the number of piles in play, so a place beyond the
    // current count still yields a pile. EntryHoldsPlace is the narrower test.
    const Range ranges[] = {
        {GEN_PLACE_DECK, 1, &g->deck},
        {GEN_PLACE_WASTE, 1, &g->waste},
        {GEN_PLACE_RESERVE, GEN_MAX_RESERVES, g->reserves},
        {GEN_PLACE_FOUNDATION, GEN_MAX_FOUNDATIONS, g->foundations},
        {GEN_PLACE_TABLEAU, GEN_MAX_TABLEAUS, g->tableaus},
        {GEN_PLACE_FAN, GEN_MAX_FANS, g->fans},
        {GEN_PLACE_CELL, GEN_MAX_CELLS, g->cells},
    };
    for (const Range& r : ranges)
        if (place >= r.first && place < r.first + r.count) return &r.piles[place - r.first];
    return nullptr;
}

// Whether an undo entry holds the pile at a place (piles beyond its counts
// keep whatever an older entry left there).
bool EntryHoldsPlace(const GenUndoDetails* d, int place)
{
    // Built on the entry's own counts: with 7 tableaus, GEN_PLACE_TABLEAU + 6 is held and
    // GEN_PLACE_TABLEAU + 7 is not.
    const struct {
        int first, count;
    } kinds[] = {
        {GEN_PLACE_DECK, 1},
        {GEN_PLACE_WASTE, 1},
        {GEN_PLACE_RESERVE, Clamp(d->num_reserves, GEN_MAX_RESERVES)},
        {GEN_PLACE_FOUNDATION, Clamp(d->num_foundations, GEN_MAX_FOUNDATIONS)},
        {GEN_PLACE_TABLEAU, Clamp(d->num_tableaus, GEN_MAX_TABLEAUS)},
        {GEN_PLACE_FAN, Clamp(d->num_fans, GEN_MAX_FANS)},
        {GEN_PLACE_CELL, Clamp(d->num_cells, GEN_MAX_CELLS)},
    };
    for (const auto& k : kinds)
        if (place >= k.first && place < k.first + k.count) return true;
    return false;
}

}  // namespace

// Face-up cards of an undo entry, counted as PlayCountFaceUp counts the table
// the entry rebuilds: cards of the piles the entry holds, up to each pile's
// count; a card in a cell counts whatever its flag.
int GenClass::UndoCountFaceUp(int entry)
{
    if (entry < 0 || entry >= undo_count) return 0;
    GenUndoDetails* d = &undo_list[entry];
    int stored = d->num_cards > GEN_UNDO_MAX_CARDS ? GEN_UNDO_MAX_CARDS : static_cast<int>(d->num_cards);
    int n = 0;
    for (int i = 0; i < stored; i++) {
        const GenUndoCard* u = &d->cards[i];
        if (!EntryHoldsPlace(d, u->place)) continue;
        // Cannot be null here: the place passed EntryHoldsPlace, whose ranges lie within those of
        // PileOfPlace.
        const GenUndoCardGroup* pile = PileOfPlace(d, u->place);
        int count = pile->num_cards < pile->capacity ? pile->num_cards : pile->capacity;
        // Drops the record that an empty pile keeps for its first slot: with a count of 0, index 0
        // is already out of range. Counting it would raise the total and could hide a card that
        // was revealed.
        if (u->index < 0 || u->index >= count) continue;
        bool cell = u->place >= GEN_PLACE_CELL && u->place < GEN_PLACE_CELL + GEN_MAX_CELLS;
        if (cell || u->face_up) n++;
    }
    return n;
}

// The piles an entry does not rebuild lose their cards, as every pile of the
// rebuilt table once did before the entry's piles were set up again (those
// now clear their slots in place).
void GenClass::UndoFreePilesNotInEntry(Gen* out)
{
    // Reads the counts of the rebuilt table, so it has to run after they were taken from the
    // entry. With 7 tableaus in use, freeing starts at index 7.
    const GenVars& v = out->vars;
    auto beyond = [](GenPile* piles, int total, int used) {
        for (int i = used; i < total; i++) piles[i].FreeAllCards();
    };
    beyond(out->reserves, GEN_MAX_RESERVES, v.num_reserves);
    beyond(out->foundations, GEN_MAX_FOUNDATIONS, v.num_foundations);
    beyond(out->tableaus, GEN_MAX_TABLEAUS, v.num_tableaus);
    beyond(out->fans, GEN_MAX_FANS, v.num_fans);
    beyond(out->cells, GEN_MAX_CELLS, v.num_cells);
    // These two piles are not part of an entry, so whatever they held would not match the rebuilt
    // layout.
    out->deal.cards.FreeAllCards();
    out->selection.cards.FreeAllCards();
}

// Works in a fixed order: copy the live table without its cards, take the entry's pile counts,
// size the piles, empty those not in use, fill in the cards, then check the result. Values that an
// entry does not store come from the live table.
Gen* GenClass::UndoCreateGenFromUndoDetails(int entry, Gen* out)
{
    if (!out) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No gen.");
        return &gen_current;
    }
    // Every pile of the entry's table is set up anew or emptied below, so
    // the live table's cards are not copied.
    GenCopyAs(out, &gen_current, 0, GEN_COPY_NO_CARDS);
    // A bad entry number yields a table without cards instead of a null pointer, so the caller
    // still gets something it can use.
    if (entry < 0 || entry >= undo_count) {
        DebugInfo("Bad undo num %d", entry);
        GenFreeAllCards(out);
        return out;
    }
    GenUndoDetails* d = &undo_list[entry];
    GenVars* v = &out->vars;
    // Set before the piles, because the loops below and UndoFreePilesNotInEntry both run on these
    // counts.
    v->num_foundations = Clamp(d->num_foundations, GEN_MAX_FOUNDATIONS);
    v->num_tableaus = Clamp(d->num_tableaus, GEN_MAX_TABLEAUS);
    v->num_fans = Clamp(d->num_fans, GEN_MAX_FANS);
    v->num_reserves = Clamp(d->num_reserves, GEN_MAX_RESERVES);
    v->num_cells = Clamp(d->num_cells, GEN_MAX_CELLS);
    // Piles get their count and slots before any card is placed, as UndoCopyUndoCardToGenGroupCard
    // rejects an index that does not fit them.
    UndoSetupGenGroupFromUndoGroup(d, &out->deck, &d->deck, GEN_PLACE_DECK);
    UndoSetupGenGroupFromUndoGroup(d, &out->waste, &d->waste, GEN_PLACE_WASTE);
    for (int i = 0; i < v->num_reserves; i++)
        UndoSetupGenGroupFromUndoGroup(d, &out->reserves[i], &d->reserves[i], GEN_PLACE_RESERVE + i);
    for (int i = 0; i < v->num_foundations; i++)
        UndoSetupGenGroupFromUndoGroup(d, &out->foundations[i], &d->foundations[i], GEN_PLACE_FOUNDATION + i);
    for (int i = 0; i < v->num_tableaus; i++)
        UndoSetupGenGroupFromUndoGroup(d, &out->tableaus[i], &d->tableaus[i], GEN_PLACE_TABLEAU + i);
    for (int i = 0; i < v->num_fans; i++)
        UndoSetupGenGroupFromUndoGroup(d, &out->fans[i], &d->fans[i], GEN_PLACE_FAN + i);
    for (int i = 0; i < v->num_cells; i++)
        UndoSetupGenGroupFromUndoGroup(d, &out->cells[i], &d->cells[i], GEN_PLACE_CELL + i);
    UndoFreePilesNotInEntry(out);
    int stored = d->num_cards > GEN_UNDO_MAX_CARDS ? GEN_UNDO_MAX_CARDS : static_cast<int>(d->num_cards);
    for (int i = 0; i < stored; i++) {
        GenUndoCard* u = &d->cards[i];
        // A place outside the known ranges costs only this card; the rest of the layout is still
        // restored.
        CardGroup* pile = PileOfPlace(out, u->place);
        if (!pile) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid group_where %d", u->place);
            continue;
        }
        UndoCopyUndoCardToGenGroupCard(pile, u);
    }
    // Runs after the cards are in, since it looks at their values. It covers whole arrays, so
    // piles the entry does not use are checked as well.
    auto check = [this](CardGroup* p) { UndoCheckGenGroup(p, 1); };
    check(&out->deck);
    check(&out->waste);
    for (auto& p : out->reserves) check(&p);
    for (auto& p : out->foundations) check(&p);
    for (auto& p : out->tableaus) check(&p);
    for (auto& p : out->fans) check(&p);
    for (auto& p : out->cells) check(&p);
    // The deal pile was emptied above, so only its count is checked.
    UndoCheckGenGroup(&out->deal.cards, 0);
    v->game_counter = d->game_counter;
    return out;
}

void GenClass::UndoSetupGenGroupFromUndoGroup(GenUndoDetails*, CardGroup* pile, GenUndoCardGroup* in, int)
{
    pile->num_cards = in->num_cards;
    pile->pos.x = in->x;
    pile->pos.y = in->y;
    pile->pos.z = in->z;
    if (in->capacity >= 1) {
        pile->SetMaxCards(in->capacity);
    } else {
        // With no capacity there are no slots, so the count copied above is overridden with 0.
        pile->FreeAllCards();
        pile->num_cards = 0;
    }
}

void GenClass::UndoCopyUndoCardToGenGroupCard(CardGroup* pile, GenUndoCard* u)
{
    if (!pile || !u || !pile->cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No group or card");
        return;
    }
    int i = u->index;
    // Index 0 is also accepted on an empty pile that has slots, which restores the first-slot
    // record. A pile of 5 otherwise takes indexes 0 to 4.
    if (!((i >= 0 && i < pile->num_cards) || (i == 0 && pile->num_cards == 0 && pile->max_cards > 0))) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid group m_pos [%d, %d]", i, pile->num_cards);
        return;
    }
    Card* c = &pile->cards[i];
    c->suit = static_cast<CardsSuit>(u->suit);
    c->rank = static_cast<CardsRank>(u->rank);
    c->face_up = u->face_up;
    c->pos.x = u->x;
    c->pos.y = u->y;
    c->pos.z = u->z;
    // Both calls come after the stored fields are written, so that what the card is drawn with
    // follows the restored values and not those of the card that used the slot before.
    c->UpdateMatrix();
    c->InitTextureNumber();
}

void GenClass::UndoCheckGenGroup(CardGroup* pile, char check_cards)
{
    if (!pile) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No group");
        return;
    }
    if (pile->num_cards < 0 || pile->num_cards > pile->max_cards) {
        // A bad count is only reported here and not corrected; the cards are then not examined,
        // since the count cannot be used to walk them.
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num cards %d", pile->num_cards);
    } else if (check_cards) {
        for (int i = 0; i < pile->num_cards; i++) {
            Card* c = &pile->cards[i];
            // The cast to a signed type makes the test work on platforms where plain char is
            // unsigned: a stored -1 would otherwise read as 255 and pass.
            if (c->suit < 0 || c->rank < 0 || static_cast<EngInt8>(c->face_up) < 0 || c->pos.z <= -100.0f) {
                DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid card %d", i);
                // One bad card empties the whole pile rather than being removed alone.
                pile->num_cards = 0;
                break;
            }
        }
    }
    if (pile->set_up && pile->owner) pile->UpdateVars(1);
}

// Answers whether a step back is allowed and, through cheat, whether it would take back a move
// that revealed a card. The pointer may be null. A refusal with cheat set to 1 tells the caller
// that only the user's undo mode stands in the way.
char GenClass::CanUndo(char* cheat)
{
    if (cheat) *cheat = 0;
    if (AnimIsOn() || GetPlayHost()->AnimGameOverIsOn() || gen_current.game_over || current_game == m_CLOC)
        return 0;
    // Entry 0 has no layout before it, so undo starts at index 1.
    if (undo_index < 1 || undo_count < 1) return 0;
    int mode = GetPlayHost()->UserUndoMode();
    // The mark is read from the current entry, not the one being returned to, because it describes
    // the move that led to the current layout.
    char is_cheat = undo_list[undo_index].cheat;
    if (mode == 0) return 0;
    // Mode 2 allows any step and only reports the mark; mode 0 allows none, and other values allow
    // just the unmarked ones.
    if (mode == 2) {
        if (cheat) *cheat = is_cheat;
        return 1;
    }
    if (is_cheat) {
        if (cheat) *cheat = 1;
        return 0;
    }
    return 1;
}

// Unlike undo, this does not ask for the user's undo mode or look at the cheat mark: the step only
// returns to a layout already reached.
char GenClass::CanRedo()
{
    if (AnimIsOn() || GetPlayHost()->AnimGameOverIsOn() || gen_current.game_over) return 0;
    // With 5 entries the last index is 4, so redo is possible up to index 3.
    return undo_index < undo_count - 1;
}

// The list index moves only once the table of the new index was rebuilt.
void GenClass::UndoRedo(char undo)
{
    GenVars* v = &gen_current.vars;
    // Read before the table is replaced, since the comparison further down needs the values from
    // before the step.
    int old_rank = v->foundation_rank;
    int old_space = v->deck_space_kind;
    // Happens before the permission test, so highlights go away even when no step is taken.
    ClearAllHighlightedCards();
    char cheat = 0;
    if (undo ? !CanUndo(&cheat) : !CanRedo()) return;
    int target = undo ? undo_index - 1 : undo_index + 1;
    // The table is rebuilt in a copy kept between steps, whose piles keep
    // their slots.
    if (!undo_scratch) undo_scratch.reset(GenMalloc());
    if (!undo_scratch) return;
    UndoCreateGenFromUndoDetails(target, undo_scratch.get());
    // The layout is finished in the scratch before it replaces the live table, so gen_current does
    // not serve as source and target of one rebuild.
    GenCopyAs(&gen_current, undo_scratch.get(), 1, GEN_TAKE_CARDS);  // the scratch is rebuilt before its next use
    UpdateAllTextures();
    undo_index = target;
    v = &gen_current.vars;
    if (undo) {
        // CanUndo lets a marked step through only in mode 2, so this counter grows only there.
        // Redo changes neither counter.
        if (cheat)
            v->undo_cheats++;
        else
            v->undo_others++;
    }
    // The host is told only about values that the step really changed.
    if (v->foundation_rank != old_rank) host->SolSetFoundationRank(v->foundation_rank);
    if (v->deck_space_kind != old_space) host->SolSetDeckCardSpace(static_cast<char>(v->deck_space_kind));
    GamesUpdateDeckCardSpaceForGame(0);
    GetPlayHost()->ScoreCalcCurGameScore();
    GetPlayHost()->InGameActivateUndoButtons();
    // Comes last because which cards can be picked up depends on the table as it now stands.
    CalcPickupableCards();
}
