// Time and peak memory to refuse the picture bombs: tiny BMP, run-length TGA
// and JPEG files whose headers claim 16384 x 16384 pixels (and smaller ones
// within the side limits that their files cannot hold), loaded as textures
// and as a deck's element picture. Goal: under 10 ms and 10 MB each.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Engine/Render/EngJpeg.h"
#include "Engine/Render/EngTexture.h"
#include "tests/support/PictureBombs.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
    static fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / "vellamy-bench-bombs";
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (Folder() / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string SmallJpeg() {
    std::vector<unsigned char> rgb(16 * 16 * 3);
    for (size_t i = 0; i < rgb.size(); i++) rgb[i] = static_cast<unsigned char>(i * 7);
    const std::string f = (Folder() / "small.jpg").string();
    EngJpegWriteFileFromBuffer(f.c_str(), 90, 0, 16, 16, rgb.data());
    std::ifstream in(f, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The bomb of the benchmark's argument: 0..2 at 16384 x 16384, 3..5 within
// the side limits.
std::string Bomb(int kind, const char* ext_out[1]) {
    static const std::string jpeg = SmallJpeg();
    switch (kind) {
        case 0: *ext_out = ".bmp"; return vtest::BmpBomb(16384, 16384);
        case 1: *ext_out = ".tga"; return vtest::RleTga(16384, 16384);
        case 2: *ext_out = ".jpg"; return vtest::ForgeJpegSize(jpeg, 16384, 16384);
        case 3: *ext_out = ".bmp"; return vtest::BmpBomb(4000, 4000);
        case 4: *ext_out = ".tga"; return vtest::RleTga(4000, 4000, 3);
        default: *ext_out = ".jpg"; return vtest::ForgeJpegSize(jpeg, 4000, 4000);
    }
}

const char* const kNames[6] = {"BMP 54 B 16384^2", "RLE TGA 18 B 16384^2", "JPEG 16384^2",
                               "BMP 54 B 4000^2",  "RLE TGA 4000^2",       "JPEG 4000^2"};

void Report(benchmark::State& state, long peak_before, int refused, int runs) {
    state.counters["peak_MB"] = (vtest::PeakKb() - peak_before) / 1024.0;
    state.counters["refused"] = runs ? (double)refused / runs : 0;
    state.SetLabel(kNames[state.range(0)]);
}

void BM_RefuseAsTexture(benchmark::State& state) {
    const char* ext = "";
    const std::string bytes = Bomb((int)state.range(0), &ext);
    const std::string file = Write(std::string("texture") + ext, bytes);
    vtest::ResetPeakKb();
    const long before = vtest::PeakKb();
    int refused = 0, runs = 0;
    for (auto _ : state) {
        EngTexture t;
        refused += t.LoadFromFileToMemory(file.c_str(), 1, 3, 1) ? 0 : 1;
        runs++;
    }
    Report(state, before, refused, runs);
}

void BM_RefuseAsDeckElement(benchmark::State& state) {
    static char stand_in;
    static Cards* cards = new Cards(reinterpret_cast<Game*>(&stand_in));
    const char* ext = "";
    const std::string bytes = Bomb((int)state.range(0), &ext);
    Write(std::string("Bomb Suits") + ext, bytes);
    cards->GenerateInit();
    const std::string base = (Folder() / "Bomb Suits").string();
    std::strncpy(cards->gen_elements[MCG_ELEM_SUITS].file, base.c_str(), MCG_ELEM_FILE_SIZE - 1);
    vtest::ResetPeakKb();
    const long before = vtest::PeakKb();
    int refused = 0, runs = 0;
    for (auto _ : state) {
        refused += cards->GenerateLoadElementPart(MCG_ELEM_SUITS) ? 0 : 1;
        runs++;
    }
    cards->GenerateCleanupAfterGenerating();
    fs::remove(Folder() / (std::string("Bomb Suits") + ext));
    Report(state, before, refused, runs);
}

BENCHMARK(BM_RefuseAsTexture)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefuseAsDeckElement)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The loaders log every refusal: the log goes to /dev/null, and the
    // figures to the standard output this program was started with.
    const int out_fd = dup(1);
    if (out_fd < 0 || !std::freopen("/dev/null", "w", stdout)) return 1;
    DebugAppendToExistingLogFile();
    DebugSetLogFilename("/dev/null", 0);
    std::ofstream out("/proc/self/fd/" + std::to_string(out_fd));
    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    reporter.SetOutputStream(&out);
    reporter.SetErrorStream(&out);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    return 0;
}
