// JPEG files: round trips, density, alpha from brightness, damaged files and
// writes that fail part-way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/EngFile.h"
#include "Engine/Render/EngJpeg.h"
#include "Engine/Render/EngTga.h"
#include "LogCapture.h"
#include "PictureFiles.h"
#include "TestSupport.h"

namespace {

// A smooth 16 x 8 colour picture: JPEG keeps it within a few levels.
std::vector<unsigned char> Gradient(unsigned w, unsigned h) {
    // Pixels are packed three bytes each with no row padding. At 16 x 8 the largest values are 15
    // * 15 = 225 and 7 * 30 = 210. From 19 columns or 10 rows on, the cast would wrap (18 * 15 =
    // 270 becomes 14) and put a hard edge into the picture.
    std::vector<unsigned char> rgb(w * h * 3);
    for (unsigned y = 0; y < h; y++)
        for (unsigned x = 0; x < w; x++) {
            unsigned char* p = &rgb[(y * w + x) * 3];
            p[0] = (unsigned char)(x * 15);
            p[1] = (unsigned char)(y * 30);
            p[2] = 128;
        }
    return rgb;
}

TEST(EngJpegTest, WriteThenReadWithinJpegTolerance) {
    vtest::TempDir dir;
    const std::string file = dir.File("g.jpg");
    std::vector<unsigned char> rgb = Gradient(16, 8);
    ASSERT_TRUE(EngJpegWriteFileFromBuffer(file.c_str(), 95, 0, 16, 8, rgb.data()));
    // A finished write must not leave its temporary name beside the file.
    EXPECT_FALSE(EngFileExists((file + ".tmp").c_str()));
    unsigned w = 0, h = 0, comps = 0;
    ASSERT_TRUE(EngJpegGetFileInfo(file.c_str(), &w, &h, &comps));
    // Packs width, height and component count into one number, 16083 here.
    EXPECT_EQ(w * 1000 + h * 10 + comps, 16u * 1000 + 8 * 10 + 3);
    std::vector<unsigned char> back(16 * 8 * 3);
    ASSERT_TRUE(EngJpegReadFileToBuffer(file.c_str(), &w, &h, back.data()));
    // Lossy with chroma subsampling: small on average, bounded everywhere.
    long total = 0;
    // The limit of 16 catches a single bad byte; the mean below 4 catches a smaller shift spread
    // over the whole picture, which 16 would let through.
    for (size_t i = 0; i < back.size(); i++) {
        EXPECT_NEAR(back[i], rgb[i], 16) << i;
        total += std::abs((int)back[i] - (int)rgb[i]);
    }
    EXPECT_LT((double)total / (double)back.size(), 4.0);
}

TEST(EngJpegTest, ImageSaveDropsAlphaAndKeepsTopRowFirst) {
    vtest::TempDir dir;
    // The picture starts black and opaque, and the white part gets alpha 0.2. Were alpha
    // multiplied in on saving, white would come out far below the 240 demanded further down.
    EngTga img(8, 8, 32, 0, 0, 0, 1);
    img.SetDataPartColour(0, 4, 8, 4, 1, 1, 1, 0.2f);  // top half white
    ASSERT_TRUE(EngJpegSaveToFileFromTga(dir.File("t.jpg").c_str(), &img, 90, 300));
    std::vector<unsigned char> back(8 * 8 * 3);
    unsigned w = 0, h = 0;
    ASSERT_TRUE(EngJpegReadFileToBuffer(dir.File("t.jpg").c_str(), &w, &h, back.data()));
    EXPECT_GT(back[0], 240);
    EXPECT_LT(back[back.size() - 1], 15);
    // JFIF density: unit 1 (dots per inch), 300 x 300.
    std::string bytes = vtest::ReadFile(dir.File("t.jpg"));
    // The fixed offsets below reach byte 17. The densities are stored high byte first: 300 is 1 *
    // 256 + 44.
    ASSERT_GT(bytes.size(), 18u);
    EXPECT_EQ(bytes.substr(6, 4), "JFIF");
    EXPECT_EQ((unsigned char)bytes[13], 1);
    EXPECT_EQ(((unsigned char)bytes[14] << 8) | (unsigned char)bytes[15], 300);
    EXPECT_EQ(((unsigned char)bytes[16] << 8) | (unsigned char)bytes[17], 300);

    // Memory and size are valid, four bytes for each of the 2 x 2 pixels, so the bit depth of 24
    // is what gets refused.
    EngTga grey24;
    grey24.m_data = (EngUInt32*)std::calloc(4, 4);
    grey24.m_width = grey24.m_height = 2;
    grey24.m_bpp = 24;
    vtest::LogCapture log;
    EXPECT_FALSE(EngJpegSaveToFileFromTga(dir.File("x.jpg").c_str(), &grey24, 90, 0));
    EXPECT_TRUE(log.Contains("Invalid data Bpp (24)"));
}

TEST(EngJpegTest, AlphaFollowsTheAlphaType) {
    vtest::TempDir dir;
    // Flat black and white halves survive compression closely enough.
    std::vector<unsigned char> big(16 * 16 * 3);
    // The edge at column 8 falls on the border of JPEG's 8 x 8 blocks, so every block is one flat
    // colour and the edge stays sharp.
    for (unsigned i = 0; i < 16 * 16; i++) {
        unsigned char v = (i % 16) < 8 ? 0 : 255;
        big[i * 3] = big[i * 3 + 1] = big[i * 3 + 2] = v;
    }
    const std::string file = dir.File("bw.jpg");
    ASSERT_TRUE(EngJpegWriteFileFromBuffer(file.c_str(), 100, 0, 16, 16, big.data()));
    // Types 1, 0 and 7 give a fixed alpha whatever the picture holds. Types 3 and 6 follow it, and
    // agree here because the three channels of a pixel are equal.
    struct Case {
        char type;
        int black_alpha, white_alpha;
    } cases[] = {{1, 0, 0}, {0, 255, 255}, {7, 255, 255}, {3, 0, 255}, {6, 0, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE((int)c.type);
        std::vector<unsigned char> rgba(16 * 16 * 4);
        unsigned w = 0, h = 0;
        ASSERT_TRUE(EngJpegReadFileToBufferWithAlpha(file.c_str(), c.type, &w, &h, rgba.data()));
        EXPECT_NEAR(rgba[3], c.black_alpha, 4);
        // The last pixel of the first row, whose alpha is byte 63, lies in the white half.
        EXPECT_NEAR(rgba[15 * 4 + 3], c.white_alpha, 4);
    }
}

TEST(EngJpegTest, DamagedFilesAreErrorsReturnedToTheCaller) {
    vtest::TempDir dir;
    std::vector<unsigned char> rgb = Gradient(16, 8);
    const std::string good = dir.File("good.jpg");
    ASSERT_TRUE(EngJpegWriteFileFromBuffer(good.c_str(), 80, 0, 16, 8, rgb.data()));
    const std::string bytes = vtest::ReadFile(good);
    // The data is half the file, its first 20 bytes, or a file of full length with its first four
    // bytes replaced. The same message is expected for each.
    struct Case {
        const char* name;
        std::string data;
    } cases[] = {
        {"truncated", bytes.substr(0, bytes.size() / 2)},
        {"header_only", bytes.substr(0, 20)},
        {"wrong_magic", "PNG?" + bytes.substr(4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(std::string(c.name) + ".jpg");
        ASSERT_TRUE(vtest::WriteFile(path, c.data));
        vtest::LogCapture log;
        std::vector<unsigned char> out(16 * 8 * 4);
        unsigned w = 0, h = 0;
        EXPECT_FALSE(EngJpegReadFileToBuffer(path.c_str(), &w, &h, out.data()));
        EXPECT_TRUE(log.Contains("Damaged JPEG file"));
    }
    // A missing file is reported with a message of its own, not as a damaged one.
    vtest::LogCapture log;
    unsigned w = 0, h = 0, comps = 0;
    EXPECT_FALSE(EngJpegGetFileInfo(dir.File("none.jpg").c_str(), &w, &h, &comps));
    EXPECT_TRUE(log.Contains("Cannot open file"));
}

TEST(EngJpegTest, GreyPictureReadsPlainButIsRefusedWithAlpha) {
    vtest::TempDir dir;
    const std::string file = dir.File("grey.jpg");
    ASSERT_TRUE(vtest::WriteGreyJpeg(file, 8, 8, 90));
    unsigned w = 0, h = 0, comps = 0;
    ASSERT_TRUE(EngJpegGetFileInfo(file.c_str(), &w, &h, &comps));
    EXPECT_EQ(comps, 1u);
    // Sized at four bytes per pixel because the alpha call below gets the same buffer.
    std::vector<unsigned char> out(8 * 8 * 4);
    EXPECT_TRUE(EngJpegReadFileToBuffer(file.c_str(), &w, &h, out.data()));
    EXPECT_NEAR(out[0], 90, 3);
    vtest::LogCapture log;
    EXPECT_FALSE(EngJpegReadFileToBufferWithAlpha(file.c_str(), 3, &w, &h, out.data()));
    EXPECT_TRUE(log.Contains("Not supported (yet) for jpegs with 1 components"));
}

TEST(EngJpegTest, AFailedWriteLeavesNoFile) {
    vtest::TempDir dir;
    const std::string file = dir.File("wide.jpg");
    // Wider than the format allows: the encoder fails after the file was opened.
    std::vector<unsigned char> rgb(70000 * 3, 100);
    // The buffer does hold 70000 pixels; the width fails because a JPEG size field has 16 bits and
    // ends at 65535.
    vtest::LogCapture log;
    EXPECT_FALSE(EngJpegWriteFileFromBuffer(file.c_str(), 90, 0, 70000, 1, rgb.data()));
    EXPECT_FALSE(EngFileExists(file.c_str()));
    EXPECT_FALSE(EngFileExists((file + ".tmp").c_str()));
    EXPECT_TRUE(log.Contains("Could not write file"));
    // A 4 x 1 picture is a valid size, so this failure comes from the directory that does not
    // exist.
    EXPECT_FALSE(EngJpegWriteFileFromBuffer(dir.File("no/such/dir.jpg").c_str(), 90, 0, 4, 1, rgb.data()));
}

TEST(EngJpegTest, ExtensionTest) {
    // Upper and lower case are equal, a name needs something before the dot, and null is answered
    // with 0.
    struct Case {
        const char* name;
        char expected;
    } cases[] = {{"Page.JPG", 1}, {"x.jpeg", 1}, {".jpg", 0}, {"photo.jpe", 0}, {nullptr, 0}};
    for (const Case& c : cases) EXPECT_EQ(EngJpegDoesFileHaveJpegExtension(c.name), c.expected) << (c.name ? c.name : "null");
    EXPECT_EQ(EngJpegIsFilled(), 0);
}

}  // namespace
