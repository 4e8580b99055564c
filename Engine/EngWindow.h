// The one application window (eng_main_window): event pump, input messages,
// key states, graphics-device creation and re-creation with the program's
// callbacks, full-screen toggle, display changes, resize restriction and the
// mouse cursor. Its platform half is a class derived from it: the SDL one in
// Engine/Platform/Display/EngWindowSDL_LNX.h, which the program makes.
#pragma once
#include "Engine/EngTypes.h"

class EngProgram;
class EngWindow;
class EngWindowDevice;
class EngWindowGraphics;

// Engine key codes (indices of eng_key_down and values of key messages).
// Printable characters are themselves (letters upper case in key messages).
enum EngKeyCode {
    ENG_KEY_FORWARD_DELETE = 8,
    ENG_KEY_TAB = 9,
    ENG_KEY_RETURN = 13,
    ENG_KEY_ESCAPE = 27,
    ENG_KEY_BACKSPACE = 127,
    ENG_KEY_SHIFT = 228,
    ENG_KEY_CONTROL = 229,
    ENG_KEY_OPTION = 230,
    ENG_KEY_COMMAND = 231,
    ENG_KEY_F1 = 232,
    ENG_KEY_F12 = 243,
    ENG_KEY_LEFT = 244,
    ENG_KEY_RIGHT = 245,
    ENG_KEY_UP = 246,
    ENG_KEY_DOWN = 247,
    ENG_KEY_PAGE_UP = 248,
    ENG_KEY_PAGE_DOWN = 249,
    ENG_KEY_HOME = 250,
    ENG_KEY_END = 251,
    ENG_KEY_HELP = 252,
    ENG_KEY_MOUSE_0 = 253,
    ENG_KEY_MOUSE_1 = 254,
    ENG_KEY_MOUSE_2 = 255,
};

// Modifier bits handed to MsgsConvertKey and MsgsKeyModifiersChanged.
enum {
    ENG_MOD_COMMAND = 0x100,
    ENG_MOD_SHIFT = 0x200,
    ENG_MOD_OPTION = 0x800,
    ENG_MOD_CONTROL = 0x1000,
};

// The creation record (copied whole into the window).
struct EngCreateWindowParms {
    int x, y;  // content position; negative centres the window
    int width, height;
    int bitdepth;
    char windowed;
    int refresh_rate;
    int anti_aliasing;
    int multisample_type, multisample_quality;
    char double_clicks;
    char class_name[256];
};

// Interactive resize limits; a value of 0 or less switches a limit off.
struct EngWindowRestrictResizingInfo {
    int min_width;
    int min_height;
    float min_aspect;  // width / height
    float max_aspect;
};

// A requested display change.
struct EngWindowResChangeSettings {
    char valid;
    char windowed;
    int width;
    int height;
    int bitdepth;
    int x;
    int y;
    int refresh_rate;
    int anti_aliasing;
    int multisample_type;
    int multisample_quality;
};

// A rectangle being dragged, in desktop pixels.
struct EngWindowRect {
    int left, top, right, bottom;
};

// One platform event in the window's own terms (made by the SDL half).
enum EngWindowEventKind {
    ENG_WEV_NONE = 0,
    ENG_WEV_MOUSE_DOWN,
    ENG_WEV_MOUSE_UP,
    ENG_WEV_MOUSE_MOVE,
    ENG_WEV_WHEEL,
    ENG_WEV_KEY_DOWN,  // key: dedicated engine code, or 0 with ch the key's character
    ENG_WEV_KEY_UP,
    ENG_WEV_TEXT,  // text: the typed text in UTF-8
    ENG_WEV_MODIFIERS,
    ENG_WEV_MINIMIZED,
    ENG_WEV_RESTORED,
    ENG_WEV_RESIZED,  // x, y: the new drawable size
    ENG_WEV_MOVED,
    ENG_WEV_ACTIVATED,
    ENG_WEV_DEACTIVATED,
    ENG_WEV_CLOSE,
    ENG_WEV_QUIT,
    ENG_WEV_EXPOSED,  // part of the window was uncovered: its picture is to be drawn again
};

struct EngWindowEvent {
    EngWindowEventKind kind;
    int key;           // key events: dedicated engine code or 0
    int ch;            // key events: the key's character (signed 8-bit) when key is 0
    int scancode;      // key events: the physical key, to pair text with its key
    unsigned int mods; // ENG_MOD_* bits held
    int x, y;          // mouse position in window pixels; resize: new size
    int button;        // platform button: 1 primary, 2 secondary (middle), 3 third
    int clicks;
    int wheel;         // vertical wheel delta
    double time;       // seconds
    char text[32];
};

