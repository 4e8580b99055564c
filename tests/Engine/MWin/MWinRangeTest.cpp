// Range sliders: defaults and limits, widening to the minimum gap, the single
// value of a narrow range, the number text, bound floats, keys with Shift and
// Ctrl, presses beside the bar and a drag of the bar with its reports.
#include "Engine/EngWindow.h"
#include "MWinTestSupport.h"

namespace {

using mwintest::ToolkitTest;

// Drives one range button through its calls, keys and mouse and compares the two ends it holds
// with worked-out numbers. The fixture builds the button anew for each test and passes its own
// vector as the callback's user data, so each callback leaves its range_flag there. The tests read
// that vector's length and order to tell a silent change from a reported one, and a running drag
// from its end.
void Record(MWin*, MWinButtonCallbackInfo* info, int, int, void* user) {
    static_cast<std::vector<int>*>(user)->push_back(info->range_flag);
}

class RangeTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        w = AddScreen("Main");
        r = w->AddButton("Years", MWIN_BUTTON_RANGE, MWIN_TEXBUT_DEFAULT, "Years", 100, 100, 300, 20);
        r->SetCallback(Record, 0, 0, &reports, 1);
        // The key table is global and the arrow key test writes into it, so it is saved here and
        // put back in TearDown; otherwise a held key could leak into a later test.
        std::memcpy(saved_keys, eng_key_down, sizeof(saved_keys));
    }
    void TearDown() override {
        std::memcpy(eng_key_down, saved_keys, sizeof(saved_keys));
        ToolkitTest::TearDown();
    }
    void ExpectRange(float low, float high) {
        EXPECT_NEAR(low, r->GetRange()->low, 1e-5);
        EXPECT_NEAR(high, r->GetRange()->high, 1e-5);
    }
    MWinWindow* w = nullptr;
    MWinButton* r = nullptr;
    std::vector<int> reports;
    unsigned char saved_keys[256];
};

// A range narrower than the gap of 0.1 grows around its middle: 0.5..0.52 has the middle 0.51 and
// becomes 0.46..0.56. At a limit it is shifted, not cut, so 0..0.02 becomes 0..0.1. With reversed
// ends the high one counts: 0.8..0.3 becomes 0.3, widened to 0.25..0.35.
TEST_F(RangeTest, RangesWidenToTheGapWithinTheLimits) {
    ExpectRange(0.25f, 0.75f);
    EXPECT_FLOAT_EQ(0.1f, r->GetRange()->gap);
    const struct {
        float low, high, want_low, want_high;
    } cases[] = {
        {0.5f, 0.52f, 0.46f, 0.56f}, {0.0f, 0.02f, 0.0f, 0.1f},  {0.99f, 1.0f, 0.9f, 1.0f},
        {-3, 7, 0, 1},               {0.8f, 0.3f, 0.25f, 0.35f}, {0.2f, 0.6f, 0.2f, 0.6f},
    };
    for (const auto& c : cases) {
        r->RangeSetRange(c.low, c.high, 0, 0);
        SCOPED_TRACE(::testing::Message() << c.low << ".." << c.high);
        ExpectRange(c.want_low, c.want_high);
    }
    r->RangeSetLimits(5, 1, 0);
    EXPECT_TRUE(log.Contains("Bad parameters"));
    // A gap as wide as the whole span is refused, so the old maximum of 1 stays.
    r->RangeSetLimits(0, 10, 10);
    EXPECT_EQ(1, r->GetRange()->maximum);
    // A gap of 0 is replaced by a tenth of the span, here 1 for 0..10.
    r->RangeSetLimits(0, 10, 0);
    EXPECT_FLOAT_EQ(1.0f, r->GetRange()->gap);
}

