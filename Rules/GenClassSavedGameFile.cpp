// The saved-game file: a whole table packed into the compacted card details
// (a fixed header, then one pile record per pile in use) and written behind a
// plain version and size through the encryption layer. Reading checks every
// size and count before anything is allocated or decrypted, and unpacks into
// a scratch table first, so a damaged file never touches the table it was
// meant for.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "Cards/CardsBytes.h"
#include "Engine/EngContainers.h"
#include "Engine/EngDebug.h"
#include "Engine/EngEncryption.h"
#include "Engine/EngFile.h"
#include "Engine/EngFileDamaged.h"
#include "Engine/EngMisc.h"
#include "Rules/GenClassInternal.h"

namespace {

// 6.02f as the file stores it (d7 a3 c0 40).
const float kSavedGameVersion = 6.02f;
// Deck, waste, held cards and the deal's cards sit in the header, so this counts just the piles
// written after it, each kind at its limit.
const EngUInt32 kMaxPileRecords = GEN_MAX_RESERVES + GEN_MAX_FOUNDATIONS + GEN_MAX_TABLEAUS + GEN_MAX_FANS +
                                  GEN_MAX_CELLS;
// The largest unencrypted size the format can have. ReadGenFromSavedGameFile refuses a bigger one
// before it allocates.
const EngUInt32 kMaxCompactSize = GEN_COMPACT_HEADER_SIZE + kMaxPileRecords * GEN_COMPACT_PILE_SIZE;
// The plain part of the file: version, size, then the encryption's counter block.
const EngUInt32 kFileOverhead = 8 + ENG_ENCRYPTION_COUNTER_SIZE;

// DealCompact fields.
enum { DC_PLACES = 0, DC_MODE = 624, DC_FIRST_TO_FOUNDATION = 625, DC_SPEED = 628, DC_CARDS = 632 };
// SelectionCompact fields.
enum { SC_CARDS = 0, SC_SOURCE = 18212, SC_SNAPSHOT = 18216 };

// The pile record comes last in the deal, so moving an offset without adjusting the total stops
// the build here.
static_assert(DC_CARDS + GEN_COMPACT_PILE_SIZE == GEN_DEAL_COMPACT_SIZE, "DealCompact fields");
// The snapshot is stored as raw struct bytes. If its size changes, the file layout changes with
// it, and the build stops here.
static_assert(SC_SNAPSHOT + sizeof(SelectionSnapshot) == GEN_SELECTION_COMPACT_SIZE, "SelectionCompact fields");
// The 8 bytes are version and record count, the 2 are the set_up and game_over flags. GenVars goes
// in as raw bytes, so a new field there changes the format.
static_assert(GEN_COMPACT_HEADER_SIZE == 8 + 2 + sizeof(GenVars) + 2 * GEN_COMPACT_PILE_SIZE + GEN_DEAL_COMPACT_SIZE +
                                             GEN_SELECTION_COMPACT_SIZE,
              "compacted header");

// The header of the compacted details, as read.
struct CompactHeader {
    // The fields are read one by one, never as a single block, so padding inside this struct has
    // no effect on the file.
    float version;
    // The number of pile records after the header. It must equal the sum of the pile counts in
    // vars, or the file is refused.
    EngUInt32 records;
    EngUInt8 set_up;
    EngUInt8 game_over;
    GenVars vars;
    CardGroupCompactOld deck;
    CardGroupCompactOld waste;
    DealCompact deal;
    SelectionCompact selection;
};

// The value passes through a byte buffer, so CardsBytesPutU32 decides the byte order in the file.
// Zero means the value could not be stored, which the caller counts as an error.
char PutU32(EngMemTraverse& t, EngUInt32 v)
{
    EngUInt8 b[4];
    CardsBytesPutU32(b, 0, v);
    return t.Set(b, 4);
}

char PutF32(EngMemTraverse& t, float v)
{
    EngUInt8 b[4];
    CardsBytesPutF32(b, 0, v);
    return t.Set(b, 4);
}

// When the read fails, *v keeps its old value. The caller adds up the failures and gives up before
// using any field.
char GetU32(EngMemTraverse& t, EngUInt32* v)
{
    EngUInt8 b[4];
    if (!t.Get(b, 4)) return 0;
    *v = CardsBytesGetU32(b, 0);
    return 1;
}

char GetF32(EngMemTraverse& t, float* v)
{
    EngUInt8 b[4];
    if (!t.Get(b, 4)) return 0;
    *v = CardsBytesGetF32(b, 0);
    return 1;
}

// Reserves stored for the counts of the vars (the reserves-for-save count
// when it is set, else the reserve count).
EngUInt32 StoredReserves(const GenVars& v)
{
    // With reserves_for_save 0 and num_reserves 7 the result is 7; with reserves_for_save 9 it is
    // 9. A negative num_reserves would become a huge unsigned count, so callers run
    // VarsWithinLimits first.
    return v.reserves_for_save >= 1 ? static_cast<EngUInt32>(v.reserves_for_save)
                                    : static_cast<EngUInt32>(v.num_reserves);
}

// Every count the table will use lies within its limits.
char VarsWithinLimits(const GenVars& v)
{
    // Both ends are allowed: a game without cells passes with 0, and a count equal to its limit
    // passes too.
    auto in = [](EngInt32 n, int max) { return n >= 0 && n <= max; };
    // The deck must be one, two or three packs of 52. That test stands before the last one because
    // total_cards is the upper limit for cards_to_deal: 104 cards allow 0 to 104.
    return in(v.num_foundations, GEN_MAX_FOUNDATIONS) && in(v.num_cells, GEN_MAX_CELLS) &&
           in(v.num_tableaus, GEN_MAX_TABLEAUS) && in(v.num_fans, GEN_MAX_FANS) &&
           in(v.num_reserves, GEN_MAX_RESERVES) && in(v.reserves_for_save, GEN_MAX_RESERVES) &&
           (v.total_cards == 52 || v.total_cards == 104 || v.total_cards == 156) &&
           in(v.cards_to_deal, v.total_cards);
}

// A pile's record with the slots past its cards cleared: what lies there
// is left over from earlier moves and is never read back.
char FillPileRecord(const CardGroup& pile, CardGroupCompactOld* out)
{
    // On failure the record is not cleared and must not be stored.
    if (!pile.FillCompactCardGroupOld(out)) return 0;
    // A negative count is treated as an empty pile, so the offset below cannot point in front of
    // the card slots.
    const int used = pile.num_cards < 0 ? 0 : pile.num_cards;
    // A pile of 13 keeps slots 0 to 12 and has everything from slot 13 on zeroed; a full pile
    // skips this. Callers reuse one buffer for pile after pile, so cards of a longer pile cannot
    // show up behind a shorter one.
    if (used < CARD_GROUP_COMPACT_MAX_CARDS)
        memset(out->bytes + CARD_GROUP_COMPACT_HEADER + used * CARD_COMPACT_SIZE, 0,
               (CARD_GROUP_COMPACT_MAX_CARDS - used) * CARD_COMPACT_SIZE);
    return 1;
}

}  // namespace

