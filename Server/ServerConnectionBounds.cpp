/*
 * Counts open connections in total and per client address, and refuses new ones over either bound.
 * Enter admits a connection and files its place under its address, or tallies a refusal; Leave
 * undoes what Enter did, and Flush turns the tallies into one log line and clears them. All three
 * take the same mutex, which also covers the helpers they call. A place dropped from its address's
 * list stays in the total until Leave, because its socket is still open.
 */
#include "Server/ServerConnectionBounds.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

// The addresses named in a refusals line, those refused most first.
const size_t kNamedAddresses = 3;

// Whether a socket whose client has shut its side holds nothing unread: a
// request sent before the client shut its side is still to be answered.
bool NothingUnread(int fd)
{
    char byte;
    // MSG_PEEK leaves the byte in the queue for the connection's normal reading. A result of 0 is
    // the end of the stream; EAGAIN or EINTR settles nothing, so the connection keeps its place.
    ssize_t n = recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

}  // namespace

ServerConnectionBounds::ServerConnectionBounds(int per_address, int in_all, std::string exempt,
                                               std::function<void(const std::string& text)> write)
    : per_address_(per_address), in_all_(in_all), exempt_(std::move(exempt)), write_(std::move(write))
{
}

bool ServerConnectionBounds::Enter(Place* place, const std::string& address, int fd, double now)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const bool bounded = address != exempt_;
    std::vector<Place*>& counted = addresses_[address];
    // The sockets are polled only when the address is at its bound, so other admissions cost no
    // system call here.
    if (bounded && int(counted.size()) >= per_address_) ForgetGone(&counted);
    const bool over_address = bounded && int(counted.size()) >= per_address_;
    if (open_ >= in_all_ || over_address) {
        if (over_address_ == 0 && over_all_ == 0) since_ = now;
        if (over_address) {
            ++over_address_;
            ++over_by_address_[address];
        } else {
            ++over_all_;
        }
        // The lookup above creates an empty list for a new address; without this erase, refused
        // addresses would pile up in the map.
        if (counted.empty()) addresses_.erase(address);
        return false;
    }
    place->fd = fd;
    place->address = address;
    place->open = true;
    ++open_;
    place->counted = bounded;
    if (bounded)
        counted.push_back(place);
    else if (counted.empty())
        addresses_.erase(address);
    return true;
}

void ServerConnectionBounds::Leave(Place* place)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A place that was refused, or has already left, is not open, so the total cannot be lowered
    // twice for it.
    if (!place->open) return;
    place->open = false;
    --open_;
    if (!place->counted) return;
    place->counted = false;
    auto found = addresses_.find(place->address);
    if (found == addresses_.end()) return;
    std::vector<Place*>& counted = found->second;
    counted.erase(std::remove(counted.begin(), counted.end(), place), counted.end());
    if (counted.empty()) addresses_.erase(found);
}

// Every counted place's socket is open: its connection leaves before it
// closes it, and this runs under the same lock.
void ServerConnectionBounds::ForgetGone(std::vector<Place*>* counted)
{
    std::vector<pollfd> sockets;
    for (const Place* p : *counted) sockets.push_back({p->fd, POLLRDHUP, 0});
    // A zero timeout never waits, which matters as the lock is held. With no events, or on
    // failure, the list stays whole.
    if (poll(sockets.data(), sockets.size(), 0) <= 0) return;
    // The places kept are moved down over the dropped ones in order; clearing counted tells a
    // later Leave to skip the list.
    size_t kept = 0;
    for (size_t i = 0; i < sockets.size(); ++i) {
        Place* p = (*counted)[i];
        const short seen = sockets[i].revents;
        // Reset (or ended both ways), or hung up with nothing left to answer.
        const bool gone = (seen & (POLLHUP | POLLERR)) ||
                          ((seen & POLLRDHUP) && p->answered && NothingUnread(p->fd));
        if (gone)
            p->counted = false;
        else
            (*counted)[kept++] = p;
    }
    counted->resize(kept);
}

void ServerConnectionBounds::Flush(double now)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // With a first refusal at 10.2, the line is written by the first call at 11.2 or later.
    if ((over_address_ == 0 && over_all_ == 0) || now < since_ + 1) return;
    write_(RefusalsLine());
    over_address_ = over_all_ = 0;
    over_by_address_.clear();
}

std::string ServerConnectionBounds::RefusalsLine() const
{
    std::string line;
    if (over_address_ > 0) {
        std::vector<std::pair<long, std::string>> most;
        // Counts are negated so that an ascending sort puts the largest first: 5 and 9 become -9,
        // -5. Ties fall in address order.
        for (const auto& a : over_by_address_) most.push_back({-a.second, a.first});
        std::sort(most.begin(), most.end());
        std::string named;
        for (size_t i = 0; i < most.size() && i < kNamedAddresses; ++i)
            named += (i ? ", " : "") + most[i].second + ": " + std::to_string(-most[i].first);
        if (most.size() > kNamedAddresses) named += ", ...";
        line = std::to_string(over_address_) + " connections over the bound of " + std::to_string(per_address_) +
               " an address were answered 503 in a second (" + named + ")";
    }
    if (over_all_ > 0)
        line += (line.empty() ? "" : "; ") + std::to_string(over_all_) + " connections over the bound of " +
                std::to_string(in_all_) + " in all were answered 503 in a second";
    return line;
}
