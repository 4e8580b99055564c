// The running copy's lock over flock(2).
#include "Engine/Platform/EngRunLock_LNX.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

int held_fd = -1;

}  // namespace

EngRunLockResult EngRunLockTake_LNX(const char* path) {
    if (held_fd >= 0) return ENG_RUN_LOCK_TAKEN;
    if (!path || !*path) return ENG_RUN_LOCK_UNAVAILABLE;
    // Close-on-exec: a program the game starts must not keep the lock.
    int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A read-only folder with the file already there still locks.
    if (fd < 0) fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ENG_RUN_LOCK_UNAVAILABLE;
    int r;
    do {
        r = flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
        const int err = errno;
        close(fd);
        return err == EWOULDBLOCK ? ENG_RUN_LOCK_HELD : ENG_RUN_LOCK_UNAVAILABLE;
    }
    held_fd = fd;
    return ENG_RUN_LOCK_TAKEN;
}
