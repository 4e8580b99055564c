// The HTTP client layer against servers on 127.0.0.1: the blocking reader,
// the reply owner, the worker-thread reader, the libcurl download object and
// the URL coding.
#include <dlfcn.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Engine/EngFile.h"
#include "Engine/EngProgram.h"
#include "LogCapture.h"
#include "LoopbackHttp.h"
#include "LoopbackPort.h"
#include "Online/CurlInterface.h"
#include "Online/EngInternet.h"
#include "TestSupport.h"

namespace {

// Each test runs between a curl set-up and its tear-down. A test may also shut curl down itself,
// in which case TearDown does so a second time.
class HttpClient : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CurlInterface_InitCurl()); }
    void TearDown() override { CurlInterface_ExitCurl(); }
    vtest::LogCapture log;
};

struct SyncRead {
    char result;
    std::string data;
    EngUInt32 size;
    std::string error;
};

// Runs one blocking read and gathers all it wrote, so that a test can compare the parts by value.
SyncRead Read(const std::string& url, EngUInt32 max, int timeout = 5, const char* prefix = nullptr)
{
    // One byte more than the reader is told of, and zeroed, so the text is terminated even if the
    // reader fills max bytes.
    std::unique_ptr<char[]> dst(new char[max + 1]());
    char error[ENG_INTERNET_ERROR_SIZE] = "";
    // A value no reply here has, so a size of 0 in a result proves that the reader wrote it.
    EngUInt32 size = 12345;
    char r = EngInternetConnectAndReadURL(url.c_str(), dst.get(), max, &size, error, prefix, timeout, 0);
    return {r, std::string(dst.get()), size, error};
}

TEST_F(HttpClient, BlockingReaderDeliversRepliesWithinTheBuffer)
{
    LoopbackHttp full(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, "Y \nline\n*"));
    SyncRead r = Read(full.Url("/cgi-bin/x.cgi?gv=3&pr=L"), 64);
    EXPECT_EQ(1, r.result);
    EXPECT_EQ("Y \nline\n*", r.data);
    EXPECT_EQ(9u, r.size);
    EXPECT_EQ("GET /cgi-bin/x.cgi?gv=3&pr=L HTTP/1.1", full.LastRequestLine());

    // A longer reply is cut to max - 1 bytes and still complete.
    LoopbackHttp longer(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, std::string(5000, 'a')));
    r = Read(longer.Url("/"), 100);
    EXPECT_EQ(1, r.result);
    EXPECT_EQ(std::string(99, 'a'), r.data);
    EXPECT_EQ(99u, r.size);

    // A reply in pieces is appended, not replaced.
    const std::string pieces[] = {"first ", "second ", "third"};
    LoopbackHttp chunked(LoopbackHttp::ANSWER, LoopbackHttp::ChunkedResponse(pieces, 3));
    r = Read(chunked.Url("/"), 100);
    EXPECT_EQ(1, r.result);
    EXPECT_EQ("first second third", r.data);

    LoopbackHttp empty(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, ""));
    r = Read(empty.Url("/"), 100);
    // An empty body is a completed read, not a failure.
    EXPECT_EQ(1, r.result);
    EXPECT_EQ(0u, r.size);
}

TEST_F(HttpClient, BlockingReaderFailures)
{
    // An empty address is refused with 0, and without a prefix the error text stands alone. With
    // one, as below, the text becomes "prefix - error".
    SyncRead r = Read("", 10);
    EXPECT_EQ(0, r.result);
    EXPECT_EQ("Parameters Error", r.error);

    vtest::UnusedPort closed;
    r = Read("http://127.0.0.1:" + std::to_string(closed.Port()) + "/", 100, 5, "Scores");
    EXPECT_EQ(0, r.result);
    EXPECT_EQ("Scores - Internal Error EIM:04", r.error);

    // An error status is a failed read, not a reply.
    LoopbackHttp missing(LoopbackHttp::ANSWER, LoopbackHttp::Response(404, "not here"));
    r = Read(missing.Url("/"), 100);
    // The result is -1 here, where the refused connection and the empty address give 0. The body
    // of the error page is not handed over.
    EXPECT_EQ(-1, r.result);
    EXPECT_EQ("Download Problem", r.error);
    EXPECT_EQ("", r.data);
}

