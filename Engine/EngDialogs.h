// Native dialogs of the desktop (GTK 3 underneath, in Engine/Platform/).
//
// A dialog is a window whose controls are placed at pixel positions and
// addressed by a four-character signature and an id. Dialogs are built in
// code: a builder function registered under a file name and a window name
// takes the place of an interface file, so that EngGuiLoadDialogFromNib_LNX
// creates the named window by calling its builder. Controls send command
// events (class 'cmds', kind 1, with the control's command id) to the
// dialog's handler when the user uses them; closing the window sends a
// window event (class 'wind', kind 73). Texts cross this boundary as ISO
// Latin-1. The dialogs work before the game window exists and over it.
// Main thread only.
#pragma once

#include "Engine/EngTypes.h"

// Four-character codes as the dialogs use them ('cmds', 'STAR', ...).
#define ENG_GUI_FOURCC(a, b, c, d)                                                      \
    ((EngUInt32)(((EngUInt32)(unsigned char)(a) << 24) | ((EngUInt32)(unsigned char)(b) << 16) | \
                 ((EngUInt32)(unsigned char)(c) << 8) | (EngUInt32)(unsigned char)(d)))

const EngUInt32 kEngGuiEventClassCommand = ENG_GUI_FOURCC('c', 'm', 'd', 's');
const EngUInt32 kEngGuiEventClassWindow = ENG_GUI_FOURCC('w', 'i', 'n', 'd');
const EngUInt32 kEngGuiEventProcessCommand = 1;
const EngUInt32 kEngGuiEventWindowClose = 73;

// Handler results: the event was taken, or it is left to the default
// handling (closing a window then ends its loop and hides it).
const long kEngGuiNoErr = 0;
const long kEngGuiEventNotHandled = -9874;

struct EngGuiWindow_LNX;
struct EngGuiControl_LNX;
struct EngGuiMenu_LNX;
struct EngGuiNib_LNX;
struct EngGuiHandlerCall_LNX;

struct EngGuiEvent_LNX {
    EngUInt32 event_class;
    EngUInt32 kind;
    EngUInt32 command;  // command id of the control (command events)
};

// A dialog's event handler: (handler call, event, context); the context is
// the dialog window.
typedef long (*EngGuiEventHandler_LNX)(EngGuiHandlerCall_LNX* call, EngGuiEvent_LNX* event, void* context);

// The installed handler routine a caller keeps beside its window.
struct EngGuiHandlerRoutine_LNX {
    EngGuiEventHandler_LNX handler;
};

typedef EngGuiWindow_LNX* EngGuiWindowRef;
typedef EngGuiControl_LNX* EngGuiControlRef;
typedef EngGuiMenu_LNX* EngGuiMenuRef;
typedef EngGuiNib_LNX* EngGuiNibRef;
typedef EngGuiHandlerRoutine_LNX* EngGuiHandlerUPP;

// A picture shown by a picture control; the caller owns the container.
typedef struct _PicHandleContainer {
    void* picture;  // the decoded image (null when empty)
} PicHandleContainer;

enum EngGuiControlKind {
    ENG_GUI_GROUP_FRAME = 0,
    ENG_GUI_STATIC_TEXT = 1,
    ENG_GUI_PUSH_BUTTON = 2,
    ENG_GUI_EDIT_TEXT = 3,       // one line
    ENG_GUI_EDIT_TEXT_MULTI = 4, // several lines, wrapped
    ENG_GUI_CHECK_BOX = 5,
    ENG_GUI_RADIO_GROUP = 6,     // text: the choices, separated by '\n'; value 1-based
    ENG_GUI_POPUP_BUTTON = 7,    // a popup menu; value 1-based
    ENG_GUI_PICTURE = 8,
};

enum EngGuiTextAlign {
    ENG_GUI_ALIGN_LEFT = 0,
    ENG_GUI_ALIGN_CENTRE = 1,
    ENG_GUI_ALIGN_RIGHT = 2,
};

