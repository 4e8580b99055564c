// Native dialogs built in code and driven under the X display: the user's
// changes reach the handler as commands and read back through the dialog
// operations; texts cross as ISO Latin-1.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <SDL.h>

#include <vector>

#include "Engine/EngDialogs.h"
#include "NativeWidget.h"
#include "SoundTestHelpers.h"

using soundtest::LogHas;

namespace {

// Four-character codes that serve as control signatures. kRes, kMode and kStart are also the
// commands their controls send, so one value identifies both.
const EngUInt32 kRes = ENG_GUI_FOURCC('R', 'E', 'S', ' ');
const EngUInt32 kMode = ENG_GUI_FOURCC('M', 'O', 'D', 'E');
const EngUInt32 kName = ENG_GUI_FOURCC('N', 'A', 'M', 'E');
const EngUInt32 kStart = ENG_GUI_FOURCC('S', 'T', 'A', 'R');
const EngUInt32 kPict = ENG_GUI_FOURCC('T', 'P', 'I', 'C');
const EngUInt32 kText = ENG_GUI_FOURCC('V', 'E', 'R', 'S');

// Filled by Handler while a dialog runs and read by the tests afterwards. SetUp resets both, or
// one test would see the events of another.
std::vector<EngUInt32> commands_seen;
int close_events = 0;

// Records what the dialog reports. The context is taken to be the dialog's window, which the Start
// command needs to end the run. Returning kEngGuiNoErr claims an event, while
// kEngGuiEventNotHandled passes it on to the default handling.
long Handler(EngGuiHandlerCall_LNX*, EngGuiEvent_LNX* event, void* context) {
    EngGuiWindowRef window = static_cast<EngGuiWindowRef>(context);
    if (event->event_class == kEngGuiEventClassWindow && event->kind == kEngGuiEventWindowClose) {
        ++close_events;
        return kEngGuiEventNotHandled;  // left to the default: the loop ends
    }
    if (event->event_class != kEngGuiEventClassCommand) return kEngGuiEventNotHandled;
    commands_seen.push_back(event->command);
    if (event->command == kStart) EngGuiQuitDialog_LNX(window);
    return kEngGuiNoErr;
}

// Fills a new dialog window with one control of each kind the tests use, and returns 0 if the
// popup's menu can't be had. A control's last argument is its command; the text, the edit field
// and the picture pass 0.
char BuildStartup(EngGuiWindowRef w, void*) {
    EngGuiAddControl_LNX(w, ENG_GUI_STATIC_TEXT, kText, 11, 10, 10, 200, 20, "Version 1.00", 0);
    // The newline separates the radio buttons, so "Full Screen" is item 0 and "Window" is item 1.
    EngGuiAddControl_LNX(w, ENG_GUI_RADIO_GROUP, kMode, 12, 10, 40, 200, 50, "Full Screen\nWindow", kMode);
    EngGuiControlRef res = EngGuiAddControl_LNX(w, ENG_GUI_POPUP_BUTTON, kRes, 13, 10, 100, 200, 30, nullptr, kRes);
    EngGuiAddControl_LNX(w, ENG_GUI_EDIT_TEXT, kName, 1, 10, 140, 200, 24, "", 0);
    EngGuiAddControl_LNX(w, ENG_GUI_PICTURE, kPict, 10, 220, 10, 64, 64, nullptr, 0);
    EngGuiAddControl_LNX(w, ENG_GUI_PUSH_BUTTON, kStart, 14, 10, 180, 100, 30, "Start", kStart);
    EngGuiMenuRef menu = nullptr;
    if (!EngGuiGetPopupButtonMenu_LNX(res, &menu)) return 0;
    const char* modes[] = {"640 x 480 x 32", "800 x 600 x 32", "1024 x 768 x 32"};
    // The strings go into the menu first; the sync after the loop then brings the popup button in
    // line with them.
    for (const char* m : modes) EngGuiAddStringToMenu_LNX(menu, m);
    EngGuiSyncPopupButtonToMenu_LNX(res);
    return 1;
}

// Finds a control by signature and id together. A miss is recorded as a test failure but does not
// stop the test, and the caller then gets a null reference.
EngGuiControlRef Control(EngGuiWindowRef w, EngUInt32 signature, int id) {
    EngGuiControlRef c = nullptr;
    EXPECT_EQ(1, EngGuiGetControl_LNX(w, signature, id, &c));
    return c;
}

// What the simulated user does once the dialog runs.
struct UserActions {
    EngGuiWindowRef window;
};

// Runs once as a GLib timeout inside the dialog's loop. It works on the GTK widgets directly, not
// through the dialog operations, so the changes count as the user's and send commands. Start must
// come last because its command ends the loop.
gboolean ActAsUser(gpointer data) {
    EngGuiWindowRef w = static_cast<UserActions*>(data)->window;
    gtk_combo_box_set_active(GTK_COMBO_BOX(vtest::NativeWidget(Control(w, kRes, 13))), 2);
    // GTK takes UTF-8, so the two bytes C3 AB are one letter. The blank after them also ends the
    // hex escape, which would otherwise swallow the digits.
    gtk_entry_set_text(GTK_ENTRY(vtest::NativeWidget(Control(w, kName, 1))), "Zo\xc3\xab 42");
    // The returned list belongs to the caller but the widgets in it do not, so g_list_free
    // releases the list alone. Element 1 is the "Window" button.
    GList* radios = gtk_container_get_children(GTK_CONTAINER(vtest::NativeWidget(Control(w, kMode, 12))));
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(g_list_nth_data(radios, 1)), TRUE);
    g_list_free(radios);
    gtk_button_clicked(GTK_BUTTON(vtest::NativeWidget(Control(w, kStart, 14))));
    return G_SOURCE_REMOVE;
}