// Zero is the failure result and cannot be a real size, since the header is always included. With
// 4 foundations, 7 tableaus and nothing else there are 11 records, giving the header plus 11 pile
// sizes.
EngUInt32 GenClass::CalcSizeofGenCompactFromVars(const GenVars* vars)
{
    if (!vars) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parameters error.");
        return 0;
    }
    // The limits are checked before the sum, so a negative or oversized count cannot lead to a
    // buffer of the wrong size.
    if (!VarsWithinLimits(*vars)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Problem in data.");
        return 0;
    }
    EngUInt32 records = StoredReserves(*vars) + vars->num_foundations + vars->num_tableaus + vars->num_fans +
                        vars->num_cells;
    return GEN_COMPACT_HEADER_SIZE + records * GEN_COMPACT_PILE_SIZE;
}

// Each field goes to its DC_ offset, so the stored form does not depend on how Deal is laid out in
// memory. The places fill bytes 0 to 623, four bytes each: place 10 starts at byte 40.
char GenClass::FillDealCompactFromDeal(Deal* deal, DealCompact* out)
{
    if (!deal || !out) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parameters error.");
        return 0;
    }
    EngUInt8* b = out->bytes;
    // Bytes 626 and 627 lie between first_to_foundation and speed_factor and belong to no field.
    // Clearing the record first keeps stray memory out of the file.
    memset(b, 0, sizeof(out->bytes));
    for (int i = 0; i < GEN_MAX_CARDS; i++) CardsBytesPutI32(b, DC_PLACES + 4 * i, deal->places[i]);
    CardsBytesPutU8(b, DC_MODE, deal->mode);
    CardsBytesPutU8(b, DC_FIRST_TO_FOUNDATION, deal->first_to_foundation);
    CardsBytesPutF32(b, DC_SPEED, deal->speed_factor);
    return FillPileRecord(deal->cards, reinterpret_cast<CardGroupCompactOld*>(b + DC_CARDS));
}

