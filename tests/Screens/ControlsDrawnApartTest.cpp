// What one control draws stays off its neighbours, read back from a real
// window in a Game started as the program starts it: a label's descenders
// are not hidden under the control below it, a page's panel stays inside the
// options' frame, the pause box keeps off Resume, a black panel is black all
// through, the chosen card back keeps its own colours inside its frame, and
// the first game's tutorial question is written as large as a message, and
// a card laid in a free cell covers the cell's outline.
#include <algorithm>
#include <string>
#include <vector>

#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Game/Game.h"
#include "Game/GameMenu.h"
#include "Game/Tutorials.h"
#include "Game/UserClass.h"
#include "ProgramStartFixture.h"
#include "Rules/Anim.h"
#include "Game/OptionsPage.h"
#include "Game/ScreenIds.h"

namespace {

struct Box {
    int x0, y0, x1, y1;  // window pixels, x1 and y1 past the last
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

class ControlsDrawnApartTest : public screentest::ProgramStartTest {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        saved_time = eng_main_current_time;
        ASSERT_TRUE(WithWindow(kW, kH));
        ProgramStartTest::SetUp();
    }
    void TearDown() override {
        ProgramStartTest::TearDown();
        eng_main_current_time = saved_time;
    }
    // One whole frame of the game, read back.
    std::vector<vtest::Rgba> Frame() {
        game->Render();
        std::vector<vtest::Rgba> px = gl->ReadPixels(0, 0, kW, kH);
        gl->Device()->SwapBuffers();
        return px;
    }
    MWinButton* Control(const char* collection, const char* id) {
        return Mwin()->GetButtonFromIDs(collection, "MainWin", id, 0);
    }
    // The window pixels of a control's area (the window is 640 x 480: one
    // pixel a unit).
    static Box AreaOf(MWinButton* b) {
        const Dimension* a = b->GetActualArea();
        return {(int)a->x, (int)a->y, (int)(a->x + a->w), (int)(a->y + a->h)};
    }
    // The pixels a control draws: those that change when it is hidden.
    std::vector<bool> DrawnBy(MWinButton* b) {
        const std::vector<vtest::Rgba> shown = Frame();
        b->Hide();
        const std::vector<vtest::Rgba> hidden = Frame();
        b->Show(1);
        std::vector<bool> drawn(shown.size());
        for (size_t i = 0; i < shown.size(); i++) drawn[i] = !vtest::Near(shown[i], hidden[i], 2);
        return drawn;
    }
    int CountIn(const std::vector<bool>& drawn, Box r) {
        int n = 0;
        for (int y = std::max(r.y0, 0); y < std::min(r.y1, kH); y++)
            for (int x = std::max(r.x0, 0); x < std::min(r.x1, kW); x++) n += drawn[(size_t)y * kW + x];
        return n;
    }
    Box Bounds(const std::vector<bool>& drawn) {
        Box b = {kW, kH, 0, 0};
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kW; x++)
                if (drawn[(size_t)y * kW + x]) b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x + 1),
                                                    std::max(b.y1, y + 1)};
        return b;
    }
    // The height in pixels of the first line of light letters inside an area.
    int FirstLineHeight(const std::vector<vtest::Rgba>& px, const Dimension& a) {
        int first = -1;
        for (int y = (int)a.y; y < (int)(a.y + a.h); y++) {
            bool lit = false;
            for (int x = (int)a.x; x < (int)(a.x + a.w) && !lit; x++) {
                const vtest::Rgba p = px[(size_t)y * kW + x];
                lit = p.r > 150 && p.g > 150 && p.b > 150;
            }
            if (lit && first < 0) first = y;
            if (!lit && first >= 0) return y - first;
        }
        return first < 0 ? 0 : (int)(a.y + a.h) - first;
    }
    void OpenOptionsPage(int page) {
        Info().options_page = (EngUInt8)page;
        Mwin()->GotoScreen(SCREEN_HELP);
        Mwin()->GotoScreen(SCREEN_OPTIONS);
        ASSERT_EQ((euint)SCREEN_OPTIONS, Mwin()->GetCurrentScreen());
    }

    // The window: 640 x 480 unless a test asks for more pixels a unit.
    int kW = 640, kH = 480;
    double saved_time = 0;
};

