// The vellamy-server program as an operator starts it, on 127.0.0.1 with
// its own settings file and an SQLite store: its open-file limit, a port
// another server holds, its log file across a rotation, and a PostgreSQL
// database it waits for.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <mutex>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "HttpProbe.h"
#include "Online/CurlInterface.h"
#include "Online/OnlineTestSupport.h"
#include "Online/ScoresSubmit.h"
#include "PureFtpd.h"
#include "SubmitPath.h"
#include "TestSupport.h"

namespace {

const char kListPath[] = "/cgi-bin/common/scores/ScoresGet.cgi?gv=600&pr=1&st=625079&ra=0&sp=1&ep=99";

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program run from a folder of its own; its standard error goes to
// stderr.log there. Without a port given it listens on a free one.
struct ServerProgram {
    explicit ServerProgram(int port_to_use = 0)
        : port(port_to_use ? port_to_use : vtest::FreePort()), port_chosen(port_to_use == 0)
    {
        settings = {{"listen_address", "\"127.0.0.1\""},
                    {"port", std::to_string(port)},
                    {"database", "\"sqlite:" + dir.File("scores.db") + "\""},
                    {"score_key", "\"TestScoreKey2026xy\""},
                    {"workers", "2"}};
    }
    ~ServerProgram()
    {
        if (pid > 0) Stop(SIGKILL);
    }

