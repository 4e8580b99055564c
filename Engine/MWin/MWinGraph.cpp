// The graph: marks and values, the plot geometry (mark offsets, grid lines
// and their labels) and the four triangle lists built from it, and drawing.
#include "Engine/MWin/MWinGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "Engine/EngDebug.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinFonts.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"

namespace {

enum {
    LS_INSET = 48,
    LS_LINE_THICKNESS = 49,
    LS_AXIS_THICKNESS = 50,
    LS_TICK_SIZE = 51,
    LS_TICK_LENGTH = 52,
};
const int kGraphTriangleListWithColours = 7;
const int kMaxLines = 20;

// Triangle lists can be built and drawn only with a device, so building and drawing both ask here
// first.
bool GraphHaveDevice() { return eng_main_device != nullptr && eng_gl_3d_setup; }

// The step of the grid lines for a value range: the first whose threshold the
// range exceeds, 0 for none.
double LineStep(double range) {
    // Ordered from the largest down, each step being half its threshold. A range of 250 exceeds
    // 200 and gets step 100; a range of exactly 200 doesn't, and gets step 10.
    static const double kSteps[][2] = {{200000, 100000}, {20000, 10000}, {2000, 1000}, {200, 100}, {20, 10},
                                       {2, 1},           {0.2, 0.1},     {0.02, 0.01}, {0.002, 0.001}};
    for (const auto& s : kSteps)
        if (range > s[0]) return s[1];
    return 0;
}

// A rectangle as two triangles of one colour.
void Quad(EngTriangleList* l, unsigned n, float x0, float y0, float x1, float y1, const ColourRGB& c) {
    // Both triangles share the diagonal from the first corner to the opposite one. They fill
    // places n and n + 1, so callers pass even numbers.
    l->SetPositionsRatioed(n, x0, y0, 0, x1, y0, 0, x1, y1, 0);
    l->SetPositionsRatioed(n + 1, x0, y0, 0, x1, y1, 0, x0, y1, 0);
    l->SetColour(n, c.r, c.g, c.b, 1);
    l->SetColour(n + 1, c.r, c.g, c.b, 1);
}

// Any four corners, in order around the shape.
void Quad4(EngTriangleList* l, unsigned n, const float p[8], const ColourRGB& c) {
    // Splits the shape from the first corner to the third. Corners given out of order would make
    // the triangles overlap instead of filling the shape.
    l->SetPositionsRatioed(n, p[0], p[1], 0, p[2], p[3], 0, p[4], p[5], 0);
    l->SetPositionsRatioed(n + 1, p[0], p[1], 0, p[4], p[5], 0, p[6], p[7], 0);
    l->SetColour(n, c.r, c.g, c.b, 1);
    l->SetColour(n + 1, c.r, c.g, c.b, 1);
}

}  // namespace

MWinGraph::MWinGraph(MWin* mwin, const char* id, MWinWindow* parent, const char* skin, float x, float y, float w,
                     float h)
    : MWinButton(mwin, id, parent, MWIN_BUTTON_GRAPH, skin, nullptr, x, y, w, h),
      m_num_lines(0), m_lines(nullptr), m_marks(nullptr), m_mark_records(0), m_texts(nullptr) {
    // The pointers must already be null here, because Reset begins with Free, which deletes them.
    Reset();
}

MWinGraph::~MWinGraph() {
    Free();
    DestroyGraphicsObjects();
}

void MWinGraph::Reset() {
    Free();
    m_x_min = 0;
    m_x_max = 100;
    // With no marks, Segments falls below its minimum, so no data shape is built.
    m_x_count = 0;
    m_y_min = 0;
    m_y_max = 100;
    m_y_count = 4;
    std::memset(m_text_pos, 0, sizeof(m_text_pos));
    std::memset(&m_vlines, 0, sizeof(m_vlines));
    m_blocks_offset = 0;
    m_blocks_start = m_blocks_width = 0;
    const MWinSettings* s = m_mwin->Settings();
    m_style = (MWinGraphStyle)s->graph_flags[0];
    m_axes = s->graph_flags[1];
    m_marks_type = (MWinGraphDrawMarksType)s->graph_flags[2];
    MWinLayoutSettings* ls = GetLayoutSettings();
    m_inset = ls ? ls->F(LS_INSET) : 0;
    m_line_thickness = ls ? ls->F(LS_LINE_THICKNESS) : 0;
    m_axis_thickness = ls ? ls->F(LS_AXIS_THICKNESS) : 0;
    m_tick_size = ls ? ls->F(LS_TICK_SIZE) : 0;
    m_tick_length = ls ? ls->F(LS_TICK_LENGTH) : 0;
    m_block_gap = 0;
    m_axes_colour = s->graph_colours[0];
    m_ticks_colour = s->graph_colours[1];
    m_data_colour = s->graph_colours[2];
    m_ready = 1;
}

