// The table: definition, preferences, column widths, the sidebar, selection,
// the view, input and drawing.
#include "Engine/MWin/MWinTabPanel.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Engine/EngDebug.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinFonts.h"
#include "Engine/MWin/MWinScrollbar.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"

namespace {

// Numbers of the float layout values the table reads through GetLayoutSettings()->F(n). The
// integer values of the record (6, 59 and 60) must not be added here, because F would read their
// bits as a float.
enum {
    LS_CONTROL_HEIGHT = 8,
    LS_CELL_MARGIN = 20,
    LS_SIDEBAR_WIDTH = 26,
    LS_TITLE_HEIGHT = 42,
    LS_DIVIDER_WIDTH = 43,
    LS_DIVIDER_INSET = 44,
    LS_DIVIDER_EXTRA = 45,
};

// What caused a selection; the program receives it in table_flag_3. Moves made with the keys or
// the wheel arrive as CLICK_PROGRAM too, because MoveSelection passes that kind.
enum { CLICK_PROGRAM = 0, CLICK_MOUSE = 1, CLICK_DOUBLE = 2 };

bool TabPanelHaveDevice() { return eng_main_device != nullptr && eng_gl_3d_setup; }
bool TabPanelKeyHeld(int key) { return eng_key_down[key] > 1; }
// Keys that add a clicked row to the selection: shift, and the command key or
// its Linux stand-in, control.
bool AddingKeyHeld() { return TabPanelKeyHeld(ENG_KEY_SHIFT) || TabPanelKeyHeld(ENG_KEY_COMMAND) || TabPanelKeyHeld(ENG_KEY_CONTROL); }

const char kNoColumn[] = "Column does not exist [%d]";
const char kPerPageBad[] = "%s: NUM PER PAGE <= 0";

}  // namespace

// The three pointers are set to null in the initialiser list because Reset does not touch them.
// The sidebar is built only when the toolkit has textures, and stays hidden until
// GetSidebarDimensions finds more rows than fit; that method can also create it later.
MWinTabPanel::MWinTabPanel(MWin* mwin, const char* id, MWinWindow* parent, const char* skin, float x, float y,
                           float w, float h)
    : MWinButton(mwin, id, parent, MWIN_BUTTON_TAB_PANEL, skin, nullptr, x, y, w, h),
      m_cols(nullptr), m_selected(nullptr), m_sidebar(nullptr) {
    Reset();
    if (mwin->GetTextures()) CreateSidebar();
    if (m_sidebar) m_sidebar->Hide();
}

// The sidebar goes first because it is bound to m_first_row, a field of this table. Free must come
// before Reset, which zeroes the counts without releasing the column and selection arrays.
MWinTabPanel::~MWinTabPanel() {
    DeleteSidebar();
    Free();
    Reset();
}

// Puts preferences, callbacks and view back to their defaults, taken from the settings record
// where there is one. It does not free m_cols or m_selected, so on a table that holds records Free
// has to run first.
void MWinTabPanel::Reset() {
    const MWinSettings* s = m_mwin ? m_mwin->Settings() : nullptr;
    MWinLayoutSettings* ls = GetLayoutSettings();
    m_columns = m_rows = 0;
    m_per_page = 0;
    m_per_page_mode = MWIN_TABLE_ROWS_AUTO;
    m_title_row = 0;
    m_title_scale = {1, 1};
    m_title_colour = {1, 1, 1, 1};
    m_row_scale[0] = m_row_scale[1] = {1, 1};
    m_row_colour[0] = m_row_colour[1] = {1, 1, 1, 1};
    m_selection_allowed = s ? s->table_flags[0] : 1;
    m_multi_mode = 0;
    m_sort_by_title = 1;
    m_equal_widths = s ? s->table_flags[1] : 1;
    m_whole_rows = s ? s->table_flags[2] : 1;
    m_alternate = s ? s->table_flags[3] : 1;
    m_empty_rows = 1;
    m_draw_back = 1;
    m_border_x = m_border_y = 2;
    m_title_gap = 0;
    m_heading = 1;
    m_heading_alpha = 1.0f;
    m_row_backgrounds = 1;
    m_dividers = 1;
    m_divider_inset = ls ? ls->F(LS_DIVIDER_INSET) : 0;
    m_divider_extra = ls ? ls->F(LS_DIVIDER_EXTRA) : 0;
    m_row_alpha = 0.75f;
    // Column -1 means that no column is sorted; RenderBack then draws no arrow.
    m_sort = {-1, 0, -1, 0};
    m_entry_cb = nullptr;
    m_bg_cb = nullptr;
    m_text_colour_cb = nullptr;
    m_text_scale_cb = nullptr;
    m_first_row = 0;
    m_row_h = 0;
    m_title_h = ls ? ls->F(LS_TITLE_HEIGHT) : 0;
    m_rows_area = {0, 0, 0, 0};
    m_sidebar_shown = 0;
    // Comes last because it needs the automatic mode set above; it derives m_per_page from the
    // height of the area.
    UpdateNumPerPageVar();
}

// ---- definition ----

char MWinTabPanel::SetEntryCallback(int rows, int columns, int per_page, MWinTabPanelEntryCB cb) {
    // The old rows are dropped before the arguments are checked, so a call that fails leaves the
    // table without rows. A null cb keeps the entry callback already set, which lets a program
    // change the row count without passing it again.
    RemoveAllRows();
    if (columns <= 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "invalid num cols %d (ID: %s)", columns, GetID());
        return 0;
    }
    if (rows < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "invalid num rows %d (ID: %s)", rows, GetID());
        return 0;
    }
    if (!cb) cb = m_entry_cb;
    if (!cb) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Null callback entry (ID: %s)", GetID());
        return 0;
    }
    Free();
    m_cols = new (std::nothrow) MWinTabPanelColumn[(size_t)columns];
    if (!m_cols) {
        // Counts stay at zero: a table never claims records it does not have.
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory for %d columns (ID: %s)", columns, GetID());
        return 0;
    }
    // Percentage 0 marks a column without a width of its own, and alignment -1 makes RenderCell
    // use the alignment of the whole table.
    for (int c = 0; c < columns; c++) m_cols[c] = {0, 0, 0, -1};
    m_columns = columns;
    if (rows > 0) {
        // The trailing parentheses zero the array, so new rows start unselected. With no rows the
        // pointer stays null, which is why the selection code tests it before use.
        m_selected = new (std::nothrow) EngUInt8[(size_t)rows]();
        if (!m_selected) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "No memory for %d rows (ID: %s)", rows, GetID());
            // Gives the columns back as well, so a failure here does not leave a table with
            // columns but no selection array.
            Free();
            return 0;
        }
    }
    m_rows = rows;
    // A per_page of -2 or -3 is stored as mode 2 or 3, a positive number fixes the rows per page,
    // and other values let the height decide.
    if (per_page == -2 || per_page == -3) {
        m_per_page_mode = (EngUInt8)-per_page;
    } else if (per_page > 0) {
        m_per_page_mode = MWIN_TABLE_ROWS_FIXED;
        m_per_page = per_page;
    } else {
        m_per_page_mode = MWIN_TABLE_ROWS_AUTO;
    }
    // The row count per page must be settled before UpdateColumnWidths, which lays out the sidebar
    // by comparing m_rows with m_per_page and then divides the width that is left.
    if (m_per_page_mode != MWIN_TABLE_ROWS_FIXED) UpdateNumPerPageVar();
    m_entry_cb = cb;
    SetTextLanguageToken(nullptr);
    m_first_row = 0;
    UpdateColumnWidths();
    m_ready = 1;
    RedrawNeeded();
    return 1;
}

