// What a player sees chosen, drawn by the real main menu in the game's skin
// and read back: the games list's selected row and the tab choice's chosen
// box stand out plainly from the rows and boxes beside them: their mean
// colours lie far apart.
#include <cstdlib>
#include <vector>

#include "Engine/MWin/MWinTabPanel.h"
#include "GLTestWindow.h"
#include "MainRoadFixture.h"
#include "Game/ScreenIds.h"

namespace {

class SelectionMarkDrawTest : public screentest::MainRoadWindowTest {
protected:
    void SetUp() override {
        MainRoadWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildMenuWithGraphics();
    }
    // The mean colour of an area inside its rim, text included.
    vtest::Rgba Mean(const Dimension& d) {
        const std::vector<vtest::Rgba> px = gl->ReadPixels((int)d.x + 4, (int)d.y + 4, (int)d.w - 8, (int)d.h - 8);
        long r = 0, g = 0, b = 0;
        for (const vtest::Rgba& p : px) r += p.r, g += p.g, b += p.b;
        const long n = px.empty() ? 1 : (long)px.size();
        return {(uint8_t)(r / n), (uint8_t)(g / n), (uint8_t)(b / n), 255};
    }
    // How far apart two colours are, summed over red, green and blue.
    static int Apart(vtest::Rgba a, vtest::Rgba b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

TEST_F(SelectionMarkDrawTest, TheSelectedGameAndTheChosenTabStandOut) {
    Choose("KLON");
    MWinButton* games = Control("Main", "Games");
    MWinButton* tab = Control("Main", "Tab");
    ASSERT_NE(nullptr, games);
    ASSERT_NE(nullptr, tab);
    ASSERT_GE(tab->ChoiceGetNumItems(), 2);
    const int row = games->PanelGetPos();
    Dimension selected = {}, next = {};
    ASSERT_TRUE(games->PanelGetNthItemsDimension(row, &selected));
    ASSERT_TRUE(games->PanelGetNthItemsDimension(row + 1, &next));
    const int chosen = tab->ChoiceGetSel();
    const int other = chosen == 0 ? 1 : 0;
    const Dimension& t = *tab->GetActualArea();
    const auto box = [&](int i) {
        float x = t.x;
        for (int k = 0; k < i; k++) x += tab->ChoiceGetItemWidth(k);
        return Dimension{x, t.y, tab->ChoiceGetItemWidth(i), t.h};
    };

    gl->BeginFrame(0, 0, 0);
    Mwin()->RenderMain();
    const int rows = Apart(Mean(selected), Mean(next));
    const int boxes = Apart(Mean(box(chosen)), Mean(box(other)));
    gl->EndFrame();
    EXPECT_GT(rows, 200) << "the selected row looks like its neighbour";
    EXPECT_GT(boxes, 200) << "the chosen box looks like the others";
}

// A table's selected row (the videos, the scores) is marked as a list's is.
TEST_F(SelectionMarkDrawTest, TheSelectedVideoStandsOut) {
    Mwin()->GotoScreen(SCREEN_VIDEOS);
    game->Tick();
    MWinTabPanel* table = dynamic_cast<MWinTabPanel*>(Control("Videos", "Videos"));
    ASSERT_NE(nullptr, table);
    ASSERT_GE(table->GetNumRows(), 2) << "the sample videos";
    table->SelectRow(0, 1, 1, 0);
    Dimension selected = {}, next = {};
    ASSERT_TRUE(table->GetNthDisplayedRowDimensionForColumn(0, 0, &selected));
    ASSERT_TRUE(table->GetNthDisplayedRowDimensionForColumn(1, 0, &next));

    gl->BeginFrame(0, 0, 0);
    Mwin()->RenderMain();
    const int rows = Apart(Mean(selected), Mean(next));
    gl->EndFrame();
    EXPECT_GT(rows, 200) << "the selected video looks like its neighbour";
}

// The caret in a popup's light text field is seen: a solid bar in the
// selection colour, not a letter in the field's light text colour.
TEST_F(SelectionMarkDrawTest, TheCaretStandsOutOnItsField) {
    ASSERT_TRUE(UseMain("GameNum"));
    MWinButton* field = Mwin()->PopupGetTextEdit();
    ASSERT_NE(nullptr, field);
    field->HandleKeyDownUChar('7');
    const Dimension a = *field->GetActualArea();
    int caret = 0;
    // The caret blinks: over a second of frames it shows.
    for (int frame = 0; frame < 70 && caret == 0; frame++) {
        Frame();
        gl->BeginFrame(0, 0, 0);
        Mwin()->RenderMain();
        Mwin()->RenderPopups();
        for (const vtest::Rgba& p : gl->ReadPixels((int)a.x, (int)a.y, (int)a.w, (int)a.h))
            caret += p.b > p.r + 100 && p.b > p.g + 60 ? 1 : 0;
        gl->EndFrame();
    }
    EXPECT_GT(caret, 15) << "no caret stands out on the field";
}

}  // namespace