    // Starts it with these open-file limits (0: the test's own).
    void Start(rlim_t soft = 0, rlim_t hard = 0)
    {
        limits = {soft, hard};
        std::string json;
        for (const auto& [key, value] : settings) json += (json.empty() ? "{" : ", ") + ("\"" + key + "\": ") + value;
        std::ofstream(dir.File("server.json")) << json << "}";
        const std::string settings_path = dir.File("server.json"), log_path = dir.File("stderr.log");
        pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);  // a test process that dies takes its server with it
            rlimit files{soft, hard};
            if (soft > 0 && setrlimit(RLIMIT_NOFILE, &files) != 0) _exit(126);
            if (!freopen(log_path.c_str(), "w", stderr)) _exit(126);
            execl(VELLAMY_SERVER_PROGRAM, VELLAMY_SERVER_PROGRAM, settings_path.c_str(), nullptr);
            _exit(127);
        }
    }

    // Waits (10 s at most) until the file (standard error when none is
    // named) holds the text, or the program has ended. A program that ended
    // because another took the free port it was given before it listened
    // is started again on another.
    bool Logged(const std::string& text, const std::string& file = "")
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            if (ReadFile(file.empty() ? dir.File("stderr.log") : file).find(text) != std::string::npos) return true;
            if (Ended(0) && !StartedAgainOnAnotherPort()) return false;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    bool StartedAgainOnAnotherPort()
    {
        const std::string taken = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": Address already in use";
        if (!port_chosen || ReadFile(dir.File("stderr.log")).find(taken) == std::string::npos) return false;
        port = vtest::FreePort();
        settings["port"] = std::to_string(port);
        Start(limits.rlim_cur, limits.rlim_max);
        return true;
    }

    // Whether the program ends within the seconds; its exit status then.
    bool Ended(double seconds)
    {
        if (pid <= 0) return true;
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        do {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return true;
            }
            if (seconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    bool Stop(int signal = SIGTERM)
    {
        if (pid > 0) kill(pid, signal);
        return Ended(10);
    }

    vtest::TempDir dir;
    int port;
    bool port_chosen;
    rlimit limits{};
    std::map<std::string, std::string> settings;  // each value as JSON (a text quoted)
    pid_t pid = -1;
    int exit_status = -1;
};

// Given the common default of 1,024 open files (here 64), the server raises
// its limit to the hard one, sizes its bound on connections from it and says
// both: idle clients beyond the limit it was given neither stop a good
// request nor fill the log with failed accepts.
TEST(ServerProgram, RaisesItsOpenFileLimitAndServesPastTheOneItWasGiven)
{
    ServerProgram server;
    server.Start(64, 512);
    ASSERT_TRUE(server.Logged("listening on")) << ReadFile(server.dir.File("stderr.log"));
    EXPECT_TRUE(server.Logged("open files: limit raised from 64 to 512 (the hard limit 512)"));
    EXPECT_TRUE(server.Logged("at most 376 connections at once"));  // less 136 kept for two workers' files
    std::vector<std::unique_ptr<HttpProbe>> idle;
    for (int i = 0; i < 300; ++i) {
        idle.push_back(std::make_unique<HttpProbe>(server.port, Loopback(20 + i % 10)));
        ASSERT_TRUE(idle.back()->Connected()) << i;
    }
    std::string reply = HttpGet(server.port, kListPath);
    EXPECT_EQ("Y \n*\n", HttpBody(reply)) << reply;
    for (auto& probe : idle) probe->Send(HttpGetRequest(kListPath));
    for (auto& probe : idle) EXPECT_EQ("Y \n*\n", HttpBody(probe->ReadReply()));
    EXPECT_EQ(std::string::npos, ReadFile(server.dir.File("stderr.log")).find("accept:"));
    EXPECT_TRUE(server.Stop());
    EXPECT_EQ(0, server.exit_status);
}

// A second server started on the port of a running one ends at once with a
// clear error, and the first goes on answering every request. With a log
// file the error is in it and also on the standard error the program was
// started with, where the operator or the service manager's journal sees it.
TEST(ServerProgram, ASecondServerOnABusyPortEndsWithAClearError)
{
    ServerProgram first;
    first.Start();
    ASSERT_TRUE(first.Logged("listening on"));
    for (bool log_file : {false, true}) {
        SCOPED_TRACE(log_file ? "with a log file" : "logging to standard error");
        ServerProgram second(first.port);
        const std::string log = second.dir.File("server.log");
        if (log_file) second.settings["log_file"] = "\"" + log + "\"";
        second.Start();
        ASSERT_TRUE(second.Ended(10));
        EXPECT_EQ(1, second.exit_status);
        const std::string error = "cannot listen on 127.0.0.1:" + std::to_string(first.port) + ": Address already in use";
        EXPECT_TRUE(second.Logged(error)) << ReadFile(second.dir.File("stderr.log"));
        if (log_file) {
            EXPECT_TRUE(second.Logged(error, log)) << ReadFile(log);
        }
    }
    for (int i = 0; i < 12; ++i) EXPECT_EQ("Y \n*\n", HttpBody(HttpGet(first.port, kListPath))) << i;
}

// One server at a time uses an SQLite database: a second one started on the
// file (on another port) ends at once saying why, rather than serve lists
// blind to the first one's submissions, and the first goes on. A server
// killed with SIGKILL leaves no lock behind: the second then starts.
TEST(ServerProgram, ASecondServerOnTheSameSqliteFileEndsWithAClearError)
{
    ServerProgram first, second;
    second.settings["database"] = first.settings["database"];
    first.Start();
    ASSERT_TRUE(first.Logged("listening on")) << ReadFile(first.dir.File("stderr.log"));
    second.Start();
    ASSERT_TRUE(second.Ended(10));
    EXPECT_EQ(1, second.exit_status);
    const std::string database = first.dir.File("scores.db");
    EXPECT_TRUE(second.Logged("database: another server uses the SQLite database " + database + " (it holds " +
                              database + ".lock)"))
        << ReadFile(second.dir.File("stderr.log"));
    EXPECT_EQ("Y \n*\n", HttpBody(HttpGet(first.port, kListPath)));
    // A link to the database leads to the same file, and the same lock.
    ServerProgram linked;
    const std::string link = linked.dir.File("linked.db");
    ASSERT_EQ(0, symlink(database.c_str(), link.c_str()));
    linked.settings["database"] = "\"sqlite:" + link + "\"";
    linked.Start();
    ASSERT_TRUE(linked.Ended(10));
    EXPECT_EQ(1, linked.exit_status);
    EXPECT_TRUE(linked.Logged("(it holds " + database + ".lock)")) << ReadFile(linked.dir.File("stderr.log"));
    ASSERT_TRUE(first.Stop(SIGKILL));
    second.Start();
    EXPECT_TRUE(second.Logged("listening on")) << ReadFile(second.dir.File("stderr.log"));
    EXPECT_EQ("Y \n*\n", HttpBody(HttpGet(second.port, kListPath)));
}

// With a log file, SIGHUP (sent after a rotation has moved the file) opens
// the file anew and the server goes on; misspelt settings end the start
// with their names.
TEST(ServerProgram, SighupReopensTheLogFileAndUnknownSettingsEndTheStart)
{
    ServerProgram server;
    const std::string log = server.dir.File("server.log");
    server.settings["log_file"] = "\"" + log + "\"";
    server.Start();
    ASSERT_TRUE(server.Logged("listening on", log)) << ReadFile(server.dir.File("stderr.log"));
    ASSERT_EQ(0, rename(log.c_str(), (log + ".1").c_str()));
    kill(server.pid, SIGHUP);
    ASSERT_TRUE(server.Logged("log file reopened", log));
    EXPECT_EQ("Y \n*\n", HttpBody(HttpGet(server.port, kListPath)));
    EXPECT_TRUE(server.Logged("ScoresGet.cgi 200 127.0.0.1 Y", log));
    EXPECT_EQ(std::string::npos, ReadFile(log + ".1").find("ScoresGet.cgi"));
    EXPECT_TRUE(server.Stop());
    EXPECT_EQ(0, server.exit_status);

    ServerProgram misspelt;
    misspelt.settings["prot"] = "9000";
    misspelt.Start();
    ASSERT_TRUE(misspelt.Ended(10));
    EXPECT_EQ(1, misspelt.exit_status);
    EXPECT_TRUE(misspelt.Logged("bad settings: unknown keys: prot"));

    // A value of the wrong type ends the start naming its key and the type
    // it needs.
    ServerProgram wrong_type;
    wrong_type.settings["workers"] = "\"four\"";
    wrong_type.Start();
    ASSERT_TRUE(wrong_type.Ended(10));
    EXPECT_EQ(1, wrong_type.exit_status);
    EXPECT_TRUE(wrong_type.Logged("bad settings: workers must be a whole number, but is a string"))
        << ReadFile(wrong_type.dir.File("stderr.log"));
}

// Passes each TCP connection made to a listening socket it is given on to
// another port, from when it starts: a database that comes up after the
// server. The socket stays its holder's.
struct Relay {
    explicit Relay(int to_port) : to(to_port) {}
    ~Relay()
    {
        if (listener < 0) return;
        shutdown(listener, SHUT_RDWR);
        accepting.join();
        std::lock_guard<std::mutex> lock(mutex);
        for (int fd : fds) shutdown(fd, SHUT_RDWR);
        for (std::thread& t : copies) t.join();
        for (int fd : fds) close(fd);
    }

    bool Start(int listening)
    {
        if (listening < 0) return false;
        listener = listening;
        accepting = std::thread([this] {
            for (int client; (client = accept(listener, nullptr, nullptr)) >= 0;) {
                int server = socket(AF_INET, SOCK_STREAM, 0);
                sockaddr_in b = Address(to);
                connect(server, reinterpret_cast<sockaddr*>(&b), sizeof(b));
                std::lock_guard<std::mutex> lock(mutex);
                fds.insert(fds.end(), {client, server});
                copies.emplace_back(Copy, client, server);
                copies.emplace_back(Copy, server, client);
            }
        });
        return true;
    }

    static sockaddr_in Address(int port)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }
    static void Copy(int from, int to_fd)
    {
        char buffer[16384];
        for (ssize_t n; (n = recv(from, buffer, sizeof(buffer), 0)) > 0;)
            if (send(to_fd, buffer, size_t(n), MSG_NOSIGNAL) != n) break;
        shutdown(to_fd, SHUT_WR);
    }

    int to;
    int listener = -1;
    std::thread accepting;
    std::mutex mutex;
    std::vector<int> fds;
    std::vector<std::thread> copies;
};