// The cards are unpacked first because that step can fail; the plain fields change after it has
// succeeded. The cards may be partly changed on failure, which is why the loader passes its
// scratch table.
char GenClass::FillDealFromDealCompact(Deal* deal, const DealCompact* in)
{
    if (!deal || !in) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parameters error.");
        return 0;
    }
    const EngUInt8* b = in->bytes;
    if (!deal->cards.SetupFromCompactCardGroupOld(GetCards(),
                                                  reinterpret_cast<const CardGroupCompactOld*>(b + DC_CARDS)))
        return 0;
    for (int i = 0; i < GEN_MAX_CARDS; i++) deal->places[i] = CardsBytesGetI32(b, DC_PLACES + 4 * i);
    deal->mode = CardsBytesGetU8(b, DC_MODE);
    deal->first_to_foundation = CardsBytesGetU8(b, DC_FIRST_TO_FOUNDATION);
    deal->speed_factor = CardsBytesGetF32(b, DC_SPEED);
    return 1;
}

// The counterpart of FillSelectionFromSelectionCompact: held cards at the front, then the place
// they came from, then the snapshot.
char GenClass::FillSelectionCompactFromSelection(Selection* sel, SelectionCompact* out)
{
    if (!sel || !out) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parameters error.");
        return 0;
    }
    EngUInt8* b = out->bytes;
    memset(b, 0, sizeof(out->bytes));
    CardsBytesPutI32(b, SC_SOURCE, sel->source_place);
    // The snapshot is copied in its memory layout. The assertion at the top checks its size alone,
    // so swapping two fields of equal size would still build but change the meaning of existing
    // files.
    memcpy(b + SC_SNAPSHOT, &sel->snapshot, sizeof(sel->snapshot));
    return FillPileRecord(sel->cards, reinterpret_cast<CardGroupCompactOld*>(b + SC_CARDS));
}

char GenClass::FillSelectionFromSelectionCompact(Selection* sel, const SelectionCompact* in)
{
    if (!sel || !in) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parameters error.");
        return 0;
    }
    const EngUInt8* b = in->bytes;
    // The snapshot is copied to a local and its count checked before sel is touched. The copy also
    // avoids reading the struct in place from a byte buffer that may not be aligned for it.
    SelectionSnapshot snap;
    memcpy(&snap, b + SC_SNAPSHOT, sizeof(snap));
    if (snap.num_cards < 0 || snap.num_cards > GEN_MAX_CARDS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Problem in data.");
        return 0;
    }
    if (!sel->cards.SetupFromCompactCardGroupOld(GetCards(),
                                                 reinterpret_cast<const CardGroupCompactOld*>(b + SC_CARDS)))
        return 0;
    sel->source_place = CardsBytesGetI32(b, SC_SOURCE);
    sel->snapshot = snap;
    return 1;
}

// Pointer and size are reset together, so a null pointer goes with size 0. Calling this with
// nothing held is reported as an error, hence the test that callers make first.
void GenClass::FreeCompactedCardDetails()
{
    if (!compact_details) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No details exist.");
        return;
    }
    free(compact_details);
    compact_details = nullptr;
    compact_details_size = 0;
}

// The buffer pointer is dropped without being freed, so this belongs before the first save or
// load. Called while details are held, it would leak them.
void GenClass::SaveInitVars()
{
    saving = 0;
    compact_details = nullptr;
    compact_details_size = 0;
    saved_game_path[0] = 0;
}

