// The counted and watched OpenGL calls: definitions in the program itself
// come before the OpenGL library's, so every call the engine makes to these
// names arrives here first. The calls that GLEW finds at run time (OpenGL 1.4
// and later) are counted by handing GLEW a counting stand-in when it looks
// them up.
#include "GLCalls.h"

#include <GL/gl.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

std::atomic<long> draw_calls{0};
std::atomic<long> framebuffer_copies{0};

typedef void (*AnyFunction)();
typedef AnyFunction (*GetProcAddressFunction)(const unsigned char*);
typedef void (*DrawArraysFunction)(unsigned int, int, int);
typedef void (*EndFunction)();
typedef void (*BeginFunction)(unsigned int);
typedef void (*Vertex2fFunction)(float, float);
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

// The textured quads watched: their window rectangles, and the quad being
// given between glBegin and glEnd on this thread (the transform from its
// vertices to clip space and the viewport, read at glBegin, and its corners
// in window pixels so far).
std::atomic<bool> watching_quads{false};
std::mutex quads_mutex;
std::vector<vtest::GLWindowRect> quads_watched;
struct QuadsBegun {
    bool on = false;
    double transform[16] = {};
    int viewport[4] = {};
    double x[4] = {}, y[4] = {};
    int corners = 0;
};
thread_local QuadsBegun begun;

void BeginQuads(unsigned int mode) {
    begun.on = mode == GL_QUADS && glIsEnabled(GL_TEXTURE_2D);
    begun.corners = 0;
    if (!begun.on) return;
    double model[16], projection[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, begun.viewport);
    for (int column = 0; column < 4; column++)
        for (int row = 0; row < 4; row++) {
            double sum = 0;
            for (int k = 0; k < 4; k++) sum += projection[k * 4 + row] * model[column * 4 + k];
            begun.transform[column * 4 + row] = sum;
        }
}

// A corner placed in the window; the fourth ends a quad, kept as the
// rectangle its corners span.
void QuadCorner(float x, float y) {
    const double* t = begun.transform;
    const double w = t[3] * x + t[7] * y + t[15];
    const double ndc_x = (t[0] * x + t[4] * y + t[12]) / w, ndc_y = (t[1] * x + t[5] * y + t[13]) / w;
    begun.x[begun.corners] = begun.viewport[0] + (ndc_x + 1) * begun.viewport[2] / 2;
    begun.y[begun.corners] = begun.viewport[1] + (ndc_y + 1) * begun.viewport[3] / 2;
    if (++begun.corners < 4) return;
    begun.corners = 0;
    const auto x_span = std::minmax_element(begun.x, begun.x + 4), y_span = std::minmax_element(begun.y, begun.y + 4);
    vtest::GLWindowRect r;
    r.x = (int)std::lround(*x_span.first);
    r.y = (int)std::lround(*y_span.first);
    r.w = (int)std::lround(*x_span.second) - r.x;
    r.h = (int)std::lround(*y_span.second) - r.y;
    std::lock_guard<std::mutex> lock(quads_mutex);
    if (watching_quads) quads_watched.push_back(r);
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

VTEST_EXPORTED void glBegin(unsigned int mode) {
    static const BeginFunction library = Library<BeginFunction>("glBegin");
    if (watching_quads) BeginQuads(mode);
    library(mode);
}

VTEST_EXPORTED void glVertex2f(float x, float y) {
    static const Vertex2fFunction library = Library<Vertex2fFunction>("glVertex2f");
    if (begun.on) QuadCorner(x, y);
    library(x, y);
}

VTEST_EXPORTED void glEnd() {
    static const EndFunction library = Library<EndFunction>("glEnd");
    draw_calls++;
    begun.on = false;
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

void GLWatchTexturedQuads() {
    std::lock_guard<std::mutex> lock(quads_mutex);
    quads_watched.clear();
    watching_quads = true;
}

std::vector<GLWindowRect> GLTexturedQuadsWatched() {
    std::lock_guard<std::mutex> lock(quads_mutex);
    watching_quads = false;
    std::vector<GLWindowRect> watched;
    watched.swap(quads_watched);
    return watched;
}

}  // namespace vtest
