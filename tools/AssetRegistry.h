// The asset generator's registry: each generator file registers one or more
// named steps that write files into the output Resources folder.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace assets {

// A step writes its files below `out` (the Resources folder) and returns false
// with a message on stderr when it fails.
using Step = std::function<bool(const std::string& out)>;

// A step made on request only is run when it is named, never in the run of
// every step.
struct Registration {
    Registration(const char* name, Step step, bool on_request = false);
};

struct NamedStep {
    std::string name;
    Step step;
    bool on_request;
};
std::vector<NamedStep>& Steps();

// Helpers every generator uses.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size);
bool WriteFileAtomic(const std::string& path, const std::vector<unsigned char>& bytes);
bool MakeFolders(const std::string& path);

}  // namespace assets

#define VELLAMY_ASSET_CAT2(a, b) a##b
#define VELLAMY_ASSET_CAT(a, b) VELLAMY_ASSET_CAT2(a, b)
#define VELLAMY_ASSET_STEP(name, fn) \
    static assets::Registration VELLAMY_ASSET_CAT(asset_step_, __LINE__)(name, fn)
