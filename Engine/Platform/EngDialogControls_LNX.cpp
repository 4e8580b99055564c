// Dialog controls over GTK 3: creation at pixel positions, texts in and out
// (ISO Latin-1 on our side), states, pictures.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/Platform/EngDialogs_LNX.h"
#include "Engine/Platform/EngText_LNX.h"

namespace {

// Builds the GTK widgets behind dialog controls and carries texts, states and pictures between
// callers and those widgets. A control record is made first, its widget is built from its kind,
// and the window then owns the record while GTK signals carry a plain pointer to it. The handlers
// store the new selection where there is one and send the control's command to the window's event
// handler. Code that changes a widget itself raises the record's quiet counter around the call,
// and the handlers return early while it is not zero. Text setters and getters share one pair of
// helpers that pick the GTK call by control kind.
void OnClicked(GtkButton*, gpointer data) {
    EngGuiControl_LNX* c = static_cast<EngGuiControl_LNX*>(data);
    // A command of 0 means the control has none, so a click sends nothing.
    if (c->quiet || !c->command) return;
    EngGuiSendEvent_LNX(c->window, kEngGuiEventClassCommand, kEngGuiEventProcessCommand, c->command);
}

void OnToggled(GtkToggleButton*, gpointer data) {
    EngGuiControl_LNX* c = static_cast<EngGuiControl_LNX*>(data);
    if (c->quiet || !c->command) return;
    EngGuiSendEvent_LNX(c->window, kEngGuiEventClassCommand, kEngGuiEventProcessCommand, c->command);
}

void OnComboChanged(GtkComboBox* combo, gpointer data) {
    EngGuiControl_LNX* c = static_cast<EngGuiControl_LNX*>(data);
    if (c->quiet) return;
    // GTK counts rows from 0 and gives -1 for no active row, so the stored value is 1-based: row 2
    // becomes 3, and no row becomes 0.
    c->value = gtk_combo_box_get_active(combo) + 1;
    if (c->command) EngGuiSendEvent_LNX(c->window, kEngGuiEventClassCommand, kEngGuiEventProcessCommand, c->command);
}

// One click emits "toggled" twice, for the button that goes off and for the one that comes on.
// Only the active one passes the test below, so the command is sent once and value names the new
// choice.
void OnRadioToggled(GtkToggleButton* button, gpointer data) {
    EngGuiControl_LNX* c = static_cast<EngGuiControl_LNX*>(data);
    if (c->quiet || !gtk_toggle_button_get_active(button)) return;
    for (size_t i = 0; i < c->radios.size(); ++i) {
        if (c->radios[i] == GTK_WIDGET(button)) c->value = static_cast<int>(i) + 1;
    }
    if (c->command) EngGuiSendEvent_LNX(c->window, kEngGuiEventClassCommand, kEngGuiEventProcessCommand, c->command);
}

// Builds the widget for c->kind and connects its signals with c as their data, so c must keep its
// address while the widget lives. A kind outside the switch gives null, which the caller reports
// as a failure.
GtkWidget* MakeWidget(EngGuiControl_LNX* c, const std::string& utf8) {
    switch (c->kind) {
        case ENG_GUI_GROUP_FRAME:
            // A null label gives a frame without a title gap; an empty text is turned into that.
            return gtk_frame_new(utf8.empty() ? nullptr : utf8.c_str());
        case ENG_GUI_STATIC_TEXT: {
            GtkWidget* label = gtk_label_new(utf8.c_str());
            gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
            gtk_label_set_yalign(GTK_LABEL(label), 0.0f);
            gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
            return label;
        }
        case ENG_GUI_PUSH_BUTTON: {
            GtkWidget* button = gtk_button_new_with_label(utf8.c_str());
            g_signal_connect(button, "clicked", G_CALLBACK(OnClicked), c);
            return button;
        }
        case ENG_GUI_EDIT_TEXT: {
            GtkWidget* entry = gtk_entry_new();
            gtk_entry_set_text(GTK_ENTRY(entry), utf8.c_str());
            return entry;
        }
        case ENG_GUI_EDIT_TEXT_MULTI: {
            GtkWidget* scroll = gtk_scrolled_window_new(nullptr, nullptr);
            // The scrolled window is what gets placed and sized, while the text lives in the view
            // inside it. Code that reads, writes or justifies this text must therefore go through
            // inner, not widget.
            c->inner = gtk_text_view_new();
            gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(c->inner), GTK_WRAP_WORD_CHAR);
            gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(c->inner)), utf8.c_str(), -1);
            gtk_container_add(GTK_CONTAINER(scroll), c->inner);
            return scroll;
        }
        case ENG_GUI_CHECK_BOX: {
            GtkWidget* box = gtk_check_button_new_with_label(utf8.c_str());
            g_signal_connect(box, "toggled", G_CALLBACK(OnToggled), c);
            return box;
        }
        case ENG_GUI_RADIO_GROUP: {
            // The group starts as an empty box. Here inner and widget are the same object, and
            // EngGuiAddRadio_LNX packs the buttons into it.
            c->inner = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
            return c->inner;
        }
        case ENG_GUI_POPUP_BUTTON: {
            GtkWidget* combo = gtk_combo_box_text_new();
            g_signal_connect(combo, "changed", G_CALLBACK(OnComboChanged), c);
            return combo;
        }
        case ENG_GUI_PICTURE:
            return gtk_image_new();
    }
    return nullptr;
}

