// What the server takes into a world table: every field of a submission as
// the game's list reader would read it back, and only what a copy of the
// game can send (its solitaires, the most each one's scoring gives, its
// dates).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "LogCapture.h"
#include "Online/CurlInterface.h"
#include "Online/OnlineTestSupport.h"
#include "RunningServer.h"
#include "SeasonData.h"

namespace {

const EngUInt32 kKlondike = ScoresCodecSetNumber("KLON", 0, false);

ScoresScore Entry()
{
    ScoresScore e = onlinetest::Entry(2500);
    strcpy(e.name, "Ann Lee");
    return e;
}

// Submits an entry whose record may be changed byte by byte before it is
// enciphered, as a forged copy of the game could.
std::string SubmitRecord(RunningServer& s, const ScoresScore& e, EngUInt32 set,
                         const std::function<void(char*)>& change = nullptr)
{
    char record[200];
    EXPECT_EQ(SCORES_SUBMIT_RECORD_LENGTH, ScoresCodecWriteSubmitRecord(&e, 600, set, 1, record));
    if (change) change(record);
    EXPECT_TRUE(EngEncryptionEncryptDataUsingBlowfishEncryption(kKey, record, SCORES_SUBMIT_RECORD_LENGTH));
    char digits[SCORES_SUBMIT_DIGITS_LENGTH + 1];
    ScoresCodecEncodeDigits(reinterpret_cast<unsigned char*>(record), SCORES_SUBMIT_RECORD_LENGTH, digits);
    return s.Get(std::string("/cgi-bin/common/scores/ScoresAdd.cgi?hs=L") + digits);
}

class SubmissionChecks : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CurlInterface_InitCurl()); }
    void TearDown() override { CurlInterface_ExitCurl(); }
    ServerConfig Config()
    {
        ServerConfig c = TestConfig();
        c.submissions_per_minute_per_address = 1000;
        c.submissions_per_minute_per_player = 1000;
        return c;
    }
    vtest::LogCapture log;
};

enum { NAME_AT = 26, COUNTRY_AT = 58, TEXT_AT = 60 };

// Writes bytes over a field of the record.
std::function<void(char*)> Put(int at, const std::string& bytes)
{
    return [at, bytes](char* record) { memcpy(record + at, bytes.data(), bytes.size()); };
}

TEST_F(SubmissionChecks, EveryFieldIsWhatTheGamesListReaderTakesBackUnchanged)
{
    RunningServer s(Config());
    struct Case {
        const char* what;
        std::function<void(ScoresScore*)> entry;
        std::function<void(char*)> record;
    };
    const Case refused[] = {
        {"a text that ends every player's list", [](ScoresScore* e) { strcpy(e->text, "\n*"); }, nullptr},
        {"a name that forges a row", [](ScoresScore* e) { strcpy(e->name, "Bo\n9999 0 0 0 9 X DE - 2026"); }, nullptr},
        {"a line feed in the text", [](ScoresScore* e) { strcpy(e->text, "12\n34"); }, nullptr},
        {"a blank in the text", [](ScoresScore* e) { strcpy(e->text, "12 34"); }, nullptr},
        {"'*' in the text", [](ScoresScore* e) { strcpy(e->text, "*"); }, nullptr},
        {"'*' in the name", [](ScoresScore* e) { strcpy(e->name, "Ann*"); }, nullptr},
        {"'_' in the name (read back as a blank)", [](ScoresScore* e) { strcpy(e->name, "Ann_Lee"); }, nullptr},
        {"a tab in the name", [](ScoresScore* e) { strcpy(e->name, "Ann\tLee"); }, nullptr},
        {"a C1 control in the name", [](ScoresScore* e) { strcpy(e->name, "Ann\x85"); }, nullptr},
        {"DEL in the text", [](ScoresScore* e) { strcpy(e->text, "1\x7f"); }, nullptr},
        {"a leading NUL in the name", nullptr, Put(NAME_AT, std::string("\0Ann", 4))},
        {"a NUL inside the text", nullptr, Put(TEXT_AT, std::string("12\0" "34", 5))},
        {"a text of 20 characters", nullptr, Put(TEXT_AT, std::string(20, '1'))},
        {"a country the game does not know", [](ScoresScore* e) { strcpy(e->country, "ZZ"); }, nullptr},
        {"a country in small letters", [](ScoresScore* e) { strcpy(e->country, "de"); }, nullptr},
        {"a country of one letter", [](ScoresScore* e) { strcpy(e->country, "D"); }, nullptr},
        {"the unknown country's code", [](ScoresScore* e) { strcpy(e->country, "??"); }, nullptr},
    };
    for (const Case& c : refused) {
        ScoresScore e = Entry();
        if (c.entry) c.entry(&e);
        EXPECT_EQ(" X \n", SubmitRecord(s, e, kKlondike, c.record)) << c.what;
    }
    EXPECT_EQ("Y \n*\n", s.List(0));

    // What the game can send is kept, and comes back byte for byte: Latin-1
    // as Latin-1, a blank in the name through the list's '_'.
    ScoresScore good = Entry();
    strcpy(good.name, "J\xfcrgen M\xe9lo");
    strcpy(good.text, "1000\xe9\xa0x");
    strcpy(good.country, "GB");
    EXPECT_EQ(" A \n", SubmitRecord(s, good, kKlondike));
    const std::string list = s.List(0);
    EXPECT_EQ("Y \n2500 1234 0 0 7 J\xfcrgen_M\xe9lo GB 1000\xe9\xa0x 2026-12-14 L\n*\n", list);
    ScoresScore back{};
    ASSERT_TRUE(ScoresCodecParseListLine(list.substr(3, list.size() - 6).c_str(), &back, nullptr, nullptr));
    EXPECT_STREQ(good.name, back.name);
    EXPECT_STREQ(good.text, back.text);
}

