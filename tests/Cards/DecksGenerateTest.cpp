// The card-face generator without a graphics device: whole decks at every
// size, what a composed face carries where, missing elements, colouring,
// blur, the output folder and deleting a deck's images.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "DecksTestSupport.h"
#include "LogCapture.h"
#include "PictureBombs.h"
#include "PictureFiles.h"
#include "TestSupport.h"
#include "Engine/EngFile.h"

using dtest::BlockMean;
using dtest::FakeGame;
using dtest::Mean;
using dtest::Res;

namespace {

// Drives the card generator through a fake game and judges what it leaves behind: pixels, files,
// return values and log lines. SetUp hands the generator a temporary folder and picks a back, an
// overlay and a side picture; Generate then sets a texture quality, has a deck made and returns
// the folder of its images. Load reads one of those images into the shared img, which At and InkAt
// measure, so a measurement refers to the picture loaded last. Tests of a single step skip
// Generate and call the generator's own methods, setting the element pictures before anything is
// prepared or loaded.
class GenerateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cards = game.GetCards();
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs with half
        // of its paths set.
        ASSERT_TRUE(dtest::SetStandardPaths(cards, gen.Path()));
        ASSERT_TRUE(cards->GenerateSetElementPathAndFilename(MCG_ELEM_BACK, Res().c_str(), "Back Indo Red"));
        ASSERT_TRUE(cards->GenerateSetElementPathAndFilename(MCG_ELEM_BACK_OVERLAY, Res().c_str(), "Back Overlay"));
        ASSERT_TRUE(cards->GenerateSetElementPathAndFilename(MCG_ELEM_SIDE, Res().c_str(), "Side Dark Red"));
    }

    // Generates the named deck at a texture quality; the images' folder.
    // A deck whose images already have the size is not made again.
    std::string Generate(const char* deck, int quality, char expect = 1)
    {
        // The quality has to be set before the deck is asked for, because the size it selects
        // decides whether the images on disk still fit.
        cards->DecksSetDeckTextureQuality((char)quality, 0);
        int n = game.DeckNumber(deck);
        // EXPECT is used since a fatal assertion returns without a value, which a function
        // returning a string cannot do.
        EXPECT_GE(n, 0) << deck;
        // The result is 1 when the deck was made and 0 when its images already fitted; expect
        // names which of the two the caller is counting on.
        EXPECT_EQ(expect, cards->DecksGenerateDeckIfNeeded(n, 0, 0)) << deck;
        // The path is copied into a string here, so a caller can keep one deck's folder and
        // compare it with the next one's after the generator has moved on.
        return cards->GenerateGetGeneratedCardsPath();
    }

    // The returned pointer is to the shared img, so a pointer kept from an earlier call shows the
    // new picture. A failed load is recorded but does not stop the test.
    EngTga* Load(const std::string& folder, const char* file)
    {
        img.Destroy();
        EXPECT_TRUE(img.LoadFromFile((folder + "/" + file).c_str(), 1)) << file;
        return &img;
    }

    // Mean of a block of 7% of the picture around the fractions (fx, fy).
    Mean At(float fx, float fy)
    {
        // The width serves for both directions, as the generated images are square. At 128 pixels
        // b is 128 * 7 / 100 = 8, so At(0.5, 0.29) averages columns 60 to 67 and rows 33 to 40.
        int s = img.GetWidth(), b = s * 7 / 100;
        return BlockMean(&img, (int)(fx * s) - b / 2, (int)(fy * s) - b / 2, b, b);
    }

    // Darkest green channel in a block of 10% of the picture around (fx, fy):
    // low where a glyph's stroke passes.
    int InkAt(float fx, float fy)
    {
        // Green is low in red ink as well as in black ink and high in the pale base, so one
        // measure serves both suit colours. At 128 pixels b is 12, and (0.1, 0.12) covers columns
        // 6 to 17 and rows 9 to 20. There is no bounds check: the centre must lie at least half a
        // block inside the picture.
        int s = img.GetWidth(), b = s / 10, low = 255;
        for (int y = (int)(fy * s) - b / 2; y < (int)(fy * s) + b / 2; y++)
            for (int x = (int)(fx * s) - b / 2; x < (int)(fx * s) + b / 2; x++)
                low = std::min(low, (int)((img.GetData()[y * s + x] >> 8) & 0xFF));
        return low;
    }

    // Members are built in this order and destroyed in reverse, so both temporary places exist
    // before the game is made and outlast it.
    vtest::TempHome home;
    vtest::TempDir gen;
    FakeGame game;
    Cards* cards = nullptr;
    EngTga img;
};

