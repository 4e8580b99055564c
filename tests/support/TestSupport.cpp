/*
 * Gives tests folders of their own, answers questions about the environment they run in, and reads
 * and writes whole files. TempHome and TempDir both take their folder from MakeTempFolder and
 * remove it when they die. HOME belongs to the whole process, so TempHome objects that overlap
 * must end in reverse order.
 */
#include "TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include <X11/Xlib.h>

namespace vtest {

namespace {

std::string MakeTempFolder(const char* stem) {
    std::string templ = (std::filesystem::temp_directory_path() / stem).string() + "XXXXXX";
    // mkdtemp replaces the six X's in place, so the string itself then holds the new folder's
    // name.
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    return templ;
}

const char* const kXdgVars[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"};

}  // namespace

TempHome::TempHome() : path_(MakeTempFolder("vellamy-home-")) {
    if (const char* h = std::getenv("HOME")) {
        old_home_ = h;
        had_home_ = true;
    }
    setenv("HOME", path_.c_str(), 1);
    // Where set, these take precedence over the folders below HOME and would lead past the
    // temporary one.
    for (const char* v : kXdgVars) unsetenv(v);
}

TempHome::~TempHome() {
    // The flag tells a HOME that was unset from one that was empty.
    if (had_home_)
        setenv("HOME", old_home_.c_str(), 1);
    else
        unsetenv("HOME");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TempDir::TempDir() : path_(MakeTempFolder("vellamy-test-")) {}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

bool HaveDisplay() {
    // -1 until first asked, then 0 or 1 for the rest of the process.
    static int have = -1;
    if (have < 0) {
        const char* d = std::getenv("DISPLAY");
        have = 0;
        if (d && *d) {
            // A loaded X server can refuse a connection for a moment: try for a
            // few seconds before the display counts as unreachable.
            for (int tries = 0; tries < 50 && have == 0; tries++) {
                if (Display* dpy = XOpenDisplay(nullptr)) {
                    XCloseDisplay(dpy);
                    have = 1;
                } else {
                    // 50 tries with 0.1 seconds after each failure: about 5 seconds of sleep at
                    // most.
                    usleep(100000);
                }
            }
        }
    }
    return have == 1;
}

bool DisplayConfigured() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

bool UnderCI() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

std::string FixturesDir() { return VELLAMY_FIXTURES_DIR; }
std::string ResourcesDir() { return VELLAMY_RESOURCES_DIR; }

// A file that cannot be opened gives "", the same as an empty one.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

}  // namespace vtest
