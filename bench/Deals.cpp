// Deals per second: filling the deck in its fixed order, the 70,000-swap
// shuffle from the deal number, the deal plan and the card checks, for a
// one-, two- and three-deck solitaire, and for every row of the games table
// with its own set-up and deal plan.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "Rules/GenClass.h"
#include "tests/support/FakeGenHost.h"
#include "tests/support/FakeGenPlayHost.h"

namespace {

int fake_game_object;
Game* BenchGame() { return reinterpret_cast<Game*>(&fake_game_object); }

class BenchHost : public vtest::FakeGenHost, public vtest::FakeGenPlayHost {
public:
    BenchHost() : cards(BenchGame()), load_cards(BenchGame(), &cards) {}
    Cards* GetCards() override { return &cards; }
    void SolSetupDimensions(float x, float y, char flag) override { load_cards.SetupDimensions(x, y, flag == 0); }
    char UserTriPeaksUnlocked() override { return 1; }

    Cards cards;
    LoadCards load_cards;
};

// A solitaire of as many decks as its row says, dealt round robin to ten
// tableaus with a stock left over.
class BenchGen : public GenClass {
public:
    explicit BenchGen(GenHost* host) : GenClass(host) {}
    void RoundRobinSetup()
    {
        Clear();
        SetCardScale(0.8f, 0.8f);
        int total = 52 * current_games[current_game].decks;
        SetAttrs(total, 44, 2, 1.0f);
        SetDealSetupFunc(&GenClass::StdDealToTableaus);
        StdSetNTableausPosition(10, 0, std_tableau_row_y, 0.1f * card_width, 1);
        StdSetDeckPos(std_left_x, std_top_row_y, 1, 0);
        FinishedInit();
    }
};

int RowOf(const char* code)
{
    for (int r = 0; r < GEN_NUM_FULL_GAMES; r++)
        if (strcmp(gen_full_games[r].code, code) == 0) return r;
    return -1;
}

void BM_Deal(benchmark::State& state, const char* code)
{
    // Run beside the layout file, as the game does (scripts/bench starts in the build folder).
    if (access("Resources/LayoutsNormal.dat", R_OK) == 0 && chdir("Resources") != 0) state.SkipWithError("chdir");
    int row = RowOf(code);
    GenSetupFunc saved = gen_full_games[row].Setup;
    gen_full_games[row].Setup = static_cast<GenSetupFunc>(&BenchGen::RoundRobinSetup);
    BenchHost host;
    BenchGen* gen = new BenchGen(&host);
    gen->SetPlayHost(&host);
    gen->GamesSetupCurrentGames();
    gen->SetCurrentGame(gen->GamesGetGameNumFromNameCode(code, 1));
    gen->Init();
    unsigned int seed = 1;
    for (auto _ : state) {
        gen->DoDeal(1, 1, seed++);
        benchmark::DoNotOptimize(gen->gen_current.deck.cards[0].suit);
    }
    state.counters["decks"] = gen_full_games[row].decks;
    state.counters["deals_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                            benchmark::Counter::kIsRate);
    delete gen;
    gen_full_games[row].Setup = saved;
    if (access("LayoutsNormal.dat", R_OK) == 0 && chdir("..") != 0) state.SkipWithError("chdir");
}

BENCHMARK_CAPTURE(BM_Deal, one_deck, "KLON")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Deal, two_decks, "FOTH")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Deal, three_decks, "SPTD")->Unit(benchmark::kMillisecond);

// A row's own deal: its Setup, then the fill, the shuffle and its deal plan
// (no animation layer: nothing moves).
void BM_RowDeal(benchmark::State& state, const char* code)
{
    if (access("Resources/LayoutsNormal.dat", R_OK) == 0 && chdir("Resources") != 0) state.SkipWithError("chdir");
    BenchHost host;
    GenClass* gen = new GenClass(&host);
    gen->SetPlayHost(&host);
    gen->GamesSetupCurrentGames();
    int n = gen->GamesGetGameNumFromNameCode(code, 1);
    if (n < 0) state.SkipWithError("row not offered");
    gen->SetCurrentGame(n);
    gen->SetGame(n);
    gen->Init();
    unsigned int seed = 1;
    for (auto _ : state) {
        if (n < 0) break;
        gen->DoDeal(1, 1, seed++);
        benchmark::DoNotOptimize(gen->gen_current.deck.cards[0].suit);
    }
    state.counters["deals_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                            benchmark::Counter::kIsRate);
    delete gen;
    if (access("LayoutsNormal.dat", R_OK) == 0 && chdir("..") != 0) state.SkipWithError("chdir");
}

}  // namespace

int main(int argc, char** argv)
{
    for (int r = 0; r < GEN_NUM_FULL_GAMES; r++)
        benchmark::RegisterBenchmark((std::string("BM_RowDeal/") + gen_full_games[r].name).c_str(), BM_RowDeal,
                                     gen_full_games[r].code)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
