#include "Server/ServerHttp.h"

#include "Online/Codec/GameAdsTable.h"
#include "Server/ServerConnectionBounds.h"
#include "Server/ServerLogFold.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/resource.h>
#include <unistd.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <thread>
#include <unordered_map>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

typedef std::string (ServerHandlers::*Handler)(const ServerParams&, const std::string&);

const char kText[] = "text/plain";
const char kHtml[] = "text/html; charset=UTF-8";

struct Route {
    const char* path;
    const char* content_type;
    Handler handler;
};

const Route kRoutes[] = {
    {"/cgi-bin/common/scores/ScoresDelete.cgi", kText, &ServerHandlers::ScoresDelete},
    {"/cgi-bin/common/updater/CheckVersionV2.cgi", kText, &ServerHandlers::CheckVersion},
    {"/cgi-bin/common/misc/ParseData.cgi", kText, &ServerHandlers::Recommend},
    {"/cgi-bin/common/fb/FbListGetUsersValues.cgi", kText, &ServerHandlers::FriendsGetValues},
    {"/cgi-bin/common/fb/FbListAdd.cgi", kText, &ServerHandlers::FriendsAdd},
    {"/cgi-bin/common/fb/FbListGetFriends.cgi", kText, &ServerHandlers::FriendsGetFriends},
    {"/cgi-bin/solitaire/publish/SendDeck.cgi", kText, &ServerHandlers::SendDeck},
    {"/cgi-bin/solitaire/publish/SendDeckEmail.cgi", kText, &ServerHandlers::SendDeckEmail},
    {"/facebook/vellamy_app/invite.php", kHtml, &ServerHandlers::InvitePage},
    {"/facebook/vellamy_app/invite2.php", kHtml, &ServerHandlers::InviteDonePage},
    {"/cgi-bin/common/friend/ShowTellAFriend.cgi", kHtml, &ServerHandlers::TellAFriendPage},
};

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Decode(const std::string& text, bool plus_is_space)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else if (c == '+' && plus_is_space) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// Every byte outside printable ASCII (and, when asked, the space) as %XX.
std::string Escape(const std::string& text, bool space_too)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c >= 0x7F || (space_too && c == ' ')) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

// What the log says of a handler's failure.
std::string FailureNote(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
    } catch (...) {
        return "error: unknown exception";
    }
}

// The code letter of a plain-text answer of the game's protocol ("Y \n...",
// " X \n", " B 120"), or nothing.
std::string AnswerLetter(const std::string& body)
{
    size_t at = !body.empty() && body[0] == ' ' ? 1 : 0;
    if (at >= body.size() || body[at] < 'A' || body[at] > 'Z') return "";
    if (at + 1 < body.size() && body[at + 1] != ' ' && body[at + 1] != '\n') return "";
    return body.substr(at, 1);
}

// Answers a connection over a bound 503 and closes it, holding no file past
// its accept: any socket takes so short an answer at once. What the client
// has sent is read first: a socket closed with bytes unread ends with a
// reset at once, which could reach the client before the answer.
void RefuseAtOnce(tcp::socket* socket)
{
    static const char answer[] =
        "HTTP/1.1 503 Service Unavailable\r\nRetry-After: 1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    const int fd = socket->native_handle();
    if (send(fd, answer, sizeof(answer) - 1, MSG_DONTWAIT | MSG_NOSIGNAL) > 0) shutdown(fd, SHUT_WR);
    char unread[4096];
    for (int i = 0; i < 16 && recv(fd, unread, sizeof(unread), MSG_DONTWAIT) > 0; ++i) {
    }
    beast::error_code ec;
    socket->close(ec);
}

