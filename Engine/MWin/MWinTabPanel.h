// The table: a grid of text cells in columns with an optional title row,
// striped rows, column dividers, a sort marker, row selection and a sidebar
// that appears by itself when the rows do not fit. The table owns no cell
// text: it asks the screen's entry callback for every text it draws (row -1
// for the titles), so the screen keeps its data in its own order and sorts it
// from GetSortInfo() when the player clicks a title.
#pragma once
#include "Engine/MWin/MWinButton.h"

class MWinTabPanel;
class MWinVertScrollbar;
class MWinTextures;

typedef const ENG_CHAR* (*MWinTabPanelEntryCB)(int row, int column, MWinTabPanel* table);
typedef const ColourRGBA* (*MWinTabPanelBgColourCB)(int row, int column, char* slot, MWinTabPanel* table);
typedef const ColourRGBA* (*MWinTabPanelTextColourCB)(int row, int column, MWinTabPanel* table);
typedef const Vector2d* (*MWinTabPanelTextScaleCB)(int row, int column, MWinTabPanel* table);

struct MWinTabPanelColumn {
    EngUInt8 percentage;  // 0: share what the others leave
    float width;
    float x;              // from the rows area's left edge
    EngInt32 align;       // MWinTextAlign, -1 the control's
};

struct MWinTabPanelSortInfo {
    EngInt32 column;  // -1 none
    EngUInt8 direction;
    EngInt32 previous_column;
    EngUInt8 previous_direction;
};

// Rows-per-page modes.
enum { MWIN_TABLE_ROWS_FIXED = 0, MWIN_TABLE_ROWS_AUTO = 1, MWIN_TABLE_ROWS_COMPACT = 2 };

class MWinTabPanel : public MWinButton {
public:
    MWinTabPanel(MWin* mwin, const char* id, MWinWindow* parent, const char* skin, float x, float y, float w,
                 float h);
    ~MWinTabPanel() override;

    // ---- definition ----
    char SetEntryCallback(int rows, int columns, int per_page, MWinTabPanelEntryCB cb);
    void RemoveEntryCallbacks();
    void RemoveAllRows();
    void Free();
    void SetEntryBgColourCallback(MWinTabPanelBgColourCB cb) { m_bg_cb = cb; }
    void SetEntryTextColourCallback(MWinTabPanelTextColourCB cb) { m_text_colour_cb = cb; }
    void SetEntryTextScaleCallback(MWinTabPanelTextScaleCB cb) { m_text_scale_cb = cb; }
    // A cell's text; row -1 the column's heading, when the table shows one.
    const ENG_CHAR* GetEntryString(int row, int column);
    int GetNumRows() const { return m_selected ? m_rows : 0; }
    int GetNumColumns() const { return m_columns; }
    // Puts the table's own fields back to their defaults.
    void Reset();

    // ---- preferences ----
    void SetPreferences(char title_row, char alternate, char empty_rows, char selection, char multi_mode,
                        char sort_by_title, float title_height);
    void SetRenderPreferences(char draw_back, float border_x, float border_y, float title_gap, char dividers,
                              float divider_inset, float divider_extra, char row_backgrounds, float row_alpha,
                              char heading, float heading_alpha);
    void AllowSelection(char on) { m_selection_allowed = on; }
    void AutoCalcColumnWidths(char on) { m_equal_widths = on; }
    void AllowMultipleRowsSelection(char mode);
    char SetColumnWidthPercentage(int column, int percentage);
    char SetColumnTextAlign(int column, MWinTextAlign align);
    void SetTitleTextStyle(const Vector2d* scale, const ColourRGBA* colour);
    void SetTitleTextStyle(float sx, float sy, float r, float g, float b, float a);
    void SetRowTextStyle(char style, const Vector2d* scale, const ColourRGBA* colour);
    void SetRowTextStyle(char style, float sx, float sy, float r, float g, float b, float a);
    void SetMainSortColumn(int column, char direction, char keep_previous);
    const MWinTabPanelSortInfo* GetSortInfo() const { return &m_sort; }
    void ShowSel(char) { RedrawNeeded(); }

    // ---- selection ----
    char SelectRow(int row, char mode, char callback, char click_kind);
    void ClearSel();
    void SelectAll();
    int GetNumSelectedRows() const;
    int GetFirstSelectedRow() const;
    int GetNthSelectedRowNumber(int n) const;
    char IsRowSelected(int row) const { return m_selected && row >= 0 && row < m_rows && m_selected[row]; }
    char SetFirstSelectedRowNumberToColumnString(int column, const char* text);
    char RegisterCharVariable(char* v, char mode);
    char RegisterIntVariable(int* v, char mode);
    void UpdateFromRegisteredVariable(char callback);

