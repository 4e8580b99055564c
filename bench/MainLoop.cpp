// The constant-frame-rate loop at 70 frames per second with an empty tick
// and render: the achieved frame rate and the processor time each frame
// costs (the rest of the frame should be spent asleep).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "Engine/EngProgram.h"
#include "Engine/Platform/Display/EngDisplayWindow_LNX.h"
#include "Engine/Render/EngWindowGraphicsGL.h"
#include "bench/BenchReport.h"
#include "tests/support/ResourcesFolder.h"

namespace {

// Counts its ticks and asks the loop to stop once the given number of seconds has passed since the
// first one. Drawing does nothing, so what is measured is the loop itself.
class EmptyProgram : public EngProgram {
public:
    explicit EmptyProgram(double seconds) : seconds_(seconds) {}
    char TickCB() override {
        frames++;
        // The clock starts at the first tick and not in the constructor, so setting up does not
        // shorten the run: 3 s at 70 frames per second is about 210 ticks.
        if (frames == 1) start_ = EngMainGetCurrentTimeWithoutUpdatingGlobalCurrentTime();
        if (EngMainGetCurrentTimeWithoutUpdatingGlobalCurrentTime() - start_ >= seconds_) QuitMainLoop();
        return 1;
    }
    void RenderCB() override {}
    EngWindow* NewWindow(const ENG_CHAR* title) override {
        return EngDisplayNewWindow_LNX(this, title, EngWindowGraphicsOfRenderer());
    }

    long frames = 0;

private:
    double seconds_;
    double start_ = 0.0;
};

// Processor time of the whole process, all threads together. Time spent asleep does not count,
// which is what separates it from the wall time.
double ProcessCpuSeconds() {
    struct timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

void BM_ConstantFrameRateLoop(benchmark::State& state) {
    const double seconds = 3.0;
    // The program object changes into its resources folder; an empty one
    // will do here (it also receives the log file).
    std::string folder = (std::filesystem::temp_directory_path() / "vellamy-bench-XXXXXX").string();
    // mkdtemp puts the real name over the X's in place, so from here on the string names the
    // folder that was made.
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    vtest::UseResourcesFolder(folder.c_str());
    for (auto _ : state) {
        EmptyProgram* program = new EmptyProgram(seconds);
        program->SetMainLoopType(ENG_MAIN_LOOP_CONSTANT_FRAME_RATE);
        program->ConstantFrameRateLoopSetConstantFrameRate(70.0f);
        // Both clocks are read right around RunMainLoop, so making and deleting the program stay
        // out of the figures. With 210 frames, 0.21 s of processor time would give 1 ms per frame.
        const double wall0 = EngMainGetCurrentTimeWithoutUpdatingGlobalCurrentTime();
        const double cpu0 = ProcessCpuSeconds();
        program->RunMainLoop();
        const double cpu = ProcessCpuSeconds() - cpu0;
        const double wall = EngMainGetCurrentTimeWithoutUpdatingGlobalCurrentTime() - wall0;
        const double fps = program->frames / wall;
        const double cpu_ms = cpu * 1000.0 / program->frames;
        state.counters["frames_per_second"] = fps;
        state.counters["cpu_ms_per_frame"] = cpu_ms;
        printf("constant-frame-rate loop: %ld frames in %.2f s = %.2f frames per second (target 70), "
               "%.4f ms CPU per frame of %.2f ms\n",
               program->frames, wall, fps, cpu_ms, 1000.0 / 70.0);
        program->Exit(0);
        delete program;
    }
    vtest::UseResourcesFolder(nullptr);
    // With an error code the removal does not throw if it fails.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
// One iteration already lasts the fixed three seconds, so its reported time says little; the
// result is in the counters.
BENCHMARK(BM_ConstantFrameRateLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

VBENCH_MAIN();
