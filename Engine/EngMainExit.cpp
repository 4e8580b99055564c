// The free exit roads: forced and fatal exits, exits requested off the main
// thread, and the error alert that offers the log file.
#include <pthread.h>

#include <atomic>
#include <cstdlib>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngPopup.h"
#include "Engine/EngProgram.h"
#include "Engine/EngProgramWindowLink.h"

namespace {

// Ends the process, or just the calling thread, on request and remembers the status of a fatal
// exit. The status sits in one atomic because a worker thread may store it while the main thread
// reads it later. On the main thread an exit is immediate unless a forced exit or popup is still
// pending. The alert road first destroys the window and exits the program object, then shows a
// message if that step's result allows it.
std::atomic<int> fatal_exit_status{0};

}  // namespace

int EngMainGetFatalExitStatus() { return fatal_exit_status.load(); }

void EngMainForceExitOfMainProgramNow(const ENG_CHAR* title, const ENG_CHAR* message) {
    if (eng_main_program) eng_main_program->ForceExitNow(title, message);
}

void EngMainCallExit(int status) {
    DebugInfoAlt(__PRETTY_FUNCTION__, "Exiting.");
    // Zero is not stored, so a later clean exit cannot wipe out an earlier failure: status 3
    // followed by 0 still reads back as 3. The store comes first because neither an exit nor the
    // end of the thread returns here.
    if (status != 0) fatal_exit_status = status;
    if (EngMainIsThisTheMainThread()) {
        // A forced exit or a popup waiting for the end of the pass ends the
        // process there, after the teardown and the popup.
        if (eng_main_program && (eng_main_program->HasDeferredForceExit() || EngMiscIsPopupDeferred())) return;
        exit(status);
    }
    DebugInfoAlt(__PRETTY_FUNCTION__, "Exiting thread...");
    // Ends the calling thread alone; the process runs on, and the status survives in
    // fatal_exit_status for the main thread to return.
    pthread_exit(nullptr);
}

char EngMiscExitProgramNow() {
    char device_without_window = 0;
    if (EngProgramLinkDeviceExists()) {
        if (EngWindow* window = EngProgramLinkMainWindow()) {
            EngProgramLinkDestroyWindow(window);
        } else {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Device created but no window created");
            device_without_window = 1;
        }
    }
    if (!device_without_window) DebugInfoAlt(__PRETTY_FUNCTION__, "Exiting main program.");
    if (eng_main_program) eng_main_program->Exit(0);
    // The device is asked about again because the steps above may have removed it. With none left
    // the answer is 1, otherwise the windowed flag, and the popup function shows its alert only on
    // a non-zero answer.
    if (!EngProgramLinkDeviceExists()) return 1;
    return EngProgramLinkWindowed();
}

void EngMainShowErrorAndLogFilePopupOnExit() {
    if (!EngMiscExitProgramNow()) return;
    EngPopupPlatform* platform = EngMiscGetPopupPlatform();
    const char* log = DebugGetLogFilename();
    if (log && EngFileExists(log)) {
        if (platform->AskOkCancel("Error Running Program",
                                    "The program had to terminate prematurely.\n\nDo you wish to see the log file ?"))
            platform->OpenFile(log);
        return;
    }
    platform->ShowAlert(ENG_POPUP_ERROR, "Error Running Program",
                         "The program had to terminate prematurely. No error logs were generated.");
}

void EngMainCheckInternals() {
    DebugAssertAlt(sizeof(EngInt8) == 1, __PRETTY_FUNCTION__, "sizeof(EngInt8) == 1");
    DebugAssertAlt(sizeof(EngUInt8) == 1, __PRETTY_FUNCTION__, "sizeof(EngUInt8) == 1");
    DebugAssertAlt(sizeof(EngInt16) == 2, __PRETTY_FUNCTION__, "sizeof(EngInt16) == 2");
    DebugAssertAlt(sizeof(EngUInt16) == 2, __PRETTY_FUNCTION__, "sizeof(EngUInt16) == 2");
    DebugAssertAlt(sizeof(EngInt32) == 4, __PRETTY_FUNCTION__, "sizeof(EngInt32) == 4");
    DebugAssertAlt(sizeof(EngUInt32) == 4, __PRETTY_FUNCTION__, "sizeof(EngUInt32) == 4");
    // Plain char is unsigned on some platforms, where -1 would become 255. Functions here that
    // return -1 through a char, such as EngMemAnsiString::SetChar, rely on it being signed.
    DebugAssertAlt(static_cast<char>(-1) < 0, __PRETTY_FUNCTION__, "char is not signed.");
}

char EngMainIsCurrentDeviceTypeGL() { return eng_main_device_type == ENG_DEVICE_TYPE_GL; }
char EngMainIsCurrentDeviceTypeDX9() { return 0; }
