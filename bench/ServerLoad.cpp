// Load on the maker's server as it ships: the vellamy-server program with
// its own settings and worker count, on a season of data (90 days x 10,000
// players a day x 3 tables, 2.7 million rows), 256 clients at once, each
// request on a new connection as the game makes them. Prints the rate and
// the 99th-percentile latency of world lists and of submissions (enciphered
// as the game sends them), on SQLite and on PostgreSQL (when
// VELLAMY_TEST_POSTGRES names a cluster; scripts/bench starts one), each
// beside three floors measured just before in the same run, each answering
// a constant list of a full list's size: the server's own transport,
// cpp-httplib tuned (TCP_NODELAY, 64 threads, a backlog of 4096) and nginx
// serving a static file; every figure is printed as a share of each floor's,
// then the goals with whether they were met, and the CPU time a request
// cost the server and (PostgreSQL) the database's processes; then
// the lists again beside a flood of friend-list requests each naming a new
// player (a new key of the limits each), against the lists alone.
//
// The season is written to the disk before the phases, as a database that
// grew over weeks holds it (on PostgreSQL with CHECKPOINT, which the
// cluster's user may run as a superuser or with pg_checkpoint's right). The settings differ from the shipped ones only
// in the limits per address and player: every client here is 127.0.0.1.
// VELLAMY_BENCH_SEASON_DAYS loads a shorter season for a quick run.
//
// It fails (exit status 1) when more than a small share of the lists or
// submissions are refused or get no reply: its figures would then time
// refusals, not the work it sets out to measure.
#include <arpa/inet.h>
#include <fcntl.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include <httplib.h>

#include "Online/Codec/GameCodes.h"
#include "Online/Codec/ScoresCodec.h"
#include "Server/ServerHttp.h"
#include "tests/support/LoopbackPort.h"
#include "tests/Server/SeasonData.h"

