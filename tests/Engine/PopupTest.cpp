// Storing and showing popups (the native alert is replaced by a recorder).
#include <string>

#include "Engine/EngDebug.h"
#include "TestProgram.h"

namespace vtest {
namespace {

using PopupTest = ProgramTest;

// The row with a stored text is stored as an error but shown with type 0, since the type passed to
// the call is the one used. The long strings are locals outside the table, which keeps the c_str
// pointers in it valid throughout the loop.
TEST_F(PopupTest, ShowsTheKindAndTheTextsItIsGiven) {
    const std::string long_title(70, 'T');
    const std::string long_message(200, 'M');
    struct Case {
        char stored_type;  // 0: nothing stored first
        char type;
        const char* title;
        const char* message;
        ShownAlert expected;
    };
    const Case cases[] = {
        {0, ENG_POPUP_NOTE, "Note", "A note", {ENG_POPUP_NOTE, "Note", "A note"}},
        {0, ENG_POPUP_WARNING, "Warning", "Careful", {ENG_POPUP_WARNING, "Warning", "Careful"}},
        // A type-0 call shows what is stored, as a plain alert.
        {ENG_POPUP_ERROR, 0, nullptr, nullptr, {0, "Stored", "Stored text"}},
        // Texts are cut to 63 and 127 characters.
        {0, ENG_POPUP_ERROR, long_title.c_str(), long_message.c_str(),
         {ENG_POPUP_ERROR, std::string(63, 'T'), std::string(127, 'M')}},
    };
    for (const Case& c : cases) {
        // The recorder collects over the whole test, so it is emptied to let every case count just
        // its own alert.
        alerts.shown.clear();
        if (c.stored_type) EngMiscSetPopupMessageTexts(c.stored_type, "Stored", "Stored text");
        EngMiscShowPopupMessage(c.type, c.title, c.message);
        ASSERT_EQ(1u, alerts.shown.size());
        EXPECT_EQ(c.expected.type, alerts.shown[0].type);
        EXPECT_EQ(c.expected.title, alerts.shown[0].title);
        EXPECT_EQ(c.expected.message, alerts.shown[0].message);
        EXPECT_FALSE(EngMiscArePopupMessageTextsSet());  // showing clears the stored kind
    }
}

TEST_F(PopupTest, StoredTextsAreCutAndKept) {
    EXPECT_FALSE(EngMiscArePopupMessageTextsSet());
    // Both strings are temporaries that are gone when this statement ends, so the later call can
    // show the right texts only if they were copied here.
    EngMiscSetPopupMessageTexts(ENG_POPUP_WARNING, std::string(70, 'a').c_str(), std::string(200, 'b').c_str());
    EXPECT_TRUE(EngMiscArePopupMessageTextsSet());
    EngMiscShowPopupMessage(0, nullptr, nullptr);
    ASSERT_EQ(1u, alerts.shown.size());
    EXPECT_EQ(std::string(63, 'a'), alerts.shown[0].title);
    EXPECT_EQ(std::string(127, 'b'), alerts.shown[0].message);
}

TEST_F(PopupTest, NativeAlertWithoutMessageShowsNothing) {
    // Messages are numbered from 0, so the count taken before the call is the index of the message
    // that the call adds.
    const int before = DebugGetNumMessages();
    // Calls the native function directly, where the missing message must end in exactly one log
    // line.
    EngMiscShowPopupMessage_LNX(ENG_POPUP_WARNING, "Title", nullptr);
    ASSERT_EQ(before + 1, DebugGetNumMessages());
    EXPECT_NE(nullptr, strstr(DebugGetMessage(before)->text, "Message not set"));
}

}  // namespace
}  // namespace vtest
