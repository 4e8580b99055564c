// The colour picker: the hue table, the colour from the three positions and
// back, the gradients, the bound variable, input handed to the bars and
// drawing over the shared textures.
#include "Engine/MWin/MWinColour.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "Engine/EngDebug.h"
#include "Engine/EngMisc.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/MWin/MWinScrollbar.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngTexture.h"

namespace {

// Positions passed to the layout settings' integer lookup in BuildPixels, which reads from them
// the border widths in texels.
enum { LS_BORDER_X = 59, LS_BORDER_Y = 60 };
// Three bytes a pixel with no padding between rows: 256 x 3 = 768 bytes a row and 768 x 32 = 24576
// bytes a bar. CreateScrollbarsIfNeeded allocates this size and BuildPixels relies on it for its
// offsets.
const size_t kRowBytes = MWIN_COLOUR_BAR_W * 3;
const size_t kBarBytes = kRowBytes * MWIN_COLOUR_BAR_H;

bool ColourHaveDevice() { return eng_main_device != nullptr && eng_gl_3d_setup; }
// Clamps first, because converting an out-of-range float to an unsigned char is undefined. The
// fraction is cut off, not rounded: 0.5 gives 127.
unsigned char Byte(float channel) { return (unsigned char)(std::min(std::max(channel, 0.0f), 1.0f) * 255); }

}  // namespace

// Six ramps, each moving one channel while another stays at 1 and the third at 0. Entry 42 is
// magenta, 84 blue, 127 cyan, 170 green, 213 yellow, and 255 is red again like entry 0. As the
// largest channel is 1 throughout, CalcCurrentColour has nothing to add to an entry made here.
void MWinColourFillHueTable(ColourRGB table[256]) {
    for (int i = 0; i < 256; i++) {
        const float f = (float)i;
        if (i <= 42)
            table[i] = {1, 0, f / 42};
        else if (i <= 84)
            table[i] = {1 - (f - 43) / 41, 0, 1};
        else if (i <= 127)
            table[i] = {0, (f - 85) / 42, 1};
        else if (i <= 170)
            table[i] = {0, 1, 1 - (f - 128) / 42};
        else if (i <= 212)
            table[i] = {(f - 171) / 42, 1, 0};
        else
            table[i] = {1, 1 - (f - 213) / 42, 0};
    }
}

// ---- the toolkit's shared resources ----

char MWin::ColourCreateGraphics() {
    if (!m_textures) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No textures");
        return 0;
    }
    // Textures that already exist are kept, so the call can be repeated. On a failure the ones
    // made so far stay, and the next call makes only those still absent.
    for (int i = 0; i < MWIN_COLOUR_BARS; i++) {
        if (m_textures->colour_bars[i]) continue;
        EngTexture* t = new (std::nothrow) EngTexture();
        if (!t || !t->CreateEmptyTexture(MWIN_COLOUR_BAR_W, MWIN_COLOUR_BAR_H, 0)) {
            delete t;
            return 0;
        }
        m_textures->colour_bars[i] = t;
        // With no owner, the first picker drawn has to upload its pixels before the texture is
        // shown.
        m_textures->colour_bar_owner[i] = nullptr;
    }
    // Pickers may be older than the textures, so each ready one rebuilds its pixels here. This
    // also writes its bound variable again, but calls no callback.
    for (MWinCollection* c = m_desktop ? m_desktop->GetFirstCollection() : nullptr; c; c = c->GetNext())
        for (MWinWindow* w = c->GetFirstWindow(); w; w = w->GetNext())
            for (MWinButton* b = w->GetFirstButton(); b; b = b->GetNext())
                if (b->GetType() == MWIN_BUTTON_COLOUR && b->IsReady())
                    static_cast<MWinColour*>(b)->UpdateFromCurrentValues(0);
    return 1;
}

// Nulls the slots so that ColourCreateGraphics can fill them again. The pickers keep their own
// pixel buffers, from which the new textures can be uploaded.
void MWin::ColourDestroyGraphics() {
    if (!m_textures) return;
    for (int i = 0; i < MWIN_COLOUR_BARS; i++) {
        delete m_textures->colour_bars[i];
        m_textures->colour_bars[i] = nullptr;
        m_textures->colour_bar_owner[i] = nullptr;
    }
}

// ---- construction ----