TEST_F(RangeTest, NarrowRangesCountAsOneValue) {
    r->RangeSetAutoText(1, 1, 1);
    EXPECT_STREQ("Years [0.2,0.8]", r->GetTextP());
    // The stored range widens to 0..0.1, but the getter gives one value for both ends: the limit
    // itself here, and the middle, 0.425, for 0.4..0.45 further down.
    r->RangeSetRange(0, 0.05f, 0, 0);
    float low = -1, high = -1;
    r->RangeGetRange(&low, &high);
    EXPECT_EQ(0, low);
    EXPECT_EQ(0, high);
    EXPECT_EQ(1, r->RangeGetAcualRangeValues(&low, &high));
    EXPECT_STREQ("Years [0.0]", r->GetTextP());
    r->RangeSetRange(0.4f, 0.45f, 0, 0);
    r->RangeGetRange(&low, &high);
    EXPECT_NEAR(0.425f, low, 1e-5);
    r->RangeSetAutoText(1, 3, 0);
    EXPECT_STREQ("[0.425]", r->GetTextP());
    EXPECT_EQ(0, r->RangeGetAcualRangeValues(nullptr, &high));
}

TEST_F(RangeTest, BoundFloatsTakeTheRangeDividedByTheMultiplier) {
    float low = 0.002f, high = 0.008f;
    ASSERT_EQ(1, r->RangeRegisterTwoFloatVariables(&low, &high, 100, 0));
    EXPECT_EQ(0, reports.size());
    r->RangeSetLimits(0, 1, 0.1f);
    // The floats are multiplied on the way in, 0.002 x 100 = 0.2, and the range is divided on the
    // way out, 0.25 / 100 = 0.0025.
    ExpectRange(0.2f, 0.8f);
    r->RangeSetRange(0.25f, 0.75f, 0, 1);
    EXPECT_NEAR(0.0025f, low, 1e-7);
    EXPECT_NEAR(0.0075f, high, 1e-7);
    EXPECT_EQ((std::vector<int>{0}), reports);
    low = 0.001f;
    r->RangeUpdateFromRegisteredVariables(0);
    ExpectRange(0.1f, 0.75f);
    EXPECT_EQ(0, r->RangeRegisterTwoFloatVariables(&low, &high, 0, 0));
}

TEST_F(RangeTest, ArrowKeysMoveOneEndOrBoth) {
    r->RangeSetLimits(0, 200, 20);
    r->RangeSetRange(50, 150, 0, 0);
    r->Activate();
    const struct {
        int key;
        int held;
        float low, high;
    } steps[] = {
        {ENG_KEY_RIGHT, ENG_KEY_SHIFT, 50, 152}, {ENG_KEY_LEFT, ENG_KEY_CONTROL, 48, 152}, {ENG_KEY_RIGHT, 0, 50, 154},
        {ENG_KEY_DOWN, 0, 48, 152},              {ENG_KEY_UP, 0, 0, 20},
    };
    // Each step starts from the range the one before left, so the order of the rows matters.
    for (const auto& s : steps) {
        if (s.held) eng_key_down[s.held] = 2;
        EXPECT_EQ(1, r->HandleKeyDown(s.key));
        if (s.held) eng_key_down[s.held] = 0;
        ExpectRange(s.low, s.high);
    }
    EXPECT_EQ(0, r->RangeHandleKeyDown('a'));
    EXPECT_EQ(5u, reports.size());
}

TEST_F(RangeTest, DragMovesTheBarAndReportsTheEnd) {
    EXPECT_FALSE(r->IsReady());  // until it has limits
    r->RangeSetLimits(0, 1, 0.1f);
    float low_x = 0, high_x = 0;
    r->RangeGetScreenXPos(&low_x, &high_x);
    Move(low_x - 2, 110);
    Press();
    EXPECT_TRUE(log.Contains("JUMP LEFT"));
    Release();
    ExpectRange(0.25f, 0.75f);
    EXPECT_TRUE(reports.empty());

    const float mid = (low_x + high_x) / 2;
    Move(mid, 110);
    Press();
    EXPECT_EQ(1, r->IsDragging());
    Move(mid + 20, 110);
    // This lies past the button's right end; the bar stops at the limit and keeps its width of
    // 0.5.
    Move(mid + 400, 110);
    Release();
    EXPECT_EQ(0, r->IsDragging());
    ExpectRange(0.5f, 1.0f);
    ASSERT_GE(reports.size(), 3u);
    // Reports made during the drag carry 1, and the release adds a last one with 0.
    EXPECT_EQ(1, reports[reports.size() - 2]);
    EXPECT_EQ(0, reports.back());
}

}  // namespace
