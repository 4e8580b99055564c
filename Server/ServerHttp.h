// The server's HTTP face: an event-driven HTTP/1.1 server (Boost.Asio and
// Beast) that serves a table of routes, each a path, a content type and a
// handler. A few event loops hold every connection (idle ones cost no
// thread); handlers run on a pool of worker threads, and a deferred handler's
// reply may come later from any thread. Every request has deadlines for
// its headers and its body, bounds on its headers' count and size, and a
// deadline to be started by a worker; a request whose client has gone is
// dropped before its handler runs. The request log never holds a query
// (submissions, mail payloads and tokens travel in queries); it holds each
// answer's code letter and why a request was refused, and folds a burst of
// like errors into one line a second.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Server/ServerHandlers.h"

// Takes a request's query values and the client's address, returns the body.
// Anything it throws is logged and answered 500 with an empty body.
typedef std::function<std::string(const ServerParams&, const std::string& address)> ServerHttpHandler;

// Starts a request's work and returns without waiting for it: its reply
// comes through reply. Work that waits (a submission waits for its commit)
// then holds no worker while it waits. Anything it throws is answered as a
// failure.
typedef std::function<void(const ServerParams&, const std::string& address, ServerReply reply)>
    ServerHttpDeferredHandler;

// A route has a handler or a deferred handler. A deferred reply is handed
// to the connection's event loop to be sent, leaving the thread that gave it
// free at once; with send_where_given, that thread sends it itself (the
// socket takes a reply at once), saving the loop's turn on the way out.
struct ServerHttpRoute {
    std::string path;
    std::string content_type;
    ServerHttpHandler handler;
    ServerHttpDeferredHandler deferred = nullptr;
    bool send_where_given = false;
    // The deferred handler is started on the event loop that read the
    // request, not handed to a worker: for one that never waits (it answers
    // at once or hands the request on to threads of its own).
    bool start_on_loop = false;
};

// The paths of the game's requests, each to its handler.
std::vector<ServerHttpRoute> ServerHttpGameRoutes(ServerHandlers* handlers);

struct ServerHttpSettings {
    std::string listen_address = "127.0.0.1";
    int port = 8080;                  // 0: any free port (Port() tells which)
    int workers = 0;                  // handler threads; 0: four per core
    int io_threads = 0;               // event loops; 0: half the cores, 1 to 4
    // The reverse proxy in front of the server: only a connection from this
    // address has its client taken from X-Forwarded-For. Empty: none.
    std::string proxy_address;
    // Several servers listen on one port, the kernel spreading connections
    // over them (SO_REUSEPORT); otherwise a port another holds is refused.
    bool reuse_port = false;
    // Open connections at once from one address but the proxy's, each while
    // its client holds it; one more is answered 503 and closed.
    int connections_per_address = 64;
    // Open connections at once; 0: the open-file limit less what the server
    // keeps for its database, logs and mail (MaxConnections() tells).
    int max_connections = 0;
    int backlog = 4096;
    double header_seconds = 10;       // the request line and headers arrive within this
    double body_seconds = 10;         // then the body within this
    double request_seconds = 10;      // a request read is started by a worker within this, else 503
    size_t max_header_bytes = 16 * 1024;  // request line and headers together; more is 431
    int max_header_count = 64;            // more is 431
    size_t max_body_bytes = 64 * 1024;    // more is 413
    // The clock of the deadlines, in seconds; empty: the steady clock.
    std::function<double()> seconds;
    // Takes each log line, time included, without its line feed; empty: stderr.
    std::function<void(const std::string& line)> log;
};

// The transport's settings as the server's settings file gives them.
ServerHttpSettings ServerHttpSettingsFrom(const ServerConfig& config);

class ServerHttp {
public:
    ServerHttp(std::vector<ServerHttpRoute> routes, ServerHttpSettings settings);
    ~ServerHttp();  // Stop()
    ServerHttp(const ServerHttp&) = delete;
    ServerHttp& operator=(const ServerHttp&) = delete;

    // Binds, listens and serves on its own threads; false and a reason when
    // the address cannot be bound.
    bool Start(std::string* error);
    int Port() const;
    int MaxConnections() const;
    // The threads that run handlers.
    int Workers() const;
    // Closes the listener and every connection and waits for the threads.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A log line as the server writes it: the UTC time to the millisecond, a
// space, then the text with every control character escaped as %XX.
std::string ServerLogLine(const std::string& text);
// Writes ServerLogLine(text) and a line feed to stderr in one write.
void ServerLog(const std::string& text);

// Files the server keeps open besides its connections, with this many
// workers: databases, logs, mail.
int ServerHttpReservedFiles(int workers);

// Splits a query (no '?') into its values as browsers encode them: '+' is a
// space and %XX a byte.
ServerParams ServerHttpParseQuery(const std::string& query);
