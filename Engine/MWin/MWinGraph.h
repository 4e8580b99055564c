// The graph: a simple chart of evenly spaced values with two axes, tick
// marks, optional horizontal grid lines with value labels, four label texts
// around the axes, and the data as a thick line, a filled area or blocks.
// All geometry is built into four triangle lists whenever the position or the
// data change, so that drawing is a few list draws with translations.
#pragma once
#include "Engine/MWin/MWinButton.h"
#include "Engine/Render/EngTriangleList.h"

enum MWinGraphStyle { MWIN_GRAPH_LINE = 0, MWIN_GRAPH_AREA = 1, MWIN_GRAPH_BLOCKS = 2 };
enum MWinGraphDrawMarksType { MWIN_GRAPH_NO_MARKS = 0, MWIN_GRAPH_END_MARKS = 1, MWIN_GRAPH_ALL_MARKS = 2 };

// The horizontal grid lines, one per value step of the vertical axis.
struct MWinGraphVerticalLinesInfo {
    EngUInt8 on;
    float line_thickness;
    ColourRGBA line_colour;
    EngUInt8 labels_on;
    EngInt32 label_format;  // 2 "%.2f", anything else "%.0f"
    Vector2d label_scale;
    ColourRGBA label_colour;
};

struct MWinGraphMark {
    double x;      // horizontal drawing offset
    float y;       // vertical drawing offset (the vertical axis's ticks)
    double value;  // the data point
};

struct MWinGraphLine {
    float offset;  // vertical drawing offset
    float y;       // on the virtual screen
    char label[16];
};

class MWinGraph : public MWinButton {
public:
    MWinGraph(MWin* mwin, const char* id, MWinWindow* parent, const char* skin, float x, float y, float w, float h);
    ~MWinGraph() override;

    void Reset();
    void Free();
    void SetStyle(MWinGraphStyle style, char axes, MWinGraphDrawMarksType marks, float inset, float line_thickness,
                  float axis_thickness, float tick_size, float tick_length, float block_gap);
    void SetColours(float r1, float g1, float b1, float r2, float g2, float b2, float r3, float g3, float b3);
    void SetTexts(const ENG_CHAR* top, const ENG_CHAR* bottom, const ENG_CHAR* left, const ENG_CHAR* right);
    void SetVerticalLinesSettings(const MWinGraphVerticalLinesInfo* info);
    void SetBlocksOffset(float start, float width);
    char SetMarks(double x_min, double x_max, int x_count, double y_min, double y_max, int y_count);
    char SetMarkValue(int n, double value);
    double GetVertMarkValue(int n);

    // State, for screens and tests.
    int GetXCount() const { return m_x_count; }
    int GetYCount() const { return m_y_count; }
    const MWinGraphMark* GetMark(int n) const { return m_marks && n >= 0 && n < m_mark_records ? &m_marks[n] : nullptr; }
    int GetNumLines() const { return m_num_lines; }
    const MWinGraphLine* GetLine(int n) const { return n >= 0 && n < m_num_lines ? &m_lines[n] : nullptr; }
    const char* GetText(int n) const { return m_texts && n >= 0 && n < 4 ? m_texts[n] : nullptr; }
    const Vector2d* GetTextPos(int n) const { return n >= 0 && n < 4 ? &m_text_pos[n] : nullptr; }
    const EngTriangleList* GetDataList() const { return &m_data_list; }
    MWinGraphStyle GetStyle() const { return m_style; }

    void DestroyGraphicsObjects() override;
    void PositionUpdated() override;
    void Render() override;

private:
    // The plot box and the data segment count.
    struct Box {
        float l, r, t, b;
    };
    Box PlotBox() const;
    char CheckMark(int n, const char* caller) const;
    int Segments(int* minimum) const;
    void PlaceMarks(const Box& box);
    void BuildLines(const Box& box);
    char BuildLists(const Box& box);
    void BuildData(const Box& box, int n);
    float ValueY(double v, const Box& box) const;
    void RenderGraph();
    void RenderTexts();
    void DrawTickAt(bool vertical, float offset);

    double m_x_min, m_x_max;
    int m_x_count;
    double m_y_min, m_y_max;
    int m_y_count;
    Vector2d m_text_pos[4];
    MWinGraphVerticalLinesInfo m_vlines;
    int m_num_lines;
    MWinGraphLine* m_lines;
    EngUInt8 m_blocks_offset;
    float m_blocks_start, m_blocks_width;
    MWinGraphMark* m_marks;
    int m_mark_records;
    char (*m_texts)[32];
    MWinGraphStyle m_style;
    EngUInt8 m_axes;
    MWinGraphDrawMarksType m_marks_type;
    float m_inset, m_line_thickness, m_axis_thickness, m_tick_size, m_tick_length, m_block_gap;
    ColourRGB m_axes_colour, m_ticks_colour, m_data_colour;
    EngTriangleList m_axes_list, m_lines_list, m_ticks_list, m_data_list;
};