// A PostgreSQL database that cannot be reached at the start is waited for,
// each try logged with the wait before the next, the wait growing, and
// served once it answers; the server stops at once when asked meanwhile.
TEST(ServerProgram, WaitsForADatabaseThatIsNotUpYet)
{
    vtest::UnusedPort nobody;
    ServerProgram stopped;
    stopped.settings["database"] = "\"postgresql://vellamy@127.0.0.1:" + std::to_string(nobody.Port()) + "/vellamy\"";
    stopped.Start();
    ASSERT_TRUE(stopped.Logged("(trying again in 1 s)")) << ReadFile(stopped.dir.File("stderr.log"));
    ASSERT_TRUE(stopped.Logged("(trying again in 2 s)"));
    EXPECT_TRUE(stopped.Stop());
    EXPECT_EQ(0, stopped.exit_status);

    const char* cluster = getenv("VELLAMY_TEST_POSTGRES");
    VTEST_REQUIRE_SERVICE(cluster && *cluster, "no PostgreSQL cluster was started for the tests");
    const std::string address = cluster;
    const size_t colon = address.rfind(':'), slash = address.find('/', colon);
    const std::string schema = "vt_wait_" + std::to_string(getpid());
    PGconn* admin = PQconnectdb(cluster);
    PQclear(PQexec(admin, ("CREATE SCHEMA " + schema).c_str()));
    vtest::UnusedPort relay_port;
    ServerProgram server;
    server.settings["database"] = "\"postgresql://postgres@127.0.0.1:" + std::to_string(relay_port.Port()) +
                                  address.substr(slash) + "?options=-csearch_path%3D" + schema + "\"";
    server.Start();
    ASSERT_TRUE(server.Logged("(trying again in 1 s)")) << ReadFile(server.dir.File("stderr.log"));
    {
        Relay relay(std::stoi(address.substr(colon + 1, slash - colon - 1)));
        ASSERT_TRUE(relay.Start(relay_port.Listen()));
        ASSERT_TRUE(server.Logged("listening on")) << ReadFile(server.dir.File("stderr.log"));
        EXPECT_EQ("Y \n*\n", HttpBody(HttpGet(server.port, kListPath)));
        EXPECT_TRUE(server.Stop());
    }
    PQclear(PQexec(admin, ("DROP SCHEMA " + schema + " CASCADE").c_str()));
    PQfinish(admin);
}

