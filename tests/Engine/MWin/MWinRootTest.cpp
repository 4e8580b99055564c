// The toolkit root: ids, the settings record and its derived layout values,
// the clear method, viewports and the pointer's hit tests.
#include "MWinTestSupport.h"

namespace {

using mwintest::ToolkitTest;

// Checks the toolkit's root object and the id helpers that its lookups by name rest on. The
// fixture supplies a running toolkit, a captured log and helpers that move the pointer or add
// screens and buttons. A refused call is recognised by its log message and by the state it leaves
// alone, so many tests make a bad call and then read back the earlier value. The layout tests work
// in a space 640 wide, from which the centred positions and viewport scales follow.
TEST(MWinIdTest, CopiedWithinThirtyOneCharactersAndEmptyIdsNeverMatch) {
    vtest::LogCapture log;
    char id[MWIN_ID_SIZE] = "old";
    EXPECT_EQ(1, MWinCopyID(id, std::string(31, 'a').c_str()));
    EXPECT_EQ(31u, std::strlen(id));
    EXPECT_EQ(0, MWinCopyID(id, std::string(32, 'b').c_str()));
    EXPECT_TRUE(log.Contains("Source string Too Long <"));
    EXPECT_EQ('a', id[0]);
    EXPECT_EQ(0, MWinCopyID(id, nullptr));
    EXPECT_EQ(0, MWinAreIDsTheSame("", ""));
    EXPECT_EQ(0, MWinAreIDsTheSame(nullptr, nullptr));
    EXPECT_EQ(1, MWinAreIDsTheSame("Main", "Main"));
    EXPECT_EQ(0, MWinAreIDsTheSame("Main", "main"));
    EXPECT_STREQ("(empty id)", MWinDisplayID(""));
}

class RootTest : public ToolkitTest {};

TEST_F(RootTest, StandardSizesRewriteTheDerivedLayoutValues) {
    MWinSettings* s = mwin->Settings();
    // This is a reference into the live record, so the writes below change the toolkit's own
    // values and the later reads see what the call made of them.
    MWinLayoutSettings& l0 = s->layouts[0];
    EXPECT_FLOAT_EQ(30, l0.F(MWIN_LS_TITLE_BAR_HEIGHT));
    EXPECT_FLOAT_EQ(50 + 5 + 7, l0.F(MWIN_LS_TITLE_TEXT_MARGIN));
    EXPECT_FLOAT_EQ(153, s->layouts[1].F(MWIN_LS_TITLE_TEXT_MARGIN));
    EXPECT_EQ(2, l0.I(59));
    l0.F(MWIN_LS_TITLE_BAR_HEIGHT) = 44;  // first-call-only values are kept
    l0.F(40) = 99;                        // the others return to their default
    l0.F(15) = 1.5f;                      // values never set are never written
    // A negative argument keeps the current value, so only the height and the last margin change
    // here.
    mwin->SetStandardButtonsWidthAndHeightAndMargins(-1, 20, -1, 0);
    // These entries equal the height of 20, while the ones below are worked out from it: 40 is
    // twice the height and 40 / 3 is two thirds of it.
    for (int n : {22, 24, 33, 36}) EXPECT_FLOAT_EQ(20, l0.F(n)) << n;
    EXPECT_FLOAT_EQ(40, l0.F(25));
    EXPECT_FLOAT_EQ(40, l0.F(55));
    EXPECT_NEAR(40.0f / 3, l0.F(53), 1e-5);
    EXPECT_FLOAT_EQ(12, l0.F(21));  // the width was kept
    EXPECT_FLOAT_EQ(0, l0.F(31));   // a margin of 0 is taken
    EXPECT_FLOAT_EQ(44, l0.F(MWIN_LS_TITLE_BAR_HEIGHT));
    EXPECT_FLOAT_EQ(5, l0.F(40));
    EXPECT_FLOAT_EQ(1.5f, l0.F(15));
    // Sizes and margins differ in how they treat 0: a margin of 0 was taken above, but a width or
    // height of 0 keeps the old one, so entry 22 stays 20.
    mwin->SetStandardButtonsWidthAndHeightAndMargins(0, 0, -1, -1);  // 0 is no size
    EXPECT_FLOAT_EQ(20, l0.F(22));
    // The record travels whole.
    MWinSettings copy;
    mwin->GetSettings(&copy);
    copy.disabled_text_alpha = 0.3f;
    mwin->SetSettings(&copy);
    EXPECT_FLOAT_EQ(0.3f, mwin->Settings()->disabled_text_alpha);
    // Nothing is read back after this; the test only needs a null record to return normally.
    mwin->SetSettings(nullptr);
}

TEST_F(RootTest, ABackgroundPictureThatIsMissingFallsBackToAColourClear) {
    EXPECT_EQ(0, mwin->SetClearMethod((MWinClearMethod)4, nullptr));
    EXPECT_TRUE(log.Contains("Invalid method"));
    // An empty name is refused outright and the method stays as it was, unlike a well-formed name
    // whose file is missing, which does change the method, to a colour clear.
    EXPECT_EQ(0, mwin->SetClearMethod(MWIN_CLEAR_BACKGROUND_PICTURE, ""));
    EXPECT_TRUE(log.Contains("Background image file name not ok"));
    EXPECT_EQ(MWIN_CLEAR_NONE, mwin->GetClearMethod());
    mwin->SetClearMethod(MWIN_CLEAR_BACKGROUND_PICTURE, "/no/such/picture.jpg");
    EXPECT_TRUE(log.Contains("Background image file does not exist: </no/such/picture.jpg>"));
    EXPECT_EQ(MWIN_CLEAR_COLOUR, mwin->GetClearMethod());
}

TEST_F(RootTest, ViewportsAndHitTests) {
    Move(100, 50);
    float x = 0, y = 0;
    mwin->GetViewportMousePos(&x, &y);
    EXPECT_FLOAT_EQ(100, x);
    // The viewport is half of 640 x 480, so a distance from its corner counts double: (100 - 20) x
    // 640 / 320 = 160.
    EngDeviceViewport vp = {20, 10, 320, 240, 0, 1.0f};
    mwin->SetCurrentActiveViewport(&vp);
    mwin->GetViewportMousePos(&x, &y);
    EXPECT_FLOAT_EQ((100 - 20) * 2, x);
    EXPECT_FLOAT_EQ((50 - 10) * 2, y);
    EngDeviceViewport flat = {0, 0, 0, 100, 0, 1.0f};
    mwin->SetCurrentActiveViewport(&flat);  // refused: the previous one stays
    mwin->GetViewportMousePos(&x, &y);
    EXPECT_FLOAT_EQ(160, x);
    mwin->SetCurrentActiveViewport(nullptr);
    // Left and top edges are inside, right and bottom edges outside.
    const Dimension area = {100, 50, 10, 10};
    // The pointer is still at 100, 50 from the first move, exactly on the area's top left corner.
    EXPECT_TRUE(mwin->IsMouseScreenCursorInArea(&area, nullptr));
    Move(110, 55);
    EXPECT_FALSE(mwin->IsMouseScreenCursorInArea(&area, nullptr));
    // Here x is inside, as 109 is below 100 + 10, so only the bottom edge at 50 + 10 = 60 can
    // reject the point.
    Move(109, 60);
    EXPECT_FALSE(mwin->IsMouseScreenCursorInArea(&area, nullptr));
    const Dimension offset = {1, 1, 0, 0};
    // The offset shifts the area to 101..111 by 51..61, which brings the same point inside.
    EXPECT_TRUE(mwin->IsMouseScreenCursorInArea(&area, &offset));
    EXPECT_FALSE(mwin->IsMouseScreenCursorInArea(nullptr, nullptr));
    mwin->Shutdown();
    EXPECT_EQ(0, mwin->GetMousePos(&x, &y));
    EXPECT_TRUE(log.Contains("Not On"));
}

TEST_F(RootTest, ShutdownRemovesEveryScreenAndEmptiesTheQueue) {
    MWinWindow* w = AddScreen("Main");
    MWinButton* b = Push(w, "B", 10, 10);
    // A queued press, an open popup and a screen are all present before the shutdown, so each
    // check below has something to find gone.
    w->SendButtonCallCallbackMessage(b);
    mwin->PopupMessage("Bye");
    mwin->Shutdown();
    EXPECT_FALSE(mwin->IsOn());
    EXPECT_FALSE(mwin->PopupIsOn());
    EXPECT_FALSE(mwin->IsMessageQueued());
    EXPECT_EQ(nullptr, mwin->GetDesktop()->GetFirstCollection());
    float x = 0;
    // Either output pointer may be null, and with the toolkit off the position reads -1.
    mwin->GetScreenMousePos(&x, nullptr);
    EXPECT_FLOAT_EQ(-1, x);
    mwin->Startup();
    mwin->Startup();
    EXPECT_TRUE(log.Contains("MWin already on"));
}

TEST_F(RootTest, WindowsFromTheirCreationRecord) {
    MWinCollection* c = mwin->GetDesktop()->AddCollection("Main");
    // A null record still makes a window, from defaults, and only logs the lack.
    MWinWindow* plain = c->AddWindow("Plain", nullptr);
    EXPECT_TRUE(log.Contains("No info passed in"));
    EXPECT_FLOAT_EQ(10, plain->GetArea()->x);
    EXPECT_FLOAT_EQ(50, plain->GetArea()->w);
    EXPECT_FALSE(plain->HasTitleBar());
    MWinWindowCreateInfo info = mwintest::Info(MWIN_CENTRE, 0, 200, 100);
    info.title_bar = 1;
    info.hide_button = 1;
    MWinWindow* titled = c->AddWindow("Titled", &info);
    // Centring gives (640 - 200) / 2 = 220. The y asked for was 0, and the title bar's height of
    // 30 pushes the window down to 30.
    EXPECT_FLOAT_EQ(220, titled->GetArea()->x);
    EXPECT_FLOAT_EQ(30, titled->GetArea()->y);  // below its title bar
    ASSERT_NE(nullptr, titled->GetHideButton());
    EXPECT_EQ(titled->GetHideButton(), titled->GetButtonFromID("STD_HIDE"));
    info.title_bar = 0;
    // The contradiction costs only the hide button; the window itself is still made and counts as
    // the third.
    MWinWindow* no_bar = c->AddWindow("NoBar", &info);
    EXPECT_TRUE(log.Contains("Hide button but no title bar"));
    EXPECT_EQ(nullptr, no_bar->GetHideButton());
    // Windows count from 0, so with three made the index 3 is the first without one.
    EXPECT_EQ(nullptr, c->GetNthWindow(3));
    EXPECT_TRUE(log.Contains("No 3'th window found."));
    // A second window of the same id is made; lookups find the first.
    MWinWindow* again = c->AddWindow("Plain", nullptr);
    EXPECT_TRUE(log.Contains("Window with id [Plain] already exists."));
    EXPECT_NE(nullptr, again);
    EXPECT_EQ(plain, c->GetWindowFromID("Plain", 1));
}

TEST_F(RootTest, AScrollingWindowShowsAThumbForItsShareOfTheArea) {
    MWinCollection* c = mwin->GetDesktop()->AddCollection("Main");
    MWinWindowCreateInfo info = mwintest::Info(100, 100, 300, 300);
    MWinWindow* w = c->AddWindow("Long", &info);
    // The content becomes 300 + 200 = 500 high behind a view of 300, which is where the thumb's
    // size below comes from.
    w->SetExtraSize(0, 200);
    MWinButton* b = Push(w, "Low", 10, 450);  // within the extra height
    EXPECT_FLOAT_EQ(180, w->GetScrollbar(1)->thumb.h);  // 300 x 300 / 500
    EXPECT_FLOAT_EQ(100 + 450, b->GetActualArea()->y);
    w->ScrollToBottom();
    EXPECT_FLOAT_EQ(-200, w->GetVirtualPos()->y);
    // The thumb's travel is the window height less its own, 300 - 180 = 120.
    EXPECT_FLOAT_EQ(100 + 120, w->GetScrollbar(1)->thumb.y);  // at the end of its travel
    EXPECT_FLOAT_EQ(100 + 450 - 200, b->GetActualArea()->y);
    // The wheel scrolls by 2 % of the extra height a step.
    Move(200, 200);
    // One step is 2 % of 200 = 4, so five steps move the position up by 20, from -200 to -180.
    mwin->ProcessInput(ENG_INPUT_WHEEL, 5, 0);
    EXPECT_FLOAT_EQ(-180, w->GetVirtualPos()->y);
    // Moving the window puts the scroll position back to 0.
    w->SetPos(120, 100);
    EXPECT_FLOAT_EQ(0, w->GetVirtualPos()->y);
}

}  // namespace
