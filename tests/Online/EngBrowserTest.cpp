// The in-game browser under the X server: a page from 127.0.0.1 loaded
// hidden, its address and text read back, then shown in its window and
// ended by the window's own close button.
#include <dlfcn.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Engine/EngString.h"
#include "LogCapture.h"
#include "LoopbackHttp.h"
#include "OnlineTestSupport.h"
#include "Online/EngBrowser.h"

namespace {

// Pumps the browser until the predicate holds (at most 20 s).
template <class F>
bool PumpUntil(F done)
{
    for (int i = 0; i < 4000; i++) {
        EngBrowser::Pump();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// The text of a copy the browser returned, freed when it says so.
std::string Take(char* (EngBrowser::*get)(char*), EngBrowser& browser, char* flag)
{
    char* text = (browser.*get)(flag);
    std::string s = text ? text : "";
    if (*flag) EngFree(text, 0, nullptr);
    return s;
}

TEST(EngBrowser, LoadsHiddenThenShowsAndEndsByItsButton)
{
    VTEST_REQUIRE_DISPLAY();
    vtest::LogCapture log;
    LoopbackHttp page(LoopbackHttp::ANSWER,
                      LoopbackHttp::Response(200, "<html><body><p id=\"m\">Loopback page</p></body></html>"));
    const std::string url = page.Url("/login_success.html");
    // The web view's library is opened by the first browser, not before
    // (each test runs in a process of its own).
    auto web_view_open = [] {
        void* lib = dlopen("libwebkit2gtk-4.1.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (lib) dlclose(lib);
        return lib != nullptr;
    };
    EXPECT_FALSE(web_view_open());
    EngBrowser browser;
    EXPECT_EQ(0, browser.IsOn());
    EXPECT_EQ(0, browser.Start2(0, 800, 600, "", 0, nullptr, nullptr));
    EXPECT_FALSE(web_view_open());
    ASSERT_EQ(1, browser.Start2(0, 800, 600, url.c_str(), 0, nullptr, nullptr));
    EXPECT_TRUE(web_view_open());
    EXPECT_EQ(1, browser.IsOn());
    EXPECT_EQ(0, browser.IsShown());

    std::string html;
    ASSERT_TRUE(PumpUntil([&] {
        char flag = 0;
        html = Take(&EngBrowser::GetHtml, browser, &flag);
        return !html.empty();
    }));
    EXPECT_NE(std::string::npos, html.find("<p id=\"m\">Loopback page</p>"));
    char flag = 0;
    EXPECT_EQ(url, Take(&EngBrowser::GetURL, browser, &flag));
    EXPECT_EQ(1, flag);
    EXPECT_EQ(nullptr, browser.GetURL(nullptr));

    ASSERT_EQ(1, browser.ShowWindow());
    EXPECT_EQ(1, browser.IsShown());
    EXPECT_EQ(0, browser.ShowWindow());
    EXPECT_TRUE(log.Contains("Already shown"));

    // The window's button ends the browser.
    GtkWidget* button = nullptr;
    for (GList* l = gtk_window_list_toplevels(); l; l = l->next) {
        if (!gtk_widget_get_visible(GTK_WIDGET(l->data))) continue;
        GtkWidget* box = gtk_bin_get_child(GTK_BIN(l->data));
        if (!box || !GTK_IS_BOX(box)) continue;
        GList* children = gtk_container_get_children(GTK_CONTAINER(box));
        if (children && GTK_IS_BUTTON(children->data) &&
            !strcmp(gtk_button_get_label(GTK_BUTTON(children->data)), "Click here to close browser"))
            button = GTK_WIDGET(children->data);
        g_list_free(children);
    }
    ASSERT_NE(nullptr, button);
    gtk_button_clicked(GTK_BUTTON(button));
    EXPECT_EQ(0, browser.IsOn());
    EXPECT_EQ(0, browser.IsShown());
    EXPECT_EQ(nullptr, browser.GetURL(&flag));
    EXPECT_EQ(0, flag);
}

TEST(EngBrowser, StartingAgainEndsTheOldPageFirst)
{
    VTEST_REQUIRE_DISPLAY();
    vtest::LogCapture log;
    LoopbackHttp one(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, "<p>one</p>"));
    LoopbackHttp two(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, "<p>two</p>"));
    EngBrowser browser;
    ASSERT_EQ(1, browser.Start2(0, 400, 300, one.Url("/").c_str(), 0, nullptr, nullptr));
    ASSERT_EQ(1, browser.Start2(0, 400, 300, two.Url("/").c_str(), 0, nullptr, nullptr));
    EXPECT_TRUE(log.Contains("Warning: Already on"));
    std::string html;
    ASSERT_TRUE(PumpUntil([&] {
        char flag = 0;
        html = Take(&EngBrowser::GetHtml, browser, &flag);
        return !html.empty();
    }));
    EXPECT_NE(std::string::npos, html.find("two"));
    browser.End();
}

}  // namespace