// RTLD_NOLOAD yields a handle only if the library is already in the process, so asking does not
// load it. A handle obtained this way adds a reference, which dlclose gives back.
bool DialogLibraryOpen() {
    void* lib = dlopen("libgtk-3.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (lib) dlclose(lib);
    return lib != nullptr;
}

// The dialog toolkit's library is opened by the first dialog, not at start
// (each test runs in a process of its own).
TEST(DialogLibrary, OpenedByTheFirstDialog) {
    VTEST_REQUIRE_DISPLAY();
    // Has to come before EngGuiInit_LNX, which loads the library; afterwards the "not open" state
    // can no longer be observed.
    EXPECT_FALSE(DialogLibraryOpen());
    ASSERT_EQ(1, EngGuiInit_LNX());
    EXPECT_TRUE(DialogLibraryOpen());
    EXPECT_NE(nullptr, gdk_display_get_default());
}

// Gives each test a loaded Startup dialog that is not running yet. The routine and window handles
// belong to the fixture, and tests pass their addresses so that destroying the dialog can set them
// to null.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        ASSERT_EQ(1, EngGuiInit_LNX());
        DebugClearLog();
        commands_seen.clear();
        close_events = 0;
        // The loader looks a dialog up by these two names, so the builder must be registered
        // before the load below.
        EngGuiRegisterDialogBuilder_LNX("Resolution", "Startup", "Vellamy", 320, 240, BuildStartup, nullptr);
        ASSERT_EQ(1, EngGuiLoadDialogFromNib_LNX("Resolution", "Startup", Handler, 0, &routine_, &window_));
    }
    void TearDown() override {
        // A test that has already destroyed its dialog leaves both handles null, and there is
        // nothing more to release.
        if (window_ || routine_) EngGuiDestroyDialog_LNX(&routine_, &window_);
    }
    EngGuiHandlerUPP routine_ = nullptr;
    EngGuiWindowRef window_ = nullptr;
};