// The limits of the three tests leave gaps between them, so a block that is only partly covered
// fits none. Half red (255, 0, 0) and half white averages about (255, 127, 127), which is neither
// red nor base.
bool IsRed(const Mean& m) { return m.r > 150 && m.g < 90 && m.b < 90; }
bool IsDark(const Mean& m) { return m.r < 80 && m.g < 80 && m.b < 80; }
// The blue limit is lower than the other two, so a slightly yellowish card base still counts.
bool IsBase(const Mean& m) { return m.r > 200 && m.g > 200 && m.b > 180; }

}  // namespace

TEST_F(GenerateTest, BothBuiltInDecksAtEverySizeWriteAllTheirImages)
{
    struct Case {
        int quality, saved;
    } cases[] = {{0, 64}, {1, 128}, {2, 256}, {3, 256}};
    // The order of the cases matters: each rise in saved size forces a new generation, and quality
    // 3 must come straight after 2 to find its images ready. The loops end with Vintage at quality
    // 3, which the checks below them build on.
    for (const char* deck : {"Classic", "Vintage"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(deck) + " quality " + std::to_string(c.quality));
            // Qualities 2 and 3 save the same size: the second finds the deck made.
            std::string folder = Generate(deck, c.quality, c.quality == 3 ? 0 : 1);
            int files = 0;
            // Whatever lies in the folder must load as a TGA of the right size, so a stray file
            // fails the test as surely as a missing one.
            for (const auto& e : std::filesystem::directory_iterator(folder)) {
                EngTga t;
                ASSERT_TRUE(t.LoadFromFile(e.path().c_str(), 1)) << e.path();
                EXPECT_EQ(c.saved, t.GetWidth()) << e.path();
                EXPECT_EQ(c.saved, t.GetHeight()) << e.path();
                files++;
            }
            // 52 faces plus the back, ba.tga, and the side, ds.tga.
            EXPECT_EQ(54, files);
            // With 1 as its last argument the call only reports whether images are needed.
            EXPECT_EQ(0, cards->DecksGenerateDeckIfNeeded(game.DeckNumber(deck), 0, 1)) << "complete deck";
        }
    }
    // A missing face, or faces of another size, call for a new generation.
    std::string folder = cards->GenerateGetGeneratedCardsPath();
    // Vintage was generated last, so the current path is its folder, and one missing king of clubs
    // must be enough to make the deck incomplete.
    ASSERT_TRUE(EngFileDelete((folder + "/kc.tga").c_str(), 1));
    EXPECT_EQ(1, cards->DecksGenerateDeckIfNeeded(game.DeckNumber("Vintage"), 0, 1));
    EXPECT_FALSE(EngFileExists((folder + "/kc.tga").c_str())) << "a check generates nothing";
    // Making the deck whole again leaves the size as the only reason for the next answer:
    // 256-pixel files on disk against the 128 that quality 1 asks for.
    Generate("Vintage", 3);
    cards->DecksSetDeckTextureQuality(1, 0);
    EXPECT_EQ(1, cards->GenerateDoCardsNeedGenerating());
}

