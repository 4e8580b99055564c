// The server's HTTP face on 127.0.0.1 with routes of its own (a constant, a
// counter, a handler held at a gate, one that throws, one that tells the
// address it was given, one answered later) and a manual clock: deadlines,
// bounds on clients and headers, requests whose clients have gone, the
// client address behind a proxy, keep-alive, deferred replies, and the log.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "HttpProbe.h"
#include "Server/ServerHttp.h"

namespace {

const std::string& BigBody()
{
    static const std::string big = [] {
        std::string body(16 << 20, ' ');
        for (size_t i = 0; i < body.size(); i++) body[i] = char('a' + (i * 7 + i / 4096) % 26);
        return body;
    }();
    return big;
}

// One whole reply read in large pieces (a probe looks for the end of the
// headers after every piece it reads, too slow for a reply of megabytes).
std::string ReadLargeReply(HttpProbe* probe, double seconds)
{
    std::string reply;
    std::vector<char> buffer(1 << 20);
    size_t whole = std::string::npos;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (reply.size() < whole && std::chrono::steady_clock::now() < end) {
        pollfd p{probe->fd, POLLIN, 0};
        if (poll(&p, 1, 1000) <= 0) continue;
        ssize_t n = recv(probe->fd, buffer.data(), buffer.size(), 0);
        if (n <= 0) break;
        reply.append(buffer.data(), size_t(n));
        size_t head = whole == std::string::npos ? reply.find("\r\n\r\n") : std::string::npos;
        if (head == std::string::npos) continue;
        size_t length = reply.substr(0, head).find("\r\nContent-Length:");
        if (length != std::string::npos) whole = head + 4 + std::stoul(reply.substr(length + 17, 20));
    }
    return reply;
}

struct TestServer {
    explicit TestServer(const std::function<void(ServerHttpSettings*)>& adjust = {})
    {
        std::vector<ServerHttpRoute> routes = {
            {"/const", "text/plain", [](const ServerParams&, const std::string&) { return std::string("ok"); }},
            {"/count", "text/plain",
             [this](const ServerParams&, const std::string&) {
                 ++counted;
                 return std::string("counted");
             }},
            {"/gate", "text/plain",
             [this](const ServerParams&, const std::string&) {
                 std::unique_lock<std::mutex> lock(mutex);
                 ++at_gate;
                 changed.notify_all();
                 changed.wait(lock, [this] { return gate_open; });
                 return std::string("through");
             }},
            {"/throw", "text/plain",
             [](const ServerParams&, const std::string&) -> std::string {
                 throw std::runtime_error("database is locked");
             }},
            // More than the sockets between the server and a client hold.
            {"/big", "text/plain", [](const ServerParams&, const std::string&) { return BigBody(); }},
            {"/address", "text/plain",
             [](const ServerParams& p, const std::string& address) { return address + " " + ServerParam(p, "q"); }},
            {"/later", "text/plain", nullptr,
             [this](const ServerParams&, const std::string&, ServerReply reply) {
                 std::lock_guard<std::mutex> lock(mutex);
                 later.push_back(std::move(reply));
                 changed.notify_all();
             }},
            {"/later-here", "text/plain", nullptr,
             [this](const ServerParams&, const std::string&, ServerReply reply) {
                 std::lock_guard<std::mutex> lock(mutex);
                 later.push_back(std::move(reply));
                 changed.notify_all();
             },
             true},
            {"/later-on-loop", "text/plain", nullptr,
             [this](const ServerParams& p, const std::string&, ServerReply reply) {
                 if (ServerParam(p, "now") == "1") return reply("at once", nullptr);
                 if (ServerParam(p, "now") == "throw") throw std::runtime_error("no list");
                 std::lock_guard<std::mutex> lock(mutex);
                 later.push_back(std::move(reply));
                 changed.notify_all();
             },
             true, true},
        };
        ServerHttpSettings settings;
        settings.port = 0;
        settings.workers = 1;
        settings.io_threads = 1;  // one event loop: Barrier() below needs its order
        settings.seconds = [this] { return now.load(); };
        settings.log = [this](const std::string& line) {
            std::unique_lock<std::mutex> lock(mutex);
            log.push_back(line);
            changed.notify_all();
            // The thread that logs a line holding the text waits there.
            if (!hold_log.empty() && line.find(hold_log) != std::string::npos) {
                ++held_in_log;
                changed.notify_all();
                changed.wait(lock, [this] { return hold_log.empty(); });
            }
        };
        if (adjust) adjust(&settings);
        http = std::make_unique<ServerHttp>(routes, settings);
        std::string error;
        EXPECT_TRUE(http->Start(&error)) << error;
        port = http->Port();
    }
    ~TestServer()
    {
        ReleaseLog();
        OpenGate();
        http->Stop();
    }

