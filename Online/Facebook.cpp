/*
 * Logs the player in to Facebook through an in-game browser, reads the player's name, id and
 * friends from a Graph page or opens the invitation page, and exchanges online-list data with the
 * game's server. UpdateFriendsList and InviteFriends start the browser; repeated calls of Tick
 * then move state_ from logging in, through holding a token, to reading or inviting, and back to
 * FB_IDLE. The list requests go through ListRequest, which blocks and is refused unless state_ is
 * FB_IDLE. The user fields and friends_ are shared by both halves: a page or a saved file fills
 * them, and GetFriendsInOnlineList marks who is connected.
 */
#include "Online/Facebook.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngLinks.h"
#include "Engine/EngProgram.h"
#include "Engine/EngString.h"
#include "Engine/MWin/MWin.h"
#include "Online/EngInternet.h"
#include "Online/OnlineMessages.h"
#include "Online/OnlineSettings.h"

namespace {

// The game time before which Tick does no work. It stands outside the class, so all Facebook
// objects share one pace.
double fb_next_tick = 0;

const char kAdvice[] =
    "\n\nPlease log in to Facebook's web site from your web browser, then try again.";
// Added to the web address both for redirect_uri and for the comparison in StepLoggingIn. The two
// must agree, or the end of the log-in is not recognised.
const char kLoginSuccess[] = "/connect/login_success.html";

// Search that ignores case. A null text gives null, which lets ProcessInvitingState pass a page
// that has not been captured.
const char* Ci(const char* text, const char* part) { return text ? strcasestr(text, part) : nullptr; }

// An empty prefix matches nothing. Callers build prefixes from settings, and with a plain strncmp
// over zero characters an unset address would match every page.
bool StartsWith(const char* text, const std::string& prefix)
{
    return text && !prefix.empty() && !strncmp(text, prefix.c_str(), prefix.size());
}

// The source needs no terminator, since n alone sets the length. The caller owns the copy and must
// cope with null when memory runs out.
char* Dup(const char* s, size_t n)
{
    char* copy = static_cast<char*>(malloc(n + 1));
    if (!copy) return nullptr;
    memcpy(copy, s, n);
    copy[n] = 0;
    return copy;
}

// The text between the quotes that follow a key ("\"name\":"), or empty.
std::string Quoted(const char* from, const char* key, const char** after = nullptr)
{
    const char* k = strstr(from, key);
    const char* open = k ? strchr(k + strlen(key), '"') : nullptr;
    const char* close = open ? strchr(open + 1, '"') : nullptr;
    if (!close) return "";
    // Left untouched when no text is found, so a caller sets its pointer to null first and tests
    // it afterwards.
    if (after) *after = close + 1;
    return std::string(open + 1, close);
}

// An id: the text between quotes behind "\"id\":", or, where a link stands
// there, the link's text. False when it cannot be found.
bool IdAfter(const char* from, std::string* id)
{
    const char* k = strstr(from, "\"id\":");
    const char* open = k ? strchr(k + 5, '"') : nullptr;
    if (!open) return false;
    // The link has to be tried first: its address is itself in quotes, and the plain search below
    // would stop at the first of them. A link showing 123 gives the id 123.
    const char* link = Ci(open, "<a href=");
    if (link) {
        const char* gt = strchr(link, '>');
        const char* end = gt ? Ci(gt, "</a>") : nullptr;
        if (!end) return false;
        *id = std::string(gt + 1, end);
        return true;
    }
    const char* close = strchr(open + 1, '"');
    if (!close) return false;
    *id = std::string(open + 1, close);
    return true;
}

// \uXXXX escapes become the one Latin-1 character, or '?' above 255.
std::string Unescape(const std::string& name)
{
    std::string out;
    for (size_t i = 0; i < name.size(); i++) {
        // The length test requires all six characters of an escape; a shorter one at the end of
        // the name is copied as it stands. The casts matter because isxdigit must not be given a
        // negative char.
        if (name[i] == '\\' && i + 5 < name.size() && name[i + 1] == 'u' && isxdigit((unsigned char)name[i + 2]) &&
            isxdigit((unsigned char)name[i + 3]) && isxdigit((unsigned char)name[i + 4]) &&
            isxdigit((unsigned char)name[i + 5])) {
            const unsigned code = static_cast<unsigned>(strtoul(name.substr(i + 2, 4).c_str(), nullptr, 16));
            out += code < 256 ? static_cast<char>(code) : '?';
            // Together with the loop's own step this passes over the six characters of the escape.
            i += 5;
        } else {
            out += name[i];
        }
    }
    return out;
}

void CopyField(char* dst, const std::string& src, size_t size)
{
    EngSafeStrcpy(dst, src.c_str(), size);
}

}  // namespace

// ListRequest sends this letter to the server as pl. It has to stay in step with
// PlatformGetPlatformAsString, which turns it back into the name returned below.
char PlatformGetCurrentPlaform(char) { return 'L'; }
const char* PlatformGetCurrentPlaformString() { return "Linux"; }

