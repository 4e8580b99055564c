// Threads and mutexes: EngMutex, a mutex whose lock gives up after a number
// of 1 ms tries; EngThread, a worker thread running an init step, a tick step
// at a fixed pause and an exit step; EngWaitThread, which runs one function
// once; and EngThreadCallFunctionWithTimeout.
#pragma once
#include <pthread.h>

#include <atomic>

#include "Engine/EngTypes.h"

class EngMutex {
public:
    EngMutex();
    ~EngMutex();
    EngMutex(const EngMutex&) = delete;
    EngMutex& operator=(const EngMutex&) = delete;

    char Setup(double seconds);
    char Lock(double seconds);
    char Lock();
    char Unlock();

    char IsSetup() const { return setup_; }
    EngInt32 GetNumTries() const { return num_tries_; }

private:
    char SetupUnderGuard(double seconds, char complain);
    char DoLock();

    pthread_mutex_t mutex_;
    std::atomic<char> setup_;
    EngInt32 num_tries_;
};

class EngThread {
public:
    EngThread(const char* id, char debug_level, char flag);
    virtual ~EngThread();
    EngThread(const EngThread&) = delete;
    EngThread& operator=(const EngThread&) = delete;

    virtual char InitCB();
    virtual char TickCB();
    virtual void ExitCB(char exiting);

    void SetThreadTickCallback(char (*fn)(void*), void* context);
    void SetThreadExitCallback(void (*fn)(void*), void* context);
    void SetThreadTickSleepTime(double seconds);
    void SetWaitForMutexFreeMaxTime(double seconds);
    void SetWaitForMutexMaxTime(double seconds);

    char Create(const char* id);
    void Destroy(char why);
    char IsRunning();
    char IsExiting();
    char HasMutex();
    char WaitForMutex();
    void DoneWithMutex();
    void ResetVars();

    static void* ProcessThread(void* thread);
    void DoThreadMain();

    const char* GetId() const { return id_; }
    char GetState() const { return state_; }
    char HasExited() const { return exited_; }
    EngUInt32 GetThreadTickSleep() const { return tick_sleep_us_; }
    void SetDebugLevel(char level) { debug_level_ = level; }

protected:
    char debug_level_;
    char id_[16];
    char flag_;

private:
    char WorkerHandleFlags();
    void WorkerWaitForMutexFree();
    char WorkerStateValid(const char* which);
    char WaitForWorkerEnd();

    std::atomic<EngUInt32> tick_sleep_us_;  // the owner may change it while the worker runs
    char (*tick_cb_)(void*);
    void* tick_context_;
    void (*exit_cb_)(void*);
    void* exit_context_;
    double wait_for_mutex_free_max_time_;
    double wait_for_mutex_max_time_;
    double next_loop_report_time_;
    std::atomic<char> state_;
    std::atomic<char> has_mutex_;
    std::atomic<pthread_t> mutex_holder_;  // the thread that holds the thread mutex
    std::atomic<char> init_pending_;
    std::atomic<char> exit_requested_;
    std::atomic<char> exited_;
    std::atomic<char> exiting_;
    pthread_t thread_;
    char have_thread_;
    char created_;
    pthread_mutex_t mutex_;
    char mutex_ready_;
};

class EngWaitThread : public EngThread {
public:
    EngWaitThread(void (*fn)(void*), void* arg, const char* id, char debug_level, char flag);
    ~EngWaitThread() override;

    char InitCB() override;
    char TickCB() override;
    void ExitCB(char exiting) override;

    void SetFunction(void (*fn)(void*), void* arg) {
        function_ = fn;
        argument_ = arg;
    }
    // 0 not run yet, 1 running, 2 returned, 3 the worker has exited.
    char GetRunMark() const { return run_mark_; }
    void SetRunMark(char mark) { run_mark_ = mark; }

private:
    void (*function_)(void*);
    void* argument_;
    std::atomic<char> run_mark_;
};

extern EngWaitThread et_wait_thread_a;
extern EngWaitThread et_wait_thread_b;
extern EngWaitThread et_wait_thread_c;
extern EngWaitThread et_wait_thread_d;
extern int et_wait_thread_num;

// Runs fn(arg) on a wait thread; 1 when it returned within timeout seconds.
char EngThreadCallFunctionWithTimeout(void (*fn)(void*), void* arg, double timeout, const char* id,
                                      char debug);
