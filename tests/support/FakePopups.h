// Fake alerts for tests: a test must never wait for a real one.
#pragma once
#include "Engine/EngPopupPlatform.h"

namespace vtest {

class FakePopups final : public EngPopupPlatform {
public:
    typedef void (*ShowFn)(char type, const ENG_CHAR* title, const ENG_CHAR* message);
    typedef char (*AskFn)(const ENG_CHAR* message, const ENG_CHAR* explanation);
    typedef char (*OpenFn)(const char* path);

    // Without functions of its own: shows nothing, answers Cancel, opens nothing.
    void ShowAlert(char type, const ENG_CHAR* title, const ENG_CHAR* message) override;
    char AskOkCancel(const ENG_CHAR* message, const ENG_CHAR* explanation) override;
    char OpenFile(const char* path) override;

    ShowFn show = nullptr;
    AskFn ask = nullptr;
    OpenFn open = nullptr;
};

// The process shows its alerts through fakes of these until the next call.
void UseFakePopups(FakePopups::ShowFn show = nullptr, FakePopups::AskFn ask = nullptr,
                   FakePopups::OpenFn open = nullptr);

}  // namespace vtest