// Whatever the database says (a notice that a table exists already, on a
// second start) comes into the log as the server's other lines do, each
// with its time first.
TEST(ServerProgram, EveryLineOfAServerOnPostgresqlHasItsTime)
{
    const char* cluster = getenv("VELLAMY_TEST_POSTGRES");
    VTEST_REQUIRE_SERVICE(cluster && *cluster, "no PostgreSQL cluster was started for the tests");
    const std::string schema = "vt_notice_" + std::to_string(getpid());
    PGconn* admin = PQconnectdb(cluster);
    PQclear(PQexec(admin, ("CREATE SCHEMA " + schema).c_str()));
    const std::regex stamped(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z .*)");
    for (int start = 0; start < 2; start++) {
        ServerProgram server;
        server.settings["database"] = "\"" + std::string(cluster) + "?options=-csearch_path%3D" + schema + "\"";
        server.Start();
        ASSERT_TRUE(server.Logged("listening on")) << ReadFile(server.dir.File("stderr.log"));
        EXPECT_TRUE(server.Stop());
        const std::string log = ReadFile(server.dir.File("stderr.log"));
        if (start == 1) { EXPECT_NE(std::string::npos, log.find("database: NOTICE:")) << log; }
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) EXPECT_TRUE(std::regex_match(line, stamped)) << line;
    }
    PQclear(PQexec(admin, ("DROP SCHEMA " + schema + " CASCADE").c_str()));
    PQfinish(admin);
}

// An entry of today (UTC, the program's clock) with a name of its own.
ScoresScore TodaysEntry(EngUInt16 player_id, EngInt32 score)
{
    time_t now = time(nullptr);
    tm day{};
    gmtime_r(&now, &day);
    ScoresScore e{};
    e.score = score;
    e.time = 3000;
    e.date = {static_cast<EngUInt16>(day.tm_year + 1900), static_cast<EngUInt8>(day.tm_mon + 1),
              static_cast<EngUInt8>(day.tm_mday)};
    e.player_id = player_id;
    snprintf(e.name, sizeof(e.name), "P%ux", static_cast<unsigned>(player_id));
    strcpy(e.country, "DE");
    e.completed = 1;
    e.score_set = 1;
    return e;
}

