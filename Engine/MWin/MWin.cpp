// The toolkit root: life cycle, settings, graphics resources, lookups by id,
// the screen-set forwarders and deferred deletion.
#include "Engine/MWin/MWin.h"

#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngString.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinColour.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/MWin/MWinFonts.h"
#include "Engine/MWin/MWinScreens.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngTexture.h"

namespace {

// Needs both the device object and its finished 3-D setup. Startup skips creating graphics objects
// without it, and ReleaseBgClearImage then deletes the image object without calling its Destroy
// first.
bool MWinHaveDevice() { return eng_main_device != nullptr && eng_gl_3d_setup; }

// Layout values that are the same kind of number in every layout: constants
// per layout, or derived from the standard control sizes.
struct LayoutDefault {
    // Number of the setting, used as the index given to F() of a layout's record.
    int n;
    float v[MWIN_NUM_LAYOUTS];
};

// Written again on each SetupStandardSettings call, also with first 0, so a value changed through
// GetLayoutSettings under one of these numbers is lost when the standard sizes change.
const LayoutDefault kPerLayout[] = {
    {2, {50, 140, 100, 50, 50}},   {3, {22, 36, 50, 22, 22}},   {4, {5, 6, 4, 5, 5}},
    {5, {0, 0, 0, 0, 0}},          {9, {3, 3, 3, 3, 3}},        {10, {3, 6, 6, 3, 3}},
    {11, {30, 20, 14, 4, 4}},      {12, {28, 20, 14, 4, 4}},    {13, {30, 20, 14, 4, 4}},
    {14, {28, 20, 14, 4, 4}},      {18, {0, 0, 0, 0, 0}},       {19, {10, 10, 10, 10, 10}},
    {20, {3, 3, 3, 3, 3}},         {29, {3, 3, 3, 3, 3}},       {40, {5, 12, 8, 8, 5}},
    {41, {5, 8, 5, 5, 5}},         {42, {20, 20, 20, 20, 20}},  {43, {2, 2, 2, 2, 2}},
    {44, {1, 1, 1, 1, 1}},         {45, {0, 0, 0, 0, 0}},       {46, {0, 0, 0, 0, 0}},
    {47, {0.05f, 0.05f, 0.05f, 0.05f, 0.05f}},                  {48, {0, 0, 0, 0, 0}},
    {49, {4, 4, 4, 4, 4}},         {50, {2, 2, 2, 2, 2}},       {51, {2, 2, 2, 2, 2}},
    {52, {8, 8, 8, 8, 8}},         {56, {0, 0, 0, 0, 0}},       {57, {0, 0, 0, 0, 0}},
    {58, {1, 1, 1, 1, 1}},         {61, {12, 12, 12, 12, 12}},  {62, {4, 4, 4, 4, 4}},
    {63, {30, 30, 30, 30, 30}},    {64, {50, 50, 50, 50, 50}},
};

// Values derived from the standard width W, height H and margins MX, MY.
enum MWinSource { W, H, MX, MY };
// One setting computed as a standard size times a factor. The source is an index into the src
// array of SetupStandardSettings, so the enum and that array must keep the same order.
struct Derived {
    int n;
    MWinSource src;
    float factor;
};
// With the constructor's sizes (W 12, H 12, MX 3, MY 3) entry 28 becomes 15, entry 37 becomes 3,
// entry 39 becomes 1.5 and entry 53 becomes 8, the same in each layout.
const Derived kDerived[] = {
    {17, MX, 1},  {21, W, 1},     {22, H, 1},        {23, MX, 1},       {24, H, 1},    {25, H, 2},
    {26, W, 1},   {27, W, 2},     {28, W, 1.25f},    {30, MX, 1},       {31, MY, 1},   {32, W, 1},
    {33, H, 1},   {34, MX, 1},    {35, W, 1},        {36, H, 1},        {37, W, 0.25f}, {38, MX, 1},
    {39, MX, 0.5f}, {53, H, 2.0f / 3.0f}, {54, H, 2.0f / 3.0f}, {55, H, 2},
};

// First call only.
const float kTitleBarHeight[MWIN_NUM_LAYOUTS] = {30, 50, 60, 30, 35};
const float kControlWidth[MWIN_NUM_LAYOUTS] = {60, 100, 60, 60, 60};
const float kControlHeight[MWIN_NUM_LAYOUTS] = {20, 45, 65, 25, 35};

}  // namespace