// The text a control shows, as UTF-8.
std::string ControlText(EngGuiControl_LNX* c) {
    // For labels, entries and buttons this points into memory the widget owns, so it is copied
    // into the returned string and not freed.
    const char* text = nullptr;
    std::string owned;
    switch (c->kind) {
        case ENG_GUI_STATIC_TEXT:
            text = gtk_label_get_text(GTK_LABEL(c->widget));
            break;
        case ENG_GUI_EDIT_TEXT:
            text = gtk_entry_get_text(GTK_ENTRY(c->widget));
            break;
        case ENG_GUI_EDIT_TEXT_MULTI: {
            GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(c->inner));
            GtkTextIter start, end;
            gtk_text_buffer_get_bounds(buffer, &start, &end);
            // Unlike the other getters, this one returns a new allocation, which has to be copied
            // and then released with g_free.
            char* all = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
            owned = all ? all : "";
            g_free(all);
            return owned;
        }
        case ENG_GUI_PUSH_BUTTON:
        case ENG_GUI_CHECK_BOX:
            text = gtk_button_get_label(GTK_BUTTON(c->widget));
            break;
        default:
            break;
    }
    return text ? text : "";
}

// Converts once, then stores the text by kind; c and latin1 must not be null, which the callers
// check. Kinds without a text of their own, such as pictures and popups, are left unchanged.
void SetControlText(EngGuiControl_LNX* c, const char* latin1) {
    std::string utf8 = EngLatin1ToUtf8_LNX(latin1);
    switch (c->kind) {
        case ENG_GUI_STATIC_TEXT:
            gtk_label_set_text(GTK_LABEL(c->widget), utf8.c_str());
            break;
        case ENG_GUI_EDIT_TEXT:
            gtk_entry_set_text(GTK_ENTRY(c->widget), utf8.c_str());
            break;
        case ENG_GUI_EDIT_TEXT_MULTI:
            gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(c->inner)), utf8.c_str(), -1);
            break;
        case ENG_GUI_PUSH_BUTTON:
        case ENG_GUI_CHECK_BOX:
            gtk_button_set_label(GTK_BUTTON(c->widget), utf8.c_str());
            break;
        case ENG_GUI_GROUP_FRAME:
            gtk_frame_set_label(GTK_FRAME(c->widget), utf8.c_str());
            break;
        default:
            break;
    }
    gtk_widget_queue_draw(c->widget);
}

// Copies the control's text into buffer: 1 when it fitted, -1 when cut.
int CopyText(EngGuiControl_LNX* c, char* buffer, int size) {
    // Bad arguments give 0 and leave the buffer untouched, apart from the 1 and -1 results.
    if (!c || !buffer || size < 1) return 0;
    std::string latin1 = EngUtf8ToLatin1_LNX(ControlText(c).c_str());
    // One byte is kept for the closing zero. With size 4, "abcd" has room for 3, so the buffer
    // gets "abc" and the result is -1; with size 5 it fits and the result is 1. Latin-1 uses one
    // byte per character, so a cut never splits one.
    size_t room = static_cast<size_t>(size) - 1;
    size_t n = latin1.size() < room ? latin1.size() : room;
    memcpy(buffer, latin1.data(), n);
    buffer[n] = 0;
    return latin1.size() <= room ? 1 : -1;
}

}  // namespace

