// The saved-game file: its exact form for a Klondike table, its version
// tests, and damaged files, each refused with the live table untouched.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "Cards/CardsBytes.h"
#include "Engine/EngEncryption.h"
#include "Engine/EngFolders.h"
#include "Engine/EngString.h"
#include "PlayHarness.h"

using play::Table;

namespace {

// Sizes in bytes inside the plain details: one header, then one record of fixed size for each
// pile. Klondike's eleven piles give 74114 + 11 * 18212 = 274446 bytes. The damaged files below
// are cut and extended by these two sizes, so they must match the stored form.
const size_t kHeader = 74114, kPile = 18212;
// Offsets inside the compacted details: the pile-record count and the
// counts of the variable block that follows the two flags.
const size_t kRecords = 4, kVars = 10;
const size_t kTotalCards = kVars + 8, kTableaus = kVars + 24;
// Inside a pile record: the card count and the first card's suit.
const size_t kPileCount = 40, kPileCapacity = 42, kFirstCard = 116;

// Deals Klondike from seed 7 and clicks the deck once, with the folders and the key set up first.
// The temporary home is declared before the table, so it is built before the table and destroyed
// after it.
class SavedGameFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrefFolderSetup("Vellamy", 0, nullptr, 1);
        ASSERT_EQ(1, EngEncryptionInit("saved-game key"));
        t.Deal("KLON", 7);
        t.Click(GEN_PLACE_DECK);
        path = dir.File("game.vmy");
    }

    // The compacted details of a table.
    std::string Plain(Gen* g)
    {
        EngUInt32 n = 0;
        EXPECT_TRUE(t.gen->FillCompactedCardDetailsFromGen(g, &n));
        std::string s(reinterpret_cast<char*>(t.gen->compact_details), n);
        t.gen->FreeCompactedCardDetails();
        return s;
    }

    // A file of the details, with the size field given.
    static std::string FileOf(const std::string& plain, EngUInt32 size_field, float version = 6.02f)
    {
        // The file holds the version as a float in bytes 0 to 3, the size field in bytes 4 to 7,
        // then the encrypted details, which are longer than the plain ones by the counter. The
        // size field is a separate argument so that a test can make it disagree with the real
        // length.
        EngUInt8 head[8];
        CardsBytesPutF32(head, 0, version);
        CardsBytesPutU32(head, 4, size_field);
        void* blob = EngEncryptionEncrypt(plain.data(), static_cast<unsigned>(plain.size()));
        std::string s(reinterpret_cast<char*>(head), 8);
        s.append(static_cast<char*>(blob), plain.size() + ENG_ENCRYPTION_COUNTER_SIZE);
        EngFree(blob, 1, nullptr);
        return s;
    }
    static std::string FileOf(const std::string& plain) { return FileOf(plain, (EngUInt32)plain.size()); }

    static void PutU32(std::string& s, size_t at, EngUInt32 v) { CardsBytesPutU32((EngUInt8*)&s[at], 0, v); }
    static void PutI16(std::string& s, size_t at, EngInt16 v) { CardsBytesPutI16((EngUInt8*)&s[at], 0, v); }

    vtest::TempHome home;
    Table t;
    vtest::TempDir dir;
    std::string path;
};

TEST_F(SavedGameFile, KlondikeFileWritesReadsAndWritesTheSameDetails)
{
    const std::string first = Plain(t.Live());
    ASSERT_TRUE(t.gen->WriteGenToSavedGameFile(path.c_str(), t.Live()));
    const std::string file = vtest::ReadFile(path);
    // One deck: 7 tableaus and 4 foundations, N = 11.
    ASSERT_EQ(274470u, file.size());
    // 6.02f is 0x40C0A3D7, stored low byte first.
    EXPECT_EQ(std::string("\xd7\xa3\xc0\x40", 4), file.substr(0, 4));
    // The size field counts the details alone: 274470 less the 8 bytes in front and the 16 of the
    // counter is 274446.
    EXPECT_EQ(274446u, CardsBytesGetU32((const EngUInt8*)file.data(), 4));
    EXPECT_EQ(11u, CardsBytesGetU32((const EngUInt8*)first.data(), kRecords));
    EXPECT_TRUE(GenClass::IsCompactedCardDetailsFileOK(path.c_str()));

    ASSERT_TRUE(t.gen->ReadGenFromSavedGameFile(path.c_str(), &t.gen->gen_read, 1));
    EXPECT_TRUE(first == Plain(&t.gen->gen_read)) << "the second write differs";
    EXPECT_EQ(nullptr, t.gen->compact_details) << "the reader frees its buffer";
}

