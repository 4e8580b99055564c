// A request to the maker's server: the first byte picks one of the paths
// the server answers, the rest is the query as it arrives, parsed as the
// server's HTTP face parses it into the handler's values. The store is SQLite in
// memory, made afresh every few thousand requests; the clock moves on an
// hour a request so that no rate limit stops the handlers.
#include <cstdlib>
#include <future>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "Server/ServerHttp.h"

namespace {

typedef std::string (ServerHandlers::*Handler)(const ServerParams&, const std::string&);

const Handler kHandlers[] = {
    nullptr /* ScoresGet */,          nullptr /* ScoresAdd */,           &ServerHandlers::ScoresDelete,
    &ServerHandlers::CheckVersion,    &ServerHandlers::Recommend,        &ServerHandlers::FriendsGetValues,
    &ServerHandlers::FriendsAdd,      &ServerHandlers::FriendsGetFriends, &ServerHandlers::SendDeck,
    &ServerHandlers::SendDeckEmail,
};
const size_t kNumHandlers = sizeof(kHandlers) / sizeof(kHandlers[0]);

double g_seconds = 0;

// A list or a submission (which), answered once the store has read or
// written it.
std::string Later(ServerHandlers* handlers, void (ServerHandlers::*which)(const ServerParams&, const std::string&,
                                                                          ServerReply),
                  const ServerParams& params)
{
    std::promise<std::string> answered;
    (handlers->*which)(params, "127.0.0.1",
                       [&answered](std::string body, std::exception_ptr) { answered.set_value(std::move(body)); });
    return answered.get_future().get();
}

ServerConfig Config() {
    ServerConfig c;
    c.score_key = "FuzzScoreKey1";
    c.recommend_key = "FuzzRecommendKey1";
    c.ftp_incoming = vfuzz::Folder() + "/incoming";
    c.deck_store = vfuzz::Folder() + "/decks";
    ServerProgramVersion v;
    v.latest = 6.03;
    v.name = "Vellamy";
    v.link = "https://example.invalid/linux/Vellamy-6.03.tar.xz";
    c.programs["Vellamy"] = v;
    return c;
}

struct Server {
    ServerConfig config = Config();
    std::unique_ptr<ServerStore> store;
    std::unique_ptr<ServerHandlers> handlers;
    int requests = 0;

    ServerHandlers* Get() {
        if (!handlers || ++requests % 4096 == 0) {
            handlers.reset();
            std::string error;
            store = ServerStoreOpen("sqlite::memory:", &error);
            if (!store) abort();
            ServerClock clock;
            clock.today = [](int* y, int* m, int* d) { *y = 2026, *m = 12, *d = 14; };
            clock.seconds = [] { return g_seconds; };
            handlers = std::make_unique<ServerHandlers>(config, store.get(), clock);
        }
        return handlers.get();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Server* server = [] {
        vfuzz::Setup();
        return new Server;
    }();
    if (size == 0) return 0;
    ServerHandlers* handlers = server->Get();
    g_seconds += 3600;
    const ServerParams params =
        ServerHttpParseQuery(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    Handler handler = kHandlers[data[0] % kNumHandlers];
    if (handler)
        (handlers->*handler)(params, "127.0.0.1");
    else
        Later(handlers, data[0] % kNumHandlers ? &ServerHandlers::ScoresAdd : &ServerHandlers::ScoresGet, params);
    return 0;
}
