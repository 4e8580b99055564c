// EngThread: one POSIX worker thread running an init step, ticks at a fixed
// pause and an exit step, with a flag protocol under the thread's mutex.
//
// The worker's end is always marked, even when it is cut short (a fatal
// error ends only that thread through pthread_exit), and the owner joins the
// finished thread in Destroy.
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "Engine/EngDebug.h"
#include "Engine/EngString.h"
#include "Engine/EngThread.h"

// Runs one worker thread per object and steers it from the owner's side through atomic flags.
// Create starts the thread, then raises init_pending_ and moves state_ from 1 to 2; the worker's
// loop answers by running InitCB once and then TickCB with a pause between ticks. An exit starts
// either from Destroy or from a callback that returns 0, and both go through exit_requested_ to
// ExitCB and end in exited_. The worker passes over its flags and ticks while has_mutex_ is set,
// so an owner that holds the mutex also holds the loop back. Destroy waits for exited_ and joins
// before it resets the fields.
static const double kMutexWaitStep = 0.1;       // WaitForMutex: pause between tries
static const double kMutexFreeWaitStep = 0.01;  // worker: pause while the owner holds the mutex
static const useconds_t kDestroyPollUs = 10000;
static const useconds_t kIdlePassUs = 1000;     // a pass that neither ticks nor sleeps yields this long

// Once the process has begun to exit, an owner waits for its worker's end
// only this long: a worker stuck in a tick (or a function called with a time
// limit that never returned) is then left to the end of the process instead
// of holding the exit up for ever.
static const double kExitWaitMaxTime = 2.0;
// Raised by the exit handler and read by WaitForWorkerEnd; while it is 0, the wait for a worker
// has no time limit.
static std::atomic<char> eng_thread_process_exiting{0};
static std::once_flag eng_thread_exit_mark_once;

static void EngThreadMarkProcessExiting() { eng_thread_process_exiting = 1; }

// Registered at the first Create, so that it runs before the destructors of
// every thread object built before it (static objects included).
static void EngThreadWatchProcessExit() {
    std::call_once(eng_thread_exit_mark_once, [] { atexit(EngThreadMarkProcessExiting); });
}

// Seconds of the monotonic clock; used for the worker's trace interval.
static double EngThreadNow() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}

EngThread::EngThread(const char* id, char debug_level, char flag)
    : debug_level_(debug_level), flag_(flag), tick_sleep_us_(1000), tick_cb_(nullptr), tick_context_(nullptr),
      exit_cb_(nullptr), exit_context_(nullptr), wait_for_mutex_free_max_time_(30.0),
      wait_for_mutex_max_time_(30.0), next_loop_report_time_(0.0), state_(0), has_mutex_(0), mutex_holder_(0),
      init_pending_(0), exit_requested_(0), exited_(0), exiting_(0), thread_(), have_thread_(0), created_(0),
      mutex_ready_(0) {
    EngSafeStrcpy(id_, id, sizeof(id_));
    ResetVars();
    if (debug_level_ == 2) DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Constructed.%s", id_, "");
}

// Subclass parts are already gone when this runs, so a worker still alive here would reach only
// the base callbacks. A subclass that overrides them has to call Destroy in its own destructor.
EngThread::~EngThread() {
    Destroy(0);
    if (debug_level_ > 1) DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Destructed.%s", id_, "");
}

char EngThread::InitCB() { return 1; }

// Returning 0 ends the worker; without a callback the result is 1, so the loop goes on.
char EngThread::TickCB() { return tick_cb_ ? tick_cb_(tick_context_) : 1; }

void EngThread::ExitCB(char exiting) {
    (void)exiting;
    if (exit_cb_) exit_cb_(exit_context_);
}

// The two fields are stored one after the other without the mutex, so set them before Create,
// while no worker can read a new function with an old context.
void EngThread::SetThreadTickCallback(char (*fn)(void*), void* context) {
    tick_cb_ = fn;
    tick_context_ = context;
}

void EngThread::SetThreadExitCallback(void (*fn)(void*), void* context) {
    exit_cb_ = fn;
    exit_context_ = context;
}