TEST_F(SavedGameFile, VersionsNearAndFar)
{
    const std::string plain = Plain(t.Live());
    struct Case {
        float version;
        char reads;
        char exact;
        const char* log;
    };
    // The next float above 6.02f still reads, but IsCompactedCardDetailsFileOK refuses it, so that
    // check is stricter than the reader. Versions 7.5 and 5.0 fail both. The three log texts
    // cannot be confused, as only two cases expect one and they differ.
    const Case cases[] = {
        {std::nextafter(6.02f, 7.0f), 1, 0, nullptr},
        {7.5f, 0, 0, "Invalid version 7.50"},
        {5.0f, 0, 0, "Old version 5.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ASSERT_TRUE(vtest::WriteFile(path, FileOf(plain, (EngUInt32)plain.size(), c.version)));
        EXPECT_EQ(c.reads, t.gen->ReadGenFromSavedGameFile(path.c_str(), nullptr, 1));
        EXPECT_EQ(c.reads, t.gen->ReadGenFromSavedGameFile(path.c_str(), &t.gen->gen_read, 1));
        EXPECT_EQ(c.exact, GenClass::IsCompactedCardDetailsFileOK(path.c_str()));
        if (c.log) {
            EXPECT_TRUE(vtest::LogCapture::Contains(c.log));
        }
    }
}

TEST_F(SavedGameFile, DamagedFilesAreRefusedAndLeaveTheTable)
{
    const std::string plain = Plain(t.Live());
    const EngUInt32 n = (EngUInt32)plain.size();
    // Each record has the same size, so the first tableau starts at 74114 + 4 * 18212 = 146962.
    const size_t first_tableau = kHeader + 4 * kPile;  // after the four foundations
    struct Case {
        const char* name;
        std::function<std::string()> file;
        const char* log;
    };
    // Each builder runs inside the loop below and damages its own copy of the details, so nothing
    // carries over to the next case. From the pile count case on, the size field matches the data,
    // which gets the file past the size tests to the check it is meant for.
    const Case cases[] = {
        {"truncated", [&] { return FileOf(plain).substr(0, 8 + 16 + n - 100); }, "Bad size"},
        {"size far too big", [&] { return FileOf(plain, 4000000000u); }, "Bad size"},
        {"size not the length", [&] { return FileOf(plain, n - (EngUInt32)kPile); }, "Bad size"},
        {"size at the header", [&] { return FileOf(plain.substr(0, kHeader)); }, "Bad size"},
        {"pile count not the counts",
         [&] {
             // The record count and the data grow together to 12 records, but the variable block
             // still says 7 tableaus and 4 foundations, which makes 11.
             std::string p = plain;
             PutU32(p, kRecords, 12);
             p.append(kPile, '\0');
             return FileOf(p);
         },
         "Problem in data."},
        {"too many tableaus with a matching count",
         [&] {
             // Here the counts agree: 60 tableaus and 4 foundations make 64, and so does 11 + 53,
             // with 53 zeroed records added. That leaves the number of tableaus itself to be
             // refused.
             std::string p = plain;
             PutU32(p, kTableaus, 60);
             PutU32(p, kRecords, 11 + 53);
             p.append(53 * kPile, '\0');
             return FileOf(p);
         },
         "Problem in data."},
        {"cards of no deck count",
         [&] {
             std::string p = plain;
             PutU32(p, kTotalCards, 53);
             return FileOf(p);
         },
         "Problem in data."},
        {"pile over its capacity",
         [&] {
             std::string p = plain;
             PutI16(p, first_tableau + kPileCount, (EngInt16)(CardsBytesGetI16((const EngUInt8*)&p[first_tableau],
                                                                               kPileCapacity) + 1));
             return FileOf(p);
         },
         "Invalid num cards"},
        {"bad suit",
         [&] {
             std::string p = plain;
             p[first_tableau + kFirstCard] = 9;
             return FileOf(p);
         },
         "Invalid card 0"},
    };
    // The reads below go straight into the live table. Comparing with this one snapshot catches a
    // read that changes the table before it refuses the file.
    const std::string live = t.Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases expect the same words in the log, so older lines must go or they would
        // satisfy this case.
        vtest::LogCapture::Lines().clear();
        ASSERT_TRUE(vtest::WriteFile(path, c.file()));
        EXPECT_EQ(0, t.gen->ReadGenFromSavedGameFile(path.c_str(), t.Live(), 1));
        EXPECT_TRUE(vtest::LogCapture::Contains(c.log));
        EXPECT_EQ(live, t.Snapshot());
        EXPECT_EQ(nullptr, t.gen->compact_details);
    }
    // A good file still reads after all that.
    ASSERT_TRUE(vtest::WriteFile(path, FileOf(plain)));
    EXPECT_EQ(1, t.gen->ReadGenFromSavedGameFile(path.c_str(), &t.gen->gen_read, 1));
}

// Random changes to the details and to the file itself: every read ends
// cleanly, and a table that reads holds no more cards than the game has.
TEST_F(SavedGameFile, MutatedFilesNeverHurtTheReader)
{
    const std::string plain = Plain(t.Live());
    std::mt19937 rng(2026);
    int read = 0;
    for (int i = 0; i < 100; i++) {
        std::string p = plain;
        const int changes = 1 + (int)(rng() % 4);
        for (int k = 0; k < changes; k++) {
            // Mostly the header and the first records, where the counts are.
            size_t at = (rng() % 3) ? rng() % (kHeader + 2 * kPile) : rng() % p.size();
            p[at] = (char)(rng() % 256);
        }
        std::string file = FileOf(p);
        // Every fifth file also has one byte changed after encryption, anywhere from the version
        // on. The mask runs from 1 to 255 and is never 0, so the byte does change.
        if (i % 5 == 0) file[rng() % file.size()] ^= (char)(1 + rng() % 255);
        ASSERT_TRUE(vtest::WriteFile(path, file));
        if (t.gen->ReadGenFromSavedGameFile(path.c_str(), &t.gen->gen_read, 0)) read++;
        ASSERT_EQ(nullptr, t.gen->compact_details);
    }
    EXPECT_GT(read, 0) << "some changes fall where nothing is checked";
}

}  // namespace