extern EngWindow* eng_main_window;
extern int eng_main_window_width, eng_main_window_height;
extern int eng_main_window_bitdepth, eng_main_window_frequency;
extern char eng_main_window_windowed;
extern int eng_main_window_aa, eng_main_window_ms_type, eng_main_window_ms_quality;
// The screens are laid out in a 640 x 480 space that keeps its proportions:
// it is drawn at one scale (both ratios are equal: the smaller of width / 640
// and height / 480), centred in the window.
extern float eng_main_window_x_ratio, eng_main_window_y_ratio;
extern float eng_main_window_x_ratio_inv, eng_main_window_y_ratio_inv;
extern unsigned char eng_key_down[256];

// The scale and offsets of the 640 x 480 space in a window of w x h pixels.
void EngWindowVirtualFit(int w, int h, float* scale, float* x_offset, float* y_offset);
// Window pixels to the 640 x 480 space of the main window, and back. Every
// conversion between the two goes through these, in drawing and in input.
void EngWindowPixelsToVirtual(float px, float py, float* vx, float* vy);
void EngWindowVirtualToPixels(float vx, float vy, float* px, float* py);
// The whole main window in the 640 x 480 space: wider than 640 or taller
// than 480 when its proportions are not 4:3, for what covers the window.
void EngWindowVirtualWindowArea(float* x, float* y, float* w, float* h);

// Multisample count the window's visual asks for at an anti-aliasing level:
// 0 none, 4 and 8 as they are, any other non-zero level 2.
int EngWindowSamplesForAntiAliasing(int aa);

// Logs "    [ 0x%x '%c%c%c%c' ]" with v and its four bytes.
void EngWindowEventsDisplayFourCharValue(unsigned int v);

// Applies the resize limits to a proposed content rectangle; horizontal is
// the drag direction. Returns 1 when the rectangle was changed.
char EngWindowRestrictResizeRect(EngWindowRect* rect, const EngWindowRestrictResizingInfo* limits,
                                 char horizontal);

class EngWindow {
public:
    EngProgram* program;
    char title[255];
    char active;
    char recreating_device;
    char recreate_request;
    char recreating_window;
    int toggle_targets[10];
    char cursor_shown;
    char shown;
    char double_clicks;
    char restrict_resizing;
    EngWindowRestrictResizingInfo resize_limits;
    EngWindowResChangeSettings pending_change;
    char display_change_pending;
    void (*display_change_cb)(void*);
    void* display_change_context;
    EngWindowGraphics* graphics;  // makes the device, reads the display's modes
    EngWindowDevice* device;
    void* platform_window;  // the SDL window
    int content_left, content_top;
    int cursor_x, cursor_y;
    char stop;
    char minimised;
    void* event_handler;
    char created;
    EngCreateWindowParms parms;

    // Platform state of the SDL half.
    int drag_last_x, drag_last_y;
    char drag_horizontal;
    int wheel_last_delta;
    double wheel_last_time;
    int pending_text_scancode;  // printable key waiting for its text, or -1
    int key_scancode_codes[512];  // key code sent for each held key, or 0
    char f_down_with_command;  // 'f' went down with the Command key held
    char pending_resize;  // a resize waits until the size holds still
    int pending_resize_w, pending_resize_h;
    unsigned int pending_resize_ticks;
    char primary_as_secondary;  // the held primary button was pressed with control
    int multisample_samples;  // samples of the window's visual, 0 none
    // What the window's creation had to change from what was asked (a
    // full-screen mode the display cannot make), in words for the player;
    // empty when nothing was changed.
    char create_fallback_note[256];
    // Input made while a pass waited on a request with the screen held: the
    // wait began at `from` (on the events' clock); at the next read of the
    // events it is over, and everything stamped from its start up to then
    // (`until`) is dropped, with the releases of the buttons whose presses
    // were dropped. Input made before the wait or after it is taken.
    char drop_input_armed;
    char input_left_waiting;
    double drop_input_from;
    double drop_input_until;
    unsigned char dropped_buttons;

    EngWindow(EngProgram* program, const ENG_CHAR* title, EngWindowGraphics* graphics);
    // The platform half's destructor destroys the window (Destroy) while its
    // half is still there.
    virtual ~EngWindow();
    EngWindow(const EngWindow&) = delete;
    EngWindow& operator=(const EngWindow&) = delete;

    signed char Create(EngCreateWindowParms* parms);
    void Destroy();

    char CreateGraphicsDevice();
    char DoCreateGraphicsDevice();
    void DestroyGraphicsDevice();
    void DoDestroyGraphicsDevice();
    char RecreateDevice();
    char ChangeDeviceType(EngDeviceType type);
    void RecreateDeviceOnNextTick();
    void ChangeDeviceResolutionOnNextTick(EngWindowResChangeSettings* settings, void (*cb)(void*),
                                          void* context);
    void SetVarsForFullscreenModeToggle(int ww, int wh, int wbpp, int wfreq, int wx, int wy, int fw,
                                        int fh, int fbpp, int ffreq);
    char ToggleFullscreenMode();
    char DoChangeResolution();
    char DoRecreateDevice(EngDeviceType type);

