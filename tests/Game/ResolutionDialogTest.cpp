// The native start-up dialog under the X display: the player's choices reach
// the start-up settings through the controls, Start saves them, closing the
// window quits, and Check Version shows the check and its result while the
// dialog is hidden.
#include <dlfcn.h>
#include <gtk/gtk.h>
#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/EngProgram.h"
#include "Engine/Render/EngResModes.h"
#include "Game/ResolutionDialogModel.h"
#include "Engine/EngLinks.h"
#include "LoopbackPort.h"
#include "Online/CurlInterface.h"
#include "Online/LoopbackHttp.h"
#include "Online/OnlineSettings.h"
#include "Online/OnlineTestSupport.h"
#include "GameTestSupport.h"
#include "FakeFunctionClock.h"
#include "StartupDialogDriver.h"

namespace {

using gametest::GameFixture;

using gametest::StartupButton;
using gametest::StartupPopup;

bool res_sensitive_after_window = true;

gboolean ChooseWindowAndStart(gpointer) {
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(StartupButton("Window")), TRUE);
    res_sensitive_after_window = gtk_widget_get_sensitive(StartupPopup("Resolution"));
    gtk_combo_box_set_active(GTK_COMBO_BOX(StartupPopup("Card Textures")), 3);
    gtk_combo_box_set_active(GTK_COMBO_BOX(StartupPopup("Sound")), 0);
    gtk_button_clicked(GTK_BUTTON(StartupButton("Start")));
    return G_SOURCE_REMOVE;
}

gboolean CloseWindow(gpointer) {
    gtk_window_close(GTK_WINDOW(gametest::StartupDialogWindow()));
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
    gtk_button_clicked(GTK_BUTTON(StartupButton("Check Version")));
    return G_SOURCE_REMOVE;
}

// The version check's window as the player saw it, read at every reading
// of the clock: each text it showed, from when to when (clock seconds),
// whether it had been drawn by then, and whether the start-up dialog was
// shown meanwhile. The clock moves only when the program sleeps.
struct Shown {
    std::string text;
    double from = 0, to = 0;
    bool drawn = false;
    bool startup_shown = false;
};
std::vector<Shown> check_shown;
std::vector<std::string> check_drawn;  // the texts the window was drawn with
double clock_now = 100.0;
pthread_t main_thread;
bool startup_shown_after = false;
GtkWidget* startup_top = nullptr;  // the start-up dialog, while its Check Version runs

// A shown window's first label text.
std::string LabelIn(GtkWidget* w) {
    if (GTK_IS_LABEL(w)) return gtk_label_get_text(GTK_LABEL(w));
    if (!GTK_IS_CONTAINER(w) || GTK_IS_BUTTON(w)) return "";
    std::string text;
    GList* children = gtk_container_get_children(GTK_CONTAINER(w));
    for (GList* c = children; c && text.empty(); c = c->next) text = LabelIn(GTK_WIDGET(c->data));
    g_list_free(children);
    return text;
}

// Every drawing of a window other than the start-up dialog.
gboolean NoteDrawn(GSignalInvocationHint*, guint, const GValue* params, gpointer) {
    GtkWidget* w = GTK_WIDGET(g_value_get_object(&params[0]));
    if (startup_top && GTK_IS_WINDOW(w) && w != startup_top) check_drawn.push_back(LabelIn(w));
    return TRUE;
}

// The shown top-level window that is not the start-up dialog.
GtkWidget* CheckWindow() {
    GtkWidget* found = nullptr;
    GList* tops = gtk_window_list_toplevels();
    for (GList* t = tops; t; t = t->next) {
        GtkWidget* w = GTK_WIDGET(t->data);
        if (w != startup_top && gtk_widget_get_visible(w)) found = w;
    }
    g_list_free(tops);
    return found;
}

double ClockNow(void*) {
    if (startup_top && pthread_equal(pthread_self(), main_thread)) {
        if (GtkWidget* w = CheckWindow()) {
            const std::string text = LabelIn(w);
            if (check_shown.empty() || check_shown.back().text != text) check_shown.push_back({text, clock_now});
            Shown& s = check_shown.back();
            s.to = clock_now;
            s.drawn = std::find(check_drawn.begin(), check_drawn.end(), text) != check_drawn.end();
            s.startup_shown = s.startup_shown || gtk_widget_get_visible(startup_top);
        }
    }
    return clock_now;
}

