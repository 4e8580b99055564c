// A rectangle of the virtual screen owning a list of controls, optionally with
// a title bar, a hide button, a back skin, a colour and a virtual area larger
// than itself that it scrolls with two built-in scrollbars. It reports its
// controls' uses to its screen's controller, or leaves them to the controls'
// own callbacks.
#pragma once
#include <new>

#include "Engine/EngDebug.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinTypes.h"

// Describes a window whose controls form a linked list from m_first to m_last, with the later ones
// asked first when input arrives. A new control passes through PreAddButton, its constructor and
// CompleteAddButton, in that order. The press, move, wheel and key handlers share the active
// control, the drag state and the two built-in scrollbars, and return 0 while the window is
// hidden. A control's callback can end the window in the middle of a handler, so liveness is
// tested again after such calls.
struct MWinLayoutSettings;
class MWinScriptButton;
class MWinHorzScrollbar;
class MWinVertScrollbar;
class MWinTabPanel;
class MWinGraph;
class MWinColour;
class MWinFrameButton;

// One built-in scrollbar (horizontal uses index 0 of the pairs, vertical 1).
struct MWinWindowScrollbar {
    float thumb_ratio[2];
    // Pointer distance the thumb can cover, by which a drag is scaled: with an extra size of 300
    // and a travel of 100, moving the pointer 10 scrolls by 30. At 0 or less a drag leaves pos as
    // it was.
    float free_travel[2];
    Dimension track;
    // Tested before the track on a press, so a point lying in both starts a drag and does not
    // page.
    Dimension thumb;
    char thumb_dragged;
    // Direction of a pending page: -1 for a press before the thumb's start, 1 for one after it, 0
    // for none. The scrolling waits for the release. It is signed char because plain char may be
    // unsigned and could not hold -1.
    signed char paging;
    // Scroll position when the thumb was grabbed. With drag_start_pointer it lets each move be
    // worked out from the start of the drag, so rounding does not add up from move to move.
    float drag_start_pos;
    float drag_start_pointer;
    // Current scroll position along this bar's axis. The input handlers change it and then call
    // UpdateExtraPos for the axis; code that sets it must do the same.
    float pos;
};

class MWinWindow {
public:
    MWinWindow(MWin* mwin, const char* id, MWinCollection* collection, MWinWindowCreateInfo* info);
    ~MWinWindow();
    // Copying is ruled out because two windows would then hold the same list of controls and the
    // same neighbour links.
    MWinWindow(const MWinWindow&) = delete;
    MWinWindow& operator=(const MWinWindow&) = delete;

