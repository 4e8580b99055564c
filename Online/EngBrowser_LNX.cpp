// The browser's WebKitGTK half.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngDialogs.h"
#include "Engine/EngMisc.h"
#include "Engine/EngProgram.h"
#include "Engine/EngString.h"
#include "Engine/EngWindow.h"
#include "Engine/Platform/EngRuntimeLibrary_LNX.h"
#include "Online/EngBrowser.h"

namespace {

// The web view's library is opened when the first browser is made: it brings
// in a web engine with its script, media and speech libraries, which most
// games never use, and loading them at every start made the start slower and
// the game larger.
struct WebKitCalls {
    // decltype only takes each function's signature from the WebKit headers, so the program needs
    // no link to the library. A call added here also needs its Find line in WebKit().
    decltype(&webkit_web_view_new) view_new;
    decltype(&webkit_web_view_load_uri) load_uri;
    decltype(&webkit_web_view_load_html) load_html;
    decltype(&webkit_web_view_stop_loading) stop_loading;
    decltype(&webkit_web_view_get_uri) get_uri;
    decltype(&webkit_web_view_is_loading) is_loading;
    decltype(&webkit_web_view_evaluate_javascript) evaluate;
    decltype(&webkit_web_view_evaluate_javascript_finish) evaluate_finish;
    decltype(&jsc_value_is_string) value_is_string;
    decltype(&jsc_value_to_string) value_to_string;
};

// The library's calls, or null (logged once) when it cannot be opened.
const WebKitCalls* WebKit()
{
    static WebKitCalls calls;
    static int state = 0;  // 1 opened, -1 failed
    if (state) return state > 0 ? &calls : nullptr;
    EngRuntimeLibrary lib("libwebkit2gtk-4.1.so.0", "web view");
    lib.Find(calls.view_new, "webkit_web_view_new");
    lib.Find(calls.load_uri, "webkit_web_view_load_uri");
    lib.Find(calls.load_html, "webkit_web_view_load_html");
    lib.Find(calls.stop_loading, "webkit_web_view_stop_loading");
    lib.Find(calls.get_uri, "webkit_web_view_get_uri");
    lib.Find(calls.is_loading, "webkit_web_view_is_loading");
    lib.Find(calls.evaluate, "webkit_web_view_evaluate_javascript");
    lib.Find(calls.evaluate_finish, "webkit_web_view_evaluate_javascript_finish");
    lib.Find(calls.value_is_string, "jsc_value_is_string");
    lib.Find(calls.value_to_string, "jsc_value_to_string");
    // One missing symbol fails the whole set, so a caller that gets a non-null table can use each
    // pointer in it without testing.
    state = lib.AllFound() ? 1 : -1;
    return state > 0 ? &calls : nullptr;
}

// A plain cast, because WebKit's own cast macro calls a type function that lives in the library
// opened at run time.
WebKitWebView* View(gpointer object) { return reinterpret_cast<WebKitWebView*>(object); }

// One browser's GTK side, held as platform_ and passed to the signal handlers as their data.
// Create_LNX makes it and Destroy_LNX deletes it.
struct BrowserRecord {
    EngBrowser* owner = nullptr;
    GtkWidget* window = nullptr;  // holds the button and the view; shown only when asked
    GtkWidget* box = nullptr;
    GtkWidget* button = nullptr;
    WebKitWebView* view = nullptr;
    std::string html;      // the page text captured when the last load finished
    std::string html_uri;  // the address it belongs to
    std::string loaded_uri;  // the address of the page loaded last (after its redirects)
    char ending = 0;
};

BrowserRecord* Record(void* p) { return static_cast<BrowserRecord*>(p); }

// Records that still exist: a page text may arrive after its browser ended.
std::set<BrowserRecord*>& Live()
{
    static std::set<BrowserRecord*> live;
    return live;
}

// Ends the script request that LoadChanged started. It can run after the browser is gone, so data
// is only compared with the Live() set before anything is read through it.
void HtmlArrived(GObject* view, GAsyncResult* result, gpointer data)
{
    BrowserRecord* r = static_cast<BrowserRecord*>(data);
    GError* error = nullptr;
    const WebKitCalls* wk = WebKit();
    JSCValue* value = wk->evaluate_finish(View(view), result, &error);
    if (error) g_error_free(error);
    // count(r) must pass before r->view is read. The view test then rejects a new record that
    // happens to sit at the old address: the old view is still referenced, so the new one has
    // another address.
    if (value && Live().count(r) && r->view == View(view) && wk->value_is_string(value)) {
        char* text = wk->value_to_string(value);
        r->html = text ? text : "";
        const char* uri = wk->get_uri(View(view));
        r->html_uri = uri ? uri : "";
        g_free(text);
    }
    if (value) g_object_unref(value);
    // Gives back the reference LoadChanged took, on success and failure alike.
    g_object_unref(view);
}

// The start of a load drops the old text, the commit notes the address and the finish asks for the
// HTML. Until HtmlArrived runs the text is still empty, so GetHtml returns null.
void LoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data)
{
    BrowserRecord* r = static_cast<BrowserRecord*>(data);
    if (event == WEBKIT_LOAD_STARTED) {
        r->html.clear();
        r->html_uri.clear();
    }
    if (event == WEBKIT_LOAD_COMMITTED) {
        const char* uri = WebKit()->get_uri(view);
        r->loaded_uri = uri ? uri : "";
    }
    if (event != WEBKIT_LOAD_FINISHED) return;
    // The view is kept alive until its answer arrives.
    g_object_ref(view);
    // The script runs asynchronously and its answer comes through the main loop, so someone must
    // keep calling Pump. The -1 tells WebKit that the script is null-terminated.
    WebKit()->evaluate(view, "document.documentElement.outerHTML", -1, nullptr, nullptr, nullptr, HtmlArrived, r);
}

