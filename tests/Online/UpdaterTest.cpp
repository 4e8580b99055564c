// The version check and download: the weekly boundary, the server's reply
// grammar, and downloads that complete, fail their check sum or are
// cancelled, against servers on 127.0.0.1.
#include <gtest/gtest.h>

#include <tomcrypt.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/EngFolders.h"
#include "FakeOpener.h"
#include "LogCapture.h"
#include "LoopbackHttp.h"
#include "OnlineTestSupport.h"
#include "Online/CurlInterface.h"
#include "Online/Updater.h"

namespace {

using onlinetest::Home;
using onlinetest::Messages;
using onlinetest::Settings;
namespace fs = std::filesystem;

TEST(UpdaterWeekly, ACheckIsDueAWeekAfterTheLastOne)
{
    struct Case {
        EngMiscDate last, today;
        char due;
    } cases[] = {
        {{2026, 12, 8}, {2026, 12, 14}, 0},
        {{2026, 12, 7}, {2026, 12, 14}, 1},
        {{2026, 12, 29}, {2027, 1, 4}, 0},
        {{2026, 12, 28}, {2027, 1, 4}, 1},
        {{0, 0, 0}, {2026, 12, 14}, 1},
        {{2026, 12, 20}, {2026, 12, 14}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.due, UpdaterIsCheckDue(c.last, c.today)) << int(c.last.day);

    // Switched off in tests (and by the setting): no check, the date stays.
    EngMiscDate never = {0, 0, 0};
    EXPECT_EQ(0, UpdaterDoWeeklyVersionCheck(&never, UPDATER_PROGRAM_VELLAMY, 6.02f, 1));
    EXPECT_EQ(0u, never.year);
}

TEST(UpdaterNames, DownloadsAreSavedUnderASafeName)
{
    struct Case {
        const char* link;
        const char* name;
    } cases[] = {
        {"http://h/linux/Vellamy-6.03.tar.xz", "Vellamy-6.03.tar.xz"},
        {"http://h/a/../.bashrc", "bashrc"},
        {"http://h/x/Game%20v2 (1).zip", "Game20v21.zip"},
        {"http://h/x/$(rm -rf ~)", "rm-rf"},
        {"http://h/x/", ""},
    };
    for (const Case& c : cases) {
        char out[256];
        UpdaterSafeFileName(c.link, out, sizeof(out));
        EXPECT_STREQ(c.name, out) << c.link;
    }
}

std::string Sha256Hex(const std::string& bytes)
{
    hash_state md;
    unsigned char digest[32];
    sha256_init(&md);
    sha256_process(&md, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    sha256_done(&md, digest);
    char hex[65];
    for (int i = 0; i < 32; i++) snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    return hex;
}

class UpdaterOnline : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CurlInterface_InitCurl());
    }
    void TearDown() override
    {
        CurlInterface_ExitCurl();
    }
    // Reads the check from a server that answers the reply.
    char Check(const std::string& reply)
    {
        LoopbackHttp server(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, reply));
        Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.Port())}});
        EXPECT_EQ(1, UpdaterSetupUrl(UPDATER_PROGRAM_VELLAMY, 6.02f, 1));
        char r = UpdaterReadURL(UpdaterGetRequest(), 0);
        request = server.LastRequestLine();
        return r;
    }
    std::string Desktop() { return home_path + "/Desktop"; }
    // The openers started so far, each as its command line.
    std::vector<std::string> Spawned()
    {
        std::vector<std::string> lines;
        for (const std::vector<std::string>& run : opener.Runs()) {
            std::string line;
            for (const std::string& arg : run) line += (line.empty() ? "" : " ") + arg;
            lines.push_back(line);
        }
        return lines;
    }
    Home home;
    std::string home_path = std::getenv("HOME");
    vtest::LogCapture log;
    Messages messages;
    vtest::FakeOpener opener;
    std::string request;
};

TEST_F(UpdaterOnline, TheReplyGivesTheTextTheLinkAndItsSum)
{
    const std::string sum(64, 'a');
    ASSERT_EQ(1, Check("Vellamy 6.03 is available. Your version (6.020) is out of date.\n#DL:<http://127.0.0.1/d/Game.dmg>"
                       "#SHA256:<" + sum + ">"));
    EXPECT_EQ("GET /cgi-bin/common/updater/CheckVersionV2.cgi?platform=Linux&program=Vellamy&program_type=Full&"
              "version=6.020 HTTP/1.1",
              request);
    EXPECT_STREQ("Vellamy 6.03 is available. Your version (6.020) is out of date.\n", UpdaterGetReply());
    EXPECT_STREQ("http://127.0.0.1/d/Game.dmg", UpdaterGetLink());
    EXPECT_EQ(sum, UpdaterGetSha256());

    ASSERT_EQ(1, Check("You have the latest version of Vellamy (6.020).\n"));
    EXPECT_STREQ("", UpdaterGetLink());
    EXPECT_EQ(0, Check(" X \n"));
    EXPECT_TRUE(log.Contains("Got result < X"));
    ASSERT_EQ(1, Check("is out of date. #DL:<http://127.0.0.1/" + std::string(300, 'x') + ">"));
    EXPECT_STREQ("", UpdaterGetLink());

    // A link without a file name is refused before anything is fetched.
    ASSERT_EQ(1, Check("is out of date.\n#DL:<nolinkname>"));
    EXPECT_EQ(0, UpdaterStartDownload(nullptr));
    EXPECT_TRUE(messages.Contains("Internal Error 3."));
}

