// Saved games and table snapshots. The input is the front of the plain
// compacted details; the rest of the length its own pile count asks for is
// zero. It is read as a saved-game file (encrypted behind the plain version
// and size), and the input itself is read as a whole file too.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Cards/CardsBytes.h"
#include "CardsFuzzSupport.h"
#include "Engine/EngEncryption.h"
#include "Engine/EngString.h"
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
    static GenClass* gen = new GenClass(&host);
    gen->SetPlayHost(&host);
    return gen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static char ready = EngEncryptionInit("fuzzing key");
    (void)ready;
    GenClass* gen = Engine();
    const size_t header = GEN_COMPACT_HEADER_SIZE, pile = GEN_COMPACT_PILE_SIZE;
    EngUInt32 records = size >= 8 ? CardsBytesGetU32(data, 4) : 0;
    if (records > 167) records = 167;
    std::vector<EngUInt8> plain(header + records * pile, 0);
    std::memcpy(plain.data(), data, size < plain.size() ? size : plain.size());

    EngUInt8 head[8];
    CardsBytesPutF32(head, 0, 6.02f);
    CardsBytesPutU32(head, 4, (EngUInt32)plain.size());
    void* blob = EngEncryptionEncrypt(plain.data(), (unsigned)plain.size());
    if (blob) {
        std::string file(reinterpret_cast<char*>(head), 8);
        file.append(static_cast<char*>(blob), plain.size() + ENG_ENCRYPTION_COUNTER_SIZE);
        EngFree(blob, 1, nullptr);
        std::string path = vfuzz::WriteInput(reinterpret_cast<const uint8_t*>(file.data()), file.size(), "game.vmy");
        gen->ReadGenFromSavedGameFile(path.c_str(), &gen->gen_read, 0);
    }
    std::string raw = vfuzz::WriteInput(data, size, "raw.vmy");
    gen->ReadGenFromSavedGameFile(raw.c_str(), nullptr, 0);
    gen->ReadGenFromSavedGameFile(raw.c_str(), &gen->gen_read, 0);
    GenClass::IsCompactedCardDetailsFileOK(raw.c_str());
    return 0;
}
