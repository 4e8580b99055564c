// Table states: place codes, limits, creating, copying, clearing and
// re-pointing a Gen.
#include <cstring>
#include <new>

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Rules/GenClassInternal.h"

namespace {

// A count is valid when it lies in 0..capacity of its pile.
bool CountBad(const CardGroup& g) { return g.num_cards < 0 || g.num_cards > g.max_cards; }

// The first pile kind (by the order of the checks) whose used piles hold a
// bad count, as its error code, or 0.
int BadPileCode(Gen* g)
{
    // Each row ties a pile array to its used count and to the code CheckOk reports for it. The
    // counts are trusted as loop bounds, so CheckOk calls this only after comparing them with the
    // array sizes.
    struct Kind {
        GenPile* piles;
        int count;
        int code;
    } kinds[] = {
        {g->foundations, g->vars.num_foundations, 6}, {g->cells, g->vars.num_cells, 7},
        {g->tableaus, g->vars.num_tableaus, 8},       {g->fans, g->vars.num_fans, 9},
        {g->reserves, g->vars.num_reserves, 10},
    };
    int code = 0;
    for (const Kind& k : kinds)
        for (int i = 0; i < k.count; i++)
            if (CountBad(k.piles[i])) code = k.code;
    return code;
}

}  // namespace

// Gives null while no host is set. Other methods call through host directly, such as CardGroupCopy
// with reapply and UpdateGenCurrentPointers, so those need a host first.
Cards* GenClass::GetCards() const { return host ? host->GetCards() : nullptr; }

// A place is the base code of a pile kind plus the pile's index, and this strips the index. Only
// piles in use in gen_current match: with 7 tableaus, GEN_PLACE_TABLEAU + 6 gives
// GEN_PLACE_TABLEAU, while + 7 is no tableau. The place of another Gen is therefore still judged
// by the counts of the current table.
int GenClass::GetGroupSetFromPlace(int place)
{
    const GenVars& v = gen_current.vars;
    if (place == GEN_PLACE_DECK || place == GEN_PLACE_WASTE) return place;
    if (place >= GEN_PLACE_FOUNDATION && place < GEN_PLACE_FOUNDATION + v.num_foundations)
        return GEN_PLACE_FOUNDATION;
    if (place >= GEN_PLACE_TABLEAU && place < GEN_PLACE_TABLEAU + v.num_tableaus) return GEN_PLACE_TABLEAU;
    if (place >= GEN_PLACE_FAN && place < GEN_PLACE_FAN + v.num_fans) return GEN_PLACE_FAN;
    if (place >= GEN_PLACE_RESERVE && place < GEN_PLACE_RESERVE + v.num_reserves) return GEN_PLACE_RESERVE;
    if (place >= GEN_PLACE_CELL && place < GEN_PLACE_CELL + v.num_cells) return GEN_PLACE_CELL;
    // 0 is "no place" (nothing selected yet), not a fault.
    if (place != 0) DebugErrorAlt(__PRETTY_FUNCTION__, "Unknown place: %d", place);
    return 0;
}

// GEN_PLACE_FAN + 2 gives 2 while at least three fans are in use, and deck and waste give 0. For
// an unknown place the set is 0, so the place itself comes back as the number; check the set
// before using it.
int GenClass::GetGroupNumFromPlace(int place) { return place - GetGroupSetFromPlace(place); }

// The way back from the two functions above: set and number give the pile inside gen_current, or
// null after a logged error. The pointer refers to the table's own pile, so the caller must not
// free it. The limit is the count in use, not the array size.
CardGroup* GenClass::GetCardGroupFromSetAndNum(int set, int num)
{
    if (num < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid group num: %d", num);
        return nullptr;
    }
    Gen* g = &gen_current;
    // Deck and waste are listed as arrays of one, so num 0 is the only number they accept. Each
    // message is a format string that receives num and needs exactly one %d.
    struct Kind {
        int set;
        GenPile* piles;
        int count;
        const char* message;
    } kinds[] = {
        {GEN_PLACE_FOUNDATION, g->foundations, g->vars.num_foundations, "Bad foundation num %d."},
        {GEN_PLACE_CELL, g->cells, g->vars.num_cells, "Bad cell num %d."},
        {GEN_PLACE_TABLEAU, g->tableaus, g->vars.num_tableaus, "Bad tableau num %d."},
        {GEN_PLACE_FAN, g->fans, g->vars.num_fans, "Bad fan num %d."},
        {GEN_PLACE_RESERVE, g->reserves, g->vars.num_reserves, "Bad reserve num %d."},
        {GEN_PLACE_DECK, &g->deck, 1, "Bad deck group num %d."},
        {GEN_PLACE_WASTE, &g->waste, 1, "Bad waste group num %d."},
    };
    for (const Kind& k : kinds) {
        if (k.set != set) continue;
        if (num >= k.count) {
            DebugErrorAlt(__PRETTY_FUNCTION__, k.message, num);
            return nullptr;
        }
        return &k.piles[num];
    }
    DebugErrorAlt(__PRETTY_FUNCTION__, "Unknown group set: %d", set);
    return nullptr;
}