// Cuts the time down to whole milliseconds: 0.0255 s gives 25, stored as 25000 microseconds.
// Anything below 1 ms becomes 0, and DoThreadMain then runs no ticks at all, only short idle
// passes.
void EngThread::SetThreadTickSleepTime(double seconds) {
    if (seconds < 0.0) seconds = 0.0;
    tick_sleep_us_ = (EngUInt32)(seconds * 1000.0) * 1000u;
}

void EngThread::SetWaitForMutexFreeMaxTime(double seconds) {
    wait_for_mutex_free_max_time_ = seconds < 0.0 ? 0.0 : seconds;
}

void EngThread::SetWaitForMutexMaxTime(double seconds) { wait_for_mutex_max_time_ = seconds < 0.0 ? 0.0 : seconds; }

// Takes no lock and forgets the thread handle, so it may run only when no worker is left.
// mutex_ready_ is not touched; Create and Destroy keep it in step with the mutex.
void EngThread::ResetVars() {
    state_ = 0;
    has_mutex_ = 0;
    mutex_holder_ = 0;
    init_pending_ = 0;
    exit_requested_ = 0;
    exited_ = 0;
    exiting_ = 0;
    created_ = 0;
    have_thread_ = 0;
    thread_ = pthread_t();
    next_loop_report_time_ = 0.0;
    if (debug_level_ > 1) DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Vars reset.%s", id_, "");
}

// Returns 1 once the worker is started, which does not mean that InitCB has run or succeeded. A
// null id keeps the present name, and an object still in use is destroyed first and then started
// afresh.
char EngThread::Create(const char* id) {
    if (debug_level_ > 0) DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Create thread: Starting...%s", id_, "");
    if (id) EngSafeStrcpy(id_, id, sizeof(id_));
    if (!id_[0]) DebugErrorAlt(__PRETTY_FUNCTION__, "No id set.");
    if (state_ != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Already Initialsed [%d]", (int)state_);
        Destroy(0);
    }
    if (has_mutex_) DebugErrorAlt(__PRETTY_FUNCTION__, "Already have mutex");
    if (have_thread_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not exited correctly");
        pthread_detach(thread_);
        have_thread_ = 0;
        if (mutex_ready_) pthread_mutex_destroy(&mutex_);
        mutex_ready_ = 0;
    }
    if (debug_level_ > 1) DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Create thread: Part 1%s", id_, "");
    EngThreadWatchProcessExit();
    if (pthread_mutex_init(&mutex_, nullptr) != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "pthread_mutex_init() failed");
        return 0;
    }
    mutex_ready_ = 1;
    // Must be set before the thread starts: ProcessThread turns away any state but 1 or 2, and
    // WaitForMutex refuses state 0. In state 1 the worker only idles until init_pending_ is
    // raised.
    state_ = 1;
    if (debug_level_ > 1) DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Create thread: Part 2%s", id_, "");
    if (pthread_create(&thread_, nullptr, ProcessThread, this) != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "pthread_create() failed");
        pthread_mutex_destroy(&mutex_);
        mutex_ready_ = 0;
        state_ = 0;
        return 0;
    }
    have_thread_ = 1;
    created_ = 1;
    if (debug_level_ > 1) DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Create thread: Part 3%s", id_, "");
    char locked = WaitForMutex();
    exited_ = 0;
    // From here the worker may run InitCB, even before Create returns. Ticks still wait for state
    // 2 below.
    init_pending_ = 1;
    if (locked) DoneWithMutex();
    state_ = 2;
    if (debug_level_ > 1) DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Created.%s", id_, "");
    if (debug_level_ > 0) DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Create thread: Done.%s", id_, "");
    return 1;
}