    // ---- view ----
    void SetFirstRowDisplayed(int row);
    void EnsureLastRowDisplayed();
    void CenterToRowIfPossible(int row);
    void CenterToFirstSelectedRowIfPossible();
    void ShowFirstSelectedRow();
    int GetFirstDisplayedRow() const;
    int GetLastDisplayedRow() const;
    int GetNthDisplayedRowNumber(int n) const;
    int GetNumDisplayedRows() const;
    float GetFirstDisplayedRowExact() const { return m_first_row; }
    char GetEntryDisplayedArea(int row, int column, Dimension* out);
    // The title row's cell of a column; 0 when the table has no title row.
    char GetTitleCellArea(int column, Dimension* out);
    // The scale a cell's text is drawn at (row -1: the title row), from the
    // table's own scale `base` (its font's as the control sets it).
    Vector2d GetCellTextScale(int row, int column, const Vector2d& base);
    // The margin a cell's text keeps from the cell's sides: the skin's, or
    // the table's own once set (a negative margin goes back to the skin's).
    float GetCellTextMargin();
    void SetCellTextMargin(float margin) { m_cell_margin = margin; }
    // The room the sidebar takes from the rows when the rows outgrow a page.
    float GetSidebarWidth();
    char GetNthDisplayedRowDimensionForColumn(int n, int column, Dimension* out);
    void CropToTableRowsArea();
    void RestoreAfterCrop() { RestoreAfterRenderAreaCrop(); }

    // ---- layout, for screens and tests ----
    int GetNumPerPage() const { return m_per_page; }
    int GetNumPerPageMode() const { return m_per_page_mode; }
    float GetRowHeight() const { return m_row_h; }
    const Dimension* GetRowsArea() const { return &m_rows_area; }
    const MWinTabPanelColumn* GetColumn(int c) const { return c >= 0 && c < m_columns ? &m_cols[c] : nullptr; }
    MWinVertScrollbar* GetSidebar() { return m_sidebar; }
    char IsSidebarShown() const { return m_sidebar_shown; }
    void UpdateNumPerPageVar();
    void UpdateColumnWidths();
    char GetSidebarDimensions();

    // ---- virtual operations ----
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

private:
    void RenderBack(MWinTextureState state);
    void RenderText(MWinTextureState state);
    void RenderRowBands(MWinTextures* t, int first, int last);
    void RenderCellBackgrounds(MWinTextures* t, int first, int last);
    void RenderDividers(MWinTextures* t);
    void RenderDividerPass(MWinTextures* t, float y, float h);
    void RenderCell(int row, int column, float x, float y, float w, float h, const Vector2d& scale,
                    const ColourRGBA& colour, int style);
    void DeleteSidebar();
    char CreateSidebar();
    char TitleClick(float px, char down);
    char RowsClick(float py, char down);
    void Report(int row, char sort_changed, char click_kind);
    char MoveSelection(int delta);
    int LastRowToDraw(int first) const;
    float TopMargin() const { return m_title_row ? m_title_gap : m_border_y; }

    MWinTabPanelColumn* m_cols;
    EngUInt8* m_selected;
    int m_columns;
    int m_rows;
    int m_per_page;
    EngUInt8 m_per_page_mode;
    EngUInt8 m_title_row;
    Vector2d m_title_scale;
    ColourRGBA m_title_colour;
    Vector2d m_row_scale[2];
    ColourRGBA m_row_colour[2];
    EngUInt8 m_selection_allowed;
    EngUInt8 m_multi_mode;
    EngUInt8 m_sort_by_title;
    EngUInt8 m_equal_widths;
    EngUInt8 m_whole_rows;
    EngUInt8 m_alternate;
    EngUInt8 m_empty_rows;
    EngUInt8 m_draw_back;
    float m_border_x, m_border_y;
    float m_title_gap;
    float m_cell_margin = -1;
    EngUInt8 m_heading;
    float m_heading_alpha;
    EngUInt8 m_row_backgrounds;
    EngUInt8 m_dividers;
    float m_divider_inset, m_divider_extra;
    float m_row_alpha;
    MWinTabPanelSortInfo m_sort;
    MWinTabPanelEntryCB m_entry_cb;
    MWinTabPanelBgColourCB m_bg_cb;
    MWinTabPanelTextColourCB m_text_colour_cb;
    MWinTabPanelTextScaleCB m_text_scale_cb;
    float m_first_row;
    float m_row_h;
    float m_title_h;
    Dimension m_rows_area;
    EngUInt8 m_sidebar_shown;
    MWinVertScrollbar* m_sidebar;
};
