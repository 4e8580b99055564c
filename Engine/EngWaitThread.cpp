// EngWaitThread runs one function once; four of them serve
// EngThreadCallFunctionWithTimeout.
#include <unistd.h>

#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"
#include "Engine/EngThread.h"

// Runs a single function on a worker thread and lets a caller stop waiting for it after a time
// limit. EngThreadCallFunctionWithTimeout picks one of four static wait threads, hands it the
// function, starts it and polls for its end. run_mark_ records how far the function got, and the
// inherited exited flag tells whether the worker is gone. A call that times out leaves its thread
// busy, so later calls use another until that one ends.
EngWaitThread::EngWaitThread(void (*fn)(void*), void* arg, const char* id, char debug_level, char flag)
    : EngThread(id, debug_level, flag), function_(fn), argument_(arg), run_mark_(0) {}

// The worker must be gone before this object's part of it is.
EngWaitThread::~EngWaitThread() { Destroy(0); }

char EngWaitThread::InitCB() { return 1; }

// Returns 0 so that the worker exits after this one tick. A function that ends the thread itself
// never gets to mark 2, which is how the caller tells a cut-off run from a finished one.
char EngWaitThread::TickCB() {
    run_mark_ = 1;
    if (function_) function_(argument_);
    run_mark_ = 2;
    return 0;
}

void EngWaitThread::ExitCB(char exiting) {
    (void)exiting;
    run_mark_ = 3;
}

EngWaitThread et_wait_thread_a(nullptr, nullptr, "EngWaitThreadA", 0, 1);
EngWaitThread et_wait_thread_b(nullptr, nullptr, "EngWaitThreadB", 0, 1);
EngWaitThread et_wait_thread_c(nullptr, nullptr, "EngWaitThreadC", 0, 1);
EngWaitThread et_wait_thread_d(nullptr, nullptr, "EngWaitThreadD", 0, 1);
int et_wait_thread_num = 0;

static EngWaitThread* const kWaitThreads[4] = {&et_wait_thread_a, &et_wait_thread_b, &et_wait_thread_c,
                                               &et_wait_thread_d};

// Keeps calls from overlapping: a second caller waits up to 2 seconds.
static std::atomic<char> etcfwt_in_call{0};

namespace {
class EngWaitThreadCallMark {
public:
    bool Take() {
        // Makes 21 tries with 20 pauses of 0.1 s between them, which gives the 2 seconds.
        for (int i = 0; i <= 20; i++) {
            char expected = 0;
            if (etcfwt_in_call.compare_exchange_strong(expected, 1)) return taken_ = true;
            if (i < 20) EngMiscCallPlatformSleepFunc(0.1);
        }
        return false;
    }
    ~EngWaitThreadCallMark() {
        // A caller that failed to take the mark must not clear it, since it belongs to the call
        // still running.
        if (taken_) etcfwt_in_call = 0;
    }

private:
    bool taken_ = false;
};
}  // namespace

// A wait thread is free when its function never ran or its worker has ended
// (also when a fatal error cut the function short).
static bool EngWaitThreadIsFree(EngWaitThread* thread, char mark) {
    return mark == 0 || mark == 3 || thread->HasExited();
}

static int EngWaitThreadChoose(const char* caller) {
    char marks[4];
    for (int i = 0; i < 4; i++) marks[i] = kWaitThreads[i]->GetRunMark();
    // The index can be 4 after a timeout on the last thread, and the search then starts at 0. From
    // 2 the order is 2, 3, 0, 1.
    int first = (et_wait_thread_num >= 0 && et_wait_thread_num <= 3) ? et_wait_thread_num : 0;
    for (int k = 0; k < 4; k++) {
        int i = (first + k) % 4;
        if (EngWaitThreadIsFree(kWaitThreads[i], marks[i])) return i;
    }
    DebugErrorAlt(caller, "All Threads are still running");
    return -1;
}

// Returns 1 only if fn returned in time. After a timeout fn goes on running, so arg must stay
// valid beyond this call.
char EngThreadCallFunctionWithTimeout(void (*fn)(void*), void* arg, double timeout, const char* id, char debug) {
    EngWaitThreadCallMark call_mark;
    if (!call_mark.Take()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Already being called");
        return 0;
    }
    double deadline = EngMainUpdateCurrentTime() + timeout;
    char thread_debug = debug > 1 ? (char)(debug - 1) : 0;

    int chosen = EngWaitThreadChoose(__PRETTY_FUNCTION__);
    if (chosen < 0) return 0;
    et_wait_thread_num = chosen;
    EngWaitThread* thread = kWaitThreads[chosen];
    // Reached when an earlier call timed out and its function ended later: that worker has
    // finished but was not joined yet.
    if (thread->GetState() > 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Thread already created. Destoying it...");
        thread->Destroy(0);
    }
    thread->SetFunction(fn, arg);
    thread->SetDebugLevel(thread_debug);
    // The function and the mark must be set before Create, because the new worker reads the one
    // and writes the other.
    thread->SetRunMark(0);
    if (!thread->Create(id)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create thread");
        return 0;
    }
    while (EngMainGetCurrentTimeWithoutUpdatingGlobalCurrentTime() < deadline && !thread->HasExited())
        EngMiscCallPlatformSleepFunc(0.025);

    // Asked again after the loop, so a worker that ended right at the deadline still counts as
    // finished.
    if (thread->HasExited()) {
        // A function cut short by a fatal error never returned: no success.
        char returned = thread->GetRunMark() >= 2;
        if (debug && returned) DebugInfo("ETCFWT %s> Thread finished ok.", thread->GetId());
        thread->Destroy(0);
        return returned ? 1 : 0;
    }
    if (debug) DebugInfo("ETCFWT %s> Timeout => Leaving thread running and returning.", thread->GetId());
    // Makes the next search begin after the thread that is still busy.
    et_wait_thread_num++;
    return 0;
}
