// The in-game browser: web pages loaded by GET (or a form POST) in a web
// view of its own, read back as their address and HTML, and shown to the
// player in a window with a close button ("Click here to close browser")
// while the game's window is hidden. The web view is WebKitGTK; it loads
// pages while the caller pumps the desktop's events (every call here does).
#pragma once

class EngBrowser {
public:
    EngBrowser();
    ~EngBrowser();
    EngBrowser(const EngBrowser&) = delete;
    EngBrowser& operator=(const EngBrowser&) = delete;

    // 1 when the browser was created and the address requested (and, with
    // show set, the window opened). A width or height below 0 asks for the
    // usable desktop. kind: content type of a POST (2 form data, the only
    // one sent); post: the body, or null for a GET.
    char Start2(char show, int width, int height, const char* url, char kind, const char* post, char* error);
    char ShowWindow();
    char IsOn();
    // New copies (release with EngFree) of the loaded page's address and of
    // the HTML captured when its load finished; null when there is none.
    // The flag says whether a copy was returned.
    char* GetURL(char* free_flag);
    char* GetHtml(char* free_flag);
    void End();

    // Handles the desktop's pending events (page loads, the window's button).
    static void Pump();
    char IsShown() const { return shown_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }

private:
    char Create_LNX();
    char LoadURL_LNX(const char* url, char kind, const char* post);
    void Destroy_LNX();

    void* platform_;  // the WebKit view, its window and the captured page
    char was_full_screen_;
    char on_;
    char shown_;
    int width_;
    int height_;
};
