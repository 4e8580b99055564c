// The main road of the built program under the X display, driven only by
// real input: a new player is made on the players' screens (name typed,
// country chosen), FreeCell is chosen in the main menu's list of all games
// and dealt with New, which the rules engine's "Deal N of CODE" line in the
// program's log names; closed, the program ends with 0 and names the player
// for its next start. Every step is judged on the window's pixels or the
// program's files, with waits measured on the clock and bounded well inside
// ctest's time-out. Screenshots are kept beside the test's build folder.
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/EngFolders.h"
#include "GLTestWindow.h"
#include "Game/Game.h"
#include "Game/Resolution.h"
#include "GameTestSupport.h"
#include "PictureFiles.h"
#include "Rules/GenClass.h"

// X's macros clash with test-framework names: included last.
#include "RealWindowDriver.h"
#include "support/XWindowFind.h"

namespace {

using gametest::GameFixture;
using realwin::Area;
using realwin::ChangedIn;
using realwin::IsBackground;
using realwin::WaitFor;

const int kWidth = 800, kHeight = 600;
const char kPlayer[] = "Tess";

// A point of the toolkit's 640 x 480 screen, in window pixels.
int VX(float x) { return (int)lround(x * kWidth / 640.0f); }
int VY(float y) { return (int)lround(y * kHeight / 480.0f); }
// A control's rectangle of the 640 x 480 screen, in window pixels.
Area VArea(float x, float y, float w, float h) { return {VX(x), VY(y), VX(x + w), VY(y + h)}; }
const Area kWhole = {0, 0, kWidth, kHeight};

class MainRoadRealWindowTest : public GameFixture {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        GameFixture::SetUp();
        ASSERT_NE(nullptr, getcwd(cwd, sizeof(cwd)));
        dpy = XOpenDisplay(nullptr);
        ASSERT_NE(nullptr, dpy);
        // The window may not be viewable yet when it is first read.
        XSetErrorHandler(vtest::xwindow_detail::IgnoreXError);
        shots = std::string(VELLAMY_SCREENSHOTS_DIR);
        mkdir(shots.c_str(), 0755);
        shots += "/main-road";
        mkdir(shots.c_str(), 0755);
        started = std::chrono::steady_clock::now();
    }
    void TearDown() override {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (dpy) XCloseDisplay(dpy);
        if (cwd[0] && chdir(cwd) != 0) ADD_FAILURE() << "cannot go back to " << cwd;
        GameFixture::TearDown();
    }

    // The whole road is bounded well inside ctest's time-out: each wait is
    // cut to what is left of it.
    double Left(double seconds) const {
        const double spent =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return std::max(0.0, std::min(seconds, kBound - spent));
    }
    template <class F>
    bool Until(F done, double seconds) {
        return WaitFor(done, Left(seconds));
    }

