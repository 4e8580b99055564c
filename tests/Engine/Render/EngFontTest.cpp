// Fonts without an OpenGL context: creation checks, glyph metrics, the sheet
// packer, the blur, measuring and word wrapping.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/EngProgram.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"
#include "FontLetters.h"
#include "LogCapture.h"
#include "TestSupport.h"

namespace {

std::string FontFile() { return vtest::ResourcesDir() + "/MWinDefaultFont.ttf"; }

// Creates a font with plain defaults: size 32, codes 32 to 255 and half scale. A null file stands
// for the stock test font. Sheets get no effects unless the test sets them on the font first.
char Create(EngFont& f, int size = 32, int min_char = 32, int max_char = 255,
            char* chars_needed = nullptr, int always_from = 0, float xs = 0.5f, float ys = 0.5f,
            const char* file = nullptr) {
    std::string path = file ? file : FontFile();
    return f.CreateFromFontFile(path.c_str(), 0, 0, size, min_char, max_char, chars_needed,
                                always_from, xs, ys, 1.0f, 3.0f, 0, 0, 0, 0, 0);
}

// One refused creation: the arguments, and the text the log must then contain. A null file means
// the stock font.
struct BadCreate {
    const char* name;
    const char* file;
    int size, min_char, max_char;
    const char* message;
};

TEST(EngFontTest, CreationChecksItsArguments) {
    // Each row breaks one rule, mostly one step past a limit: 256 is just above the last code, 513
    // just above the largest size and 7 just below the smallest, while size 8 is accepted further
    // down.
    const BadCreate cases[] = {
        {"missing font", "/nonexistent/font.ttf", 32, 32, 126, "Could not find file </nonexistent/font.ttf>"},
        {"max 31", nullptr, 32, 0, 31, "Bad max_char_needed [31]"},
        {"max 256", nullptr, 32, 32, 256, "Bad max_char_needed [256]"},
        {"min above max", nullptr, 32, 100, 90, "Bad min_char_needed [100]"},
        {"size 513", nullptr, 513, 32, 126, "Bad max bitmap size [513]"},
        {"size 7", nullptr, 7, 32, 126, "Bad max bitmap size [7]"},
        {"not a font", "/etc/hostname", 32, 32, 126, "Problem loading font </etc/hostname>"},
    };
    for (const BadCreate& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each row, so a message from an earlier row cannot satisfy this one.
        vtest::LogCapture log;
        EngFont f;
        EXPECT_FALSE(Create(f, c.size, c.min_char, c.max_char, nullptr, 0, 1, 1, c.file));
        EXPECT_FALSE(f.IsCreated());
        EXPECT_TRUE(log.Contains(c.message));
        // A font that failed to be created can still be measured and gives 0.
        EXPECT_EQ(f.GetStringWidth("abc"), 0.0f);
    }
    EngFont two;
    vtest::LogCapture log;
    // Called directly because the helper always passes 0 for has_two_channels.
    EXPECT_FALSE(two.CreateFromFontFile(FontFile().c_str(), 2, 0, 32, 32, 126, nullptr, 0, 1, 1, 0,
                                        0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(log.Contains("Bad has_two_channels [2]"));

    EngFont small, one;
    EXPECT_TRUE(Create(small, 8));
    // A range of 65 to 65 holds the letter A alone, so B has no width.
    ASSERT_TRUE(Create(one, 32, 65, 65));
    EXPECT_GT(one.GetCharWidth('A'), 0.0f);
    EXPECT_EQ(one.GetCharWidth('B'), 0.0f);
    // A font that is already set up refuses a second creation; it must be destroyed first, as a
    // later test does.
    EXPECT_FALSE(Create(one));
    EXPECT_TRUE(log.Contains("FD already setup"));
}

TEST(EngFontTest, GlyphMetricsAndMissingCodes) {
    // Capturing starts before the creation, because the message about code 128 is logged while the
    // letters are made.
    vtest::LogCapture log;
    EngFont f;
    ASSERT_TRUE(Create(f));
    // 32 * 0.5 + 3 = 19: the scaled size plus the extra spacing that the helper passes.
    EXPECT_FLOAT_EQ(f.GetLineHeight(), 32 * 0.5f + 3.0f);
    EXPECT_GE(f.GetNumSheets(), 1);

    const EngFontLetterInfo* blank = f.GetLetterInfo(' ');
    ASSERT_NE(blank, nullptr);
    EXPECT_TRUE(blank->present);
    EXPECT_FLOAT_EQ(blank->width, 2 * 0.5f);  // an empty 2 x 2 box
    EXPECT_GT(blank->advance, 0.0f);

    const EngFontLetterInfo* a = f.GetLetterInfo('A');
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->present);
    EXPECT_EQ(a->advance, f.GetCharWidth('A'));
    EXPECT_GT(a->height, 0.0f);
    // Without effects the texture rectangle is exactly the box.
    EXPECT_NEAR((a->tc.ru - a->tc.lu) * f.GetSheetSize(), a->width / 0.5f, 1e-3);
    // Code 233 is an accented e in Latin-1. As a plain char it is negative where char is signed,
    // so the width lookup has to turn it back into 233.
    const EngFontLetterInfo* e_acute = f.GetLetterInfo(233);
    ASSERT_NE(e_acute, nullptr);
    EXPECT_TRUE(e_acute->present);
    EXPECT_GT(f.GetCharWidth((char)233), 0.0f);

    // Codes 128..159 are control codes the face has no glyphs for.
    EXPECT_FALSE(f.GetLetterInfo(128)->present);
    // A code without a glyph keeps a record marked as not present and measures 0.
    EXPECT_EQ(f.GetCharWidth((char)128), 0.0f);
    EXPECT_TRUE(log.Contains("EngFont::ParseLetter - No char at 128"));
}

TEST(EngFontTest, CharsNeededSelectCodesBelowAlwaysFrom) {
    // One flag per character code, so the table needs 256 entries.
    std::vector<char> needed(256, 0);
    needed['A'] = 1;
    EngFont f;
    // Below 128 a letter is made only if its flag is set, which lets A in and keeps B out. From
    // 128 on the flags are not consulted, so 200 exists although its flag is 0.
    ASSERT_TRUE(Create(f, 32, 32, 200, needed.data(), 128));
    EXPECT_GT(f.GetCharWidth('A'), 0.0f);
    EXPECT_EQ(f.GetCharWidth('B'), 0.0f);
    EXPECT_FALSE(f.GetLetterInfo('B')->present);
    EXPECT_GT(f.GetCharWidth((char)200), 0.0f);
}

TEST(EngFontTest, MeasuresScaleAndColour) {
    EngFont f;
    ASSERT_TRUE(Create(f));
    const float ab = f.GetCharWidth('A') + f.GetCharWidth('B');
    // The width is the plain sum of the advances, with no kerning between the pair.
    EXPECT_FLOAT_EQ(f.GetStringWidth("AB"), ab);
    // The byte E9 counts as one letter by its own code, not as the start of a longer UTF-8
    // sequence.
    EXPECT_FLOAT_EQ(f.GetStringWidth("\xE9"), f.GetCharWidth((char)0xE9));
    EXPECT_EQ(f.GetStringWidth(nullptr), 0.0f);
    f.SetScale(2, 2);
    EXPECT_FLOAT_EQ(f.GetStringWidth("AB"), 2 * ab);
    // Passing 1 includes the scale and gives 38; passing 0 leaves it out and gives 19.
    EXPECT_FLOAT_EQ(f.GetFontHeight(1), 2 * f.GetLineHeight());
    EXPECT_FLOAT_EQ(f.GetFontHeight(0), f.GetLineHeight());
    f.SetScale(1, 1);
    EXPECT_FLOAT_EQ(f.GetStringWidth("AB"), ab);
    f.SetScale(0, 3);  // a zero component switches scaling off
    EXPECT_FLOAT_EQ(f.GetStringWidth("AB"), ab);
    f.SetScale(nullptr);

    float r, g, b, a;
    f.GetColour(&r, &g, &b, &a);
    // A new font is opaque white, so the four components add up to 4.
    EXPECT_EQ(r + g + b + a, 4.0f);
    // A component of -1 keeps its present value, so only green changes here.
    f.SetColour(-1, 0.5f, -1, -1);
    f.GetColour(&r, &g, &b, &a);
    EXPECT_EQ(r, 1.0f);
    EXPECT_EQ(g, 0.5f);
    EXPECT_EQ(b, 1.0f);
    // A tab is white space for the font, but a line feed is not, as it ends a line.
    EXPECT_TRUE(f.IsCharWhitespace('\t'));
    EXPECT_FALSE(f.IsCharWhitespace('\n'));
}

TEST(EngFontTest, BaselineForVerticalAlignment) {
    EngFont f;
    ASSERT_TRUE(Create(f));
    // The device type is a global that the baseline calculation reads. It is set by hand because
    // there is no device here, and put back for the tests that follow.
    const EngDeviceType old = eng_main_device_type;
    eng_main_device_type = ENG_DEVICE_TYPE_GL;
    const float h = f.GetLineHeight();
    // Alignment 0 takes y as the top, so the baseline is a full line lower, at 119. Alignment 1
    // centres the line, giving 109.5, and alignment 2 takes y as the baseline itself.
    EXPECT_FLOAT_EQ(f.DrawStringPartAlignGetYPos(100, 0), 100 + h);
    EXPECT_FLOAT_EQ(f.DrawStringPartAlignGetYPos(100, 1), 100 + h / 2);
    EXPECT_FLOAT_EQ(f.DrawStringPartAlignGetYPos(100, 2), 100);
    eng_main_device_type = old;
}

TEST(EngFontTest, SheetPackerPlacesBoxesInRowsAndSheets) {
    EngFont f;
    EngFontCreationEffects fx{};
    fx.border = 2;  // spacing 4
    f.SetCreationEffects(&fx);
    // The packer keeps its place in these variables between calls. Starting with 0 sheets makes
    // the first box open one.
    int sheets = 0, x = 0, y = 0, row = 0, bx = -1, by = -1;
    // Boxes on a 512 sheet, 4 apart. The second starts at 4 + 20 + 4 = 28. The third would run
    // from 50 to 520, so it opens a row under the tallest box, at 4 + 30 + 4 = 38. The fourth
    // would reach 38 + 480 = 518, past the bottom, and goes to a second sheet.
    struct Box {
        int w, h, x, y, sheets;
    } boxes[] = {{20, 30, 4, 4, 1}, {18, 25, 28, 4, 1}, {470, 10, 4, 38, 1}, {10, 480, 4, 4, 2}};
    for (const Box& b : boxes) {
        ASSERT_TRUE(f.AllocSheetPart(&sheets, &x, &y, &row, b.w, b.h, &bx, &by, 1));
        EXPECT_EQ(bx, b.x) << b.w;
        EXPECT_EQ(by, b.y) << b.w;
        EXPECT_EQ(sheets, b.sheets) << b.w;
    }
    // A box larger than a sheet is refused instead of overrunning it.
    EXPECT_FALSE(f.AllocSheetPart(&sheets, &x, &y, &row, 600, 10, &bx, &by, 1));
}

TEST(EngFontTest, BinomialBlurPerChannel) {
    // 5 x 5, two channels: a dot of 160 in each channel at the centre.
    std::vector<unsigned char> px(5 * 5 * 2, 0);
    // A byte's index is (row * width + column) * channels + channel.
    px[(2 * 5 + 2) * 2] = 160;
    px[(2 * 5 + 2) * 2 + 1] = 160;
    BinomColor(2, 1, 0, 5, 5, px.data(), (EngUInt32)px.size());
    EXPECT_EQ(px[(2 * 5 + 2) * 2], 160);  // channel 0: no passes
    // One pass weighs neighbours 1-2-1 in each direction, so the weights add up to 16. The centre
    // keeps 4/16 of 160, which is 40; a side neighbour gets 2/16, or 20, and a diagonal one 1/16,
    // or 10. Pixels two steps away get nothing.
    EXPECT_EQ(px[(2 * 5 + 2) * 2 + 1], 40);
    EXPECT_EQ(px[(2 * 5 + 1) * 2 + 1], 20);
    EXPECT_EQ(px[(1 * 5 + 1) * 2 + 1], 10);
    EXPECT_EQ(px[(0 * 5 + 0) * 2 + 1], 0);
}

TEST(EngFontTest, DestroyForgetsEffectsAndFaceDetails) {
    EngFont f;
    EngFontCreationEffects fx{};
    fx.border = 3;
    // Sheet size and effects are set before creation, since they shape the sheets made there.
    f.SetSheetSize(256);
    f.SetCreationEffects(&fx);
    ASSERT_TRUE(Create(f));
    f.Destroy();
    EXPECT_FALSE(f.IsCreated());
    // Destroy returns the sheet size to 512 and drops the border, so the next creation behaves
    // like that of a new font.
    EXPECT_EQ(f.GetSheetSize(), 512);
    ASSERT_TRUE(Create(f));
    const EngFontLetterInfo* a = f.GetLetterInfo('A');
    EXPECT_NEAR((a->tc.ru - a->tc.lu) * 512, a->width / 0.5f, 1e-3);  // no border now

    char family[256] = {0}, style[256] = {0};
    int cases = -1;
    ASSERT_TRUE(EngFontGetFontFileDetails(FontFile().c_str(), family, sizeof(family), style, sizeof(style), &cases));
    // The family name comes from inside the font file and owes nothing to the file's name.
    EXPECT_STREQ(family, "DejaVu Sans");
    EXPECT_EQ(cases, 3);
    // A buffer too small for the name gets its start, ended.
    char short_family[7];
    // Seven bytes hold the six letters of "DejaVu" and the terminator. The style and the last
    // result are not wanted, so null is passed for them.
    ASSERT_TRUE(EngFontGetFontFileDetails(FontFile().c_str(), short_family, sizeof(short_family), nullptr, 0, nullptr));
    EXPECT_STREQ(short_family, "DejaVu");
    EXPECT_FALSE(EngFontGetFontFileDetails("/etc/hostname", family, sizeof(family), style, sizeof(style), &cases));
}

// ---- word wrapping ----

struct WrapCase {
    const char* name;
    const char* text;
    float width_in_digits;  // box width in digit advances
    float height_in_lines;  // box height in line heights
    // Number of wrapped lines to pass over before output starts.
    int first_line;
    // Lines expected from first_line on: four lines with the first two skipped count as 2.
    int lines;
    // Whether the text reached its end before the box ran out of height.
    char all_shown;
};

class EngFontWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(EngFontWrapTest, LinesAndHeights) {
    const WrapCase& c = GetParam();
    EngFont f;
    ASSERT_TRUE(Create(f));
    // Widths are given in digits so that the cases do not depend on the font's actual measures.
    const float D = f.GetCharWidth('1');  // digits share one advance
    const float L = f.GetLineHeight();
    // The text on the heap, sized exactly, so a read before its start shows.
    const size_t n = std::strlen(c.text);
    // The extra byte holds the terminator, so even the empty text gets a valid block.
    char* text = (char*)std::malloc(n + 1);
    std::memcpy(text, c.text, n + 1);
    // The results start at -1, a value no layout should give, so one left unwritten fails the
    // checks.
    float widest = -1, used = -1;
    int lines = -1;
    char shown = -1;
    // The 0 after the text means measure only, which needs no OpenGL context.
    f.DrawMultilineText(0, 0, c.width_in_digits * D, c.height_in_lines * L, 0, 0, text, 0,
                        c.first_line, &widest, &used, &lines, &shown);
    std::free(text);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(shown, c.all_shown);
    // The used height is compared only when all the text fitted, and not for the empty text or the
    // single blank.
    if (c.all_shown && n > 1) {
        EXPECT_FLOAT_EQ(used, c.lines * L);
    }
}

// "11 22" is four digits and a blank: it fits in 10 digits but not in 4, where it breaks into two
// lines. The double line feed counts its empty middle line, giving 3. In the box one line high,
// "11\n22" shows one line and reports that text is left over.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngFontWrapTest,
    ::testing::Values(
        WrapCase{"fits", "11 22", 10, 10, 0, 1, 1},
        WrapCase{"breaks at the blank", "11 22", 4, 10, 0, 2, 1},
        WrapCase{"double line feed", "11\n\n22", 10, 10, 0, 3, 1},
        WrapCase{"first line skipped", "11\n22\n33\n44", 10, 10, 2, 2, 1},
        WrapCase{"box too small", "11\n22", 10, 1, 0, 1, 0},
        // Narrower than one letter: an empty first line, then one letter each.
        WrapCase{"word cut in a narrow box", "1111", 0.5f, 10, 0, 5, 1},
        // Cut where the line ends, the next letter counted on the next line
        // (uncounted, it let each further line run a letter past the box).
        WrapCase{"a long word cut at each line's end", "11111111", 3.5f, 10, 0, 4, 1},
        WrapCase{"empty", "", 10, 10, 0, 1, 1},
        WrapCase{"single blank", " ", 10, 10, 0, 1, 1}),
    [](const ::testing::TestParamInfo<WrapCase>& info) {
        // Googletest accepts only letters, digits and underscores in these names, so "double line
        // feed" becomes "double_line_feed". Names must still differ after the replacement.
        std::string s = info.param.name;
        for (char& ch : s)
            if (!isalnum((unsigned char)ch)) ch = '_';
        return s;
    });

TEST(EngFontTest, WrapCountsTheBlankBeforeTheBreakInTheWidest) {
    EngFont f;
    ASSERT_TRUE(Create(f));
    const float D = f.GetCharWidth('1'), B = f.GetCharWidth(' ');
    float widest = 0, used = 0;
    int lines = 0;
    char shown = 0;
    f.DrawMultilineText(0, 0, 4 * D, 100 * f.GetLineHeight(), 0, 0, "11 22", 0, 0, &widest, &used,
                        &lines, &shown);
    EXPECT_EQ(lines, 2);
    // The first line keeps the blank it broke at, so it is wider than "22" by B.
    EXPECT_FLOAT_EQ(widest, 2 * D + B);
    f.DrawMultilineText(0, 0, 4 * D, 100, 0, 0, nullptr, 0, 0, &widest, &used, &lines, &shown);
    // Null text gives no lines at all, whereas an empty string counts as one.
    EXPECT_EQ(lines, 0);
}

}  // namespace