const char* MWin::m_default_font_filename = "MWinDefaultFont.ttf";

// ---- life cycle ----

MWin::MWin(Game* game) : m_game(game) {
    m_msg_collection[0] = m_msg_window[0] = m_msg_button[0] = 0;
    m_msg_num = MWIN_MSG_CALL_CALLBACK;
    m_msg_count = 0;
    m_input_allowed = 1;
    m_keyboard_allowed = 1;
    m_screen_layout = 0;
    m_sound_cb = nullptr;
    m_sound_user = nullptr;
    m_drawing_enabled = 1;
    m_crop_buttons = 1;
    m_screens = nullptr;
    // Zeroed so that whatever SetupStandardSettings leaves unassigned has a defined value.
    std::memset(&m_settings, 0, sizeof(m_settings));
    m_on = 0;
    MWinColourFillHueTable(m_hue_table);
    m_bg_image = nullptr;
    m_mouse_x = m_mouse_y = 0.0f;
    m_vp_mouse_x = m_vp_mouse_y = 0.0f;
    m_viewport_set = 0;
    std::memset(&m_viewport, 0, sizeof(m_viewport));
    m_viewport.unused_float = 1.0f;
    // Must be set before SetupStandardSettings below, which multiplies them into the derived
    // layout values.
    m_std_w = 12;
    m_std_h = 12;
    m_std_mx = 3;
    m_std_my = 3;
    for (auto& s : m_virtual_size) {
        s[0] = 640;
        s[1] = 480;
    }
    m_call_depth = 0;
    m_render_requests = 0;
    m_last_cursor_move = {-1.0f, -1.0f};
    SetupStandardSettings(1);
    m_desktop = new MWinDesktop(this);
    m_textures = new MWinTextures(this);
    m_fonts = new MWinFonts(this);
    DebugAssertAlt(m_desktop && m_textures && m_fonts, __PRETTY_FUNCTION__, "Could not create toolkit parts");
    PopupInit();
}

MWin::~MWin() {
    Destroy();
    // Destroy releases the image only by way of Shutdown, which it skips when the toolkit is off.
    // A second release does nothing, as the pointer is null by then.
    ReleaseBgClearImage();
}

void MWin::Destroy() {
    if (m_on) Shutdown();
    {
        // Objects disposed of while the desktop is being deleted are put on the dead lists and
        // freed at the closing brace if no outer toolkit call is running. The textures and fonts
        // still exist at that point.
        CallGuard guard(this);
        delete m_desktop;
        m_desktop = nullptr;
    }
    // Forgotten, not deleted: the screen set belongs to whoever registered it.
    m_screens = nullptr;
    delete m_textures;
    m_textures = nullptr;
    delete m_fonts;
    m_fonts = nullptr;
}

Game* MWin::GetGame() {
    DebugAssertAlt(m_game != nullptr, __PRETTY_FUNCTION__, "No game");
    return m_game;
}

char MWin::Startup() {
    if (m_on) DebugErrorAlt(__PRETTY_FUNCTION__, "MWin already on");
    // Has to come before CreateGraphicsObjects, which returns 1 without creating anything while
    // the toolkit is off.
    m_on = 1;
    m_input_allowed = 1;
    if (MWinHaveDevice() && !CreateGraphicsObjects())
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create graphics objects");
    SetScreenLayout(0);
    return 1;
}