// Nulls each pointer and zeroes the counts, so it can run repeatedly, as it does from Reset and
// again from the destructor.
void MWinGraph::Free() {
    delete[] m_marks;
    m_marks = nullptr;
    m_mark_records = 0;
    delete[] m_texts;
    m_texts = nullptr;
    delete[] m_lines;
    m_lines = nullptr;
    m_num_lines = 0;
}

// ---- set-up ----

void MWinGraph::SetStyle(MWinGraphStyle style, char axes, MWinGraphDrawMarksType marks, float inset,
                         float line_thickness, float axis_thickness, float tick_size, float tick_length,
                         float block_gap) {
    if (style >= MWIN_GRAPH_LINE && style <= MWIN_GRAPH_BLOCKS) m_style = style;
    // A negative argument keeps the current value, so one setting can be changed alone. Sizes
    // reach the triangle lists at the next PositionUpdated, while m_axes and m_marks_type are read
    // during drawing.
    if (axes >= 0) m_axes = axes;
    if (marks >= 0) m_marks_type = marks;
    if (inset >= 0) m_inset = inset;
    if (line_thickness >= 0) m_line_thickness = line_thickness;
    if (axis_thickness >= 0) m_axis_thickness = axis_thickness;
    if (tick_size >= 0) m_tick_size = tick_size;
    if (tick_length >= 0) m_tick_length = tick_length;
    if (block_gap >= 0) m_block_gap = block_gap;
}

void MWinGraph::SetColours(float r1, float g1, float b1, float r2, float g2, float b2, float r3, float g3,
                           float b3) {
    // Only the red part is tested: a negative one keeps the whole colour.
    if (r1 >= 0) m_axes_colour = {r1, g1, b1};
    if (r2 >= 0) m_ticks_colour = {r2, g2, b2};
    if (r3 >= 0) m_data_colour = {r3, g3, b3};
    PositionUpdated();
}

void MWinGraph::SetTexts(const ENG_CHAR* top, const ENG_CHAR* bottom, const ENG_CHAR* left, const ENG_CHAR* right) {
    // Four nulls free the block, and without it RenderTexts draws nothing, the grid line labels
    // included.
    if (!top && !bottom && !left && !right) {
        delete[] m_texts;
        m_texts = nullptr;
        return;
    }
    if (!m_texts) m_texts = new (std::nothrow) char[4][32];
    if (!m_texts) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return;
    }
    const ENG_CHAR* texts[4] = {top, bottom, left, right};
    // A missing text becomes an empty one, which RenderTexts skips. Longer texts are cut to 31
    // bytes and the terminator.
    for (int i = 0; i < 4; i++) std::snprintf(m_texts[i], sizeof(m_texts[i]), "%s", texts[i] ? texts[i] : "");
}

void MWinGraph::SetVerticalLinesSettings(const MWinGraphVerticalLinesInfo* info) {
    if (info)
        m_vlines = *info;
    else
        std::memset(&m_vlines, 0, sizeof(m_vlines));
    PositionUpdated();
}

void MWinGraph::SetBlocksOffset(float start, float width) {
    // A width of zero or less returns to blocks that fill their cells.
    if (width <= 0) {
        m_blocks_offset = 0;
        return;
    }
    m_blocks_offset = 1;
    m_blocks_start = start;
    m_blocks_width = width;
    PositionUpdated();
}