    void CloseGate()
    {
        std::lock_guard<std::mutex> lock(mutex);
        gate_open = false;
    }
    void OpenGate()
    {
        std::lock_guard<std::mutex> lock(mutex);
        gate_open = true;
        changed.notify_all();
    }
    // Closes the gate and sends a request to it: the one worker is held
    // there (waited for, 5 s at most) until OpenGate.
    std::unique_ptr<HttpProbe> HoldTheWorker()
    {
        auto held = std::make_unique<HttpProbe>(port);
        HoldTheWorker(held.get());
        return held;
    }
    // The same with the request sent on the probe's connection.
    void HoldTheWorker(HttpProbe* probe)
    {
        CloseGate();
        probe->Send(HttpGetRequest("/gate"));
        std::unique_lock<std::mutex> lock(mutex);
        EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [this] { return at_gate > 0; }));
    }
    // Sends a request for an unknown path, whose 404 the event loop answers
    // itself, and holds the loop where it logs that answer (waited for, 5 s
    // at most) until ReleaseLog: what is handed to the loop meanwhile waits.
    std::unique_ptr<HttpProbe> HoldTheLoop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            hold_log = "GET /hold-the-loop 404";
        }
        auto held = std::make_unique<HttpProbe>(port, "127.0.0.98");
        held->Send(HttpGetRequest("/hold-the-loop"));
        std::unique_lock<std::mutex> lock(mutex);
        EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [this] { return held_in_log > 0; }));
        return held;
    }
    void ReleaseLog()
    {
        std::lock_guard<std::mutex> lock(mutex);
        hold_log.clear();
        changed.notify_all();
    }
    // Waits (5 s at most) until n deferred requests wait for their replies.
    bool Waiting(size_t n)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), [&] { return later.size() >= n; });
    }
    // Waits (5 s at most) for a log line holding the text; returns it.
    std::string LogLine(const std::string& text)
    {
        std::unique_lock<std::mutex> lock(mutex);
        std::string found;
        changed.wait_for(lock, std::chrono::seconds(5), [&] {
            for (const std::string& line : log)
                if (line.find(text) != std::string::npos) found = line;
            return !found.empty();
        });
        return found;
    }
    // The server's one event loop has taken every connection made and every
    // request sent before this returns: it answers an unknown path only
    // after them.
    void Barrier() { EXPECT_EQ(404, HttpStatus(HttpGet(port, "/barrier", "127.0.0.99"))); }

    std::atomic<double> now{1000};
    std::atomic<int> counted{0};
    std::mutex mutex;
    std::condition_variable changed;
    bool gate_open = true;
    int at_gate = 0;
    std::string hold_log;
    int held_in_log = 0;
    std::vector<std::string> log;
    std::vector<ServerReply> later;  // the deferred requests' replies, in arrival order
    std::unique_ptr<ServerHttp> http;
    int port = 0;
};

TEST(ServerHttp, SlowClientsNeverStopOthers)
{
    TestServer s;
    // 150 clients whose headers never end and 50 whose bodies never come,
    // from ten addresses (both sides' sockets stay within 1,024 files).
    std::vector<std::unique_ptr<HttpProbe>> slow;
    for (int i = 0; i < 200; ++i) {
        slow.push_back(std::make_unique<HttpProbe>(s.port, Loopback(2 + i % 10)));
        ASSERT_TRUE(slow.back()->Connected());
        slow.back()->Send(i < 150 ? "GET /const HTTP/1.1\r\nHost: x\r\nX-Slow: "
                                  : "GET /const HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nab");
    }
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ("ok", HttpBody(HttpGet(s.port, "/const")));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));

    // Past their deadlines (10 s for the headers, 10 s more for the body)
    // the server lets every one of them go.
    s.now = s.now + 10.5;
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(slow[size_t(i)]->ClosedByServer()) << i;
    EXPECT_EQ("ok", HttpBody(HttpGet(s.port, "/const")));
}

