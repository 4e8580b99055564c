// Starting the desktop's opener without a shell, and the clipboard through
// SDL.
#include "Engine/Platform/EngLinks_LNX.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <ctime>
#include <thread>
#include <vector>

#include "Engine/EngDebug.h"
#include "Engine/Platform/EngEnvironment_LNX.h"
#include "Engine/Platform/EngText_LNX.h"

namespace {

// Reaps the child when it ends so that it leaves no zombie behind.
void ReapLater(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

// Starts the program with the session's environment, not the settings the
// game made for its own renderer and sound.
int Spawn(const char* const argv[], pid_t* pid) {
    std::vector<char*> environment = EngEnvironmentForChildren_LNX();
    return posix_spawnp(pid, argv[0], nullptr, nullptr, const_cast<char* const*>(argv), environment.data());
}

int SpawnDetached(const char* const argv[]) {
    pid_t pid = 0;
    int rc = Spawn(argv, &pid);
    if (rc != 0) return rc;
    ReapLater(pid);
    return 0;
}

// How long an opener is given to say that it cannot open the address: 5 s.
const int kOpenerAnswerPolls = 500;
const long kOpenerPollNanoseconds = 10 * 1000 * 1000;

// The opener's answer, waited for on the calling thread.
int AwaitAnswer(pid_t pid) {
    for (int i = 0; i < kOpenerAnswerPolls; i++) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (done < 0) return 0;  // no longer ours to wait for: nothing says it failed
        const struct timespec pause = {0, kOpenerPollNanoseconds};
        nanosleep(&pause, nullptr);
    }
    // Still busy: it took the address. It is reaped when it ends.
    return -1;
}

}  // namespace

int EngLinksSpawn_LNX(const char* const argv[]) {
    if (!argv || !argv[0]) return -1;
    return SpawnDetached(argv);
}

int EngLinksOpen_LNX(const char* const argv[], std::function<void(int)> answered) {
    if (!argv || !argv[0]) return -1;
    pid_t pid = 0;
    const int rc = Spawn(argv, &pid);
    if (rc != 0) return rc;
    std::thread([pid, answered] {
        const int answer = AwaitAnswer(pid);
        if (answered) answered(answer < 0 ? 0 : answer);
        if (answer < 0) {
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }).detach();
    return 0;
}

char EngClipboardSetText_LNX(const char* latin1) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No clipboard before the window system is up");
        return 0;
    }
    if (SDL_SetClipboardText(EngLatin1ToUtf8_LNX(latin1).c_str()) != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Clipboard error: %s", SDL_GetError());
        return 0;
    }
    return 1;
}

char EngClipboardGetText_LNX(std::string* latin1) {
    if (!latin1 || !SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return 0;
    char* utf8 = SDL_GetClipboardText();
    if (!utf8) return 0;
    *latin1 = EngUtf8ToLatin1_LNX(utf8);
    SDL_free(utf8);
    return 1;
}