double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::vector<ServerHttpRoute> ServerHttpGameRoutes(ServerHandlers* handlers)
{
    std::vector<ServerHttpRoute> routes;
    for (const Route& route : kRoutes) {
        Handler handler = route.handler;
        routes.push_back({route.path, route.content_type,
                          [handlers, handler](const ServerParams& p, const std::string& address) {
                              return (handlers->*handler)(p, address);
                          }});
    }
    // A list waits for the database, and a submission for its commit,
    // without holding a worker. A list's reader sends its reply itself: a
    // reader answers a few lists a round trip, where the submissions' few
    // writers answer up to a batch's 64 and go on to the next.
    routes.push_back({"/cgi-bin/common/scores/ScoresGet.cgi", kText, nullptr,
                      [handlers](const ServerParams& p, const std::string& address, ServerReply reply) {
                          handlers->ScoresGet(p, address, std::move(reply));
                      },
                      true, handlers->ScoresGetWaitsForNothing()});
    routes.push_back({"/cgi-bin/common/scores/ScoresAdd.cgi", kText, nullptr,
                      [handlers](const ServerParams& p, const std::string& address, ServerReply reply) {
                          handlers->ScoresAdd(p, address, std::move(reply));
                      }});
    // The advert pages the game's other-games screen opens, and the page of them all.
    for (int row = -1; row < GAME_ADS_ROWS; row++)
        if (row < 0 || game_ad_rows[row].kind != GAME_AD_NONE)
            routes.push_back({std::string("/") + game_ad_pages_folder + "m_" + GameAdPageKey(row) + ".html", kHtml,
                              [handlers, row](const ServerParams&, const std::string&) { return handlers->AdvertPage(row); }});
    return routes;
}

ServerHttpSettings ServerHttpSettingsFrom(const ServerConfig& config)
{
    ServerHttpSettings settings;
    settings.listen_address = config.listen_address;
    settings.port = config.port;
    settings.workers = config.workers;
    settings.proxy_address = config.proxy_address;
    settings.reuse_port = config.reuse_port;
    settings.connections_per_address = config.connections_per_address;
    return settings;
}

ServerParams ServerHttpParseQuery(const std::string& query)
{
    ServerParams params;
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string pair = query.substr(start, end - start);
        if (!pair.empty()) {
            size_t eq = pair.find('=');
            if (eq == std::string::npos)
                params.emplace(Decode(pair, true), "");
            else
                params.emplace(Decode(pair.substr(0, eq), true), Decode(pair.substr(eq + 1), true));
        }
        start = end + 1;
    }
    return params;
}

std::string ServerLogLine(const std::string& text)
{
    auto now = std::chrono::system_clock::now();
    time_t seconds = std::chrono::system_clock::to_time_t(now);
    int ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    struct tm utc;
    gmtime_r(&seconds, &utc);
    char stamp[64];
    snprintf(stamp, sizeof(stamp), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ ", utc.tm_year + 1900, utc.tm_mon + 1,
             utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, ms);
    return stamp + Escape(text, false);
}

void ServerLog(const std::string& text)
{
    std::string line = ServerLogLine(text) + "\n";
    fwrite(line.data(), 1, line.size(), stderr);
    fflush(stderr);
}

struct ServerHttp::Impl {
    struct Connection;
    typedef std::shared_ptr<Connection> ConnectionPtr;

    // A request read and waiting for a worker.
    struct Job {
        ConnectionPtr connection;
        const ServerHttpRoute* route;
        ServerParams params;
        std::string address;
        double queued;
    };

    // An event loop on its own thread with its own listener on the port
    // (the kernel spreads new connections over them) and the connections it
    // took.
    struct Loop {
        asio::io_context io{1};
        tcp::acceptor acceptor{io};
        asio::steady_timer sweep{io};
        asio::steady_timer accept_retry{io};
        std::thread thread;
        std::set<ConnectionPtr> connections;
        std::atomic<bool> closing{false};  // read by workers deciding on keep-alive
    };

    // Lives on its loop's thread; a worker holds it only while it runs the
    // request's handler and sends its reply, when nothing else touches it.
    struct Connection : std::enable_shared_from_this<Connection> {
        Connection(Impl* i, Loop* l, tcp::socket s, std::string p)
            : impl(i), loop(l), socket(std::move(s)), peer(std::move(p)),
              buffer(i->s.max_header_bytes + i->s.max_body_bytes)
        {
        }
        ~Connection() { impl->bounds->Leave(&place); }

