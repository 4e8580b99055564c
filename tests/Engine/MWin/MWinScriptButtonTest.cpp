// The formatted-text view: markup parsed into paragraphs, lines measured with
// the standard font's real metrics, the side bar only when the text
// overflows, and scrolling by wheel and keys.
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWinScriptButton.h"
#include "MWinTestSupport.h"

namespace {

using mwintest::ToolkitTest;

// Gives marked-up text to one script view and checks what comes out at each stage. Setting the
// text splits it into paragraphs, each of which gets a first line and a line count; the total of
// those lines against the number that fit decides whether the side bar appears and how far the
// view can scroll. SetUp creates the font before the view because line measuring depends on it.
// Scrolling tests take their limits from the view's own counts, so they don't depend on exact font
// sizes.
class ScriptTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        CreateStandardFont();
        win = AddScreen("Main");
        view = win->AddScriptButton("Text", MWIN_TEXBUT_DEFAULT, 100, 100, 300, 120);
        ASSERT_NE(view, nullptr);
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (int i = 0; i < view->GetNumParagraphs(); i++) out.push_back(view->GetParagraphText(i));
        return out;
    }
    // A text of n numbered lines.
    static std::string Lines(int n) {
        // Each line ends in a newline, so n lines make n paragraphs, and the view's total is n + 1
        // with its spare line.
        std::string s;
        for (int i = 0; i < n; i++) s += "Line " + std::to_string(i) + "\n";
        return s;
    }

    MWinWindow* win = nullptr;
    MWinScriptButton* view = nullptr;
};

// What a case expects of one paragraph. A style or alignment of -1 means that no marker set it.
struct Par {
    std::string text;
    int style, align;
    bool ends_line;
};

// A marker is a digit between two angle brackets. The digit is the style and the brackets give the
// alignment: << is 0, <> is 1, >> is 2 and >< leaves it at -1. A marker inside a line closes the
// paragraph before it without ending the line, so A<1>B gives A with ends_line false. A newline
// drops the style again, which is why Body is back at -1.
TEST_F(ScriptTest, MarkupGivesParagraphsWithStyleAndAlignment) {
    const struct {
        const char* text;
        std::vector<Par> pars;
    } cases[] = {
        {"<2<Title\n\nBody", {{"Title", 2, 0, true}, {"", -1, -1, true}, {"Body", -1, -1, true}}},
        {"A<1>B", {{"A", -1, -1, false}, {"B", 1, 1, true}}},
        {">3>Right\n>0<Own", {{"Right", 3, 2, true}, {"Own", 0, -1, true}}},
        {"<1<Name>2>Score\n", {{"Name", 1, 0, false}, {"Score", 2, 2, true}}},
        {"<6<x <1x", {{"<6<x <1x", -1, -1, true}}},  // no markers
        {"ab<1", {{"ab<1", -1, -1, true}}},          // too short at the end
        {"<1<<2<X", {{"", 1, 0, false}, {"X", 2, 0, true}}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(1, view->SetTextPointer(c.text));
        // This has to stop the test on a wrong count, because the loop below indexes the expected
        // list by the view's own number.
        ASSERT_EQ((int)c.pars.size(), view->GetNumParagraphs()) << c.text;
        for (int i = 0; i < view->GetNumParagraphs(); i++) {
            const MWinScriptParagraph* p = view->GetParagraph(i);
            EXPECT_EQ(c.pars[i].text, view->GetParagraphText(i)) << c.text << " #" << i;
            EXPECT_EQ(c.pars[i].style, p->style) << c.text << " #" << i;
            EXPECT_EQ(c.pars[i].align, p->alignment) << c.text << " #" << i;
            EXPECT_EQ(c.pars[i].ends_line, p->ends_line != 0) << c.text << " #" << i;
        }
    }
    EXPECT_EQ(0, view->SetTextPointer(nullptr));
    // The two paragraphs are those of the last case in the table, an empty one and X.
    EXPECT_EQ(2, view->GetNumParagraphs());  // a null text changes nothing
}

TEST_F(ScriptTest, TheCallersTextIsNeverWritten) {
    // A separate copy is kept for the comparison, so a write through the pointer while parsing,
    // reloading or scrolling would show up as a difference.
    const std::string original = "<1<One\nTwo<2>Three\n" + Lines(40);
    std::string text = original;
    view->SetTextPointer(text.c_str());
    view->Reload();
    view->SetScrollPos(3);
    EXPECT_EQ(original, text);
}

TEST_F(ScriptTest, LinesAreCountedAndTextOnOneLineSharesIt) {
    view->SetTextPointer("A\n\n<1>B");
    EXPECT_EQ((std::vector<int>{0, 1, 2}), (std::vector<int>{view->GetParagraph(0)->first_line,
                                                             view->GetParagraph(1)->first_line,
                                                             view->GetParagraph(2)->first_line}));
    EXPECT_EQ(4, view->GetTotalLines());  // three lines and one to spare
    // Names and scores on rows: a name's paragraph adds no line of its own,
    // the first row's included.
    view->SetTextPointer("<1<Ann>2>10\n<1<Bob>2>9\n");
    // Each pair is a first line and a line count. Ann is {0, 0} and her score {0, 1}, so the score
    // carries the row's one line; two rows and the spare line give the total of 3.
    std::vector<std::pair<int, int>> lines;
    for (int i = 0; i < 4; i++) lines.push_back({view->GetParagraph(i)->first_line, view->GetParagraph(i)->lines});
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}), lines);
    EXPECT_EQ(3, view->GetTotalLines());
    // A paragraph wider than the box wraps.
    view->SetTextPointer(std::string(40, 'w').append(" ").append(std::string(40, 'w')).c_str());
    // Only a lower bound is checked, since where the text breaks depends on the font's widths.
    EXPECT_GE(view->GetParagraph(0)->lines, 2);
}