    // The program, windowed at the top left without the start-up dialog.
    void Spawn() {
        WriteWindowedSettings(0, 6.02f, 0, 0);
        std::vector<std::string> env = realwin::ProgramEnvironment();
        std::vector<char*> envp;
        for (std::string& v : env) envp.push_back(&v[0]);
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(VELLAMY_PROGRAM), nullptr};
        ASSERT_EQ(0, posix_spawn(&pid, VELLAMY_PROGRAM, nullptr, nullptr, argv, envp.data()));
        ASSERT_TRUE(Until([&] { return (win = vtest::FindNamedWindow(dpy, DefaultRootWindow(dpy), "Vellamy", pid)); },
                          60.0))
            << "no window";
        XWindowAttributes at = {};
        ASSERT_TRUE(Until([&] { return XGetWindowAttributes(dpy, win, &at) && at.width == kWidth; }, 30.0))
            << at.width << " x " << at.height;
        ASSERT_EQ(kHeight, at.height);
    }
    int WaitForExit(double seconds) {
        int status = 0;
        pid_t done = 0;
        Until([&] { return (done = waitpid(pid, &status, WNOHANG)) == pid; }, seconds);
        if (done != pid) return -1000;
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2000 - WTERMSIG(status);
    }
    std::string Log() const { return vtest::ReadFile(SettingsFile("LogFile.txt")); }

    std::vector<unsigned long> Frame() { return realwin::Frame(dpy, win, kWidth, kHeight); }
    // The frame once two readings `gap` seconds apart agree in the area.
    std::vector<unsigned long> Settled(Area area = kWhole, double gap = 0.3) {
        std::vector<unsigned long> b;
        Until([&] {
            std::vector<unsigned long> a = Frame();
            realwin::Pause(gap);
            b = Frame();
            return !a.empty() && ChangedIn(a, b, kWidth, area) == 0;
        }, 60.0);
        return b;
    }
    // Waits until the area differs from `before` in more than `pixels`.
    bool ChangesFrom(const std::vector<unsigned long>& before, Area area, int pixels, double seconds = 60.0) {
        return Until([&] { return ChangedIn(before, Frame(), kWidth, area) > pixels; }, seconds);
    }
    void Shot(const std::string& name, const std::vector<unsigned long>& f) {
        // How far the road got, and when, for a run that fails on a loaded machine.
        printf("%6.1f s  %s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
               name.c_str());
        std::vector<unsigned char> rgb;
        for (unsigned long p : f)
            rgb.insert(rgb.end(), {(unsigned char)(p >> 16), (unsigned char)(p >> 8), (unsigned char)p});
        if (f.size() == (size_t)kWidth * kHeight) vtest::WritePng(shots + "/" + name + ".png", kWidth, kHeight, 3, rgb);
    }

    // Clicks a control of the 640 x 480 screen, held until it shows pressed
    // (or a pause passed), and waits until the area shows more than
    // `pixels` changed; the click is made again when nothing came of it.
    bool ClickUntilChanged(float x, float y, Area watch, int pixels) {
        for (int attempt = 0; attempt < 3; attempt++) {
            const std::vector<unsigned long> before = Frame();
            realwin::ClickAt(dpy, win, VX(x), VY(y));
            if (ChangesFrom(before, watch, pixels, 30.0)) return true;
        }
        return false;
    }

    // The skin's green push button at a point of the 640 x 480 screen.
    bool IsGreenButton(float x, float y) {
        const unsigned long p = realwin::Pixel(dpy, win, VX(x), VY(y));
        return (int)((p >> 8) & 255) > (int)((p >> 16) & 255) + 30;
    }
    // Presses a key until the area changes (three times at most: a window
    // another test maps can take the keyboard focus as the key goes).
    bool KeyUntilChanged(KeySym key, Area watch) {
        for (int attempt = 0; attempt < 3; attempt++) {
            const std::vector<unsigned long> before = Frame();
            realwin::PressKey(dpy, win, key);
            if (ChangesFrom(before, watch, 20, 15.0)) return true;
        }
        return false;
    }

    // Types text into the window, a key at a time.
    void Type(const std::string& text) {
        for (char c : text) {
            const bool upper = isupper((unsigned char)c);
            realwin::PressKey(dpy, win, XStringToKeysym(std::string(1, (char)tolower((unsigned char)c)).c_str()), false,
                              upper);
            realwin::Pause(0.1);
        }
    }

    // The deal of the solitaire that the program's log names last.
    unsigned LoggedDeal(const std::string& code) {
        std::istringstream log(Log());
        std::string line;
        unsigned deal = 0;
        const std::string tail = " of " + code;
        while (std::getline(log, line)) {
            const size_t at = line.find("Deal ");
            if (at == std::string::npos || line.find(tail) == std::string::npos) continue;
            deal = (unsigned)strtoul(line.c_str() + at + 5, nullptr, 10);
        }
        return deal;
    }

    void ChooseFreeCell();

    Display* dpy = nullptr;
    Window win = 0;
    pid_t pid = -1;
    char cwd[PATH_MAX] = "";
    std::string shots;
    std::chrono::steady_clock::time_point started;
    static constexpr double kBound = 240.0;
};