// Takes the table back to having no content, while its preferences stay. SetEntryCallback has to
// be called again before it can show rows.
void MWinTabPanel::RemoveEntryCallbacks() {
    m_entry_cb = nullptr;
    m_bg_cb = nullptr;
    m_text_colour_cb = nullptr;
    m_text_scale_cb = nullptr;
    Free();
    m_ready = 0;
}

// Keeps the columns, their widths and the callbacks. Array and count are cleared together because
// the loops over rows trust m_rows as the length of m_selected.
void MWinTabPanel::RemoveAllRows() {
    delete[] m_selected;
    m_selected = nullptr;
    m_rows = 0;
}

void MWinTabPanel::Free() {
    RemoveAllRows();
    delete[] m_cols;
    m_cols = nullptr;
    m_columns = 0;
}

// Does not return null: a missing callback, a cell out of range or a null answer from the program
// all give an empty string, so callers can compare the result directly. The heading row can be
// read even when the table has no rows.
const ENG_CHAR* MWinTabPanel::GetEntryString(int row, int column) {
    // Row -1 is the heading row, when the table shows one.
    const bool heading = row == -1 && m_title_row;
    if (m_columns <= 0 || !m_entry_cb || column < 0 || column >= m_columns ||
        (!heading && (m_rows <= 0 || row < 0 || row >= m_rows)))
        return "";
    const ENG_CHAR* text = m_entry_cb(row, column, this);
    return text ? text : "";
}

// ---- preferences ----

void MWinTabPanel::SetPreferences(char title_row, char alternate, char empty_rows, char selection, char multi_mode,
                                  char sort_by_title, float title_height) {
    m_title_row = title_row;
    m_alternate = alternate;
    m_empty_rows = empty_rows;
    m_selection_allowed = selection;
    m_multi_mode = multi_mode;
    m_sort_by_title = sort_by_title;
    // A title_height of zero or less keeps the present height. Switching the heading off stores 0,
    // so switching it on again needs a positive title_height.
    if (title_height > 0) m_title_h = title_height;
    if (!m_title_row) m_title_h = 0;
    UpdateColumnWidths();
    // UpdateColumnWidths returns early on a table without columns, so the rows area is brought up
    // to date here in any case.
    GetSidebarDimensions();
}

// A negative argument leaves its preference as it is, so one value can be changed alone. The
// values are only stored; the rows area takes in new borders the next time GetSidebarDimensions
// runs.
void MWinTabPanel::SetRenderPreferences(char draw_back, float border_x, float border_y, float title_gap,
                                        char dividers, float divider_inset, float divider_extra,
                                        char row_backgrounds, float row_alpha, char heading, float heading_alpha) {
    if (draw_back >= 0) m_draw_back = draw_back;
    if (border_x >= 0) m_border_x = border_x;
    if (border_y >= 0) m_border_y = border_y;
    if (title_gap >= 0) m_title_gap = title_gap;
    if (dividers >= 0) m_dividers = dividers;
    if (divider_inset >= 0) m_divider_inset = divider_inset;
    if (divider_extra >= 0) m_divider_extra = divider_extra;
    if (row_backgrounds >= 0) m_row_backgrounds = row_backgrounds;
    if (row_alpha >= 0) m_row_alpha = row_alpha;
    if (heading >= 0) m_heading = heading;
    if (heading_alpha >= 0) m_heading_alpha = heading_alpha;
}

// In mode 2 a click toggles the row under it. Mode 0 is the one in which keys, wheel and double
// click act on the selected row. The selection is cleared because one made under the old mode may
// not suit the new one.
void MWinTabPanel::AllowMultipleRowsSelection(char mode) {
    m_multi_mode = mode;
    ClearSel();
}

char MWinTabPanel::SetColumnWidthPercentage(int column, int percentage) {
    if (column < 0 || column >= m_columns) {
        DebugErrorAlt(__PRETTY_FUNCTION__, kNoColumn, column);
        return 0;
    }
    if (percentage < 1 || percentage > 100) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid percentage: [%d]", percentage);
        return 0;
    }
    m_cols[column].percentage = (EngUInt8)percentage;
    // One explicit percentage ends equal widths for the whole table. Columns still at 0 then share
    // what is left, as UpdateColumnWidths works out.
    m_equal_widths = 0;
    UpdateColumnWidths();
    return 1;
}

char MWinTabPanel::SetColumnTextAlign(int column, MWinTextAlign align) {
    if (column < 0 || column >= m_columns) {
        DebugErrorAlt(__PRETTY_FUNCTION__, kNoColumn, column);
        return 0;
    }
    m_cols[column].align = align;
    return 1;
}

// Scale and colour are factors applied to the font's own, so null, which stores ones, means no
// change to the text.
void MWinTabPanel::SetTitleTextStyle(const Vector2d* scale, const ColourRGBA* colour) {
    m_title_scale = scale ? *scale : Vector2d{1, 1};
    m_title_colour = colour ? *colour : ColourRGBA{1, 1, 1, 1};
}

// Negative values keep what is set. Red, green and blue are taken together, only when none of the
// three is negative; alpha is judged by itself.
void MWinTabPanel::SetTitleTextStyle(float sx, float sy, float r, float g, float b, float a) {
    if (sx >= 0) m_title_scale.x = sx;
    if (sy >= 0) m_title_scale.y = sy;
    if (r >= 0 && g >= 0 && b >= 0) {
        m_title_colour.r = r;
        m_title_colour.g = g;
        m_title_colour.b = b;
    }
    if (a >= 0) m_title_colour.a = a;
}