TEST_F(GenerateTest, FacesCarryTheSuitColourAndRankMarksWhereTheyArePlaced)
{
    std::string folder = Generate("Classic", 1);
    Load(folder, "2h.tga");
    EXPECT_EQ(128, img.GetWidth());
    EXPECT_TRUE(IsBase(At(0.5f, 0.5f))) << "between the two pips";
    EXPECT_TRUE(IsRed(At(0.5f, 0.29f))) << "upper centre pip";
    EXPECT_TRUE(IsRed(At(0.5f, 0.71f))) << "lower centre pip";
    // A corner glyph is mostly thin strokes, so the mean of a block would be washed out by the
    // base around them. The darkest pixel shows the ink wherever the stroke passes.
    EXPECT_LT(InkAt(0.1f, 0.12f), 100) << "corner rank top-left";
    EXPECT_LT(InkAt(0.9f, 0.88f), 100) << "corner rank bottom-right";
    EXPECT_GT(InkAt(0.3f, 0.5f), 200) << "plain base beside the pips";
    // Alpha is the top byte of a pixel, and index 0 is the top-left corner, outside the card's
    // rounded shape.
    EXPECT_EQ(0u, img.GetData()[0] >> 24) << "the shape's corner is transparent";
    EXPECT_EQ(255, (int)At(0.5f, 0.5f).a);

    Load(folder, "2s.tga");
    EXPECT_TRUE(IsDark(At(0.5f, 0.29f)));
    EXPECT_TRUE(IsBase(At(0.5f, 0.5f)));
    Load(folder, "ah.tga");
    EXPECT_TRUE(IsRed(At(0.5f, 0.5f))) << "the ace's large centre pip";
    Load(folder, "kd.tga");
    Mean robe = At(0.5f, 0.66f);
    EXPECT_FALSE(IsBase(robe)) << "the king's picture";
    Load(folder, "ba.tga");
    EXPECT_GT(At(0.5f, 0.5f).r, At(0.5f, 0.5f).b + 40) << "the red back";
    Load(folder, "ds.tga");
    EXPECT_EQ(255, (int)At(0.5f, 0.5f).a);

    // In four-colour mode diamonds take their own colour, in their own folder.
    EXPECT_EQ(1, cards->DecksSetFourColourSetting(1));
    std::string four = Generate("Classic", 1);
    EXPECT_NE(four, folder);
    EXPECT_NE(std::string::npos, four.find("/4Cols/Classic"));
    Load(four, "2d.tga");
    Mean pip = At(0.5f, 0.29f);
    // Comparing blue with red, rather than with fixed limits, leaves the exact shade of the blue
    // open.
    EXPECT_GT(pip.b, pip.r + 60) << "blue diamonds";
    // This reads from the first folder again, which shows that the four-colour run did not
    // overwrite the two-colour images.
    Load(folder, "2d.tga");
    EXPECT_TRUE(IsRed(At(0.5f, 0.29f))) << "two-colour diamonds stay red";
}

// The Vintage aces move their centre pips by the ace set's shifts; each
// frame's gold ring must stand round its pip, not round the card's middle.
TEST_F(GenerateTest, VintageAcePipsSitInTheMiddleOfTheirRings)
{
    std::string folder = Generate("Vintage", 2);
    const struct {
        const char* file;
        // Rows count downwards, so a negative shift moves the pip up.
        float shift;  // of the pip, in the card's picture heights
    } aces[] = {{"ah.tga", -0.09f}, {"as.tga", 0.06f}, {"ad.tga", 0}, {"ac.tga", 0.06f}};
    for (const auto& a : aces) {
        SCOPED_TRACE(a.file);
        Load(folder, a.file);
        const int W = img.GetWidth(), H = img.GetHeight();
        double sx = 0, sy = 0, n = 0;
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) {
                EngUInt32 p = img.GetData()[y * W + x];
                int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                // Only pixels near the frame's gold are summed, so sx / n and sy / n give the
                // ring's centre wherever it stands. The commas keep all three sums under the if;
                // semicolons would count the other pixels too.
                if (std::abs(r - 219) < 30 && std::abs(g - 173) < 30 && b < 110) sx += x, sy += y, n++;
            }
        // Besides showing that a ring was found at all, this keeps the divisions below from
        // dividing by zero.
        ASSERT_GT(n, 50) << "gold of the frame";
        // For the ace of hearts at 256 pixels, pip_y is 128 - 0.09 * 256 * 0.98, about 105.4. The
        // tolerance is 0.02 * 256, about 5 pixels, so a ring left round the card's middle at 128
        // would fail.
        const float pip_x = W / 2.0f, pip_y = H / 2.0f + a.shift * H * 0.98f;
        EXPECT_NEAR(pip_x, sx / n, 0.02f * W) << "ring centre across";
        EXPECT_NEAR(pip_y, sy / n, 0.02f * H) << "ring centre down";
    }
}

