// The window library's buffer swap, watched: definitions in the program
// itself come before the library's.
#include "SwapWatch.h"

#include <dlfcn.h>

#include <utility>

namespace {

std::function<void()>& Watcher() {
    static std::function<void()> watcher;
    return watcher;
}

}  // namespace

void vtest::WatchSwaps(std::function<void()> watch) { Watcher() = std::move(watch); }

struct SDL_Window;

extern "C" __attribute__((visibility("default"))) void SDL_GL_SwapWindow(SDL_Window* window) {
    typedef void (*SwapFunction)(SDL_Window*);
    static const SwapFunction library = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    if (Watcher()) Watcher()();
    library(window);
}
