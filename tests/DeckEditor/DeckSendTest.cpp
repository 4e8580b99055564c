// Sending a deck without the network: the package as the maker's intake
// reads it, and the server's replies as the player is shown them.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <string>

#include "DeckEditor/DeckSend.h"
#include "LogCapture.h"
#include "TestSupport.h"

namespace {

EngUInt32 U32(const std::string& b, size_t at)
{
    EngUInt32 v = 0;
    for (int i = 3; i >= 0; i--) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

class DeckSendPackage : public ::testing::Test {
protected:
    void SetUp() override
    {
        in.author = "Aoife Byrne";
        in.country = "Ireland";
        in.deck_name = "Harbour";
        in.deck = m_default_deck_settings;
        in.gen = m_default_gen_settings;
        in.player_name = "Bo";
        in.player_id = 77;
        in.today = {2026, 12, 4};
        vtest::WriteFile(dir.File("Queens.png"), "\x89PNG\r\n\x1a\nqueens");
        vtest::WriteFile(dir.File("Aces.TGA"), "tga-aces");
        for (std::string& f : in.element_files) f = dir.File("missing.png");
    }
    vtest::TempDir dir;
    DeckSendInput in;
};

TEST_F(DeckSendPackage, OnlyTheDecksOwnElementsAreSent)
{
    in.deck.queens_type = 1;
    in.element_files[6] = dir.File("Queens.png");
    std::string package, problem;
    ASSERT_TRUE(DeckSendBuildPackage(in, &package, &problem));
    const std::string queens = "png\x89PNG\r\n\x1a\nqueens";
    ASSERT_EQ(560u + 44 + queens.size(), package.size());
    EXPECT_EQ("Aoife Byrne", std::string(package.c_str()));
    EXPECT_EQ(std::string(144 - 11, '\0'), package.substr(11, 144 - 11));  // name's end and reserved bytes
    EXPECT_EQ("Ireland", std::string(package.c_str() + 144));
    EXPECT_EQ('\0', package[271]);
    EXPECT_EQ("Harbour", std::string(package.c_str() + 272));
    EXPECT_EQ(std::string("\x01\x01\x01\x00", 4), package.substr(304, 4));
    EXPECT_EQ(1u, U32(package, 308 + 4 * 5));  // queens' kind
    EXPECT_EQ(0, memcmp(&in.gen, package.data() + 372, 188));
    size_t at = 560;
    for (int e = 0; e < DECK_SEND_ELEMENTS; e++) {
        const EngUInt32 size = U32(package, at);
        at += 4;
        EXPECT_EQ(e == 6 ? queens.size() : 0u, size) << e;
        if (size) {
            EXPECT_EQ(queens, package.substr(at, size));
        }
        at += size;
    }
    EXPECT_EQ(package.size(), at);

    // Aces of four own pictures are sent as element 4; its extension as found.
    in.deck.aces_type = 2;
    in.element_files[4] = dir.File("Aces.TGA");
    ASSERT_TRUE(DeckSendBuildPackage(in, &package, &problem));
    EXPECT_NE(std::string::npos, package.find("TGAtga-aces"));

    // The compressed package is one zlib stream of it.
    std::string compressed;
    ASSERT_TRUE(DeckSendCompress(package, &compressed));
    std::string back(package.size(), '\0');
    uLongf n = back.size();
    ASSERT_EQ(Z_OK, uncompress(reinterpret_cast<Bytef*>(&back[0]), &n,
                               reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()));
    EXPECT_EQ(package, back);
    EXPECT_EQ("20261204_Bo_77.deck", DeckSendFileName(in));
}

TEST_F(DeckSendPackage, AnOwnElementThatIsGoneStopsTheSend)
{
    in.deck.kings_type = 1;
    std::string package, problem;
    EXPECT_FALSE(DeckSendBuildPackage(in, &package, &problem));
    EXPECT_EQ("Internal Error 01.", problem);
    DeckSendReport r = DeckSendTheDeck(in, nullptr, nullptr);
    EXPECT_EQ(-1, r.result);
    EXPECT_EQ("Internal Error 01.", r.text);
}

TEST(DeckSendReplies, WhatThePlayerIsShown)
{
    vtest::LogCapture log;
    struct Case {
        std::string reply;
        bool got;
        int result;
        const char* title;
        const char* text;
        bool old;
    } cases[] = {
        {" Y \n", true, 1, "", "", false},
        {" N Decks are not being collected now.\n", true, -1, "Error Sending Deck", "Decks are not being collected now.", false},
        {" V 430 431\n", true, -1, "Old Version", "", true},
        {" V 430 430\n", true, -1, "Error", "Problem sending [V SAME 430]", false},
        {" V 420 430\n", true, -1, "Error", "Problem sending [GV430 != CGV420]", false},
        {" V 430 400\n", true, -1, "Error", "Problem sending [V430 > V400]", false},
        {" X 5\n", true, -1, "Error", "Problem sending [10005]", false},
        {" Q\n", true, -1, "Error", "Problem sending [99]", false},
        {"", false, -1, "Error", "Could not connect to Brackwen.", false},
        {std::string(512, 'Y'), true, -1, "Error", "Could not get information from Brackwen.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.substr(0, 20));
        DeckSendReport r = DeckSendJudgePermission(c.reply, c.got);
        EXPECT_EQ(c.result, r.result);
        if (c.result != 1) {
            EXPECT_EQ(c.title, r.title);
        }
        if (c.text[0]) {
            EXPECT_EQ(c.text, r.text);
        }
        EXPECT_EQ(c.old, r.old_version);
    }
    EXPECT_EQ(1, DeckSendJudgeAnnouncement(" Y \n", true).result);
    EXPECT_EQ("Problem completing transfer [No deck arrived.]", DeckSendJudgeAnnouncement(" X No deck arrived.\n", true).text);
    EXPECT_EQ("Unknown problem completing transfer", DeckSendJudgeAnnouncement("??", true).text);
    EXPECT_EQ("Could not complete transfer.", DeckSendJudgeAnnouncement("", false).text);
    EXPECT_EQ("Error completing transfer.", DeckSendJudgeAnnouncement(std::string(600, 'Y'), true).text);
}

}  // namespace