namespace {

// A two-channel font with a border, a drop shadow and blurred sheets.
char CreateWithEffects(EngFont& f, const std::string& file, int size) {
    // Starts from zeros, then sets values that alter the sheets, so that these count among the
    // inputs a prepared file must match.
    EngFontCreationEffects effects = {};
    effects.border = 2;
    effects.shadow_x = 3;
    effects.shadow_y = 5;
    effects.shadow_factor_1 = 0.75f;
    effects.blur_passes_0 = 2;
    effects.blur_passes_1 = 1;
    f.SetCreationEffects(&effects);
    // The first argument after the path asks for two channels. Effects must already be set on the
    // font by now, as creation draws the letters with them.
    return f.CreateFromFontFile(file.c_str(), 1, 0, size, 32, 255, nullptr, 0, 0.2f, 0.2f, 1.5f, 6.0f, 0, 0, 0, 0, 0);
}

// The one prepared file written in a folder ("" when there is none or more).
std::string PreparedFileIn(const std::string& folder) {
    std::string found;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".letters") {
            found = entry.path().string();
            count++;
        }
    // The folder is listed in no fixed order, so with several matches the last one found would be
    // arbitrary; the count turns that case into "".
    return count == 1 ? found : "";
}

// A prepared file of its own size with a block of its sheets changed.
std::string Damaged(std::string bytes) {
    // Changes 3072 bytes near the end and keeps the length, so only a check of the contents can
    // notice. XOR with a non-zero value alters every byte it touches. The file must hold at least
    // 4096 bytes for the start index to be valid.
    for (size_t i = bytes.size() - 4096; i < bytes.size() - 1024; i++) bytes[i] = (char)(bytes[i] ^ 0x5a);
    return bytes;
}

}  // namespace

