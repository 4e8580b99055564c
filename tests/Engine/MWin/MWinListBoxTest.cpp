// List boxes: clamping of the position, selection with Shift and Ctrl,
// selecting on the release, the sidebar's geometry, paging and dragging,
// keys with type-ahead, the wheel, and rows whose text is too wide.
#include <string>

#include "Engine/EngWindow.h"
#include "Engine/Render/EngFont.h"
#include "MWinTestSupport.h"

namespace {

using mwintest::ToolkitTest;

struct Call {
    int activation, pos, source;
    bool operator==(const Call& o) const { return activation == o.activation && pos == o.pos && source == o.source; }
};
std::ostream& operator<<(std::ostream& os, const Call& c) {
    return os << "{" << c.activation << "," << c.pos << "," << c.source << "}";
}

void RecordCall(MWin*, MWinButtonCallbackInfo* info, int, int, void* user) {
    static_cast<std::vector<Call>*>(user)->push_back({info->panel_value_1, info->panel_value_2, info->panel_flag});
}

const ENG_CHAR* kNames[] = {"Anna", "bob", "Bert", "Carla", "Dora", "Emil", "Fritz", "Gabi", "Hugo", "Ines",
                            "Jan",  "Kai", "Lena", "Mia",   "Nils", "Ole",  "Paul",  "Rosa", "Sven", "Tom"};

class ListBoxTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        w = AddScreen("Main");
        std::memcpy(saved_keys, eng_key_down, sizeof(saved_keys));
    }
    void TearDown() override {
        std::memcpy(eng_key_down, saved_keys, sizeof(saved_keys));
        ToolkitTest::TearDown();
    }
    // A list box at 100, 100 of 200 x 106 (rows of 10.6 with ten a page; the
    // sidebar's track runs from 103 to 203).
    MWinButton* Box(int count, int per_page = 10) {
        MWinButton* b = w->AddButton("Players", MWIN_BUTTON_PANEL, MWIN_TEXBUT_DEFAULT, nullptr, 100, 100, 200, 106);
        b->PanelSetStrings(count, per_page, kNames);
        b->SetCallback(RecordCall, 0, 0, &calls, 1);
        return b;
    }
    void ClickRow(MWinButton* b, int row) { Click(150, 100 + b->GetPanel()->row_h * (row + 0.5f)); }
    MWinWindow* w = nullptr;
    std::vector<Call> calls;
    unsigned char saved_keys[256];
};

TEST_F(ListBoxTest, PositionsAreLimitedAndMayBeNoneWhenAllowed) {
    MWinButton* b = w->AddButton("Players", MWIN_BUTTON_PANEL, MWIN_TEXBUT_DEFAULT, nullptr, 100, 100, 200, 106);
    b->PanelAllowNoPos();
    b->PanelSetStrings(5, 10, kNames);
    EXPECT_EQ(-1, b->PanelGetPos());
    int chosen = 3;
    b->PanelRegisterIntVariable(&chosen, 0);
    b->PanelSetPos(-7, 0, 0);
    EXPECT_EQ(-1, b->PanelGetPos());
    EXPECT_EQ(-1, chosen);
    EXPECT_FLOAT_EQ(0, b->PanelGetDisplayPos());
    b->PanelSetPos(3, 0, 0);
    Move(150, 110);
    Key(248);  // page up from 3 with ten a page
    EXPECT_EQ(-1, b->PanelGetPos());
    b->PanelSetPos(99, 0, 0);
    EXPECT_EQ(4, b->PanelGetPos());
    // Without the allowance the position is always an entry.
    MWinButton* plain = Box(20);
    plain->PanelSetPos(-7, 0, 0);
    EXPECT_EQ(0, plain->PanelGetPos());
    plain->PanelSetPos(15, 1, 0);
    EXPECT_FLOAT_EQ(6, plain->PanelGetDisplayPos());  // scrolled to show it last
    EXPECT_EQ(std::vector<Call>({{0, 15, 0}}), calls);
}

