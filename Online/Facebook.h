// The player's social-network account and the maker's friend lists: log-in
// through the in-game browser (the OAuth user-agent flow: the access token
// arrives in the address of the success page), the player's id, names and
// friends read from the Graph "/me" page, the three friend-list scripts of
// the maker's server, inviting friends through the maker's invite page, and
// the friends file. Everything runs on the main thread; Tick advances the
// log-in at most every 2 seconds. The access token is never logged.
#pragma once
#include <string>

#include "Engine/EngTypes.h"
#include "Online/EngBrowser.h"

class MWin;

struct FbFriend {
    char* name;     // at most 64 characters
    char* id;       // at most 20 characters
    EngUInt8 connected;  // 0 not in the list, 1 in it, 2 joined after the player
    EngUInt16 v1, v2;
};

enum FbState {
    FB_IDLE = 0,
    FB_LOGGING_IN = 1,
    FB_LOGIN_SHOWN = 2,
    FB_GOT_TOKEN = 3,
    FB_READING_GRAPH = 4,
    FB_INVITING = 5,
};

enum FbAfterLoginAction { FB_ACTION_NONE = 0, FB_ACTION_UPDATE = 1, FB_ACTION_INVITE = 2 };

enum FbTickResult {
    FB_TICK_IDLE = 0,
    FB_TICK_BUSY = 1,
    FB_TICK_FAILED = 2,
    FB_TICK_UPDATED = 3,
    FB_TICK_NOT_THE_PLAYER = 4,
    FB_TICK_INVITED = 6,
};

enum { FB_MAX_FRIENDS = 300, FB_TOKEN_SIZE = 513, FB_VERSION = 100 };

class Facebook {
public:
    Facebook(const char* code, MWin* mwin, char debug);
    ~Facebook();
    Facebook(const Facebook&) = delete;
    Facebook& operator=(const Facebook&) = delete;

    void Exit();
    void FreeFriendsList();
    char UpdateFriendsList();
    char InviteFriends();
    FbTickResult Tick();
    char ShowPrivacyMessage();

    char GetUsersOnlineValues(EngUInt16* v1, EngUInt16* v2);
    char AddUserToOnlineList(EngUInt16 v1, EngUInt16 v2);
    char GetFriendsInOnlineList(char s);

    char SaveUserAndFriendsToFile(const char* path, char report);
    char LoadUserAndFriendsFromFile(const char* path, char report);

    const char* GetUserId();
    const char* GetUserName(char report);
    FbFriend* GetFriend(int n);
    int GetNumFriends() const { return count_; }
    int GetNumConnectedFriends();
    int GetNumConnectedFriendsAfterUser();
    FbFriend* GetConnectedFriend(int n);
    FbFriend* GetConnectedFriendAfterUser(int n);
    int GetFriendNumFromID(const char* id);
    char HaveAnyFriendsConnectedAfterUser();
    void ResetTimeoutTime();

    char StartBrowserForLoggingIn(FbAfterLoginAction action);
    FbTickResult ProcessUpdatingState(const char* url);
    FbTickResult ProcessUpdatingHtml(const char* html);
    FbTickResult ProcessInvitingState(const char* url);
    char CheckForWebResultError(char result, EngUInt32 size, char* reply, char* error);

    FbState GetState() const { return state_; }
    char HasAccessToken() const { return token_ && token_[0]; }
    EngBrowser* GetBrowser() { return &browser_; }
    const char* GetFirstName() const { return first_name_; }
    const char* GetLastName() const { return last_name_; }

private:
    char LoggedIn() const { return user_name_[0] && user_id_[0]; }
    char GuiReady();
    // Log-in first, then the action (one operation at a time).
    char StartOperation(FbAfterLoginAction action);
    void ClosePopupAndShow(const char* title, const char* text);
    void EndBrowser();
    FbTickResult StepLoggingIn(const char* url);
    FbTickResult StepGotToken();
    // The shared start of the three friend-list requests; the reply or empty.
    char ListRequest(const char* script, const std::string& query, EngUInt32 max, int timeout, std::string* reply);

    char code_[8];
    MWin* mwin_;
    char debug_;
    FbState state_;
    FbAfterLoginAction action_;
    char* token_;
    char user_name_[64];
    char user_id_[20];
    char first_name_[32];
    char last_name_[32];
    FbFriend* friends_;
    int count_;
    double timeout_;
    EngBrowser browser_;
};

// The platform letters of score entries and friend lists.
char PlatformGetCurrentPlaform(char);
const char* PlatformGetCurrentPlaformString();
const char* PlatformGetPlatformAsString(char letter);
