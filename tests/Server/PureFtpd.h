// pure-ftpd on 127.0.0.1 with one upload-only virtual account "kestrel",
// as the maker's server runs it for deck packages. Needs root (pure-ftpd
// changes to the account's user) and the pure-ftpd package.
#pragma once
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackPort.h"
#include "TestSupport.h"

extern char** environ;

namespace {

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

struct PureFtpd {
    explicit PureFtpd(std::string password) : password(std::move(password)), incoming(dir.File("incoming")) {}
    ~PureFtpd()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            Wait(pid);
        }
    }
    static bool Available()
    {
        return geteuid() == 0 && access("/usr/sbin/pure-ftpd", X_OK) == 0 && access("/usr/bin/pure-pw", X_OK) == 0;
    }
    // Makes the account and starts the server; true once it listens.
    bool Start()
    {
        // Writable and enterable by the account, never readable: no listing,
        // and the sticky bit keeps one upload from removing another.
        if (mkdir(incoming.c_str(), 0700) != 0 || chmod(incoming.c_str(), 01733) != 0 ||
            chmod(dir.Path().c_str(), 0711) != 0)
            return false;
        int pw[2];
        if (pipe(pw) != 0) return false;
        pid_t add = Spawn({"/usr/bin/pure-pw", "useradd", "kestrel", "-f", dir.File("passwd"), "-u", "65534", "-g",
                           "65534", "-d", incoming, "-n", "100", "-N", "64", "-m", "-F", dir.File("pdb")},
                          pw[0]);
        std::string twice = password + "\n" + password + "\n";
        bool written = write(pw[1], twice.data(), twice.size()) == static_cast<ssize_t>(twice.size());
        close(pw[1]);
        close(pw[0]);
        if (!written || Wait(add) != 0) return false;
        // A passive transfer takes a free port of its range.
        int passive = vtest::FreePort();
        std::string passive_range = std::to_string(passive) + ":" + std::to_string(passive + 20);
        port = vtest::StartOnFreePort(
            [&](int p) {
                return Spawn({"/usr/sbin/pure-ftpd", "-S", "127.0.0.1," + std::to_string(p), "-l",
                              "puredb:" + dir.File("pdb"), "-E", "-A", "-K", "-r", "-G", "-R", "-Z", "-U", "577:077",
                              "-P", "127.0.0.1", "-p", passive_range, "-n", "100:64"},
                             -1);
            },
            &pid);
        return port > 0;
    }

    vtest::TempDir dir;
    std::string password;
    std::string incoming;
    int port = 0;
    pid_t pid = -1;
};

}  // namespace
