/*
 * Finds loopback ports and tells which process listens on them. FreePort() lets the kernel pick a
 * number and gives it up at once, so both UnusedPort and StartOnFreePort() treat that number as a
 * guess that may already be taken and try again with another. UnusedPort keeps its socket bound
 * for its lifetime, while StartOnFreePort() polls ListensOn() until the started process owns the
 * listener. That check joins two views of /proc: the listening sockets by inode, and the
 * descriptors of one process.
 */
#include "LoopbackPort.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace vtest {

namespace {

sockaddr_in Loopback(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    return a;
}

// The sockets listening on 127.0.0.1:port, by inode (/proc/net/tcp prints
// the address as the number its bytes make on this machine).
std::set<unsigned long> ListeningSockets(int port)
{
    char local[32];
    // On a little-endian machine port 8080 gives "0100007F:1F90": the address bytes appear
    // reversed, the port does not.
    snprintf(local, sizeof(local), "%08X:%04X", htonl(INADDR_LOOPBACK), static_cast<unsigned>(port));
    std::set<unsigned long> inodes;
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);  // the heading
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, address, remote, state, queues, timer, retransmits, uid, timeout;
        unsigned long inode = 0;
        fields >> slot >> address >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
        // State 0A is TCP's listening state; connections that merely use the same local port are
        // passed over.
        if (address == local && state == "0A") inodes.insert(inode);
    }
    return inodes;
}

}  // namespace

int FreePort()
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = Loopback(0);
    socklen_t size = sizeof(a);
    int port = 0;
    // Binding to port 0 makes the kernel choose, and getsockname() reads the choice back. If
    // either fails, the port stays 0.
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0)
        port = ntohs(a.sin_port);
    close(fd);
    return port;
}

// Bound to a port named, not to port 0: a socket bound to port 0 gives its
// port back when it stops listening.
UnusedPort::UnusedPort()
{
    // Another program can take the port between FreePort() closing it and this bind, so a failed
    // bind tries a new one. After 100 failures fd_ is -1 and port_ is 0.
    for (int attempt = 0; attempt < 100 && fd_ < 0; attempt++) {
        const int port = FreePort();
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a = Loopback(port);
        if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0) {
            port_ = port;
        } else {
            close(fd_);
            fd_ = -1;
        }
    }
}

UnusedPort::~UnusedPort()
{
    if (fd_ >= 0) close(fd_);
}

int UnusedPort::Listen(int backlog) { return fd_ >= 0 && listen(fd_, backlog) == 0 ? fd_ : -1; }

void UnusedPort::StopListening()
{
    // Shutting down instead of closing keeps the descriptor, and with it the bound port.
    if (fd_ >= 0) shutdown(fd_, SHUT_RD);
}

bool ListensOn(pid_t pid, int port)
{
    const std::set<unsigned long> sockets = ListeningSockets(port);
    if (sockets.empty()) return false;
    const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    DIR* fds = opendir(folder.c_str());
    if (!fds) return false;
    bool found = false;
    for (dirent* e; !found && (e = readdir(fds));) {
        char target[64];
        // Entries that are not links, such as "." and "..", fail here and are skipped. readlink()
        // adds no ending zero, hence the byte kept spare in the buffer.
        const ssize_t n = readlink((folder + "/" + e->d_name).c_str(), target, sizeof(target) - 1);
        unsigned long inode = 0;
        if (n <= 0) continue;
        target[n] = 0;
        found = sscanf(target, "socket:[%lu]", &inode) == 1 && sockets.count(inode) > 0;
    }
    closedir(fds);
    return found;
}

int StartOnFreePort(const std::function<pid_t(int port)>& start, pid_t* pid, double seconds,
                    const std::function<int()>& choose)
{
    for (int attempt = 0; attempt < 5; attempt++) {
        const int port = choose();
        *pid = start(port);
        if (*pid <= 0) return 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            if (ListensOn(*pid, port)) return port;
            // An ended child is reaped here, so its id no longer names it and *pid becomes -1
            // before the next try. Each of the five tries has its own full time limit, but running
            // out of time ends the search at once.
            if (waitpid(*pid, nullptr, WNOHANG) == *pid) break;
            if (std::chrono::steady_clock::now() > end) return 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        *pid = -1;
    }
    return 0;
}

}  // namespace vtest
