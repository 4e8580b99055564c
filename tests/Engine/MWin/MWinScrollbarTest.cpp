// Scrollbars: ranges and their defaults, snapping, arrow steps that never go
// part of the way, page jumps, thumb drags with their callbacks, the number
// text, bound variables, keys and the wheel.
#include "Engine/MWin/MWinScrollbar.h"
#include "MWinTestSupport.h"

namespace {

using mwintest::ToolkitTest;

// Drives horizontal and vertical scrollbars with simulated mouse, wheel and key input and with
// direct calls, then compares the position, bound variables, text and callback reports. Both
// factory helpers of the fixture hook up the same callback, which appends a position and a flag to
// one report list, so tests can check the order of reports as well as their values. Played sounds
// are collected in a separate list that belongs to the base fixture. A bar needs a range before
// input can move it, so the tests set one before they expect any movement.
struct ScrollReport {
    double pos;
    int flag;
};

// The user pointer is the address of the fixture's report list, as handed to SetCallback. Position
// and flag are copied out during the call, so a report keeps the values of its moment when the bar
// moves on.
void RecordScroll(MWin*, MWinButtonCallbackInfo* info, int, int, void* user) {
    static_cast<std::vector<ScrollReport>*>(user)->push_back({info->scrollbar_pos, info->scrollbar_flag});
}

class ScrollbarTest : public ToolkitTest {
protected:
    void SetUp() override {
        // The base class creates the toolkit here; AddScreen and RecordSounds both work on it, so
        // they have to come afterwards.
        ToolkitTest::SetUp();
        w = AddScreen("Main");
        RecordSounds();
    }
    // A horizontal bar at 100, 100 of 224 x 20: with the standard layout the
    // thumb is 24 long and the track runs from 103 over 194 units.
    MWinHorzScrollbar* Horz(const ENG_CHAR* text = nullptr) {
        MWinHorzScrollbar* s = w->AddHorzScrollbar("Bar", MWIN_TEXBUT_DEFAULT, text, 100, 100, 224, 20);
        // The list is passed by address and filled while input is processed. It outlives the
        // toolkit, because TearDown destroys the toolkit before the fixture's members go.
        s->SetCallback(RecordScroll, 0, 0, &reports, 1);
        return s;
    }
    MWinVertScrollbar* Vert() {
        MWinVertScrollbar* s = w->AddVertScrollbar("Side", MWIN_TEXBUT_DEFAULT, nullptr, 300, 100, 20, 224);
        s->SetCallback(RecordScroll, 0, 0, &reports, 1);
        return s;
    }
    // Refers to a static list that outlives a single test; RecordSounds empties it in SetUp, so no
    // sounds carry over from the test before.
    std::vector<int>& sounds = Sounds();
    MWinWindow* w = nullptr;
    std::vector<ScrollReport> reports;
};

TEST_F(ScrollbarTest, ANewScrollbarTakesNoInputUntilItHasARange) {
    MWinHorzScrollbar* s = Horz();
    EXPECT_EQ(MWIN_BUTTON_HORZ_SCROLLBAR, s->GetType());
    Move(200, 110);
    Press();
    Key(245);
    mwin->ProcessInput(ENG_INPUT_WHEEL, 1, 0);
    Release();
    EXPECT_DOUBLE_EQ(0, s->GetPosDouble());
    EXPECT_TRUE(reports.empty());

    // Zero for page and step asks for defaults taken from the range of 0.9: a tenth gives 0.09 and
    // a hundredth gives 0.009. The position moves up to the minimum of 0.1 without a report.
    s->SetValuesFloat(0.1f, 1.0f, 0, 0);
    EXPECT_FLOAT_EQ(0.09f, (float)s->GetPage());
    EXPECT_FLOAT_EQ(0.009f, (float)s->GetStep());
    EXPECT_FLOAT_EQ(0.1f, s->GetPosFloat());
    EXPECT_FALSE(s->IsIntegerMode());
    EXPECT_TRUE(reports.empty());
    Key(245);
    // The pointer still rests on the bar, so the key that did nothing before now adds one step:
    // 0.1 + 0.009.
    EXPECT_NEAR(0.109, s->GetPosDouble(), 1e-6);
    // Reversed bounds are ignored.
    s->SetValuesDouble(5, 1, 1, 1);
    EXPECT_DOUBLE_EQ(1.0, s->GetMax());
    // Float coordinates place the control; they are not a value.
    s->SetPos(120.0f, 100.0f);
    EXPECT_FLOAT_EQ(120, s->GetActualArea()->x);
    EXPECT_NEAR(0.109, s->GetPosDouble(), 1e-6);
}

TEST_F(ScrollbarTest, IntegerRangesWriteRoundedValuesIntoBoundBytes) {
    MWinHorzScrollbar* s = Horz();
    // The range is 95 - 1 = 94, so the default page and step keep their fractions even though the
    // bounds are integers.
    s->SetValues(1, 95, 0, 0);
    EXPECT_DOUBLE_EQ(9.4, s->GetPage());
    EXPECT_DOUBLE_EQ(0.94, s->GetStep());
    EXPECT_TRUE(s->IsIntegerMode());
    char level = 40;
    s->RegisterCharVariable(&level, 0);
    EXPECT_DOUBLE_EQ(40, s->GetPosDouble());
    s->Jump(1);
    // The bar holds the exact sum 40 + 9.4, and only the copy written to the bound byte is
    // rounded. Rounding the position itself would lose the fraction for later moves.
    EXPECT_DOUBLE_EQ(49.4, s->GetPosDouble());
    EXPECT_EQ(49, level);
    s->SetPosDouble(49.5, 0, 0, 0);
    EXPECT_EQ(49, level);  // a half goes towards zero
    s->SetPosDouble(49.6, 0, 0, 0);
    EXPECT_EQ(50, level);
    // A long range keeps given page and step; 0 takes a tenth and a
    // hundredth in integers.
    s->SetValuesLong(0, 50, 0, 0);
    EXPECT_DOUBLE_EQ(5, s->GetPage());
    // 50 / 100 is 0 in integer division, so this range ends up with no step at all.
    EXPECT_DOUBLE_EQ(0, s->GetStep());
}

TEST_F(ScrollbarTest, ArrowStepsNeverGoPartOfTheWayButJumpsReachTheBound) {
    MWinHorzScrollbar* s = Horz();
    // With step 3 and page 10, a step from 99 would reach 102 and is dropped whole, while a step
    // from 97 lands exactly on 100. A jump from 95 is cut to 100 instead. Directions 0 and -1 both
    // lead towards the minimum.
    s->SetValuesDouble(0, 100, 10, 3);
    struct Case {
        double from;
        int direction;
        bool jump;
        double to;
    } cases[] = {
        {99, 1, false, 99}, {97, 1, false, 100}, {2, 0, false, 2}, {3, 0, false, 0},
        {95, 1, true, 100}, {5, -1, true, 0},    {50, 1, true, 60}, {50, 0, true, 40},
    };
    for (const Case& c : cases) {
        // Each case sets its own start, so a refused step shows up as an unchanged position and
        // does not affect the next case.
        s->SetPosDouble(c.from, 0, 0, 0);
        c.jump ? s->Jump(c.direction) : s->ArrowPress(c.direction);
        EXPECT_DOUBLE_EQ(c.to, s->GetPosDouble()) << c.from << (c.jump ? " jump " : " step ") << c.direction;
    }
}

TEST_F(ScrollbarTest, SnapsRoundHalvesTowardsZeroAndRefuseOtherValues) {
    MWinHorzScrollbar* h = Horz();
    h->SetValuesDouble(-1000, 1000, 10, 1);
    struct Case {
        float snap;
        double value, expected;
    } cases[] = {{0.1f, 0.349, 0.3}, {1, 2.5, 2}, {1, -2.5, -2}, {1, 2.6, 3}, {0.01f, 0.126, 0.13},
                 {0.0001f, 0.12345, 0.1234}, {10, 25, 20}, {10, 26, 30}, {0, 0.349, 0.349}};
    for (const Case& c : cases) {
        h->SetSnapFloat(c.snap);
        h->SetPosDouble(c.value, 0, 1, 0);
        // The tolerance is tighter than the error of a float snap: three times 0.1f is off from
        // 0.3 by about 4.5e-9. The snapped value must therefore be a clean decimal, not a multiple
        // of the float.
        EXPECT_NEAR(c.expected, h->GetPosDouble(), 1e-9) << c.snap << " " << c.value;
    }
    h->SetSnapFloat(0.5f);
    h->SetPosDouble(0.349, 0, 1, 0);
    EXPECT_TRUE(log.Contains("Unsupported snap value 0.500000"));
    // A refused snap leaves snapping off, so the value passes through unchanged and GetSnap
    // reports 0.
    EXPECT_DOUBLE_EQ(0.349, h->GetPosDouble());
    EXPECT_EQ(0, h->GetSnap());
    // The vertical bar stops at thousandths.
    MWinVertScrollbar* v = Vert();
    v->SetValuesDouble(0, 1, 0.1, 0.01);
    v->SetSnapFloat(0.0001f);
    v->SetPosDouble(0.12345, 0, 0, 0);
    EXPECT_DOUBLE_EQ(0.12345, v->GetPosDouble());
    EXPECT_EQ(0, v->GetSnap());
}

TEST_F(ScrollbarTest, ADragCallsBackWhileMovingAndOnceMoreWhenReleased) {
    MWinHorzScrollbar* s = Horz();
    s->SetValuesDouble(0, 100, 10, 1);
    // Thumb at 103..127 for position 0.
    EXPECT_FLOAT_EQ(103, s->GetScreenXPos());
    // 115 is the middle of the thumb. Pressing and releasing there starts and ends a drag, but
    // without movement nothing is reported.
    Move(115, 110);
    Press();
    EXPECT_TRUE(s->IsDragging());
    Release();
    EXPECT_FALSE(s->IsDragging());
    EXPECT_TRUE(reports.empty());

    Move(115, 110);
    Press();
    Move(212, 110);  // half of the track further
    Move(212, 150);  // the drag keeps the pointer off the bar
    Move(309, 110);
    Release();
    // Three moves give three reports with flag 1, and the release adds the last one with flag 0.
    // Moving 97 of the 194 track units from 115 gives 50, and 309 is the full 194 units away.
    ASSERT_EQ(4u, reports.size());
    EXPECT_NEAR(50, reports[0].pos, 1e-9);
    EXPECT_EQ(1, reports[0].flag);
    EXPECT_EQ(1, reports[1].flag);
    EXPECT_NEAR(100, reports[2].pos, 1e-9);
    EXPECT_EQ(0, reports[3].flag);
    EXPECT_DOUBLE_EQ(100, reports[3].pos);
    EXPECT_FALSE(s->IsDragging());
}

TEST_F(ScrollbarTest, ATrackClickJumpsAPageTowardsItOnce) {
    MWinHorzScrollbar* s = Horz();
    s->SetValuesDouble(0, 100, 10, 1);
    Move(150, 110);  // inside the first page beyond the thumb
    Press();
    EXPECT_DOUBLE_EQ(10, s->GetPosDouble());
    // At position 10 the thumb covers about 122 to 146, so the pointer at 150 is still beyond it.
    // A repeating jump would have room to go on, which makes the unchanged position meaningful.
    for (int i = 0; i < 5; i++) s->Tick();  // holding the button does not repeat
    EXPECT_DOUBLE_EQ(10, s->GetPosDouble());
    Release();
    Click(310, 110);
    EXPECT_DOUBLE_EQ(20, s->GetPosDouble());
    // 101 lies left of the thumb, so the jump goes back by one page, from 20 to 10.
    Click(101, 110);
    EXPECT_DOUBLE_EQ(10, s->GetPosDouble());
    // A double click acts as a second press.
    Move(310, 110);
    mwin->ProcessInput(ENG_INPUT_DOUBLE_CLICK, 0, 0);
    EXPECT_DOUBLE_EQ(20, s->GetPosDouble());
}

TEST_F(ScrollbarTest, TheNumberTextFollowsTheLabel) {
    struct Case {
        bool vertical, brackets;
        int decimals;
        const char* expected;
    } cases[] = {{false, true, 1, "Volume [50.0]"},  {false, false, 1, "Volume 50.0"},
                 {false, false, 4, "Volume 50.0000"}, {false, false, 5, "Volume 50"},
                 {true, false, 2, "Volume [50.00]"}, {true, false, 4, "Volume [50]"}};
    for (const Case& c : cases) {
        MWinScrollbar* s = nullptr;
        if (c.vertical) {
            MWinVertScrollbar* v = Vert();
            v->SetText("Volume");
            v->SetValuesFloat(0, 1, 0, 0);
            // The factor of 100 turns the position 0.5 into the 50 that is shown. The vertical bar
            // takes no bracket argument and puts brackets round the number after its label.
            v->SetAutoTextFloat(1, (char)c.decimals, 1, 100);
            s = v;
        } else {
            MWinHorzScrollbar* h = Horz("Volume");
            h->SetValuesFloat(0, 1, 0, 0);
            h->SetAutoTextFloat(1, (char)c.decimals, 1, 100, c.brackets);
            s = h;
        }
        s->SetPosDouble(0.5, 0, 0, 0);
        // A count of decimals that the bar does not support is logged and the number is shown
        // without decimals: from 5 on the horizontal bar, and already at 4 on the vertical one.
        EXPECT_STREQ(c.expected, s->GetTextP()) << c.expected;
        w->RemoveButton(s);
    }
    EXPECT_TRUE(log.Contains("Decimal places=5 not supported"));
    EXPECT_TRUE(log.Contains("Decimal places=4 not supported"));
    // Without a label the number stands alone.
    MWinHorzScrollbar* s = Horz("Speed");
    s->SetValuesFloat(0, 10, 0, 0);
    // The bracket argument is set here too, yet the expected text is a bare 3: brackets only set
    // the number off from a label.
    s->SetAutoTextFloat(1, 0, 0, 1, 1);
    s->SetPosDouble(3, 0, 0, 0);
    EXPECT_STREQ("3", s->GetTextP());
}

TEST_F(ScrollbarTest, BoundVariablesAreReadScaledAndWrittenBack) {
    MWinHorzScrollbar* s = Horz();
    // The minimum lies below zero, so a position of 0 after binding can be told apart from a
    // position held at the lower bound.
    s->SetValuesDouble(-10, 100, 10, 1);
    float f = 7;
    // A factor of 0 turns the 7 into position 0 on reading.
    s->RegisterFloatVariable(&f, 0, 0);
    EXPECT_DOUBLE_EQ(0, s->GetPosDouble());
    s->SetPosDouble(2.5, 0, 0, 0);
    EXPECT_FLOAT_EQ(2.5f, f);  // undivided
    int percent = 30;
    s->RegisterIntVariable(&percent, 2, 1);
    // Reading multiplies, 30 * 2 = 60, and writing back divides, 45 / 2 = 22.5. The single report
    // comes from this binding; the calls before it passed 0 and stayed silent.
    EXPECT_DOUBLE_EQ(60, s->GetPosDouble());
    ASSERT_EQ(1u, reports.size());
    s->SetPosDouble(45, 0, 0, 0);
    EXPECT_EQ(22, percent);  // 22.5 towards zero
    s->RegisterIntVariable(&percent, 0, 0);
    EXPECT_TRUE(log.Contains("ID: Bar - 0 val passed as mult"));
    unsigned char byte = 200;
    s->RegisterUnsignedCharVariable(&byte, 0);
    // 200 is above the maximum, so the position is held at 100 and the limited value is written
    // back into the variable at once.
    EXPECT_DOUBLE_EQ(100, s->GetPosDouble());
    EXPECT_EQ(100, byte);
    byte = 20;
    s->UpdateFromRegisteredVariable(0);
    EXPECT_DOUBLE_EQ(20, s->GetPosDouble());
}

TEST_F(ScrollbarTest, KeysAndTheWheelStepAlongEachBar) {
    MWinHorzScrollbar* h = Horz();
    h->SetValuesDouble(0, 100, 10, 1);
    h->SetPosDouble(50, 0, 0, 0);
    Move(200, 110);
    // Cleared after the pointer has moved onto the bar, so a sound played on entering it is not
    // counted.
    sounds.clear();
    struct Case {
        int key;
        double expected;
    } horizontal[] = {{245, 51}, {244, 50}, {247, 60}, {249, 70}, {246, 60}, {248, 50}};
    // The cases build on each other from 50: one step up and down, then two pages up and two down.
    // A wrong result in one row also shifts the rows after it.
    for (const Case& c : horizontal) {
        EXPECT_EQ(1, Key(c.key));
        EXPECT_DOUBLE_EQ(c.expected, h->GetPosDouble()) << c.key;
    }
    EXPECT_EQ(0, Key('A'));
    mwin->ProcessInput(ENG_INPUT_WHEEL, 2, 0);
    // A positive wheel value lowers the position, one step per notch: 50 - 2 * 1.
    EXPECT_DOUBLE_EQ(48, h->GetPosDouble());
    EXPECT_TRUE(sounds.empty());

    MWinVertScrollbar* v = Vert();
    v->SetValuesDouble(0, 100, 10, 1);
    v->SetPosDouble(50, 0, 0, 0);
    // The two bars overlap at the top right corner. At y 300 only the vertical bar is under the
    // pointer, so it gets the keys.
    Move(310, 300);
    sounds.clear();
    // The keys that step the horizontal bar move this one by a page and the other way round; 248
    // and 249 are page keys on both.
    Case vertical[] = {{247, 51}, {246, 50}, {245, 60}, {249, 70}, {244, 60}, {248, 50}};
    for (const Case& c : vertical) {
        EXPECT_EQ(1, Key(c.key));
        EXPECT_DOUBLE_EQ(c.expected, v->GetPosDouble()) << c.key;
    }
    mwin->ProcessInput(ENG_INPUT_WHEEL, 2, 0);
    EXPECT_DOUBLE_EQ(48, v->GetPosDouble());
    EXPECT_EQ(std::vector<int>({MWIN_SOUND_STEP}), sounds);
    mwin->ProcessInput(ENG_INPUT_WHEEL, -1, 0);
    EXPECT_DOUBLE_EQ(49, v->GetPosDouble());
}

TEST_F(ScrollbarTest, ArrowsNarrowTheTrackAndStepWhenPressed) {
    MWinHorzScrollbar* s = Horz();
    s->SetValuesDouble(0, 100, 10, 5);
    s->TurnOnArrows(1);
    // Arrow length 12: the track starts after the first arrow.
    EXPECT_FLOAT_EQ(115, s->GetScreenXPos());
    s->SetPosDouble(50, 0, 0, 0);
    // The first arrow covers 103 to 115 and the last one 309 to 321, so these clicks hit the
    // arrows and move by the step of 5, not by the page of 10.
    Click(108, 110);
    EXPECT_DOUBLE_EQ(45, s->GetPosDouble());
    Click(316, 110);
    EXPECT_DOUBLE_EQ(50, s->GetPosDouble());
    // Vertical: the minimum at the top.
    MWinVertScrollbar* v = Vert();
    v->SetValuesDouble(0, 10, 1, 1);
    v->SetPosDouble(10, 0, 0, 0);
    // At the maximum the thumb touches the lower end: the bar's bottom edge less the border of 3
    // and the thumb length of 24. A screen position above the track gives the minimum.
    EXPECT_FLOAT_EQ(100 + 224 - 3 - 24, v->GetScreenYPos());
    EXPECT_DOUBLE_EQ(0, v->GetYPosFromScreen(100));
}

}  // namespace