namespace {

const char kKey[] = "BenchScoreKey2026";
enum { CLIENTS = 256 };
const double kPhaseSeconds = 6;
// The share of a phase's requests that may fail before its figures count
// for nothing.
const double kMostFailedShare = 0.01;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

void Today(int* y, int* m, int* d)
{
    time_t now = time(nullptr);
    struct tm t;
    localtime_r(&now, &t);  // as the server dates its lists
    *y = t.tm_year + 1900;
    *m = t.tm_mon + 1;
    *d = t.tm_mday;
}

// One GET on a new connection; the status (-1 when no reply came) and the
// body.
int Fetch(int port, const std::string& path, std::string* body)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    timeval timeout = {20, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    std::string reply;
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 &&
        send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char buffer[16384];
        ssize_t n;
        while ((n = recv(fd, buffer, sizeof(buffer), 0)) > 0) reply.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    size_t head = reply.find("\r\n\r\n");
    if (reply.compare(0, 9, "HTTP/1.1 ") != 0 || head == std::string::npos) return -1;
    if (body) *body = reply.substr(head + 4);
    return atoi(reply.c_str() + 9);
}

struct Figures {
    size_t requests = 0, failed = 0;
    double seconds = 0, p99 = 0;
    double Rate() const { return seconds > 0 ? requests / seconds : 0; }
};

// CLIENTS clients for kPhaseSeconds (or as many for as long as given), each
// sending path(client, n) one after another; seen (when given) hears every
// 200 reply's body.
Figures Load(int port, const std::function<std::string(int client, int n)>& path,
             const std::function<void(const std::string& body)>& seen = nullptr, int count = CLIENTS,
             double seconds = kPhaseSeconds)
{
    std::vector<std::vector<double>> latencies(static_cast<size_t>(count));
    std::atomic<size_t> failed{0};
    double start = Now(), end = start + seconds;
    std::vector<std::thread> clients;
    for (int c = 0; c < count; c++)
        clients.emplace_back([&, c] {
            for (int n = 0; Now() < end; n++) {
                std::string body;
                double t0 = Now();
                int status = Fetch(port, path(c, n), &body);
                latencies[static_cast<size_t>(c)].push_back((Now() - t0) * 1000);
                if (status != 200) failed++;
                else if (seen) seen(body);
            }
        });
    for (std::thread& t : clients) t.join();
    Figures f;
    f.seconds = Now() - start;
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    f.requests = all.size();
    f.failed = failed;
    f.p99 = all.empty() ? 0 : all[std::min(all.size() - 1, static_cast<size_t>(all.size() * 0.99))];
    return f;
}

// The solitaires other than the season's, whose tables start empty.
std::vector<std::string> OtherCodes()
{
    std::vector<std::string> out;
    for (int n = 0; n < GameCodesCount(); n++) {
        const char* code = GameCodesCode(n);
        if (std::find_if(std::begin(kSeasonCodes), std::end(kSeasonCodes),
                         [code](const char* s) { return !strcmp(s, code); }) == std::end(kSeasonCodes))
            out.push_back(code);
    }
    return out;
}

// A new player's score, as a copy of the game would send it today: three in
// four in a season's table, where most fall below its full week list (as
// most scores of a busy season do); the others in another solitaire's table
// at either game speed, where each is stored and ranked. Every score is
// within what its solitaire can give.
std::string SubmitQuery(int n, int y, int m, int d)
{
    static const std::vector<std::string> others = OtherCodes();
    ScoresScore e{};
    long long set;
    int highest;
    if (n % 4 != 0) {
        int table = n % kSeasonTables;
        set = SeasonSet(table);
        highest = SeasonHighestScore(table);
        e.score_set = kSeasonScoreSet;
    } else {
        const std::string& code = others[static_cast<size_t>(n) % others.size()];
        int speed = n / 4 % 2;
        set = ScoresCodecSetNumber(code.c_str(), speed, false);
        highest = ScoresCodecHighestScore(code.c_str());
        e.score_set = static_cast<EngUInt8>(speed + 1);
    }
    e.score = 1 + static_cast<EngInt32>((n * 7919U) % static_cast<unsigned>(highest));
    e.time = 60 + n % 500;
    e.date.year = static_cast<EngMiscYear>(y);
    e.date.month = static_cast<EngMiscMonth>(m);
    e.date.day = static_cast<EngUInt8>(d);
    e.player_id = static_cast<EngUInt16>(n % 65535 + 1);
    snprintf(e.name, sizeof(e.name), "Bench %d", n);
    strcpy(e.country, "IE");
    e.completed = 1;
    char record[200];
    ScoresCodecWriteSubmitRecord(&e, 600, static_cast<EngUInt32>(set), 1, record);
    ServerBlowfish(kKey, reinterpret_cast<unsigned char*>(record), 182, true);
    char digits[600];
    ScoresCodecEncodeDigits(reinterpret_cast<unsigned char*>(record), 182, digits);
    return std::string("/cgi-bin/common/scores/ScoresAdd.cgi?hs=L") + digits;
}

std::string ListQuery(int n)
{
    return "/cgi-bin/common/scores/ScoresGet.cgi?gv=600&pr=1&st=" + std::to_string(SeasonSet(n % kSeasonTables)) +
           "&ra=" + std::to_string(n / kSeasonTables % 4) + "&sp=1&ep=99";
}

// A list reply the game reads: a header, rows and the end mark.
bool IsList(const std::string& body)
{
    return body.compare(0, 3, "Y \n") == 0 && body.size() >= 5 && body.compare(body.size() - 2, 2, "*\n") == 0;
}

// The settings the server ships with, but for the limits per address and
// player.
nlohmann::json Settings(const std::string& database, int port)
{
    return {{"listen_address", "127.0.0.1"},
            {"port", port},
            {"database", database},
            {"score_key", kKey},
            {"recommend_key", "BenchRecommendKey"},
            {"submissions_per_minute_per_address", 1 << 30},
            {"submissions_per_minute_per_player", 1 << 30},
            {"requests_per_minute_per_address", 1 << 30},
            {"connections_per_address", 100000}};
}

// A full list's reply, as every floor answers it.
std::string ConstantList()
{
    ScoresScore e{};
    e.score = 9999;
    e.time = 60;
    e.date = {2026, 12, 14};
    e.player_id = 12345;
    strcpy(e.name, "Player 12345");
    strcpy(e.country, "IE");
    strcpy(e.text, "-");
    e.platform = 'L';
    std::string reply = "Y \n";
    for (int i = 0; i < 99; i++) reply += ScoresCodecFormatListLine(&e);
    return reply + "*\n";
}

// A floor in a process of its own, started before any thread of this one;
// it ends with the object.
struct FloorProcess {
    const char* name = "";
    pid_t pid = -1;
    int port = 0;
    ~FloorProcess()
    {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};

// Gives the process's listening socket on the port a backlog of 4096.
// cpp-httplib listens with a backlog of 5, and the library as the system
// builds it keeps that whatever its header is told: at 256 clients the
// kernel then dropped connections, each retried a second later (the floor's
// p99 was 1.0-1.4 s and its rate 2,000-8,300 a second from run to run).
// Listening again on a listening socket sets its backlog anew.
bool WidenBacklog(int port)
{
    for (int fd = 3; fd < 1024; fd++) {
        sockaddr_in a = {};
        socklen_t size = sizeof(a);
        int listening = 0;
        socklen_t flag_size = sizeof(listening);
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0 && a.sin_family == AF_INET &&
            ntohs(a.sin_port) == port && getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &flag_size) == 0 &&
            listening)
            return listen(fd, 4096) == 0;
    }
    return false;
}