// Returns 1 for a sound table, or logs one error code and returns 0. Pile counts are compared with
// the array sizes first, because the walk over the piles would otherwise run past the arrays.
char GenClass::CheckOk()
{
    Gen* g = &gen_current;
    const GenVars& v = g->vars;
    int code = 0;
    if (v.num_tableaus > GEN_MAX_TABLEAUS)
        code = 3;
    else if (v.num_cells > GEN_MAX_CELLS)
        code = 2;
    else if (v.num_foundations < 0 || v.num_foundations > GEN_MAX_FOUNDATIONS)
        code = 1;
    if (v.num_fans > GEN_MAX_FANS) code = 4;
    if (v.num_reserves > GEN_MAX_RESERVES) code = 5;
    // The per-pile counts are only walked when the pile counts are sound.
    if (code == 0 && v.num_cells >= 0 && v.num_tableaus >= 0 && v.num_fans >= 0 && v.num_reserves >= 0)
        code = BadPileCode(g);
    // These checks overwrite any earlier code, so the last fault found is the one logged: a bad
    // deck together with a bad selection reports 14, not 11.
    if (CountBad(g->deck)) code = 11;
    if (CountBad(g->waste)) code = 12;
    if (CountBad(g->deal.cards)) code = 13;
    if (CountBad(g->selection.cards)) code = 14;
    if (code) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Error %d", code);
        return 0;
    }
    return 1;
}

// The caller owns the result and hands it back through GenFree. The nothrow form makes a failed
// allocation come back as null, which callers must check.
Gen* GenClass::GenMalloc()
{
    Gen* gen = new (std::nothrow) Gen;
    if (!gen) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory.");
        return nullptr;
    }
    GenFirstTimeInit(gen);
    return gen;
}

// Meant for a Gen from GenMalloc. gen_current was not allocated that way and must not be passed
// here; GenFreeGenInternals empties a Gen without deleting it.
void GenClass::GenFree(Gen* gen)
{
    if (!gen) return;
    GenFreeGenInternals(gen);
    delete gen;
}

void GenClass::GenFirstTimeInit(Gen* gen)
{
    if (!gen) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameter.");
        return;
    }
    Cards* cards = GetCards();
    gen->spare = 0;
    gen->set_up = 0;
    gen->game_over = 0;
    // Zeroed vars also mean zero piles of each counted kind, so place lookups on such a table find
    // only the deck and the waste until a layout sets the counts.
    memset(&gen->vars, 0, sizeof(gen->vars));
    ForEachPile(gen, [cards](CardGroup* g) { g->Reset(cards, 0); });
    memset(gen->deal.places, 0, sizeof(gen->deal.places));
    gen->deal.mode = 0;
    gen->deal.first_to_foundation = 0;
    gen->deal.speed_factor = 0;
    gen->deal.cards.Reset(cards, 0);
    gen->selection.source_place = 0;
    memset(&gen->selection.snapshot, 0, sizeof(gen->selection.snapshot));
    gen->selection.cards.Reset(cards, 0);
}

// Releases what the Gen holds but keeps the Gen itself. Unlike GenFree, it treats null as an
// error.
void GenClass::GenFreeGenInternals(Gen* gen)
{
    if (!gen) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameter.");
        return;
    }
    Cards* cards = GetCards();
    ForEachPile(gen, [](CardGroup* g) { g->Exit(); });
    gen->deal.cards.Exit();
    memset(gen->deal.places, 0, sizeof(gen->deal.places));
    gen->deal.mode = 0;
    gen->deal.first_to_foundation = 0;
    gen->deal.speed_factor = 0;
    gen->deal.cards.Reset(cards, 0);
    gen->selection.cards.Exit();
    gen->selection.source_place = 0;
    memset(&gen->selection.snapshot, 0, sizeof(gen->selection.snapshot));
    gen->selection.cards.Reset(cards, 0);
    gen->spare = 0;
    gen->set_up = 0;
    gen->game_over = 0;
    memset(&gen->vars, 0, sizeof(gen->vars));
}

