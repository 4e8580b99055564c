// What every benchmark program prints beside Google Benchmark's table: its
// figures against the goals and against the two desktop solitaires measured
// on the same machine (as ratios, ours over theirs), and an exit status that
// fails when a benchmark could not do its work (a skipped run prints no
// figure worth reading, so the program must not look as if it succeeded).
#pragma once
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <ext/stdio_filebuf.h>
#include <ostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vbench {

// A figure the peers were measured at on this machine (software renderer,
// no GPU), as a range from their runs.
struct PeerFigure {
    const char* peer;
    double low, high;
};

// The two peers' figures, in the units named.
inline const std::vector<PeerFigure> kPeerCpuPerDragFrameMs = {{"AisleRiot", 0.6, 1.0}, {"KPatience", 0.4, 0.6}};
inline const std::vector<PeerFigure> kPeerDragCpuPercent = {{"AisleRiot", 3.6, 5.9}, {"KPatience", 4.6, 8.0}};
inline const std::vector<PeerFigure> kPeerStartToUsableMs = {{"AisleRiot", 127, 127}, {"KPatience", 358, 358}};
inline const std::vector<PeerFigure> kPeerStartCpuFirst5s = {{"AisleRiot", 0.12, 0.12}, {"KPatience", 0.39, 0.39}};
inline const std::vector<PeerFigure> kPeerPrivateMBAfter5s = {{"AisleRiot", 15, 15}, {"KPatience", 84, 84}};

// The processor time of the whole process (the renderer's threads
// included), in seconds.
inline double ProcessCpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

namespace report_detail {
// One line per figure, keyed by benchmark and figure so that the runs Google
// Benchmark makes to pick an iteration count leave only the last one.
inline std::map<std::string, std::string>& Lines() {
    static std::map<std::string, std::string> lines;
    return lines;
}

// The reason of each goal not met, by the goal's line key (null once the
// goal is met).
inline std::map<std::string, const char*>& Unmet() {
    static std::map<std::string, const char*> unmet;
    return unmet;
}

// What stands in the way of the goals not met, each reason once after the
// goals it holds back.
inline void PrintReasons(std::ostream& out) {
    std::vector<std::pair<const char*, std::string>> reasons;  // reason, the goals' names
    for (const auto& entry : Unmet()) {
        if (!entry.second) continue;
        auto it = reasons.begin();
        while (it != reasons.end() && it->first != entry.second) ++it;
        if (it == reasons.end()) {
            reasons.emplace_back(entry.second, entry.first);
        } else {
            it->second += ", " + entry.first;
        }
    }
    if (!reasons.empty()) out << "\nWhat stands in the way (measured on this machine):\n";
    for (const auto& r : reasons) {
        out << r.second << ":\n    ";
        for (const char* c = r.first; *c; c++) out << (*c == '\n' ? "\n    " : std::string(1, *c));
        out << "\n";
    }
}

class Reporter : public benchmark::ConsoleReporter {
public:
    explicit Reporter(OutputOptions options) : ConsoleReporter(options) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred) failed.push_back(run.benchmark_name() + ": " + run.error_message);
        ConsoleReporter::ReportRuns(runs);
    }
    std::vector<std::string> failed;
};
}  // namespace report_detail

// What stands in the way of goals bound by something outside the program,
// by the figure's name, from measurements on this machine (8 cores, Mesa's
// llvmpipe, the Release program under perf stat and perf record, December
// 2026). A goal's reason is printed under it while the goal is not met.
struct GoalReason {
    const char* figure;
    const char* reason;
};
inline const char* const kDragFrameReason =
    "each frame of a drag is one pass of the software renderer (the kept table drawn back, the held\n"
    "cards, the rectangle shown); most of its cost is the renderer waking and synchronising its threads\n"
    "for the pass, not the drawing. With power saving on the program asks for two of them: the drag\n"
    "measured 1.10-1.37 ms a frame on 2 threads (9-10% of a core), 1.13 on 1, 1.57 on 3, 2.0-2.25 on 8\n"
    "(power saving off); the peers draw a dragged card with the CPU alone, where no threads wait";