void GenClass::SaveExit()
{
    if (compact_details) FreeCompactedCardDetails();
}

// On success the packed table stays in compact_details and the caller has to free it. On failure
// nothing is left allocated.
char GenClass::FillCompactedCardDetailsFromGen(Gen* gen, EngUInt32* size_out)
{
    if (!gen) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parameters error.");
        return 0;
    }
    // There is one buffer per GenClass object, so details left from an earlier call are released,
    // with a warning, before the pointer is overwritten.
    if (compact_details) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Warning: Already exists.");
        FreeCompactedCardDetails();
    }
    EngUInt32 n = CalcSizeofGenCompactFromVars(&gen->vars);
    // The size is handed out before the packing is known to work, so a caller must go by the
    // return value and not by a nonzero size.
    if (size_out) *size_out = n;
    if (!n) return 0;
    compact_details = static_cast<EngUInt8*>(calloc(1, n));
    if (!compact_details) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory.");
        return 0;
    }
    compact_details_size = n;
    const GenVars& v = gen->vars;
    // The buffer was sized with StoredReserves, so this count has to agree with it. The checks on
    // the traverse below report a difference.
    const int reserves = GetNumReservesForSave(gen);
    EngMemTraverse t(n, compact_details);
    int errors = 0;
    // The header holds four whole pile records and the selection alone takes over 18,000 bytes, so
    // it is kept on the heap.
    std::unique_ptr<CompactHeader> h(new CompactHeader());
    EngUInt32 records = reserves + v.num_foundations + v.num_tableaus + v.num_fans + v.num_cells;
    // The order of these calls is the file format, and FillGenFromCompactedCardDetails reads in
    // the same order. Each failed step adds one to errors, so a single test after the last step
    // covers them all.
    errors += !PutF32(t, kSavedGameVersion);
    errors += !PutU32(t, records);
    errors += !t.Set(&gen->set_up, 1);
    errors += !t.Set(&gen->game_over, 1);
    errors += !t.Set(&gen->vars, sizeof(GenVars));
    errors += !FillPileRecord(gen->deck, &h->deck);
    errors += !t.Set(&h->deck, sizeof(h->deck));
    errors += !FillPileRecord(gen->waste, &h->waste);
    errors += !t.Set(&h->waste, sizeof(h->waste));
    errors += !FillDealCompactFromDeal(&gen->deal, &h->deal);
    errors += !t.Set(&h->deal, sizeof(h->deal));
    errors += !FillSelectionCompactFromSelection(&gen->selection, &h->selection);
    errors += !t.Set(&h->selection, sizeof(h->selection));
    if (errors) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Filling header caused %d errors", errors);
        FreeCompactedCardDetails();
        return 0;
    }
    // This catches a header field added or dropped without a matching change to
    // GEN_COMPACT_HEADER_SIZE, which the reader also relies on.
    if (t.GetPosition() != GEN_COMPACT_HEADER_SIZE) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Header size mismatch (%lu != %lu)", t.GetPosition(),
                      static_cast<unsigned long>(GEN_COMPACT_HEADER_SIZE));
        FreeCompactedCardDetails();
        return 0;
    }
    // h->deck serves as the buffer for every pile here. The real deck has already been copied into
    // the details, so this must not run before the header is written.
    auto put_piles = [&](GenPile* piles, int count) {
        for (int i = 0; i < count; i++) {
            if (!FillPileRecord(piles[i], &h->deck) || !t.Set(&h->deck, sizeof(h->deck))) errors++;
        }
    };
    // The records carry no label saying which pile they are. Their order alone tells them apart,
    // and get_piles has to follow the same one.
    put_piles(gen->reserves, reserves);
    put_piles(gen->foundations, v.num_foundations);
    put_piles(gen->tableaus, v.num_tableaus);
    put_piles(gen->fans, v.num_fans);
    put_piles(gen->cells, v.num_cells);
    if (errors) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Filling groups caused %d errors", errors);
        FreeCompactedCardDetails();
        return 0;
    }
    // The details must be filled to the last byte; a shortfall means the size calculation and the
    // piles written disagree.
    if (!t.Finished()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Size mismatch (%lu != %lu)", t.GetPosition(),
                      static_cast<unsigned long>(n));
        FreeCompactedCardDetails();
        return 0;
    }
    return 1;
}

