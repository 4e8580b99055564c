// The maker's server on 127.0.0.1, driven through the game's own HTTP client
// and the shared codec: golden replies, malformed queries, limits, and the
// storage contract.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "Engine/EngCodec.h"
#include "Engine/EngString.h"
#include "LogCapture.h"
#include "Online/Codec/ScoresCodec.h"
#include "Online/CurlInterface.h"
#include "Online/EngInternet.h"
#include "Server/ServerHttp.h"
#include "RunningServer.h"
#include "TestSupport.h"

namespace {

// Builds an entry meant to be acceptable, so a test changes just the field it is about. The id
// keeps players apart, and a higher score or a lower time ranks first.
ScoresScore Entry(const char* name, EngUInt16 id, EngInt32 score, EngInt32 time = 3000, int day = 14)
{
    ScoresScore e{};
    e.score = score;
    e.time = time;
    e.date = {2026, 12, static_cast<EngUInt8>(day)};
    e.player_id = id;
    // The copy stops one byte short of the field, and the zeroing above leaves that last byte as
    // the terminator even for a name that is cut.
    strncpy(e.name, name, sizeof(e.name) - 1);
    strcpy(e.country, "DE");
    e.completed = 1;
    e.score_set = 1;
    return e;
}

// Each test gets a fresh fixture. The RunningServer is a local of the test body, so it starts
// after SetUp has readied the HTTP client and is gone before TearDown shuts the client down.
class Server : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so no request is made through a client that did
    // not start.
    void SetUp() override { ASSERT_TRUE(CurlInterface_InitCurl()); }
    void TearDown() override { CurlInterface_ExitCurl(); }
    vtest::LogCapture log;
};

TEST_F(Server, SubmissionsAndTheWorldList)
{
    RunningServer s(TestConfig());
    // The escape \xfc ends at the r, which is no hex digit. A name that continued with a letter
    // from a to f would be swallowed into the escape.
    EXPECT_EQ(" A \n", s.Submit(Entry("J\xfcrgen Bo", 42, 2500)));
    EXPECT_EQ(" D \n", s.Submit(Entry("J\xfcrgen Bo", 42, 2500)));
    // A lower score for the same player and day gets the same reply as an exact repeat: nothing
    // was improved.
    EXPECT_EQ(" D \n", s.Submit(Entry("J\xfcrgen Bo", 42, 2400)));
    EXPECT_EQ(" C \n", s.Submit(Entry("J\xfcrgen Bo", 42, 2500, 2000)));  // same score, faster
    EXPECT_EQ(" A \n", s.Submit(Entry("Ann", 7, 3100)));
    // 100 is far below Ann's 3100, yet it is added, because scores are compared only within one
    // table.
    EXPECT_EQ(" A \n", s.Submit(Entry("Ann", 7, 100), ScoresCodecSetNumber("FRCE", 0, false)));  // another table

    std::string list = s.List(0);
    // Jürgen shows once, with the time 2000 of his improved entry, and Ann's 100 from the other
    // table is absent. Fields are split by spaces, so the space in a name travels as an underscore
    // and an empty text as a dash.
    EXPECT_EQ("Y \n3100 3000 0 0 7 Ann DE - 2026-12-14 L\n2500 2000 0 0 42 J\xfcrgen_Bo DE - 2026-12-14 L\n*\n", list);

    // The game's own reading of a line gives the entry back.
    ScoresScore back{};
    // The opening "Y \n" takes three characters, so the search from 3 finds the end of the first
    // entry, and one past it is where the second begins.
    size_t second = list.find('\n', 3) + 1;
    std::string line = list.substr(second, list.find('\n', second) - second);
    ASSERT_TRUE(ScoresCodecParseListLine(line.c_str(), &back, nullptr, nullptr));
    EXPECT_STREQ("J\xfcrgen Bo", back.name);
    EXPECT_EQ(2500, back.score);
    EXPECT_EQ('L', back.platform);

    // First and last place count from 1 and are both included, so 2 to 2 is one line.
    EXPECT_EQ("Y \n2500 2000 0 0 42 J\xfcrgen_Bo DE - 2026-12-14 L\n*\n", s.List(0, 2, 2));
    // The values match Ann's stored entry exactly, so the refusal is not a failed lookup. The next
    // check shows that the row survives.
    EXPECT_EQ(" X \n", s.Get("/cgi-bin/common/scores/ScoresDelete.cgi?gv=600&pr=1&st=625079&uid=7&v1=3100&v2=3000"
                            "&v3=0&v4=0&cc=DE"));
    EXPECT_NE(std::string::npos, s.List(0).find(" 7 Ann "));  // still there
}