// Building dialogs in code.
// Starts the toolkit once; 0 (logged) when no display can be opened.
char EngGuiInit_LNX();
// An empty hidden dialog window with the content size w x h; x or y negative
// centres it on the screen on that axis. Null title: no title. Null on failure.
EngGuiWindowRef EngGuiCreateDialog_LNX(const char* title, int x, int y, int w, int h);
// Adds a control; null (logged) on failure. command 0 sends no commands.
EngGuiControlRef EngGuiAddControl_LNX(EngGuiWindowRef window, EngGuiControlKind kind, EngUInt32 signature,
                                      int id, int x, int y, int w, int h, const char* text,
                                      EngUInt32 command);
// Installs the handler for command and window-close events (context: the
// window). Replaces a handler installed before.
char EngGuiInstallHandler_LNX(EngGuiWindowRef window, EngGuiEventHandler_LNX handler, EngGuiHandlerUPP* out);
// Ends the loop that runs the dialog (EngGuiDoDialog_LNX returns).
void EngGuiQuitDialog_LNX(EngGuiWindowRef window);
char EngGuiIsDialogLoopRunning_LNX(EngGuiWindowRef window);
// Handles at most one pending event of the desktop: 2 when one was handled,
// 1 when none was pending.
int EngGuiProcessOneEvent_LNX();
void EngGuiShowDialog_LNX(EngGuiWindowRef window, char show);
// Shows the dialog above the desktop's other windows and handles its events
// until it is on the screen with its current contents (mapped, and drawn
// since the call), or until `seconds` have passed; 1 when drawn. For a
// dialog that stays up while the program works without handling events:
// without it a desktop that maps windows itself (a window manager) would
// leave the new dialog unpainted until the work ends.
char EngGuiBringDialogToScreen_LNX(EngGuiWindowRef window, double seconds);
void EngGuiSetDefaultButton_LNX(EngGuiWindowRef window, EngGuiControlRef control);
char EngGuiSetControlTextAlign_LNX(EngGuiControlRef control, EngGuiTextAlign align);
// A static text's lines centred in its height (a label beside a control of
// that height shares the control's text line).
char EngGuiCentreControlTextDown_LNX(EngGuiControlRef control);
// The height a control is drawn at: the one asked for, or the least the
// desktop's theme draws such a control at when that is more.
int EngGuiGetControlHeight_LNX(EngGuiControlRef control);
void EngGuiMoveControl_LNX(EngGuiControlRef control, int x, int y, int w, int h);
// Width and usable height of the screen the dialogs open on.
char EngGuiGetScreenSize_LNX(int* w, int* h);
// The part of that screen free of panels and docks, in screen pixels.
char EngGuiGetWorkArea_LNX(int* x, int* y, int* w, int* h);
// Asks a dialog to send a command event with this id when Ctrl+Q is pressed
// in it (0: none).
const EngUInt32 kEngGuiCommandQuit = ENG_GUI_FOURCC('q', 'u', 'i', 't');
void EngGuiSendQuitCommandOnCtrlQ_LNX(EngGuiWindowRef window, char on);
EngGuiControlKind EngGuiGetControlKind_LNX(EngGuiControlRef control);

// Builders that stand in for interface files: "file" and "window name" as
// the callers name them. A builder adds the controls to the empty window it
// is given and returns 1.
typedef char (*EngGuiDialogBuilder_LNX)(EngGuiWindowRef window, void* data);
char EngGuiRegisterDialogBuilder_LNX(const char* file, const char* window_name, const char* title, int w,
                                     int h, EngGuiDialogBuilder_LNX builder, void* data);

// Dialogs and interface files.
char EngGuiLoadNIB_LNX(const char* name, EngGuiNibRef* out);
void EngGuiReleaseNIB_LNX(EngGuiNibRef nib);
char EngGuiLoadMenuFromNIB_LNX(const char* name);
char EngGuiLoadDialogFromNib_LNX(const char* file, const char* window_name, EngGuiEventHandler_LNX handler,
                                 char run, EngGuiHandlerUPP* routine_out, EngGuiWindowRef* window_out);
