// The display options' choices with the fonts loaded: the names of a row
// are drawn at the size the rows beside it draw theirs.
#include <algorithm>
#include <string>

#include "Engine/MWin/MWinButton.h"
#include "Engine/Render/EngFont.h"
#include "MainRoadFixture.h"

namespace {

class DisplayPageSizesTest : public screentest::MainRoadWindowTest {
protected:
    MWinButton* Display(const char* id) { return Control("Display", id); }
    // The size a row draws its names at, of their font's: a row of boxes
    // at the scale that fits them all, a list's chosen name smaller when
    // wider than the room beside its arrows.
    static float DrawnSize(MWinButton* b) {
        if (b->GetType() == MWIN_BUTTON_CHOICE) return b->ChoiceItemsScale();
        b->UpdateTextFontColourAndScale();
        EngFont* font = b->GetTextFont();
        if (!font) return 0;
        const float room = b->GetArea()->w - b->ListArrowRoom() - 2 * b->GetTextMargin();
        float size = 1;
        for (int i = 0; i < b->ListGetNumEntries(); i++)
            size = std::min(size, room / font->GetStringWidth(b->ListGetItemText(i)));
        return size;
    }
};

TEST_F(DisplayPageSizesTest, TheTimeFormatsNamesAreDrawnAtTheSizeOfTheRowsBesideIt) {
    Info().show_time = 1;
    Mwin()->GotoScreen(SCREEN_DISPLAY);
    ASSERT_EQ(SCREEN_DISPLAY, Mwin()->GetCurrentScreen());
    MWinButton* format = Display("TimeFormat");
    ASSERT_NE(nullptr, format);
    ASSERT_TRUE(format->IsEnabled());
    for (const char* beside : {"ShowTime", "ShowScores"}) {
        ASSERT_NE(nullptr, Display(beside));
        EXPECT_NEAR(DrawnSize(Display(beside)), DrawnSize(format), 0.01f) << beside;
    }
    // Either format is chosen from it and stored.
    for (int i : {1, 0}) {
        format->ListSetPos(i, 1);
        EXPECT_EQ(i, Info().time_format);
    }
}

}  // namespace
