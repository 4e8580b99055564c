// The bounds on a server's open connections: in all (its open files) and
// from each client address. A connection counts against its address while
// its client holds it: a new one over the address's bound first lets go of
// the address's connections whose client has gone (reset, or hung up with
// every answer it asked for made), which their event loops close only on
// their next turn. One still over a bound is refused (the server answers it
// 503 at once), and the refusals are told in one log line a second. Safe
// from any thread.
#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class ServerConnectionBounds {
public:
    // A connection's place in the counts, held from Enter to Leave.
    class Place {
    public:
        // Every request read on the connection has its answer made: a
        // client that hangs up now has had all it asked for.
        std::atomic<bool> answered{true};

    private:
        friend class ServerConnectionBounds;
        int fd = -1;
        std::string address;
        bool counted = false;  // against its address
        bool open = false;     // in all
    };

    // exempt: an address with no bound of its own (the proxy's, whose
    // clients all come through it); write takes each log line.
    ServerConnectionBounds(int per_address, int in_all, std::string exempt,
                           std::function<void(const std::string& text)> write);

    // A new connection from the address on the socket fd: true when it is
    // to be served, holding its place until Leave; false when it is over a
    // bound (the refusal is counted).
    bool Enter(Place* place, const std::string& address, int fd, double now);
    // Gives up the connection's place; called before its socket closes.
    void Leave(Place* place);
    // Writes the line of the refusals once their second is over; called
    // often (now in seconds).
    void Flush(double now);

private:
    // Lets go of each place whose client has gone.
    static void ForgetGone(std::vector<Place*>* counted);
    std::string RefusalsLine() const;

    const int per_address_, in_all_;
    const std::string exempt_;
    std::function<void(const std::string&)> write_;
    std::mutex mutex_;
    std::map<std::string, std::vector<Place*>> addresses_;  // the places counted against each
    int open_ = 0;
    // The refusals since the first one not yet told: over an address's
    // bound (by address), and over the bound in all.
    double since_ = 0;
    long over_address_ = 0, over_all_ = 0;
    std::map<std::string, long> over_by_address_;
};
