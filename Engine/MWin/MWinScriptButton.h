// The formatted-text view: a read-only box showing a long text as
// word-wrapped paragraphs, each with its own alignment, colour and size,
// scrolled line by line when it does not fit.
//
// Markup: a marker is three characters, an opening sign '<' or '>', a style
// digit 0-5 and a closing sign. It begins a paragraph and is not shown. The
// signs give the alignment: << left, <> centred, >> right, >< the control's
// own. Styles 1-4 are the view's settable styles; 0 and 5 (and text without
// a marker) use the control's own colour and scale. A paragraph ends at a
// newline, at the end of the text, or just before a marker; in the last case
// the next paragraph goes on along the same line.
//
// The view borrows the caller's text and never writes into it: paragraphs
// are kept as index ranges and copied out for measuring and drawing.
//
// Scrolling: the view keeps its scroll position in lines and scrolls it by
// the wheel, the arrow and page keys and presses on its side bar.
// AttachSideBar() is where a vertical scrollbar control takes over the side
// bar (see there).
#pragma once
#include <string>

#include "Engine/MWin/MWinButton.h"

struct MWinScriptParagraph {
    EngInt8 style;       // 0-5 from the marker, -1 without
    EngInt32 alignment;  // 0 left, 1 centre, 2 right, -1 the control's
    EngInt32 text_start;
    EngInt32 text_end;
    char ends_line;
    EngUInt8 lines;
    EngInt32 first_line;
};

struct MWinScriptStyle {
    ColourRGBA colour;
    float scale;  // 0: the control's text scale
};

class MWinScriptButton : public MWinButton {
public:
    MWinScriptButton(MWin* mwin, const char* id, MWinWindow* parent, const char* skin, float x, float y, float w,
                     float h);
    ~MWinScriptButton() override;

    char SetTextPointer(const ENG_CHAR* text);
    char SetTextPointerToButtonText();
    void Reload();
    void ClearText() { Free(); }
    void Free();
    void SetStyle(int n, float r, float g, float b, float a, float scale);
    void SetTextColours(float r, float g, float b, float a) { SetTextColour(r, g, b, a); }
    // Clears the view's fields and resets the styles (hides the control
    // record's Reset, which the base constructor has run already).
    void Reset();

    void PositionUpdated() override;
    void Render() override;
    char HandleMouseButtonPressed(char button, char down, char extra) override;
    char HandleMouseButtonDoubleClicked(char button) override;
    void HandleMouseButtonPressCanceled() override;
    char HandleMouseMove() override;
    char HandleMouseWheel(int delta) override;
    char HandleKeyDown(int key) override;
    char KeepFocusOnMouseMove() override;
    void Activate() override;
    void Deactivate() override;

    // State, for screens and tests.
    int GetNumParagraphs() const { return m_num_paragraphs; }
    const MWinScriptParagraph* GetParagraph(int i) const;
    // The shown text of paragraph i.
    std::string GetParagraphText(int i) const;
    const MWinScriptStyle* GetStyle(int n) const { return n >= 1 && n <= 4 ? &m_styles[n - 1] : nullptr; }
    float GetScrollPos() const { return m_scroll_pos; }
    void SetScrollPos(float lines);
    int GetVisibleLines() const { return m_visible_lines; }
    int GetTotalLines() const { return m_total_lines; }
    char NeedsSideBar() const { return m_needs_side_bar; }
    char IsSideBarShown() const { return m_side_bar_shown; }
    float GetTextAreaWidth() const { return m_text_width; }
    // The side bar's track and thumb on the screen (zero while not shown).
    Dimension GetSideBarTrack() const;
    Dimension GetSideBarThumb() const;

private:
    void ParseText();
    void CalcLinesInPars();
    void GetSideBarDimensions();
    // Places the side bar and gives it the scroll range. A vertical
    // scrollbar control attached here is placed at the track, given the range
    // -0.1 to total - visible lines with the visible lines as its page and a
    // step of 1, and bound to m_scroll_pos; the view then hands it its
    // presses, moves, keys and wheel steps instead of scrolling itself.
    void AttachSideBar();
    void RenderTexts();
    void RenderSideBar(MWinTextureState state);
    float MaxScroll() const;
    void ScrollBy(float lines);
    char SideBarPress(char down);
    char SideBarDrag();
    // Base text scale: the control's, times the layout's when both are set.
    Vector2d BaseScale();

    const ENG_CHAR* m_text;
    MWinScriptParagraph* m_paragraphs;
    int m_num_paragraphs;
    float m_scroll_pos;
    MWinScriptStyle m_styles[4];
    int m_visible_lines;
    int m_total_lines;
    char m_needs_side_bar;
    float m_text_width;
    float m_side_bar_width;
    char m_side_bar_shown;
    char m_thumb_dragged;
    float m_drag_start_pos, m_drag_start_pointer;
};
