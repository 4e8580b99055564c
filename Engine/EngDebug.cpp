// The debug log's ring, its file and the storing of one message.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Engine/EngDebug.h"
#include "Engine/EngDebugInternal.h"
#include "Engine/EngFile.h"
#include "Engine/EngPopup.h"
#include "Engine/EngProgram.h"
#include "Engine/EngString.h"
#include "Engine/EngWindow.h"

DebugMsg debug_messages[DEBUG_NUM_MESSAGES];
// Count of stored lines and also the index of the next free slot. Storing the 200th line resets it
// and three notice lines follow, so it then reads 3: it is not a running total.
int cdebug_num_messages = 0;
char cd_log_filename[DEBUG_LOG_FILENAME_SIZE] = "ErrorLog.txt";
std::atomic<char> cdebug_first_time_file_open{1};
std::atomic<char> cdebug_exiting{0};
// Kept per thread: an error raised while this thread writes the log file is dropped instead of
// starting another write, while other threads' messages wait for the mutex.
thread_local char cdebug_writing_messages = 0;
// This flag and the next tell DebugLockScope that the thread already has the mutex, so a message
// raised while logging does not lock it twice.
thread_local char cdebug_outer_held = 0;
thread_local char cdebug_inner_held = 0;
static void (*debug_message_log_cb)(char*) = nullptr;

static const char kDefaultLogFilename[] = "ErrorLog.txt";

// Prefix of each message code, in code order.
static const char kDebugPrefixes[DEBUG_MSG_CODE_PLAIN_TEXT + 1][DEBUG_PREFIX_SIZE] = {
    "<WARNING>", " <ERROR> ", " <EXIT>  ", " <POPUP> ", " : ", " * ", "",
};

// The mutexes live for the whole process: messages may still come from
// static destructors at exit.
static EngMutex& DebugNewMutex() {
    EngMutex* mutex = new EngMutex();
    mutex->Setup(5.0);
    return *mutex;
}

// Made on the first call, so a message logged by a static constructor in another source file finds
// it ready. Guards the shared formatting buffers.
EngMutex& DebugOuterMutex() {
    static EngMutex& mutex = DebugNewMutex();
    return mutex;
}

// Guards the ring, its count, the log file and the terminal kinds.
EngMutex& DebugInnerMutex() {
    static EngMutex& mutex = DebugNewMutex();
    return mutex;
}

// A nested scope neither locks nor releases; the outermost one on the thread does both. locked_
// records whether Lock returned 1, so Unlock is called just for a mutex that was obtained.
DebugLockScope::DebugLockScope(EngMutex& mutex, char& held_by_this_thread)
    : mutex_(mutex), held_(held_by_this_thread), nested_(held_by_this_thread != 0), locked_(false),
      released_(false) {
    if (nested_) return;
    locked_ = mutex_.Lock(5.0) == 1;
    held_ = 1;
}

DebugLockScope::~DebugLockScope() { Release(); }

void DebugLockScope::Release() {
    if (nested_ || released_) return;
    released_ = true;
    held_ = 0;
    if (locked_) mutex_.Unlock();
}

bool DebugDropping() { return cdebug_exiting.load() || cdebug_writing_messages; }

const char* DebugExitReason(const char* text) {
    const char* marker = strstr(text, "<EXIT> ");
    return marker ? marker + strlen("<EXIT> ") : text;
}

// The terminal shows what a player may need to act on: warnings and
// errors, each kind once. A kind is the text with its numbers and its <...>
// parts left out ("Could not load card drop sound 3" and "... sound 4" are
// one kind). Repeats are counted and listed once when the process ends;
// every line, repeated or not, is in the log file.
namespace {

struct TerminalKind {
    std::string line;  // as first shown
    long repeats = 0;
};

// The kinds shown, in the order they first came.
struct TerminalKinds {
    std::map<std::string, size_t> index;
    std::vector<TerminalKind> kinds;
};

TerminalKinds& Terminal() {
    // Never destroyed: the repeats are printed at exit, after static destructors may have run.
    static TerminalKinds* terminal = new TerminalKinds();
    return *terminal;
}

bool ShownOnTerminal(DebugMsgCode code) {
    return code == DEBUG_MSG_CODE_WARNING || code == DEBUG_MSG_CODE_ERROR || code == DEBUG_MSG_CODE_EXIT ||
           code == DEBUG_MSG_CODE_POPUP;
}

// The leading digit is the message code, so a warning and an error with equal text stay apart. The
// warning "Sound 12 <a.wav> bad" gives "0Sound # <> bad"; a '<' with no '>' after it is kept as it
// stands.
std::string TerminalKindOf(DebugMsgCode code, const char* text) {
    std::string kind(1, (char)('0' + (int)code));
    for (const char* p = text; *p; p++) {
        if (*p == '<') {
            const char* end = strchr(p, '>');
            if (end) {
                kind += "<>";
                p = end;
                continue;
            }
        }
        // The inner loop stops on the last digit of the run and the for loop steps past it. The
        // casts are needed because char is signed here and isdigit is undefined for negative
        // values other than EOF.
        if (isdigit((unsigned char)*p)) {
            while (isdigit((unsigned char)p[1])) p++;
            kind += '#';
            continue;
        }
        kind += *p;
    }
    return kind;
}

void PrintTerminalRepeats() {
    DebugLockScope inner(DebugInnerMutex(), cdebug_inner_held);
    for (const TerminalKind& k : Terminal().kinds) {
        if (k.repeats > 0)
            fprintf(stderr, "%s  [%ld more of this kind: see %s]\n", k.line.c_str(), k.repeats, cd_log_filename);
    }
    fflush(stderr);
}

// Called with the inner mutex held.
void DebugToTerminal(DebugMsgCode code, const char* text) {
    if (!ShownOnTerminal(code) || !text[0]) return;
    TerminalKinds& terminal = Terminal();
    // The list is empty only before its first entry, so the exit handler is registered once.
    if (terminal.kinds.empty()) atexit(PrintTerminalRepeats);
    // A new key gets the index that push_back below will fill; for a known key emplace changes
    // nothing and found.first leads to the old entry.
    const auto found = terminal.index.emplace(TerminalKindOf(code, text), terminal.kinds.size());
    if (!found.second) {
        terminal.kinds[found.first->second].repeats++;
        return;
    }
    const char* label = code == DEBUG_MSG_CODE_WARNING ? "warning" : "error";
    terminal.kinds.push_back(TerminalKind{std::string(label) + ": " + text, 0});
    fprintf(stderr, "%s\n", terminal.kinds.back().line.c_str());
    fflush(stderr);
}

}  // namespace

