// The server's HTTP face alone, answering a constant, over loopback: 64
// clients making one request per connection (as the game makes them), the
// same clients on keep-alive connections, and one client's latency with
// 1,000 idle connections open (half silent, half with headers that never
// end). The earlier thread-per-connection library is measured the same way
// beside it, with 16 idle connections (it cannot hold more). Clients come
// from several loopback addresses, as players do.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Server/ServerHttp.h"

namespace {

enum { CLIENTS = 64, IDLE = 1000 };
const double kSeconds = 3;
const char kReply[] = " A \n";

int Connect(int port, int from)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(0x7f000000u + 1 + uint32_t(from % 200));
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<uint16_t>(port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int one = 1;
    timeval wait{2, 0};  // connect and every read give up after 2 s
    // On Linux the send timeout also bounds connect, so it has to be set before the call.
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof(wait));
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
    if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof(server)) != 0) {
        close(fd);
        return -1;
    }
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    return fd;
}

// One request on an open connection; true when a whole 200 reply came.
bool Request(int fd, bool keep_alive)
{
    std::string request = std::string("GET /const HTTP/1.1\r\nHost: 127.0.0.1\r\n") +
                          (keep_alive ? "" : "Connection: close\r\n") + "\r\n";
    // MSG_NOSIGNAL turns a write to a connection the server has closed into an error here, where
    // SIGPIPE would end the whole benchmark.
    if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size())) return false;
    std::string reply;
    char buffer[4096];
    for (;;) {
        size_t head = reply.find("\r\n\r\n");
        // A keep-alive reply does not end with the connection, so its end is told by length: the
        // headers, their blank line (4 bytes) and the 4 bytes of kReply without its terminating
        // zero. With the blank line found at 100, the reply is whole at 108 bytes.
        if (head != std::string::npos && reply.size() >= head + 4 + sizeof(kReply) - 1)
            return reply.compare(0, 12, "HTTP/1.1 200") == 0;
        ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) return false;
        reply.append(buffer, size_t(n));
    }
}

struct Figures {
    double rate;
    double p99_ms;
    int failed;
};

// Runs CLIENTS threads for kSeconds. Each thread writes only to its own latency list, so the lists
// need no lock and are merged after the join; the failure count is shared and therefore atomic.
// Failed attempts are entered too, so rate and p99 are to be read beside failed.
Figures Load(int port, bool keep_alive)
{
    std::vector<std::vector<double>> latencies(CLIENTS);
    std::atomic<int> failed{0};
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kSeconds);
    std::vector<std::thread> clients;
    for (int c = 0; c < CLIENTS; ++c)
        clients.emplace_back([&, c] {
            int fd = -1;
            while (std::chrono::steady_clock::now() < end) {
                auto t0 = std::chrono::steady_clock::now();
                // The connect falls inside the timed span. Without keep-alive every round pays for
                // it; with it, only the first round and one that follows a failure.
                if (fd < 0) fd = Connect(port, c);
                bool ok = fd >= 0 && Request(fd, keep_alive);
                if (!ok) failed++;
                // A connection that failed is dropped even under keep-alive, since a late or
                // partial reply left on it would be taken for the answer to the next request.
                if (!ok || !keep_alive) {
                    if (fd >= 0) close(fd);
                    fd = -1;
                }
                latencies[size_t(c)].push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            }
            if (fd >= 0) close(fd);
        });
    for (std::thread& t : clients) t.join();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    return {all.size() / kSeconds, all.empty() ? 0 : all[size_t(all.size() * 0.99)], failed.load()};
}

// A good request's latency (median, worst of some), with idle connections
// open.
std::pair<double, double> GoodRequest(int port, int idle, int requests)
{
    std::vector<int> open;
    for (int i = 0; i < idle; ++i) {
        int fd = Connect(port, 20 + i % 40);
        if (fd < 0) continue;
        // These 29 bytes stop inside a header, so the server is left waiting for the rest;
        // connections with an even i send nothing at all.
        if (i % 2) send(fd, "GET /const HTTP/1.1\r\nX-Slow: ", 29, MSG_NOSIGNAL);
        open.push_back(fd);
    }
    std::vector<double> ms;
    for (int i = 0; i < requests; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        int fd = Connect(port, 0);
        bool ok = fd >= 0 && Request(fd, false);
        if (fd >= 0) close(fd);
        // A request without a good reply counts as 1e9 ms. It sorts to the end and becomes the
        // worst figure, by which Report knows that some went unanswered.
        ms.push_back(ok ? std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count()
                        : 1e9);
    }
    for (int fd : open) close(fd);
    std::sort(ms.begin(), ms.end());
    // For 200 requests the median is entry 100 of the sorted times. There must be at least one
    // request, as back() needs an entry.
    return {ms[ms.size() / 2], ms.back()};
}

void Report(const char* label, int port, int idle, int requests)
{
    Figures one = Load(port, false);
    Figures keep = Load(port, true);
    auto quiet = GoodRequest(port, 0, requests);
    auto busy = GoodRequest(port, idle, requests);
    printf("%-32s one request per connection %7.0f req/s (p99 %5.1f ms, %d failed); keep-alive %7.0f req/s "
           "(p99 %5.1f ms, %d failed), %.2f of the first   [goal: keep-alive not slower: %s]\n",
           label, one.rate, one.p99_ms, one.failed, keep.rate, keep.p99_ms, keep.failed, keep.rate / one.rate,
           keep.rate >= one.rate ? "met" : "NOT met");
    // The delay compares the two worst times: 3 ms quiet and 90 ms busy differ by 87 and meet the
    // goal. The goals are only printed and do not change the exit status.
    printf("%-32s a good request: median %.2f ms, worst %.2f ms of %d; with %d idle connections open: median "
           "%.2f ms, worst %.2f ms%s   [goal: idle connections delay it by at most 100 ms: %s]\n",
           "", quiet.first, quiet.second, requests, idle, busy.first, busy.second,
           busy.second >= 1e9 ? " (some not answered within 2 s)" : "",
           busy.second - quiet.second <= 100 ? "met" : "NOT met");
}

}  // namespace

int main()
{
    double load[1] = {0};
    if (getloadavg(load, 1) == 1)
        printf("load average %.1f on %u cores before the run (others' work on the machine skews every figure)\n",
               load[0], std::thread::hardware_concurrency());
    {
        std::vector<ServerHttpRoute> routes = {
            {"/const", "text/plain", [](const ServerParams&, const std::string&) { return std::string(kReply); }}};
        ServerHttpSettings settings;  // as the server ships, on a free port
        // Port 0 lets the system choose a free port, which Port() gives once the server has
        // started.
        settings.port = 0;
        settings.log = [](const std::string&) {};
        ServerHttp http(routes, settings);
        std::string error;
        if (!http.Start(&error)) {
            printf("cannot start: %s\n", error.c_str());
            return 1;
        }
        Report("event-driven (Asio/Beast)", http.Port(), IDLE, 200);
    }
    {
        httplib::Server http;
        http.Get("/const", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kReply, "text/plain");
        });
        // Like the empty log function above, this keeps the writing of log lines out of the
        // figures.
        http.set_logger([](const httplib::Request&, const httplib::Response&) {});
        int port = http.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until stop() is called, so it runs on a thread of its own; that
        // thread must be joined before it and the server go out of scope.
        std::thread server([&] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::yield();
        // With a 2 s limit on a read, ten requests that all go unanswered cost about 20 s, where
        // 200 would cost over six minutes.
        Report("thread per connection (before)", port, 16, 10);
        http.stop();
        server.join();
    }
    return 0;
}
