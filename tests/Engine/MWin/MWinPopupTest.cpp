// Popups: the result each button answers, the keys that press them, the one
// popup at a time, callbacks that open the next popup, sizing with the
// standard font's real metrics, and a failed opening that leaves nothing
// behind.
#include "MWinTestSupport.h"

namespace {

using mwintest::ToolkitTest;

struct PopupAnswer {
    int calls = 0;
    int result = -1;
    bool popup_on_in_callback = true;
};

void Record(MWin* mwin, char result, void* user) {
    PopupAnswer* a = static_cast<PopupAnswer*>(user);
    a->calls++;
    a->result = result;
    a->popup_on_in_callback = mwin->PopupIsOn();
}

class PopupTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        screen = AddScreen("Main");
        ASSERT_NE(screen, nullptr);
        Push(screen, "Play", 10, 10);
    }
    MWinButton* Control(const char* id) { return mwin->PopupGetWindow()->GetButtonFromID(id, 0); }
    MWinWindow* screen = nullptr;
};

TEST_F(PopupTest, EachButtonAnswersItsResultAfterThePopupClosed) {
    typedef char (MWin::*Open)(const char*, const char*, MWinPopupCallback, void*);
    struct Case {
        const char* name;
        Open open;
        const char* control;
        const char* label;
        int result;
    } cases[] = {
        {"message", &MWin::PopupMessage, "OK", "OK", 1},
        {"ok/cancel ok", &MWin::PopupOkCancel, "OK", "OK", 1},
        {"ok/cancel cancel", &MWin::PopupOkCancel, "CANCEL", "Cancel", 0},
        {"yes/no yes", &MWin::PopupYesNo, "OK", "Yes", 1},
        {"yes/no no", &MWin::PopupYesNo, "CANCEL", "No", 0},
        {"yes/no/cancel no", &MWin::PopupYesNoCancel, "NO", "No", 2},
        {"yes/no/cancel cancel", &MWin::PopupYesNoCancel, "CANCEL", "Cancel", 0},
        {"four no", &MWin::PopupYesNoCancelExtra, "NO", "No", 2},
        {"four extra", &MWin::PopupYesNoCancelExtra, "EXTRA", "Extra", 3},
        {"error", &MWin::PopupErrorMessage, "OK", "OK", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupAnswer answer;
        ASSERT_EQ(1, (mwin.get()->*c.open)("Title", "Question?", Record, &answer));
        ASSERT_TRUE(mwin->PopupIsOn());
        MWinButton* b = Control(c.control);
        ASSERT_NE(b, nullptr);
        EXPECT_STREQ(c.label, b->GetTextP());
        ClickOn(b);
        EXPECT_EQ(1, answer.calls);
        EXPECT_EQ(c.result, answer.result);
        EXPECT_FALSE(answer.popup_on_in_callback);
        EXPECT_FALSE(mwin->PopupIsOn());
        EXPECT_EQ(nullptr, mwin->GetCollectionFromID("MWIN_POPUP", 0));
    }
}

TEST_F(PopupTest, ReturnAndEscapePressOnTheNextTickWhereThePopupHasSuchButtons) {
    typedef char (MWin::*Open)(const char*, const char*, MWinPopupCallback, void*);
    struct Case {
        Open open;
        int key;
        int result;  // -1: the key does nothing
    } cases[] = {
        {&MWin::PopupMessage, 13, 1},          {&MWin::PopupOkCancel, 13, 1},
        {&MWin::PopupOkCancel, 27, 0},         {&MWin::PopupYesNo, 13, 1},
        {&MWin::PopupYesNo, 27, 0},            {&MWin::PopupYesNoCancel, 27, 0},
        {&MWin::PopupYesNoCancel, 13, -1},
        {&MWin::PopupYesNoCancelExtra, 13, -1}, {&MWin::PopupYesNoCancelExtra, 27, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " result " << c.result);
        PopupAnswer answer;
        ASSERT_EQ(1, (mwin.get()->*c.open)(nullptr, "Sure?", Record, &answer));
        Key(c.key);
        EXPECT_EQ(0, answer.calls);  // deferred to the tick
        mwin->Tick2();
        EXPECT_EQ(c.result < 0 ? 0 : 1, answer.calls);
        if (c.result >= 0) {
            EXPECT_EQ(c.result, answer.result);
        }
        mwin->PopupTurnOff();
        EXPECT_EQ(c.result < 0 ? 0 : 1, answer.calls);  // turning off calls nothing
    }
}

TEST_F(PopupTest, OnlyOnePopupAtATimeAndTheScreenBehindIsDarkenedAndInactive) {
    MWinCollection* main = mwin->GetCollectionFromID("Main", 1);
    EXPECT_TRUE(main->IsActive());
    ASSERT_EQ(1, mwin->PopupMessage("First"));
    EXPECT_FALSE(main->IsActive());
    EXPECT_TRUE(mwin->GetDesktop()->GetDarken());
    EXPECT_EQ(0, mwin->PopupMessage("Second"));
    EXPECT_TRUE(log.Contains("Popup already on"));
    EXPECT_STREQ("First", Control("MSG")->GetTextP());
    // A press on the screen behind never reaches it.
    EXPECT_EQ(1, mwin->PopupTurnOff());
    EXPECT_TRUE(main->IsActive());
    EXPECT_TRUE(screen->IsActive());
    EXPECT_FALSE(mwin->GetDesktop()->GetDarken());
    EXPECT_EQ(0, mwin->PopupTurnOff());
    // The next popup may ask not to darken; the one after darkens again.
    mwin->PopupDontLetNextPopupDarkenScreen();
    mwin->PopupMessage("Light");
    EXPECT_FALSE(mwin->GetDesktop()->GetDarken());
    mwin->PopupTurnOff();
    mwin->PopupMessage("Dark");
    EXPECT_TRUE(mwin->GetDesktop()->GetDarken());
}

struct Chain {
    int calls = 0;
};

void OpenAnother(MWin* mwin, char, void* user) {
    Chain* chain = static_cast<Chain*>(user);
    if (++chain->calls == 1) mwin->PopupOkCancel("Again", "Second question", OpenAnother, user);
}

TEST_F(PopupTest, AResultCallbackMayOpenTheNextPopup) {
    Chain chain;
    ASSERT_EQ(1, mwin->PopupOkCancel(nullptr, "First question", OpenAnother, &chain));
    ClickOn(Control("OK"));
    EXPECT_EQ(1, chain.calls);
    ASSERT_TRUE(mwin->PopupIsOn());
    EXPECT_STREQ("Second question", Control("MSG")->GetTextP());
    Key(27);
    mwin->Tick2();
    EXPECT_EQ(2, chain.calls);
    EXPECT_FALSE(mwin->PopupIsOn());
    EXPECT_TRUE(mwin->GetCollectionFromID("Main", 0)->IsActive());
}

TEST_F(PopupTest, ACopyOfTheTextsIsKept) {
    std::string message = "Go online now?";
    ASSERT_EQ(1, mwin->PopupOkCancel(nullptr, message.c_str(), nullptr, nullptr));
    message.assign(message.size(), 'x');
    EXPECT_STREQ("Go online now?", Control("MSG")->GetTextP());
}

TEST_F(PopupTest, SizedFromTheMeasuredTexts) {
    CreateStandardFont();
    EngFont* font = mwin->GetFont(MWIN_FONT_NUM_DEFAULT);
    // A short message: the box is the message's width plus 40, at least the
    // buttons' row; the window is centred.
    ASSERT_EQ(1, mwin->PopupOkCancel(nullptr, "Hi", nullptr, nullptr));
    MWinWindow* w = mwin->PopupGetWindow();
    font->SetScale(1, 1);
    const float hi = font->GetStringWidth("Hi");
    EXPECT_FLOAT_EQ(std::max(std::max(50.0f, hi) + 40, 2 * 60.0f + 6 + 12), w->GetArea()->w);
    EXPECT_FLOAT_EQ(320 - w->GetArea()->w / 2, w->GetArea()->x);
    // OK at mid - 3 - bw and Cancel at mid + 3, both 10 above the bottom.
    const Dimension* ok = Control("OK")->GetArea();
    const Dimension* cancel = Control("CANCEL")->GetArea();
    EXPECT_FLOAT_EQ(w->GetArea()->w / 2 - 3 - 60, ok->x);
    EXPECT_FLOAT_EQ(w->GetArea()->w / 2 + 3, cancel->x);
    EXPECT_FLOAT_EQ(w->GetArea()->h - 10 - 30, ok->y);
    mwin->PopupTurnOff();

    // A message wider than the largest box is wrapped inside it (measured
    // 60 narrower than the 400 of the largest box) on several lines.
    std::string long_message;
    for (int i = 0; i < 40; i++) long_message += "word ";
    ASSERT_EQ(1, mwin->PopupMessage(long_message.c_str()));
    w = mwin->PopupGetWindow();
    MWinButton* msg = Control("MSG");
    EXPECT_GT(w->GetArea()->w, 300);
    EXPECT_LE(w->GetArea()->w, 400);
    EXPECT_FLOAT_EQ(msg->GetArea()->w + 20, w->GetArea()->w);
    font->SetScale(1, 1);
    EXPECT_GT(msg->GetArea()->h, 3 * font->GetFontHeight(1));
    EXPECT_LE(msg->GetArea()->x + msg->GetArea()->w, w->GetArea()->w);
    mwin->PopupTurnOff();

    // A title wider than the message widens the box.
    ASSERT_EQ(1, mwin->PopupMessage("A rather long title for a popup", "Hi"));
    w = mwin->PopupGetWindow();
    font->SetScale(1, 1);
    EXPECT_FLOAT_EQ(std::min(400.0f, 40 + font->GetStringWidth("A rather long title for a popup")) + 40,
                    w->GetArea()->w);
    EXPECT_TRUE(w->HasTitleBar());
}

// Letters too large for the standard buttons: the row's buttons all widen
// to the longest label, so that each label is drawn at the popup's text size
// (none made smaller than its neighbours to fit), and the box holds them.
TEST_F(PopupTest, ButtonsWidenToTheirLongestLabel) {
    CreateStandardFont();
    EngFont* font = mwin->GetFont(MWIN_FONT_NUM_DEFAULT);
    const float large[12] = {1, 1, 1, 1, 2.5f, 2.5f, -1, -1, -1, -1, -1, -1};
    mwin->PopupSetupTexturesAndFonts("", "", "", "", "", large, -1);
    mwin->PopupChangeButtonTextsForNextPopup(nullptr, "Not this time");
    ASSERT_EQ(1, mwin->PopupOkCancel(nullptr, "Hi", nullptr, nullptr));
    MWinButton* ok = Control("OK");
    MWinButton* cancel = Control("CANCEL");
    ASSERT_TRUE(ok && cancel);
    EXPECT_GT(cancel->GetArea()->w, 60);
    EXPECT_FLOAT_EQ(cancel->GetArea()->w, ok->GetArea()->w);
    font->SetScale(2.5f, 2.5f);
    EXPECT_LT(font->GetStringWidth("Not this time"), cancel->GetActualArea()->w - 2 * cancel->GetTextMargin());
    const Dimension* box = mwin->PopupGetWindow()->GetArea();
    EXPECT_FLOAT_EQ(box->w / 2 - 3 - ok->GetArea()->w, ok->GetArea()->x);
    EXPECT_GE(ok->GetArea()->x, 0);
    EXPECT_LE(cancel->GetArea()->x + cancel->GetArea()->w, box->w);
}

TEST_F(PopupTest, NextPopupSettingsApplyOnce) {
    mwin->PopupSetSizeOfBoxForNextPopup(300, 200);
    mwin->PopupChangeButtonTextsForNextPopup("Save", nullptr);
    mwin->PopupSetGoodColoursForNextPopup();
    ASSERT_EQ(1, mwin->PopupOkCancel("T", "Saved?", nullptr, nullptr));
    MWinWindow* w = mwin->PopupGetWindow();
    EXPECT_FLOAT_EQ(300, w->GetArea()->w);
    EXPECT_FLOAT_EQ(200, w->GetArea()->h);
    EXPECT_STREQ("Save", Control("OK")->GetTextP());
    EXPECT_STREQ("Cancel", Control("CANCEL")->GetTextP());
    EXPECT_FLOAT_EQ(good_col.g, Control("MSG")->GetTextColour()->g);
    mwin->PopupTurnOff();
    ASSERT_EQ(1, mwin->PopupOkCancel("T", "Saved?", nullptr, nullptr));
    w = mwin->PopupGetWindow();
    EXPECT_NE(300, w->GetArea()->w);
    EXPECT_STREQ("OK", Control("OK")->GetTextP());
    EXPECT_FLOAT_EQ(0, Control("MSG")->GetTextColour()->g);
}

TEST_F(PopupTest, AFailedOpeningUndoesTheDarkeningAndDeactivation) {
    // Another collection holds the popup's id: the opening fails after the
    // screen was darkened and deactivated, and must take that back.
    MWinCollection* squatter = mwin->GetDesktop()->AddCollection("MWIN_POPUP");
    ASSERT_NE(squatter, nullptr);
    mwin->GetDesktop()->SetActiveCollection("Main");
    EXPECT_EQ(0, mwin->PopupMessage("Hello"));
    EXPECT_TRUE(log.Contains("Could not create new collection"));
    EXPECT_FALSE(mwin->PopupIsOn());
    EXPECT_FALSE(mwin->GetDesktop()->GetDarken());
    EXPECT_TRUE(mwin->GetCollectionFromID("Main", 0)->IsActive());
    EXPECT_EQ(squatter, mwin->GetCollectionFromID("MWIN_POPUP", 0));
    // Nothing is left that blocks the next popup once the id is free.
    mwin->GetDesktop()->RemoveCollection("MWIN_POPUP");
    EXPECT_EQ(1, mwin->PopupMessage("Hello"));
}

TEST_F(PopupTest, RefusedWhileTheToolkitIsOff) {
    mwin->Shutdown();
    EXPECT_EQ(0, mwin->PopupMessage("Hello"));
    EXPECT_TRUE(log.Contains("MWin is not on"));
}

TEST_F(PopupTest, RemovingAllCollectionsClosesThePopupWithoutItsCallback) {
    PopupAnswer answer;
    mwin->PopupOkCancel(nullptr, "Quit?", Record, &answer);
    mwin->GetDesktop()->RemoveAllCollections();
    EXPECT_TRUE(log.Contains("Popup was on - turning it off"));
    EXPECT_FALSE(mwin->PopupIsOn());
    EXPECT_EQ(0, answer.calls);
    EXPECT_EQ(nullptr, mwin->GetDesktop()->GetFirstCollection());
}

}  // namespace