// Style 0 is for even rows and 1 for odd ones, counted from row 0; -1 sets both. RenderText picks
// the style with row & 1.
void MWinTabPanel::SetRowTextStyle(char style, const Vector2d* scale, const ColourRGBA* colour) {
    for (int s = 0; s < 2; s++) {
        if (style != -1 && style != s) continue;
        m_row_scale[s] = scale ? *scale : Vector2d{1, 1};
        m_row_colour[s] = colour ? *colour : ColourRGBA{1, 1, 1, 1};
    }
}

// Unlike the float version for the title, this stores each number as given, negative ones
// included.
void MWinTabPanel::SetRowTextStyle(char style, float sx, float sy, float r, float g, float b, float a) {
    const Vector2d scale = {sx, sy};
    const ColourRGBA colour = {r, g, b, a};
    SetRowTextStyle(style, &scale, &colour);
}

// Records the sort order and has the arrow redrawn, but moves no rows: cell texts come from the
// entry callback, so the program has to reorder its own data. With keep_previous the old column
// and direction are kept as the previous pair.
void MWinTabPanel::SetMainSortColumn(int column, char direction, char keep_previous) {
    if (keep_previous) {
        m_sort.previous_column = m_sort.column;
        m_sort.previous_direction = m_sort.direction;
    }
    m_sort.column = column;
    m_sort.direction = (EngUInt8)direction;
    RedrawNeeded();
}

// ---- layout ----

void MWinTabPanel::UpdateNumPerPageVar() {
    // Divides the table's height by the control height and drops the fraction. With a height of
    // 300 and controls of 24, 12.5 gives 12 rows; a compact mode uses 24 * 0.666 = 15.98 and gives
    // 18. An area lower than one control gives 0, which the drawing and hit-testing code has to
    // check for.
    if (m_per_page_mode == MWIN_TABLE_ROWS_FIXED) return;
    MWinLayoutSettings* ls = GetLayoutSettings();
    float h = ls ? ls->F(LS_CONTROL_HEIGHT) : 0;
    if (h <= 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No default button height");
        return;
    }
    if (m_per_page_mode >= MWIN_TABLE_ROWS_COMPACT) h *= 0.666f;
    m_per_page = (int)(m_area.h / h);
}

// Position, size and range are placeholders here; GetSidebarDimensions sets the real ones. The bar
// is made in the table's parent window, so it is placed in the same coordinates as m_area.
char MWinTabPanel::CreateSidebar() {
    m_sidebar = new (std::nothrow)
        MWinVertScrollbar(m_mwin, "TabPanel_VS", m_parent, MWIN_TEXBUT_DEFAULT, nullptr, 0, 0, 1, 1);
    if (!m_sidebar) return 0;
    m_sidebar->SetValuesDouble(0, 1, 0.1, 0.01);
    m_sidebar->SetPosDouble(0, 0, 0, 0);
    return 1;
}

void MWinTabPanel::DeleteSidebar() {
    if (!m_sidebar) return;
    MWinVertScrollbar* s = m_sidebar;
    // Cleared before the calls below, so that code reached from them finds a table without a
    // sidebar instead of one being disposed of.
    m_sidebar = nullptr;
    s->RemoveAllCallbacks();
    m_mwin->Dispose(s);
}

// Lays out the rows and the sidebar together: it computes m_rows_area and m_row_h, then creates,
// places or deletes the bar. Returns 1 when the bar is shown. It can replace or delete m_sidebar,
// so a copy of that pointer must not be kept across a call.
char MWinTabPanel::GetSidebarDimensions() {
    const Dimension& a = m_actual_area;
    m_rows_area.x = a.x + m_border_x;
    m_rows_area.w = m_area.w - 2 * m_border_x;
    float top = 0;
    if (!m_title_row) {
        top = a.y + m_border_y;
        m_rows_area.h = m_area.h - 2 * m_border_y - m_title_h;
    } else {
        top = a.y + m_title_gap;
        m_rows_area.h = m_area.h - m_title_gap - m_title_h - m_border_y;
    }
    m_rows_area.y = top + m_title_h;
    // The rows are stretched to fill the area exactly. With no heading, no title height, a height
    // of 200 and borders of 2, 196 is left, and 10 rows per page become 19.6 each. The test avoids
    // dividing by zero.
    m_row_h = m_per_page >= 1 ? m_rows_area.h / (float)m_per_page : m_rows_area.h;
    // When the rows fit, the bar is deleted and not just hidden, so input and drawing code must
    // test m_sidebar for null.
    if (m_rows <= m_per_page) {
        m_sidebar_shown = 0;
        DeleteSidebar();
        return 0;
    }
    if (!m_sidebar && !CreateSidebar()) return 0;
    const float bar_w = GetSidebarWidth();
    const float margins = m_title_row ? m_title_gap + m_border_y : 2 * m_border_y;
    // The bar is placed from m_area, while m_rows_area above starts from m_actual_area. Mixing the
    // two would shift one against the other.
    m_sidebar->SetPos(m_area.x + m_area.w - m_border_x - bar_w, m_area.y + TopMargin() + m_title_h, bar_w,
                      m_area.h - margins - m_title_h);
    m_sidebar->Show(1);
    // The bar's value is the first row shown, so 50 rows with 10 per page give a range of 0 to 40.
    // A page step moves 10 rows and a single step 1.
    m_sidebar->SetValues(0, m_rows - m_per_page, m_per_page, 1);
    // The bar and the table share m_first_row. It is a float so that a drag can stop between two
    // rows. Code that sets it from outside the bar calls this method afterwards, so the bar is
    // bound again with the range just set.
    m_sidebar->RegisterFloatVariable(&m_first_row, 1.0f, 0);
    // Takes the bar's width off the rows so that they do not run beneath it. Column widths take
    // this in only when UpdateColumnWidths runs.
    m_rows_area.w = m_area.w - 2 * m_border_x - m_sidebar->GetArea()->w;
    // A bar created just now has missed the table's Activate call.
    if (m_active) m_sidebar->Activate();
    m_sidebar_shown = 1;
    return 1;
}

// Gives the columns widths in one of three ways. Equal widths split the space evenly. When the
// percentages add up to less than 100 and some are 0, those columns share the rest: with 200
// available, 50, 0 and 0 give 100, 50 and 50. Otherwise the percentages are weights: 20 and 40
// give a third and two thirds.
void MWinTabPanel::UpdateColumnWidths() {
    if (m_columns <= 0 || !m_cols) return;
    GetSidebarDimensions();
    const float avail = m_rows_area.w - 2 * m_border_x;
    int total = 0, zeros = 0;
    for (int c = 0; c < m_columns; c++) {
        total += m_cols[c].percentage;
        if (m_cols[c].percentage == 0) zeros++;
    }
    // With no percentages set the weighted case would divide by zero, so the table goes over to
    // equal widths.
    if (!m_equal_widths && total == 0) m_equal_widths = 1;
    for (int c = 0; c < m_columns; c++) {
        MWinTabPanelColumn& col = m_cols[c];
        if (m_equal_widths)
            col.width = avail / (float)m_columns;
        else if (total < 100 && zeros > 0)
            col.width = (col.percentage == 0 ? (100.0f - total) / (float)zeros : (float)col.percentage) / 100.0f * avail;
        else
            col.width = (float)col.percentage / (float)total * avail;
        // Offsets are running sums that start at 0 for the first column; drawing adds the table's
        // left edge and border. They depend on the columns being visited from left to right.
        col.x = c == 0 ? 0 : m_cols[c - 1].x + m_cols[c - 1].width;
    }
    RedrawNeeded();
}

