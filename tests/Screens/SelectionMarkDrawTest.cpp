// What a player sees chosen, drawn by the real main menu in the game's skin
// and read back: the games list's selected row and the tab choice's chosen
// box stand out plainly from the rows and boxes beside them: their mean
// colours lie far apart.
#include <cstdlib>
#include <vector>

#include "GLTestWindow.h"
#include "MainRoadFixture.h"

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

}  // namespace
