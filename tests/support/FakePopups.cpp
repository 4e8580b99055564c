/*
 * Passes the engine's alerts to one process-wide object whose three function pointers a test may
 * fill, with a fixed answer where a pointer is null.
 */
#include "FakePopups.h"

#include "Engine/EngPopup.h"

namespace vtest {

namespace {

FakePopups fake_popups;

}  // namespace

void FakePopups::ShowAlert(char type, const ENG_CHAR* title, const ENG_CHAR* message) {
    if (show) show(type, title, message);
}

char FakePopups::AskOkCancel(const ENG_CHAR* message, const ENG_CHAR* explanation) {
    return ask ? ask(message, explanation) : 0;
}

char FakePopups::OpenFile(const char* path) { return open ? open(path) : 0; }

// Replaces all three at once, so an argument left out clears the function set earlier.
void UseFakePopups(FakePopups::ShowFn show, FakePopups::AskFn ask, FakePopups::OpenFn open) {
    fake_popups.show = show;
    fake_popups.ask = ask;
    fake_popups.open = open;
    EngMiscSetPopupPlatform(&fake_popups);
}

}  // namespace vtest