// Appends the newest stored line to the log file. The first write of a run
// replaces the old file; a file that cannot be opened is tried again with the
// next message.
static void DebugAppendLastMessageToFile() {
    cdebug_writing_messages = 1;
    EngFile file;
    char opened;
    if (cdebug_first_time_file_open.load()) {
        EngFileDelete(cd_log_filename, 0);
        opened = file.OpenForWriting(cd_log_filename, 1);
    } else {
        opened = file.OpenForAppending(cd_log_filename, 1);
    }
    if (opened) {
        cdebug_first_time_file_open = 0;
        if (cdebug_num_messages > DEBUG_NUM_MESSAGES) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Too many messages [%d] - cropping (should never happen)",
                          cdebug_num_messages);
            cdebug_num_messages = DEBUG_NUM_MESSAGES - 2;
        }
        if (cdebug_num_messages > 0) file.Printf("%s\n", debug_messages[cdebug_num_messages - 1].text);
        file.Close();
    }
    cdebug_writing_messages = 0;
}

static void DebugStorePlainLine(const char* line) {
    DebugMsg& slot = debug_messages[cdebug_num_messages];
    slot.code = DEBUG_MSG_CODE_PLAIN_TEXT;
    slot.note_type = 0;
    EngSafeStrcpy(slot.text, line, sizeof(slot.text));
    cdebug_num_messages++;
    DebugAppendLastMessageToFile();
}

// Builds the line into the next slot and writes it; false for a text that
// stores nothing.
static bool DebugAddFormattedMsg(DebugMsgCode code, DebugNoteType note, const char* text) {
    DebugMsg& slot = debug_messages[cdebug_num_messages];
    slot.code = code;
    slot.note_type = note;
    size_t len = strlen(text);
    // A refused text leaves the count alone, so the slot touched above stays outside the stored
    // range.
    if (len == 0 || len > DEBUG_FORMAT_BUFFER_SIZE) return false;
    // Fits uncut: at most 482 characters of text, 9 of prefix and a space make 492, below the 541
    // the slot can hold.
    if (code == DEBUG_MSG_CODE_PLAIN_TEXT) snprintf(slot.text, sizeof(slot.text), "%s", text);
    else snprintf(slot.text, sizeof(slot.text), "%s %s", kDebugPrefixes[code], text);
    if (debug_message_log_cb) debug_message_log_cb(slot.text);
    cdebug_num_messages++;
    DebugAppendLastMessageToFile();
    // The 200th line is already in the file here. Storing restarts at slot 0 with three notice
    // lines, which leaves the count at 3; the older lines remain in the file.
    if (cdebug_num_messages >= DEBUG_NUM_MESSAGES) {
        cdebug_num_messages = 0;
        DebugStorePlainLine(" ");
        DebugStorePlainLine("(MESSAGE LOG OVERFLOWED)");
        DebugStorePlainLine(" ");
    }
    return true;
}

// Texts up to 482 characters pass unchanged. A longer one keeps 462 and gains the 16 of " ...
// (TRUNCATED)", 478 in all, so DebugDoString does not refuse it.
void DebugDoFormattedString(DebugMsgCode code, DebugNoteType note, const char* text) {
    if (DebugDropping() || !text) return;
    if (strlen(text) <= DEBUG_MAX_TEXT_LENGTH) {
        DebugDoString(code, note, text);
        return;
    }
    char cut[DEBUG_MAX_TEXT_LENGTH + 1];
    snprintf(cut, sizeof(cut), "%.*s ... (TRUNCATED)", (int)DEBUG_TRUNCATED_LENGTH, text);
    DebugDoString(code, note, cut);
}