TEST_F(UpdaterOnline, DownloadsAreKeptOnlyWhenTheirSumMatches)
{
    const std::string file(70000, 'v');
    LoopbackHttp files(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, file));
    const std::string link = files.Url("/linux/downloads/Vellamy-6.03.tar.xz");
    const std::string part = PrefFolderGetMainFolderWithFileAppended("Download.part");

    // A wrong sum: nothing is kept anywhere.
    ASSERT_EQ(1, Check("is out of date.\n#DL:<" + link + ">#SHA256:<" + Sha256Hex("other") + ">"));
    EXPECT_EQ(0, UpdaterDoDownload());
    EXPECT_FALSE(fs::exists(part));
    EXPECT_FALSE(fs::exists(Desktop() + "/Vellamy-6.03.tar.xz"));
    EXPECT_TRUE(Spawned().empty());

    // No sum at all: refused before the transfer.
    ASSERT_EQ(1, Check("is out of date.\n#DL:<" + link + ">"));
    EXPECT_EQ(0, UpdaterDoDownload());
    EXPECT_EQ(1, files.Requests());

    // The right sum: on the Desktop, shown in the file manager, never run.
    ASSERT_EQ(1, Check("is out of date.\n#DL:<" + link + ">#SHA256:<" + Sha256Hex(file) + ">"));
    ASSERT_EQ(1, UpdaterStartDownload(nullptr));
    EXPECT_EQ(file, vtest::ReadFile(Desktop() + "/Vellamy-6.03.tar.xz"));
    EXPECT_FALSE(fs::exists(part));
    // The file manager is started without waiting for it: its record comes a
    // moment later.
    ASSERT_TRUE(opener.WaitForRuns(1));
    ASSERT_EQ(1u, Spawned().size());
    EXPECT_EQ("xdg-open " + Desktop(), Spawned()[0]);
    EXPECT_TRUE(messages.Contains("Download Complete|The file \"Vellamy-6.03.tar.xz\" has been placed on your Desktop"));

    // The name taken already: the download goes to a fresh "Latest_" copy.
    vtest::WriteFile(Desktop() + "/Latest_Vellamy-6.03.tar.xz", "old");
    ASSERT_EQ(1, UpdaterDoDownload());
    EXPECT_EQ(file, vtest::ReadFile(Desktop() + "/Latest_Vellamy-6.03.tar.xz"));
    ASSERT_TRUE(opener.WaitForRuns(2));
    EXPECT_EQ((std::vector<std::string>(2, "xdg-open " + Desktop())), Spawned());
}

// Another of the maker's programs, downloaded from the Other Games page (its
// check asks for the other edition, version 0): the program that arrives is
// named by its own name, not as a lite edition.
TEST_F(UpdaterOnline, AnotherProgramsDownloadIsNamedAsTheProgram)
{
    const std::string file(5000, 'r');
    LoopbackHttp files(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, file));
    const std::string link = files.Url("/linux/downloads/Rookery-2.10.tar.xz");
    LoopbackHttp server(LoopbackHttp::ANSWER,
                        LoopbackHttp::Response(200, "Rookery 2.10 is available. Your version (0.00) is out of date.\n"
                                                    "#DL:<" + link + ">#SHA256:<" + Sha256Hex(file) + ">"));
    Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.Port())}});
    ASSERT_EQ(1, UpdaterSetupUrl(6, 0.0f, 0));
    ASSERT_EQ(1, UpdaterReadURL(UpdaterGetRequest(), 0));
    ASSERT_EQ(1, UpdaterStartDownload(UpdaterGetLink()));
    EXPECT_EQ(file, vtest::ReadFile(Desktop() + "/Rookery-2.10.tar.xz"));
    EXPECT_TRUE(messages.Contains("Download Complete|The program \"Rookery\" is now on your Desktop as \"Rookery-2.10.tar.xz\"."));
    EXPECT_TRUE(opener.WaitForRuns(1));
}

TEST_F(UpdaterOnline, ADownloadCutOffMidwayLeavesNoPartFile)
{
    const std::string file(400000, 'c');
    // The server promises the whole file, sends a quarter and hangs up.
    const std::string reply = LoopbackHttp::Response(200, file).substr(0, 100000);
    LoopbackHttp files(LoopbackHttp::ANSWER, reply);
    ASSERT_EQ(1, Check("is out of date.\n#DL:<" + files.Url("/d/Big.zip") + ">#SHA256:<" + Sha256Hex(file) + ">"));
    EXPECT_EQ(0, UpdaterDoDownload());
    EXPECT_FALSE(fs::exists(PrefFolderGetMainFolderWithFileAppended("Download.part")));
    EXPECT_FALSE(fs::exists(Desktop() + "/Big.zip"));
}

}  // namespace