// The rows per page depend on the new height, and the sidebar and widths depend on that count, so
// the order matters. The separate sidebar call covers a table that has no columns yet.
void MWinTabPanel::PositionUpdated() {
    UpdateNumPerPageVar();
    UpdateColumnWidths();
    GetSidebarDimensions();
    RedrawNeeded();
}

// ---- selection ----

char MWinTabPanel::SelectRow(int row, char mode, char callback, char click_kind) {
    if (GetType() != MWIN_BUTTON_TAB_PANEL) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Button is not a panel");
        return 0;
    }
    if (!m_selected || m_rows <= 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No rows");
        return 0;
    }
    if (row < 0 || row >= m_rows) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad row number [%d]", row);
        return 0;
    }
    // A positive mode selects, 0 deselects and a negative one toggles. Other rows are left alone;
    // a caller that wants a single selection clears the old one first.
    m_selected[row] = mode > 0 ? 1 : mode == 0 ? 0 : !m_selected[row];
    // Scrolls just far enough to show the row. With 10 rows per page and the first at 5, selecting
    // row 20 sets the first row to 20 - 10 + 1 = 11.
    const int f = (int)m_first_row;
    if (row < f) m_first_row = (float)row;
    if (row >= f + m_per_page) m_first_row = (float)(row - m_per_page + 1);
    GetSidebarDimensions();
    // The bound variable gets the number of the row acted on, even when that row was deselected.
    // It is written before the callback, so the program can read it there.
    if (m_var.kind == MWIN_VAR_INT && m_var.i) *m_var.i = row;
    if (m_var.kind == MWIN_VAR_CHAR && m_var.c) *m_var.c = (char)row;
    if (m_var.kind == MWIN_VAR_UCHAR && m_var.uc) *m_var.uc = (unsigned char)row;
    if (callback && HasCallback()) {
        // The callback may dispose of the table. The guard therefore spans both the call and the
        // IsAlive test, and nothing in the table is touched after a negative answer.
        MWin::CallGuard guard(m_mwin);
        Report(row, 0, click_kind);
        if (!IsAlive()) return 1;
    }
    RedrawNeeded();
    return 1;
}

// Fills the shared callback record for both kinds of event. Row -1 stands for a click on the
// heading; the selected flag is then 0 without looking at the array.
void MWinTabPanel::Report(int row, char sort_changed, char click_kind) {
    MWinButtonCallbackInfo info;
    FillCallbackInfo(&info);
    info.table_row = row;
    info.table_flag_1 = row >= 0 && IsRowSelected(row) ? 1 : 0;
    info.table_flag_2 = sort_changed;
    info.table_flag_3 = click_kind;
    CallCallback(&info);
}

// Neither this nor SelectAll tells the program or writes the bound variable; only SelectRow does
// that.
void MWinTabPanel::ClearSel() {
    if (m_selected) std::memset(m_selected, 0, (size_t)m_rows);
    RedrawNeeded();
}

void MWinTabPanel::SelectAll() {
    if (m_selected) std::memset(m_selected, 1, (size_t)m_rows);
    RedrawNeeded();
}

int MWinTabPanel::GetNumSelectedRows() const {
    int n = 0;
    for (int r = 0; m_selected && r < m_rows; r++) n += m_selected[r] ? 1 : 0;
    return n;
}

int MWinTabPanel::GetFirstSelectedRow() const { return GetNthSelectedRowNumber(0); }

// n is counted down only at selected rows, because the && skips the decrement on the others. With
// rows 2, 5 and 7 selected and n at 1, row 2 lowers n to 0 and row 5 is returned. Gives -1 when
// fewer rows are selected.
int MWinTabPanel::GetNthSelectedRowNumber(int n) const {
    for (int r = 0; m_selected && r < m_rows; r++)
        if (m_selected[r] && n-- == 0) return r;
    return -1;
}

// Selects the first row whose text matches exactly, so later duplicates are not reached. Rows
// already selected stay so, and the program is not called back.
char MWinTabPanel::SetFirstSelectedRowNumberToColumnString(int column, const char* text) {
    if (!m_entry_cb || !text) return 0;
    for (int r = 0; r < m_rows; r++)
        if (std::strcmp(GetEntryString(r, column), text) == 0) return SelectRow(r, 1, 0, CLICK_PROGRAM);
    return 0;
}

// Binds the variable and applies mode to the row it holds. The result of SelectRow is ignored: a
// number out of range is reported, yet the binding stands and 1 is returned. The rows should
// therefore exist before this is called.
char MWinTabPanel::RegisterCharVariable(char* v, char mode) {
    if (GetType() != MWIN_BUTTON_TAB_PANEL || !m_selection_allowed) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Selection not active");
        return 0;
    }
    if (!MWinButton::RegisterCharVariable(v) || !v) return 0;
    SelectRow((signed char)*v, mode, 0, CLICK_PROGRAM);
    return 1;
}

char MWinTabPanel::RegisterIntVariable(int* v, char mode) {
    if (GetType() != MWIN_BUTTON_TAB_PANEL || !m_selection_allowed) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Selection not active");
        return 0;
    }
    if (!MWinButton::RegisterIntVariable(v, 1) || !v) return 0;
    SelectRow(*v, mode, 0, CLICK_PROGRAM);
    return 1;
}

// Adds the variable's row to the selection without clearing the others. A char is read as signed,
// so -1 is refused as a bad row and does not turn into 255.
void MWinTabPanel::UpdateFromRegisteredVariable(char callback) {
    if (!m_selection_allowed) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Selection not active");
        return;
    }
    if (m_var.kind == MWIN_VAR_CHAR && m_var.c) SelectRow((signed char)*m_var.c, 1, callback, CLICK_PROGRAM);
    if (m_var.kind == MWIN_VAR_UCHAR && m_var.uc) SelectRow(*m_var.uc, 1, callback, CLICK_PROGRAM);
    if (m_var.kind == MWIN_VAR_INT && m_var.i) SelectRow(*m_var.i, 1, callback, CLICK_PROGRAM);
}