MWinColour::MWinColour(MWin* mwin, const char* id, MWinWindow* parent, const char* skin, const ENG_CHAR* text,
                       float x, float y, float w, float h)
    : MWinButton(mwin, id, parent, MWIN_BUTTON_COLOUR, skin, text, x, y, w, h), m_version(0), m_uploads(0) {
    // The pointers must be null before Reset, which tests the bars, and before
    // CreateScrollbarsIfNeeded, which skips the ones already set. This first Reset finds no bars
    // and just sets the starting values; the last call below takes the positions from the new
    // bars.
    for (int i = 0; i < MWIN_COLOUR_BARS; i++) m_pixels[i] = nullptr, m_bars[i] = nullptr;
    Reset();
    CreateScrollbarsIfNeeded();
    PositionUpdated();
    UpdateFromScrollbars(0);
}

MWinColour::~MWinColour() {
    for (int i = 0; i < MWIN_COLOUR_BARS; i++) {
        // The bars are handed to the toolkit's Dispose instead of being deleted here. Each pointer
        // is then cleared, so that the Reset at the end finds no bars and does not read a disposed
        // one.
        if (m_bars[i]) m_mwin->Dispose(m_bars[i]);
        m_bars[i] = nullptr;
        delete[] m_pixels[i];
        m_pixels[i] = nullptr;
        MWinTextures* t = m_mwin->GetTextures();
        // Ownership is judged by address alone. A later picker created at the same address could
        // otherwise pass for the owner and show this one's gradient.
        if (t && t->colour_bar_owner[i] == this) t->colour_bar_owner[i] = nullptr;
    }
    Reset();
}

// Makes just the bars that are absent, and none while the toolkit has no textures. The other
// methods therefore test each bar for null.
void MWinColour::CreateScrollbarsIfNeeded() {
    if (!m_mwin->GetTextures()) return;
    for (int i = 0; i < MWIN_COLOUR_BARS; i++) {
        if (m_bars[i]) continue;
        char id[MWIN_ID_SIZE];
        std::snprintf(id, sizeof(id), "Colour_HS_%d", i);
        MWinHorzScrollbar* bar =
            new (std::nothrow) MWinHorzScrollbar(m_mwin, id, m_parent, MWIN_TEXBUT_NONE, nullptr, 0, 0, 1, 1);
        if (!bar) continue;
        // Hue runs over the 256 entries of the table, 0 to 255; saturation and brightness run from
        // 0 to 1.
        bar->SetValuesFloat(0, i == 0 ? 255.0f : 1.0f, -1, -1);
        bar->SetTransparency(0.6f);
        bar->ReportToOwnCallbackOnly(1);
        // The bar's number and this picker travel with the callback; MWinColour_ScrollbarsCallback
        // turns them back into a method call.
        bar->SetCallback(MWinColour_ScrollbarsCallback, i, 0, this, 0);
        m_bars[i] = bar;
        // Zeroed, so the bar is black until BuildPixels fills it. If the memory is refused the bar
        // still works, and BuildPixels and Upload pass it over.
        m_pixels[i] = new (std::nothrow) unsigned char[kBarBytes]();
        if (!m_pixels[i]) DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
    }
}

void MWinColour::Reset() {
    m_hue = 127.5f;
    m_saturation = m_brightness = 0.5f;
    m_multiplier = 1;
    m_offset = 0;
    CalcCurrentColour();
    m_ready = 1;
    if (m_bars[0] && m_bars[1] && m_bars[2]) UpdateFromScrollbars(0);
}

// ---- colour ----

void MWinColour::CalcCurrentColour() {
    const ColourRGB& h = m_mwin->GetHueTable()[std::min(std::max((int)m_hue, 0), 255)];
    const float m = 1 - std::max(h.r, std::max(h.g, h.b)), s = m_saturation, v = m_brightness;
    m_colour = {((h.r + m) * s + (1 - s)) * v, ((h.g + m) * s + (1 - s)) * v, ((h.b + m) * s + (1 - s)) * v};
}

// With a bound variable the arguments are in the variable's units and are converted back, without
// a range check: multiplier 2 and offset 1 turn 2 into (2 - 1) / 2 = 0.5. Without one they must
// lie in 0 to 1, or the call reports an error and changes nothing.
void MWinColour::Set(float r, float g, float b, char callback) {
    if (m_var.kind == MWIN_VAR_COLOUR) {
        const float mult = m_multiplier == 0 ? 0.0001f : m_multiplier;
        r = (r - m_offset) / mult;
        g = (g - m_offset) / mult;
        b = (b - m_offset) / mult;
    } else if (r < 0 || r > 1 || g < 0 || g > 1 || b < 0 || b > 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "invalid col R:%f G:%f B:%f (ID: %s)", r, g, b, GetID());
        return;
    }
    m_colour = {r, g, b};
    // This recomputes m_colour from the hue table, whose 256 steps can make the kept colour differ
    // slightly from the one asked for.
    UpdatePartsFromValue();
    // UpdateFromCurrentValues has written the variable already, unless it returned early for want
    // of layout settings; this call covers that case.
    UpdateVar();
    if (callback && HasCallback()) {
        MWinButtonCallbackInfo info;
        FillCallbackInfo(&info);
        info.colour_flag = 0;
        MWin::CallGuard guard(m_mwin);
        CallCallback(&info);
    }
}

