/*
 * Opens a real engine window through a RecordingProgram, lets a test draw frames in it and read
 * their pixels back, and restores the engine's window globals and the working directory on
 * destruction. Without a display, or with a main program already there, the constructor returns
 * early and the other methods give empty results or do nothing, so a test checks Ok() first. A
 * frame runs BeginFrame, drawing, ReadPixels, EndFrame: pixels come from the back buffer, whose
 * content is undefined once EndFrame has swapped.
 */
#include "GLTestWindow.h"

#include <GL/gl.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <string>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "Engine/EngPopup.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngQuadBatch.h"
#include "RecordingProgram.h"
#include "FakePopups.h"
#include "TestSupport.h"

// X's macros clash with other names: included last.
#include <X11/Xlib.h>

namespace vtest {

namespace {

// The cast holds because the constructor stores nothing but a RecordingProgram in program_.
RecordingProgram* Prog(EngProgram* p) { return static_cast<RecordingProgram*>(p); }


}  // namespace

GLTestWindow::GLTestWindow(int width, int height, int anti_aliasing) {
    if (!HaveDisplay() || eng_main_program) return;
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof(cwd))) old_cwd_ = cwd;
    // Alerts would wait for a click: tests never show them.
    vtest::UseFakePopups();
    ParkPointer();
    // Taken before the window is created, so these are the values from before it. The list is
    // positional and must keep the field order of WindowVariables.
    saved_window_ = {eng_main_window_width, eng_main_window_height, eng_main_window_bitdepth,
                     eng_main_window_frequency, eng_main_window_aa, eng_main_window_ms_type,
                     eng_main_window_ms_quality, eng_main_window_windowed, eng_main_window_x_ratio,
                     eng_main_window_y_ratio, eng_main_window_x_ratio_inv, eng_main_window_y_ratio_inv};
    program_ = new RecordingProgram();
    EngCreateWindowParms parms;
    std::memset(&parms, 0, sizeof(parms));
    parms.x = -1;
    parms.y = -1;
    parms.width = width;
    parms.height = height;
    parms.bitdepth = 32;
    parms.windowed = 1;
    parms.refresh_rate = 60;
    parms.anti_aliasing = anti_aliasing;
    std::strcpy(parms.class_name, "EngineClass");
    // On any result but 1 program_ stays set, so the destructor still shuts it down and restores
    // the globals.
    ok_ = program_->CreateMainWindowAndDevice("Vellamy test", nullptr, &parms) == 1;
}

GLTestWindow::~GLTestWindow() {
    if (program_) {
        program_->Exit(0);
        delete program_;
        // Written back only after Exit and delete, so nothing those two store in the globals
        // outlasts the window.
        const WindowVariables& w = saved_window_;
        eng_main_window_width = w.width;
        eng_main_window_height = w.height;
        eng_main_window_bitdepth = w.bitdepth;
        eng_main_window_frequency = w.frequency;
        eng_main_window_aa = w.aa;
        eng_main_window_ms_type = w.ms_type;
        eng_main_window_ms_quality = w.ms_quality;
        eng_main_window_windowed = w.windowed;
        eng_main_window_x_ratio = w.x_ratio;
        eng_main_window_y_ratio = w.y_ratio;
        eng_main_window_x_ratio_inv = w.x_ratio_inv;
        eng_main_window_y_ratio_inv = w.y_ratio_inv;
    }
    // Later tests in this process would resolve relative paths against the wrong folder, so a
    // failure here ends the run.
    if (!old_cwd_.empty() && chdir(old_cwd_.c_str()) != 0) std::abort();
}

bool GLTestWindow::Ok() const { return ok_ && eng_main_device != nullptr; }
EngWindow* GLTestWindow::Window() const { return eng_main_window; }
EngDevice* GLTestWindow::Device() const { return eng_main_device; }

void GLTestWindow::BeginFrame(float r, float g, float b) {
    if (!eng_main_device) return;
    eng_main_device->BeginRendering();
    eng_main_device->SetClearColour(r, g, b);
    eng_main_device->ClearScreenAndDepthBuffers();
}