// A font prepared into the folder of its font file is read from there for
// the same inputs only: other inputs, a cut-short or damaged file and a file
// of other inputs under its name are drawn as ever.
TEST(EngFontTest, PreparedSheetsServeOnlyTheirOwnInputs) {
    // Two folders, each with its own copy of the font, keep the two prepared files apart.
    vtest::TempDir dir, other;
    const std::string font_file = dir.File("Font.ttf");
    std::filesystem::copy_file(FontFile(), font_file);
    std::filesystem::copy_file(FontFile(), other.File("Font.ttf"));
    EngFont drawn;
    // The target folder is a global setting that the next creation writes to. It is therefore
    // moved before the second font is made and cleared with null afterwards, so the fonts created
    // below do not write over the files under test.
    EngFontWritePreparedSheetsTo(dir.Path().c_str());
    ASSERT_TRUE(CreateWithEffects(drawn, font_file, 32));
    EngFontWritePreparedSheetsTo(other.Path().c_str());
    EngFont drawn_other;
    ASSERT_TRUE(CreateWithEffects(drawn_other, other.File("Font.ttf"), 30));
    EngFontWritePreparedSheetsTo(nullptr);
    // The font that wrote the file had to draw its letters itself.
    EXPECT_FALSE(drawn.FromPreparedSheets());
    const std::string prepared = PreparedFileIn(dir.Path()), prepared_other = PreparedFileIn(other.Path());
    ASSERT_NE("", prepared);
    ASSERT_NE("", prepared_other);
    // The intact bytes are kept because each case below overwrites the file.
    const std::string whole = vtest::ReadFile(prepared);

    EngFont same;
    ASSERT_TRUE(CreateWithEffects(same, font_file, 32));
    EXPECT_TRUE(same.FromPreparedSheets());
    vtest::ExpectSameLetters(drawn, same);
    // Compared without tolerance: letters read back must measure exactly as the drawn ones do.
    EXPECT_EQ(drawn.GetStringWidth("Prepared 123"), same.GetStringWidth("Prepared 123"));

    struct Case {
        const char* name;
        std::string file_bytes;
        int size;
        // Null where the file is passed over and no particular message is required.
        const char* logged;
    };
    // The last row puts a file made for size 30 under the name used for size 32, so a matching
    // name alone must not be enough to accept it.
    const Case cases[] = {
        {"other size", whole, 30, nullptr},
        {"cut short", whole.substr(0, whole.size() / 2), 32, "Bad prepared letter sheets"},
        {"damaged letters", Damaged(whole), 32, "do not match their check"},
        {"other inputs' file", vtest::ReadFile(prepared_other), 32, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(vtest::WriteFile(prepared, c.file_bytes));
        vtest::LogCapture log;
        EngFont f;
        // Creation must still succeed with an unusable file, by drawing the letters anew.
        ASSERT_TRUE(CreateWithEffects(f, font_file, c.size));
        EXPECT_FALSE(f.FromPreparedSheets());
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        // Letters of size 30 differ from the reference, so only fonts of size 32 are compared with
        // it.
        if (c.size == 32) vtest::ExpectSameLetters(drawn, f);
    }
}