        Impl* impl;
        Loop* loop;
        tcp::socket socket;
        std::string peer;
        ServerConnectionBounds::Place place;
        beast::flat_buffer buffer;
        std::optional<http::request_parser<http::string_body>> parser;
        http::response<http::string_body> response;
        std::string head;  // the reply's status line and fields, as a worker sends them
        std::atomic<double> deadline{0};  // 0: none (a worker has the request)
        bool closed = false;
        bool keep_alive = false;
        std::string log_request;  // method and path, escaped
        std::string log_address;

        // Reads the next request: on a new connection with a new deadline,
        // after a reply within the one the reply set.
        void StartRead(bool new_deadline = true);
        void OnHeader(beast::error_code ec);
        void OnBody(beast::error_code ec);
        void Dispatch();
        // Answers on the loop's thread.
        void Reply(unsigned status, const std::string& content_type, std::string body, bool keep,
                   const std::string& note);
        // Answers on the worker that ran the request (or the thread that
        // gave a reply sent where it is given), while the loop has no work
        // on the connection: sends what the socket takes at once,
        // leaving only the rest (a client slow to read) and what follows the
        // reply to the loop.
        void Answer(unsigned status, const std::string& content_type, std::string body, const std::string& note);
        // Logs the reply and makes it the response; false when the connection is closed.
        bool Prepare(unsigned status, const std::string& content_type, std::string body, bool keep,
                     const std::string& note);
        void AfterWrite(beast::error_code ec);
        void Close();
    };

    Impl(std::vector<ServerHttpRoute> r, ServerHttpSettings settings) : routes(std::move(r)), s(std::move(settings))
    {
        if (!s.seconds) s.seconds = SteadySeconds;
        if (!s.log) s.log = [](const std::string& line) {
            std::string l = line + "\n";
            fwrite(l.data(), 1, l.size(), stderr);
            fflush(stderr);
        };
        unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        // A worker may wait on the database (a friend list's or a mail's
        // commit; submissions are answered later and hold none): with one
        // worker a core, such waits left cores idle.
        if (s.workers <= 0) s.workers = int(cores) * 4;
        if (s.io_threads <= 0) s.io_threads = int(std::min(4u, std::max(1u, cores / 2)));
        for (const ServerHttpRoute& route : routes) by_path[route.path] = &route;
        beast::error_code ec;
        if (!s.proxy_address.empty()) {
            asio::ip::address a = asio::ip::make_address(s.proxy_address, ec);
            proxy = ec ? s.proxy_address : a.to_string();
        }
    }

    void Log(const std::string& text) { s.log(ServerLogLine(text)); }
    // A line of a kind that may come in bursts (errors): folded.
    void LogFolded(const std::string& kind, const std::string& text) { fold.Line(kind, text, s.seconds()); }
    void Accept(Loop* loop);
    void Sweep(Loop* loop);
    void Work();
    std::string ClientAddress(const Connection& c, const http::request<http::string_body>& req) const;

    std::vector<ServerHttpRoute> routes;
    ServerHttpSettings s;
    ServerLogFold fold{[this](const std::string& text) { Log(text); }};
    std::unordered_map<std::string, const ServerHttpRoute*> by_path;
    std::string proxy;

    // Open connections, in all and per address (made at the start, when
    // the bound in all is known).
    std::unique_ptr<ServerConnectionBounds> bounds;
    std::vector<std::unique_ptr<Loop>> loops;
    int port = 0;
    bool running = false;

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stopping = false;
    std::vector<std::thread> workers;

    // Whether a deferred reply may still reach its loop or its socket:
    // shared with the replies not given yet, which may outlive the server.
    // A reply sent where it is given holds it shared while it sends, so
    // that the server's stop waits for the send.
    struct ReplyGate {
        std::shared_mutex mutex;
        bool open = true;
    };
    std::shared_ptr<ReplyGate> gate = std::make_shared<ReplyGate>();
    ServerReply DeferredReply(const Job& job, unsigned long long serial);
    // A deferred request's reply given on its worker before its handler
    // returned: the request of that serial number, and what it answered.
    struct InlineReply {
        unsigned long long serial;
        bool given;
        unsigned status;
        std::string body, note;
    };
    static thread_local InlineReply t_inline_reply;
    std::atomic<unsigned long long> inline_serial{0};
};

