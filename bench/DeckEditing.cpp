// Time to bring a player's deck up to date after one element picture
// changed, at each card texture quality: the editor's samples of the changed
// element (what a save in the picture editor costs), and the whole deck made
// again in both colour modes' place (what closing the editor costs).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Cards/LoadCards.h"
#include "bench/BenchReport.h"
#include "bench/BenchWindow.h"
#include "DeckEditor/DeckGen.h"
#include "DeckEditor/DeckGenModel.h"
#include "Engine/EngFolders.h"

namespace fs = std::filesystem;

namespace {

char NoFourColours(void*) { return 0; }

// The game as the deck code sees it, with a player's deck choice.
class BenchGame : public CardsGameLink {
public:
    BenchGame() : cards(reinterpret_cast<Game*>(&stand_in)), load(reinterpret_cast<Game*>(&stand_in), &cards)
    {
        load.SetGameLink(this);
        DecksSetDefaultOptions(&options);
    }
    Cards* GetCards() override { return &cards; }
    LoadCards* GetLoadCards() override { return &load; }
    DecksVars* GetDecksVars() override { return &vars; }
    DeckOptions* GetDeckOptions() override { return &options; }
    int GetCardTextureQuality() override { return quality; }
    EngUInt8 GetCardOptionByte() override { return 3; }
    char PopupNotice(const char*) override { return 0; }
    void PopupTurnOff() override {}
    void RenderAndSwapBuffers() override {}

    char stand_in = 0;
    Cards cards;
    LoadCards load;
    DecksVars vars;
    DeckOptions options = {};
    int quality = 0;
};

// A player's deck whose base is its own picture, generated at the quality.
struct Workshop {
    explicit Workshop(int quality)
    {
        res = vbench::ResourcesFolder();
        home = fs::temp_directory_path() / ("vellamy-deckedit-" + std::to_string(getpid()));
        fs::create_directories(home);
        old_home = getenv("HOME") ? getenv("HOME") : "";
        setenv("HOME", home.c_str(), 1);
        old_cwd = fs::current_path();
        fs::current_path(res);
        PrefFolderSetup("Vellamy", 0, nullptr, 1);
        // The deck is made into the window device's textures, and its
        // notices read the English texts.
        program = vbench::OpenWindow("Vellamy");
        if (!program || !EngLanguagesInit("./languages", "English")) return;
        game = std::make_unique<BenchGame>();
        game->load.Setup(NoFourColours, nullptr);
        fs::create_directories(home / "gen");
        ok = game->cards.DecksSetPaths("Deck Settings", "Elements", nullptr, (home / "gen").c_str()) &&
             DeckGenCreateNewDeck(game.get(), "Bench") == DECKGEN_CREATED;
        if (!ok) return;
        DeckGenSearchForDecks(game.get());
        game->options.deck_num = DeckGenGetDeckNumFromName(game.get(), "Bench");
        game->quality = quality;
        DeckGenLoadSettings(game.get());
        game->cards.decks_deck_settings.base_type = 1;
        DeckGenSaveSettings(game.get());
        game->load.GenerateDeckIfNeeded(0, 0);
        base = std::string(PrefFolderGetBrackwenCommonSubFolder("Card Decks", 0)) + "/Bench/Base.jpg";
        std::ifstream in(base, std::ios::binary);
        jpeg.assign(std::istreambuf_iterator<char>(in), {});
        model = std::make_unique<DeckGenModel>(game.get(), &target);
        target = DG_TARGET_BASE;
        DeckGenApplyFilenameSettings(game.get(), 0);
        model->CheckCustomFileModifiedTime(1);
    }
    ~Workshop()
    {
        model.reset();
        game.reset();
        EngLanguagesExit();
        vbench::CloseWindow(program);
        fs::current_path(old_cwd);
        setenv("HOME", old_home.c_str(), 1);
        fs::remove_all(home);
    }
    // The player saves the picture again: a byte more each time.
    void SaveElement()
    {
        jpeg.push_back('\0');
        std::ofstream(base, std::ios::binary).write(jpeg.data(), (std::streamsize)jpeg.size());
    }

    bool ok = false;
    EngProgram* program = nullptr;
    std::string res, old_home, base, jpeg;
    fs::path home, old_cwd;
    std::unique_ptr<BenchGame> game;
    EngUInt8 target = 0;
    std::unique_ptr<DeckGenModel> model;
    double clock = 0;
};

// Each pass saves the element picture again and lets the editor's watch see
// it a second later; whole_deck also closes the editor, which makes the deck.
void AfterElementChange(benchmark::State& state, bool whole_deck)
{
    Workshop w((int)state.range(0));
    if (!w.ok) {
        state.SkipWithError(w.program ? "deck not made" : "no window, device or texts (is DISPLAY set?)");
        return;
    }
    for (auto _ : state) {
        w.SaveElement();
        w.clock += 1.0;
        benchmark::DoNotOptimize(w.model->Tick(w.clock));
        if (whole_deck) benchmark::DoNotOptimize(w.model->Finish());
    }
    state.counters["card_px"] = w.game->cards.gen_width;
}

void SamplesAfterElementChange(benchmark::State& state) { AfterElementChange(state, false); }
void WholeDeckAfterElementChange(benchmark::State& state) { AfterElementChange(state, true); }

}  // namespace

BENCHMARK(SamplesAfterElementChange)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(WholeDeckAfterElementChange)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->MeasureProcessCPUTime();
VBENCH_MAIN();