TEST_F(Server, RangesCountFromTheYearMonthAndWeek)
{
    RunningServer s(TestConfig());
    // Fixes the day the ranges count back from: the year starts on 1 January, the month on 1
    // December, and the week on 9 December.
    s.today[0] = 2026, s.today[1] = 12, s.today[2] = 14;
    ScoresScore old_year = Entry("Old", 1, 500);
    old_year.date = {2025, 6, 1};
    ScoresScore this_month = Entry("Month", 2, 400, 3000, 2);
    ScoresScore this_week = Entry("Week", 3, 300, 3000, 13);
    for (const ScoresScore& e : {old_year, this_month, this_week}) EXPECT_EQ(" A \n", s.Submit(e));
    // Reports which names are present, in the order of the loop and not of the list, so these
    // checks are about membership and say nothing of ranking.
    auto names = [&](int range) {
        std::string list = s.List(range), out;
        for (const char* n : {" Old ", " Month ", " Week "})
            if (list.find(n) != std::string::npos) out += n;
        return out;
    };
    EXPECT_EQ(" Old  Month  Week ", names(0));
    EXPECT_EQ(" Month  Week ", names(1));
    EXPECT_EQ(" Month  Week ", names(2));
    // 14 December 2026 is day 348, and 348 / 7 is 49, so the week starts on day 343, 9 December.
    // The entry of the 13th is in and that of the 2nd is out.
    EXPECT_EQ(" Week ", names(3));
    // The game's weeks: day of the year / 7 + 1, so 2 and 8 January differ.
    EXPECT_EQ(20260107, ServerHandlers::RangeStart(3, 2026, 1, 8));
    EXPECT_EQ(20260101, ServerHandlers::RangeStart(3, 2026, 1, 6));
    // Day 365 / 7 is 52, which alone would start a week on day 364, 30 December. The expected
    // start is day 357, 23 December, so the last days of the year belong to the week before.
    EXPECT_EQ(20261223, ServerHandlers::RangeStart(3, 2026, 12, 31));
}

TEST_F(Server, FullTableAsksForTheMinimum)
{
    ServerConfig c = TestConfig();
    c.table_size = 3;
    RunningServer s(c);
    EXPECT_EQ(" A \n", s.Submit(Entry("A", 1, 300)));
    EXPECT_EQ(" A \n", s.Submit(Entry("B", 2, 200)));
    EXPECT_EQ(" A \n", s.Submit(Entry("C", 3, 100)));
    // With three entries kept and 100 the lowest, 99 cannot enter. The reply carries that 100, so
    // the game learns what it takes.
    EXPECT_EQ(" B 100\n", s.Submit(Entry("D", 4, 99)));
    // 150 beats the lowest entry, so a full table still accepts it.
    EXPECT_EQ(" A \n", s.Submit(Entry("E", 5, 150)));
}