// Three servers on one PostgreSQL database, started together as a unit
// file's instances are, each client taking them in turn as nginx's upstream
// does (the next one when one does not answer); one is killed under the
// load. Every accepted score is stored once, and the list asked of another
// server as soon as a submission was accepted already holds it: no server
// answers from a copy of its own.
TEST(ServerProgram, ThreeServersOnOneDatabaseAgreeAndLoseNothingWhenOneIsKilled)
{
    const char* cluster = getenv("VELLAMY_TEST_POSTGRES");
    VTEST_REQUIRE_SERVICE(cluster && *cluster, "no PostgreSQL cluster was started for the tests");
    const std::string schema = "vt_multi_" + std::to_string(getpid());
    PGconn* admin = PQconnectdb(cluster);
    PQclear(PQexec(admin, ("CREATE SCHEMA " + schema).c_str()));
    std::vector<std::unique_ptr<ServerProgram>> servers;
    for (int i = 0; i < 3; i++) {
        servers.push_back(std::make_unique<ServerProgram>());
        auto& settings = servers.back()->settings;
        settings["database"] = "\"" + std::string(cluster) + "?options=-csearch_path%3D" + schema + "\"";
        for (const char* limit : {"submissions_per_minute_per_address", "submissions_per_minute_per_player",
                                  "requests_per_minute_per_address"})
            settings[limit] = "1000000";
        servers.back()->Start();
    }
    for (auto& server : servers) ASSERT_TRUE(server->Logged("listening on")) << ReadFile(server->dir.File("stderr.log"));

    std::atomic<int> next{0}, accepted_count{0};
    std::mutex mutex;
    std::vector<int> accepted;
    std::vector<std::string> stale;
    // Asks the servers in turn from the one given until one answers.
    auto ask = [&](size_t first, const std::string& path) {
        for (size_t k = 0; k < servers.size(); k++) {
            std::string body = HttpBody(HttpGet(servers[(first + k) % servers.size()]->port, path));
            if (!body.empty()) return body;
        }
        return std::string();
    };
    std::vector<std::thread> clients;
    for (int c = 0; c < 6; c++)
        clients.emplace_back([&, c] {
            for (int i = 0; i < 100; i++) {
                // Each submission is the best so far (but for the few sent
                // at the same time), so the first page must hold it.
                int n = next++;
                EngUInt16 player = static_cast<EngUInt16>(c * 1000 + i + 1);
                ScoresScore e = TodaysEntry(player, 100 + n);
                if (ask(static_cast<size_t>(n), ScoreSubmitPath(e, "TestScoreKey2026xy")) != " A \n") continue;
                std::string list = ask(static_cast<size_t>(n) + 1, kListPath);
                std::lock_guard<std::mutex> lock(mutex);
                accepted.push_back(player);
                accepted_count++;
                if (list.find(e.name) == std::string::npos)
                    stale.push_back(std::string(e.name) + " missing from " + list.substr(0, 200));
            }
        });
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (accepted_count < 200 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(servers[1]->Stop(SIGKILL));
    for (std::thread& t : clients) t.join();

    EXPECT_GE(accepted.size(), 500u) << "the servers left standing took too few";
    EXPECT_TRUE(stale.empty()) << stale.size() << " stale lists, the first: " << (stale.empty() ? "" : stale[0]);
    std::map<int, int> stored;
    PGresult* rows = PQexec(admin, ("SELECT player_id, COUNT(*) FROM " + schema + ".scores GROUP BY player_id").c_str());
    ASSERT_EQ(PGRES_TUPLES_OK, PQresultStatus(rows)) << PQerrorMessage(admin);
    for (int r = 0; r < PQntuples(rows); r++) stored[atoi(PQgetvalue(rows, r, 0))] = atoi(PQgetvalue(rows, r, 1));
    PQclear(rows);
    for (int player : accepted) EXPECT_EQ(1, stored[player]) << "player " << player;
    for (const auto& [player, count] : stored) EXPECT_EQ(1, count) << "player " << player;
    // The two left agree on the lists.
    EXPECT_EQ(HttpBody(HttpGet(servers[0]->port, kListPath)), HttpBody(HttpGet(servers[2]->port, kListPath)));
    for (auto& server : servers) server->Stop();
    PQclear(PQexec(admin, ("DROP SCHEMA " + schema + " CASCADE").c_str()));
    PQfinish(admin);
}

// The players an SQLite database holds scores of, each with its count.
std::map<int, int> StoredPlayers(const std::string& path)
{
    std::map<int, int> stored;
    sqlite3* db = nullptr;
    EXPECT_EQ(SQLITE_OK, sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr));
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, "SELECT player_id, COUNT(*) FROM scores GROUP BY player_id", -1, &st,
                                            nullptr))
        << sqlite3_errmsg(db);
    while (st && sqlite3_step(st) == SQLITE_ROW) stored[sqlite3_column_int(st, 0)] = sqlite3_column_int(st, 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return stored;
}

