// The debug log: exact stored lines, the terminal, the ring, the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"
#include "TestProgram.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

namespace {

std::vector<std::string> FileLines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(vtest::ReadFile(path));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

const char* LastStored() {
    DebugMsg* msg = DebugGetMessage(DebugGetNumMessages() - 1);
    return msg ? msg->text : "";
}

struct LineCase {
    const char* name;
    std::function<void()> log;
    DebugMsgCode code;
    const char* stored;   // the line in the ring and the file
    const char* shown;    // the terminal (standard error): warnings and errors only
};

TEST(DebugLog, StoresPrintsAndWritesEachCodeExactly) {
    const LineCase cases[] = {
        {"error", [] { DebugErrorAlt("void EngProgram::DestroyMainWindowAndDevice()", "No window"); },
         DEBUG_MSG_CODE_ERROR, " <ERROR>  ( EngProgram::DestroyMainWindowAndDevice )    No window",
         "error: ( EngProgram::DestroyMainWindowAndDevice )    No window\n"},
        {"error, name kept", [] { DebugError("void F(int)", "e %d", 7); }, DEBUG_MSG_CODE_ERROR,
         " <ERROR>  ( void F(int) )    e 7", "error: ( void F(int) )    e 7\n"},
        {"warning", [] { DebugWarning("Func", "careful"); }, DEBUG_MSG_CODE_WARNING,
         "<WARNING> ( Func )    careful", "warning: ( Func )    careful\n"},
        {"info", [] { DebugInfo("hello %d", 3); }, DEBUG_MSG_CODE_INFO, " :  hello 3", ""},
        {"info alt", [] { DebugInfoAlt("virtual char Program::InitCB(int, char**)", "up"); },
         DEBUG_MSG_CODE_INFO, " :  Program::InitCB > up", ""},
        {"info2", [] { DebugInfo2("pre", "msg"); }, DEBUG_MSG_CODE_INFO, " :  pre:msg", ""},
        {"note", [] { DebugNote(2, "n"); }, DEBUG_MSG_CODE_NOTE, " *  n", ""},
        {"plain", [] { DebugPlainText("plain"); }, DEBUG_MSG_CODE_PLAIN_TEXT, "plain", ""},
        {"printf2", [] { DebugPrintf2(DEBUG_MSG_CODE_WARNING, "F", "m"); }, DEBUG_MSG_CODE_WARNING,
         "<WARNING> ( F )    m", "warning: ( F )    m\n"},
        {"percent signs in an argument", [] { DebugInfo("%s", "100%s %d"); }, DEBUG_MSG_CODE_INFO,
         " :  100%s %d", ""},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        vtest::LogCapture capture;
        testing::internal::CaptureStderr();
        c.log();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.shown);
        ASSERT_EQ(DebugGetNumMessages(), 1);
        EXPECT_STREQ(LastStored(), c.stored);
        EXPECT_EQ(DebugGetMessage(0)->code, c.code);
        EXPECT_EQ(FileLines(capture.FilePath()), std::vector<std::string>{c.stored});
    }
}

TEST(DebugLog, NoteKeepsItsType) {
    vtest::LogCapture capture;
    DebugNoteAlt(2, "void A::B()", "x");
    EXPECT_STREQ(LastStored(), " *  A::B > x");
    EXPECT_EQ(DebugGetMessage(0)->note_type, 2);
    DebugInfo("y");
    EXPECT_EQ(DebugGetMessage(1)->note_type, 0);
}

TEST(DebugLog, ShortFunctionNames) {
    const struct {
        const char* signature;
        const char* expected;
    } cases[] = {
        {"void EngProgram::QuitMainLoop()", "EngProgram::QuitMainLoop"},
        {"EngWindow* EngProgram::CreateMainWindow(const ENG_CHAR*, EngCreateWindowParms*, char*)",
         "EngProgram::CreateMainWindow"},
        {"virtual char Program::InitCB(int, char**)", "Program::InitCB"},
        {"char* Get()", "Get"},
    };
    for (const auto& c : cases) {
        const char* s = DebugGetShortFuncName(c.signature);
        EXPECT_STREQ(s, c.expected);
        if (s != c.signature) free((void*)s);
    }
    // Without a character that ends the name, the signature itself returns.
    const char* plain = "JustAName";
    EXPECT_EQ(DebugGetShortFuncName(plain), plain);
    const char* empty = "";
    EXPECT_EQ(DebugGetShortFuncName(empty), empty);
    EXPECT_EQ(DebugGetShortFuncName(nullptr), nullptr);
}