TEST_F(Server, RefusesImplausibleAndMalformedSubmissions)
{
    RunningServer s(TestConfig());
    const std::string add = "/cgi-bin/common/scores/ScoresAdd.cgi?hs=";
    // An older game is told its own version and then the one required. A newer one, 601, gets a
    // plain refusal.
    EXPECT_EQ(" V 599 600\n", s.Submit(Entry("Ann", 7, 100), 625079, 599));
    EXPECT_EQ(" X \n", s.Submit(Entry("Ann", 7, 100), 625079, 601));
    EXPECT_EQ(" X \n", s.Submit(Entry("Ann", 7, 100), 625079, 600, 'Q'));
    // Each entry departs from a valid one in a single field, so a refusal points at that field:
    // score 0, no name, id 0, and then the two set below.
    ScoresScore bad[5] = {Entry("Ann", 7, 0), Entry("", 7, 10), Entry("Ann", 0, 10), Entry("Ann", 7, 10),
                          Entry("Ann", 7, 10)};
    bad[3].chosen_number = 1;
    bad[4].date = {2026, 12, 16};  // after tomorrow
    for (const ScoresScore& e : bad) EXPECT_EQ(" X \n", s.Submit(e));
    EXPECT_EQ(" X \n", s.Get(add + "L123"));
    EXPECT_EQ(" X \n", s.Get(add + "L" + std::string(546, '9')));
    EXPECT_EQ(" X \n", s.Get(add + "L" + std::string(546, '0')));  // deciphers to nothing readable
    // The list is still empty, so none of the refused submissions left a row behind.
    EXPECT_EQ("Y \n*\n", s.List(0));
}

TEST_F(Server, RateLimitsPerAddress)
{
    ServerConfig c = TestConfig();
    c.submissions_per_minute_per_address = 2;
    RunningServer s(c);
    EXPECT_EQ(" A \n", s.Submit(Entry("A", 1, 300)));
    EXPECT_EQ(" A \n", s.Submit(Entry("B", 2, 300)));
    // The three entries come from different players and are all valid. The third fails only
    // because the count is kept by address and not by player.
    EXPECT_EQ(" X \n", s.Submit(Entry("C", 3, 300)));
}

TEST_F(Server, ListQueriesAreChecked)
{
    RunningServer s(TestConfig());
    const std::string get = "/cgi-bin/common/scores/ScoresGet.cgi?";
    // Each query has one fault: no last place, a range past 3, a first place of 0, a first place
    // after the last, another pr, a negative table, a last place of 101, and a version newer than
    // the server's.
    for (const char* q : {"gv=600&pr=1&st=1&ra=0&sp=1", "gv=600&pr=1&st=1&ra=4&sp=1&ep=99",
                          "gv=600&pr=1&st=1&ra=0&sp=0&ep=99", "gv=600&pr=1&st=1&ra=0&sp=5&ep=4",
                          "gv=600&pr=2&st=1&ra=0&sp=1&ep=99", "gv=600&pr=1&st=-1&ra=0&sp=1&ep=99",
                          "gv=600&pr=1&st=1&ra=0&sp=1&ep=101", "gv=601&pr=1&st=1&ra=0&sp=1&ep=99"})
        EXPECT_EQ(" X \n", s.Get(get + q)) << q;
    EXPECT_EQ(" V 599 600 0\n", s.List(0, 1, 99, 625079, 599));
    // An unknown path is a failed request to the game's client, which keeps it apart from the X of
    // a refused query.
    EXPECT_EQ("<read failed -1>", s.Get("/cgi-bin/common/scores/Nothing.cgi"));
}

TEST_F(Server, LongListsFitTheGamesBuffer)
{
    ServerConfig c = TestConfig();
    // The hundred submissions below come from one address within moments, so the limit per minute
    // has to be out of the way.
    c.submissions_per_minute_per_address = 1000;
    RunningServer s(c);
    char name[32];
    for (int i = 0; i < 100; i++) {
        ScoresScore e = Entry("", static_cast<EngUInt16>(i + 1), 1000 + i, 999999999);
        // 31 digits and the terminator fill the 32 bytes exactly, which makes the name as long as
        // this buffer allows.
        snprintf(name, sizeof(name), "%031d", i);
        strcpy(e.name, name);
        strcpy(e.text, "1234567890123456789");
        ASSERT_EQ(" A \n", s.Submit(e)) << i;
    }
    std::string list = s.List(0);
    // A line here is about 90 bytes: 31 for the name, 19 for the text, 9 for the time, and the
    // rest for short fields and separators. Some 90 lines fit into 8191 bytes, which is why the
    // count below must lie between 80 and 99.
    EXPECT_LE(list.size(), 8191u);
    EXPECT_EQ("*\n", list.substr(list.size() - 2));
    // Whole lines only, each one the game reads.
    size_t lines = 0;
    // Starts after the three characters of "Y \n" and goes line by line until the closing star.
    // The body moves the position, and the loop header counts the lines.
    for (size_t at = 3; list.compare(at, 2, "*\n") != 0; lines++) {
        size_t end = list.find('\n', at);
        ScoresScore e{};
        ASSERT_TRUE(ScoresCodecParseListLine(list.substr(at, end - at).c_str(), &e, nullptr, nullptr));
        at = end + 1;
    }
    EXPECT_GT(lines, 80u);
    EXPECT_LT(lines, 99u);
}