// Creates a control at a pixel position in the window's fixed container and returns a pointer that
// the window owns. For a radio group, text holds the button labels separated by newlines. Returns
// null without a window or when the widget cannot be made.
EngGuiControlRef EngGuiAddControl_LNX(EngGuiWindowRef window, EngGuiControlKind kind, EngUInt32 signature, int id,
                                      int x, int y, int w, int h, const char* text, EngUInt32 command) {
    if (!window) return nullptr;
    std::unique_ptr<EngGuiControl_LNX> c(new EngGuiControl_LNX);
    c->window = window;
    c->kind = kind;
    c->signature = signature;
    c->id = id;
    c->command = command;
    c->x = x;
    c->y = y;
    c->w = w;
    c->h = h;
    // Menu functions receive only the menu record and use owner to get back to the control and its
    // widgets.
    c->menu.owner = c.get();
    const bool radio = kind == ENG_GUI_RADIO_GROUP;
    // A radio group's text is split into buttons further down, so the box itself is made without
    // one.
    c->widget = MakeWidget(c.get(), radio ? std::string() : EngLatin1ToUtf8_LNX(text ? text : ""));
    if (!c->widget) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create control [id = %d]", id);
        return nullptr;
    }
    if (radio && text) {
        std::string all = text;
        size_t start = 0;
        // "A\nB" has size 3: the first pass takes "A" and sets start to 2, the second takes "B"
        // and sets start to 4, which ends the loop. The test is <= so that an empty text still
        // makes one button, and a trailing newline adds one with an empty label.
        while (start <= all.size()) {
            size_t end = all.find('\n', start);
            if (end == std::string::npos) end = all.size();
            EngGuiAddRadio_LNX(c.get(), all.substr(start, end - start));
            start = end + 1;
        }
        // GTK makes the first button of a new group active, so 1 matches what is shown.
        c->value = 1;
    }
    // For GTK, -1 means no requested size, so a width or height of 0 or less leaves that dimension
    // to the widget.
    gtk_widget_set_size_request(c->widget, w > 0 ? w : -1, h > 0 ? h : -1);
    gtk_fixed_put(GTK_FIXED(window->fixed), c->widget, x, y);
    gtk_widget_show_all(c->widget);
    // Moving the unique_ptr leaves the record where it is, so the pointers held by the signal
    // handlers and by menu.owner stay valid.
    window->controls.emplace_back(std::move(c));
    return window->controls.back().get();
}

// Appends one button to the group. The radios list and the four menu lists grow together, because
// one index is used for all of them. The control's value is not changed here; that is left to the
// caller.
void EngGuiAddRadio_LNX(EngGuiControl_LNX* c, const std::string& latin1) {
    // Later buttons join the group of the first one, which makes them exclude each other; a null
    // group starts a new one.
    GSList* group = c->radios.empty() ? nullptr : gtk_radio_button_get_group(GTK_RADIO_BUTTON(c->radios[0]));
    GtkWidget* r = gtk_radio_button_new_with_label(group, EngLatin1ToUtf8_LNX(latin1.c_str()).c_str());
    g_signal_connect(r, "toggled", G_CALLBACK(OnRadioToggled), c);
    gtk_box_pack_start(GTK_BOX(c->inner), r, FALSE, FALSE, 0);
    gtk_widget_show(r);
    c->radios.push_back(r);
    c->menu.items.push_back(latin1);
    c->menu.commands.push_back(0);
    c->menu.enabled.push_back(1);
    c->menu.checked.push_back(0);
}

// A null control reports ENG_GUI_GROUP_FRAME, the same answer a real frame gives.
EngGuiControlKind EngGuiGetControlKind_LNX(EngGuiControlRef control) {
    return control ? control->kind : ENG_GUI_GROUP_FRAME;
}

void EngGuiSetDefaultButton_LNX(EngGuiWindowRef window, EngGuiControlRef control) {
    if (!window || !control || control->kind != ENG_GUI_PUSH_BUTTON) return;
    // GTK accepts a widget as the window's default only once it can be a default, so this comes
    // first.
    gtk_widget_set_can_default(control->widget, TRUE);
    gtk_window_set_default(GTK_WINDOW(window->window), control->widget);
}

