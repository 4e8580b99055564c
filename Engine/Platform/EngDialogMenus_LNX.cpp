// Popup menus of dialog controls: the items are kept in the control's menu
// record and mirrored into the popup widget; selections are 0-based here and
// the control's value 1-based (0 = none).
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/Platform/EngDialogs_LNX.h"
#include "Engine/Platform/EngText_LNX.h"

namespace {

// Keeps the item lists of popup buttons and radio groups in step with their widgets and converts
// between item indexes and control values. A caller gets the menu record from its control, resets
// and refills it, and then syncs or selects so that the value is brought into range and shown.
// Changes go to the record first and then to the widget, with the control's quiet counter raised
// so that its signal handlers do not take them for the user's. Failed lookups are reported as
// status codes, which one function turns into log text.
const short kParamErr = -50;
const long kMenuItemNotFound = -5620;

struct StatusText {
    long status;
    const char* text;
    const char* comment;
};

const StatusText kStatusTexts[] = {
    {kParamErr, "paramErr", "error in user parameter list"},
    {kMenuItemNotFound, "menuItemNotFoundErr", "specified menu item wasn't found"},
};

// Radio groups count as well, because their labels are kept in the same menu record as popup
// items.
bool HasMenu(EngGuiControlRef control) {
    return control && (control->kind == ENG_GUI_POPUP_BUTTON || control->kind == ENG_GUI_RADIO_GROUP);
}

// Cuts without telling the caller: "Open" with size 4 arrives as "Ope" and the closing zero.
void CopyOut(const std::string& latin1, char* buffer, int size) {
    if (!buffer || size < 1) return;
    size_t n = latin1.size() < static_cast<size_t>(size) - 1 ? latin1.size() : static_cast<size_t>(size) - 1;
    memcpy(buffer, latin1.data(), n);
    buffer[n] = 0;
}

}  // namespace

// Brings a 1-based value into the range of the items. With 3 items, 0 gives 1, 5 gives 3 and 2
// stays 2; an empty menu gives 0. The control must not be null.
int EngGuiClampValue_LNX(const EngGuiControl_LNX* control, int value) {
    const int count = static_cast<int>(control->menu.items.size());
    if (count == 0) return 0;
    if (value < 1) return 1;
    return value > count ? count : value;
}

// Shows the stored value in the widget without sending a command. For a popup, value 0 becomes row
// -1, which clears the selection. A radio group is left alone when the value has no button, so it
// may be called while the group is still being filled.
void EngGuiApplyValue_LNX(EngGuiControl_LNX* control) {
    ++control->quiet;
    if (control->kind == ENG_GUI_POPUP_BUTTON) {
        gtk_combo_box_set_active(GTK_COMBO_BOX(control->widget), control->value - 1);
    } else if (control->kind == ENG_GUI_RADIO_GROUP && control->value > 0 &&
               control->value <= static_cast<int>(control->radios.size())) {
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(control->radios[static_cast<size_t>(control->value - 1)]), TRUE);
    }
    gtk_widget_queue_draw(control->widget);
    --control->quiet;
}

char EngGuiGetPopupButtonMenu_LNX(EngGuiControlRef control, EngGuiMenuRef* out) {
    if (EngGuiGetPopupButtonMenuRef_LNX(control, out) != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not get popup menu");
        return 0;
    }
    return 1;
}

// Returns 0 on success, -1 for a null control and kParamErr for a null out or a kind without a
// menu. The menu is part of the control, so the reference is good only as long as the control
// exists.
short EngGuiGetPopupButtonMenuRef_LNX(EngGuiControlRef control, EngGuiMenuRef* out) {
    if (!control) return -1;
    if (!out || !HasMenu(control)) return kParamErr;
    *out = &control->menu;
    return 0;
}

int EngGuiGetMenuCount_LNX(EngGuiMenuRef menu) { return menu ? static_cast<int>(menu->items.size()) : 0; }

// Empties the menu but keeps the control's value, so that refilling can bring back the old choice;
// a sync afterwards brings it into range.
void EngGuiResetMenu_LNX(EngGuiMenuRef menu) {
    if (!menu) return;
    menu->items.clear();
    menu->commands.clear();
    menu->enabled.clear();
    menu->checked.clear();
    EngGuiControl_LNX* c = menu->owner;
    // Removing the active row emits "changed", and OnComboChanged would then overwrite the kept
    // value with 0.
    ++c->quiet;
    if (c->kind == ENG_GUI_POPUP_BUTTON) gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(c->widget));
    for (GtkWidget* r : c->radios) gtk_widget_destroy(r);
    c->radios.clear();
    --c->quiet;
}

void EngGuiAddStringToMenu_LNX(EngGuiMenuRef menu, const char* text) {
    if (!menu || !text) return;
    EngGuiControl_LNX* c = menu->owner;
    if (c->kind == ENG_GUI_RADIO_GROUP) {
        ++c->quiet;
        // This fills the menu lists too, hence the return before the pushes below.
        EngGuiAddRadio_LNX(c, text);
        --c->quiet;
        // The first button of a group starts out active, whatever the value is. With value 2 kept
        // from before a reset, the first add changes nothing and the second add activates the
        // second button.
        EngGuiApplyValue_LNX(c);
        return;
    }
    menu->items.push_back(text);
    menu->commands.push_back(0);
    menu->enabled.push_back(1);
    menu->checked.push_back(0);
    ++c->quiet;
    gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(c->widget), EngLatin1ToUtf8_LNX(text).c_str());
    --c->quiet;
}

