// vellamy-server: the maker's web server of the game. One argument: the
// settings file (JSON). Listens on the configured address until it is
// stopped by SIGINT or SIGTERM; SIGHUP reopens its log file. With
// --backup FILE first, it copies the settings' SQLite database to FILE and
// ends, while servers go on using the database.
#include <malloc.h>
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include "Server/ServerHttp.h"
#include "Server/ServerMail.h"
#include "Server/ServerProcess.h"

int main(int argc, char** argv)
{
    // A settings file is never read from a name that starts with '-': such
    // an argument is an option given wrongly (--backup without its FILE).
    bool backup = argc == 4 && !strcmp(argv[1], "--backup");
    if (!backup && (argc != 2 || argv[1][0] == '-')) {
        fprintf(stderr, "usage: vellamy-server SETTINGS.json\n       vellamy-server --backup FILE SETTINGS.json\n");
        return 2;
    }
    ServerConfig config;
    std::string error;
    if (!ServerConfigLoad(argv[argc - 1], &config, &error)) {
        ServerLog("vellamy-server: " + error);
        return 1;
    }
    if (backup) {
        if (!ServerStoreBackupSqlite(config.database, argv[2], &error)) {
            fprintf(stderr, "vellamy-server: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    // The signals are taken by sigwait below, never by another thread.
    sigset_t stop_signals, signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    signals = stop_signals;
    sigaddset(&signals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    signal(SIGPIPE, SIG_IGN);
    if (!config.log_file.empty() && !ServerOpenLogFile(config.log_file, &error)) {
        ServerLog("vellamy-server: " + error);
        return 1;
    }
    ServerLog("vellamy-server: " + ServerRaiseOpenFiles());
    // A request's memory is taken on one thread and often freed on another
    // (a list's rows and reply on its reader, its connection on the event
    // loop), and each thread's heap gave its free top back to the system as
    // soon as it passed 128 KB, to fault it in again on the next requests:
    // a fifth of the server's time under a load of lists. The heaps keep
    // what they held up to 64 MB each.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);

    bool stopped = false;
    std::unique_ptr<ServerStore> store = ServerStoreOpenWaiting(config.database, stop_signals, &stopped);
    if (!store) {
        if (stopped) ServerLog("vellamy-server: stopping");
        return stopped ? 0 : 1;
    }
    ServerHandlers handlers(config, store.get(), ServerSystemClock());
    ServerMailer mailer(config, store.get(), ServerSystemClock());
    mailer.Start(10);
    ServerHttp http(ServerHttpGameRoutes(&handlers), ServerHttpSettingsFrom(config));
    const int opened = store->OpenConnections(http.Workers());
    if (opened > 0) ServerLog("vellamy-server: database: " + std::to_string(opened) + " connections open");
    if (!http.Start(&error)) {
        ServerLogStartFailure("vellamy-server: " + error);
        return 1;
    }
    ServerLog("vellamy-server: listening on " + config.listen_address + ":" + std::to_string(http.Port()) +
              ", at most " + std::to_string(http.MaxConnections()) + " connections at once");
    for (int signal_number = 0; sigwait(&signals, &signal_number) == 0 && signal_number == SIGHUP;) {
        if (config.log_file.empty()) {
            ServerLog("vellamy-server: SIGHUP: no log_file to reopen");
        } else if (ServerOpenLogFile(config.log_file, &error)) {
            ServerLog("vellamy-server: log file reopened");
        } else {
            ServerLog("vellamy-server: " + error + " (the log goes on to the file it went to)");
        }
    }
    ServerLog("vellamy-server: stopping");
    http.Stop();
    return 0;
}
