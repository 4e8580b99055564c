// What stops the program before its window opens, told to the player once:
// the cause on the terminal first, the log's place, and an alert where the
// display can show one. Nothing is asked that the player could not answer.
#include <atomic>
#include <cstdio>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngPopup.h"
#include "Engine/EngProgram.h"
#include "Engine/Platform/EngDisplayCheck_LNX.h"
#include "Engine/Platform/EngText_LNX.h"

namespace {

std::atomic<char> told{0};

}  // namespace

char EngMainStartProblemTold() { return told.load(); }

void EngMainTellStartProblem(const char* cause, const char* reason, char alert, char logged) {
    told = 1;
    fprintf(stderr, "%s: %s\n", cause, reason);
    fflush(stderr);
    std::string log;
    if (logged) {
        DebugInfo("%s: %s", cause, reason);
        const char* name = DebugGetLogFilename();
        if (name && EngFileExists(name)) log = name;
    }
    if (!alert) {
        if (!log.empty()) fprintf(stderr, "The log is in %s\n", log.c_str());
        fflush(stderr);
        return;
    }
    std::string text = reason;
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = (char)(text[0] - 'a' + 'A');
    if (!log.empty()) text += "\n\nThe log is in " + log;
    // Alerts take the program's own Latin-1 text; the path is UTF-8.
    EngMiscGetPopupPlatform()->ShowAlert(ENG_POPUP_ERROR, cause, EngUtf8ToLatin1_LNX(text.c_str()).c_str());
}

char EngMainCheckDisplayAndTell() {
    char reason[512];
    switch (EngPlatformCheckDisplay_LNX(1, reason, sizeof(reason))) {
    case ENG_DISPLAY_NONE: EngMainTellStartProblem("No display is available", reason, 0, 1); return 0;
    case ENG_DISPLAY_NO_OPENGL: EngMainTellStartProblem("OpenGL is not available", reason, 1, 1); return 0;
    default: return 1;
    }
}

char EngMainDisplayReachable() {
    char reason[512];
    return EngPlatformCheckDisplay_LNX(0, reason, sizeof(reason)) == ENG_DISPLAY_OK;
}
