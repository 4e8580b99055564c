/*
 * Prepares the process through its descriptors and signals: the soft open-file limit is lifted,
 * descriptor 2 is swapped for the log file, and the store is opened in a loop that sleeps inside a
 * signal wait. The saved descriptor started_stderr links the log functions: ServerOpenLogFile sets
 * it once, and ServerLogStartFailure reads it to decide whether a second copy of the line is
 * needed. ServerStoreOpenWaiting reports its final failure that way, but logs its retries only
 * once.
 */
#include "Server/ServerProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "Server/ServerHttp.h"

namespace {

// The standard error the process was started with, once a log file has
// taken its place; -1 before.
int started_stderr = -1;

// Compares device and inode, so one file opened twice or under two paths still matches; a failed
// fstat counts as different.
bool SameFile(int a, int b)
{
    struct stat sa, sb;
    return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string Limit(rlim_t n) { return n == RLIM_INFINITY ? std::string("unlimited") : std::to_string(n); }

// The most a process may open (the kernel's bound of a hard limit that
// says unlimited).
rlim_t MostOpenFiles()
{
    std::ifstream in("/proc/sys/fs/nr_open");
    unsigned long long n = 0;
    return in >> n && n > 0 ? rlim_t(n) : rlim_t(1 << 20);
}

}  // namespace

std::string ServerRaiseOpenFiles()
{
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return std::string("open files: limit unknown: ") + strerror(errno);
    const rlim_t before = files.rlim_cur;
    files.rlim_cur = files.rlim_max == RLIM_INFINITY ? MostOpenFiles() : files.rlim_max;
    if (files.rlim_cur <= before) return "open files: limit " + Limit(before) + " (the hard limit " + Limit(files.rlim_max) + ")";
    if (setrlimit(RLIMIT_NOFILE, &files) != 0)
        return "open files: limit " + Limit(before) + ", not raised to " + Limit(files.rlim_cur) + ": " + strerror(errno);
    return "open files: limit raised from " + Limit(before) + " to " + Limit(files.rlim_cur) + " (the hard limit " +
           Limit(files.rlim_max) + ")";
}

bool ServerOpenLogFile(const std::string& path, std::string* error)
{
    int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0640);
    // Must run before dup2 replaces descriptor 2. The minimum of 3 keeps the copy off the standard
    // descriptors, and a reopen skips this because started_stderr is already set.
    if (fd >= 0 && started_stderr < 0) started_stderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) {
        // The reason is built before close, which could change errno.
        if (error) *error = "cannot open the log file " + path + ": " + strerror(errno);
        if (fd >= 0) close(fd);
        return false;
    }
    close(fd);
    return true;
}

void ServerLogStartFailure(const std::string& text)
{
    ServerLog(text);
    // Started with its standard error on the log file itself (2>>FILE), the
    // line is there already.
    if (started_stderr < 0 || SameFile(started_stderr, STDERR_FILENO)) return;
    const std::string line = ServerLogLine(text) + "\n";
    if (write(started_stderr, line.data(), line.size()) < 0) {
        // Nowhere left to say it: the log has it.
    }
}

std::unique_ptr<ServerStore> ServerStoreOpenWaiting(const std::string& database, const sigset_t& stop, bool* stopped)
{
    *stopped = false;
    const bool waits = database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0;
    // The waits run 1, 2, 4, 8, 16, then 30 s, since 32 is capped.
    for (int wait = 1;; wait = std::min(wait * 2, 30)) {
        std::string error;
        std::unique_ptr<ServerStore> store = ServerStoreOpen(database, &error);
        if (store || !waits) {
            if (!store) ServerLogStartFailure("vellamy-server: database: " + error);
            return store;
        }
        ServerLog("vellamy-server: database: " + error + " (trying again in " + std::to_string(wait) + " s)");
        timespec timeout{wait, 0};
        // This is both the sleep and the stop check: a signal number above 0 ends the loop, while
        // -1, on timeout or interruption, leads to the next try.
        if (sigtimedwait(&stop, nullptr, &timeout) > 0) {
            *stopped = true;
            return nullptr;
        }
    }
}