// ---- view ----

void MWinTabPanel::SetFirstRowDisplayed(int row) {
    if (row < 0 || row >= m_rows) return;
    m_first_row = (float)row;
    GetSidebarDimensions();
}

void MWinTabPanel::EnsureLastRowDisplayed() {
    const float before = m_first_row;
    // The last page starts at rows minus rows per page: 50 rows with 10 per page start at 40. A
    // table with fewer rows than a page keeps its position.
    if (m_rows > 0 && m_rows >= m_per_page) m_first_row = (float)(m_rows - m_per_page);
    GetSidebarDimensions();
    if (m_first_row != before) RedrawNeeded();
}

void MWinTabPanel::CenterToRowIfPossible(int row) {
    if (row < 0 || row >= m_rows) return;
    // Half a page above the row, then held within the table. With 50 rows and 10 per page, row 47
    // gives 42, lowered to 40, and row 3 gives -2, raised to 0. The lower bound comes last because
    // m_rows - m_per_page is negative when the rows do not fill a page.
    int f = row - m_per_page / 2;
    f = std::min(f, m_rows - m_per_page);
    m_first_row = (float)std::max(f, 0);
    GetSidebarDimensions();
    RedrawNeeded();
}

void MWinTabPanel::CenterToFirstSelectedRowIfPossible() {
    const int s = GetFirstSelectedRow();
    if (s >= 0) CenterToRowIfPossible(s);
}

// A selected row on the first page, or no selection at all (-1), shows the table from its top.
void MWinTabPanel::ShowFirstSelectedRow() {
    const int s = GetFirstSelectedRow();
    if (s >= m_per_page) {
        CenterToRowIfPossible(s);
    } else {
        m_first_row = 0;
        GetSidebarDimensions();
    }
}

int MWinTabPanel::GetFirstDisplayedRow() const { return std::max((int)m_first_row, 0); }

// Counts one page from the whole part of m_first_row. At 3.5 with 10 per page this is row 12,
// although RenderText also draws the part of row 13 that shows.
int MWinTabPanel::GetLastDisplayedRow() const {
    return std::min((int)m_first_row + m_per_page - 1, m_rows - 1);
}

int MWinTabPanel::GetNthDisplayedRowNumber(int n) const { return GetFirstDisplayedRow() + n; }

int MWinTabPanel::GetNumDisplayedRows() const {
    return std::max(0, GetLastDisplayedRow() - GetFirstDisplayedRow() + 1);
}

// Takes an absolute row number. Rows just outside the page are accepted so that partly scrolled
// ones get an area too; the result is not clipped and can reach beyond m_rows_area. With the first
// row at 3.5 and rows 20 high, row 4 lies 10 below the top.
char MWinTabPanel::GetEntryDisplayedArea(int row, int column, Dimension* out) {
    if (!out || row < 0 || row < (int)(m_first_row - 1) || row >= (int)(m_first_row + 1) + m_per_page ||
        column < 0 || column >= m_columns || m_per_page < 1)
        return 0;
    const float h = m_rows_area.h / (float)m_per_page;
    out->x = m_actual_area.x + m_border_x + m_cols[column].x;
    out->y = (row - m_first_row) * h + m_rows_area.y;
    out->w = m_cols[column].width;
    out->h = h;
    return 1;
}

// Fails when the table has no heading, which RenderText relies on to leave its heading loop.
char MWinTabPanel::GetTitleCellArea(int column, Dimension* out) {
    if (!out || !m_title_row || column < 0 || column >= m_columns) return 0;
    *out = {m_actual_area.x + m_border_x + m_cols[column].x, m_actual_area.y + m_title_gap, m_cols[column].width,
            m_title_h};
    return 1;
}

// Multiplies the font's scale by the heading's or the row's style, then by the factor from the
// scale callback if it returns one. Row -1 must go to the heading style before row & 1 is used,
// since that would pick the odd style.
Vector2d MWinTabPanel::GetCellTextScale(int row, int column, const Vector2d& base) {
    const Vector2d& style = row < 0 ? m_title_scale : m_row_scale[row & 1];
    Vector2d s = {base.x * style.x, base.y * style.y};
    if (m_text_scale_cb) {
        const Vector2d* extra = m_text_scale_cb(row, column, this);
        if (extra) s = {s.x * extra->x, s.y * extra->y};
    }
    return s;
}

float MWinTabPanel::GetCellTextMargin() {
    if (m_cell_margin >= 0) return m_cell_margin;
    MWinLayoutSettings* ls = GetLayoutSettings();
    return ls ? ls->F(LS_CELL_MARGIN) : 0.0f;
}

float MWinTabPanel::GetSidebarWidth() {
    MWinLayoutSettings* ls = GetLayoutSettings();
    return ls ? ls->F(LS_SIDEBAR_WIDTH) : 0.0f;
}

// Here n counts from the first displayed row, not from row 0. With the first row at 3.5 and rows
// 20 high, n = 0 starts 10 above the rows area, because half of that row is scrolled away.
char MWinTabPanel::GetNthDisplayedRowDimensionForColumn(int n, int column, Dimension* out) {
    if (column < 0 || column >= m_columns) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Column does not exist");
        return 0;
    }
    if (m_per_page < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, kPerPageBad, GetID());
        return 0;
    }
    if (!out) return 0;
    float left = 0;
    for (int c = 0; c < column; c++) left += m_cols[c].width;
    out->x = m_actual_area.x + m_border_x + left;
    out->y = (n - (m_first_row - (int)m_first_row)) * m_row_h + m_rows_area.y;
    out->w = m_cols[column].width;
    out->h = m_row_h;
    return 1;
}

// Keeps partly scrolled rows from being painted over the heading and border. The caller has to end
// the crop.
void MWinTabPanel::CropToTableRowsArea() {
    if (TabPanelHaveDevice())
        eng_main_device->CropToAreaRatioed(m_rows_area.x, m_rows_area.y, m_rows_area.w, m_rows_area.h);
}

// ---- input ----

