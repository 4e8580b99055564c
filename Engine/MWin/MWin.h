// The window toolkit's root, one per program: it owns the desktop (the ordered
// screens), the skin registry, the font set, the popup state, the one-slot
// deferred message queue and the settings record; it knows the registered
// screen set. All toolkit drawing happens on a virtual 640 x 480 screen with y
// downwards. Every input event of the program is offered to ProcessInput
// first; Tick2 delivers the deferred press or ticks the active screens;
// RenderMain and RenderPopups draw the two passes.
//
// A callback may delete its own control, window, collection or screen: while
// a toolkit call is running, deleted objects are torn down and unlinked at
// once but their memory is kept until the outermost toolkit call returns, so
// that the code below never reads freed memory (IsAlive() tells).
#pragma once
#include <string>
#include <vector>

#include "Engine/EngLinksToolkit.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/MWin/MWinTypes.h"
#include "Engine/Render/EngDevice.h"

class MWinTextures;
class MWinFonts;
struct MWinFontParams;
class EngFont;
class MWinScriptButton;

// The fonts and sizes a popup uses; see the popup operations.
struct MWinPopupSizes {
    float min_box_w, max_box_w, std_button_w, button_w, button_h;
};

// The caret's blink clock, which the text fields of a toolkit share: when
// the caret last blinked, and the last tick in which a field was edited.
struct MWinCaretClock {
    double blinked = 0.0;
    double ticked = -1.0;
};

class MWin : public EngLinksToolkit {
public:
    explicit MWin(Game* game = nullptr);
    ~MWin();
    MWin(const MWin&) = delete;
    MWin& operator=(const MWin&) = delete;

    // ---- life cycle ----
    char Startup();
    char Shutdown();
    void Destroy();
    char CreateGraphicsObjects();
    void DestroyGraphicsObjects();
    char IsOn() const { return m_on; }
    // The colour pickers' shared hue table and gradient textures.
    const ColourRGB* GetHueTable() const { return m_hue_table; }
    char ColourCreateGraphics();
    void ColourDestroyGraphics();
    Game* GetGame();
    MWinDesktop* GetDesktop() { return m_desktop; }
    MWinTextures* GetTextures() { return m_textures; }
    MWinFonts* GetFonts() { return m_fonts; }

    // ---- settings ----
    void SetupStandardSettings(char first);
    void SetStandardButtonsWidthAndHeightAndMargins(float w, float h, float mx, float my);
    void SetControlledFromMainSettings(char a, char b, char c, char d);
    void GetSettings(MWinSettings* out);
    void SetSettings(const MWinSettings* in);
    MWinSettings* Settings() { return &m_settings; }
    MWinLayoutSettings* GetLayoutSettings(MWinScreenLayout layout);
    char SetClearMethod(MWinClearMethod method, const char* file);
    MWinClearMethod GetClearMethod() const { return m_settings.clear_method; }
    void SetScreenLayout(MWinScreenLayout layout);
    MWinScreenLayout GetScreenLayout() const { return m_screen_layout; }
    void UpdateOrientation() { SetScreenLayout(0); }
    void GetVirtualScreenSize(float* w, float* h);
    void AllowInput(char on) { m_input_allowed = on; }
    void AllowKeyboardInput(char on) { m_keyboard_allowed = on; }
    char IsKeyboardInputAllowed() const { return m_keyboard_allowed; }
    void EnableDrawing(char on) { m_drawing_enabled = on; }
    void SetCropButtons(char on) { m_crop_buttons = on; }
    char GetCropButtons() const { return m_crop_buttons; }

    // Skins and fonts of the generic default look.
    char SetupDefaultTextures(const char* file);
    char SetupDefaultFont();
    static const char* m_default_font_filename;
    static MWinFontParams m_default_font_params;

    // ---- drawing ----
    char RenderMain();
    char RenderPopups();
    // The main pass with one or two controls left out, each then drawn on
    // its own over what is there: controls that alone change are drawn again
    // over a kept picture of the rest.
    char RenderMainLeavingOut(MWinButton* left_out, MWinButton* also_left_out = nullptr);
    char RenderButtonAlone(MWinButton* button);
    // A drawing of the toolkit's alone, in its 2-D pass.
    char RenderAlone(void (*draw)());
    char IsLeftOutOfRender(const MWinButton* b) const { return b && (b == m_left_out[0] || b == m_left_out[1]); }
    void RenderText(int font, MWinTextAlign align, float margin, float x, float y, float w, float h,
                    const Dimension* offset, const char* text, char unused, char orient, char fit);
    void RenderText(int font, MWinTextAlign align, float margin, const Dimension* area, const Dimension* offset,
                    const char* text, char unused, char orient, char fit);
    void RenderTextPart(int font, MWinTextAlign align, float margin, float x, float y, float w, float h,
                        const Dimension* offset, const char* text, int count, char unused, char orient, char fit);
    void RenderMultilineText(int font, MWinTextAlign align, float margin, const Dimension* area,
                             const Dimension* offset, const char* text, char unused, char orient, char unused2);
    // The font a number names (-1 standard, 0..7 user fonts), or null.
    EngFont* GetFont(int number);
    // The text as it is drawn `room` across in `font` at its scale: whole
    // when it fits, else as much of its start as fits with "..." after it.
    // `count` above 0 limits the text to that many characters first.
    static std::string FitTextWithEllipsis(EngFont* font, const char* text, int count, float room);