TEST_F(Server, VersionCheck)
{
    RunningServer s(TestConfig());
    const std::string check = "/cgi-bin/common/updater/CheckVersionV2.cgi?platform=Linux&program=";
    std::string old = s.Get(check + "Vellamy&program_type=Full&version=6.020");
    // A find result of 0 means the reply starts with this text; more lines follow it.
    EXPECT_EQ(0u, old.find("Vellamy 6.03 is available. Your version (6.02) is out of date.\n")) << old;
    EXPECT_NE(std::string::npos, old.find("#DL:<https://example.invalid/linux/downloads/Vellamy-6.03.tar.xz>"));
    std::string current = s.Get(check + "Vellamy&program_type=Full&version=6.030");
    // Compared whole: a current version gets this one line and no download address.
    EXPECT_EQ("You have the latest version of Vellamy (6.03).\n", current);
    // A version of one decimal is written with two, as the player reads it.
    ServerConfig tenth = TestConfig();
    tenth.programs["Rookery"] = ServerProgramVersion{6.1, "Rookery", "", ""};
    // A second server runs beside the first, which keeps its own program list and answers the last
    // two checks.
    RunningServer t(tenth);
    EXPECT_EQ("Rookery 6.10 is available. Your version (0.00) is out of date.\n",
              t.Get(check + "Rookery&program_type=Other&version=0.000"));
    EXPECT_EQ(" X \n", s.Get(check + "Other&program_type=Full&version=1.000"));
    // A version that is no number is refused, not read as 0, which would have been reported as out
    // of date.
    EXPECT_EQ(" X \n", s.Get(check + "Vellamy&program_type=Full&version=abc"));
}