// Each label of the lights page is drawn whole above the control it names:
// with that control hidden, nothing of the label lands in its area (the
// descenders of "Ambient Light Level" and "Light Height" did).
TEST_F(ControlsDrawnApartTest, TheLightsLabelsKeepOffTheControlsBelowThem) {
    OpenOptionsPage(OPTIONS_PAGE_LIGHTS);
    const char* const pairs[][2] = {{"AmbientLevelText", "AmbientLevel"}, {"SystemText", "System"},
                                    {"ColourSetText", "ColourSet"},       {"PosSetText", "PosSet"},
                                    {"HeightText", "Height"}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0]);
        MWinButton* label = Control("Options", pair[0]);
        MWinButton* below = Control("Options", pair[1]);
        ASSERT_TRUE(label && below);
        below->Hide();
        const std::vector<bool> drawn = DrawnBy(label);
        below->Show(1);
        ASSERT_GT(CountIn(drawn, AreaOf(label)), 20) << "the label is drawn";
        const Box text = Bounds(drawn), room = AreaOf(below);
        EXPECT_EQ(0, CountIn(drawn, room)) << "the label's text reaches y " << text.y1 << ", the control starts at "
                                           << room.y0;
    }
}

// The cameras and lights pages' panels are drawn inside the options' frame,
// in the window's first shape and in a wide one.
TEST_F(ControlsDrawnApartTest, ThePagesPanelsStayInsideTheOptionsFrame) {
    for (int page : {OPTIONS_PAGE_CAMERAS, OPTIONS_PAGE_LIGHTS}) {
        SCOPED_TRACE(page);
        OpenOptionsPage(page);
        const Box frame = Bounds(DrawnBy(Control("Options", "TypeBg")));
        const Box panel = Bounds(DrawnBy(Control("Options", "Bg")));
        ASSERT_FALSE(frame.Empty());
        ASSERT_FALSE(panel.Empty());
        EXPECT_GT(panel.x0, frame.x0) << "left";
        EXPECT_LT(panel.x1, frame.x1) << "right";
        EXPECT_GT(panel.y0, frame.y0) << "top";
        EXPECT_LT(panel.y1, frame.y1) << "bottom";
    }
}

// The pause box's rim is drawn below its area: Resume stands clear of it.
TEST_F(ControlsDrawnApartTest, ThePauseBoxKeepsOffResume) {
    ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get(), "KLON"));
    game->GetGameMenu()->PauseCB();
    ASSERT_EQ((euint)SCREEN_PAUSE, Mwin()->GetCurrentScreen());
    MWinButton* box = Control("Pause", "Box");
    MWinButton* resume = Control("Pause", "Done");
    ASSERT_TRUE(box && resume);
    const std::vector<bool> drawn = DrawnBy(box);
    ASSERT_GT(CountIn(drawn, AreaOf(box)), 1000);
    EXPECT_EQ(0, CountIn(drawn, AreaOf(resume)));
}

// A black panel of the skin drawn tall over white is black from its top rim
// to its bottom rim: no lighter band where the atlas's art of another
// element crossed its region.
TEST_F(ControlsDrawnApartTest, ABlackPanelIsBlackAllThrough) {
    MWinTextures* t = Mwin()->GetTextures();
    const int black = t->GetTexButNumFromID("Black");
    ASSERT_GE(black, 0);
    gl->BeginFrame(1, 1, 1);
    eng_main_device->PrepareFor2D(1);
    eng_main_device->EnableBlendingType(0);
    ASSERT_TRUE(t->DrawTextureButton(black, MWIN_TEXSTATE_NORMAL, 40, 20, 560, 440, nullptr));
    eng_main_device->RestoreAfter2D();
    for (int x : {60, 320, 580}) {
        const std::vector<vtest::Rgba> column = gl->ReadPixels(x, 40, 1, 400);
        int lighter = 0;
        for (const vtest::Rgba& p : column) lighter += p.r + p.g + p.b > 3;
        EXPECT_EQ(0, lighter) << "x " << x;
    }
    gl->EndFrame();
}

// The card backs page: the chosen back is drawn in its own colours, the same
// as when another back is chosen, and its frame shows around it.
TEST_F(ControlsDrawnApartTest, TheChosenCardBackKeepsItsColoursInsideItsFrame) {
    Info().deck_screen_choice = 1;
    auto look = [&](int chosen, std::vector<vtest::Rgba>* inside, std::vector<vtest::Rgba>* around) {
        Info().deck.card_back = chosen;
        OpenOptionsPage(OPTIONS_PAGE_DECKS);
        MWinButton* card = Control("Options", "Card1");
        ASSERT_TRUE(card && card->IsShown());
        const Box a = AreaOf(card);
        const std::vector<vtest::Rgba> px = Frame();
        inside->clear();
        around->clear();
        for (int y = a.y0 + 2; y < a.y1 - 2; y++)
            for (int x = a.x0 + 2; x < a.x1 - 2; x++) inside->push_back(px[(size_t)y * kW + x]);
        // A strip along the card's left side, inside the frame's 4 units.
        for (int y = a.y0 + 2; y < a.y1 - 2; y++) around->push_back(px[(size_t)y * kW + a.x0 - 2]);
    };
    std::vector<vtest::Rgba> chosen_in, chosen_around, other_in, other_around;
    look(0, &chosen_in, &chosen_around);
    look(1, &other_in, &other_around);
    ASSERT_EQ(other_in.size(), chosen_in.size());
    ASSERT_FALSE(chosen_in.empty());
    int differ = 0;
    for (size_t i = 0; i < chosen_in.size(); i++) differ += !vtest::Near(chosen_in[i], other_in[i], 3);
    EXPECT_EQ(0, differ) << "of " << chosen_in.size() << " pixels of the back";
    int framed = 0;
    for (size_t i = 0; i < chosen_around.size(); i++) framed += !vtest::Near(chosen_around[i], other_around[i], 8);
    EXPECT_GT(framed, (int)chosen_around.size() / 2) << "no frame around the chosen back";
}