char MWinGraph::SetMarks(double x_min, double x_max, int x_count, double y_min, double y_max, int y_count) {
    // The fewest marks accepted: a block stands alone, while lines and areas run between
    // neighbours.
    const int m = m_style == MWIN_GRAPH_BLOCKS ? 1 : 2;
    if (x_count < m || y_count < m || x_min > x_max || y_min > y_max) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid Parameters");
        return 0;
    }
    delete[] m_marks;
    // Room for every tick of the vertical axis too, when it has more ticks
    // than there are values.
    m_mark_records = std::max(x_count + 1, y_count);
    // The trailing parentheses zero every record, so earlier values are lost and each mark starts
    // at 0. Five blocks with four vertical ticks need six records; with ten vertical ticks they
    // need ten.
    m_marks = new (std::nothrow) MWinGraphMark[(size_t)m_mark_records]();
    if (!m_marks) {
        m_mark_records = 0;
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return 0;
    }
    m_x_min = x_min;
    m_x_max = x_max;
    m_x_count = x_count;
    m_y_min = y_min;
    m_y_max = y_max;
    m_y_count = y_count;
    // An empty x range falls back to the minimum count. Otherwise the x range has no effect on
    // placing, since PlaceMarks spaces the marks by index.
    if (!(x_max - x_min > 0) || x_count <= m) m_x_count = m;
    PositionUpdated();
    return 1;
}

// Takes the caller's name so that the log shows which public method got the bad number.
char MWinGraph::CheckMark(int n, const char* caller) const {
    if (!m_marks) {
        DebugErrorAlt(caller, "Marks not setup");
        return 0;
    }
    // Bounded by the mark count and not by m_mark_records, because the spare records only hold
    // tick positions.
    if (n < 0 || n >= m_x_count) {
        DebugErrorAlt(caller, "Invalid horz mark num %d", n);
        return 0;
    }
    return 1;
}

char MWinGraph::SetMarkValue(int n, double value) {
    if (!CheckMark(n, __PRETTY_FUNCTION__)) return 0;
    // An outside value is logged and moved to the nearest limit, and the call still succeeds: with
    // a range of 0 to 100, 130 is stored as 100.
    if (value < m_y_min || value > m_y_max) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Warning - Invalid vert val %f - cropping", value);
        value = std::min(std::max(value, m_y_min), m_y_max);
    }
    m_marks[n].value = value;
    PositionUpdated();
    return 1;
}

// An invalid mark also gives 0, which looks the same as a stored zero.
double MWinGraph::GetVertMarkValue(int n) {
    if (!CheckMark(n, __PRETTY_FUNCTION__)) return 0;
    return m_marks[n].value;
}

// ---- geometry ----

MWinGraph::Box MWinGraph::PlotBox() const {
    const Dimension& a = m_actual_area;
    // Left, right, top and bottom, with y growing downwards. An area at x 10 of width 200 with
    // inset 20 runs from 30 to 190.
    return {a.x + m_inset, a.x + a.w - m_inset, a.y + m_inset, a.y + a.h - m_inset};
}

int MWinGraph::Segments(int* minimum) const {
    *minimum = m_style == MWIN_GRAPH_BLOCKS ? 1 : 2;
    // Five marks make five blocks, but only four stretches of a line or area.
    return m_style == MWIN_GRAPH_BLOCKS ? m_x_count : m_x_count - 1;
}

float MWinGraph::ValueY(double v, const Box& box) const {
    // The lowest value sits on top of the horizontal axis and the highest at the box top. With top
    // 20, bottom 122 and axis thickness 2, the value 25 of 0 to 100 lands at 120 - 25 = 95.
    const float bottom = box.b - m_axis_thickness;
    // A flat range would divide by zero below.
    if (m_y_max - m_y_min <= 0) return bottom;
    return bottom - (float)((v - m_y_min) / (m_y_max - m_y_min)) * (bottom - box.t);
}

void MWinGraph::PlaceMarks(const Box& box) {
    if (!m_marks) return;
    int m = 0;
    const int n = Segments(&m);
    const float t = m_tick_size;
    // Runs to n inclusive, so blocks also get the right edge of the last one, for which SetMarks
    // keeps a spare record. Half a tick is left free at both ends, so the outer ticks stay inside
    // the box. The n >= m test also prevents a division by zero.
    for (int i = 0; n >= m && i <= n; i++) m_marks[i].x = box.l + t / 2 + i * (box.r - box.l - t) / n;
    // These are the ticks of the vertical axis, from the bottom up. They share the records with
    // the x positions but have nothing to do with the mark values.
    for (int i = 0; m_y_count >= 2 && i < m_y_count; i++)
        m_marks[i].y = box.b - t / 2 - (float)i * (box.b - box.t - t) / (float)(m_y_count - 1);
}

