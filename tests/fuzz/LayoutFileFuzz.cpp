// The per-game layout file, read for a few games (one of them sharing
// another game's lines).
#include "Engine/EngFile.h"
#include "FuzzSupport.h"
#include "Rules/GenClass.h"
#include "Rules/GenHost.h"
#include "tests/support/FakeGenHost.h"
#include "tests/support/FakeGenPlayHost.h"

namespace {

// One object plays both roles: the constructor takes it as the host, SetPlayHost as the play host.
class FuzzHost : public vtest::FakeGenHost, public vtest::FakeGenPlayHost {};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Host and engine are built on the first input and kept, so engine state can carry over from
    // one input to the next.
    static FuzzHost host;
    static GenClass* gen = [] {
        GenClass* g = new GenClass(&host, gen_games_table);
        g->SetPlayHost(&host);
        return g;
    }();
    std::string path = vfuzz::WriteInput(data, size, "LayoutsNormal.dat");
    for (const char* code : {"KLON", "LAVE", "FRCE", "SPTR"}) {
        gen->LoadGameLayout("", 0);
        EngFile file;
        // Opened anew for each code, so that every game's search starts at the top of the input,
        // not where the last one stopped.
        if (!file.OpenForReading(path.c_str(), 1)) continue;
        gen->GameLayoutsReadLinesFromFile(code, &file, 0);
        file.Close();
        for (int i = 0; i < 7; i++) {
            gen->GameLayoutsGetCurGameXVar(i);
            gen->GameLayoutsGetCurGameYVar(i);
        }
    }
    return 0;
}