TEST(ServerHttp, ConnectionsPerAddressAreBounded)
{
    TestServer s([](ServerHttpSettings* settings) {
        settings->connections_per_address = 3;
        settings->proxy_address = "127.0.0.7";
    });
    std::vector<std::unique_ptr<HttpProbe>> open;
    for (const char* from : {"127.0.0.5", "127.0.0.5", "127.0.0.5", "127.0.0.7", "127.0.0.7", "127.0.0.7"})
        open.push_back(std::make_unique<HttpProbe>(s.port, from));
    s.Barrier();
    // One more is answered that the server is busy, and when to try again;
    // the log counts such answers in one line a second.
    for (int i = 0; i < 5; ++i) {
        HttpProbe over(s.port, "127.0.0.5");
        over.Send(HttpGetRequest("/count"));
        const std::string reply = over.ReadReply();
        EXPECT_EQ(503, HttpStatus(reply)) << i;
        EXPECT_NE(std::string::npos, reply.find("\r\nRetry-After: 1\r\n")) << reply;
        EXPECT_TRUE(over.ClosedByServer()) << i;
    }
    EXPECT_EQ(0, s.counted.load());
    s.now = s.now + 1.5;
    EXPECT_NE("", s.LogLine("5 connections over the bound of 3 an address were answered 503 in a second "
                            "(127.0.0.5: 5)"));
    // Another address, and the proxy (all its clients come through it), are
    // served.
    EXPECT_EQ("ok", HttpBody(HttpGet(s.port, "/const", "127.0.0.6")));
    EXPECT_EQ("ok", HttpBody(HttpGet(s.port, "/const", "127.0.0.7")));
    // A connection that ends frees its place.
    open[0]->Close();
    s.Barrier();
    EXPECT_EQ("ok", HttpBody(HttpGet(s.port, "/const", "127.0.0.5")));
    std::lock_guard<std::mutex> lock(s.mutex);
    size_t lines = 0;
    for (const std::string& line : s.log) lines += line.find("over the bound") != std::string::npos;
    EXPECT_EQ(1u, lines);
}

// Past the bound on open connections in all, a connection from any address
// is answered 503 as well, and counted in the log's line.
TEST(ServerHttp, ConnectionsOverTheBoundInAllAreAnswered503)
{
    TestServer s([](ServerHttpSettings* settings) { settings->max_connections = 2; });
    // The one event loop takes them in the order they came.
    HttpProbe first(s.port, "127.0.0.5"), second(s.port, "127.0.0.6"), third(s.port, "127.0.0.7");
    third.Send(HttpGetRequest("/count"));
    EXPECT_EQ(503, HttpStatus(third.ReadReply()));
    EXPECT_EQ(0, s.counted.load());
    s.now = s.now + 1.5;
    EXPECT_NE("", s.LogLine("connections over the bound of 2 in all were answered 503 in a second"));
}

// A connection counts against its address while its client holds it: one
// whose client has hung up after its answer no longer counts, even while
// the server's event loop is yet to let it go (a busy loop takes its turn
// later).
TEST(ServerHttp, AConnectionWhoseClientHasGoneNoLongerCounts)
{
    TestServer s([](ServerHttpSettings* settings) { settings->connections_per_address = 1; });
    HttpProbe first(s.port, "127.0.0.5");
    first.Send(HttpGetRequest("/const"));
    EXPECT_EQ("ok", HttpBody(first.ReadReply()));
    auto held = s.HoldTheLoop();
    HttpProbe next(s.port, "127.0.0.5");
    first.Close();
    s.ReleaseLog();
    next.Send(HttpGetRequest("/const"));
    EXPECT_EQ("ok", HttpBody(next.ReadReply()));
}

// 48 clients of one address, each sending one request a connection, stay
// within the bound of 64 however fast they come back: every request is
// answered.
TEST(ServerHttp, ClientsWithinTheBoundAreAllAnsweredUnderLoad)
{
    TestServer s([](ServerHttpSettings* settings) {
        settings->workers = 4;
        settings->io_threads = 4;
    });
    std::atomic<int> answered{0}, failed{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < 48; ++c)
        clients.emplace_back([&] {
            for (int i = 0; i < 20; ++i) {
                HttpProbe probe(s.port);
                probe.Send(HttpGetRequest("/const"));
                (HttpBody(probe.ReadReply()) == "ok" ? answered : failed)++;
            }
        });
    for (std::thread& t : clients) t.join();
    EXPECT_EQ(960, answered.load());
    EXPECT_EQ(0, failed.load());
}

