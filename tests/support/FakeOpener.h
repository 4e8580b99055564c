// A fake of the desktop's opener for a test's life: a folder put first in
// PATH holds an executable of the opener's name (xdg-open unless told
// otherwise), a small shell script that records the argument vector it was
// started with (and its environment) and then ends with the status the test chose, or stays
// running until the fake goes away. The program starts it as it starts the
// real one, so what it does with the opener's answer is its own real path.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace vtest {

class FakeOpener {
public:
    explicit FakeOpener(const std::string& name = "xdg-open");
    // Restores PATH and lets any run that stays go.
    ~FakeOpener();
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    // How the runs from now on end: with this exit status (0 at first; the
    // desktop's opener ends with 3 when no program can open the address).
    void ExitWith(int status);
    // The runs from now on stay running, as an opener that runs the browser
    // in the foreground does, until the fake goes away.
    void StayRunning();
    // The runs from now on stay running until Release(), then end with this
    // exit status.
    void HoldThenExitWith(int status);
    // Lets one held run go on.
    void Release();

    // Each run's argument vector so far, the opener's name first, in the
    // order they were made. A run that is still writing its record is left
    // out.
    std::vector<std::vector<std::string>> Runs() const;
    // The address (the first argument) each run was given.
    std::vector<std::string> Addresses() const;
    // Waits until at least this many runs are recorded (a spawn that does not
    // wait for the opener records it a moment later); false when they are not
    // there after ten seconds.
    bool WaitForRuns(size_t count) const;
    // The value of an environment variable in the last run's environment;
    // empty when that run had no such variable.
    std::string Variable(const std::string& name) const;
    // Forgets the runs so far.
    void Clear();

private:
    void WriteAnswer(const std::string& answer);

    std::string name_;
    TempDir dir_;
    std::string old_path_;
    bool had_path_ = false;
    int release_fd_ = -1;
};

}  // namespace vtest
