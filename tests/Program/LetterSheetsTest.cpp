// The start-up fonts' letter sheets, prepared when the program is built: the
// game's font and the toolkit's font, made as the program's start makes
// them, are read from their prepared sheets, and they equal the same fonts
// drawn at run time from the same font files, letter for letter and, on the
// uploaded sheets, pixel for pixel.
#include <GL/gl.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/EngLanguages.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinFonts.h"
#include "Engine/Render/EngFont.h"
#include "FontLetters.h"
#include "GLTestWindow.h"
#include "GameWindowFixture.h"
#include "Game/Game.h"
#include "Game/Modules.h"
#include "Game/Program.h"
#include "Game/GameTestSupport.h"
#include "ProgramStart.h"
#include "Game/SolMWinSkin.h"
#include "TestSupport.h"

namespace {

class LetterSheetsTest : public gametest::GameWindowFixture {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        gametest::GameFixture::SetUp();
        ASSERT_TRUE(StartTheGameInAWindow(640, 480));
    }
};

// A sheet's pixels as uploaded (one or two bytes a pixel).
std::vector<unsigned char> SheetPixels(const EngFont& font, int sheet) {
    const int size = font.GetSheetSize(), channels = font.HasTwoChannels() ? 2 : 1;
    std::vector<unsigned char> pixels((size_t)size * size * channels, 0xAB);
    glBindTexture(GL_TEXTURE_2D, font.GetSheetTexture(sheet));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, font.HasTwoChannels() ? GL_LUMINANCE_ALPHA : GL_ALPHA, GL_UNSIGNED_BYTE,
                  pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return pixels;
}

TEST_F(LetterSheetsTest, StartUpFontsAreReadPreparedAndEqualTheDrawnOnes) {
    struct Case {
        const char* name;
        EngFont* program_font;
        const char* file;
        std::function<char(EngFont*, const char*)> make;
    };
    const Case cases[] = {
        {"game font", game->GetFont(), kSolMainFontFile,
         [](EngFont* f, const char* file) { return SolMWinCreateFontApart(0, file, f); }},
        {"toolkit font", game->GetMWin()->GetFonts()->GetStandardFont(), MWin::m_default_font_filename,
         [](EngFont* f, const char* file) { return MWinFontCreate(f, file, MWin::m_default_font_params); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.program_font && c.program_font->IsCreated());
        EXPECT_TRUE(c.program_font->FromPreparedSheets());
        // The same font file alone in a folder: drawn, with no prepared file there.
        vtest::TempDir dir;
        std::filesystem::copy_file(c.file, dir.File(c.file));
        EngFont drawn;
        ASSERT_TRUE(c.make(&drawn, dir.File(c.file).c_str()));
        EXPECT_FALSE(drawn.FromPreparedSheets());

        vtest::ExpectSameLetters(drawn, *c.program_font);
        for (int code = 0; code < 256; code++)
            EXPECT_EQ(drawn.GetCharWidth((char)code), c.program_font->GetCharWidth((char)code));
        for (int sheet = 0; sheet < drawn.GetNumSheets(); sheet++) {
            SCOPED_TRACE(sheet);
            const std::vector<unsigned char> want = SheetPixels(drawn, sheet);
            const std::vector<unsigned char> got = SheetPixels(*c.program_font, sheet);
            size_t differing = 0;
            for (size_t i = 0; i < want.size(); i++) differing += want[i] != got[i];
            EXPECT_EQ(0u, differing);
            // The sheets hold letters, not an empty upload.
            size_t lit = 0;
            for (unsigned char v : want) lit += v != 0;
            EXPECT_GT(lit, want.size() / 50);
        }
    }
}

}  // namespace