// cpp-httplib answering the constant list, tuned as a fast server of its
// kind is: TCP_NODELAY, 64 threads, a backlog of 4096.
void StartHttplibFloor(FloorProcess* floor)
{
    floor->name = "cpp-httplib";
    int ports[2];
    if (pipe(ports)) return;
    floor->pid = fork();
    if (floor->pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(ports[0]);
        const std::string reply = ConstantList();
        httplib::Server server;
        server.set_tcp_nodelay(true);
        server.new_task_queue = [] { return new httplib::ThreadPool(64); };
        server.Get("/cgi-bin/common/scores/ScoresGet.cgi", [&reply](const httplib::Request&, httplib::Response& r) {
            r.set_content(reply, "text/plain");
        });
        int p = server.bind_to_any_port("127.0.0.1");
        if (p > 0 && !WidenBacklog(p)) p = 0;
        if (write(ports[1], &p, sizeof(p)) != sizeof(p)) _exit(1);
        server.listen_after_bind();
        _exit(0);
    }
    close(ports[1]);
    if (read(ports[0], &floor->port, sizeof(floor->port)) != sizeof(floor->port)) floor->port = 0;
    close(ports[0]);
}

// nginx serving the constant list as a static file at the lists' path (a
// static file ignores the query), from a folder of its own under dir.
void StartNginxFloor(FloorProcess* floor, const std::string& dir)
{
    floor->name = "nginx";
    const char* nginx = "/usr/sbin/nginx";
    if (access(nginx, X_OK) != 0) return;
    const std::string prefix = dir + "/nginx", files = prefix + "/files/cgi-bin/common/scores";
    std::filesystem::create_directories(files);
    std::ofstream(files + "/ScoresGet.cgi") << ConstantList();
    const int port = vtest::StartOnFreePort(
        [&](int p) {
            std::ofstream(prefix + "/nginx.conf")
                << "worker_processes auto;\ndaemon off;\npid " << prefix << "/nginx.pid;\nerror_log " << prefix
                << "/error.log;\nevents { worker_connections 4096; }\nhttp {\n    access_log off;\n"
                << "    client_body_temp_path " << prefix << "/body;\n    proxy_temp_path " << prefix << "/proxy;\n"
                << "    fastcgi_temp_path " << prefix << "/fastcgi;\n    uwsgi_temp_path " << prefix << "/uwsgi;\n"
                << "    scgi_temp_path " << prefix << "/scgi;\n    default_type text/plain;\n"
                << "    server {\n        listen 127.0.0.1:" << p << " backlog=4096;\n        root " << prefix
                << "/files;\n    }\n}\n";
            const pid_t child = fork();
            if (child == 0) {
                prctl(PR_SET_PDEATHSIG, SIGTERM);
                if (!freopen((prefix + "/stderr.log").c_str(), "w", stderr)) _exit(1);
                execl(nginx, nginx, "-e", (prefix + "/error.log").c_str(), "-p", prefix.c_str(), "-c",
                      (prefix + "/nginx.conf").c_str(), nullptr);
                _exit(127);
            }
            return child;
        },
        &floor->pid);
    for (double end = Now() + 10; port > 0 && Now() < end; std::this_thread::sleep_for(std::chrono::milliseconds(20)))
        if (Fetch(port, "/cgi-bin/common/scores/ScoresGet.cgi", nullptr) == 200) {
            floor->port = port;
            return;
        }
}

