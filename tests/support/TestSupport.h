// Helpers shared by every test binary.
#pragma once
#include <string>

namespace vtest {

// Gives the test its own HOME (and clears the XDG folder variables) for its
// lifetime, so nothing touches the real user folders. The folder is removed
// afterwards.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string old_home_;
    bool had_home_ = false;
};

// A fresh empty folder, removed when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// True when an X display is reachable (scripts/test starts one Xvfb).
bool HaveDisplay();
// True when DISPLAY names a display at all.
bool DisplayConfigured();
// True in a continuous-integration run (CI=true), where every service and
// tool the tests use is installed: one that is missing is a failure there.
bool UnderCI();

// Folder of the hand-written test files, and the built Resources folder.
std::string FixturesDir();
std::string ResourcesDir();

// Whole-file helpers for checking what the code wrote.
std::string ReadFile(const std::string& path);
bool WriteFile(const std::string& path, const std::string& bytes);

}  // namespace vtest

// Skips a test whose service, tool or feature (a program of the tests'
// packages, a PostgreSQL cluster, an X display, what the renderer can do) is
// not available on a developer's machine. Under CI, where scripts/setup
// installs every package and scripts/test starts the display and the cluster
// on Mesa's software renderer, its absence fails the test instead of letting
// the run pass without it.
#define VTEST_REQUIRE_SERVICE(available, what)                                  \
    do {                                                                        \
        if (!(available)) {                                                     \
            if (vtest::UnderCI()) FAIL() << what << " (required under CI)";     \
            GTEST_SKIP() << what;                                               \
        }                                                                       \
    } while (0)

// A test that needs an X display: none configured skips it (fails under
// CI); one configured that cannot be reached is a failure.
#define VTEST_REQUIRE_DISPLAY()                                              \
    do {                                                                     \
        VTEST_REQUIRE_SERVICE(vtest::DisplayConfigured(), "no X display");   \
        if (!vtest::HaveDisplay()) FAIL() << "X display set but unreachable"; \
    } while (0)