TEST_F(ListBoxTest, ShiftSelectsARangeCtrlTogglesAndAPlainClickSelectsOne) {
    MWinButton* b = w->AddButton("Players", MWIN_BUTTON_PANEL, MWIN_TEXBUT_DEFAULT, nullptr, 100, 100, 200, 106);
    b->PanelAllowMultisel(1, 0);
    b->PanelSetStrings(10, 10, kNames);
    ClickRow(b, 2);
    eng_key_down[ENG_KEY_SHIFT] = 2;
    ClickRow(b, 6);
    eng_key_down[ENG_KEY_SHIFT] = 0;
    auto selected = [b] {
        std::vector<int> s;
        for (int n = 0; b->PanelGetNthSelectedItemNum(n) >= 0; n++) s.push_back(b->PanelGetNthSelectedItemNum(n));
        return s;
    };
    EXPECT_EQ(std::vector<int>({2, 3, 4, 5, 6}), selected());
    eng_key_down[ENG_KEY_COMMAND] = 2;
    ClickRow(b, 4);
    ClickRow(b, 8);
    eng_key_down[ENG_KEY_COMMAND] = 0;
    EXPECT_EQ(std::vector<int>({2, 3, 5, 6, 8}), selected());
    ClickRow(b, 1);
    EXPECT_EQ(std::vector<int>({1}), selected());
    EXPECT_EQ(1, b->PanelGetNumSelectedItems());
    // Type-ahead is off with several selections.
    EXPECT_EQ(0, Key('C'));
    EXPECT_EQ(1, b->PanelGetPos());
}

TEST_F(ListBoxTest, AClickSelectsOnTheReleaseUnlessItEndsAThumbDrag) {
    MWinButton* b = Box(20);
    ClickRow(b, 0);
    calls.clear();
    Move(150, 100 + 10.6f * 3.5f);
    Press();
    EXPECT_EQ(0, b->PanelGetPos());
    Release();
    EXPECT_EQ(3, b->PanelGetPos());
    EXPECT_EQ(std::vector<Call>({{0, 3, 1}}), calls);
    // A double click activates the entry of the first click.
    mwin->ProcessInput(ENG_INPUT_DOUBLE_CLICK, 0, 0);
    EXPECT_EQ((Call{1, 3, 2}), calls.back());
    // The thumb (103..153 at the top) dragged down to the entries' side.
    calls.clear();
    Move(292, 120);
    Press();
    EXPECT_TRUE(b->IsDragging());
    Move(292, 170);
    EXPECT_FLOAT_EQ(10, b->PanelGetDisplayPos());
    Move(150, 170);  // the drag keeps the pointer
    Release();
    EXPECT_FALSE(b->IsDragging());
    EXPECT_EQ(3, b->PanelGetPos());
    EXPECT_TRUE(calls.empty());
}

TEST_F(ListBoxTest, TheSidebarShowsOnlyWhenTheEntriesDoNotFit) {
    MWinButton* small = Box(3);
    EXPECT_FALSE(small->PanelGetSidebarDimensions());
    EXPECT_FLOAT_EQ(200, small->GetPanel()->row_w);
    w->RemoveButton(small);

    mwin->GetLayoutSettings(0)->F(29) = 0;  // no minimum thumb length
    MWinButton* b = Box(20);
    const MWinPanelData* p = b->GetPanel();
    ASSERT_TRUE(p->sidebar_shown);
    EXPECT_FLOAT_EQ(185, p->row_w);
    EXPECT_FLOAT_EQ(285, p->side_x);
    EXPECT_FLOAT_EQ(100, p->track_len);
    EXPECT_FLOAT_EQ(50, p->thumb_len);
    b->PanelSetDisplayPos(10);
    EXPECT_FLOAT_EQ(p->track_top + 50, p->thumb_y);
    // A press on the track pages by the count per page, within the entries.
    b->PanelSetDisplayPos(0);
    Click(292, 190);
    EXPECT_FLOAT_EQ(10, b->PanelGetDisplayPos());
    Click(292, 104);
    EXPECT_FLOAT_EQ(0, b->PanelGetDisplayPos());
    // A short thumb grows to the minimum length.
    mwin->GetLayoutSettings(0)->F(29) = 80;
    b->PanelGetSidebarDimensions();
    EXPECT_FLOAT_EQ(80, p->thumb_len);
}