void ServerHttp::Impl::Accept(Loop* loop)
{
    loop->acceptor.async_accept([this, loop](beast::error_code ec, tcp::socket socket) {
        if (loop->closing || ec == asio::error::operation_aborted) return;
        if (ec) {
            // Out of descriptors or the like: try again shortly.
            LogFolded("accept: " + ec.message(), "accept: " + ec.message());
            loop->accept_retry.expires_after(std::chrono::milliseconds(50));
            loop->accept_retry.async_wait([this, loop](beast::error_code e) {
                if (!e) Accept(loop);
            });
            return;
        }
        beast::error_code peer_ec;
        tcp::endpoint peer = socket.remote_endpoint(peer_ec);
        std::string address = peer_ec ? std::string() : peer.address().to_string();
        if (peer_ec) {
            socket.close(peer_ec);
            return Accept(loop);
        }
        auto c = std::make_shared<Connection>(this, loop, std::move(socket), address);
        if (bounds->Enter(&c->place, address, c->socket.native_handle(), s.seconds())) {
            c->socket.set_option(tcp::no_delay(true), peer_ec);
            loop->connections.insert(c);
            c->StartRead();
        } else {
            RefuseAtOnce(&c->socket);
        }
        Accept(loop);
    });
}

// Closes each connection whose deadline has passed: its pending read or
// write ends with an error and lets it go.
void ServerHttp::Impl::Sweep(Loop* loop)
{
    double now = s.seconds();
    fold.Flush(now);
    bounds->Flush(now);
    for (const ConnectionPtr& c : loop->connections)
        if (c->deadline > 0 && now > c->deadline) {
            c->deadline = 0;
            bounds->Leave(&c->place);
            beast::error_code ec;
            c->socket.close(ec);
        }
    loop->sweep.expires_after(std::chrono::milliseconds(100));
    loop->sweep.async_wait([this, loop](beast::error_code ec) {
        if (!ec && !loop->closing) Sweep(loop);
    });
}

void ServerHttp::Impl::Connection::StartRead(bool new_deadline)
{
    if (loop->closing) return Close();
    parser.emplace();
    parser->header_limit(std::uint32_t(impl->s.max_header_bytes));
    parser->body_limit(impl->s.max_body_bytes);
    if (new_deadline) deadline = impl->s.seconds() + impl->s.header_seconds;
    http::async_read_header(socket, buffer, *parser,
                            [self = shared_from_this()](beast::error_code ec, size_t) { self->OnHeader(ec); });
}

void ServerHttp::Impl::Connection::OnHeader(beast::error_code ec)
{
    place.answered = false;  // a request came: its client is owed an answer
    if (ec == http::error::header_limit || ec == http::error::buffer_overflow)
        return Reply(431, "", "", false, "headers too large");
    if (ec == http::error::body_limit) return Reply(413, "", "", false, "body too large");
    if (ec == http::error::end_of_stream || ec == asio::error::operation_aborted || ec == asio::error::bad_descriptor ||
        ec == asio::error::connection_reset || ec == asio::error::eof)
        return Close();
    if (ec) return Reply(400, "", "", false, "bad request");
    const auto& req = parser->get();
    log_request = Escape(std::string(req.method_string()), true) + " " +
                  Escape(Decode(std::string(req.target().substr(0, req.target().find('?'))), false), true);
    log_address = peer;
    int fields = 0;
    for (auto it = req.begin(); it != req.end(); ++it) ++fields;
    if (fields > impl->s.max_header_count) return Reply(431, "", "", false, "too many headers");
    if (parser->is_done()) return Dispatch();
    deadline = impl->s.seconds() + impl->s.body_seconds;
    http::async_read(socket, buffer, *parser,
                     [self = shared_from_this()](beast::error_code e, size_t) { self->OnBody(e); });
}

