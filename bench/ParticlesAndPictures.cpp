// Per-frame work of the effects and pictures, and loading a model file:
// particle ticks, picture ticks and the X-file parser.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "Engine/EngProgram.h"
#include "Engine/Render/EngParticleSystem.h"
#include "Engine/Render/EngPicture.h"
#include "Engine/Render/EngXfile.h"
#include "bench/BenchReport.h"
#include "bench/BenchWindow.h"

namespace {

void BM_ParticleTick(benchmark::State& state) {
    EngParticleSystemParms p;
    // Every parameter not set below stays zero.
    std::memset(&p, 0, sizeof(p));
    p.update_mode = 2;
    p.emission_rate = 400;
    p.life_min = 0.5f, p.life_max = 1.5f;
    p.speed = 2;
    p.spread_angle = 360;
    p.direction = {-1, 1, -1, 1, 0, 0};
    p.attract = 1, p.attract_x = p.attract_y = 1;
    p.attraction_min = -0.5f, p.attraction_max = -0.2f;
    p.alpha_start = 1, p.size_start = 0.3f;
    p.spread_factor = 1, p.shape = 3, p.shape_min = -0.5f, p.shape_max = 0.5f;
    EngParticleSystem s;
    std::memset(&s, 0, sizeof(s));
    EngParticleSystemCreate(static_cast<int>(state.range(0)), &p, 0, &s);
    float now = 0.1f;
    // This first tick is made before the timed loop, so any work done only then is not in the
    // result.
    EngParticleSystemTickUpdate(&s, now, 1);
    for (auto _ : state) {
        // The time is simulated: each tick moves it on by a 70th of a second however fast the loop
        // runs, so the work does not depend on the speed of the machine.
        now += 1.0f / 70;
        benchmark::DoNotOptimize(EngParticleSystemTickUpdate(&s, now, 0));
    }
    EngParticleSystemRelease(&s);
}
BENCHMARK(BM_ParticleTick)->Arg(66)->Arg(500);

void BM_PictureTick(benchmark::State& state) {
    // Despite its name this takes the length of a frame in seconds, about 0.0143. No main loop
    // runs here, so it is set by hand.
    eng_main_frames_per_second = 1.0f / 70;
    EngPicture pic;
    for (int i = 0; i < 8; ++i) {
        pic.AddLayer(nullptr);
        EngPictureLayer* l = pic.GetLayer(i);
        // The eight layers get the types 0, 1, 2, 3, 4, 0, 1, 2, so one tick of the picture goes
        // through all five, for the transition here and for the rotation below.
        l->trans_type = static_cast<char>(i % 5);
        l->trans_speed = l->trans_speed_mult = 1;
        l->rotation_on = 1, l->rotation_type = static_cast<char>(i % 5), l->rot_end = 90, l->rot_speed = 30;
        l->throb_on = 1, l->throb_speed = 2;
        l->tc_move = 1, l->tc_speed = {0.1f, 0.2f};
    }
    for (auto _ : state) pic.Tick();
}
BENCHMARK(BM_PictureTick);

// A model of n x n squares, each a four-point face.
std::string Grid(int n) {
    // The points are written row by row, n + 1 to a row, and count ends as (n + 1) squared: 81
    // points and 64 faces for n = 8. In each list the entries are parted by commas and the last
    // one is closed by a second semicolon, hence the test for the last entry.
    std::string v, f;
    int count = 0;
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x, ++count)
            v += " " + std::to_string(x) + ".0;" + std::to_string(y) + ".0;0.0;" + (x == n && y == n ? ";\n" : ",\n");
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The index of the square's first corner; the next row of points begins n + 1 further
            // on. The four corners are named in order around the edge: for n = 8, x = 1, y = 1
            // they are 10, 11, 20, 19.
            int a = y * (n + 1) + x;
            f += " 4;" + std::to_string(a) + "," + std::to_string(a + 1) + "," + std::to_string(a + n + 2) + "," +
                 std::to_string(a + n + 1) + ";" + (x == n - 1 && y == n - 1 ? ";\n" : ",\n");
        }
    // A picture of the game's over the grid, each point's place on the grid
    // as its texture coordinates, as the game's own models carry them.
    std::string t;
    // This must run in the same order as the points, since coordinates belong to points by
    // position. The cast keeps the fraction: 2 of 8 gives 0.25, where whole numbers would give 0.
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x)
            t += " " + std::to_string((double)x / n) + ";" + std::to_string((double)y / n) + ";" +
                 (x == n && y == n ? ";\n" : ",\n");
    // All corners of all faces share normal 0, the only one in the file, as the grid is flat.
    std::string nf;
    for (int i = 0; i < n * n; ++i) nf += std::string(" 4;0,0,0,0;") + (i == n * n - 1 ? ";\n" : ",\n");
    return "xof 0303txt 0032\nMesh grid {\n " + std::to_string(count) + ";\n" + v + " " + std::to_string(n * n) +
           ";\n" + f + " MeshNormals {\n 1;\n 0.0;0.0;1.0;;\n " + std::to_string(n * n) + ";\n" + nf +
           " }\n MeshMaterialList {\n 1;\n 1;\n 0;;\n Material {\n 1.0;1.0;1.0;1.0;;\n 0.0;\n 0.0;0.0;0.0;;\n"
           " 0.0;0.0;0.0;;\n TextureFilename { \"DeckSide.bmp\"; }\n }\n }\n MeshTextureCoords {\n " + std::to_string(count) + ";\n" + t + " }\n}\n";
}

// Loaded again and again into one model, and let go, on a window's device
// as the game loads its models.
void BM_XfileLoad(benchmark::State& state) {
    EngProgram* program = vbench::OpenWindow("Vellamy");
    if (!program) {
        state.SkipWithError("no window or device (is DISPLAY set?)");
        return;
    }
    // The model's picture is looked for in the working folder.
    const std::string old = std::filesystem::current_path().string();
    // The old working folder was kept above, so that it can be restored once the window is closed.
    if (chdir(vbench::ResourcesFolder().c_str()) != 0) {
        state.SkipWithError("no resources");
        vbench::CloseWindow(program);
        return;
    }
    std::string path = "/tmp/vellamy-bench-grid.x";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        state.SkipWithError("cannot write the model file");
        vbench::CloseWindow(program);
        if (chdir(old.c_str()) != 0) state.SkipWithError("chdir");
        return;
    }
    // The text is made and written before the loop, so only reading and parsing the file and
    // setting up the model are timed.
    std::string text = Grid(static_cast<int>(state.range(0)));
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    EngXfile model;
    for (auto _ : state)
        benchmark::DoNotOptimize(model.LoadFromFile(nullptr, &path[0], 1, 1, 1, nullptr, 0, 0, nullptr, nullptr, nullptr));
    // Let go while the window and its device are still open.
    model.Destroy();
    std::remove(path.c_str());
    vbench::CloseWindow(program);
    if (chdir(old.c_str()) != 0) state.SkipWithError("chdir");
}
// Squares to a side: 64 faces against 1600, 25 times as many, which shows how the load time grows
// with the model.
BENCHMARK(BM_XfileLoad)->Arg(8)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace

VBENCH_MAIN();