// Letters are case-sensitive except for Mac, which takes both forms. The results are literals and
// must not be freed.
const char* PlatformGetPlatformAsString(char letter)
{
    switch (letter) {
    case '8': return "WinPhone8";
    case 'A': return "Android";
    case 'F': return "Kindle";
    case 'I': return "iPhone";
    case 'L': return "Linux";
    case 'M':
    case 'm': return "Mac";
    case 'P': return "iPad";
    case 'S': return "Surface";
    case 'W': return "PC";
    default: return "Unknown";
    }
}


// A null code leaves code_ as the empty string. The window may be null as well, and the methods
// here test mwin_ before calling it.
Facebook::Facebook(const char* code, MWin* mwin, char debug)
    : code_{}, mwin_(mwin), debug_(debug), state_(FB_IDLE), action_(FB_ACTION_NONE), token_(nullptr), user_name_{},
      user_id_{}, first_name_{}, last_name_{}, friends_(nullptr), count_(0), timeout_(0)
{
    if (code) EngSafeStrcpy(code_, code, sizeof(code_));
}

Facebook::~Facebook() { Exit(); }

// Can run more than once, since each pointer is null after being freed. With user_id_ empty, the
// next update accepts whichever account logs in, because ProcessUpdatingHtml compares ids only
// when one is already known.
void Facebook::Exit()
{
    FreeFriendsList();
    user_name_[0] = user_id_[0] = first_name_[0] = last_name_[0] = 0;
    if (token_) memset(token_, 0, FB_TOKEN_SIZE);
    free(token_);
    token_ = nullptr;
}

// Entries may hold null strings, which free accepts. Pointers handed out earlier by GetFriend and
// the methods like it are invalid after this.
void Facebook::FreeFriendsList()
{
    for (int i = 0; friends_ && i < count_; i++) {
        free(friends_[i].id);
        free(friends_[i].name);
    }
    free(friends_);
    friends_ = nullptr;
    count_ = 0;
}

// Running without a window counts as ready. With one, a popup that is already open refuses the
// operation, so the notices shown next do not collide with it.
char Facebook::GuiReady()
{
    if (!mwin_) return 1;
    if (!mwin_->IsOn() || mwin_->PopupIsOn()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "MWin not ready");
        return 0;
    }
    return 1;
}

// The progress notice is itself a popup, so it is taken down before the message goes up.
void Facebook::ClosePopupAndShow(const char* title, const char* text)
{
    if (mwin_ && mwin_->IsOn() && mwin_->PopupIsOn()) mwin_->PopupTurnOff();
    OnlineMessage(mwin_, title, text);
}

void Facebook::EndBrowser()
{
    if (browser_.IsOn()) browser_.End();
}

// Gives the current step another 20 units of game time. Steps call it whenever there is progress
// or the player is expected to act; Tick gives up once the time has passed.
void Facebook::ResetTimeoutTime() { timeout_ = eng_main_current_time + 20.0; }

// Unlike GuiReady this needs a real window, as there would be nowhere to show the text.
char Facebook::ShowPrivacyMessage()
{
    if (state_ != FB_IDLE) return 0;
    if (!mwin_ || !mwin_->IsOn() || mwin_->PopupIsOn()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "MWin not ready");
        return 0;
    }
    mwin_->PopupMessage(
        "PRIVACY",
        "The game will only retrieve your name, your Facebook ID, and your friend list from your Facebook account. "
        "No other information is retrieved.\n\nAll this information is stored locally on your computer, and none of "
        "it is sent to Brackwen, with the exception of your Facebook ID. This is stored, together with some basic "
        "information about the game you are running, in a list at Brackwen, to allow people to see which of their "
        "friends are connected to the game.");
    return 1;
}

char Facebook::UpdateFriendsList() { return StartOperation(FB_ACTION_UPDATE); }

char Facebook::InviteFriends() { return StartOperation(FB_ACTION_INVITE); }

// Shared start of both operations. A return of 1 means only that the browser has opened; the
// outcome arrives later through Tick, which has to be called until it stops returning
// FB_TICK_BUSY.
char Facebook::StartOperation(FbAfterLoginAction action)
{
    if (!GuiReady() || state_ != FB_IDLE) return 0;
    // The friends the game links are kept by the maker's server: without it
    // there is nothing to log in for, and no browser opens.
    if (!OnlineServerConfigured()) {
        ClosePopupAndShow(nullptr, VariousNotConfiguredText());
        return 0;
    }
    if (mwin_) mwin_->PopupNotice(nullptr, "Connecting to Facebook...");
    if (!StartBrowserForLoggingIn(action)) {
        ClosePopupAndShow(nullptr, "Error starting browser.");
        return 0;
    }
    return 1;
}

char Facebook::StartBrowserForLoggingIn(FbAfterLoginAction action)
{
    const std::string graph = OnlineSetting("FacebookGraphAddress");
    const std::string web = OnlineSetting("FacebookWebAddress");
    const std::string app = OnlineSetting("FacebookAppId");
    // Checked before state_ is touched, so a missing setting leaves the object idle and a later
    // attempt can start afresh.
    if (graph.empty() || web.empty() || app.empty()) return 0;
    // The return address is encoded because it is a whole address inside a query value. The type
    // user_agent asks for the token in the fragment of that address, which is where StepLoggingIn
    // looks for it.
    const std::string url = graph + "/oauth/authorize?client_id=" + OnlinePercentEncode(app) +
                            "&redirect_uri=" + OnlinePercentEncode(web + kLoginSuccess) +
                            "&type=user_agent&display=popup";
    if (!browser_.Start2(0, -1, -1, url.c_str(), 0, nullptr, nullptr)) {
        ClosePopupAndShow("Sorry", "Could not load in-game browser");
        return 0;
    }
    state_ = FB_LOGGING_IN;
    action_ = action;
    ResetTimeoutTime();
    return 1;
}

