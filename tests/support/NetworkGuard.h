// Fails any reach past this machine's own sockets while it lives. The test
// binary defines connect() and getaddrinfo() itself, and exports them, so
// every library in the process (the transfer library the program opens at
// its first transfer among them) calls these; they pass each call on to the
// C library unless a guard is armed. While one is, a name look-up and a
// connection to an internet address are refused and recorded.
#pragma once
#include <string>
#include <vector>

namespace vtest {

class NetworkGuard {
public:
    NetworkGuard();
    ~NetworkGuard();
    NetworkGuard(const NetworkGuard&) = delete;
    NetworkGuard& operator=(const NetworkGuard&) = delete;

    // What was refused so far: "lookup HOST" or "connect ADDRESS:PORT".
    std::vector<std::string> Attempts() const;
};

}  // namespace vtest