TEST(ServerHttp, HeadersBeyondTheBoundsAre431)
{
    TestServer s;
    std::string many;
    for (int i = 0; i < 65; ++i) many += "X-H" + std::to_string(i) + ": 1\r\n";
    const std::string huge = "X-Big: " + std::string(17 * 1024, 'a') + "\r\n";
    struct Case {
        const char* what;
        std::string request;
    } cases[] = {
        {"65 headers", HttpGetRequest("/const", many)},
        {"17 KB in one header", HttpGetRequest("/const", huge)},
        {"17 KB of path", HttpGetRequest("/const?q=" + std::string(17 * 1024, 'a'))},
    };
    for (const Case& c : cases) {
        HttpProbe probe(s.port);
        probe.Send(c.request);
        EXPECT_EQ(431, HttpStatus(probe.ReadReply())) << c.what;
        EXPECT_TRUE(probe.ClosedByServer()) << c.what;
    }
    std::string fewer;
    for (int i = 0; i < 60; ++i) fewer += "X-H" + std::to_string(i) + ": 1\r\n";
    HttpProbe probe(s.port);
    probe.Send(HttpGetRequest("/const", fewer));
    EXPECT_EQ("ok", HttpBody(probe.ReadReply()));
}

TEST(ServerHttp, RequestsWhoseClientHasGoneAreDropped)
{
    TestServer s;
    auto held = s.HoldTheWorker();
    {
        HttpProbe gone(s.port, "127.0.0.2");
        gone.Send(HttpGetRequest("/count"));
        s.Barrier();
        gone.Reset();
    }
    s.Barrier();
    s.OpenGate();
    EXPECT_EQ("through", HttpBody(held->ReadReply()));
    EXPECT_NE("", s.LogLine("GET /count - 127.0.0.2 dropped: the client has gone"));
    EXPECT_EQ(0, s.counted.load());
}

// A client that sends its request and then shuts its sending side (as
// scripts and probes do) has not gone: it reads its answer, whether the
// request waited for a worker or for a deferred reply.
TEST(ServerHttp, AClientThatHalfClosesGetsItsAnswer)
{
    TestServer s;
    auto held = s.HoldTheWorker();
    HttpProbe waiting(s.port, "127.0.0.2"), deferred(s.port, "127.0.0.3");
    waiting.Send(HttpGetRequest("/count"));
    waiting.HalfClose();
    s.Barrier();
    s.OpenGate();
    EXPECT_EQ("through", HttpBody(held->ReadReply()));
    EXPECT_EQ("counted", HttpBody(waiting.ReadReply()));
    EXPECT_TRUE(waiting.ClosedByServer());

    deferred.Send(HttpGetRequest("/later"));
    deferred.HalfClose();
    ASSERT_TRUE(s.Waiting(1));
    s.Barrier();
    ServerReply reply;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        reply = s.later[0];
    }
    reply("later", nullptr);
    EXPECT_EQ("later", HttpBody(deferred.ReadReply()));
}

// A port another server holds is refused with a reason, on one event loop
// or several, and the first server goes on serving; two servers share a
// port only when both ask for it.
TEST(ServerHttp, ASecondServerOnTheSamePortIsRefused)
{
    struct Case {
        int loops;
        bool reuse_port;
        bool second_starts;
    } cases[] = {{1, false, false}, {4, false, false}, {4, true, true}};
    for (const Case& c : cases) {
        auto adjust = [&](ServerHttpSettings* settings) {
            settings->io_threads = c.loops;
            settings->reuse_port = c.reuse_port;
        };
        TestServer first(adjust);
        ServerHttpSettings settings;
        adjust(&settings);
        settings.port = first.port;
        settings.log = [](const std::string&) {};
        ServerHttp second({}, settings);
        std::string error;
        EXPECT_EQ(c.second_starts, second.Start(&error)) << c.loops << " " << c.reuse_port;
        if (!c.second_starts) {
            EXPECT_NE(std::string::npos, error.find("cannot listen on 127.0.0.1:" + std::to_string(first.port) +
                                                    ": Address already in use"))
                << error;
        }
        second.Stop();
        for (int i = 0; i < 8; ++i) EXPECT_EQ("ok", HttpBody(HttpGet(first.port, "/const"))) << c.loops;
    }
}