// Advances the log-in or the operation by at most one step, and does so at most once in 2 units of
// game time; calls in between return FB_TICK_BUSY. The timeout is therefore noticed up to 2 units
// late.
FbTickResult Facebook::Tick()
{
    if (state_ == FB_IDLE) return FB_TICK_IDLE;
    if (eng_main_current_time < fb_next_tick) return FB_TICK_BUSY;
    fb_next_tick = eng_main_current_time + 2.0;
    if (timeout_ <= eng_main_current_time) {
        EndBrowser();
        ClosePopupAndShow(nullptr, (std::string("No response received.") + kAdvice).c_str());
        ResetTimeoutTime();
        state_ = FB_IDLE;
        return FB_TICK_FAILED;
    }
    char flag = 0;
    // A closed browser gives a null address, which the steps for logging in, reading and inviting
    // take as the player having closed the window. The flag says whether the string has to be
    // freed here, and that happens only after the step has used it.
    char* url = browser_.IsOn() ? browser_.GetURL(&flag) : nullptr;
    FbTickResult r = FB_TICK_BUSY;
    // A blank page does not renew the timeout, so a browser that never loads anything ends in the
    // message above.
    if (url && (!url[0] || !strcmp(url, "about:blank"))) {
        // Nothing loaded yet.
    } else if (state_ == FB_LOGGING_IN || state_ == FB_LOGIN_SHOWN) {
        r = StepLoggingIn(url);
    } else if (state_ == FB_GOT_TOKEN) {
        r = StepGotToken();
    } else if (state_ == FB_READING_GRAPH) {
        r = ProcessUpdatingState(url);
    } else if (state_ == FB_INVITING) {
        r = ProcessInvitingState(url);
    }
    if (flag) EngFree(url, 0, nullptr);
    return r;
}

// Handles two states. In FB_LOGGING_IN the first real address either carries the token, so no
// log-in page is needed, or makes the window appear and leads to FB_LOGIN_SHOWN. Closing the
// window or a refused log-in sets FB_IDLE but still returns FB_TICK_BUSY; the caller sees
// FB_TICK_IDLE at the next call.
FbTickResult Facebook::StepLoggingIn(const char* url)
{
    const std::string success = OnlineSetting("FacebookWebAddress") + kLoginSuccess;
    if (!url) {
        EndBrowser();
        if (mwin_ && mwin_->IsOn() && mwin_->PopupIsOn()) mwin_->PopupTurnOff();
        state_ = FB_IDLE;
        return FB_TICK_BUSY;
    }
    if (state_ == FB_LOGGING_IN) {
        const std::string with_token = success + "#access_token=";
        if (StartsWith(url, with_token)) {
            ResetTimeoutTime();
            free(token_);
            token_ = static_cast<char*>(calloc(FB_TOKEN_SIZE, 1));
            if (!token_) {
                DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
                state_ = FB_IDLE;
                return FB_TICK_FAILED;
            }
            EngSafeStrcpy(token_, url + with_token.size(), FB_TOKEN_SIZE - 1);
            // The ampersand shows that the whole token was copied: "ABC&expires_in=60" leaves
            // "ABC". Without it the token may be incomplete, so it is emptied and the state kept,
            // and the next step reads the address again.
            char* amp = strchr(token_, '&');
            if (amp) {
                *amp = 0;
                EndBrowser();
                if (mwin_ && mwin_->IsOn() && mwin_->PopupIsOn()) mwin_->PopupTurnOff();
                state_ = FB_GOT_TOKEN;
            } else {
                token_[0] = 0;
            }
            return FB_TICK_BUSY;
        }
        ResetTimeoutTime();
        browser_.ShowWindow();
        state_ = FB_LOGIN_SHOWN;
        if (debug_) DebugInfo("Facebook> [%d] Login pages shown", state_);
        return FB_TICK_BUSY;
    }
    // The log-in pages are in front of the player.
    ResetTimeoutTime();
    if (StartsWith(url, success)) {
        if (strstr(url, "error=")) {
            EndBrowser();
            state_ = FB_IDLE;
            ClosePopupAndShow("Sorry", "Did not login ok at Facebook.");
        } else if (strstr(url, "access_token=")) {
            // Goes back one state so that the next step takes the token through the same branch as
            // a log-in that needed no pages. The timeout was renewed above on each step, so the
            // player can take as long as needed to log in.
            state_ = FB_LOGGING_IN;
        }
    }
    return FB_TICK_BUSY;
}