TEST(DebugLog, LongMessageIsStoredAndShownCut) {
    vtest::LogCapture capture;
    std::string text(600, 'x');
    testing::internal::CaptureStderr();
    DebugError("F", "%s", text.c_str());
    std::string out = testing::internal::GetCapturedStderr();
    // The formatter keeps 511 characters, and the ring's line less.
    std::string cut = "( F )    " + std::string(453, 'x') + " ... (TRUNCATED)";
    EXPECT_EQ(out, "error: " + cut + "\n");
    EXPECT_EQ(std::string(LastStored()), " <ERROR>  " + cut);
}

TEST(DebugLog, EmptyMessageShowsAndStoresNothing) {
    vtest::LogCapture capture;
    testing::internal::CaptureStderr();
    DebugPrintf(DEBUG_MSG_CODE_ERROR, "%s", "");
    DebugInfo("%s", "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(DebugGetNumMessages(), 0);
    EXPECT_FALSE(vtest::ReadFile(capture.FilePath()).size());
}

TEST(DebugLog, RingOverflowRestartsWithThreeLinesAndTheFileKeepsAll) {
    vtest::LogCapture capture;
    testing::internal::CaptureStdout();
    for (int i = 0; i < 200; i++) DebugInfo("m%d", i);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(DebugGetNumMessages(), 3);
    EXPECT_STREQ(DebugGetMessage(1)->text, "(MESSAGE LOG OVERFLOWED)");
    std::vector<std::string> lines = FileLines(capture.FilePath());
    ASSERT_EQ(lines.size(), 203u);
    EXPECT_EQ(lines[0], " :  m0");
    EXPECT_EQ(lines[199], " :  m199");
    EXPECT_EQ(lines[200], " ");
    EXPECT_EQ(lines[201], "(MESSAGE LOG OVERFLOWED)");
    EXPECT_EQ(lines[202], " ");
    DebugInfo("next");
    EXPECT_EQ(DebugGetNumMessages(), 4);
}

TEST(DebugLog, FirstMessageOfARunReplacesTheFileUnlessAppending) {
    vtest::LogCapture capture;
    ASSERT_TRUE(vtest::WriteFile(capture.FilePath(), "old run\n"));
    DebugPlainText("new run");
    DebugPlainText("second");
    EXPECT_EQ(vtest::ReadFile(capture.FilePath()), "new run\nsecond\n");

    cdebug_first_time_file_open = 1;
    DebugAppendToExistingLogFile();
    DebugPlainText("third");
    EXPECT_EQ(vtest::ReadFile(capture.FilePath()), "new run\nsecond\nthird\n");
}

TEST(DebugLog, UnwritableFileKeepsTheMessageInMemoryAndRetries) {
    vtest::LogCapture capture;
    std::string missing_dir = capture.Dir().File("no/such/LogFile.txt");
    DebugSetLogFilename(missing_dir.c_str(), 0);
    DebugInfo("kept");
    EXPECT_STREQ(LastStored(), " :  kept");
    EXPECT_EQ(cdebug_first_time_file_open.load(), 1);
}

TEST(DebugLog, CheckOkLogsOnlyWhenTheConditionFails) {
    vtest::LogCapture capture;
    EXPECT_EQ(DebugCheckOk(true, "F", "never"), 1);
    EXPECT_EQ(DebugGetNumMessages(), 0);
    EXPECT_EQ(DebugCheckOkAlt(false, "void G::H()", "bad %d", 1), 0);
    EXPECT_STREQ(LastStored(), " <ERROR>  ( G::H )    bad 1");
}

TEST(DebugLog, Info2PrefixLimit) {
    vtest::LogCapture capture;
    DebugInfo2(nullptr, "x");
    DebugInfo2(std::string(510, 'p').c_str(), "x");
    EXPECT_EQ(DebugGetNumMessages(), 0);
    DebugInfo2(std::string(300, 'p').c_str(), "x");
    EXPECT_EQ(DebugGetNumMessages(), 1);
}

TEST(DebugLog, PeriodicCallsLogOnlyWhenDue) {
    vtest::LogCapture capture;
    double next = 10.0;
    eng_main_current_time = 9.5;
    EXPECT_EQ(DebugInfoPeriodically(&next, 2.0, "tick"), 0);
    eng_main_current_time = 10.0;
    EXPECT_EQ(DebugInfoPeriodically(&next, 2.0, "tick"), 1);
    EXPECT_DOUBLE_EQ(next, 12.0);
    EXPECT_EQ(DebugNotePeriodically(5, &next, 2.0, "note"), 0);
    EXPECT_EQ(DebugGetNumMessages(), 1);
    eng_main_current_time = 0.0;
}

TEST(DebugLog, FilenameAdministration) {
    vtest::LogCapture capture;
    EXPECT_EQ(DebugSetLogFilename("", 0), 1);
    EXPECT_STREQ(DebugGetLogFilename(), "ErrorLog.txt");

    // The "Filename too long" error goes to ErrorLog.txt in the working folder.
    char old_cwd[4096];
    ASSERT_TRUE(getcwd(old_cwd, sizeof(old_cwd)));
    ASSERT_EQ(chdir(capture.Dir().Path().c_str()), 0);
    EXPECT_EQ(DebugSetLogFilename(std::string(256, 'a').c_str(), 0), 0);
    EXPECT_STREQ(DebugGetLogFilename(), "ErrorLog.txt");
    EXPECT_TRUE(vtest::LogCapture::Contains("Filename too long"));
    ASSERT_EQ(chdir(old_cwd), 0);

    ASSERT_TRUE(vtest::WriteFile(capture.FilePath(), "x"));
    EXPECT_EQ(DebugSetLogFilename(capture.FilePath().c_str(), 1), 1);
    EXPECT_EQ(access(capture.FilePath().c_str(), F_OK), -1);
}

TEST(DebugLog, SetMessageTextWritesTheSlot) {
    vtest::LogCapture capture;
    DebugInfo("a");
    DebugSetMessageText(0, "now %d", 5);
    EXPECT_STREQ(DebugGetMessage(0)->text, "now 5");
    EXPECT_EQ(DebugGetMessage(0)->code, DEBUG_MSG_CODE_PLAIN_TEXT);
    DebugClearLog();
    EXPECT_EQ(DebugGetNumMessages(), 0);
    EXPECT_EQ(DebugGetMessage(0), nullptr);
}

TEST(DebugLog, ExitAndPopupMessagesNeedARunningProgram) {
    vtest::LogCapture capture;
    ASSERT_EQ(eng_main_program, nullptr);
    DebugExitPopup("F", "fatal");
    DebugExitPopupAlt("void F()", "fatal");
    DebugPopup("F", "warn");
    EXPECT_EQ(DebugGetNumMessages(), 0);
    EXPECT_EQ(cdebug_exiting.load(), 0);
}

TEST(DebugLog, MemoryNotes) {
    vtest::LogCapture capture;
    cdebug_memory_base = 0.0f;
    DebugSetCurrentMemoryAsBase("start");
    DebugDisplayMemoryUsage("a", "b");
    DebugDisplayMemoryUsage(nullptr, nullptr);
    VTEST_REQUIRE_SERVICE(DebugGetNumMessages() != 0, "memory use not available");
    ASSERT_EQ(DebugGetNumMessages(), 3);
    EXPECT_EQ(std::string(DebugGetMessage(0)->text).rfind(" :  [ Memory base: ", 0), 0u);
    EXPECT_NE(strstr(DebugGetMessage(0)->text, "] (start)"), nullptr);
    EXPECT_NE(strstr(DebugGetMessage(1)->text, "%)  ] (a - b)"), nullptr);
    EXPECT_NE(strstr(DebugGetMessage(2)->text, "%) ]"), nullptr);
}

using DebugLogProgramTest = vtest::ProgramTest;

// A POPUP message with no graphics device up shows a "Warning" alert and
// lets the program go on.
TEST_F(DebugLogProgramTest, PopupMessageShowsAWarningAlert) {
    vtest::LogCapture capture;
    Create();
    DebugPopup("Loader", "Deck %d missing", 3);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].type, 1);
    EXPECT_EQ(alerts.shown[0].title, "Warning");
    EXPECT_EQ(alerts.shown[0].message, "( Loader )     Deck 3 missing");
    EXPECT_TRUE(vtest::LogCapture::Contains(" <POPUP>  ( Loader )     Deck 3 missing"));
    EXPECT_NE(eng_main_program, nullptr);
    EXPECT_EQ(cdebug_exiting.load(), 0);
    DebugPopup("", "%s", "no name");
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].message, "no name");
}

