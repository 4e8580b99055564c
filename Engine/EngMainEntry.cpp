// The process entry: the game with its screens, run by the system's clock,
// speaking through the desktop's native alerts.
#include "Engine/EngNativePopups.h"
#include "Engine/EngPopup.h"
#include "Engine/EngProgram.h"
#include "Engine/EngSystemClock.h"
#include "Game/ProgramMain.h"
#include "Screens/SolScreens.h"

int main(int argc, char** argv) {
    static EngSystemClock system_clock;
    EngMainSetClock(&system_clock);
    static EngNativePopups native_popups;
    EngMiscSetPopupPlatform(&native_popups);
    static SolScreensMaker screens;
    return EngMainRun(argc, argv, ProgramMainApplication(&screens));
}
