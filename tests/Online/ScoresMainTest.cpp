// World score tables: the list parser, the reply codes, the cache file and
// its lifetime on a hand-driven clock, against canned replies on 127.0.0.1.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "Engine/EngFile.h"
#include "Engine/EngProgram.h"
#include "LogCapture.h"
#include "LoopbackHttp.h"
#include "OnlineTestSupport.h"
#include "Online/CurlInterface.h"
#include "Online/ScoresMain.h"

namespace {

using onlinetest::Clock;
using onlinetest::Home;
using onlinetest::Settings;

// Drives a world score table through its three sources of entries: a reply text parsed directly, a
// cache file, and a download from a loopback server. Line builds one list line, valid by default,
// so that a test can spoil a single field. WriteCache lays out a cache file byte by byte for the
// lifetime tests, and the download tests check that the table's own file can be read back. Table
// time comes from the hand-driven clock, while waiting for a transfer uses real time.
std::string Line(int score, const char* name = "Bo", const char* country = "IE", const char* date = "2012-05-07",
                 int id = 7)
{
    return std::to_string(score) + " 120 0 0 " + std::to_string(id) + " " + name + " " + country + " - " + date +
           " L\n";
}

TEST(ScoresMainParse, ListLinesAsTheGameReadsThem)
{
    Home home;
    ScoresMain t(SCORES_PROGRAM_GAME, 600, 100, 1, SCORES_RANGE_ALL, nullptr, 0, 60);
    // Three lines survive: 900, 800 and 400. The "*" ends the list, so the valid line for 300
    // behind it is not read.
    std::string reply = "Y \n" + Line(900, "Jo_Ann") + Line(800, "Al", "IEX", "2012/05/07") +
                        Line(700, "Cy", "QQ") +                // no such country: dropped
                        Line(600, "Di", "IE", "12-5-7") +       // not 10 characters: dropped
                        Line(-1) +                               // negative score: dropped
                        Line(500, "Ed", "IE", "2012-05-07", 0) + // no player id: dropped
                        "1 2 3 short line\n" +                   // too few fields: dropped
                        Line(400, "Fi") + "*\n" + Line(300, "Gu");
    t.ParseList(reply.c_str());
    ASSERT_EQ(3, t.GetNumScores());
    const ScoresScore* s = t.GetScoresList(1);
    EXPECT_STREQ("Jo Ann", s[0].name);
    EXPECT_STREQ("IE", s[1].country);
    EXPECT_EQ(2012u, s[1].date.year);
    EXPECT_EQ(5, s[1].date.month);
    EXPECT_EQ(7, s[1].date.day);
    EXPECT_EQ(400, s[2].score);
    EXPECT_EQ('L', s[2].platform);

    // A last line without its line feed is not taken.
    t.ParseList(("Y \n" + Line(100) + "99 1 0 0 7 Bo IE - 2012-05-07 L").c_str());
    // Parsing again replaces the list: the count is 1, not 3 + 1.
    EXPECT_EQ(1, t.GetNumScores());
}

// Writes a cache file of n entries as the table would, written at that time.
void WriteCache(const std::string& path, EngUInt16 version, const EngMiscDateAndTime& when, int n)
{
    // Header bytes not set below stay zero. The version goes in low byte first, the year and the
    // count as 4-byte integers in the machine's own order; memcpy is used because offsets 2 and 18
    // are not aligned for them.
    std::string bytes(SCORES_CACHE_HEADER_BYTES, '\0');
    bytes[0] = static_cast<char>(version & 255);
    bytes[1] = static_cast<char>(version >> 8);
    const EngUInt32 year = when.date.year;
    memcpy(&bytes[2], &year, 4);
    bytes[6] = static_cast<char>(when.date.month);
    bytes[7] = static_cast<char>(when.date.day);
    bytes[10] = static_cast<char>(when.hour);
    bytes[14] = static_cast<char>(when.minute);
    memcpy(&bytes[18], &n, 4);
    for (int i = 0; i < n; i++) {
        ScoresScore e{};
        e.score = 1000 - i;
        e.player_id = 1;
        strcpy(e.name, "Bo");
        strcpy(e.country, "IE");
        // Entries are stored as images of a fixed size made by ScoresScoreToBytes, not as the
        // struct lies in memory.
        EngUInt8 image[SCORES_ENTRY_BYTES];
        ScoresScoreToBytes(e, image);
        bytes.append(reinterpret_cast<char*>(image), SCORES_ENTRY_BYTES);
    }
    ASSERT_TRUE(vtest::WriteFile(path, bytes));
}

// The temporary HOME and the clock are members, so both are in place before a test body builds its
// first table.
class ScoresMainCache : public ::testing::Test {
protected:
    Home home;
    Clock clock;
    // The first call arms the test 0.2 s ahead; the next one reads the cache.
    char ArmAndCheck(ScoresMain& t)
    {
        EXPECT_EQ(0, t.UpdateIfNeeded());
        // 0.25 s is just past the 0.2 s delay. The second call then gives 2 when the cache was
        // taken and 0 when it was not.
        clock.Advance(0.25);
        return t.UpdateIfNeeded();
    }
};

TEST_F(ScoresMainCache, TheCacheServesItsLifetimeAndNoLonger)
{
    ScoresMain t(SCORES_PROGRAM_GAME, 600, 100, 625079, SCORES_RANGE_WEEK, nullptr, 0, 60);
    // The file name carries the program, the set number and a letter for the range. The later
    // tables in this test have the same three and so share this one file.
    EXPECT_NE(nullptr, strstr(t.GetCacheFilename(), "/Scores/Scores_1_625079_W.sco"));
    EngMiscDateAndTime written = Clock::wall;
    WriteCache(t.GetCacheFilename(), 600, written, 99);

    clock.Advance(30 * 60);
    ASSERT_EQ(2, ArmAndCheck(t));
    EXPECT_EQ(99, t.GetNumScores());
    // The lifetime is 60 minutes and the file is 30 minutes old, which leaves 30. The quarter
    // second spent in ArmAndCheck does not count towards the age.
    EXPECT_DOUBLE_EQ(eng_main_current_time + 30 * 60, t.GetNextUpdateTime());
    EXPECT_TRUE(EngFileExists(t.GetCacheFilename()));

    // Exactly the lifetime old: served once, then gone.
    ScoresMain exact(SCORES_PROGRAM_GAME, 600, 100, 625079, SCORES_RANGE_WEEK, nullptr, 0, 60);
    // This adds to the 30 minutes already passed since the file was written: 30 + 30 = 60.
    clock.Advance(30 * 60);
    ASSERT_EQ(2, ArmAndCheck(exact));
    EXPECT_FALSE(EngFileExists(exact.GetCacheFilename()));

    // Older, another version, or a count the list cannot hold: not used.
    struct Case {
        EngUInt16 version;
        int minutes_ago;
        // Each case has one fault: 61 minutes exceeds the lifetime of 60, 599 is not the table's
        // version 600, 100 is one more than the 99 entries served above, and -1 is no count.
        int count;
    } cases[] = {{600, 61, 10}, {599, 5, 10}, {600, 5, 100}, {600, 5, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EngMiscDateAndTime when = Clock::wall;
        ScoresMain other(SCORES_PROGRAM_GAME, 600, 100, 625079, SCORES_RANGE_WEEK, nullptr, 0, 60);
        WriteCache(other.GetCacheFilename(), c.version, when, c.count < 0 ? 0 : c.count);
        if (c.count < 0) {
            std::string bytes = vtest::ReadFile(other.GetCacheFilename());
            // WriteCache cannot write -1 entries, so a file with none is written and its count,
            // bytes 18 to 21, is overwritten with 0xff, which reads as -1.
            bytes[18] = bytes[19] = bytes[20] = bytes[21] = '\xff';
            vtest::WriteFile(other.GetCacheFilename(), bytes);
        }
        clock.Advance(c.minutes_ago * 60.0);
        EXPECT_EQ(0, ArmAndCheck(other));
        EXPECT_EQ(0, other.GetNumScores());
    }
}

class ScoresMainDownload : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so no download is tried
    // without curl.
    void SetUp() override { ASSERT_TRUE(CurlInterface_InitCurl()); }
    void TearDown() override { CurlInterface_ExitCurl(); }
    // Downloads one table from a server answering the body; returns the
    // result of IsUpdateFinished with its status and message.
    char Download(const std::string& body, int* status, std::string* message,
                  ScoresMain** out = nullptr)
    {
        // The server and the settings live only for this call, so the request line is copied out
        // before they go. The table is a member and stays for the caller to inspect.
        LoopbackHttp server(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, body));
        Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.Port())}});
        table.reset(new ScoresMain(SCORES_PROGRAM_GAME, 600, 100, 625079, SCORES_RANGE_MONTH, nullptr, 1, 60));
        EXPECT_EQ(1, table->Update());
        char r = 0;
        const char* text = nullptr;
        // The wait ends at the first nonzero result, 1 or -1, which the lambda leaves in r. If
        // time runs out r is still 0, and the caller's comparison fails.
        onlinetest::WaitWhile([&] { return (r = table->IsUpdateFinished(status, &text)) == 0; });
        request = server.LastRequestLine();
        *message = text ? text : "";
        if (out) *out = table.get();
        return r;
    }
    Home home;
    Clock clock;
    vtest::LogCapture log;
    std::unique_ptr<ScoresMain> table;
    std::string request;
};

