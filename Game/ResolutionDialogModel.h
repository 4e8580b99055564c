// What the start-up dialog shows and how its controls change the start-up
// settings, apart from any window: the menus' items, which item each
// control selects, which controls are enabled, and the commands' effects on
// the record. The native dialog (ResolutionDialog_LNX.cpp) mirrors this
// state into its controls after every command.
#pragma once
#include <string>
#include <vector>

#include "Engine/Render/EngResModes.h"
#include "Game/Resolution.h"

// Command ids of the dialog's controls (four-character codes).
#define RES_FOURCC(a, b, c, d)                                                                 \
    ((EngUInt32)(((EngUInt32)(unsigned char)(a) << 24) | ((EngUInt32)(unsigned char)(b) << 16) | \
                 ((EngUInt32)(unsigned char)(c) << 8) | (EngUInt32)(unsigned char)(d)))
enum : EngUInt32 {
    RES_CMD_MODE = RES_FOURCC('M', 'O', 'D', 'E'),
    RES_CMD_RES = RES_FOURCC('R', 'E', 'S', ' '),
    RES_CMD_FREQ = RES_FOURCC('F', 'R', 'E', 'Q'),
    RES_CMD_ANTI = RES_FOURCC('A', 'N', 'T', 'I'),
    RES_CMD_CTXQ = RES_FOURCC('C', 'T', 'X', 'Q'),
    RES_CMD_TTXQ = RES_FOURCC('T', 'T', 'X', 'Q'),
    RES_CMD_SOUN = RES_FOURCC('S', 'O', 'U', 'N'),
    RES_CMD_AAHE = RES_FOURCC('A', 'A', 'H', 'E'),
    RES_CMD_ONEB = RES_FOURCC('O', 'N', 'E', 'B'),
    RES_CMD_NEWV = RES_FOURCC('N', 'E', 'W', 'V'),
    RES_CMD_STAR = RES_FOURCC('S', 'T', 'A', 'R'),
    RES_CMD_DONE = RES_FOURCC('D', 'O', 'N', 'E'),
    RES_CMD_QUIT = RES_FOURCC('q', 'u', 'i', 't'),
    RES_CMD_SWIN = RES_FOURCC('s', 'w', 'i', 'n'),
};

// What a command asks of the window around the model.
enum ResolutionDialogAction {
    RES_ACTION_NOT_HANDLED = 0,
    RES_ACTION_HANDLED,            // the controls follow the model
    RES_ACTION_START,              // end the dialog: Start pressed
    RES_ACTION_QUIT,               // end the dialog: quit
    RES_ACTION_VERSION_CHECK,      // hide, check for a newer version, show again
    RES_ACTION_ANTIALIASING_INFO,  // information popups
    RES_ACTION_ONE_BUTTON_INFO,
};

// The closest full-screen mode the display offers (in place; 0 when none).
typedef char (*ResolutionClosestModeFn)(int* width, int* height, int* bpp, int* rate);

class ResolutionDialogModel {
public:
    explicit ResolutionDialogModel(ResolutionSettings* record,
                                   ResolutionClosestModeFn closest = EngResModesGetClosestFullScreenModeToMode);

    // Fills the menus from the display modes, then selects the record's values.
    void Build();
    // Record to controls.
    void SettingsSetup();
    // The resolution (keep_refresh_list 0) or the refresh choice changed.
    void ResModeChanged(char keep_refresh_list);
    // A command of the control with that id; choice is the control's
    // current selection (0-based) where it has one.
    ResolutionDialogAction Command(EngUInt32 command, int choice);

    std::vector<std::string> res_items;
    std::vector<std::string> refresh_items;
    std::vector<std::string> aa_items;
    std::vector<std::string> card_items;
    std::vector<std::string> table_items;
    std::vector<std::string> sound_items;
    int res_choice = -1;
    int refresh_choice = -1;
    int mode_choice = 0;  // 0 full screen, 1 window
    int aa_choice = 0;
    int card_choice = 1;
    int table_choice = 1;
    int sound_choice = 1;
    char res_enabled = 1;
    char refresh_enabled = 1;
    char mode_enabled = 1;

private:
    // The mode row behind a resolution item, or null.
    const EngResMode* ModeOfItem(int item) const;
    void RebuildRefreshList(const EngResMode& mode);

    ResolutionSettings* r;
    ResolutionClosestModeFn closest_mode;
};

// "%d x %d x %d" of a mode.
std::string ResolutionModeText(int width, int height, int bpp);
