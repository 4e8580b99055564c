// The module screens: cameras 'mCAM', board editor 'mSED', display modes
// 'mSYS', lights 'mLIG' and boards 'mSET'. They register through the main
// set. A controller is made in the constructor once its screen is built;
// until then its pointer stays null and the screen unregistered.
#pragma once
#include "Engine/MWin/MWinTypes.h"

class CamerasCC;
class LightsCC;
class MWinCollectionController;
class MWinScreens;
class SetsCC;
class SetsEditCC;

class ModulesScreens {
public:
    explicit ModulesScreens(MWinScreens* screens);
    ~ModulesScreens();
    ModulesScreens(const ModulesScreens&) = delete;
    ModulesScreens& operator=(const ModulesScreens&) = delete;

    // Registers the module screens that exist; 1 when all succeeded.
    char AddScreens();
    // RemoveVars of every module screen (they also run as option pages).
    void ResetAllVars();

    // The boards screen and the board editor (asserted).
    SetsCC* GetSetsCC() const;
    SetsEditCC* GetSetsEditCC() const;
    // The behaviour objects of the module screens (asserted non-null).
    CamerasCC* GetCamerasCC() const;
    LightsCC* GetLightsCC() const;

private:
    MWinScreens* screens;
    // In order: cameras, board editor, display modes, lights, boards.
    MWinCollectionController* cameras = nullptr;
    SetsEditCC* sets_edit = nullptr;
    MWinCollectionController* system = nullptr;
    MWinCollectionController* lights = nullptr;
    SetsCC* sets = nullptr;
};
