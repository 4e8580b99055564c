// Tables: definition and its failures, column widths, rows-per-page modes,
// the sidebar's range, selection on the release with Shift and Ctrl, the
// sort marker, keys with and without a sidebar, the wheel and the view.
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWinScrollbar.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/MWin/MWinTabPanel.h"
#include "MWinTestSupport.h"

namespace {

using mwintest::ToolkitTest;

// Builds small tables in a window, feeds them clicks, keys and wheel events, and checks the
// resulting layout, selection, sort state and view. Cell texts come from a callback that encodes
// row and column, so a text shows which cell was asked for. A second callback turns each table
// event into a report that can be compared and printed, collected in the fixture's list. The
// modifier keys live in a global array that tests write to directly; the fixture saves it in SetUp
// and restores it in TearDown.
struct TabReport {
    int row, selected, sort, kind;
    // Lets whole report lists be compared in one check, which covers their number and order too.
    bool operator==(const TabReport& o) const {
        return row == o.row && selected == o.selected && sort == o.sort && kind == o.kind;
    }
};
// The test framework finds this operator through the argument's type and prints readable fields
// when a comparison fails.
std::ostream& operator<<(std::ostream& os, const TabReport& r) {
    return os << "{" << r.row << "," << r.selected << "," << r.sort << "," << r.kind << "}";
}

// The three flags are stored as selected, sort and kind. In the tests a row click gives 1, 0, 1, a
// title click 0, 1, 1, and a selection made by the program 1, 0, 0.
void RecordTabReport(MWin*, MWinButtonCallbackInfo* info, int, int, void* user) {
    static_cast<std::vector<TabReport>*>(user)->push_back(
        {info->table_row, info->table_flag_1, info->table_flag_2, info->table_flag_3});
}

// Cell texts "r:c", titles "Tc".
const ENG_CHAR* TabCell(int row, int column, MWinTabPanel*) {
    // Static, so the returned pointer stays valid after the return. The next call overwrites the
    // text, so a result has to be used or copied before then.
    static std::string text;
    text = row < 0 ? "T" + std::to_string(column) : std::to_string(row) + ":" + std::to_string(column);
    return text.c_str();
}

class TabPanelTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        w = AddScreen("Main");
        // The key array is global to the engine. Without a copy, a modifier left set by one test
        // would change how clicks select in later ones.
        std::memcpy(saved_keys, eng_key_down, sizeof(saved_keys));
    }
    void TearDown() override {
        std::memcpy(eng_key_down, saved_keys, sizeof(saved_keys));
        ToolkitTest::TearDown();
    }
    // A table at 100, 100 of 300 x 200 without a title row: its title height
    // stays reserved until SetPreferences, so the rows area is 176 high.
    MWinTabPanel* Table(int rows, int columns, int per_page) {
        MWinTabPanel* t = w->AddTabPanel("Scores", MWIN_TEXBUT_DEFAULT, 100, 100, 300, 200);
        // An EXPECT check, since the ASSERT form returns without a value and cannot be used in a
        // function that returns a pointer.
        EXPECT_EQ(1, t->SetEntryCallback(rows, columns, per_page, TabCell));
        t->SetCallback(RecordTabReport, 0, 0, &reports, 1);
        return t;
    }
    // The row counts from the top of the visible area, so in a scrolled table 0 means the first
    // displayed row and not row 0 of the data. Half a row is added to hit the middle.
    void ClickRow(MWinTabPanel* t, int row) {
        const Dimension* r = t->GetRowsArea();
        Click(r->x + 20, r->y + t->GetRowHeight() * (row + 0.5f));
    }
    // Read from the active layout, so the expected positions follow the layout's value instead of
    // repeating it.
    float SidebarWidth() { return mwin->GetLayoutSettings(0)->F(26); }
    MWinWindow* w = nullptr;
    std::vector<TabReport> reports;
    unsigned char saved_keys[256];
};