TEST_F(GenerateTest, ADeckWithoutItsRanksPictureIsStillMadeWithoutCornerRanks)
{
    vtest::LogCapture log;
    // The steps are called one by one instead of through Generate, because the ranks picture has
    // to be taken away between applying the deck's settings and making the images.
    cards->DecksSetDeckTextureQuality(0, 0);
    int deck = game.DeckNumber("Classic");
    ASSERT_TRUE(cards->DecksLoadDeckSettings(deck));
    ASSERT_TRUE(cards->DecksApplyDeckSettings(deck, 0));
    ASSERT_TRUE(cards->DecksUpdateGeneratedPathForDeck(deck));
    // This comes after the settings and the path, so that nothing names a ranks picture again
    // before GenerateAllCards runs.
    cards->GenerateSetElementPathAndFilename(MCG_ELEM_RANKS, nullptr, nullptr);
    // A missing element still counts as success; the log line and the bare corner are the only
    // traces of it.
    EXPECT_EQ(1, cards->GenerateAllCards());
    EXPECT_TRUE(log.Contains("Could not create element part 3 - creating empty data"));
    Load(cards->GenerateGetGeneratedCardsPath(), "2s.tga");
    EXPECT_GT(InkAt(0.1f, 0.12f), 200) << "no corner rank";
    EXPECT_TRUE(IsDark(At(0.5f, 0.29f))) << "pips still drawn";
}

TEST_F(GenerateTest, ColouringMakesBlackTheSuitColourAndKeepsWhite)
{
    EngTga src, dst;
    ASSERT_TRUE(src.Create(3, 1, 32));
    ASSERT_TRUE(dst.Create(3, 1, 32));
    src.GetData()[0] = EngTgaMakePixel(200, 0, 0, 0);
    src.GetData()[1] = EngTgaMakePixel(255, 128, 128, 128);
    src.GetData()[2] = EngTgaMakePixel(10, 255, 255, 255);
    // Each channel runs from the suit colour at black to 255 at white, and alpha is carried over.
    // With red (1, 0, 0), black becomes (255, 0, 0), mid grey 128 becomes (255, 128, 128) and
    // white stays white, while the alphas 200, 255 and 10 are unchanged.
    ASSERT_TRUE(cards->GenerateOverwriteDataColourWhiteTrans(1, 0, 0, &src, &dst));
    EXPECT_EQ(EngTgaMakePixel(200, 255, 0, 0), dst.GetData()[0]);
    EXPECT_EQ(EngTgaMakePixel(255, 255, 128, 128), dst.GetData()[1]);
    EXPECT_EQ(EngTgaMakePixel(10, 255, 255, 255), dst.GetData()[2]);
    EngTga other;
    ASSERT_TRUE(other.Create(2, 1, 32));
    EXPECT_EQ(0, cards->GenerateOverwriteDataColourWhiteTrans(1, 0, 0, &src, &other)) << "sizes differ";
}

TEST_F(GenerateTest, CellsOfAnOddSizedSuitsPictureDropTheRemainder)
{
    EngTga suits;
    // The sheet holds two columns and two rows of suits, so 301 / 2 gives cells 150 wide with one
    // column of pixels left over, and 200 / 2 gives cells 100 high.
    ASSERT_TRUE(suits.CreateWithColour(301, 200, 32, 0, 0, 0, 1));
    ASSERT_TRUE(suits.SaveToFile(gen.File("Odd Suits.tga").c_str()));
    ASSERT_TRUE(cards->GenerateSetElementPathAndFilename(MCG_ELEM_SUITS, gen.Path().c_str(), "Odd Suits"));
    ASSERT_TRUE(cards->GenerateSetElementPathAndFilename(MCG_ELEM_RANKS, Res("Elements/Element Ranks").c_str(),
                                                         "Type 1 Ranks"));
    EXPECT_EQ(1, cards->GeneratePrepareForGenerating());
    EXPECT_EQ(150, cards->gen_elements[MCG_ELEM_SUITS].part_width);
    EXPECT_EQ(100, cards->gen_elements[MCG_ELEM_SUITS].part_height);
    // Spades stand in the right column and clubs in the bottom row, so their offsets equal one
    // cell's width and height.
    EXPECT_EQ(150, cards->gen_suit_x[CARDS_SUIT_SPADES]);
    EXPECT_EQ(100, cards->gen_suit_y[CARDS_SUIT_CLUBS]);
    // The rank tables are indexed by rank - 1. With cells 64 pixels wide and high, the third
    // column starts at 2 * 64 = 128 and the fourth row at 3 * 64 = 192.
    EXPECT_EQ(128, cards->gen_rank_x[12 - 1]) << "the queen in the third column";
    EXPECT_EQ(192, cards->gen_rank_y[1 - 1]) << "the ace in row 4";
    cards->GenerateCleanupAfterGenerating();
}

