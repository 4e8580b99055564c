// The Linux half of the program object: the main-thread test.
#include <sys/syscall.h>
#include <unistd.h>

#include "Engine/EngProgram.h"

char EngMainIsThisTheMainThread() { return static_cast<pid_t>(syscall(SYS_gettid)) == getpid(); }
