// A real deck upload: pure-ftpd on 127.0.0.1 with one upload-only virtual
// account, a libcurl FTP upload as the game makes it, then the announcement
// that makes the server check and keep the package. Needs root (pure-ftpd
// changes to the account's user) and the pure-ftpd package.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Online/Codec/ScoresCodec.h"
#include "Online/CurlInterface.h"
#include "Server/ServerHandlers.h"
#include "TestSupport.h"

extern char** environ;

namespace {

const char kPassword[] = "UploadPw8";

pid_t Spawn(const std::vector<std::string>& args, int stdin_fd)
{
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdin_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stdin_fd, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int Wait(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int FreePort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    socklen_t n = sizeof(a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    close(fd);
    return ntohs(a.sin_port);
}

bool Listening(int port)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0;
    close(fd);
    return ok;
}

size_t ReadFromString(char* out, size_t size, size_t count, void* context)
{
    auto* s = static_cast<std::string*>(context);
    size_t n = std::min(size * count, s->size());
    memcpy(out, s->data(), n);
    s->erase(0, n);
    return n;
}

// Uploads bytes under a name, or runs one FTP command when bytes is null.
CURLcode Ftp(int port, const char* password, const std::string& name, const std::string* bytes,
             const char* command = nullptr)
{
    CURL* curl = CurlInterface_CallCurlEasyInit();
    std::string url = "ftp://127.0.0.1:" + std::to_string(port) + "/" + name;
    std::string left = bytes ? *bytes : "";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_USERNAME, "kestrel");
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password);
    CurlInterface_SetStandardOptions(curl, 10);
    curl_slist* quote = nullptr;
    if (bytes) {
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ReadFromString);
        curl_easy_setopt(curl, CURLOPT_READDATA, &left);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(left.size()));
    } else if (command) {
        quote = curl_slist_append(nullptr, command);
        curl_easy_setopt(curl, CURLOPT_QUOTE, quote);
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    }
    CURLcode rc = curl_easy_perform(curl);
    curl_slist_free_all(quote);
    curl_easy_cleanup(curl);
    return rc;
}

std::string Package()
{
    std::string d(560, '\0');
    memcpy(&d[0], "Author", 6);
    memcpy(&d[272], "Deck", 4);
    memcpy(&d[304], "\x01\x01\x01\x00", 4);
    std::string png = std::string("png\x89PNG\r\n\x1a\n", 11) + std::string(64, 'p');
    for (int part = 0; part < 11; part++) {
        unsigned n = part == 1 ? static_cast<unsigned>(png.size()) : 0;
        d += std::string{static_cast<char>(n & 255), static_cast<char>(n >> 8), 0, 0};
        if (n) d += png;
    }
    uLongf size = compressBound(d.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(d.data()), d.size(), 9);
    out.resize(size);
    return out;
}

TEST(DeckUpload, ThroughTheUploadOnlyAccount)
{
    if (geteuid() != 0 || access("/usr/sbin/pure-ftpd", X_OK) != 0 || access("/usr/bin/pure-pw", X_OK) != 0)
        GTEST_SKIP() << "needs root and pure-ftpd";
    ASSERT_TRUE(CurlInterface_InitCurl());
    vtest::TempDir dir;
    std::string incoming = dir.File("incoming");
    // Writable and enterable by the account, never readable: no listing, and
    // the sticky bit keeps one upload from removing another.
    ASSERT_EQ(0, mkdir(incoming.c_str(), 0700));
    ASSERT_EQ(0, chmod(incoming.c_str(), 01733));
    ASSERT_EQ(0, chmod(dir.Path().c_str(), 0711));

    int pw[2];
    ASSERT_EQ(0, pipe(pw));
    pid_t add = Spawn({"/usr/bin/pure-pw", "useradd", "kestrel", "-f", dir.File("passwd"), "-u", "65534", "-g",
                       "65534", "-d", incoming, "-n", "100", "-N", "64", "-m", "-F", dir.File("pdb")},
                      pw[0]);
    std::string twice = std::string(kPassword) + "\n" + kPassword + "\n";
    ASSERT_EQ(static_cast<ssize_t>(twice.size()), write(pw[1], twice.data(), twice.size()));
    close(pw[1]);
    close(pw[0]);
    ASSERT_EQ(0, Wait(add));

    int port = FreePort(), passive = FreePort();
    std::string passive_range = std::to_string(passive) + ":" + std::to_string(passive + 20);
    pid_t ftpd = Spawn({"/usr/sbin/pure-ftpd", "-S", "127.0.0.1," + std::to_string(port), "-l",
                        "puredb:" + dir.File("pdb"), "-E", "-A", "-K", "-r", "-G", "-R", "-Z", "-U", "577:077",
                        "-P", "127.0.0.1", "-p", passive_range, "-n", "100:64"},
                       -1);
    ASSERT_GT(ftpd, 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Listening(port) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    const std::string name = "20261214_Bo_77.deck";
    std::string package = Package();
    EXPECT_EQ(CURLE_OK, Ftp(port, kPassword, name, &package));
    EXPECT_NE(CURLE_OK, Ftp(port, "wrongpass", "other.deck", &package));
    EXPECT_NE(CURLE_OK, Ftp(port, kPassword, "", nullptr, ("DELE " + name).c_str()));
    std::string garbage = "not a deck";
    EXPECT_EQ(CURLE_OK, Ftp(port, kPassword, name, &garbage));  // kept apart, never over the first
    EXPECT_TRUE(std::filesystem::exists(incoming + "/" + name + ".1"));

    ServerConfig config;
    config.score_key = "UploadTestKey1";
    config.ftp_incoming = incoming;
    config.deck_store = dir.File("decks");
    std::string error;
    std::unique_ptr<ServerStore> store = ServerStoreOpen("sqlite:" + dir.File("s.db"), &error);
    ServerClock clock = ServerSystemClock();
    clock.today = [](int* y, int* m, int* d) { *y = 2026, *m = 12, *d = 14; };
    ServerHandlers handlers(config, store.get(), clock);
    ServerParams announce = {{"game", "Vellamy"}, {"v", "430"}, {"p", "L"},
                             {"un", ScoresCodecEncodeSignedBytes("Bo")}, {"uid", "77"}};
    EXPECT_EQ(" Y \n", handlers.SendDeckEmail(announce, "127.0.0.1"));
    EXPECT_TRUE(std::filesystem::exists(config.deck_store + "/" + name));

    kill(ftpd, SIGTERM);
    Wait(ftpd);
    CurlInterface_ExitCurl();
}

}  // namespace