// Popup and collections go before the graphics objects. The guard keeps the memory of removed
// objects until this function returns, or longer if it was reached from inside another toolkit
// call. Desktop, textures and fonts stay as objects, so Startup can follow.
char MWin::Shutdown() {
    CallGuard guard(this);
    PopupTurnOff();
    if (m_desktop) m_desktop->RemoveAllCollections();
    if (!m_on) DebugErrorAlt(__PRETTY_FUNCTION__, "MWin not on");
    DestroyGraphicsObjects();
    // Off the virtual screen, whose coordinates start at 0. The viewport position is derived from
    // this one, so it is updated afterwards.
    m_mouse_x = m_mouse_y = -1.0f;
    UpdateViewportMousePos();
    m_on = 0;
    // Drops a waiting message, since the control it names went with the collections.
    m_msg_count = 0;
    RenderNeeded();
    return 1;
}

// A part that fails does not stop the rest: the others are still created, and the result is 0 if
// one or more failed.
char MWin::CreateGraphicsObjects() {
    if (!m_on) return 1;
    char ok = 1;
    if (m_textures && !m_textures->CreateTextures()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load textures");
        ok = 0;
    }
    if (m_fonts && !m_fonts->CreateFonts()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load fonts");
        ok = 0;
    }
    if (m_desktop && !m_desktop->CreateGraphicsObjects()) ok = 0;
    if (!CreateBgClearImage()) ok = 0;
    ColourCreateGraphics();
    ButtonsChanged();
    return ok;
}

void MWin::DestroyGraphicsObjects() {
    ColourDestroyGraphics();
    if (m_textures && m_textures->AreTexturesLoaded()) m_textures->DestroyTextures();
    if (m_fonts) m_fonts->DestroyGraphicsObjects();
    if (m_desktop) m_desktop->DestroyGraphicsObjects();
    ReleaseBgClearImage();
}

// ---- settings ----

void MWin::SetupStandardSettings(char first) {
    MWinSettings& s = m_settings;
    // Choices that outlive a change of the standard sizes, since
    // SetStandardButtonsWidthAndHeightAndMargins passes 0. What stands outside the first blocks
    // goes back to its standard value on each call.
    if (first) {
        for (char& f : s.main_settings_flags) f = 1;
        s.activate_collection_under_mouse = 1;
        s.activate_window_under_mouse = 1;
        s.clear_method = MWIN_CLEAR_NONE;
        s.bg_filename[0] = 0;
        s.list_box_flags[0] = s.list_box_flags[1] = s.list_box_flags[2] = 0;
        s.disabled_text_alpha = 1.0f;
    }
    // Also cleared on later calls, so a caller's own background texture has to be set again after
    // the standard sizes change.
    s.bg_texture = nullptr;
    s.shrink_texts_to_fit = 1;
    s.choice_highlight_mode = 0;
    for (char& f : s.table_flags) f = 1;
    s.pie_flags[0] = s.pie_flags[1] = s.pie_flags[2] = 1;
    s.pie_flags[3] = -1;
    s.pie_colours[0] = {0.8f, 0.298f, 0.298f};
    s.pie_colours[1] = {0.298f, 0.8f, 0.298f};
    s.pie_colours[2] = {0, 0, 0};
    s.graph_colours[0] = s.graph_colours[1] = {0.6f, 0.6f, 0.6f};
    s.graph_colours[2] = {1, 1, 1};
    s.graph_flags[0] = 0;
    s.graph_flags[1] = s.graph_flags[2] = 1;
    s.picker_border_colour = {0, 0, 0};
    s.selection_colour = {0.13f, 0.38f, 0.84f, 1.0f};
    // Indexed by MWinSource: W, H, MX, MY.
    const float src[4] = {m_std_w, m_std_h, m_std_mx, m_std_my};
    for (int l = 0; l < MWIN_NUM_LAYOUTS; l++) {
        MWinLayoutSettings& ls = s.layouts[l];
        if (first) {
            ls.F(MWIN_LS_TITLE_BAR_HEIGHT) = kTitleBarHeight[l];
            ls.F(MWIN_LS_CONTROL_WIDTH) = kControlWidth[l];
            ls.F(MWIN_LS_CONTROL_HEIGHT) = kControlHeight[l];
        }
        for (const LayoutDefault& d : kPerLayout) ls.F(d.n) = d.v[l];
        for (const Derived& d : kDerived) ls.F(d.n) = src[d.src] * d.factor;
        ls.I(59) = 2;
        ls.I(60) = 2;
        // Summed from two other entries of the same layout, so it comes after the loops that write
        // the numbered values.
        if (first) ls.F(MWIN_LS_TITLE_TEXT_MARGIN) = ls.F(MWIN_LS_HIDE_WIDTH) + ls.F(MWIN_LS_HIDE_INSET_X) + 7;
    }
}

