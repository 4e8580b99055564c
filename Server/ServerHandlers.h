// What the server answers to each request of the game: every handler takes
// the query's values and the caller's address and returns the reply body,
// byte for byte as the game reads it. No handler trusts a value it is given.
#pragma once
#include <exception>
#include <functional>
#include <map>
#include <string>

#include "Server/ServerConfig.h"
#include "Server/ServerRateLimit.h"
#include "Server/ServerStore.h"

typedef std::multimap<std::string, std::string> ServerParams;

// Answers a request whose work went on elsewhere, once, from any thread:
// the body, or the failure (logged and answered 500 with an empty body).
typedef std::function<void(std::string body, std::exception_ptr error)> ServerReply;

// Why the request this thread is answering was refused, for its line in the
// server's log: a handler notes it, the server takes it (and clears it) when
// the handler returns or answers.
void ServerNoteRefusal(const std::string& why);
std::string ServerTakeRefusal();
// The error reply " X ", noting why.
std::string ServerRefuse(const std::string& why);

// A query value, or an empty text when the query has none.
std::string ServerParam(const ServerParams& p, const char* key);
// Inflates one whole zlib stream, stopping as soon as the result would pass
// max bytes. False (and a reason when asked) on any damage or excess.
bool ServerInflateBounded(const std::string& in, size_t max, std::string* out, std::string* why);

// Today's date and a seconds clock; tests give their own.
struct ServerClock {
    std::function<void(int* year, int* month, int* day)> today;
    std::function<double()> seconds;
};
ServerClock ServerSystemClock();

class ServerHandlers {
public:
    ServerHandlers(const ServerConfig& config, ServerStore* store, ServerClock clock);

    // Answers through reply once the list is read, without holding the
    // thread that called it.
    void ScoresGet(const ServerParams& p, const std::string& address, ServerReply reply);
    // Whether ScoresGet never waits for the database on its caller's thread:
    // it answers at once or hands the list to the store's threads.
    bool ScoresGetWaitsForNothing() const { return store_->ListsReadElsewhere(); }
    // Answers through reply once the store has written the submission.
    void ScoresAdd(const ServerParams& p, const std::string& address, ServerReply reply);
    std::string ScoresDelete(const ServerParams& p, const std::string& address);
    std::string CheckVersion(const ServerParams& p, const std::string& address);
    std::string FriendsGetValues(const ServerParams& p, const std::string& address);
    std::string FriendsAdd(const ServerParams& p, const std::string& address);
    std::string FriendsGetFriends(const ServerParams& p, const std::string& address);
    std::string Recommend(const ServerParams& p, const std::string& address);
    std::string SendDeck(const ServerParams& p, const std::string& address);
    std::string SendDeckEmail(const ServerParams& p, const std::string& address);
    // Pages shown to the player (HTML): the social network's invitation
    // dialog started for the game and its end, and telling a friend about
    // one of the maker's programs.
    std::string InvitePage(const ServerParams& p, const std::string& address);
    std::string InviteDonePage(const ServerParams& p, const std::string& address);
    std::string TellAFriendPage(const ServerParams& p, const std::string& address);
    // The page of one of the maker's adverts (a row of the game's table), or
    // of them all for -1.
    std::string AdvertPage(int row);

    // The first day key (yyyymmdd) of a range (0 all, 1 year, 2 month,
    // 3 week) around a date; weeks are counted as the game counts them.
    static long long RangeStart(int range, int year, int month, int day);

private:
    std::string ScoresAddChecked(const ServerParams& p, const std::string& address, const ServerReply& reply);
    bool Allowed(const std::string& what, const std::string& key, int n, double window);
    bool FriendsAllowed(const ServerParams& p, const std::string& address);

    const ServerConfig& config_;
    ServerStore* store_;
    ServerClock clock_;
    ServerRateLimit limits_;
    ServerReplyCache list_replies_;  // world list replies until their table changes
};

// The deck upload protocol this server speaks, and the friend lists' client
// version.
enum { SERVER_DECK_PROTOCOL = 430, SERVER_FRIENDS_VERSION = 100 };

// Checks a deck package as it arrived by FTP, without trusting any byte of
// it: its compressed size, the inflated size (bounded while inflating), the
// header, every part's length and each picture's leading bytes. Empty when
// the package is sound, else the reason.
std::string ServerCheckDeckPackage(const std::string& compressed, long long max_compressed, long long max_inflated);

// Reads a recommendation request's data value: Base64 (with '.', '_' and '-'
// for '/', '=' and '+') of the deflated, Blowfish-enciphered payload. False
// when any step fails or a size bound is passed.
bool ServerDecodeRecommendation(const std::string& data, const std::string& key, std::string* payload);

// Blowfish over every whole 8-byte block, in place, as the game enciphers.
bool ServerBlowfish(const std::string& key, unsigned char* data, int n, bool encrypt);
// ISO Latin-1 (the game's text) to UTF-8 (the database's).
std::string ServerLatin1ToUtf8(const std::string& text);
// Back: the first characters of the UTF-8 text in Latin-1, at most max,
// written to out (no terminator); how many. A character Latin-1 cannot hold
// becomes '?'.
size_t ServerUtf8ToLatin1Into(const std::string& text, char* out, size_t max);