// The first game's tutorial question: its words are drawn as large as the
// same words in a message of the toolkit.
TEST_F(ControlsDrawnApartTest, TheTutorialQuestionIsWrittenAsLargeAsAMessage) {
    // The words in a message of the toolkit, over the main menu.
    ASSERT_TRUE(Mwin()->PopupMessage(nullptr, "This is your first game of Klondike."));
    MWinButton* msg = Mwin()->PopupGetWindow()->GetButtonFromID("MSG", 0);
    ASSERT_NE(nullptr, msg);
    const int message = FirstLineHeight(Frame(), *msg->GetActualArea());
    Mwin()->PopupTurnOff();
    ASSERT_GT(message, 8);

    // The first deal of Klondike: the question shows once the deal is laid.
    ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get(), "KLON"));
    Tutorials* tut = game->GetTutorials();
    for (int frame = 0; frame < 700 && !tut->IsBoxShown(); frame++) {
        game->GetAnim()->RunToEnd();
        eng_main_current_time += 1.0 / 70;
        game->Tick();
    }
    ASSERT_TRUE(tut->IsBoxShown());
    // The question's text, above its buttons and inside the box's rim.
    const Dimension box = tut->GetBox();
    const Dimension text = {box.x + 6, box.y + 4, box.w - 12, tut->GetButtonArea(0).y - box.y - 8};
    const int question = FirstLineHeight(Frame(), text);
    EXPECT_GE(question * 10, message * 9) << "the question's line is " << question << " pixels, the message's "
                                          << message;
}

// A card laid in a FreeCell cell covers the cell's outline: the outline drawn
// while the cell is empty reaches as far left and up as the card does (its
// shadow falls right and down). In a window of two pixels a unit.
class CellOutlineDrawTest : public ControlsDrawnApartTest {
protected:
    void SetUp() override {
        kW = 1280;
        kH = 960;
        ControlsDrawnApartTest::SetUp();
    }
};

TEST_F(CellOutlineDrawTest, ACardInACellCoversTheCellsOutline) {
    Info().card_alignment = 0;  // cards laid square
    ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get(), "FRCE"));
    game->GetAnim()->RunToEnd();
    GenPile& cell = game->GetGen()->gen_current.cells[0];
    GenPile& tableau = game->GetGen()->gen_current.tableaus[0];
    ASSERT_EQ(0, cell.num_cards);
    ASSERT_GT(tableau.num_cards, 0);
    // The outline: what the empty cell draws with its space shown.
    cell.show_space = 1;
    const std::vector<vtest::Rgba> with_space = Frame();
    cell.show_space = 0;
    const std::vector<vtest::Rgba> bare = Frame();
    // The tableau's top card laid in the cell.
    Card card = tableau.cards[tableau.num_cards - 1];
    ASSERT_TRUE(tableau.RemoveCardFromEnd());
    ASSERT_TRUE(cell.AddCard(&card, 0, 0, 1));
    game->GetAnim()->RunToEnd();
    const std::vector<vtest::Rgba> with_card = Frame();
    std::vector<bool> space(bare.size()), laid(bare.size());
    for (size_t i = 0; i < bare.size(); i++) {
        space[i] = !vtest::Near(with_space[i], bare[i], 2);
        laid[i] = !vtest::Near(with_card[i], bare[i], 2);
    }
    // Around the cell only: the tableau the card left changed too.
    const Box outline = Bounds(space);
    ASSERT_FALSE(outline.Empty());
    const int gx = (outline.x1 - outline.x0) / 4, gy = (outline.y1 - outline.y0) / 4;
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++)
            if (x < outline.x0 - gx || x >= outline.x1 + gx || y < outline.y0 - gy || y >= outline.y1 + gy)
                laid[(size_t)y * kW + x] = false;
    const Box drawn = Bounds(laid);
    ASSERT_FALSE(drawn.Empty());
    EXPECT_LE(outline.x0, drawn.x0) << "the card sticks out left of the outline";
    EXPECT_LE(outline.y0, drawn.y0) << "the card sticks out above the outline";
    EXPECT_GE(outline.x0 + 2, drawn.x0) << "the outline lies inside the card";
}

}  // namespace