void MWinGraph::BuildLines(const Box& box) {
    delete[] m_lines;
    m_lines = nullptr;
    m_num_lines = 0;
    // The positive range is also what makes the division further down valid.
    if (!m_vlines.on || !(m_y_max > m_y_min)) return;
    const double step = LineStep(m_y_max - m_y_min);
    if (step <= 0) return;
    // Decimal steps are not exact in binary: compare with a little slack.
    const double slack = step * 1e-6;
    // Strips whole steps until at most one step remains of each limit; the count follows from how
    // much was stripped. For 0 to 100 with step 10, 90 comes off the top and nothing off the
    // bottom, giving nine lines from 10 to 90.
    double r1 = m_y_max, r0 = m_y_min;
    while (r1 > step + slack) r1 -= step;
    while (r0 > step + slack) r0 -= step;
    // The small addition keeps a quotient such as 8.9999999 from being truncated to 8.
    const int count = (int)(((m_y_max - r1) - (m_y_min - r0)) / step + 1e-6);
    // Reached by ranges too large for the step table: 0 to 3000000 has step 100000 and would need
    // 29 lines, so none are made.
    if (count > kMaxLines) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "VLines problem");
        return;
    }
    if (count <= 0) return;
    m_lines = new (std::nothrow) MWinGraphLine[(size_t)count];
    if (!m_lines) return;
    const float ph = box.b - m_axis_thickness - box.t;
    for (int i = 1; i <= count; i++) {
        MWinGraphLine& l = m_lines[i - 1];
        const double v = i * step;
        // Format 2 writes 30 as "30.00", any other format as "30".
        std::snprintf(l.label, sizeof(l.label), m_vlines.label_format == 2 ? "%.2f" : "%.0f", (double)(float)v);
        // With box top 20, bottom 122, axis thickness 2 and tick size 4, the value 50 of 0 to 100
        // gives 120 - 50 = 70.
        l.y = (box.b - m_tick_size / 2) - (float)((v - m_y_min) / (m_y_max - m_y_min)) * ph;
        l.offset = l.y;
    }
    m_num_lines = count;
}

// The one place where geometry is rebuilt; most setters end here. Positions are worked out even
// without a device, and the triangle lists then wait for a later call.
void MWinGraph::PositionUpdated() {
    const Box box = PlotBox();
    const float k = m_tick_length, a = m_axis_thickness;
    // Same order as the texts in SetTexts: the first two stand left of the vertical axis, the
    // others below the horizontal one, each clear of the ticks by 3 units.
    m_text_pos[0] = {box.l - k - 3, box.t};
    m_text_pos[1] = {box.l - k - 3, box.b - a};
    m_text_pos[2] = {box.l + a, box.b + k + 3};
    m_text_pos[3] = {box.r, box.b + k + 3};
    PlaceMarks(box);
    BuildLines(box);
    if (GraphHaveDevice()) BuildLists(box);
    RedrawNeeded();
}

