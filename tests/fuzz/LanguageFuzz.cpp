// A language file, parsed as the only language and looked up.
#include <cstdio>

#include "Engine/EngLanguages.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vfuzz::WriteInput(data, size, "English.txt");
    if (EngLanguagesInit(vfuzz::Folder().c_str(), nullptr)) {
        int n = EngLanguagesGetNumTokensForCurrentLanguage();
        // The count comes from the input's own file, so the cap of 64 bounds the work: a file of
        // 1000 tokens still gets 64 lookups.
        for (int i = 0; i < n && i < 64; i++) {
            const char* token = EngLanguagesGetTokenAtPos(i);
            EngLanguagesGetTextAtPos(i);
            if (!token) continue;
            int subs = 0;
            EngLanguagesGetTokenNumAndNumSubTextsForToken(token, &subs);
            char out[256];
            EngLanguagesSetStringFromTokenWith3Args(token, "a", "b", "c", out, sizeof(out));
        }
    }
    // Runs after a failed load too, so that every input ends with the same teardown.
    EngLanguagesExit();
    return 0;
}
