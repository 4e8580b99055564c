// The log's front calls: each formats its message with the caller name and
// hands the text to the storing steps.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngDebugInternal.h"
#include "Engine/EngProgram.h"

// Shared formatting buffers, guarded by the outer mutex.
static char cdebug_format_buffer[DEBUG_FORMAT_BUFFER_SIZE];
// A second buffer is needed because snprintf must not read its message from the buffer it writes.
static char cdebug_line_buffer[DEBUG_FORMAT_BUFFER_SIZE];

// Each result is cut to 511 characters. With the name "Load" and the message "bad", brackets give
// "( Load )    bad", arrow gives "Load > bad" and colon "Load:bad". name must not be null.
static void DebugLayOut(char* line, const char* name, const char* message, DebugLayout layout) {
    switch (layout) {
    case DEBUG_LAYOUT_BRACKETS:
        snprintf(line, DEBUG_FORMAT_BUFFER_SIZE, "( %s )    %s", name, message);
        break;
    case DEBUG_LAYOUT_EXIT:
        if (name[0]) snprintf(line, DEBUG_FORMAT_BUFFER_SIZE, "( %s )     %s", name, message);
        else snprintf(line, DEBUG_FORMAT_BUFFER_SIZE, "%s", message);
        break;
    case DEBUG_LAYOUT_ARROW:
        snprintf(line, DEBUG_FORMAT_BUFFER_SIZE, "%s > %s", name, message);
        break;
    case DEBUG_LAYOUT_COLON:
        snprintf(line, DEBUG_FORMAT_BUFFER_SIZE, "%s:%s", name, message);
        break;
    case DEBUG_LAYOUT_MESSAGE:
        snprintf(line, DEBUG_FORMAT_BUFFER_SIZE, "%s", message);
        break;
    }
}

// Formats under the outer mutex, lays the line out with the name and passes it to
// DebugDoFormattedString. shorten cuts a signature to its bare name; out_text, when given,
// receives the line; release_first gives up the outer mutex before storing. ap is used up here, so
// the caller may only va_end it.
void DebugFormatAndStore(DebugMsgCode code, DebugNoteType note, const char* func, bool shorten,
                         DebugLayout layout, bool release_first, char* out_text, const char* fmt,
                         va_list ap) {
    // A caller that wants out_text gets it even while messages are dropped: a failed assertion
    // needs the text for its popup.
    if (!out_text && DebugDropping()) return;
    DebugLockScope outer(DebugOuterMutex(), cdebug_outer_held);
    // A message raised while this thread formats one uses buffers of its own.
    char own_format[DEBUG_FORMAT_BUFFER_SIZE];
    char own_line[DEBUG_FORMAT_BUFFER_SIZE];
    char* format_buffer = outer.Nested() ? own_format : cdebug_format_buffer;
    char* line = outer.Nested() ? own_line : cdebug_line_buffer;

    if (fmt) vsnprintf(format_buffer, DEBUG_FORMAT_BUFFER_SIZE, fmt, ap);
    else format_buffer[0] = 0;
    const char* name = func ? func : "";
    const char* short_name = shorten ? DebugGetShortFuncName(name) : name;
    DebugLayOut(line, short_name, format_buffer, layout);
    // A name that differs from the one passed in is a malloc block made by DebugGetShortFuncName.
    if (short_name != name) free((void*)short_name);
    if (out_text) snprintf(out_text, DEBUG_FORMAT_BUFFER_SIZE, "%s", line);

    // The outer mutex stays held here because line may be the shared buffer while the text is
    // being stored.
    if (!release_first) {
        DebugDoFormattedString(code, note, line);
        return;
    }
    // Once the mutex is released another thread may overwrite the shared line, so it is copied
    // first. DebugPopup and the exit popups take this way, so that a waiting alert does not hold
    // up other threads' formatting.
    char text[DEBUG_FORMAT_BUFFER_SIZE];
    memcpy(text, line, sizeof(text));
    outer.Release();
    DebugDoFormattedString(code, note, text);
}

// A macro because va_start must stand in the variadic function itself; the last named parameter
// there must be called fmt.
#define DEBUG_FRONT(code, note, func, shorten, layout, release, out)                 \
    do {                                                                               \
        va_list ap;                                                                    \
        va_start(ap, fmt);                                                             \
        DebugFormatAndStore(code, note, func, shorten, layout, release, out, fmt, ap); \
        va_end(ap);                                                                    \
    } while (0)

void DebugErrorAlt(const char* func, const char* fmt, ...) {
    DEBUG_FRONT(DEBUG_MSG_CODE_ERROR, 0, func, true, DEBUG_LAYOUT_BRACKETS, false, nullptr);
}