// The header is read and checked first, then the piles are unpacked and their cards counted, and
// GenCopy to gen comes last. Any failure before that returns 0 with gen unchanged.
char GenClass::FillGenFromCompactedCardDetails(Gen* gen, char free_afterwards)
{
    // The guard frees the details on every return path when free_afterwards is set. Being declared
    // first it is destroyed last, after everything that reads from the buffer.
    struct FreeGuard {
        GenClass* g;
        char on;
        ~FreeGuard()
        {
            if (on && g->compact_details) g->FreeCompactedCardDetails();
        }
    } guard{this, free_afterwards};
    if (!compact_details || !compact_details_size) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No details exist.");
        return 0;
    }
    if (!gen) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parameters error.");
        return 0;
    }
    const EngUInt32 n = compact_details_size;
    // The nothrow form gives null when memory runs out, so the load can fail with 0 instead of an
    // exception.
    std::unique_ptr<CompactHeader> h(new (std::nothrow) CompactHeader());
    if (!h) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory.");
        return 0;
    }
    EngMemTraverse t(n, compact_details);
    int errors = 0;
    errors += !GetF32(t, &h->version);
    errors += !GetU32(t, &h->records);
    errors += !t.Get(&h->set_up, 1);
    errors += !t.Get(&h->game_over, 1);
    errors += !t.Get(&h->vars, sizeof(GenVars));
    errors += !t.Get(&h->deck, sizeof(h->deck));
    errors += !t.Get(&h->waste, sizeof(h->waste));
    errors += !t.Get(&h->deal, sizeof(h->deal));
    errors += !t.Get(&h->selection, sizeof(h->selection));
    if (errors) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Filling header caused %d errors", errors);
        return 0;
    }
    if (t.GetPosition() != GEN_COMPACT_HEADER_SIZE) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Header size mismatch (%lu != %lu)", t.GetPosition(),
                      static_cast<unsigned long>(GEN_COMPACT_HEADER_SIZE));
        return 0;
    }
    if (!EngMiscFloatsAreNearlyEqual(h->version, kSavedGameVersion)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad version %.2f (not %.2f)", h->version, kSavedGameVersion);
        return 0;
    }
    const GenVars& v = h->vars;
    // The order matters: once the limits hold, the sums and the product below stay small and
    // cannot wrap. A save count of 3 with 5 reserves in play is refused, as two piles would have
    // no record. The stored record count and the buffer size must then both match the counts
    // exactly.
    if (!VarsWithinLimits(v) || StoredReserves(v) < static_cast<EngUInt32>(v.num_reserves) ||
        h->records != StoredReserves(v) + v.num_foundations + v.num_tableaus + v.num_fans + v.num_cells ||
        n != GEN_COMPACT_HEADER_SIZE + h->records * GEN_COMPACT_PILE_SIZE) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Problem in data.");
        return 0;
    }

    // Everything is rebuilt in a scratch table; the target changes only when
    // the whole file unpacked.
    std::unique_ptr<Gen, std::function<void(Gen*)>> scratch(GenMalloc(), [this](Gen* g) { GenFree(g); });
    // From here on each return hands the scratch table to GenFree through the deleter, which does
    // not run for a null pointer.
    if (!scratch) return 0;
    Gen* s = scratch.get();
    Cards* cards = GetCards();
    s->set_up = h->set_up;
    s->game_over = h->game_over;
    // The vars go in before the piles, because GetNumReservesForSave is asked about this table
    // further down.
    s->vars = v;
    // The deck has to be unpacked before get_piles runs, since get_piles overwrites h->deck with
    // each record it reads.
    errors += !s->deck.SetupFromCompactCardGroupOld(cards, &h->deck);
    errors += !s->waste.SetupFromCompactCardGroupOld(cards, &h->waste);
    errors += !FillDealFromDealCompact(&s->deal, &h->deal);
    errors += !FillSelectionFromSelectionCompact(&s->selection, &h->selection);
    auto get_piles = [&](GenPile* piles, int count) {
        for (int i = 0; i < count; i++) {
            // If the read fails, the unpacking is skipped, so the previous pile's record is not
            // used a second time.
            if (!t.Get(&h->deck, sizeof(h->deck)) || !piles[i].SetupFromCompactCardGroupOld(cards, &h->deck))
                errors++;
        }
    };
    get_piles(s->reserves, GetNumReservesForSave(s));
    get_piles(s->foundations, v.num_foundations);
    get_piles(s->tableaus, v.num_tableaus);
    get_piles(s->fans, v.num_fans);
    get_piles(s->cells, v.num_cells);
    if (errors) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "%d errors", errors);
        return 0;
    }
    if (!t.Finished()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Size mismatch (%lu != %lu)", t.GetPosition(),
                      static_cast<unsigned long>(n));
        return 0;
    }
    // The piles hold no more cards than the game has (Memory's grids lay
    // out fewer and leave the rest of the deck out).
    int total = s->deck.num_cards + s->waste.num_cards + s->deal.cards.num_cards + s->selection.cards.num_cards;
    for (int i = 0; i < GetNumReservesForSave(s); i++) total += s->reserves[i].num_cards;
    for (int i = 0; i < v.num_foundations; i++) total += s->foundations[i].num_cards;
    for (int i = 0; i < v.num_tableaus; i++) total += s->tableaus[i].num_cards;
    for (int i = 0; i < v.num_fans; i++) total += s->fans[i].num_cards;
    for (int i = 0; i < v.num_cells; i++) total += s->cells[i].num_cards;
    // Held cards and the deal's own cards are in the total. In a 52-card game 53 cards are
    // refused, while 40 pass.
    if (total > v.total_cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Problem in data.");
        return 0;
    }
    // The one place where gen is written, and its result is the result of the load.
    return GenCopy(gen, s, 0, 0);
}