    // ---- input ----
    char ProcessInput(EngDesktopInputType type, EngInputParm1 p1, EngInputParm2 p2);
    char MoveMouse(int x, int y);
    char ButtonPressed(char button, char pressed, char extra);
    char ButtonDoubleClicked(char button);
    char MouseWheelMoved(int amount);
    char KeyDown(int key);
    char KeyUp(int key);
    char KeyDownUChar(unsigned char c);
    char GetMousePos(float* x, float* y);
    void GetViewportMousePos(float* x, float* y) const;
    void GetScreenMousePos(float* x, float* y) const {
        if (x) *x = m_mouse_x;
        if (y) *y = m_mouse_y;
    }
    void SetScreenMousePos(float x, float y);
    void SetCurrentActiveViewport(const EngDeviceViewport* vp);
    void UpdateViewportMousePos();
    char IsMouseScreenCursorInArea(const Dimension* area, const Dimension* offset);
    char IsMouseViewportCursorInArea(const Dimension* area, const Dimension* offset);
    char IsMouseCursorInViewport(const EngDeviceViewport* vp);
    void ButtonsChanged();
    // Moves the system pointer to a point of the virtual screen (Tab, text
    // entry); remembered for callers that have no window.
    void MoveSystemCursor(float x, float y);
    Vector2d GetLastSystemCursorMove() const { return m_last_cursor_move; }
    void CancelMouseButtonDown();
    void WindowDeactivated() { CancelMouseButtonDown(); }

    // ---- language and text state ----
    void NewLanguageSet();
    char IsTextBeingEdited();

    // ---- lookups ----
    MWinCollection* GetCollectionFromID(const char* id, char report);
    MWinWindow* GetWindowFromIDs(const char* collection, const char* window, char report);
    MWinButton* GetButtonFromIDs(const char* collection, const char* window, const char* button, char report);
    char SetButtonCallback(const char* collection, const char* window, const char* button,
                           MWinButtonCallback1 cb, int v1, int v2);

    // ---- screens ----
    void SetScreens(MWinScreens* screens);
    MWinScreens* GetScreens();
    MWinScreens* GetScreensIfSet() { return m_screens; }
    char AreScreensOn();
    euint GetCurrentScreen();
    euint GetPreviousScreen();
    void GotoScreen(euint id);
    void GoBackToPreviousScreen();
    void StartScreensAtScreen(euint id, char start_mwin);
    void EndScreens(char mode);

    // ---- deferred messages, tick, sounds, redraws ----
    char AddMessageToQueue(const char* collection, const char* window, const char* button, MWinMessageNum msg);
    char ProcessQueueMessages();
    char IsMessageQueued() const { return m_msg_count > 0; }
    char Tick2();
    char Tick() { return Tick2(); }
    void SetSoundPlayCallback(void (*cb)(MWinSoundEvent, void*), void* user);
    void PlaySound(MWinSoundEvent event);
    void RenderNeeded();