TEST(ServerSettings, RefusesBadFiles)
{
    ServerConfig c;
    std::string error;
    EXPECT_FALSE(ServerConfigParse("{", &c, &error));
    EXPECT_FALSE(ServerConfigParse("{\"score_key\": \"short\"}", &c, &error));
    EXPECT_FALSE(ServerConfigParse("{\"score_key\": \"longenoughkey\", \"port\": \"80\"}", &c, &error));
    // A mail relay is an SMTP address with a sender; the transport's bounds are positive and the proxy an address.
    for (const char* bad : {"\"smtp_relay\": \"http://127.0.0.1:25\", \"smtp_from\": \"a@b.example\"",
                            "\"smtp_relay\": \"smtp://127.0.0.1:25\"", "\"workers\": -1",
                            "\"connections_per_address\": 0", "\"proxy_address\": \"localhost\"",
                            "\"smtp_reply_to\": \"a@b.example\\r\\nBcc: c@d.example\"",
                            "\"smtp_relay\": \"smtp://127.0.0.1:25\", \"smtp_from\": \"Brackwen <a@b.example>\"",
                            "\"smtp_reply_to\": \"support\"",
                            "\"recommend_links\": [\"https://www.brackwen.net/\"]"}) {
        // Parsing into a fresh object keeps a value set by an earlier case from influencing this
        // one.
        ServerConfig fresh;
        // The valid key comes first in each text, so the refusal can only be due to the fragment
        // added after it.
        const std::string text = std::string("{\"score_key\": \"longenoughkey\", ") + bad + "}";
        EXPECT_FALSE(ServerConfigParse(text, &fresh, &error)) << bad;
    }
    // The counterpart of the refusals above: a numeric IPv6 address serves as proxy where a host
    // name does not, and a link is a pair of label and address.
    EXPECT_TRUE(ServerConfigParse("{\"score_key\": \"longenoughkey\", \"port\": 9000, \"proxy_address\": \"::1\","
                                  " \"programs\": {\"Vellamy\": {\"latest\": 6.02}},"
                                  " \"recommend_links\": [[\"HomePage:\", \"https://www.brackwen.net/solitaire\"]]}",
                                  &c, &error))
        << error;
    EXPECT_EQ(9000, c.port);
    ASSERT_EQ(1u, c.recommend_links.size());
    EXPECT_EQ("https://www.brackwen.net/solitaire", c.recommend_links[0].second);
    EXPECT_DOUBLE_EQ(6.02, c.programs["Vellamy"].latest);
    // A misspelt key ends the start with its name, rather than leave its
    // setting at the default; a value of the wrong type, with its key and
    // the type the key needs.
    struct Refused {
        // The inside of a JSON object, without braces; the loop adds them and a valid key.
        const char* settings;
        // The message after its common prefix, compared in full, so changing the wording of an
        // error means changing it here too.
        const char* said;
    } refused[] = {
        {"\"prot\": 9000", "unknown keys: prot"},
        {"\"prot\": 1, \"workrs\": 2", "unknown keys: prot, workrs"},
        {"\"programs\": {\"Vellamy\": {\"lastest\": 6.1}}", "unknown keys: programs.Vellamy.lastest"},
        {"\"workers\": \"four\"", "workers must be a whole number, but is a string"},
        {"\"port\": 8080.5", "port must be a whole number, but is 8080.5"},
        {"\"port\": 4294975376", "port must be a whole number from -2147483648 to 2147483647, but is 4294975376"},
        {"\"first_score_day\": null", "first_score_day must be a whole number, but is null"},
        {"\"reuse_port\": 1", "reuse_port must be true or false, but is 1"},
        {"\"database\": [\"sqlite:a.db\"]", "database must be a string, but is a list"},
        {"\"programs\": {\"Vellamy\": {\"latest\": \"6.03\"}}", "programs.Vellamy.latest must be a number, but is a string"},
        {"\"programs\": {\"Vellamy\": 6.03}", "programs.Vellamy must be an object, but is 6.03"},
        {"\"programs\": [6.03]", "programs must be an object, but is a list"},
        {"\"recommend_links\": [\"https://www.brackwen.net/\"]",
         "recommend_links must be a list of [label, address] pairs of strings, but is a list"},
        {"\"recommend_links\": {\"HomePage:\": \"https://www.brackwen.net/\"}",
         "recommend_links must be a list of [label, address] pairs of strings, but is an object"},
    };
    // The large port among the cases is 2^32 + 8080. Cut to 32 bits it would pass as 8080, so the
    // range has to be checked before the value is narrowed.
    for (const Refused& r : refused) {
        ServerConfig fresh;
        const std::string text = std::string("{\"score_key\": \"longenoughkey\", ") + r.settings + "}";
        EXPECT_FALSE(ServerConfigParse(text, &fresh, &error)) << r.settings;
        EXPECT_EQ(std::string("bad settings: ") + r.said, error);
    }
    // An address scheme without a back end yields an empty pointer.
    EXPECT_FALSE(ServerStoreOpen("mysql://x", &error));
}

}  // namespace