char MWinTabPanel::HandleMouseButtonPressed(char button, char down, char extra) {
    // The sidebar is asked first. While its thumb is dragged it gets the button wherever the
    // pointer is; otherwise the release outside the bar would be handled as a click on the table.
    if (m_sidebar &&
        (m_sidebar->IsDragging() || m_mwin->IsMouseViewportCursorInArea(m_sidebar->GetActualArea(), nullptr)))
        return m_sidebar->HandleMouseButtonPressed(button, down, extra);
    if (!ShouldHandleMouseButtonPressed(button, down, extra) || m_columns <= 0) return 0;
    float px = 0, py = 0;
    m_mwin->GetViewportMousePos(&px, &py);
    const Dimension& r = m_rows_area;
    const bool in_rows = px >= r.x && px <= r.x + r.w && py >= r.y && py <= r.y + r.h;
    if (!in_rows && m_title_row && py >= m_actual_area.y + m_title_gap && py < r.y) return TitleClick(px, down);
    // Outside the rows a press counts as used and a release does not. The checks on m_per_page and
    // m_row_h also protect the division in RowsClick.
    if (!in_rows || m_per_page < 1 || m_row_h <= 0) return down ? 1 : 0;
    return RowsClick(py, down);
}

// Finds the column by adding up widths from the left edge, and acts on release only. The sorted
// column flips its direction; another column starts in direction 0 and the old one is remembered
// as previous.
char MWinTabPanel::TitleClick(float px, char down) {
    float left = m_actual_area.x + m_border_x;
    int column = -1;
    for (int c = 0; c < m_columns && column < 0; left += m_cols[c].width, c++)
        if (px >= left && px < left + m_cols[c].width) column = c;
    if (column < 0 || down || !m_sort_by_title) return 1;
    if (column == m_sort.column)
        m_sort.direction = !m_sort.direction;
    else
        SetMainSortColumn(column, 0, 1);
    RedrawNeeded();
    if (HasCallback()) {
        MWin::CallGuard guard(m_mwin);
        // Row -1 with the sort flag tells the program to reorder its data by the new m_sort.
        Report(-1, 1, CLICK_MOUSE);
    }
    return 1;
}

char MWinTabPanel::RowsClick(float py, char down) {
    if (down) return 1;
    if (!m_selection_allowed) return 1;
    // Turns the pointer's height into a row, including the scrolled fraction. With rows 20 high,
    // the first at 3.5 and the pointer 35 below the top, 1.75 + 3.5 = 5.25 gives row 5.
    const int row = (int)((py - m_rows_area.y) / (m_rows_area.h / (float)m_per_page) + m_first_row);
    if (row < 0 || row >= m_rows) return 0;
    // The callback in SelectRow may dispose of the table, so the guard covers the whole selection
    // and no member is used after it.
    MWin::CallGuard guard(m_mwin);
    if (m_multi_mode == 2) {
        SelectRow(row, -1, 1, CLICK_MOUSE);
        return 0;
    }
    // Clearing is silent, so the program gets one callback per click, for the clicked row.
    if (!AddingKeyHeld()) ClearSel();
    SelectRow(row, 1, 1, CLICK_MOUSE);
    return 0;
}

// Reports the first selected row again with the double-click kind. The row comes from the
// selection, not from the pointer.
char MWinTabPanel::HandleMouseButtonDoubleClicked(char button) {
    if (!ShouldHandleMouseButtonDoubleClicked(button) || !m_selection_allowed || m_multi_mode != 0) return 0;
    const int s = GetFirstSelectedRow();
    if (s >= 0) SelectRow(s, 1, 1, CLICK_DOUBLE);
    return 1;
}

void MWinTabPanel::HandleMouseButtonPressCanceled() {
    MWinButton::HandleMouseButtonPressCanceled();
    if (m_sidebar) m_sidebar->HandleMouseButtonPressCanceled();
}

char MWinTabPanel::HandleMouseMove() {
    if (!m_sidebar) return 0;
    // Read before the bar handles the move, since that call may change the drag state. After a
    // drag step the layout is redone for the new m_first_row.
    const char dragging = m_sidebar->IsDragging();
    const char used = m_sidebar->HandleMouseMove();
    if (dragging) GetSidebarDimensions();
    return used;
}

// The wheel goes to the sidebar first. With no bar shown it moves the selected row instead, a
// positive delta going up. The wheel counts as used even when there is nothing to move.
char MWinTabPanel::HandleMouseWheel(int delta) {
    if (!ShouldHandleMouseWheel()) return 0;
    if (m_sidebar && m_sidebar->HandleMouseWheel(delta)) {
        GetSidebarDimensions();
        return 1;
    }
    if (m_sidebar_shown || !m_selection_allowed || m_multi_mode != 0 || GetFirstSelectedRow() < 0) return 1;
    MoveSelection(delta > 0 ? -1 : delta < 0 ? 1 : 0);
    return 1;
}

// Moves the selection and stops at the first and last row: from row 8 of 10, a delta of 5 leads to
// row 9. At the edge it returns 0 without a callback.
char MWinTabPanel::MoveSelection(int delta) {
    const int s = GetFirstSelectedRow();
    if (s < 0) return 0;
    const int target = std::min(std::max(s + delta, 0), m_rows - 1);
    if (target == s && delta != 0) return 0;
    MWin::CallGuard guard(m_mwin);
    // The old row is deselected without a callback, so the program hears only of the new one.
    // Being second, the call for the target also leaves its number in the bound variable.
    SelectRow(s, 0, 0, CLICK_PROGRAM);
    if (IsAlive()) SelectRow(target, 1, 1, CLICK_PROGRAM);
    return 1;
}

char MWinTabPanel::HandleKeyDown(int key) {
    if (!ShouldHandleKeyDown()) return 0;
    int delta = 0;
    switch (key) {
        case ENG_KEY_UP: delta = -1; break;
        case ENG_KEY_DOWN: delta = 1; break;
        case ENG_KEY_PAGE_UP: delta = -m_per_page; break;
        case ENG_KEY_PAGE_DOWN: delta = m_per_page; break;
        default: return PostHandleKeyDown(key, 0);
    }
    // With a sidebar the keys scroll the view and leave the selection alone; without one they move
    // the selected row. With 50 rows, 10 per page and the first at 35, page down gives 45, which
    // is held at 40.
    if (m_sidebar_shown) {
        const float before = m_first_row;
        m_first_row = std::min(std::max(m_first_row + (float)delta, 0.0f), (float)std::max(0, m_rows - m_per_page));
        if (m_first_row != before) {
            GetSidebarDimensions();
            RedrawNeeded();
        }
        return 1;
    }
    if (m_selection_allowed && m_multi_mode == 0 && delta != 0) MoveSelection(delta);
    return 1;
}

char MWinTabPanel::KeepFocusOnMouseMove() { return m_sidebar ? m_sidebar->KeepFocusOnMouseMove() : 0; }

void MWinTabPanel::Activate() {
    MWinButton::Activate();
    if (m_sidebar) m_sidebar->Activate();
}

void MWinTabPanel::Deactivate() {
    // The bar is deactivated before the table, the reverse of Activate.
    if (m_sidebar) m_sidebar->Deactivate();
    MWinButton::Deactivate();
}

// ---- drawing ----

