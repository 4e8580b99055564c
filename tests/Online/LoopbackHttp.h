// A one-connection-at-a-time HTTP server on 127.0.0.1 for the client tests:
// it answers every request with a canned reply, or accepts and stays silent
// until it is stopped. A port that nobody listens on is a vtest::UnusedPort
// (LoopbackPort.h).
#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <thread>

class LoopbackHttp {
public:
    enum Mode { ANSWER, SILENT };

    // reply: the whole HTTP response (status line, headers and body).
    LoopbackHttp(Mode mode, std::string reply);
    ~LoopbackHttp();

    int Port() const { return port_; }
    std::string Url(const std::string& path) const;
    // The request line of the last request ("GET /path?query HTTP/1.1").
    std::string LastRequestLine();
    int Requests() const { return requests_; }
    // Runs on the server's thread once a request is read, before it is
    // answered: what happens while the client waits.
    void WhileTheClientWaits(std::function<void()> fn);

    static std::string Response(int status, const std::string& body);
    static std::string ChunkedResponse(const std::string* pieces, int count);

private:
    void Serve();

    Mode mode_;
    std::string reply_;
    int listen_fd_;
    int port_;
    std::atomic<bool> stop_;
    std::atomic<int> requests_;
    std::string last_request_line_;
    std::atomic<bool> have_request_line_;
    std::function<void()> while_waiting_;
    std::thread thread_;
};
