// The friend lists: which players of a program are in the list, and their
// two values (platform and edition codes the game chooses).
#include <cstdio>

#include "Server/ServerHandlers.h"

namespace {

const char kServerFriendsError[] = " X \n";
// The game keeps at most 300 friends and asks for all of them at once.
enum { MAX_ID = 32, MAX_PROGRAM = 16, MAX_FRIENDS = 300 };

bool Digits(const std::string& s, size_t max)
{
    if (s.empty() || s.size() > max) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool Alnum(const std::string& s, size_t max)
{
    if (s.empty() || s.size() > max) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')) return false;
    return true;
}

// The checks every friend-list request shares; an empty result means the
// request may go on, anything else is the reply.
std::string CheckCommon(const ServerParams& p)
{
    std::string pl = ServerParam(p, "pl"), v = ServerParam(p, "v");
    if (pl.size() != 1 || !Alnum(ServerParam(p, "pg"), MAX_PROGRAM) || !Digits(ServerParam(p, "id"), MAX_ID) || !Digits(v, 5))
        return kServerFriendsError;
    int version = atoi(v.c_str());
    if (version < SERVER_FRIENDS_VERSION) {
        char reply[32];  // the friend lists name the newest version first
        snprintf(reply, sizeof(reply), " V %d %d\n", SERVER_FRIENDS_VERSION, version);
        return reply;
    }
    return version == SERVER_FRIENDS_VERSION ? "" : kServerFriendsError;
}

}  // namespace

// Each address, and each player of a program, within its own budget: many
// players may share one address, and one player may change addresses.
bool ServerHandlers::FriendsAllowed(const ServerParams& p, const std::string& address)
{
    return Allowed("friends", address, config_.requests_per_minute_per_address, 60) &&
           Allowed("friends-player", ServerParam(p, "pg") + "|" + ServerParam(p, "id"),
                   config_.requests_per_minute_per_player, 60);
}

std::string ServerHandlers::FriendsGetValues(const ServerParams& p, const std::string& address)
{
    std::string bad = CheckCommon(p);
    if (!bad.empty()) return bad;
    if (!FriendsAllowed(p, address)) return kServerFriendsError;
    long long v1 = 0, v2 = 0;
    std::string error;
    if (!store_->GetFriendValues(ServerParam(p, "pg"), ServerParam(p, "id"), &v1, &v2, &error))
        return error.empty() ? " Y X\n" : ServerRefuse("error: the database failed: " + error);
    return " Y V " + std::to_string(v1) + " " + std::to_string(v2) + "\n";
}

std::string ServerHandlers::FriendsAdd(const ServerParams& p, const std::string& address)
{
    std::string bad = CheckCommon(p);
    if (!bad.empty()) return bad;
    std::string v1 = ServerParam(p, "v1"), v2 = ServerParam(p, "v2");
    if (!Digits(v1, 5) || !Digits(v2, 5) || atoll(v1.c_str()) > 65535 || atoll(v2.c_str()) > 65535) return kServerFriendsError;
    if (!FriendsAllowed(p, address)) return kServerFriendsError;
    std::string error;
    char r = store_->SetFriendValues(ServerParam(p, "pg"), ServerParam(p, "id"), ServerParam(p, "pl")[0], atoll(v1.c_str()),
                                     atoll(v2.c_str()), &error);
    return r ? std::string(" Y ") + r + "\n" : ServerRefuse("error: the database failed: " + error);
}

std::string ServerHandlers::FriendsGetFriends(const ServerParams& p, const std::string& address)
{
    std::string bad = CheckCommon(p);
    if (!bad.empty()) return bad;
    std::string fids = ServerParam(p, "fids"), s = ServerParam(p, "s");
    if (!Digits(s, 1)) return kServerFriendsError;
    std::vector<std::string> ids;
    size_t room = 127;  // the game's reply buffer: the ids' lengths + 2 each, + 127
    for (size_t at = 0; at <= fids.size();) {
        size_t comma = fids.find(',', at);
        std::string id = fids.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (!Digits(id, MAX_ID) || ids.size() >= MAX_FRIENDS) return kServerFriendsError;
        ids.push_back(id);
        room += id.size() + 2;
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    if (!FriendsAllowed(p, address)) return kServerFriendsError;
    long long v1, v2;
    std::string error;
    if (!store_->GetFriendValues(ServerParam(p, "pg"), ServerParam(p, "id"), &v1, &v2, &error))
        return error.empty() ? " Y X\n" : ServerRefuse("error: the database failed: " + error);
    std::vector<ServerStore::FriendRow> rows = store_->FindFriends(ServerParam(p, "pg"), ServerParam(p, "id"), ids, &error);
    if (!error.empty()) return ServerRefuse("error: the database failed: " + error);
    std::string lines;
    size_t count = 0;
    for (const ServerStore::FriendRow& r : rows) {
        // The second field says whether the friend connected after the
        // player (the game's "After You"), not merely that they are listed.
        std::string line = r.id + "," + std::to_string(r.after ? 1 : 0) + "," + std::to_string(r.v1) + "," +
                           std::to_string(r.v2) + "\n";
        std::string head = " Y " + std::to_string(count + 1) + "\n";
        if (head.size() + lines.size() + line.size() >= room) break;
        lines += line;
        count++;
    }
    return " Y " + std::to_string(count) + "\n" + lines;
}
