// The main road of the built program under the X display, driven only by
// real input: a new player is made on the players' screens (name typed,
// country chosen), FreeCell is chosen in the main menu's list of all games
// and a known deal of it typed into the game panel, which the rules
// engine's "Deal N of CODE" line in the program's log names. The deal is
// won by dragging cards along fc-solve's solution, aimed with the game's
// own libraries dealing the same deal in a window of the program's size;
// the game-over show leads back to the menu. Then Klondike is dealt with
// New and the in-game bar, opened by hovering in the top right corner,
// pauses it (P resumes), shows the rules (R closes them) and goes back to
// the main menu, whose Exit ends the program with 0. The player's
// statistics and the local scores hold the FreeCell win. Every step is
// judged on the window's pixels or the program's files, with waits
// measured on the clock and bounded well inside ctest's time-out.
// Screenshots are kept beside the test's build folder.
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Cards/Cards.h"
#include "Engine/EngFolders.h"
#include "Engine/Render/EngDevice.h"
#include "GLTestWindow.h"
#include "Game/Cameras.h"
#include "Game/Game.h"
#include "Game/Resolution.h"
#include "Game/Score.h"
#include "Game/Stats.h"
#include "Game/UserClass.h"
#include "Game/GameTestSupport.h"
#include "PictureFiles.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"
#include "SolverDriver.h"

// X's macros clash with test-framework names: included last.
#include "RealWindowDriver.h"
#include "support/XWindowFind.h"
#include "ProgramStart.h"