void MWinColour::Set(const ColourRGB* c, char callback) {
    // A null colour stands for white. It takes the same path as any other, so a bound variable's
    // multiplier and offset apply to it too.
    const ColourRGB white = {1, 1, 1};
    if (!c) c = &white;
    Set(c->r, c->g, c->b, callback);
}

void MWinColour::UpdatePartsFromValue() {
    float h = 0, s = 0, v = 0;
    EngMiscRGB2HSV(m_colour.r, m_colour.g, m_colour.b, &h, &s, &v);
    // Black has neither saturation nor hue, and a grey has no hue. The old values are kept then,
    // so those bars do not jump when a colour passes through black or grey.
    if (v != 0) {
        m_saturation = s;
        // The table runs from red to magenta and blue, against the direction of HSV hue, so the
        // hue is mirrored. Green, at 1/3, gives 2/3 x 255 = 170, where the table is green.
        if (s != 0) m_hue = (1 - h) * 255;
    }
    m_brightness = v;
    const float values[MWIN_COLOUR_BARS] = {m_hue, m_saturation, m_brightness};
    for (int i = 0; i < MWIN_COLOUR_BARS; i++)
        if (m_bars[i]) m_bars[i]->SetPosDouble(values[i], 0, 0, 0);
    UpdateFromCurrentValues(0);
}

// The inverse of the conversion in Set: the result is in the variable's units, not the bare
// colour. Any of the pointers may be null.
void MWinColour::Get(float* r, float* g, float* b) {
    if (r) *r = m_colour.r * m_multiplier + m_offset;
    if (g) *g = m_colour.g * m_multiplier + m_offset;
    if (b) *b = m_colour.b * m_multiplier + m_offset;
}

void MWinColour::Get(ColourRGB* c) {
    if (c) Get(&c->r, &c->g, &c->b);
}

void MWinColour::RegisterVariableMult(ColourRGB* v, float multiplier, float offset) {
    if (!v) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Var not set");
        return;
    }
    // The variable is registered and the factors set before Set runs, since Set picks its
    // conversion by them. Set then writes the variable as well, so binding can shift its value
    // slightly to what the hue table gives.
    RegisterColourRGBVariable(v);
    m_offset = offset;
    // Set divides by the multiplier, so zero is replaced by a tiny value.
    m_multiplier = multiplier == 0 ? 0.00001f : multiplier;
    Set(v, 0);
}

void MWinColour::UpdateFromRegisteredVariable(char callback) {
    if (m_var.kind == MWIN_VAR_COLOUR && m_var.colour) Set(m_var.colour, callback);
}

void MWinColour::UpdateVar() {
    if (m_var.kind == MWIN_VAR_COLOUR && m_var.colour) Get(m_var.colour);
}

char MWinColour::AnyBarDragging() {
    for (MWinHorzScrollbar* b : m_bars)
        if (b && b->IsDragging()) return 1;
    return 0;
}

