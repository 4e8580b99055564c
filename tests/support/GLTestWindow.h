// A real window with an OpenGL device for drawing tests under Xvfb: a small
// program object, the engine's own window and device at the asked size, and
// read-back of the pixels drawn. Needs an X display (VTEST_REQUIRE_DISPLAY).
//
//   vtest::GLTestWindow gl(640, 480);
//   ASSERT_TRUE(gl.Ok());
//   gl.BeginFrame(0, 0, 0);            // clears; the device is rendering
//   ... draw ...
//   vtest::Rgba p = gl.ReadPixel(320, 240);  // window pixel, y from the top
//   gl.EndFrame();                      // ends rendering and swaps
//
// The working directory is the built Resources folder while it lives, so
// resources load by their plain names.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class EngDevice;
class EngProgram;
class EngWindow;

namespace vtest {

struct InputMessage;

struct Rgba {
    uint8_t r, g, b, a;
};

// The number of pixels whose colour differs between two pictures of that
// width, and where the first one is ("x X y Y").
inline int CountDifferingPixels(const std::vector<Rgba>& a, const std::vector<Rgba>& b, int width,
                                std::string* first) {
    int differ = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++) {
        if (a[i].r == b[i].r && a[i].g == b[i].g && a[i].b == b[i].b) continue;
        if (!differ++ && first) *first = "x " + std::to_string(i % width) + " y " + std::to_string(i / width);
    }
    return differ;
}

class GLTestWindow {
public:
    explicit GLTestWindow(int width = 640, int height = 480, int anti_aliasing = 0);
    ~GLTestWindow();
    GLTestWindow(const GLTestWindow&) = delete;
    GLTestWindow& operator=(const GLTestWindow&) = delete;

    // True when the window and its device exist.
    bool Ok() const;

    EngProgram* Program() const { return program_; }
    EngWindow* Window() const;
    EngDevice* Device() const;

    // Begins a frame cleared in the colour (channels 0..1) and ends it.
    void BeginFrame(float r, float g, float b);
    void EndFrame();

    // Pixels of the frame being drawn (the back buffer), with window
    // coordinates: (0, 0) is the top-left pixel.
    Rgba ReadPixel(int x, int y) const;
    std::vector<Rgba> ReadPixels(int x, int y, int w, int h) const;
    // The same into a buffer the caller keeps: a check that reads many
    // frames of one size allocates none after the first.
    void ReadPixelsInto(int x, int y, int w, int h, std::vector<Rgba>* into) const;

    // Names of the program callbacks run so far, in order.
    const std::vector<std::string>& Calls() const;
    // Input messages the window delivered.
    const std::vector<InputMessage>& Inputs() const;

    // Runs a callback from inside the device's graphics-object creation
    // (called at every creation and re-creation of the device).
    void OnCreateGraphics(std::function<void()> fn);
    // Runs a callback before the device's graphics objects are destroyed.
    void OnDestroyGraphics(std::function<void()> fn);
    // Draws a frame the program is asked for (RenderCB), as the program
    // has its game draw one.
    void OnRender(std::function<void()> fn);

private:
    // The engine's record of the main window (size, mode and ratios) from
    // before this window opened, given back when it closes: the window it
    // describes is gone then, and a test after this one in the process may
    // run a game with no window, whose pointer is read against that record.
    struct WindowVariables {
        int width, height, bitdepth, frequency, aa, ms_type, ms_quality;
        char windowed;
        float x_ratio, y_ratio, x_ratio_inv, y_ratio_inv;
    };
    EngProgram* program_ = nullptr;
    std::string old_cwd_;
    bool ok_ = false;
    WindowVariables saved_window_{};
};

// Moves the display's real pointer to its bottom-right pixel, where no test
// window lies (full-screen ones aside). Test windows open in the middle of
// the one shared display, where the pointer starts: there every window that
// other tests map or unmap over it gives this one crossing motions and focus
// changes of its own.
void ParkPointer();

// Takes the shared display's pointer and keyboard for the rest of this test
// process (ctest runs every test in its own process), waiting for the test
// that holds them. The test program takes them at the start of the tests
// that send real input; the input helpers take them too, so no such test
// moves the one pointer or focus under another running in parallel.
void HoldInput();

// True when two pixels differ by at most tol in every colour channel.
bool Near(Rgba a, Rgba b, int tol = 2);

}  // namespace vtest
