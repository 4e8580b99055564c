// Deals per second: filling the deck in its fixed order, the 70,000-swap
// shuffle from the deal number, the deal plan and the card checks, for a
// one-, two- and three-deck solitaire, and for every row of the games table
// with its own set-up and deal plan.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "Rules/GenClass.h"
#include "tests/support/FakeGenHost.h"
#include "tests/support/FakeGenPlayHost.h"
#include "bench/BenchReport.h"
#include "bench/BenchWindow.h"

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
    BenchGen(GenHost* host, const GenGamesTable& games) : GenClass(host, games) {}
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

// Every pile's cards in order (the deal's plan too), as text.
std::string TableOf(const Gen& g)
{
    std::string text;
    auto add = [&text](const GenPile& p) {
        for (int i = 0; i < p.num_cards; i++) {
            text += static_cast<char>('A' + p.cards[i].suit);
            text += static_cast<char>('a' + p.cards[i].rank);
        }
        text += '|';
    };
    add(g.deck);
    add(g.waste);
    add(g.deal.cards);
    for (const GenPile& p : g.reserves) add(p);
    for (const GenPile& p : g.foundations) add(p);
    for (const GenPile& p : g.tableaus) add(p);
    for (const GenPile& p : g.fans) add(p);
    for (const GenPile& p : g.cells) add(p);
    return text;
}

// False, with the benchmark failed, when dealing again does not deal: the
// same number must give the same table and another number another table,
// with every card in place.
bool DealsForReal(benchmark::State& state, const std::function<void(unsigned int)>& deal, GenClass* gen)
{
    deal(11);
    const std::string first = TableOf(gen->gen_current);
    deal(12);
    const std::string other = TableOf(gen->gen_current);
    deal(11);
    const std::string again = TableOf(gen->gen_current);
    if (first == again && first != other && gen->CardsDoIntegrityCheck("bench")) return true;
    state.SkipWithError("dealing again did not deal a new table");
    return false;
}

void BM_Deal(benchmark::State& state, const char* code)
{
    const GenGamesTable& table = gen_games_table;
    int row = table.RowOf(code);
    // The program's rows, this one dealt by the bench's own Setup.
    std::vector<GenGame> games(table.rows, table.rows + table.count);
    games[row].Setup = static_cast<GenSetupFunc>(&BenchGen::RoundRobinSetup);
    BenchHost host;
    BenchGen* gen = new BenchGen(&host, GenGamesTable{games.data(), table.count});
    gen->SetPlayHost(&host);
    gen->GamesSetupCurrentGames();
    gen->SetCurrentGame(gen->GamesGetGameNumFromNameCode(code, 1));
    gen->Init();
    auto deal = [gen](unsigned int seed) { gen->DoDeal(1, 1, seed); };
    unsigned int seed = 1;
    for (auto _ : state) {
        deal(seed++);
        benchmark::DoNotOptimize(gen->gen_current.deck.cards[0].suit);
    }
    DealsForReal(state, deal, gen);
    state.counters["decks"] = table.rows[row].decks;
    state.counters["deals_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                            benchmark::Counter::kIsRate);
    delete gen;
}

BENCHMARK_CAPTURE(BM_Deal, one_deck, "KLON")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Deal, two_decks, "FOTH")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Deal, three_decks, "SPTD")->Unit(benchmark::kMillisecond);

// A row's own deal: its Setup, then the fill, the shuffle and its deal plan
// (no animation layer: nothing moves).
void BM_RowDeal(benchmark::State& state, const char* code)
{
    BenchHost host;
    GenClass* gen = new GenClass(&host, gen_games_table);
    gen->SetPlayHost(&host);
    gen->GamesSetupCurrentGames();
    int n = gen->GamesGetGameNumFromNameCode(code, 1);
    if (n < 0) state.SkipWithError("row not offered");
    gen->SetCurrentGame(n);
    gen->SetGame(n);
    // A new deal as the game makes it: the row set up again, then dealt.
    auto deal = [gen](unsigned int seed) { gen->NewGameFromSeed(seed, 1); };
    unsigned int seed = 1;
    for (auto _ : state) {
        if (n < 0) break;
        deal(seed++);
        benchmark::DoNotOptimize(gen->gen_current.deck.cards[0].suit);
    }
    if (n >= 0) DealsForReal(state, deal, gen);
    state.counters["deals_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                            benchmark::Counter::kIsRate);
    delete gen;
}

}  // namespace

int main(int argc, char** argv)
{
    // The solitaires read their layouts from the working folder, as in the game.
    if (!vbench::UseResourcesFolder()) return 1;
    for (int r = 0; r < gen_games_table.count; r++)
        benchmark::RegisterBenchmark((std::string("BM_RowDeal/") + gen_games_table.rows[r].name).c_str(), BM_RowDeal,
                                     gen_games_table.rows[r].code)
            ->Unit(benchmark::kMillisecond);
    return vbench::RunAndReport(argc, argv);
}