// Touches only the card groups: vars, deal places and the selection's source place stay as they
// were.
void GenClass::GenFreeAllCards(Gen* gen)
{
    if (!gen) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameter.");
        return;
    }
    ForEachPile(gen, [](CardGroup* g) { g->FreeAllCards(); });
    gen->deal.cards.FreeAllCards();
    gen->selection.cards.FreeAllCards();
}

// Copying a Gen onto itself succeeds at once, and then update_src_first has no effect. Otherwise
// that flag changes src too, since the update empties its unused piles before the copy.
char GenClass::GenCopy(Gen* dst, Gen* src, char update_src_first, char reapply)
{
    if (!dst || !src) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad parameters.");
        return 0;
    }
    if (dst == src) return 1;
    if (update_src_first) GenUpdateAllPointersAndResetUnusedCards(src);
    return GenCopyAs(dst, src, reapply, GEN_COPY_CARDS);
}

// The mode in how decides whether cards are copied, moved out of src or left out, while the plain
// fields are copied in each mode. The result is 1 even if a single pile could not be copied; that
// pile is then left empty.
char GenClass::GenCopyAs(Gen* dst, Gen* src, char reapply, GenCopyCards how)
{
    if (!dst || !src) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad parameters.");
        return 0;
    }
    if (dst == src) return 1;
    // Every field of dst is written below; its piles keep their slots where
    // the capacity stays, so no pile is freed first.
    dst->spare = src->spare;
    dst->set_up = src->set_up;
    dst->game_over = src->game_over;
    // The flag follows the cards; piles that keep their own cards, or give
    // theirs away, hold cards nobody scanned.
    dst->highlights_cleared = how == GEN_COPY_NO_CARDS ? 0 : src->highlights_cleared;
    // Must stay after dst has read the flag, or a take would hand over 0 every time.
    if (how == GEN_TAKE_CARDS) src->highlights_cleared = 0;
    dst->vars = src->vars;
    CardGroupCopy(&dst->deck, &src->deck, reapply, how);
    CardGroupCopy(&dst->waste, &src->waste, reapply, how);
    // The loops run to the array sizes, not to the counts in use, so no old pile of dst survives
    // beyond the new counts.
    for (int i = 0; i < GEN_MAX_RESERVES; i++) CardGroupCopy(&dst->reserves[i], &src->reserves[i], reapply, how);
    for (int i = 0; i < GEN_MAX_FOUNDATIONS; i++)
        CardGroupCopy(&dst->foundations[i], &src->foundations[i], reapply, how);
    for (int i = 0; i < GEN_MAX_TABLEAUS; i++) CardGroupCopy(&dst->tableaus[i], &src->tableaus[i], reapply, how);
    for (int i = 0; i < GEN_MAX_FANS; i++) CardGroupCopy(&dst->fans[i], &src->fans[i], reapply, how);
    for (int i = 0; i < GEN_MAX_CELLS; i++) CardGroupCopy(&dst->cells[i], &src->cells[i], reapply, how);
    SelectionCopy(&dst->selection, &src->selection, reapply, how);
    DealCopy(&dst->deal, &src->deal, reapply, how);
    // The pickupable and droppable lists hold pointers to card slots, which the copy may have
    // replaced, so they are renewed once all piles are in place.
    if (dst == &gen_current) UpdateGenCurrentPointers();
    return 1;
}

// With reapply set, the host also sets up a pile that has just been emptied by a failure.
void GenClass::CardGroupCopy(CardGroup* dst, CardGroup* src, char reapply, GenCopyCards how)
{
    if (!dst || !src) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters.");
        return;
    }
    char ok = how == GEN_TAKE_CARDS      ? dst->TakeFromOtherCardGroup(src)
              : how == GEN_COPY_NO_CARDS ? dst->CopyFromOtherCardGroupButCards(src)
                                         : dst->CopyFromOtherCardGroup(src, 1, 1, 1);
    if (!ok) dst->Exit();  // a damaged source leaves an empty pile
    if (reapply) host->SolSetupCardGroupModelsAndTextures(dst, 0);
}

void GenClass::DealCopy(Deal* dst, Deal* src, char reapply, GenCopyCards how)
{
    if (!dst || !src) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters.");
        return;
    }
    memcpy(dst->places, src->places, sizeof(dst->places));
    dst->mode = src->mode;
    dst->first_to_foundation = src->first_to_foundation;
    dst->speed_factor = src->speed_factor;
    CardGroupCopy(&dst->cards, &src->cards, reapply, how);
}