// An element picture wider or taller than a deck needs is refused before it
// is decoded, whatever its kind; a two-colour deck keeps one coloured copy of
// the suits and ranks pictures a colour, not a suit.
TEST_F(GenerateTest, OversizedElementsAreRefusedAndColouredCopiesAreShared)
{
    vtest::LogCapture log;
    EngTga wide;
    // 4097 is one past the longest side that is accepted. The other side is just 2, so the picture
    // is tiny in bytes and the refusal can come only from its side length.
    ASSERT_TRUE(wide.CreateWithColour(4097, 2, 32, 0, 0, 0, 1));
    ASSERT_TRUE(wide.SaveToFile(gen.File("Wide Suits.tga").c_str()));
    // The ranks sheet is too tall instead of too wide and is a PNG instead of a TGA, so both
    // directions and both kinds of file are covered.
    ASSERT_TRUE(vtest::WritePng(gen.File("Wide Ranks.png"), 2, 4097, 4, std::vector<unsigned char>(2 * 4097 * 4, 9)));
    ASSERT_TRUE(cards->GenerateSetElementPathAndFilename(MCG_ELEM_SUITS, gen.Path().c_str(), "Wide Suits"));
    ASSERT_TRUE(cards->GenerateSetElementPathAndFilename(MCG_ELEM_RANKS, gen.Path().c_str(), "Wide Ranks"));
    EXPECT_EQ(0, cards->GenerateLoadElementPart(MCG_ELEM_SUITS));
    EXPECT_TRUE(log.Contains("Element picture too large [4097,2]"));
    EXPECT_EQ(0, cards->GenerateLoadElementPart(MCG_ELEM_RANKS));
    EXPECT_TRUE(log.Contains("(image too large)") || log.Contains("Could not load element texture"));

    ASSERT_TRUE(cards->GenerateSetElementPathAndFilename(MCG_ELEM_SUITS, Res("Elements/Element Suits").c_str(),
                                                         "Type 1 Suits"));
    ASSERT_TRUE(cards->GenerateSetElementPathAndFilename(MCG_ELEM_RANKS, Res("Elements/Element Ranks").c_str(),
                                                         "Type 1 Ranks"));
    // The field is set directly, so the coloured copies follow it only once
    // GeneratePrepareForGenerating runs again; hence the call after each change.
    cards->decks_four_colour = 0;
    EXPECT_EQ(1, cards->GeneratePrepareForGenerating());
    // Addresses are compared, not pixels: hearts and diamonds must return the very same image
    // object.
    EXPECT_EQ(cards->GenerateSuitImage(CARDS_SUIT_HEARTS), cards->GenerateSuitImage(CARDS_SUIT_DIAMONDS));
    EXPECT_EQ(cards->GenerateRankImage(CARDS_SUIT_SPADES), cards->GenerateRankImage(CARDS_SUIT_CLUBS));
    // Two colours need just the copies at 0 and 1, so the slots from 2 on hold no pixels.
    EXPECT_EQ(nullptr, cards->gen_suit_images[2].GetData()) << "no third copy";
    EXPECT_EQ(nullptr, cards->gen_rank_images[3].GetData()) << "no fourth copy";
    cards->decks_four_colour = 1;
    EXPECT_EQ(1, cards->GeneratePrepareForGenerating());
    EXPECT_NE(cards->GenerateSuitImage(CARDS_SUIT_HEARTS), cards->GenerateSuitImage(CARDS_SUIT_DIAMONDS));
    EXPECT_NE(nullptr, cards->GenerateRankImage(CARDS_SUIT_CLUBS)->GetData());
    cards->GenerateCleanupAfterGenerating();
    cards->decks_four_colour = 0;
}

