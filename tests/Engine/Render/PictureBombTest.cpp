// Pictures whose files cannot hold what their headers claim, or whose sides
// exceed what their use needs, are refused before any pixel memory is
// allocated; truncated BMP and run-length TGA files are refused like PNG.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Engine/Render/EngJpeg.h"
#include "Engine/Render/EngTexture.h"
#include "LogCapture.h"
#include "PictureBombs.h"
#include "PictureFiles.h"
#include "TestSupport.h"

namespace {

class PictureBombTest : public ::testing::Test {
protected:
    // A 16 x 16 colour JPEG of our own writer.
    std::string SmallJpeg() {
        std::vector<unsigned char> rgb(16 * 16 * 3);
        for (size_t i = 0; i < rgb.size(); i++) rgb[i] = static_cast<unsigned char>(i * 7);
        const std::string f = dir_.File("small.jpg");
        EXPECT_TRUE(EngJpegWriteFileFromBuffer(f.c_str(), 90, 0, 16, 16, rgb.data()));
        return vtest::ReadFile(f);
    }

    vtest::TempDir dir_;
};

TEST_F(PictureBombTest, ForgedSizesAreRefusedWithoutAllocating) {
    const std::string jpeg = SmallJpeg();
    struct Case {
        const char* name;
        std::string data;
        const char* reason;
    } cases[] = {
        {"bomb.bmp", vtest::BmpBomb(16384, 16384), "(image too large)"},
        {"bomb.tga", vtest::RleTga(16384, 16384), "(image too large)"},
        {"bomb.jpg", vtest::ForgeJpegSize(jpeg, 16384, 16384), "cannot hold a picture of [16384,16384]"},
        // Long enough for its blocks, but wider than any texture needs.
        {"wide.jpg", vtest::ForgeJpegSize(jpeg, 9000, 9000) + std::string(300000, '\0'),
         "Invalid JPEG size [9000,9000]"},
        // Within the side limits, but the file is far too short.
        {"small bomb.bmp", vtest::BmpBomb(4000, 4000), "(picture data cut short)"},
        {"small bomb.tga", vtest::RleTga(4000, 4000, 3), "(picture data cut short)"},
        {"small bomb.jpg", vtest::ForgeJpegSize(jpeg, 8000, 8000), "cannot hold a picture of [8000,8000]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(vtest::WriteFile(dir_.File(c.name), c.data));
        vtest::LogCapture log;
        vtest::ResetPeakKb();
        const long before = vtest::PeakKb();
        EngTexture t;
        EXPECT_FALSE(t.LoadFromFileToMemory(dir_.File(c.name).c_str(), 1, 3, 1));
        EXPECT_FALSE(t.IsTextureLoadedToMemory());
        EXPECT_LT(vtest::PeakKb() - before, 16 * 1024) << "kB of peak memory";
        EXPECT_TRUE(log.Contains("Load failed <"));
        EXPECT_TRUE(log.Contains(c.reason));
    }
    // The plain header query still answers what the file claims.
    unsigned w = 0, h = 0, comps = 0;
    EXPECT_TRUE(EngJpegGetFileInfo(dir_.File("small bomb.jpg").c_str(), &w, &h, &comps));
    EXPECT_EQ(8000u, w);
}

TEST_F(PictureBombTest, TruncatedBmpAndRunLengthTgaAreRefused) {
    const std::string bmp = dir_.File("whole.bmp");
    ASSERT_TRUE(vtest::WriteBmp(bmp, 8, 8, std::vector<unsigned char>(8 * 8 * 3, 200)));
    const std::string bmp_bytes = vtest::ReadFile(bmp);
    const std::string tga = vtest::RleTga(16, 16, 2);  // 256 pixels in two packets
    ASSERT_TRUE(vtest::WriteFile(dir_.File("whole.tga"), tga));
    ASSERT_TRUE(vtest::WriteFile(dir_.File("cut.bmp"), bmp_bytes.substr(0, bmp_bytes.size() - 10)));
    ASSERT_TRUE(vtest::WriteFile(dir_.File("cut.tga"), tga.substr(0, tga.size() - 5)));
    ASSERT_TRUE(vtest::WriteFile(dir_.File("cut packet.tga"), tga.substr(0, tga.size() - 2)));
    for (const char* whole : {"whole.bmp", "whole.tga"}) {
        EngTexture t;
        EXPECT_TRUE(t.LoadFromFileToMemory(dir_.File(whole).c_str(), 1, 2, 1)) << whole;
    }
    for (const char* cut : {"cut.bmp", "cut.tga", "cut packet.tga"}) {
        vtest::LogCapture log;
        EngTexture t;
        EXPECT_FALSE(t.LoadFromFileToMemory(dir_.File(cut).c_str(), 1, 2, 1)) << cut;
        EXPECT_TRUE(log.Contains("Load failed <" + dir_.File(cut) + "> (picture data cut short)")) << cut;
    }
}

// A deck's element picture may be at most 4096 pixels a side, whatever its
// kind; the generator refuses a larger one before decoding it.
TEST_F(PictureBombTest, DeckSizedLimitForCallersThatAskForIt) {
    const std::string png = dir_.File("wide.png");
    ASSERT_TRUE(vtest::WritePng(png, 4097, 1, 4, std::vector<unsigned char>(4097 * 4, 255)));
    int w = 0, h = 0, ch = 0;
    vtest::LogCapture log;
    unsigned char* px = SOIL_load_OGL_texture_to_memory(png.c_str(), 4, 0, &w, &h, &ch, 4096);
    EXPECT_EQ(nullptr, px);
    EXPECT_STREQ("image too large", EngTextureGL_LastLoadResult());
    px = SOIL_load_OGL_texture_to_memory(png.c_str(), 4, 0, &w, &h, &ch, 4097);
    ASSERT_NE(nullptr, px);
    EXPECT_EQ(4097, w);
    free(px);
}

// A PNG's data may begin with an empty chunk: legal, and decoded like the
// same picture without it (the repro corpus keeps such a file).
TEST_F(PictureBombTest, APngWhoseFirstDataChunkIsEmptyLoads) {
    const std::string file = vtest::ReadFile(std::string(VELLAMY_FIXTURES_DIR) + "/../fuzz/repro/Texture/png-first-data-chunk-empty.png");
    ASSERT_FALSE(file.empty());
    const std::string png = dir_.File("empty-first.png");
    std::ofstream(png, std::ios::binary) << file;
    int w = 0, h = 0, ch = 0;
    unsigned char* px = SOIL_load_OGL_texture_to_memory(png.c_str(), 4, 0, &w, &h, &ch, 4096);
    ASSERT_NE(nullptr, px) << EngTextureGL_LastLoadResult();
    EXPECT_EQ(2, w);
    EXPECT_EQ(2, h);
    EXPECT_EQ(200, px[0]);
    EXPECT_EQ(30, px[1]);
    free(px);
}

}  // namespace
