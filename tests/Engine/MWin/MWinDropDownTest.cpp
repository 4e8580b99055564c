// Drop-down lists: the open list's layout around the control, taking and
// leaving the highlight with their reports, keys and the wheel on a closed
// list, and the automatic scrolling while the pointer rests on an arrow.
#include "Engine/EngProgram.h"
#include "MWinTestSupport.h"

namespace {

using mwintest::ToolkitTest;

struct Event {
    int event, pos;
    bool operator==(const Event& o) const { return event == o.event && pos == o.pos; }
};
std::ostream& operator<<(std::ostream& os, const Event& e) { return os << "{" << e.event << "," << e.pos << "}"; }

void Record(MWin*, MWinButtonCallbackInfo* info, int, int, void* user) {
    static_cast<std::vector<Event>*>(user)->push_back({info->list_event, info->list_pos});
}

const ENG_CHAR* Numbered(int i, MWinButton*, void*) {
    static char text[16];
    std::snprintf(text, sizeof(text), "Item %d", i);
    return text;
}

class DropDownTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        w = AddScreen("Main");
        saved_time = eng_main_current_time;
        eng_main_current_time = 100.0;
    }
    void TearDown() override {
        eng_main_current_time = saved_time;
        ToolkitTest::TearDown();
    }
    // A list at 100, 100 of 200 x 20 with five named items or n numbered ones.
    MWinButton* List(int n = 0, int position = 2) {
        MWinButton* l = w->AddButton("Deck", MWIN_BUTTON_LIST, MWIN_TEXBUT_DEFAULT, nullptr, 100, 100, 200, 20);
        if (n)
            l->ListSetStringsCallback(n, Numbered, nullptr);
        else
            l->ListSetStrings(5, kItems);
        l->ListSetPos(position);
        l->SetCallback(Record, 0, 0, &events, 1);
        return l;
    }
    static const ENG_CHAR* kItems[5];
    MWinWindow* w = nullptr;
    std::vector<Event> events;
    double saved_time = 0;
};
const ENG_CHAR* DropDownTest::kItems[5] = {"Classic", "Forest", "Ocean", "Desert", "Night"};

TEST_F(DropDownTest, TheOpenListLiesAroundTheControl) {
    MWinButton* l = List();
    EXPECT_STREQ("Ocean", l->GetTextP());
    l->ListOpen();
    const MWinListData* d = l->GetList();
    EXPECT_TRUE(l->ListIsOpen());
    EXPECT_EQ(0, d->first);
    EXPECT_EQ(5, d->end);
    EXPECT_FLOAT_EQ(60, d->body_y);
    EXPECT_FLOAT_EQ(100, d->body_h);
    EXPECT_FLOAT_EQ(100, d->highlight_y);
    EXPECT_EQ(2, l->ListGetOpenPos());
    EXPECT_FALSE(d->up_arrow || d->down_arrow);
    EXPECT_FLOAT_EQ(55, d->top_cap_y);
    EXPECT_FLOAT_EQ(10, d->top_cap_h);
    EXPECT_FLOAT_EQ(155, d->bottom_cap_y);
}

TEST_F(DropDownTest, ALongListIsCutAtTheScreenWithArrowRows) {
    MWinButton* l = List(100, 50);
    l->ListOpen();
    const MWinListData* d = l->GetList();
    EXPECT_TRUE(d->up_arrow && d->down_arrow);
    EXPECT_FLOAT_EQ(0, d->up_row_y);
    EXPECT_FLOAT_EQ(460, d->down_row_y);
    EXPECT_FLOAT_EQ(20, d->body_y);
    EXPECT_FLOAT_EQ(440, d->body_h);
    // Items 45 and 68 sit under the arrows; 46 to 67 are shown.
    EXPECT_EQ(46, d->first);
    EXPECT_EQ(68, d->end);
    EXPECT_LT(d->top_cap_h, 0);
}

TEST_F(DropDownTest, RestingOnTheDownArrowScrollsEverFaster) {
    MWinButton* l = List(100, 50);
    Click(200, 110);
    ASSERT_TRUE(l->ListIsOpen());
    Move(200, 470);  // onto the down-arrow row
    ASSERT_EQ(68, l->ListGetOpenPos());
    std::vector<int> steps;  // milliseconds after opening
    for (int ms = 0; ms <= 4000 && steps.size() < 11; ms++) {
        eng_main_current_time = 100.0 + ms / 1000.0;
        const int before = l->GetList()->scroll_offset;
        l->Tick();
        if (l->GetList()->scroll_offset != before) steps.push_back(ms);
    }
    ASSERT_EQ(11u, steps.size());
    EXPECT_NEAR(1000, steps[0], 1);
    const int expected[] = {500, 430, 360, 290, 220, 150, 80, 10, 5, 5};
    for (int i = 0; i < 10; i++) EXPECT_NEAR(expected[i], steps[i + 1] - steps[i], 1) << i;
    EXPECT_EQ(68 + 11, l->ListGetOpenPos());  // the highlight moved with the rows
    // Off the arrow the wait returns to rest.
    Move(200, 300);
    l->Tick();
    EXPECT_EQ(500, l->GetList()->scroll_delay);
}