void ServerHttp::Impl::Connection::OnBody(beast::error_code ec)
{
    if (ec == http::error::body_limit) return Reply(413, "", "", false, "body too large");
    if (ec) return Close();
    Dispatch();
}

std::string ServerHttp::Impl::ClientAddress(const Connection& c, const http::request<http::string_body>& req) const
{
    if (proxy.empty() || c.peer != proxy) return c.peer;
    auto field = req.find("X-Forwarded-For");
    if (field == req.end()) return c.peer;
    // The proxy appends the address it saw last: anything before it came
    // from the client and proves nothing.
    std::string list(field->value());
    size_t comma = list.rfind(',');
    std::string last = comma == std::string::npos ? list : list.substr(comma + 1);
    size_t a = last.find_first_not_of(" \t"), b = last.find_last_not_of(" \t");
    if (a == std::string::npos) return c.peer;
    beast::error_code ec;
    asio::ip::address address = asio::ip::make_address(last.substr(a, b - a + 1), ec);
    return ec ? c.peer : address.to_string();
}

void ServerHttp::Impl::Connection::Dispatch()
{
    deadline = 0;
    const auto& req = parser->get();
    keep_alive = req.keep_alive();
    std::string target(req.target());
    size_t question = target.find('?');
    std::string path = Decode(target.substr(0, question), false);
    log_address = impl->ClientAddress(*this, req);
    if (log_address != peer) log_address += " via " + peer;
    auto route = impl->by_path.find(path);
    if (route == impl->by_path.end()) return Reply(404, "", "", keep_alive, "");
    if (req.method() != http::verb::get) return Reply(405, "", "", keep_alive, "");
    Job job{shared_from_this(), route->second,
            ServerHttpParseQuery(question == std::string::npos ? "" : target.substr(question + 1)),
            impl->ClientAddress(*this, req), impl->s.seconds()};
    if (job.route->deferred && job.route->start_on_loop) {
        // A serial no reply on this thread waits for: the reply is never
        // taken as a worker's inline one.
        ServerReply reply = impl->DeferredReply(job, ++impl->inline_serial);
        ServerTakeRefusal();
        try {
            job.route->deferred(job.params, job.address, reply);
        } catch (...) {
            reply("", std::current_exception());
        }
        return;
    }
    {
        std::lock_guard<std::mutex> lock(impl->mutex);
        impl->jobs.push_back(std::move(job));
    }
    impl->wake.notify_one();
}

bool ServerHttp::Impl::Connection::Prepare(unsigned status, const std::string& content_type, std::string body,
                                           bool keep, const std::string& note)
{
    if (closed) return false;
    // A client that hangs up once it has this answer has had all it asked for.
    place.answered = true;
    const std::string request = log_request.empty() ? std::string("-") : log_request;
    std::string answer = content_type == "text/plain" ? AnswerLetter(body) : "";
    if (!note.empty()) answer += (answer.empty() ? "" : ": ") + note;
    std::string line = request + " " + std::to_string(status) + " " + (log_address.empty() ? peer : log_address);
    if (!answer.empty()) line += " " + answer;
    // Failures of the server's own (a database that is down) come in
    // bursts; a client's refusals are each the client's own.
    if (status >= 500 || note.rfind("error", 0) == 0)
        impl->LogFolded(request + " " + std::to_string(status) + " " + answer, line);
    else
        impl->Log(line);
    log_request.clear();
    keep_alive = keep && !loop->closing;
    response = {};
    response.version(11);
    response.result(status);
    if (!content_type.empty()) response.set(http::field::content_type, content_type);
    response.body() = std::move(body);
    response.keep_alive(keep_alive);
    response.prepare_payload();
    return true;
}

void ServerHttp::Impl::Connection::Reply(unsigned status, const std::string& content_type, std::string body,
                                         bool keep, const std::string& note)
{
    if (!Prepare(status, content_type, std::move(body), keep, note)) return;
    // A client that does not read its reply loses its connection as one
    // that does not send its request does.
    deadline = impl->s.seconds() + impl->s.header_seconds;
    http::async_write(socket, response,
                      [self = shared_from_this()](beast::error_code ec, size_t) { self->AfterWrite(ec); });
}