// Asks the worker to end, waits for it, then joins it and frees the mutex. Without a live thread
// it only resets the fields, so a second call does no harm.
void EngThread::Destroy(char why) {
    if (state_ != 0 && !exiting_ && have_thread_) {
        if (debug_level_ > 0)
            DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Destroy [ w:%d, i:%d, e:%d ] : Starting...%s", id_,
                              (int)why, (int)state_, (int)exiting_, "");
        // A mutex still held by the caller would keep the worker in WorkerWaitForMutexFree, away
        // from the exit request, and would make the WaitForMutex below refuse.
        if (has_mutex_ && pthread_equal(mutex_holder_, pthread_self())) DoneWithMutex();
        char locked = WaitForMutex();
        exit_requested_ = 1;
        // Stays 1 until ResetVars, whereas the worker clears exit_requested_ when it takes up the
        // request. It stops a nested Destroy from starting over and tells ExitCB that the owner
        // asked for the end.
        exiting_ = 1;
        if (locked) DoneWithMutex();
        char ended = 1;
        if (state_ > 0) {
            ended = WaitForWorkerEnd();
        } else {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Not waiting as thread is not initialised [%d]", (int)state_);
        }
        if (!ended) {
            // The process is exiting: the worker is left running, with its
            // mutex, until the process ends.
            DebugErrorAlt(__PRETTY_FUNCTION__, "Thread %s> Did not end within %.1f s of the exit: left running", id_,
                          kExitWaitMaxTime);
            pthread_detach(thread_);
            have_thread_ = 0;
            created_ = 0;
            mutex_ready_ = 0;
            state_ = 0;
            return;
        }
        // WaitForWorkerEnd can return while the worker is still on its way out, where
        // EngThreadEndMark sets exited_ once more. Joining first makes sure that this write is
        // over before the mutex is destroyed and ResetVars clears the flag.
        if (!pthread_equal(thread_, pthread_self())) pthread_join(thread_, nullptr);
        else pthread_detach(thread_);
        have_thread_ = 0;
        created_ = 0;
        pthread_mutex_destroy(&mutex_);
        mutex_ready_ = 0;
        if (debug_level_ > 0) DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Destroy: Done.%s", id_, "");
    }
    ResetVars();
}

// Polls the exited flag under the mutex until the worker has ended. A worker
// stopped by a fatal error still marks its end, so this returns 1 once the
// worker is gone; while the process exits it gives up after the exit wait
// time and returns 0.
char EngThread::WaitForWorkerEnd() {
    if (debug_level_ > 0)
        DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Destroy: Waiting for thread to end...%s", id_, "");
    int loops = 0;
    for (;;) {
        char locked = WaitForMutex();
        char done = exited_;
        if (locked) DoneWithMutex();
        if (done) break;
        // Counts sleeps of 10 ms, so the limit of 2 s is reached after about 200 passes. Passes
        // made before the process began to exit count too; time spent waiting for the mutex does
        // not.
        if (eng_thread_process_exiting &&
            loops * (double)kDestroyPollUs * 1e-6 >= kExitWaitMaxTime)
            return 0;
        usleep(kDestroyPollUs);
        loops++;
        if (debug_level_ > 0 && loops % 100 == 0)
            DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Destroy: Waiting... [%d]%s", id_, loops / 100, "");
    }
    if (debug_level_ > 0)
        DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Destroy: Done waiting [done: %d, loops: %d].%s", id_, 1,
                          loops, "");
    return 1;
}

// More than a query: when the worker has ended by itself, this call joins it and resets the
// object, so it belongs to the owner and not to the worker's callbacks.
char EngThread::IsRunning() {
    if (state_ == 0) return 0;
    if (!exited_) return 1;
    Destroy(0);
    return 0;
}

// Tells only of an end asked for through Destroy; a worker leaving because a callback returned 0
// does not show here.
char EngThread::IsExiting() { return state_ == 0 ? 0 : exiting_.load(); }

// Tells whether some thread holds the mutex, not whether the caller does.
char EngThread::HasMutex() { return state_ == 0 ? 0 : has_mutex_.load(); }