// The server is killed while submissions are on their way: some were
// answered, some stored with their answer lost, some never stored. The game
// sends each again to the restarted server: one stored before is answered
// "D", which the game shows as a score already in ("You have already
// submitted as good a score or better.", no error), the others are added;
// every score is stored once and none answered "A" is lost.
TEST(ServerProgram, ASubmissionResentAfterAKillIsTakenOnceAndToldItIsIn)
{
    ServerProgram killed, restarted;
    const std::string database = killed.dir.File("scores.db");
    restarted.settings["database"] = "\"sqlite:" + database + "\"";
    for (auto* server : {&killed, &restarted})
        for (const char* limit : {"submissions_per_minute_per_address", "submissions_per_minute_per_player",
                                  "requests_per_minute_per_address"})
            server->settings[limit] = "1000000";
    killed.Start();
    ASSERT_TRUE(killed.Logged("listening on")) << ReadFile(killed.dir.File("stderr.log"));
    const int players = 40;
    std::vector<std::unique_ptr<HttpProbe>> probes;
    for (int p = 1; p <= players; p++) {
        probes.push_back(std::make_unique<HttpProbe>(killed.port));
        probes.back()->Send(HttpGetRequest(ScoreSubmitPath(TodaysEntry(static_cast<EngUInt16>(p), 500 + p),
                                                           "TestScoreKey2026xy")));
    }
    ASSERT_TRUE(killed.Logged("ScoresAdd.cgi 200"));
    ASSERT_TRUE(killed.Stop(SIGKILL));
    std::set<int> answered;
    for (int p = 1; p <= players; p++)
        if (HttpBody(probes[static_cast<size_t>(p - 1)]->ReadReply(1)) == " A \n") answered.insert(p);
    const std::map<int, int> before = StoredPlayers(database);
    for (int p : answered) EXPECT_EQ(1, before.count(p)) << "player " << p << " was answered A but not stored";

    restarted.Start();
    ASSERT_TRUE(restarted.Logged("listening on")) << ReadFile(restarted.dir.File("stderr.log"));
    ASSERT_TRUE(CurlInterface_InitCurl());
    onlinetest::Home home;
    onlinetest::Messages messages;
    onlinetest::Settings game({{"ServerAddress", "http://127.0.0.1:" + std::to_string(restarted.port)},
                               {"ScoreBlowfishKey", "TestScoreKey2026xy"}});
    for (int p = 1; p <= players; p++) {
        SCOPED_TRACE("player " + std::to_string(p) + (before.count(p) ? ", stored before" : ", not stored"));
        messages.Clear();
        ScoresScore e = TodaysEntry(static_cast<EngUInt16>(p), 500 + p);
        EXPECT_EQ(before.count(p) ? SCORES_SUBMIT_BETTER_EXISTS : SCORES_SUBMIT_SUBMITTED,
                  ScoresSubmitScore(SCORES_PROGRAM_GAME, 600, 625079, &e, messages.Toolkit(), nullptr));
        ASSERT_EQ(1u, messages.All().size());
        EXPECT_EQ(before.count(p) ? "|You have already submitted as good a score or better."
                                  : "Congratulations!|Your score was submitted successfully!",
                  messages.All()[0]);
    }
    CurlInterface_ExitCurl();
    const std::map<int, int> after = StoredPlayers(database);
    EXPECT_EQ(size_t(players), after.size());
    for (const auto& [player, count] : after) EXPECT_EQ(1, count) << "player " << player;
}