// To be called once the items are in place, since appending to a popup selects nothing. A value of
// 5 with 3 items becomes 3 and row 2 is shown.
short EngGuiSyncPopupButtonToMenu_LNX(EngGuiControlRef control) {
    EngGuiMenuRef menu = nullptr;
    short status = EngGuiGetPopupButtonMenuRef_LNX(control, &menu);
    if (status != 0) return status;
    control->value = EngGuiClampValue_LNX(control, control->value);
    EngGuiApplyValue_LNX(control);
    return 0;
}

void EngGuiSetPopupControlCurrentSelection_LNX(EngGuiControlRef control, int index) {
    if (!HasMenu(control)) return;
    // The 0-based index becomes a 1-based value: index 0 gives 1. An index of -1 also ends up as
    // 1, because the clamp picks the first item of a menu that has any.
    control->value = EngGuiClampValue_LNX(control, index + 1);
    EngGuiApplyValue_LNX(control);
}

int EngGuiGetPopupControlCurrentSelection_LNX(EngGuiControlRef control) {
    if (!control) return -1;
    if (!HasMenu(control)) return -1;
    const int count = static_cast<int>(control->menu.items.size());
    // A value left over from a longer list is limited for the answer only, not stored. Value 4
    // with 2 items gives index 1, and with no items the result is -1.
    const int value = control->value > count ? count : control->value;
    return value - 1;
}

// On an index out of range the error is logged and the buffer keeps its old contents, so a caller
// should set it beforehand.
void EngGuiGetMenuItemString_LNX(EngGuiMenuRef menu, int index, char* buffer, int size) {
    if (!menu) return;
    if (index < 0 || index >= static_cast<int>(menu->items.size())) {
        EngGuiIsReturnCodeOk_LNX("EngGuiGetMenuItemString_LNX", kMenuItemNotFound);
        return;
    }
    CopyOut(menu->items[static_cast<size_t>(index)], buffer, size);
}

void EngGuiGetPopupMenuCurrentText_LNX(EngGuiMenuRef menu, EngGuiControlRef control, char* buffer, int size) {
    // Without a control the first item's text is taken.
    const int index = control ? EngGuiGetPopupControlCurrentSelection_LNX(control) : 0;
    EngGuiGetMenuItemString_LNX(menu, index, buffer, size);
}

void EngGuiSetMenuItemCommandId_LNX(EngGuiMenuRef menu, int item, EngUInt32 command) {
    if (menu && item >= 0 && item < static_cast<int>(menu->commands.size())) {
        menu->commands[static_cast<size_t>(item)] = command;
    }
}

// Acts on every item with this command. Items start with command 0, so passing 0 reaches those
// that were never given one.
void EngGuiEnableMenuItemUsingCommandId_LNX(EngGuiMenuRef menu, EngUInt32 command, char on) {
    if (!menu) return;
    for (size_t i = 0; i < menu->commands.size(); ++i) {
        if (menu->commands[i] != command) continue;
        menu->enabled[i] = on ? 1 : 0;
        if (i < menu->owner->radios.size()) gtk_widget_set_sensitive(menu->owner->radios[i], on ? TRUE : FALSE);
    }
}

void EngGuiCheckMenuItemUsingCommandId_LNX(EngGuiMenuRef menu, EngUInt32 command, char on) {
    if (!menu) return;
    for (size_t i = 0; i < menu->commands.size(); ++i) {
        if (menu->commands[i] == command) menu->checked[i] = on ? 1 : 0;
    }
}

void EngGuiSetMenuTitleText_LNX(EngGuiMenuRef menu, const char* text) {
    if (!menu || !text) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not set menu text to <%s>", text ? text : "");
        return;
    }
    menu->title = text;
}

void EngGuiSetMenuItemText_LNX(EngGuiMenuRef menu, int item, const char* text) {
    if (!menu || !text || item < 0 || item >= static_cast<int>(menu->items.size())) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not set menu text to <%s>", text ? text : "");
        return;
    }
    menu->items[static_cast<size_t>(item)] = text;
    EngGuiControl_LNX* c = menu->owner;
    const std::string utf8 = EngLatin1ToUtf8_LNX(text);
    ++c->quiet;
    if (c->kind == ENG_GUI_POPUP_BUTTON) {
        GtkComboBoxText* combo = GTK_COMBO_BOX_TEXT(c->widget);
        // The row is replaced by removing and inserting it. If it was the active one, the removal
        // clears the selection, so the active row is set again from value: with value 2 and item
        // 1, row 1 is selected once more.
        gtk_combo_box_text_remove(combo, item);
        gtk_combo_box_text_insert_text(combo, item, utf8.c_str());
        gtk_combo_box_set_active(GTK_COMBO_BOX(combo), c->value - 1);
    } else if (static_cast<size_t>(item) < c->radios.size()) {
        gtk_button_set_label(GTK_BUTTON(c->radios[static_cast<size_t>(item)]), utf8.c_str());
    }
    --c->quiet;
}

// Returns 1 for status 0. Other codes are logged under the given name and give 0; a code not in
// the table is logged as "unknown error".
char EngGuiIsReturnCodeOk_LNX(const char* name, long status) {
    if (status == 0) return 1;
    const char* text = "unknown error";
    const char* comment = "";
    for (const StatusText& s : kStatusTexts) {
        if (s.status == status) {
            text = s.text;
            comment = s.comment;
        }
    }
    DebugErrorAlt(name ? name : __PRETTY_FUNCTION__, "Error: %s (%s)", text, comment);
    return 0;
}