// Messages from several threads at once all reach the ring and the file: a
// thread writing the file never makes another thread's message disappear.
TEST(DebugLog, ConcurrentThreadsLoseNoMessage) {
    vtest::LogCapture capture;
    const int kThreads = 4;
    const int kEach = 40;
    testing::internal::CaptureStdout();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++)
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; i++) DebugErrorAlt("void W::Run()", "t%d m%d", t, i);
        });
    for (std::thread& t : threads) t.join();
    testing::internal::GetCapturedStdout();
    std::vector<std::string> lines = FileLines(capture.FilePath());
    EXPECT_EQ(lines.size(), (size_t)(kThreads * kEach));
    EXPECT_EQ(DebugGetNumMessages(), kThreads * kEach);
    for (const std::string& line : lines) EXPECT_EQ(line.rfind(" <ERROR>  ( W::Run )    t", 0), 0u) << line;
}

// A kind of message is its text with the numbers and the <...> parts left
// out: the terminal shows each kind once, and when the process ends one line
// for each kind that came again, with the count. The file has every line.
TEST(DebugLogDeathTest, TheTerminalShowsEachKindOnceAndTheRepeatsAtExit) {
    GTEST_FLAG_SET(death_test_style, "fast");
    vtest::LogCapture capture;
    EXPECT_EXIT(
        {
            for (int i = 1; i <= 3; i++) DebugErrorAlt("void S::Load()", "Could not load sound %d", i);
            DebugWarning("Lang", "Token <%s:%d> not found", "A_B", 0);
            DebugInfo("loading %d", 1);
            DebugWarning("Lang", "Token <%s:%d> not found", "C_D", 2);
            DebugErrorAlt("void S::Play()", "Sound called but no buffer present");
            exit(0);
        },
        testing::ExitedWithCode(0),
        "^error: \\( S::Load \\)    Could not load sound 1\n"
        "warning: \\( Lang \\)    Token <A_B:0> not found\n"
        "error: \\( S::Play \\)    Sound called but no buffer present\n"
        "error: \\( S::Load \\)    Could not load sound 1  \\[2 more of this kind: see [^]]*LogFile.txt\\]\n"
        "warning: \\( Lang \\)    Token <A_B:0> not found  \\[1 more of this kind: see [^]]*LogFile.txt\\]\n$");
    EXPECT_EQ(FileLines(capture.FilePath()).size(), 7u);
}

