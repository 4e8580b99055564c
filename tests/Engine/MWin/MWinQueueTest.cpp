// The one-slot deferred message queue: Escape and Return press a window's
// escape and default controls on the next toolkit tick; a second press in
// the same pass is refused; a press whose control went away is dropped.
#include "Engine/EngWindow.h"
#include "MWinTestSupport.h"

namespace {

using mwintest::ToolkitTest;

// Counts deliveries for all the tests here. It is a global because the callbacks are plain
// functions without captured state; SetUp sets it back to 0.
int presses = 0;
void Count(MWin*, MWinButtonCallbackInfo*, int, int) { presses++; }

class QueueTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        presses = 0;
        w = AddScreen("Main");
        ok = Push(w, "OK", 10, 10);
        cancel = Push(w, "Cancel", 100, 10);
        ok->SetCallback(Count, 0, 0, 1);
        cancel->SetCallback(Count, 0, 0, 1);
        ok->SetDefaultButtonForParentWindow();
        cancel->SetEscapeButtonForParentWindow();
        // Parks the pointer away from both buttons, so that the keys reach them through their
        // default and escape roles.
        Move(300, 300);
    }
    MWinWindow* w = nullptr;
    MWinButton* ok = nullptr;
    MWinButton* cancel = nullptr;
};

TEST_F(QueueTest, ReturnAndEscapeAreDeliveredOnTheNextTick) {
    for (int key : {13, 27}) {
        SCOPED_TRACE(key);
        presses = 0;
        EXPECT_EQ(1, Key(key));
        EXPECT_EQ(0, presses);
        // Tick2 answers 1 when it delivered a press and 0 when there was nothing to do.
        EXPECT_EQ(1, mwin->Tick2());
        EXPECT_EQ(1, presses);
        EXPECT_EQ(0, mwin->Tick2());  // the queue is empty again
    }
}

TEST_F(QueueTest, ASecondPressInTheSamePassIsLost) {
    Key(13);
    Key(13);
    EXPECT_TRUE(log.Contains("Queue not empty"));
    mwin->Tick2();
    // The second tick would bring the count to 2 if the refused press had been kept somewhere.
    mwin->Tick2();
    EXPECT_EQ(1, presses);
}

TEST_F(QueueTest, APressWhoseScreenWentAwayIsDropped) {
    Key(27);
    // The queue holds the ids of collection, window and button, not a pointer, and looks them up
    // on delivery. A removed screen therefore means a failed lookup, which also empties the slot.
    // The fixture's own pointers must not be used after this line.
    mwin->GetDesktop()->RemoveAllCollections();
    EXPECT_EQ(0, mwin->Tick2());
    EXPECT_TRUE(log.Contains("mwinp->GetButtonFromIDs() failed [Main, MainWin, Cancel]"));
    EXPECT_EQ(0, presses);
    EXPECT_FALSE(mwin->IsMessageQueued());
}

TEST_F(QueueTest, ADeliveredCallbackCannotQueueAnother) {
    ok->SetCallback(
        [](MWin*, MWinButtonCallbackInfo* info, int, int) {
            presses++;
            // The slot is still taken while the callback runs, so a press sent from inside it is
            // refused. Otherwise a control that queues itself would fire again on each tick.
            info->button->GetParent()->SendButtonCallCallbackMessage(info->button);
        },
        0, 0, 1);
    Key(13);
    mwin->Tick2();
    EXPECT_EQ(1, presses);
    EXPECT_TRUE(log.Contains("Queue not empty"));
    EXPECT_EQ(0, mwin->Tick2());
}

TEST_F(QueueTest, ThePassThatDeliversDoesNotTickTheScreens) {
    // Counts its own ticks. Its Tick answers 1, which is what makes an otherwise idle Tick2 answer
    // 1 as well.
    struct Ticker : MWinButton {
        using MWinButton::MWinButton;
        char Tick() override {
            ticks++;
            return 1;
        }
        int ticks = 0;
    };
    Ticker* t = new Ticker(mwin.get(), "Ticker", w, MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "T", 200, 10, 60, 20);
    w->CompleteAddButton(t);
    EXPECT_EQ(1, mwin->Tick2());
    EXPECT_EQ(1, t->ticks);
    Key(13);
    // Tick2 answers 1 here too, but for the delivery; the unchanged tick count tells the two cases
    // apart.
    EXPECT_EQ(1, mwin->Tick2());
    EXPECT_EQ(1, t->ticks);
    EXPECT_EQ(1, presses);
}

TEST_F(QueueTest, OnlyIdsOfAControlInItsWindowAreQueued) {
    MWinWindow* other = AddScreen("Other");
    // The button belongs to the window of Main, so another window refuses to send for it.
    EXPECT_EQ(0, other->SendButtonCallCallbackMessage(ok));
    EXPECT_TRUE(log.Contains("Invalid button"));
    EXPECT_EQ(0, mwin->AddMessageToQueue("Main", "", "OK", MWIN_MSG_CALL_CALLBACK));
    EXPECT_TRUE(log.Contains("ID(s) invalid"));
    EXPECT_FALSE(mwin->IsMessageQueued());
}

TEST_F(QueueTest, TheCommandKeyMakesTheWindowIgnoreKeys) {
    // The key table is global, so the entry is set back to 0 before the test ends, or later tests
    // would find their keys ignored.
    eng_key_down[ENG_KEY_COMMAND] = 2;
    EXPECT_EQ(0, Key(13));
    eng_key_down[ENG_KEY_COMMAND] = 0;
    EXPECT_FALSE(mwin->IsMessageQueued());
}

}  // namespace