TEST_F(TabPanelTest, BadDefinitionsAreRefusedAndLeaveNoRows) {
    MWinTabPanel* t = Table(5, 2, 10);
    EXPECT_EQ(0, t->SetEntryCallback(5, 0, 10, TabCell));
    EXPECT_TRUE(log.Contains("invalid num cols 0 (ID: Scores)"));
    // The table had five rows before; a refused definition drops them and does not keep the
    // earlier state.
    EXPECT_EQ(0, t->GetNumRows());
    EXPECT_EQ(0, t->SetEntryCallback(-1, 2, 10, TabCell));
    EXPECT_TRUE(log.Contains("invalid num rows -1 (ID: Scores)"));
    // Once the stored callback is gone, a null argument has nothing to fall back on and becomes an
    // error.
    t->RemoveEntryCallbacks();
    EXPECT_EQ(0, t->SetEntryCallback(5, 2, 10, nullptr));
    EXPECT_TRUE(log.Contains("Null callback entry (ID: Scores)"));
    EXPECT_FALSE(t->IsReady());
    EXPECT_STREQ("", t->GetEntryString(0, 0));
    // A null callback keeps the one the table has.
    ASSERT_EQ(1, t->SetEntryCallback(3, 2, 10, TabCell));
    EXPECT_EQ(1, t->SetEntryCallback(4, 2, 10, nullptr));
    EXPECT_STREQ("3:1", t->GetEntryString(3, 1));
    // Four rows are numbered 0 to 3, so row 4 is outside, as is column 2 in the next check. Both
    // give an empty string and not a null pointer.
    EXPECT_STREQ("", t->GetEntryString(4, 1));
    EXPECT_STREQ("", t->GetEntryString(0, 2));
    // The headings, once the table shows them.
    EXPECT_STREQ("", t->GetEntryString(-1, 1));
    t->SetPreferences(1, 0, 1, 1, 0, 0, 0.0f);
    EXPECT_STREQ("T1", t->GetEntryString(-1, 1));
    EXPECT_STREQ("", t->GetEntryString(-2, 1));
}

TEST_F(TabPanelTest, ColumnWidthsFillTheRowsArea) {
    struct Case {
        std::vector<int> percentages;
        std::vector<float> shares;  // of the available width
    };
    // Percentages that add up to 100 are used as they are. Columns without one share the rest
    // equally, so 30 leaves 70 for two columns of 35 each. If every column has one, the sum is
    // scaled to the full width: 60 and 60 become halves, and 20 and 30 become 40 and 60 percent.
    const Case cases[] = {
        {{55, 45}, {0.55f, 0.45f}},
        {{75}, {1.0f}},
        {{30, 0, 0}, {0.30f, 0.35f, 0.35f}},
        {{0, 0, 0, 0}, {0.25f, 0.25f, 0.25f, 0.25f}},
        {{60, 60}, {0.5f, 0.5f}},
        {{20, 30}, {0.4f, 0.6f}},
    };
    for (const Case& c : cases) {
        MWinTabPanel* t = Table(3, (int)c.percentages.size(), 10);
        for (size_t i = 0; i < c.percentages.size(); i++)
            if (c.percentages[i] > 0) t->SetColumnWidthPercentage((int)i, c.percentages[i]);
        const float avail = 300 - 4 - 4;  // two borders of 2, twice
        float x = 0;
        for (size_t i = 0; i < c.shares.size(); i++) {
            SCOPED_TRACE(::testing::Message() << "case of " << c.percentages.size() << " columns, column " << i);
            EXPECT_NEAR(avail * c.shares[i], t->GetColumn((int)i)->width, 0.01f);
            // Columns lie side by side without gaps, and x counts from the left edge of the rows
            // area, so each one starts at the sum of the widths before it.
            EXPECT_NEAR(x, t->GetColumn((int)i)->x, 0.01f);
            x += t->GetColumn((int)i)->width;
        }
        w->RemoveButton(t);
    }
    MWinTabPanel* t = Table(3, 2, 10);
    // Two columns are numbered 0 and 1, so 2 is the first number that is refused. Percentages are
    // refused above 100.
    EXPECT_EQ(0, t->SetColumnWidthPercentage(2, 50));
    EXPECT_TRUE(log.Contains("Column does not exist [2]"));
    EXPECT_EQ(0, t->SetColumnWidthPercentage(0, 101));
    EXPECT_TRUE(log.Contains("Invalid percentage: [101]"));
}

TEST_F(TabPanelTest, RowsPerPageModes) {
    const struct {
        // Zero and negative values select a mode that brings its own row count; a positive value
        // is taken as the count and gives mode 0.
        int given, mode, per_page;
    } cases[] = {{-1, 1, 10}, {0, 1, 10}, {-2, 2, 15}, {-3, 3, 15}, {7, 0, 7}};
    for (const auto& c : cases) {
        MWinTabPanel* t = Table(3, 1, c.given);
        EXPECT_EQ(c.mode, t->GetNumPerPageMode()) << c.given;
        EXPECT_EQ(c.per_page, t->GetNumPerPage()) << c.given;
        // The height is divided by the rows per page and not by the three rows in the table, so 10
        // per page gives 17.6 even though most of the page stays empty.
        EXPECT_NEAR(176.0f / c.per_page, t->GetRowHeight(), 0.001f) << c.given;
        w->RemoveButton(t);
    }
}

