// Raw HTTP over TCP from a chosen loopback address (the whole of 127/8 is
// this machine): the transport's tests send what the game's client never
// does (endless headers, early hang-ups, forged headers) and count clients
// by address.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

struct HttpProbe {
    explicit HttpProbe(int port, const std::string& from = "127.0.0.1")
    {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0) {
            Close();
            return;
        }
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        if (connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof(server)) != 0) {
            Close();
            return;
        }
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    }
    ~HttpProbe() { Close(); }
    HttpProbe(const HttpProbe&) = delete;
    HttpProbe& operator=(const HttpProbe&) = delete;

    bool Connected() const { return fd >= 0; }
    void Close()
    {
        if (fd >= 0) close(fd);
        fd = -1;
    }

    // Ends the connection with a reset, as a client that gives up does when
    // it closes with its answer unread.
    void Reset()
    {
        linger abort{1, 0};
        if (fd >= 0) setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
        Close();
    }
    // Ends the sending side only (the client has said all it will).
    void HalfClose()
    {
        if (fd >= 0) shutdown(fd, SHUT_WR);
    }

    // False once the server has closed the connection.
    bool Send(const std::string& bytes)
    {
        size_t sent = 0;
        while (fd >= 0 && sent < bytes.size()) {
            ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += size_t(n);
        }
        return fd >= 0;
    }

    // One whole reply (its headers and the body its Content-Length says),
    // or what came before the server closed or the seconds ran out.
    std::string ReadReply(double seconds = 5)
    {
        auto end = Deadline(seconds);
        for (;;) {
            size_t head = pending.find("\r\n\r\n");
            if (head != std::string::npos) {
                size_t length = 0;
                size_t at = Lower(pending.substr(0, head)).find("\r\ncontent-length:");
                if (at != std::string::npos) length = std::stoul(pending.substr(at + 17));
                if (pending.size() >= head + 4 + length) {
                    std::string reply = pending.substr(0, head + 4 + length);
                    pending.erase(0, head + 4 + length);
                    return reply;
                }
            }
            if (!ReadSome(end)) {
                std::string rest;
                rest.swap(pending);
                return rest;
            }
        }
    }

    // True when the server closes the connection within the seconds.
    bool ClosedByServer(double seconds = 5)
    {
        auto end = Deadline(seconds);
        while (ReadSome(end)) {
        }
        return eof;
    }

    int fd = -1;
    bool eof = false;
    std::string pending;

private:
    static std::chrono::steady_clock::time_point Deadline(double seconds)
    {
        return std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      std::chrono::duration<double>(seconds));
    }
    static std::string Lower(std::string s)
    {
        for (char& c : s) c = char(tolower(static_cast<unsigned char>(c)));
        return s;
    }
    bool ReadSome(std::chrono::steady_clock::time_point end)
    {
        if (fd < 0 || eof) return false;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) return false;
        char buffer[16384];
        ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) {
            eof = true;
            return false;
        }
        pending.append(buffer, size_t(n));
        return true;
    }
};

inline std::string Loopback(int n) { return "127.0.0." + std::to_string(n); }

inline int HttpStatus(const std::string& reply)
{
    return reply.compare(0, 9, "HTTP/1.1 ") == 0 && reply.size() >= 12 ? std::stoi(reply.substr(9, 3)) : 0;
}

inline std::string HttpBody(const std::string& reply)
{
    size_t head = reply.find("\r\n\r\n");
    return head == std::string::npos ? "" : reply.substr(head + 4);
}

inline std::string HttpGetRequest(const std::string& path, const std::string& headers = "")
{
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n";
}

// A whole GET on its own connection from an address.
inline std::string HttpGet(int port, const std::string& path, const std::string& from = "127.0.0.1",
                    const std::string& headers = "")
{
    HttpProbe probe(port, from);
    probe.Send(HttpGetRequest(path, headers + "Connection: close\r\n"));
    return probe.ReadReply();
}

}  // namespace