namespace {

TEST_F(Server, FriendLists)
{
    RunningServer s(TestConfig());
    const std::string base = "/cgi-bin/common/fb/";
    const std::string me = "pl=L&pg=VELL&v=100&id=11";
    EXPECT_EQ(" Y X\n", s.Get(base + "FbListGetUsersValues.cgi?" + me));
    // A player who has no entry yet gets X here, and not a list of zero friends.
    EXPECT_EQ(" Y X\n", s.Get(base + "FbListGetFriends.cgi?" + me + "&s=0&fids=12"));
    EXPECT_EQ(" Y A\n", s.Get(base + "FbListAdd.cgi?" + me + "&v1=257&v2=0"));
    EXPECT_EQ(" Y S\n", s.Get(base + "FbListAdd.cgi?" + me + "&v1=257&v2=0"));
    // Adding again is how values change: A for a new entry, S for the same values, U for different
    // ones.
    EXPECT_EQ(" Y U\n", s.Get(base + "FbListAdd.cgi?" + me + "&v1=257&v2=7"));
    EXPECT_EQ(" Y V 257 7\n", s.Get(base + "FbListGetUsersValues.cgi?" + me));
    EXPECT_EQ(" Y A\n", s.Get(base + "FbListAdd.cgi?pl=W&pg=VELL&v=100&id=12&v1=513&v2=0"));
    EXPECT_EQ(" Y A\n", s.Get(base + "FbListAdd.cgi?pl=W&pg=OTHR&v=100&id=13&v1=1&v2=2"));
    // A count comes first, then a line for each known id: the id, 1 if it was stored for the
    // asking program or else 0, and its two values. Player 14 is unknown and is left out without
    // an error.
    EXPECT_EQ(" Y 2\n12,1,513,0\n13,0,1,2\n", s.Get(base + "FbListGetFriends.cgi?" + me + "&s=0&fids=12,13,14"));
    // The reply never outgrows what the game reads for its list of ids.
    EXPECT_EQ(" V 100 99\n", s.Get(base + "FbListGetUsersValues.cgi?pl=L&pg=VELL&v=99&id=11"));
    for (const char* q : {"pl=L&pg=VELL&v=100&id=1a", "pl=LL&pg=VELL&v=100&id=11", "pl=L&pg=V%27L&v=100&id=11",
                          "pl=L&pg=VELL&v=101&id=11", "pl=L&pg=VELL&v=100&id=11&v1=70000&v2=0"})
        EXPECT_EQ(" X \n", s.Get(base + "FbListAdd.cgi?" + q + (strstr(q, "v1=") ? "" : "&v1=1&v2=1"))) << q;
    EXPECT_EQ(" X \n", s.Get(base + "FbListGetFriends.cgi?" + me + "&s=0&fids=12,,13"));
    // The game asks for at most 300 friends at once; more is refused, not
    // looked up.
    std::string fids = "12,13";
    // 298 ids join the two already there, which makes exactly 300. The extra 9999 further down is
    // the 301st.
    for (int id = 1000; id < 1298; id++) fids += "," + std::to_string(id);
    EXPECT_EQ(" Y 2\n12,1,513,0\n13,0,1,2\n", s.Get(base + "FbListGetFriends.cgi?" + me + "&s=0&fids=" + fids));
    EXPECT_EQ(" X \n", s.Get(base + "FbListGetFriends.cgi?" + me + "&s=0&fids=" + fids + ",9999"));
}

// A database that fails answers no data: the game's reader sees a failed
// request, never an empty list or a refusal it would believe.
TEST_F(Server, ADatabaseFailureIsNoAnswer)
{
    RunningServer s(TestConfig());
    EXPECT_EQ(" A \n", s.Submit(Entry("Ann", 1, 500)));
    sqlite3* db = nullptr;
    // A second connection to the server's own database file, so the tables vanish while the server
    // is running.
    ASSERT_EQ(SQLITE_OK, sqlite3_open(s.dir.File("scores.db").c_str(), &db));
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, "DROP TABLE rankings; DROP TABLE friends", nullptr, nullptr, nullptr));
    sqlite3_close(db);
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix
    // whatever error number follows.
    EXPECT_EQ(0u, s.List(1).rfind("<read failed", 0));
    // The scores table is still there, but a submission also needs the rankings, and half a
    // success must not be answered as added.
    EXPECT_EQ(0u, s.Submit(Entry("Bob", 2, 600)).rfind("<read failed", 0));
    EXPECT_EQ(0u, s.Get("/cgi-bin/common/fb/FbListGetUsersValues.cgi?pl=L&pg=VELL&v=100&id=11").rfind("<read failed", 0));
}