void ServerHttp::Impl::Connection::AfterWrite(beast::error_code ec)
{
    if (ec || !keep_alive) {
        beast::error_code e;
        socket.shutdown(tcp::socket::shutdown_send, e);
        return Close();
    }
    // The idle time is counted from before the client could see the reply:
    // a worker hands the connection back after its send, and a busy loop
    // takes it later still (a deadline counted from then let a client keep
    // an idle connection past it).
    StartRead(false);
}

void ServerHttp::Impl::Connection::Answer(unsigned status, const std::string& content_type, std::string body,
                                          const std::string& note)
{
    if (!Prepare(status, content_type, std::move(body), keep_alive, note)) return;
    head.clear();
    http::response_serializer<http::string_body> header(response);
    header.split(true);
    beast::error_code ec;
    while (!ec && !header.is_header_done())
        header.next(ec, [&](beast::error_code&, const auto& buffers) {
            for (auto b : beast::buffers_range_ref(buffers)) head.append(static_cast<const char*>(b.data()), b.size());
            header.consume(beast::buffer_bytes(buffers));
        });
    // A connection kept open has its deadline from before its client can
    // see the reply: the rest of the reply, then the next request, must come
    // within it (the loop takes over either only after the send).
    if (keep_alive) deadline = impl->s.seconds() + impl->s.header_seconds;
    const std::string& text = response.body();
    size_t sent = 0, total = head.size() + text.size();
    int fd = socket.native_handle();
    while (!ec && sent < total) {
        iovec parts[2];
        int n = 0;
        if (sent < head.size()) parts[n++] = {const_cast<char*>(head.data()) + sent, head.size() - sent};
        size_t in_body = sent > head.size() ? sent - head.size() : 0;
        if (in_body < text.size()) parts[n++] = {const_cast<char*>(text.data()) + in_body, text.size() - in_body};
        msghdr message{};
        message.msg_iov = parts;
        message.msg_iovlen = static_cast<size_t>(n);
        ssize_t wrote = sendmsg(fd, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (wrote > 0) sent += static_cast<size_t>(wrote);
        else if (wrote < 0 && errno == EINTR) continue;
        else if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        else ec = beast::error_code(errno, boost::system::system_category());
    }
    // The client has its whole reply once its side reads the end of it.
    if (!ec && sent == total && !keep_alive) shutdown(fd, SHUT_WR);
    asio::post(loop->io, [self = shared_from_this(), ec, sent, total]() {
        if (ec || sent == total) return self->AfterWrite(ec);
        self->deadline = self->impl->s.seconds() + self->impl->s.header_seconds;
        size_t in_head = std::min(sent, self->head.size());
        std::array<asio::const_buffer, 2> rest = {asio::buffer(self->head) + in_head,
                                                 asio::buffer(self->response.body()) + (sent - in_head)};
        asio::async_write(self->socket, rest, [self](beast::error_code e, size_t) { self->AfterWrite(e); });
    });
}

void ServerHttp::Impl::Connection::Close()
{
    if (closed) return;
    closed = true;
    deadline = 0;
    impl->bounds->Leave(&place);  // before the socket closes: the bounds look at it
    beast::error_code ec;
    socket.close(ec);
    loop->connections.erase(shared_from_this());
}

// A worker: takes the oldest request, drops it when its client has gone or
// it waited past its deadline, else runs its handler and sends its reply
// itself: handing the reply back to the loop's thread cost a second wait
// for a thread to run, as long as the handler's own time on a busy machine.
void ServerHttp::Impl::Work()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (stopping) return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        unsigned status = 200;
        std::string body, note;
        if (s.seconds() - job.queued > s.request_seconds) {
            status = 503;
            note = "not started before its deadline";
        } else {
            // A client that has only finished sending (shutdown of its side,
            // as scripts and probes do) still reads its answer; one whose
            // connection was reset has gone.
            pollfd p{job.connection->socket.native_handle(), 0, 0};
            if (poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR))) {
                status = 0;
                note = "dropped: the client has gone";
            } else {
                try {
                    if (job.route->deferred) {
                        // A reply given before the handler returns (a page
                        // kept, a refusal, a store that reads at once) is
                        // sent by this worker, as a plain handler's is.
                        InlineReply& given = t_inline_reply;
                        given = {++inline_serial, false, 200, {}, {}};
                        ServerReply reply = DeferredReply(job, given.serial);
                        ServerTakeRefusal();
                        try {
                            job.route->deferred(job.params, job.address, reply);
                        } catch (...) {
                            reply("", std::current_exception());
                        }
                        given.serial = 0;
                        if (!given.given) continue;
                        status = given.status;
                        body = std::move(given.body);
                        note = std::move(given.note);
                    } else {
                        ServerTakeRefusal();
                        body = job.route->handler(job.params, job.address);
                        note = ServerTakeRefusal();
                    }
                } catch (...) {
                    status = 500;
                    body.clear();
                    note = FailureNote(std::current_exception());
                }
            }
        }
        if (status != 0) {
            job.connection->Answer(status, status == 200 ? job.route->content_type : "", std::move(body), note);
            continue;
        }
        // The connection goes with the drop: the worker keeps no hold on it.
        Loop* loop = job.connection->loop;
        asio::post(loop->io, [c = std::move(job.connection), note]() {
            c->impl->LogFolded(c->log_request + " - " + note, c->log_request + " - " + c->log_address + " " + note);
            c->Close();
        });
    }
}

