// The debug log: every part of the program reports errors, warnings,
// information lines and notes here. A message is formatted once, kept in a
// ring of the last 200 messages, printed to standard output and appended at
// once to the log file (replaced by the first message of a run).
//
// Callers of the *Alt calls pass __PRETTY_FUNCTION__; the log cuts it to the
// bare qualified name. Text that comes from outside (file names, typed names)
// is always passed as an argument of the format, never as the format itself.
#pragma once
#include <atomic>

#include "Engine/EngTypes.h"

#define ENG_DEBUG_PRINTF(fmt_index, first_arg) __attribute__((format(printf, fmt_index, first_arg)))

// Kind of a stored message; decides the prefix written before its text.
enum DebugMsgCode {
    DEBUG_MSG_CODE_WARNING = 0,
    DEBUG_MSG_CODE_ERROR = 1,
    DEBUG_MSG_CODE_EXIT = 2,
    DEBUG_MSG_CODE_POPUP = 3,
    DEBUG_MSG_CODE_INFO = 4,
    DEBUG_MSG_CODE_NOTE = 5,
    DEBUG_MSG_CODE_PLAIN_TEXT = 6,
};

// Free number stored with a note; 0 for every other message.
typedef int DebugNoteType;

enum {
    DEBUG_NUM_MESSAGES = 200,         // slots of the ring
    DEBUG_MSG_TEXT_SIZE = 542,        // one stored line, prefix and terminator included
    DEBUG_FORMAT_BUFFER_SIZE = 512,   // formatted message and full text
    DEBUG_MAX_TEXT_LENGTH = 482,      // longer texts are cut on their way into the ring
    DEBUG_TRUNCATED_LENGTH = 462,     // what is kept of a cut text
    DEBUG_LOG_FILENAME_SIZE = 256,
    DEBUG_PREFIX_SIZE = 20,
};

struct _DebugMsg {
    char text[DEBUG_MSG_TEXT_SIZE];
    DebugMsgCode code;
    DebugNoteType note_type;
};
typedef _DebugMsg DebugMsg;

// Process-wide state of the log. Flags read by several threads are atomics.
extern DebugMsg debug_messages[DEBUG_NUM_MESSAGES];
extern int cdebug_num_messages;
extern char cd_log_filename[DEBUG_LOG_FILENAME_SIZE];
extern std::atomic<char> cdebug_first_time_file_open;
extern std::atomic<char> cdebug_exiting;
extern float cdebug_memory_base;

// Errors, warnings, information, notes and plain lines.
void DebugErrorAlt(const char* func, const char* fmt, ...) ENG_DEBUG_PRINTF(2, 3);
void DebugError(const char* func, const char* fmt, ...) ENG_DEBUG_PRINTF(2, 3);
void DebugWarning(const char* func, const char* fmt, ...) ENG_DEBUG_PRINTF(2, 3);
void DebugInfoAlt(const char* func, const char* fmt, ...) ENG_DEBUG_PRINTF(2, 3);
void DebugInfo(const char* fmt, ...) ENG_DEBUG_PRINTF(1, 2);
void DebugInfo2(const char* prefix, const char* fmt, ...) ENG_DEBUG_PRINTF(2, 3);
void DebugPlainText(const char* fmt, ...) ENG_DEBUG_PRINTF(1, 2);
void DebugNoteAlt(DebugNoteType note, const char* func, const char* fmt, ...) ENG_DEBUG_PRINTF(3, 4);
void DebugNote(DebugNoteType note, const char* fmt, ...) ENG_DEBUG_PRINTF(2, 3);
void DebugPrintf(DebugMsgCode code, const char* fmt, ...) ENG_DEBUG_PRINTF(2, 3);
void DebugPrintf2(DebugMsgCode code, const char* func, const char* fmt, ...) ENG_DEBUG_PRINTF(3, 4);

// Checks: 1 when cond holds (nothing logged), else an error and 0.
char DebugCheckOkAlt(bool cond, const char* func, const char* fmt, ...) ENG_DEBUG_PRINTF(3, 4);
char DebugCheckOk(bool cond, const char* func, const char* fmt, ...) ENG_DEBUG_PRINTF(3, 4);

// Assertions: a false cond logs the error and ends the program (on a worker
// thread only that thread ends; the program follows after its current pass).
void DebugAssertAlt(bool cond, const char* func, const char* fmt, ...) ENG_DEBUG_PRINTF(3, 4);
void DebugAssert(bool cond, const char* func, const char* fmt, ...) ENG_DEBUG_PRINTF(3, 4);

// Fatal exit with an "INTERNAL PROGRAM ERROR" popup, and a "Warning" popup.
// Both act only while a program object exists and is not exiting.
void DebugExitPopupAlt(const char* func, const char* fmt, ...) ENG_DEBUG_PRINTF(2, 3);
void DebugExitPopup(const char* func, const char* fmt, ...) ENG_DEBUG_PRINTF(2, 3);
void DebugPopup(const char* func, const char* fmt, ...) ENG_DEBUG_PRINTF(2, 3);

// Log only when eng_main_current_time >= *next; then *next = now + period.
char DebugNotePeriodically(DebugNoteType note, double* next, double period, const char* fmt, ...)
    ENG_DEBUG_PRINTF(4, 5);
char DebugInfoPeriodically(double* next, double period, const char* fmt, ...) ENG_DEBUG_PRINTF(3, 4);
char DebugInfoPeriodically2(const char* prefix, double* next, double period, const char* fmt, ...)
    ENG_DEBUG_PRINTF(4, 5);

// Standard output only: no lock, not stored, not written to the file. For
// the locking code the log itself relies on.
void DebugErrorQuickAlt(const char* func, const char* fmt, ...) ENG_DEBUG_PRINTF(2, 3);
void DebugInfoQuickAlt(const char* func, const char* fmt, ...) ENG_DEBUG_PRINTF(2, 3);
void DebugInfoQuick(const char* name, const char* fmt, ...) ENG_DEBUG_PRINTF(2, 3);

// Administration.
char DebugSetLogFilename(const ENG_CHAR* path, char delete_existing);
const char* DebugGetLogFilename();
void DebugAppendToExistingLogFile();
void DebugClearLog();
int DebugGetNumMessages();
DebugMsg* DebugGetMessage(int i);
void DebugSetExtraMessageLogCallback(void (*cb)(char* line));
void DebugSetMessageText(int i, const char* fmt, ...) ENG_DEBUG_PRINTF(2, 3);

// Cuts "ret Class::Name(args)" to "Class::Name". Returns the signature itself
// or a new string allocated with malloc, which the caller frees when it
// differs from the argument.
const char* DebugGetShortFuncName(const char* signature);

// Memory notes, in megabytes relative to a base taken as 100 %.
void DebugSetCurrentMemoryAsBase(const char* label);
void DebugDisplayMemoryUsage(const char* a, const char* b);
char DebugDisplayMemoryUsagePeriodically(double* next, double period, const char* a, const char* b);

// The storing steps: check and cut the text, then store it with its code.
void DebugDoFormattedString(DebugMsgCode code, DebugNoteType note, const char* text);
void DebugDoString(DebugMsgCode code, DebugNoteType note, const char* text);