    // ---- popups ----
    void PopupInit();
    char PopupMessage(const char* title, const char* message, MWinPopupCallback cb, void* user);
    char PopupMessage(const char* message) { return PopupMessage(nullptr, message, nullptr, nullptr); }
    char PopupMessage(const char* title, const char* message) { return PopupMessage(title, message, nullptr, nullptr); }
    char PopupOkCancel(const char* title, const char* message, MWinPopupCallback cb, void* user);
    char PopupYesNo(const char* title, const char* message, MWinPopupCallback cb, void* user);
    char PopupYesNoCancel(const char* title, const char* message, MWinPopupCallback cb, void* user);
    char PopupYesNoCancelExtra(const char* title, const char* message, MWinPopupCallback cb, void* user);
    char PopupErrorMessage(const char* title, const char* message, MWinPopupCallback cb, void* user);
    // What the web links ask of the toolkit a page was opened from.
    char LinksToolkitIsOn() override { return m_on; }
    void LinksTell(const ENG_CHAR* text) override { PopupMessage(text); }
    void LinksAskOkCancel(const ENG_CHAR* text, EngLinksAnswer answered) override;
    char PopupErrorMessage(const char* message) { return PopupErrorMessage(nullptr, message, nullptr, nullptr); }
    char PopupErrorMessage(const char* title, const char* message) {
        return PopupErrorMessage(title, message, nullptr, nullptr);
    }
    char PopupNotice(const char* title, const char* message);
    char PopupNoticeShowItAndRemoveIt(const char* title, const char* message);
    // The same for a wait on a request: what the player clicks or types
    // while it waits is not applied once it is over (it would answer the
    // request's result the moment it shows).
    char PopupNoticeWhileRequestWaits(const char* title, const char* message);
    char PopupNoticeForTime(const char* title, const char* message, double seconds, char fade);
    // A formatted-text view of w x h showing the caller's text (not copied).
    char PopupScript(const char* title, const char* message, const char* text, const char* view_skin, float w,
                     float h, char ok_kind, char cancel_kind, char no, MWinPopupCallback cb, void* user);
    // OK and Cancel with a one-line text field bound to the caller's buffer.
    char PopupGetText(const char* title, const char* message, char (*buffer)[1], int size, MWinPopupCallback cb,
                      void* user);
    // A list box of count entries (texts from item_text, given the user
    // pointer) bound to the int *selection points to; pick hears every
    // change of the selection, Return or a double click presses OK.
    char PopupPanel(const char* title, const char* message, int count, int per_page, float w, float h,
                    const ENG_CHAR* (*item_text)(int, MWinButton*, void*), char ok_kind, int** selection,
                    void (*pick)(MWin*, int, void*), MWinPopupCallback cb, void* user);
    MWinButton* PopupGetPanel() { return m_popup_on ? m_popup_panel : nullptr; }
    void PopupPanelReport(const MWinButtonCallbackInfo* info);
    MWinButton* PopupGetTextEdit() { return m_popup_on ? m_popup_text_edit : nullptr; }
    MWinScriptButton* PopupGetScript() { return m_popup_on ? m_popup_script : nullptr; }
    char PopupTurnOff();
    char PopupIsOn() const { return m_popup_on; }
    MWinWindow* PopupGetWindow();
    MWinCollection* PopupGetCollection() { return m_popup_on ? m_popup_collection : nullptr; }
    void PopupSetTransparency(float alpha);
    void PopupSetWindowYPos(float y);
    void PopupSetupTexturesAndFonts(const char* back_skin, const char* title_skin, const char* title_font,
                                    const char* control_skin, const char* control_font, const float values[12],
                                    int align);
    void PopupSetupTexturesAndFonts(const char* back_skin, const char* title_skin, const char* title_font,
                                    const char* control_skin, const char* control_font);
    void PopupSetupTexturesAndFonts(const char* back_skin, const char* skin, const char* font);
    void PopupSetupButtonSizes(float min_w, float max_w, float button_w, float button_h);
    void PopupSetupButtonWidths(float button_w);
    void PopupSetSizeOfBoxForNextPopup(float w, float h);
    void PopupSetGoodColoursForNextPopup() { m_popup_next_colours = 1; }
    void PopupSetErrorColoursForNextPopup() { m_popup_next_colours = -1; }
    void PopupDontLetNextPopupDarkenScreen() { m_popup_next_no_darken = 1; }
    void PopupChangeButtonTextsForNextPopup(const char* ok, const char* cancel);
    void PopupChangeButtonTextsForNextPopup(const char* ok, const char* no, const char* cancel);
    void PopupChangeButtonTextsForNextPopup(const char* ok, const char* no, const char* cancel, const char* extra);
    // Steps shared by every kind.
    char PopupCreateCollection();
    char PopupSetupDefaultButtons(const char* title, const char* message, char ok_kind, char cancel_kind, char no,
                                  char extra, float extra_w, float extra_h);
    void PopupSetupButton(MWinButton* button);
    char PopupCompleteSetup(MWinPopupCallback cb, void* user);
    char PopupCloseCollection();
    MWinButton* PopupGetButton(int result);  // the control answering 1, 0, 2 or 3
    // Called by the popup's buttons.
    void PopupAnswer(char result);

    // ---- deferred deletion ----
    // Toolkit calls nest a guard; objects deleted under a guard are freed when
    // the outermost guard ends.
    class CallGuard {
    public:
        explicit CallGuard(MWin* mwin);
        ~CallGuard();
        CallGuard(const CallGuard&) = delete;
        CallGuard& operator=(const CallGuard&) = delete;

    private:
        MWin* m_mwin;
    };
    void Dispose(MWinButton* button);
    void Dispose(MWinWindow* window);
    void Dispose(MWinCollection* collection);
    int GetCallDepth() const { return m_call_depth; }