// Returns 1 only when this call took the mutex. A thread that already holds it gets 0, so callers
// keep the result and release only on 1; otherwise an inner call would give up the outer caller's
// lock.
char EngThread::WaitForMutex() {
    if (state_ == 0 || !mutex_ready_) {
        printf("Error: EngThread::WaitForMutex - Thread not setup\n");
        return 0;
    }
    if (has_mutex_ && pthread_equal(mutex_holder_, pthread_self())) {
        printf("Error: EngThread::WaitForMutex - Already have mutex\n");
        return 0;
    }
    if (debug_level_ > 3) DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Wait for mutex: Starting...%s", id_, "");
    // Tries first and sleeps after each failure: a limit of 0.25 s gives tries at 0, 0.1 and 0.2
    // and gives up after about 0.3 s. A limit of 0 makes no try and fails at once.
    for (double waited = 0.0; waited < wait_for_mutex_max_time_; waited += kMutexWaitStep) {
        int r = pthread_mutex_trylock(&mutex_);
        if (r == 0) {
            // The holder is stored before has_mutex_, so a thread that sees the flag raised by
            // this call can also see whose it is.
            mutex_holder_ = pthread_self();
            has_mutex_ = 1;
            if (debug_level_ > 3)
                DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Wait for mutex: Done.%s", id_, "");
            return 1;
        }
        if (r == EINVAL) printf("Error: EngThread::WaitForMutex - Mutex is invalid\n");
        else if (r != EBUSY) printf("Error: EngThread::WaitForMutex - Unexpected result from wait: %d\n", r);
        if (debug_level_ > 3)
            DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Wait for mutex: Waiting... [%.1f]%s", id_, waited, "");
        usleep((useconds_t)(kMutexWaitStep * 1e6));
    }
    printf("Error: EngThread::WaitForMutex - Wait timed-out\n");
    return 0;
}

void EngThread::DoneWithMutex() {
    if (state_ == 0 || !mutex_ready_) {
        DebugErrorQuickAlt(__PRETTY_FUNCTION__, "Thread not setup");
        return;
    }
    if (!has_mutex_ || !pthread_equal(mutex_holder_, pthread_self())) {
        DebugErrorQuickAlt(__PRETTY_FUNCTION__, "Don't have mutex");
        return;
    }
    if (debug_level_ > 3) DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Release mutex: Starting...%s", id_, "");
    // Both marks are cleared before the unlock. Done afterwards, this could wipe out the marks of
    // a thread that had just taken the mutex.
    mutex_holder_ = 0;
    has_mutex_ = 0;
    pthread_mutex_unlock(&mutex_);
    if (debug_level_ > 3) DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Release mutex: Done.%s", id_, "");
}

namespace {
// Marks the worker's end however the worker leaves, including the stack
// unwinding of pthread_exit.
class EngThreadEndMark {
public:
    explicit EngThreadEndMark(std::atomic<char>& exited) : exited_(exited) {}
    ~EngThreadEndMark() { exited_ = 1; }

private:
    std::atomic<char>& exited_;
};
}  // namespace

// Create passes an EngThread pointer as void*, so it must be cast back to exactly that type. The
// end mark is a local object around DoThreadMain, so a return on an invalid state also sets
// exited_.
void* EngThread::ProcessThread(void* thread) {
    EngThread* self = (EngThread*)thread;
    if (!self || (self->state_ != 1 && self->state_ != 2)) {
        DebugErrorQuickAlt(__PRETTY_FUNCTION__, "Invalid pointer");
        return nullptr;
    }
    EngThreadEndMark end_mark(self->exited_);
    self->DoThreadMain();
    return nullptr;
}

// The letter in which names the calling place in the error text. State 0 means the object was
// reset or let go, and the worker must then leave.
char EngThread::WorkerStateValid(const char* which) {
    if (state_ == 1 || state_ == 2) return 1;
    DebugErrorQuickAlt(__PRETTY_FUNCTION__, "Thread not initialised (%s) (%d)", which, (int)state_);
    return 0;
}

