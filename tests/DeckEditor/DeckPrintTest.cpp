// Printing a deck into page pictures on the Desktop of a temporary HOME: the
// seven pages' sizes, density and cell layout for both paper sizes, the white
// centre cells, the clean-up, and a failure half-way that leaves the table's
// deck, its colour mode and its settings as they were.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "DeckEditorTestSupport.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "DeckEditor/DeckPrint.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "Engine/Render/EngJpeg.h"
#include "Game/UserOptions.h"

namespace fs = std::filesystem;

namespace {

// The density a JPEG file's JFIF header records, in dots per inch.
int JpegDpi(const std::string& file)
{
    std::string b = vtest::ReadFile(file);
    if (b.size() < 18 || b.compare(6, 5, std::string("JFIF\0", 5)) != 0 || b[13] != 1) return -1;
    return ((unsigned char)b[14] << 8) | (unsigned char)b[15];
}

struct Page {
    unsigned w = 0, h = 0;
    std::vector<unsigned char> rgb;
    // Mean brightness (0..255) of a block.
    float Mean(int x, int y, int bw, int bh) const
    {
        double sum = 0;
        for (int j = y; j < y + bh; j++)
            for (int i = x; i < x + bw; i++)
                for (int c = 0; c < 3; c++) sum += rgb[((size_t)j * w + i) * 3 + c];
        return (float)(sum / (3.0 * bw * bh));
    }
};

Page ReadPage(const std::string& file)
{
    Page p;
    unsigned comps = 0;
    if (!EngJpegGetFileInfo(file.c_str(), &p.w, &p.h, &comps)) return p;
    p.rgb.resize((size_t)p.w * p.h * 3);
    if (!EngJpegReadFileToBuffer(file.c_str(), &p.w, &p.h, p.rgb.data())) p.w = p.h = 0;
    return p;
}

class DeckPrintTest : public detest::DeckEditorTest {
protected:
    void SetUp() override
    {
        DeckEditorTest::SetUp();
        game.options.deck_num = game.DeckNumber("Classic");
        four = 1;
        ASSERT_EQ(0, game.GetLoadCards()->GenerateDeckIfNeeded(0, 0) < 0);
        deck_folder = cards->GenerateGetGeneratedCardsPath();
        ASSERT_EQ(1, cards->DecksGetFourColourSetting());
        printing = home.Path() + "/Desktop/Vellamy Printing";
    }

    void ExpectTableDeckBack()
    {
        EXPECT_EQ(1, cards->DecksGetFourColourSetting());
        EXPECT_EQ(deck_folder, cards->GenerateGetGeneratedCardsPath());
        EXPECT_EQ(128, cards->gen_width) << "back at the table's quality";
        EXPECT_TRUE(EngFileExists((deck_folder + "/kc.tga").c_str()));
        EXPECT_FALSE(fs::exists(printing + "/PrintDeck"));
        EXPECT_EQ(0, std::memcmp(&cards->decks_gen_settings, &classic_settings, sizeof(classic_settings)));
    }

    std::string deck_folder, printing;
    CardsGenSettings classic_settings = {};
};

}  // namespace

class DeckPrintPagesTest : public DeckPrintTest, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(PaperSizes, DeckPrintPagesTest, ::testing::Values(0, 1));

TEST_P(DeckPrintPagesTest, SevenPagesOfNineCellsAt300Dpi)
{
    classic_settings = cards->decks_gen_settings;
    {
        const EngUInt8 size = (EngUInt8)GetParam();
        const PrintPageGeometry& geo = print_page_geometry[size];
        PrintCardsOptions options = {size, 1, 0};
        DeckPrint print(&game);
        ASSERT_TRUE(print.DoCreateFiles(options));
        std::vector<std::string> pages = {"Card Backs.jpg"};
        for (int p = 1; p <= 6; p++) pages.push_back("Card Fronts " + std::to_string(p) + ".jpg");
        for (const std::string& name : pages) {
            Page page = ReadPage(printing + "/" + name);
            EXPECT_EQ((unsigned)geo.page_w, page.w) << name;
            EXPECT_EQ((unsigned)geo.page_h, page.h) << name;
            EXPECT_EQ(300, JpegDpi(printing + "/" + name)) << name;
            if (page.w != (unsigned)geo.page_w || page.h != (unsigned)geo.page_h) continue;
            for (int cell = 0; cell < 9; cell++) {
                int x, y;
                PrintCellOrigin(geo, cell, &x, &y);
                bool empty = (name == "Card Fronts 2.jpg" || name == "Card Fronts 5.jpg") && cell == 4;
                // The corner index of a front, the pattern of a back: ink in
                // the cell's top-left quarter unless the cell is left white.
                float ink = page.Mean(x + 20, y + 20, PRINT_CELL_W / 3, PRINT_CELL_H / 4);
                if (empty)
                    EXPECT_GT(ink, 252.0f) << name << " centre cell stays white";
                else
                    EXPECT_LT(ink, 245.0f) << name << " cell " << cell;
            }
            if (size == 0) {
                EXPECT_GT(page.Mean(0, 0, geo.offset_x - 2, geo.page_h), 252.0f) << name << " left margin";
                EXPECT_GT(page.Mean(0, 0, geo.page_w, geo.offset_y - 2), 252.0f) << name << " top margin";
                EXPECT_GT(page.Mean(0, geo.offset_y + 3 * PRINT_CELL_H + 2, geo.page_w, 40), 252.0f) << name;
            }
        }
        ExpectTableDeckBack();
    }
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(printing)) files += e.is_regular_file();
    EXPECT_EQ(7u, files);
}

TEST_F(DeckPrintTest, AFailureHalfWayPutsTheTableDeckBack)
{
    classic_settings = cards->decks_gen_settings;
    ASSERT_FALSE(DeckPrint::PrintingFolder().empty());
    // A folder where the third front page goes: that page cannot be written.
    ASSERT_TRUE(EngFileCreateDirectory((printing + "/Card Fronts 3.jpg").c_str()));
    vtest::LogCapture log;
    PrintCardsOptions options = {1, 0, 0};
    DeckPrint print(&game);
    EXPECT_FALSE(print.DoCreateFiles(options));
    EXPECT_TRUE(fs::exists(printing + "/Card Fronts 2.jpg")) << "pages before the failure stay";
    EXPECT_FALSE(fs::exists(printing + "/Card Fronts 4.jpg"));
    ExpectTableDeckBack();
}
