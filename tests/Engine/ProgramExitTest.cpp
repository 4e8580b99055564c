// The roads by which the program ends, without a window: quitting, forced
// and fatal exits on the main thread and on a worker thread, and main()'s
// start-up failures.
#include <pthread.h>

#include <cstdlib>
#include <cstring>

#include "Engine/EngDebug.h"
#include "ResourcesFolder.h"
#include "TestProgram.h"

namespace vtest {
namespace {

// Finds the text anywhere within any message logged so far. In a test that loops, a match may
// therefore come from an earlier round.
bool LogHas(const char* text) {
    for (int i = 0; i < DebugGetNumMessages(); i++)
        if (strstr(DebugGetMessage(i)->text, text)) return true;
    return false;
}

using ExitTest = ProgramTest;

TEST_F(ExitTest, QuitEndsTheLoopAfterItsPassAndExitCallsExitCBOnce) {
    FakeClock clock;
    clock.Install();
    TestProgram* p = Create();
    p->on_tick = [](TestProgram& self) {
        // The request does not break off the pass it is made in; the loop just starts no further
        // one, so the count stays at 3.
        if (self.ticks == 3) self.QuitMainLoop();
    };
    p->RunMainLoop();
    EXPECT_EQ(3, p->ticks);
    EXPECT_EQ(p, eng_main_program);  // nothing is torn down before main's exit
    EXPECT_EQ(0, p->Count("ExitCB"));

    // Exit runs ExitCB and clears eng_main_program but leaves the object alive, which is why p can
    // still be asked for its count. The object itself goes in ExitAndDeleteMainProgram, which must
    // not run ExitCB again.
    p->Exit(0);
    p->Exit(0);
    EXPECT_EQ(1, p->Count("ExitCB"));
    EXPECT_EQ(nullptr, eng_main_program);
    TestMainApplication()->ExitAndDeleteMainProgram(1);
    EXPECT_EQ(1, Startup().deleted);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(ExitTest, ForceExitNowShowsItsTextsAndSkipsExitCB) {
    TestProgram* p = Create();
    // Counted in a local and not in the program object, because that object has been deleted by
    // the time the count is checked.
    int exit_calls = 0;
    p->on_exit = [&](TestProgram&) { exit_calls++; };
    p->ForceExitNow("Title", "Message");
    EXPECT_EQ(nullptr, eng_main_program);
    ASSERT_EQ(1u, alerts.shown.size());
    // Stored as an error, shown by the type-0 call as a plain alert.
    EXPECT_EQ(0, alerts.shown[0].type);
    EXPECT_EQ("Title", alerts.shown[0].title);
    EXPECT_EQ("Message", alerts.shown[0].message);

    TestMainApplication()->ExitAndDeleteMainProgram(1);
    EXPECT_EQ(0, exit_calls);
    EXPECT_EQ(1, Startup().deleted);
}

TEST_F(ExitTest, PopupAfterExitIsShownUnlessAnAfterExitCallbackIsSet) {
    // Static because the after-exit callback is a lambda without captures and could not reach an
    // ordinary local.
    static int after_exit_calls;
    for (bool with_callback : {false, true}) {
        after_exit_calls = 0;
        alerts.shown.clear();
        TestProgram* p = Create();
        int exit_calls = 0;
        p->on_exit = [&](TestProgram&) { exit_calls++; };
        // Asking before any texts are stored only logs a complaint. The request still holds, and
        // the texts stored afterwards are the ones shown after the exit.
        p->ShowPopupAfterExiting();
        EXPECT_TRUE(LogHas("Popup texts are not set."));
        EngMiscSetPopupMessageTexts(ENG_POPUP_WARNING, "Later", "After the exit");
        if (with_callback) p->SetAfterExitCB([] { after_exit_calls++; });
        TestMainApplication()->ExitAndDeleteMainProgram(1);
        EXPECT_EQ(1, exit_calls) << with_callback;
        EXPECT_EQ(with_callback ? 1 : 0, after_exit_calls);
        // The after-exit callback takes the place of the popup: with it there is no alert, without
        // it exactly one.
        ASSERT_EQ(with_callback ? 0u : 1u, alerts.shown.size());
        if (!with_callback) {
            EXPECT_EQ("After the exit", alerts.shown[0].message);
        }
    }
}

TEST_F(ExitTest, FatalErrorOnTheMainThreadEndsTheProcessWithItsPopup) {
    // In this style the child process runs the test program anew up to the death test instead of
    // carrying on from a fork, which matters when threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The parent cannot look into the child's recorder, so the alert is matched as a line in the
    // child's error output. The fatal status of -1 reaches the parent as 255, because only the low
    // eight bits of an exit status are passed on.
    EXPECT_EXIT(
        {
            Create();
            DebugExitPopupAlt(__PRETTY_FUNCTION__, "Card table %d lost", 7);
        },
        ::testing::ExitedWithCode(255), "ALERT 0 <INTERNAL PROGRAM ERROR> <.*Card table 7 lost>");
    EXPECT_EXIT(
        {
            Create();
            DebugAssertAlt(false, __PRETTY_FUNCTION__, "No game_p.");
        },
        ::testing::ExitedWithCode(255), "ALERT 0 <INTERNAL PROGRAM ERROR> <Reason:\n\n.*No game_p.>");
}

TEST_F(ExitTest, ResourcesFolderThatCannotBeEnteredIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The folder is never created, so entering it fails during Create. The child repeats this line
    // as well, since it runs the test from its beginning.
    vtest::UseResourcesFolder((resources.Path() + "/missing").c_str());
    EXPECT_EXIT(Create(), ::testing::ExitedWithCode(255),
                "ALERT 0 <Error> <Fatal Internal Error 0x01 \\[chdir\\] - MAC>");
}

// The thread function returns a non-null value so that the join can tell the two endings apart:
// null means the thread ended inside the exit call, 1 that the call came back.
void* FailInWorker(void*) {
    DebugExitPopupAlt(__PRETTY_FUNCTION__, "Worker failed");
    return reinterpret_cast<void*>(1);  // not reached: the thread ends inside
}

// The fatal status stays with the process to its end: the test runs in a
// process of its own.
TEST_F(ExitTest, FatalErrorOnAWorkerOnlyFlagsTheExitForTheMainThread) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The checks run in the child, where a failure would not count for the parent. The child
    // therefore turns its own result into the exit status, 0 or 1, and the parent expects 0. It
    // leaves through _Exit, which runs no exit handlers or static destructors and so cannot alter
    // that status.
    EXPECT_EXIT(
        {
            FakeClock clock;
            clock.Install();
            TestProgram* p = Create();
            pthread_t worker;
            ASSERT_EQ(0, pthread_create(&worker, nullptr, FailInWorker, nullptr));
            void* result = nullptr;
            ASSERT_EQ(0, pthread_join(worker, &result));
            EXPECT_EQ(nullptr, result);  // the worker ended in the exit call

            // Nothing was torn down on the worker; the loop ends after one pass.
            EXPECT_EQ(p, eng_main_program);
            EXPECT_TRUE(p->IsExiting());
            EXPECT_TRUE(alerts.shown.empty());
            p->RunMainLoop();
            EXPECT_EQ(0, p->ticks);

            TestMainApplication()->ExitAndDeleteMainProgram(1);
            EXPECT_EQ(1, Startup().deleted);
            ASSERT_EQ(1u, alerts.shown.size());
            EXPECT_EQ("INTERNAL PROGRAM ERROR", alerts.shown[0].title);
            EXPECT_NE(std::string::npos, alerts.shown[0].message.find("Worker failed"));
            EXPECT_EQ(-1, EngMainGetFatalExitStatus());
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ExitTest, MainRefusesASecondProgramObject) {
    Create();
    // The refusal comes before a second object is made: the count of created programs stays at 1.
    EXPECT_EQ(-1, EngMainRun(0, nullptr, TestMainApplication()));
    EXPECT_TRUE(LogHas("eng_main_program already exists."));
    EXPECT_EQ(1, Startup().created);
}

TEST_F(ExitTest, MainEndsQuietlyWhenInitStops) {
    // An init result of -1 means stop without an error: main returns 0 and shows nothing. A result
    // of 0, used in the next test, is a failure and makes main return -1.
    Startup().init_result = -1;
    EXPECT_EQ(0, EngMainRun(0, nullptr, TestMainApplication()));
    EXPECT_EQ(1, Startup().deleted);
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(0, alerts.asked);
}

TEST_F(ExitTest, FailedInitOffersTheLogFile) {
    struct Case {
        bool log_writable;
        char answer;
    };
    for (const Case c : {Case{true, 1}, Case{true, 0}, Case{false, 0}}) {
        // A fresh recorder for each case. It has to be installed again, as the assignment replaces
        // the one in use.
        alerts = FakeAlerts();
        alerts.Install();
        alerts.answer_ok = c.answer;
        // The second path lies in a folder that this test does not create, so no log file can be
        // written there and main has none to offer.
        const std::string log = c.log_writable ? resources.File("LogFile.txt") : resources.File("none/LogFile.txt");
        DebugSetLogFilename(log.c_str(), 1);
        Startup().init_result = 0;
        EXPECT_EQ(-1, EngMainRun(0, nullptr, TestMainApplication()));
        EXPECT_TRUE(LogHas("Init Failed"));
        // The counters run on over all three cases, so they are compared with each other and not
        // with 1.
        EXPECT_EQ(Startup().created, Startup().deleted);
        if (c.log_writable) {
            EXPECT_EQ(1, alerts.asked);
            ASSERT_EQ(1u, alerts.shown.size());
            EXPECT_EQ("Error Running Program", alerts.shown[0].title);
            EXPECT_EQ("The program had to terminate prematurely.\n\nDo you wish to see the log file ?",
                      alerts.shown[0].message);
            // The log file is opened only when the question was answered with OK; a refusal leaves
            // the list empty.
            EXPECT_EQ(c.answer ? std::vector<std::string>{log} : std::vector<std::string>{}, alerts.opened);
        } else {
            EXPECT_EQ(0, alerts.asked);
            ASSERT_EQ(1u, alerts.shown.size());
            EXPECT_EQ("The program had to terminate prematurely. No error logs were generated.",
                      alerts.shown[0].message);
        }
    }
}

}  // namespace
}  // namespace vtest