void ClosePressed(GtkButton*, gpointer data)
{
    DebugInfoAlt(__PRETTY_FUNCTION__, "Ending");
    BrowserRecord* r = static_cast<BrowserRecord*>(data);
    // End() deletes r through Destroy_LNX, so nothing after this call may use it.
    if (r->owner) r->owner->End();
    else DebugErrorAlt(__PRETTY_FUNCTION__, "No class pointer");
}

gboolean WindowDeleted(GtkWidget*, GdkEvent*, gpointer data)
{
    ClosePressed(nullptr, data);
    return TRUE;
}

// Form fields of "a=1&b=2" as hidden inputs of an auto-submitting page.
std::string PostPage(const char* url, const char* post)
{
    // Each character is looked at once, so the '&' of an entity just written is not escaped again.
    auto escape = [](const std::string& s) {
        std::string out;
        for (char c : s) {
            if (c == '&') out += "&amp;";
            else if (c == '"') out += "&quot;";
            else if (c == '<') out += "&lt;";
            else if (c == '>') out += "&gt;";
            else out += c;
        }
        return out;
    };
    std::string page = "<html><body><form id=\"f\" method=\"post\" action=\"" + escape(url) + "\">";
    std::string fields = post;
    size_t at = 0;
    // For a=1&b=2 the first turn finds amp at 3 and adds a with value 1, then at becomes 4; the
    // second finds no '&', adds b with value 2 and stops. The <= lets a trailing '&' end in one
    // empty pair, which the name test skips.
    while (at <= fields.size()) {
        size_t amp = fields.find('&', at);
        std::string pair = fields.substr(at, amp == std::string::npos ? std::string::npos : amp - at);
        size_t eq = pair.find('=');
        // With no '=' the whole pair is the name and the value is empty. g_uri_unescape_string
        // returns null for a bad escape: such a name drops the field, such a value is sent empty.
        char* name = g_uri_unescape_string(pair.substr(0, eq).c_str(), nullptr);
        char* value = g_uri_unescape_string(eq == std::string::npos ? "" : pair.substr(eq + 1).c_str(), nullptr);
        if (name && *name)
            page += "<input type=\"hidden\" name=\"" + escape(name) + "\" value=\"" + escape(value ? value : "") + "\">";
        g_free(name);
        g_free(value);
        if (amp == std::string::npos) break;
        at = amp + 1;
    }
    return page + "</form><script>document.getElementById('f').submit();</script></body></html>";
}

}  // namespace

// Does not wait for events, and 1000 rounds cap a stream of them that would not end. Handlers run
// in here, among them ClosePressed, so a browser may have ended by the time this returns: read
// platform_ again afterwards.
void EngBrowser::Pump()
{
    for (int i = 0; i < 1000 && g_main_context_iteration(nullptr, FALSE); i++) {
    }
}

