// Time to load the program's pictures into textures and to build a font's
// glyph sheets, on a real OpenGL context (Mesa's software renderer under
// Xvfb when there is no GPU).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/EngPopup.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"
#include "Engine/Render/EngJpeg.h"
#include "Engine/Render/EngTexture.h"
#include "Engine/Render/EngTga.h"
#include "bench/BenchReport.h"
#include "bench/BenchWindow.h"

namespace fs = std::filesystem;

namespace {

using vbench::ResourcesFolder;

// Opens the window and device once for every benchmark of the run.
bool OpenDevice() {
    // The first call's result is kept for the whole run, a failure included: without a display,
    // later benchmarks are skipped at once instead of trying to open the window again.
    static bool tried = false, ok = false;
    if (tried) return ok;
    tried = true;
    ok = vbench::OpenWindow("Vellamy bench") != nullptr;
    return ok;
}

// The program's pictures in Resources.
std::vector<std::string> Pictures() {
    std::vector<std::string> files;
    std::error_code ec;
    // The error_code overloads report trouble in ec instead of throwing. A folder that can't be
    // opened gives an empty list, and an error part way ends the walk with the pictures found so
    // far.
    for (auto it = fs::recursive_directory_iterator(ResourcesFolder(), ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // The comparison is case-sensitive, so a file ending in ".PNG" is passed over.
        const std::string ext = it->path().extension().string();
        if (ext == ".png" || ext == ".jpg" || ext == ".tga" || ext == ".bmp")
            files.push_back(it->path().string());
    }
    return files;
}

// Pictures of the sizes the game loads most (a board, a menu background).
std::vector<std::string> TypicalPictures() {
    std::vector<std::string> files;
    std::error_code ec;
    const fs::path dir = fs::temp_directory_path() / "vellamy-bench-pictures";
    fs::create_directories(dir, ec);
    EngTga img(512, 512, 32, 0.2f, 0.5f, 0.3f, 0.8f);
    // Stripes start at rows 0, 7, 14 and so on up to 504. The next start, 511, would need row 512,
    // which is outside the picture, so the condition stops there.
    for (int y = 0; y + 2 <= 512; y += 7) img.SetDataPartColour(0, y, -1, 2, 0.9f, 0.9f, 0.1f, 1);
    const std::string tga = (dir / "board.tga").string(), jpg = (dir / "menu.jpg").string();
    // A picture joins the list only once it has been saved, so the "pictures" counter shows how
    // many were really there to load.
    if (img.SaveToFile(tga.c_str())) files.push_back(tga);
    EngTga big(1024, 768, 32, 0.1f, 0.3f, 0.6f, 1);
    if (EngJpegSaveToFileFromTga(jpg.c_str(), &big, 90, 0)) files.push_back(jpg);
    return files;
}

// Callers build the list as an argument, so searching folders or writing the sample files happens
// before the timed loop.
void LoadPictures(benchmark::State& state, const std::vector<std::string>& files) {
    if (!OpenDevice()) {
        state.SkipWithError("no OpenGL device (is DISPLAY set?)");
        return;
    }
    for (auto _ : state) {
        for (const std::string& f : files) {
            // A new texture for each file keeps one load from reusing another's object. Its
            // destruction at the end of the pass falls inside the measured time too.
            EngTexture t;
            benchmark::DoNotOptimize(t.LoadFromFile(f.c_str(), 1, 2));
        }
    }
    state.counters["pictures"] = (double)files.size();
    // One iteration loads the whole list: 2 files over 50 iterations count as 100 items.
    state.SetItemsProcessed((int64_t)files.size() * state.iterations());
}

void BM_LoadProgramPictures(benchmark::State& state) { LoadPictures(state, Pictures()); }
void BM_LoadTypicalPictures(benchmark::State& state) { LoadPictures(state, TypicalPictures()); }

void BM_BuildFontGlyphSheets(benchmark::State& state) {
    if (!OpenDevice()) {
        state.SkipWithError("no OpenGL device (is DISPLAY set?)");
        return;
    }
    // The interface font: two channels, shadow and blur.
    EngFontCreationEffects fx{};
    fx.border = 2;
    fx.shadow_x = 4;
    fx.shadow_y = 7;
    fx.shadow_factor_0 = 0.0f;
    fx.shadow_factor_1 = 0.73765f;
    fx.blur_passes_0 = 2;
    fx.blur_passes_1 = 2;
    const std::string file = ResourcesFolder() + "/MWinDefaultFont.ttf";
    EngFontShowCharWarnings(0);  // the face lacks the control codes 128..159
    int sheets = 0;
    for (auto _ : state) {
        // The font is made anew in each iteration, so its sheets are never left over from the one
        // before.
        EngFont font;
        font.SetCreationEffects(&fx);
        if (!font.CreateFromFontFile(file.c_str(), 1, 0, state.range(0), 32, 245, nullptr, 0, 0.2f,
                                     0.18f, 1.50807f, 6.747f, 0, 0, 0, 0, 0)) {
            state.SkipWithError("font could not be created");
            return;
        }
        sheets = font.GetNumSheets();
    }
    state.counters["sheets"] = sheets;
}

}  // namespace

// Wall time decides how long to run, while the CPU column covers the whole process, including
// threads a software renderer starts.
BENCHMARK(BM_LoadProgramPictures)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_LoadTypicalPictures)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_BuildFontGlyphSheets)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->MeasureProcessCPUTime();
VBENCH_MAIN();
