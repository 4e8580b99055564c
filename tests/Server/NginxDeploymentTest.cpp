// The deployment the README describes: nginx on 127.0.0.1 with the
// project's own configuration (scripts/nginx-server.conf) in front of the
// server, whose proxy_address is nginx's, and of the maker's web site.
// Players come from several loopback addresses; the server must see each
// player's own, and every page the game opens loads.
#include <gtest/gtest.h>


#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "FakeOpener.h"
#include "HttpProbe.h"
#include "Online/CurlInterface.h"
#include "Online/GameAds.h"
#include "Online/OnlineSettings.h"
#include "Online/OnlineTestSupport.h"
#include "Engine/EngLinks.h"
#include "PureFtpd.h"
#include "RunningServer.h"
#include "TestSupport.h"

namespace {

// nginx run in the foreground from a temporary folder, the web site's
// files in its folder "site".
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
        // nginx's workers (another user when it is started as root) read
        // the site's files.
        chmod(dir.Path().c_str(), 0711);
        mkdir(dir.File("site").c_str(), 0755);
        std::string conf = text.str();
        auto fill = [&conf](const std::string& key, const std::string& value) {
            for (size_t at = conf.find(key); at != std::string::npos; at = conf.find(key, at + value.size()))
                conf.replace(at, key.size(), value);
        };
        fill("@PREFIX@", dir.Path());
        fill("@SERVER@", "127.0.0.1:" + std::to_string(server_port));
        fill("@SITE@", dir.File("site"));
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
    // A page of the web site: its folder's index.
    void AddPage(const std::string& path, const std::string& text)
    {
        std::string folder = dir.File("site");
        for (size_t at = 0; at < path.size();) {
            size_t end = path.find('/', at);
            if (end == std::string::npos) end = path.size();
            folder += "/" + path.substr(at, end - at);
            mkdir(folder.c_str(), 0755);
            at = end + 1;
        }
        vtest::WriteFile(folder + "/index.html", text);
    }
    void Stop()
    {
        if (pid > 0 && kill(pid, SIGQUIT) == 0) Wait(pid);
        pid = -1;
    }
    ~Nginx() { Stop(); }

    vtest::TempDir dir;
    int port = 0;
    pid_t pid = -1;
};

// The server behind nginx, as the README deploys it.
struct BehindNginx {
    static ServerConfig Config()
    {
        ServerConfig config = TestConfig();
        config.proxy_address = "127.0.0.1";
        return config;
    }
    RunningServer server{Config()};
    Nginx nginx;
    bool started = nginx.Start(server.port);
};

// What a browser shows at an address on this machine's port: the reply at
// the end of its redirects.
std::string Load(int port, const std::string& url)
{
    const std::string host = "http://127.0.0.1:" + std::to_string(port);
    std::string path = url.compare(0, host.size(), host) == 0 ? url.substr(host.size()) : url;
    std::string reply;
    for (int hop = 0; hop < 5; ++hop) {
        reply = HttpGet(port, path.empty() ? "/" : path);
        const int status = HttpStatus(reply);
        size_t at = reply.find("\r\nLocation: ");
        if ((status != 301 && status != 302) || at == std::string::npos) return reply;
        at += 12;
        path = reply.substr(at, reply.find("\r\n", at) - at);
        if (path.compare(0, host.size(), host) == 0) path = path.substr(host.size());
    }
    return reply;
}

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

// Both of the game's addresses name nginx, as the README sets it up: every
// page the game's buttons open in the web browser (the title, Home Page and
// Forums of the web site, each advert's home page and tell-a-friend page of
// the server) loads, the site's from its files and the server's as the
// server answers it. The pages are taken from the game's own calls, a fake
// opener standing in for the desktop's.
TEST(NginxDeployment, EveryPageTheGameOpensLoads)
{
    VTEST_REQUIRE_SERVICE(Nginx::Available(), "nginx is not installed (scripts/setup tests installs it)");
    BehindNginx d;
    ASSERT_TRUE(d.started) << "nginx did not start; see " << d.nginx.dir.File("error.log");
    const std::string host = "http://127.0.0.1:" + std::to_string(d.nginx.port);
    onlinetest::Home home;
    onlinetest::Settings settings({{"ServerAddress", host}, {"WebSiteAddress", host}});
    vtest::FakeOpener opener;

    std::map<std::string, std::string> pages;  // each address opened, and what it shows
    size_t opened = 0;
    auto took = [&](const std::string& shows) {
        ASSERT_TRUE(opener.WaitForRuns(opened + 1));
        const std::vector<std::string> addresses = opener.Addresses();
        ASSERT_EQ(opened + 1, addresses.size());
        pages[addresses[opened++]] = shows;
    };
    for (int page = 0; page < ONLINE_SITE_PAGES; ++page) {
        if (page == ONLINE_SITE_ADVERTS) continue;
        const char* path = OnlineSitePath(OnlineSitePage(page));
        const std::string text = "<p>The web site's page \"" + std::string(path) + "\"</p>";
        d.nginx.AddPage(path, text);
        VariousGoOnlineToBrackwen(nullptr, nullptr, path, 0, 0, 0, 0);
        took(text);
    }
    ASSERT_EQ(1, GameAdsSetInternetLinksPath(OnlineSiteUrl(ONLINE_SITE_ADVERTS).c_str(), "Vellamy_Linux", "Jo"));
    for (int advert = 0; advert < GAME_ADS_NUM; ++advert) {
        if (!GameAdsIsIncluded(advert)) continue;
        GameAdsSetCurGameAd(advert);
        GameAdsHomePageCB(nullptr);
        took(HttpBody(HttpGet(d.server.port, GameAdsHomePageUrl().substr(host.size()))));
        GameAdsTellAFriendCB(nullptr);
        took(HttpBody(HttpGet(d.server.port, GameAdsTellAFriendUrl().substr(host.size()))));
    }
    for (const auto& page : pages) {
        EXPECT_EQ(0u, page.first.find(host)) << page.first;
        const std::string reply = Load(d.nginx.port, page.first);
        EXPECT_EQ(200, HttpStatus(reply)) << page.first;
        EXPECT_NE("", page.second) << page.first;
        EXPECT_EQ(page.second, HttpBody(reply)) << page.first;
    }
    VariousGoOnlineTakeAnswers(nullptr);
}

// A client that shuts its sending side right after its request (as scripts
// and probes do) gets its answer through nginx, every time.
TEST(NginxDeployment, AClientThatHalfClosesGetsItsAnswerThroughNginx)
{
    VTEST_REQUIRE_SERVICE(Nginx::Available(), "nginx is not installed (scripts/setup tests installs it)");
    BehindNginx d;
    ASSERT_TRUE(d.started) << "nginx did not start; see " << d.nginx.dir.File("error.log");
    const std::string list = "/cgi-bin/common/scores/ScoresGet.cgi?gv=600&pr=1&st=625079&ra=0&sp=1&ep=99";
    const std::string direct = HttpBody(HttpGet(d.server.port, list));
    ASSERT_EQ(0u, direct.find("Y \n"));
    int answered = 0;
    for (int i = 0; i < 30; ++i) {
        HttpProbe client(d.nginx.port);
        client.Send(HttpGetRequest(list));
        client.HalfClose();
        const std::string reply = client.ReadReply();
        answered += HttpStatus(reply) == 200 && HttpBody(reply) == direct;
    }
    EXPECT_EQ(30, answered);
}

}  // namespace