// Opens the page for the action chosen at the start. Updating passes the token in the address;
// inviting opens a page on the game's server and passes none. Any other action returns to FB_IDLE.
FbTickResult Facebook::StepGotToken()
{
    if (action_ == FB_ACTION_UPDATE) {
        ResetTimeoutTime();
        if (mwin_ && mwin_->IsOn()) {
            if (mwin_->PopupIsOn()) mwin_->PopupTurnOff();
            mwin_->PopupNotice(nullptr, "Retrieving Information...");
        }
        if (!HasAccessToken()) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "No access token");
            ClosePopupAndShow(nullptr, (std::string("An error occurred while connecting.") + kAdvice).c_str());
            state_ = FB_IDLE;
            return FB_TICK_FAILED;
        }
        // The fields asked for are the keys ProcessUpdatingHtml looks up, so the two change
        // together. The friends come last because that method takes the user's own fields only
        // from the text before them.
        const std::string url = OnlineSetting("FacebookGraphAddress") + "/me?method=get&access_token=" +
                                OnlinePercentEncode(token_) + "&fields=id,name,first_name,last_name,friends";
        if (!browser_.Start2(0, -1, -1, url.c_str(), 0, nullptr, nullptr)) {
            ClosePopupAndShow("Sorry", "Could not load in-game browser");
            state_ = FB_IDLE;
            return FB_TICK_FAILED;
        }
        state_ = FB_READING_GRAPH;
        return FB_TICK_BUSY;
    }
    if (action_ == FB_ACTION_INVITE) {
        ResetTimeoutTime();
        if (mwin_ && mwin_->IsOn() && !mwin_->PopupIsOn()) mwin_->PopupNotice(nullptr, "Inviting...");
        const std::string url = OnlineServerUrl("/facebook/vellamy_app/invite.php");
        // An empty address means the server is not set up; it is reported like a browser that
        // failed to start.
        if (url.empty() || !browser_.Start2(1, -1, -1, url.c_str(), 0, nullptr, nullptr)) {
            ClosePopupAndShow("Sorry", "Could not load in-game browser");
            state_ = FB_IDLE;
            return FB_TICK_FAILED;
        }
        state_ = FB_INVITING;
        return FB_TICK_BUSY;
    }
    state_ = FB_IDLE;
    return FB_TICK_BUSY;
}

FbTickResult Facebook::ProcessUpdatingState(const char* url)
{
    if (!url) {
        EndBrowser();
        if (mwin_ && mwin_->IsOn() && mwin_->PopupIsOn()) mwin_->PopupTurnOff();
        state_ = FB_IDLE;
        return FB_TICK_BUSY;
    }
    // Other addresses, such as a page passed on the way, are waited out without renewing the
    // timeout.
    if (!StartsWith(url, OnlineSetting("FacebookGraphAddress") + "/me")) return FB_TICK_BUSY;
    char flag = 0;
    char* html = browser_.GetHtml(&flag);
    if (!html) return FB_TICK_BUSY;  // not captured yet: read again at the next step
    const FbTickResult r = ProcessUpdatingHtml(html);
    if (flag) EngFree(html, 0, nullptr);
    return r;
}

// Reads the user and the friends out of the page text. A page with neither an id nor an
// OAuthException is taken as not finished and gives FB_TICK_BUSY. Once an id is present the
// browser is closed and state_ set to FB_IDLE before any parsing, so the later returns need no
// clean-up of their own.
FbTickResult Facebook::ProcessUpdatingHtml(const char* html)
{
    if (!html) return FB_TICK_FAILED;
    if (!strstr(html, "\"id\":")) {
        if (!strstr(html, "OAuthException")) return FB_TICK_BUSY;
        DebugErrorAlt(__PRETTY_FUNCTION__, "Exception from the Graph page");
        ClosePopupAndShow(nullptr, (std::string("Could not get information from Facebook.") + kAdvice).c_str());
        state_ = FB_IDLE;
        EndBrowser();
        return FB_TICK_FAILED;
    }
    ResetTimeoutTime();
    EndBrowser();
    if (mwin_ && mwin_->IsOn() && mwin_->PopupIsOn()) mwin_->PopupTurnOff();
    state_ = FB_IDLE;
    std::string text = html;
    std::string friends_part;
    // Friend objects have id and name keys too. Cutting here keeps a friend's values from being
    // taken for the user's when one of the user's is absent. The 10 is the length of the key with
    // its quotes and colon.
    const size_t cut = text.find("\"friends\":");
    if (cut != std::string::npos) {
        friends_part = text.substr(cut + 10);
        text.resize(cut);
    }
    std::string id;
    if (!IdAfter(text.c_str(), &id)) id.clear();
    // Once a player is known, another account is refused, and so is a page whose id could not be
    // read. Nothing has been stored at this point, so the old names and friends survive.
    if (user_id_[0] && id != user_id_) {
        ClosePopupAndShow(nullptr,
                          "The Facebook account logged in is not yours.\n\nPress \"Change\" to login to your Facebook "
                          "account.");
        return FB_TICK_NOT_THE_PLAYER;
    }
    CopyField(user_id_, id, sizeof(user_id_));
    // The quote at the start of the key matters: without it, the search would also match inside
    // "first_name" and "last_name".
    CopyField(user_name_, Unescape(Quoted(text.c_str(), "\"name\":")), sizeof(user_name_));
    CopyField(first_name_, Unescape(Quoted(text.c_str(), "\"first_name\":")), sizeof(first_name_));
    CopyField(last_name_, Unescape(Quoted(text.c_str(), "\"last_name\":")), sizeof(last_name_));

    FreeFriendsList();
    const char* data = strstr(friends_part.c_str(), "\"data\":");
    const char* list = data ? strchr(data, '[') : nullptr;
    // A reply without a list still counts as an update; the player then has no friends here, as
    // the old list was freed above.
    if (!list) return FB_TICK_UPDATED;
    // Two passes over the objects: count, then fill.
    for (int pass = 0; pass < 2; pass++) {
        int filled = 0, counted = 0;
        for (const char* at = list;;) {
            const char* open = strchr(at, '{');
            const char* close = open ? strchr(open, '}') : nullptr;
            if (!close) break;
            at = close + 1;
            // Copying one object keeps the searches below from running on into the next friend.
            std::string object(open, close);
            const char* after_name = nullptr;
            std::string name = Quoted(object.c_str(), "\"name\":", &after_name);
            std::string fid;
            // The id is looked for behind the name, so the name must come first in the object.
            // Both passes skip the same objects, which keeps the count and the filling in step.
            if (name.empty() || !after_name || !IdAfter(after_name, &fid) || fid.empty()) continue;
            counted++;
            if (pass == 0) continue;
            if (filled >= count_ || filled >= FB_MAX_FRIENDS) break;
            // A name of 70 characters is cut to 63, one of 64 is kept. This comes before Unescape,
            // which can only shorten the text. An escape split by the cut stays as plain
            // characters.
            if (name.size() > 64) name.resize(63);
            name = Unescape(name);
            if (name.size() > 64 || fid.size() > 20) {
                DebugErrorAlt(__PRETTY_FUNCTION__, "Strings too long");
                // The slot is used up but keeps the null strings from calloc. Code that walks the
                // list therefore tests id before using it.
                filled++;
                continue;
            }
            friends_[filled].name = Dup(name.c_str(), name.size());
            friends_[filled].id = Dup(fid.c_str(), fid.size());
            filled++;
        }
        if (pass == 0) {
            // Friends beyond FB_MAX_FRIENDS are dropped, and the second pass stops at the same
            // limit.
            count_ = counted > FB_MAX_FRIENDS ? FB_MAX_FRIENDS : counted;
            if (count_ == 0) return FB_TICK_UPDATED;
            friends_ = static_cast<FbFriend*>(calloc(static_cast<size_t>(count_), sizeof(FbFriend)));
            if (!friends_) {
                count_ = 0;
                ClosePopupAndShow("Error", "No memory (friends)");
                return FB_TICK_FAILED;
            }
        }
    }
    return FB_TICK_UPDATED;
}