TEST_F(ListBoxTest, TheCountPerPageFollowsTheHeight) {
    mwin->GetLayoutSettings(0)->F(MWIN_LS_CONTROL_HEIGHT) = 12;
    MWinButton* b = Box(20, -1);  // rows of the default height
    EXPECT_EQ(8, b->PanelGetNumEntriesPerPage());
    b->PanelUpdateNumPerPageVar(-2);  // rows of 0.66 of it
    EXPECT_EQ(13, b->PanelGetNumEntriesPerPage());
    b->PanelUpdateNumPerPageVar(5);
    EXPECT_EQ(5, b->PanelGetNumEntriesPerPage());
    // A given count stays when the list is moved or resized (as the window's
    // new size does to every control); rows of the default height follow.
    b->SetPos(100, 100, 200, 60);
    EXPECT_EQ(5, b->PanelGetNumEntriesPerPage());
    b->SetPos(100, 100, 200, 120);
    EXPECT_EQ(5, b->PanelGetNumEntriesPerPage());
    b->PanelUpdateNumPerPageVar(-1);
    EXPECT_EQ(10, b->PanelGetNumEntriesPerPage());
    b->SetPos(100, 100, 200, 60);
    EXPECT_EQ(5, b->PanelGetNumEntriesPerPage());
}

TEST_F(ListBoxTest, KeysStepActivateAndTypeAheadIgnoringCase) {
    MWinButton* b = Box(20);
    Move(150, 110);
    struct Case {
        int key;
        int taken, pos;
    } cases[] = {{246, 1, 0}, {247, 1, 1}, {249, 1, 11}, {248, 1, 1}, {'B', 1, 2}, {'D', 0, 4},
                 {'B', 0, 1}, {'b', 1, 2}, {'Z', 0, 2},  {247, 1, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.taken, Key(c.key)) << c.key;
        EXPECT_EQ(c.pos, b->PanelGetPos()) << c.key;
    }
    b->PanelSetPos(19, 0, 0);
    calls.clear();
    EXPECT_EQ(1, Key(247));  // at the end only the sound
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(1, Key(13));
    EXPECT_EQ(std::vector<Call>({{1, 19, 0}}), calls);
    // A jump by type-ahead centres the entry.
    b->PanelSetPos(0, 0, 0);
    Key('P');
    EXPECT_EQ(16, b->PanelGetPos());
    EXPECT_FLOAT_EQ(10, b->PanelGetDisplayPos());
}

TEST_F(ListBoxTest, TheWheelScrollsWithoutSelecting) {
    MWinButton* b = Box(20);
    b->PanelSetPos(2, 0, 0);
    Move(150, 110);
    mwin->ProcessInput(ENG_INPUT_WHEEL, -3, 0);
    EXPECT_FLOAT_EQ(3, b->PanelGetDisplayPos());
    mwin->ProcessInput(ENG_INPUT_WHEEL, -30, 0);
    EXPECT_FLOAT_EQ(10, b->PanelGetDisplayPos());
    mwin->ProcessInput(ENG_INPUT_WHEEL, 4, 0);
    EXPECT_FLOAT_EQ(6, b->PanelGetDisplayPos());
    EXPECT_EQ(2, b->PanelGetPos());
    EXPECT_TRUE(calls.empty());
    // Rows on screen follow the display position.
    Dimension row;
    EXPECT_TRUE(b->PanelGetNthItemsDimension(7, &row));
    EXPECT_FLOAT_EQ(100 + 10.6f, row.y);
    EXPECT_FALSE(b->PanelGetNthItemsDimension(2, &row));
}