char MWinGraph::BuildLists(const Box& box) {
    if (!m_axes_list.IsCreated() && !m_axes_list.Create(kGraphTriangleListWithColours, nullptr, 4)) return 0;
    if (m_vlines.on && !m_lines_list.IsCreated() && !m_lines_list.Create(kGraphTriangleListWithColours, nullptr, 2))
        return 0;
    if (!m_ticks_list.IsCreated() && !m_ticks_list.Create(kGraphTriangleListWithColours, nullptr, 4)) return 0;
    int m = 0;
    const int n = Segments(&m);
    // Remade each time because its size follows the marks, two triangles per segment. The other
    // lists have a fixed size and are only refilled.
    m_data_list.Destroy();
    if (n >= m && !m_data_list.Create(kGraphTriangleListWithColours, nullptr, 2 * (unsigned)n)) return 0;
    const float a = m_axis_thickness, t = m_tick_size, k = m_tick_length;
    Quad(&m_axes_list, 0, box.l, box.t, box.l + a, box.b, m_axes_colour);
    Quad(&m_axes_list, 2, box.l, box.b - a, box.r, box.b, m_axes_colour);
    // Both tick shapes are centred on zero along their axis. DrawTickAt shifts them into place, so
    // one shape serves all ticks of an axis.
    Quad(&m_ticks_list, 0, box.l - k, -t / 2, box.l, t / 2, m_ticks_colour);
    Quad(&m_ticks_list, 2, -t / 2, box.b, t / 2, box.b + k, m_ticks_colour);
    if (m_marks && n >= m) BuildData(box, n);
    if (m_vlines.on) {
        const ColourRGB c = {m_vlines.line_colour.r, m_vlines.line_colour.g, m_vlines.line_colour.b};
        const float h = m_vlines.line_thickness / 2;
        // Centred on y 0 and moved to each grid line while drawing. Quad sets full opacity, so the
        // line's own alpha has to be written afterwards.
        Quad(&m_lines_list, 0, box.l, -h, box.r, h, c);
        m_lines_list.SetColour(0, c.r, c.g, c.b, m_vlines.line_colour.a);
        m_lines_list.SetColour(1, c.r, c.g, c.b, m_vlines.line_colour.a);
    }
    return 1;
}

void MWinGraph::BuildData(const Box& box, int n) {
    const float bottom = box.b - m_axis_thickness, pw = box.r - box.l - m_axis_thickness;
    for (int j = 0; j < n; j++) {
        // The segments share the width right of the vertical axis. From 30 to 192 with axis
        // thickness 2 and four segments, each is 40 wide and the second runs from 72 to 112.
        const float x0 = box.l + m_axis_thickness + (float)j * pw / (float)n;
        const float x1 = box.l + m_axis_thickness + (float)(j + 1) * pw / (float)n;
        if (m_style == MWIN_GRAPH_BLOCKS) {
            // Half the gap comes off each side, so a gap of 6 turns 72 to 112 into 75 to 109. Half
            // a gap as wide as the cell or wider is ignored.
            const float cw = x1 - x0, g = m_block_gap / 2 < cw ? m_block_gap / 2 : 0;
            float left = x0 + g, right = x1 - g;
            if (m_blocks_offset) {
                // Start and width are fractions of the cell: 0.25 and 0.5 in the cell from 72 to
                // 112 give 82 to 102 before the gap.
                const float start = x0 + cw * m_blocks_start;
                left = start + g;
                right = start + cw * m_blocks_width - g;
            }
            Quad(&m_data_list, 2 * (unsigned)j, left, ValueY(m_marks[j].value, box), right, bottom, m_data_colour);
            continue;
        }
        const float y0 = ValueY(m_marks[j].value, box), y1 = ValueY(m_marks[j + 1].value, box);
        if (m_style == MWIN_GRAPH_AREA) {
            const float p[8] = {x0, bottom, x0, y0, x1, y1, x1, bottom};
            Quad4(&m_data_list, 2 * (unsigned)j, p, m_data_colour);
            continue;
        }
        // The y difference is reversed because y grows downwards. Sine and cosine then offset the
        // corners at right angles to the line, which keeps its thickness the same at any slope; a
        // level line gets corners straight above and below.
        const float angle = std::atan2(y0 - y1, x1 - x0);
        const float s = std::sin(angle) * m_line_thickness / 2, c = std::cos(angle) * m_line_thickness / 2;
        const float p[8] = {x0 + s, y0 + c, x0 - s, y0 - c, x1 - s, y1 - c, x1 + s, y1 + c};
        Quad4(&m_data_list, 2 * (unsigned)j, p, m_data_colour);
    }
}

// ---- drawing ----

void MWinGraph::DestroyGraphicsObjects() {
    // Marks and values stay, so PositionUpdated can build the lists again.
    m_axes_list.Destroy();
    m_lines_list.Destroy();
    m_ticks_list.Destroy();
    m_data_list.Destroy();
    MWinButton::DestroyGraphicsObjects();
}

void MWinGraph::Render() {
    if (!PrepareForRender()) return;
    RenderNormalBack(GetRenderState());
    // Ends the crop before the graph and texts are drawn, so it applies to the background only.
    RestoreAfterRenderAreaCrop();
    RenderGraph();
    RenderTexts();
}