// A process serving a constant list reply of a full list's size on the same
// transport with the same settings; started before any thread.
struct ConstantServer {
    pid_t pid = -1;
    int port = 0;
    int stop = -1;  // closing it ends the process

    // Its log (every request, as the server's) goes to log_path.
    void Start(const std::string& log_path)
    {
        int ports[2], stops[2];
        if (pipe(ports) || pipe(stops)) return;
        pid = fork();
        if (pid == 0) {
            if (!freopen(log_path.c_str(), "w", stderr)) _exit(1);
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(ports[0]);
            close(stops[1]);
            std::string reply = ConstantList();
            ServerConfig config;
            ServerHttpSettings settings = ServerHttpSettingsFrom(config);
            settings.port = 0;
            settings.connections_per_address = 100000;
            ServerHttp http({{"/cgi-bin/common/scores/ScoresGet.cgi", "text/plain",
                              [reply](const ServerParams&, const std::string&) { return reply; }}},
                            settings);
            std::string error;
            int p = http.Start(&error) ? http.Port() : 0;
            if (write(ports[1], &p, sizeof(p)) != sizeof(p)) _exit(1);
            char c;
            while (read(stops[0], &c, 1) > 0) {
            }
            http.Stop();
            _exit(0);
        }
        close(ports[1]);
        close(stops[0]);
        stop = stops[1];
        if (read(ports[0], &port, sizeof(port)) != sizeof(port)) port = 0;
        close(ports[0]);
    }
    ~ConstantServer()
    {
        if (pid <= 0) return;
        close(stop);
        waitpid(pid, nullptr, 0);
    }
};