void MWin::SetStandardButtonsWidthAndHeightAndMargins(float w, float h, float mx, float my) {
    // A size of 0 or less and a margin below 0 mean "keep the old one", while a margin of 0 is a
    // real value. For example (20, 0, 0, -1) sets the width to 20 and the horizontal margin to 0,
    // and keeps height and vertical margin.
    if (w > 0) m_std_w = w;
    if (h > 0) m_std_h = h;
    if (mx >= 0) m_std_mx = mx;
    if (my >= 0) m_std_my = my;
    SetupStandardSettings(0);
}

void MWin::SetControlledFromMainSettings(char a, char b, char c, char d) {
    m_settings.main_settings_flags[0] = a;
    m_settings.main_settings_flags[1] = b;
    m_settings.main_settings_flags[2] = c;
    m_settings.main_settings_flags[3] = d;
}

void MWin::GetSettings(MWinSettings* out) {
    if (out) *out = m_settings;
}

void MWin::SetSettings(const MWinSettings* in) {
    // Replaces the record alone. Unlike SetClearMethod it neither loads nor releases the
    // background image.
    if (in) m_settings = *in;
}

MWinLayoutSettings* MWin::GetLayoutSettings(MWinScreenLayout layout) {
    if (layout < 0 || layout >= MWIN_NUM_LAYOUTS) return nullptr;
    // Points into the live settings, so writes take effect there directly and SetSettings
    // overwrites what it shows.
    return &m_settings.layouts[layout];
}

void MWin::GetVirtualScreenSize(float* w, float* h) {
    // SetScreenLayout stores its argument unchecked, so a layout out of range falls back to the
    // size of layout 0.
    const int l = m_screen_layout >= 0 && m_screen_layout < MWIN_NUM_LAYOUTS ? m_screen_layout : 0;
    if (w) *w = m_virtual_size[l][0];
    if (h) *h = m_virtual_size[l][1];
}

char MWin::SetClearMethod(MWinClearMethod method, const char* file) {
    if (method < 0 || method >= 4) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid method");
        return 0;
    }
    if (method != MWIN_CLEAR_BACKGROUND_PICTURE) {
        ReleaseBgClearImage();
        m_settings.clear_method = method;
        return 1;
    }
    // Accepts names of up to 255 characters, leaving room for the terminator in 256. A refused
    // name leaves the current method as it was, whereas a missing file below switches to clearing
    // with a colour.
    if (!file || !file[0] || std::strlen(file) >= 256) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Background image file name not ok");
        return 0;
    }
    if (!EngFileExists(file)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Background image file does not exist: <%s>", file);
        m_settings.clear_method = MWIN_CLEAR_COLOUR;
        return 0;
    }
    // Compared before the copy below overwrites the stored name, or a new file would look like the
    // one already loaded.
    const bool same = m_bg_image && std::strcmp(m_settings.bg_filename, file) == 0;
    m_settings.clear_method = MWIN_CLEAR_BACKGROUND_PICTURE;
    if (m_on && same) return 1;
    EngSafeStrcpy(m_settings.bg_filename, file, sizeof(m_settings.bg_filename));
    // While the toolkit is off the name is just stored; CreateGraphicsObjects loads the picture
    // once it is on.
    return m_on ? CreateBgClearImage() : 1;
}