TEST_F(MainRoadRealWindowTest, ANewPlayerChoosesFreeCellInTheMainMenuAndItIsDealt) {
    Spawn();
    ASSERT_FALSE(HasFatalFailure());
    // The players' screen, with no player yet: Create New asks for a name
    // (the title above glows on its own).
    const Area below_title = {0, VY(110), kWidth, kHeight};
    ASSERT_TRUE(Until([&] { return IsGreenButton(31 + 20, 429 + 8); }, 60.0)) << "no players' screen";
    Shot("01-players", Settled(below_title));
    ASSERT_TRUE(ClickUntilChanged(31 + 90, 429 + 19.5f, VArea(170, 150, 300, 180), 2000)) << "no name asked";
    const Area name_field = VArea(262, 208, 116, 30);
    std::vector<unsigned long> asked = Settled(below_title);
    Shot("02-name-asked", asked);
    // The field takes the keys once clicked; Return closes the question and
    // the name shows on its button.
    realwin::ClickAt(dpy, win, VX(320), VY(225));
    Type(kPlayer);
    ASSERT_TRUE(ChangesFrom(asked, name_field, 50)) << "the name was not typed";
    realwin::PressKey(dpy, win, XK_Return);
    ASSERT_TRUE(ChangesFrom(asked, VArea(240, 260, 160, 40), 500)) << "the question stayed";
    std::vector<unsigned long> named = Settled(below_title);
    Shot("03-named", named);
    // Country opens the list of countries; the first row is chosen and
    // Continue comes back with it.
    ASSERT_TRUE(ClickUntilChanged(209 + 111.5f, 274 + 19, VArea(160, 40, 320, 340), 20000)) << "no countries";
    std::vector<unsigned long> countries = Settled(below_title);
    Shot("04-countries", countries);
    ASSERT_TRUE(ClickUntilChanged(320, 58, VArea(169, 50, 301, 30), 200)) << "no country chosen";
    ASSERT_TRUE(ClickUntilChanged(250 + 70, 425 + 17.5f, VArea(160, 40, 320, 340), 20000)) << "the countries stayed";
    named = Settled(below_title);
    Shot("05-named-with-country", named);
    // Continue makes the player and opens the main menu.
    ASSERT_TRUE(ClickUntilChanged(240 + 80.5f, 425 + 17.5f, VArea(205, 60, 430, 370), 20000)) << "no main menu";
    ASSERT_TRUE(Until([&] { return vtest::ReadFile(SettingsFile("Users/Tess.usr")).size() > 0; }, 30.0))
        << "the player was not saved";
    const Area menu_list = VArea(5, 50, 200, 385);
    std::vector<unsigned long> menu = Settled(menu_list);
    Shot("06-main-menu", menu);
    ASSERT_NO_FATAL_FAILURE(ChooseFreeCell());
    // New deals it; the log names the deal.
    unsigned deal = 0;
    realwin::ClickAt(dpy, win, VX(490), VY(27.5f));
    ASSERT_TRUE(Until([&] { return (deal = LoggedDeal("FRCE")) != 0; }, 60.0)) << "no FreeCell deal in the log\n" << Log();
    // The table replaces the menu: the board's background at the left edge.
    EXPECT_TRUE(Until([&] { return IsBackground(realwin::Pixel(dpy, win, 2, kHeight / 2)); }, 60.0)) << "no table";
    Shot("08-freecell-dealt", Frame());
    // Closed, the program ends well and names the new player for next time.
    ASSERT_TRUE(vtest::SendWindowClose(dpy, win));
    EXPECT_EQ(0, WaitForExit(60.0));
    ResolutionLoadSettings();
    EXPECT_STREQ(kPlayer, resolution.last_player);
}

// FreeCell in the main menu's list of all games: a click on the list's
// middle row (the player's game, which the list centres) gives it the keys,
// its first letter goes to the first solitaire of that letter, and Down to
// FreeCell's row. Each key is seen taken on the title, which names the
// chosen solitaire.
void MainRoadRealWindowTest::ChooseFreeCell() {
    ASSERT_EQ(0, chdir(vtest::ResourcesDir().c_str()));
    Game probe(nullptr, "Game", 0);
    probe.InitVars();
    GenClass* gen = probe.GetGen();
    const int target = gen->GamesGetGameNumFromNameCode("FRCE", 1);
    ASSERT_GE(target, 0);
    int first = 0;
    while (first < target && toupper((unsigned char)gen->GetGameDisplayName(first, 0)[0]) != 'F') first++;
    const Area title = VArea(210, 11, 230, 30);
    // The list takes keys while the pointer stays over it.
    realwin::DragWaits stay;
    stay.park = false;
    const int row_x = VX(105), row_y = VY(100 + 325.0f / 14 * 7.5f);
    realwin::DragAt(dpy, win, row_x, row_y, row_x, row_y, stay);
    ASSERT_TRUE(KeyUntilChanged(XK_f, title)) << "F did not go to the first solitaire of F";
    for (int i = first; i < target; i++) ASSERT_TRUE(KeyUntilChanged(XK_Down, title)) << "Down was not taken";
    Shot("07-freecell-chosen", Settled(VArea(5, 2, 630, 430)));
}

}  // namespace
