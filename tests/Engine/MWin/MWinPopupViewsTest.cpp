// The text-entry and formatted-text popups: Return in the field presses OK
// on the next tick with the text in the caller's buffer, Escape first ends
// editing, and the view shows the caller's text under the message.
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWinScriptButton.h"
#include "MWinTestSupport.h"

namespace {

using mwintest::ToolkitTest;

// What the callback saw. The buffer is copied during the call, so a test can tell that the text
// was complete by the time the answer arrived, not merely afterwards.
struct ViewsAnswer {
    int calls = 0;
    int result = -1;
    std::string buffer_then;
};
// At file scope because Answered reads it, while its user pointer carries the ViewsAnswer. It
// outlives each test, so SetUp puts "Ann" back.
char name[16];

void Answered(MWin*, char result, void* user) {
    ViewsAnswer* a = static_cast<ViewsAnswer*>(user);
    a->calls++;
    a->result = result;
    a->buffer_then = name;
}

class PopupViewsTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        CreateStandardFont();
        AddScreen("Main");
        std::strcpy(name, "Ann");
    }
    // Typed letters arrive as character input, separate from the key presses that Key() sends for
    // Return and Escape.
    char Char(int c) { return mwin->ProcessInput(ENG_INPUT_CHARACTER, c, 0); }
    // PopupGetText takes a pointer to an array of one char and learns the real size from its next
    // argument, hence the cast.
    char (*Buffer())[1] { return reinterpret_cast<char(*)[1]>(name); }
    ViewsAnswer answer;
};

TEST_F(PopupViewsTest, ReturnInTheFieldPressesOkOnTheNextTick) {
    ASSERT_EQ(1, mwin->PopupGetText("Player", "Your name:", Buffer(), sizeof(name), Answered, &answer));
    MWinButton* field = mwin->PopupGetTextEdit();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->TextEditIsTextBeingEdited());
    // One of the 16 bytes is kept for the terminator.
    EXPECT_EQ(15, field->TextEditGetLength());
    EXPECT_STREQ("Ann", field->TextEditGetText());
    // Below the message, inside the box, above the buttons.
    const Dimension* f = field->GetArea();
    const Dimension* msg = mwin->PopupGetWindow()->GetButtonFromID("MSG")->GetArea();
    const Dimension* ok = mwin->PopupGetButton(MWIN_POPUP_OK)->GetArea();
    EXPECT_GE(f->y, msg->y + msg->h);
    EXPECT_LE(f->y + f->h, ok->y);
    EXPECT_FLOAT_EQ(mwin->PopupGetWindow()->GetArea()->w - 40, f->w);

    // The field opens already in editing with the cursor behind the old text, so a single letter
    // turns "Ann" into "Anne" without a click first.
    Char('e');
    Key(ENG_KEY_RETURN);
    EXPECT_EQ(0, answer.calls);
    // Return only queues the press of OK. The callback runs inside Tick2, and the popup is gone
    // once that returns.
    EXPECT_TRUE(mwin->IsMessageQueued());
    mwin->Tick2();
    EXPECT_EQ(1, answer.calls);
    EXPECT_EQ(MWIN_POPUP_OK, answer.result);
    EXPECT_EQ("Anne", answer.buffer_then);
    EXPECT_FALSE(mwin->PopupIsOn());
}

TEST_F(PopupViewsTest, OneEscapeEndsEditingAndCancels) {
    // A size of 4 holds "Ann" and its terminator exactly, so there is no room for another letter.
    ASSERT_EQ(1, mwin->PopupGetText(nullptr, nullptr, Buffer(), 4, Answered, &answer));
    MWinButton* field = mwin->PopupGetTextEdit();
    EXPECT_FLOAT_EQ(10, field->GetArea()->y);  // no title, no message
    Char('!');  // full at three letters: swallowed
    // The one key does two things at different times: editing stops at once, while the Cancel
    // answer waits for the tick.
    Key(ENG_KEY_ESCAPE);
    EXPECT_FALSE(field->TextEditIsTextBeingEdited());
    mwin->Tick2();
    EXPECT_EQ(MWIN_POPUP_CANCEL, answer.result);
    EXPECT_EQ("Ann", answer.buffer_then);
}

TEST_F(PopupViewsTest, BadBuffersAreRefused) {
    EXPECT_EQ(0, mwin->PopupGetText("T", "M", nullptr, 10, Answered, &answer));
    EXPECT_EQ(0, mwin->PopupGetText("T", "M", Buffer(), 0, Answered, &answer));
    EXPECT_FALSE(mwin->PopupIsOn());
    // Size 1 is the smallest accepted, with room for the terminator alone.
    EXPECT_EQ(1, mwin->PopupGetText("T", "M", Buffer(), 1, Answered, &answer));
}