std::string RecommendData(const std::string& payload, const char* key)
{
    // The length counts the terminating zero, so the payload is sent with its terminator.
    char* data = EngZLibEncryptCompressAndEncodeToBase64Data(key, payload.c_str(),
                                                             static_cast<unsigned>(payload.size() + 1));
    std::string out = data ? data : "";
    EngFree(data, 1, nullptr);
    return out;
}

TEST_F(Server, RecommendationGoesToTheOutboxFromTheServersOwnText)
{
    ServerConfig c = TestConfig();
    c.recommend_key = "RecKey_2026x";
    c.mails_per_hour_per_address = 2;
    RunningServer s(c);
    // Sends the payload as the body of a request, the way a form is posted. A failed transfer
    // gives a text of its own, so it cannot pass for the server's N.
    auto send = [&](const std::string& payload) {
        std::string url = "http://127.0.0.1:" + std::to_string(s.port) + "/cgi-bin/common/misc/ParseData.cgi";
        std::string data = "data=" + RecommendData(payload, "RecKey_2026x");
        CurlInterface rec("Rec", 0);
        if (!rec.DownloadFromUrl(url.c_str(), data.c_str(), 2064, 0, 15, nullptr)) return std::string("<failed>");
        return std::string(rec.GetDownloadedData());
    };
    EXPECT_EQ("Y", send("Ann\n\nBob\nbob@example.org\nGreat Game\nHave a look..."));
    EXPECT_EQ(1, s.store->CountMail());
    // The line break inside the address would add a header of the sender's choosing to the mail,
    // so the whole request is refused.
    EXPECT_EQ("N", send("Ann\n\nBob\nbob@example.org\r\nBcc: all@example.org\nGreat Game\nx"));
    EXPECT_EQ("N", send("Ann\n\nBob\na@b@example.org\nGreat Game\nx"));
    EXPECT_EQ("N", send("no fields"));
    EXPECT_EQ(1, s.store->CountMail());
    EXPECT_EQ("N", s.Get("/cgi-bin/common/misc/ParseData.cgi?data=AAAA"));
    // An inflation bomb stops at the payload limit.
    std::string zeros(1 << 20, 'a');
    EXPECT_EQ("N", send(zeros));
    // Still accepted after several refusals: only mails that were queued count towards the two an
    // hour.
    EXPECT_EQ("Y", send("Ann\n\nCy\ncy@example.org\nGreat Game\nx"));
    EXPECT_EQ("N", send("Ann\n\nDi\ndi@example.org\nGreat Game\nx"));  // two an hour from one address
    EXPECT_EQ(2, s.store->CountMail());
}

// A deck package as the game builds it: header, then eleven parts.
std::string DeckPackage(const std::string& base_part, bool bad_marker = false)
{
    // The header is 560 bytes, zero-filled, with its fields at fixed offsets, so the unused rest
    // of each text field is already zero.
    std::string d(560, '\0');
    memcpy(&d[0], "Author", 6);
    memcpy(&d[144], "Ireland", 7);
    memcpy(&d[272], "My Deck", 7);
    memcpy(&d[304], bad_marker ? "\x01\x01\x02\x00" : "\x01\x01\x01\x00", 4);
    for (int part = 0; part < 11; part++) {
        std::string content = part == 1 ? base_part : "";
        unsigned n = static_cast<unsigned>(content.size());
        // The length goes out lowest byte first: a part of 51 bytes is preceded by 51, 0, 0, 0.
        // Empty parts still get their four zero bytes, so the eleven parts are always present.
        d += std::string{static_cast<char>(n & 255), static_cast<char>(n >> 8 & 255), static_cast<char>(n >> 16 & 255),
                         static_cast<char>(n >> 24)};
        d += content;
    }
    return d;
}

std::string Deflate(const std::string& in)
{
    uLongf n = compressBound(in.size());
    std::string out(n, '\0');
    compress2(reinterpret_cast<Bytef*>(&out[0]), &n, reinterpret_cast<const Bytef*>(in.data()), in.size(), 9);
    // The buffer was sized for the worst case; compress2 put the real length into n, and the
    // unused tail has to go.
    out.resize(n);
    return out;
}