// An outage fails every request alike: the log holds the first failure,
// then one line with the count of the others in its second.
TEST(ServerHttp, RepeatedErrorsAreFoldedIntoOneLineASecond)
{
    TestServer s;
    for (int i = 0; i < 30; ++i) EXPECT_EQ(500, HttpStatus(HttpGet(s.port, "/throw", Loopback(2 + i % 5))));
    s.now = s.now + 1.5;
    EXPECT_NE("", s.LogLine("GET /throw 500 error: database is locked (29 more like it in the second"));
    EXPECT_EQ(500, HttpStatus(HttpGet(s.port, "/throw")));
    EXPECT_NE("", s.LogLine("GET /throw 500 127.0.0.1 error: database is locked"));
    std::lock_guard<std::mutex> lock(s.mutex);
    size_t lines = 0;
    for (const std::string& line : s.log) lines += line.find("/throw") != std::string::npos;
    EXPECT_EQ(3u, lines);
}

TEST(ServerHttp, ARequestNotStartedBeforeItsDeadlineIs503)
{
    TestServer s;
    auto held = s.HoldTheWorker();
    HttpProbe late(s.port, "127.0.0.2");
    late.Send(HttpGetRequest("/count"));
    HttpProbe in_time(s.port, "127.0.0.3");
    s.Barrier();
    s.now = s.now + 10.5;
    in_time.Send(HttpGetRequest("/count"));
    s.Barrier();
    s.OpenGate();
    EXPECT_EQ(503, HttpStatus(late.ReadReply()));
    EXPECT_EQ("counted", HttpBody(in_time.ReadReply()));
    EXPECT_EQ(1, s.counted.load());
}

TEST(ServerHttp, AHandlersExceptionIs500WithAnEmptyBodyAndLogged)
{
    TestServer s;
    HttpProbe probe(s.port);
    probe.Send(HttpGetRequest("/throw"));
    std::string reply = probe.ReadReply();
    EXPECT_EQ(500, HttpStatus(reply));
    EXPECT_EQ("", HttpBody(reply));
    EXPECT_NE("", s.LogLine("GET /throw 500 127.0.0.1 error: database is locked"));
    // The connection goes on serving.
    probe.Send(HttpGetRequest("/const"));
    EXPECT_EQ("ok", HttpBody(probe.ReadReply()));
}

// Requests answered later hold no worker while they wait: the one worker
// serves others meanwhile. Each reply reaches its own client, a failure is
// answered 500 and logged, and a reply that comes after the server stopped
// is dropped.
TEST(ServerHttp, DeferredRepliesHoldNoWorker)
{
    ServerReply after_stop;
    {
        TestServer s;
        std::vector<std::unique_ptr<HttpProbe>> waiting;
        for (int i = 0; i < 4; ++i) {
            waiting.push_back(std::make_unique<HttpProbe>(s.port, Loopback(2 + i)));
            waiting.back()->Send(HttpGetRequest("/later"));
        }
        ASSERT_TRUE(s.Waiting(4));
        EXPECT_EQ("ok", HttpBody(HttpGet(s.port, "/const")));
        std::vector<ServerReply> replies;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            replies = s.later;
        }
        std::thread([&] {
            replies[2]("third", nullptr);
            replies[0]("first", nullptr);
            replies[1]("", std::make_exception_ptr(std::runtime_error("commit failed")));
        }).join();
        EXPECT_EQ("first", HttpBody(waiting[0]->ReadReply()));
        EXPECT_EQ("third", HttpBody(waiting[2]->ReadReply()));
        std::string failed = waiting[1]->ReadReply();
        EXPECT_EQ(500, HttpStatus(failed));
        EXPECT_EQ("", HttpBody(failed));
        EXPECT_NE("", s.LogLine("GET /later 500 127.0.0.3 error: commit failed"));
        after_stop = replies[3];
    }
    after_stop("too late", nullptr);
}