char MWin::CreateBgClearImage() {
    if (m_settings.clear_method != MWIN_CLEAR_BACKGROUND_PICTURE) {
        ReleaseBgClearImage();
        return 1;
    }
    // A texture supplied in the settings takes precedence over the file. It is only positioned
    // here, and ReleaseBgClearImage does not touch it.
    if (m_settings.bg_texture) {
        m_settings.bg_texture->PositionRatioed(0.0f, 0.0f, 640.0f, 480.0f);
        return 1;
    }
    ReleaseBgClearImage();
    m_bg_image = new EngTexture();
    if (!m_bg_image->LoadFromJpegFile(m_settings.bg_filename, 0, 0)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load background image <%s>", m_settings.bg_filename);
        ReleaseBgClearImage();
        // Falling back to a colour also stops later CreateGraphicsObjects calls from trying the
        // same file again, as they then leave by the first branch.
        m_settings.clear_method = MWIN_CLEAR_COLOUR;
        return 0;
    }
    m_bg_image->PositionRatioed(0.0f, 0.0f, 640.0f, 480.0f);
    return 1;
}

void MWin::ReleaseBgClearImage() {
    if (!m_bg_image) return;
    if (MWinHaveDevice()) m_bg_image->Destroy();
    delete m_bg_image;
    m_bg_image = nullptr;
}

void MWin::SetScreenLayout(MWinScreenLayout layout) {
    if (!m_desktop) return;
    // The active collection is deactivated while the old layout is still in force and activated
    // again once all collections have the new one. This runs even if the layout is unchanged.
    MWinCollection* active = m_desktop->GetActiveCollection();
    if (active) active->Deactivate();
    m_screen_layout = layout;
    for (MWinCollection* c = m_desktop->GetFirstCollection(); c; c = c->GetNext()) c->SetScreenLayout(layout);
    if (active) active->Activate();
}

// ---- lookups ----

MWinCollection* MWin::GetCollectionFromID(const char* id, char report) {
    if (!m_desktop) {
        if (report) DebugErrorAlt(__PRETTY_FUNCTION__, "No desktop");
        return nullptr;
    }
    return m_desktop->GetCollectionFromID(id, report);
}

// The report flag is passed down the chain, so a lookup with 0 stays quiet at each level here. The
// collection is resolved first, so a missing one is noticed before an empty window ID.
MWinWindow* MWin::GetWindowFromIDs(const char* collection, const char* window, char report) {
    MWinCollection* c = GetCollectionFromID(collection, report);
    if (!c) return nullptr;
    if (MWinIsIDEmpty(window)) {
        if (report) DebugErrorAlt(__PRETTY_FUNCTION__, "No Window ID");
        return nullptr;
    }
    return c->GetWindowFromID(window, report);
}

MWinButton* MWin::GetButtonFromIDs(const char* collection, const char* window, const char* button, char report) {
    MWinWindow* w = GetWindowFromIDs(collection, window, report);
    if (!w) return nullptr;
    if (MWinIsIDEmpty(button)) {
        if (report) DebugErrorAlt(__PRETTY_FUNCTION__, "No Button ID");
        return nullptr;
    }
    return w->GetButtonFromID(button, report);
}

char MWin::SetButtonCallback(const char* collection, const char* window, const char* button,
                             MWinButtonCallback1 cb, int v1, int v2) {
    MWinButton* b = GetButtonFromIDs(collection, window, button, 1);
    if (!b) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not find button %s:%s", MWinDisplayID(window),
                      MWinDisplayID(button));
        return 0;
    }
    return b->SetCallback(cb, v1, v2, 1);
}

void MWin::NewLanguageSet() {
    if (!m_desktop) return;
    for (MWinCollection* c = m_desktop->GetFirstCollection(); c; c = c->GetNext())
        for (MWinWindow* w = c->GetFirstWindow(); w; w = w->GetNext())
            for (MWinButton* b = w->GetFirstButton(); b; b = b->GetNext()) b->NewLanguageSet();
}