char GenClass::WriteGenToSavedGameFile(const char* path, Gen* gen)
{
    if (!gen) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No genp");
        return 0;
    }
    if (!path || !*path) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No filename.");
        return 0;
    }
    // Saving writes to the caller's table: the version bytes are placed in gen->spare before the
    // table is packed.
    CardsBytesPutF32(reinterpret_cast<EngUInt8*>(&gen->spare), 0, kSavedGameVersion);
    EngUInt32 n = 0;
    if (!FillCompactedCardDetailsFromGen(gen, &n)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid data to write.");
        return 0;
    }
    // The table is packed before the file is opened, so one that cannot be packed never gets as
    // far as the disk.
    EngFile file;
    if (!file.OpenForWriting(path, 0)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create file <%s>", path);
        FreeCompactedCardDetails();
        return 0;
    }
    EngUInt8 head[8];
    // Both values stay unencrypted so the reader can check them before decrypting. The size is
    // that of the packed details; the finished file is kFileOverhead bytes longer.
    CardsBytesPutF32(head, 0, kSavedGameVersion);
    CardsBytesPutU32(head, 4, n);
    const char* problem = nullptr;
    if (!file.Write(head, 4))
        problem = "Problem writing version to file <%s>";
    else if (!file.Write(head + 4, 4))
        problem = "Problem writing size to file <%s>";
    else if (!EngEncryptionEncryptAndWriteToOpenFile(&file, compact_details, n))
        problem = "Problem writing game to file <%s>";
    // The details are finished with whether or not the writes worked, so one call here serves both
    // outcomes.
    FreeCompactedCardDetails();
    if (problem) {
        DebugErrorAlt(__PRETTY_FUNCTION__, problem, path);
        file.Discard();
        return 0;
    }
    // Success depends on Close as well, since a write error may not show until then.
    if (!file.Close()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Problem writing game to file <%s>", path);
        return 0;
    }
    return 1;
}

