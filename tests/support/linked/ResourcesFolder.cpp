// The resources lookup the test and benchmark programs link in place of the
// engine's (Engine/Platform/EngResourcesPath_LNX.cpp): the folder chosen with
// vtest::UseResourcesFolder, else the build's Resources.
#include "tests/support/ResourcesFolder.h"

#include <cstdio>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"

namespace {

std::string resources_folder_chosen;

}  // namespace

namespace vtest {

void UseResourcesFolder(const char* path) { resources_folder_chosen = path ? path : ""; }

}  // namespace vtest

char EngProgram::GetResourcesPath_LNX() {
    const std::string folder =
        resources_folder_chosen.empty() ? std::string(VELLAMY_RESOURCES_DIR) : resources_folder_chosen;
    if (folder.size() >= sizeof(resources_path)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Resources path too long");
        return 0;
    }
    snprintf(resources_path, sizeof(resources_path), "%s", folder.c_str());
    return 1;
}