// Runs a command line through the shell; its exit status, with its output
// (standard output and error) in *output.
int RunCommand(const std::string& command, std::string* output)
{
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    output->clear();
    for (size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) output->append(buffer, n);
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Sends a few scores of today through the server and returns its world list.
std::string FillAndList(ServerProgram& server, int players)
{
    for (int p = 1; p <= players; p++)
        EXPECT_EQ(" A \n", HttpBody(HttpGet(server.port, ScoreSubmitPath(TodaysEntry(static_cast<EngUInt16>(p), 200 + p),
                                                                          "TestScoreKey2026xy"))));
    return HttpBody(HttpGet(server.port, kListPath));
}

// A copy made by --backup while the server runs holds what is still only in
// the write-ahead log, and a server started on it serves the same lists and
// takes new scores. A copy is never written over a file, and a PostgreSQL
// database is left to pg_dump.
TEST(ServerProgram, ABackupOfTheRunningSqliteDatabaseRestoresAndServes)
{
    ServerProgram server;
    server.settings["submissions_per_minute_per_address"] = "1000";
    server.Start();
    ASSERT_TRUE(server.Logged("listening on")) << ReadFile(server.dir.File("stderr.log"));
    const std::string list = FillAndList(server, 30);
    ASSERT_NE(std::string::npos, list.find("P30x"));
    const std::string program = VELLAMY_SERVER_PROGRAM, settings = server.dir.File("server.json");
    const std::string copy = server.dir.File("copy.db");
    std::string output;
    // The copy holds players' data: only its owner reads it, whatever the umask.
    ASSERT_EQ(0, RunCommand("umask 000; " + program + " --backup " + copy + " " + settings, &output)) << output;
    struct stat copy_stat{};
    ASSERT_EQ(0, stat(copy.c_str(), &copy_stat));
    EXPECT_EQ(0600u, copy_stat.st_mode & 0777u);
    EXPECT_NE(0, RunCommand(program + " --backup " + copy + " " + settings, &output));
    EXPECT_NE(std::string::npos, output.find("exists already")) << output;
    // --backup without its file is a mistake to show, never a settings file's name.
    EXPECT_EQ(2, RunCommand(program + " --backup", &output));
    EXPECT_NE(std::string::npos, output.find("usage:")) << output;
    server.Stop();

    ServerProgram restored;
    restored.settings["database"] = "\"sqlite:" + copy + "\"";
    restored.Start();
    ASSERT_TRUE(restored.Logged("listening on")) << ReadFile(restored.dir.File("stderr.log"));
    EXPECT_EQ(list, HttpBody(HttpGet(restored.port, kListPath)));
    EXPECT_EQ(" A \n", HttpBody(HttpGet(restored.port, ScoreSubmitPath(TodaysEntry(31, 900), "TestScoreKey2026xy"))));
    EXPECT_NE(std::string::npos, HttpBody(HttpGet(restored.port, kListPath)).find("P31x"));

    std::ofstream(restored.dir.File("pg.json"))
        << "{\"database\": \"postgresql://vellamy@127.0.0.1:1/vellamy\", \"score_key\": \"TestScoreKey2026xy\"}";
    EXPECT_NE(0, RunCommand(program + " --backup " + restored.dir.File("pg.db") + " " + restored.dir.File("pg.json"),
                            &output));
    EXPECT_NE(std::string::npos, output.find("pg_dump")) << output;
}

// The README's pg_dump and pg_restore lines: a database restored from the
// dump serves the same lists and numbers new rows past the restored ones.
TEST(ServerProgram, APgDumpRestoresAndServes)
{
    const char* cluster = getenv("VELLAMY_TEST_POSTGRES");
    VTEST_REQUIRE_SERVICE(cluster && *cluster, "no PostgreSQL cluster was started for the tests");
    std::string output;
    VTEST_REQUIRE_SERVICE(RunCommand("command -v pg_dump && command -v pg_restore", &output) == 0, "no pg_dump");
    const std::string schema = "vt_dump_" + std::to_string(getpid()), restore_db = "vt_restore_" + std::to_string(getpid());
    const std::string address = cluster, base = address.substr(0, address.rfind('/') + 1);
    PGconn* admin = PQconnectdb(cluster);
    PQclear(PQexec(admin, ("CREATE SCHEMA " + schema).c_str()));
    PQclear(PQexec(admin, ("CREATE DATABASE " + restore_db).c_str()));
    ServerProgram server;
    server.settings["database"] = "\"" + address + "?options=-csearch_path%3D" + schema + "\"";
    server.settings["submissions_per_minute_per_address"] = "1000";
    server.Start();
    ASSERT_TRUE(server.Logged("listening on")) << ReadFile(server.dir.File("stderr.log"));
    const std::string list = FillAndList(server, 30);
    const std::string dump = server.dir.File("vellamy.dump");
    EXPECT_EQ(0, RunCommand("pg_dump -Fc -n " + schema + " -f " + dump + " '" + address + "'", &output)) << output;
    server.Stop();
    EXPECT_EQ(0, RunCommand("pg_restore -d '" + base + restore_db + "' " + dump, &output)) << output;

    ServerProgram restored;
    restored.settings["database"] = "\"" + base + restore_db + "?options=-csearch_path%3D" + schema + "\"";
    restored.Start();
    ASSERT_TRUE(restored.Logged("listening on")) << ReadFile(restored.dir.File("stderr.log"));
    EXPECT_EQ(list, HttpBody(HttpGet(restored.port, kListPath)));
    EXPECT_EQ(" A \n", HttpBody(HttpGet(restored.port, ScoreSubmitPath(TodaysEntry(31, 900), "TestScoreKey2026xy"))));
    EXPECT_NE(std::string::npos, HttpBody(HttpGet(restored.port, kListPath)).find("P31x"));
    restored.Stop();
    PQclear(PQexec(admin, ("DROP SCHEMA " + schema + " CASCADE").c_str()));
    PQclear(PQexec(admin, ("DROP DATABASE " + restore_db).c_str()));
    PQfinish(admin);
}

// The server component installs the program, the service's unit and its
// user under the prefix the install is given; the unit starts the program
// where this install put it, holds the service's confinement, and systemd
// reads it without a complaint.
TEST(ServerProgram, TheServerComponentInstallsAUnitSystemdAccepts)
{
    vtest::TempDir dir;
    const std::string prefix = dir.File("opt"), program = VELLAMY_SERVER_PROGRAM;
    const std::string build = program.substr(0, program.rfind('/'));
    std::string output;
    ASSERT_EQ(0, RunCommand("cmake --install " + build + " --component server --prefix " + prefix, &output)) << output;
    const std::string unit_file = prefix + "/lib/systemd/system/vellamy-server.service", unit = ReadFile(unit_file);
    EXPECT_NE(std::string::npos, ReadFile(prefix + "/lib/sysusers.d/vellamy-server.conf").find("u vellamy-server"));
    EXPECT_EQ(0, access((prefix + "/bin/vellamy-server").c_str(), X_OK));
    const std::string start = "ExecStart=" + prefix + "/bin/vellamy-server " + prefix + "/etc/vellamy-server/server.json";
    for (const std::string& line : {start, std::string("User=vellamy-server"), std::string("Restart=on-failure"),
                                    std::string("NoNewPrivileges=yes"), std::string("ProtectSystem=strict"),
                                    std::string("ProtectHome=yes"), std::string("PrivateTmp=yes"),
                                    std::string("StateDirectory=vellamy-server"),
                                    std::string("LogsDirectory=vellamy-server"),
                                    std::string("ExecReload=/bin/kill -HUP $MAINPID")})
        EXPECT_NE(std::string::npos, unit.find("\n" + line + "\n")) << line << " in\n" << unit;
    VTEST_REQUIRE_SERVICE(RunCommand("command -v systemd-analyze", &output) == 0, "no systemd-analyze");
    EXPECT_EQ(0, RunCommand("systemd-analyze verify " + unit_file, &output)) << output;
    EXPECT_EQ("", output);
}

// The server alone configures without looking for any of the game's
// packages: none of them is in the cache of a build with the game off.
TEST(ServerProgram, TheServerAloneConfiguresWithoutTheGamesPackages)
{
    const std::string conf = VELLAMY_NGINX_CONF, source = conf.substr(0, conf.rfind("/scripts/"));
    vtest::TempDir build;
    std::string output;
    ASSERT_EQ(0, RunCommand("cmake -S " + source + " -B " + build.File("") + " -DVELLAMY_GAME=OFF", &output)) << output;
    const std::string cache = ReadFile(build.File("CMakeCache.txt"));
    EXPECT_NE(std::string::npos, cache.find("SQLITE3_FOUND"));
    for (const char* game : {"SDL2_", "GTK3_", "WEBKIT_", "OPENAL_", "GLEW_", "OPENGL_", "SOIL_", "FREETYPE_"})
        EXPECT_EQ(std::string::npos, cache.find(std::string("\n") + game)) << game;
}

}  // namespace