void MWinTabPanel::Render() {
    // Draws from back to front: panel, row backs and dividers, texts, then the sidebar. The crop
    // is restored only when PrepareForRender succeeded.
    if (!PrepareForRender()) return;
    const MWinTextureState state = GetRenderState();
    if (m_draw_back) RenderNormalBack(state);
    RenderBack(state);
    RenderText(state);
    if (m_sidebar) m_sidebar->RenderNoPrepare();
    RestoreAfterRenderAreaCrop();
}

// The last row to paint, inclusive. It reaches at least a page and one row past the first, so that
// empty bands fill a short table: with 5 rows and 10 per page it is 11. The result can exceed
// m_rows, so callers must check before using it as an index.
int MWinTabPanel::LastRowToDraw(int first) const {
    return std::max(first + 1 + m_per_page, std::min((int)m_first_row + m_per_page - 1, m_rows - 1) + 1);
}

void MWinTabPanel::RenderBack(MWinTextureState) {
    MWinTextures* t = m_mwin->GetTextures();
    if (!t) return;
    const Dimension& a = m_actual_area;
    if (m_title_row) {
        if (m_heading) {
            const ColourRGBA c = {1, 1, 1, m_heading_alpha};
            t->DrawTextureButton(t->GetStandardTexButNum(MWIN_STD_TEX_TABPANEL_HEADING),
                                 m_enabled ? MWIN_TEXSTATE_NORMAL : MWIN_TEXSTATE_DISABLED, a.x + m_border_x,
                                 a.y + m_title_gap, m_area.w - 2 * m_border_x, m_title_h, &c);
        }
        // The sorted column may no longer exist after the table was given fewer columns, so it is
        // checked before m_cols is indexed. The arrow is a square a third of the heading's height,
        // at the column's right end.
        if (m_sort.column >= 0 && m_sort.column < m_columns) {
            const MWinTabPanelColumn& c = m_cols[m_sort.column];
            const float side = m_title_h / 3, right = a.x + m_border_x + c.x + c.width;
            t->DrawTextureButton(
                t->GetStandardTexButNum(m_sort.direction == 0 ? MWIN_STD_TEX_DOWN_ARROW : MWIN_STD_TEX_UP_ARROW),
                MWIN_TEXSTATE_NORMAL, right - side, a.y + m_title_gap + m_title_h / 2 - side / 2, side, side, nullptr);
        }
    }
    if (m_per_page < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, kPerPageBad, GetID());
        return;
    }
    if (m_row_h > 0 && TabPanelHaveDevice()) {
        CropToTableRowsArea();
        const int first = std::max(0, (int)m_first_row);
        RenderRowBands(t, first, LastRowToDraw(first));
        if (m_bg_cb) RenderCellBackgrounds(t, first, LastRowToDraw(first));
        eng_main_device->TurnOffCrop();
    }
    RenderDividers(t);
}

// Paints one band per row across the table, or one per column and row when m_whole_rows is off.
// Each row is shifted up by the scrolled fraction, so at 3.5 row 3 starts half a row above the
// area and the crop cuts it.
void MWinTabPanel::RenderRowBands(MWinTextures* t, int first, int last) {
    const int f = (int)m_first_row;
    const float frac = m_first_row - (float)f;
    const ColourRGBA alpha = {1, 1, 1, m_row_alpha};
    // Null stands for no colour change and is used at full opacity.
    const ColourRGBA* colour = m_row_alpha >= 0 && m_row_alpha < 1 ? &alpha : nullptr;
    const bool whole = m_whole_rows || m_columns <= 0;
    const int bands = whole ? 1 : m_columns;
    for (int band = 0; band < bands; band++) {
        const float x = whole ? m_rows_area.x : m_actual_area.x + m_border_x + m_cols[band].x;
        const float w = whole ? m_rows_area.w : m_cols[band].width;
        for (int r = first; r <= last; r++) {
            const bool exists = r < m_rows;
            if (!exists && !m_empty_rows) continue;
            const bool selected = exists && m_selected && m_selected[r];
            int slot = m_alternate && (r & 1) ? MWIN_STD_TEX_TABPANEL_ROW_BACK_2 : MWIN_STD_TEX_TABPANEL_ROW_BACK_1;
            if (!exists) slot = MWIN_STD_TEX_TABPANEL_ROW_EMPTY;
            // Selection overrides the alternating and empty looks, and the next test lets a
            // selected row be drawn even when row backgrounds are switched off.
            if (selected) slot = MWIN_STD_TEX_TABPANEL_ROW_SEL;
            if (!selected && !m_row_backgrounds) continue;
            const float y = ((float)(r - f) - frac) * m_row_h + m_rows_area.y;
            t->DrawTextureButton(t->GetStandardTexButNum(slot), MWIN_TEXSTATE_NORMAL, x, y, w, m_row_h, colour);
            // The selected row is marked as a list's is, seen at a glance,
            // over the row's whole height: its letters fill most of it.
            if (selected) RenderSelectionMark(x, y, w, m_row_h, true);
        }
    }
}

void MWinTabPanel::RenderCellBackgrounds(MWinTextures* t, int first, int last) {
    const int f = (int)m_first_row;
    const float frac = m_first_row - (float)f;
    const int columns = std::max(m_columns, 1);
    for (int c = 0; c < columns; c++) {
        const float x = m_columns > 0 ? m_actual_area.x + m_border_x + m_cols[c].x : m_rows_area.x;
        const float w = m_columns > 0 ? m_cols[c].width : m_rows_area.w;
        for (int r = first; r <= last; r++) {
            // The program supplies both colour and texture slot. Starting at -1 means that a
            // callback which leaves the slot alone paints nothing. It can also be asked about rows
            // past the last one, because LastRowToDraw goes beyond m_rows.
            char slot = -1;
            const ColourRGBA* colour = m_bg_cb(r, c, &slot, this);
            if (!colour || slot < 0 || slot >= MWIN_NUM_STD_TEXBUTS) continue;
            t->DrawTextureButton(t->GetStandardTexButNum(slot), MWIN_TEXSTATE_NORMAL, x,
                                 ((float)(r - f) - frac) * m_row_h + m_rows_area.y, w, m_row_h, colour);
        }
    }
}