char EngGuiSetControlTextAlign_LNX(EngGuiControlRef control, EngGuiTextAlign align) {
    if (!control || align < ENG_GUI_ALIGN_LEFT || align > ENG_GUI_ALIGN_RIGHT) return 0;
    // Horizontal alignment as GTK's fraction of the free space: 0 is left, 0.5 centre, 1 right.
    const float x = align == ENG_GUI_ALIGN_LEFT ? 0.0f : align == ENG_GUI_ALIGN_CENTRE ? 0.5f : 1.0f;
    const GtkJustification j = align == ENG_GUI_ALIGN_LEFT     ? GTK_JUSTIFY_LEFT
                               : align == ENG_GUI_ALIGN_CENTRE ? GTK_JUSTIFY_CENTER
                                                               : GTK_JUSTIFY_RIGHT;
    switch (control->kind) {
        case ENG_GUI_STATIC_TEXT:
            // A wrapped label needs both calls: xalign places the block of text within the widget,
            // justify lines up its rows against each other.
            gtk_label_set_xalign(GTK_LABEL(control->widget), x);
            gtk_label_set_justify(GTK_LABEL(control->widget), j);
            break;
        case ENG_GUI_EDIT_TEXT:
            gtk_entry_set_alignment(GTK_ENTRY(control->widget), x);
            break;
        case ENG_GUI_EDIT_TEXT_MULTI:
            gtk_text_view_set_justification(GTK_TEXT_VIEW(control->inner), j);
            break;
        default:
            return 0;
    }
    gtk_widget_queue_draw(control->widget);
    return 1;
}

// Returns the larger of the height asked for and the least height GTK needs. A control created 20
// high whose text needs 34 reports 34, which lets a caller place the next control below it.
int EngGuiGetControlHeight_LNX(EngGuiControlRef control) {
    if (!control) return 0;
    gint least = 0, natural = 0;
    gtk_widget_get_preferred_height(control->widget, &least, &natural);
    return std::max(control->h, (int)least);
}

char EngGuiCentreControlTextDown_LNX(EngGuiControlRef control) {
    if (!control || control->kind != ENG_GUI_STATIC_TEXT) return 0;
    gtk_label_set_yalign(GTK_LABEL(control->widget), 0.5f);
    gtk_widget_queue_draw(control->widget);
    return 1;
}

// A negative argument keeps the stored value, while a width or height of 0 drops the size request.
// With (40, -1, 0, -1) the control goes to x 40, keeps y and h, and takes its width from the
// widget.
void EngGuiMoveControl_LNX(EngGuiControlRef control, int x, int y, int w, int h) {
    if (!control) return;
    if (x >= 0) control->x = x;
    if (y >= 0) control->y = y;
    if (w >= 0) control->w = w;
    if (h >= 0) control->h = h;
    gtk_widget_set_size_request(control->widget, control->w > 0 ? control->w : -1, control->h > 0 ? control->h : -1);
    gtk_fixed_move(GTK_FIXED(control->window->fixed), control->widget, control->x, control->y);
}

// Searches in order of creation, so with a repeated signature and id the control added first is
// found. When nothing matches, *out is left as it was.
char EngGuiGetControl_LNX(EngGuiWindowRef window, EngUInt32 signature, int id, EngGuiControlRef* out) {
    if (!window || !out) return 0;
    for (auto& c : window->controls) {
        if (c->signature == signature && c->id == id) {
            *out = c.get();
            return 1;
        }
    }
    DebugErrorAlt(__PRETTY_FUNCTION__, "Could not get control [id = %d]", id);
    return 0;
}

void EngGuiEnableControl_LNX(EngGuiControlRef control, char on) {
    if (control) gtk_widget_set_sensitive(control->widget, on ? TRUE : FALSE);
}

void EngGuiGuiShowControl_LNX(EngGuiControlRef control, char show) {
    if (!control) return;
    // The mark keeps a hidden control hidden when EngGuiShowDialog_LNX shows the whole window. It
    // must be cleared before gtk_widget_show_all below, which skips a widget that carries it.
    gtk_widget_set_no_show_all(control->widget, show ? FALSE : TRUE);
    if (show) {
        gtk_widget_show_all(control->widget);
    } else {
        gtk_widget_hide(control->widget);
    }
}