void ClockSleep(unsigned int us, void*) { clock_now += us / 1e6; }

gboolean CheckVersionThenQuit(gpointer) {
    startup_top = gametest::StartupDialogWindow();
    const guint draw = g_signal_lookup("draw", GTK_TYPE_WIDGET);
    const gulong hook = g_signal_add_emission_hook(draw, 0, NoteDrawn, nullptr, nullptr);
    gtk_button_clicked(GTK_BUTTON(StartupButton("Check Version")));
    g_signal_remove_emission_hook(draw, hook);
    startup_shown_after = gtk_widget_get_visible(startup_top) && !CheckWindow();
    GtkWidget* top = startup_top;
    startup_top = nullptr;
    gtk_window_close(GTK_WINDOW(top));
    return G_SOURCE_REMOVE;
}

// A function of the dialog toolkit's library the program has opened, which
// the program itself does not call.
template <class Call>
Call Toolkit(const char* name) {
    void* lib = dlopen("libgtk-3.so.0", RTLD_NOW | RTLD_NOLOAD);
    return lib ? reinterpret_cast<Call>(dlsym(lib, name)) : nullptr;
}

GtkAllocation Allocation(GtkWidget* w) {
    GtkAllocation a = {};
    if (auto get = Toolkit<void (*)(GtkWidget*, GtkAllocation*)>("gtk_widget_get_allocation")) get(w, &a);
    return a;
}

// The middle of a text's line, in the dialog's pixels (the controls have no
// windows of their own): a label's from its layout, a popup's from the cell
// that shows its item.
double TextMiddle(GtkWidget* w) {
    if (GTK_IS_LABEL(w)) {
        auto offsets = Toolkit<void (*)(GtkLabel*, gint*, gint*)>("gtk_label_get_layout_offsets");
        auto layout = Toolkit<PangoLayout* (*)(GtkLabel*)>("gtk_label_get_layout");
        auto extents = Toolkit<void (*)(PangoLayout*, PangoRectangle*, PangoRectangle*)>("pango_layout_get_pixel_extents");
        if (!offsets || !layout || !extents) return -100;
        int x = 0, y = 0;
        offsets(GTK_LABEL(w), &x, &y);
        PangoRectangle ink, line;
        extents(layout(GTK_LABEL(w)), &ink, &line);
        return y + line.y + line.height / 2.0;
    }
    GtkWidget* inner = GTK_IS_BIN(w) ? gtk_bin_get_child(GTK_BIN(w)) : nullptr;
    if (inner && GTK_IS_LABEL(inner)) return TextMiddle(inner);
    const GtkAllocation a = Allocation(inner ? inner : w);
    return a.y + a.height / 2.0;
}

// The dialog's labels and the popups and buttons beside them, put in its
// one pane.
void Controls(GtkWidget* w, std::vector<GtkWidget*>* labels, std::vector<GtkWidget*>* controls) {
    if (GTK_IS_LABEL(w)) labels->push_back(w);
    if (GTK_IS_COMBO_BOX(w) || GTK_IS_BUTTON(w)) controls->push_back(w);
    if (!GTK_IS_CONTAINER(w) || GTK_IS_COMBO_BOX(w) || GTK_IS_BUTTON(w)) return;
    GList* children = gtk_container_get_children(GTK_CONTAINER(w));
    for (GList* c = children; c; c = c->next) Controls(GTK_WIDGET(c->data), labels, controls);
    g_list_free(children);
}

// Each label standing beside a control of its row (a popup or a button a
// few pixels to its right, level with it): the label's text and the
// control's, their middles apart by this many pixels.
struct LabelBeside {
    std::string label;
    double apart;
};
std::vector<LabelBeside> labels_beside;
gboolean MeasureLabelsThenQuit(gpointer) {
    while (gtk_events_pending()) gtk_main_iteration();
    std::vector<GtkWidget*> labels, controls;
    Controls(gametest::StartupDialogWindow(), &labels, &controls);
    for (GtkWidget* label : labels) {
        if (!gtk_widget_get_visible(label) || !*gtk_label_get_text(GTK_LABEL(label))) continue;
        const GtkAllocation p = Allocation(label);
        for (GtkWidget* control : controls) {
            const GtkAllocation q = Allocation(control);
            const int mid = p.y + p.height / 2, gap = q.x - (p.x + p.width);
            if (mid <= q.y || mid >= q.y + q.height || gap < 0 || gap > 30) continue;
            labels_beside.push_back({gtk_label_get_text(GTK_LABEL(label)), TextMiddle(label) - TextMiddle(control)});
            break;
        }
    }
    CloseWindow(nullptr);
    return G_SOURCE_REMOVE;
}

