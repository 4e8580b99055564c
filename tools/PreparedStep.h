// The start of a build step that prepares files in the Resources folder: it
// works in the folder it is given, from which the files it prepared for
// earlier inputs go, so that only the current ones are kept.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <filesystem>

// Enters the folder named by the one argument and removes its files ending
// in `extension`; false, after saying how `tool` is called, without one.
inline bool PreparedStepEnterFolder(int argc, char** argv, const char* tool, const char* extension) {
    if (argc != 2 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: %s RESOURCES_FOLDER (an existing folder)\n", tool);
        return false;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(".", ec))
        if (e.path().extension() == extension) fs::remove(e.path(), ec);
    return true;
}