char EngBrowser::Create_LNX()
{
    if (!EngGuiInit_LNX()) return 0;
    const WebKitCalls* wk = WebKit();
    if (!wk) return 0;
    if (platform_) {
        DebugInfoAlt(__PRETTY_FUNCTION__, "Vars already setup.");
        return 1;
    }
    BrowserRecord* r = new BrowserRecord;
    r->owner = this;
    platform_ = r;
    Live().insert(r);
    r->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(r->window), "Vellamy");
    r->box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 10);
    gtk_container_set_border_width(GTK_CONTAINER(r->box), 10);
    gtk_container_add(GTK_CONTAINER(r->window), r->box);
    r->button = gtk_button_new_with_label("Click here to close browser");
    gtk_widget_set_halign(r->button, GTK_ALIGN_CENTER);
    gtk_widget_set_size_request(r->button, 200, 30);
    gtk_box_pack_start(GTK_BOX(r->box), r->button, FALSE, FALSE, 0);
    g_signal_connect(r->button, "clicked", G_CALLBACK(ClosePressed), r);
    g_signal_connect(r->window, "delete-event", G_CALLBACK(WindowDeleted), r);
    r->view = View(wk->view_new());
    if (!r->view) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create web view");
        return 0;
    }
    gtk_box_pack_start(GTK_BOX(r->box), GTK_WIDGET(r->view), TRUE, TRUE, 0);
    g_signal_connect(r->view, "load-changed", G_CALLBACK(LoadChanged), r);
    gtk_window_set_default_size(GTK_WINDOW(r->window), width_, height_);
    // Shows the box and its children but not the window, which stays hidden until ShowWindow.
    gtk_widget_show_all(r->box);
    // Realised off screen, so that pages load while the window is hidden.
    gtk_widget_realize(r->window);
    return 1;
}

char EngBrowser::LoadURL_LNX(const char* url, char kind, const char* post)
{
    BrowserRecord* r = Record(platform_);
    if (!r || !r->view) {
        DebugErrorAlt(__PRETTY_FUNCTION__, r ? "No web view" : "Internal Error");
        return 0;
    }
    if (post && *post) {
        if (kind != 2) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Only form data can be posted");
            return 0;
        }
        // load_uri issues a GET, so a POST goes through a small local page that submits itself.
        // That page is a load of its own: loaded_uri can read about:blank until the reply commits.
        WebKit()->load_html(r->view, PostPage(url, post).c_str(), "about:blank");
        return 1;
    }
    WebKit()->load_uri(r->view, url);
    return 1;
}

void EngBrowser::Destroy_LNX()
{
    BrowserRecord* r = Record(platform_);
    if (!r) return;
    // Cleared first, because stopping the load and destroying the window can still run handlers
    // that hold r: ClosePressed then finds no owner and does not enter End() again.
    r->owner = nullptr;
    platform_ = nullptr;
    Live().erase(r);
    if (r->view) WebKit()->stop_loading(r->view);
    if (r->window) gtk_widget_destroy(r->window);
    // Lets events already queued for the window and view run while r still exists; deleting it
    // before this would leave their handlers a dangling pointer.
    Pump();
    delete r;
}

char EngBrowser::ShowWindow()
{
    BrowserRecord* r = Record(platform_);
    const char* problem = !r ? "Internal Error" : !on_ ? "Browser not on" : shown_ ? "Already shown" : !r->view ? "No web view created" : nullptr;
    if (problem) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "%s", problem);
        return 0;
    }
    int x = 0, y = 0, w = width_, h = height_;
    if (eng_main_window) {
        // Full screen is left before the desktop is measured. was_full_screen_ makes End() switch
        // back, and it also skips the position lookup below, so the browser opens at 0,0 with the
        // size asked for.
        if (!eng_main_window_windowed) {
            eng_main_window->ToggleFullscreenMode();
            was_full_screen_ = 1;
        }
        int dx = 0, dy = 0, dw = 640, dh = 480;
        EngMiscGetDesktopDimensions(&dx, &dy, &dw, &dh, 1);
        // A windowed game lends the browser its position and size. A game 1280 wide on a desktop
        // 1024 wide gives w 1280, then cut to 1024.
        if (!was_full_screen_ && eng_main_window->GetWindowPos(&x, &y)) {
            w = eng_main_window_width > 0 ? eng_main_window_width : w;
            h = eng_main_window_height > 0 ? eng_main_window_height : h;
        }
        if (w > dw) w = dw;
        if (h > dh) h = dh;
        if (x < 0) x = 0;
        if (y < 0) y = 0;
        eng_main_window->Show(0);
    }
    gtk_window_resize(GTK_WINDOW(r->window), w, h);
    // Over the game's window where there is one, else centred.
    if (eng_main_window) gtk_window_move(GTK_WINDOW(r->window), x, y);
    else gtk_window_set_position(GTK_WINDOW(r->window), GTK_WIN_POS_CENTER);
    gtk_widget_show_all(r->window);
    gtk_window_present(GTK_WINDOW(r->window));
    shown_ = 1;
    Pump();
    return 1;
}