// A reply sent where it is given reaches its client while the event loop
// is held elsewhere, where one handed to the loop waits for it; either
// connection then serves its next request, and a reply given after the
// server stopped is dropped.
TEST(ServerHttp, ARepliesSentWhereGivenWaitForNoLoop)
{
    ServerReply after_stop;
    {
        TestServer s;
        HttpProbe here(s.port, "127.0.0.2"), there(s.port, "127.0.0.3"), last(s.port, "127.0.0.4");
        here.Send(HttpGetRequest("/later-here"));
        ASSERT_TRUE(s.Waiting(1));
        there.Send(HttpGetRequest("/later"));
        ASSERT_TRUE(s.Waiting(2));
        last.Send(HttpGetRequest("/later-here"));
        ASSERT_TRUE(s.Waiting(3));
        std::vector<ServerReply> replies;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            replies = s.later;
        }
        auto loop_held = s.HoldTheLoop();
        std::thread([&] {
            replies[1]("there", nullptr);
            replies[0]("here", nullptr);
        }).join();
        EXPECT_EQ("here", HttpBody(here.ReadReply()));
        s.ReleaseLog();
        EXPECT_EQ("there", HttpBody(there.ReadReply()));
        for (HttpProbe* probe : {&here, &there}) {
            probe->Send(HttpGetRequest("/const"));
            EXPECT_EQ("ok", HttpBody(probe->ReadReply()));
        }
        after_stop = replies[2];
    }
    after_stop("too late", nullptr);
}

// A deferred request started on the event loop waits for no worker: with
// the one worker held, it is answered at once, later from another thread,
// or 500 when its handler throws.
TEST(ServerHttp, RequestsStartedOnTheLoopWaitForNoWorker)
{
    TestServer s;
    auto held = s.HoldTheWorker();
    EXPECT_EQ("at once", HttpBody(HttpGet(s.port, "/later-on-loop?now=1")));
    EXPECT_EQ(500, HttpStatus(HttpGet(s.port, "/later-on-loop?now=throw")));
    EXPECT_NE("", s.LogLine("GET /later-on-loop 500 127.0.0.1 error: no list"));
    HttpProbe probe(s.port, "127.0.0.2");
    probe.Send(HttpGetRequest("/later-on-loop"));
    ASSERT_TRUE(s.Waiting(1));
    ServerReply reply;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        reply = s.later[0];
    }
    std::thread([&] { reply("later", nullptr); }).join();
    EXPECT_EQ("later", HttpBody(probe.ReadReply()));
    s.OpenGate();
    EXPECT_EQ("through", HttpBody(held->ReadReply()));
}

TEST(ServerHttp, TheLogHasATimeOnEveryLineAndNoControlCharacters)
{
    TestServer s;
    HttpGet(s.port, "/a%0A2026-01-01%20GET%20/forged%20200%201.2.3.4%1B[31m%7F%C2%9B");
    HttpGet(s.port, "/const?secret=token");
    HttpGet(s.port, "/throw");
    std::string forged = s.LogLine("/forged");
    EXPECT_NE("", forged);
    EXPECT_NE(std::string::npos, forged.find("GET /a%0A2026-01-01%20GET%20/forged%20200%201.2.3.4%1B[31m%7F%C2%9B 404"))
        << forged;
    EXPECT_NE("", s.LogLine("GET /const 200"));
    EXPECT_NE("", s.LogLine("GET /throw 500"));
    std::lock_guard<std::mutex> lock(s.mutex);
    const std::regex stamped("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z [\\x21-\\x7e][\\x20-\\x7e]*");
    for (const std::string& line : s.log) {
        EXPECT_TRUE(std::regex_match(line, stamped)) << line;
        EXPECT_EQ(std::string::npos, line.find("secret")) << line;
    }
    EXPECT_TRUE(std::regex_match(ServerLogLine("database: server closed\nthe connection\x1b"), stamped));
}

