// The controller the screen switcher runs for a screen id, taken from the
// screens' own registry.
#pragma once

#include "Engine/MWin/EngScreens.h"
#include "Engine/MWin/MWinScreens.h"

namespace vtest {

template <class Controller>
Controller* ScreenController(MWinScreens* screens, euint id) {
    EngScreen* screen = screens ? screens->GetRegistry()->GetScreenFromID(id, nullptr) : nullptr;
    return screen ? static_cast<Controller*>(screen->controller) : nullptr;
}

}  // namespace vtest
