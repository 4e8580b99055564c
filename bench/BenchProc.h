// Another process measured from outside through /proc: its processor time
// (whole, by thread, as the scheduler counts it) and its memory (private,
// in parts). Nothing of the process is read but what the kernel shows of it.
#pragma once
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace vbench {

// Processor time of a stat file of /proc (a process's or one thread's), in
// seconds (user and system).
inline double StatSeconds(const std::string& path) {
    std::ifstream stat(path);
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t end_of_name = text.rfind(')');
    if (end_of_name == std::string::npos) return 0;
    std::istringstream fields(text.substr(end_of_name + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; i++)
        if (i == 14 || i == 15) ticks += std::stod(field);  // utime, stime
    return ticks / (double)sysconf(_SC_CLK_TCK);
}

// Processor time the process has used, in seconds, its ended threads
// included: on a busy machine it tells the start-up's own cost apart from
// waiting.
inline double ProcessorSeconds(pid_t pid) { return StatSeconds("/proc/" + std::to_string(pid) + "/stat"); }

// The same of its main thread alone: the rest is its other threads' (a
// software renderer's drawing threads, a sound mixer, a toolkit's helpers).
inline double MainThreadSeconds(pid_t pid) {
    return StatSeconds("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat");
}

// Each thread's processor time as the scheduler counts it, in nanoseconds
// (/proc/PID/task/TID/schedstat), by thread. The stat files count whole clock
// ticks of 10 ms: a table that draws a rectangle once a second uses a few
// ticks in half a minute, and which few is chance. A stretch of time is
// measured between two looks at the threads.
using ThreadTimes = std::map<long, long long>;
inline ThreadTimes TakeThreadTimes(pid_t pid) {
    ThreadTimes times;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        long long ns = 0;
        if (schedstat >> ns) times[std::stol(task.path().filename().string())] = ns;
    }
    return times;
}

// The processor time between two looks, in seconds: of every thread of the
// later look (one started between them from 0; one that ended between them
// is not counted), or of thread `only` alone when it is given.
inline double SecondsBetween(const ThreadTimes& before, const ThreadTimes& after, long only = 0) {
    long long ns = 0;
    for (const auto& [tid, now] : after) {
        if (only && tid != only) continue;
        const auto was = before.find(tid);
        ns += now - (was == before.end() ? 0 : was->second);
    }
    return (double)ns / 1e9;
}

// A "Rss...:  N kB" line of the process's status, in MB (0 when absent).
inline double StatusMB(pid_t pid, const std::string& key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, key.size() + 1, key + ":") == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
    }
    return 0;
}

// Private memory of a process in MiB, the pages no other process shares,
// in its two kinds: written by the process (Private_Dirty) and read from a
// file no other process has mapped (Private_Clean; a library's pages count
// here only while no other running program uses that library). All 0 when
// the process is gone.
struct PrivateKinds {
    double dirty = 0, clean = 0;
    double All() const { return dirty + clean; }
};
inline PrivateKinds PrivateKindsMiB(pid_t pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key, unit;
    double value = 0;
    PrivateKinds kinds;
    while (rollup >> key) {
        double* kind = key == "Private_Dirty:" ? &kinds.dirty : key == "Private_Clean:" ? &kinds.clean : nullptr;
        if (kind && rollup >> value >> unit)
            *kind = value / 1024.0;
        else
            rollup.ignore(1 << 20, '\n');
    }
    return kinds;
}
inline double PrivateMiB(pid_t pid) { return PrivateKindsMiB(pid).All(); }

// A process's private memory in parts, MiB: the main heap, the other
// anonymous memory (the allocator's other arenas, thread stacks, blocks
// mapped alone) and the pages of mapped files made private (libraries' data
// and relocations).
struct PrivateParts {
    double heap = 0, anonymous = 0, files = 0;
};
inline PrivateParts PrivatePartsMiB(pid_t pid) {
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    PrivateParts parts;
    double* part = nullptr;
    std::string line;
    while (std::getline(smaps, line)) {
        const size_t dash = line.find('-'), space = line.find(' ');
        if (dash != std::string::npos && space != std::string::npos && dash < space &&
            line.find_first_not_of("0123456789abcdef") == dash) {
            // A mapping's heading: its name, when it has one, is its sixth field.
            std::istringstream fields(line);
            std::string field, name;
            for (int i = 0; i < 6 && fields >> field; i++)
                if (i == 5) name = field;
            part = name == "[heap]" ? &parts.heap : name.empty() || name[0] == '[' ? &parts.anonymous : &parts.files;
        } else if (part && (line.rfind("Private_Clean:", 0) == 0 || line.rfind("Private_Dirty:", 0) == 0)) {
            *part += std::stod(line.substr(14)) / 1024.0;
        }
    }
    return parts;
}

}  // namespace vbench
