/*
 * Listens on a loopback port chosen by the system and serves one connection after another on a
 * thread of its own. The constructor opens the socket before it starts the thread, and the
 * destructor raises the stop flag, joins the thread and then closes the socket. For each
 * connection the thread reads up to the blank line, stores the request line, runs the callback if
 * one is set, and then answers or stays silent. The stop flag and the request count are atomic,
 * while the request line and the callback are guarded by a mutex.
 */
#include "LoopbackHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

// Shared by all servers in the process, so it is held only for short copies.
static std::mutex loopback_mutex;

static int ListenOnLoopback(int* port)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free one; getsockname below reads back which it was.
    addr.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    listen(fd, 8);
    socklen_t len = sizeof(addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    *port = ntohs(addr.sin_port);
    return fd;
}

LoopbackHttp::LoopbackHttp(Mode mode, std::string reply)
    : mode_(mode), reply_(std::move(reply)), listen_fd_(-1), port_(0), stop_(false), requests_(0),
      have_request_line_(false)
{
    // The socket listens before the constructor returns, so a client may connect at once: the
    // system queues it until the thread accepts.
    listen_fd_ = ListenOnLoopback(&port_);
    thread_ = std::thread([this] { Serve(); });
}

LoopbackHttp::~LoopbackHttp()
{
    // The thread still polls the socket until it is joined, so the close has to come last.
    stop_ = true;
    thread_.join();
    close(listen_fd_);
}

std::string LoopbackHttp::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string LoopbackHttp::LastRequestLine()
{
    // The line is stored before the answer is sent, so a client that has its reply finds its own
    // request here.
    std::lock_guard<std::mutex> lock(loopback_mutex);
    return last_request_line_;
}

void LoopbackHttp::WhileTheClientWaits(std::function<void()> fn)
{
    std::lock_guard<std::mutex> lock(loopback_mutex);
    while_waiting_ = std::move(fn);
}

std::string LoopbackHttp::Response(int status, const std::string& body)
{
    // The length counts bytes of the body, and "Connection: close" matches the server, which
    // closes after each reply.
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

std::string LoopbackHttp::ChunkedResponse(const std::string* pieces, int count)
{
    std::string r = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    char size[16];
    for (int i = 0; i < count; i++) {
        // Chunk sizes are in hex: 7 bytes are announced as 7, and 26 would be 1a. An empty piece
        // would read as the closing chunk and end the body early.
        snprintf(size, sizeof(size), "%zx\r\n", pieces[i].size());
        r += size + pieces[i] + "\r\n";
    }
    return r + "0\r\n\r\n";
}

// Waits up to 50 ms for fd to become readable, so that a stop is noticed.
static bool Readable(int fd)
{
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 50) > 0;
}

void LoopbackHttp::Serve()
{
    while (!stop_) {
        if (!Readable(listen_fd_)) continue;
        int fd = accept(listen_fd_, nullptr, nullptr);
        if (fd < 0) continue;
        requests_++;
        std::string request;
        char buf[4096];
        // The header may arrive in several reads, so the whole text so far is searched each time.
        while (!stop_ && request.find("\r\n\r\n") == std::string::npos) {
            if (!Readable(fd)) continue;
            ssize_t n = read(fd, buf, sizeof(buf));
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        std::function<void()> while_waiting;
        {
            std::lock_guard<std::mutex> lock(loopback_mutex);
            last_request_line_ = request.substr(0, request.find("\r\n"));
            while_waiting = while_waiting_;
        }
        // Runs on a copy with the mutex released, so the callback may itself call LastRequestLine
        // without a deadlock.
        if (while_waiting) while_waiting();
        if (mode_ == ANSWER) {
            size_t sent = 0;
            while (sent < reply_.size()) {
                // send may take only a part, hence the loop. MSG_NOSIGNAL turns a client that has
                // gone into an error result instead of a SIGPIPE that would end the test program.
                ssize_t n = send(fd, reply_.data() + sent, reply_.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
        } else {
            // Input is read and thrown away; the loop ends when the client closes or the server is
            // stopped.
            while (!stop_)
                if (Readable(fd) && read(fd, buf, sizeof(buf)) <= 0) break;
        }
        close(fd);
    }
}