char EngGuiLoadAndRunDialogFromNib_LNX(const char* file, const char* window_name,
                                       EngGuiEventHandler_LNX handler, EngGuiWindowRef* window_out);
char EngGuiDoDialog_LNX(EngGuiHandlerUPP* routine, EngGuiWindowRef* window, char modal, char destroy_after);
void EngGuiDestroyDialog_LNX(EngGuiHandlerUPP* routine, EngGuiWindowRef* window);

// Controls.
char EngGuiGetControl_LNX(EngGuiWindowRef window, EngUInt32 signature, int id, EngGuiControlRef* out);
void EngGuiEnableControl_LNX(EngGuiControlRef control, char on);
void EngGuiGuiShowControl_LNX(EngGuiControlRef control, char show);
void EngGuiCheckButton_LNX(EngGuiControlRef control, char on);
char EngGuiIsButtonChecked_LNX(EngGuiControlRef control);
void EngGuiSetStaticTextString_LNX(EngGuiControlRef control, const char* text);
int EngGuiGetStaticTextString_LNX(EngGuiControlRef control, char* buffer, int size);
void EngGuiSetEditableTextString_LNX(EngGuiControlRef control, const char* text);
void EngGuiSetEditableTextString2_LNX(EngGuiControlRef control, const char* text);
int EngGuiGetEditableTextString_LNX(EngGuiControlRef control, char* buffer, int size);
void EngGuiSetEditableTextInt_LNX(EngGuiControlRef control, int value);
int EngGuiGetEditableTextInt_LNX(EngGuiControlRef control);
void EngGuiSetBevelButtonTextString_LNX(EngGuiControlRef control, const char* text);
char EngGuiQtSetPictPictureFromFile_LNX(EngGuiControlRef control, const char* path, PicHandleContainer* container);
void EngGuiQtReleasePicture_LNX(EngGuiControlRef control, PicHandleContainer* container);

// Popup menus.
char EngGuiGetPopupButtonMenu_LNX(EngGuiControlRef control, EngGuiMenuRef* out);
short EngGuiGetPopupButtonMenuRef_LNX(EngGuiControlRef control, EngGuiMenuRef* out);
int EngGuiGetMenuCount_LNX(EngGuiMenuRef menu);
void EngGuiResetMenu_LNX(EngGuiMenuRef menu);
void EngGuiAddStringToMenu_LNX(EngGuiMenuRef menu, const char* text);
short EngGuiSyncPopupButtonToMenu_LNX(EngGuiControlRef control);
void EngGuiSetPopupControlCurrentSelection_LNX(EngGuiControlRef control, int index);
int EngGuiGetPopupControlCurrentSelection_LNX(EngGuiControlRef control);
void EngGuiGetMenuItemString_LNX(EngGuiMenuRef menu, int index, char* buffer, int size);
void EngGuiGetPopupMenuCurrentText_LNX(EngGuiMenuRef menu, EngGuiControlRef control, char* buffer, int size);
void EngGuiEnableMenuItemUsingCommandId_LNX(EngGuiMenuRef menu, EngUInt32 command, char on);
void EngGuiCheckMenuItemUsingCommandId_LNX(EngGuiMenuRef menu, EngUInt32 command, char on);
void EngGuiSetMenuTitleText_LNX(EngGuiMenuRef menu, const char* text);
void EngGuiSetMenuItemText_LNX(EngGuiMenuRef menu, int item, const char* text);
// Gives an item (0-based) a command id, for the two command-id operations.
void EngGuiSetMenuItemCommandId_LNX(EngGuiMenuRef menu, int item, EngUInt32 command);
char EngGuiIsReturnCodeOk_LNX(const char* name, long status);