TEST_F(HttpClient, SilentServerEndsInTheTimeOut)
{
    LoopbackHttp silent(LoopbackHttp::SILENT, "");
    // The server accepts the connection and then says nothing, so only the one-second limit can
    // end this read.
    SyncRead r = Read(silent.Url("/"), 100, 1);
    EXPECT_EQ(0, r.result);
    EXPECT_EQ("Timeout occured", r.error);
    EXPECT_TRUE(log.Contains("Timeout after 1 seconds"));
}

TEST_F(HttpClient, ReplyOwnerJoinsQueryAndSkipsLeadingNewlines)
{
    // All leading newlines go, a trailing one stays, and a reply of nothing but a newline becomes
    // an empty string rather than null.
    struct Case {
        const char* body;
        const char* shown;
    } cases[] = {{"\n\nY", "Y"}, {"\nY", "Y"}, {"\n", ""}, {"Y\n", "Y\n"}};
    for (const Case& c : cases) {
        LoopbackHttp server(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, c.body));
        EngInternet net{};
        // The address and the query are passed apart, and the client puts the question mark
        // between them, as the request line shows.
        ASSERT_EQ(1, net.ConnectAndReadURL(server.Url("/v.cgi").c_str(), "a=1&b=2", 256, 1, 5, 0));
        EXPECT_EQ("GET /v.cgi?a=1&b=2 HTTP/1.1", server.LastRequestLine());
        ASSERT_NE(nullptr, net.GetData());
        EXPECT_STREQ(c.shown, net.GetData()) << "reply " << c.body;
        net.Exit();
        EXPECT_EQ(nullptr, net.reply);
    }
    LoopbackHttp empty(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, ""));
    EngInternet net{};
    ASSERT_EQ(1, net.ConnectAndReadURL(empty.Url("/").c_str(), nullptr, 256, 0, 5, 0));
    // A body of no bytes gives null data although the call returned 1, so a caller must test the
    // pointer as well as the result.
    EXPECT_EQ(nullptr, net.GetData());
    EXPECT_TRUE(log.Contains("No Data"));
    net.Exit();

    LoopbackHttp missing(LoopbackHttp::ANSWER, LoopbackHttp::Response(500, "x"));
    // The same object reads again after Exit. A failed call leaves both the reply and the error
    // text null.
    EXPECT_EQ(0, net.ConnectAndReadURL(missing.Url("/").c_str(), nullptr, 256, 0, 5, 0));
    EXPECT_EQ(nullptr, net.reply);
    EXPECT_EQ(nullptr, net.error_text);
}

// Has no limit of its own: it relies on the time-out given to StartReading to move the status on
// from READING.
EngInternetThreadReadResult PollUntilDone(EngInternetThread* t)
{
    EngInternetThreadReadResult s;
    while ((s = t->GetReadingStatus(0.01)) == ENG_INTERNET_READ_READING) {
    }
    return s;
}

TEST_F(HttpClient, WorkerThreadReadsInTheBackground)
{
    LoopbackHttp server(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, std::string(300, 'z')));
    EngMainUpdateCurrentTime();
    EngInternetThread t("Scores", 0);
    EngUInt32 size = 99;
    // Asking before a read was started gives null and a log entry, not a wait.
    EXPECT_EQ(nullptr, t.GetDataReadFreeWhenDone(&size));
    EXPECT_TRUE(log.Contains("Not reading data"));
    // 300 bytes are offered and 101 allowed: 100 arrive, as one place is kept for the closing
    // zero.
    ASSERT_EQ(1, t.StartReading(server.Url("/list").c_str(), 101, 5, nullptr));
    EXPECT_EQ(ENG_INTERNET_READ_DONE, PollUntilDone(&t));
    char* data = t.GetDataReadFreeWhenDone(&size);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(100u, size);
    EXPECT_EQ(std::string(100, 'z'), data);
    // The buffer now belongs to the caller and has to be released with free, not delete.
    free(data);

    // The same object reads again; a failed read reports an error.
    LoopbackHttp missing(LoopbackHttp::ANSWER, LoopbackHttp::Response(404, ""));
    ASSERT_EQ(1, t.StartReading(missing.Url("/").c_str(), 100, 5, nullptr));
    EXPECT_EQ(ENG_INTERNET_READ_ERROR, PollUntilDone(&t));
    EXPECT_EQ(nullptr, t.GetDataReadFreeWhenDone(&size));
    EXPECT_TRUE(log.Contains("Reading did not complete ok"));
    // An empty address is refused at the start, so there is nothing to poll for.
    EXPECT_EQ(0, t.StartReading("", 100, 5, nullptr));
}

