// Keys typed into the main menu's deal-number entry through the X server,
// with the program running as main() runs it (its window, its loop): every
// digit typed after the entry opens lands, all ten of the largest numbers,
// whether a person types a key at a time or a program types them at once.
// Typed at once, no frame shows part of the number: the keys that wait are
// all taken before the next frame is drawn, where a frame for each key's
// press, text and release left the number shown seconds behind the keys
// when frames are slow.
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/EngMisc.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Game/Game.h"
#include "Game/Program.h"
#include "Game/ProgramMain.h"
#include "Game/UserClass.h"
#include "MainProgramFixture.h"
#include "ProgramStart.h"
#include "SwapWatch.h"

// X's macros clash with other names: included last.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

const std::string kDeal = "4293754813";
// Frames before the program is closed whatever it shows: the main menu and
// the typing take a small part of them.
const int kMostFrames = 20000;

class TypedDealNumberTest : public gametest::MainProgramFixture {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        MainProgramFixture::SetUp();
        dpy = XOpenDisplay(nullptr);
        ASSERT_NE(nullptr, dpy);
        ASSERT_EQ(0, chdir(vtest::ResourcesDir().c_str()));
        {
            Game game(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
            ASSERT_TRUE(game.GetUser()->New("Player", "England"));
            game.GetUser()->AlwaysLoadCurrentUser();
            ASSERT_TRUE(game.GetUser()->Save());
        }
        WriteWindowedSettings(0, 6.02f, 0, 0);
    }
    void TearDown() override {
        vtest::WatchSwaps(nullptr);
        if (dpy) XCloseDisplay(dpy);
        MainProgramFixture::TearDown();
    }
    // Presses and releases the digits' keys through the X server, the
    // program's window holding the keyboard.
    void Type(const std::string& digits) {
        SDL_SysWMinfo wm;
        SDL_VERSION(&wm.version);
        if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(eng_main_window->platform_window), &wm)) return;
        XSetInputFocus(dpy, wm.info.x11.window, RevertToParent, CurrentTime);
        for (char c : digits) {
            const KeyCode key = XKeysymToKeycode(dpy, XK_0 + (KeySym)(c - '0'));
            XTestFakeKeyEvent(dpy, key, True, 0);
            XTestFakeKeyEvent(dpy, key, False, 0);
        }
        XSync(dpy, False);
    }
    // Runs the program: once the main menu shows, its deal number is used
    // as the toolkit uses a clicked control; from the first frame that shows
    // the entry, `typist` gets the text each frame shows and types what it
    // will. The program is closed once the whole number shows. The texts the
    // frames showed, in order.
    std::vector<std::string> Run(const std::function<void(const std::string&)>& typist) {
        std::vector<std::string> shown;
        int frames = 0;
        bool opened = false;
        vtest::WatchSwaps([&] {
            if (++frames == kMostFrames) EngMiscCloseProgram();
            Game* game = static_cast<Program*>(eng_main_program)->GetGame();
            MWin* mwin = game->GetMWin();
            if (!opened) {
                opened = mwin->IsOn() && mwin->GetCurrentScreen() == SCREEN_MAIN && !mwin->PopupIsOn() &&
                         vtest::UseMainMenuControl(game, "GameNum");
                return;
            }
            MWinButton* field = mwin->PopupGetTextEdit();
            if (!field) return;
            const std::string text = field->GetTextP() ? field->GetTextP() : "";
            shown.push_back(text);
            if (text == kDeal)
                EngMiscCloseProgram();
            else
                typist(text);
        });
        EXPECT_EQ(0, EngMainRun(0, nullptr, ProgramMainApplication(vtest::ProgramScreens())));
        vtest::WatchSwaps(nullptr);
        return shown;
    }

    Display* dpy = nullptr;
};

TEST_F(TypedDealNumberTest, TenDigitsTypedAtOnceAllLandBeforeTheNextFrameRealWindow) {
    bool typed = false;
    const std::vector<std::string> shown = Run([&](const std::string&) {
        if (!typed) Type(kDeal);
        typed = true;
    });
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(kDeal, shown.back());
    std::string part_shown;
    for (const std::string& text : shown)
        if (!text.empty() && text != kDeal) part_shown += " " + text;
    EXPECT_EQ("", part_shown) << "frames showed part of the number";
}

TEST_F(TypedDealNumberTest, TenDigitsTypedAKeyAtATimeEachShowBeforeTheNextRealWindow) {
    size_t sent = 0;
    const std::vector<std::string> shown = Run([&](const std::string& text) {
        if (text != kDeal.substr(0, sent)) return;
        Type(kDeal.substr(sent, 1));
        sent++;
    });
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(kDeal, shown.back());
    for (const std::string& text : shown) EXPECT_EQ(0u, kDeal.find(text)) << "a frame showed " << text;
}

}  // namespace
