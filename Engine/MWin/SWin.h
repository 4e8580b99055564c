// A small native dialog window, independent of the OpenGL toolkit, built in
// code on the engine's dialog layer: static texts, push buttons, multi-line
// edit texts, popup-menu lists and pictures, at most 24, addressed by index.
// It has its own event polling, so a caller can show progress or a message
// before or without the game's window: ProcessAnyWindowsMessages handles one
// pending event at a time and returns 0 once the window was asked to quit
// (QuitWindowLoop, or Ctrl+Q in the window).
#pragma once
#include "Engine/EngDialogs.h"
#include "Engine/EngTypes.h"

enum SWinButtonType {
    SWIN_GROUP_FRAME = 0,
    SWIN_STATIC_TEXT = 1,
    SWIN_PUSH_BUTTON = 2,
    SWIN_EDIT_TEXT = 3,
    SWIN_CHOICE = 4,
    SWIN_LIST = 6,
    SWIN_PICTURE = 7,
};
enum SWinTextAlign { SWIN_ALIGN_LEFT = 0, SWIN_ALIGN_CENTRE = 1, SWIN_ALIGN_RIGHT = 2 };
enum { SWIN_MAX_BUTTONS = 24 };

struct SWinCreateInfo {
    char text[256];
    EngInt32 x, y;  // negative: centred on that axis
    EngInt32 w, h;  // the requested outer size
    float values[3];
};

class SWin;

struct SWinButtonRecord {
    SWinButtonType type;
    EngInt32 x, y, w, h;
    void (*push_cb)(SWin*);
    EngInt32 count;
    void (*list_cb)(SWin*, int);
    void (*char_cb)(SWin*, char);
    EngInt32 selection;
    int* int_var;
    char* char_var;
    EngGuiControlRef control;
    PicHandleContainer picture;
};

class SWin {
public:
    SWin();
    ~SWin();
    SWin(const SWin&) = delete;
    SWin& operator=(const SWin&) = delete;

    char CreateMainWindow(SWinCreateInfo* info);
    void DestroyMainWindow();
    char IsCreated() const { return m_created; }
    void GetSize(int* w, int* h);
    void GetPos(int* x, int* y);
    int GetNumButtons() const { return m_count; }

    int AddButtonToWindow(SWinButtonType type, int x, int y, int w, int h, const char* text);
    int AddGroupFrameToWindow(int x, int y, int w, int h, const char* text);
    int AddTextButtonToWindow(int x, int y, int w, int h, const char* text, SWinTextAlign align);
    int AddPushButtonToWindow(int x, int y, int w, int h, const char* text, void (*cb)(SWin*));
    int AddListButtonToWindow(int x, int y, int w, int h, int count, char strs[][256], void (*cb)(SWin*, int));
    int AddChoiceButtonToWindow(int x, int y, int w, int h, int count, char strs[][256], void (*cb)(SWin*, char));
    int AddPictureButtonToWindow(int x, int y, int w, int h, const char* path);

    char SetButtonText(int n, const char* text);
    char GetButtonText(int n, char* buffer, int size);
    char SetButtonTextAlign(int n, SWinTextAlign align);
    char SetDefaultPushButton(int n);
    char EnableButton(int n, char on);
    char EnableButton(int n) { return EnableButton(n, 1); }
    char DisableButton(int n) { return EnableButton(n, 0); }
    char Show(int n, char on);
    char Show(int n) { return Show(n, 1); }
    char HideButton(int n) { return Show(n, 0); }
    char GetButtonPos(int n, int* x, int* y, int* w, int* h);
    char MoveButton(int n, int x, int y, int w, int h);
    char PushButtonSetCallback(int n, void (*cb)(SWin*));
    char ListSetCallback(int n, void (*cb)(SWin*, int));
    char ListSetCharCallback(int n, void (*cb)(SWin*, char));
    char ChoiceSetCallback(int n, void (*cb)(SWin*, char)) { return ListSetCharCallback(n, cb); }
    char ListSetStrs(int n, int count, char strs[][256]);
    char ChoiceSetStrs(int n, int count, char strs[][256]) { return ListSetStrs(n, count, strs); }
    char ListSetStrsCallback(int n, int count, char* (*item)(int));
    char ListSetSel(int n, int selection);
    char ChoiceSetSel(int n, char selection, char) { return ListSetSel(n, selection); }
    int ListGetSel(int n);
    signed char ChoiceGetSel(int n);
    char ListRegisterIntVariable(int n, int* v);
    char ListRegisterCharVariable(int n, char* v);
    char ChoiceRegisterCharVariable(int n, char* v, char) { return ListRegisterCharVariable(n, v); }
    char PictureSetFromFile(int n, const char* path);
    char ChoiceCleanup(int) { return 1; }

    char RunWindowLoop();
    char QuitWindowLoop();
    char ProcessAnyWindowsMessages();
    char IsQuitRequested() const { return m_quit; }

    void HandleButtonCallback(int n);
    static long MacEventsHandler(EngGuiHandlerCall_LNX* call, EngGuiEvent_LNX* event, void* context);

private:
    bool Valid(int n) const { return m_created && n >= 0 && n < m_count; }
    bool IsList(int n) const;

    char m_created;
    EngInt32 m_x, m_y, m_w, m_h;
    char m_quit;
    EngInt32 m_count;
    SWinButtonRecord m_buttons[SWIN_MAX_BUTTONS];
    EngGuiHandlerUPP m_handler;
    EngGuiWindowRef m_window;
    char m_loop_running;
};
