#pragma once
#include "Engine/EngPopupPlatform.h"

// The desktop's native alerts and file opener.
class EngNativePopups final : public EngPopupPlatform {
public:
    void ShowAlert(char type, const ENG_CHAR* title, const ENG_CHAR* message) override;
    char AskOkCancel(const ENG_CHAR* message, const ENG_CHAR* explanation) override;
    char OpenFile(const char* path) override;
};
