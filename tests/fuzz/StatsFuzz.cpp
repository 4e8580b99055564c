// The player's statistics file (".sta") as the statistics screen and the
// filing of a game read it. The input is the plain header followed by plain
// records, each written encrypted as the game writes them; the input itself
// is then read as a raw file.
#include <cstdlib>
#include <string>

#include "Game/Stats.h"
#include "FuzzClock.h"
#include "HubFuzzSupport.h"

namespace {

// A fixed today: records are counted back from it.

void ReadAll(Stats* stats) {
    stats->CheckFileOk();
    const int last = stats->GetPrevDaysStatsForCurGame();
    int played, won;
    unsigned time;
    stats->GetGameStats(0, last, &played, &won);
    stats->GetGameStatsForAPreviousDay(0, last, &played, &won, &time);
    int year, month, day;
    stats->GetNumberOfDaysSinceStartForCurGame(&year, &month, &day);
    stats->ResetThisGame();
    stats->Exit();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Game* game = vfuzz::Hub();
    vfuzz::FixTheDay();
    Stats* stats = game->GetStats();
    char path[STATS_PATH_SIZE];
    if (!stats->GetFilename(path, 1, 0)) abort();
    const std::string blocks = vfuzz::EncryptedBlocks(data, size, STATS_HEADER_SIZE, STATS_RECORD_SIZE, 200);
    vfuzz::WriteFile(path, blocks.data(), blocks.size());
    ReadAll(stats);
    vfuzz::WriteFile(path, data, size);
    ReadAll(stats);
    return 0;
}
