// Keys reach a popup wherever the pointer is, in a Game started as the
// program starts it over a real window: the players' screen's name popup
// takes the name typed right after Create New (its release included) with
// the pointer beside the popup, Return and Escape answer it from there (one
// Escape while the name is typed), and
// a click into the field or on OK while it is being edited is not lost.
// Strategy's hint, the popup the rules engine opens over the table with no
// screen behind it, is answered by Return and Escape as well.
#include <memory>
#include <string>

#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinWindow.h"
#include "GLTestWindow.h"
#include "Game/Game.h"
#include "ScreensTestSupport.h"
#include "ProgramStart.h"
#include "Game/ScreenIds.h"
#include "Screens/SolScreens.h"
#include "Screens/UserNewCC.h"
#include "Screens/UserScreens.h"
#include "Screens/UsersCC.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"

namespace {

using gametest::GameFixture;

class PopupKeysTest : public GameFixture {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        GameFixture::SetUp();
        // Window pixels are the toolkit's 640 x 480 units.
        gl = std::make_unique<vtest::GLTestWindow>(640, 480);
        ASSERT_TRUE(gl->Ok());
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        ASSERT_TRUE(vtest::StartAsTheProgram(game.get(), true));
        ASSERT_EQ(SCREEN_USERS, Mwin()->GetCurrentScreen());
    }
    void TearDown() override {
        if (game) game->DestroyGraphics();
        game.reset();
        gl.reset();
        GameFixture::TearDown();
    }
    MWin* Mwin() { return game->GetMWin(); }
    UserScreens* Users() { return SolScreensOf(game.get())->GetUserScreens(); }
    UserNewCC* New() { return Users()->GetUserNewCC(); }
    // The window's input as the program's loop passes it on: one event a
    // pass, the game ticking between them.
    void Input(EngDesktopInputType type, int a, int b) {
        game->InputCB(type, a, b);
        game->Tick();
    }
    void MoveTo(float x, float y) { Input(ENG_INPUT_MOUSE_MOVE, (int)x, (int)y); }
    void Press(char down) { Input(ENG_INPUT_MOUSE_BUTTON, 0, down); }
    void ClickOn(MWinButton* b) {
        ASSERT_NE(nullptr, b);
        const Dimension* a = b->GetActualArea();
        MoveTo(a->x + a->w / 2, a->y + a->h / 2);
        Press(1);
        Press(0);
    }
    void Type(const std::string& text) {
        for (unsigned char c : text) Input(ENG_INPUT_CHARACTER, c, 0);
    }
    void Key(int key) {
        Input(ENG_INPUT_KEY_DOWN, key, 0);
        Input(ENG_INPUT_KEY_UP, key, 0);
    }
    void Ticks(int n) {
        for (int i = 0; i < n; i++) game->Tick();
    }
    // Create New on the players' screen opens the name popup.
    void CreateNew() {
        ClickOn(Users()->GetUsersCC()->new_button);
        ASSERT_EQ(SCREEN_USER_NEW, Mwin()->GetCurrentScreen());
        ASSERT_TRUE(Mwin()->PopupIsOn());
    }
    // A point of the screen beside the popup.
    void PointerBesidePopup() {
        MoveTo(20, 20);
        ASSERT_FALSE(Mwin()->IsMouseViewportCursorInArea(Mwin()->PopupGetWindow()->GetArea(), nullptr));
    }
    MWinButton* Field() { return Mwin()->PopupGetTextEdit(); }

    std::unique_ptr<vtest::GLTestWindow> gl;
    std::unique_ptr<Game> game;
};

TEST_F(PopupKeysTest, TheNameTypedRightAfterCreateNewIsTakenWhereverThePointerIs) {
    CreateNew();
    ASSERT_NE(nullptr, Field());
    EXPECT_TRUE(Field()->IsTextBeingEditing()) << "editing is on as the popup opens";
    PointerBesidePopup();
    Type("Anna");
    Key(ENG_KEY_RETURN);
    Ticks(5);
    EXPECT_FALSE(Mwin()->PopupIsOn());
    EXPECT_STREQ("Anna", New()->GetName());
}

TEST_F(PopupKeysTest, ReturnAndEscapeAnswerThePopupWithThePointerBesideIt) {
    CreateNew();
    PointerBesidePopup();
    Type("Bo");
    // One Escape is Cancel's, while the name is being typed too.
    Key(ENG_KEY_ESCAPE);
    Ticks(5);
    EXPECT_FALSE(Mwin()->PopupIsOn());
    EXPECT_STREQ("", New()->GetName());

    // Return while typing is OK's.
    ClickOn(New()->name_button);
    ASSERT_TRUE(Mwin()->PopupIsOn());
    PointerBesidePopup();
    Type("Cy");
    Key(ENG_KEY_RETURN);
    Ticks(5);
    EXPECT_FALSE(Mwin()->PopupIsOn());
    EXPECT_STREQ("Cy", New()->GetName());
}