inline const std::vector<GoalReason> kGoalReasons = {
    {"CPU a shown frame", kDragFrameReason},
    {"CPU a drag frame", kDragFrameReason},
    {"CPU while dragging", kDragFrameReason},
    {"CPU a whole table frame",
     "a whole frame has the software renderer shade the 1024 x 768 window over and over (board tiles,\n"
     "felt, cards and panels: 62 draw calls): 14.0 ms of CPU on one renderer thread, 15.4-16.2 ms on 8;\n"
     "only drawing less reaches the goal, as a drag and flying cards do (BM_GameDrag)"},
    {"CPU in the first 5 s",
     "of the 0.9-1.07 s of CPU (perf record): the kernel a quarter (page faults, mapping the libraries),\n"
     "the C library's clears and copies a fifth, the renderer's threads shading the first frames, Mesa's\n"
     "driver and LLVM, the dynamic linker (108 shared objects); our own code's pictures are now a few\n"
     "per cent: the table is read prepared, the card faces and spaces are still decoded (about 12 ms)"},
    {"CPU, the menu left alone",
     "the main menu's title fades out and in for 3.9 s of every 23.6 s at the full frame rate: about\n"
     "240 frames, each drawing only the title's rectangle in one pass of the software renderer, which\n"
     "wakes and synchronises its threads for it (2 with power saving on: 1.65% of a core over 20 s with\n"
     "one fade; 2.2-2.8% on 8 threads); between fades the menu costs 0.1-0.4% of a core"},
    {"private memory at 5 s",
     "the heap is about 42 MB, of which Mesa's drawing state about 21.5 MB (taken the first time each\n"
     "drawing state is used) and the textures about 15 MB (table tiles 4.2, card faces 3.4, letter\n"
     "sheets 2.4); the sound library's mixing block is 7.7 MB (made for 256 voices whenever its\n"
     "context exists) and LLVM's data 8.3 MB (the bare window has it too)"},
    {"start to first frame",
     "before its first frame the program maps 108 shared objects (the dynamic linker and dlopen: about\n"
     "130 ms of CPU); all 21 libraries it names are used (--as-needed drops none), but SDL2 alone brings\n"
     "about 35 (PulseAudio and its sound-file codecs, Wayland, D-Bus, systemd), GLib/GIO 9, Mesa and LLVM\n"
     "about 35; then it makes the window's OpenGL context (about 120 ms: Mesa's driver, LLVM, the\n"
     "renderer's threads). The player's pictures load after the first frame; other work on the machine slows it\n"
     "(the load average)"},
};

// A figure of the benchmark named against its goal; lower is better unless
// higher_is_better. A goal not met keeps its reason from kGoalReasons.
inline void ReportGoal(const std::string& bench, const char* figure, double ours, double goal, const char* unit,
                       bool higher_is_better = false) {
    char line[256];
    const bool met = higher_is_better ? ours >= goal : ours <= goal;
    snprintf(line, sizeof(line), "%-34s %-28s %10.3f %-5s goal %s %g: %s (%.2fx the goal)", bench.c_str(),
             figure, ours, unit, higher_is_better ? ">=" : "<=", goal, met ? "met" : "NOT MET", ours / goal);
    const std::string key = bench + " goal " + figure;
    report_detail::Lines()[key] = line;
    for (const GoalReason& r : kGoalReasons)
        if (std::string(r.figure) == figure) report_detail::Unmet()[key] = met ? nullptr : r.reason;
}

// A figure against the peers' for the same job: ours over theirs (over each
// end of their range when it is one).
inline void ReportPeers(const std::string& bench, const char* figure, double ours, const char* unit,
                        const std::vector<PeerFigure>& peers) {
    char line[512];
    int n = snprintf(line, sizeof(line), "%-34s %-28s %10.3f %-5s", bench.c_str(), figure, ours, unit);
    for (const PeerFigure& p : peers) {
        if (n < 0 || n >= (int)sizeof(line)) break;
        if (p.low == p.high)
            n += snprintf(line + n, sizeof(line) - n, "  %s %g: %.1fx", p.peer, p.low, ours / p.low);
        else
            n += snprintf(line + n, sizeof(line) - n, "  %s %g-%g: %.1f-%.1fx", p.peer, p.low, p.high,
                          ours / p.high, ours / p.low);
    }
    report_detail::Lines()[bench + " peers " + figure] = line;
}

// Runs the benchmarks named on the command line, prints the goals and the
// peers' figures, and returns the program's exit status: 1 when any
// benchmark failed to do its work. The program's log, which the engine
// echoes to the standard output, goes to a file in the temporary folder
// (named at the end) so that only the figures reach the terminal.
inline int RunAndReport(int argc, char** argv, const char* heading = nullptr) {
    benchmark::Initialize(&argc, argv);
    const char* tmp = getenv("TMPDIR");
    std::string name = argv[0];
    name = name.substr(name.rfind('/') + 1);
    const std::string log = std::string(tmp && *tmp ? tmp : "/tmp") + "/vellamy-" + name + ".log";
    fflush(stdout);
    const int figures_fd = dup(1);
    if (figures_fd < 0 || !freopen(log.c_str(), "w", stdout)) {
        fprintf(stderr, "cannot put the log aside in %s\n", log.c_str());
        return 1;
    }
    // A stream on the descriptor itself: opening /proc/self/fd/N again would
    // truncate a file the output is redirected to.
    __gnu_cxx::stdio_filebuf<char> figures(figures_fd, std::ios::out);
    std::ostream out(&figures);
    // Colours only on a terminal: the figures are often kept in files.
    report_detail::Reporter reporter(isatty(figures_fd) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                        : benchmark::ConsoleReporter::OO_Tabular);
    reporter.SetOutputStream(&out);
    reporter.SetErrorStream(&out);
    if (heading) out << heading << "\n";
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (!report_detail::Lines().empty()) {
        out << "\nGoals and the peers' figures on this machine (ratio = ours / theirs):\n";
        for (const auto& entry : report_detail::Lines()) out << entry.second << "\n";
        report_detail::PrintReasons(out);
    }
    for (const std::string& f : reporter.failed) out << "FAILED " << f << "\n";
    out << "The program's log: " << log << "\n";
    out.flush();
    benchmark::Shutdown();
    return reporter.failed.empty() ? 0 : 1;
}

}  // namespace vbench

// The main of a benchmark program that reports as above.
#define VBENCH_MAIN()                                                                   \
    int main(int argc, char** argv) { return vbench::RunAndReport(argc, argv); }        \
    int main(int, char**)