// The reply of a deferred request, sent on its connection's loop: the
// threads that give them (the store's writers, which commit the
// submissions) are left free for their next batch. The connection is held
// by its loop alone meanwhile: one the server closed (stopping) takes no
// reply.
thread_local ServerHttp::Impl::InlineReply ServerHttp::Impl::t_inline_reply{};

ServerReply ServerHttp::Impl::DeferredReply(const Job& job, unsigned long long serial)
{
    std::weak_ptr<Connection> weak = job.connection;
    Loop* loop = job.connection->loop;
    const ServerHttpRoute* route = job.route;
    std::shared_ptr<ReplyGate> g = gate;
    const bool here = route->send_where_given;  // the route goes with the server
    return [g, weak, loop, route, serial, here](std::string body, std::exception_ptr error) {
        unsigned status = 200;
        // A reply given on the thread that refused the request carries why.
        std::string note = ServerTakeRefusal();
        if (error) {
            status = 500;
            body.clear();
            note = FailureNote(error);
        }
        InlineReply& given = t_inline_reply;
        if (given.serial == serial && !given.given) {
            given = {serial, true, status, std::move(body), std::move(note)};
            return;
        }
        if (here) {
            // The loop has no work on the connection until the reply is
            // sent; the server's stop waits for the send before it closes
            // the connections.
            std::shared_lock<std::shared_mutex> lock(g->mutex);
            if (!g->open) return;
            if (ConnectionPtr c = weak.lock())
                c->Answer(status, status == 200 ? route->content_type : "", std::move(body), note);
            return;
        }
        std::lock_guard<std::shared_mutex> lock(g->mutex);
        if (!g->open) return;
        asio::post(loop->io, [weak, route, status, body = std::move(body), note]() mutable {
            if (ConnectionPtr c = weak.lock())
                c->Reply(status, status == 200 ? route->content_type : "", std::move(body), c->keep_alive, note);
        });
    };
}

ServerHttp::ServerHttp(std::vector<ServerHttpRoute> routes, ServerHttpSettings settings)
    : impl_(std::make_unique<Impl>(std::move(routes), std::move(settings)))
{
}

ServerHttp::~ServerHttp() { Stop(); }