TEST_F(DropDownTest, AClickTakesTheRowUnderThePointerAndReportsIt) {
    MWinButton* l = List();
    int deck = 2;
    l->ListRegisterIntVariable(&deck);
    EXPECT_EQ(2, l->ListGetPos());
    Move(200, 110);
    Press();
    Release();  // the release of the opening click leaves it open
    ASSERT_TRUE(l->ListIsOpen());
    Move(200, 150);  // the row of item 4
    EXPECT_EQ(4, l->ListGetOpenPos());
    Press();
    EXPECT_FALSE(l->ListIsOpen());
    EXPECT_EQ(4, l->ListGetPos());
    EXPECT_EQ(4, deck);
    EXPECT_STREQ("Night", l->ListGetString());
    EXPECT_EQ(std::vector<Event>({{0, 2}, {1, 4}}), events);
}

TEST_F(DropDownTest, LeavingReportsOnlyAMovedHighlight) {
    MWinButton* l = List();
    struct Case {
        std::vector<int> keys;
        std::vector<Event> reports;
    } cases[] = {
        {{13, 27}, {}},
        {{13, 247, 27}, {{0, 2}, {2, 2}}},
        {{13, 246, 247, 27}, {{0, 2}, {0, 2}}},
        {{13, 247, 13}, {{0, 2}, {1, 3}}},
    };
    for (const Case& c : cases) {
        l->ListSetPos(2);
        events.clear();
        Move(200, 110);
        for (int key : c.keys) EXPECT_EQ(1, Key(key));
        EXPECT_FALSE(l->ListIsOpen());
        EXPECT_EQ(c.reports, events);
    }
    // A press outside the column closes it unchanged.
    l->ListSetPos(2);
    Click(200, 110);
    Move(250, 130);
    Click(250, 300);
    EXPECT_FALSE(l->ListIsOpen());
    EXPECT_EQ(2, l->ListGetPos());
}

TEST_F(DropDownTest, KeysAndTheWheelOnAClosedListStepOnce) {
    MWinButton* l = List(0, 0);
    Move(200, 110);
    mwin->ProcessInput(ENG_INPUT_WHEEL, 1, 0);  // already at the first item
    EXPECT_TRUE(events.empty());
    mwin->ProcessInput(ENG_INPUT_WHEEL, -1, 0);
    EXPECT_EQ(1, l->ListGetPos());
    EXPECT_EQ(std::vector<Event>({{0, 0}, {1, 1}}), events);
    events.clear();
    EXPECT_EQ(1, Key(247));
    EXPECT_EQ(2, l->ListGetPos());
    EXPECT_EQ(std::vector<Event>({{0, 1}, {1, 2}}), events);
    EXPECT_FALSE(l->ListIsOpen());
    EXPECT_EQ(1, Key(249));  // a page stops at the last item
    EXPECT_EQ(4, l->ListGetPos());
    EXPECT_EQ(0, Key('A'));
}

TEST_F(DropDownTest, BadPositionsAndTextsAreRefused) {
    MWinButton* l = List();
    EXPECT_EQ(0, l->ListSetPos(7));
    EXPECT_TRUE(log.Contains("invalid pos : 7 (id: Deck, entries = 5)"));
    EXPECT_EQ(0, l->ListSetPosToString("Moon", 1));
    EXPECT_EQ(1, l->ListSetPosToString("Desert", 0));
    EXPECT_EQ(3, l->ListGetPos());
    EXPECT_EQ(0, l->ListSetStrings(0, kItems));
    EXPECT_TRUE(log.Contains("invalid num 0 (ID: Deck)"));
    MWinButton* push = Push(w, "Ok", 10, 10);
    EXPECT_EQ(0, push->ListSetPos(1));
    EXPECT_TRUE(log.Contains("button Ok not a list"));
    // A list given no items closes again when opened.
    l->ListSetStringsCallback(0, Numbered, nullptr);
    l->ListOpen();
    EXPECT_FALSE(l->ListIsOpen());
}

}  // namespace
