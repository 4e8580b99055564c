// Time and peak memory to refuse the picture bombs: tiny BMP, run-length TGA
// and JPEG files whose headers claim 16384 x 16384 pixels (and smaller ones
// within the side limits that their files cannot hold), loaded as textures
// and as a deck's element picture. Goal: under 10 ms and 10 MB each.
// Then large but legal pictures, shrunk while they are decoded: an 8192 x
// 8192 PNG as a board's picture and 4096 x 4096 PNG and JPEG deck elements.
// Goal: under 64 MB each.
#include <benchmark/benchmark.h>
#include <png.h>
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
#include "Engine/Render/EngImageLimits.h"
#include "tests/support/PictureBombs.h"
#include "bench/BenchReport.h"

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

// The card-face generator with its suits element named `name` in the folder.
Cards* GeneratorWithSuits(const char* name) {
    static char stand_in;
    static Cards* cards = new Cards(reinterpret_cast<Game*>(&stand_in));
    cards->GenerateInit();
    const std::string base = (Folder() / name).string();
    std::strncpy(cards->gen_elements[MCG_ELEM_SUITS].file, base.c_str(), MCG_ELEM_FILE_SIZE - 1);
    return cards;
}

void BM_RefuseAsDeckElement(benchmark::State& state) {
    const char* ext = "";
    const std::string bytes = Bomb((int)state.range(0), &ext);
    Write(std::string("Bomb Suits") + ext, bytes);
    Cards* cards = GeneratorWithSuits("Bomb Suits");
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

// A picture of two colours, left and right of its middle, written row by row.
std::string WriteLargePicture(const std::string& name, int side, bool jpeg) {
    const std::string path = (Folder() / name).string();
    std::vector<unsigned char> row((size_t)side * 3);
    for (int x = 0; x < side; x++) {
        row[3 * x] = x < side / 2 ? 220 : 0;
        row[3 * x + 2] = x < side / 2 ? 0 : 220;
    }
    if (jpeg) {
        std::vector<unsigned char> rgb;
        rgb.reserve(row.size() * side);
        for (int y = 0; y < side; y++) rgb.insert(rgb.end(), row.begin(), row.end());
        EngJpegWriteFileFromBuffer(path.c_str(), 90, 0, (unsigned)side, (unsigned)side, rgb.data());
        return path;
    }
    FILE* fp = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (!setjmp(png_jmpbuf(png))) {
        png_init_io(png, fp);
        png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < side; y++) png_write_row(png, row.data());
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(fp);
    return path;
}

const char* const kLargeNames[3] = {"board PNG 8192^2", "deck element PNG 4096^2", "deck element JPEG 4096^2"};

void BM_LargeLegalPicture(benchmark::State& state) {
    const int kind = (int)state.range(0);
    const std::string file = WriteLargePicture(kind == 0 ? "Board.png" : kind == 1 ? "Big Suits.png" : "Big Suits.jpg",
                                               kind == 0 ? 8192 : 4096, kind == 2);
    Cards* cards = GeneratorWithSuits("Big Suits");
    vtest::ResetPeakKb();
    const long before = vtest::PeakKb();
    int loaded = 0, runs = 0;
    for (auto _ : state) {
        if (kind == 0) {
            // The board's image at medium quality is 1024 a side.
            int w = 0, h = 0, ch = 0;
            unsigned char* px = SOIL_load_OGL_texture_to_memory(file.c_str(), 4, 0, &w, &h, &ch, ENG_TEXTURE_MAX_SIDE, 1024);
            loaded += px != nullptr;
            free(px);
        } else {
            loaded += cards->GenerateLoadElementPart(MCG_ELEM_SUITS) ? 1 : 0;
        }
        runs++;
    }
    cards->GenerateCleanupAfterGenerating();
    fs::remove(file);
    state.counters["peak_MB"] = (vtest::PeakKb() - before) / 1024.0;
    state.counters["loaded"] = runs ? (double)loaded / runs : 0;
    state.SetLabel(kLargeNames[kind]);
}

BENCHMARK(BM_RefuseAsTexture)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefuseAsDeckElement)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeLegalPicture)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // The loaders log every refusal: the log file is /dev/null (its echo
    // on the standard output is put aside by the report).
    DebugAppendToExistingLogFile();
    DebugSetLogFilename("/dev/null", 0);
    // The bombs' refusals are logged as errors: those are the work measured.
    vbench::ExpectErrorsNaming((Folder() / "texture.").string());
    vbench::ExpectErrorsNaming((Folder() / "Bomb Suits").string());
    const int status = vbench::RunAndReport(argc, argv);
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    return status;
}