namespace {

using gametest::GameFixture;
using realwin::Area;
using realwin::ChangedIn;
using realwin::IsBackground;
using realwin::WaitFor;

const int kWidth = 800, kHeight = 600;
const char kPlayer[] = "Tess";
// The FreeCell deal played: the solver wins it in 40 drags, the fewest of
// the first sixty deals (a random deal drew out the road, and could come to
// a table no preset of the solver wins).
const unsigned kDeal = 9;

// A point of the toolkit's 640 x 480 screen, in window pixels, placed as
// the program places it.
const realwin::VirtualPlace kPlace(kWidth, kHeight);
int VX(float x) { return (int)lround(kPlace.left + x * kPlace.scale); }
int VY(float y) { return (int)lround(kPlace.top + y * kPlace.scale); }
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
        mirror.reset();
        gl.reset();
        mirror_home.reset();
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
    // The frame once `readings` readings `gap` seconds apart agree in the
    // area; the last frame read when they never do.
    std::vector<unsigned long> Settled(Area area = kWhole, double gap = 0.3, int readings = 2, bool* rest = nullptr) {
        std::vector<unsigned long> whole, held;
        const bool still = realwin::WaitForStill([&] { return realwin::Crop(whole = Frame(), kWidth, area); }, gap,
                                                 readings, &held, Left(60.0));
        if (rest) *rest = still;
        return whole;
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
    // The pixels of an area that are the skin's button green.
    int GreenIn(Area area) {
        const std::vector<unsigned long> f = Frame();
        int n = 0;
        for (int y = area.y0; y < area.y1 && !f.empty(); y++)
            for (int x = area.x0; x < area.x1; x++) {
                const unsigned long p = f[(size_t)y * kWidth + x];
                n += (int)((p >> 8) & 255) > (int)((p >> 16) & 255) + 30;
            }
        return n;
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

    // The pause panel (or another box of the kind) over the middle of the
    // table.
    // Read over an area: the box's words can fall on any one point of it.
    bool IsPaused() {
        const Area mid = VArea(300, 205, 40, 40);
        const std::vector<unsigned long> f = Frame();
        int navy = 0, all = 0;
        for (int y = mid.y0; y < mid.y1 && !f.empty(); y++)
            for (int x = mid.x0; x < mid.x1; x++, all++) {
                const unsigned long p = f[(size_t)y * kWidth + x];
                const int r = (int)(p >> 16) & 255, g = (int)(p >> 8) & 255, b = (int)p & 255;
                navy += r < 70 && g < 80 && b > r + 15 && b > g + 8;
            }
        return all > 0 && navy * 2 > all;
    }
    // Cancel, the right of the tutorial box's two buttons, found by the top
    // edge of its white frame (the box's height follows its words).
    bool ClickTutorialCancel() {
        const std::vector<unsigned long> f = Frame();
        const int x0 = VX(345), x1 = VX(425);
        for (int y = VY(230); y < VY(440) && !f.empty(); y++) {
            int white = 0;
            for (int x = x0; x < x1; x++) {
                const unsigned long p = f[(size_t)y * kWidth + x];
                white += ((p >> 16) & 255) > 200 && ((p >> 8) & 255) > 200 && (p & 255) > 200;
            }
            if (white * 10 > (x1 - x0) * 9) {
                realwin::ClickAt(dpy, win, VX(385), y + VY(12));
                return true;
            }
        }
        return false;
    }
    // Play stops while the window is in the background: the window is given
    // the focus, which resumes it.
    bool KeepPlaying() {
        XSetInputFocus(dpy, win, RevertToParent, CurrentTime);
        XSync(dpy, False);
        return Until([&] { return !IsPaused(); }, 30.0);
    }

    // The table at rest below the menu button (which fades in and out at
    // the top right) and above the clock.
    std::vector<unsigned long> TableAtRest() {
        bool rest = false;
        std::vector<unsigned long> now = Settled({0, 30, kWidth, VY(440)}, 0.15, 3, &rest);
        return rest ? now : std::vector<unsigned long>();
    }

    void ChooseGame(const char* code);
    void MakeMirror();
    void DealMirror(unsigned deal);
    CardGroup* Pile(int place);
    bool PixelOf(float tx, float ty, int* px, int* py);
    bool DragCards(int place, int index, int to_place, std::string* why);
    std::string MirrorBoard();
    bool PlayMove(const solver::Move& move, bool* refused, std::string* why);
    void WinFreeCell();
    void OpenBarAndPress(float button_y, const char* name);
    void PauseResumeRulesAndMain();

    std::unique_ptr<vtest::TempDir> mirror_home;
    std::unique_ptr<vtest::GLTestWindow> gl;
    std::unique_ptr<Game> mirror;
    Display* dpy = nullptr;
    Window win = 0;
    pid_t pid = -1;
    char cwd[PATH_MAX] = "";
    std::string shots;
    std::chrono::steady_clock::time_point started;
    static constexpr double kBound = 520.0;
};

TEST_F(MainRoadRealWindowTest, ANewPlayerWinsFreeCellChosenInTheMainMenuThenPausesKlondikeAndExits) {
    VTEST_REQUIRE_SERVICE(solver::HaveFcSolve(), "fc-solve is not installed");
    // The mirror's window opens first: a window that opens takes the focus,
    // which would pause the program's play.
    ASSERT_NO_FATAL_FAILURE(MakeMirror());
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
    ASSERT_NO_FATAL_FAILURE(ChooseGame("FRCE"));
    // The game panel deals the deal typed into it; the log names the deal.
    ASSERT_EQ("", realwin::DealByNumber(dpy, win, kWidth, kHeight, kDeal));
    ASSERT_TRUE(Until([&] { return LoggedDeal("FRCE") == kDeal; }, 60.0)) << "no FreeCell deal in the log\n" << Log();
    // The table replaces the menu: the board's background at the left edge.
    ASSERT_TRUE(Until([&] { return IsBackground(realwin::Pixel(dpy, win, 2, kHeight / 2)); }, 60.0)) << "no table";
    ASSERT_NO_FATAL_FAILURE(DealMirror(kDeal));
    ASSERT_NO_FATAL_FAILURE(WinFreeCell());
    // The game-over show runs; its strip along the bottom shows its buttons
    // while the pointer moves, Main among them at the right. A click above
    // the strip goes back to the main menu.
    bool strip = false;
    for (int attempt = 0; attempt < 5 && !strip; attempt++) {
        realwin::MoveTo(dpy, win, VX(300 + 20 * attempt), VY(300));
        realwin::MoveTo(dpy, win, VX(320 + 20 * attempt), VY(320));
        strip = Until([&] { return GreenIn(VArea(580, 450, 53, 25)) > VX(53) * VY(25) / 3; }, 5.0);
    }
    Shot("10-game-over", Frame());
    ASSERT_TRUE(strip) << "no game-over strip";
    ASSERT_TRUE(ClickUntilChanged(320, 200, kWhole, kWidth * kHeight / 4)) << "the show did not end";
    menu = Settled(menu_list);
    Shot("11-menu-after-win", menu);
    EXPECT_FALSE(IsBackground(realwin::Pixel(dpy, win, 2, kHeight / 2))) << "no main menu after the win";

    // Klondike, chosen the same way and dealt with New.
    ASSERT_NO_FATAL_FAILURE(ChooseGame("KLON"));
    const unsigned before = LoggedDeal("KLON");
    realwin::ClickAt(dpy, win, VX(490), VY(27.5f));
    ASSERT_TRUE(Until([&] { return LoggedDeal("KLON") != before; }, 60.0)) << "no Klondike deal in the log";
    ASSERT_TRUE(Until([&] { return IsBackground(realwin::Pixel(dpy, win, 2, kHeight / 2)); }, 60.0)) << "no table";
    // A new player's first game of Klondike offers the tutorial once the
    // deal has settled: Cancel, the right of the box's two buttons, declines it.
    ASSERT_TRUE(Until([&] { return IsPaused(); }, 120.0)) << "no tutorial offered on a first game of Klondike";
    Shot("12-tutorial-offered", Frame());
    bool gone = false;
    for (int attempt = 0; attempt < 3 && !gone; attempt++) {
        ASSERT_TRUE(ClickTutorialCancel()) << "no Cancel button in the tutorial's offer";
        gone = Until([&] { return !IsPaused(); }, 20.0);
    }
    ASSERT_TRUE(gone) << "the tutorial's offer stayed";
    ASSERT_NO_FATAL_FAILURE(PauseResumeRulesAndMain());

    // Exit in the main menu ends the program well; it names the player for
    // next time.
    realwin::ClickAt(dpy, win, VX(610), VY(460.5f));
    EXPECT_EQ(0, WaitForExit(60.0));
    ResolutionLoadSettings();
    EXPECT_STREQ(kPlayer, resolution.last_player);
    // The player's statistics and the local scores hold the win.
    ASSERT_EQ(0, chdir(vtest::ResourcesDir().c_str()));
    Game game(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
    game.InitVars();
    ASSERT_TRUE(game.GetUser()->Load(kPlayer, 0, nullptr, 0));
    GenClass* gen = game.GetGen();
    const int freecell = gen->GamesGetGameNumFromNameCode("FRCE", 1);
    gen->SetCurrentGame(freecell);
    gen->SetGame(freecell);
    int played = 0, won_games = 0;
    game.GetStats()->GetPrevDaysStatsForCurGame();
    game.GetStats()->GetGameStats(gen->GetCurrentGame(), -1, &played, &won_games);
    EXPECT_EQ(1, won_games);
    EXPECT_GE(played, 1);
    game.GetScore()->ReadCurrentGameScores();
    const ScoresScore* best = game.GetScore()->GetUsersBestScoreForCurrentGame();
    ASSERT_NE(nullptr, best) << "no FreeCell score filed";
    EXPECT_EQ(1, best->completed);
    EXPECT_STREQ(kPlayer, best->name);
}

// A solitaire in the main menu's list of all games: a click on the list's
// middle row (the player's game, which the list centres) gives it the keys,
// the solitaire's first letter goes to the first solitaire of that letter,
// and Down to its row. Each key is seen taken on the title, which names the
// chosen solitaire.
void MainRoadRealWindowTest::ChooseGame(const char* code) {
    ASSERT_EQ(0, chdir(vtest::ResourcesDir().c_str()));
    Game probe(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
    probe.InitVars();
    GenClass* gen = probe.GetGen();
    const int target = gen->GamesGetGameNumFromNameCode(code, 1);
    ASSERT_GE(target, 0);
    const char letter = (char)toupper((unsigned char)gen->GetGameDisplayName(target, 0)[0]);
    int first = 0;
    while (first < target && toupper((unsigned char)gen->GetGameDisplayName(first, 0)[0]) != letter) first++;
    const Area title = VArea(210, 11, 230, 30);
    // The list takes keys while the pointer stays over it.
    realwin::DragWaits stay;
    stay.park = false;
    const int row_x = VX(105), row_y = VY(100 + 325.0f / 14 * 7.5f);
    realwin::DragAt(dpy, win, row_x, row_y, row_x, row_y, stay);
    const KeySym key = XStringToKeysym(std::string(1, (char)tolower(letter)).c_str());
    // The player's game may already be the first of its letter.
    std::vector<unsigned long> was = Settled(title);
    realwin::PressKey(dpy, win, key);
    ChangesFrom(was, title, 20, 5.0);
    for (int i = first; i < target; i++) ASSERT_TRUE(KeyUntilChanged(XK_Down, title)) << "Down was not taken";
    Shot(std::string("07-chosen-") + code, Settled(VArea(5, 2, 630, 430)));
}

// The mirror: the game's own libraries deal the same FreeCell in a window of
// the program's size, for a new player with the defaults the program's new
// player has, in a settings folder of its own.
void MainRoadRealWindowTest::MakeMirror() {
    mirror_home = std::make_unique<vtest::TempDir>();
    setenv("HOME", mirror_home->Path().c_str(), 1);
    PrefFolderSetup("Vellamy", 0, nullptr, 1);
    ASSERT_EQ(0, chdir(vtest::ResourcesDir().c_str()));
    gl = std::make_unique<vtest::GLTestWindow>(kWidth, kHeight);
    ASSERT_TRUE(gl->Ok());
    mirror = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
    mirror->InitVars();
    ASSERT_TRUE(mirror->CreateGraphics());
    ASSERT_TRUE(mirror->GetUser()->New("Mirror", "France"));
    // Back to the program's settings folder.
    setenv("HOME", home.Path().c_str(), 1);
    PrefFolderSetup("Vellamy", 0, nullptr, 1);
}

void MainRoadRealWindowTest::DealMirror(unsigned deal) {
    GenClass* gen = mirror->GetGen();
    const int n = gen->GamesGetGameNumFromNameCode("FRCE", 1);
    ASSERT_GE(n, 0);
    mirror->SetState(GAME_STATE_PLAYING);
    mirror->GetCameras()->SetView(-1);
    mirror->CameraChanged();
    gen->SetCurrentGame(n);
    gen->SetGame(n);
    gen->NewGameFromSeed(deal, 1);
    mirror->PostResolutionChangeCB();
    mirror->GetAnim()->RunToEnd();
    ASSERT_EQ(deal, gen->gen_current.vars.deal_num);
}

// Piles by place: cells 100, foundations 10, stacks 200, each plus its
// number.
CardGroup* MainRoadRealWindowTest::Pile(int place) {
    GenClass* gen = mirror->GetGen();
    const int set = gen->GetGroupSetFromPlace(place);
    return set ? gen->GetCardGroupFromSetAndNum(set, place - set) : nullptr;
}

// The window pixel over a table point: found by Newton's steps on the rules
// engine's own reading of the pointer.
bool MainRoadRealWindowTest::PixelOf(float tx, float ty, int* px, int* py) {
    float x = kWidth / 2.0f, y = kHeight / 2.0f;
    for (int i = 0; i < 30; i++) {
        float ax, ay, bx, by, cx, cy;
        if (!eng_main_device->GetScreenPointInFullScreen((int)x, (int)y, 0, &ax, &ay)) return false;
        eng_main_device->GetScreenPointInFullScreen((int)x + 8, (int)y, 0, &bx, &by);
        eng_main_device->GetScreenPointInFullScreen((int)x, (int)y + 8, 0, &cx, &cy);
        const float j11 = (bx - ax) / 8, j21 = (by - ay) / 8, j12 = (cx - ax) / 8, j22 = (cy - ay) / 8;
        const float det = j11 * j22 - j12 * j21;
        if (std::fabs(det) < 1e-9f) return false;
        const float ex = tx - ax, ey = ty - ay;
        x += (j22 * ex - j12 * ey) / det;
        y += (-j21 * ex + j11 * ey) / det;
    }
    *px = (int)lround(x);
    *py = (int)lround(y);
    return *px >= 0 && *px < kWidth && *py >= 0 && *py < kHeight;
}

std::string CardName(const Card& c) {
    static const char ranks[] = "A23456789TJQK", suits[] = "HSDC";
    if (c.rank < 1 || c.rank > 13 || c.suit < 0 || c.suit > 3) return "??";
    return std::string(1, ranks[c.rank - 1]) + suits[c.suit];
}

// Drags the cards from `index` up of one pile onto another in the mirror,
// and when the mirror takes the move, in the program. Each step waits for
// the program's window to show it: the held cards at the drop point before
// the release, then the cards gone from where they were and the table at
// rest (the program's autoplay, like the mirror's, sends cards home).
bool MainRoadRealWindowTest::DragCards(int place, int index, int to_place, std::string* why) {
    CardGroup *from = Pile(place), *to = Pile(to_place);
    GenClass* gen = mirror->GetGen();
    const Card c = from->cards[index];
    float tx = from->pos.x + c.pos.x, ty = from->pos.y + c.pos.y;
    if (index + 1 < from->num_cards) {
        const float dy = from->cards[index + 1].pos.y - c.pos.y;
        ty -= (dy > 0 ? 1.0f : -1.0f) * (mirror->GetCards()->half_h - 0.05f);
    }
    int px, py, qx, qy;
    if (!PixelOf(tx, ty, &px, &py)) return *why = "the card is off the window", false;
    mirror->InputCB(ENG_INPUT_MOUSE_MOVE, px, py);
    mirror->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 1);
    if (gen->GetHeldCount() < 1) return *why = "the mirror took no card", false;
    tx = to->pos.x;
    ty = to->pos.y;
    if (to->num_cards > 0) {
        tx += to->cards[to->num_cards - 1].pos.x;
        ty += to->cards[to->num_cards - 1].pos.y;
    }
    if (!PixelOf(tx + gen->grab_x, ty + gen->grab_y, &qx, &qy)) {
        mirror->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 0);
        mirror->GetAnim()->RunToEnd();
        return *why = "the target is off the window", false;
    }
    mirror->InputCB(ENG_INPUT_MOUSE_MOVE, qx, qy);
    mirror->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 0);
    mirror->GetAnim()->RunToEnd();
    if (from->num_cards > index && from->cards[index].suit == c.suit && from->cards[index].rank == c.rank)
        return *why = "the mirror refused the move", false;

    const int r = 20;
    const Area source = {px - r, py - r, px + r, py + r}, target = {qx - r, qy - r, qx + r, qy + r};
    // A window another test maps can take the focus, which pauses play, and
    // the drag is lost: play is resumed and the drag made again.
    for (int attempt = 0; attempt < 3; attempt++) {
        if (!KeepPlaying()) return *why = "play stays paused", false;
        const std::vector<unsigned long> before = Frame();
        realwin::DragWaits waits;
        waits.arrived = [&] { return ChangedIn(before, Frame(), kWidth, target) > 30; };
        waits.limit = Left(20.0);
        waits.park = false;
        realwin::DragAt(dpy, win, px, py, qx, qy, waits);
        // The winning move starts the game-over show, which never rests.
        if (gen->gen_current.game_over && ChangesFrom(before, source, 0, 20.0)) return true;
        const std::vector<unsigned long> now = TableAtRest();
        if (now.empty()) return *why = "the table never came to rest", false;
        if (ChangedIn(before, now, kWidth, source) != 0 && !IsPaused()) return true;
        *why = "the cards are back where they were";
    }
    return false;
}

// The mirror's table as fc-solve reads a board: foundations, free cells,
// then the eight stacks, bottom card first.
std::string MainRoadRealWindowTest::MirrorBoard() {
    std::string home = "Foundations:", cells = "Freecells:", stacks;
    for (int f = 0; f < 4; f++) {
        CardGroup* g = Pile(10 + f);
        if (g->num_cards > 0) {
            std::string top = CardName(*g->GetTopCard());
            home += std::string(" ") + top[1] + "-" + top[0];
        }
    }
    for (int c = 0; c < 4; c++) {
        CardGroup* g = Pile(100 + c);
        cells += " " + (g->num_cards > 0 ? CardName(*g->GetTopCard()) : std::string("-"));
    }
    for (int i = 0; i < 8; i++) {
        CardGroup* g = Pile(200 + i);
        for (int k = 0; k < g->num_cards; k++) stacks += (k ? " " : "") + CardName(g->cards[k]);
        stacks += "\n";
    }
    return home + "\n" + cells + "\n" + stacks;
}

// Plays one solver move: its cards are found in the mirror by the place the
// move names. `refused` is set when the mirror refuses it (the mirror and
// the solver then disagree on the table, and the solver is asked again).
bool MainRoadRealWindowTest::PlayMove(const solver::Move& m, bool* refused, std::string* why) {
    *refused = false;
    const int place = m.from_kind == 'f' ? 100 + m.from : 200 + m.from;
    CardGroup* from = Pile(place);
    if (from->num_cards < m.count) return *refused = true, *why = "too few cards", false;
    const int index = from->num_cards - m.count;
    const Card card = from->cards[index];
    int to = m.to_kind == 'f' ? 100 + m.to : 200 + m.to;
    if (m.to_kind == 'h') {
        to = -1;
        for (int f = 0; f < 4 && to < 0; f++) {
            CardGroup* g = Pile(10 + f);
            if (g->num_cards == 0 ? card.rank == 1 : g->GetTopCard()->suit == card.suit) to = 10 + f;
        }
        if (to < 0) return *refused = true, *why = "no foundation", false;
    }
    if (DragCards(place, index, to, why)) return true;
    *refused = *why == "the mirror refused the move";
    *why = CardName(card) + " from " + std::to_string(place) + " to " + std::to_string(to) + ": " + *why;
    return false;
}

// Plays fc-solve's solution of the mirror's table in the program, move by
// move. When the program's autoplay has sent home a card the solution still
// uses, the mirror refuses a move, and the solver is asked again from the
// table as it stands.
void MainRoadRealWindowTest::WinFreeCell() {
    // The deal's cards fly to their places first: the table at rest.
    const std::vector<unsigned long> dealt = TableAtRest();
    ASSERT_FALSE(dealt.empty()) << "the dealt table never came to rest";
    Shot("08-freecell-dealt", dealt);
    GenClass* gen = mirror->GetGen();
    vtest::TempDir dir;
    // The solver's preset with the fewest moves here first; when the table
    // takes none of a solution's first move, another preset is asked.
    const std::vector<std::vector<std::string>> presets = {{"-l", "ve"}, {}, {"-l", "cpb"}};
    size_t preset = 0;
    int dragged = 0, solves = 0;
    while (!gen->gen_current.game_over) {
        ASSERT_LT(++solves, 40) << "the solver and the table keep disagreeing";
        const std::string board = MirrorBoard();
        const std::vector<solver::Move> moves = solver::Solve(dir.File("board.txt"), board, presets[preset]);
        ASSERT_FALSE(moves.empty()) << "no solution for\n" << board;
        for (size_t i = 0; i < moves.size() && !gen->gen_current.game_over; i++) {
            bool refused = false;
            std::string why;
            if (PlayMove(moves[i], &refused, &why)) {
                if (++dragged == 1) Shot("09-first-move", Frame());
                preset = 0;
                continue;
            }
            ASSERT_TRUE(refused) << "move " << i << " of " << moves.size() << ": " << why;
            if (i == 0) {
                ASSERT_LT(++preset, presets.size()) << "the solver's first move is refused: " << why << "\n" << board;
            }
            break;
        }
    }
    printf("FreeCell deal won in %d drags, %d solves\n", dragged, solves);
}

// Opens the in-game bar by hovering in the top right corner and presses
// one of its buttons, at its 640 x 480 height.
void MainRoadRealWindowTest::OpenBarAndPress(float button_y, const char* name) {
    const Area bar = VArea(574, 0, 66, 292);
    bool open = false;
    for (int attempt = 0; attempt < 3 && !open; attempt++) {
        XSetInputFocus(dpy, win, RevertToParent, CurrentTime);
        const std::vector<unsigned long> before = Frame();
        realwin::MoveTo(dpy, win, VX(560), VY(100));
        realwin::MoveTo(dpy, win, VX(620), VY(10));
        open = ChangesFrom(before, VArea(574, 100, 66, 150), 2000, 20.0);
    }
    ASSERT_TRUE(open) << "the bar did not open for " << name;
    Shot(std::string("14-bar-for-") + name, Settled(bar));
    realwin::ClickAt(dpy, win, VX(579 + 28), VY(button_y + 13));
}

// The bar's Pause turns the cards face down under the pause panel, P
// resumes; its Rules show the rules, R closes them; its Main goes back to
// the main menu.
void MainRoadRealWindowTest::PauseResumeRulesAndMain() {
    const Area table = VArea(0, 40, 560, 380);
    const std::vector<unsigned long> dealt = TableAtRest();
    ASSERT_FALSE(dealt.empty());
    Shot("13-klondike-dealt", dealt);
    ASSERT_NO_FATAL_FAILURE(OpenBarAndPress(62.44f, "pause"));
    ASSERT_TRUE(Until([&] { return IsPaused(); }, 30.0)) << "no pause panel";
    const std::vector<unsigned long> paused = Settled(table);
    Shot("15-paused", paused);
    EXPECT_GT(ChangedIn(dealt, paused, kWidth, table), 20000) << "the cards did not turn face down";
    ASSERT_TRUE(KeyUntilChanged(XK_p, table)) << "P did not resume";
    ASSERT_TRUE(Until([&] { return !IsPaused(); }, 30.0));
    const std::vector<unsigned long> resumed = TableAtRest();
    Shot("16-resumed", resumed);
    EXPECT_LT(ChangedIn(dealt, resumed, kWidth, table), 2000) << "the table is not as it was";

    ASSERT_NO_FATAL_FAILURE(OpenBarAndPress(147.11f, "rules"));
    ASSERT_TRUE(ChangesFrom(resumed, table, 40000, 30.0)) << "no rules shown";
    // The picture once the rules' text holds still: the Tutorial button
    // under it throbs for as long as the rules show, so the whole table
    // never does.
    Shot("17-rules", Settled(VArea(0, 40, 560, 290)));
    ASSERT_TRUE(KeyUntilChanged(XK_r, table)) << "R did not close the rules";
    const std::vector<unsigned long> closed = TableAtRest();
    Shot("18-rules-closed", closed);
    EXPECT_LT(ChangedIn(dealt, closed, kWidth, table), 2000) << "the rules stayed";

    ASSERT_NO_FATAL_FAILURE(OpenBarAndPress(231.78f, "main"));
    ASSERT_TRUE(Until([&] { return !IsBackground(realwin::Pixel(dpy, win, 2, kHeight / 2)); }, 60.0))
        << "no main menu";
    Shot("19-main-menu", Settled(VArea(5, 50, 200, 385)));
}

}  // namespace