    // Redraw requests seen (for tests and the render-when-needed loop).
    long GetRenderRequests() const { return m_render_requests; }
    MWinCaretClock& GetCaretClock() { return m_caret_clock; }
    const MWinCaretClock& GetCaretClock() const { return m_caret_clock; }

private:
    char CreateBgClearImage();
    void ReleaseBgClearImage();
    void BeginPass(char* began_rendering, char* began_2d, char* depth_off, char* blend_on, int* src, int* dst);
    void EndPass(char began_rendering, char began_2d, char depth_off, char blend_on, int src, int dst);
    char KeyHandlersAllowed(const char* name);
    char PopupOpen(const char* title, const char* message, char ok_kind, char cancel_kind, char no, char extra,
                   MWinPopupCallback cb, void* user);
    void PopupUndoOpening();
    char PopupOpenAround(const char* title, const char* message, char ok_kind, char cancel_kind, char no, float w,
                         float extra_w, float extra_h, float* y);
    MWinPopupSizes* PopupSizes();
    char PopupMeasure(const char* text, float box_w, const ColourRGBA* colour, const Vector2d* scale,
                      char multiline, float* w, float* h);
    void PopupPlaceButtons(MWinWindow* win, char ok_kind, char cancel_kind, char no, char extra, float w, float h,
                           float button_w);
    const char* PopupButtonText(int i, int kind, const char** token);
    float PopupButtonWidth(const char kinds[4], const bool has[4]);
    void PopupNoticeFrames(int frames);
    void FreeGraveyard();

    Game* m_game;
    // Deferred message queue.
    char m_msg_collection[MWIN_ID_SIZE];
    char m_msg_window[MWIN_ID_SIZE];
    char m_msg_button[MWIN_ID_SIZE];
    MWinMessageNum m_msg_num;
    int m_msg_count;

    char m_input_allowed;
    char m_keyboard_allowed;
    MWinScreenLayout m_screen_layout;
    void (*m_sound_cb)(MWinSoundEvent, void*);
    void* m_sound_user;
    char m_drawing_enabled;
    char m_crop_buttons;
    MWinScreens* m_screens;
    MWinSettings m_settings;
    char m_on;
    ColourRGB m_hue_table[256];
    MWinDesktop* m_desktop;
    MWinTextures* m_textures;
    MWinFonts* m_fonts;
    EngTexture* m_bg_image;
    float m_mouse_x, m_mouse_y;
    float m_vp_mouse_x, m_vp_mouse_y;
    char m_viewport_set;
    EngDeviceViewport m_viewport;
    float m_std_w, m_std_h, m_std_mx, m_std_my;
    float m_virtual_size[MWIN_NUM_LAYOUTS][2];

    // Popup state.
    char m_popup_on;
    EngLinksAnswer m_links_answer = nullptr;  // the web links' open question
    unsigned char m_popup_saved_activate;  // 255: nothing saved
    unsigned char m_popup_menu_bar;
    char m_popup_back_skin[MWIN_ID_SIZE];
    char m_popup_title_skin[MWIN_ID_SIZE];
    char m_popup_title_font[MWIN_ID_SIZE];
    char m_popup_control_skin[MWIN_ID_SIZE];
    char m_popup_control_font[MWIN_ID_SIZE];
    ColourRGBA m_popup_control_colour;
    Vector2d m_popup_control_scale;
    ColourRGBA m_popup_title_colour;
    Vector2d m_popup_title_scale;
    MWinPopupSizes m_popup_sizes[2];
    float m_popup_next_w, m_popup_next_h;
    signed char m_popup_next_colours;
    char m_popup_next_no_darken;
    MWinTextAlign m_popup_title_align;
    char m_popup_next_texts[4][64];
    MWinPopupCallback m_popup_cb;
    void* m_popup_user;
    MWinCollection* m_popup_collection;
    MWinWindow* m_popup_window;
    MWinButton* m_popup_buttons[4];  // OK, Cancel, No, Extra
    MWinButton* m_popup_text_edit;
    MWinScriptButton* m_popup_script;
    MWinButton* m_popup_panel;
    void (*m_popup_pick)(MWin*, int, void*);

    // Deferred deletion.
    int m_call_depth;
    std::vector<MWinButton*> m_dead_buttons;
    std::vector<MWinWindow*> m_dead_windows;
    std::vector<MWinCollection*> m_dead_collections;
    long m_render_requests;
    MWinCaretClock m_caret_clock;
    Vector2d m_last_cursor_move;
    MWinButton* m_left_out[2] = {nullptr, nullptr};
};

// The good and error colours of popups.
extern const ColourRGBA good_col;
extern const ColourRGBA bad_col;
