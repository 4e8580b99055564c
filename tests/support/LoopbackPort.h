// Ports of 127.0.0.1 for the services the tests and benchmarks start. They
// run in parallel on a shared machine, beside other programs that listen and
// connect: a port is one the kernel chose, and a program told to listen on
// one is started again on another when some other program took it first.
#pragma once
#include <sys/types.h>

#include <functional>

namespace vtest {

// A port of 127.0.0.1 the kernel chose as free just now: it is free only
// until another program takes it (use StartOnFreePort or UnusedPort).
int FreePort();

// A port of 127.0.0.1 this process holds while the object lives, bound and
// not listening: a connection to it is refused, and no other program can
// listen on it. Listen() makes it listen, StopListening() refuses again,
// the port still held.
class UnusedPort {
public:
    UnusedPort();
    ~UnusedPort();
    UnusedPort(const UnusedPort&) = delete;
    UnusedPort& operator=(const UnusedPort&) = delete;
    int Port() const { return port_; }
    // The listening socket, which stays the object's (closed on exec: a
    // program is handed it as one of its standard files); -1 when it cannot
    // listen.
    int Listen(int backlog = 64);
    void StopListening();

private:
    int fd_ = -1;
    int port_ = 0;
};

// Whether the process itself holds a socket listening on 127.0.0.1:port.
bool ListensOn(pid_t pid, int port);

// Starts a program that listens on a port of 127.0.0.1 it is given:
// start(port) starts it and gives its process id (-1 when it cannot start).
// Waits (seconds at most) until that process listens there itself. One that
// ends first, as a program does when another took the port before it, is
// started again on another port. The port it listens on, or 0: *pid is then
// the process that did not listen in time (still to be stopped) or -1.
// choose gives each port to try.
int StartOnFreePort(const std::function<pid_t(int port)>& start, pid_t* pid, double seconds = 10,
                    const std::function<int()>& choose = FreePort);

}  // namespace vtest