TEST_F(DialogTest, TheUsersChoicesReachTheHandlerAndReadBack) {
    // The timeout keeps a pointer to this local. That holds because EngGuiDoDialog_LNX does not
    // return before the loop has ended, and it is the timeout that ends it.
    UserActions user{window_};
    g_timeout_add(50, ActAsUser, &user);
    // The final 0 keeps the dialog after its run, so the controls can still be read below; with 1
    // it is destroyed.
    ASSERT_EQ(1, EngGuiDoDialog_LNX(&routine_, &window_, 1, 0));

    // The commands follow the order of the user's actions. Typing the name comes between the popup
    // and the radio button but sends nothing.
    const std::vector<EngUInt32> expected = {kRes, kMode, kStart};
    EXPECT_EQ(expected, commands_seen);
    // The same call reads popups and radio groups, both counted from 0: the third resolution is 2
    // and the second radio button is 1.
    EXPECT_EQ(2, EngGuiGetPopupControlCurrentSelection_LNX(Control(window_, kRes, 13)));
    EXPECT_EQ(1, EngGuiGetPopupControlCurrentSelection_LNX(Control(window_, kMode, 12)));
    char text[64];
    EXPECT_EQ(1, EngGuiGetEditableTextString_LNX(Control(window_, kName, 1), text, sizeof(text)));
    // The UTF-8 pair C3 AB comes back as one Latin-1 byte: the low bits of C3 give 3 * 64 = C0,
    // those of AB give 2B, and the sum is EB.
    EXPECT_STREQ("Zo\xeb 42", text);
    EngGuiMenuRef menu = nullptr;
    ASSERT_EQ(1, EngGuiGetPopupButtonMenu_LNX(Control(window_, kRes, 13), &menu));
    EngGuiGetPopupMenuCurrentText_LNX(menu, Control(window_, kRes, 13), text, sizeof(text));
    EXPECT_STREQ("1024 x 768 x 32", text);

    EngGuiDestroyDialog_LNX(&routine_, &window_);
    EXPECT_EQ(nullptr, window_);
    EXPECT_EQ(nullptr, routine_);
}

TEST_F(DialogTest, ItRunsOverTheGameWindow) {
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
    SDL_Window* game = SDL_CreateWindow("game", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, 0);
    ASSERT_NE(nullptr, game) << SDL_GetError();
    // Lets SDL handle the events of its new window before the dialog's loop takes over the thread.
    SDL_PumpEvents();
    UserActions user{window_};
    g_timeout_add(50, ActAsUser, &user);
    EXPECT_EQ(1, EngGuiDoDialog_LNX(&routine_, &window_, 1, 1));
    // The run was told to destroy the dialog, so the outcome is judged by the recorded commands.
    // The 0 covers an empty record, on which back() must not be called.
    EXPECT_EQ(kStart, commands_seen.empty() ? 0u : commands_seen.back());
    SDL_DestroyWindow(game);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(DialogTest, ClosingTheWindowEndsItsLoop) {
    g_timeout_add(
        50,
        [](gpointer data) -> gboolean {
            // The callback gets the Start button and climbs from its widget to the enclosing
            // top-level window. gtk_window_close then asks for closing as the window's close
            // button would.
            EngGuiControlRef c = static_cast<EngGuiControlRef>(data);
            gtk_window_close(GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(vtest::NativeWidget(c)))));
            return G_SOURCE_REMOVE;
        },
        Control(window_, kStart, 14));
    EXPECT_EQ(1, EngGuiDoDialog_LNX(&routine_, &window_, 1, 1));
    // Handler counts the event but leaves it unhandled, and the default closing is what ends the
    // loop.
    EXPECT_EQ(1, close_events);
    EXPECT_EQ(nullptr, window_);  // destroyed after the run
}

