// The window's platform half without a display: the window is a token, no
// event ever arrives and a wait for one is a sleep.
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/EngWindowPlacement.h"
#include "HeadlessDisplay.h"

namespace {

int window_token = 0;  // what a window points to

// What the desktop's bars take of the display's height.
const int kDesktopBars = 50;

}  // namespace

char EngWindow::Create_LNX(EngCreateWindowParms* p) { return DoCreateWindow_LNX(p); }

char EngWindow::DoCreateWindow_LNX(EngCreateWindowParms* p) {
    const EngWindowPlacement place =
        EngWindowPlace(p, vtest::kHeadlessDisplayWidth, vtest::kHeadlessDisplayHeight - kDesktopBars);
    platform_window = &window_token;
    multisample_samples = 0;
    UpdateWindowVariables(place.windowed, place.width, place.height, p->bitdepth, p->refresh_rate);
    content_left = place.placed ? place.left : 0;
    content_top = place.placed ? place.top : 0;
    return 1;
}

void EngWindow::Destroy_LNX() {
    pending_resize = 0;
    platform_window = nullptr;
}

int EngWindow::EventsRunLoop_LNX(double) { return 0; }
int EngWindow::EventsPending_LNX() { return 0; }
void EngWindow::WaitForEvent_LNX(double seconds) { EngMiscCallPlatformSleepFunc(seconds); }
int EngWindow::DisplayRefreshRate_LNX() { return platform_window ? 60 : 0; }
void EngWindow::UpdateContentCorner_LNX() {}
void EngWindow::WindowResized_LNX() {}
void EngWindow::UpdateTitle_LNX() {}
void EngWindow::WarpCursor_LNX(int, int) {}
void EngWindow::ShowCursor_LNX(char) {}
void EngWindow::ShowWindow_LNX(char) {}
void EngWindow::MinimizeWindow_LNX(char) {}
double EngWindow::EventClockNow_LNX() { return -1.0; }
double EngWindow::QueueWaitingEvents_LNX() { return -1.0; }