// A legal element picture far larger than any card texture (a 4096 x 4096
// suits sheet, quarters in four colours) is shrunk while it is decoded: it
// keeps its quarters and never costs 64 MB.
TEST_F(GenerateTest, LargeElementsAreShrunkWhileTheyAreDecoded)
{
    const unsigned char colours[4][3] = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}, {200, 200, 0}};
    auto fill = [&](int channels) {
        // The row function runs after fill has returned, so it keeps channels by value; colours
        // lives in the test body and can be held by reference.
        return [&colours, channels](int y, unsigned char* row) {
            for (int x = 0; x < 4096; x++) {
                // The index is 0 for top left, 1 for top right, 2 for bottom left and 3 for bottom
                // right, the order in which q is taken apart below.
                const unsigned char* c = colours[(y >= 2048) * 2 + (x >= 2048)];
                unsigned char* p = row + (size_t)x * channels;
                p[0] = c[0], p[1] = c[1], p[2] = c[2];
                if (channels == 4) p[3] = 255;
            }
        };
    };
    ASSERT_TRUE(vtest::WriteLargePng(gen.File("Big Suits.png"), 4096, 4096, 4, fill(4)));
    ASSERT_TRUE(vtest::WriteLargeJpeg(gen.File("Big Photo.jpg"), 4096, 4096, 3, fill(3)));
    for (const char* name : {"Big Suits", "Big Photo"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(cards->GenerateSetElementPathAndFilename(MCG_ELEM_SUITS, gen.Path().c_str(), name));
        // The peak is reset and read just before loading, so the memory spent on writing the test
        // pictures does not count against the loader.
        vtest::ResetPeakKb();
        const long before = vtest::PeakKb();
        ASSERT_EQ(1, cards->GenerateLoadElementPart(MCG_ELEM_SUITS));
        // Decoded whole, the picture takes 4096 * 4096 * 4 bytes, exactly the 64 MB limit; shrunk
        // to 2048 a side it takes 16 MB.
        EXPECT_LT(vtest::PeakKb() - before, 64 * 1024) << "kB of peak memory";
        EngTga& image = cards->gen_elements[MCG_ELEM_SUITS].image;
        ASSERT_EQ(2048, image.GetWidth());
        ASSERT_EQ(2048, image.GetHeight());
        for (int q = 0; q < 4; q++) {
            // This samples the middle of each quarter, away from the blended borders: q = 3 reads
            // row 1536 and column 1536 of 2048.
            const EngUInt32 p = image.GetData()[(size_t)(512 + 1024 * (q / 2)) * 2048 + 512 + 1024 * (q % 2)];
            // The margin of 6 allows for the JPEG's lossy colours.
            EXPECT_NEAR(colours[q][0], (int)(p >> 16 & 0xFF), 6) << "quarter " << q;
            EXPECT_NEAR(colours[q][1], (int)(p >> 8 & 0xFF), 6) << "quarter " << q;
            EXPECT_NEAR(colours[q][2], (int)(p & 0xFF), 6) << "quarter " << q;
        }
        cards->GenerateCleanupAfterGenerating();
    }
}

// A TGA element is read whole: one larger than the others are shrunk to is
// refused with a message saying what to do, one of that size is used.
TEST_F(GenerateTest, ATgaElementLargerThanTheShrunkSizeIsRefused)
{
    auto write_tga = [](const std::string& path, int side) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return false;
        // An 18-byte TGA header: type 2 is uncompressed true colour, width and height are stored
        // low byte first (4096 as 0x00, 0x10), then come 32 bits a pixel and a descriptor for 8
        // alpha bits with the top row first.
        const unsigned char head[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, (unsigned char)(side & 0xFF),
                                        (unsigned char)(side >> 8), (unsigned char)(side & 0xFF),
                                        (unsigned char)(side >> 8), 32, 0x28};
        bool ok = std::fwrite(head, 1, sizeof(head), f) == sizeof(head);
        const std::vector<unsigned char> row((size_t)side * 4, 0x80);
        // Rows are written one by one from a single buffer, so even the 64 MB file needs only 16
        // kB here. The loop stops at the first short write.
        for (int y = 0; ok && y < side; y++) ok = std::fwrite(row.data(), 1, row.size(), f) == row.size();
        // fclose stands first so that the file is closed even when a write has failed; it also
        // reports data that could not be flushed.
        return std::fclose(f) == 0 && ok;
    };
    ASSERT_TRUE(write_tga(gen.File("Huge Suits.tga"), 4096));
    ASSERT_TRUE(write_tga(gen.File("Fair Suits.tga"), 2048));
    vtest::LogCapture log;
    ASSERT_TRUE(cards->GenerateSetElementPathAndFilename(MCG_ELEM_SUITS, gen.Path().c_str(), "Huge Suits"));
    vtest::ResetPeakKb();
    const long before = vtest::PeakKb();
    EXPECT_EQ(0, cards->GenerateLoadElementPart(MCG_ELEM_SUITS));
    // The pixels alone would fill 64 MB, so staying below that shows the refusal came before they
    // were read in.
    EXPECT_LT(vtest::PeakKb() - before, 64 * 1024) << "kB of peak memory";
    EXPECT_TRUE(log.Contains("save it as a PNG or a JPEG"));
    cards->GenerateCleanupAfterGenerating();
    ASSERT_TRUE(cards->GenerateSetElementPathAndFilename(MCG_ELEM_SUITS, gen.Path().c_str(), "Fair Suits"));
    ASSERT_EQ(1, cards->GenerateLoadElementPart(MCG_ELEM_SUITS));
    EXPECT_EQ(2048, cards->gen_elements[MCG_ELEM_SUITS].image.GetWidth());
    cards->GenerateCleanupAfterGenerating();
}

