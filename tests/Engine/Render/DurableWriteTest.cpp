// A file that replaces another reaches the disk in order: its data is synced
// under the temporary name, then renamed, then the folder holding the new
// name is synced, so a power cut leaves the old file or the new one.
//
// This binary's own fsync and rename stand in front of the C library's and
// note each call with the path it reached, then pass it on.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "Engine/EngFile.h"
#include "Engine/Render/EngJpeg.h"
#include "Engine/Render/EngJson.h"
#include "TestSupport.h"

namespace {

// Guards the g_calls pointer and the list behind it, since fsync and rename may be called from
// whichever thread does the writing.
std::mutex g_mutex;
// Null outside a test; calls are then passed on without being recorded.
std::vector<std::string>* g_calls = nullptr;

void Note(const std::string& call) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_calls) g_calls->push_back(call);
}

// On Linux the links in /proc/self/fd name the file behind each descriptor. readlink adds no
// terminator, so the string is built from the returned length; a failed lookup gives "?".
std::string PathOf(int fd) {
    char link[64], target[4096];
    snprintf(link, sizeof(link), "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof(target) - 1);
    return n > 0 ? std::string(target, (size_t)n) : "?";
}

}  // namespace

// C linkage gives this function the library's symbol name, so calls in the program bind here.
// RTLD_NEXT then finds the next definition, the real one, and the static keeps it after the first
// lookup.
extern "C" int fsync(int fd) {
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    // Noted before the call, so the list follows the order in which calls were made, even if one
    // fails.
    Note("fsync " + PathOf(fd));
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
    static auto real = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    Note(std::string("rename ") + from);
    return real(from, to);
}

namespace {

class DurableWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_calls = &calls_;
    }
    void TearDown() override {
        std::lock_guard<std::mutex> lock(g_mutex);
        // calls_ dies with the fixture, so the pointer must be cleared first or a later fsync
        // would write into a dead vector.
        g_calls = nullptr;
    }
    std::vector<std::string> Calls() {
        std::lock_guard<std::mutex> lock(g_mutex);
        std::vector<std::string> out;
        // Swapping empties the record as it is read, so each call returns only what happened since
        // the previous one.
        out.swap(calls_);
        return out;
    }

    vtest::TempDir dir_;
    std::vector<std::string> calls_;
};

TEST_F(DurableWriteTest, EachWriterSyncsTheDataThenRenamesThenSyncsTheFolder) {
    char realdir[4096];
    // The links under /proc give resolved paths. Without realpath, a temporary folder reached
    // through a symbolic link would never match.
    ASSERT_NE(nullptr, realpath(dir_.Path().c_str(), realdir));
    const std::string folder = realdir, source = dir_.File("source.bin");
    ASSERT_TRUE(vtest::WriteFile(source, "old bytes"));
    unsigned char rgb[4 * 4 * 3] = {};
    struct Case {
        const char* what;
        const char* name;
        bool (*write)(const std::string& path, const std::string& source, unsigned char* rgb);
    } cases[] = {
        {"a file written by handle", "handle.dat",
         [](const std::string& path, const std::string&, unsigned char*) {
             EngFile f;
             return f.OpenForWriting(path.c_str(), 0) && f.Write("abc", 3) && f.Close();
         }},
        {"a buffer written at once", "buffer.dat",
         [](const std::string& path, const std::string&, unsigned char*) {
             return EngFileOpenWriteAndClose(path.c_str(), 0, "abc", 3) != 0;
         }},
        {"a settings object", "settings.json",
         [](const std::string& path, const std::string&, unsigned char*) {
             json::Object o;
             o["a"] = 1;
             return EngJsonWriteObjectToFile(o, path.c_str()) != 0;
         }},
        {"a copied file", "copy.bin",
         [](const std::string& path, const std::string& from, unsigned char*) {
             return EngFileCopyFile(from.c_str(), path.c_str(), 0) != 0;
         }},
        {"a picture", "picture.jpg",
         [](const std::string& path, const std::string&, unsigned char* pixels) {
             return EngJpegWriteFileFromBuffer(path.c_str(), 90, 0, 4, 4, pixels) != 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder + "/" + c.name;
        // The target must exist beforehand, as the case of interest is a replacement.
        ASSERT_TRUE(vtest::WriteFile(path, "the file it replaces"));
        // Discards whatever the preparation recorded.
        Calls();
        ASSERT_TRUE(c.write(path, source, rgb));
        // For copy.bin this expects a sync of copy.bin.tmp, its rename, then a sync of the folder.
        // The lists are compared whole, so an extra or swapped call fails too.
        const std::vector<std::string> want = {"fsync " + path + ".tmp", "rename " + path + ".tmp", "fsync " + folder};
        EXPECT_EQ(want, Calls());
    }
}

}  // namespace