    // ---- controls ----
    MWinButton* AddButton(const char* id, MWinButtonType type, const char* skin, const ENG_CHAR* text, float x,
                          float y, float w, float h);
    MWinButton* AddButton(const char* id, MWinButtonType type, const char* skin, const ENG_CHAR* text, float x,
                          float y, float w, float h, void (*cb)());
    MWinButton* AddButton(const char* id, MWinButtonType type, const char* skin, const ENG_CHAR* text, float x,
                          float y, float w, float h, MWinButtonCallback1 cb, int v1, int v2);
    // A formatted-text view (defined with the view).
    MWinScriptButton* AddScriptButton(const char* id, const char* skin, float x, float y, float w, float h);
    // A table, a graph, a colour picker and a frame (each defined with its
    // class).
    MWinTabPanel* AddTabPanel(const char* id, const char* skin, float x, float y, float w, float h);
    MWinGraph* AddGraph(const char* id, const char* skin, float x, float y, float w, float h);
    MWinColour* AddColour(const char* id, const char* skin, const ENG_CHAR* text, float x, float y, float w,
                          float h);
    MWinFrameButton* AddBackButton(const char* id, const char* skin, const ENG_CHAR* text, float x, float y,
                                   float w, float h);
    // A control of a subclass kind T made in this window, constructed as
    // T(toolkit, id, window, args...).
    template <class T, class... Args>
    T* AddKindButton(MWinButtonType type, const char* id, Args... args) {
        PreAddButton(id, type, nullptr);
        // The nothrow form returns null when memory runs out, which the test below relies on. The
        // arguments arrive by value, so T gets copies; pass a pointer where it has to reach the
        // caller's own object.
        T* b = new (std::nothrow) T(m_mwin, id, this, args...);
        if (!b) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "No memory.");
            return nullptr;
        }
        // Called with a fully constructed control, and not reached when the allocation failed.
        CompleteAddButton(b);
        return b;
    }
    MWinHorzScrollbar* AddHorzScrollbar(const char* id, const char* skin, const ENG_CHAR* text, float x, float y,
                                        float w, float h);
    MWinVertScrollbar* AddVertScrollbar(const char* id, const char* skin, const ENG_CHAR* text, float x, float y,
                                        float w, float h);
    char PreAddButton(const char* id, MWinButtonType type, float* unused);
    void CompleteAddButton(MWinButton* button);
    char RemoveButton(MWinButton* button);
    char RemoveAllButtonsAfterButton(MWinButton* button);
    void RemoveAllButtons();
    int GetNumButtons();
    MWinButton* GetNthButton(int n);
    MWinButton* GetButtonFromID(const char* id, char log);
    MWinButton* GetButtonFromID(const char* id) { return GetButtonFromID(id, 1); }
    MWinButton* GetActiveButton();
    MWinButton* GetFirstButton() { return m_first; }
    MWinButton* GetLastButton() { return m_last; }
    MWinButton* GetHideButton() { return m_hide_button; }
    char SetButtonCallback(const char* id, MWinButtonCallback1 cb, int v1, int v2);
    void SetEscapeButton(MWinButton* button);
    MWinButton* GetEscapeButton() { return m_escape_button; }
    // Return sends this control's callback, unless a text is being edited or the active control is
    // an open list. Null turns that off.
    void SetDefaultButton(MWinButton* button) { m_default_button = button; }
    MWinButton* GetDefaultButton() { return m_default_button; }
    void SetController(MWinCollectionController* controller);
    // Clears the flag alone; the controller pointer stays stored.
    void UseCallbacks() { m_uses_controller = 0; }
    // May return null, so callers test the result. The hide button passes 0 because it can do
    // without a controller.
    MWinCollectionController* GetController(char assert_set);
    // The result says whether the callback handled the use; the hide button plays its push sound
    // on that answer.
    char SendButtonCallCallbackMessage(MWinButton* button);

    // ---- area ----
    void SetPos(float x, float y, float w, float h);
    void SetPos(float x, float y);
    void SetPos() { SetPos(m_area.x, m_area.y, m_area.w, m_area.h); }
    // A null pointer leaves the area as it is.
    void SetArea(const Dimension* d) {
        if (d) SetPos(d->x, d->y, d->w, d->h);
    }
    void SetArea(Dimension d) { SetArea(&d); }
    void GetPos(float* x, float* y, float* w, float* h);
    char GetArea(Dimension* out);
    // Points at the member itself, so writing through it changes the rectangle without SetPos
    // running.
    Dimension* GetArea() { return &m_area; }
    const Dimension* GetTitleBarArea() const { return &m_title_area; }
    const Dimension* GetClientArea() const { return &m_client_area; }
    Vector2d* GetVirtualPos() { return &m_scroll_offset; }
    Vector2d* GetExtraSize() { return &m_extra_size; }
    char HasExtraSize() const { return m_has_extra_size; }
    void GetVirtualSize(float* w, float* h, char unused);
    MWinLayoutSettings* GetScreenLayout();
    // Centres the block of shown controls in the window; with
    // `hidden_too` the hidden ones move with them, to stand in their places
    // when they show.
    void CenterAllShownButtons(char horizontally, char vertically, char hidden_too = 0);
    void UseWindowMarginsForCroppingButtons(char on);
    char CropsWithMargins() const { return m_crop_with_margins; }
    // The axis must be 0 or 1, as it indexes the pair directly.
    const MWinWindowScrollbar* GetScrollbar(int axis) const { return &m_scrollbars[axis]; }

    // ---- title and hide button ----
    void SetTitle(const char* title);
    const char* GetTitle() const { return m_info.title; }
    void SetTitleTextColour(float r, float g, float b, float a);
    void SetTitleTextColour(const ColourRGBA* c);
    void SetTitleTextScale(float x, float y);
    void SetTitleTextAlign(MWinTextAlign align) { m_title_align = align; }
    char SetTitleFontFromFontID(const char* id, char store);
    int GetTitleFontNum() const { return m_title_font; }
    char SetTitleTexButToTexBut(const char* id);
    void SetTitleTexButToDefault();
    void SetTitleTexButToNone();
    char SetHideTexButToTexBut(const char* id);
    void SetHideTexButToDefault();
    void SetHideTexButToNone();
    void SetHideButtonPlainCallback(void (*cb)(void*), void* user);
    void UpdateTitleBar();
    void UpdateHideButton(char recreate);
    void UpdateTitleFontColourAndScale();
    char HasTitleBar() const { return m_info.title_bar; }

    // ---- back and colour ----
    char SetBackTexButToTexBut(const char* id);
    void SetBackTexButToDefault();
    void SetBackTexButToNone();
    int GetBackTexButNum() const { return m_back_skin; }
    void SetColour(const ColourRGBA* c);
    void SetColour(float r, float g, float b, float a);
    void SetColour(const ColourRGB* c);
    void SetTransparency(float a);
    const ColourRGBA* GetColour();
    float GetTransparency();

    // ---- extra size ----
    void SetExtraSize(float w, float h);
    void ScrollToBottom();
    void UpdateExtraSizeInfo();
    void UpdateExtraPos(int axis, char unused);

    // ---- state ----
    void SetType(MWinWindowType type);
    MWinWindowType GetType() const { return m_type; }
    void Show(char show);
    void Hide();
    char IsShown() const { return m_shown; }
    void Activate();
    void Deactivate();
    char IsActive() const { return m_active; }
    char IsDragging() const { return m_dragging; }
    void SetDragging(char on) { m_dragging = on; }
    // Compares with 1 exactly, so a marker of another value counts as dead.
    char IsAlive() const { return m_alive == 1; }
    char Tick();
    char Render();
    char CreateGraphicsObjects();
    void DestroyGraphicsObjects();
    // Receives the keys that no active control took. Its result becomes the result of
    // HandleKeyDown.
    void SetKeyDownCB(char (*cb)(int, MWinWindow*)) { m_key_down_cb = cb; }
    void* key_down_data;
    char CopyFromOtherWindow(MWinWindow* source, char unused);
    void Teardown();

    const char* GetID() const { return m_id; }
    MWin* GetMWin() { return m_mwin; }
    MWinCollection* GetCollection() { return m_collection; }
    MWinWindow* GetNext() { return m_next; }
    MWinWindow* GetPrev() { return m_prev; }
    void SetNext(MWinWindow* w) { m_next = w; }
    void SetPrev(MWinWindow* w) { m_prev = w; }
    char GetWasActiveBeforePopup() const { return (char)m_was_active_before_popup; }
    void SetWasActiveBeforePopup(char on) { m_was_active_before_popup = on; }

    // ---- input ----
    char HandleButtonPressed(char button, char down, char extra, char scrollbars_off);
    char HandleMouseMove();
    char ActivateButtonUnderMouse() { return HandleMouseMove(); }
    char HandleMouseButtonDoubleClicked(char button);
    char HandleMouseWheel(int delta);
    char HandleKeyDown(int key);
    char HandleKeyDownUChar(unsigned char c);
    char HandleKeyUp(int key);
    char KeepFocusOnMouseMove();
    void HandleMouseButtonPressCanceled();
    char IsMouseCursorInWindow();
    // Non-zero means the press or release was used up by a scrollbar, and the window then keeps it
    // from its controls. A non-zero `off` disables this step.
    char ExtraSizeScrollbarsHandleButtonPressed(char button, char down, char extra, char off);
    char ExtraSizeScrollbarsHandleMouseMove();
    char ExtraSizeScrollbarsHandleMouseWheel(int delta);