TEST_F(GenerateTest, SizeAndOutputFolderAreChecked)
{
    vtest::LogCapture log;
    ASSERT_TRUE(cards->GenerateSetCardTextureSize(256, 1, 0));
    EXPECT_EQ(0, cards->GenerateSetCardTextureSize(300, 1, 0));
    // A refused size leaves the previous one in force.
    EXPECT_EQ(256, cards->gen_width);
    EXPECT_TRUE(log.Contains("Size not ok (300)"));

    // base has 491 characters. Adding "ab" makes 493, which is refused for its length; adding "a"
    // makes 492, which passes that check and fails only because the folder does not exist.
    std::string base = "/" + std::string(490, 'b');
    EXPECT_EQ(0, cards->GenerateSetGeneratedCardsPath(base.c_str(), "ab", 0, 1));  // 493 together
    EXPECT_TRUE(log.Contains("Invalid Path"));
    EXPECT_EQ(0, cards->GenerateSetGeneratedCardsPath(base.c_str(), "a", 0, 1));  // 492: checked, not found
    EXPECT_TRUE(log.Contains("Directory not found"));

    // The folder name must be one plain, visible path component: no parent or current folder, no
    // slash, no leading dot, not empty.
    for (const char* bad : {"..", ".", "a/b", ".hidden", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(0, cards->GenerateSetGeneratedCardsPath(gen.Path().c_str(), bad, 1, 1));
        // A refused name clears the path instead of keeping an older one. The checks after the
        // loop depend on that empty path.
        EXPECT_STREQ("", cards->GenerateGetGeneratedCardsPath());
    }
    EXPECT_EQ(0, cards->GenerateASingleCard(0, -1)) << "no folder to write into";
    EXPECT_TRUE(log.Contains("No output folder"));
    EXPECT_EQ(1, cards->GenerateDoCardsNeedGenerating());
    EXPECT_EQ(1, cards->GenerateSetGeneratedCardsPath(gen.Path().c_str(), "Deck", 1, 1));
    EXPECT_TRUE(EngFileDirectoryExists(gen.File("Deck").c_str()));
}

TEST_F(GenerateTest, BlurSpreadsAPixelAndRefusesSmallPictures)
{
    vtest::LogCapture log;
    EngTga small;
    ASSERT_TRUE(small.CreateWithColour(32, 32, 32, 0, 0, 0, 1));
    EXPECT_EQ(0, CardsGenerateApplyBlurToData(1, &small));
    EXPECT_TRUE(log.Contains("Invalid data dimensions"));
    // With zero passes the size does not matter, so the same small picture is accepted.
    EXPECT_EQ(1, CardsGenerateApplyBlurToData(0, &small)) << "no pass, nothing to do";

    EngTga img;
    ASSERT_TRUE(img.CreateWithColour(64, 64, 32, 0, 0, 0, 0));
    // The lit pixel sits well inside the picture, so the edges play no part in the sums.
    img.GetData()[10 * 64 + 10] = 0xFFFFFFFF;
    ASSERT_EQ(1, CardsGenerateApplyBlurToData(1, &img));
    // One pass weighs the pixel itself 1, its side neighbours 0.5 and its diagonal ones 0.25,
    // which add up to 4. The results are cut, not rounded: 63.75 becomes 63, 31.875 becomes 31 and
    // 15.94 becomes 15.
    EXPECT_EQ(63u, img.GetData()[10 * 64 + 10] & 0xFF) << "255 x 1 / 4";
    EXPECT_EQ(31u, img.GetData()[10 * 64 + 11] & 0xFF) << "255 x 0.5 / 4";
    EXPECT_EQ(15u, img.GetData()[11 * 64 + 11] & 0xFF) << "255 x 0.25 / 4";
    // A single pass reaches one pixel in each direction, so two columns away nothing arrives.
    EXPECT_EQ(0u, img.GetData()[10 * 64 + 12]);
}

TEST_F(GenerateTest, DeletingRemovesOnlyTheGeneratorsFiles)
{
    ASSERT_TRUE(cards->GenerateSetGeneratedCardsPath(gen.Path().c_str(), "Deck", 1, 1));
    // The files hold just an "x", so they can be recognised only by name, not as pictures.
    for (const char* f : {"ah.tga", "kc.tga", "ba.tga", "ds.tga", "notes.txt"})
        ASSERT_TRUE(vtest::WriteFile(gen.File("Deck/") + f, "x"));
    // The call reports success although the folder has to stay for the foreign file; only when
    // that file is gone does the next call remove the folder too.
    EXPECT_EQ(1, cards->GenerateDeleteGeneratedFilesAndDirectory());
    EXPECT_FALSE(EngFileExists(gen.File("Deck/ah.tga").c_str()));
    EXPECT_FALSE(EngFileExists(gen.File("Deck/ds.tga").c_str()));
    EXPECT_TRUE(EngFileExists(gen.File("Deck/notes.txt").c_str())) << "not the generator's";
    ASSERT_TRUE(EngFileDelete(gen.File("Deck/notes.txt").c_str(), 1));
    EXPECT_EQ(1, cards->GenerateDeleteGeneratedFilesAndDirectory());
    EXPECT_FALSE(EngFileDirectoryExists(gen.File("Deck").c_str()));
    EXPECT_EQ(0, cards->GenerateDeleteGeneratedFilesAndDirectory()) << "no folder left";
}

TEST_F(GenerateTest, TheRanksAndSuitsPictureHoldsEveryGlyphInItsCell)
{
    // This must be asked for before Generate. The sheet has its own size, 256, while the faces of
    // quality 0 are saved at 64.
    cards->GenerateWantRankAndSuitsTexAlso(1, 256);
    std::string folder = Generate("Classic", 0);
    EngTga* rs = Load(folder, "RanksAndSuits.tga");
    ASSERT_EQ(256, rs->GetWidth());
    auto alpha_in = [rs](int cell) {
        // The sheet has 5 columns of 256 / 5 = 51 pixels and 4 rows of 64. Cell 7 therefore starts
        // at x = 2 * 51 = 102 and y = 64.
        int x0 = (cell % 5) * 51, y0 = (cell / 5) * 64, most = 0;
        for (int y = y0; y < y0 + 64; y++)
            for (int x = x0; x < x0 + 51; x++) most = std::max(most, (int)(rs->GetData()[y * 256 + x] >> 24));
        return most;
    };
    // 13 ranks and 4 suits fill 17 of the 20 cells; the last three must stay fully transparent.
    for (int cell = 0; cell < 17; cell++) EXPECT_GT(alpha_in(cell), 200) << "cell " << cell;
    for (int cell = 17; cell < 20; cell++) EXPECT_EQ(0, alpha_in(cell)) << "cell " << cell;
    EXPECT_EQ(0x00FFFFFFu, rs->GetData()[0] & 0x00FFFFFFu) << "white everywhere";
    EXPECT_EQ(0, cards->GenerateDoCardsNeedGenerating());
    // Once asked for, the sheet counts as one of the deck's images, so its absence alone calls for
    // a new generation.
    ASSERT_TRUE(EngFileDelete((folder + "/RanksAndSuits.tga").c_str(), 1));
    EXPECT_EQ(1, cards->GenerateDoCardsNeedGenerating());
}