TEST_F(SubmissionChecks, OnlyScoresAndDatesTheGameCanSend)
{
    RunningServer s(Config());
    s.config.first_score_day = 20260301;
    struct Case {
        const char* what;
        EngInt32 score;
        EngMiscDate date;
        EngUInt32 set;
        int score_set;
    };
    const EngMiscDate today = {2026, 12, 14};
    const Case refused[] = {
        {"ten million", 10000000, today, kKlondike, 1},
        {"above the most a Klondike can give", ScoresCodecHighestScore("KLON") + 1, today, kKlondike, 1},
        {"above the most a Spider can give", 7801, today, ScoresCodecSetNumber("SPID", 0, false), 1},
        {"a table of no solitaire", 2500, today, 999, 1},
        {"a solitaire at another speed than the entry's", 2500, today, ScoresCodecSetNumber("KLON", 1, false), 1},
        {"back-dated to the year 2001", 2500, {2001, 1, 1}, kKlondike, 1},
        {"the day before the tables opened", 2500, {2026, 2, 28}, kKlondike, 1},
        {"the day after tomorrow", 2500, {2026, 12, 16}, kKlondike, 1},
    };
    auto submit = [&](const Case& c) {
        ScoresScore e = Entry();
        e.score = c.score;
        e.date = c.date;
        e.score_set = static_cast<EngInt8>(c.score_set);
        return SubmitRecord(s, e, c.set);
    };
    for (const Case& c : refused) EXPECT_EQ(" X \n", submit(c)) << c.what;
    EXPECT_EQ("Y \n*\n", s.List(0));

    const Case accepted[] = {
        {"the most a Klondike can give", 3900, today, kKlondike, 1},
        {"the day the tables opened", 2500, {2026, 3, 1}, ScoresCodecSetNumber("FRCE", 0, false), 1},
        {"tomorrow", 2500, {2026, 12, 15}, ScoresCodecSetNumber("SPID", 0, false), 1},
        {"the slower speed", 2500, today, ScoresCodecSetNumber("SPID", 1, false), 2},
    };
    for (const Case& c : accepted) EXPECT_EQ(" A \n", submit(c)) << c.what;

    // On the last day of a year a player whose clock is ahead already sends
    // the next year's first day.
    s.today[0] = 2026, s.today[1] = 12, s.today[2] = 31;
    ScoresScore e = Entry();
    e.date = {2027, 1, 1};
    EXPECT_EQ(" A \n", SubmitRecord(s, e, ScoresCodecSetNumber("GOLF", 0, false)));
    e.date = {2027, 1, 2};
    EXPECT_EQ(" X \n", SubmitRecord(s, e, ScoresCodecSetNumber("PYRA", 0, false)));
}

// A game takes a second or more: a time under that (shown as 0 s) is no
// play. The log holds each submission's answer, and why a refused one was.
TEST_F(SubmissionChecks, AGameOfUnderASecondIsRefusedAndTheLogSaysWhy)
{
    RunningServer s(Config());
    const struct {
        EngInt32 tenths;
        const char* reply;
        const char* logged;
    } cases[] = {
        {0, " X \n", " X: a time under one second"},
        {9, " X \n", " X: a time under one second"},
        {10, " A \n", " A"},
    };
    for (const auto& c : cases) {
        ScoresScore e = Entry();
        e.time = c.tenths;
        EXPECT_EQ(c.reply, SubmitRecord(s, e, kKlondike)) << c.tenths;
        EXPECT_NE("", s.LogLine("GET /cgi-bin/common/scores/ScoresAdd.cgi 200 127.0.0.1" + std::string(c.logged)))
            << c.tenths;
    }
    EXPECT_EQ(" X \n", s.Get("/cgi-bin/common/scores/ScoresGet.cgi?gv=600&pr=1&st=1&ra=9&sp=1&ep=1"));
    EXPECT_NE("", s.LogLine("ScoresGet.cgi 200 127.0.0.1 X: a bad query"));
}

// The season the benchmark and the storage tests load is made of rows the
// server would take as submissions, so the benchmark's lists rank real
// tables and its submissions land among them.
TEST_F(SubmissionChecks, ASeasonsRowsAreSubmissionsTheServerTakes)
{
    RunningServer s(Config());
    SeasonSize size;
    size.days = 3;
    size.players_per_day = 6;
    size.players = 20;
    for (int day = 0; day < size.days; day++)
        for (const StoredScore& row : SeasonDay(size, day, s.today[0], s.today[1], s.today[2])) {
            ScoresScore e{};
            e.score = row.values[0];
            e.time = row.values[1];
            e.date = {static_cast<EngMiscYear>(row.year), static_cast<EngMiscMonth>(row.month),
                      static_cast<EngUInt8>(row.day)};
            e.player_id = static_cast<EngUInt16>(row.player_id);
            snprintf(e.name, sizeof(e.name), "%s", row.name.c_str());
            snprintf(e.country, sizeof(e.country), "%s", row.country.c_str());
            snprintf(e.text, sizeof(e.text), "%s", row.text.c_str());
            e.completed = static_cast<EngUInt8>(row.completed);
            e.score_set = static_cast<EngInt8>(row.score_set);
            EXPECT_NE(" X \n", SubmitRecord(s, e, static_cast<EngUInt32>(row.set)))
                << row.name << " in table " << row.set << ", score " << row.values[0];
        }
}

}  // namespace
