// Textures on a real OpenGL context under Xvfb: loading the four picture
// formats with their alpha types, drawing on the virtual screen, pixel
// operations and damaged files.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngJpeg.h"
#include "Engine/Render/EngTexture.h"
#include "Engine/Render/EngTextureGL.h"
#include "Engine/Render/EngTga.h"
#include "GLTestWindow.h"
#include "LogCapture.h"
#include "PictureFiles.h"
#include "TestSupport.h"

namespace {

// The members are int, not unsigned char, so a failed comparison prints numbers instead of
// characters.
struct Px {
    int r, g, b, a;
    bool operator==(const Px& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

std::ostream& operator<<(std::ostream& os, const Px& p) {
    return os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

// Reads one texel through the texture's own access: prepare, get, restore, in that order, with
// `info` carrying the state between the calls. A full cycle runs for every texel, so large
// comparisons use TextureBytes instead.
Px Texel(EngTexture& t, int x, int y) {
    EngTextureGetPixelDataInfo info;
    EXPECT_TRUE(t.PrepareToGetPixelData(&info));
    unsigned char r = 0, g = 0, b = 0, a = 0;
    t.GetPixelData(&info, x, y, &r, &g, &b, &a);
    t.RestoreAfterGettingPixelData(&info);
    return Px{r, g, b, a};
}

// A texture of w x h texels of `channels` bytes, filled by the caller's bytes.
void MakeTexture(EngTexture& t, int w, int h, int channels, const std::vector<unsigned char>& px) {
    // `px` must hold w * h * channels bytes. A failed ASSERT here leaves this helper but not the
    // calling test, which goes on with its next statement.
    ASSERT_TRUE(t.CreateEmptyTexture(w, h, channels == 4));
    ASSERT_TRUE(t.SetTextureFromExternalPixelDataBuffer(const_cast<unsigned char*>(px.data()),
                                                        channels == 4));
}

// Every test gets its own window and temporary directory. Textures are locals of the test body, so
// they are destroyed before TearDown closes the window and with it the context they belong to.
class EngTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        gl_.reset(new vtest::GLTestWindow(640, 480));
        ASSERT_TRUE(gl_->Ok());
    }
    void TearDown() override { gl_.reset(); }

    vtest::TempDir dir_;
    std::unique_ptr<vtest::GLTestWindow> gl_;
};

TEST_F(EngTextureTest, PngAlphaIsPremultipliedOrDropped) {
    const std::string png = dir_.File("a.png");
    // Three pixels: opaque white, a colour with alpha 0, and the same colour at alpha 128.
    ASSERT_TRUE(vtest::WritePng(png, 3, 1, 4,
                                {255, 255, 255, 255, 200, 100, 50, 0, 200, 100, 50, 128}));
    EngTexture with_alpha, without;
    // The 1 asks for an alpha channel and the 2 takes it from the file.
    ASSERT_TRUE(with_alpha.LoadFromFile(png.c_str(), 1, 2));
    EXPECT_EQ(with_alpha.GetWidth() * 10 + with_alpha.GetHeight(), 31);
    EXPECT_EQ(with_alpha.GetNumChannels(), 4);
    // The results fit colour * alpha / 256, rounded: 255 * 255 / 256 gives 254, so even opaque
    // white loses a level, and 200 * 128 / 256 gives 100.
    EXPECT_EQ(Texel(with_alpha, 0, 0), (Px{254, 254, 254, 255}));
    EXPECT_EQ(Texel(with_alpha, 1, 0), (Px{0, 0, 0, 0}));
    EXPECT_EQ(Texel(with_alpha, 2, 0), (Px{100, 50, 25, 128}));

    ASSERT_TRUE(without.LoadFromTgaFile(png.c_str(), 0, 0));  // the content decides
    EXPECT_EQ(without.GetNumChannels(), 3);
    // Without alpha nothing is multiplied, so the colour under the transparent pixel survives. The
    // alpha of 1 is what a three-channel texture reports.
    EXPECT_EQ(Texel(without, 1, 0), (Px{200, 100, 50, 1}));
}

TEST_F(EngTextureTest, BmpAndTgaAlphaTypes) {
    const std::string bmp = dir_.File("b.bmp");
    // Pixel 0 is black and must come out fully transparent under type 3, which takes the brightest
    // channel.
    ASSERT_TRUE(vtest::WriteBmp(bmp, 2, 1, {0, 0, 0, 10, 200, 30}));
    EngTexture brightest;
    ASSERT_TRUE(brightest.LoadFromBmpFile(bmp.c_str(), 1, 3));
    EXPECT_EQ(Texel(brightest, 0, 0), (Px{0, 0, 0, 0}));
    // Colours pass the multiplication by the file's opaque alpha first.
    EXPECT_EQ(Texel(brightest, 1, 0), (Px{10, 199, 30, 199}));

    EngTga img(2, 2, 32, 1, 1, 1, 1);
    // The layout is alpha, red, green, blue from the high byte down, and index 3 is the second
    // pixel of the second row, since the top row comes first.
    img.m_data[3] = 0x80FF8040;  // bottom-right: alpha 128
    const std::string tga = dir_.File("c.tga");
    ASSERT_TRUE(img.SaveToFile(tga.c_str()));
    EngTexture t;
    ASSERT_TRUE(t.LoadFromFile(tga.c_str(), 1, 2));
    EXPECT_EQ(t.GetWidth() * 10 + t.GetHeight(), 22);
    EXPECT_EQ(Texel(t, 0, 0), (Px{254, 254, 254, 255}));
    // Multiplied by alpha 128: 255 * 128 / 256 = 127.5 is rounded up to 128, then 64 and 32.
    EXPECT_EQ(Texel(t, 1, 1), (Px{128, 64, 32, 128}));
}

TEST_F(EngTextureTest, JpegAlphaFromDarkestChannelOrOpaque) {
    std::vector<unsigned char> rgb(16 * 8 * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = 220;
        rgb[i + 1] = 120;
        rgb[i + 2] = 60;
    }
    const std::string jpg = dir_.File("d.jpg");
    ASSERT_TRUE(EngJpegWriteFileFromBuffer(jpg.c_str(), 95, 0, 16, 8, rgb.data()));
    EngTexture dark, opaque, plain;
    // The PNG loader is given a JPEG and must still go by the content.
    ASSERT_TRUE(dark.LoadFromPngFile(jpg.c_str(), 1, 6));
    Px p = Texel(dark, 5, 5);
    // Compared with the decoded channels, not with 60, because JPEG may shift the values. Red
    // staying near 220 beside such a low alpha shows that the colour is not multiplied by this
    // alpha.
    EXPECT_EQ(p.a, std::min(p.r, std::min(p.g, p.b)));
    EXPECT_NEAR(p.r, 220, 4);
    // A JPEG has no alpha of its own, so alpha from the file means opaque.
    ASSERT_TRUE(opaque.LoadFromFile(jpg.c_str(), 1, 2));
    EXPECT_EQ(Texel(opaque, 3, 3).a, 255);
    ASSERT_TRUE(plain.LoadFromFile(jpg.c_str(), 0, 0));
    EXPECT_EQ(plain.GetNumChannels(), 3);

    const std::string grey = dir_.File("g.jpg");
    ASSERT_TRUE(vtest::WriteGreyJpeg(grey, 8, 8, 90));
    vtest::LogCapture log;
    EngTexture g;
    // EngJpegReadFileToBuffer accepts a grey file, but the texture loader needs three components.
    // It logs the exact cause and then the general load failure.
    EXPECT_FALSE(g.LoadFromFile(grey.c_str(), 0, 0));
    EXPECT_TRUE(log.Contains("Converting channels not supported for [ 1 to 3 ]"));
    EXPECT_TRUE(log.Contains("Load failed <"));
    EXPECT_FALSE(g.IsOk());
}

TEST_F(EngTextureTest, DamagedPicturesGiveALoggedErrorAndNoTexture) {
    const std::string png = dir_.File("ok.png");
    ASSERT_TRUE(vtest::WritePng(png, 8, 8, 3, std::vector<unsigned char>(8 * 8 * 3, 77)));
    const std::string bytes = vtest::ReadFile(png);
    std::string huge = bytes;
    // The width is stored high byte first from byte 16, so these two bytes make it 0x7F7F0008. The
    // chunk's checksum is not updated and no longer matches either.
    huge[16] = huge[17] = 0x7F;  // IHDR width about two thousand million
    struct Case {
        const char* name;
        std::string data;
    } cases[] = {
        {"truncated.png", bytes.substr(0, bytes.size() / 2)},
        {"huge.png", huge},
        {"magic.png", "XXXX" + bytes.substr(4)},
        {"empty.bmp", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(vtest::WriteFile(dir_.File(c.name), c.data));
        vtest::LogCapture log;
        // A new texture for each case, so that no state is carried over from the failure before.
        EngTexture t;
        EXPECT_FALSE(t.LoadFromFile(dir_.File(c.name).c_str(), 1, 2));
        EXPECT_FALSE(t.IsOk());
        EXPECT_FALSE(t.IsTextureLoadedToMemory());
        EXPECT_TRUE(log.Contains("Load failed <"));
    }
    vtest::LogCapture log;
    // One texture goes through three states: a missing file leaves it usable, the next load
    // succeeds, and a further load is refused without harming the picture it holds.
    EngTexture t;
    EXPECT_FALSE(t.LoadFromFile(dir_.File("none.png").c_str(), 1, 2));
    EXPECT_TRUE(log.Contains("File does not exist <"));
    ASSERT_TRUE(t.LoadFromFile(png.c_str(), 0, 0));
    EXPECT_FALSE(t.LoadFromFile(png.c_str(), 0, 0));
    EXPECT_TRUE(log.Contains("Texture already created [filename:"));
    EXPECT_TRUE(t.IsOk());
}

TEST_F(EngTextureTest, EmptyTextureIsPowerOfTwoWithInsetCoordinates) {
    EngTexture t;
    // The pointer overload rounds both sides up and writes the result back: 300 becomes 512,
    // although 256 is nearer, and 200 becomes 256.
    int w = 300, h = 200;
    ASSERT_TRUE(t.CreateEmptyTexture(&w, &h, 1));
    EXPECT_EQ(w * 1000 + h, 512 * 1000 + 256);
    // The last texel is read to show that the new texture is cleared right to its far corner.
    EXPECT_EQ(Texel(t, 511, 255), (Px{0, 0, 0, 0}));
    float l, tp, r, b;
    // The coordinates lie one texel inside each edge: 1/512 to 511/512 across and 1/256 to 255/256
    // down.
    t.GetTCs(&l, &tp, &r, &b);
    EXPECT_FLOAT_EQ(l, 1.0f / 512);
    EXPECT_FLOAT_EQ(tp, 1.0f / 256);
    EXPECT_FLOAT_EQ(r, 511.0f / 512);
    EXPECT_FLOAT_EQ(b, 255.0f / 256);
    vtest::LogCapture log;
    // The overload that takes plain sizes refuses a second creation as well.
    EXPECT_FALSE(t.CreateEmptyTexture(4, 4, 0));
    EXPECT_TRUE(log.Contains("Texture already created"));
}

// A picture made into a texture in one upload holds what the two-step way
// (an empty texture, then the picture filled in over whatever it held) holds,
// texel for texel, with the same size and corners.
TEST_F(EngTextureTest, APictureMadeIntoATextureInOneUploadEqualsTheTwoStepOne) {
    const int w = 16, h = 8;
    EngTga img(w, h, 32);
    // A fixed seed gives the same picture on every run. The low bits of such a generator repeat
    // quickly, so higher bits are mixed into them. Alpha takes arbitrary values too.
    EngUInt32 seed = 12345;
    for (int i = 0; i < w * h; i++) {
        seed = seed * 1103515245u + 12345u;
        img.m_data[i] = seed ^ (seed >> 13);
    }
    EngTexture two_step;
    // Filled with 99 first, so a texel that FillTexture misses would show.
    MakeTexture(two_step, w, h, 4, std::vector<unsigned char>(w * h * 4, 99));
    ASSERT_TRUE(img.FillTexture(&two_step));
    EngTexture one;
    ASSERT_TRUE(img.MakeTexture(&one));
    ASSERT_EQ(one.GetWidth(), two_step.GetWidth());
    ASSERT_EQ(one.GetHeight(), two_step.GetHeight());
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const EngUInt32 p = img.m_data[y * w + x];
            // The colours are expected exactly as stored: neither way multiplies them by alpha,
            // unlike loading a picture from a file.
            const Px want{(int)(p >> 16 & 0xFF), (int)(p >> 8 & 0xFF), (int)(p & 0xFF), (int)(p >> 24)};
            ASSERT_EQ(Texel(one, x, y), want);
            ASSERT_EQ(Texel(two_step, x, y), want);
        }
    float a[4], b[4];
    one.GetTCs(&a[0], &a[1], &a[2], &a[3]);
    two_step.GetTCs(&b[0], &b[1], &b[2], &b[3]);
    for (int i = 0; i < 4; i++) EXPECT_FLOAT_EQ(a[i], b[i]);

    // A side that is no power of two, or a texture already made, is refused.
    vtest::LogCapture log;
    // `one` already holds a texture. `odd` fails for another reason, its width of 12, and the
    // logged message names its size and four channels.
    EXPECT_FALSE(img.MakeTexture(&one));
    EngTga odd(12, 8, 32, 0.5f, 0.5f, 0.5f, 1.0f);
    EngTexture none;
    EXPECT_FALSE(odd.MakeTexture(&none));
    EXPECT_FALSE(none.IsOk());
    EXPECT_TRUE(log.Contains("Invalid parameters [12 x 8 x 4]"));
}

TEST_F(EngTextureTest, DrawnOnTheVirtualScreenLandsOnTheExpectedPixels) {
    // 8 x 8: the top half red, the bottom half blue.
    std::vector<unsigned char> px(8 * 8 * 3);
    // With eight pixels a row, the first 32 are the top four rows.
    for (int i = 0; i < 64; i++) {
        px[i * 3] = i < 32 ? 255 : 0;
        px[i * 3 + 2] = i < 32 ? 0 : 255;
    }
    EngTexture t;
    MakeTexture(t, 8, 8, 3, px);
    gl_->BeginFrame(0, 1, 0);
    gl_->Device()->PrepareFor2D(1);
    gl_->Device()->DisableBlending();
    // The picture covers x 160 to 480 and y 120 to 360, with y counted from the top in ReadPixel
    // as well. The points below lie just inside the edges, and the four in the loop two or three
    // pixels outside, where the green background must remain.
    t.PositionRatioedAndDraw(160, 120, 320, 240);
    gl_->Device()->RestoreAfter2D();
    EXPECT_TRUE(vtest::Near(gl_->ReadPixel(320, 125), vtest::Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(vtest::Near(gl_->ReadPixel(320, 355), vtest::Rgba{0, 0, 255, 255}));
    EXPECT_TRUE(vtest::Near(gl_->ReadPixel(161, 200), vtest::Rgba{255, 0, 0, 255}));
    for (auto [x, y] : {std::pair{158, 200}, {482, 200}, {320, 117}, {320, 362}})
        EXPECT_TRUE(vtest::Near(gl_->ReadPixel(x, y), vtest::Rgba{0, 255, 0, 255})) << x << "," << y;

    // A colour stays set for the following plain draws until restored.
    gl_->Device()->PrepareFor2D(1);
    // Black times any texel is black. The plain Draw after it reuses the position set earlier and
    // must come out black too.
    t.DrawWithColour(0, 0, 0, 1);
    t.Draw();
    gl_->Device()->RestoreAfter2D();
    EXPECT_TRUE(vtest::Near(gl_->ReadPixel(320, 125), vtest::Rgba{0, 0, 0, 255}));
    gl_->EndFrame();
}

// Type 0 sets, 1 inverts, 2 multiplies and 3 raises to a power. r, g, b and a are the operands per
// channel, and -1 leaves a channel alone.
struct TransformCase {
    const char* name;
    int type;
    float r, g, b, a;
    Px expected;
};

TEST_F(EngTextureTest, RectangleTransformsReadBackWhatTheyWrote) {
    // Every case starts from 10, 128, 200, 100. Inverting needs an operand of exactly 1, so 0.999
    // changes nothing while 10 becomes 245. Multiplying stops at 255: 128 * 2 would be 256. The
    // power works on 0 to 1: (128 / 255) squared, times 255, is 64.
    const TransformCase cases[] = {
        {"set red only", 0, 1, -1, -1, -1, {255, 128, 200, 100}},
        {"invert exact ones", 1, 1, 0.999f, 1, 0, {245, 128, 55, 100}},
        {"multiply caps", 2, -1, 2, 1, 0.5f, {10, 255, 200, 50}},
        {"power", 3, -1, 2, -1, -1, {10, 64, 200, 100}},
        {"clear", 0, 0, 0, 0, 0, {0, 0, 0, 0}},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        EngTexture t;
        MakeTexture(t, 4, 4, 4, std::vector<unsigned char>(4 * 4 * 4, 0));
        // The sizes of -1 mean the whole texture. The small addition keeps a value such as 10 /
        // 255 from falling to 9 if the conversion to bytes truncates.
        ASSERT_TRUE(t.SetPartColour(0, 0, -1, -1, 10 / 255.f + 1e-4f, 128 / 255.f + 1e-4f,
                                    200 / 255.f + 1e-4f, 100 / 255.f + 1e-4f));
        // The rectangle covers texels 1 and 2 both ways, so (1,2) must change and (0,0) must not.
        ASSERT_TRUE(t.TransformPixels(c.type, 1, 1, 2, 2, c.r, c.g, c.b, c.a));
        EXPECT_EQ(Texel(t, 1, 2), c.expected);
        EXPECT_EQ(Texel(t, 0, 0), (Px{10, 128, 200, 100}));
    }
    EngTexture t;
    MakeTexture(t, 4, 4, 3, std::vector<unsigned char>(4 * 4 * 3, 9));
    EXPECT_EQ(Texel(t, 3, 3).a, 1);  // three channels report alpha 1
    vtest::LogCapture log;
    // Starting at x 3 with width 2 would end at 5 in a texture 4 wide.
    EXPECT_FALSE(t.TransformPixels(0, 3, 0, 2, 1, 1, 1, 1, 1));
    EXPECT_TRUE(log.Contains("Invalid sizes"));
    std::vector<unsigned char> buf(4 * 4 * 4);
    // A buffer with alpha does not fit a three-channel texture; the logged pair is its channel
    // count and the alpha flag passed.
    EXPECT_FALSE(t.SetTextureFromExternalPixelDataBuffer(buf.data(), 1));
    EXPECT_TRUE(log.Contains("Num channels inconsistency (3,1)"));
}

TEST_F(EngTextureTest, CopyingPartsBetweenTextures) {
    EngTexture rgb, rgba, half;
    MakeTexture(rgb, 4, 4, 3, std::vector<unsigned char>(4 * 4 * 3, 50));
    MakeTexture(rgba, 4, 4, 4, std::vector<unsigned char>(4 * 4 * 4, 200));
    std::vector<unsigned char> src(4 * 4 * 4);
    for (size_t i = 0; i < src.size(); i += 4) {
        src[i] = src[i + 1] = src[i + 2] = 0;
        src[i + 3] = 128;
    }
    MakeTexture(half, 4, 4, 4, src);

    vtest::LogCapture log;
    // Three channels cannot be copied into four. The refusal must come before anything is written,
    // so the target still reads 200.
    EXPECT_FALSE(rgba.CopyPartFromAnotherTexture(&rgb, 0, 0, -1, -1, 0, 0, -1, -1, 0, nullptr));
    EXPECT_TRUE(log.Contains("From BPP 24, To BPP 32 not supported"));
    EXPECT_EQ(Texel(rgba, 0, 0), (Px{200, 200, 200, 200}));

    // Alpha 128 black over 200: 200 x 127 / 255 + 0, alpha raised to max.
    EngTexture opaque;
    std::vector<unsigned char> white(4 * 4 * 4, 200);
    for (size_t i = 3; i < white.size(); i += 4) white[i] = 255;
    MakeTexture(opaque, 4, 4, 4, white);
    // A 2 x 2 part is stretched over the whole 4 x 4 target, so the far corner is covered as well.
    // 200 * 127 / 255 is 99.6 and is truncated to 99.
    ASSERT_TRUE(opaque.CopyPartFromAnotherTexture(&half, 0, 0, 2, 2, 0, 0, 4, 4, 1, nullptr));
    EXPECT_EQ(Texel(opaque, 3, 3), (Px{99, 99, 99, 255}));

    // The alpha channel alone, raised to the source's.
    ASSERT_TRUE(rgba.CopyAlphaChannelFromAnotherTexture(&opaque, 0, 0, -1, -1, 0, 0, -1, -1));
    EXPECT_EQ(Texel(rgba, 2, 2), (Px{200, 200, 200, 255}));
}

// A texture's texels as the driver holds them, four bytes each.
std::vector<unsigned char> TextureBytes(EngTexture& t) {
    // Asks OpenGL itself for level 0 as RGBA, whatever the channel count, so every texture gives
    // four bytes a texel and two of equal size can be compared byte by byte.
    std::vector<unsigned char> px((size_t)t.GetWidth() * t.GetHeight() * 4);
    glBindTexture(GL_TEXTURE_2D, t.GetTextureGL()->GetGLName());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return px;
}

// A part of one picture drawn onto another while both are decoded in memory,
// then uploaded once, gives the very texels of the copy between the two
// uploaded textures (which reads both back and uploads again): the card
// spaces' rank letters and framed pictures.
TEST_F(EngTextureTest, CopyingPartsInMemoryEqualsCopyingBetweenTextures) {
    // The f fields are the rectangle read from `from`, and the t fields the one drawn on `to`. A
    // width and height of -1 take the whole picture.
    struct Case {
        const char* name;
        const char* to;
        const char* from;
        int fx, fy, fw, fh, tx, ty, tw, th;
    };
    // The first case keeps its size, the second uses whole pictures, and the third stretches 40 x
    // 50 to 100 x 30, growing one way and shrinking the other.
    const Case cases[] = {
        {"rank letter", "CardSpace.png", "A.png", 0, 0, 64, 64, 96, 96, 64, 64},
        {"framed picture", "CardSpace.png", "Back Space.png", 0, 0, -1, -1, 0, 0, -1, -1},
        {"scaled part", "Back Space.png", "K.png", 8, 4, 40, 50, 10, 120, 100, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string to = vtest::ResourcesDir() + "/" + c.to, from = vtest::ResourcesDir() + "/" + c.from;
        // `plain` is never drawn on and serves as the reference. The `uploaded` pair takes the way
        // through textures, the `in_memory` pair the way before upload.
        EngTexture plain, uploaded, uploaded_from, in_memory, in_memory_from;
        ASSERT_TRUE(plain.LoadFromFile(to.c_str(), 1, 2));
        ASSERT_TRUE(uploaded.LoadFromFile(to.c_str(), 1, 2));
        ASSERT_TRUE(uploaded_from.LoadFromFile(from.c_str(), 1, 2));
        ASSERT_TRUE(uploaded.CopyPartFromAnotherTexture(&uploaded_from, c.fx, c.fy, c.fw, c.fh, c.tx, c.ty, c.tw,
                                                        c.th, 1, nullptr));
        // The picture drawn on is a copy of one decoded once, which stays as
        // it was for the next copy.
        EngTexture decoded, again;
        ASSERT_TRUE(decoded.LoadFromFileToMemory(to.c_str(), 1, 2, 1));
        ASSERT_TRUE(in_memory.LoadFromOtherMemoryImage(&decoded));
        ASSERT_TRUE(in_memory_from.LoadFromFileToMemory(from.c_str(), 1, 2, 1));
        ASSERT_TRUE(in_memory.CopyPartFromAnotherMemoryImage(&in_memory_from, c.fx, c.fy, c.fw, c.fh, c.tx, c.ty,
                                                             c.tw, c.th, 1));
        // The upload comes last: after it the picture is no longer one in memory that can be drawn
        // on.
        ASSERT_TRUE(in_memory.LoadFromTextureInMemory(nullptr));
        ASSERT_TRUE(again.LoadFromOtherMemoryImage(&decoded));
        ASSERT_TRUE(again.LoadFromTextureInMemory(nullptr));
        // `again` is copied from `decoded` after the drawing, so equality with `plain` shows that
        // drawing on the first copy did not reach back into `decoded`.
        EXPECT_EQ(TextureBytes(plain), TextureBytes(again));
        // Equal sizes are required first, because the loop below indexes both buffers by the
        // length of one.
        ASSERT_EQ(uploaded.GetWidth(), in_memory.GetWidth());
        ASSERT_EQ(uploaded.GetHeight(), in_memory.GetHeight());
        const std::vector<unsigned char> want = TextureBytes(uploaded), got = TextureBytes(in_memory);
        size_t differing = 0;
        for (size_t i = 0; i < want.size(); i++) differing += want[i] != got[i];
        EXPECT_EQ(0u, differing);
        // Without this check, two ways that both drew nothing would pass as equal.
        EXPECT_NE(TextureBytes(plain), got);  // the part was drawn
    }
    // Only pictures still in memory can be drawn or copied so.
    vtest::LogCapture log;
    EngTexture uploaded, in_memory, copy;
    const std::string space = vtest::ResourcesDir() + "/CardSpace.png";
    ASSERT_TRUE(uploaded.LoadFromFile(space.c_str(), 1, 2));
    ASSERT_TRUE(in_memory.LoadFromFileToMemory(space.c_str(), 1, 2, 1));
    // The source was uploaded straight away and has no picture in memory, though the target has
    // one.
    EXPECT_FALSE(in_memory.CopyPartFromAnotherMemoryImage(&uploaded, 0, 0, -1, -1, 0, 0, -1, -1, 1));
    EXPECT_TRUE(log.Contains("Pictures not in memory"));
    EXPECT_FALSE(copy.LoadFromOtherMemoryImage(&uploaded));
    EXPECT_TRUE(log.Contains("No picture in memory to copy"));
}

TEST_F(EngTextureTest, CpuImageRoundTripsThroughTexturesAndFiles) {
    EngTga img(4, 4, 32, 0.2f, 0.4f, 0.6f, 1.0f);
    // Red at alpha 128. It must come back as 255 with alpha 128, since FillTexture does not
    // multiply colour by alpha.
    img.m_data[0] = 0x80FF0000;
    EngTexture t;
    MakeTexture(t, 4, 4, 4, std::vector<unsigned char>(64, 0));
    ASSERT_TRUE(img.FillTexture(&t));
    EXPECT_EQ(Texel(t, 0, 0), (Px{255, 0, 0, 128}));
    EngTga back;
    ASSERT_TRUE(back.CreateFromTexture(&t));
    EXPECT_EQ(back.m_data[0], 0x80FF0000u);
    // The first and the last pixel are compared, so a flipped or shifted read-back would show.
    EXPECT_EQ(back.m_data[15], img.m_data[15]);

    // Blending a texture's pixels keeps a transparent destination transparent.
    EngTga dst(4, 4, 32, 0, 0, 0, 0);
    ASSERT_TRUE(dst.FillFromTexture(0, 0, 4, 4, &t, 0, 0, 4, 4, 0, 0, 4, 1.0f));
    // Index 5 is pixel (1,1), where the source is opaque, and still the target's alpha of 0 stays.
    EXPECT_EQ(dst.m_data[5] >> 24, 0u);

    EngTexture rgb;
    std::vector<unsigned char> px(8 * 8 * 3, 0);
    for (size_t i = 0; i < 8 * 4 * 3; i++) px[i] = 230;  // top half light
    MakeTexture(rgb, 8, 8, 3, px);
    const std::string jpg = dir_.File("t.jpg");
    // A texture is saved with its top row first: the first byte read back is light and the last
    // one dark.
    ASSERT_TRUE(EngJpegSaveToFileFromTexture(jpg.c_str(), &rgb, 95, 0));
    std::vector<unsigned char> back_rgb(8 * 8 * 3);
    unsigned w = 0, h = 0;
    ASSERT_TRUE(EngJpegReadFileToBuffer(jpg.c_str(), &w, &h, back_rgb.data()));
    EXPECT_GT(back_rgb[0], 215);
    EXPECT_LT(back_rgb[back_rgb.size() - 1], 15);
}

}  // namespace

namespace {

TEST_F(EngTextureTest, PowerOfTwoDevicesResampleOrPadAndHalfSizeLoads) {
    std::vector<unsigned char> px(600 * 300 * 3, 90);
    const std::string png = dir_.File("wide.png");
    ASSERT_TRUE(vtest::WritePng(png, 600, 300, 3, px));
    // The flag belongs to the device shared by all textures, so its value is kept here and put
    // back further down.
    const char old_flag = eng_main_device_gl->power_of_two_needed;
    eng_main_device_gl->power_of_two_needed = 1;
    EngTexture resampled, padded;
    // A direct load resamples to the nearest powers of two, 600 to 512 and 300 to 256, and keeps
    // the file's own width as the original one.
    ASSERT_TRUE(resampled.LoadFromFile(png.c_str(), 0, 0));
    EXPECT_EQ(resampled.GetWidth() * 1000 + resampled.GetHeight(), 512 * 1000 + 256);
    EXPECT_EQ(resampled.GetOrigWidth(), 600);
    EXPECT_NEAR(Texel(resampled, 100, 100).r, 90, 3);  // truncated 16.16 weights, two passes

    // The final 0 leaves the picture unconverted, where the copy test above passes 1. On a device
    // that needs powers of two it is then not ready for a plain upload.
    ASSERT_TRUE(padded.LoadFromFileToMemory(png.c_str(), 0, 0, 0));
    EXPECT_FALSE(padded.IsTextureLoadedToMemoryAndReadyToBeLoaded());
    vtest::LogCapture log;
    // Without a place for coordinates the caller could not learn which part of a padded texture is
    // picture, so null is refused. The picture stays in memory, and the next call can still upload
    // it.
    EXPECT_FALSE(padded.LoadFromTextureInMemory(nullptr));
    EXPECT_TRUE(log.Contains("Image was not converted to power of two"));
    TexCoords tc{};
    ASSERT_TRUE(padded.LoadFromTextureInMemory(&tc));
    // Padding goes up to the next powers, 1024 x 512. The picture fills 600 / 1024 and 300 / 512
    // of it, and its last texel (599,299) is unscaled, exactly 90.
    EXPECT_EQ(padded.GetWidth() * 10000 + padded.GetHeight(), 1024 * 10000 + 512);
    EXPECT_FLOAT_EQ(tc.ru, 600.0f / 1024);
    EXPECT_FLOAT_EQ(tc.bv, 300.0f / 512);
    EXPECT_EQ(Texel(padded, 599, 299), (Px{90, 90, 90, 1}));
    eng_main_device_gl->power_of_two_needed = old_flag;

    const std::string small = dir_.File("small.png");
    ASSERT_TRUE(vtest::WritePng(small, 5, 3, 3, std::vector<unsigned char>(5 * 3 * 3, 40)));
    EngTexture half;
    ASSERT_TRUE(half.LoadFromFileAndShrinkToHalfSize_GL(small.c_str(), 0, 0));
    // Odd sides are halved downwards, 5 to 2 and 3 to 1, while the original width still tells the
    // file's size.
    EXPECT_EQ(half.GetWidth() * 10 + half.GetHeight(), 21);
    EXPECT_EQ(half.GetOrigWidth(), 5);
}

TEST_F(EngTextureTest, ClosestPowerOfTwoIsNearestOnALogScaleUpToTheCap) {
    int pw = 0, ph = 0;
    // Half-way between 512 and 1024 on a log scale is 512 * sqrt(2), about 724.08, so 724 goes
    // down and 725 goes up.
    EngTextureGetClosestPowerOf2_GL(724, 725, &pw, &ph);
    EXPECT_EQ(pw * 10000 + ph, 512 * 10000 + 1024);
    // With the cap at 256, 300 becomes 256, and 100 becomes 128, being above the midpoint 90.5
    // between 64 and 128. The cap is kept on the shared device and is set to 0 again at the end.
    eng_main_device->SetMaxTextureSizeForLoadingImages_GL(256);
    EngTextureGetClosestPowerOf2_GL(300, 100, &pw, &ph);
    EXPECT_EQ(pw * 10000 + ph, 256 * 10000 + 128);
    eng_main_device->SetMaxTextureSizeForLoadingImages_GL(0);
}

}  // namespace

namespace {

TEST_F(EngTextureTest, SlicedDrawingPlacesCapsAndRestoresState) {
    // 8 x 8: columns 0-1 red, 2-5 green, 6-7 blue.
    std::vector<unsigned char> px(8 * 8 * 3, 0);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++) px[(y * 8 + x) * 3 + (x < 2 ? 0 : x < 6 ? 1 : 2)] = 255;
    EngTexture t;
    MakeTexture(t, 8, 8, 3, px);
    // Full coordinates without the inset put the cut at 0.25 exactly between columns 1 and 2, and
    // its mirror between 5 and 6.
    t.SetTextureCoordinates(0, 0, 1, 1);
    gl_->BeginFrame(0, 0, 0);
    gl_->Device()->PrepareFor2D(1);
    gl_->Device()->DisableBlending();
    t.PositionRatioed(100, 100, 400, 100);
    // The caps are 50 pixels wide on screen whatever the total width: red from 100 to 150, blue
    // from 450 to 500, green stretched between them.
    t.DrawInPartsHorz(50, 0.25f, 1);
    t.PositionRatioed(100, 300, 400, 100);
    // The corners are 50 x 40 pixels. (130,310) lies in the top left one and (470,390) in the
    // bottom right one, while (300,350) is in the omitted centre and keeps the black background.
    t.DrawInParts(50, 40, 0.25f, 0.25f, 0);  // no centre part
    gl_->Device()->RestoreAfter2D();
    const vtest::Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
        black{0, 0, 0, 255};
    EXPECT_TRUE(vtest::Near(gl_->ReadPixel(130, 150), red, 8));
    EXPECT_TRUE(vtest::Near(gl_->ReadPixel(300, 150), green, 8));
    EXPECT_TRUE(vtest::Near(gl_->ReadPixel(470, 150), blue, 8));
    EXPECT_TRUE(vtest::Near(gl_->ReadPixel(130, 310), red, 8));
    EXPECT_TRUE(vtest::Near(gl_->ReadPixel(470, 390), blue, 8));
    EXPECT_TRUE(vtest::Near(gl_->ReadPixel(300, 350), black, 8));
    gl_->EndFrame();
    float l, tp, r, b;
    // Drawing in parts uses other coordinates for each piece; afterwards the 0, 0, 1, 1 set above
    // must be back.
    t.GetTCs(&l, &tp, &r, &b);
    EXPECT_EQ(l + tp, 0.0f);
    EXPECT_EQ(r + b, 2.0f);
}

}  // namespace

namespace {

TEST_F(EngTextureTest, EachFormatLoadsUprightAndDrawsWhereItIsPlaced) {
    // 8 x 8 pictures: the top half red, the bottom half blue.
    std::vector<unsigned char> rgb(8 * 8 * 3, 0);
    for (int i = 0; i < 64; i++) rgb[i * 3 + (i < 32 ? 0 : 2)] = 255;
    // Starts all blue, then rows 4 to 7 from the bottom, the top half, are made red to match the
    // other three files.
    EngTga tga(8, 8, 32, 0, 0, 1, 1);
    tga.SetDataPartColour(0, 4, 8, 4, 1, 0, 0, 1);  // y counts from the bottom
    const std::string png = dir_.File("p.png"), bmp = dir_.File("p.bmp"),
                      jpg = dir_.File("p.jpg"), tg = dir_.File("p.tga");
    ASSERT_TRUE(vtest::WritePng(png, 8, 8, 3, rgb));
    ASSERT_TRUE(vtest::WriteBmp(bmp, 8, 8, rgb));
    ASSERT_TRUE(EngJpegWriteFileFromBuffer(jpg.c_str(), 100, 0, 8, 8, rgb.data()));
    ASSERT_TRUE(tga.SaveToFile(tg.c_str()));
    for (const std::string& file : {png, bmp, jpg, tg}) {
        SCOPED_TRACE(file);
        EngTexture t;
        // Three of the files have no alpha, but asking for it gives four channels for every
        // format.
        ASSERT_TRUE(t.LoadFromFile(file.c_str(), 1, 2));
        EXPECT_EQ(t.GetWidth() * 10 + t.GetHeight(), 88);
        EXPECT_EQ(t.GetNumChannels(), 4);
        gl_->BeginFrame(0, 1, 0);
        gl_->Device()->PrepareFor2D(1);
        gl_->Device()->DisableBlending();
        // The picture covers x 40 to 240 and y 60 to 160. A file loaded upside down would swap the
        // colours at y 65 and 155. The tolerance of 16 leaves room for JPEG loss.
        t.PositionRatioedAndDraw(40, 60, 200, 100);
        gl_->Device()->RestoreAfter2D();
        EXPECT_TRUE(vtest::Near(gl_->ReadPixel(140, 65), vtest::Rgba{254, 0, 0, 255}, 16));
        EXPECT_TRUE(vtest::Near(gl_->ReadPixel(140, 155), vtest::Rgba{0, 0, 254, 255}, 16));
        EXPECT_TRUE(vtest::Near(gl_->ReadPixel(38, 100), vtest::Rgba{0, 255, 0, 255}));
        EXPECT_TRUE(vtest::Near(gl_->ReadPixel(242, 100), vtest::Rgba{0, 255, 0, 255}));
        gl_->EndFrame();
    }
}

TEST_F(EngTextureTest, DamagedJpegIsALoggedFailure) {
    std::vector<unsigned char> rgb(16 * 16 * 3, 120);
    const std::string jpg = dir_.File("cut.jpg");
    ASSERT_TRUE(EngJpegWriteFileFromBuffer(jpg.c_str(), 90, 0, 16, 16, rgb.data()));
    const std::string bytes = vtest::ReadFile(jpg);
    // Cuts 40 bytes off the end, the closing marker among them, and writes the rest back under the
    // same name.
    ASSERT_TRUE(vtest::WriteFile(jpg, bytes.substr(0, bytes.size() - 40)));
    vtest::LogCapture log;
    EngTexture t;
    EXPECT_FALSE(t.LoadFromFile(jpg.c_str(), 0, 0));
    EXPECT_TRUE(log.Contains("Damaged JPEG file"));
    EXPECT_FALSE(t.IsOk());
}

}  // namespace

namespace {

TEST_F(EngTextureTest, ScreenAndTextureCopies) {
    // The whole 640 x 480 window is cleared to red, the picture to be copied.
    gl_->BeginFrame(1, 0, 0);
    EngTexture screen;
    // Create comes first, so that GetTextureGL has an object on which the copy can be made.
    ASSERT_TRUE(screen.Create());
    TexCoords tc{};
    ASSERT_TRUE(screen.GetTextureGL()->CreateFromScreen(&tc));
    // The screen is placed in the next powers of two, 1024 x 512, so the picture ends at 640 /
    // 1024 = 0.625 across.
    EXPECT_EQ(screen.GetWidth() * 10000 + screen.GetHeight(), 1024 * 10000 + 512);
    EXPECT_FLOAT_EQ(tc.ru, 640.0f / 1024);
    EXPECT_EQ(Texel(screen, 10, 10), (Px{255, 0, 0, 255}));
    gl_->EndFrame();

    EngTexture copy;
    ASSERT_TRUE(copy.Create());
    // The copy takes over the full padded size, not just the screen's part.
    ASSERT_TRUE(copy.GetTextureGL()->CopyFromTexture(&screen));
    EXPECT_EQ(copy.GetWidth(), 1024);
    EXPECT_EQ(Texel(copy, 10, 10), (Px{255, 0, 0, 255}));

    // The texture written as a TGA file: the picture must be empty.
    EngTga img;
    const std::string tga = dir_.File("screen.tga");
    ASSERT_TRUE(img.SaveToFileFromTexture(tga.c_str(), &copy));
    int w = 0, h = 0, bpp = 0;
    // The size is read back from the file and not from `img`, which shows what was really written.
    EXPECT_TRUE(img.GetSizeFromFile(tga.c_str(), &w, &h, &bpp));
    EXPECT_EQ(w * 10000 + h, 1024 * 10000 + 512);
}

}  // namespace
