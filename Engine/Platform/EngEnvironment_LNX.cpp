// The program's own environment settings, and the environment its children get.
#include "Engine/Platform/EngEnvironment_LNX.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>

namespace {

std::mutex own_lock;
// "NAME=VALUE" as the program set them: a variable the session changes
// afterwards is the session's again.
std::vector<std::string> own_entries;

bool IsOwn(const char* entry) {
    for (const std::string& own : own_entries)
        if (own == entry) return true;
    return false;
}

}  // namespace

void EngEnvironmentSetOwn_LNX(const char* name, const char* value) {
    if (!name || !value || getenv(name)) return;
    if (setenv(name, value, 0) != 0) return;
    std::lock_guard<std::mutex> hold(own_lock);
    own_entries.push_back(std::string(name) + "=" + value);
}

std::vector<char*> EngEnvironmentForChildren_LNX() {
    std::lock_guard<std::mutex> hold(own_lock);
    std::vector<char*> children;
    for (char** entry = environ; entry && *entry; entry++)
        if (!IsOwn(*entry)) children.push_back(*entry);
    children.push_back(nullptr);
    return children;
}