TEST_F(ScoresMainDownload, AListReplyFillsTheTableAndItsCache)
{
    std::string body = "Y \n";
    for (int i = 0; i < 120; i++) body += Line(5000 - i);
    body += "*\n";
    int status = ENG_INTERNET_READ_IDLE;
    std::string message;
    ASSERT_EQ(1, Download(body, &status, &message));
    // The range for a month goes out as ra=2. The table was built for 100 entries but asks for
    // places 1 to 99.
    EXPECT_EQ("GET /cgi-bin/common/scores/ScoresGet.cgi?gv=600&pr=1&st=625079&ra=2&sp=1&ep=99 HTTP/1.1", request);
    EXPECT_EQ(ENG_INTERNET_READ_DONE, status);
    // The table holds what a cache file may hold, and reads its own file back.
    EXPECT_EQ(99, table->GetNumScores());
    ASSERT_TRUE(EngFileExists(table->GetCacheFilename()));
    // Same program, set and range, hence the same cache file. The server is gone by now, so the
    // entries can come only from disk.
    ScoresMain again(SCORES_PROGRAM_GAME, 600, 100, 625079, SCORES_RANGE_MONTH, nullptr, 0, 60);
    clock.Advance(60);
    EXPECT_EQ(0, again.UpdateIfNeeded());
    clock.Advance(0.25);
    ASSERT_EQ(2, again.UpdateIfNeeded());
    EXPECT_EQ(99, again.GetNumScores());
    EXPECT_EQ(5000, again.GetScore(0)->score);
}