    void WindowResized(int width, int height);
    void GotActiveMsg(char active);
    void GotMinimizedMsg(char minimised);

    int GetWindowEvents();
    int GetWindowEventsOfPass();
    // Whether the last pass left input waiting: it stopped at a key, button,
    // text or wheel event beyond the one it took.
    char InputLeftWaiting() const { return input_left_waiting; }
    // The pass now waits on a request with the screen held: the presses,
    // keys, text and wheel turns made from now until the window's events
    // are next read are not applied once the wait ends.
    void DropInputMadeDuringWait();
    // An idle loop's wait: returns when an event is queued (it stays queued)
    // or after `seconds`, and at once while the window has work of its own
    // waiting (a device change, a resize that is settling: it waits at most
    // until the resize is due).
    void WaitForEvent(double seconds);
    // The refresh rate of the display that shows the window, frames a
    // second; 0 when the display does not tell it.
    int DisplayRefreshRate();
    int ProcessMessages();
    void UpdateWindowVariables(char windowed, int width, int height, int bitdepth, int frequency);
    void UpdateWindowVariables();
    void SetTitle(const ENG_CHAR* title);

    void SetCursorPos(int x, int y);
    void SetCursorPosRatioed(float x, float y);
    void GetCursorPos(int* x, int* y);
    void GetCursorPosRatioed(float* x, float* y);
    void GetCursorPosRatioedForOrientation(float* x, float* y);
    void TurnOffCursor();
    void TurnOnCursor();

    void RestrictResizing(char on, EngWindowRestrictResizingInfo* limits);
    char GetWindowPos(int* x, int* y);
    void Show(char show);
    void Minimize(char minimise);
    char PrepareDisplayForFullscreenOrWindowed(char windowed, int w, int h, int bpp, int freq, char flag);
    void RestoreDisplayAfterFullscreenOrWindowed(char flag);

    // Input messages.
    void MsgsKeyDown(int key);
    void MsgsKeyUp(int key);
    void MsgsMouseMove(int x, int y);
    void MsgsMouseButtonPress(int button, char pressed, int clicks);
    void MsgsMouseWheelInput(int delta);
    void MsgsKeyModifiersChanged(unsigned int modifiers);
    int MsgsConvertKey(int key, int ch, unsigned int modifiers);
    void MsgsGotEvent(char got);

    // Handles one platform event; 1 when it was used.
    int HandleEvent(const EngWindowEvent* ev);
    // The resize restriction for one bounds-changing step of a drag: the
    // mouse position decides the drag direction. 1 when rect was changed.
    char EventsRestrictResize(EngWindowRect* rect, int mouse_x, int mouse_y);

    void QuitMainLoop_LNX();

    // The platform's half: the SDL one in Engine/Platform/Display, which the
    // program makes (tests of the logic above make a stand-in without a
    // display in its place).
    virtual char Create_LNX(EngCreateWindowParms* parms) = 0;
    virtual void WindowResized_LNX() = 0;
    virtual void UpdateTitle_LNX() = 0;
    virtual void Destroy_LNX() = 0;
    virtual int EventsRunLoop_LNX(double wait_seconds) = 0;
    // What waits in the queue: 0 nothing, 1 an event of the window or a
    // move of the pointer, 2 a key, a button, typed text or the wheel.
    virtual int EventsPending_LNX() = 0;
    // A pass's reading of events: the display is read once as it begins
    // (1), and the queries and takes until it ends (0) look at the queue
    // alone; outside a pass each reads the display.
    virtual void ReadDisplayForPass_LNX(char pass) = 0;
    virtual void WaitForEvent_LNX(double seconds) = 0;
    virtual int DisplayRefreshRate_LNX() = 0;
    virtual void UpdateContentCorner_LNX() = 0;
    virtual void WarpCursor_LNX(int x, int y) = 0;
    virtual void ShowCursor_LNX(char show) = 0;
    virtual void ShowWindow_LNX(char show) = 0;
    virtual void MinimizeWindow_LNX(char minimise) = 0;
    // The time now on the events' clock, or -1 where events carry no time
    // (no platform window).
    virtual double EventClockNow_LNX() = 0;
    // Reads everything the display has sent into the queue; the time now on
    // the events' clock, or -1 where events carry no time (no platform window).
    virtual double QueueWaitingEvents_LNX() = 0;

private:
    void SendInput(int type, int p1, int p2);
    // 1 when the event is input made during an announced wait.
    char DropsInputOfWait(const EngWindowEvent* ev);
    char MadeDuringWait(double time) const;
    void HandleText(const EngWindowEvent* ev);
    char RebuildWindow(char toggle);
};
