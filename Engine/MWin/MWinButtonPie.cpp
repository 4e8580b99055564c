// The pie chart kind of control: a value between 0 and a maximum shown as a
// sector over two discs, three fans of 64 coloured triangles.
#include <algorithm>
#include <cmath>

#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/Render/EngDevice.h"

namespace {

// Shows a value as a filled sector made of triangle fans round the control's centre. The setters
// store into m_pie and call PieUpdatePositions, which writes points and colours into three
// triangle lists; PieRenderButton only draws what those lists hold. A change to the control's area
// or transparency therefore shows in the pie only after PieUpdatePositions has run again. The
// lists are created on its first run with a device present.
enum { LS_PIE_INSET = 46, LS_PIE_INNER_INSET = 47 };
const unsigned kTriangles = 64;
const int kButtonPieTriangleListWithColours = 7;

bool ButtonPieHaveDevice() { return eng_main_device != nullptr && eng_gl_3d_setup; }

}  // namespace

void MWinButton::PieReset() {
    m_pie.value = 0.5f;
    m_pie.maximum = 1.0f;
    const MWinSettings* s = m_mwin ? m_mwin->Settings() : nullptr;
    if (s) {
        m_pie.value_colour = s->pie_colours[0];
        m_pie.rest_colour = s->pie_colours[1];
        m_pie.back_colour = s->pie_colours[2];
    }
    m_ready = 1;
}

void MWinButton::PieSetValuesFloat(float value, float maximum) {
    // A pair out of range is dropped silently and the old one stays, whereas a bound variable is
    // clamped in PieUpdateFromRegisteredVariable.
    if (value > maximum || maximum <= 0 || value < 0) return;
    m_pie.value = value;
    m_pie.maximum = maximum;
    PieUpdatePositions();
}

void MWinButton::PieSetColours(float r1, float g1, float b1, float r2, float g2, float b2, float r3, float g3,
                               float b3) {
    // Only the red part is tested: a negative r1, r2 or r3 leaves that whole colour as it was.
    if (r1 >= 0) m_pie.value_colour = {r1, g1, b1};
    if (r2 >= 0) m_pie.rest_colour = {r2, g2, b2};
    if (r3 >= 0) m_pie.back_colour = {r3, g3, b3};
    PieUpdatePositions();
}

char MWinButton::PieRegisterFloatVariable(float* v, float multiplier) {
    if (!RegisterFloatVariable(v, multiplier)) return 0;
    if (v) PieUpdateFromRegisteredVariable(0);
    return 1;
}

void MWinButton::PieUpdateFromRegisteredVariable(char) {
    if (m_var.kind == MWIN_VAR_FLOAT && m_var.f) {
        // With a maximum of 1 and a multiplier of 0.01, a variable of 30 gives 0.3 and one of 150
        // is held at 1.
        float v = *m_var.f * m_var.f_mult;
        if (v < 0) v = 0;
        if (v > m_pie.maximum) v = m_pie.maximum;
        m_pie.value = v;
    }
    PieUpdatePositions();
}

Vector2d MWinButton::PiePoint(float cx, float cy, float rx, float ry, float fraction, int k) {
    // The arc starts at the left and, with y growing downwards, runs clockwise over the top. At
    // fraction 1, k = 16 adds a quarter turn and gives (cx, cy - ry). The factor 0.015625 is 1/64
    // and has to match kTriangles.
    const float a = 1.5707964f + (float)k * fraction * 6.2831855f * 0.015625f;
    return {cx + rx * std::sin(-a), cy + ry * std::cos(a)};
}

void MWinButton::PieUpdatePositions() {
    if (!ButtonPieHaveDevice() || !m_mwin) return;
    EngTriangleList* lists[3] = {&m_pie.back_triangles, &m_pie.value_triangles, &m_pie.rest_triangles};
    for (EngTriangleList* l : lists)
        if (!l->IsCreated() && !l->Create(kButtonPieTriangleListWithColours, nullptr, kTriangles)) return;
    const MWinSettings* s = m_mwin->Settings();
    MWinLayoutSettings* ls = GetLayoutSettings();
    const float i1 = ls ? ls->F(LS_PIE_INSET) : 0, i2 = ls ? ls->F(LS_PIE_INNER_INSET) : 0;
    const Dimension& a = m_actual_area;
    const float cx = a.x + a.w / 2, cy = a.y + a.h / 2;
    const ColourRGB colours[3] = {m_pie.back_colour, m_pie.value_colour, m_pie.rest_colour};
    // pie_flags holds value, rest and back in that order, so the entries are picked to line up
    // with lists and colours; reordering one array means reordering all three.
    const int flags[3] = {s->pie_flags[2], s->pie_flags[0], s->pie_flags[1]};
    const float alpha = m_colour_set ? m_colour.a : 1.0f;
    for (int pass = 0; pass < 3; pass++) {
        if (!flags[pass]) continue;
        // A round pie, as wide as the control's smaller side.
        const float side = std::min(a.w, a.h);
        // For an area of 100 by 60 with both insets at 0.05, side is 60: the back disc gets a
        // radius of 30 - 3 = 27 and the two inner fans get 24.
        float r = side / 2;
        if (i1 != 0) r -= side * i1;
        if (i2 != 0 && pass > 0) r -= side * i2;
        const float rx = r < 1 ? 1 : r, ry = rx;
        const float f = pass == 1 ? (m_pie.maximum > 0 ? m_pie.value / m_pie.maximum : 0) : 1;
        EngTriangleList* l = lists[pass];
        for (unsigned k = 0; k < kTriangles; k++) {
            const Vector2d p0 = PiePoint(cx, cy, rx, ry, f, (int)k), p1 = PiePoint(cx, cy, rx, ry, f, (int)k + 1);
            l->SetPositionsRatioed(k, p0.x, p0.y, 0, p1.x, p1.y, 0, cx, cy, 0);
            l->SetColour(k, colours[pass].r, colours[pass].g, colours[pass].b, alpha);
        }
    }
}

void MWinButton::PieRenderButton(MWinTextureState) {
    if (!ButtonPieHaveDevice()) return;
    const MWinSettings* s = m_mwin->Settings();
    const signed char blend = s->pie_flags[3];
    char on = 0;
    int src = 0, dst = 0;
    // A negative entry leaves the blending as the caller set it, so there is nothing to save or
    // restore.
    if (blend >= 0) {
        eng_main_device->GetBlendingState(&on, &src, &dst);
        eng_main_device->EnableBlendingType(blend);
    }
    // The rest fan is a full disc, not the remaining sector, so the value fan has to be drawn
    // after it to be seen.
    EngTriangleList* lists[3] = {&m_pie.back_triangles, &m_pie.rest_triangles, &m_pie.value_triangles};
    const int flags[3] = {s->pie_flags[2], s->pie_flags[1], s->pie_flags[0]};
    for (int i = 0; i < 3; i++)
        if (flags[i] && lists[i]->IsCreated()) lists[i]->SetupAndDraw();
    if (blend >= 0) eng_main_device->SetBlendingState(on, src, dst);
}

void MWinButton::PieDestroyGraphicsObjects() {
    m_pie.value_triangles.Destroy();
    m_pie.rest_triangles.Destroy();
    m_pie.back_triangles.Destroy();
}
