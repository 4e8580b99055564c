// The start-up dialog on the desktop's native dialogs: built in code under
// the file name "Resolution" and the window name "Startup", its controls
// found by signature and id, and every command passed to the dialog model,
// whose state is then mirrored into the controls.
#include <cstdio>

#include "Engine/EngDebug.h"
#include "Engine/EngDialogs.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngLinks.h"
#include "Engine/EngPopup.h"
#include "Game/Resolution.h"
#include "Online/OnlineSettings.h"
#include "Online/Updater.h"
#include "Game/ResolutionDialogModel.h"

namespace {

// Signature and id of each control the dialog needs.
struct ControlSlot {
    // For a control that sends a command this is also the command id, which lets ControlOfCommand
    // find the control from an event.
    EngUInt32 signature;
    // Not unique alone: 14 belongs to both the refresh menu and the Start button, so a lookup
    // needs the signature as well.
    int id;
};
// These index both kSlots and DialogState::controls, so the order here and the order of the table
// must change together.
enum {
    SLOT_TITLE_PICTURE,
    SLOT_MODE,
    SLOT_RES,
    SLOT_FREQ,
    SLOT_ANTI,
    SLOT_CARD,
    SLOT_TABLE,
    SLOT_SOUND,
    SLOT_START,
    SLOT_NEWV,
    SLOT_GRAPHICS_TEXT,
    SLOT_VERSION,
    NUM_SLOTS
};
// Each pair must match what BuildStartup creates. One mismatch makes FindControls fail, and the
// dialog is then not run.
const ControlSlot kSlots[NUM_SLOTS] = {
    {RES_FOURCC('T', 'P', 'I', 'C'), 10}, {RES_CMD_MODE, 12}, {RES_CMD_RES, 13}, {RES_CMD_FREQ, 14},
    {RES_CMD_ANTI, 15},  {RES_CMD_CTXQ, 41}, {RES_CMD_TTXQ, 42}, {RES_CMD_SOUN, 40},
    {RES_CMD_STAR, 14},  {RES_CMD_NEWV, 34}, {RES_FOURCC('S', 'T', 'G', 'M'), 28},
    {RES_FOURCC('V', 'E', 'R', 'S'), 11},
};

const int kWidth = 460;
const int kHeight = 490;

// The state of one run of the dialog; it lives on the stack of ResolutionDoDialog_LNX.
struct DialogState {
    EngGuiControlRef controls[NUM_SLOTS] = {};
    ResolutionDialogModel* model = nullptr;
    EngGuiWindowRef window = nullptr;
    // Set by the Start button alone, so every other way of ending the dialog counts as quit.
    char started = 0;
};
// The way from the event handler to the state. It is set only while the dialog runs; at other
// times the handler ignores events.
DialogState* current = nullptr;

// A label beside the control of its row: its text is centred in its
// height, which becomes the height the control is drawn at, so that it
// stands on the control's text line.
EngGuiControlRef AddLabel(EngGuiWindowRef w, int x, int y, const char* text) {
    // In the popup rows the label spans x 10 to 140 and its control starts at 150. Right alignment
    // therefore sets the text next to the control.
    EngGuiControlRef c = EngGuiAddControl_LNX(w, ENG_GUI_STATIC_TEXT, 0, 0, x, y, 130, 30, text, 0);
    if (!c) return nullptr;
    EngGuiSetControlTextAlign_LNX(c, ENG_GUI_ALIGN_RIGHT);
    EngGuiCentreControlTextDown_LNX(c);
    return c;
}

void FitLabelTo(EngGuiControlRef label, EngGuiControlRef control) {
    // Either reference may be null when a control could not be made; the label then keeps its
    // height of 30.
    if (label && control) EngGuiMoveControl_LNX(label, -1, -1, -1, EngGuiGetControlHeight_LNX(control));
}

// `cmd` serves as signature and as command, which is what makes the lookup by command in
// ControlOfCommand work.
void AddPopup(EngGuiWindowRef w, EngUInt32 cmd, int id, int y, const char* label) {
    EngGuiControlRef name = AddLabel(w, 10, y, label);
    FitLabelTo(name, EngGuiAddControl_LNX(w, ENG_GUI_POPUP_BUTTON, cmd, id, 150, y, 210, 30, nullptr, cmd));
}

// The layout: title picture, mode choice, the display popups, the texture
// and sound popups, then the buttons.
char BuildStartup(EngGuiWindowRef w, void*) {
    EngGuiAddControl_LNX(w, ENG_GUI_PICTURE, kSlots[SLOT_TITLE_PICTURE].signature, 10, 30, 10, 400, 100, nullptr, 0);
    EngGuiAddControl_LNX(w, ENG_GUI_STATIC_TEXT, kSlots[SLOT_GRAPHICS_TEXT].signature, 28, 20, 118, 400, 20,
                         "Graphics Mode", 0);
    // The order of the two lines gives the selection numbers: 0 full screen and 1 window, as in
    // the model's mode_choice.
    EngGuiAddControl_LNX(w, ENG_GUI_RADIO_GROUP, RES_CMD_MODE, 12, 150, 140, 210, 50, "Full Screen\nWindow",
                         RES_CMD_MODE);
    // Rows follow each other every 35 pixels, from 195 to the mouse note at 405; a new row means
    // moving those below it and perhaps raising kHeight.
    AddPopup(w, RES_CMD_RES, 13, 195, "Resolution");
    AddPopup(w, RES_CMD_FREQ, 14, 230, "Refresh Rate");
    AddPopup(w, RES_CMD_ANTI, 15, 265, "Anti-aliasing");
    // Stands right of the popup, which ends at 150 + 210 = 360.
    EngGuiAddControl_LNX(w, ENG_GUI_PUSH_BUTTON, RES_CMD_AAHE, 16, 370, 265, 30, 30, "?", RES_CMD_AAHE);
    AddPopup(w, RES_CMD_CTXQ, 41, 300, "Card Textures");
    AddPopup(w, RES_CMD_TTXQ, 42, 335, "Table Textures");
    AddPopup(w, RES_CMD_SOUN, 40, 370, "Sound");
    // The one-button mouse note has a row of its own, named, so its "?" is
    // not read as help about the sound.
    EngGuiControlRef one_button = AddLabel(w, 10, 405, "One-button mouse");
    FitLabelTo(one_button,
               EngGuiAddControl_LNX(w, ENG_GUI_PUSH_BUTTON, RES_CMD_ONEB, 17, 150, 405, 30, 30, "?", RES_CMD_ONEB));
    // The bottom row keeps clear of the window's edges; the version stands
    // on the text line of the buttons beside it.
    EngGuiControlRef version =
        EngGuiAddControl_LNX(w, ENG_GUI_STATIC_TEXT, kSlots[SLOT_VERSION].signature, 11, 14, 445, 90, 30, "", 0);
    if (version) EngGuiCentreControlTextDown_LNX(version);
    FitLabelTo(version, EngGuiAddControl_LNX(w, ENG_GUI_PUSH_BUTTON, RES_CMD_NEWV, 34, 110, 445, 130, 30,
                                             "Check Version", RES_CMD_NEWV));
    EngGuiAddControl_LNX(w, ENG_GUI_PUSH_BUTTON, RES_CMD_QUIT, 18, 250, 445, 90, 30, "Quit", RES_CMD_QUIT);
    EngGuiControlRef start =
        EngGuiAddControl_LNX(w, ENG_GUI_PUSH_BUTTON, RES_CMD_STAR, 14, 350, 445, 90, 30, "Start", RES_CMD_STAR);
    // Start is tested here because it is needed at once as the default button; FindControls tests
    // the controls listed in kSlots later.
    if (!start) return 0;
    EngGuiSetDefaultButton_LNX(w, start);
    return 1;
}

// Rebuilds the menu from nothing at each call. The button is synchronised after the items are
// added and before one is selected, so that the selection refers to the new items. A choice of -1
// selects nothing.
void FillMenu(EngGuiControlRef control, const std::vector<std::string>& items, int choice) {
    EngGuiMenuRef menu = nullptr;
    if (!EngGuiGetPopupButtonMenu_LNX(control, &menu)) return;
    EngGuiResetMenu_LNX(menu);
    for (const std::string& item : items) EngGuiAddStringToMenu_LNX(menu, item.c_str());
    EngGuiSyncPopupButtonToMenu_LNX(control);
    if (choice >= 0) EngGuiSetPopupControlCurrentSelection_LNX(control, choice);
}

// Model to controls.
void Mirror(DialogState& s) {
    const ResolutionDialogModel& m = *s.model;
    FillMenu(s.controls[SLOT_RES], m.res_items, m.res_choice);
    FillMenu(s.controls[SLOT_FREQ], m.refresh_items, m.refresh_choice);
    FillMenu(s.controls[SLOT_ANTI], m.aa_items, m.aa_choice);
    FillMenu(s.controls[SLOT_CARD], m.card_items, m.card_choice);
    FillMenu(s.controls[SLOT_TABLE], m.table_items, m.table_choice);
    FillMenu(s.controls[SLOT_SOUND], m.sound_items, m.sound_choice);
    // The radio group has no menu to fill; its selection is set with the same call as a popup's.
    EngGuiSetPopupControlCurrentSelection_LNX(s.controls[SLOT_MODE], m.mode_choice);
    EngGuiEnableControl_LNX(s.controls[SLOT_RES], m.res_enabled);
    EngGuiEnableControl_LNX(s.controls[SLOT_FREQ], m.refresh_enabled);
    EngGuiEnableControl_LNX(s.controls[SLOT_MODE], m.mode_enabled);
}

// Gives the control whose selection goes with a command. Start is left out since a push button has
// no choice to read; for it, and for commands without a slot such as Quit, the result is null and
// the model receives -1.
EngGuiControlRef ControlOfCommand(DialogState& s, EngUInt32 command) {
    for (int i = 0; i < NUM_SLOTS; i++)
        if (kSlots[i].signature == command && command != RES_CMD_STAR) return s.controls[i];
    return nullptr;
}

// Both arguments are tokens looked up in the current language, which ResolutionDoDialog sets
// before the dialog opens.
void ShowInfo(const char* title_token, const char* text_token) {
    EngMiscShowPopupMessage_LNX(ENG_POPUP_NOTE, EngLanguagesGetString(title_token), EngLanguagesGetString(text_token));
}

std::string ResolutionDialogFourChars(EngUInt32 code) {
    char text[5] = {(char)(code >> 24), (char)(code >> 16), (char)(code >> 8), (char)code, 0};
    return text;
}

// Routes one dialog event: a command goes to the model with its control's selection, and the
// returned action decides what happens to the window. Events of other kinds are reported and
// passed on as not handled.
long ResolutionMainEH(EngGuiHandlerCall_LNX*, EngGuiEvent_LNX* event, void* context) {
    EngGuiWindowRef window = static_cast<EngGuiWindowRef>(context);
    if (!current || !event) return kEngGuiEventNotHandled;
    DialogState& s = *current;
    if (event->event_class == kEngGuiEventClassWindow) {
        // Left to the dialog's own handling. `started` stays 0, so closing the window ends as
        // quit.
        if (event->kind == kEngGuiEventWindowClose) return kEngGuiEventNotHandled;
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unexpected window class event: %s", ResolutionDialogFourChars(event->kind).c_str());
        return kEngGuiEventNotHandled;
    }
    if (event->event_class != kEngGuiEventClassCommand) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unexpected event class: %s", ResolutionDialogFourChars(event->event_class).c_str());
        return kEngGuiEventNotHandled;
    }
    if (event->kind != kEngGuiEventProcessCommand) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unexpected command class event kind: %s", ResolutionDialogFourChars(event->kind).c_str());
        return kEngGuiEventNotHandled;
    }
    EngGuiControlRef control = ControlOfCommand(s, event->command);
    // Read before the model runs, because Mirror refills the menus and sets their selections anew.
    const int choice = control ? EngGuiGetPopupControlCurrentSelection_LNX(control) : -1;
    switch (s.model->Command(event->command, choice)) {
    case RES_ACTION_NOT_HANDLED: return kEngGuiEventNotHandled;
    // All controls are refreshed, since one command can alter several: changing to a window
    // disables two menus and shows the other mode's anti-aliasing level.
    case RES_ACTION_HANDLED: Mirror(s); return kEngGuiNoErr;
    case RES_ACTION_START:
        // Must be set for the result to be 1; ending the dialog alone gives -1.
        s.started = 1;
        EngGuiQuitDialog_LNX(window);
        return kEngGuiNoErr;
    case RES_ACTION_QUIT: EngGuiQuitDialog_LNX(window); return kEngGuiNoErr;
    case RES_ACTION_VERSION_CHECK:
        // With no server to ask the player is told so, as by the game's
        // other online features, and the dialog stays.
        if (!OnlineServerConfigured()) {
            EngMiscShowPopupMessage_LNX(ENG_POPUP_NOTE, "Check Version", VariousNotConfiguredText());
            return kEngGuiNoErr;
        }
        // Hidden during the check; a download ends the dialog (and the start).
        EngGuiShowDialog_LNX(window, 0);
        // A nonzero result ends the dialog with `started` still 0, so ResolutionDoDialog_LNX gives
        // -1 and ResolutionDoDialog neither applies nor saves the record.
        if (Updater(UPDATER_PROGRAM_VELLAMY, RESOLUTION_PROGRAM_VERSION, 1)) {
            EngGuiQuitDialog_LNX(window);
            return kEngGuiNoErr;
        }
        EngGuiShowDialog_LNX(window, 1);
        return kEngGuiNoErr;
    case RES_ACTION_ANTIALIASING_INFO:
        ShowInfo("Startup_Antialiasing", "Startup_AntialiasingMessage");
        return kEngGuiNoErr;
    case RES_ACTION_ONE_BUTTON_INFO: ShowInfo("Startup_OneButton", "Startup_OneButtonMessage"); return kEngGuiNoErr;
    }
    return kEngGuiEventNotHandled;
}

