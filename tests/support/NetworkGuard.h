// Fails any reach past this machine's own sockets while it lives. The test
// binary defines connect() and getaddrinfo() itself, and exports them, so
// every library in the process (the transfer library the program opens at
// its first transfer among them) calls these; they pass each call on to the
// C library when they stay on this machine: a look-up of another name than
// localhost or a loopback address, and a connection to another address, are
// refused (no test reaches past loopback). While a guard is armed, every
// look-up and internet connection is refused and recorded.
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