char MWin::IsTextBeingEdited() {
    if (!m_desktop) return 0;
    for (MWinCollection* c = m_desktop->GetFirstCollection(); c; c = c->GetNext()) {
        // A field left in editing inside an inactive collection or window does not count, nor does
        // one that is not its window's active button.
        if (!c->IsActive()) continue;
        for (MWinWindow* w = c->GetFirstWindow(); w; w = w->GetNext()) {
            if (!w->IsActive()) continue;
            MWinButton* b = w->GetActiveButton();
            if (b && b->IsTextBeingEditing()) return 1;
        }
    }
    return 0;
}

// ---- screens ----

void MWin::SetScreens(MWinScreens* screens) {
    // Expects no set to be registered, even when passing null; Destroy is what clears the pointer.
    DebugAssertAlt(m_screens == nullptr, __PRETTY_FUNCTION__, "Screens already set");
    m_screens = screens;
}

// Demands a registered set. Callers that can do without one use GetScreensIfSet.
MWinScreens* MWin::GetScreens() {
    DebugAssertAlt(m_screens != nullptr, __PRETTY_FUNCTION__, "No screens");
    return m_screens;
}

// The three queries answer 0 when no screen set is registered, while the commands after them go
// through GetScreens and require one.
char MWin::AreScreensOn() { return m_screens ? m_screens->AreOn() : 0; }
euint MWin::GetCurrentScreen() { return m_screens ? m_screens->GetCurrentScreen() : 0; }
euint MWin::GetPreviousScreen() { return m_screens ? m_screens->GetPreviousScreen() : 0; }
void MWin::GotoScreen(euint id) { GetScreens()->GotoScreen(id); }
void MWin::GoBackToPreviousScreen() { GetScreens()->GoBack(); }
void MWin::StartScreensAtScreen(euint id, char start_mwin) { GetScreens()->StartScreen(id, start_mwin); }
void MWin::EndScreens(char mode) { GetScreens()->End(mode); }

// ---- deferred deletion ----

MWin::CallGuard::CallGuard(MWin* mwin) : m_mwin(mwin) {
    // A null toolkit is allowed and makes the guard do nothing.
    if (m_mwin) m_mwin->m_call_depth++;
}

MWin::CallGuard::~CallGuard() {
    if (!m_mwin) return;
    // With two nested guards the inner end takes the depth from 2 to 1 and frees nothing; the
    // outer end takes it to 0 and frees the lists. The depth is already 0 during the freeing, so a
    // Dispose made from a destructor deletes at once instead of listing.
    if (--m_mwin->m_call_depth == 0) m_mwin->FreeGraveyard();
}

void MWin::Dispose(MWinButton* button) {
    if (!button) return;
    // Teardown runs right away in either case; only the delete is put off. An object may be
    // disposed of once, since a second call under a guard would list it twice and delete it twice.
    button->Teardown();
    if (m_call_depth > 0)
        m_dead_buttons.push_back(button);
    else
        delete button;
}

void MWin::Dispose(MWinWindow* window) {
    if (!window) return;
    window->Teardown();
    if (m_call_depth > 0)
        m_dead_windows.push_back(window);
    else
        delete window;
}

void MWin::Dispose(MWinCollection* collection) {
    if (!collection) return;
    collection->Teardown();
    if (m_call_depth > 0)
        m_dead_collections.push_back(collection);
    else
        delete collection;
}

void MWin::FreeGraveyard() {
    // Swapped out first: nothing deleted here may add to the lists.
    std::vector<MWinButton*> buttons;
    std::vector<MWinWindow*> windows;
    std::vector<MWinCollection*> collections;
    buttons.swap(m_dead_buttons);
    windows.swap(m_dead_windows);
    collections.swap(m_dead_collections);
    // From the inside out: controls, then windows, then collections, so a listed window or
    // collection outlives the listed controls that may still refer to it.
    for (MWinButton* b : buttons) delete b;
    for (MWinWindow* w : windows) delete w;
    for (MWinCollection* c : collections) delete c;
}