// Draws the three gradients into memory from the positions, with no device needed. The hue bar
// shows the table. The saturation bar runs from a grey of the current brightness to the pure hue.
// The brightness bar runs from black to the hue at the current saturation.
void MWinColour::BuildPixels() {
    MWinLayoutSettings* ls = GetLayoutSettings();
    const int bx = ls ? ls->I(LS_BORDER_X) : 0, by = ls ? ls->I(LS_BORDER_Y) : 0;
    const ColourRGB& border = m_mwin->Settings()->picker_border_colour;
    const ColourRGB* table = m_mwin->GetHueTable();
    const ColourRGB& h = table[std::min(std::max((int)m_hue, 0), 255)];
    const float s = m_saturation, v = m_brightness;
    const ColourRGB sat = {h.r * s + (1 - s), h.g * s + (1 - s), h.b * s + (1 - s)};
    for (int bar = 0; bar < MWIN_COLOUR_BARS; bar++) {
        unsigned char* px = m_pixels[bar];
        if (!px) continue;
        for (int x = 0; x < MWIN_COLOUR_BAR_W; x++) {
            const float t = (float)x / 255;
            ColourRGB c = table[x];
            if (bar == 1) c = {h.r * t + (1 - t) * v, h.g * t + (1 - t) * v, h.b * t + (1 - t) * v};
            if (bar == 2) c = {sat.r * t, sat.g * t, sat.b * t};
            // A border of 2 covers columns 0, 1, 254 and 255; a border of 0 leaves the gradient
            // its full width.
            const bool edge_x = bx > 0 && (x < bx || x >= MWIN_COLOUR_BAR_W - bx);
            for (int y = 0; y < MWIN_COLOUR_BAR_H; y++) {
                const bool edge = edge_x || (by > 0 && (y < by || y >= MWIN_COLOUR_BAR_H - by));
                const ColourRGB& out = edge ? border : c;
                // Rows lie one after another: the pixel at x = 2, y = 1 starts at byte 768 + 6 =
                // 774.
                unsigned char* p = px + (size_t)y * kRowBytes + (size_t)x * 3;
                p[0] = Byte(out.r);
                p[1] = Byte(out.g);
                p[2] = Byte(out.b);
            }
        }
    }
    // Upload compares this number with the one noted for the shared texture, so without it a
    // change would not reach the screen.
    m_version++;
}

void MWinColour::UpdateFromCurrentValues(char callback) {
    // Without layout settings the pixels, the colour and the variable all stay as they were, and
    // nothing is reported.
    if (!GetLayoutSettings()) return;
    BuildPixels();
    // Must come before UpdateVar and Report, which pass on m_colour.
    CalcCurrentColour();
    UpdateVar();
    RedrawNeeded();
    if (callback) Report();
}

void MWinColour::Report() {
    if (!HasCallback()) return;
    MWinButtonCallbackInfo info;
    FillCallbackInfo(&info);
    // Tells the receiver whether a bar is still being dragged, so a passing value can be told from
    // a settled one. Set sends 0 here.
    info.colour_flag = AnyBarDragging();
    MWin::CallGuard guard(m_mwin);
    CallCallback(&info);
}

void MWinColour::UpdateFromScrollbars(char callback) {
    if (!m_bars[0] || !m_bars[1] || !m_bars[2]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No scrollbars");
        return;
    }
    const float hue = std::min(std::max(m_bars[0]->GetPosFloat(), 0.0f), 255.0f);
    const float sat = m_bars[1]->GetPosFloat(), bright = m_bars[2]->GetPosFloat();
    const bool changed = hue != m_hue || sat != m_saturation || bright != m_brightness;
    m_hue = hue;
    m_saturation = sat;
    m_brightness = bright;
    // With callback set the work goes on even when no position moved, so that a bar's report still
    // reaches the picker's own callback.
    if (!changed && !callback) return;
    UpdateFromCurrentValues(callback);
}

void MWinColour::ScrollbarsCallback(MWin*, MWinButtonCallbackInfo*, int bar, int) {
    if (bar >= 0 && bar < MWIN_COLOUR_BARS && m_bars[bar]) UpdateFromScrollbars(1);
}

void MWinColour_ScrollbarsCallback(MWin* mwin, MWinButtonCallbackInfo* info, int bar, int unused, void* picker) {
    if (picker) static_cast<MWinColour*>(picker)->ScrollbarsCallback(mwin, info, bar, unused);
}

// ---- layout and drawing ----

// The bars stand apart by the room the screens keep between stacked rows
// (3 units), and their thumbs' rims (half a unit each) beside it: a thinner
// gap reads as one bar touching the next.
void MWinColour::PositionUpdated() {
    const float gap = MWIN_COLOUR_BAR_GAP;
    const float bar_h = (m_area.h - 2 * gap) / 3;
    for (int i = 0; i < MWIN_COLOUR_BARS; i++)
        if (m_bars[i]) m_bars[i]->SetPos(m_area.x, m_area.y + (float)i * (bar_h + gap), m_area.w, bar_h);
    RedrawNeeded();
}

// The texture may hold another picker's gradient, so both owner and version must match to skip the
// upload. Two pickers shown together take it from each other at each drawing. A failed upload
// leaves the owner alone, so the next drawing tries again. The caller must have checked that the
// textures exist.
void MWinColour::Upload(int bar) {
    MWinTextures* t = m_mwin->GetTextures();
    EngTexture* tex = t->colour_bars[bar];
    if (!tex || !m_pixels[bar]) return;
    if (t->colour_bar_owner[bar] == this && t->colour_bar_version[bar] == m_version) return;
    if (!tex->SetTextureFromExternalPixelDataBuffer(m_pixels[bar], 0)) return;
    t->colour_bar_owner[bar] = this;
    t->colour_bar_version[bar] = m_version;
    m_uploads++;
}

