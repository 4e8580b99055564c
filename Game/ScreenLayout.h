// The pattern every screen of the game follows.
//
// A screen is a pair of classes named after it. The layout class
// (`<Name>CollectionController`) derives from ScreenCollectionController and
// only builds the screen: a toolkit collection named after the screen, one
// full-screen window "MainWin" in it, and the screen's controls, added from a
// control table. The behaviour class (`<Name>CC`) derives from the layout
// class and implements StartingCB, TickCB, RenderCB and ButtonsCallback with
// the screen's handlers and state. Controllers are made once by their screen
// set and registered under a screen id (ScreenIds.h); the toolkit's screen
// registry builds the screen on every visit and calls RemoveVars when it is
// left, so control pointers are valid only while the screen is shown (test
// them for null in anything others may call).
//
// Declaring a screen's layout:
//
//   class PauseCollectionController : public ScreenCollectionController {
//   public:
//       explicit PauseCollectionController(MWinScreens* s) : ScreenCollectionController(s, "Pause") {}
//       char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override {
//           return ScreensAddControls(w, this, kControls);
//       }
//   protected:
//       void ClearControlPointers() override { ScreensClearControls(this, kControls); }
//       MWinButton* title = nullptr;
//       MWinButton* done = nullptr;
//       static const ScreenControlRow<PauseCollectionController> kControls[2];
//   };
//
//   const ScreenControlRow<PauseCollectionController> PauseCollectionController::kControls[2] = {
//       {&PauseCollectionController::title, {"Title", MWIN_BUTTON_STATIC_TEXT, "Title", "Paused",
//                                            200, 100, 240, 30}},
//       {&PauseCollectionController::done, {"Done", MWIN_BUTTON_PUSH, "Main", "Continue", 270, 300, 100, 30,
//                                           kScreenTextDefault, "Common_ButtonContinue"}},
//   };
//
// Rows are added in table order (that is the window's control order). Each
// control gets the row's text style (kScreenTextDefault: font "Main", white
// at alpha 0.7, scale 1.0 x 1.2, centred), then the row's language token
// (the control follows language changes), flags and extra set-up.
//
// The behaviour class, made and registered by the screen set (SolScreens.h):
//
//   class PauseCC : public PauseCollectionController {
//   public:
//       using PauseCollectionController::PauseCollectionController;
//       void StartingCB() override;     // texts, lists, shown/hidden controls
//       void TickCB() override {}
//       void RenderCB(MWinRenderStage) override {}
//       char ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo*) override {
//           if (b && b == done) { m_mwinp->GotoScreen(SCREEN_IN_GAME); return 1; }
//           return 0;                   // not this screen's control
//       }
//   };
//
// Texts shown from code come from ScreensText(token, English text). Popup
// continuations are a member plus a static trampoline taking the object as
// its context (see UserLoadCC::AfterDeletePopupCB_Static).
#pragma once
#include <cstddef>

#include "Engine/MWin/MWinCollectionController.h"
#include "Engine/MWin/MWinTypes.h"

class MWinCollection;
class MWinDesktop;
class MWinWindow;

// Font, colour, scale and alignment of a control's text.
struct ScreenTextStyle {
    const char* font;
    float r, g, b, a;
    float scale_x, scale_y;
    MWinTextAlign align;
};
extern const ScreenTextStyle kScreenTextDefault;

// Further settings of a row.
enum ScreenControlFlags : unsigned {
    SCREEN_CONTROL_HIDDEN = 1u << 0,     // added hidden
    SCREEN_CONTROL_DISABLED = 1u << 1,   // added disabled
    SCREEN_CONTROL_MULTILINE = 1u << 2,  // text wrapped over several lines
    SCREEN_CONTROL_ESCAPE = 1u << 3,     // Escape presses it
    SCREEN_CONTROL_DEFAULT = 1u << 4,    // Return presses it
};

