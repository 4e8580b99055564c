// The cache of a world best-score table ("Scores_<program>_<set>_<range>.sco"
// in the Scores folder) as the scores screen reads it before asking the
// maker's server, with the wall clock fixed; every entry it gives is read.
#include <cstdlib>
#include <cstring>
#include <string>

#include "Engine/EngProgram.h"
#include "FuzzClock.h"
#include "FuzzSupport.h"
#include "Online/ScoresMain.h"

namespace {

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScoresMain* table = [] {
        vfuzz::Setup();
        vfuzz::FixTheDay();
        // As the game's world table: version 600, 100 entries, an hour.
        ScoresMain* t = new ScoresMain(SCORES_PROGRAM_GAME, 600, 100, 625079, SCORES_RANGE_ALL, nullptr, 0, 60);
        t->UpdateIfNeeded();  // the first call only sets the time of the first look
        return t;
    }();
    vfuzz::WriteFile(table->GetCacheFilename(), data, size);
    table->ClearAllScores();
    // Past the next update of any cache read before: the file is read again.
    eng_main_current_time += 1e6;
    table->UpdateIfNeeded();
    const EngInt32 n = table->GetNumScores();
    if (n < 0 || n > 100) abort();
    ScoresScore* list = table->GetScoresList(0);
    for (EngInt32 i = 0; i < n; i++) {
        ScoresScore* e = table->GetScore(i);
        if (!e || !list || strnlen(e->name, sizeof(e->name)) >= sizeof(e->name)) abort();
    }
    return 0;
}
