// The native start-up dialog under the X display: the player's choices reach
// the start-up settings through the controls, Start saves them, closing the
// window quits.
#include <gtk/gtk.h>

#include <string>

#include "Engine/EngProgram.h"
#include "Engine/Render/EngResModes.h"
#include "Game/ResolutionDialog_LNX.h"
#include "Game/ResolutionDialogModel.h"
#include "Engine/EngLinks.h"
#include "Online/OnlineSettings.h"
#include "GameTestSupport.h"

namespace {

using gametest::GameFixture;

EngGuiWindowRef shown_window = nullptr;
GtkWidget* Widget(EngUInt32 signature, int id) {
    EngGuiControlRef c = nullptr;
    EXPECT_EQ(1, EngGuiGetControl_LNX(shown_window, signature, id, &c));
    return c ? GTK_WIDGET(EngGuiGetNativeWidget_LNX(c)) : nullptr;
}

bool res_sensitive_after_window = true;

gboolean ChooseWindowAndStart(gpointer) {
    GList* radios = gtk_container_get_children(GTK_CONTAINER(Widget(RES_CMD_MODE, 12)));
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(g_list_nth_data(radios, 1)), TRUE);
    g_list_free(radios);
    res_sensitive_after_window = gtk_widget_get_sensitive(Widget(RES_CMD_RES, 13));
    gtk_combo_box_set_active(GTK_COMBO_BOX(Widget(RES_CMD_CTXQ, 41)), 3);
    gtk_combo_box_set_active(GTK_COMBO_BOX(Widget(RES_CMD_SOUN, 40)), 0);
    gtk_button_clicked(GTK_BUTTON(Widget(RES_CMD_STAR, 14)));
    return G_SOURCE_REMOVE;
}

gboolean CloseWindow(gpointer) {
    GtkWidget* top = gtk_widget_get_toplevel(Widget(RES_CMD_STAR, 14));
    gtk_window_close(GTK_WINDOW(top));
    return G_SOURCE_REMOVE;
}

// The text of the first message dialog open, then that dialog answered.
std::string note_seen;
gboolean ReadNoteAndClose(gpointer) {
    GList* tops = gtk_window_list_toplevels();
    for (GList* t = tops; t; t = t->next) {
        if (!GTK_IS_MESSAGE_DIALOG(t->data) || !gtk_widget_get_visible(GTK_WIDGET(t->data))) continue;
        gchar* text = nullptr;
        g_object_get(t->data, "secondary-text", &text, nullptr);
        note_seen = text ? text : "";
        g_free(text);
        gtk_dialog_response(GTK_DIALOG(t->data), GTK_RESPONSE_OK);
        break;
    }
    g_list_free(tops);
    // The start-up dialog is still there: it is closed (a quit).
    CloseWindow(nullptr);
    return G_SOURCE_REMOVE;
}

gboolean CheckVersion(gpointer) {
    g_timeout_add(50, ReadNoteAndClose, nullptr);
    gtk_button_clicked(GTK_BUTTON(Widget(RES_CMD_NEWV, 34)));
    return G_SOURCE_REMOVE;
}

GSourceFunc next_action = nullptr;
void WhenShown(EngGuiWindowRef window) {
    shown_window = window;
    g_timeout_add(50, next_action, nullptr);
}

class ResolutionDialogTest : public GameFixture {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        GameFixture::SetUp();
        eng_main_device_type = ENG_DEVICE_TYPE_GL;
        ResolutionDialogSetShownCB(WhenShown);
        resolution.show_dialog = 1;
        resolution.windowed = 0;
        ASSERT_EQ(1, ResolutionSaveSettings());
    }
    void TearDown() override {
        ResolutionDialogSetShownCB(nullptr);
        GameFixture::TearDown();
    }
};

TEST_F(ResolutionDialogTest, StartKeepsThePlayersChoices) {
    next_action = ChooseWindowAndStart;
    ASSERT_EQ(1, ResolutionDoDialog());
    EXPECT_FALSE(res_sensitive_after_window);
    EXPECT_EQ(1, resolution.windowed);
    EXPECT_EQ(3, resolution.card_quality);
    EXPECT_EQ(0, resolution.sound);
    // Saved: the file holds the choices.
    ResolutionSetDefaultResolution();
    ASSERT_EQ(1, ResolutionLoadSettings());
    EXPECT_EQ(1, resolution.windowed);
    EXPECT_EQ(3, resolution.card_quality);
}

TEST_F(ResolutionDialogTest, ClosingTheWindowQuits) {
    next_action = CloseWindow;
    EXPECT_EQ(-1, ResolutionDoDialog());
    ResolutionSetDefaultResolution();
    ASSERT_EQ(1, ResolutionLoadSettings());
    EXPECT_EQ(0, resolution.windowed);
}

TEST_F(ResolutionDialogTest, CheckVersionWithNoServerSaysNotConfigured) {
    // The settings as shipped name a placeholder host.
    ASSERT_EQ(0, OnlineServerConfigured());
    note_seen.clear();
    next_action = CheckVersion;
    EXPECT_EQ(-1, ResolutionDoDialog());
    EXPECT_EQ(VariousNotConfiguredText(), note_seen);
}

}  // namespace
