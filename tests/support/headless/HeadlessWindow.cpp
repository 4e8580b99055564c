// The window's platform half without a display: the window is a token, no
// event ever arrives and a wait for one is a sleep.
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/EngWindowPlacement.h"
#include "Engine/Platform/Display/EngDisplayWindow_LNX.h"
#include "HeadlessDisplay.h"

namespace {

int window_token = 0;  // what a window points to

// What the desktop's bars take of the display's height.
const int kDesktopBars = 50;

class HeadlessWindow : public EngWindow {
public:
    HeadlessWindow(EngProgram* program, const ENG_CHAR* title, EngWindowGraphics* graphics)
        : EngWindow(program, title, graphics) {}
    // Called here, while the object is still a HeadlessWindow: from the base class's destructor a
    // virtual call would no longer reach this class's Destroy_LNX.
    ~HeadlessWindow() override { Destroy(); }

    char Create_LNX(EngCreateWindowParms* p) override;
    void Destroy_LNX() override;
    int EventsRunLoop_LNX(double) override { return 0; }
    int EventsPending_LNX() override { return 0; }
    void ReadDisplayForPass_LNX(char) override {}
    void WaitForEvent_LNX(double seconds) override { EngMiscCallPlatformSleepFunc(seconds); }
    // 60 from Create_LNX until Destroy_LNX, 0 outside that time.
    int DisplayRefreshRate_LNX() override { return platform_window ? 60 : 0; }
    void UpdateContentCorner_LNX() override {}
    void WindowResized_LNX() override {}
    void UpdateTitle_LNX() override {}
    void WarpCursor_LNX(int, int) override {}
    void ShowCursor_LNX(char) override {}
    void ShowWindow_LNX(char) override {}
    void MinimizeWindow_LNX(char) override {}
    double EventClockNow_LNX() override { return -1.0; }
    double QueueWaitingEvents_LNX() override { return -1.0; }
};

char HeadlessWindow::Create_LNX(EngCreateWindowParms* p) {
    // The window is placed within 1024 x 718, the display's 768 rows less the 50 of the bars.
    const EngWindowPlacement place =
        EngWindowPlace(p, vtest::kHeadlessDisplayWidth, vtest::kHeadlessDisplayHeight - kDesktopBars);
    platform_window = &window_token;
    multisample_samples = 0;
    // Windowed state and size come from the placement, which may differ from the request; depth
    // and refresh rate pass through from p as they are.
    UpdateWindowVariables(place.windowed, place.width, place.height, p->bitdepth, p->refresh_rate);
    // Without a chosen position the content's corner is 0, 0.
    content_left = place.placed ? place.left : 0;
    content_top = place.placed ? place.top : 0;
    return 1;
}

void HeadlessWindow::Destroy_LNX() {
    // A resize still pending goes with the window, so it cannot carry over to one created later on
    // the same object.
    pending_resize = 0;
    platform_window = nullptr;
}

}  // namespace

// Each call makes a new object on the heap, though all created windows share one token as
// platform_window.
EngWindow* EngDisplayNewWindow_LNX(EngProgram* program, const ENG_CHAR* title, EngWindowGraphics* graphics) {
    return new HeadlessWindow(program, title, graphics);
}