// Prints func as given, while DebugErrorAlt first cuts a full signature such as "void A::B(int)"
// to "A::B".
void DebugError(const char* func, const char* fmt, ...) {
    DEBUG_FRONT(DEBUG_MSG_CODE_ERROR, 0, func, false, DEBUG_LAYOUT_BRACKETS, false, nullptr);
}

void DebugWarning(const char* func, const char* fmt, ...) {
    DEBUG_FRONT(DEBUG_MSG_CODE_WARNING, 0, func, false, DEBUG_LAYOUT_BRACKETS, false, nullptr);
}

void DebugInfoAlt(const char* func, const char* fmt, ...) {
    DEBUG_FRONT(DEBUG_MSG_CODE_INFO, 0, func, true, DEBUG_LAYOUT_ARROW, false, nullptr);
}

void DebugInfo(const char* fmt, ...) {
    DEBUG_FRONT(DEBUG_MSG_CODE_INFO, 0, nullptr, false, DEBUG_LAYOUT_MESSAGE, false, nullptr);
}

// With the ':' a prefix of at most 509 characters leaves room for at least one character of
// message in the 512-byte line.
static bool DebugPrefixUsable(const char* prefix) {
    return prefix && strlen(prefix) < DEBUG_FORMAT_BUFFER_SIZE - 2;
}

void DebugInfo2(const char* prefix, const char* fmt, ...) {
    if (!DebugPrefixUsable(prefix)) return;
    DEBUG_FRONT(DEBUG_MSG_CODE_INFO, 0, prefix, false, DEBUG_LAYOUT_COLON, false, nullptr);
}

void DebugPlainText(const char* fmt, ...) {
    DEBUG_FRONT(DEBUG_MSG_CODE_PLAIN_TEXT, 0, nullptr, false, DEBUG_LAYOUT_MESSAGE, false, nullptr);
}

// The note number is stored in the slot's note_type and does not appear in the text.
void DebugNoteAlt(DebugNoteType note, const char* func, const char* fmt, ...) {
    DEBUG_FRONT(DEBUG_MSG_CODE_NOTE, note, func, true, DEBUG_LAYOUT_ARROW, false, nullptr);
}

void DebugNote(DebugNoteType note, const char* fmt, ...) {
    DEBUG_FRONT(DEBUG_MSG_CODE_NOTE, note, nullptr, false, DEBUG_LAYOUT_MESSAGE, false, nullptr);
}

// The code comes from the caller: DEBUG_MSG_CODE_EXIT ends the program here too, without the
// running check of DebugExitPopup, and a code outside the enum is dropped in DebugDoString.
void DebugPrintf(DebugMsgCode code, const char* fmt, ...) {
    DEBUG_FRONT(code, 0, nullptr, false, DEBUG_LAYOUT_MESSAGE, false, nullptr);
}

void DebugPrintf2(DebugMsgCode code, const char* func, const char* fmt, ...) {
    DEBUG_FRONT(code, 0, func, false, DEBUG_LAYOUT_BRACKETS, false, nullptr);
}

// Returns cond, so a caller can log and branch in one step; a true cond formats nothing.
char DebugCheckOkAlt(bool cond, const char* func, const char* fmt, ...) {
    if (cond) return 1;
    DEBUG_FRONT(DEBUG_MSG_CODE_ERROR, 0, func, true, DEBUG_LAYOUT_BRACKETS, false, nullptr);
    return 0;
}

char DebugCheckOk(bool cond, const char* func, const char* fmt, ...) {
    if (cond) return 1;
    DEBUG_FRONT(DEBUG_MSG_CODE_ERROR, 0, func, false, DEBUG_LAYOUT_BRACKETS, false, nullptr);
    return 0;
}

// A failed assertion: three plain lines, the error, then the fatal exit.
static void DebugAssertFired(const char* func, bool shorten, const char* fmt, va_list ap) {
    DebugPlainText(" ");
    DebugPlainText("EXITING DUE TO FOLLOWING ERROR:");
    DebugPlainText(" ");
    char error_text[DEBUG_FORMAT_BUFFER_SIZE];
    // Fills error_text for the reason below and releases the outer mutex before the program is
    // ended.
    DebugFormatAndStore(DEBUG_MSG_CODE_ERROR, 0, func, shorten, DEBUG_LAYOUT_BRACKETS, true, error_text, fmt,
                        ap);
    // The 9 characters of heading and at most 511 of error text fit without a cut.
    char reason[DEBUG_MSG_TEXT_SIZE];
    snprintf(reason, sizeof(reason), "Reason:\n\n%s", error_text);
    EngMainForceExitOfMainProgramNow("INTERNAL PROGRAM ERROR", reason);
    EngMainCallExit(-1);
}