// A message with OK alone ("Invalid Player Name", a refused board name) is
// closed by Escape as well as by Return.
TEST_F(PopupKeysTest, EscapeClosesAMessageWithOkAlone) {
    CreateNew();
    Key(ENG_KEY_ESCAPE);
    Ticks(5);
    ASSERT_FALSE(Mwin()->PopupIsOn());
    ClickOn(New()->cont);  // no name: refused in a message
    ASSERT_TRUE(Mwin()->PopupIsOn());
    ASSERT_NE(nullptr, Mwin()->PopupGetButton(MWIN_POPUP_OK));
    PointerBesidePopup();
    Key(ENG_KEY_ESCAPE);
    Ticks(2);
    EXPECT_FALSE(Mwin()->PopupIsOn());
}

TEST_F(PopupKeysTest, AFirstClickInTheFieldOrOnOkIsNotLost) {
    CreateNew();
    // A click into the field being edited keeps it editing.
    ClickOn(Field());
    EXPECT_TRUE(Field()->IsTextBeingEditing());
    Type("Dee");
    // One click on OK ends the editing and answers the popup with the name.
    ClickOn(Mwin()->PopupGetButton(MWIN_POPUP_OK));
    Ticks(5);
    EXPECT_FALSE(Mwin()->PopupIsOn());
    EXPECT_STREQ("Dee", New()->GetName());
}

// Strategy dealt from the main menu by a new player; the stock's top card is
// pressed through the window's input, which shows the hint over the table.
class StrategyHintKeysTest : public PopupKeysTest {
protected:
    void SetUp() override {
        PopupKeysTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(vtest::ArriveAsNewPlayer(game.get(), "Ann", "France"));
        ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get(), "STRA"));
        game->GetAnim()->RunToEnd();
        ASSERT_FALSE(Mwin()->IsOn());
        game->Render();
    }
    GenClass* Gen() { return game->GetGen(); }
    // Points at the stock's top card, found by the rules' own look under the
    // pointer, and presses it.
    void PressTheStock() {
        ASSERT_GT(Gen()->gen_current.waste.num_cards, 0);
        bool found = false;
        for (int y = 4; y < 480 && !found; y += 6)
            for (int x = 4; x < 640 && !found; x += 6) {
                MoveTo((float)x, (float)y);
                int place = 0, index = 0;
                found = Gen()->GetUnderCursor(&place, &index, 0) && place == GEN_PLACE_WASTE;
            }
        ASSERT_TRUE(found) << "the stock is on the table";
        Press(1);
        Ticks(3);
        Press(0);
        Ticks(3);
    }
    // A key as the window passes it on: its state in the key table first,
    // the game ticking while it is held.
    void HoldKey(int key, int ticks) {
        eng_key_down[key] = 2;
        Input(ENG_INPUT_KEY_DOWN, key, 0);
        Ticks(ticks);
        eng_key_down[key] = 0;
        Input(ENG_INPUT_KEY_UP, key, 0);
    }
};

TEST_F(StrategyHintKeysTest, ReturnAndEscapeAnswerTheHintOverTheTable) {
    struct Case {
        int key;
        bool beside;  // the pointer beside the popup, or over it
    };
    for (const Case& c : {Case{ENG_KEY_RETURN, true}, Case{ENG_KEY_ESCAPE, true}, Case{ENG_KEY_ESCAPE, false}}) {
        SCOPED_TRACE(std::string(c.key == ENG_KEY_RETURN ? "Return" : "Escape") +
                     (c.beside ? " beside" : " over"));
        const int stock = Gen()->gen_current.waste.num_cards;
        PressTheStock();
        ASSERT_TRUE(Mwin()->IsOn());
        ASSERT_TRUE(Mwin()->PopupIsOn());
        ASSERT_NE(nullptr, Mwin()->PopupGetButton(MWIN_POPUP_OK));
        if (c.beside) {
            PointerBesidePopup();
        } else {
            const Dimension* a = Mwin()->PopupGetWindow()->GetArea();
            MoveTo(a->x + a->w / 2, a->y + 8);
        }
        // Held for a few frames: the Escape that answered the hint does not
        // also leave the game once the table has the keys again.
        HoldKey(c.key, 4);
        Ticks(3);
        EXPECT_FALSE(Mwin()->PopupIsOn());
        EXPECT_FALSE(Mwin()->IsOn()) << "the table has the pointer and keys again";
        EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
        EXPECT_EQ(stock, Gen()->gen_current.waste.num_cards);
        if (HasFailure()) return;
    }
}

}  // namespace