// Waits until the player has finished on the invitation page. It ends on either of the two closing
// texts or on the address of the second script; until then each step renews the timeout, so
// choosing friends has no time limit.
FbTickResult Facebook::ProcessInvitingState(const char* url)
{
    if (!url) {
        EndBrowser();
        if (mwin_ && mwin_->IsOn() && mwin_->PopupIsOn()) mwin_->PopupTurnOff();
        state_ = FB_IDLE;
        return FB_TICK_BUSY;
    }
    char flag = 0;
    char* html = browser_.GetHtml(&flag);
    const bool thanks = Ci(html, "<body><center>Thanks!</center>") != nullptr;
    const bool none = !thanks && Ci(html, "<body><center>No invitations were sent") != nullptr;
    // Both searches are finished before the page is freed, and only their results are used from
    // here on.
    if (flag) EngFree(html, 0, nullptr);
    const std::string invite2 = OnlineServerUrl("/facebook/vellamy_app/invite2.php");
    if (!thanks && !none && !StartsWith(url, invite2)) {
        ResetTimeoutTime();
        return FB_TICK_BUSY;
    }
    ResetTimeoutTime();
    EndBrowser();
    ClosePopupAndShow(nullptr, none ? "No invitations were sent." : "Inviting completed.");
    state_ = FB_IDLE;
    return FB_TICK_INVITED;
}

// Returns 0 only for a usable reply, one that begins with " Y " and is longer than 4 bytes.
// Otherwise it returns 1 after showing a message, except that null arguments return 1 silently.
// The tests go from the transport to the content: result 0 is no connection, a negative result or
// fewer than 4 bytes a broken exchange, and only then are the letters in the reply looked at.
char Facebook::CheckForWebResultError(char result, EngUInt32 size, char* reply, char* error)
{
    if (!reply || !error) return 1;
    if (size > 4 && result > 0 && !strncmp(reply, " Y ", 3)) return 0;
    if (result == 0) {
        ClosePopupAndShow(OnlineText("Common_Error", "Error"),
                          OnlineText("Scores_CouldNotConnect", "Could not connect to the internet."));
        return 1;
    }
    if (result < 0 || size < 4) {
        ClosePopupAndShow(OnlineText("Common_Error", "Error"),
                          OnlineText("Score_InternetProblemCommunicating",
                                     "Problem encountered communicating with Brackwen"));
        return 1;
    }
    if (reply[0] == ' ' && reply[1] == 'V') {
        // The second number must equal FB_VERSION before the first is judged. If FB_VERSION were
        // 3, " V 5 3" would give the message about an old game, and " V 2 3" the error text with
        // V3 > V2.
        int a = 0, b = 0;
        sscanf(reply + 3, "%d %d", &a, &b);
        if (b != FB_VERSION) {
            snprintf(error, ENG_INTERNET_ERROR_SIZE, "Problem in communication [GV%d != CGV%d]", FB_VERSION, b);
        } else if (a == FB_VERSION) {
            snprintf(error, ENG_INTERNET_ERROR_SIZE, "Problem in communication [V SAME %d]", FB_VERSION);
        } else if (a > FB_VERSION) {
            ClosePopupAndShow(nullptr, OnlineText("Scores_OldVersionNormal",
                                                  "This game is out of date - you need to download the latest version."));
            return 1;
        } else {
            snprintf(error, ENG_INTERNET_ERROR_SIZE, "Problem in communication  [V%d > V%d]", FB_VERSION, a);
        }
        ClosePopupAndShow(OnlineText("Common_Error", "Error"), error);
        return 1;
    }
    snprintf(error, ENG_INTERNET_ERROR_SIZE, "%s",
             reply[0] == ' ' && reply[1] == 'X' ? "An error occurred." : "Unknown problem occurred.");
    ClosePopupAndShow(OnlineText("Score_InternetSorry", "Sorry"), error);
    return 1;
}

