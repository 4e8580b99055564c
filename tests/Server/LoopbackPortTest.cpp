// The ports the services under test listen on (LoopbackPort.h), with the
// port really held by another listener: a program started on a port some
// other program took first starts again on another, and a port kept unused
// refuses connections and cannot be taken.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include "HttpProbe.h"
#include "LoopbackPort.h"
#include "PureFtpd.h"

namespace {

// A socket of this process listening on 127.0.0.1:port (the port's other
// program); -1 when it cannot.
int ListenOn(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 && listen(fd, 8) == 0) return fd;
    close(fd);
    return -1;
}

TEST(LoopbackPort, AProgramWhosePortWasTakenFirstStartsAgainOnAnother)
{
    vtest::TempDir site;
    ASSERT_TRUE(vtest::WriteFile(site.File("page.txt"), "served"));
    const int taken = vtest::FreePort();
    const int other = ListenOn(taken);
    ASSERT_GE(other, 0);
    std::vector<int> offered;
    pid_t pid = -1;
    const int port = vtest::StartOnFreePort(
        [&](int p) {
            offered.push_back(p);
            return Spawn({"/usr/bin/python3", "-m", "http.server", "--bind", "127.0.0.1", "--directory", site.Path(),
                          std::to_string(p)},
                         -1);
        },
        &pid, 10, [&] { return offered.empty() ? taken : vtest::FreePort(); });
    ASSERT_GT(port, 0);
    EXPECT_EQ(taken, offered.front());
    EXPECT_NE(taken, port);
    EXPECT_TRUE(vtest::ListensOn(pid, port));
    // Something listens on the taken port, but not the program.
    EXPECT_FALSE(vtest::ListensOn(pid, taken));
    EXPECT_EQ("served", HttpBody(HttpGet(port, "/page.txt")));
    kill(pid, SIGTERM);
    Wait(pid);
    close(other);
}

TEST(LoopbackPort, AnUnusedPortRefusesAndCannotBeTakenUntilItListens)
{
    vtest::UnusedPort unused;
    ASSERT_GT(unused.Port(), 0);
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round == 0 ? "never listened" : "after listening");
        EXPECT_FALSE(HttpProbe(unused.Port()).Connected());
        EXPECT_EQ(-1, ListenOn(unused.Port()));
        ASSERT_GE(unused.Listen(), 0);
        EXPECT_TRUE(HttpProbe(unused.Port()).Connected());
        unused.StopListening();
    }
}

}  // namespace
