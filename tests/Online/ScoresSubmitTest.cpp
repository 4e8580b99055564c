// Score submission: the request the game sends, every reply code with what
// the player is shown, and entries that are never sent.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Engine/EngCodec.h"
#include "LogCapture.h"
#include "LoopbackHttp.h"
#include "LoopbackPort.h"
#include "OnlineTestSupport.h"
#include "Online/CurlInterface.h"
#include "Online/ScoresSubmit.h"

namespace {

using onlinetest::Messages;
using onlinetest::Entry;
using onlinetest::Settings;

// Checks score submission from the request text to the popup the player sees. The first test only
// builds a request and undoes its coding step by step; the others submit for real, to a loopback
// server with a canned reply or to a port where nobody listens. Curl is set up and shut down
// around each test, and the message recorder is cleared before every submission so that a popup
// belongs to that one alone.
class ScoresSubmit : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CurlInterface_InitCurl()); }
    void TearDown() override { CurlInterface_ExitCurl(); }
    vtest::LogCapture log;
    Messages messages;
};

TEST_F(ScoresSubmit, TheRequestCarriesTheEncipheredRecordAsDigits)
{
    // Nothing is sent in this test; the address only has to appear in the finished request.
    Settings settings({{"ServerAddress", std::string("http://127.0.0.1:8")}});
    ScoresScore e = Entry();
    std::string request = ScoresSubmitBuildRequest(SCORES_PROGRAM_GAME, 600, 625079, &e);
    const std::string base = "http://127.0.0.1:8/cgi-bin/common/scores/ScoresAdd.cgi?hs=";
    // After the base come the letter "L" and three digits for each of the 182 record bytes: 3 *
    // 182 = 546.
    ASSERT_EQ(base.size() + 1 + 546, request.size());
    EXPECT_EQ(base + "L", request.substr(0, base.size() + 1));
    // The digits decipher to the record with the shared key.
    unsigned char bytes[200];
    int n = 0;
    ASSERT_TRUE(ScoresCodecDecodeDigits(request.c_str() + base.size() + 1, bytes, 182, &n));
    ASSERT_EQ(182, n);
    // Decoding comes first, then the cipher is undone in place. 182 is no multiple of Blowfish's
    // 8-byte block (22 * 8 + 6), yet the record keeps its length.
    ASSERT_TRUE(EngEncryptionDecryptDataUsingBlowfishEncryption("TestScoreKey2026xy", bytes, 182));
    // The length is passed because the deciphered bytes carry no terminator.
    std::string record(reinterpret_cast<char*>(bytes), 182);
    // 600 in six digits and 625079 in ten are followed by the id, right-aligned in ten places, and
    // the name, padded to 32.
    EXPECT_EQ("0006000000625079" + std::string(9, ' ') + "7Bo" + std::string(30, ' ') + "IE", record.substr(0, 60));
    EXPECT_EQ("0000002400", record.substr(124, 10));
    EXPECT_EQ("100101401202026001", record.substr(164, 18));
}

TEST_F(ScoresSubmit, EveryReplyCodeGivesItsResultAndMessage)
{
    // The second character selects the result. " A \n" is accepted but " A\n" is too short, and
    // the 20-character reply is too long. For "V", only 600 601 means out of date; an equal or
    // lower second number, or a first number other than 600, is an error. A leading "|" in the
    // expected text ties it to the start of the message, right after the title.
    struct Case {
        const char* reply;
        int result;
        const char* shown;
    } cases[] = {
        {" A \n", SCORES_SUBMIT_SUBMITTED, "Congratulations!|Your score was submitted successfully!"},
        {" B 2500\n", SCORES_SUBMIT_TOO_LOW, "The current minimum score needed is: 2500"},
        {" C \n", SCORES_SUBMIT_UPDATED, "Congratulations!|Your score has been updated successfully!"},
        {" D \n", SCORES_SUBMIT_BETTER_EXISTS, "|You have already submitted as good a score or better."},
        {" V 600 601\n", SCORES_SUBMIT_OUT_OF_DATE, "|This game is out of date"},
        {" V 600 600\n", SCORES_SUBMIT_ERROR, "[V SAME 600]"},
        {" V 600 599\n", SCORES_SUBMIT_ERROR, "[V600 > V599]"},
        {" V 599 601\n", SCORES_SUBMIT_ERROR, "[GV600 > CGV599]"},
        {" X \n", SCORES_SUBMIT_ERROR, "Sorry|There was a problem submitting your score."},
        {" Q \n", SCORES_SUBMIT_ERROR, "Sorry|Unknown problem while submitting."},
        {"OK!!\n", SCORES_SUBMIT_ERROR, "Sorry|Unknown problem while submitting."},
        {" A\n", SCORES_SUBMIT_BAD_REPLY, "Problem encountered communicating"},
        {" A 1234567890123456\n", SCORES_SUBMIT_BAD_REPLY, "Problem encountered communicating"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        LoopbackHttp server(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, c.reply));
        Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.Port())}});
        messages.Clear();
        ScoresScore e = Entry();
        // Starting at -1 shows that the minimum is written only for the "B" reply, which gives
        // 2500.
        EngInt32 minimum = -1;
        EXPECT_EQ(c.result, ScoresSubmitScore(SCORES_PROGRAM_GAME, 600, 625079, &e, messages.Toolkit(), &minimum));
        ASSERT_EQ(1u, messages.All().size());
        EXPECT_TRUE(messages.Contains(c.shown)) << messages.All()[0];
        EXPECT_EQ(c.result == SCORES_SUBMIT_TOO_LOW ? 2500 : -1, minimum);
        EXPECT_EQ(1, server.Requests());
    }
}

TEST_F(ScoresSubmit, BadEntriesAndNoServerAreRefused)
{
    LoopbackHttp server(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, " A \n"));
    Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.Port())}});
    ScoresScore zero = Entry(), nameless = Entry(), no_id = Entry(), bad_flag = Entry();
    zero.score = 0;
    nameless.name[0] = 0;
    no_id.player_id = 0;
    bad_flag.newest = 10;
    // The null entry goes through the same check as the four spoiled ones.
    for (ScoresScore* e : {&zero, &nameless, &no_id, &bad_flag, static_cast<ScoresScore*>(nullptr)}) {
        messages.Clear();
        EXPECT_EQ(SCORES_SUBMIT_ERROR, ScoresSubmitScore(SCORES_PROGRAM_GAME, 600, 1, e, messages.Toolkit(), nullptr));
        EXPECT_TRUE(messages.Contains("Error|Internal Error"));
    }
    // The server would have accepted any of them, so a count of 0 proves they were refused before
    // the transfer.
    EXPECT_EQ(0, server.Requests());

    vtest::UnusedPort nobody;
    Settings closed({{"ServerAddress", "http://127.0.0.1:" + std::to_string(nobody.Port())}});
    messages.Clear();
    ScoresScore e = Entry();
    // The entry is valid here, so the result comes from the failed connection and differs from the
    // plain error above.
    EXPECT_EQ(SCORES_SUBMIT_NO_CONNECTION, ScoresSubmitScore(SCORES_PROGRAM_GAME, 600, 1, &e, messages.Toolkit(), nullptr));
    EXPECT_TRUE(messages.Contains("Could not connect to the internet."));
}

}  // namespace
