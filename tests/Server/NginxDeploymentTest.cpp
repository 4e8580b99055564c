// The deployment the README describes: nginx on 127.0.0.1 with the
// project's own configuration (scripts/nginx-server.conf) in front of the
// server, whose proxy_address is nginx's. Players come from several
// loopback addresses; the server must see each player's own.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "HttpProbe.h"
#include "Online/CurlInterface.h"
#include "PureFtpd.h"
#include "RunningServer.h"
#include "TestSupport.h"

namespace {

// nginx run in the foreground from a temporary folder.
struct Nginx {
    static bool Available() { return access("/usr/sbin/nginx", X_OK) == 0; }

    // Writes the configuration with this folder, a free port and the
    // server's port filled in, and starts nginx; true once it listens (on
    // another port when another program took the first).
    bool Start(int server_port)
    {
        std::ifstream in(VELLAMY_NGINX_CONF);
        std::stringstream text;
        text << in.rdbuf();
        std::string conf = text.str();
        auto fill = [&conf](const std::string& key, const std::string& value) {
            for (size_t at = conf.find(key); at != std::string::npos; at = conf.find(key, at + value.size()))
                conf.replace(at, key.size(), value);
        };
        fill("@PREFIX@", dir.Path());
        fill("@SERVER@", "127.0.0.1:" + std::to_string(server_port));
        const std::string without_port = conf;
        port = vtest::StartOnFreePort(
            [&](int listen_port) {
                conf = without_port;
                fill("@LISTEN@", "127.0.0.1:" + std::to_string(listen_port));
                std::ofstream(dir.File("nginx.conf")) << conf;
                return Spawn({"/usr/sbin/nginx", "-p", dir.Path(), "-e", dir.File("error.log"), "-c",
                              dir.File("nginx.conf")},
                             -1);
            },
            &pid);
        return port > 0;
    }
    ~Nginx()
    {
        if (pid > 0) {
            kill(pid, SIGQUIT);
            Wait(pid);
        }
    }

    vtest::TempDir dir;
    int port = 0;
    pid_t pid = -1;
};

ScoresScore Player(int id, EngInt32 score)
{
    ScoresScore e{};
    e.score = score;
    e.time = 3000;
    e.date = {2026, 12, 14};
    e.player_id = static_cast<EngUInt16>(id);
    snprintf(e.name, sizeof(e.name), "Player%d", id);
    strcpy(e.country, "DE");
    e.completed = 1;
    e.score_set = 1;
    return e;
}

TEST(NginxDeployment, EachPlayerIsSeenAtTheirOwnAddressThroughNginx)
{
    VTEST_REQUIRE_SERVICE(Nginx::Available(), "nginx is not installed (scripts/setup tests installs it)");
    ASSERT_TRUE(CurlInterface_InitCurl());
    ServerConfig config = TestConfig();
    config.proxy_address = "127.0.0.1";
    config.submissions_per_minute_per_address = 3;
    RunningServer s(config);
    Nginx nginx;
    ASSERT_TRUE(nginx.Start(s.port)) << "nginx did not start; see " << nginx.dir.File("error.log");

    // Six players from six addresses: more than one address's budget, all
    // accepted.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(" A \n", HttpBody(HttpGet(nginx.port, s.SubmitPath(Player(i + 1, 1000 + i)), Loopback(10 + i))))
            << i;
    // One address is held to its budget, whatever it writes in its own
    // X-Forwarded-For: nginx appends the address it saw, which the server
    // takes.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(i < 3 ? " A \n" : " X \n",
                  HttpBody(HttpGet(nginx.port, s.SubmitPath(Player(20 + i, 500 + i)), "127.0.0.30",
                                   "X-Forwarded-For: 10.0.0." + std::to_string(i) + "\r\n")))
            << i;

    // The game's own reader gets the world list through nginx as directly.
    std::string direct = s.List(0);
    EXPECT_EQ(0u, direct.find("Y \n1005 3000 0 0 6 Player6 DE"));
    EXPECT_EQ(direct, s.Get("/cgi-bin/common/scores/ScoresGet.cgi?gv=600&pr=1&st=625079&ra=0&sp=1&ep=99", nginx.port));
    CurlInterface_ExitCurl();
}

// Every path the game opens (its requests, the invite, tell-a-friend and
// other-games pages) is passed on: nginx answers each as the server does.
TEST(NginxDeployment, EveryPathTheGameOpensIsPassedOn)
{
    VTEST_REQUIRE_SERVICE(Nginx::Available(), "nginx is not installed (scripts/setup tests installs it)");
    ServerConfig config = TestConfig();
    config.proxy_address = "127.0.0.1";
    RunningServer s(config);
    Nginx nginx;
    ASSERT_TRUE(nginx.Start(s.port)) << "nginx did not start; see " << nginx.dir.File("error.log");
    for (const ServerHttpRoute& route : ServerHttpGameRoutes(s.handlers.get())) {
        const std::string path = route.path + "?pg=VELL";
        std::string direct = HttpGet(s.port, path), proxied = HttpGet(nginx.port, path);
        EXPECT_EQ(200, HttpStatus(proxied)) << route.path;
        EXPECT_EQ(HttpBody(direct), HttpBody(proxied)) << route.path;
    }
}

}  // namespace
