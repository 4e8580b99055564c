// The software renderer's drawing threads (named "llvmpipe-N") in another
// process, from its task list. Header only: the tests and the benchmarks
// share it.
#pragma once
#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vtest {

inline int RendererThreads(pid_t pid) {
    int n = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name.compare(0, 9, "llvmpipe-") == 0) n++;
    }
    return n;
}

}  // namespace vtest
