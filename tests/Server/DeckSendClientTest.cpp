// Sending a deck end to end: the game's package through pure-ftpd's
// upload-only account and the real server's permission, announcement and
// intake; the server's refusals as the player is shown them. Needs root and
// pure-ftpd.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DeckEditor/DeckSend.h"
#include "Online/CurlInterface.h"
#include "Online/OnlineTestSupport.h"
#include "PureFtpd.h"
#include "RunningServer.h"

namespace {

// Two tests run DeckSendTheDeck against a RunningServer in this process and judge the
// DeckSendReport it hands back. The DeckSendInput names no address or account, so each case steers
// the client by making an onlinetest::Settings object before the call. The first test uses one FTP
// server for three sends: one that succeeds, one announced to a server reading another folder, and
// one with a wrong password. The second has no FTP server, as the refusal is expected before one
// is needed. CurlInterface_InitCurl must come before the sends.
const char kPassword[] = "DeckPw88";

// Gathers the progress texts of a send. The list is a function-local static, so it outlives a
// single send and has to be cleared before one whose steps are counted.
struct Step {
    static std::vector<std::string>& All()
    {
        static std::vector<std::string> all;
        return all;
    }
    static void Record(const char* text, void*) { All().push_back(text); }
};

TEST(DeckSendClient, APackageUploadedAnnouncedAndKept)
{
    VTEST_REQUIRE_SERVICE(PureFtpd::Available(), "needs root and pure-ftpd");
    ASSERT_TRUE(CurlInterface_InitCurl());
    PureFtpd ftp(kPassword);
    ASSERT_TRUE(ftp.Start());
    // Declared before the servers, so it outlives them: locals are destroyed in reverse order, and
    // the deck store lies in this folder.
    vtest::TempDir dir;
    ServerConfig config = TestConfig();
    config.ftp_incoming = ftp.incoming;
    config.deck_store = dir.File("decks");
    RunningServer server(config);
    onlinetest::Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.port)},
                                   {"DeckUploadAddress", "ftp://127.0.0.1:" + std::to_string(ftp.port) + "/"},
                                   {"DeckUploadUser", std::string("kestrel")},
                                   {"DeckUploadPassword", std::string(kPassword)}});

    DeckSendInput in;
    in.author = "Aoife";
    in.country = "Ireland";
    in.deck_name = "Harbour";
    in.deck = m_default_deck_settings;
    in.deck.queens_type = 1;
    in.gen = m_default_gen_settings;
    // 8 signature bytes and 20000 filler bytes: 20008 bytes that start as a PNG does but hold no
    // picture.
    vtest::WriteFile(dir.File("Queens.png"), "\x89PNG\r\n\x1a\n" + std::string(20000, 'q'));
    in.element_files[6] = dir.File("Queens.png");
    in.player_name = "Jo Ann";
    in.player_id = 77;
    in.today = {2026, 12, 14};  // the server's day

    Step::All().clear();
    DeckSendReport r = DeckSendTheDeck(in, &Step::Record, nullptr);
    EXPECT_EQ(1, r.result) << r.text;
    // The kept name is made of the day, the player's name with its space, and the id: 2026-12-14,
    // "Jo Ann" and 77.
    EXPECT_TRUE(std::filesystem::exists(config.deck_store + "/20261214_Jo Ann_77.deck"));
    // Stops the test on a short list, as size() - 2 below is unsigned and would wrap round. The
    // steps between are not compared.
    ASSERT_GE(Step::All().size(), 4u);
    EXPECT_EQ("Connecting...", Step::All().front());
    EXPECT_EQ("Sending: 100% complete", Step::All()[Step::All().size() - 2]);
    EXPECT_EQ("Finalising transfer...", Step::All().back());

    // A package that never reaches the folder the server reads: its " X".
    ServerConfig elsewhere = config;
    // The upload still goes to the same FTP folder and can succeed, so the failure shows up at the
    // announcement, and the server's own words come back in the brackets.
    elsewhere.ftp_incoming = dir.File("nothing-here");
    RunningServer other(elsewhere);
    onlinetest::Settings to_other({{"ServerAddress", "http://127.0.0.1:" + std::to_string(other.port)},
                                   {"DeckUploadAddress", "ftp://127.0.0.1:" + std::to_string(ftp.port) + "/"},
                                   {"DeckUploadUser", std::string("kestrel")},
                                   {"DeckUploadPassword", std::string(kPassword)}});
    // A new id gives this package another name than the one already sent.
    in.player_id = 78;
    r = DeckSendTheDeck(in, nullptr, nullptr);
    EXPECT_EQ(-1, r.result);
    EXPECT_EQ("Problem completing transfer [No deck arrived.]", r.text);

    // A wrong password: nothing sent, and said so.
    onlinetest::Settings wrong({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.port)},
                                {"DeckUploadAddress", "ftp://127.0.0.1:" + std::to_string(ftp.port) + "/"},
                                {"DeckUploadUser", std::string("kestrel")},
                                {"DeckUploadPassword", std::string("nope")}});
    // These settings differ from the first, working ones in the password alone, so the failure
    // comes from the FTP log-in.
    r = DeckSendTheDeck(in, nullptr, nullptr);
    EXPECT_EQ(-1, r.result);
    EXPECT_EQ("No data was sent.", r.text);
    CurlInterface_ExitCurl();
}

TEST(DeckSendClient, ARefusalShowsTheServersText)
{
    ASSERT_TRUE(CurlInterface_InitCurl());
    RunningServer server(TestConfig());  // no deck folders: decks are not collected
    // No upload address is given: the server's refusal has to end the send before any transfer.
    onlinetest::Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.port)}});
    DeckSendInput in;
    in.deck = m_default_deck_settings;
    in.gen = m_default_gen_settings;
    in.player_name = "Bo";
    in.player_id = 1;
    in.today = {2026, 12, 14};
    DeckSendReport r = DeckSendTheDeck(in, nullptr, nullptr);
    EXPECT_EQ(-1, r.result);
    EXPECT_EQ("Error Sending Deck", r.title);
    EXPECT_EQ("Decks are not being collected now.", r.text);
    CurlInterface_ExitCurl();
}

}  // namespace