// Sends one request to a list script and waits for the answer. It needs a known user, a free
// window, a configured server and no browser operation under way. On failure it returns 0 and
// leaves reply as it was.
char Facebook::ListRequest(const char* script, const std::string& query, EngUInt32 max, int timeout,
                           std::string* reply)
{
    if (!LoggedIn()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "User is not setup");
        return 0;
    }
    if (!GuiReady() || !OnlineServerConfigured()) return 0;
    if (state_ != FB_IDLE) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "State is %d", state_);
        return 0;
    }
    if (mwin_) OnlineNotice(mwin_, nullptr, "Connecting to Brackwen...");
    if (!EngInternetIsConnected()) {
        ClosePopupAndShow(nullptr, "You are not connected to the internet.");
        return 0;
    }
    const std::string base = OnlineServerUrl(script);
    if (base.empty()) return 0;
    char prefix[128];
    snprintf(prefix, sizeof(prefix), "?pl=%c&pg=%s&v=%d&id=%s", PlatformGetCurrentPlaform(0),
             OnlinePercentEncode(code_).c_str(), FB_VERSION, OnlinePercentEncode(user_id_).c_str());
    // The prefix already holds the question mark, so a query passed in has to begin with an
    // ampersand.
    const std::string url = base + prefix + query;
    // One byte more than may be read, so the text stays terminated. The reply is later taken up to
    // the first zero byte, without the unused rest of the buffer.
    std::string buffer(max + 1, '\0');
    char error[ENG_INTERNET_ERROR_SIZE] = "";
    EngUInt32 size = 0;
    const char r = EngInternetConnectAndReadURL(url.c_str(), &buffer[0], max, &size, error, nullptr, timeout, 0);
    if (CheckForWebResultError(r, size, &buffer[0], error)) return 0;
    *reply = buffer.c_str();
    return 1;
}

// A reply of " Y V 12 34" gives 12 and 34. A reply of " Y X" also succeeds and gives two zeros.
// Either pointer may be null, and each value is reduced to 16 bits.
char Facebook::GetUsersOnlineValues(EngUInt16* v1, EngUInt16* v2)
{
    std::string reply;
    if (!ListRequest("/cgi-bin/common/fb/FbListGetUsersValues.cgi", "", 127, 15, &reply)) return 0;
    unsigned a = 0, b = 0;
    if (!strncmp(reply.c_str(), " Y V", 4)) {
        sscanf(reply.c_str() + 5, "%u %u", &a, &b);
    } else if (strncmp(reply.c_str(), " Y X", 4) != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Got unexpected result: <%s>", reply.c_str());
        ClosePopupAndShow("Error", "Unexpected data returned from Brackwen.");
        return 0;
    }
    if (v1) *v1 = static_cast<EngUInt16>(a);
    if (v2) *v2 = static_cast<EngUInt16>(b);
    return 1;
}

char Facebook::AddUserToOnlineList(EngUInt16 v1, EngUInt16 v2)
{
    char query[64];
    // The OR sets the lowest bit in both bytes of v1, so neither byte is sent as zero: 0x0200 goes
    // out as 0x0301, or 769.
    snprintf(query, sizeof(query), "&v1=%u&v2=%u", static_cast<unsigned>(v1 | 0x0101), static_cast<unsigned>(v2));
    std::string reply;
    if (!ListRequest("/cgi-bin/common/fb/FbListAdd.cgi", query, 127, 15, &reply)) return 0;
    // strchr also finds the terminating zero of its list, so the character itself is tested as
    // well. Only A, S or U after " Y " counts as success.
    return reply.size() >= 4 && !strncmp(reply.c_str(), " Y ", 3) && strchr("ASU", reply[3]) && reply[3] ? 1 : 0;
}