// One flag for each assertion function. exchange lets one failure through even when several
// threads fail at once; later failures return to the caller.
static std::atomic<char> debug_assert_alt_fired{0};
static std::atomic<char> debug_assert_fired{0};

void DebugAssertAlt(bool cond, const char* func, const char* fmt, ...) {
    if (cond || debug_assert_alt_fired.exchange(1)) return;
    va_list ap;
    va_start(ap, fmt);
    DebugAssertFired(func, true, fmt, ap);
    va_end(ap);
}

void DebugAssert(bool cond, const char* func, const char* fmt, ...) {
    if (cond || debug_assert_fired.exchange(1)) return;
    va_list ap;
    va_start(ap, fmt);
    DebugAssertFired(func, false, fmt, ap);
    va_end(ap);
}

// The popup calls below do nothing, not even log, when this is false.
static bool DebugProgramRunning() { return eng_main_program && !eng_main_program->IsExiting(); }

void DebugExitPopupAlt(const char* func, const char* fmt, ...) {
    if (!DebugProgramRunning()) return;
    DEBUG_FRONT(DEBUG_MSG_CODE_EXIT, 0, func, true, DEBUG_LAYOUT_EXIT, true, nullptr);
}

void DebugExitPopup(const char* func, const char* fmt, ...) {
    if (!DebugProgramRunning()) return;
    DEBUG_FRONT(DEBUG_MSG_CODE_EXIT, 0, func, false, DEBUG_LAYOUT_EXIT, true, nullptr);
}

void DebugPopup(const char* func, const char* fmt, ...) {
    if (!DebugProgramRunning()) return;
    DEBUG_FRONT(DEBUG_MSG_CODE_POPUP, 0, func, false, DEBUG_LAYOUT_EXIT, true, nullptr);
}

// True (and *next moved on) when the period has passed.
static bool DebugPeriodDue(double* next, double period) {
    // With *next at 10, a period of 5 and the time at 12.5, *next becomes 17.5 and not 15: missed
    // periods are not made up. A null next is never due.
    if (!next || eng_main_current_time < *next) return false;
    *next = eng_main_current_time + period;
    return true;
}

// A result of 1 means the period had passed; the message itself can still be dropped.
char DebugNotePeriodically(DebugNoteType note, double* next, double period, const char* fmt, ...) {
    if (!DebugPeriodDue(next, period)) return 0;
    DEBUG_FRONT(DEBUG_MSG_CODE_NOTE, note, nullptr, false, DEBUG_LAYOUT_MESSAGE, false, nullptr);
    return 1;
}

char DebugInfoPeriodically(double* next, double period, const char* fmt, ...) {
    if (!DebugPeriodDue(next, period)) return 0;
    DEBUG_FRONT(DEBUG_MSG_CODE_INFO, 0, nullptr, false, DEBUG_LAYOUT_MESSAGE, false, nullptr);
    return 1;
}

// The prefix is tested first, so a refused one leaves *next where it was.
char DebugInfoPeriodically2(const char* prefix, double* next, double period, const char* fmt, ...) {
    if (!DebugPrefixUsable(prefix) || !DebugPeriodDue(next, period)) return 0;
    DEBUG_FRONT(DEBUG_MSG_CODE_INFO, 0, prefix, false, DEBUG_LAYOUT_COLON, false, nullptr);
    return 1;
}

// Standard output only; no lock and no shared buffer.
static void DebugQuick(const char* name, bool shorten, const char* fmt, va_list ap) {
    char message[DEBUG_FORMAT_BUFFER_SIZE];
    if (fmt) vsnprintf(message, sizeof(message), fmt, ap);
    else message[0] = 0;
    // Only DebugInfoQuick can pass a null name; the other two turn it into an empty one and print
    // " > message".
    if (!name) {
        printf("%s\n", message);
        return;
    }
    const char* short_name = shorten ? DebugGetShortFuncName(name) : name;
    printf("%s > %s\n", short_name, message);
    if (short_name != name) free((void*)short_name);
}

// Prints the same form as DebugInfoQuickAlt; nothing marks the line as an error.
void DebugErrorQuickAlt(const char* func, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    DebugQuick(func ? func : "", true, fmt, ap);
    va_end(ap);
}

void DebugInfoQuickAlt(const char* func, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    DebugQuick(func ? func : "", true, fmt, ap);
    va_end(ap);
}

void DebugInfoQuick(const char* name, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    DebugQuick(name, false, fmt, ap);
    va_end(ap);
}