// The fatal roads end the process with -1; nothing logged after the EXIT
// message reaches the file, not even the "Exiting." line of the exit itself.
TEST(DebugLogDeathTest, ExitMessageEndsTheProcessAndSilencesTheLog) {
    // Forked, so that the child writes to this test's log file.
    GTEST_FLAG_SET(death_test_style, "fast");
    vtest::LogCapture capture;
    EXPECT_EXIT(
        {
            DebugPlainText("before");
            DebugPrintf(DEBUG_MSG_CODE_EXIT, "fatal %d", 1);
        },
        testing::ExitedWithCode(255), "");
    EXPECT_EQ(vtest::ReadFile(capture.FilePath()), "before\n <EXIT>   fatal 1\n");
}

TEST(DebugLogDeathTest, FailedAssertionLogsTheReasonAndEndsTheProcess) {
    // Forked, so that the child writes to this test's log file.
    GTEST_FLAG_SET(death_test_style, "fast");
    vtest::LogCapture capture;
    EXPECT_EXIT(DebugAssertAlt(false, "void Deck::Load(int)", "bad deck %d", 4), testing::ExitedWithCode(255),
                "");
    // An assertion, unlike an EXIT message, leaves the log open for the exit's own lines.
    EXPECT_EQ(vtest::ReadFile(capture.FilePath()).rfind(
                  " \nEXITING DUE TO FOLLOWING ERROR:\n \n <ERROR>  ( Deck::Load )    bad deck 4\n", 0),
              0u);
}

}  // namespace