// Watches the has_mutex_ flag without taking the mutex, so the worker stands aside between passes
// instead of competing with the owner for the lock.
void EngThread::WorkerWaitForMutexFree() {
    double waited = 0.0;
    double next_report = 0.1;
    if (has_mutex_ && debug_level_ > 1) DebugInfoQuickAlt(__PRETTY_FUNCTION__, "THREAD: Waiting for mutex to be free...");
    while (has_mutex_) {
        usleep((useconds_t)(kMutexFreeWaitStep * 1e6));
        waited += kMutexFreeWaitStep;
        if (debug_level_ > 0 && waited >= next_report) {
            DebugInfoQuickAlt(__PRETTY_FUNCTION__, "THREAD: Waiting for mutex to be free [%.1f]%s", waited, "");
            next_report += 0.1;
        }
        if (waited >= wait_for_mutex_free_max_time_) {
            printf("Error:  EngThread::DoThreadMain:Mutex - mutex locked for longer than max time allowed\n");
            printf("Error:  EngThread::DoThreadMain:Mutex - forcing free\n");
            has_mutex_ = 0;
        }
    }
}

// Runs a pending init or exit. Returns 1 when the worker must end now.
char EngThread::WorkerHandleFlags() {
    // Spares the lock on passes with nothing to do; a flag raised just after this test is seen on
    // the next pass.
    if (!init_pending_ && !exit_requested_) return 0;
    char locked = WaitForMutex();
    if (!WorkerStateValid("C")) {
        if (locked) DoneWithMutex();
        return 1;
    }
    if (init_pending_) {
        // Cleared before InitCB so that init runs once per Create. The mutex is released around
        // the callbacks, so they can take it themselves and the owner is not shut out while they
        // run.
        init_pending_ = 0;
        if (locked) DoneWithMutex();
        if (debug_level_ > 0) DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Init: Starting...%s", id_, "");
        if (!InitCB()) {
            if (debug_level_ > 0)
                DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> InitCB() returned 0 => Exiting.%s", id_, "");
            char relocked = WaitForMutex();
            // The request is handled further down in this same call, so ExitCB runs after a failed
            // init too.
            exit_requested_ = 1;
            if (relocked) DoneWithMutex();
        }
        if (debug_level_ > 0) DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Init: Done.%s", id_, "");
        locked = WaitForMutex();
    }
    // Comes after the init step on purpose: when Destroy follows Create at once and both flags are
    // up, the worker still runs InitCB first and then ExitCB.
    if (exit_requested_) {
        exit_requested_ = 0;
        if (locked) DoneWithMutex();
        if (debug_level_ > 0) DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Exit: Starting...%s", id_, "");
        ExitCB(exiting_);
        if (debug_level_ > 0) DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Exit: Done.%s", id_, "");
        char relocked = WaitForMutex();
        // Set only after ExitCB has returned, because the owner takes this flag as leave to tear
        // the object down.
        exited_ = 1;
        if (relocked) DoneWithMutex();
        return 1;
    }
    if (locked) DoneWithMutex();
    return 0;
}

void EngThread::DoThreadMain() {
    for (;;) {
        if (debug_level_ > 2) {
            double now = EngThreadNow();
            // The time starts at 0, so the first pass reports at once and later reports are at
            // least 2 s apart.
            if (now >= next_loop_report_time_) {
                DebugInfoQuickAlt(__PRETTY_FUNCTION__, "Thread %s> Loop [ it: %d  hm: %d  imw: %d emw: %d", id_,
                                  (int)state_, (int)has_mutex_, (int)init_pending_, (int)exit_requested_);
                next_loop_report_time_ = now + 2.0;
            }
        }
        if (!WorkerStateValid("A")) return;
        WorkerWaitForMutexFree();
        if (!WorkerStateValid("B")) return;
        if (WorkerHandleFlags()) return;
        // The flags are read again because Create or Destroy may have raised one since
        // WorkerHandleFlags; the next pass then deals with it before another tick.
        if (state_ == 2 && !init_pending_ && !exit_requested_ && tick_sleep_us_ != 0) {
            if (!TickCB()) {
                if (debug_level_ > 0)
                    DebugInfoQuickAlt(__PRETTY_FUNCTION__,
                                      "Thread %s> TickCB(MWin *mwinp) returned 0 => Exiting.%s", id_, "");
                exit_requested_ = 1;
            }
            // Skipped when an exit is due, so a long tick pause does not delay ExitCB.
            if (!exit_requested_) usleep(tick_sleep_us_);
        } else {
            usleep(kIdlePassUs);
        }
    }
}