TEST(ServerHttp, TheClientAddressIsForwardedOnlyByTheProxy)
{
    struct Case {
        const char* proxy;
        const char* from;
        const char* forwarded;
        const char* address;
    } cases[] = {
        {"", "127.0.0.1", "X-Forwarded-For: 1.2.3.4\r\n", "127.0.0.1"},
        {"127.0.0.1", "127.0.0.1", "X-Forwarded-For: 9.9.9.9, 1.2.3.4\r\n", "1.2.3.4"},
        {"127.0.0.1", "127.0.0.1", "X-Forwarded-For: 2001:db8::1\r\n", "2001:db8::1"},
        {"127.0.0.1", "127.0.0.1", "", "127.0.0.1"},
        {"127.0.0.1", "127.0.0.1", "X-Forwarded-For: not an address\r\n", "127.0.0.1"},
        {"127.0.0.1", "127.0.0.2", "X-Forwarded-For: 1.2.3.4\r\n", "127.0.0.2"},
    };
    for (const Case& c : cases) {
        TestServer s([&](ServerHttpSettings* settings) { settings->proxy_address = c.proxy; });
        EXPECT_EQ(std::string(c.address) + " x", HttpBody(HttpGet(s.port, "/address?q=x", c.from, c.forwarded)))
            << c.proxy << " " << c.from << " " << c.forwarded;
    }
}

TEST(ServerHttp, KeepAliveServesEveryRequestOnOneConnection)
{
    TestServer s;
    HttpProbe probe(s.port);
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(probe.Send(HttpGetRequest("/address?q=" + std::to_string(i))));
        EXPECT_EQ("127.0.0.1 " + std::to_string(i), HttpBody(probe.ReadReply())) << i;
    }
    // Two requests sent at once are answered in order.
    probe.Send(HttpGetRequest("/address?q=a+b%26c") + HttpGetRequest("/const"));
    EXPECT_EQ("127.0.0.1 a b&c", HttpBody(probe.ReadReply()));
    EXPECT_EQ("ok", HttpBody(probe.ReadReply()));
    // An idle connection is let go at the header deadline, counted from
    // before its client could read its last reply, however late the event
    // loop takes the connection back from the worker that sent the reply.
    s.HoldTheWorker(&probe);
    auto loop_held = s.HoldTheLoop();
    s.OpenGate();
    EXPECT_EQ("through", HttpBody(probe.ReadReply()));
    s.now = s.now + 10.5;
    s.ReleaseLog();
    EXPECT_TRUE(probe.ClosedByServer());
}

// A reply the client's socket cannot take at once holds no worker while the
// client reads it slowly: the one worker answers others meanwhile, the whole
// reply arrives byte for byte, and the connection serves on after it. A
// client that reads none of it loses its connection at the deadline.
TEST(ServerHttp, ARepliesRestWaitsForItsClientWithoutAWorker)
{
    // One connection an address: the client that reads nothing is seen let go.
    TestServer s([](ServerHttpSettings* settings) { settings->connections_per_address = 1; });
    HttpProbe slow(s.port, "127.0.0.2");
    int room = 64 * 1024;  // the client's socket takes no more than this unread
    setsockopt(slow.fd, SOL_SOCKET, SO_RCVBUF, &room, sizeof(room));
    slow.Send(HttpGetRequest("/big"));
    EXPECT_EQ("ok", HttpBody(HttpGet(s.port, "/const", Loopback(11))));
    EXPECT_EQ("ok", HttpBody(HttpGet(s.port, "/const", Loopback(12))));
    std::string reply = ReadLargeReply(&slow, 60);
    EXPECT_EQ(200, HttpStatus(reply));
    EXPECT_TRUE(HttpBody(reply) == BigBody()) << HttpBody(reply).size() << " bytes of the body came";
    slow.Send(HttpGetRequest("/const"));
    EXPECT_EQ("ok", HttpBody(slow.ReadReply()));

    HttpProbe stalled(s.port, "127.0.0.3");
    setsockopt(stalled.fd, SOL_SOCKET, SO_RCVBUF, &room, sizeof(room));
    stalled.Send(HttpGetRequest("/big"));
    pollfd begun{stalled.fd, POLLIN, 0};
    EXPECT_EQ(1, poll(&begun, 1, 10000));  // the worker has sent the reply's first part
    EXPECT_EQ("ok", HttpBody(HttpGet(s.port, "/const", Loopback(13))));  // and left the rest to the loop
    s.Barrier();  // which has taken it, and its deadline
    s.now = s.now + 10.5;
    // Its address may connect again once the server has let it go.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string again;
    while (again.empty() && std::chrono::steady_clock::now() < end)
        again = HttpBody(HttpGet(s.port, "/const", "127.0.0.3"));
    EXPECT_EQ("ok", again);
    EXPECT_LT(ReadLargeReply(&stalled, 60).size(), BigBody().size());
    EXPECT_TRUE(stalled.ClosedByServer());
}

}  // namespace