TEST_F(ScriptTest, SideBarOnlyWhenTheTextOverflows) {
    // Static strings outlive the test body, so the pointer given to the view stays valid while the
    // fixture is torn down.
    static std::string few = Lines(2), many = Lines(40);
    view->SetTextPointer(few.c_str());
    EXPECT_FALSE(view->IsSideBarShown());
    EXPECT_FLOAT_EQ(300, view->GetTextAreaWidth());
    Move(200, 150);
    EXPECT_EQ(0, mwin->ProcessInput(ENG_INPUT_WHEEL, -1, 0));  // the wheel is not taken
    EXPECT_FLOAT_EQ(0, view->GetScrollPos());

    view->SetTextPointer(many.c_str());
    EXPECT_TRUE(view->IsSideBarShown());
    // The bar takes its room from the text, so the width falls below the 300 of the control.
    EXPECT_LT(view->GetTextAreaWidth(), 300);
    EXPECT_EQ(41, view->GetTotalLines());
    EXPECT_LT(view->GetVisibleLines(), 41);
    const Dimension track = view->GetSideBarTrack();
    // The track ends at the control's right edge, 100 + 300.
    EXPECT_FLOAT_EQ(400, track.x + track.w);
}

TEST_F(ScriptTest, ScrollingByWheelKeysAndTheSideBar) {
    static std::string many = Lines(150);
    view->SetTextPointer(many.c_str());
    // The furthest position puts the last lines, the spare one included, at the bottom of the
    // view.
    const float max = (float)(view->GetTotalLines() - view->GetVisibleLines());
    // The text must be longer than two further pages, or the page steps below could run into an
    // end and prove nothing about their size.
    ASSERT_GT(max, 2.0f * view->GetVisibleLines());
    Move(200, 150);
    // A negative wheel value scrolls down, one line a step.
    mwin->ProcessInput(ENG_INPUT_WHEEL, -3, 0);
    EXPECT_FLOAT_EQ(3, view->GetScrollPos());
    mwin->ProcessInput(ENG_INPUT_WHEEL, 1, 0);
    EXPECT_FLOAT_EQ(2, view->GetScrollPos());
    Key(ENG_KEY_END);
    EXPECT_FLOAT_EQ(max, view->GetScrollPos());
    Key(ENG_KEY_DOWN);
    EXPECT_FLOAT_EQ(max, view->GetScrollPos());
    Key(ENG_KEY_PAGE_UP);
    EXPECT_FLOAT_EQ(max - view->GetVisibleLines(), view->GetScrollPos());
    Key(ENG_KEY_HOME);
    EXPECT_FLOAT_EQ(0, view->GetScrollPos());
    // A step up below the top line goes to the top.
    view->SetScrollPos(0.5f);
    mwin->ProcessInput(ENG_INPUT_WHEEL, 1, 0);
    EXPECT_FLOAT_EQ(0, view->GetScrollPos());

    // The track pages; dragging the thumb to the bottom reaches the end.
    const Dimension track = view->GetSideBarTrack();
    // Home has left the thumb at the top, so this point near the track's end is below it. The view
    // moves on by one page and does not jump to the place clicked.
    Click(track.x + track.w / 2, track.y + track.h - 2);
    EXPECT_FLOAT_EQ((float)view->GetVisibleLines(), view->GetScrollPos());
    Key(ENG_KEY_HOME);
    // The thumb moves with the text, so its place is read only after Home has put it back at the
    // top.
    const Dimension thumb = view->GetSideBarThumb();
    Move(thumb.x + thumb.w / 2, thumb.y + 2);
    Press();
    // The pointer goes 50 beyond the track, and the position still stops at the maximum.
    Move(thumb.x + thumb.w / 2, track.y + track.h + 50);
    Release();
    EXPECT_FLOAT_EQ(max, view->GetScrollPos());
    // A new text starts at the top.
    view->SetTextPointer(many.c_str());
    // The view stood at the end and the text is the same one, so setting it resets the position
    // even when nothing in it changed.
    EXPECT_FLOAT_EQ(0, view->GetScrollPos());
}

TEST_F(ScriptTest, StylesAndTheirErrors) {
    view->SetStyle(2, 1, 0, 0, 1, 1.5f);
    EXPECT_FLOAT_EQ(1.5f, view->GetStyle(2)->scale);
    EXPECT_FLOAT_EQ(0, view->GetStyle(2)->colour.g);
    EXPECT_FLOAT_EQ(0, view->GetStyle(1)->scale);  // untouched: white, the control's scale
    EXPECT_FLOAT_EQ(1, view->GetStyle(1)->colour.g);
    view->SetStyle(0, 1, 1, 1, 1, 1);
    EXPECT_TRUE(log.Contains("Style 0 is the button style and cannot be changed"));
    view->SetStyle(5, 1, 1, 1, 1, 1);
    EXPECT_TRUE(log.Contains("Invalid style num 5"));
    // The control has no text of its own yet, so there is nothing to parse and the call returns 0.
    EXPECT_EQ(0, view->SetTextPointerToButtonText());
    EXPECT_TRUE(log.Contains("No text"));
    view->SetText("From <1<the control");
    EXPECT_EQ(1, view->SetTextPointerToButtonText());
    // The control's own text goes through the same parser, so its marker splits it in two.
    EXPECT_EQ((std::vector<std::string>{"From ", "the control"}), Texts());
    view->ClearText();
    EXPECT_EQ(0, view->GetNumParagraphs());
}

}  // namespace
