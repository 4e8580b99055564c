// Time to generate the 54 images of a built-in deck at each card texture
// quality, on the CPU as the game does when a deck's images are missing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Cards/Cards.h"
#include "bench/BenchReport.h"
#include "bench/BenchWindow.h"

namespace fs = std::filesystem;

namespace {

using vbench::ResourcesFolder;

// Quality 0 works at 128 and saves 64 pixels; 1 at 256 and 128; 2 at 512 and
// 256; 3 as 2 with a blur pass.
void GenerateDeck(benchmark::State& state)
{
    static char game_stand_in;
    Cards cards(reinterpret_cast<Game*>(&game_stand_in));
    std::string res = ResourcesFolder();
    fs::path out = fs::temp_directory_path() / ("vellamy-deckgen-" + std::to_string(getpid()));
    fs::create_directories(out);
    if (!cards.DecksSetPaths((res + "/Deck Settings").c_str(), (res + "/Elements").c_str(), nullptr,
                             out.c_str())) {
        state.SkipWithError("deck folders not found");
        return;
    }
    cards.GenerateSetElementPathAndFilename(MCG_ELEM_BACK, res.c_str(), "Back Indo Black");
    cards.GenerateSetElementPathAndFilename(MCG_ELEM_BACK_OVERLAY, res.c_str(), "Back Overlay");
    cards.GenerateSetElementPathAndFilename(MCG_ELEM_SIDE, res.c_str(), "Side Dark Gray");
    int deck = 0;
    for (int i = 0; i < cards.decks_num; i++)
        if (std::string(cards.DecksGetDeckName(i)) == "Classic") deck = i;
    cards.DecksSetDeckTextureQuality((char)state.range(0), 0);
    if (!cards.DecksLoadDeckSettings(deck) || !cards.DecksApplyDeckSettings(deck, 0) ||
        !cards.DecksUpdateGeneratedPathForDeck(deck)) {
        state.SkipWithError("deck settings not applied");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(cards.GenerateAllCards());
    state.counters["working_px"] = cards.gen_width;
    fs::remove_all(out);
}

}  // namespace

BENCHMARK(GenerateDeck)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
VBENCH_MAIN();
