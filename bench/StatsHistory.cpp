// A player's statistics with a long history: 36,500 records of one
// solitaire, one a day for a hundred years. Loading the days for the
// statistics screen, and filing one more game (the whole file is written
// again through its temporary file). Runs in a temporary HOME.
#include <benchmark/benchmark.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "Engine/EngEncryption.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "Engine/EngString.h"
#include "Game/Game.h"
#include "Game/GameDate.h"
#include "Game/Stats.h"
#include "Game/UserClass.h"
#include "Rules/GenClass.h"
#include "bench/BenchReport.h"
#include "bench/BenchWindow.h"
#include "tests/support/ProgramStart.h"

namespace {

const int kRecords = 36500;

struct History {
    Game* game = nullptr;
    std::string file;
};

std::string Block(const void* plain, unsigned n) {
    void* blob = EngEncryptionEncrypt(plain, n);
    std::string bytes(static_cast<const char*>(blob), n + ENG_ENCRYPTION_COUNTER_SIZE);
    EngFree(blob, 1, nullptr);
    return bytes;
}

// The player "Bench" with one record a day up to today.
History& Setup() {
    static History h;
    if (h.game) return h;
    // The game started on its window as the program starts it, in a
    // temporary HOME, and a player made as the new player's screen makes one.
    static char home[32];
    const char* error = nullptr;
    unsetenv("XDG_DATA_HOME");
    if (!vbench::OpenGameWindow(home, &error)) {
        fprintf(stderr, "%s\n", error);
        abort();
    }
    h.game = new Game(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
    if (!vtest::StartAsTheProgram(h.game, true) || !vtest::ArriveAsNewPlayer(h.game, "Bench", "France")) abort();
    char path[STATS_PATH_SIZE];
    h.file = h.game->GetStats()->GetFilename(path, 1, 0);

    EngUInt8 header[STATS_HEADER_SIZE] = {};
    const float version = STATS_FILE_VERSION;
    memcpy(header, &version, 4);
    std::string bytes = Block(header, STATS_HEADER_SIZE);
    EngMiscDate day;
    GameGetTodaysDate(&day);
    StatsRecord r = {};
    snprintf(r.key, sizeof(r.key), "_%s_", h.game->GetGen()->GamesGetCurrentGameFilenameSameForAll());
    for (int i = 0; i < kRecords; i++) {
        r.year = (EngInt32)day.year;
        r.month = day.month;
        r.day = day.day;
        r.won = i % 3 == 0;
        r.time = 6000 + i % 100;
        EngUInt8 plain[STATS_RECORD_SIZE];
        StatsRecordToBytes(r, plain);
        bytes += Block(plain, STATS_RECORD_SIZE);
        EngMiscGetPreviousDay(&day);
    }
    EngFileOpenWriteAndClose(h.file.c_str(), 0, bytes.data(), (EngUInt32)bytes.size());
    return h;
}

void BM_LoadDaysOf36500Records(benchmark::State& state) {
    History& h = Setup();
    int last = 0;
    for (auto _ : state) {
        last = h.game->GetStats()->GetPrevDaysStatsForCurGame();
        benchmark::DoNotOptimize(last);
    }
    if (last != kRecords - 1) state.SkipWithError("the history did not load whole");
    state.counters["days"] = last + 1;
}
BENCHMARK(BM_LoadDaysOf36500Records)->Unit(benchmark::kMillisecond);

void BM_FileOneMoreGameAfter36500Records(benchmark::State& state) {
    History& h = Setup();
    GenVars& vars = h.game->GetGen()->gen_current.vars;
    const std::string original = [&] {
        std::string bytes(EngFileGetFileSize(h.file.c_str(), 0), '\0');
        EngFileOpenReadAndClose(h.file.c_str(), 0, &bytes[0], (EngUInt32)bytes.size());
        return bytes;
    }();
    for (auto _ : state) {
        state.PauseTiming();
        EngFileOpenWriteAndClose(h.file.c_str(), 0, original.data(), (EngUInt32)original.size());
        vars.stats_state = 0;
        vars.moves_made = 10;
        state.ResumeTiming();
        h.game->GetStats()->AddCurrentGame(0, 1, 0);
    }
    if (EngFileGetFileSize(h.file.c_str(), 0) != original.size() + 96) state.SkipWithError("the game was not filed");
}
BENCHMARK(BM_FileOneMoreGameAfter36500Records)->Unit(benchmark::kMillisecond);

}  // namespace

VBENCH_MAIN();
