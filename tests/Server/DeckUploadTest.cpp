// A real deck upload: pure-ftpd on 127.0.0.1 with one upload-only virtual
// account, a libcurl FTP upload as the game makes it, then the announcement
// that makes the server check and keep the package. Needs root (pure-ftpd
// changes to the account's user) and the pure-ftpd package.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Online/Codec/ScoresCodec.h"
#include "Online/CurlInterface.h"
#include "Server/ServerHandlers.h"
#include "PureFtpd.h"
#include "TestSupport.h"

namespace {

// Builds a small deck package in memory, uploads it over FTP with libcurl, and then calls the
// server's handler directly, without HTTP, to have it taken in. Ftp makes a fresh curl handle for
// each upload or command and returns curl's result code, which is how the test sees what the
// account allows. The uploads come first because the handler looks in the folder the FTP server
// fills. The file name, the fixed clock and the announcement's parameters have to agree for the
// package to be found.
const char kPassword[] = "UploadPw8";

// A libcurl read callback: it hands over the front of the string and erases what it gave, so the
// string itself keeps the position. For "not a deck" a large enough buffer takes 10 bytes at once;
// a further call returns 0, which libcurl takes as the end of the data.
size_t ReadFromString(char* out, size_t size, size_t count, void* context)
{
    auto* s = static_cast<std::string*>(context);
    size_t n = std::min(size * count, s->size());
    memcpy(out, s->data(), n);
    s->erase(0, n);
    return n;
}

// Uploads bytes under a name, or runs one FTP command when bytes is null.
CURLcode Ftp(int port, const char* password, const std::string& name, const std::string* bytes,
             const char* command = nullptr)
{
    CURL* curl = CurlInterface_CallCurlEasyInit();
    std::string url = "ftp://127.0.0.1:" + std::to_string(port) + "/" + name;
    // A copy, because the read callback eats it: the caller's package stays whole for the next
    // upload. It must live until curl_easy_perform returns.
    std::string left = bytes ? *bytes : "";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_USERNAME, "kestrel");
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password);
    CurlInterface_SetStandardOptions(curl, 10);
    curl_slist* quote = nullptr;
    if (bytes) {
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ReadFromString);
        curl_easy_setopt(curl, CURLOPT_READDATA, &left);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(left.size()));
    } else if (command) {
        // libcurl does not copy this list, so it is freed after the transfer. The command runs
        // before the transfer step, and a refusal by the server makes curl_easy_perform return an
        // error.
        quote = curl_slist_append(nullptr, command);
        curl_easy_setopt(curl, CURLOPT_QUOTE, quote);
        // Without a body no directory listing is fetched, so the result reflects the command.
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    }
    CURLcode rc = curl_easy_perform(curl);
    curl_slist_free_all(quote);
    curl_easy_cleanup(curl);
    return rc;
}

// The unpacked data is a 560-byte zero-filled head followed by 11 parts, each with a 4-byte
// length, low byte first. One part is filled: 11 + 64 = 75 bytes, written as 75, 0, 0, 0. That
// makes 560 + 44 + 75 = 679 bytes before compression.
std::string Package()
{
    std::string d(560, '\0');
    memcpy(&d[0], "Author", 6);
    memcpy(&d[272], "Deck", 4);
    memcpy(&d[304], "\x01\x01\x01\x00", 4);
    std::string png = std::string("png\x89PNG\r\n\x1a\n", 11) + std::string(64, 'p');
    for (int part = 0; part < 11; part++) {
        unsigned n = part == 1 ? static_cast<unsigned>(png.size()) : 0;
        // Two length bytes are written and the upper two stay 0, so a part here must be shorter
        // than 65536 bytes.
        d += std::string{static_cast<char>(n & 255), static_cast<char>(n >> 8), 0, 0};
        if (n) d += png;
    }
    // size goes in as the room available and comes out as the bytes written, hence the resize
    // after the call.
    uLongf size = compressBound(d.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(d.data()), d.size(), 9);
    out.resize(size);
    return out;
}

TEST(DeckUpload, ThroughTheUploadOnlyAccount)
{
    VTEST_REQUIRE_SERVICE(PureFtpd::Available(), "needs root and pure-ftpd");
    ASSERT_TRUE(CurlInterface_InitCurl());
    PureFtpd ftp(kPassword);
    ASSERT_TRUE(ftp.Start());
    const int port = ftp.port;
    const std::string& incoming = ftp.incoming;
    vtest::TempDir dir;

    const std::string name = "20261214_Bo_77.deck";
    std::string package = Package();
    EXPECT_EQ(CURLE_OK, Ftp(port, kPassword, name, &package));
    EXPECT_NE(CURLE_OK, Ftp(port, "wrongpass", "other.deck", &package));
    // The account may add files but not delete them, so the package is still there for the
    // announcement below.
    EXPECT_NE(CURLE_OK, Ftp(port, kPassword, "", nullptr, ("DELE " + name).c_str()));
    std::string garbage = "not a deck";
    EXPECT_EQ(CURLE_OK, Ftp(port, kPassword, name, &garbage));  // kept apart, never over the first
    EXPECT_TRUE(std::filesystem::exists(incoming + "/" + name + ".1"));

    ServerConfig config;
    config.score_key = "UploadTestKey1";
    config.ftp_incoming = incoming;
    config.deck_store = dir.File("decks");
    std::string error;
    std::unique_ptr<ServerStore> store = ServerStoreOpen("sqlite:" + dir.File("s.db"), &error);
    ServerClock clock = ServerSystemClock();
    // Pins the server's day to the 20261214 in the file name, so the test does not depend on the
    // date it is run.
    clock.today = [](int* y, int* m, int* d) { *y = 2026, *m = 12, *d = 14; };
    ServerHandlers handlers(config, store.get(), clock);
    // The announcement carries no file name: the server has to work it out from its day, the name
    // "Bo" and the id 77, giving 20261214_Bo_77.deck.
    ServerParams announce = {{"game", "Vellamy"}, {"v", "430"}, {"p", "L"},
                             {"un", ScoresCodecEncodeSignedBytes("Bo")}, {"uid", "77"}};
    EXPECT_EQ(" Y \n", handlers.SendDeckEmail(announce, "127.0.0.1"));
    EXPECT_TRUE(std::filesystem::exists(config.deck_store + "/" + name));

    CurlInterface_ExitCurl();
}

}  // namespace