// Returns 1 when the list was read or there are no friends to ask about, 0 when the request
// failed, and -1 when the server does not have the user in its list. On 0 and -1 the friends keep
// their previous connection data.
char Facebook::GetFriendsInOnlineList(char s)
{
    if (!friends_ || count_ < 1) return 1;
    std::string ids;
    EngUInt32 room = 127;
    for (int i = 0; i < count_; i++) {
        if (!friends_[i].id || !friends_[i].id[0]) continue;
        if (!ids.empty()) ids += ",";
        ids += OnlinePercentEncode(friends_[i].id);
        room += static_cast<EngUInt32>(strlen(friends_[i].id)) + 2;
    }
    if (ids.empty()) {
        ClosePopupAndShow(nullptr, "Internal Error (TIDL)");
        return 0;
    }
    std::string reply;
    // The char is sent as a decimal number, so the value 1 becomes "1".
    if (!ListRequest("/cgi-bin/common/fb/FbListGetFriends.cgi", "&s=" + std::to_string(s) + "&fids=" + ids, room, 25,
                     &reply))
        return 0;
    if (!strncmp(reply.c_str(), " Y X", 4)) {
        DebugInfoAlt(__PRETTY_FUNCTION__, "User not in online list");
        return -1;
    }
    // The reply names only some of the friends; those it leaves out must not keep an old connected
    // mark.
    for (int i = 0; i < count_; i++) friends_[i].connected = 0, friends_[i].v1 = friends_[i].v2 = 0;
    if (atoi(reply.c_str() + 3) <= 0) return 1;
    size_t at = reply.find('\n');
    while (at != std::string::npos) {
        const size_t end = reply.find('\n', at + 1);
        // A last line without its newline may have been cut off by the size limit, so it is
        // ignored.
        if (end == std::string::npos) break;
        std::string line = reply.substr(at + 1, end - at - 1);
        at = end;
        if (line.empty() || !isdigit(static_cast<unsigned char>(line[0]))) continue;
        char id[64] = "";
        char after[16] = "";
        unsigned v1 = 0, v2 = 0;
        // The line "123,1,5,6" gives id 123, after 1, v1 5 and v2 6. Lines without all four parts
        // are skipped.
        if (sscanf(line.c_str(), "%63[^,],%15[^,],%u,%u", id, after, &v1, &v2) != 4) continue;
        const int n = GetFriendNumFromID(id);
        if (n < 0) continue;
        char* end_num = nullptr;
        long a = strtol(after, &end_num, 10);
        if (end_num == after) a = -1;
        // A second number of 1 or more gives 2, which the methods ending in AfterUser select.
        // Zero, a negative or text that is no number gives 1, which is connected only.
        friends_[n].connected = a >= 1 ? 2 : 1;
        friends_[n].v1 = static_cast<EngUInt16>(v1);
        friends_[n].v2 = static_cast<EngUInt16>(v2);
    }
    return 1;
}

const char* Facebook::GetUserId()
{
    if (!LoggedIn()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "User not setup.");
        return nullptr;
    }
    return user_id_;
}

const char* Facebook::GetUserName(char report)
{
    if (!LoggedIn()) {
        if (report) DebugErrorAlt(__PRETTY_FUNCTION__, "User not setup.");
        return nullptr;
    }
    return user_name_;
}

// The pointer leads into friends_ itself, so it holds only until the list is replaced by an update
// or a load, or freed by Exit.
FbFriend* Facebook::GetFriend(int n)
{
    if (!friends_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No friends.");
        return nullptr;
    }
    if (n < 0 || n >= count_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid friend num %d (%d)", n, count_);
        return nullptr;
    }
    return &friends_[n];
}

// Counts the marks 1 and 2 alike, so the friends counted by GetNumConnectedFriendsAfterUser are
// included.
int Facebook::GetNumConnectedFriends()
{
    int n = 0;
    for (int i = 0; friends_ && i < count_; i++) n += friends_[i].connected != 0;
    return n;
}

int Facebook::GetNumConnectedFriendsAfterUser()
{
    int n = 0;
    for (int i = 0; friends_ && i < count_; i++) n += friends_[i].connected == 2;
    return n;
}

// Here n counts from 0 over connected friends only, as k advances only past those. With the marks
// 0, 2, 1, n = 1 gives the third entry. A negative or too large n finds nothing and returns null.
FbFriend* Facebook::GetConnectedFriend(int n)
{
    if (!friends_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No friends.");
        return nullptr;
    }
    for (int i = 0, k = 0; i < count_; i++)
        if (friends_[i].connected != 0 && k++ == n) return &friends_[i];
    DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid connected friend num %d (%d)", n, GetNumConnectedFriends());
    return nullptr;
}

// Same counting, but only over the mark 2: with 0, 2, 1, n = 0 gives the second entry and n = 1
// gives null.
FbFriend* Facebook::GetConnectedFriendAfterUser(int n)
{
    if (!friends_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No friends.");
        return nullptr;
    }
    for (int i = 0, k = 0; i < count_; i++)
        if (friends_[i].connected == 2 && k++ == n) return &friends_[i];
    DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num %d (%d)", n, GetNumConnectedFriendsAfterUser());
    return nullptr;
}