TEST_F(PopupViewsTest, ScriptPopupShowsTheTextUnderTheMessage) {
    // The line break splits the text into the two paragraphs counted below.
    static const char text[] = "<1>Rules\nMove every card to the foundations.";
    ASSERT_EQ(1, mwin->PopupScript("Help", "Read this:", text, MWIN_TEXBUT_DEFAULT, 300, 150, 1, 0, 0, Answered,
                                   &answer));
    MWinScriptButton* view = mwin->PopupGetScript();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(MWIN_BUTTON_SCRIPT, view->GetType());
    EXPECT_EQ(2, view->GetNumParagraphs());
    const Dimension* msg = mwin->PopupGetWindow()->GetButtonFromID("MSG")->GetArea();
    EXPECT_FLOAT_EQ(msg->y + msg->h + 5, view->GetArea()->y);
    EXPECT_FLOAT_EQ(300, view->GetArea()->w);
    // The box must hold the 300 wide view with at least 10 on either side.
    EXPECT_GE(mwin->PopupGetWindow()->GetArea()->w, 320);
    EXPECT_EQ(nullptr, mwin->PopupGetButton(MWIN_POPUP_CANCEL));
    Key(ENG_KEY_RETURN);
    mwin->Tick2();
    EXPECT_EQ(MWIN_POPUP_OK, answer.result);
    // The getter answers null once the popup has closed, so the view has to be fetched again after
    // each opening.
    EXPECT_EQ(nullptr, mwin->PopupGetScript());
    // Without a message the view sits at the top.
    ASSERT_EQ(1, mwin->PopupScript(nullptr, nullptr, text, MWIN_TEXBUT_NONE, 200, 100, 1, 1, 0, nullptr, nullptr));
    EXPECT_FLOAT_EQ(10, mwin->PopupGetScript()->GetArea()->y);
}

}  // namespace

namespace {

const char* const kDecks[] = {"Classic", "Modern", "Garden", "Night", "Ocean"};
// Supplies the text of a row by its index and answers an empty string outside 0 to 4. The check on
// user shows that the popup hands its user pointer to this function as well as to the result
// callback.
const char* DeckName(int i, MWinButton*, void* user) {
    EXPECT_NE(user, nullptr);
    return i >= 0 && i < 5 ? kDecks[i] : "";
}
// Collects each entry reported by Picked. It is shared at file scope, so the test clears it before
// use.
std::vector<int> picks;
void Picked(MWin*, int entry, void*) { picks.push_back(entry); }

TEST_F(PopupViewsTest, PanelPicksAndOkAnswersAfterTheBoundIntIsSet) {
    picks.clear();
    int deck = 1;
    // The popup takes the address of a pointer to the int. Both levels are checked: a null outer
    // pointer and a pointer to a null one are refused, and no popup is left open.
    int* bound = &deck;
    int* none = nullptr;
    EXPECT_EQ(0, mwin->PopupPanel("Deck", nullptr, 5, 3, 200, 90, DeckName, 1, nullptr, Picked, Answered, &answer));
    EXPECT_EQ(0, mwin->PopupPanel("Deck", nullptr, 5, 3, 200, 90, DeckName, 1, &none, Picked, Answered, &answer));
    EXPECT_FALSE(mwin->PopupIsOn());
    ASSERT_EQ(1, mwin->PopupPanel("Deck", "Pick a deck:", 5, 3, 200, 90, DeckName, 1, &bound, Picked, Answered,
                                  &answer));
    MWinButton* list = mwin->PopupGetPanel();
    ASSERT_NE(list, nullptr);
    // The list starts on the entry held by the bound int, which is 1 here.
    EXPECT_EQ(1, list->PanelGetPos());
    const Dimension* msg = mwin->PopupGetWindow()->GetButtonFromID("MSG")->GetArea();
    EXPECT_GE(list->GetArea()->y, msg->y + msg->h);
    Dimension row;
    // Asking the panel for the row's rectangle keeps the click independent of row height and
    // scroll position.
    ASSERT_TRUE(list->PanelGetNthItemsDimension(2, &row));
    Click(row.x + row.w / 2, row.y + row.h / 2);
    EXPECT_EQ(std::vector<int>{2}, picks);
    // A pick writes the bound int straight away and leaves the popup open; the result callback
    // waits for OK.
    EXPECT_EQ(2, deck);
    EXPECT_EQ(0, answer.calls);
    ClickOn(mwin->PopupGetButton(MWIN_POPUP_OK));
    EXPECT_EQ(1, answer.calls);
    EXPECT_EQ(MWIN_POPUP_OK, answer.result);
    EXPECT_FALSE(mwin->PopupIsOn());

    // Return on the list activates the entry: OK on the next tick.
    ASSERT_EQ(1, mwin->PopupPanel(nullptr, nullptr, 5, 3, 200, 90, DeckName, 1, &bound, Picked, Answered, &answer));
    ClickOn(mwin->PopupGetPanel());
    Key(ENG_KEY_RETURN);
    EXPECT_TRUE(mwin->PopupIsOn());
    mwin->Tick2();
    // The answer is not reset between the two popups, so the count goes from 1 to 2.
    EXPECT_EQ(2, answer.calls);
    EXPECT_EQ(MWIN_POPUP_OK, answer.result);
}

}  // namespace
