// The native dialog window under Xvfb: a 640 x 420 window centred in the
// work area, controls cut to the window, the 25th control refused, a push
// button's command and a list's selection, and the polling that ends after
// Ctrl+Q reaches the window through the desktop's event queue.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "Engine/MWin/SWin.h"
#include "LogCapture.h"
#include "NativeWidget.h"
#include "TestSupport.h"

namespace {

// The callbacks handed to SWin are lambdas without captures, so they can report only through
// globals. These outlive a single test, which is why SetUp resets them.
int pushes = 0;
int chosen = -1;

class SWinTest : public ::testing::Test {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        pushes = 0;
        chosen = -1;
        SWinCreateInfo info = {};
        // A position of -1 on both axes asks for a centred window.
        info.x = info.y = -1;
        info.w = 640;
        info.h = 420;
        info.values[0] = info.values[1] = info.values[2] = 0.94f;
        ASSERT_EQ(1, win.CreateMainWindow(&info));
    }
    // Polls until the window has nothing pending (or gives up).
    char PollIdle() {
        // ProcessAnyWindowsMessages answers 2 while more is pending, 1 when idle and 0 once the
        // window is to end. The limit of 1000 passes keeps a queue that never empties from hanging
        // the test.
        char r = 2;
        for (int i = 0; i < 1000 && r == 2; i++) r = win.ProcessAnyWindowsMessages();
        return r;
    }
    // Declared before the window and therefore destroyed after it, so messages logged while the
    // window goes away still find the capture in place.
    vtest::LogCapture log;
    SWin win;
};

TEST_F(SWinTest, WindowIsCentredInTheWorkArea) {
    int ax = 0, ay = 0, aw = 0, ah = 0;
    ASSERT_EQ(1, EngGuiGetWorkArea_LNX(&ax, &ay, &aw, &ah));
    int w = 0, h = 0, x = 0, y = 0;
    win.GetSize(&w, &h);
    win.GetPos(&x, &y);
    EXPECT_EQ(640, w);
    EXPECT_EQ(390, h);  // the title bar's 30 pixels come off
    EXPECT_EQ(ax + (aw - 640) / 2, x);
    // Centring uses the reduced height of 390, not the 420 that was asked for.
    EXPECT_EQ(ay + (ah - 390) / 2, y);
    SWinCreateInfo again = {};
    // A second call while the window exists is refused and logged. A null info is refused as well.
    EXPECT_EQ(0, win.CreateMainWindow(&again));
    EXPECT_TRUE(log.Contains("Window already created"));
    EXPECT_EQ(0, win.CreateMainWindow(nullptr));
}

TEST_F(SWinTest, ControlsAreCutToTheWindowAndTheTwentyFifthIsRefused) {
    EXPECT_EQ(0, win.AddGroupFrameToWindow(0, 0, 10, 10, "frame"));  // makes nothing
    EXPECT_EQ(0, win.GetNumButtons());
    // 700 is wider than the window, so the width is cut to 640. At x = 100 it would still run over
    // the right edge, so the control also moves to 0.
    const int wide = win.AddTextButtonToWindow(100, 10, 700, 20, "Updating", SWIN_ALIGN_CENTRE);
    ASSERT_EQ(0, wide);
    int x = -1, w = -1;
    win.GetButtonPos(wide, &x, nullptr, &w, nullptr);
    EXPECT_EQ(640, w);
    EXPECT_EQ(0, x);
    // With -1 as the position the control is centred: (640 - 100) / 2 = 270.
    const int centred = win.AddPushButtonToWindow(-1, -1, 100, 30, "Close", [](SWin*) { pushes++; });
    win.GetButtonPos(centred, &x, nullptr, nullptr, nullptr);
    EXPECT_EQ(270, x);
    // Starts from the present count, so exactly the free places are filled and the next control is
    // the first too many.
    for (int i = win.GetNumButtons(); i < SWIN_MAX_BUTTONS; i++)
        ASSERT_GE(win.AddTextButtonToWindow(10, 40 + i * 10, 50, 10, "x", SWIN_ALIGN_LEFT), 0) << i;
    EXPECT_EQ(-1, win.AddTextButtonToWindow(10, 10, 50, 10, "one too many", SWIN_ALIGN_LEFT));
    EXPECT_TRUE(log.Contains("Too many buttons"));
    EXPECT_EQ(-1, win.AddButtonToWindow((SWinButtonType)5, 0, 0, 10, 10, "x"));
    // The push button's command reaches its callback.
    GtkWidget* close = vtest::FindShownWidget([](GtkWidget* w) { return vtest::IsButtonLabelled(w, "Close"); });
    ASSERT_NE(nullptr, close);
    gtk_button_clicked(GTK_BUTTON(close));
    EXPECT_EQ(1, pushes);
    EXPECT_EQ(1, win.SetButtonText(wide, "Downloading..."));
    char text[64] = {0};
    ASSERT_EQ(1, win.GetButtonText(wide, text, sizeof(text)));
    EXPECT_STREQ("Downloading...", text);
}