void GLTestWindow::EndFrame() {
    if (!eng_main_device) return;
    eng_main_device->EndRendering();
    eng_main_device->SwapBuffers();
}

std::vector<Rgba> GLTestWindow::ReadPixels(int x, int y, int w, int h) const {
    std::vector<Rgba> rows;
    ReadPixelsInto(x, y, w, h, &rows);
    return rows;
}

void GLTestWindow::ReadPixelsInto(int x, int y, int w, int h, std::vector<Rgba>* into) const {
    // A negative width or height counts as zero. A vector passed in again keeps its storage if it
    // is large enough.
    into->resize((size_t)(w > 0 ? w : 0) * (size_t)(h > 0 ? h : 0));
    if (into->empty()) return;
    // Without OpenGL the result still has w * h entries, so callers can index it as usual.
    if (!eng_gl_3d_setup) {
        std::fill(into->begin(), into->end(), Rgba{0, 0, 0, 0});
        return;
    }
    EngQuadBatchFlush();  // quads still waiting belong to the frame
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // Callers count y from the top, OpenGL from the bottom: in a window 600 high, y 10 and h 20
    // start at GL row 570.
    glReadPixels(x, eng_main_window_height - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, into->data());
    // GL's rows run bottom up; hand them out top row first.
    for (int top = 0, bottom = h - 1; top < bottom; top++, bottom--)
        std::swap_ranges(into->begin() + (ptrdiff_t)top * w, into->begin() + (ptrdiff_t)(top + 1) * w,
                         into->begin() + (ptrdiff_t)bottom * w);
}

Rgba GLTestWindow::ReadPixel(int x, int y) const {
    std::vector<Rgba> p = ReadPixels(x, y, 1, 1);
    return p.empty() ? Rgba{0, 0, 0, 0} : p[0];
}

const std::vector<std::string>& GLTestWindow::Calls() const {
    // Gives the returned reference something to point to when there is no program; otherwise the
    // list belongs to the program and goes with it.
    static const std::vector<std::string> none;
    return program_ ? Prog(program_)->calls : none;
}

const std::vector<InputMessage>& GLTestWindow::Inputs() const {
    static const std::vector<InputMessage> none;
    return program_ ? Prog(program_)->inputs : none;
}

// The constructor has already created the window by now, so the function cannot see that creation.
// Without a program it is dropped.
void GLTestWindow::OnCreateGraphics(std::function<void()> fn) {
    if (program_) Prog(program_)->on_create = std::move(fn);
}

// Still stored while the destructor runs Exit, so what the function refers to must outlive this
// object.
void GLTestWindow::OnDestroyGraphics(std::function<void()> fn) {
    if (program_) Prog(program_)->on_destroy = std::move(fn);
}

void GLTestWindow::OnRender(std::function<void()> fn) {
    if (program_) Prog(program_)->on_render = std::move(fn);
}

// Test processes on the same display take turns: flock blocks until the current holder ends. The
// descriptor is kept open on purpose, as closing it would drop the lock, and later calls return at
// once.
void HoldInput() {
    static int fd = -1;
    if (fd >= 0) return;
    std::string name = "/tmp/vellamy-input-";
    // One lock file per display, with characters unfit for a file name replaced: ":0.1" becomes
    // "_0_1".
    for (const char* d = getenv("DISPLAY"); d && *d; d++) name += isalnum((unsigned char)*d) ? *d : '_';
    fd = open((name + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
    if (fd >= 0) flock(fd, LOCK_EX);
}

// Moves the pointer to the screen's last pixel, (1919, 1079) on a 1920 by 1080 screen. It uses a
// connection of its own, so it works before the engine has a window.
void ParkPointer() {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return;
    const int screen = DefaultScreen(dpy);
    XWarpPointer(dpy, 0, RootWindow(dpy, screen), 0, 0, 0, 0, DisplayWidth(dpy, screen) - 1,
                 DisplayHeight(dpy, screen) - 1);
    XSync(dpy, False);
    XCloseDisplay(dpy);
}

// The tolerance is inclusive and applies to each channel separately: with tol 2, 100 matches 102
// but not 103. Alpha is not compared.
bool Near(Rgba a, Rgba b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

}  // namespace vtest