// Compares the ids as text, so leading zeros count. It returns -1 when nothing matches, which
// GetFriendsInOnlineList uses to skip lines about strangers.
int Facebook::GetFriendNumFromID(const char* id)
{
    if (!id || !id[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No id");
        return -1;
    }
    if (!friends_ || count_ < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No friends");
        return -1;
    }
    for (int i = 0; i < count_; i++)
        if (friends_[i].id && !strcmp(friends_[i].id, id)) return i;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Friend <%s> not found", id);
    return -1;
}

char Facebook::HaveAnyFriendsConnectedAfterUser() { return LoggedIn() && GetNumConnectedFriendsAfterUser() > 0; }

// Writes the text form that LoadUserAndFriendsFromFile reads. The number of friends must come
// before the FRIEND lines, since the loader allocates its array there. The # marks let names
// contain spaces.
char Facebook::SaveUserAndFriendsToFile(const char* path, char report)
{
    if (!LoggedIn()) {
        if (report) DebugErrorAlt(__PRETTY_FUNCTION__, "User not setup");
        return 0;
    }
    EngFile out;
    if (!path || !out.OpenForWriting(path, 1)) return 0;
    out.Printf("USER_ID: %s\nUSER_NAME: %s\nUSER_FIRST_NAME: %s\nUSER_LAST_NAME: %s\nNUM_FRIENDS: %d\n", user_id_,
               user_name_, first_name_, last_name_, count_);
    // Slots without an id or name are left out, so fewer lines may follow than NUM_FRIENDS says;
    // the loader allows for that.
    for (int i = 0; i < count_; i++)
        if (friends_[i].id && friends_[i].name)
            out.Printf("FRIEND: %d %u %u #%s #%s\n", friends_[i].connected, friends_[i].v1, friends_[i].v2,
                       friends_[i].id, friends_[i].name);
    return out.Close();
}

// Replaces the friends, and each user field for which the file has a value. The current list is
// dropped only after the file has opened, so a missing file changes nothing. A return of 1 means
// the file was read, even if some friends had to be left out.
char Facebook::LoadUserAndFriendsFromFile(const char* path, char report)
{
    if (!path || !EngFileExists(path)) {
        if (report) DebugErrorAlt(__PRETTY_FUNCTION__, "File does not exist");
        return 0;
    }
    EngFile in;
    if (!in.OpenForReading(path, 1)) return 0;
    FreeFriendsList();
    int loaded = 0;
    char line[512];
    while (in.ReadLine(line, sizeof(line))) {
        char* sep = strstr(line, ": ");
        if (!sep) continue;
        *sep = 0;
        std::string value = sep + 2;
        // Removes the newline first and then a carriage return, so files with either line ending
        // load alike.
        if (!value.empty() && value.back() == '\n') value.pop_back();
        if (!value.empty() && value.back() == '\r') value.pop_back();
        if (value.empty()) continue;
        const std::string key = line;
        if (key == "USER_ID") CopyField(user_id_, value, sizeof(user_id_));
        else if (key == "USER_NAME") CopyField(user_name_, value, sizeof(user_name_));
        else if (key == "USER_FIRST_NAME") CopyField(first_name_, value, sizeof(first_name_));
        else if (key == "USER_LAST_NAME") CopyField(last_name_, value, sizeof(last_name_));
        else if (key == "NUM_FRIENDS") {
            const int n = atoi(value.c_str());
            // A count of 0 is skipped too; the list is already empty then, and no array is needed.
            if (n < 1 || n > FB_MAX_FRIENDS) continue;
            // A repeated count starts the list again, so the earlier array has to go first.
            FreeFriendsList();
            friends_ = static_cast<FbFriend*>(calloc(static_cast<size_t>(n), sizeof(FbFriend)));
            if (!friends_) {
                ClosePopupAndShow("Error", "No memory (load)");
                return 0;
            }
            count_ = n;
            loaded = 0;
        } else if (key == "FRIEND" && friends_ && loaded < FB_MAX_FRIENDS && loaded < count_) {
            // In "2 5 6 #123 #Ann" hash is 6 and split is 10, which gives the id 123 and the name
            // Ann. Only the first " #" behind the id divides the two, so a name may contain that
            // pair itself.
            const size_t hash = value.find('#');
            const size_t split = hash == std::string::npos ? std::string::npos : value.find(" #", hash + 1);
            if (split == std::string::npos) continue;
            int connected = 0;
            unsigned v1 = 0, v2 = 0;
            if (sscanf(value.c_str(), "%d %u %u", &connected, &v1, &v2) != 3) continue;
            const std::string id = value.substr(hash + 1, split - hash - 1);
            const std::string name = value.substr(split + 2);
            // The same limits as when the list comes from Facebook. A refused line takes no slot
            // here, because loaded advances only below.
            if (name.size() > 64 || id.size() > 20) {
                DebugErrorAlt(__PRETTY_FUNCTION__, "Strings too long");
                continue;
            }
            FbFriend& f = friends_[loaded++];
            // Kept to 0, 1 or 2, the values the connected-friend methods know.
            f.connected = static_cast<EngUInt8>(connected < 0 ? 0 : connected > 2 ? 2 : connected);
            f.v1 = static_cast<EngUInt16>(v1);
            f.v2 = static_cast<EngUInt16>(v2);
            f.id = Dup(id.c_str(), id.size());
            f.name = Dup(name.c_str(), name.size());
        }
    }
    // With fewer friends than announced, count_ is lowered so that loops over the list stop at the
    // last filled slot. With none at all, the array is released.
    if (loaded != count_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Friends problem (%d vs %d)", loaded, count_);
        if (loaded > 0) {
            for (int i = loaded; i < count_; i++) free(friends_[i].id), free(friends_[i].name);
            count_ = loaded;
        } else {
            FreeFriendsList();
        }
    }
    return 1;
}