TEST_F(HttpClient, WorkerThreadTimesOutAndCancels)
{
    LoopbackHttp silent(LoopbackHttp::SILENT, "");
    EngMainUpdateCurrentTime();
    EngInternetThread t("Scores", 0);
    ASSERT_EQ(1, t.StartReading(silent.Url("/").c_str(), 100, 1, nullptr));
    EngUInt32 size = 5;
    // Asking too early gives null and sets the size from 5 to 0, but does not end the read: the
    // poll below still sees it through to its time-out.
    EXPECT_EQ(nullptr, t.GetDataReadFreeWhenDone(&size));
    EXPECT_EQ(0u, size);
    EXPECT_TRUE(log.Contains("Reading has not finished"));
    EXPECT_EQ(ENG_INTERNET_READ_TIMEOUT, PollUntilDone(&t));

    EngMainUpdateCurrentTime();
    // The limit of 30 is far longer than the test should take, so the status seen next comes from
    // the cancel and not from a time-out.
    ASSERT_EQ(1, t.StartReading(silent.Url("/").c_str(), 100, 30, nullptr));
    t.CancelReading();
    EXPECT_EQ(ENG_INTERNET_READ_CANCELLED, t.GetReadingStatus(0));
}

// RTLD_NOLOAD gives a handle only if the library is already in the process, so asking does not
// load it. A handle found adds a reference, which dlclose gives back to leave the state as it was.
bool TransferLibraryOpen()
{
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
    if (lib) dlclose(lib);
    return lib != nullptr;
}

// The transfer library is opened by the first transfer, not by the set-up:
// seen in a process of its own, as an earlier test of this process may have
// opened it. An option of each kind reaches it.
TEST_F(HttpClient, CurlDownloadKeepsCapacityLessOne)
{
    // This style starts the test program afresh for the child. A plain fork would inherit a
    // library that an earlier test had opened.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code is a sum of bits, so 12 means that the transfer failed and the library was not
    // open after it. The inner block ends before _exit because _exit runs no destructors, and the
    // server's thread has to be joined first.
    EXPECT_EXIT(
        {
            int code = 0;
            {
                if (TransferLibraryOpen()) code |= 1;
                LoopbackHttp server(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, "q"));
                CurlInterface ci("Test", 0);
                if (ci.DownloadFromUrl(server.Url("/").c_str(), "x=1", 10, 0, 5, nullptr) != 1) code |= 4;
                if (!TransferLibraryOpen()) code |= 8;
            }
            _exit(code);
        },
        ::testing::ExitedWithCode(0), "")
        << "1: open before the first transfer; 4: the transfer failed; 8: not open after it";
    // With a capacity of 10, a body of 9 just fits, 10 is the first length to be cut, and 4000 is
    // far beyond it. All three succeed with 9 bytes.
    for (size_t length : {9u, 10u, 4000u}) {
        LoopbackHttp server(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, std::string(length, 'q')));
        CurlInterface ci("Test", 0);
        ASSERT_EQ(1, ci.DownloadFromUrl(server.Url("/").c_str(), "x=1", 10, 0, 5, nullptr)) << length;
        EXPECT_EQ(9u, ci.GetDownloadedDataSize());
        EXPECT_EQ(std::string(9, 'q'), ci.GetDownloadedData());
        EXPECT_EQ("GET /?x=1 HTTP/1.1", server.LastRequestLine());
    }
    EXPECT_TRUE(TransferLibraryOpen());
    // The options take a long, a 64-bit offset and a pointer. curl_easy_setopt is variadic, so
    // each value must have exactly the type its option expects, hence 5L and the cast. An unknown
    // option has to return curl's own error.
    CURL* curl = CurlInterface_CallCurlEasyInit();
    ASSERT_NE(nullptr, curl);
    EXPECT_EQ(CURLE_OK, curl_easy_setopt(curl, CURLOPT_TIMEOUT, 5L));
    EXPECT_EQ(CURLE_OK, curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, (curl_off_t)1 << 40));
    EXPECT_EQ(CURLE_OK, curl_easy_setopt(curl, CURLOPT_URL, "http://127.0.0.1:1/"));
    EXPECT_EQ(CURLE_UNKNOWN_OPTION, curl_easy_setopt(curl, (CURLoption)9999, 1L));
    curl_easy_cleanup(curl);
}