void EngGuiCheckButton_LNX(EngGuiControlRef control, char on) {
    if (!control) return;
    if (control->kind == ENG_GUI_CHECK_BOX) {
        // Setting the state emits "toggled" just as a click does; without this, a change made by
        // the program would send the command too.
        ++control->quiet;
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(control->widget), on ? TRUE : FALSE);
        --control->quiet;
    } else if (control->kind == ENG_GUI_RADIO_GROUP) {
        control->value = EngGuiClampValue_LNX(control, on ? 1 : 0);
        EngGuiApplyValue_LNX(control);
    }
}

char EngGuiIsButtonChecked_LNX(EngGuiControlRef control) {
    if (!control) return 0;
    if (control->kind == ENG_GUI_CHECK_BOX) {
        return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(control->widget)) ? 1 : 0;
    }
    // Other kinds count as checked when they have a selection, since a value of 0 means none.
    return control->value != 0 ? 1 : 0;
}

void EngGuiSetStaticTextString_LNX(EngGuiControlRef control, const char* text) {
    if (control && text) SetControlText(control, text);
}

int EngGuiGetStaticTextString_LNX(EngGuiControlRef control, char* buffer, int size) {
    return CopyText(control, buffer, size);
}

// Takes the same path as the static text setter: the control's kind decides which widget call is
// used, not the function called. A null text leaves the old one in place.
void EngGuiSetEditableTextString_LNX(EngGuiControlRef control, const char* text) {
    if (control && text) SetControlText(control, text);
}

void EngGuiSetEditableTextString2_LNX(EngGuiControlRef control, const char* text) {
    EngGuiSetEditableTextString_LNX(control, text);
}

int EngGuiGetEditableTextString_LNX(EngGuiControlRef control, char* buffer, int size) {
    return CopyText(control, buffer, size);
}

void EngGuiSetEditableTextInt_LNX(EngGuiControlRef control, int value) {
    char text[32];
    snprintf(text, sizeof(text), "%d", value);
    EngGuiSetEditableTextString_LNX(control, text);
}

// Reads leading digits, so "12 px" gives 12. A null control gives -1, which a field holding "-1"
// gives as well.
int EngGuiGetEditableTextInt_LNX(EngGuiControlRef control) {
    if (!control) return -1;
    char text[255];
    // The control is not null here, so CopyText fills the array and ends it with a zero; a text
    // longer than 254 characters is cut, which does not matter for a number at its start.
    CopyText(control, text, sizeof(text));
    int value = 0;  // a field that does not start with a number reads as 0
    if (sscanf(text, "%d", &value) != 1) return 0;
    return value;
}

void EngGuiSetBevelButtonTextString_LNX(EngGuiControlRef control, const char* text) {
    if (control && text) SetControlText(control, text);
}

// Loads the file into the container and, if control is a picture control, shows it there. The
// control may be null; then only the container is filled.
char EngGuiQtSetPictPictureFromFile_LNX(EngGuiControlRef control, const char* path, PicHandleContainer* container) {
    const char* label = __PRETTY_FUNCTION__;
    if (!container) return 0;
    if (!path || !EngFileExists(path)) {
        DebugErrorAlt(label, "Make FSRef failed (file <%s> not found)", path ? path : "");
        return 0;
    }
    GError* error = nullptr;
    GdkPixbuf* picture = gdk_pixbuf_new_from_file(path, &error);
    if (!picture) {
        DebugErrorAlt(label, "GraphicsImportGetAsPicture() failed");
        if (error) g_error_free(error);
        return 0;
    }
    // The old picture goes only after the new one has loaded, so a failed load leaves both
    // container and control as they were.
    EngGuiQtReleasePicture_LNX(control, container);
    // The container now holds the reference returned by the load, and EngGuiQtReleasePicture_LNX
    // gives it back. The image widget takes a reference of its own.
    container->picture = picture;
    if (control && control->kind == ENG_GUI_PICTURE) {
        gtk_image_set_from_pixbuf(GTK_IMAGE(control->widget), picture);
        gtk_widget_queue_draw(control->widget);
    }
    return 1;
}

void EngGuiQtReleasePicture_LNX(EngGuiControlRef control, PicHandleContainer* container) {
    if (!container || !container->picture) return;
    if (control && control->kind == ENG_GUI_PICTURE) gtk_image_clear(GTK_IMAGE(control->widget));
    g_object_unref(static_cast<GdkPixbuf*>(container->picture));
    // Without this, a second release would drop a reference that is no longer held.
    container->picture = nullptr;
}
