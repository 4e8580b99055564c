// The text field driven through MWin::ProcessInput: its type filters, the
// maximum length, how editing starts and ends (Return, Escape, Tab, a click
// elsewhere; a second click keeps it), what the bound variable and the
// callback receive, and the getters.
#include "Engine/EngWindow.h"
#include "MWinTestSupport.h"

namespace {

using mwintest::ToolkitTest;

// Filled by Reported, the callback that SetUp gives the field. The codes are kept in order of
// arrival, so a test can compare the whole sequence: 0 comes from Escape, 1 from Return and -1
// from a key press when per-key reports are on.
struct EditReport {
    int calls = 0;
    std::vector<int> codes;
    std::string text_at_end;
};
// The callback is a plain function and cannot carry the fixture with it, so it finds the record
// through this pointer. It is valid only between SetUp and TearDown.
EditReport* report = nullptr;

// Copies the text into a std::string at the moment of the call, so the record does not change with
// the field afterwards.
void Reported(MWin*, MWinButtonCallbackInfo* info, int, int) {
    report->calls++;
    report->codes.push_back(info->text_edit_code);
    report->text_at_end = info->button->TextEditGetText();
}

// Same arrangement as report, for the sound callback. Tests clear the list right before the key
// they look at, so that sounds from starting the edit are not compared.
std::vector<int>* sounds = nullptr;
void Sound(MWinSoundEvent e, void*) { sounds->push_back((int)e); }

class TextEditTest : public ToolkitTest {
protected:
    // The base must run first, since mwin and AddScreen depend on it. The field covers 100..300
    // across and 100..124 down, which the tests with further controls keep clear of.
    void SetUp() override {
        ToolkitTest::SetUp();
        report = &rep;
        sounds = &heard;
        win = AddScreen("Main");
        field = win->AddButton("Name", MWIN_BUTTON_TEXT_EDIT, MWIN_TEXBUT_DEFAULT, nullptr, 100, 100, 200, 24,
                               Reported, 0, 0);
        mwin->SetSoundPlayCallback(Sound, nullptr);
    }
    void TearDown() override {
        report = nullptr;
        sounds = nullptr;
        ToolkitTest::TearDown();
    }
    // Returns what ProcessInput answers: nonzero when the character was used, which is not the
    // same as stored.
    char Char(int c) { return mwin->ProcessInput(ENG_INPUT_CHARACTER, c, 0); }
    // Types every letter; the letters taken.
    std::string Type(const std::string& s) {
        std::string taken;
        // Going through unsigned char keeps bytes above 127 positive: \xfc arrives as 252, not as
        // -4.
        for (unsigned char c : s)
            if (Char(c)) taken += (char)c;
        return taken;
    }
    // A failed ASSERT in here leaves only this helper, not the calling test, which runs on with a
    // field that is not being edited.
    void StartEditing() {
        ClickOn(field);
        ASSERT_TRUE(field->TextEditIsTextBeingEdited());
    }

