// CPU pictures and TGA files: the file layout, damaged files, pixel edits
// and the combining rules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Engine/Render/EngTga.h"
#include "LogCapture.h"
#include "TestSupport.h"

namespace {

// Builds the 18 header bytes by hand, so the expected layout does not depend on the writer under
// test. Width and height are 16-bit, low byte first: 65535 gives FF FF, 2 gives 02 00. Bytes not
// set here stay zero, and the save test compares all 18, so a writer that fills in another field
// fails there.
std::string TgaHeader(int w, int h, int bits, unsigned char type = 2) {
    std::string head(18, '\0');
    head[2] = (char)type;
    head[12] = (char)(w & 0xFF);
    head[13] = (char)(w >> 8);
    head[14] = (char)(h & 0xFF);
    head[15] = (char)(h >> 8);
    head[16] = (char)bits;
    return head;
}

TEST(EngTgaTest, SaveWritesHeaderThenRowsBottomFirstAndLoadsBack) {
    vtest::TempDir dir;
    EngTga img(2, 2, 32);
    img.m_data[0] = 0x11223344;  // top row
    img.m_data[1] = 0x55667788;
    img.m_data[2] = 0x99AABBCC;  // bottom row
    img.m_data[3] = 0xDDEEFF00;
    // The picture is kept top row first with alpha in the high byte. On disk the rows swap and
    // each pixel goes low byte first, so m_data[2] = 0x99AABBCC opens the pixel data as CC BB AA
    // 99.
    ASSERT_TRUE(img.SaveToFile(dir.File("a.tga").c_str()));
    std::string bytes = vtest::ReadFile(dir.File("a.tga"));
    ASSERT_EQ(bytes.size(), 18u + 16u);
    EXPECT_EQ(bytes.substr(0, 18), TgaHeader(2, 2, 32));
    const unsigned char bottom_first[] = {0xCC, 0xBB, 0xAA, 0x99, 0x00, 0xFF, 0xEE, 0xDD,
                                          0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55};
    EXPECT_EQ(0, std::memcmp(bytes.data() + 18, bottom_first, 16));

    EngTga back(dir.File("a.tga").c_str());
    ASSERT_NE(back.m_data, nullptr);
    EXPECT_EQ(0, std::memcmp(back.m_data, img.m_data, 16));
    int w = 0, h = 0, bpp = 0;
    EXPECT_TRUE(back.GetSizeFromFile(dir.File("a.tga").c_str(), &w, &h, &bpp));
    // Folds the three results into one number, 252 here.
    EXPECT_EQ(w * 100 + h * 10 + bpp, 2 * 100 + 2 * 10 + 32);
}

TEST(EngTgaTest, TwentyFourBitFileLoadsOpaqueAndSizeQueryRefusesIt) {
    vtest::TempDir dir;
    // The explicit length 6 is two pixels of three bytes, with no padding between rows. Bytes 01
    // 02 03 are blue, green, red, and loading adds alpha FF, which gives 0xFF030201.
    std::string file = TgaHeader(1, 2, 24) + std::string("\x01\x02\x03\x04\x05\x06", 6);
    ASSERT_TRUE(vtest::WriteFile(dir.File("b.tga"), file));
    EngTga img;
    ASSERT_TRUE(img.LoadFromFile(dir.File("b.tga").c_str(), 1));
    EXPECT_EQ(img.m_bpp, 32);
    EXPECT_EQ(img.m_data[1], 0xFF030201u);  // the file's first row is the bottom row
    EXPECT_EQ(img.m_data[0], 0xFF060504u);
    int w = 0, h = 0, bpp = 0;
    EXPECT_FALSE(img.GetSizeFromFile(dir.File("b.tga").c_str(), &w, &h, &bpp));
    // The query fails for this depth but still reports it, so bpp is filled in even when the
    // result is false.
    EXPECT_EQ(bpp, 24);
}

// One damaged file: name is also the file's base name, empty bytes mean that no file is written,
// and message is the text the log must contain.
struct BadTga {
    const char* name;
    std::string bytes;
    const char* message;
};

TEST(EngTgaTest, DamagedFilesGiveALoggedErrorAndNoPicture) {
    vtest::TempDir dir;
    // Each row breaks one thing. The short header needs its explicit length 5, as its first byte
    // is zero. The truncated file has 10 of 16 pixel bytes, while the 16-bit one has all 8 it
    // needs, so its depth alone is refused. The huge one claims about 17 GB, a byte count that
    // does not fit in 32 bits, yet must end in the same read error as the truncated file.
    const BadTga cases[] = {
        {"rle", TgaHeader(2, 2, 32, 10) + std::string(16, 'x'), "Problems [0] loading file"},
        {"short_header", std::string("\0\0\2\0\0", 5), "Problems [0] loading file"},
        {"truncated", TgaHeader(2, 2, 32) + std::string(10, 'x'), "Problems reading data [2]"},
        {"huge", TgaHeader(65535, 65535, 32) + std::string(64, 'x'), "Problems reading data [2]"},
        {"sixteen_bit", TgaHeader(2, 2, 16) + std::string(8, 'x'), "Could not create m_data"},
        {"zero_width", TgaHeader(0, 2, 32), "Bad Format in file"},
        {"missing", "", "Could not open file"},
    };
    for (const BadTga& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a message logged by an earlier one cannot satisfy the
        // check.
        vtest::LogCapture log;
        std::string path = dir.File(std::string(c.name) + ".tga");
        if (!c.bytes.empty()) {
            ASSERT_TRUE(vtest::WriteFile(path, c.bytes));
        }
        EngTga img;
        EXPECT_FALSE(img.LoadFromFile(path.c_str(), 1));
        EXPECT_EQ(img.m_data, nullptr);
        EXPECT_TRUE(log.Contains(c.message));
    }
}

TEST(EngTgaTest, RowAddressingCountsFromTheBottomExceptNoChecks) {
    EngTga img(3, 2, 32, 0, 0, 0, 1);
    // A width of -1 takes the whole row. Row 0 is the bottom one here, so in this 3 x 2 picture it
    // starts at index (2 - 1 - 0) * 3 = 3.
    ASSERT_TRUE(img.SetDataPartColour(0, 0, -1, 1, 1, 0, 0, 1));  // bottom row red
    EXPECT_EQ(img.m_data[0], 0xFF000000u);
    EXPECT_EQ(img.m_data[3], 0xFFFF0000u);
    img.SetDataEntryToColourNoChecks(0, 0, 0, 1, 0);  // top-left, alpha 0
    EXPECT_EQ(img.m_data[0], 0x0000FF00u);
    ASSERT_TRUE(img.SetDataEntryToColour(1, 0, 0, 0, 1));  // bottom row, column 1
    EXPECT_EQ(img.m_data[4], 0x000000FFu);
    vtest::LogCapture log;
    // Column 3 equals the width, the first value out of range. The rectangle below starts inside
    // but ends at 2 + 2 = 4, past the width of 3.
    EXPECT_FALSE(img.SetDataEntryToColour(3, 0, 1, 1, 1));
    EXPECT_TRUE(log.Contains("Invalid pos [3,0]"));
    EXPECT_FALSE(img.SetDataPartColour(2, 0, 2, 1, 1, 1, 1, 1));
}

TEST(EngTgaTest, AlphaFadesAndHalving) {
    EngTga img(5, 3, 32, 1, 1, 1, 0.5f);  // alpha 127
    // A factor above 1 does not brighten: alpha stays 127 instead of going to 190. Inverting then
    // gives 255 - 127 = 128.
    ASSERT_TRUE(img.FadeAlpha(1.5f));
    EXPECT_EQ(img.m_data[0] >> 24, 127u);
    ASSERT_TRUE(img.InvertAlpha());
    EXPECT_EQ(img.m_data[0] >> 24, 128u);
    ASSERT_TRUE(img.FadeAlpha(0.0f));
    EXPECT_EQ(img.m_data[0] >> 24, 0u);

    // These alphas add up to 256, which no longer fits in a byte, so a carry lost between channels
    // would show in the average.
    img.m_data[0] = 0xFF000000;
    img.m_data[1] = 0x01FFFFFF;
    EngTga half;
    ASSERT_TRUE(half.CreateFromTwiceSizeData(&img, 1));
    // Odd sizes round down: 5 x 3 becomes 2 x 1, folded into 21. The source stays 5 wide, so the
    // block's second row is at indices 5 and 6.
    EXPECT_EQ(half.m_width * 10 + half.m_height, 21);
    // Truncating averages of averages over the top-left 2 x 2 block.
    EXPECT_EQ(half.m_data[0], EngTga::AverageTwoPixels(EngTga::AverageTwoPixels(0xFF000000, 0x01FFFFFF),
                                                       EngTga::AverageTwoPixels(img.m_data[5], img.m_data[6])));
}

// Single pixels as alpha, red, green, blue from the high byte down; dst is the pixel before the
// fill and expected the one after it.
struct CombineCase {
    int type;
    EngUInt32 dst, src;
    EngUInt32 expected;
};

TEST(EngTgaTest, CombiningRulesTable) {
    // Products are divided by 255 and truncated. Type 6 with min 200 gives 200 * 55 / 255 = 43 =
    // 0x2B over black, and type 12 gives 128 * 128 / 255 = 64 = 0x40. The neighbouring minimums
    // 190 and 191 pin the step at which type 5 goes from keeping the target to blending.
    const CombineCase cases[] = {
        {0, 0xFF102030, 0x80405060, 0x80405060},                 // plain copy
        {1, 0x7F102030, 0x80405060, 0x7F405060},                 // colour only
        {4, 0xFF000000, 0x80FFFFFF, 0xFF808080},                 // blend by source alpha 128
        {6, 0x40000000, 0xFFC8C8C8, 0x402B2B2B},                 // min 200 -> k 55
        {6, 0x40000000, 0xFF646464, 0x40646464},                 // min 100 -> k 155 -> 255
        {5, 0x40102030, 0xFFBEBEBE, 0x40102030},                 // min 190 -> k 0
        {5, 0x40000000, 0xFFBFBFBF, 0x408F8F8F},                 // min 191 -> k 191
        {9, 0xFF102030, 0x00405060, 0xFF102030},                 // alpha 0 keeps
        {12, 0xFF808080, 0x40FFFFFF, 0x40808080},                // white source: alpha only
        {12, 0xFF808080, 0x40808080, 0x40404040},                // darkens by the source
        {42, 0x00000000, 0x12345678, 0x12345678},                // unknown acts like 0
    };
    for (const CombineCase& c : cases) {
        SCOPED_TRACE(c.type);
        EngTga src(1, 1, 32), dst(1, 1, 32);
        src.m_data[0] = c.src;
        dst.m_data[0] = c.dst;
        // Sizes of -1 take the whole picture. With 1 x 1 on both sides, scaling and flipping
        // cannot affect the result, which leaves the combining type alone to decide it.
        ASSERT_TRUE(dst.FillFromOtherTga(0, 0, -1, -1, &src, 0, 0, -1, -1, 0, 0, c.type, 0, 1.0f, 0));
        EXPECT_EQ(dst.m_data[0], c.expected) << std::hex << dst.m_data[0];
    }
}

TEST(EngTgaTest, FillScalesByNearestSampleWithFlipsAndChecksRectangles) {
    EngTga src(2, 1, 32), dst(4, 2, 32, 0, 0, 0, 0);
    src.m_data[0] = 0xFF0000FF;
    src.m_data[1] = 0xFFFF0000;
    // Each source pixel covers two columns and the single row fills both target rows. The
    // horizontal flip puts red, the right source pixel, first.
    ASSERT_TRUE(dst.FillFromOtherTga(0, 0, -1, -1, &src, 0, 0, -1, -1, 1, 0, 0, 0, 1.0f, 0));
    const EngUInt32 row[4] = {0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF};
    EXPECT_EQ(0, std::memcmp(dst.m_data, row, 16));
    EXPECT_EQ(0, std::memcmp(dst.m_data + 4, row, 16));
    // The source pixel is blue but the target stays red, as only alpha is written: 255 * 0.5
    // truncates to 0x7F. Row 0 is the top row here, unlike in SetDataPartColour.
    ASSERT_TRUE(dst.FillFromOtherTga(0, 0, 1, 1, &src, 0, 0, 1, 1, 0, 0, 0, 1, 0.5f, 0));
    EXPECT_EQ(dst.m_data[0], 0x7FFF0000u);  // alpha only, faded

    vtest::LogCapture log;
    EXPECT_FALSE(dst.FillFromOtherTga(1, 0, 2, 1, &src, 0, 0, 1, 1, 0, 0, 0, 0, 1.0f, 0));
    EXPECT_TRUE(log.Contains("Invalid sizes"));
    // A null source is refused with its own message before any pixel is read.
    EXPECT_FALSE(dst.FillFromOtherTga(0, 0, 1, 1, nullptr, 0, 0, 1, 1, 0, 0, 0, 0, 1.0f, 0));
    EXPECT_TRUE(log.Contains("No other tga"));
}

}  // namespace
