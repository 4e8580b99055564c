// Saved games and table snapshots. The compacted details are unpacked as
// the saved-game reader unpacks them once decrypted, with no file and no
// encryption in between: the input is their head (version, record count,
// flags and the game's variables), then for each card group in file order
// (deck, waste, deal, selection, then one record per pile) a two-byte
// little-endian length and that many bytes for the front of the group; the
// rest of every group is zero. There are as many pile records as the input
// gives groups for, up to the count the head asks for (a count the groups
// do not reach is refused as a size mismatch, as a short file would be). The
// input itself is also read as a whole saved-game file, which checks the
// file's framing.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Cards/CardsBytes.h"
#include "CardsFuzzSupport.h"
#include "FuzzSupport.h"
#include "Rules/GenClass.h"
#include "tests/support/FakeGenHost.h"
#include "tests/support/FakeGenPlayHost.h"

namespace {

class FuzzHost : public vtest::FakeGenHost, public vtest::FakeGenPlayHost {
public:
    Cards* GetCards() override { return vfuzz::FuzzCards(); }
};

GenClass* Engine() {
    static FuzzHost host;
    static GenClass* gen = new GenClass(&host, gen_games_table);
    gen->SetPlayHost(&host);
    return gen;
}

const size_t kHead = GEN_COMPACT_HEADER_SIZE - 2 * GEN_COMPACT_PILE_SIZE - GEN_DEAL_COMPACT_SIZE -
                     GEN_SELECTION_COMPACT_SIZE;
const size_t kHeaderGroups[] = {GEN_COMPACT_PILE_SIZE, GEN_COMPACT_PILE_SIZE, GEN_DEAL_COMPACT_SIZE,
                                GEN_SELECTION_COMPACT_SIZE};
// More pile records than any layout has: the reader refuses the count.
const EngUInt32 kMostRecords = 200;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vfuzz::InitEncryption();
    GenClass* gen = Engine();
    const EngUInt32 asked = size >= 8 ? CardsBytesGetU32(data, 4) : 0;
    // The groups the input gives: their lengths' positions.
    std::vector<size_t> groups;
    for (size_t in = kHead; in + 2 <= size && groups.size() < 4 + (size_t)asked && groups.size() < 4 + kMostRecords;) {
        groups.push_back(in);
        in += 2 + ((size_t)data[in] | (size_t)data[in + 1] << 8);
    }
    const size_t records = groups.size() > 4 ? groups.size() - 4 : 0;
    const size_t total = GEN_COMPACT_HEADER_SIZE + records * GEN_COMPACT_PILE_SIZE;
    EngUInt8* details = static_cast<EngUInt8*>(calloc(1, total));
    if (!details) abort();
    memcpy(details, data, size < kHead ? size : kHead);
    size_t at = kHead;
    for (size_t g = 0; g < groups.size(); g++) {
        const size_t room = g < 4 ? kHeaderGroups[g] : static_cast<size_t>(GEN_COMPACT_PILE_SIZE);
        const size_t from = groups[g] + 2;
        size_t n = (size_t)data[groups[g]] | (size_t)data[groups[g] + 1] << 8;
        if (n > room) n = room;
        if (n > size - from) n = size - from;
        memcpy(details + at, data + from, n);
        at += room;
    }
    gen->compact_details = details;
    gen->compact_details_size = (EngUInt32)total;
    gen->FillGenFromCompactedCardDetails(&gen->gen_read, 1);
    if (gen->compact_details) abort();  // freed as asked

    std::string raw = vfuzz::WriteInput(data, size, "raw.vmy");
    gen->ReadGenFromSavedGameFile(raw.c_str(), nullptr, 0);
    gen->ReadGenFromSavedGameFile(raw.c_str(), &gen->gen_read, 0);
    GenClass::IsCompactedCardDetailsFileOK(raw.c_str());
    return 0;
}