TEST_F(HttpClient, CurlDownloadFailuresAndReuse)
{
    // Set-ups are not counted: after this second one, the single exit further down is enough to
    // shut curl down.
    EXPECT_EQ(1, CurlInterface_InitCurl());  // a second set-up is harmless
    EXPECT_TRUE(log.Contains("Already setup."));

    LoopbackHttp server(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, "\n\nY 12"));
    CurlInterface ci(nullptr, 0);
    ASSERT_EQ(1, ci.DownloadFromUrl(server.Url("/").c_str(), nullptr, 100, 1, 5, nullptr));
    EXPECT_STREQ("Y 12", ci.GetDownloadedData());
    // Six bytes were sent; the size leaves out the two newlines skipped at the front.
    EXPECT_EQ(4u, ci.GetDownloadedDataSize());

    // A new download first drops the result it holds.
    vtest::UnusedPort nobody;
    std::string closed = "http://127.0.0.1:" + std::to_string(nobody.Port()) + "/";
    // Starts at 1 to show that the call resets it: a refused connection is not reported as a
    // cancel.
    char cancelled = 1;
    EXPECT_EQ(0, ci.DownloadFromUrl(closed.c_str(), nullptr, 100, 0, 5, &cancelled));
    EXPECT_EQ(0, cancelled);
    EXPECT_TRUE(log.Contains("Could not connect."));
    EXPECT_EQ(nullptr, ci.GetDownloadedData());
    EXPECT_EQ(0, ci.DownloadFromUrl("", nullptr, 100, 0, 5, nullptr));

    // The object outlives the set-up, and a download after this point must fail cleanly even
    // though the server is still listening.
    CurlInterface_ExitCurl();
    EXPECT_EQ(0, ci.DownloadFromUrl(server.Url("/").c_str(), nullptr, 100, 0, 5, nullptr));
    EXPECT_TRUE(log.Contains("Curl is not setup."));
    EXPECT_EQ(nullptr, CurlInterface_CallCurlEasyInit());
}

TEST_F(HttpClient, CurlDownloadToFileLeavesNothingOnFailure)
{
    vtest::TempDir dir;
    std::string file = dir.File("update.bin");
    LoopbackHttp server(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, "package bytes"));
    CurlInterface ci("File", 0);
    ASSERT_EQ(1, ci.DownloadFromUrlToFile(server.Url("/d").c_str(), nullptr, file.c_str(), 5, nullptr));
    EXPECT_EQ("package bytes", vtest::ReadFile(file));

    LoopbackHttp missing(LoopbackHttp::ANSWER, LoopbackHttp::Response(404, "gone"));
    // The same path is used again, so the good file of the first download is there when this one
    // fails. Neither that file nor the body of the error page may remain.
    EXPECT_EQ(0, ci.DownloadFromUrlToFile(missing.Url("/d").c_str(), nullptr, file.c_str(), 5, nullptr));
    EXPECT_FALSE(EngFileExists(file.c_str()));
}

TEST(UrlCoding, EncodeAndDecode)
{
    // Coding works on single bytes, so \xfc becomes %fc, with lower-case hex digits. A space
    // becomes a plus sign, and each row must also survive the way back.
    struct Case {
        const char* plain;
        const char* coded;
    } cases[] = {
        {"a b", "a+b"},
        {"x&y=z", "x%26y%3dz"},
        {"Az09-_.~", "Az09-_.~"},
        {"J\xfcrgen", "J%fcrgen"},
        {"", ""},
    };
    for (const Case& c : cases) {
        char* coded = EngInternetURLEncodeString(c.plain);
        EXPECT_STREQ(c.coded, coded);
        char* back = EngInternetURLDecodeString(coded);
        EXPECT_STREQ(c.plain, back);
        // Both coding calls return memory that the caller has to free.
        free(coded);
        free(back);
    }
    // An escape cut short loses only its percent sign: "a%4" gives "a4". Hex digits are read in
    // either case.
    struct Decode {
        const char* coded;
        const char* plain;
    } decodes[] = {{"100%", "100"}, {"a%4", "a4"}, {"%41%42", "AB"}, {"%4A%4a", "JJ"}};
    for (const Decode& d : decodes) {
        char* plain = EngInternetURLDecodeString(d.coded);
        EXPECT_STREQ(d.plain, plain) << d.coded;
        free(plain);
    }
    // Only the low four bits count: 0x7f has 15 there, which is f.
    EXPECT_EQ('f', EngInternetToHex(0x7f));
    EXPECT_EQ(11, EngInternetFromHex('B'));
}

}  // namespace
