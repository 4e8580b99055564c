// vellamy-server: the maker's web server of the game. One argument: the
// settings file (JSON). Listens on the configured address until it is
// stopped by SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstring>

#include "Server/ServerHttp.h"
#include "Server/ServerMail.h"

static httplib::Server* server_http = nullptr;

static void Stop(int) { if (server_http) server_http->stop(); }

int main(int argc, char** argv)
{
    if (argc != 2 || !strcmp(argv[1], "--help")) {
        fprintf(stderr, "usage: vellamy-server SETTINGS.json\n");
        return 2;
    }
    ServerConfig config;
    std::string error;
    if (!ServerConfigLoad(argv[1], &config, &error)) {
        fprintf(stderr, "vellamy-server: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<ServerStore> store = ServerStoreOpen(config.database, &error);
    if (!store) {
        fprintf(stderr, "vellamy-server: database: %s\n", error.c_str());
        return 1;
    }
    ServerHandlers handlers(config, store.get(), ServerSystemClock());
    ServerMailer mailer(config, store.get(), ServerSystemClock());
    mailer.Start(10);
    httplib::Server http;
    ServerHttpRoute(&http, &handlers);
    server_http = &http;
    signal(SIGINT, Stop);
    signal(SIGTERM, Stop);
    fprintf(stderr, "vellamy-server: listening on %s:%d\n", config.listen_address.c_str(), config.port);
    if (!http.listen(config.listen_address.c_str(), config.port)) {
        fprintf(stderr, "vellamy-server: cannot listen on %s:%d\n", config.listen_address.c_str(), config.port);
        return 1;
    }
    return 0;
}
