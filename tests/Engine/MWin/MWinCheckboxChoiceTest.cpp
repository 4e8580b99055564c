// Check boxes and choice selectors: toggling and its reports, item widths,
// selection by mouse and keys, reports only on change, and bound variables.
#include "MWinTestSupport.h"

namespace {

using mwintest::ToolkitTest;

struct Reports {
    std::vector<int> values;
    std::vector<int> hovers;
};

void RecordCheck(MWin*, MWinButtonCallbackInfo* info, int, int, void* user) {
    static_cast<Reports*>(user)->values.push_back(info->check_state);
}

void RecordChoice(MWin*, MWinButtonCallbackInfo* info, int, int, void* user) {
    Reports* r = static_cast<Reports*>(user);
    (info->choice_hover ? r->hovers : r->values).push_back(info->choice_item);
}

class CheckboxChoiceTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        w = AddScreen("Main");
        RecordSounds();
    }
    MWinButton* Choice(float width, int count) {
        MWinButton* c = w->AddButton("Choice", MWIN_BUTTON_CHOICE, MWIN_TEXBUT_DEFAULT, nullptr, 100, 100, width, 30);
        c->ChoiceSetStrings(count, kItems);
        c->SetCallback(RecordChoice, 0, 0, &reports, 1);
        return c;
    }
    static const ENG_CHAR* kItems[4];
    std::vector<int>& sounds = Sounds();
    MWinWindow* w = nullptr;
    Reports reports;
};
const ENG_CHAR* CheckboxChoiceTest::kItems[4] = {"Easy", "Normal", "Hard", "Expert"};

// The box item `i` of a choice is drawn in.
Dimension ItemArea(MWinButton* choice, int i) {
    Dimension box = *choice->GetActualArea();
    for (int k = 0; k <= i; k++) box = choice->ChoiceNextItemArea(k, box);
    return box;
}

TEST_F(CheckboxChoiceTest, ACheckBoxTogglesOnThePressAndWritesItsVariable) {
    MWinButton* box = w->AddButton("Sound", MWIN_BUTTON_CHECKBOX, MWIN_TEXBUT_DEFAULT, "Sound", 10, 10, 120, 30);
    box->SetCallback(RecordCheck, 0, 0, &reports, 1);
    char sound = 1;
    box->CheckboxRegisterCharVariable(&sound, 0);
    EXPECT_EQ(1, box->CheckboxGet());
    EXPECT_TRUE(reports.values.empty());
    Move(50, 20);
    Press();
    EXPECT_EQ(0, sound);  // on the press, not the release
    Release();
    Click(50, 20);
    EXPECT_EQ(1, sound);
    EXPECT_EQ(std::vector<int>({0, 1}), reports.values);
    // A double click toggles once more: the box ends as it was after two clicks.
    mwin->ProcessInput(ENG_INPUT_DOUBLE_CLICK, 0, 0);
    EXPECT_EQ(0, sound);
    // Keys never toggle.
    Key(' ');
    Key(13);
    EXPECT_EQ(0, box->CheckboxGet());
    EXPECT_EQ(3u, reports.values.size());
    EXPECT_EQ(0, box->CheckboxSet(2, 1));
    EXPECT_TRUE(log.Contains("Invalid check parameter: 2"));
    EXPECT_EQ(0, box->CheckboxGet());
}

TEST_F(CheckboxChoiceTest, BoxWidthsWithAndWithoutAWideSelection) {
    MWinButton* c = Choice(300, 3);
    for (int i = 0; i < 3; i++) EXPECT_FLOAT_EQ(100, c->ChoiceGetItemWidth(i));
    c->ChoiceSetSel(1);
    c->ChoiceSetSelectionExtraWidthMultiplier(2);
    EXPECT_FLOAT_EQ(75, c->ChoiceGetItemWidth(0));
    EXPECT_FLOAT_EQ(150, c->ChoiceGetItemWidth(1));
    EXPECT_FLOAT_EQ(75, c->ChoiceGetItemWidth(2));
    // The pointer finds the boxes by x only, clamped at the ends when asked.
    struct Case {
        float x;
        int clamped, unclamped;
    } cases[] = {{90, 0, -1}, {100, 0, 0}, {174, 0, 0}, {175, 1, 1}, {324, 1, 1}, {325, 2, 2}, {400, 2, -1}};
    for (const Case& k : cases) {
        Move(k.x, 500);
        EXPECT_EQ(k.clamped, c->ChoiceGetItemFromMousePos(1)) << k.x;
        EXPECT_EQ(k.unclamped, c->ChoiceGetItemFromMousePos(0)) << k.x;
    }
}

