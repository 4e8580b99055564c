#include "FakeOpener.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace vtest {

// The script appends "argc\0arg1\0...argN\0" to the record, then ends with
// the status in the answer file, or with "stay" there blocks reading the
// release pipe, whose only writer is this object, until it is closed; with
// "hold N" it blocks until a line is written there, then ends with N.
FakeOpener::FakeOpener(const std::string& name) : name_(name) {
    const std::string& dir = dir_.Path();
    WriteAnswer("0");
    if (mkfifo(dir_.File("release").c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
    // Read and write, so opening never blocks; not inherited by what the
    // program starts, so the runs that stay see its end when it is closed.
    release_fd_ = open(dir_.File("release").c_str(), O_RDWR | O_CLOEXEC);
    if (release_fd_ < 0) throw std::runtime_error("cannot open the release pipe");
    const std::string script = "#!/bin/sh\n"
                               "env > '" + dir + "/environment'\n"
                               "printf '%s\\0' \"$#\" \"$@\" >> '" + dir + "/record'\n"
                               "read -r answer < '" + dir + "/answer'\n"
                               "if [ \"$answer\" = stay ]; then read -r held < '" + dir + "/release'; exit 0; fi\n"
                               "case \"$answer\" in hold*) read -r held < '" + dir + "/release'; exit \"${answer#hold }\";; esac\n"
                               "exit \"$answer\"\n";
    const std::string program = dir_.File(name_);
    if (!WriteFile(dir_.File("record"), "") || !WriteFile(program, script) || chmod(program.c_str(), 0700) != 0)
        throw std::runtime_error("cannot write the fake opener");
    if (const char* path = std::getenv("PATH")) {
        old_path_ = path;
        had_path_ = true;
    }
    const std::string path = had_path_ && !old_path_.empty() ? dir + ":" + old_path_ : dir;
    setenv("PATH", path.c_str(), 1);
}

FakeOpener::~FakeOpener() {
    if (had_path_)
        setenv("PATH", old_path_.c_str(), 1);
    else
        unsetenv("PATH");
    if (release_fd_ >= 0) close(release_fd_);
}

void FakeOpener::WriteAnswer(const std::string& answer) {
    // A new file put in place whole: a run reading the answer never sees it
    // half written.
    const std::string next = dir_.File("answer.next");
    if (!WriteFile(next, answer + "\n") || rename(next.c_str(), dir_.File("answer").c_str()) != 0)
        throw std::runtime_error("cannot write the fake opener's answer");
}

void FakeOpener::ExitWith(int status) { WriteAnswer(std::to_string(status)); }

void FakeOpener::StayRunning() { WriteAnswer("stay"); }

void FakeOpener::HoldThenExitWith(int status) { WriteAnswer("hold " + std::to_string(status)); }

void FakeOpener::Release() {
    if (write(release_fd_, "\n", 1) != 1) throw std::runtime_error("cannot release the fake opener's run");
}

std::vector<std::vector<std::string>> FakeOpener::Runs() const {
    const std::string record = ReadFile(dir_.File("record"));
    std::vector<std::vector<std::string>> runs;
    size_t at = 0;
    // The next field ended by a NUL; false when the record stops first.
    auto field = [&](std::string* out) {
        const size_t end = record.find('\0', at);
        if (end == std::string::npos) return false;
        *out = record.substr(at, end - at);
        at = end + 1;
        return true;
    };
    std::string count;
    while (field(&count)) {
        std::vector<std::string> run = {name_};
        std::string arg;
        for (int i = 0; i < std::atoi(count.c_str()); i++) {
            if (!field(&arg)) return runs;
            run.push_back(arg);
        }
        runs.push_back(run);
    }
    return runs;
}

std::vector<std::string> FakeOpener::Addresses() const {
    std::vector<std::string> addresses;
    for (const std::vector<std::string>& run : Runs()) addresses.push_back(run.size() > 1 ? run[1] : "");
    return addresses;
}

bool FakeOpener::WaitForRuns(size_t count) const {
    for (int i = 0; i < 2000; i++) {
        if (Runs().size() >= count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return Runs().size() >= count;
}

std::string FakeOpener::Variable(const std::string& name) const {
    const std::string environment = "\n" + ReadFile(dir_.File("environment"));
    const size_t at = environment.find("\n" + name + "=");
    if (at == std::string::npos) return "";
    const size_t start = at + name.size() + 2;
    return environment.substr(start, environment.find('\n', start) - start);
}

void FakeOpener::Clear() {
    if (!WriteFile(dir_.File("record"), "")) throw std::runtime_error("cannot clear the fake opener's record");
}

}  // namespace vtest
