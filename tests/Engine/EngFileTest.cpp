// Files: the handle's reads and writes, writes through NAME.tmp, failures
// that keep the old file, and moves and copies that never involve a shell.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "Engine/EngFile.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

namespace {

// True for folders as well, unlike EngFileExists, which accepts files alone.
bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Limits the size of files this process may write, so that writes beyond it
// come up short (the kernel reports EFBIG instead of raising SIGXFSZ).
class FileSizeLimit {
public:
    // Lowers the soft limit and leaves the hard one alone, so the destructor may raise it again
    // without special rights. SIGXFSZ is ignored first because its default action ends the
    // process.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        old_handler_ = signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back before the signal handler, so there is no moment when a low limit meets
    // the default action. Tests keep the object in an inner block so that later steps can write
    // freely.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, old_handler_);
    }

private:
    // The settings found at construction, kept for the destructor.
    struct rlimit old_;
    sighandler_t old_handler_;
};

TEST(EngFile, WriteReadRoundTripAndZeroByteCalls) {
    // Captures the log for the test's duration and provides the temporary folder its files live
    // in.
    vtest::LogCapture log;
    std::string path = log.Dir().File("data.bin");
    EngFile out;
    ASSERT_EQ(out.OpenForWriting(path.c_str(), 0), 1);
    EXPECT_EQ(out.Write("abcdef", 6), 1);
    // Writing zero bytes counts as a failure and adds nothing to the file.
    EXPECT_EQ(out.Write("x", 0), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Could not write to file"));
    EXPECT_EQ(out.Close(), 1);
    EXPECT_EQ(vtest::ReadFile(path), "abcdef");

    EngFile in;
    ASSERT_EQ(in.OpenForReading(path.c_str(), 0), 1);
    char buf[8] = {0};
    // The last argument of Read decides whether a failure is logged. The zero-byte read fails both
    // times, but with 0 the message count stays as it was.
    size_t before = vtest::LogCapture::Count();
    EXPECT_EQ(in.Read(buf, 0, 0), 0);
    EXPECT_EQ(vtest::LogCapture::Count(), before);
    EXPECT_EQ(in.Read(buf, 0, 1), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Could not read from file"));
    // Takes four of the six bytes, so the next request for four finds two.
    EXPECT_EQ(in.Read(buf, 4, 1), 1);
    EXPECT_EQ(std::string(buf, 4), "abcd");
    // A short read keeps what was read and fails.
    EXPECT_EQ(in.Read(buf, 4, 1), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Problem reading from file [ read 2 not 4 ]"));
    EXPECT_EQ(std::string(buf, 2), "ef");
    EXPECT_EQ(in.IsAtEnd(), 1);
}

TEST(EngFile, DirectionAndBufferChecks) {
    vtest::LogCapture log;
    std::string path = log.Dir().File("f.txt");
    ASSERT_TRUE(vtest::WriteFile(path, "hello"));
    EngFile f;
    char buf[4];
    // The handle has not been opened yet, which is reported separately from a handle opened in the
    // wrong direction.
    EXPECT_EQ(f.Read(buf, 1, 1), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("File is not open"));
    ASSERT_EQ(f.OpenForReading(path.c_str(), 1), 1);
    EXPECT_EQ(f.Write("x", 1), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("File is not open for writing"));
    EXPECT_EQ(f.Read(nullptr, 1, 1), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Nowhere to read to"));
    // Printf is refused as well, since the handle is open for reading.
    EXPECT_EQ(f.Printf("%d", 1), 0);
}

TEST(EngFile, WritingGoesThroughATemporaryFileUntilClose) {
    vtest::LogCapture log;
    std::string path = log.Dir().File("save.dat");
    ASSERT_TRUE(vtest::WriteFile(path, "old"));
    {
        EngFile f;
        ASSERT_EQ(f.OpenForWriting(path.c_str(), 0), 1);
        EXPECT_EQ(f.Printf("new %s", "data"), 1);
        // While the handle is open the new text goes to the .tmp file, so a reader of the real
        // name still sees the old contents.
        EXPECT_EQ(vtest::ReadFile(path), "old");
        EXPECT_TRUE(Exists(path + ".tmp"));
    }  // the destructor closes and commits
    EXPECT_EQ(vtest::ReadFile(path), "new data");
    EXPECT_FALSE(Exists(path + ".tmp"));
}

// A short write fails in text and binary mode alike, and the file being
// replaced keeps its old contents.
TEST(EngFile, ShortWriteFailsAndKeepsTheOldFile) {
    for (char text : {0, 1}) {
        SCOPED_TRACE(text ? "text" : "binary");
        // A new capture for each mode, so a message from the first round can't satisfy the check
        // in the second.
        vtest::LogCapture log;
        std::string path = log.Dir().File("big.dat");
        ASSERT_TRUE(vtest::WriteFile(path, "previous"));
        std::string data(100000, 'z');
        {
            // Declared before the handle, so it is destroyed after it and the limit still holds
            // while the file closes. 1000 bytes are allowed against the 100000 to be written.
            FileSizeLimit limit(1000);
            EngFile f;
            ASSERT_EQ(f.OpenForWriting(path.c_str(), text), 1);
            EXPECT_EQ(f.Write(data.data(), (EngUInt32)data.size()), 0);
            // Close reports the earlier failure too and, instead of replacing the target, leaves
            // it alone and removes the .tmp file.
            EXPECT_EQ(f.Close(), 0);
        }
        // Either message will do, as the shortfall may show up as a partial count or as a failed
        // write.
        EXPECT_TRUE(vtest::LogCapture::Contains("Only wrote ") ||
                    vtest::LogCapture::Contains("Could not write to file"));
        EXPECT_EQ(vtest::ReadFile(path), "previous");
        EXPECT_FALSE(Exists(path + ".tmp"));
    }
}

TEST(EngFile, WholeFileWriteThatFailsReportsFailureAndKeepsTheOldFile) {
    vtest::LogCapture log;
    std::string path = log.Dir().File("whole.dat");
    ASSERT_TRUE(vtest::WriteFile(path, "keep me"));
    std::string data(50000, 'q');
    {
        FileSizeLimit limit(100);
        EXPECT_EQ(EngFileOpenWriteAndClose(path.c_str(), 0, data.data(), (EngUInt32)data.size()), 0);
        // Buffered bytes that fail only when flushed at the end fail too.
        EXPECT_EQ(EngFileOpenWriteAndClose(path.c_str(), 0, data.data(), 500), 0);
    }
    EXPECT_TRUE(vtest::LogCapture::Contains("Could not write to file <" + path + ">"));
    EXPECT_EQ(vtest::ReadFile(path), "keep me");
    // An empty write is refused, so this call can't be used to empty a file.
    EXPECT_EQ(EngFileOpenWriteAndClose(path.c_str(), 0, "", 0), 0);
    EXPECT_EQ(vtest::ReadFile(path), "keep me");
    EXPECT_EQ(EngFileOpenWriteAndClose(path.c_str(), 0, "fresh", 5), 1);
    EXPECT_EQ(vtest::ReadFile(path), "fresh");
}

TEST(EngFile, OpeningAnOpenHandleClosesTheFirstFile) {
    vtest::LogCapture log;
    std::string a = log.Dir().File("a"), b = log.Dir().File("b");
    ASSERT_TRUE(vtest::WriteFile(a, "AAAA"));
    ASSERT_TRUE(vtest::WriteFile(b, "BB"));
    EngFile f;
    ASSERT_EQ(f.OpenForReading(a.c_str(), 0), 1);
    ASSERT_EQ(f.OpenForReading(b.c_str(), 0), 1);
    EXPECT_TRUE(vtest::LogCapture::Contains("File was already opened [" + b + "]"));
    // Two bytes is the size of b; the first file would give 4.
    EXPECT_EQ(f.GetSize(), 2u);
}

TEST(EngFile, OpenFailures) {
    vtest::LogCapture log;
    std::string missing = log.Dir().File("missing");
    EngFile f;
    // Comes first because it must log nothing, which is checked against a count of 0. The calls
    // after it do log.
    EXPECT_EQ(f.OpenForReadingIfExists(missing.c_str(), 0), 0);
    EXPECT_EQ(vtest::LogCapture::Count(), 0u);
    EXPECT_EQ(f.OpenForReading(missing.c_str(), 0), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Could not open file <" + missing + ">"));
    EXPECT_EQ(f.OpenForReading("", 0), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("No filename specified"));
    // The folder is missing, so neither opening nor creating can succeed; the two calls differ in
    // their message.
    std::string in_missing_dir = log.Dir().File("nodir/x");
    EXPECT_EQ(f.OpenForWriting(in_missing_dir.c_str(), 0), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Could not open or create file <" + in_missing_dir + ">"));
    EXPECT_EQ(f.CreateForWriting(in_missing_dir.c_str(), 0), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Could not create file <" + in_missing_dir + ">"));
    EXPECT_EQ(f.IsOpen(), 0);
}

TEST(EngFile, PositionsAndSize) {
    vtest::LogCapture log;
    std::string path = log.Dir().File("p.bin");
    ASSERT_TRUE(vtest::WriteFile(path, "0123456789"));
    EngFile f;
    ASSERT_EQ(f.OpenForReading(path.c_str(), 0), 1);
    char c;
    ASSERT_EQ(f.Read(&c, 1, 1), 1);
    // Asking for the size must not move the position, so it is read between the move to 4 and the
    // check for 4.
    ASSERT_EQ(f.MoveToPosition(4), 1);
    EXPECT_EQ(f.GetSize(), 10u);
    EXPECT_EQ(f.GetPosition(), 4u);
    ASSERT_EQ(f.Read(&c, 1, 1), 1);
    EXPECT_EQ(c, '4');
    // The offset is passed unsigned but works as a signed one. After reading '4' the position is
    // 5, and 5 - 3 = 2, where '2' stands.
    ASSERT_EQ(f.MoveToPositionFromCurrentPosition((EngUInt32)-3), 1);
    ASSERT_EQ(f.Read(&c, 1, 1), 1);
    EXPECT_EQ(c, '2');
    ASSERT_EQ(f.MoveToEnd(), 1);
    EXPECT_EQ(f.GetPosition(), 10u);
    ASSERT_EQ(f.Rewind(), 1);
    // ReadLine keeps one byte for the terminator, so a buffer of 5 gets the four characters "0123"
    // even though the line goes on.
    char line[5];
    EXPECT_EQ(f.ReadLine(line, sizeof(line)), 1);
    EXPECT_STREQ(line, "0123");
    f.Close();
    EXPECT_EQ(f.GetSize(), 0u);
    EXPECT_TRUE(vtest::LogCapture::Contains("File is not opened"));
}

TEST(EngFile, AppendingAddsToTheEnd) {
    vtest::LogCapture log;
    std::string path = log.Dir().File("log.txt");
    ASSERT_TRUE(vtest::WriteFile(path, "one\n"));
    EngFile f;
    ASSERT_EQ(f.OpenForAppending(path.c_str(), 1), 1);
    EXPECT_EQ(f.Printf("%s\n", "two"), 1);
    // Closing comes before the check so that buffered text has reached the file.
    EXPECT_EQ(f.Close(), 1);
    EXPECT_EQ(vtest::ReadFile(path), "one\ntwo\n");
}

TEST(EngFileByName, ExistsSizeAndWholeFileRead) {
    vtest::LogCapture log;
    std::string path = log.Dir().File("ten");
    ASSERT_TRUE(vtest::WriteFile(path, "0123456789"));
    EXPECT_EQ(EngFileExists(path.c_str()), 1);
    EXPECT_EQ(EngFileExists(log.Dir().Path().c_str()), 0);  // a folder is no file
    EXPECT_EQ(EngFileExists(log.Dir().File("none").c_str()), 0);
    EXPECT_EQ(EngFileExists(""), 0);
    EXPECT_EQ(EngFileGetFileSize(path.c_str(), 0), 10u);
    // The lower bound shows that a real time in seconds comes back and not 0 or a small error
    // value.
    EXPECT_GT(EngFileGetLastModifiedTime(path.c_str()), 1000000000u);

    char buf[10];
    // The size asked for must equal the file's: 9 against 10 is refused before anything is read,
    // and the filling proves that the buffer was left alone.
    memset(buf, '#', sizeof(buf));
    EXPECT_EQ(EngFileOpenReadAndClose(path.c_str(), 0, buf, 9), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Invalid file size in <" + path + ">"));
    EXPECT_EQ(std::string(buf, 10), std::string(10, '#'));
    EXPECT_EQ(EngFileOpenReadAndClose(path.c_str(), 0, buf, 10), 1);
    EXPECT_EQ(std::string(buf, 10), "0123456789");
    // For a missing file this variant fails without a message, so the log count must not change.
    size_t before = vtest::LogCapture::Count();
    EXPECT_EQ(EngFileOpenReadAndCloseIfExists(log.Dir().File("none").c_str(), 0, buf, 10), 0);
    EXPECT_EQ(vtest::LogCapture::Count(), before);
}

TEST(EngFileByName, DeleteAndDirectories) {
    vtest::LogCapture log;
    std::string file = log.Dir().File("f"), dir = log.Dir().File("d");
    ASSERT_TRUE(vtest::WriteFile(file, "x"));
    // The second argument asks for a message on failure: deleting the missing file is silent with
    // 0 and logged with 1.
    EXPECT_EQ(EngFileDelete(file.c_str(), 1), 1);
    EXPECT_EQ(EngFileDelete(file.c_str(), 0), 0);
    EXPECT_FALSE(vtest::LogCapture::Contains("Deletion failed."));
    EXPECT_EQ(EngFileDelete(file.c_str(), 1), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Deletion failed."));

    EXPECT_EQ(EngFileCreateDirectory(dir.c_str()), 1);
    EXPECT_EQ(EngFileDirectoryExists(dir.c_str()), 1);
    EXPECT_EQ(EngFileCreateDirectory(dir.c_str()), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Failed to create directory <" + dir + ">"));
    // A folder that still holds something is not deleted. It goes once the file inside has been
    // unlinked.
    ASSERT_TRUE(vtest::WriteFile(dir + "/inside", "x"));
    EXPECT_EQ(EngFileDeleteDirectory(dir.c_str()), 0);
    ASSERT_EQ(unlink((dir + "/inside").c_str()), 0);
    EXPECT_EQ(EngFileDeleteDirectory(dir.c_str()), 1);
    EXPECT_EQ(EngFileDirectoryExists(dir.c_str()), 0);
}

TEST(EngFileByName, MoveAndCopyPreconditions) {
    vtest::LogCapture log;
    std::string a = log.Dir().File("a"), b = log.Dir().File("b"), none = log.Dir().File("none");
    ASSERT_TRUE(vtest::WriteFile(a, "AAA"));
    ASSERT_TRUE(vtest::WriteFile(b, "BBB"));

    // An existing target is refused, unlike with the system's rename(), which would replace it.
    // Both files must come through unchanged.
    EXPECT_EQ(EngFileMoveFile(a.c_str(), b.c_str()), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("File <" + b + "> exists"));
    EXPECT_EQ(vtest::ReadFile(a), "AAA");
    EXPECT_EQ(vtest::ReadFile(b), "BBB");
    EXPECT_EQ(EngFileMoveFile(none.c_str(), log.Dir().File("c").c_str()), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("File <" + none + "> does not exist"));
    EXPECT_EQ(EngFileMoveFile(nullptr, b.c_str()), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Invalid parameters"));

    EXPECT_EQ(EngFileCopyFile(a.c_str(), a.c_str(), 0), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Files are the same <" + a + ">"));
    // The last argument 1 refuses an existing target, while 0 lets the copy replace it.
    EXPECT_EQ(EngFileCopyFile(a.c_str(), b.c_str(), 1), 0);
    EXPECT_EQ(vtest::ReadFile(b), "BBB");
    EXPECT_EQ(EngFileCopyFile(a.c_str(), b.c_str(), 0), 1);
    EXPECT_EQ(vtest::ReadFile(b), "AAA");
    EXPECT_EQ(vtest::ReadFile(a), "AAA");
    // The finished copy must not leave its temporary file behind.
    EXPECT_FALSE(Exists(b + ".tmp"));

    std::string c = log.Dir().File("c");
    EXPECT_EQ(EngFileMoveFile(a.c_str(), c.c_str()), 1);
    EXPECT_FALSE(Exists(a));
    EXPECT_EQ(vtest::ReadFile(c), "AAA");
}

// A copy that fails part-way leaves the old target as it was.
TEST(EngFileByName, FailedCopyKeepsTheTarget) {
    vtest::LogCapture log;
    std::string from = log.Dir().File("big"), to = log.Dir().File("target");
    // Both files are written before the limit applies, since it would cut these writes short too.
    ASSERT_TRUE(vtest::WriteFile(from, std::string(100000, 'b')));
    ASSERT_TRUE(vtest::WriteFile(to, "precious"));
    {
        FileSizeLimit limit(1000);
        EXPECT_EQ(EngFileCopyFile(from.c_str(), to.c_str(), 0), 0);
    }
    EXPECT_EQ(vtest::ReadFile(to), "precious");
    EXPECT_FALSE(Exists(to + ".tmp"));
}

// Names holding quotes, $(...), backquotes, semicolons and blanks are only
// names: moving, copying and renaming them runs nothing.
TEST(EngFileByName, ShellCharactersInNamesRunNothing) {
    vtest::LogCapture log;
    char old_cwd[4096];
    ASSERT_TRUE(getcwd(old_cwd, sizeof(old_cwd)));
    // The current folder becomes the temporary one, so a "touch pwned" that did get run would
    // leave its file where the checks at the end look.
    ASSERT_EQ(chdir(log.Dir().Path().c_str()), 0);
    const char* names[] = {
        "with \"quotes\" in it", "$(touch pwned)", "`touch pwned`", "x; touch pwned", "a b\\c $HOME 'd'",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The names contain no slash, so each is a single path component under the temporary
        // folder, and the suffixes keep the three paths apart.
        std::string src = log.Dir().File(name), moved = src + " moved", copy = src + " copy";
        // The file's contents are its own name, so the copy can be matched to its source.
        ASSERT_TRUE(vtest::WriteFile(src, name));
        EXPECT_EQ(EngFileMoveFile(src.c_str(), moved.c_str()), 1);
        EXPECT_EQ(EngFileCopyFile(moved.c_str(), copy.c_str(), 1), 1);
        EXPECT_EQ(vtest::ReadFile(copy), name);
        std::string dir = log.Dir().File(std::string("dir ") + name);
        ASSERT_EQ(EngFileCreateDirectory(dir.c_str()), 1);
        EXPECT_EQ(EngFileRenameDirectory(dir.c_str(), (dir + "2").c_str()), 1);
        EXPECT_EQ(EngFileDirectoryExists((dir + "2").c_str()), 1);
    }
    // Looks by full path and by relative name. The relative check works only while the current
    // folder is still the temporary one, so both come before the change back.
    EXPECT_FALSE(Exists(log.Dir().File("pwned")));
    EXPECT_FALSE(Exists("pwned"));
    ASSERT_EQ(chdir(old_cwd), 0);
}

TEST(EngFileByName, RenameDirectoryPreconditions) {
    vtest::LogCapture log;
    std::string a = log.Dir().File("a"), b = log.Dir().File("b");
    ASSERT_EQ(EngFileCreateDirectory(a.c_str()), 1);
    ASSERT_EQ(EngFileCreateDirectory(b.c_str()), 1);
    // The target folder is empty, a case in which the system's rename() would replace it; here its
    // mere existence is enough to refuse.
    EXPECT_EQ(EngFileRenameDirectory(a.c_str(), b.c_str()), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("File <" + b + "> exists"));
    std::string none = log.Dir().File("none");
    EXPECT_EQ(EngFileRenameDirectory(none.c_str(), log.Dir().File("c").c_str()), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("File <" + none + "> does not exist"));
}

}  // namespace
