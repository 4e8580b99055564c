// The best-score table of the main menu's Scores panel drawn into a real
// window and read back: its title row and rows keep their texts while a
// notice of the panel stands over the menu, and the font reports no text
// drawn unprepared.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <map>
#include <vector>

#include "Engine/MWin/MWinTabPanel.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngFont.h"
#include "Game/Score.h"
#include "GLTestWindow.h"
#include "LogCapture.h"
#include "MainRoadFixture.h"
#include "Online/ScoresMain.h"
#include "Screens/ScoresCC.h"

namespace {

class ScoresDrawTest : public screentest::MainRoadWindowTest {
protected:
    void SetUp() override {
        MainRoadWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildMenuWithGraphics();
        Choose("KLON");
        Info().scores_table = 0;  // the local table: nothing to download
    }
    ScoresCC* Scores() { return Screens()->GetControllerAs<ScoresCC>(SCREEN_SCORES); }
    // Pixels of the area that stand out from its most common colour (the
    // cell's background): its letters and their shadows.
    int Ink(const Dimension& d) {
        const std::vector<vtest::Rgba> px = gl->ReadPixels((int)d.x + 3, (int)d.y + 2, (int)d.w - 6, (int)d.h - 4);
        std::map<int, int> counts;
        for (const vtest::Rgba& p : px) counts[(p.r << 16) | (p.g << 8) | p.b]++;
        int back = 0, most = 0;
        for (const auto& c : counts)
            if (c.second > most) most = c.second, back = c.first;
        int n = 0;
        for (const vtest::Rgba& p : px)
            n += std::abs(p.r - (back >> 16)) + std::abs(p.g - ((back >> 8) & 255)) + std::abs(p.b - (back & 255)) > 60;
        return n;
    }
    // The ink of the score column's title and first row in a whole frame of
    // the game: that column lies right of a notice in the window's middle.
    struct Texts {
        int title = 0, row = 0;
    };
    Texts Draw() {
        game->Render();
        MWinTabPanel* table = Scores()->GetTable();
        Dimension cell = {}, area = {};
        table->GetArea(&area);
        EXPECT_TRUE(table->GetNthDisplayedRowDimensionForColumn(0, Scores()->GetColumnOf(SCORES_COL_SCORE), &cell));
        const Dimension title = {cell.x, area.y, cell.w, table->GetRowsArea()->y - area.y};
        Texts t{Ink(title), Ink(cell)};
        gl->Device()->SwapBuffers();
        return t;
    }
};

TEST_F(ScoresDrawTest, TheTableKeepsItsTextsUnderANotice) {
    UserGameOptionsGame* options = game->GetUser()->GetGameOptionsForCurrentGame();
    options->running_score = 4321;
    options->play_time = 1234;
    game->GetScore()->AddGameScore(1);
    Menu()->SelectTab(MAIN_PANEL_SCORES);
    ASSERT_EQ(1, Scores()->GetRowCount());
    // The pointer over the table, as a player's is who opened the panel.
    game->InputCB(ENG_INPUT_MOUSE_MOVE, 400, 300);
    game->Tick();
    const Texts plain = Draw();
    ASSERT_GT(plain.title, 40) << "no title text";
    ASSERT_GT(plain.row, 40) << "no row text";

    // The panel's Speed button explains where the speed is set.
    ASSERT_TRUE(UseMain("Speed"));
    ASSERT_TRUE(Mwin()->PopupIsOn());
    vtest::LogCapture::Lines().clear();
    const Texts under = Draw();
    EXPECT_GT(under.title, plain.title / 2) << "the title row went blank under the notice";
    EXPECT_GT(under.row, plain.row / 2) << "the rows went blank under the notice";
    EXPECT_FALSE(vtest::LogCapture::Contains("EngFont")) << "text drawn while the font was not set up";
    Mwin()->PopupTurnOff();
}

// The world list's Device column shows each entry's platform as an icon of
// its own; an entry of no known platform ('?', or a letter no platform has)
// shows none, and the unknown letter is logged.
TEST_F(ScoresDrawTest, TheDeviceColumnShowsEachPlatformsIcon) {
    vtest::LogCapture log;
    Menu()->SelectTab(MAIN_PANEL_SCORES);
    Info().scores_table = 1;
    Scores()->WhichCB();
    const char platforms[] = {'L', 'M', '?', 'Z', 'I'};
    std::string reply = "Y \n";
    for (int i = 0; i < 5; i++)
        reply += std::to_string(9000 - i) + " 120 0 0 7 P" + std::to_string(i) + " IE - 2026-12-07 " + platforms[i] + "\n";
    reply += "*\n";
    ASSERT_TRUE(game->GetScore()->WorldCreateScoresMainInstance());
    game->GetScore()->WorldGetTable()->ParseList(reply.c_str());
    Scores()->SetupList(-1);
    ASSERT_EQ(5, Scores()->GetRowCount());
    const int device = Scores()->GetColumnOf(SCORES_COL_DEVICE);
    ASSERT_GE(device, 0);
    game->Render();
    std::vector<std::vector<vtest::Rgba>> cells;
    std::vector<int> ink;
    int width = 0;
    for (int row = 0; row < 5; row++) {
        Dimension cell = {};
        ASSERT_TRUE(Scores()->GetTable()->GetNthDisplayedRowDimensionForColumn(row, device, &cell));
        ink.push_back(Ink(cell));
        width = (int)cell.w;
        cells.push_back(gl->ReadPixels((int)cell.x, (int)cell.y, width, (int)cell.h));
    }
    gl->Device()->SwapBuffers();
    for (int row : {0, 1, 4}) EXPECT_GT(ink[row], 20) << "no icon for " << platforms[row];
    for (int row : {2, 3}) EXPECT_EQ(0, ink[row]) << "an icon for " << platforms[row];
    EXPECT_GT(vtest::CountDifferingPixels(cells[0], cells[1], width, nullptr), 20) << "Linux and Mac look alike";
    EXPECT_GT(vtest::CountDifferingPixels(cells[1], cells[4], width, nullptr), 20) << "Mac and iPhone look alike";
    EXPECT_TRUE(log.Contains("Unknown platform: Z"));
    Scores()->CancelAnyUpdates();
}

// A row of headings reads at one size: every heading of the local and the
// world table, at each range, drawn whole at the size of its neighbours (a
// heading wider than its column's room would be drawn smaller to fit), and
// clear of its column's lines by 3 units of the 640 x 480 space.
TEST_F(ScoresDrawTest, EveryHeadingOfATableIsDrawnAtOneSizeClearOfItsLines) {
    Menu()->SelectTab(MAIN_PANEL_SCORES);
    for (int world = 0; world < 2; world++)
        for (int range = 0; range < 4; range++) {
            Info().scores_table = (EngUInt8)world;
            Info().scores_range = (EngUInt8)range;
            Scores()->WhichCB();
            MWinTabPanel* table = Scores()->GetTable();
            table->UpdateTextFontColourAndScale();
            EngFont* font = table->GetTextFont();
            ASSERT_NE(nullptr, font);
            Vector2d base = {1, 1};
            font->GetScale(&base.x, &base.y);
            const float margin = table->GetCellTextMargin();
            std::string sizes;
            float first_fit = -1;
            ASSERT_GE(table->GetNumColumns(), world ? 7 : 6);
            for (int c = 0; c < table->GetNumColumns(); c++) {
                Dimension cell = {};
                ASSERT_TRUE(table->GetTitleCellArea(c, &cell));
                const char* heading = ScoresCC::FillTabPanelCB_Static(-1, c, table);
                const Vector2d s = table->GetCellTextScale(-1, c, base);
                font->SetScale(s.x, s.y);
                const float w = font->GetStringWidth(heading);
                const int align = table->GetColumn(c)->align >= 0 ? table->GetColumn(c)->align : table->GetTextAlign();
                const float room = align == MWIN_ALIGN_CENTRE ? cell.w - 2 * margin : cell.w - margin;
                const float fit = std::min(1.0f, room / w), drawn = w * fit;
                // The heading's sides from its cell's sides.
                float left = margin, right = cell.w - margin - drawn;
                if (align == MWIN_ALIGN_CENTRE) left = right = (cell.w - drawn) / 2;
                if (align == MWIN_ALIGN_RIGHT) std::swap(left, right);
                sizes += std::string(" ") + heading + " " + std::to_string(fit);
                if (first_fit < 0) first_fit = fit;
                EXPECT_NEAR(first_fit, fit, 0.01f) << (world ? "world" : "local") << " range " << range << ":" << sizes;
                EXPECT_GE(std::min(left, right), 3.0f - 0.05f)
                    << (world ? "world" : "local") << " range " << range << " \"" << heading << "\" " << left << " and "
                    << right << " from its lines";
            }
            font->SetScale(base.x, base.y);
        }
    Scores()->CancelAnyUpdates();
}

}  // namespace