TEST_F(DialogTest, PopupSelectionsAndMenus) {
    EngGuiControlRef res = Control(window_, kRes, 13);
    EngGuiMenuRef menu = nullptr;
    ASSERT_EQ(1, EngGuiGetPopupButtonMenu_LNX(res, &menu));
    EXPECT_EQ(3, EngGuiGetMenuCount_LNX(menu));

    // Selections made by the program send no command.
    EngGuiSetPopupControlCurrentSelection_LNX(res, 0);
    EXPECT_EQ(0, EngGuiGetPopupControlCurrentSelection_LNX(res));
    EXPECT_EQ(0, gtk_combo_box_get_active(GTK_COMBO_BOX(vtest::NativeWidget(res))));
    // Three items have indexes 0 to 2, so 9 becomes 2.
    EngGuiSetPopupControlCurrentSelection_LNX(res, 9);  // kept within the items
    EXPECT_EQ(2, EngGuiGetPopupControlCurrentSelection_LNX(res));
    EXPECT_TRUE(commands_seen.empty());

    // Rebuilt menus keep the selection the caller sets again.
    EngGuiResetMenu_LNX(menu);
    EXPECT_EQ(0, EngGuiGetMenuCount_LNX(menu));
    // -1 stands for no selection. Choosing item 0 of an empty menu changes nothing, so the next
    // read gives -1 too.
    EXPECT_EQ(-1, EngGuiGetPopupControlCurrentSelection_LNX(res));
    EngGuiSetPopupControlCurrentSelection_LNX(res, 0);
    EXPECT_EQ(-1, EngGuiGetPopupControlCurrentSelection_LNX(res));
    EngGuiAddStringToMenu_LNX(menu, "60 Hz");
    EngGuiAddStringToMenu_LNX(menu, "75 Hz");
    EXPECT_EQ(0, EngGuiSyncPopupButtonToMenu_LNX(res));
    EngGuiSetPopupControlCurrentSelection_LNX(res, 1);
    char text[16];
    EngGuiGetMenuItemString_LNX(menu, 1, text, sizeof(text));
    EXPECT_STREQ("75 Hz", text);
    // The menu has two items by now, so index 5 is logged as an error.
    EngGuiGetMenuItemString_LNX(menu, 5, text, sizeof(text));
    EXPECT_TRUE(LogHas("Error: menuItemNotFoundErr"));
    // Without a control there is no selection to consult, and the text of item 0 is returned. The
    // popup itself stands at item 1, "75 Hz", so "50 Hz" can't come from the selection.
    EngGuiSetMenuItemText_LNX(menu, 0, "50 Hz");
    EngGuiGetPopupMenuCurrentText_LNX(menu, nullptr, text, sizeof(text));
    EXPECT_STREQ("50 Hz", text);

    // Controls without a menu.
    EngGuiMenuRef none = nullptr;
    EXPECT_EQ(0, EngGuiGetPopupButtonMenu_LNX(Control(window_, kName, 1), &none));
    EXPECT_TRUE(LogHas("Could not get popup menu"));
    EXPECT_EQ(-1, EngGuiGetPopupButtonMenuRef_LNX(nullptr, &none));
    EXPECT_EQ(-1, EngGuiGetPopupControlCurrentSelection_LNX(nullptr));
}

TEST_F(DialogTest, TextsAreCutAndNumbersRead) {
    EngGuiControlRef name = Control(window_, kName, 1);
    EngGuiControlRef version = Control(window_, kText, 11);
    // Room for five characters and the terminator. "Version 6.02" is cut to "Versi" and the call
    // returns -1, while 0 means that there was no room at all or no control.
    char small[6];
    EngGuiSetStaticTextString_LNX(version, "Version 6.02");
    EXPECT_EQ(-1, EngGuiGetStaticTextString_LNX(version, small, sizeof(small)));
    EXPECT_STREQ("Versi", small);
    EXPECT_EQ(0, EngGuiGetStaticTextString_LNX(version, small, 0));
    EXPECT_EQ(0, EngGuiGetStaticTextString_LNX(nullptr, small, sizeof(small)));

    // Leading digits with an optional sign are read and the rest is ignored; a text without a
    // number gives 0.
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"42abc", 42}, {"-7", -7}, {"abc", 0}};
    for (const Case& c : cases) {
        EngGuiSetEditableTextString_LNX(name, c.text);
        EXPECT_EQ(c.value, EngGuiGetEditableTextInt_LNX(name)) << c.text;
    }
    EngGuiSetEditableTextInt_LNX(name, 1024);
    char text[8];
    EXPECT_EQ(1, EngGuiGetEditableTextString_LNX(name, text, sizeof(text)));
    EXPECT_STREQ("1024", text);
    // A missing control gives -1, which a caller can't tell from a field that holds "-1".
    EXPECT_EQ(-1, EngGuiGetEditableTextInt_LNX(nullptr));
}