TEST_F(TabPanelTest, SidebarAppearsOnlyWhenRowsDoNotFit) {
    MWinTabPanel* t = Table(25, 2, 15);
    ASSERT_TRUE(t->IsSidebarShown());
    MWinVertScrollbar* side = t->GetSidebar();
    ASSERT_NE(nullptr, side);
    EXPECT_EQ(0, side->GetMin());
    // The range covers first rows, not all rows: with 25 rows and 15 per page, row 10 is the last
    // one that can stand at the top.
    EXPECT_EQ(10, side->GetMax());
    EXPECT_EQ(15, side->GetPage());
    EXPECT_EQ(1, side->GetStep());
    // The sidebar takes its width from the rows area, which is 296 wide without it, and stands
    // against the inner side of the right border.
    EXPECT_NEAR(300 - 4 - SidebarWidth(), t->GetRowsArea()->w, 0.001f);
    EXPECT_NEAR(100 + 300 - 2 - SidebarWidth(), side->GetArea()->x, 0.001f);
    // The sidebar writes the first row unsnapped: the view may stop between rows.
    side->SetPosDouble(3.5, 1, 0, 0);
    EXPECT_FLOAT_EQ(3.5f, t->GetFirstDisplayedRowExact());
    EXPECT_EQ(3, t->GetFirstDisplayedRow());
    Dimension cell;
    ASSERT_EQ(1, t->GetEntryDisplayedArea(4, 0, &cell));
    // With 3.5 rows scrolled off, row 4 starts 4 - 3.5 = 0.5 rows below the top of the area.
    EXPECT_NEAR(t->GetRowsArea()->y + 0.5f * t->GetRowHeight(), cell.y, 0.001f);
    // 15 rows fit exactly on a page of 15, so the sidebar goes away. The pointer fetched above
    // must not be used from here on.
    ASSERT_EQ(1, t->SetEntryCallback(15, 2, 15, TabCell));
    EXPECT_FALSE(t->IsSidebarShown());
    EXPECT_EQ(nullptr, t->GetSidebar());
    EXPECT_NEAR(296, t->GetRowsArea()->w, 0.001f);
}

TEST_F(TabPanelTest, ClickSelectsOnReleaseAndShiftOrCtrlAdd) {
    MWinTabPanel* t = Table(8, 2, 10);
    const Dimension* r = t->GetRowsArea();
    Move(r->x + 20, r->y + t->GetRowHeight() * 2.5f);
    Press();
    // The press alone changes nothing; the row is chosen when the button is released.
    EXPECT_EQ(-1, t->GetFirstSelectedRow());
    Release();
    EXPECT_EQ(2, t->GetFirstSelectedRow());
    EXPECT_EQ((std::vector<TabReport>{{2, 1, 0, 1}}), reports);
    ClickRow(t, 4);
    EXPECT_EQ(1, t->GetNumSelectedRows());
    // The distance from the Shift code serves as the row number, so each modifier adds a row of
    // its own: 0, 1 and 3.
    for (int key : {ENG_KEY_SHIFT, ENG_KEY_CONTROL, ENG_KEY_COMMAND}) {
        // The array is set directly, so the table sees a held modifier without receiving a key
        // event that could move the selection.
        eng_key_down[key] = 2;
        ClickRow(t, key - ENG_KEY_SHIFT);
        eng_key_down[key] = 0;
    }
    EXPECT_EQ(4, t->GetNumSelectedRows());  // 4 with 0, 1 and 3
    // Selected rows are counted from 0 in row order and not in click order: 0, 1, 3, 4. Index 2 is
    // therefore row 3, and index 4 is past the end.
    EXPECT_EQ(3, t->GetNthSelectedRowNumber(2));
    EXPECT_EQ(-1, t->GetNthSelectedRowNumber(4));
    // Toggle mode: every click flips its row.
    t->AllowMultipleRowsSelection(2);
    EXPECT_EQ(0, t->GetNumSelectedRows());
    ClickRow(t, 5);
    ClickRow(t, 6);
    ClickRow(t, 5);
    EXPECT_EQ(6, t->GetFirstSelectedRow());
    EXPECT_EQ(1, t->GetNumSelectedRows());
    // Without selection a click selects nothing; the program still can.
    t->AllowSelection(0);
    t->ClearSel();
    reports.clear();
    ClickRow(t, 1);
    EXPECT_EQ(-1, t->GetFirstSelectedRow());
    EXPECT_EQ(1, t->SelectRow(7, 1, 1, 0));
    EXPECT_EQ((std::vector<TabReport>{{7, 1, 0, 0}}), reports);
    // Eight rows end at number 7, so 8 is refused and logged.
    EXPECT_EQ(0, t->SelectRow(8, 1, 0, 0));
    EXPECT_TRUE(log.Contains("Bad row number [8]"));
}