TEST_F(ScoresMainDownload, CodedRepliesGiveTheirStatus)
{
    // The code is the second character. In a "V" reply the first number must equal the game's
    // version, 600, and the second must be higher: 600 601 means out of date, while 600 600 and
    // 599 601 are errors. A message reply ends the read normally, yet the result is still -1.
    struct Case {
        const char* body;
        char result;
        int status;
        const char* message;
    } cases[] = {
        {" X \n", -1, SCORES_STATUS_SERVER_ERROR, ""},
        {" M Back soon.\n", -1, ENG_INTERNET_READ_DONE, "Back soon."},
        {" V 600 601 0\n", -1, SCORES_STATUS_OUT_OF_DATE, ""},
        {" V 600 600 0\n", -1, SCORES_STATUS_SERVER_ERROR, ""},
        {" V 599 601 0\n", -1, SCORES_STATUS_SERVER_ERROR, ""},
        {"<html>", -1, SCORES_STATUS_SERVER_ERROR, ""},
        {"Y", -1, ENG_INTERNET_READ_ERROR, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        int status = ENG_INTERNET_READ_IDLE;
        std::string message;
        EXPECT_EQ(c.result, Download(c.body, &status, &message));
        EXPECT_EQ(c.status, status);
        EXPECT_EQ(c.message, message);
        EXPECT_FALSE(table->IsUpdating());
        // All cases share one HOME and one file name, so a cache file left by any failed reply
        // would show up here.
        EXPECT_FALSE(EngFileExists(table->GetCacheFilename()));
    }
}

TEST(ScoresMainRefused, BadArgumentsMakeAnInertTable)
{
    Home home;
    // The count of 0 is the bad argument. Every call must then answer harmlessly, including
    // Update, which returns 0 where a started download returns 1.
    ScoresMain t(SCORES_PROGRAM_GAME, 600, 0, 1, SCORES_RANGE_ALL, nullptr, 1, 60);
    EXPECT_EQ(0, t.UpdateIfNeeded());
    EXPECT_EQ(-1, t.IsUpdateFinished(nullptr, nullptr));
    EXPECT_EQ(0, t.Update());
    EXPECT_EQ(nullptr, t.GetScoresList(0));
}

}  // namespace
