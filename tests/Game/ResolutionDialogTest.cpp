// The native start-up dialog under the X display: the player's choices reach
// the start-up settings through the controls, Start saves them, closing the
// window quits.
#include <gtk/gtk.h>

#include "Engine/EngProgram.h"
#include "Engine/Render/EngResModes.h"
#include "Game/ResolutionDialog_LNX.h"
#include "Game/ResolutionDialogModel.h"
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

}  // namespace