void MWinTabPanel::RenderDividers(MWinTextures* t) {
    MWinLayoutSettings* ls = GetLayoutSettings();
    if (!m_dividers || !m_whole_rows || m_columns < 2 || !ls || ls->F(LS_DIVIDER_WIDTH) <= 0) return;
    const Dimension& a = m_actual_area;
    // When empty rows are drawn the lines run down the whole table in one pass. Otherwise there
    // are two passes, one for the heading and one that ends with the rows.
    if (m_empty_rows) {
        const float bottom = m_title_row ? m_border_y : m_border_y;
        RenderDividerPass(t, a.y + TopMargin() + m_divider_inset,
                          m_area.h - TopMargin() - bottom - m_divider_inset - m_divider_extra);
        return;
    }
    RenderDividerPass(t, a.y + m_divider_inset, m_title_h - m_divider_inset + m_divider_extra);
    if (!TabPanelHaveDevice()) return;
    CropToTableRowsArea();
    const int f = (int)m_first_row;
    const float frac = m_first_row - (float)f;
    // Starts at the top of row 0 even when that is scrolled out of view, so the lines move with
    // the rows; at 3.5 with rows 20 high that is 70 higher than unscrolled. The crop hides what
    // lies outside.
    RenderDividerPass(t, (-(float)f - frac) * m_row_h + a.y + m_title_h + TopMargin(),
                      (float)m_rows * m_row_h - TopMargin() - m_border_y - m_divider_inset - m_divider_extra);
    eng_main_device->TurnOffCrop();
}

// Draws a line at the right edge of each column but the last. The caller must have checked that
// layout settings exist, since they are used here without a test.
void MWinTabPanel::RenderDividerPass(MWinTextures* t, float y, float h) {
    if (h <= 0) return;
    const float w = GetLayoutSettings()->F(LS_DIVIDER_WIDTH);
    const int num = t->GetStandardTexButNum(MWIN_STD_TEX_TABPANEL_VERT_DIV);
    for (int c = 0; c + 1 < m_columns; c++)
        t->DrawTextureButton(num, MWIN_TEXSTATE_NORMAL, m_actual_area.x + m_border_x + m_cols[c].x + m_cols[c].width,
                             y, w, h, nullptr);
}

// Style -1 means the heading, 0 and 1 the even and odd rows. The callers make sure m_entry_cb is
// set. The font keeps this cell's scale and colour, so RenderText passes the base values in each
// time and restores them at the end.
void MWinTabPanel::RenderCell(int row, int column, float x, float y, float w, float h, const Vector2d& scale,
                              const ColourRGBA& colour, int style) {
    EngFont* font = m_mwin->GetFonts() ? GetTextFont() : nullptr;
    if (!font) return;
    const Vector2d s = GetCellTextScale(style < 0 ? -1 : row, column, scale);
    const ColourRGBA* own = m_text_colour_cb ? m_text_colour_cb(row, column, this) : nullptr;
    const ColourRGBA& mult = style < 0 ? m_title_colour : m_row_colour[style];
    // A colour from the callback replaces both the font's colour and the row style instead of
    // being multiplied with them. The alpha of a selected row is set after this, so it applies to
    // either.
    ColourRGBA c = own ? *own : ColourRGBA{colour.r * mult.r, colour.g * mult.g, colour.b * mult.b, colour.a * mult.a};
    if (style >= 0 && m_selected && row >= 0 && row < m_rows && m_selected[row]) c.a = ChosenTextAlpha();
    font->SetScale(s.x, s.y);
    font->SetColour(c.r, c.g, c.b, c.a);
    const int align = m_cols[column].align >= 0 ? m_cols[column].align : m_align;
    // The text is set up for drawing whether or not the window is active:
    // under a popup, or with the pointer elsewhere, the cells still show.
    m_mwin->RenderTextPart(m_font_num, (MWinTextAlign)align, GetCellTextMargin(), x, y, w, h, nullptr,
                           m_entry_cb(row, column, this), 0, m_parent ? m_parent->IsActive() : 0, 1, m_shrink_to_fit);
}

void MWinTabPanel::RenderText(MWinTextureState) {
    UpdateTextFontColourAndScale();
    EngFont* font = GetTextFont();
    MWinLayoutSettings* ls = GetLayoutSettings();
    if (!font || !ls || !TabPanelHaveDevice()) return;
    if (m_per_page < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, kPerPageBad, GetID());
        return;
    }
    if (m_columns <= 0 || (m_rows <= 0 && !m_title_row) || m_rows_area.h / (float)m_per_page <= 0) return;
    Vector2d scale = {1, 1};
    ColourRGBA colour = {1, 1, 1, 1};
    // Saved after the update above, as the base for each cell; reading them later would give
    // values already changed by RenderCell.
    font->GetScale(&scale.x, &scale.y);
    font->GetColour(&colour);
    const bool was_cropping = eng_main_device->IsCropOn();
    const Dimension& a = m_actual_area;
    Dimension cell;
    for (int c = 0; m_entry_cb && c < m_columns; c++) {
        if (!GetTitleCellArea(c, &cell)) break;
        eng_main_device->CropToAreaRatioed(&cell);
        RenderCell(-1, c, cell.x, cell.y, cell.w, cell.h, scale, colour, -1);
    }
    const int f = (int)m_first_row;
    const float frac = m_first_row - (float)f, h = m_rows_area.h / (float)m_per_page;
    const float bottom = m_rows_area.y + m_rows_area.h;
    for (int c = 0; c < m_columns && m_rows > 0 && m_entry_cb; c++) {
        const float x = a.x + m_border_x + m_cols[c].x;
        // One row more than a page, because a fractional first row leaves part of another visible
        // at the bottom.
        const int last = std::min(f + m_per_page - 1, m_rows - 1) + 1;
        for (int r = std::max(0, f); r <= last; r++) {
            const float y = h * ((float)(r - f) - frac) + m_rows_area.y;
            if (y < 0 || r >= m_rows) continue;
            // Only the crop is limited to the visible part; the text is still laid out in the full
            // cell, so a half-scrolled row is cut and not squeezed. A 20-high row starting 10
            // above the area gets a crop 10 high.
            const float top = std::max(y, m_rows_area.y), end = std::min(y + h, bottom);
            if (end <= top) continue;
            eng_main_device->CropToAreaRatioed(x, top, m_cols[c].width, end - top);
            RenderCell(r, c, x, y, m_cols[c].width, h, scale, colour, r & 1);
        }
    }
    // The cells have replaced the crop that was in force, so the button's own is set again, or
    // cropping is turned off if it was off before.
    if (was_cropping)
        CropRenderAreaToButtonNew2();
    else
        eng_main_device->TurnOffCrop();
    font->SetScale(scale.x, scale.y);
    font->SetColour(colour.r, colour.g, colour.b, colour.a);
}

// ---- window factory ----

MWinTabPanel* MWinWindow::AddTabPanel(const char* id, const char* skin, float x, float y, float w, float h) {
    // The new table has no columns or rows; it shows cells only after SetEntryCallback.
    return AddKindButton<MWinTabPanel>(MWIN_BUTTON_TAB_PANEL, id, skin, x, y, w, h);
}
