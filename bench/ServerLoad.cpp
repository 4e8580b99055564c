// Load on the maker's server over loopback: 64 clients at once, each with
// its own connection, sending score submissions (enciphered as the game
// sends them) and world-list requests. Prints requests per second and the
// 99th-percentile latency per back end (SQLite always; PostgreSQL when
// VELLAMY_TEST_POSTGRES names a cluster), then checks that every accepted
// submission is stored exactly once.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

#include <unistd.h>

#include "Online/Codec/ScoresCodec.h"
#include "Server/ServerHttp.h"

namespace {

const char kKey[] = "BenchScoreKey2026";
enum { CLIENTS = 64, REQUESTS_PER_CLIENT = 40 };

std::string SubmitQuery(int player, EngUInt32 set)
{
    ScoresScore e{};
    e.score = 1000 + player;
    e.time = 600;
    e.date = {2026, 12, 14};
    e.player_id = static_cast<EngUInt16>(player);
    snprintf(e.name, sizeof(e.name), "Player%d", player);
    strcpy(e.country, "IE");
    e.completed = 1;
    e.score_set = 1;
    char record[200];
    ScoresCodecWriteSubmitRecord(&e, 600, set, 1, record);
    ServerBlowfish(kKey, reinterpret_cast<unsigned char*>(record), 182, true);
    char digits[600];
    ScoresCodecEncodeDigits(reinterpret_cast<unsigned char*>(record), 182, digits);
    return std::string("/cgi-bin/common/scores/ScoresAdd.cgi?hs=L") + digits;
}

void Run(const char* label, const std::string& database)
{
    std::string error;
    std::unique_ptr<ServerStore> store = ServerStoreOpen(database, &error);
    if (!store) {
        printf("%-10s cannot open the database: %s\n", label, error.c_str());
        return;
    }
    ServerConfig config;
    config.score_key = kKey;
    config.submissions_per_minute_per_address = 1 << 30;
    config.submissions_per_minute_per_player = 1 << 30;
    config.requests_per_minute_per_address = 1 << 30;
    ServerClock fixed = ServerSystemClock();
    fixed.today = [](int* y, int* m, int* d) { *y = 2026, *m = 12, *d = 14; };
    ServerHandlers dated(config, store.get(), fixed);
    ServerHttpSettings settings = ServerHttpSettingsFrom(config);
    settings.port = 0;
    settings.log = [](const std::string&) {};
    ServerHttp http(ServerHttpGameRoutes(&dated), settings);
    if (!http.Start(&error)) {
        printf("%-10s cannot start: %s\n", label, error.c_str());
        return;
    }
    int port = http.Port();
    // A table of this run's own, so that earlier runs on the same database
    // do not count.
    const EngUInt32 set = 3000000 + static_cast<EngUInt32>(getpid() % 1000000);
    const std::string list = "/cgi-bin/common/scores/ScoresGet.cgi?gv=600&pr=1&st=" + std::to_string(set) +
                             "&ra=0&sp=1&ep=99";

    std::vector<std::vector<double>> latencies(CLIENTS);
    std::atomic<int> accepted{0}, failed{0};
    auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < CLIENTS; c++)
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_read_timeout(120, 0);
            for (int i = 0; i < REQUESTS_PER_CLIENT; i++) {
                bool submit = i % 2 == 0;
                std::string path = submit ? SubmitQuery(c * REQUESTS_PER_CLIENT + i + 1, set) : list;
                auto t0 = std::chrono::steady_clock::now();
                auto res = client.Get(path.c_str());
                latencies[static_cast<size_t>(c)].push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                if (!res || res->status != 200) failed++;
                else if (submit && res->body == " A \n") accepted++;
            }
        });
    for (std::thread& t : clients) t.join();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    http.Stop();

    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    double p99 = all.empty() ? 0 : all[static_cast<size_t>(all.size() * 0.99)];
    std::set<int> players;
    size_t stored = 0;
    for (int first = 1;; first += 100) {
        std::vector<StoredScore> page = store->List(1, set, 0, first, first + 99, &error);
        for (const StoredScore& s : page) players.insert(s.player_id);
        stored += page.size();
        if (page.size() < 100) break;
    }
    printf("%-10s %d clients, %zu requests in %.2f s: %.0f requests/s, p99 %.1f ms; %d accepted, %zu stored, "
           "%zu distinct, %d failed\n",
           label, CLIENTS, all.size(), seconds, all.size() / seconds, p99, accepted.load(), stored, players.size(),
           failed.load());
}

}  // namespace

int main()
{
    std::string dir = std::filesystem::temp_directory_path() / ("vellamy-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    Run("SQLite", "sqlite:" + dir + "/bench.db");
    const char* pg = getenv("VELLAMY_TEST_POSTGRES");
    if (pg && *pg) Run("PostgreSQL", pg);
    else printf("PostgreSQL: set VELLAMY_TEST_POSTGRES to a cluster address to measure it\n");
    std::filesystem::remove_all(dir);
    return 0;
}