void GenClass::SelectionCopy(Selection* dst, Selection* src, char reapply, GenCopyCards how)
{
    if (!dst || !src) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters.");
        return;
    }
    dst->source_place = src->source_place;
    dst->snapshot = src->snapshot;
    CardGroupCopy(&dst->cards, &src->cards, reapply, how);
}

// With 5 cards in a pile of capacity 52, from 5 resets slots 5 to 51. A full pile is left alone,
// and a negative from counts as 0.
void GenClass::ResetSlotsFrom(CardGroup* g, int from)
{
    if (!g->cards) return;
    for (int i = from < 0 ? 0 : from; i < g->max_cards; i++) g->cards[i].Reset();
}

void GenClass::GenUpdateAllPointersAndResetUnusedCards(Gen* gen)
{
    if (!gen) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No gen.");
        return;
    }
    // Reserves may be kept beyond num_reserves: with 3 in use and reserves_for_save at 5, reserves
    // 0 to 4 keep their cards and the rest are emptied.
    int saved_reserves = GetNumReservesForSave(gen);
    ForEachPile(gen, [this](CardGroup* g) { host->SolSetupCardGroupModelsAndTextures(g, 0); });
    host->SolSetupCardGroupModelsAndTextures(&gen->deal.cards, 0);
    host->SolSetupCardGroupModelsAndTextures(&gen->selection.cards, 0);
    Cards* cards = GetCards();
    // Piles in use keep their cards; piles beyond the counts are emptied.
    auto tidy = [this, cards](GenPile* piles, int total, int used) {
        for (int i = 0; i < total; i++) {
            if (i < used) {
                ResetSlotsFrom(&piles[i], piles[i].num_cards);
            } else {
                piles[i].Reset(cards, 0);
                ResetSlotsFrom(&piles[i], 0);
            }
        }
    };
    ResetSlotsFrom(&gen->deck, gen->deck.num_cards);
    ResetSlotsFrom(&gen->waste, gen->waste.num_cards);
    tidy(gen->reserves, GEN_MAX_RESERVES, saved_reserves);
    tidy(gen->foundations, GEN_MAX_FOUNDATIONS, gen->vars.num_foundations);
    tidy(gen->tableaus, GEN_MAX_TABLEAUS, gen->vars.num_tableaus);
    tidy(gen->fans, GEN_MAX_FANS, gen->vars.num_fans);
    tidy(gen->cells, GEN_MAX_CELLS, gen->vars.num_cells);
    ResetSlotsFrom(&gen->deal.cards, gen->deal.cards.num_cards);
    ResetSlotsFrom(&gen->selection.cards, gen->selection.cards.num_cards);
}

// Rebuilds each card pointer from its pile and index, which stay valid when a slot array is
// replaced. An entry that no longer fits gets a null card but stays in its list, so the list
// counts do not change and readers must expect null.
void GenClass::UpdateGenCurrentPointers()
{
    struct List {
        GenCardRef* refs;
        int count;
        const char* message;
    } lists[] = {{pickupable, num_pickupable, "PC error [%d]"}, {droppable, num_droppable, "DC error [%d]"}};
    for (const List& l : lists) {
        for (int i = 0; i < l.count; i++) {
            GenCardRef* r = &l.refs[i];
            if (!r->card) continue;
            // The index is tested against the capacity, not num_cards, so a slot past the last
            // card still passes.
            if (r->pile && r->card_index >= 0 && r->card_index < r->pile->max_cards && r->pile->cards) {
                r->card = &r->pile->cards[r->card_index];
            } else {
                DebugErrorAlt(__PRETTY_FUNCTION__, l.message, i);
                r->card = nullptr;
            }
        }
    }
    host->TutPlayUpdatePointersOnGenCurrentChange();
}

// A null gen means gen_current. With 3 reserves in use, reserves_for_save of 5 gives 5, 0 gives 3,
// and 2 logs an error and gives 3. A larger saved count is capped at GEN_MAX_RESERVES so that it
// can bound a loop over the array.
int GenClass::GetNumReservesForSave(const Gen* gen)
{
    if (!gen) gen = &gen_current;
    int for_save = gen->vars.reserves_for_save;
    int count = gen->vars.num_reserves;
    if (for_save > 0 && for_save >= count) return for_save > GEN_MAX_RESERVES ? GEN_MAX_RESERVES : for_save;
    if (for_save > 0) DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error.");
    return count;
}