TEST_F(CheckboxChoiceTest, BoxesInRowsShareTheHeightAndThePointerFindsThemByBothCoordinates) {
    MWinButton* c = Choice(300, 3);
    c->ChoiceSetRows(2);
    EXPECT_EQ(2, c->ChoiceGetRows());
    // The upper row takes the box the count leaves over.
    const Dimension boxes[] = {{100, 100, 150, 15}, {250, 100, 150, 15}, {100, 115, 300, 15}};
    for (int i = 0; i < 3; i++) {
        const Dimension a = ItemArea(c, i);
        EXPECT_FLOAT_EQ(boxes[i].x, a.x) << i;
        EXPECT_FLOAT_EQ(boxes[i].y, a.y) << i;
        EXPECT_FLOAT_EQ(boxes[i].w, a.w) << i;
        EXPECT_FLOAT_EQ(boxes[i].h, a.h) << i;
    }
    struct Case {
        float x, y;
        int clamped, unclamped;
    } cases[] = {{120, 105, 0, 0}, {300, 105, 1, 1}, {300, 120, 2, 2}, {120, 129, 2, 2},
                 {90, 105, 0, -1}, {410, 105, 1, -1}, {120, 95, 0, -1}, {300, 140, 2, -1}};
    for (const Case& k : cases) {
        Move(k.x, k.y);
        EXPECT_EQ(k.clamped, c->ChoiceGetItemFromMousePos(1)) << k.x << "," << k.y;
        EXPECT_EQ(k.unclamped, c->ChoiceGetItemFromMousePos(0)) << k.x << "," << k.y;
    }
    // A click selects the box under it, and the keys step on through the
    // rows as through one.
    Click(150, 122);
    EXPECT_EQ(2, c->ChoiceGetSel());
    Key(244);
    EXPECT_EQ(1, c->ChoiceGetSel());
    Key(13);
    EXPECT_EQ(2, c->ChoiceGetSel());
    EXPECT_EQ(std::vector<int>({2, 1, 2}), reports.values);
    // Never more rows than items, nor fewer than one.
    c->ChoiceSetRows(5);
    EXPECT_EQ(3, c->ChoiceGetRows());
    c->ChoiceSetRows(0);
    EXPECT_EQ(1, c->ChoiceGetRows());
    EXPECT_FLOAT_EQ(30, ItemArea(c, 2).h);
}

TEST_F(CheckboxChoiceTest, ClicksSelectReportAndSoundOnlyOnAChange) {
    MWinButton* c = Choice(300, 3);
    int level = 0;
    c->ChoiceRegisterIntVariable(&level, 0);
    Click(360, 110);  // the third box
    EXPECT_EQ(2, c->ChoiceGetSel());
    EXPECT_EQ(2, level);
    EXPECT_EQ(std::vector<int>({2}), reports.values);
    EXPECT_EQ(MWIN_SOUND_SELECTION, sounds.back());
    sounds.clear();
    Click(360, 110);  // the selected box again
    EXPECT_EQ(1u, reports.values.size());
    EXPECT_TRUE(std::find(sounds.begin(), sounds.end(), MWIN_SOUND_SELECTION) == sounds.end());
}

TEST_F(CheckboxChoiceTest, KeysStepAndReturnWraps) {
    MWinButton* c = Choice(300, 3);
    Move(150, 110);  // activate it
    struct Case {
        int key, expected;
        bool reported;
    } cases[] = {{245, 1, true}, {247, 2, true}, {245, 2, false}, {13, 0, true}, {244, 0, false}, {13, 1, true}};
    for (const Case& k : cases) {
        const size_t before = reports.values.size();
        EXPECT_EQ(1, Key(k.key)) << k.key;
        EXPECT_EQ(k.expected, c->ChoiceGetSel()) << k.key;
        EXPECT_EQ(k.reported ? before + 1 : before, reports.values.size()) << k.key;
    }
    EXPECT_EQ(0, Key('A'));
}

TEST_F(CheckboxChoiceTest, SelectionsOutOfRangeAndItemSourcesAreRefused) {
    MWinButton* c = Choice(300, 3);
    c->ChoiceSetSel(1);
    EXPECT_EQ(0, c->ChoiceSetSel(5));
    EXPECT_TRUE(log.Contains("invalid sel : 5 (m_id: Choice, entries = 3)"));
    EXPECT_EQ(1, c->ChoiceGetSel());
    EXPECT_EQ(0, c->ChoiceSetStrings(0, kItems));
    EXPECT_TRUE(log.Contains("invalid num 0 (ID: Choice)"));
    EXPECT_EQ(0, c->ChoiceSetStringsCallback(3, nullptr, nullptr));
    EXPECT_TRUE(log.Contains("Null callback entry (ID: Choice)"));
    // A callback supplies the texts with the control's user pointer.
    static int user;
    c->ChoiceSetStringsCallback(
        2, [](int i, MWinButton*, void* u) -> const ENG_CHAR* { return u == &user && i == 1 ? "Two" : "One"; }, &user);
    EXPECT_STREQ("Two", c->ChoiceGetItemText(1));
    EXPECT_EQ(0, c->ChoiceGetSel());
}

TEST_F(CheckboxChoiceTest, ArrowsShowWhereTheSelectionCanMove) {
    MWinButton* c = Choice(300, 3);
    c->ChoiceUseArrows(1);
    c->ChoiceSetSel(0);
    EXPECT_STREQ("Easy", c->GetTextP());
    EXPECT_FALSE(c->GetArrowFlag(0));
    EXPECT_TRUE(c->GetArrowFlag(1));
    // A press on the right arrow steps on; the left arrow then shows.
    Click(395, 115);
    EXPECT_EQ(1, c->ChoiceGetSel());
    EXPECT_STREQ("Normal", c->GetTextP());
    EXPECT_TRUE(c->GetArrowFlag(0));
    c->ChoiceSetSel(2);
    EXPECT_FALSE(c->GetArrowFlag(1));
    // Disabled or hidden selectors show no arrows.
    c->Disable();
    c->ChoiceUpdateArrows();
    EXPECT_FALSE(c->GetArrowFlag(0));
}

TEST_F(CheckboxChoiceTest, HoverReportsNameTheBoxUnderThePointer) {
    MWinButton* c = Choice(300, 3);
    c->ChoiceWantHighlightCallbacks(1);
    Move(150, 110);
    Move(150, 111);
    Move(250, 110);
    EXPECT_EQ(std::vector<int>({0, 1}), reports.hovers);
    EXPECT_TRUE(reports.values.empty());
}

}  // namespace