    EditReport rep;
    std::vector<int> heard;
    MWinWindow* win = nullptr;
    MWinButton* field = nullptr;
};

// Each character is judged against the text before it. In "1921" the last digit would be the
// fourth in a row and is refused, while in "192.1" the dot starts a new group. Neither the value
// nor the number of groups is checked, as the row of five 999 groups shows. A minus is taken only
// while the text is empty, so "5-" stays "5".
TEST_F(TextEditTest, TypeFiltersLookAtTheEndOfTheText) {
    const struct {
        MWinButtonTextEditType type;
        const char* typed;
        const char* text;
    } cases[] = {
        {MWIN_TEXTEDIT_NUMBER, "-", "-"},
        {MWIN_TEXTEDIT_NUMBER, "--", "-"},
        {MWIN_TEXTEDIT_NUMBER, "5-", "5"},
        {MWIN_TEXTEDIT_NUMBER, "1.5.", "1.5"},
        {MWIN_TEXTEDIT_NUMBER, "1a2", "12"},
        {MWIN_TEXTEDIT_IP_ADDRESS, ".", ""},
        {MWIN_TEXTEDIT_IP_ADDRESS, "1921", "192"},
        {MWIN_TEXTEDIT_IP_ADDRESS, "192.1", "192.1"},
        {MWIN_TEXTEDIT_IP_ADDRESS, "1..", "1."},
        {MWIN_TEXTEDIT_IP_ADDRESS, "999.999.999.999.999", "999.999.999.999.999"},
        {MWIN_TEXTEDIT_IP_ADDRESS, "10.a", "10."},
        {MWIN_TEXTEDIT_EMAIL, "a b\tc@d", "abc@d"},
        {MWIN_TEXTEDIT_ANY, "J\xfcrgen \xfa\xfb!", "J\xfcrgen \xfa\xfb!"},
    };
    for (const auto& c : cases) {
        // One field serves all the cases, so the text of the previous case has to go before the
        // new type is tried.
        field->TextEditSetText(nullptr);
        field->TextEditSetType(c.type);
        StartEditing();
        Type(c.typed);
        EXPECT_STREQ(c.text, field->TextEditGetText()) << c.typed;
        // The getter must give the same text after editing as during it. Ending here also lets the
        // next case begin a fresh edit, because a click on a field in editing would merely keep it
        // going.
        Key(ENG_KEY_RETURN);
        EXPECT_STREQ(c.text, field->TextEditGetText()) << c.typed;
    }
}

TEST_F(TextEditTest, CharactersThatAreKeysAreRefusedAndAFullBufferSwallows) {
    field->TextEditSetLength(3);
    StartEditing();
    // The codes of Delete, Return and Escape, sent as characters rather than as keys. They must
    // neither be reported as used nor end up in the text.
    for (int c : {127, 13, 27}) EXPECT_EQ(0, Char(c)) << c;
    EXPECT_STREQ("", field->TextEditGetText());
    EXPECT_EQ("abcd", Type("abcd"));  // the fourth is swallowed, still used
    EXPECT_STREQ("abc", field->TextEditGetText());
    EXPECT_EQ(3, field->TextEditGetCursor());
}

TEST_F(TextEditTest, CursorKeysInsertingAndDeleting) {
    StartEditing();
    Type("abc");
    // The steps run on one text, so each row builds on the result of the row before. Home followed
    // by "X" gives "Xabc" with the cursor at 1, and Backspace then removes that X and returns the
    // cursor to 0. Backspace at the start and forward delete at the end leave everything as it is.
    const struct {
        int key;
        const char* typed;
        const char* text;
        int cursor;
    } steps[] = {
        {ENG_KEY_LEFT, "", "abc", 2},       {ENG_KEY_HOME, "X", "Xabc", 1},  {ENG_KEY_BACKSPACE, "", "abc", 0},
        {ENG_KEY_BACKSPACE, "", "abc", 0},  {ENG_KEY_END, "", "abc", 3},     {ENG_KEY_FORWARD_DELETE, "", "abc", 3},
        {ENG_KEY_LEFT, "", "abc", 2},       {ENG_KEY_FORWARD_DELETE, "", "ab", 2}, {ENG_KEY_RIGHT, "", "ab", 2},
        {ENG_KEY_UP, "", "ab", 2},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(1, Key(s.key)) << s.key;  // used even when nothing changes
        Type(s.typed);
        EXPECT_STREQ(s.text, field->TextEditGetText()) << s.key;
        EXPECT_EQ(s.cursor, field->TextEditGetCursor()) << s.key;
    }
    EXPECT_EQ(0, rep.calls);  // no per-key reports unless asked for
}

TEST_F(TextEditTest, ReturnAndEscapeEndEditingIntoTheBoundVariable) {
    char name[16] = "Old";
    // The parameter is a pointer to char[1], hence the cast; the real size travels separately. Of
    // the 16 bytes one is kept for the terminator, which gives the maximum length of 15.
    // Registering also brings the variable's present text into the field.
    field->TextEditRegisterStringVariable(reinterpret_cast<char(*)[1]>(name), sizeof(name));
    EXPECT_EQ(15, field->TextEditGetLength());
    EXPECT_STREQ("Old", field->GetTextP());

    // Editing begins with the cursor behind the existing text, so "er" turns "Old" into "Older".
    // Escape keeps what was typed, just as Return does; the two differ in the code and the sound.
    StartEditing();
    Type("er");
    heard.clear();
    Key(ENG_KEY_ESCAPE);
    EXPECT_FALSE(field->TextEditIsTextBeingEdited());
    EXPECT_STREQ("Older", name);
    EXPECT_STREQ("Older", field->GetTextP());
    EXPECT_EQ(std::vector<int>{0}, rep.codes);
    EXPECT_EQ(std::vector<int>{}, heard);  // Escape is silent

    StartEditing();
    Type("!");
    heard.clear();
    Key(ENG_KEY_RETURN);
    EXPECT_STREQ("Older!", name);
    EXPECT_EQ((std::vector<int>{0, 1}), rep.codes);
    EXPECT_EQ("Older!", rep.text_at_end);
    EXPECT_EQ(std::vector<int>{MWIN_SOUND_SELECTION}, heard);

    // A second click keeps the field editing: the letters typed after it
    // are taken too.
    StartEditing();
    Type("?");
    ClickOn(field);
    EXPECT_TRUE(field->TextEditIsTextBeingEdited());
    EXPECT_EQ("?", Type("?"));
    Key(ENG_KEY_RETURN);
    EXPECT_STREQ("Older!??", name);
    // The second click ended nothing, so this third edit adds a single code, the 1 from its
    // Return.
    EXPECT_EQ((std::vector<int>{0, 1, 1}), rep.codes);
}

TEST_F(TextEditTest, AnIntBindingTakesTheNumber) {
    int lives = 12;
    // Binding an int switches the field to the number type and shows the present value at once.
    field->TextEditRegisterIntVariable(&lives, 5);
    EXPECT_EQ(MWIN_TEXTEDIT_NUMBER, field->TextEditGetType());
    EXPECT_STREQ("12", field->GetTextP());
    StartEditing();
    // Both digits of "12" must go first, because the number filter takes a minus only in an empty
    // text.
    Key(ENG_KEY_BACKSPACE);
    Key(ENG_KEY_BACKSPACE);
    Type("-307");
    Key(ENG_KEY_RETURN);
    EXPECT_EQ(-307, lives);
    EXPECT_EQ(-307, field->TextEditGetNumber());
}

TEST_F(TextEditTest, EditingKeepsATextOfExactlyTheMaximumLength) {
    field->TextEditSetLength(5);
    // The lengths 4 and 5 lie just below and exactly on the maximum of 5, where a terminator
    // counted wrongly would lose the text.
    const struct {
        const char* text;
        const char* buffer;
    } cases[] = {{"abcd", "abcd"}, {"abcde", "abcde"}};
    for (const auto& c : cases) {
        field->TextEditSetText(c.text);
        StartEditing();
        EXPECT_STREQ(c.buffer, field->TextEditGetText()) << c.text;
        Key(ENG_KEY_ESCAPE);
        EXPECT_STREQ(c.buffer, field->GetTextP()) << c.text;
    }
    // A longer text (set through the base) starts an empty edit.
    field->SetText("abcdefgh");
    StartEditing();
    EXPECT_STREQ("", field->TextEditGetText());
}

TEST_F(TextEditTest, SetTextCutsToTheMaximumAndSetLengthCapsAt511) {
    field->TextEditSetLength(4);
    field->TextEditSetText("abcdefg");
    EXPECT_STREQ("abcd", field->GetTextP());
    // Too long a length is logged and lowered to 511, not refused.
    field->TextEditSetLength(600);
    EXPECT_TRUE(log.Contains("Length too long: 600"));
    EXPECT_EQ(511, field->TextEditGetLength());
    field->TextEditSetLength(0);
    // Uses ClickOn directly because StartEditing asserts that editing begins, and with a length of
    // 0 it must not.
    ClickOn(field);
    EXPECT_FALSE(field->TextEditIsTextBeingEdited());
    EXPECT_TRUE(log.Contains("Length not set"));
}

TEST_F(TextEditTest, GetText2NeedsRoomForTheTextAndItsEnd) {
    field->TextEditSetText("Hello");
    // "Hello" needs 6 bytes with its terminator. With 5 the call fails and leaves an empty string;
    // with 0 it may not write at all, so the "x" survives.
    const struct {
        int size;
        char result;
        const char* out;
    } cases[] = {{0, 0, "x"}, {5, 0, ""}, {6, 1, "Hello"}, {64, 1, "Hello"}};
    for (const auto& c : cases) {
        char out[64] = "x";
        EXPECT_EQ(c.result, field->TextEditGetText2(out, c.size)) << c.size;
        EXPECT_STREQ(c.out, out) << c.size;
    }
    EXPECT_EQ(0, field->TextEditGetText2(nullptr, 10));
    field->TextEditSetText(nullptr);
    char out[8] = "x";
    // An empty field answers 0 as well, but still empties the caller's buffer.
    EXPECT_EQ(0, field->TextEditGetText2(out, 8));
    EXPECT_STREQ("", out);
}

TEST_F(TextEditTest, PerKeyReportsAndClearingAtTheStart) {
    field->TextEditCallCallbackForEachKeyPress();
    field->TextEditClearTextWhatEditingStarts();
    field->TextEditSetText("gone");
    StartEditing();
    EXPECT_STREQ("", field->TextEditGetText());
    Type("ab");
    Key(ENG_KEY_BACKSPACE);
    Key(ENG_KEY_LEFT);  // moves only: no report
    // One -1 each for "a", "b" and Backspace.
    EXPECT_EQ((std::vector<int>{-1, -1, -1}), rep.codes);
}

TEST_F(TextEditTest, ReturnWhileEditingDoesNotPressTheDefaultButton) {
    // The button lets the test tell who got the Return: a press would show as a queued message.
    MWinButton* ok = Push(win, "OK", 400, 100);
    win->SetDefaultButton(ok);
    StartEditing();
    Key(ENG_KEY_RETURN);
    EXPECT_FALSE(mwin->IsMessageQueued());
    EXPECT_FALSE(field->TextEditIsTextBeingEdited());
    // Not editing, Return is the default button's; without one, Return on
    // the active field starts editing.
    EXPECT_EQ(1, Key(ENG_KEY_RETURN));
    EXPECT_TRUE(mwin->IsMessageQueued());
    EXPECT_FALSE(field->TextEditIsTextBeingEdited());
    mwin->Tick2();
    win->SetDefaultButton(nullptr);
    EXPECT_EQ(1, Key(ENG_KEY_RETURN));
    EXPECT_TRUE(field->TextEditIsTextBeingEdited());
}

TEST_F(TextEditTest, TabMovesEditingToTheNextField) {
    MWinButton* second =
        win->AddButton("Mail", MWIN_BUTTON_TEXT_EDIT, MWIN_TEXBUT_DEFAULT, nullptr, 100, 200, 200, 24);
    StartEditing();
    Type("Ann");
    Key(ENG_KEY_TAB);
    EXPECT_FALSE(field->TextEditIsTextBeingEdited());
    EXPECT_STREQ("Ann", field->GetTextP());
    EXPECT_TRUE(second->TextEditIsTextBeingEdited());
    // The system cursor follows to the middle of the second field: 100 + 200 / 2 across and 200 +
    // 24 / 2 down.
    const Vector2d to = mwin->GetLastSystemCursorMove();
    EXPECT_FLOAT_EQ(200, to.x);
    EXPECT_FLOAT_EQ(212, to.y);
    // A click elsewhere ends it, and the typed letters stay.
    Type("x");
    Click(600, 10);
    EXPECT_FALSE(second->TextEditIsTextBeingEdited());
    EXPECT_STREQ("x", second->GetTextP());
}

TEST_F(TextEditTest, RemovingTheFieldFromItsEndReportIsSafe) {
    rep.calls = 0;
    // Replaces Reported with a callback that removes the very button whose edit is ending, so the
    // toolkit must not need the button once the callback returns. From then on the test asks only
    // the window and no longer uses field.
    field->SetCallback([](MWin*, MWinButtonCallbackInfo* info, int, int) {
        info->button->GetParent()->RemoveButton(info->button);
    }, 0, 0, 1);
    StartEditing();
    Type("z");
    Key(ENG_KEY_RETURN);
    EXPECT_EQ(0, win->GetNumButtons());
}

}  // namespace