// One control of a screen's table.
struct ScreenControl {
    const char* id;        // at most 31 characters
    MWinButtonType kind;
    const char* skin;      // skin element id, MWIN_TEXBUT_DEFAULT or MWIN_TEXBUT_NONE
    const char* text;      // the English text ("" for none)
    float x, y, w, h;      // window coordinates of the 640 x 480 screen
    ScreenTextStyle style = kScreenTextDefault;
    const char* token = nullptr;  // language token bound to the control, or null
    unsigned flags = 0;
    void (*extra)(MWinButton*) = nullptr;  // any further set-up
    const float* colour = nullptr;  // the skin's colour multiplier (r, g, b, a), or null
};

// A row of a layout class L: the control and the member that points to it.
template <class L>
struct ScreenControlRow {
    MWinButton* L::*pointer;
    ScreenControl control;
};

// Adds one control to the window and applies its settings; null when it
// could not be added (an id that is empty or too long, a kind the builder
// cannot make, no memory), logged.
MWinButton* ScreensAddControl(MWinWindow* window, const ScreenControl& row);

template <class L, size_t N>
void ScreensClearControls(L* layout, const ScreenControlRow<L> (&rows)[N]) {
    for (const ScreenControlRow<L>& row : rows) layout->*row.pointer = nullptr;
}

// Adds every row in order and stores each control in its member (null when
// it could not be added). Every row is attempted; 1 when all were added.
template <class L, size_t N>
char ScreensAddControls(MWinWindow* window, L* layout, const ScreenControlRow<L> (&rows)[N]) {
    ScreensClearControls(layout, rows);
    if (!window) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No window");
        return 0;
    }
    char all = 1;
    for (const ScreenControlRow<L>& row : rows) {
        MWinButton* b = ScreensAddControl(window, row.control);
        layout->*row.pointer = b;
        if (!b) all = 0;
    }
    if (!all) DebugErrorAlt(__PRETTY_FUNCTION__, "Could not add button(s) to window");
    return all;
}

// The layout half of every screen: builds the screen's collection and its
// window "MainWin" and links the window to this controller.
class ScreenCollectionController : public MWinCollectionController {
public:
    // `collection_id` names the screen's collection (a literal: kept, not copied).
    ScreenCollectionController(MWinScreens* screens, const char* collection_id);

    // Stores the screen set, its toolkit and the toolkit's game (asserted).
    void SetScreensVar(MWinScreens* screens);
    // Builds collection, window and controls; 1 when the collection was made.
    char CreateCollection(MWin* mwin) override;
    // Forgets the collection, window and every control pointer (nothing else).
    void RemoveVars() override;
    MWinCollection* AddCollectionToDesktop(MWin* mwin, MWinDesktop* desktop);
    MWinWindow* AddMainWinWindowToCollectionNormal(MWinCollection* collection);
    // Adds the screen's controls (ScreensAddControls with its table); 1 when
    // every control was added.
    virtual char AddMainWinWindowButtonsToWindowNormal(MWinWindow* window) = 0;

    const char* GetCollectionId() const { return collection_id; }
    MWinCollection* GetCollection() const { return collection; }
    MWinWindow* GetWindow() const { return window; }
    MWin* GetMWin() const { return m_mwinp; }
    Game* GetGame() const { return m_game; }

protected:
    // Sets every control pointer to null (ScreensClearControls with the table).
    virtual void ClearControlPointers() = 0;

    MWinCollection* collection = nullptr;
    MWinWindow* window = nullptr;

private:
    const char* collection_id;
};

// A screen whose controller owns graphics objects (pictures, textures) that
// must be made again after the graphics device is recreated. The screen set
// calls CreateGraphics for the current screen and DestroyGraphics for every
// such screen when the device's objects go.
class ScreenGraphicsOwner {
public:
    virtual ~ScreenGraphicsOwner() = default;
    virtual char CreateGraphics() = 0;
    virtual void DestroyGraphics() = 0;
};

// The text of a language token, or the English text when the token has none
// (language texts not set up, or the token missing).
const char* ScreensText(const char* token, const char* english);

// Goes to the screen whose id is v1 (a plain control callback).
void ScreensGotoScreenCB(MWin* mwin, MWinButtonCallbackInfo* info, int v1, int v2);
