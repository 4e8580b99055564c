// The formats the game and the server share: the submission record, its
// digit coding, world-list lines, signed-byte names and set numbers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Online/Codec/ScoresCodec.h"

namespace {

// Pins down the text formats the score codec writes and reads, by comparing whole strings or fixed
// offsets against known entries. Entry builds the sample score that the record and list tests
// start from; it is zero-filled first, so the name stays terminated and the fields a test does not
// set are 0. The submission record, the digit coding and the signed-byte names are also read back,
// and malformed input has to be refused. KnownCountry is the country check handed to the list line
// parser.
ScoresScore Entry(const char* name, EngUInt16 id, EngInt32 score)
{
    ScoresScore e{};
    e.score = score;
    e.time = 1234;
    e.date = {2026, 12, 14};
    e.player_id = id;
    strncpy(e.name, name, sizeof(e.name) - 1);
    strcpy(e.country, "IE");
    e.completed = 1;
    e.score_set = 1;
    return e;
}

TEST(ScoresCodec, SubmitRecordFieldsAndRoundTrip)
{
    // The name is padded with spaces on its right, the id on its left. The second name has 31
    // characters, so a single space is left in its field of 32.
    struct Case {
        const char* name;
        EngUInt16 id;
        const char* name_field;
        const char* id_field;
    } cases[] = {
        {"Bo", 7, "Bo                              ", "         7"},
        {"abcdefghijklmnopqrstuvwxyzABCDE", 65535, "abcdefghijklmnopqrstuvwxyzABCDE ", "     65535"},
    };
    for (const Case& c : cases) {
        ScoresScore e = Entry(c.name, c.id, 2500);
        char record[200];
        ASSERT_EQ(182, ScoresCodecWriteSubmitRecord(&e, 600, 625079, 1, record));
        std::string r(record);
        // The offsets add up the field widths: 6 for the version, 10 for the set number, 10 for
        // the id and 32 for the name put the country at 58. Changing one width moves every later
        // field.
        EXPECT_EQ("000600", r.substr(0, 6));
        EXPECT_EQ("0000625079", r.substr(6, 10));
        EXPECT_EQ(c.id_field, r.substr(16, 10));
        EXPECT_EQ(c.name_field, r.substr(26, 32));
        EXPECT_EQ("IE", r.substr(58, 2));
        EXPECT_EQ(std::string(64, ' '), r.substr(60, 64));
        EXPECT_EQ("0000002500", r.substr(124, 10));
        // The tail splits into 1001 for four one-digit flags, 014 for the day, 012 for the month,
        // 02026 for the year and 001 for the program.
        EXPECT_EQ("100101401202026001", r.substr(164, 18));

        ScoresSubmitFields f;
        ASSERT_TRUE(ScoresCodecReadSubmitRecord(record, 182, &f));
        EXPECT_EQ(c.name, f.name);
        EXPECT_EQ(c.id, f.player_id);
        EXPECT_EQ(2500, f.values[0]);
        EXPECT_EQ(1234, f.values[1]);
        EXPECT_EQ(2026, f.date.year);
        EXPECT_EQ(1, f.program);
    }
    char record[200];
    ScoresScore e = Entry("Bo", 7, 2500);
    ScoresCodecWriteSubmitRecord(&e, 600, 1, 1, record);
    ScoresSubmitFields f;
    EXPECT_FALSE(ScoresCodecReadSubmitRecord(record, 181, &f));
    // Offset 130 lies within the ten score digits at 124 to 133, so the length is right and only
    // the letter can cause the refusal.
    record[130] = 'x';
    EXPECT_FALSE(ScoresCodecReadSubmitRecord(record, 182, &f));
}

TEST(ScoresCodec, DigitsCoding)
{
    const unsigned char bytes[] = {0, 7, 255, 128};
    char digits[16];
    // Each byte becomes three decimal digits: 4 bytes give 12 characters, which fit in 16 with the
    // terminator.
    ScoresCodecEncodeDigits(bytes, 4, digits);
    EXPECT_STREQ("000007255128", digits);
    unsigned char back[4];
    int n = 0;
    ASSERT_TRUE(ScoresCodecDecodeDigits(digits, back, 4, &n));
    EXPECT_EQ(4, n);
    EXPECT_EQ(0, memcmp(bytes, back, 4));
    // In turn: a length that is no multiple of three, a value above 255, a character that is no
    // digit, and five bytes for a buffer of four.
    for (const char* bad : {"0001", "256", "00a", "000007255128000"})
        EXPECT_FALSE(ScoresCodecDecodeDigits(bad, back, 4, &n)) << bad;
}

bool KnownCountry(const char* code) { return !strcmp(code, "IE") || !strcmp(code, "DE") || !strcmp(code, "GB"); }

TEST(ScoresCodec, ListLinesAsTheGameReadsThem)
{
    ScoresScore e = Entry("Jo Ann", 42, 900);
    strcpy(e.text, "100200");
    e.platform = 'L';
    // Fields are separated by spaces, so the space inside the name has to go out as an underscore;
    // the parser turns it back.
    std::string line = ScoresCodecFormatListLine(&e);
    EXPECT_EQ("900 1234 0 0 42 Jo_Ann IE 100200 2026-12-14 L\n", line);

    // "GBR" passes although KnownCountry knows only "GB", because the code is cut to two letters.
    // The refused lines each break one thing: date length, country, score sign, player id, year,
    // or the missing platform.
    struct Case {
        const char* line;
        bool ok;
        const char* name;
        int year, month, day;
        const char* country;
    } cases[] = {
        {"900 1 0 0 42 Jo_Ann IE x 2012-05-07 M", true, "Jo Ann", 2012, 5, 7, "IE"},
        {"900 1 0 0 42 Jo GBR x 2012/05/07 W", true, "Jo", 2012, 5, 7, "GB"},
        {"900 1 0 0 42 Jo IE x 12-5-7 M", false, "", 0, 0, 0, ""},
        {"900 1 0 0 42 Jo XX x 2012-05-07 M", false, "", 0, 0, 0, ""},
        {"-1 1 0 0 42 Jo IE x 2012-05-07 M", false, "", 0, 0, 0, ""},
        {"900 1 0 0 0 Jo IE x 2012-05-07 M", false, "", 0, 0, 0, ""},
        {"900 1 0 0 42 Jo IE x 1999-05-07 M", false, "", 0, 0, 0, ""},
        {"900 1 0 0 42 Jo IE x 2012-05-07", false, "", 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        ScoresScore out{};
        const char* reason = nullptr;
        ASSERT_EQ(c.ok, ScoresCodecParseListLine(c.line, &out, &KnownCountry, &reason)) << c.line;
        if (!c.ok) continue;
        EXPECT_STREQ(c.name, out.name);
        EXPECT_STREQ(c.country, out.country);
        EXPECT_EQ(c.year, out.date.year);
        EXPECT_EQ(c.month, out.date.month);
        EXPECT_EQ(c.day, out.date.day);
    }
}

// The list line's fields at their edges: signs, zero-padded dates, fields
// filled to their last byte with no terminator, no platform.
TEST(ScoresCodec, ListLineFieldsAtTheirEdges)
{
    // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit in an
    // int.
    ScoresScore full = Entry("", 65535, -2147483647 - 1);
    full.time = 0;
    full.v3 = -7;
    full.v4 = 2147483647;
    memset(full.name, 'n', sizeof(full.name));
    full.name[3] = ' ';
    memcpy(full.country, "IEX", 3);
    memset(full.text, 't', sizeof(full.text));
    full.date = {5, 1, 2};
    ScoresScore empty = Entry("A", 1, 0);
    // Widths are minimums: year 12345 keeps its five digits, while day 0 is padded to "00". The
    // unset text leaves two spaces in a row.
    empty.date = {12345, 255, 0};
    struct Case {
        ScoresScore entry;
        const char* line;
    } cases[] = {
        {full, "-2147483648 0 -7 2147483647 65535 nnn_nnnnnnnnnnnnnnnnnnnnnnnnnnnn IE ttttttttttttttttttt 0005-01-02 L\n"},
        {empty, "0 1234 0 0 1 A IE  12345-255-00 L\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.line, ScoresCodecFormatListLine(&c.entry));
    std::string appended = "Y \n";
    ScoresCodecAppendListLine(&empty, &appended);
    EXPECT_EQ(std::string("Y \n") + cases[1].line, appended);
}

TEST(ScoresCodec, SignedByteNames)
{
    EXPECT_EQ("065", ScoresCodecEncodeSignedBytes("A"));
    // Byte 0xc3 is 195, which as a signed byte is 195 - 256 = -61.
    EXPECT_EQ("-61", ScoresCodecEncodeSignedBytes("\xc3"));
    // 0x9c and 0x80 are -100 and -128, which need four places with their sign, while 0x9d is -99
    // and needs three. The third name also starts with a real minus character.
    const char* names[] = {"J\xfcrgen", "\x9c\x80\x0a", "-\xf6\x9d", "Bo 7"};
    for (const char* name : names) {
        std::string coded = ScoresCodecEncodeSignedBytes(name);
        char back[32];
        ASSERT_TRUE(ScoresCodecDecodeSignedBytes(coded.c_str(), back, sizeof(back))) << coded;
        EXPECT_STREQ(name, back);
    }
    char out[4];
    EXPECT_FALSE(ScoresCodecDecodeSignedBytes("065066067068", out, sizeof(out)));  // too long
    EXPECT_FALSE(ScoresCodecDecodeSignedBytes("06", out, sizeof(out)));
    // A zero byte would end the name early, so its code is refused.
    EXPECT_FALSE(ScoresCodecDecodeSignedBytes("000", out, sizeof(out)));
}

TEST(ScoresCodec, SetNumbers)
{
    EXPECT_EQ(625078u, ScoresCodecSetNumber("KLON", 0, true));
    // With these letters the last argument moves the number by 1, and raising the middle one from
    // 0 to 1 adds 2000000.
    EXPECT_EQ(625079u, ScoresCodecSetNumber("KLON", 0, false));
    EXPECT_EQ(2625079u, ScoresCodecSetNumber("KLON", 1, false));
    EXPECT_EQ(ScoresCodecSetNumber("AAAA", 0, true), ScoresCodecSetNumber("aA a", 0, true));
    EXPECT_EQ(0u, ScoresCodecSetNumber("", 0, false));
}

}  // namespace