// With gen null only the name, version and sizes are checked. The reason for a failure is left in
// saved_game_fault for SetAsideSavedGameIfFaulty.
char GenClass::ReadGenFromSavedGameFile(const char* path, Gen* gen, char report_missing)
{
    // Minus one means the file itself is not to blame; it stays so for an empty path, a missing
    // file or a failed allocation.
    saved_game_fault = -1;
    if (!path || !*path) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No filename.");
        return 0;
    }
    if (!EngFileExists(path)) {
        if (report_missing) DebugErrorAlt(__PRETTY_FUNCTION__, "File does not exist [%s].", path);
        return 0;
    }
    EngFile file;
    if (!file.OpenForReading(path, 0)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not open file [%s].", path);
        return SavedGameFileFault(ENG_FILE_FAULT_UNREADABLE);
    }
    const EngUInt32 file_size = file.GetSize();
    EngUInt8 head[8];
    // A file shorter than its plain header is told apart from one that has the bytes but cannot be
    // read, because the two are recorded as different faults.
    if (file_size < 8) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not read version and size [%s].", path);
        return SavedGameFileFault(ENG_FILE_FAULT_CUT_SHORT);
    }
    if (!file.Read(head, 8, 0)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not read version and size [%s].", path);
        return SavedGameFileFault(ENG_FILE_FAULT_UNREADABLE);
    }
    float version = CardsBytesGetF32(head, 0);
    if (!EngMiscFloatsAreNearlyEqual(version, kSavedGameVersion)) {
        if (version >= kSavedGameVersion)
            DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid version %.2f in file [%s]", version, path);
        else
            DebugErrorAlt(__PRETTY_FUNCTION__, "Old version %.2f in file [%s]", version, path);
        return SavedGameFileFault(ENG_FILE_FAULT_DAMAGED);
    }
    EngUInt32 n = CardsBytesGetU32(head, 4);
    // The size decides an allocation: it must fit the format and the file.
    if (n <= GEN_COMPACT_HEADER_SIZE || n > kMaxCompactSize || (n - GEN_COMPACT_HEADER_SIZE) % GEN_COMPACT_PILE_SIZE ||
        file_size != n + kFileOverhead) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad size (%ld) in file <%s>", static_cast<long>(n), path);
        // A size that fits the format in a file that is too short means the end is missing. If the
        // size is impossible, such as the header plus 5 bytes, or the file is too long, it counts
        // as damaged.
        const char plausible = n > GEN_COMPACT_HEADER_SIZE && n <= kMaxCompactSize &&
                               (n - GEN_COMPACT_HEADER_SIZE) % GEN_COMPACT_PILE_SIZE == 0;
        return SavedGameFileFault(plausible && file_size < n + kFileOverhead ? ENG_FILE_FAULT_CUT_SHORT
                                                                              : ENG_FILE_FAULT_DAMAGED);
    }
    // A return of 1 here says nothing about the encrypted part, which has not been read.
    if (!gen) return 1;
    if (compact_details) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Warning: Compacted card details already exist.");
        FreeCompactedCardDetails();
    }
    compact_details = static_cast<EngUInt8*>(calloc(1, n));
    if (!compact_details) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory.");
        return 0;
    }
    compact_details_size = n;
    char ok = EngEncryptionReadFromOpenFileAndDecrypt(&file, compact_details, n);
    if (!ok) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load saved game [%s]", path);
        saved_game_fault = ENG_FILE_FAULT_UNREADABLE;
    }
    // The details are freed just below for both outcomes, so the flag is 0. With 1 they would be
    // gone already and that call would report an error.
    if (ok && !FillGenFromCompactedCardDetails(gen, 0)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid data in saved game [%s]", path);
        saved_game_fault = ENG_FILE_FAULT_DAMAGED;
        ok = 0;
    }
    FreeCompactedCardDetails();
    return ok;
}

// Returning 0 lets the reader record the fault and fail in one statement.
char GenClass::SavedGameFileFault(EngFileFault fault)
{
    saved_game_fault = fault;
    return 0;
}

// A quick look at the first four bytes, without reports and without checking the size. The
// comparison is exact, which suits a version written from the same constant.
char GenClass::IsCompactedCardDetailsFileOK(const char* path)
{
    if (!path || !*path) return 0;
    EngFile file;
    if (!EngFileExists(path) || !file.OpenForReading(path, 0)) return 0;
    EngUInt8 b[4];
    if (file.FRead(b, 4) != 4) return 0;
    return CardsBytesGetF32(b, 0) == kSavedGameVersion;
}
