/*
 * Stands in for the C library's connect() and getaddrinfo(), deciding on each call whether to
 * refuse it or pass it to the real function. With no guard armed, loopback targets go through and
 * others are refused with a line on stderr. With one armed, loopback is refused too, and each
 * refusal goes to the shared list that Attempts() copies. The list and the armed count belong to
 * the whole process, so calls from any thread are covered.
 */
#include "NetworkGuard.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// A count instead of a flag, so guards may overlap: refusal ends when the last one is destroyed.
std::atomic<int> armed{0};
std::mutex attempts_mutex;
std::vector<std::string> attempts;

void Record(const std::string& what)
{
    std::lock_guard<std::mutex> lock(attempts_mutex);
    attempts.push_back(what);
}

std::string Describe(const sockaddr* address)
{
    char text[INET6_ADDRSTRLEN] = "";
    int port = 0;
    if (address->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(address);
        inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text));
        port = ntohs(in->sin_port);
    } else {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
        inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof(text));
        port = ntohs(in6->sin6_port);
    }
    return std::string("connect ") + text + ":" + std::to_string(port);
}

bool IsLoopback(const sockaddr* address)
{
    if (address->sa_family == AF_INET)
        return (ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) >> 24) == 127;
    return IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
}

bool IsLoopbackName(const char* node)
{
    // A lookup without a host name asks for local addresses, so it passes as loopback. Other names
    // are judged by their text alone, without resolving them.
    if (!node || !strcmp(node, "localhost")) return true;
    in_addr v4;
    in6_addr v6;
    if (inet_pton(AF_INET, node, &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    return inet_pton(AF_INET6, node, &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

void TellRefused(const std::string& what)
{
    fprintf(stderr, "NetworkGuard: refused %s (tests reach only loopback)\n", what.c_str());
}

template <class F>
F Next(const char* name)
{
    // RTLD_NEXT searches the libraries loaded after this binary; a plain lookup by name could find
    // the replacement itself and recurse.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int connect(int fd, const sockaddr* address, socklen_t length)
{
    static const auto real = Next<int (*)(int, const sockaddr*, socklen_t)>("connect");
    // Other families, such as Unix domain sockets, skip both checks even while a guard is armed.
    if (address && (address->sa_family == AF_INET || address->sa_family == AF_INET6)) {
        if (armed.load()) {
            Record(Describe(address));
            // Set after the recording, whose own calls could change errno.
            errno = ENETUNREACH;
            return -1;
        }
        if (!IsLoopback(address)) {
            TellRefused(Describe(address));
            errno = ENETUNREACH;
            return -1;
        }
    }
    return real(fd, address, length);
}

extern "C" __attribute__((visibility("default"))) int getaddrinfo(const char* node, const char* service,
                                                                  const addrinfo* hints, addrinfo** result)
{
    static const auto real =
        Next<int (*)(const char*, const char*, const addrinfo*, addrinfo**)>("getaddrinfo");
    if (armed.load()) {
        Record(std::string("lookup ") + (node ? node : "(none)"));
        return EAI_FAIL;
    }
    if (!IsLoopbackName(node)) {
        // node is not null here, since IsLoopbackName() accepts null.
        TellRefused(std::string("lookup ") + node);
        return EAI_FAIL;
    }
    return real(node, service, hints, result);
}

namespace vtest {

NetworkGuard::NetworkGuard()
{
    std::lock_guard<std::mutex> lock(attempts_mutex);
    // A new guard starts with an empty list, which also drops what an older guard still alive had
    // recorded.
    attempts.clear();
    armed++;
}

NetworkGuard::~NetworkGuard() { armed--; }

std::vector<std::string> NetworkGuard::Attempts() const
{
    std::lock_guard<std::mutex> lock(attempts_mutex);
    return attempts;
}

}  // namespace vtest