TEST_F(SWinTest, ListSelectionReachesItsVariableAndCallback) {
    char items[3][256] = {"Later", "Today", "Never"};
    const int list = win.AddListButtonToWindow(10, 10, 200, 25, 3, items, [](SWin*, int sel) { chosen = sel; });
    ASSERT_GE(list, 0);
    int value = 2;
    // Registering applies the variable's value to the list at once and calls the callback, so
    // chosen becomes 2 before anyone has selected anything.
    ASSERT_EQ(1, win.ListRegisterIntVariable(list, &value));
    EXPECT_EQ(2, chosen);
    EXPECT_EQ(2, win.ListGetSel(list));
    GtkWidget* shown_list = vtest::FindShownWidget([](GtkWidget* w) { return GTK_IS_COMBO_BOX(w); });
    ASSERT_NE(nullptr, shown_list);
    // Changes the selection in the GTK widget itself, so the new index has to travel from there to
    // the variable and the callback.
    gtk_combo_box_set_active(GTK_COMBO_BOX(shown_list), 1);
    PollIdle();
    EXPECT_EQ(1, value);
    EXPECT_EQ(1, chosen);
    EXPECT_EQ(-1, win.ListGetSel(list + 1));
}

TEST_F(SWinTest, PollingEndsAfterCtrlQ) {
    const int text = win.AddTextButtonToWindow(-1, -1, 300, 20, "Checking for updates", SWIN_ALIGN_CENTRE);
    ASSERT_GE(text, 0);
    // Handles everything left over from creating the window first, so that a later 0 can be put
    // down to the key.
    EXPECT_EQ(1, PollIdle());
    GtkWidget* label = vtest::FindShownWidget([](GtkWidget* w) { return vtest::IsLabel(w, "Checking for updates"); });
    ASSERT_NE(nullptr, label);
    GtkWidget* top = gtk_widget_get_toplevel(label);
    GdkWindow* gdk_window = gtk_widget_get_window(top);
    ASSERT_NE(nullptr, gdk_window);
    GdkEvent* key = gdk_event_new(GDK_KEY_PRESS);
    // gdk_event_free releases the event's window, so the event needs a reference of its own;
    // without it the window would lose one it still needs.
    key->key.window = GDK_WINDOW(g_object_ref(gdk_window));
    key->key.send_event = TRUE;
    key->key.state = GDK_CONTROL_MASK;
    key->key.keyval = GDK_KEY_q;
    gdk_event_set_device(key, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
    // gdk_event_put queues a copy, so the original is freed right after.
    gdk_event_put(key);
    gdk_event_free(key);
    char r = 2;
    for (int i = 0; i < 1000 && r != 0; i++) r = win.ProcessAnyWindowsMessages();
    EXPECT_EQ(0, r);
    EXPECT_TRUE(win.IsQuitRequested());
    // The request to quit stays in force: later polls answer 0 as well. After the window is
    // destroyed the answer is still 0, but with a line in the log.
    EXPECT_EQ(0, win.ProcessAnyWindowsMessages());
    win.DestroyMainWindow();
    EXPECT_FALSE(win.IsCreated());
    EXPECT_EQ(0, win.ProcessAnyWindowsMessages());
    EXPECT_TRUE(log.Contains("No window"));
}

}  // namespace