TEST_F(DialogTest, PicturesAndMissingThings) {
    vtest::TempDir dir;
    // A 2 x 2 24-bit BMP.
    std::vector<unsigned char> bmp;
    // Appends the low n bytes of v, lowest first, as BMP stores its numbers: put(70, 4) adds 46 00
    // 00 00.
    auto put = [&bmp](unsigned v, int n) {
        for (int i = 0; i < n; ++i) bmp.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    bmp.push_back('B');
    bmp.push_back('M');
    // The sizes must agree. The headers take 14 + 40 = 54 bytes, where the pixels begin. A row of
    // two 3-byte pixels is 6 bytes, padded to 8, so two rows make 16 and the file 70.
    put(70, 4), put(0, 4), put(54, 4), put(40, 4), put(2, 4), put(2, 4), put(1, 2), put(24, 2);
    put(0, 4), put(16, 4), put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
    // Pixels are stored blue, green, red, so 0x00ff0000 comes out as 00 00 FF, a red pixel, and
    // 0x0000ff00 as a green one. The last put pads the row.
    for (int row = 0; row < 2; ++row) put(0x00ff0000u, 3), put(0x0000ff00u, 3), put(0, 2);
    vtest::WriteFile(dir.File("p.bmp"), std::string(bmp.begin(), bmp.end()));

    EngGuiControlRef pict = Control(window_, kPict, 10);
    // Setting the picture fills the container, and EngGuiQtReleasePicture_LNX has to be given the
    // same container to clear it.
    PicHandleContainer container = {nullptr};
    ASSERT_EQ(1, EngGuiQtSetPictPictureFromFile_LNX(pict, dir.File("p.bmp").c_str(), &container));
    EXPECT_NE(nullptr, container.picture);
    EXPECT_EQ(GTK_IMAGE_PIXBUF, gtk_image_get_storage_type(GTK_IMAGE(vtest::NativeWidget(pict))));
    EngGuiQtReleasePicture_LNX(pict, &container);
    EXPECT_EQ(nullptr, container.picture);

    EXPECT_EQ(0, EngGuiQtSetPictPictureFromFile_LNX(pict, dir.File("none.bmp").c_str(), &container));
    EXPECT_TRUE(LogHas("Make FSRef failed (file <"));
    // The file exists and starts with the BMP mark, so it gets past the check for a missing file
    // and fails only when its contents are decoded.
    vtest::WriteFile(dir.File("bad.bmp"), "BMnot a picture");
    EXPECT_EQ(0, EngGuiQtSetPictPictureFromFile_LNX(pict, dir.File("bad.bmp").c_str(), &container));
    EXPECT_TRUE(LogHas("GraphicsImportGetAsPicture() failed"));

    EngGuiControlRef missing = nullptr;
    EXPECT_EQ(0, EngGuiGetControl_LNX(window_, kPict, 99, &missing));
    EXPECT_TRUE(LogHas("Could not get control [id = 99]"));

    // Separate handles keep the fixture's dialog out of the failing loads. They stay null, and
    // running a dialog without a window returns 0.
    EngGuiHandlerUPP routine = nullptr;
    EngGuiWindowRef window = nullptr;
    EXPECT_EQ(0, EngGuiLoadDialogFromNib_LNX("NoSuchFile", "Startup", Handler, 0, &routine, &window));
    EXPECT_TRUE(LogHas("CreateNibReference() failed"));
    EXPECT_EQ(0, EngGuiLoadDialogFromNib_LNX("Resolution", "NoSuchWindow", Handler, 0, &routine, &window));
    EXPECT_TRUE(LogHas("CreateWindowFromNib() failed"));
    EXPECT_EQ(nullptr, window);
    EXPECT_EQ(0, EngGuiDoDialog_LNX(&routine, &window, 1, 0));
}

}  // namespace