private:
    MWinButton* NewButton(const char* id, MWinButtonType type, const char* skin, const ENG_CHAR* text, float x,
                          float y, float w, float h);
    char IsInList(MWinButton* b);
    char TabToNext(char backwards);
    char HideButtonPressed(char button, char down);
    char DragMove();
    void DeleteHideButton();
    char SelectSkin(const char* id, char* store, int* num, int std_slot);

    MWin* m_mwin;
    MWinWindowType m_type;
    EngUInt8 m_alive;
    // Null when there is none. Input handling tests it apart from the control list and ahead of
    // it, so it wins over a control lying beneath it.
    MWinButton* m_hide_button;
    char m_active, m_shown, m_dragging;
    // Pointer x and y at the press, then the window's x and y at that time. The new position is
    // the pointer's way since the press added to the old corner.
    float m_drag_start[4];
    MWinWindowScrollbar m_scrollbars[2];
    Vector2d m_scroll_offset;
    // When set, it answers the hide button in place of the controller; m_hide_user is stored with
    // it and handed over at the use.
    void (*m_hide_cb)(void*);
    void* m_hide_user;
    MWinCollectionController* m_controller;
    char m_uses_controller;
    char m_id[MWIN_ID_SIZE];
    MWinCollection* m_collection;
    // Null together with an empty list. Hit tests run from m_last back to here, so of two
    // overlapping controls the later one gets the input.
    MWinButton* m_first;
    MWinButton* m_last;
    MWinWindow* m_prev;
    MWinWindow* m_next;
    // Its drag_mode decides where a press can start moving the window: 2 anywhere off the
    // controls, 1 in the title bar. Other values start no drag.
    MWinWindowCreateInfo m_info;
    Dimension m_area;
    // Its y is an offset from the window's top and is negative, since the bar lies above m_area:
    // with m_area.y at 100 and -20 here, the bar spans 80 to 100.
    Dimension m_title_area;
    Dimension m_client_area;
    // Escape sends this control's callback. In a modal window it does so even while a text field
    // is being edited.
    MWinButton* m_escape_button;
    MWinButton* m_default_button;
    int m_title_font;
    int m_title_skin, m_hide_skin, m_back_skin;
    int m_was_active_before_popup;
    ColourRGBA m_title_colour;
    Vector2d m_title_scale;
    MWinTextAlign m_title_align;
    char m_colour_set;
    ColourRGBA m_colour;
    // Size of the virtual area beyond the visible one. An axis with 0 or less here ignores presses
    // on its scrollbar.
    Vector2d m_extra_size;
    char m_has_extra_size;
    char m_crop_with_margins;
    // Null is allowed, and leaves an unused key unhandled.
    char (*m_key_down_cb)(int, MWinWindow*);
};