char* EngBrowser::GetURL(char* free_flag)
{
    BrowserRecord* r = Record(platform_);
    if (!free_flag) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parameters error.");
        return nullptr;
    }
    *free_flag = 0;
    Pump();
    // Pump may have run the close button's handler, which deletes the record, so the pointer read
    // above can be stale.
    r = Record(platform_);
    if (!r || !on_ || !r->view) return nullptr;
    // The page in the view once it has loaded; a page still on its way gives
    // an empty address. The address follows later changes of the page too.
    const char* now = WebKit()->get_uri(r->view);
    if (!r->loaded_uri.empty() && now && !WebKit()->is_loading(r->view)) r->loaded_uri = now;
    const char* uri = r->loaded_uri.c_str();
    char* copy = static_cast<char*>(EngMalloc(strlen(uri) + 1, __PRETTY_FUNCTION__, 0));
    if (!copy) return nullptr;
    memcpy(copy, uri, strlen(uri) + 1);
    *free_flag = 1;
    return copy;
}

char* EngBrowser::GetHtml(char* free_flag)
{
    if (!free_flag) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parameters error.");
        return nullptr;
    }
    *free_flag = 0;
    Pump();
    BrowserRecord* r = Record(platform_);
    if (!r || !on_ || !r->view) return nullptr;
    const char* uri = WebKit()->get_uri(r->view);
    // Only the page in view counts; an earlier page's text is not returned.
    if (r->html.empty() || !uri || r->html_uri != uri) return nullptr;
    char* copy = static_cast<char*>(EngMalloc(r->html.size() + 1, __PRETTY_FUNCTION__, 0));
    if (!copy) return nullptr;
    memcpy(copy, r->html.c_str(), r->html.size() + 1);
    *free_flag = 1;
    return copy;
}

EngBrowser::EngBrowser() : platform_(nullptr), was_full_screen_(0), on_(0), shown_(0), width_(0), height_(0) {}

EngBrowser::~EngBrowser()
{
    if (platform_) End();
}

char EngBrowser::Start2(char show, int width, int height, const char* url, char kind, const char* post, char*)
{
    if (IsOn()) {
        DebugWarning(__PRETTY_FUNCTION__, "Warning: Already on");
        End();
    }
    if (!url || !*url) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No URL");
        return 0;
    }
    width_ = width;
    height_ = height;
    // One negative side replaces both: 800 by -1 gives the desktop's width and height, not 800 by
    // the desktop's height.
    if (width_ < 0 || height_ < 0) {
        int x = 0, y = 0;
        EngMiscGetDesktopDimensions(&x, &y, &width_, &height_, 1);
    }
    if (!Create_LNX()) return 0;
    if (!LoadURL_LNX(url, kind, post)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "EngBrowser::LoadURL_LNX() failed");
        return 0;
    }
    // Set before ShowWindow, which refuses a browser that is not on. was_full_screen_ is cleared
    // here because ShowWindow only ever sets it.
    on_ = 1;
    shown_ = 0;
    was_full_screen_ = 0;
    return show ? ShowWindow() : 1;
}

char EngBrowser::IsOn() { return platform_ && on_; }

void EngBrowser::End()
{
    const char was_shown = shown_;
    Destroy_LNX();
    // The game's window comes back only if ShowWindow had run; a browser that was loaded but not
    // shown leaves it alone.
    if (was_shown && eng_main_window) {
        eng_main_window->Show(1);
        if (was_full_screen_) {
            eng_main_window->ToggleFullscreenMode();
            was_full_screen_ = 0;
        } else {
            eng_main_window->RecreateDevice();
        }
    }
    shown_ = 0;
    on_ = 0;
}