// A row shows a text wider than its room cut short with "...", at the
// font's own width: the longest start that fits with the dots, never ending
// on a space or a comma; the sidebar and a screen's reserve at the right
// narrow the room.
TEST_F(ListBoxTest, ARowTooNarrowForItsTextShowsItsStartAndDots) {
    CreateStandardFont();
    const ENG_CHAR* names[] = {"Anna", "Spider's Crossing Triple Deck", "Korea, Democratic People's Republic of",
                               "Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"};
    MWinButton* b = w->AddButton("Players", MWIN_BUTTON_PANEL, MWIN_TEXBUT_DEFAULT, nullptr, 100, 100, 120, 106);
    b->PanelSetStrings(4, 2, names);  // a sidebar: four entries, two a page
    ASSERT_TRUE(b->GetPanel()->sidebar_shown);
    EngFont* font = b->GetTextFont();
    ASSERT_NE(nullptr, font);
    const float room = b->PanelGetRowTextRoom();
    EXPECT_LT(room, b->GetPanel()->row_w);
    EXPECT_LT(b->GetPanel()->row_w, 120);
    auto check = [&](int i) {
        SCOPED_TRACE(names[i]);
        const std::string shown = b->PanelGetShownStringForItem(i);
        b->UpdateTextFontColourAndScale();
        EXPECT_LE(font->GetStringWidth(shown.c_str()), room);
        if (font->GetStringWidth(names[i]) <= room) {
            EXPECT_EQ(names[i], shown);
            return;
        }
        ASSERT_GT(shown.size(), 3u);
        const std::string start = shown.substr(0, shown.size() - 3);
        EXPECT_EQ("...", shown.substr(start.size()));
        EXPECT_EQ(0u, std::string(names[i]).find(start));
        EXPECT_NE(' ', start.back());
        EXPECT_NE(',', start.back());
        // One letter more would not fit (a space or comma is no letter to add).
        const char next = names[i][start.size()];
        const std::string longer = std::string(names[i]).substr(0, start.size() + 1) + "...";
        if (next != ' ' && next != ',') { EXPECT_GT(font->GetStringWidth(longer.c_str()), room); }
    };
    for (int i = 0; i < 4; i++) check(i);
    EXPECT_EQ("Anna", b->PanelGetShownStringForItem(0));
    EXPECT_NE(names[1], b->PanelGetShownStringForItem(1));
    EXPECT_EQ("Korea...", MWin::FitTextWithEllipsis(font, names[2], 0, font->GetStringWidth("Korea, D...") - 0.5f));
    // What the screen keeps free at the right shortens the room.
    b->PanelSetTextRightReserve(40);
    EXPECT_FLOAT_EQ(room - 40, b->PanelGetRowTextRoom());
    EXPECT_LT(b->PanelGetShownStringForItem(1).size(), MWin::FitTextWithEllipsis(font, names[1], 0, room).size());
    // A room for no letter and the dots shows as many dots as fit, or nothing.
    EXPECT_EQ("..", MWin::FitTextWithEllipsis(font, "Anna", 0, font->GetStringWidth("..") + 0.1f));
    EXPECT_EQ("", MWin::FitTextWithEllipsis(font, "Anna", 0, 0.5f));
    // A limit on the characters comes first.
    EXPECT_EQ("Spider", MWin::FitTextWithEllipsis(font, names[1], 6, room));
}

TEST_F(ListBoxTest, BadArgumentsAndColours) {
    MWinButton* b = Box(5);
    EXPECT_EQ(0, b->PanelSetStrings(-1, 10, kNames));
    EXPECT_TRUE(log.Contains("invalid num entries -1 (ID: Players)"));
    EXPECT_EQ(0, b->PanelSetStringsCallback(3, 10, nullptr, nullptr));
    EXPECT_TRUE(log.Contains("Null callback entry (ID: Players)"));
    EXPECT_EQ(0, b->PanelSetStringsLanguageToken(3, 10, ""));
    EXPECT_TRUE(log.Contains("Null token (ID: Players)"));
    b->PanelSetEntryColour(9, nullptr);  // nothing without colours
    ColourRGBA red = {1, 0, -1, -1};
    b->PanelSetEntryColour(9, &red);
    EXPECT_TRUE(log.Contains("Invalid entry num 9 (5)"));
    b->PanelSetEntryColour(1, &red);
    EXPECT_STREQ("bob", b->PanelGetSelStringForItem(1));
    EXPECT_STREQ("", b->PanelGetSelStringForItem(5));
    MWinButton* push = Push(w, "Ok", 10, 10);
    push->PanelSetPos(1, 0, 0);
    EXPECT_TRUE(log.Contains("Button is not a panel"));
}

}  // namespace