void MWinColour::Render() {
    MWinTextures* t = m_mwin->GetTextures();
    if (!t || !ColourHaveDevice() || !PrepareForRender()) return;
    RenderNormalBack(GetRenderState());
    for (int i = 0; i < MWIN_COLOUR_BARS; i++) {
        if (!m_bars[i] || !m_bars[i]->IsShown()) continue;
        // Upload and draw bar by bar: the gradient has to be in the shared texture when it is
        // drawn, and the scrollbar goes on top of it.
        Upload(i);
        if (t->colour_bars[i]) t->colour_bars[i]->PositionRatioedAndDraw(m_bars[i]->GetActualArea());
        m_bars[i]->RenderNoPrepare();
    }
    RestoreAfterRenderAreaCrop();
}

// ---- input: handed to the bars ----

char MWinColour::HandleMouseButtonPressed(char button, char down, char extra) {
    if (!ShouldHandleMouseButtonPressed(button, down, extra)) return 0;
    MWin::CallGuard guard(m_mwin);
    char used = 0;
    // The press is offered to each shown bar, without stopping at the first that takes it. A bar's
    // callback may run the program's code, so the picker checks that it is still alive before each
    // delivery.
    for (MWinHorzScrollbar* b : m_bars)
        if (b && b->IsShown() && IsAlive() && b->HandleMouseButtonPressed(button, down, extra)) used = 1;
    return used;
}

char MWinColour::HandleMouseButtonDoubleClicked(char button) {
    if (!ShouldHandleMouseButtonDoubleClicked(button)) return 0;
    // Only asks whether a bar would take the double click; the click itself is not passed on.
    for (MWinHorzScrollbar* b : m_bars)
        if (b && b->ShouldHandleMouseButtonDoubleClicked(button)) return 1;
    return 0;
}

void MWinColour::HandleMouseButtonPressCanceled() {
    MWinButton::HandleMouseButtonPressCanceled();
    // Hidden bars are told too, unlike with a press, so a bar hidden in the meantime still learns
    // of it.
    for (MWinHorzScrollbar* b : m_bars)
        if (b) b->HandleMouseButtonPressCanceled();
}

char MWinColour::HandleMouseMove() {
    if (!m_parent) return 0;
    MWinHorzScrollbar* under = nullptr;
    for (MWinHorzScrollbar* b : m_bars)
        if (b && b->IsShown() && m_mwin->IsMouseViewportCursorInArea(b->GetActualArea(), nullptr)) under = b;
    // A dragged bar gets the movement wherever the pointer is, and the bars under the pointer are
    // left alone until the drag ends.
    for (MWinHorzScrollbar* b : m_bars) {
        if (b && b->IsDragging()) {
            m_dragging = 1;
            MWin::CallGuard guard(m_mwin);
            return b->HandleMouseMove();
        }
    }
    m_dragging = 0;
    // The bar under the pointer is spared, so it is not switched off and on again at each
    // movement. In the gap between bars, all are switched off and the movement is not taken.
    for (MWinHorzScrollbar* b : m_bars)
        if (b && b != under && b->IsActive()) b->Deactivate();
    if (!under) return 0;
    if (!under->IsActive()) under->Activate();
    return under->HandleMouseMove();
}

char MWinColour::HandleMouseWheel(int delta) {
    if (!ShouldHandleMouseWheel()) return 0;
    MWin::CallGuard guard(m_mwin);
    char used = 0;
    for (MWinHorzScrollbar* b : m_bars)
        if (b && b->IsShown() && IsAlive() && b->HandleMouseWheel(delta)) used = 1;
    return used;
}

char MWinColour::KeepFocusOnMouseMove() {
    for (MWinHorzScrollbar* b : m_bars)
        if (b && b->KeepFocusOnMouseMove()) return 1;
    return 0;
}

void MWinColour::Deactivate() {
    for (MWinHorzScrollbar* b : m_bars)
        if (b) b->Deactivate();
    MWinButton::Deactivate();
}

MWinColour* MWinWindow::AddColour(const char* id, const char* skin, const ENG_CHAR* text, float x, float y, float w,
                                  float h) {
    return AddKindButton<MWinColour>(MWIN_BUTTON_COLOUR, id, skin, text, x, y, w, h);
}
