// A fresh HOME for a benchmark, with the settings folder set up in it (the
// Resources folder is found by BenchWindow.h).
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <cstdio>

#include "Engine/EngFolders.h"

namespace vbench {

// A temporary HOME (its path written to home, 32 bytes at least); false
// when none could be made.
inline bool UseTemporaryHome(char* home)
{
    snprintf(home, 32, "%s", "/tmp/vellamy-bench-XXXXXX");
    if (!mkdtemp(home)) return false;
    setenv("HOME", home, 1);
    PrefFolderSetup("Vellamy", 0, nullptr, 1);
    return true;
}

}  // namespace vbench