TEST_F(Server, DeckIntakeChecksEveryPackage)
{
    ServerConfig c = TestConfig();
    RunningServer s(c);
    // The paths lie in the server's own directory, which exists only once it has been built, so
    // these settings are changed on the running server.
    s.config.ftp_incoming = s.dir.File("incoming");
    s.config.deck_store = s.dir.File("decks");
    s.config.max_deck_package = 4096;
    s.config.max_deck_inflated = 65536;
    std::filesystem::create_directories(s.config.ftp_incoming);
    // The part is a type name followed by the picture, here the eight-byte PNG signature. The
    // explicit length 11 covers both.
    const std::string png = std::string("png\x89PNG\r\n\x1a\n", 11) + std::string(40, 'p');
    const std::string ask = "/cgi-bin/solitaire/publish/SendDeck.cgi?game=Vellamy&p=L&v=";
    EXPECT_EQ(" Y \n", s.Get(ask + "430"));
    EXPECT_EQ(" V 429 430\n", s.Get(ask + "429"));
    EXPECT_EQ(" X \n", s.Get(ask + "4x0"));

    const std::string name = "J\xfcrgen";
    // The announcement names no file, only the player and the id, so the server has to work out
    // this same name from the day, the decoded name and the id.
    const std::string file = "20261214_" + name + "_77.deck";
    const std::string announce = "/cgi-bin/solitaire/publish/SendDeckEmail.cgi?game=Vellamy&v=430&p=L&un=" +
                                 ScoresCodecEncodeSignedBytes(name.c_str()) + "&uid=77";
    auto upload = [&](const std::string& bytes) {
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // disk before the announcement is sent.
        std::ofstream(s.config.ftp_incoming + "/" + file, std::ios::binary) << bytes;
    };
    EXPECT_EQ(" X No deck arrived.\n", s.Get(announce));
    upload(Deflate(DeckPackage(png)));
    EXPECT_EQ(" Y \n", s.Get(announce));
    EXPECT_TRUE(std::filesystem::exists(s.config.deck_store + "/" + file));
    // An accepted deck is moved, not copied; the store directory was created by the server along
    // the way.
    EXPECT_FALSE(std::filesystem::exists(s.config.ftp_incoming + "/" + file));

    std::string jpeg_named_png = "png\xff\xd8\xff" + std::string(40, 'j');
    std::string truncated = DeckPackage(png);
    // The last parts are empty, four length bytes each. Cutting five bytes takes the eleventh
    // length and one byte of the tenth.
    truncated.resize(truncated.size() - 5);
    const std::string refused[] = {
        std::string(5000, 'x'),                                  // over the size limit
        Deflate(std::string(100000, '\0')),                     // inflates past the limit
        Deflate(truncated),                                     // part length runs past the end
        Deflate(DeckPackage(png) + "extra"),                    // length mismatch
        Deflate(DeckPackage(jpeg_named_png)),                   // wrong magic
        Deflate(DeckPackage(png, true)),                        // header marker
        DeckPackage(png).substr(0, 100),                        // not compressed
    };
    for (const std::string& bytes : refused) {
        // The accepted deck created this directory. Removing it before each case lets the check
        // below prove that a refusal stores nothing.
        std::filesystem::remove_all(s.config.deck_store);
        upload(bytes);
        EXPECT_EQ(" X The deck could not be read.\n", s.Get(announce));
        // A refused upload is deleted as well, so it neither piles up nor gets read again at the
        // next announcement.
        EXPECT_FALSE(std::filesystem::exists(s.config.ftp_incoming + "/" + file));
        EXPECT_FALSE(std::filesystem::exists(s.config.deck_store));
    }
    // These names would lead out of the directory, into another one, or to a hidden file. They are
    // refused on the decoded name, with a plain X and not the reply for a deck that has not
    // arrived.
    for (const char* hostile : {"../x", "a/b", ".hidden"})
        EXPECT_EQ(" X \n", s.Get("/cgi-bin/solitaire/publish/SendDeckEmail.cgi?game=Vellamy&v=430&p=L&un=" +
                                 ScoresCodecEncodeSignedBytes(hostile) + "&uid=77"));
}

}  // namespace
