// One running copy per data folder: a lock file held for the life of the
// process. The kernel lets go of the lock when the process ends in any way,
// so a copy that was killed leaves nothing that stops the next one.
#pragma once

enum EngRunLockResult {
    ENG_RUN_LOCK_TAKEN = 1,
    ENG_RUN_LOCK_HELD = 0,        // another running process holds it
    ENG_RUN_LOCK_UNAVAILABLE = -1,  // the file cannot be made or opened
};

// Takes the lock on the file at path (made when missing) and keeps it until
// the process ends. Taking it again in the same process answers TAKEN.
EngRunLockResult EngRunLockTake_LNX(const char* path);