// Runs the server program on the database, with the settings written to
// settings_path, until the object goes.
struct ShippedServer {
    pid_t pid = -1;
    // The port it listens on; 0 when it did not start.
    int Start(const std::string& database, const std::string& settings_path, const std::string& log_path)
    {
        const int port = vtest::StartOnFreePort(
            [&](int p) {
                std::ofstream(settings_path) << Settings(database, p).dump(2);
                const pid_t child = fork();
                if (child == 0) {
                    if (!freopen(log_path.c_str(), "w", stderr)) _exit(1);
                    prctl(PR_SET_PDEATHSIG, SIGTERM);  // a benchmark stopped midway leaves no server behind
                    execl(VELLAMY_SERVER_PROGRAM, VELLAMY_SERVER_PROGRAM, settings_path.c_str(), nullptr);
                    _exit(127);
                }
                return child;
            },
            &pid, 30);
        return port;
    }
    ~ShippedServer()
    {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};

// A floor's port, and its figures in a phase measured just before the
// server's.
struct Floor {
    const char* name;
    int port;
};
struct FloorFigures {
    const char* name;
    Figures f;
};

// The floor of that name among the figures; null when it did not run.
const FloorFigures* Find(const std::vector<FloorFigures>& floors, const char* name)
{
    for (const FloorFigures& floor : floors)
        if (!strcmp(floor.name, name)) return &floor;
    return nullptr;
}

// A phase's rate and 99th-percentile latency, then each floor's measured
// just before it and the phase's as a share of them (others' load on the
// machine slows all alike), then the goals and whether they were met: the
// rate as a share of a floor's (rate_floor) or in requests a second (null),
// the latency only when nginx's own p99 was under 35 ms (else the run
// measured the machine's load, not the server).
void Print(const char* label, const char* what, const Figures& f, const std::vector<FloorFigures>& floors,
           double rate_goal, const char* rate_floor, double p99_goal)
{
    printf("%-10s %-11s %6.0f req/s; p99 %6.1f ms; %zu requests, %zu failed\n", label, what, f.Rate(), f.p99,
           f.requests, f.failed);
    for (const FloorFigures& floor : floors)
        printf("%-10s %-11s   %-14s %6.0f req/s (server %.2f x); p99 %6.1f ms (server %.2f x)\n", label, what,
               floor.name, floor.f.Rate(), floor.f.Rate() > 0 ? f.Rate() / floor.f.Rate() : 0, floor.f.p99,
               floor.f.p99 > 0 ? f.p99 / floor.f.p99 : 0);
    char rate[128], p99[160];
    const FloorFigures* against = rate_floor ? Find(floors, rate_floor) : nullptr;
    if (rate_floor && !against) {
        snprintf(rate, sizeof(rate), "rate >= %.2f x %s's: not judged (%s did not run)", rate_goal, rate_floor,
                 rate_floor);
    } else if (against) {
        bool met = against->f.Rate() > 0 && f.Rate() / against->f.Rate() >= rate_goal;
        snprintf(rate, sizeof(rate), "rate >= %.2f x %s's: %s", rate_goal, rate_floor, met ? "met" : "NOT met");
    } else {
        snprintf(rate, sizeof(rate), "rate >= %.0f req/s: %s", rate_goal, f.Rate() >= rate_goal ? "met" : "NOT met");
    }
    const FloorFigures* nginx = Find(floors, "nginx");
    if (!nginx)
        snprintf(p99, sizeof(p99), "p99 <= %.0f ms: not judged (nginx did not run)", p99_goal);
    else if (nginx->f.p99 >= 35)
        snprintf(p99, sizeof(p99), "p99 <= %.0f ms: not judged (nginx's own p99 is %.1f ms, not under 35: the "
                 "machine is loaded)", p99_goal, nginx->f.p99);
    else
        snprintf(p99, sizeof(p99), "p99 <= %.0f ms: %s", p99_goal, f.p99 <= p99_goal ? "met" : "NOT met");
    printf("%-10s %-11s goals: %s; %s\n", label, what, rate, p99);
}

// Whether a phase's requests were refused or failed beyond the share allowed;
// says so when they were.
bool TooManyFailed(const char* label, const char* what, size_t failed, size_t requests)
{
    if (requests > 0 && failed <= kMostFailedShare * requests) return false;
    printf("%-10s FAILED: %zu of %zu %s refused or unanswered (at most %.0f%% may be); the figures above do not "
           "count\n",
           label, failed, requests, what, kMostFailedShare * 100);
    return true;
}

// World lists beside a flood of friend-list requests, each with a new
// player's id (so each a new key of the limits), from as many clients: the
// lists' figures against the lists' alone just before, and the rate of both
// together against it (the clients are twice as many: the server's whole
// rate should hold). The flood first runs alone for four phases, so that
// the limits hold many keys when the lists are measured beside it.
bool Flood(const char* label, int port, const Figures& lists_alone)
{
    std::atomic<size_t> lists_refused{0};
    std::atomic<bool> measuring{false};
    Figures filling, flood, lists;
    std::thread flooding([&] {
        auto path = [](long long part) {
            return [part](int c, int n) {
                return "/cgi-bin/common/fb/FbListGetUsersValues.cgi?pl=L&pg=VELL&v=100&id=" +
                       std::to_string(1000000000LL + part * 100000000LL + c * 100000LL + n);
            };
        };
        filling = Load(port, path(0), nullptr, CLIENTS, 4 * kPhaseSeconds);
        measuring = true;
        flood = Load(port, path(1), nullptr, CLIENTS, kPhaseSeconds);
    });
    while (!measuring) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    lists = Load(
        port, [](int c, int n) { return ListQuery(c + n); },
        [&](const std::string& body) {
            if (!IsList(body)) lists_refused++;
        });
    flooding.join();
    auto share = [](double a, double b) { return b > 0 ? a / b : 0; };
    printf("%-10s lists beside a flood of new players' friend-list requests: %6.0f req/s, %.2f x the lists' alone; "
           "p99 %6.1f ms, %.2f x the lists' alone; both together %.0f req/s, %.2f x the lists' alone\n",
           label, lists.Rate(), share(lists.Rate(), lists_alone.Rate()), lists.p99, share(lists.p99, lists_alone.p99),
           lists.Rate() + flood.Rate(), share(lists.Rate() + flood.Rate(), lists_alone.Rate()));
    printf("%-10s the flood: %.0f req/s beside the lists, %zu new players (keys of the limits) in %.0f s in all, %zu "
           "failed\n",
           label, flood.Rate(), filling.requests + flood.requests, filling.seconds + flood.seconds,
           filling.failed + flood.failed);
    return !TooManyFailed(label, "lists beside the flood", lists.failed + lists_refused, lists.requests);
}

// The CPU time (user and system) the processes have used so far, in
// seconds; a process that is gone counts nothing.
double CpuSeconds(const std::vector<pid_t>& pids)
{
    double total = 0;
    for (pid_t pid : pids) {
        std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        size_t name_end = text.rfind(')');
        if (name_end == std::string::npos) continue;
        // After the name: the state (field 3) ... user time (14), system time (15).
        const char* at = text.c_str() + name_end + 1;
        unsigned long long user = 0, system = 0;
        for (int field = 3; field <= 15 && *at; field++) {
            while (*at == ' ') at++;
            if (field == 14) user = strtoull(at, nullptr, 10);
            if (field == 15) system = strtoull(at, nullptr, 10);
            while (*at && *at != ' ') at++;
        }
        total += static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return total;
}

// The processes of a PostgreSQL cluster that serve connections or work
// beside them (the server's connections among them); none for SQLite,
// which works inside the server.
std::vector<pid_t> DatabaseProcesses(const std::string& database)
{
    std::vector<pid_t> out;
    if (database.rfind("postgresql://", 0) != 0) return out;
    PGconn* conn = PQconnectdb(database.c_str());
    PGresult* res = PQexec(conn, "SELECT pid FROM pg_stat_activity WHERE pid <> pg_backend_pid()");
    if (PQresultStatus(res) == PGRES_TUPLES_OK)
        for (int r = 0; r < PQntuples(res); r++) out.push_back(atoi(PQgetvalue(res, r, 0)));
    PQclear(res);
    PQfinish(conn);
    return out;
}

// The CPU time a phase's request cost the server and its database, in
// microseconds, from the CPU seconds each had used before the phase.
void PrintCpu(const char* label, const char* what, const Figures& f, pid_t server, double server_before,
              const std::vector<pid_t>& database, double database_before)
{
    if (f.requests == 0) return;
    const double n = static_cast<double>(f.requests);
    printf("%-10s %-11s CPU a request: the server %.0f us", label, what,
           (CpuSeconds({server}) - server_before) * 1e6 / n);
    if (!database.empty()) printf(", the database %.0f us", (CpuSeconds(database) - database_before) * 1e6 / n);
    printf("\n");
}

bool Postgres(const std::string& cluster, const std::string& sql)
{
    PGconn* conn = PQconnectdb(cluster.c_str());
    PGresult* res = PQexec(conn, sql.c_str());
    bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    PQclear(res);
    PQfinish(conn);
    return ok;
}

// PostgreSQL's checkpoint: empty when it was made, else why not, with what
// the cluster's user needs for it (a superuser's right, or pg_checkpoint's;
// an ordinary user, as a deployment's, has neither).
std::string Checkpoint(const std::string& cluster)
{
    PGconn* conn = PQconnectdb(cluster.c_str());
    PGresult* res = PQexec(conn, "CHECKPOINT");
    std::string refused;
    if (PQresultStatus(res) != PGRES_COMMAND_OK) {
        std::string said = PQerrorMessage(conn);
        while (!said.empty() && (said.back() == '\n' || said.back() == ' ')) said.pop_back();
        const char* user = PQuser(conn);
        refused = std::string("CHECKPOINT needs a superuser or, on PostgreSQL 15 and later, a user granted pg_checkpoint") +
                  " (sudo -u postgres psql -c 'GRANT pg_checkpoint TO " + (user && *user ? user : "USER") +
                  "'); the database said: " + said;
    }
    PQclear(res);
    PQfinish(conn);
    return refused;
}

// Writes a loaded season to the disk: PostgreSQL's checkpoint, or SQLite's
// files flushed. Empty when done, else why not.
std::string SyncSeason(const std::string& database)
{
    if (database.rfind("postgresql://", 0) == 0) return Checkpoint(database);
    const std::string file = database.substr(database.find(':') + 1);
    for (const std::string& path : {file, file + "-wal"}) {
        int fd = open(path.c_str(), O_RDONLY);
        if (fd < 0) continue;  // no WAL file left
        const bool synced = fsync(fd) == 0;
        const std::string why = strerror(errno);
        close(fd);
        if (!synced) return "cannot flush " + path + ": " + why;
    }
    return "";
}

// Loads the season and measures; false when the run could not do its work.
bool Run(const char* label, const std::string& database, const std::string& dir, const std::vector<Floor>& floors,
         const SeasonSize& size, double submission_goal)
{
    int y, m, d;
    Today(&y, &m, &d);
    {
        std::string error;
        std::unique_ptr<ServerStore> store = ServerStoreOpen(database, &error);
        if (!store) {
            printf("%-10s cannot open the database: %s\n", label, error.c_str());
            return false;
        }
        double t0 = Now();
        SeasonLoad(store.get(), size, y, m, d);
        printf("%-10s season of %d days x %d players x %d tables (%lld rows) loaded in %.0f s\n", label, size.days,
               size.players_per_day, size.tables, 1LL * size.days * size.players_per_day * size.tables, Now() - t0);
        // A season played over weeks has been vacuumed and analyzed by
        // PostgreSQL's autovacuum as it grew; one loaded at once has not, and
        // autovacuum would do it all during the first phases, measuring that
        // instead of the server (lists at less than half their rate).
        if (database.rfind("postgresql://", 0) == 0) {
            t0 = Now();
            if (!Postgres(database, "VACUUM (ANALYZE) scores, rankings")) {
                printf("%-10s cannot vacuum the season's tables\n", label);
                return false;
            }
            printf("%-10s season vacuumed and analyzed in %.0f s, as autovacuum leaves a table that grew over weeks\n",
                   label, Now() - t0);
        }
        fflush(stdout);
    }
    // A season played over weeks lies on the disk; one loaded at once is
    // still in the system's page cache (a 30-day season left 0.7 GB of it
    // unwritten, the kernel holding dirty pages for ten minutes) and in a
    // checkpoint the load's WAL started, whose flush to the disk then came
    // in the middle of the phases: each commit of a submission waited for
    // it (p99 0.4 to 1.6 s on a 30-day season, growing with the season's
    // size). The season is put on the disk first, as a long-running
    // database holds it.
    double t0 = Now();
    const std::string unsynced = SyncSeason(database);
    if (!unsynced.empty()) {
        printf("%-10s cannot put the season on the disk: %s\n", label, unsynced.c_str());
        return false;
    }
    printf("%-10s season written to the disk in %.0f s, as a database that grew over weeks holds it\n", label,
           Now() - t0);
    fflush(stdout);
    ShippedServer server;
    const int port = server.Start(database, dir + "/" + label + ".json", dir + "/" + label + ".log");
    if (port == 0) {
        printf("%-10s the server did not start (see its log)\n", label);
        return false;
    }
    // A reply of status 200 that is no list is a refusal. The floors are
    // measured just before each phase, so that all see the same load on the
    // machine.
    std::atomic<size_t> floors_refused{0}, lists_refused{0};
    size_t floor_requests = 0, floor_failed = 0;
    auto measure_floors = [&] {
        std::vector<FloorFigures> out;
        for (const Floor& floor : floors) {
            out.push_back({floor.name, Load(
                                           floor.port, [](int c, int n) { return ListQuery(c + n); },
                                           [&](const std::string& body) {
                                               if (!IsList(body)) floors_refused++;
                                           })});
            floor_requests += out.back().f.requests;
            floor_failed += out.back().f.failed;
        }
        return out;
    };
    // The server's connections to the database are open once it answers.
    const std::vector<pid_t> database_processes = DatabaseProcesses(database);
    std::vector<FloorFigures> floors_before_lists = measure_floors();
    double server_cpu = CpuSeconds({server.pid}), database_cpu = CpuSeconds(database_processes);
    Figures lists = Load(
        port, [](int c, int n) { return ListQuery(c + n); },
        [&](const std::string& body) {
            if (!IsList(body)) lists_refused++;
        });
    Print(label, "lists", lists, floors_before_lists, 0.7, "cpp-httplib", 50);
    PrintCpu(label, "lists", lists, server.pid, server_cpu, database_processes, database_cpu);
    std::vector<FloorFigures> floors_before_submissions = measure_floors();
    server_cpu = CpuSeconds({server.pid});
    database_cpu = CpuSeconds(database_processes);
    std::atomic<int> added{0}, too_low{0}, kept{0}, other{0};
    Figures submissions = Load(
        port, [&](int c, int n) { return SubmitQuery(c * 1000000 + n, y, m, d); },
        [&](const std::string& body) {
            if (body == " A \n") added++;
            else if (body.compare(0, 3, " B ") == 0) too_low++;
            else if (body == " C \n" || body == " D \n") kept++;  // a player's earlier score bettered or not
            else other++;
        });
    Print(label, "submissions", submissions, floors_before_submissions, submission_goal, nullptr, 100);
    PrintCpu(label, "submissions", submissions, server.pid, server_cpu, database_processes, database_cpu);
    printf("%-10s submissions answered: %d added, %d below a full list, %d against a player's own earlier score, "
           "%d refused\n",
           label, added.load(), too_low.load(), kept.load(), other.load());
    bool failed = TooManyFailed(label, "floors' lists", floor_failed + floors_refused, floor_requests);
    failed |= TooManyFailed(label, "lists", lists.failed + lists_refused, lists.requests);
    failed |= TooManyFailed(label, "submissions", submissions.failed + static_cast<size_t>(other.load()),
                            submissions.requests);
    failed |= !Flood(label, port, lists);
    fflush(stdout);
    return !failed;
}


}  // namespace

int main()
{
    signal(SIGPIPE, SIG_IGN);
    std::string dir = std::filesystem::temp_directory_path() / ("vellamy-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    ConstantServer constant;
    constant.Start(dir + "/constant.log");
    FloorProcess httplib_floor, nginx_floor;
    StartHttplibFloor(&httplib_floor);
    StartNginxFloor(&nginx_floor, dir);
    if (constant.port <= 0 || httplib_floor.port <= 0) {
        printf("a constant-answer server did not start\n");
        return 1;
    }
    std::vector<Floor> floors = {{"own transport", constant.port}, {"cpp-httplib", httplib_floor.port}};
    if (nginx_floor.port > 0) floors.push_back({"nginx", nginx_floor.port});
    else printf("nginx did not start (scripts/setup tests installs it): its floor is left out\n");
    SeasonSize size;
    if (const char* days = getenv("VELLAMY_BENCH_SEASON_DAYS")) size.days = std::max(1, atoi(days));
    printf("%d clients, one request per connection, %.0f s a phase; the server as it ships but for its limits per "
           "address and player\n",
           CLIENTS, kPhaseSeconds);
    double load[1] = {0};
    if (getloadavg(load, 1) == 1)
        printf("load average %.1f on %u cores before the run (others' work on the machine slows every figure; the "
               "shares of the floors' figures allow for it)\n",
               load[0], std::thread::hardware_concurrency());
    // A cluster whose user may not put a season on the disk is told before
    // the first season is loaded, rather than after.
    const char* pg = getenv("VELLAMY_TEST_POSTGRES");
    const std::string refused = pg && *pg ? Checkpoint(pg) : "";
    if (!refused.empty()) printf("PostgreSQL cannot put a season on the disk: %s\n", refused.c_str());
    fflush(stdout);
    bool ok = Run("SQLite", "sqlite:" + dir + "/bench.db", dir, floors, size, 1000);
    if (!refused.empty()) {
        ok = false;
    } else if (pg && *pg) {
        std::string schema = "bench_" + std::to_string(getpid());
        if (Postgres(pg, "CREATE SCHEMA " + schema)) {
            std::string sep = std::string(pg).find('?') == std::string::npos ? "?" : "&";
            ok &= Run("PostgreSQL", pg + sep + "options=-csearch_path%3D" + schema, dir, floors, size, 2000);
            Postgres(pg, "DROP SCHEMA " + schema + " CASCADE");
        } else {
            printf("PostgreSQL: cannot make a schema in %s\n", pg);
            ok = false;
        }
    } else {
        printf("PostgreSQL: set VELLAMY_TEST_POSTGRES to a cluster address to measure it\n");
    }
    std::filesystem::remove_all(dir);
    if (!ok) printf("FAILED: the run could not do its work (see above)\n");
    return ok ? 0 : 1;
}
