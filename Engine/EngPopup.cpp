// The stored popup and the road that shows it.
#include "Engine/EngPopup.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngNativePopups.h"
#include "Engine/EngProgram.h"
#include "Engine/EngProgramWindowLink.h"

namespace {

// The exit roads may store a popup from a worker thread.
std::mutex popup_lock;
// The lock above covers these three together, so a reader never gets the title of one popup with
// the message of another. A kind of 0 counts as no popup stored, whatever the texts hold.
char popup_type = 0;
char popup_title[ENG_POPUP_TITLE_MAX + 1] = {0};
char popup_message[ENG_POPUP_MESSAGE_MAX + 1] = {0};

// The kind is written before the flag and read after the flag is taken, so whoever takes a 1 also
// gets the kind that belongs to it.
std::atomic<char> deferred_popup{0};
std::atomic<char> deferred_popup_type{0};

EngPopupPlatform* platform_in_use = nullptr;

// Shows copies of the texts with the lock already released: an alert can stay up until the user
// answers, and holding the lock that long would block every other caller that stores or asks. The
// kind shown is the argument, not popup_type.
void ShowStored(char type) {
    char title[sizeof(popup_title)];
    char message[sizeof(popup_message)];
    {
        std::lock_guard<std::mutex> lock(popup_lock);
        snprintf(title, sizeof(title), "%s", popup_title);
        snprintf(message, sizeof(message), "%s", popup_message);
    }
    if (title[0] || message[0])
        EngMiscGetPopupPlatform()->ShowAlert(type, title, message);
    else
        DebugErrorAlt(__PRETTY_FUNCTION__, "Message not set");
    std::lock_guard<std::mutex> lock(popup_lock);
    // Only the kind is cleared; the texts stay until the next store overwrites them.
    popup_type = 0;
}

}  // namespace

void EngMiscSetPopupMessageTexts(char type, const ENG_CHAR* title, const ENG_CHAR* message) {
    std::lock_guard<std::mutex> lock(popup_lock);
    popup_type = type;
    // snprintf cuts what does not fit and still ends the text: of a title of 70 bytes the first 63
    // are kept. Null is stored as an empty text.
    snprintf(popup_title, sizeof(popup_title), "%s", title ? title : "");
    snprintf(popup_message, sizeof(popup_message), "%s", message ? message : "");
}

char EngMiscArePopupMessageTextsSet() {
    std::lock_guard<std::mutex> lock(popup_lock);
    return popup_type != 0;
}

char EngMiscGetPopupMessageType() {
    std::lock_guard<std::mutex> lock(popup_lock);
    return popup_type;
}


void EngMiscShowPopupMessage(char type, const ENG_CHAR* title, const ENG_CHAR* message) {
    if (type != 0 || title || message) EngMiscSetPopupMessageTexts(type, title, message);
    // With a device up and a program object, this call shows nothing itself. On the main thread it
    // leaves a deferred popup for EndOfPass; from other threads only the exit flags are set, and
    // Exit shows the stored texts.
    if (EngProgramLinkDeviceExists()) {
        std::string title_copy, message_copy;
        {
            std::lock_guard<std::mutex> lock(popup_lock);
            title_copy = popup_title;
            message_copy = popup_message;
        }
        DebugErrorAlt(__PRETTY_FUNCTION__, "POPUP: No device <%s> <%s>", title_copy.c_str(), message_copy.c_str());
        if (eng_main_program) {
            // The caller may be game code that the exit would delete: the
            // program ends at the end of the pass and shows the alert then.
            // Off the main thread nothing may be torn down at all.
            if (EngMainIsThisTheMainThread()) {
                deferred_popup_type = type;
                deferred_popup = 1;
            }
            eng_main_program->SetExitingFlag();
            eng_main_program->ShowPopupAfterExiting();
            return;
        }
        if (!EngMiscExitProgramNow()) return;
    }
    ShowStored(type);
}

void EngMiscShowStoredPopupMessage(char type) { ShowStored(type); }

char EngMiscTakeDeferredPopup(char* type) {
    // The exchange reads and clears in one step, so one request is handed out once.
    if (!deferred_popup.exchange(0)) return 0;
    if (type) *type = deferred_popup_type.load();
    return 1;
}

char EngMiscIsPopupDeferred() { return deferred_popup.load(); }

void EngMiscForgetDeferredPopup() { deferred_popup = 0; }

// The pointer is kept, not owned: the object must outlive its use here. Null brings the native
// alerts back.
void EngMiscSetPopupPlatform(EngPopupPlatform* platform) { platform_in_use = platform; }

EngPopupPlatform* EngMiscGetPopupPlatform() {
    static EngNativePopups native;
    return platform_in_use ? platform_in_use : &native;
}
