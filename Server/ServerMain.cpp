// vellamy-server: the maker's web server of the game. One argument: the
// settings file (JSON). Listens on the configured address until it is
// stopped by SIGINT or SIGTERM.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include "Server/ServerHttp.h"
#include "Server/ServerMail.h"

int main(int argc, char** argv)
{
    if (argc != 2 || !strcmp(argv[1], "--help")) {
        fprintf(stderr, "usage: vellamy-server SETTINGS.json\n");
        return 2;
    }
    ServerConfig config;
    std::string error;
    if (!ServerConfigLoad(argv[1], &config, &error)) {
        ServerLog("vellamy-server: " + error);
        return 1;
    }
    std::unique_ptr<ServerStore> store = ServerStoreOpen(config.database, &error);
    if (!store) {
        ServerLog("vellamy-server: database: " + error);
        return 1;
    }
    // The signals are taken by sigwait below, never by another thread.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    ServerHandlers handlers(config, store.get(), ServerSystemClock());
    ServerMailer mailer(config, store.get(), ServerSystemClock());
    mailer.Start(10);
    ServerHttp http(ServerHttpGameRoutes(&handlers), ServerHttpSettingsFrom(config));
    if (!http.Start(&error)) {
        ServerLog("vellamy-server: " + error);
        return 1;
    }
    ServerLog("vellamy-server: listening on " + config.listen_address + ":" + std::to_string(http.Port()));
    int signal_number = 0;
    sigwait(&stop_signals, &signal_number);
    ServerLog("vellamy-server: stopping");
    http.Stop();
    return 0;
}
