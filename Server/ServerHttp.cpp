#include "Server/ServerHttp.h"

#include <cstdio>

namespace {

typedef std::string (ServerHandlers::*Handler)(const ServerParams&, const std::string&);

struct Route {
    const char* path;
    Handler handler;
};

const Route kRoutes[] = {
    {"/cgi-bin/common/scores/ScoresGet.cgi", &ServerHandlers::ScoresGet},
    {"/cgi-bin/common/scores/ScoresAdd.cgi", &ServerHandlers::ScoresAdd},
    {"/cgi-bin/common/scores/ScoresDelete.cgi", &ServerHandlers::ScoresDelete},
    {"/cgi-bin/common/updater/CheckVersionV2.cgi", &ServerHandlers::CheckVersion},
    {"/cgi-bin/common/misc/ParseData.cgi", &ServerHandlers::Recommend},
    {"/cgi-bin/common/fb/FbListGetUsersValues.cgi", &ServerHandlers::FriendsGetValues},
    {"/cgi-bin/common/fb/FbListAdd.cgi", &ServerHandlers::FriendsAdd},
    {"/cgi-bin/common/fb/FbListGetFriends.cgi", &ServerHandlers::FriendsGetFriends},
    {"/cgi-bin/solitaire/publish/SendDeck.cgi", &ServerHandlers::SendDeck},
    {"/cgi-bin/solitaire/publish/SendDeckEmail.cgi", &ServerHandlers::SendDeckEmail},
};

// Only the path, the status and the address are logged.
void LogRequest(const httplib::Request& req, const httplib::Response& res)
{
    fprintf(stderr, "%s %s %d %s\n", req.method.c_str(), req.path.c_str(), res.status, req.remote_addr.c_str());
}

}  // namespace

void ServerHttpRoute(httplib::Server* http, ServerHandlers* handlers)
{
    for (const Route& route : kRoutes) {
        Handler handler = route.handler;
        http->Get(route.path, [handlers, handler](const httplib::Request& req, httplib::Response& res) {
            ServerParams params(req.params.begin(), req.params.end());
            res.set_content((handlers->*handler)(params, req.remote_addr), "text/plain");
        });
    }
    http->set_logger(&LogRequest);
    http->set_payload_max_length(64 * 1024);
    http->set_read_timeout(10, 0);
    http->set_write_timeout(10, 0);
}