class ResolutionDialogTest : public GameFixture {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        GameFixture::SetUp();
        eng_main_device_type = ENG_DEVICE_TYPE_GL;
        resolution.show_dialog = 1;
        resolution.windowed = 0;
        ASSERT_EQ(1, ResolutionSaveSettings());
    }
};

TEST_F(ResolutionDialogTest, StartKeepsThePlayersChoices) {
    gametest::WhenStartupDialogShown(ChooseWindowAndStart);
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

// A label beside a control reads on the control's text line: the middles of
// the two texts within 2 pixels of each other.
TEST_F(ResolutionDialogTest, LabelsStandOnTheTextLineOfTheirControls) {
    labels_beside.clear();
    gametest::WhenStartupDialogShown(MeasureLabelsThenQuit);
    EXPECT_EQ(-1, ResolutionDoDialog());
    // The rows of popups and the one-button mouse's and the version's rows.
    EXPECT_GE(labels_beside.size(), 8u);
    for (const LabelBeside& l : labels_beside)
        EXPECT_LE(std::abs(l.apart), 2.0) << "\"" << l.label << "\" stands " << l.apart << " px off its control's text";
}

TEST_F(ResolutionDialogTest, ClosingTheWindowQuits) {
    gametest::WhenStartupDialogShown(CloseWindow);
    EXPECT_EQ(-1, ResolutionDoDialog());
    ResolutionSetDefaultResolution();
    ASSERT_EQ(1, ResolutionLoadSettings());
    EXPECT_EQ(0, resolution.windowed);
}

TEST_F(ResolutionDialogTest, CheckVersionWithNoServerSaysNotConfigured) {
    // The settings as shipped name a placeholder host.
    ASSERT_EQ(0, OnlineServerConfigured());
    note_seen.clear();
    gametest::WhenStartupDialogShown(CheckVersion);
    EXPECT_EQ(-1, ResolutionDoDialog());
    EXPECT_EQ(VariousNotConfiguredText(), note_seen);
}

// The check runs against the server named in the settings: "Checking for
// updates ..." is on the screen while it asks, then the result for two
// seconds, and the start-up dialog is hidden meanwhile and shown again.
TEST_F(ResolutionDialogTest, CheckVersionShowsTheCheckAndItsResultWhileTheDialogIsHidden) {
    ASSERT_TRUE(CurlInterface_InitCurl());
    LoopbackHttp latest(LoopbackHttp::ANSWER,
                        LoopbackHttp::Response(200, "You have the latest version of Vellamy (6.020).\n"));
    vtest::UnusedPort closed;
    struct Case {
        int port;
        const char* result;
    } cases[] = {{closed.Port(), "Check Failed."}, {latest.Port(), "No new version exists at this time."}};
    main_thread = pthread_self();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        onlinetest::Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(c.port)}});
        check_shown.clear();
        check_drawn.clear();
        startup_shown_after = false;
        vtest::UseFakeClock(ClockNow, ClockSleep);
        gametest::WhenStartupDialogShown(CheckVersionThenQuit);
        EXPECT_EQ(-1, ResolutionDoDialog());
        EngMainSetClock(nullptr);
        ASSERT_EQ(2u, check_shown.size());
        EXPECT_EQ("Checking for updates ...", check_shown[0].text);
        EXPECT_EQ(c.result, check_shown[1].text);
        for (const Shown& s : check_shown) {
            EXPECT_TRUE(s.drawn) << s.text;
            EXPECT_FALSE(s.startup_shown) << s.text;
        }
        EXPECT_GE(check_shown[1].to - check_shown[1].from, 2.0);
        EXPECT_LT(check_shown[1].to - check_shown[1].from, 2.5);
        EXPECT_TRUE(startup_shown_after);
    }
    EXPECT_EQ(1, latest.Requests());
    CurlInterface_ExitCurl();
}

}  // namespace
