// Shared between the log's storing code and its formatting front calls.
#pragma once
#include <cstdarg>

#include "Engine/EngDebug.h"
#include "Engine/EngThread.h"

// Holds one of the log's two mutexes for the current thread. A thread that
// already holds it (a message raised while it stores one) goes on without
// waiting for itself; a lock that times out is reported by the mutex and the
// message is handled without it.
class DebugLockScope {
public:
    DebugLockScope(EngMutex& mutex, char& held_by_this_thread);
    ~DebugLockScope();
    DebugLockScope(const DebugLockScope&) = delete;
    DebugLockScope& operator=(const DebugLockScope&) = delete;
    bool Nested() const { return nested_; }
    void Release();

private:
    EngMutex& mutex_;
    char& held_;
    bool nested_;
    bool locked_;
    bool released_;
};

EngMutex& DebugOuterMutex();
EngMutex& DebugInnerMutex();
extern thread_local char cdebug_outer_held;
extern thread_local char cdebug_inner_held;
// Set while this thread appends a line to the log file: messages raised by
// the file code meanwhile are dropped rather than recursing into the file.
extern thread_local char cdebug_writing_messages;

// True when a message would be dropped at once (exiting, or this thread is
// writing the file).
bool DebugDropping();

// How a front call lays out the caller name and the message.
enum DebugLayout {
    DEBUG_LAYOUT_MESSAGE,      // the message alone
    DEBUG_LAYOUT_BRACKETS,     // "( %s )    %s"
    DEBUG_LAYOUT_EXIT,         // "( %s )     %s", or the message alone for an empty name
    DEBUG_LAYOUT_ARROW,        // "%s > %s"
    DEBUG_LAYOUT_COLON,        // "%s:%s" (a prefix, then the message)
};

// Formats fmt into the shared buffer under the outer mutex, lays it out with
// the caller name (cut to the short name when shorten is set) and stores it.
// With release_first the outer mutex is let go before the text is stored.
// out_text, when given, receives the laid-out text (DEBUG_FORMAT_BUFFER_SIZE bytes).
void DebugFormatAndStore(DebugMsgCode code, DebugNoteType note, const char* func, bool shorten,
                         DebugLayout layout, bool release_first, char* out_text, const char* fmt,
                         va_list ap);

// The text handed to EngMainForceExitOfMainProgramNow by an EXIT message.
const char* DebugExitReason(const char* text);