void MWinGraph::DrawTickAt(bool vertical, float offset) {
    // Turns toolkit units into the device's shift, with y reversed: x 160 becomes 0.5 and y 60
    // becomes -0.25. The push and pop keep the shift from reaching later drawing.
    eng_main_device->PushTransformMatrix();
    if (vertical)
        eng_main_device->SetTransformMatrixPos(offset / 320, 0, 0);
    else
        eng_main_device->SetTransformMatrixPos(0, -offset / 240, 0);
    m_ticks_list.SetupAndDrawPart(vertical ? 2 : 0, 2);
    eng_main_device->PopTransformMatrix();
}

void MWinGraph::RenderGraph() {
    if (!GraphHaveDevice()) return;
    if (m_axes && m_axes_list.IsCreated()) m_axes_list.SetupAndDraw();
    if (m_marks_type == MWIN_GRAPH_ALL_MARKS && m_marks && m_ticks_list.IsCreated()) {
        for (int i = 0; i < m_y_count; i++) DrawTickAt(false, m_marks[i].y);
        // Blocks have a tick at every edge, so five blocks need six.
        const int xs = m_style == MWIN_GRAPH_BLOCKS ? m_x_count + 1 : m_x_count;
        for (int i = 0; i < xs; i++) DrawTickAt(true, (float)m_marks[i].x);
    } else if (m_marks_type == MWIN_GRAPH_END_MARKS && m_marks && m_ticks_list.IsCreated()) {
        DrawTickAt(false, m_marks[0].y);
        if (m_y_count > 1) DrawTickAt(false, m_marks[m_y_count - 1].y);
        DrawTickAt(true, (float)m_marks[0].x);
        if (m_x_count > 1) DrawTickAt(true, (float)m_marks[m_x_count - 1].x);
    }
    if (m_vlines.on && m_lines && m_lines_list.IsCreated()) {
        for (int i = 0; i < m_num_lines; i++) {
            eng_main_device->PushTransformMatrix();
            eng_main_device->SetTransformMatrixPos(0, -m_lines[i].y / 240, 0);
            m_lines_list.SetupAndDraw();
            eng_main_device->PopTransformMatrix();
        }
    }
    // Drawn last, so the data lies over axes, ticks and grid lines.
    if (m_data_list.IsCreated()) m_data_list.SetupAndDraw();
}

void MWinGraph::RenderTexts() {
    // Negative numbers are the standard font and no font, so texts appear only with a user font.
    if (!m_texts || m_font_num < 0 || !GraphHaveDevice()) return;
    EngFont* font = m_mwin->GetFonts()->GetUserFont(m_font_num);
    if (!font) return;
    UpdateTextFontColourAndScale();
    static const char kAlign[4][2] = {{2, 1}, {2, 2}, {1, 0}, {1, 0}};
    for (int i = 0; i < 4; i++)
        if (m_texts[i][0])
            font->DrawStringAlign(m_text_pos[i].x, m_text_pos[i].y, kAlign[i][0], kAlign[i][1], m_texts[i], 1);
    if (m_vlines.on && m_vlines.labels_on) {
        font->SetColour(&m_vlines.label_colour);
        font->SetScale(m_vlines.label_scale.x, m_vlines.label_scale.y);
        // Skips labels within 20 units of the two texts beside the vertical axis, to avoid
        // overlap: with those at 20 and 120, labels appear strictly between 40 and 100.
        for (int i = 0; i < m_num_lines; i++)
            if (m_lines[i].y > m_text_pos[0].y + 20 && m_lines[i].y < m_text_pos[1].y - 20)
                font->DrawStringAlign(m_text_pos[0].x, m_lines[i].y, 2, 1, m_lines[i].label, 1);
    }
    // The labels changed colour and scale on a font that other controls may share, so the
    // control's own settings are put back.
    UpdateTextFontColourAndScale();
}

// ---- window factory ----

MWinGraph* MWinWindow::AddGraph(const char* id, const char* skin, float x, float y, float w, float h) {
    // The graph starts without marks: SetMarks has to come before SetMarkValue, which otherwise
    // logs an error and returns 0.
    return AddKindButton<MWinGraph>(MWIN_BUTTON_GRAPH, id, skin, x, y, w, h);
}