TEST_F(TabPanelTest, TitleClickFlipsTheSortAndReports) {
    MWinTabPanel* t = Table(4, 2, 10);
    t->SetPreferences(1, 1, 1, 1, 0, 1, 20);
    // The titles start inside the border of 2 and are 20 high, so y 110 hits them. Column
    // positions count from the rows area, hence the added left edge.
    const float ty = 100 + 10, left = 102;
    Click(left + 10, ty);
    EXPECT_EQ(0, t->GetSortInfo()->column);
    EXPECT_EQ(0, t->GetSortInfo()->direction);
    Click(left + 10, ty);
    EXPECT_EQ(1, t->GetSortInfo()->direction);
    Click(left + t->GetColumn(1)->x + 10, ty);
    // A new column starts again with direction 0, while column 0 and its flipped direction 1 are
    // kept as the previous sort.
    EXPECT_EQ(1, t->GetSortInfo()->column);
    EXPECT_EQ(0, t->GetSortInfo()->direction);
    EXPECT_EQ(0, t->GetSortInfo()->previous_column);
    EXPECT_EQ(1, t->GetSortInfo()->previous_direction);
    ASSERT_EQ(3u, reports.size());
    // Row -1 marks the title, and the sort flag is set in place of the selection flag.
    EXPECT_EQ((TabReport{-1, 0, 1, 1}), reports[0]);
    EXPECT_EQ(-1, t->GetFirstSelectedRow());
}

TEST_F(TabPanelTest, KeysScrollWithASidebarAndMoveTheSelectionWithout) {
    MWinTabPanel* t = Table(25, 2, 10);
    ClickRow(t, 1);
    ASSERT_EQ(1, t->GetFirstSelectedRow());
    Key(ENG_KEY_DOWN);
    Key(ENG_KEY_PAGE_DOWN);
    // One row and then a page of 10 make 11. The next page would reach 21 but stops at 25 - 10 =
    // 15, the last full page, and the selected row stays 1 throughout.
    EXPECT_EQ(11, t->GetFirstDisplayedRow());
    EXPECT_EQ(11, (int)t->GetSidebar()->GetPosDouble());
    Key(ENG_KEY_PAGE_DOWN);
    EXPECT_EQ(15, t->GetFirstDisplayedRow());
    EXPECT_EQ(1, t->GetFirstSelectedRow());

    MWinTabPanel* small = Table(5, 2, 10);
    reports.clear();
    ClickRow(small, 3);
    Key(ENG_KEY_DOWN);
    Key(ENG_KEY_DOWN);
    // The second Down finds row 4 as the last one and stays there. Page Up from 4 stops at row 0
    // in the same way.
    EXPECT_EQ(4, small->GetFirstSelectedRow());
    EXPECT_EQ(1, small->GetNumSelectedRows());
    Key(ENG_KEY_PAGE_UP);
    EXPECT_EQ(0, small->GetFirstSelectedRow());
    // The wheel moves one row per event without a sidebar.
    mwin->ProcessInput(ENG_INPUT_WHEEL, -3, 0);
    EXPECT_EQ(1, small->GetFirstSelectedRow());
}

TEST_F(TabPanelTest, ViewQueriesAndBoundVariable) {
    MWinTabPanel* t = Table(30, 2, 10);
    t->CenterToRowIfPossible(20);
    // Half a page above row 20 is 15. For row 29 this would give 24, beyond the last possible
    // first row of 30 - 10 = 20, so the view stops there.
    EXPECT_EQ(15, t->GetFirstDisplayedRow());
    t->CenterToRowIfPossible(29);
    EXPECT_EQ(20, t->GetFirstDisplayedRow());
    EXPECT_EQ(29, t->GetLastDisplayedRow());
    EXPECT_EQ(10, t->GetNumDisplayedRows());
    t->SetFirstRowDisplayed(2);
    t->SelectRow(25, 1, 0, 0);
    // The view moves only as far as needed: row 25 becomes the last of ten, so the first is 25 - 9
    // = 16.
    EXPECT_EQ(16, t->GetFirstDisplayedRow());  // brought into view at the bottom
    t->ClearSel();
    int chosen = 12;
    ASSERT_EQ(1, t->RegisterIntVariable(&chosen, 1));
    EXPECT_EQ(12, t->GetFirstSelectedRow());
    ClickRow(t, 0);
    // Compared with the first displayed row and not with a fixed number, because ClickRow picks
    // whatever row stands at the top of the view.
    EXPECT_EQ(t->GetFirstDisplayedRow(), chosen);
    EXPECT_EQ(1, t->SetFirstSelectedRowNumberToColumnString(1, "27:1"));
    EXPECT_TRUE(t->IsRowSelected(27));
    // The text has to match the whole cell; the beginning of one is not enough.
    EXPECT_EQ(0, t->SetFirstSelectedRowNumberToColumnString(1, "27:"));
    t->AllowSelection(0);
    EXPECT_EQ(0, t->RegisterIntVariable(&chosen, 1));
    EXPECT_TRUE(log.Contains("Selection not active"));
}

}  // namespace
