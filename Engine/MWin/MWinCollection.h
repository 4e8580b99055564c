// One screen of the user interface: a named set of windows, one window list
// per screen layout, an optional background picture, an optional restricted
// input area and an optional escape window. Created only by the desktop.
#pragma once
#include "Engine/MWin/MWinTypes.h"
#include "Engine/Render/EngDevice.h"

class MWinCollection {
public:
    MWinCollection(MWin* mwin, const char* id, MWinDesktop* desktop);
    ~MWinCollection();
    // Not copyable: a copy would hold the same window lists and background, and both destructors
    // would release them.
    MWinCollection(const MWinCollection&) = delete;
    MWinCollection& operator=(const MWinCollection&) = delete;

    // Windows of the current layout.
    MWinWindow* AddWindow(const char* id, MWinWindowCreateInfo* info);
    // Returns 1 when the window was removed, 0 for null or a window outside the current layout.
    char RemoveWindow(MWinWindow* window);
    void RemoveAllWindows();
    MWinWindow* GetWindowFromID(const char* id, char report);
    MWinButton* GetButtonFromIDs(const char* window, const char* button, char report);
    MWinButton* GetButtonFromIDs(const char* window, const char* button) { return GetButtonFromIDs(window, button, 1); }
    int GetNumWindows();
    MWinWindow* GetNthWindow(int n);
    MWinWindow* GetFirstWindow();
    MWinWindow* GetActiveWindow();

    void Activate();
    void Deactivate();
    char IsActive() const { return m_active; }
    void SetScreenLayout(MWinScreenLayout layout);
    MWinScreenLayout GetScreenLayout() const;
    void DisableInput() { m_input_enabled = 0; }
    void EnableInput() { m_input_enabled = 1; }
    char IsInputEnabled() const { return m_input_enabled; }
    char IsModal() const { return m_modal; }
    void SetDarkenWhenModal(char on) { m_darken_when_modal = on; }
    char SetBackgroundTextureFilename(const char* file, char a, char b, char c);
    void SetOverallAreaToSizeOfFirstWindow();
    char HasRestrictedArea() const { return m_area_set; }
    const Dimension* GetRestrictedArea() const { return &m_area; }
    char SetViewportRatioed(int x, int y, int w, int h, char menu_bar);
    // To be called after a window is shown, hidden, added or removed, or IsModal and the focus may
    // be out of date.
    void WindowsChanged();
    // The window is only referenced, not owned. Null turns the special handling of Escape off.
    void SetEscapeWindow(MWinWindow* w) { m_escape_window = w; }
    MWinWindow* GetEscapeWindow() { return m_escape_window; }
    void SetWasActiveBeforePopup(char on) { m_was_active_before_popup = on; }
    char GetWasActiveBeforePopup() const { return m_was_active_before_popup; }
    const char* GetID() const { return m_id; }
    MWin* GetMWin() { return m_mwin; }
    MWinDesktop* GetDesktop() { return m_desktop; }
    MWinCollection* GetNext() { return m_next; }
    MWinCollection* GetPrev() { return m_prev; }
    void SetNext(MWinCollection* c) { m_next = c; }
    void SetPrev(MWinCollection* c) { m_prev = c; }
    // 1 until the collection is removed (its memory may outlive that briefly).
    char IsAlive() const { return m_alive; }
    // May be called before the destructor, which then has nothing left to do.
    void Teardown();

    char Tick();
    void Render();
    void RenderTexture(EngTexture* texture, float x, float y, float w, float h);
    char CreateGraphicsObjects();
    void DestroyGraphicsObjects();
    char CreateBgTexture();
    void DestroyBgTexture();

    // Input (the active window receives what the collection takes).
    char HandleMouseMove();
    char HandleButtonPressed(char button, char pressed, char extra);
    char HandleMouseButtonDoubleClicked(char button);
    char HandleMouseWheel(int delta);
    char HandleKeyDown(int key);
    char HandleKeyUp(int key);
    char HandleKeyDownUChar(unsigned char c);
    char ActivateWindowUnderMouse();

private:
    char CheckLayout();
    // The reference is to the slot of the layout valid at the time of the call; fetch it again
    // after a layout change.
    MWinWindow*& CurrentHead();
    void RenderWindows(char modal_pass);
    void UnlinkWindow(MWinWindow* w);
    // Null deactivates all windows of the current layout.
    void DeactivateAllWindowsExcept(MWinWindow* keep);

    char m_alive;
    char m_active;
    // Empty means no background; it is also emptied when loading fails.
    char m_bg_file[256];
    char m_bg_flags[3];
    // Owned; null while no picture is loaded, even if a file name is set.
    EngTexture* m_bg;
    char m_input_enabled;
    MWinScreenLayout m_layout;
    // While 0, m_layout is ignored and the layout of MWin applies.
    char m_layout_chosen;
    // 1 while the current layout has a shown modal window. It is a stored result of
    // WindowsChanged, not worked out on each call.
    char m_modal;
    char m_darken_when_modal;
    MWin* m_mwin;
    MWinDesktop* m_desktop;
    char m_id[MWIN_ID_SIZE];
    // First window of each layout's list, or null if that layout is empty.
    MWinWindow* m_windows[MWIN_NUM_LAYOUTS];
    MWinCollection* m_next;
    MWinCollection* m_prev;
    // Once set by SetViewportRatioed, Render switches to m_ratioed_viewport and restores the
    // previous viewport afterwards.
    char m_viewport_set;
    EngDeviceViewport m_actual_viewport;
    EngDeviceViewport m_ratioed_viewport;
    // While 0, m_area holds no limit and mouse buttons are accepted anywhere.
    char m_area_set;
    Dimension m_area;
    char m_was_active_before_popup;
    // Cleared when that window is unlinked and on Teardown, so it does not outlast its window's
    // place in the list.
    MWinWindow* m_escape_window;
};