void DebugDoString(DebugMsgCode code, DebugNoteType note, const char* text) {
    DebugLockScope inner(DebugInnerMutex(), cdebug_inner_held);
    // Tested after the lock, because another thread may have stored an EXIT message while this one
    // waited.
    if (DebugDropping() || !text || (int)code < 0 || code > DEBUG_MSG_CODE_PLAIN_TEXT) return;
    if (strlen(text) > DEBUG_MAX_TEXT_LENGTH) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Error String Too Long");
        return;
    }
    char work[DEBUG_MSG_TEXT_SIZE];
    EngSafeStrcpy(work, text, sizeof(work));
    if (cdebug_num_messages > DEBUG_NUM_MESSAGES - 1) {
        // Reset before logging: the error comes back through this function and would otherwise
        // enter this branch again.
        cdebug_num_messages = 0;
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid message num - truncating file");
    }
    DebugAddFormattedMsg(code, note, work);
    DebugToTerminal(code, work);

    if (code == DEBUG_MSG_CODE_EXIT) {
        // Set after the EXIT line is stored and before the exit calls, so that line reaches the
        // log and messages raised during the exit do not.
        cdebug_exiting = 1;
        inner.Release();
        EngMainForceExitOfMainProgramNow("INTERNAL PROGRAM ERROR", DebugExitReason(work));
        EngMainCallExit(-1);
    } else if (code == DEBUG_MSG_CODE_POPUP) {
        // The alert may wait for the user: other threads keep logging.
        inner.Release();
        if (eng_main_window) eng_main_window->TurnOnCursor();
        EngMiscShowPopupMessage(1, "Warning", work);
    }
}

// A null or empty path selects the default name and returns 1. A path over 255 characters selects
// it too, but logs an error and returns 0. delete_existing acts only on a path that was accepted.
char DebugSetLogFilename(const ENG_CHAR* path, char delete_existing) {
    bool too_long = false;
    {
        DebugLockScope inner(DebugInnerMutex(), cdebug_inner_held);
        if (!path || !path[0]) {
            EngSafeStrcpy(cd_log_filename, kDefaultLogFilename, sizeof(cd_log_filename));
            return 1;
        }
        too_long = strlen(path) > DEBUG_LOG_FILENAME_SIZE - 1;
        EngSafeStrcpy(cd_log_filename, too_long ? kDefaultLogFilename : path, sizeof(cd_log_filename));
        if (!too_long && delete_existing) EngFileDelete(cd_log_filename, 0);
    }
    if (too_long) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Filename too long");
        return 0;
    }
    return 1;
}

const char* DebugGetLogFilename() { return cd_log_filename; }

// Has an effect only before the first successful open, which clears the flag anyway.
void DebugAppendToExistingLogFile() { cdebug_first_time_file_open = 0; }

// Forgets the stored lines by count alone; the slots' text and the log file stay as they are.
void DebugClearLog() {
    DebugLockScope inner(DebugInnerMutex(), cdebug_inner_held);
    cdebug_num_messages = 0;
}

int DebugGetNumMessages() { return cdebug_num_messages; }

// The pointer leads into the ring, so a later overflow can replace what it shows.
DebugMsg* DebugGetMessage(int i) {
    if (i < 0 || i >= cdebug_num_messages) return nullptr;
    return &debug_messages[i];
}

void DebugSetExtraMessageLogCallback(void (*cb)(char* line)) { debug_message_log_cb = cb; }

void DebugSetMessageText(int i, const char* fmt, ...) {
    if (i < 0 || i >= DEBUG_NUM_MESSAGES || !fmt) return;
    {
        DebugLockScope inner(DebugInnerMutex(), cdebug_inner_held);
        va_list ap;
        va_start(ap, fmt);
        vsnprintf(debug_messages[i].text, sizeof(debug_messages[i].text), fmt, ap);
        va_end(ap);
        debug_messages[i].code = DEBUG_MSG_CODE_PLAIN_TEXT;
    }
    if (i >= cdebug_num_messages) DebugInfo(" ");
}

// "void EngLog::Add(int)" gives "EngLog::Add": the space resets n, which drops the return type,
// and '(' ends the copy. '*' is accepted so that a "char*" return type reaches its space instead
// of ending the scan.
const char* DebugGetShortFuncName(const char* signature) {
    if (!signature || !signature[0]) return signature;
    size_t len = strlen(signature);
    char* out = (char*)malloc(len + 1);
    if (!out) return signature;
    size_t n = 0;
    for (const char* p = signature; *p; p++) {
        char c = *p;
        if (c == ' ') {
            n = 0;
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                   c == ':' || c == '*') {
            out[n++] = c;
        } else {
            out[n] = 0;
            return out;
        }
    }
    free(out);
    return signature;
}