// Needs the loaded window. It stops at the first control not found, leaving the later entries
// null.
char FindControls(DialogState& s) {
    for (int i = 0; i < NUM_SLOTS; i++) {
        if (!EngGuiGetControl_LNX(s.window, kSlots[i].signature, kSlots[i].id, &s.controls[i])) return 0;
    }
    return 1;
}

}  // namespace

char ResolutionDoDialog_LNX() {
    // Reads the file again when called through ResolutionDoDialog; changes made to the record in
    // between would be lost.
    ResolutionLoadSettings();
    // Only reported: the dialog still opens, with "No Resolution Modes" as the single resolution
    // item.
    if (eng_num_res_modes <= 0) DebugErrorAlt(__PRETTY_FUNCTION__, "Could not get any resolution modes");
    if (!EngGuiInit_LNX()) return 0;
    // Must come before the load below, which asks for the dialog by the same two names.
    EngGuiRegisterDialogBuilder_LNX("Resolution", "Startup", "Vellamy", kWidth, kHeight, BuildStartup, nullptr);
    DialogState state;
    EngGuiHandlerUPP routine = nullptr;
    if (!EngGuiLoadDialogFromNib_LNX("Resolution", "Startup", ResolutionMainEH, 0, &routine, &state.window)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not get create dialog");
        return 0;
    }
    // The window exists by now, so this way out has to destroy it, unlike the failed load above.
    if (!FindControls(state)) {
        EngGuiDestroyDialog_LNX(&routine, &state.window);
        return 0;
    }
    char version[32];
    snprintf(version, sizeof(version), "Version %0.2f", RESOLUTION_PROGRAM_VERSION);
    EngGuiSetStaticTextString_LNX(state.controls[SLOT_VERSION], version);
    // Held here for the whole run, and released after the dialog ends but before its control is
    // destroyed.
    PicHandleContainer picture = {nullptr};
    EngGuiQtSetPictPictureFromFile_LNX(state.controls[SLOT_TITLE_PICTURE], "Startup.bmp", &picture);
    // Works directly on the global record: each choice changes `resolution` at once, and Quit does
    // not take it back in memory.
    ResolutionDialogModel model(&resolution);
    state.model = &model;
    model.Build();
    Mirror(state);
    // Set after the model is built and mirrored, so that the handler never meets a state without a
    // model.
    current = &state;
    EngGuiDoDialog_LNX(&routine, &state.window, 1, 0);
    // `state` and `model` are locals; clearing the pointer keeps events sent during the teardown
    // below away from them.
    current = nullptr;
    EngGuiQtReleasePicture_LNX(state.controls[SLOT_TITLE_PICTURE], &picture);
    EngGuiDestroyDialog_LNX(&routine, &state.window);
    return state.started ? 1 : -1;
}

char ResolutionDoDialog() {
    ResolutionLoadSettings();
    // Needs the loaded record, and must come before the dialog, whose information popups use the
    // current language.
    EngLanguagesSetCurrentLanguage(resolution.language);
    const char result = ResolutionDoDialog_LNX();
    // On quit (-1) or failure (0) the choices made in the dialog are neither applied to the engine
    // nor written to disk.
    if (result < 1) return result;
    ResolutionSetSettings();
    ResolutionSaveSettings();
    return 1;
}
