// What every benchmark program prints beside Google Benchmark's table: its
// figures against the goals, and an exit status that fails when a benchmark
// could not do its work or its run logged an error (a skipped run prints no
// figure worth reading, so the program must not look as if it succeeded).
// Every figure printed is one this run measured.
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
#include <thread>
#include <utility>
#include <vector>

namespace vbench {

// The processor time of the whole process (the renderer's threads
// included), in seconds.
inline double ProcessCpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

// The machine's load average over the last minute, now (-1 when unknown):
// others' work on the machine slows every figure of time.
inline double LoadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// The load average as printed beside a figure.
inline std::string LoadAverageText(double load) {
    if (load < 0) return "load average unknown";
    char text[64];
    snprintf(text, sizeof(text), "load average %.2f on %u cores", load, std::thread::hardware_concurrency());
    return text;
}

namespace report_detail {
// One line per figure, keyed by benchmark and figure so that the runs Google
// Benchmark makes to pick an iteration count leave only the last one.
inline std::map<std::string, std::string>& Lines() {
    static std::map<std::string, std::string> lines;
    return lines;
}

// The errors the program's log holds (each kind once, as the engine shows
// them on its standard error): a run that logged one did not do the work
// its figures describe.
inline std::vector<std::string> LoggedErrors(const std::string& log) {
    std::vector<std::string> errors;
    FILE* f = fopen(log.c_str(), "r");
    if (!f) return {"cannot read " + log};
    char line[1024];
    while (fgets(line, sizeof(line), f)) {
        std::string text(line);
        if (text.compare(0, 7, "error: ") != 0) continue;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        errors.push_back(text);
    }
    fclose(f);
    return errors;
}

// Marks of the errors a benchmark provokes on purpose (the refusals it
// measures).
inline std::vector<std::string>& ExpectedErrorMarks() {
    static std::vector<std::string> marks;
    return marks;
}

inline bool Expected(const std::string& error) {
    for (const std::string& mark : ExpectedErrorMarks())
        if (error.find(mark) != std::string::npos) return true;
    return false;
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

// A figure of the benchmark named against its goal; lower is better unless
// higher_is_better. A note (the machine's load while it was measured) ends
// the line.
inline void ReportGoal(const std::string& bench, const char* figure, double ours, double goal, const char* unit,
                       bool higher_is_better = false, const std::string& note = "") {
    char line[256];
    const bool met = higher_is_better ? ours >= goal : ours <= goal;
    snprintf(line, sizeof(line), "%-34s %-28s %10.3f %-5s goal %s %g: %s (%.2fx the goal)", bench.c_str(),
             figure, ours, unit, higher_is_better ? ">=" : "<=", goal, met ? "met" : "NOT MET", ours / goal);
    const std::string key = bench + " goal " + figure;
    report_detail::Lines()[key] = line + (note.empty() ? "" : "; " + note);
}

// A figure this run measured that has no goal of its own.
inline void ReportFigure(const std::string& bench, const char* figure, double ours, const char* unit) {
    char line[256];
    snprintf(line, sizeof(line), "%-34s %-28s %10.3f %-5s", bench.c_str(), figure, ours, unit);
    report_detail::Lines()[bench + " figure " + figure] = line;
}

// The errors whose line names `mark` (a file the benchmark made to be
// refused) are the ones it provokes: they are counted, and fail the run only
// when none was logged. Every other error fails it.
inline void ExpectErrorsNaming(const std::string& mark) { report_detail::ExpectedErrorMarks().push_back(mark); }

// What stands in the way of a goal the benchmark missed, as its run
// measured it, printed after the goal.
inline void ReportInTheWay(const std::string& bench, const std::string& text) {
    report_detail::Lines()[bench + " in the way"] = bench + " in the way: " + text;
}

// Runs the benchmarks named on the command line, prints the goals, and
// returns the program's exit status: 1 when any benchmark failed to do its
// work or the run logged an error. The program's log, which the engine
// echoes to the standard output and its errors to the standard error, goes
// to a file in the temporary folder (named at the end) so that only the
// figures reach the terminal.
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
    // The engine shows its warnings and errors on the standard error: they
    // go to the log too, where they are looked for after the run.
    fflush(stderr);
    if (dup2(fileno(stdout), 2) < 0) {
        fprintf(stderr, "cannot put the errors aside in %s\n", log.c_str());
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
        out << "\nThis run's figures and their goals:\n";
        for (const auto& entry : report_detail::Lines()) out << entry.second << "\n";
    }
    for (const std::string& f : reporter.failed) out << "FAILED " << f << "\n";
    fflush(stdout);
    std::vector<std::string> errors;
    size_t provoked = 0;
    for (const std::string& e : report_detail::LoggedErrors(log)) {
        if (report_detail::Expected(e))
            provoked++;
        else
            errors.push_back(e);
    }
    for (const std::string& e : errors) out << "FAILED the run logged an error: " << e << "\n";
    const bool expected_missing = !report_detail::ExpectedErrorMarks().empty() && provoked == 0;
    if (expected_missing)
        out << "FAILED the run logged none of the errors it provokes: nothing was refused\n";
    else if (provoked)
        out << "The run logged " << provoked << " kinds of error it provokes (the refusals it measures)\n";
    out << "The program's log: " << log << "\n";
    out.flush();
    benchmark::Shutdown();
    return reporter.failed.empty() && errors.empty() && !expected_missing ? 0 : 1;
}

}  // namespace vbench

// The main of a benchmark program that reports as above.
#define VBENCH_MAIN()                                                                   \
    int main(int argc, char** argv) { return vbench::RunAndReport(argc, argv); }        \
    int main(int, char**)
