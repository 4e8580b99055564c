// The counted OpenGL calls: definitions in the program itself come before the
// OpenGL library's, so every call the engine makes to these names arrives
// here first. The calls that GLEW finds at run time (OpenGL 1.4 and later)
// are counted by handing GLEW a counting stand-in when it looks them up.
#include "GLCalls.h"

#include <dlfcn.h>

#include <atomic>
#include <cstring>

namespace {

std::atomic<long> draw_calls{0};
std::atomic<long> framebuffer_copies{0};

typedef void (*AnyFunction)();
typedef AnyFunction (*GetProcAddressFunction)(const unsigned char*);
typedef void (*DrawArraysFunction)(unsigned int, int, int);
typedef void (*EndFunction)();
typedef void (*MultiDrawArraysFunction)(unsigned int, const int*, const int*, int);
typedef void (*BlitFramebufferFunction)(int, int, int, int, int, int, int, int, unsigned int, unsigned int);

// The OpenGL library's own definition of a call of this program's.
template <typename F>
F Library(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

std::atomic<MultiDrawArraysFunction> library_multi_draw_arrays{nullptr};
std::atomic<BlitFramebufferFunction> library_blit_framebuffer{nullptr};

void CountedMultiDrawArrays(unsigned int mode, const int* first, const int* count, int draws) {
    draw_calls++;
    library_multi_draw_arrays.load()(mode, first, count, draws);
}

void CountedBlitFramebuffer(int sx0, int sy0, int sx1, int sy1, int dx0, int dy0, int dx1, int dy1,
                            unsigned int mask, unsigned int filter) {
    framebuffer_copies++;
    library_blit_framebuffer.load()(sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, mask, filter);
}

}  // namespace

// Seen by the OpenGL libraries too (GLEW looks its calls up through
// glXGetProcAddressARB): visible beyond the program.
#define VTEST_EXPORTED __attribute__((visibility("default")))

extern "C" {

VTEST_EXPORTED void glDrawArrays(unsigned int mode, int first, int count) {
    static const DrawArraysFunction library = Library<DrawArraysFunction>("glDrawArrays");
    draw_calls++;
    library(mode, first, count);
}

VTEST_EXPORTED void glEnd() {
    static const EndFunction library = Library<EndFunction>("glEnd");
    draw_calls++;
    library();
}

VTEST_EXPORTED AnyFunction glXGetProcAddressARB(const unsigned char* name) {
    static const GetProcAddressFunction library = Library<GetProcAddressFunction>("glXGetProcAddressARB");
    const AnyFunction found = library ? library(name) : nullptr;
    if (!found || !name) return found;
    const char* text = reinterpret_cast<const char*>(name);
    if (std::strcmp(text, "glMultiDrawArrays") == 0) {
        library_multi_draw_arrays = reinterpret_cast<MultiDrawArraysFunction>(found);
        return reinterpret_cast<AnyFunction>(CountedMultiDrawArrays);
    }
    if (std::strcmp(text, "glBlitFramebuffer") == 0) {
        library_blit_framebuffer = reinterpret_cast<BlitFramebufferFunction>(found);
        return reinterpret_cast<AnyFunction>(CountedBlitFramebuffer);
    }
    return found;
}

}  // extern "C"

namespace vtest {

long GLDrawCalls() { return draw_calls.load(); }
long GLFramebufferCopies() { return framebuffer_copies.load(); }

}  // namespace vtest
