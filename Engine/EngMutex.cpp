// EngMutex: a POSIX mutex whose lock gives up after a number of 1 ms tries.
// Its failures go to standard output only: the debug log takes these locks.
#include <time.h>

#include <cerrno>

#include "Engine/EngDebug.h"
#include "Engine/EngThread.h"

static const EngInt32 kDefaultNumTries = 1000;

EngMutex::EngMutex() : setup_(0), num_tries_(kDefaultNumTries) {}

EngMutex::~EngMutex() {
    if (setup_) pthread_mutex_destroy(&mutex_);
}

// Serialises first set-ups, so two threads locking a new mutex at once
// initialise it only once.
static pthread_mutex_t eng_mutex_setup_guard = PTHREAD_MUTEX_INITIALIZER;

char EngMutex::SetupUnderGuard(double seconds, char complain) {
    if (setup_) {
        if (complain) DebugErrorQuickAlt(__PRETTY_FUNCTION__, "Already setup.");
        return 0;
    }
    if (pthread_mutex_init(&mutex_, nullptr) != 0) return 0;
    if (seconds > 0.0) num_tries_ = (EngInt32)(seconds * 1000.0);
    setup_ = 1;
    return 1;
}

char EngMutex::Setup(double seconds) {
    pthread_mutex_lock(&eng_mutex_setup_guard);
    char result = SetupUnderGuard(seconds, 1);
    pthread_mutex_unlock(&eng_mutex_setup_guard);
    return result;
}

char EngMutex::Lock(double seconds) {
    if (!setup_) {
        pthread_mutex_lock(&eng_mutex_setup_guard);
        SetupUnderGuard(seconds, 0);
        pthread_mutex_unlock(&eng_mutex_setup_guard);
    }
    return Lock();
}

char EngMutex::Lock() {
    if (!setup_) {
        DebugErrorQuickAlt(__PRETTY_FUNCTION__, "Mutex not setup.");
        return 0;
    }
    return DoLock();
}

char EngMutex::DoLock() {
    for (EngInt32 i = 0; i < num_tries_; i++) {
        int r = pthread_mutex_trylock(&mutex_);
        if (r == 0) return 1;
        // A wait for another thread to let go, in real time: the program's
        // clock may be one that a sleep only moves on, which no other
        // thread's work follows.
        if (r == EBUSY) {
            struct timespec ms = {0, 1000000L};
            while (nanosleep(&ms, &ms) == -1 && errno == EINTR) {
            }
        }
    }
    DebugErrorQuickAlt(__PRETTY_FUNCTION__, "Could not lock mutex.");
    return 0;
}

char EngMutex::Unlock() {
    if (!setup_) return 0;
    pthread_mutex_unlock(&mutex_);
    return 1;
}
