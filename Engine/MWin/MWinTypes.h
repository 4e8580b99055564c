// The window toolkit's shared vocabulary: ids, kinds of control and window,
// drawing states, text alignment, the input and message enumerations, the
// record handed to control callbacks and the creation record of a window.
#pragma once
#include "Engine/EngTypes.h"
#include "Engine/Render/EngMath.h"

class Game;
class EngTexture;
class MWin;
class MWinButton;
class MWinWindow;
class MWinCollection;
class MWinDesktop;
class MWinScreens;
class MWinCollectionController;

// A screen id; shown in messages as four characters.
typedef EngUInt32 euint;

// Every toolkit id is at most 31 characters, stored in a char[32].
enum { MWIN_ID_SIZE = 32 };

// Reserved skin and font ids.
extern const char mwt_default_id[];  // "MWIN_TEXBUT_DEFAULT"
extern const char mwt_none_id[];     // "MWIN_TEXBUT_NONE"
#define MWIN_TEXBUT_DEFAULT "MWIN_TEXBUT_DEFAULT"
#define MWIN_TEXBUT_NONE "MWIN_TEXBUT_NONE"
#define MWIN_FONT_DEFAULT "MWIN_FONT_DEFAULT"
#define MWIN_FONT_NONE "MWIN_FONT_NONE"

enum MWinButtonType {
    MWIN_BUTTON_NONE = 0,
    MWIN_BUTTON_PUSH = 1,
    MWIN_BUTTON_STATIC_TEXT = 2,
    MWIN_BUTTON_TEXT_EDIT = 3,
    MWIN_BUTTON_HORZ_SCROLLBAR = 4,
    MWIN_BUTTON_VERT_SCROLLBAR = 5,
    MWIN_BUTTON_LIST = 6,
    MWIN_BUTTON_CHECKBOX = 7,
    MWIN_BUTTON_CHOICE = 8,
    MWIN_BUTTON_PANEL = 9,
    MWIN_BUTTON_COLOUR = 10,
    MWIN_BUTTON_PIE = 11,
    MWIN_BUTTON_GRAPH = 12,
    MWIN_BUTTON_SCRIPT = 13,
    MWIN_BUTTON_TAB_PANEL = 14,
    MWIN_BUTTON_RANGE = 15,
    MWIN_BUTTON_FRAME = 16,
    MWIN_BUTTON_NUM_TYPES = 17,
    MWIN_BUTTON_INVALID = -1,
};

// Drawing state of a control and index of a skin element's four looks.
enum MWinTextureState {
    MWIN_TEXSTATE_NONE = -1,
    MWIN_TEXSTATE_NORMAL = 0,
    MWIN_TEXSTATE_ACTIVE = 1,
    MWIN_TEXSTATE_PRESSED = 2,
    MWIN_TEXSTATE_DISABLED = 3,
    MWIN_NUM_TEXSTATES = 4,
};

enum MWinTextAlign { MWIN_ALIGN_LEFT = 0, MWIN_ALIGN_CENTRE = 1, MWIN_ALIGN_RIGHT = 2 };

enum MWinClearMethod {
    MWIN_CLEAR_NONE = 0,
    MWIN_CLEAR_COLOUR = 1,
    MWIN_CLEAR_COLOUR_AND_DEPTH = 2,
    MWIN_CLEAR_BACKGROUND_PICTURE = 3,
};

// One of five parallel window lists and layout records; the program uses 0.
typedef int MWinScreenLayout;
enum { MWIN_NUM_LAYOUTS = 5 };

enum MWinMessageNum { MWIN_MSG_CALL_CALLBACK = 0 };

enum MWinSoundEvent {
    MWIN_SOUND_PUSH = 0,
    MWIN_SOUND_STEP = 1,
    MWIN_SOUND_SELECTION = 2,
    MWIN_SOUND_TAB_STOP = 3,
};

enum MWinRenderStage { MWIN_RENDER_STAGE_BEFORE = 0, MWIN_RENDER_STAGE_AFTER = 1 };

// Kind of window; type 1 windows are modal and keep input to themselves.
typedef int MWinWindowType;
enum { MWIN_WINDOW_NORMAL = 0, MWIN_WINDOW_MODAL = 1 };

// The char a popup's result callback receives.
enum MWinPopupResult { MWIN_POPUP_CANCEL = 0, MWIN_POPUP_OK = 1, MWIN_POPUP_NO = 2, MWIN_POPUP_EXTRA = 3 };

// What a control callback receives; zeroed before each report.
struct MWinButtonCallbackInfo {
    char button_id[MWIN_ID_SIZE];
    char window_id[MWIN_ID_SIZE];
    MWinButton* button;
    EngInt8 text_edit_code;
    EngInt8 scrollbar_flag;
    double scrollbar_pos;
    EngInt8 list_event;
    EngInt32 list_pos;
    EngInt8 check_state;
    EngInt32 choice_item;
    EngInt8 choice_hover;
    EngInt32 panel_value_1, panel_value_2;
    EngInt8 panel_flag;
    EngInt8 colour_flag;
    EngInt32 table_row;
    EngInt8 table_flag_1, table_flag_2, table_flag_3;
    EngInt8 range_flag;
};
typedef MWinButtonCallbackInfo _MWinButtonCallbackInfo;

// The creation record of a window; the window keeps a copy.
struct MWinWindowCreateInfo {
    MWinWindowType type;
    float x, y, w, h;  // x or y of exactly -9999 centres; negative w or h becomes 100
    EngInt32 drag_mode;  // 0 fixed, 1 by the title bar, 2 anywhere
    EngInt8 hide_button;
    EngInt8 title_bar;
    char title[256];
    char title_skin_id[MWIN_ID_SIZE];
    char back_skin_id[MWIN_ID_SIZE];
    char title_font_id[MWIN_ID_SIZE];
    char hide_text[64];
    char hide_skin_id[MWIN_ID_SIZE];
};
enum { MWIN_CENTRE = -9999 };

// Callback forms of a control.
typedef void (*MWinButtonCallback1)(MWin*, MWinButtonCallbackInfo*, int, int);
typedef void (*MWinButtonCallback2)(MWin*, MWinButtonCallbackInfo*, int, int, void*);
typedef void (*MWinPopupCallback)(MWin*, char result, void* user);

// Ids (at most 31 characters; an empty id is null or ""; two empty ids never
// match) and rectangles.
char MWinCopyID(char* dst, const char* src);
char MWinIsIDEmpty(const char* id);
const char* MWinDisplayID(const char* id);
char MWinAreIDsTheSame(const char* a, const char* b);
Dimension* MWinCopyArea(Dimension* dst, const Dimension* src);
void MWinSetArea(Dimension* dst, float x, float y, float w, float h);
// The control n steps further (or back) along its window's list; n = 0 is the
// control itself.
MWinButton* MWinGetNextButton(MWinButton* button, int n);
MWinButton* MWinGetPrevButton(MWinButton* button, int n);
// Asks the program to exit when the char is 0; returns 1.
char MWinCloseProgramCB(char answer, void* user);
