// Mutexes with a time-out, worker threads and calls with a time-out.
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"
#include "Engine/EngThread.h"
#include "support/LogCapture.h"
#include "FakeFunctionClock.h"

namespace {

// Runs real threads against a mutex that gives up after a number of tries, a worker that goes
// through init, ticks and exit, and a function call with a time limit. Atomics carry state between
// the test and its workers, and WaitUntil polls them against a deadline so that a stuck worker
// fails the test. Mutex errors are read from standard output, the other worker messages from
// LogCapture. The timed calls share the global wait threads and their index, so those tests set
// the index to 0 first.
TEST(EngMutex, SetupTurnsSecondsIntoTries) {
    // One try stands for one millisecond, with fractions dropped: 0.0019 s gives 1 try. Zero and
    // negative times fall back to 1000.
    const struct {
        double seconds;
        EngInt32 tries;
    } cases[] = {{2.5, 2500}, {0.0, 1000}, {-1.0, 1000}, {0.0019, 1}};
    for (const auto& c : cases) {
        EngMutex m;
        EXPECT_EQ(m.Setup(c.seconds), 1);
        EXPECT_EQ(m.GetNumTries(), c.tries) << c.seconds;
    }
    EngMutex m;
    m.Setup(2.0);
    testing::internal::CaptureStdout();
    // A second Setup is refused and the first count stays: 2.0 s remains 2000 tries.
    EXPECT_EQ(m.Setup(5.0), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Already setup."), std::string::npos);
    EXPECT_EQ(m.GetNumTries(), 2000);
}

TEST(EngMutex, LockNeedsSetupUnlessGivenATime) {
    EngMutex m;
    testing::internal::CaptureStdout();
    EXPECT_EQ(m.Lock(), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Mutex not setup."), std::string::npos);
    // A lock given a time sets up the mutex itself, here with 5000 tries.
    EXPECT_EQ(m.Lock(5.0), 1);
    EXPECT_EQ(m.GetNumTries(), 5000);
    EXPECT_EQ(m.Unlock(), 1);
    EXPECT_EQ(m.Lock(1.0), 1);  // the time no longer changes anything
    EXPECT_EQ(m.GetNumTries(), 5000);
    m.Unlock();
}

TEST(EngMutex, LockGivesUpWhileAnotherThreadHoldsIt) {
    EngMutex m;
    m.Setup(0.05);
    // Handshake: 1 means the holder has the lock, 2 lets it go. Without it the lock below could
    // run before the holder's and succeed.
    std::atomic<int> step{0};
    std::thread holder([&] {
        m.Lock();
        step = 1;
        while (step != 2) usleep(1000);
        m.Unlock();
    });
    while (step != 1) usleep(1000);
    testing::internal::CaptureStdout();
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(m.Lock(), 0);
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Could not lock mutex."), std::string::npos);
    // 0.05 s makes 50 tries; the bound sits a little lower to leave room for timing.
    EXPECT_GE(waited, 0.04);
    step = 2;
    holder.join();
    // A failed attempt must leave the mutex usable once the holder has let go.
    EXPECT_EQ(m.Lock(), 1);
    m.Unlock();
}

// The lock waits for the holder in real time even while the program's clock
// is one whose sleeps pass at once (the tests' hand-moved clocks): such a
// sleep moves no other thread's work on.
TEST(EngMutex, LockWaitsForTheHolderInRealTimeWhateverTheProgramsClock) {
    // The clock functions capture nothing, so the counter must be static to be reached from them.
    // It is reset because a static keeps its value when the test is repeated.
    static std::atomic<int> sleeps{0};
    sleeps = 0;
    vtest::UseFakeClock([](void*) { return 100.0; }, [](unsigned, void*) { sleeps++; }, nullptr);
    EngMutex m;
    // Five seconds far exceed the holder's 0.1 s. If the waits passed on the fake clock, all 5000
    // tries would be used up at once and the lock would fail.
    m.Setup(5.0);
    std::atomic<int> step{0};
    std::thread holder([&] {
        m.Lock();
        step = 1;
        // The holder's work takes a while in real time.
        usleep(100000);
        m.Unlock();
    });
    while (step != 1) std::this_thread::yield();
    testing::internal::CaptureStdout();
    EXPECT_EQ(m.Lock(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("Could not lock mutex."), std::string::npos);
    EXPECT_EQ(0, sleeps.load()) << "the program's clock slept";
    m.Unlock();
    holder.join();
    // The fake clock is taken out again so that later tests in this process do not run on it.
    EngMainSetClock(nullptr);
}

// A worker that counts its calls; its tick returns what the test sets.
class CountingThread : public EngThread {
public:
    CountingThread() : EngThread("Counting", 0, 0) {}
    // The worker calls the overrides and uses the members below, so it must end here; by the time
    // the base destructor runs, both are gone.
    ~CountingThread() override { Destroy(0); }
    char InitCB() override {
        inits++;
        return init_result;
    }
    char TickCB() override {
        // Counted before blocking, so a test can tell that a tick is under way while it is held.
        ticks++;
        while (block_tick) usleep(1000);
        return tick_result;
    }
    void ExitCB(char exiting) override {
        // The count rises before the flag is stored, so a test must wait for the worker's end, not
        // just for the count, before reading the flag.
        exits++;
        exit_flag = exiting;
    }
    std::atomic<int> inits{0}, ticks{0}, exits{0};
    // The exit flag starts at -1 to tell "not called" from 0, the worker ended by itself, and 1,
    // it was ended by Destroy.
    std::atomic<char> init_result{1}, tick_result{1}, block_tick{0}, exit_flag{-1};
};

// Polls about once a millisecond and returns false once the time is up. The condition is tested
// before the deadline, so it is checked at least once.
bool WaitUntil(const std::function<bool()>& done, double seconds = 5.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        usleep(1000);
    }
    return true;
}

TEST(EngThread, TickReturningZeroEndsTheWorkerByItself) {
    vtest::LogCapture log;
    CountingThread t;
    t.tick_result = 0;
    ASSERT_EQ(t.Create(nullptr), 1);
    ASSERT_TRUE(WaitUntil([&] { return t.HasExited() != 0; }));
    EXPECT_EQ(t.inits.load(), 1);
    EXPECT_EQ(t.ticks.load(), 1);
    EXPECT_EQ(t.exits.load(), 1);
    EXPECT_EQ(t.exit_flag.load(), 0);
    EXPECT_EQ(t.IsRunning(), 0);
    EXPECT_EQ(t.GetState(), 0);
}

TEST(EngThread, FailedInitSkipsTheTicks) {
    vtest::LogCapture log;
    CountingThread t;
    t.init_result = 0;
    // Create reports only that the worker was started: it returns 1 although the init fails. The
    // exit callback still runs, so it must cope with a failed init.
    ASSERT_EQ(t.Create(nullptr), 1);
    ASSERT_TRUE(WaitUntil([&] { return t.HasExited() != 0; }));
    EXPECT_EQ(t.ticks.load(), 0);
    EXPECT_EQ(t.exits.load(), 1);
}

TEST(EngThread, DestroyWaitsForARunningTick) {
    vtest::LogCapture log;
    CountingThread t;
    t.block_tick = 1;
    ASSERT_EQ(t.Create(nullptr), 1);
    ASSERT_TRUE(WaitUntil([&] { return t.ticks.load() == 1; }));
    // Destroy blocks this thread, so another one has to release the tick.
    std::thread release([&] {
        usleep(100000);
        t.block_tick = 0;
    });
    t.Destroy(0);
    release.join();
    // Read without polling: when Destroy returns, the exit callback has already run.
    EXPECT_EQ(t.exits.load(), 1);
    EXPECT_EQ(t.exit_flag.load(), 1);
    EXPECT_EQ(t.GetState(), 0);
}

TEST(EngThread, CreatingTwiceReplacesTheWorker) {
    vtest::LogCapture log;
    CountingThread t;
    ASSERT_EQ(t.Create(nullptr), 1);
    ASSERT_EQ(t.Create(nullptr), 1);
    EXPECT_TRUE(vtest::LogCapture::Contains("Already Initialsed [2]"));
    // The second Create ends the first worker before it returns, hence no wait here; only the new
    // worker's init has to be waited for.
    EXPECT_EQ(t.exits.load(), 1);
    EXPECT_TRUE(WaitUntil([&] { return t.inits.load() == 2; }));
    EXPECT_EQ(t.IsRunning(), 1);
}

TEST(EngThread, TickSleepBelowAMillisecondMeansNoTicks) {
    vtest::LogCapture log;
    CountingThread t;
    // The time is cut to whole milliseconds and kept in microseconds: 0.0005 s becomes 0, which
    // turns ticking off, and 0.0123 s becomes 12000.
    t.SetThreadTickSleepTime(0.0005);
    EXPECT_EQ(t.GetThreadTickSleep(), 0u);
    ASSERT_EQ(t.Create(nullptr), 1);
    ASSERT_TRUE(WaitUntil([&] { return t.inits.load() == 1; }));
    // Only a fixed wait can show that something does not happen; it starts after the init so that
    // the worker is known to run.
    usleep(50000);
    EXPECT_EQ(t.ticks.load(), 0);
    t.SetThreadTickSleepTime(0.0123);
    EXPECT_EQ(t.GetThreadTickSleep(), 12000u);
}

TEST(EngThread, CallbacksOfThePlainThread) {
    vtest::LogCapture log;
    // Declared before the thread and so destroyed after it: the callbacks never see a dead
    // context.
    struct Context {
        std::atomic<int> ticks{0};
        std::atomic<int> exits{0};
    } context;
    EngThread t("Plain", 0, 0);
    t.SetThreadTickCallback(
        [](void* c) -> char { return ++((Context*)c)->ticks < 3 ? 1 : 0; }, &context);
    t.SetThreadExitCallback([](void* c) { ((Context*)c)->exits++; }, &context);
    ASSERT_EQ(t.Create("Renamed"), 1);
    EXPECT_STREQ(t.GetId(), "Renamed");
    // The exit count is read right after this wait, so the exit callback must have finished before
    // the worker stops counting as running.
    ASSERT_TRUE(WaitUntil([&] { return t.IsRunning() == 0; }));
    EXPECT_EQ(context.ticks.load(), 3);
    EXPECT_EQ(context.exits.load(), 1);
}

// A fatal error on the worker ends only that thread; its end is still
// marked, so the owner's Destroy returns and joins it.
TEST(EngThread, FatalErrorOnTheWorkerStillMarksItsEnd) {
    vtest::LogCapture log;
    EngThread t("Fatal", 0, 0);
    t.SetThreadTickCallback(
        [](void*) -> char {
            // The tick would go on after returning 1, so only the fatal error can end this worker.
            // The log shows the signature shortened to Worker::Tick.
            DebugAssertAlt(false, "char Worker::Tick()", "broken %d", 1);
            return 1;
        },
        nullptr);
    ASSERT_EQ(t.Create(nullptr), 1);
    ASSERT_TRUE(WaitUntil([&] { return t.HasExited() != 0; }));
    t.Destroy(0);
    EXPECT_EQ(t.GetState(), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("( Worker::Tick )    broken 1"));
}

TEST(EngThread, WaitForMutexBelongsToTheThreadThatTookIt) {
    vtest::LogCapture log;
    CountingThread t;
    testing::internal::CaptureStdout();
    EXPECT_EQ(t.WaitForMutex(), 0);  // not set up
    ASSERT_EQ(t.Create(nullptr), 1);
    ASSERT_EQ(t.WaitForMutex(), 1);
    EXPECT_EQ(t.HasMutex(), 1);
    // Taking the mutex twice on one thread is refused at once and does not deadlock.
    EXPECT_EQ(t.WaitForMutex(), 0);
    t.DoneWithMutex();
    EXPECT_EQ(t.HasMutex(), 0);
    t.DoneWithMutex();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Error: EngThread::WaitForMutex - Thread not setup"), std::string::npos);
    EXPECT_NE(out.find("Error: EngThread::WaitForMutex - Already have mutex"), std::string::npos);
    EXPECT_NE(out.find("Don't have mutex"), std::string::npos);
}

// Many workers are started and ended at once, some ending by themselves,
// some while ticking; none may hang, leak or be left running.
TEST(EngThread, LifeCycleStress) {
    vtest::LogCapture log;
    const int kOwners = 4;
    const int kRounds = 40;
    std::vector<std::thread> owners;
    std::atomic<int> failures{0};
    for (int o = 0; o < kOwners; o++) {
        owners.emplace_back([o, &failures] {
            CountingThread t;
            t.SetThreadTickSleepTime(0.001);
            for (int r = 0; r < kRounds; r++) {
                // Every third round the worker ends by itself, shifted per owner: owner 1 does so
                // in rounds 2, 5, 8 and so on.
                t.tick_result = (r + o) % 3 == 0 ? 0 : 1;
                if (!t.Create(nullptr)) failures++;
                // Even rounds destroy at once, odd ones after 0 to 2 ms (round 3 waits 1.5 ms), so
                // Destroy meets workers at different stages.
                if (r % 2) usleep(500 * (r % 5));
                t.Destroy(0);
                if (t.GetState() != 0) failures++;
            }
            // Each round must give exactly one init and one exit, even when Destroy follows Create
            // immediately.
            if (t.inits.load() != kRounds || t.exits.load() != kRounds) failures++;
        });
    }
    for (std::thread& t : owners) t.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST(EngThreadCallFunctionWithTimeout, QuickFunctionReturnsOne) {
    vtest::LogCapture log;
    std::atomic<int> calls{0};
    // Index 0 selects et_wait_thread_a, which the checks below look at.
    et_wait_thread_num = 0;
    EXPECT_EQ(EngThreadCallFunctionWithTimeout([](void* c) { ++*(std::atomic<int>*)c; }, &calls, 2.0, "Quick", 1),
              1);
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(et_wait_thread_a.GetRunMark(), 3);
    EXPECT_EQ(et_wait_thread_a.GetState(), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("ETCFWT Quick> Thread finished ok."));
}

TEST(EngThreadCallFunctionWithTimeout, SlowFunctionTimesOutAndTheNextCallMovesOn) {
    vtest::LogCapture log;
    // Static, because the function captures nothing and goes on reading this after the timed call
    // has returned.
    static std::atomic<char> release{0};
    et_wait_thread_num = 0;
    auto slow = [](void*) {
        while (!release) usleep(1000);
    };
    EXPECT_EQ(EngThreadCallFunctionWithTimeout(slow, nullptr, 0.1, "Slow", 1), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("ETCFWT Slow> Timeout => Leaving thread running and returning."));
    // The timed-out function still occupies the first thread, so the index moves on and the next
    // call uses et_wait_thread_b.
    EXPECT_EQ(et_wait_thread_num, 1);
    EXPECT_EQ(EngThreadCallFunctionWithTimeout([](void*) {}, nullptr, 2.0, nullptr, 0), 1);
    EXPECT_EQ(et_wait_thread_b.GetRunMark(), 3);
    release = 1;
    // Waits until the released function has finished, so that Destroy can end the first thread and
    // leave it free for other tests.
    ASSERT_TRUE(WaitUntil([] { return et_wait_thread_a.GetRunMark() == 3; }));
    et_wait_thread_a.Destroy(0);
}

// A function that timed out, and a worker whose tick never returns, do not
// hold up the end of the process: the exit waits for each a short while,
// logs it and the process ends with its status.
TEST(EngThreadDeathTest, ExitEndsDespiteWorkersThatNeverReturn) {
    // This style runs the test binary anew for the child process, which therefore starts without
    // threads left by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto forever = [](void*) {
                // pause returns after a handled signal; the loop keeps the worker stuck
                // regardless.
                for (;;) pause();
            };
            // Constructed before the first worker starts, like the program's
            // own thread objects: the exit's mark is registered at that first
            // start and so runs before this object's destructor.
            static EngThread ticking("Ticking", 0, 0);
            EngThreadCallFunctionWithTimeout(forever, nullptr, 0.02, "Stuck", 0);
            ticking.SetThreadTickCallback(
                [](void*) -> char {
                    for (;;) pause();
                    return 1;
                },
                nullptr);
            ticking.Create(nullptr);
            exit(3);
        },
        testing::ExitedWithCode(3), "");
}

}  // namespace
