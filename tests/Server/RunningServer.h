// The maker's server run in-process on 127.0.0.1 for the tests, with its
// own SQLite store in a temporary folder and a fixed date.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Engine/EngCodec.h"
#include "Online/Codec/ScoresCodec.h"
#include "Online/EngInternet.h"
#include "Server/ServerHttp.h"
#include "SubmitPath.h"
#include "TestSupport.h"

namespace {

const char kKey[] = "TestScoreKey2026xy";

// The server; Get reads a path and query through the game's reader.
struct RunningServer {
    explicit RunningServer(ServerConfig c) : config(std::move(c))
    {
        std::string error;
        store = ServerStoreOpen("sqlite:" + dir.File("scores.db"), &error);
        EXPECT_TRUE(store) << error;
        ServerClock clock;
        clock.today = [this](int* y, int* m, int* d) {
            *y = today[0];
            *m = today[1];
            *d = today[2];
        };
        clock.seconds = [] { return 1000.0; };
        handlers = std::make_unique<ServerHandlers>(config, store.get(), clock);
        ServerHttpSettings settings = ServerHttpSettingsFrom(config);
        settings.port = 0;
        settings.workers = 2;
        settings.log = [this](const std::string& line) {
            std::lock_guard<std::mutex> lock(log_mutex);
            log.push_back(line);
            log_changed.notify_all();
        };
        http = std::make_unique<ServerHttp>(ServerHttpGameRoutes(handlers.get()), settings);
        EXPECT_TRUE(http->Start(&error)) << error;
        port = http->Port();
    }

    // Waits (5 s at most) for a line of the server's log holding the text;
    // returns it, or nothing.
    std::string LogLine(const std::string& text)
    {
        std::unique_lock<std::mutex> lock(log_mutex);
        std::string found;
        log_changed.wait_for(lock, std::chrono::seconds(5), [&] {
            for (const std::string& line : log)
                if (line.find(text) != std::string::npos) found = line;
            return !found.empty();
        });
        return found;
    }

    // Through the game's reader, to this server or to another port (a proxy
    // in front of it).
    std::string Get(const std::string& path_and_query, int to_port = 0)
    {
        std::string url = "http://127.0.0.1:" + std::to_string(to_port ? to_port : port) + path_and_query;
        char reply[8192];
        EngUInt32 size = 0;
        char r = EngInternetConnectAndReadURL(url.c_str(), reply, sizeof(reply), &size, nullptr, nullptr, 5, 0);
        return r == 1 ? std::string(reply, size) : "<read failed " + std::to_string(r) + ">";
    }

    // What the game sends for an entry: the record, enciphered, as digits.
    std::string Submit(const ScoresScore& e, EngUInt32 set = 625079, EngUInt32 version = 600, char platform = 'L')
    {
        return Get(SubmitPath(e, set, version, platform));
    }
    std::string SubmitPath(const ScoresScore& e, EngUInt32 set = 625079, EngUInt32 version = 600, char platform = 'L')
    {
        return ScoreSubmitPath(e, kKey, set, version, platform);
    }

    std::string List(int range, int first = 1, int last = 99, EngUInt32 set = 625079, int version = 600)
    {
        return Get("/cgi-bin/common/scores/ScoresGet.cgi?gv=" + std::to_string(version) + "&pr=1&st=" +
                   std::to_string(set) + "&ra=" + std::to_string(range) + "&sp=" + std::to_string(first) +
                   "&ep=" + std::to_string(last));
    }

    vtest::TempDir dir;
    std::mutex log_mutex;
    std::condition_variable log_changed;
    std::vector<std::string> log;
    ServerConfig config;
    int today[3] = {2026, 12, 14};
    std::unique_ptr<ServerStore> store;
    std::unique_ptr<ServerHandlers> handlers;
    std::unique_ptr<ServerHttp> http;
    int port = 0;
};

ServerConfig TestConfig()
{
    ServerConfig c;
    c.score_key = kKey;
    ServerProgramVersion v;
    v.latest = 6.03;
    v.name = "Vellamy";
    v.link = "https://example.invalid/linux/downloads/Vellamy-6.03.tar.xz";
    c.programs["Vellamy"] = v;
    return c;
}


}  // namespace