bool ServerHttp::Start(std::string* error)
{
    Impl& m = *impl_;
    if (m.running) return true;
    beast::error_code ec;
    asio::ip::address address = asio::ip::make_address(m.s.listen_address, ec);
    tcp::endpoint endpoint(address, static_cast<unsigned short>(m.s.port));
    typedef asio::detail::socket_option::boolean<SOL_SOCKET, SO_REUSEPORT> reuse_port;
    for (int i = 0; i < m.s.io_threads && !ec; ++i) {
        m.loops.push_back(std::make_unique<Impl::Loop>());
        tcp::acceptor& acceptor = m.loops.back()->acceptor;
        if (i > 0 && !m.s.reuse_port) {
            // The loops share the one listening socket.
            int fd = dup(m.loops.front()->acceptor.native_handle());
            if (fd < 0) ec = beast::error_code(errno, boost::system::system_category());
            else {
                acceptor.assign(endpoint.protocol(), fd, ec);
                if (ec) close(fd);
            }
            continue;
        }
        acceptor.open(endpoint.protocol(), ec);
        if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
        if (!ec && m.s.reuse_port) acceptor.set_option(reuse_port(true), ec);
        if (!ec) acceptor.bind(endpoint, ec);
        if (!ec) acceptor.listen(m.s.backlog, ec);
        // The others listen on the port the first was given.
        if (!ec && i == 0) endpoint.port(acceptor.local_endpoint().port());
    }
    if (ec) {
        if (error) {
            *error = "cannot listen on " + m.s.listen_address + ":" + std::to_string(m.s.port) + ": " + ec.message();
            if (ec == asio::error::address_in_use) *error += " (another program, or another server, listens there)";
        }
        m.loops.clear();
        return false;
    }
    if (m.s.max_connections <= 0) {
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        long long limit = files.rlim_cur == RLIM_INFINITY ? (1LL << 30) : static_cast<long long>(files.rlim_cur);
        long long room = limit - ServerHttpReservedFiles(m.s.workers);
        m.s.max_connections = int(std::max(1LL, std::min<long long>(room, 1 << 30)));
    }
    m.bounds = std::make_unique<ServerConnectionBounds>(m.s.connections_per_address, m.s.max_connections, m.proxy,
                                                          [&m](const std::string& text) { m.Log(text); });
    m.port = endpoint.port();
    m.running = true;
    m.gate = std::make_shared<Impl::ReplyGate>();
    for (auto& loop : m.loops) {
        Impl::Loop* l = loop.get();
        m.Accept(l);
        m.Sweep(l);
        l->thread = std::thread([l] { l->io.run(); });
    }
    for (int i = 0; i < m.s.workers; ++i) m.workers.emplace_back([&m] { m.Work(); });
    return true;
}

int ServerHttp::Port() const { return impl_->port; }

int ServerHttp::MaxConnections() const { return impl_->s.max_connections; }

int ServerHttp::Workers() const { return impl_->s.workers; }

int ServerHttpReservedFiles(int workers)
{
    // Each worker may hold a database connection of its own (SQLite's file,
    // log and shared memory), PostgreSQL's pool up to 48 more, and the log,
    // the mail relay's connection, the event loops and the listeners a few.
    return 128 + 4 * workers;
}

void ServerHttp::Stop()
{
    Impl& m = *impl_;
    if (!m.running) return;
    m.running = false;
    {
        std::lock_guard<std::mutex> lock(m.mutex);
        m.stopping = true;
    }
    m.wake.notify_all();
    for (std::thread& t : m.workers) t.join();
    m.workers.clear();
    {
        std::lock_guard<std::shared_mutex> lock(m.gate->mutex);
        m.gate->open = false;
    }
    // Requests no worker took are let go on their loops' threads with their
    // connections.
    std::deque<Impl::Job> left;
    {
        std::lock_guard<std::mutex> lock(m.mutex);
        left.swap(m.jobs);
    }
    for (Impl::Job& job : left) {
        Impl::Loop* loop = job.connection->loop;
        asio::post(loop->io, [c = std::move(job.connection)] {});
    }
    for (auto& loop : m.loops) {
        Impl::Loop* l = loop.get();
        asio::post(l->io, [l] {
            l->closing = true;
            beast::error_code ec;
            l->acceptor.close(ec);
            l->sweep.cancel();
            l->accept_retry.cancel();
            for (const Impl::ConnectionPtr& c : std::set<Impl::ConnectionPtr>(l->connections)) c->Close();
        });
    }
    for (auto& loop : m.loops) loop->thread.join();
}
