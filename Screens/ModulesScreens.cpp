// The module screens' set.
#include "Screens/ModulesScreens.h"

#include "Engine/EngDebug.h"
#include "Engine/MWin/MWinCollectionController.h"
#include "Engine/MWin/MWinScreens.h"
#include "Screens/CamerasCC.h"
#include "Screens/LightsCC.h"
#include "Game/ScreenIds.h"
#include "Screens/SetsCC.h"
#include "Screens/SetsEditCC.h"
#include "Screens/SolScreens.h"
#include "Screens/SystemCC.h"

// Makes the five module screen controllers, owns them until it is destroyed, and registers, resets
// and hands them out. The window system's screens object is only borrowed: it goes to each
// controller and is not deleted here.
ModulesScreens::ModulesScreens(MWinScreens* screens_p) : screens(screens_p) {
    DebugAssertAlt(screens != nullptr, __PRETTY_FUNCTION__, "No screens");
    sets_edit = new SetsEditCC(screens);
    sets = new SetsCC(screens);
    cameras = new CamerasCC(screens);
    system = new SystemCC(screens);
    lights = new LightsCC(screens);
}

CamerasCC* ModulesScreens::GetCamerasCC() const {
    DebugAssertAlt(cameras != nullptr, __PRETTY_FUNCTION__, "No cameras screen");
    // The member has the base type, so this cast is right only while the constructor puts a
    // CamerasCC there; nothing checks it at run time.
    return static_cast<CamerasCC*>(cameras);
}

LightsCC* ModulesScreens::GetLightsCC() const {
    DebugAssertAlt(lights != nullptr, __PRETTY_FUNCTION__, "No lights screen");
    return static_cast<LightsCC*>(lights);
}

ModulesScreens::~ModulesScreens() {
    // Three of the five are deleted through the base class pointer, which needs a virtual
    // destructor there.
    delete cameras;
    delete sets_edit;
    delete system;
    delete lights;
    delete sets;
}

char ModulesScreens::AddScreens() {
    char ok = 1;
    // A failure does not stop the rest: the later screens are still registered, and the result
    // only tells that at least one failed.
    if (!ScreensAddIfBuilt(screens, SCREEN_CAMERAS, cameras)) ok = 0;
    if (!ScreensAddIfBuilt(screens, SCREEN_SETS_EDIT, sets_edit)) ok = 0;
    if (!ScreensAddIfBuilt(screens, SCREEN_SYSTEM, system)) ok = 0;
    if (!ScreensAddIfBuilt(screens, SCREEN_LIGHTS, lights)) ok = 0;
    if (!ScreensAddIfBuilt(screens, SCREEN_SETS, sets)) ok = 0;
    return ok;
}

SetsCC* ModulesScreens::GetSetsCC() const {
    DebugAssertAlt(sets != nullptr, __PRETTY_FUNCTION__, "No sets screen");
    return sets;
}

SetsEditCC* ModulesScreens::GetSetsEditCC() const {
    DebugAssertAlt(sets_edit != nullptr, __PRETTY_FUNCTION__, "No sets edit screen");
    return sets_edit;
}

void ModulesScreens::ResetAllVars() {
    // The casts give the list a single element type, without which the loop would not compile.
    for (MWinCollectionController* c :
         {cameras, static_cast<MWinCollectionController*>(sets_edit), system, lights,
          static_cast<MWinCollectionController*>(sets)})
        if (c) c->RemoveVars();
}
