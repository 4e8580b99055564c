// The game program itself under the X display: with the start-up settings
// prepared (windowed, no dialog) it opens its window titled "Vellamy",
// deals the first player's solitaire, takes a pointer click on the deck
// through the X server, and ends with exit code 0 when the window is closed,
// writing the player's start-up choice and profile back. A game one card
// from its end is won through the window: the end-of-game show runs until a
// click, and the table comes back; won again, its row and the player's
// flag show in the main menu's scores.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Engine/EngEncryption.h"
#include "Engine/EngFolders.h"
#include "Engine/EngString.h"
#include "GLTestWindow.h"
#include "PictureFiles.h"
#include "Game/GameTestSupport.h"
#include "ProgramStart.h"
#include "Game/Game.h"
#include "Game/GameTime.h"
#include "Game/Program.h"
#include "Game/UserClass.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"

// X's macros clash with test-framework names: included last.
#include "RealWindowDriver.h"
#include "support/XWindowFind.h"

namespace {

using gametest::GameFixture;
using realwin::Changed;
using realwin::ClickAt;
using realwin::DragAt;
using realwin::Frame;
using realwin::IsBackground;
using realwin::Pixel;
using realwin::ProgramEnvironment;
using realwin::WaitFor;

// The board's teal velvet table.
bool IsVelvet(unsigned long p) {
    const int r = (int)(p >> 16) & 255, g = (int)(p >> 8) & 255, b = (int)p & 255;
    return g > r + 25 && b > r + 15;
}

// The deck's count is written in light grey over it: the only neutral light
// pixels on the board.
bool IsCountText(unsigned long p) {
    const int r = (int)(p >> 16) & 255, g = (int)(p >> 8) & 255, b = (int)p & 255;
    return r > 110 && r < 230 && std::abs(r - g) < 8 && std::abs(g - b) < 8;
}

// Marks every solitaire as played before: its first game offers no tutorial.
void SeenEveryTutorial(UserClass* user) {
    for (UserGameOptionsGame& g : user->game_options.games) g.games_counted = 1;
}

class VellamyRunTest : public GameFixture {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        GameFixture::SetUp();
        dpy = XOpenDisplay(nullptr);
        ASSERT_NE(nullptr, dpy);
        // The window may not be viewable yet when it is first read.
        XSetErrorHandler(vtest::xwindow_detail::IgnoreXError);
    }
    void TearDown() override {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (dpy) XCloseDisplay(dpy);
        GameFixture::TearDown();
    }
    // The program's exit status once it ended by itself, else -1000.
    // Presses Control (and Shift) with the key until the condition holds,
    // three times at most: a window another test maps can take the keyboard
    // focus as the key goes. Pressing again after a late answer changes
    // nothing here (undo at the deal, redo at the last move, a new deal with
    // no move made).
    template <class F>
    bool PressUntil(Window w, KeySym key, bool shift, F done) {
        for (int attempt = 0; attempt < 3; attempt++) {
            realwin::PressKey(dpy, w, key, true, shift);
            if (WaitFor(done, 10.0)) return true;
        }
        return false;
    }
    int WaitForExit(double seconds) {
        int status = 0;
        pid_t done = 0;
        WaitFor([&] { return (done = waitpid(pid, &status, WNOHANG)) == pid; }, seconds);
        if (done != pid) return -1000;
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2000 - WTERMSIG(status);
    }

    // The program opens on the players' screen: a saved "Player" marked to
    // be always loaded is continued at once, and the player's solitaire is
    // dealt. Made before the settings file, which then names it.
    // Unless asked, the player has played every solitaire before, so no
    // first game offers the tutorial.
    void SaveAlwaysLoadPlayer(bool tutorials_seen = true) { SavePlayer("Player", "England", 1, tutorials_seen); }
    void SavePlayer(const char* name, const char* country, char always_load, bool tutorials_seen = true) {
        char cwd[PATH_MAX];
        ASSERT_NE(nullptr, getcwd(cwd, sizeof(cwd)));
        ASSERT_EQ(0, chdir(vtest::ResourcesDir().c_str()));
        {
            Game game(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
            ASSERT_TRUE(game.GetUser()->New(name, country));
            if (always_load) game.GetUser()->AlwaysLoadCurrentUser();
            if (tutorials_seen) SeenEveryTutorial(game.GetUser());
            ASSERT_TRUE(game.GetUser()->Save());
        }
        ASSERT_EQ(0, chdir(cwd));
    }

    // Starts the program windowed without the start-up dialog and waits for
    // its window (with an always-loaded player unless asked otherwise).
    Window Start(bool with_player = true, bool tutorials_seen = true) {
        if (with_player) SaveAlwaysLoadPlayer(tutorials_seen);
        WriteWindowedSettings(0, 6.02f, 0, 0);  // top-left, clear of other tests' windows
        char* argv[] = {const_cast<char*>(VELLAMY_PROGRAM), nullptr};
        std::vector<std::string> env = ProgramEnvironment();
        std::vector<char*> envp;
        for (std::string& v : env) envp.push_back(&v[0]);
        envp.push_back(nullptr);
        if (posix_spawn(&pid, VELLAMY_PROGRAM, nullptr, nullptr, argv, envp.data()) != 0) return 0;
        Window w = 0;
        WaitFor([&] { return (w = vtest::FindNamedWindow(dpy, DefaultRootWindow(dpy), "Vellamy", pid)); }, 60.0);
        return w;
    }

    void ExpectUndoRedoAndNewDeal(Window w, const XWindowAttributes& at, const std::vector<unsigned long>& dealt,
                                  int deck_x, int deck_y);
    // Starts the program on a Klondike one card from its end (saved with
    // that after-game choice) and wins it with a click on the deck: the
    // end-of-game show runs.
    void WinSavedKlondike(int after_game, Window* w, XWindowAttributes* at);

    // Starts the program with the test's environment, with `extra`
    // (NAME=value) in place of what it holds of those names.
    void Spawn(const std::vector<std::string>& extra = {}) {
        char* argv[] = {const_cast<char*>(VELLAMY_PROGRAM), nullptr};
        std::vector<std::string> env;
        for (const std::string& v : ProgramEnvironment()) {
            bool replaced = false;
            for (const std::string& x : extra) replaced |= v.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
            if (!replaced) env.push_back(v);
        }
        env.insert(env.end(), extra.begin(), extra.end());
        std::vector<char*> envp;
        for (std::string& v : env) envp.push_back(&v[0]);
        envp.push_back(nullptr);
        ASSERT_EQ(0, posix_spawn(&pid, VELLAMY_PROGRAM, nullptr, nullptr, argv, envp.data()));
    }
    // From the main menu to the table: presses the menu's New or Continue
    // button (at its 640 x 480 place in the window) until the table
    // shows. A player who left during play is back at the table by itself,
    // and a press that lands while the menu is still being built is made
    // again.
    enum MenuButton { kNew, kContinue };
    bool ToTheTable(Window w, const XWindowAttributes& at, MenuButton button) {
        const float x = button == kNew ? 460 + 20 : 507 + 40, y = 10 + 17;
        const realwin::VirtualPlace v(at.width, at.height);
        auto table = [&] { return IsBackground(Pixel(dpy, w, 2, at.height / 2)); };
        for (int attempt = 0; attempt < 8; attempt++) {
            if (!WaitFor([&] { return table() || MenuShown(w, at); }, 60.0)) return false;
            if (table()) return true;
            ClickAt(dpy, w, v.X(x), v.Y(y));
            if (WaitFor(table, 8.0)) return true;
        }
        return false;
    }
    // The main menu is up once its Options button is drawn (a dark green,
    // about 34, 73, 45).
    bool MenuShown(Window w, const XWindowAttributes& at) {
        const realwin::VirtualPlace v(at.width, at.height);
        const unsigned long p = Pixel(dpy, w, v.X(5 + 10), v.Y(447 + 13));
        const int r = (int)(p >> 16) & 255, g = (int)(p >> 8) & 255, b = (int)p & 255;
        return g > 55 && g > r + 25 && g > b + 20;
    }
    // The program's window once it is up, with its attributes.
    bool WaitForWindow(Window* w, XWindowAttributes* at) {
        if (!WaitFor([&] { return (*w = vtest::FindNamedWindow(dpy, DefaultRootWindow(dpy), "Vellamy", pid)) != 0; },
                     60.0))
            return false;
        return XGetWindowAttributes(dpy, *w, at) != 0;
    }
    // The window's pixels once three frames 0.4 s apart are the same.
    // A frame that held for most of a second: on a loaded machine one slow
    // frame can outlast a shorter look and pass for a still table. The
    // bottom strip, where the game's clock ticks, is not looked at.
    bool SettledFrame(Window w, const XWindowAttributes& at, std::vector<unsigned long>* frame) {
        const realwin::Area above_clock = {0, 0, at.width, at.height * 9 / 10};
        std::vector<unsigned long> whole, still;
        const bool rest = realwin::WaitForStill([&] {
            whole = Frame(dpy, w, at.width, at.height);
            return realwin::Crop(whole, at.width, above_clock);
        }, 0.4, 3, &still);
        *frame = whole;
        return rest;
    }
    // A settled frame that stays so while the program rests: after a resize
    // the window can hold a frame drawn for the old size for as long as the
    // program takes to make its graphics again, which on a loaded machine
    // is longer than the stillness looked for. The program rests when it
    // wanted a processor for under a quarter of the time.
    bool SettledAtRest(Window w, const XWindowAttributes& at, std::vector<unsigned long>* frame) {
        return WaitFor([&] {
            if (!SettledFrame(w, at, frame)) return false;
            const double before = realwin::ProcessorDemand(pid);
            const auto start = std::chrono::steady_clock::now();
            std::vector<unsigned long> again;
            if (!SettledFrame(w, at, &again)) return false;
            const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const double demand = realwin::ProcessorDemand(pid) - before;
            const size_t above_clock = (size_t)at.width * (size_t)(at.height * 9 / 10);
            const bool same = again.size() >= above_clock && frame->size() >= above_clock &&
                              std::equal(again.begin(), again.begin() + (long)above_clock, frame->begin());
            *frame = again;
            return before >= 0 && demand >= 0 && demand < spent / 4 && same;
        }, 120.0);
    }
    // An area's pixels once two readings 0.3 s apart are the same.
    template <class F>
    bool Steady(F area, std::vector<unsigned long>* out) {
        return realwin::WaitForStill(area, 0.3, 2, out);
    }
    // The deck is the leftmost pile of the top row, found by its count
    // text: a click on it turns cards onto the waste. False when nothing
    // moved, even after a second click: a click the program took during a
    // frame that looked still but was not yet settled may act on the pile
    // as it was, as a player's would.
    static bool FindDeck(const std::vector<unsigned long>& frame, const XWindowAttributes& at, int* deck_x,
                         int* deck_y) {
        for (int x = 0; x < at.width / 3; x++)
            for (int y = 0; y < at.height / 3; y++)
                if (IsCountText(frame[(size_t)y * at.width + x])) {
                    *deck_x = x;
                    *deck_y = y;
                    return true;
                }
        return false;
    }
    bool ClickDeck(Window w, const XWindowAttributes& at, const std::vector<unsigned long>& before) {
        int deck_x = -1, deck_y = -1;
        if (!FindDeck(before, at, &deck_x, &deck_y)) return false;
        for (int attempt = 0; attempt < 2; attempt++) {
            ClickAt(dpy, w, deck_x + 10, deck_y + 10);
            if (WaitFor([&] { return Changed(before, Frame(dpy, w, at.width, at.height)) > 400; }, 30.0)) return true;
        }
        return false;
    }

    Display* dpy = nullptr;
    pid_t pid = -1;
};

// The upper half of the window, where the stock and the waste lie (the
// panels along the bottom change with the clock).
std::vector<unsigned long> UpperHalf(Display* dpy, Window w, int width, int height) {
    std::vector<unsigned long> f = Frame(dpy, w, width, height);
    f.resize((size_t)width * (size_t)(height / 2));
    return f;
}

// The deck and the waste beside it: the left half of the table's top third,
// clear of the menu button, which may fade in and out at the top right.
std::vector<unsigned long> DeckAndWaste(Display* dpy, Window w, int width, int height) {
    std::vector<unsigned long> f = Frame(dpy, w, width, height);
    std::vector<unsigned long> out;
    for (int y = 0; y < height / 3 && !f.empty(); y++)
        out.insert(out.end(), f.begin() + (size_t)y * width, f.begin() + (size_t)y * width + width / 2);
    return out;
}

// After the move from the stock made on the dealt table `dealt`: Ctrl+Z
// brings the dealt table back and Ctrl+Shift+Z the move; twelve more turns
// from the stock and Ctrl+N file the game given up in the player's
// statistics.
void VellamyRunTest::ExpectUndoRedoAndNewDeal(Window w, const XWindowAttributes& at,
                                              const std::vector<unsigned long>& dealt_frame, int deck_x, int deck_y) {
    std::vector<unsigned long> dealt = dealt_frame;
    dealt.resize((size_t)at.width * (size_t)(at.height / 2));
    std::vector<unsigned long> moved;
    auto upper = [&] { return UpperHalf(dpy, w, at.width, at.height); };
    ASSERT_TRUE(WaitFor([&] { return Steady(upper, &moved) && Changed(dealt, moved) > 400; }, 30.0))
        << "the move never settled";

    EXPECT_TRUE(PressUntil(w, XK_z, false, [&] { return Changed(dealt, UpperHalf(dpy, w, at.width, at.height)) < 50; }))
        << "Ctrl+Z did not bring the dealt table back";
    EXPECT_TRUE(PressUntil(w, XK_z, true, [&] { return Changed(moved, UpperHalf(dpy, w, at.width, at.height)) < 50; }))
        << "Ctrl+Shift+Z did not make the move again";

    // More than the eight moves that make a game worth filing. On a loaded
    // machine a frame can stall long enough to look settled mid-animation,
    // and a click then is not a move: such a click is made again.
    int moves = 0;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (int click = 0; click < 36 && moves < 12 && std::chrono::steady_clock::now() < give_up; click++) {
        std::vector<unsigned long> before = DeckAndWaste(dpy, w, at.width, at.height), after;
        ClickAt(dpy, w, deck_x + 10, deck_y + 10);
        auto deck_and_waste = [&] { return DeckAndWaste(dpy, w, at.width, at.height); };
        moves += WaitFor([&] {
            return realwin::WaitForStill(deck_and_waste, 0.2, 2, &after, 10.0) && Changed(before, after) > 0;
        }, 10.0);
    }
    ASSERT_GE(moves, 8) << "clicks on the deck stopped turning cards";
    const std::string stats = SettingsFile("Users/Player.sta");
    EXPECT_EQ(0u, vtest::ReadFile(stats).size());
    EXPECT_TRUE(PressUntil(w, XK_n, false, [&] { return vtest::ReadFile(stats).size() == 128; }))
        << "no abandoned game filed: " << vtest::ReadFile(stats).size() << " bytes";
}

TEST_F(VellamyRunTest, OpensItsWindowDrawsAndEndsWhenClosed) {
    Window w = Start();
    ASSERT_NE(0u, w);
    XWindowAttributes at;
    ASSERT_TRUE(XGetWindowAttributes(dpy, w, &at));
    EXPECT_EQ(800, at.width);
    EXPECT_EQ(600, at.height);
    // Drawn: the corner grip of a windowed game is light, and the dealt
    // table shows between the piles.
    ASSERT_TRUE(WaitFor([&] { return Pixel(dpy, w, at.width - 3, at.height - 3) != 0; }, 30.0));
    ASSERT_TRUE(ToTheTable(w, at, kNew));
    // Cards fly over the table while they are dealt: wait for it to show.
    EXPECT_TRUE(WaitFor([&] { return IsVelvet(Pixel(dpy, w, at.width / 2, at.height * 2 / 3)); }, 30.0));
    EXPECT_EQ(1, vtest::ReadFile(SettingsFile("Resolution.dat"))[8]);

    // The deck is the leftmost pile of the top row: clicking it turns cards
    // onto the waste.
    std::vector<unsigned long> before;
    ASSERT_TRUE(SettledFrame(w, at, &before)) << "the deal never settled";
    int deck_x = -1, deck_y = -1;
    ASSERT_TRUE(FindDeck(before, at, &deck_x, &deck_y)) << "no deck drawn";
    ASSERT_TRUE(ClickDeck(w, at, before)) << "the click at " << deck_x << "," << deck_y << " moved no card";
    ExpectUndoRedoAndNewDeal(w, at, before, deck_x, deck_y);

    ASSERT_TRUE(vtest::SendWindowClose(dpy, w));
    EXPECT_EQ(0, WaitForExit(60.0));
    EXPECT_EQ(0, vtest::ReadFile(SettingsFile("Resolution.dat"))[8]);
    // The encrypted profile holds at least the record.
    EXPECT_LE((size_t)USER_INFO_SIZE, vtest::ReadFile(SettingsFile("Users/Player.usr")).size());
    ResolutionLoadSettings();
    EXPECT_STREQ("Player", resolution.last_player);
    // The player's board is kept with the profile.
    ASSERT_EQ(0, chdir(vtest::ResourcesDir().c_str()));
    Game game(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
    ASSERT_TRUE(game.GetUser()->Load("Player", 0, nullptr, 0));
    EXPECT_EQ(1, game.GetUser()->info.sets.board);
}

// On a machine without an audio device the program says so once and plays
// silent. Its terminal shows warnings and errors only, each kind once, and
// at exit one count line for each kind that came again; the log file keeps
// every line. A start to the table, a deal and a move make the card sounds
// that, without a device, used to flood the terminal.
TEST_F(VellamyRunTest, WithoutAnAudioDeviceTheTerminalSaysSoOnceAndRepeatsNoLine) {
    SaveAlwaysLoadPlayer();
    WriteWindowedSettings(0, 6.02f, 0, 0);
    vtest::TempDir dir;
    const std::string terminal = dir.File("terminal");
    std::vector<std::string> env;
    for (const std::string& v : ProgramEnvironment())
        if (v.rfind("ALSOFT_DRIVERS=", 0) != 0) env.push_back(v);
    env.push_back("ALSOFT_DRIVERS=no-such-driver");
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(&v[0]);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, terminal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    char* argv[] = {const_cast<char*>(VELLAMY_PROGRAM), nullptr};
    const int rc = posix_spawn(&pid, VELLAMY_PROGRAM, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(0, rc);
    Window w = 0;
    XWindowAttributes at;
    ASSERT_TRUE(WaitForWindow(&w, &at));
    ASSERT_TRUE(ToTheTable(w, at, kNew));
    std::vector<unsigned long> before;
    ASSERT_TRUE(SettledFrame(w, at, &before)) << "the deal never settled";
    ASSERT_TRUE(ClickDeck(w, at, before)) << "the click on the deck moved no card";
    ASSERT_TRUE(vtest::SendWindowClose(dpy, w));
    EXPECT_EQ(0, WaitForExit(60.0));

    const std::string out = vtest::ReadFile(terminal);
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    size_t no_audio = 0;
    for (size_t i = 0; i < lines.size(); i++) {
        SCOPED_TRACE(lines[i]);
        no_audio += lines[i].find("No audio device") != std::string::npos;
        EXPECT_TRUE(lines[i].rfind("warning: ", 0) == 0 || lines[i].rfind("error: ", 0) == 0);
        EXPECT_EQ(std::string::npos, lines[i].find("no buffer present"));
        EXPECT_EQ(std::string::npos, lines[i].find("Could not load"));
        // A count line follows the one line its kind showed.
        const size_t count = lines[i].find("  [");
        if (count != std::string::npos && lines[i].find(" more of this kind: see ", count) != std::string::npos) {
            EXPECT_NE(lines.begin() + (long)i, std::find(lines.begin(), lines.begin() + (long)i, lines[i].substr(0, count)));
        }
        for (size_t j = 0; j < i; j++) EXPECT_NE(lines[j], lines[i]);
    }
    EXPECT_EQ(1u, no_audio) << out;
    // The log file has the warning too, and the information lines the terminal leaves out.
    const std::string log = vtest::ReadFile(SettingsFile("LogFile.txt"));
    EXPECT_NE(std::string::npos, log.find("No audio device"));
    EXPECT_NE(std::string::npos, log.find(" :  "));
}

// The player's Klondike game as the saved-game file holds it: the deal
// number, then every pile's cards (suit, rank, face) in file order.
std::string SavedTable(const std::string& path) {
    const std::string file = vtest::ReadFile(path);
    if (file.size() < 24) return "";
    unsigned n = 0;
    void* plain = EngEncryptionDecryptData(file.data() + 8, (unsigned)file.size() - 8, &n);
    if (!plain) return "";
    const std::string d(static_cast<char*>(plain), n);
    EngFree(plain, 1, nullptr);
    const size_t kPile = 18212, kHeader = 74114;
    auto u32 = [&](size_t at) { return (unsigned)(unsigned char)d[at] | (unsigned)(unsigned char)d[at + 1] << 8 |
                                       (unsigned)(unsigned char)d[at + 2] << 16 |
                                       (unsigned)(unsigned char)d[at + 3] << 24; };
    std::string out = "deal " + std::to_string(u32(10));
    std::vector<size_t> records = {138, 138 + kPile};
    for (unsigned i = 0; i < u32(4) && kHeader + (i + 1) * kPile <= d.size(); i++) records.push_back(kHeader + i * kPile);
    for (size_t r : records) {
        const int count = (unsigned char)d[r + 40] | (signed char)d[r + 41] << 8;
        out += "\n";
        for (int c = 0; c < count && c < 156; c++) {
            const size_t at = r + 116 + (size_t)c * 116;
            out += std::to_string((int)(signed char)d[at]) + "/" + std::to_string((int)(signed char)d[at + 1]) +
                   (d[at + 3] ? " " : "_ ");
        }
    }
    return out;
}

// Three runs of the program: the first deals, takes a move and is closed,
// which saves its game; the second brings the same table back; the third
// plays on from it.
TEST_F(VellamyRunTest, AGameLeftUnfinishedComesBackAfterARestart) {
    SaveAlwaysLoadPlayer();
    WriteWindowedSettings(0, 6.02f, 0, 0);  // top-left, clear of other tests' windows
    const std::string save = SettingsFile("SavedGames/Player_Klondike.vmy");
    std::string tables[3];
    for (int run = 0; run < 3; run++) {
        SCOPED_TRACE(run);
        Spawn();
        Window w = 0;
        XWindowAttributes at;
        ASSERT_TRUE(WaitForWindow(&w, &at));
        ASSERT_TRUE(ToTheTable(w, at, run == 0 ? kNew : kContinue));
        std::vector<unsigned long> frame;
        ASSERT_TRUE(SettledFrame(w, at, &frame));
        if (run != 1) {
            ASSERT_TRUE(ClickDeck(w, at, frame));
            ASSERT_TRUE(SettledFrame(w, at, &frame));
        }
        ASSERT_TRUE(vtest::SendWindowClose(dpy, w));
        ASSERT_EQ(0, WaitForExit(60.0));
        tables[run] = SavedTable(save);
        ASSERT_NE("", tables[run]) << "no saved game after run " << run;
    }
    EXPECT_EQ(tables[0], tables[1]) << "the restarted program did not bring the table back";
    EXPECT_NE(tables[1], tables[2]) << "the third run's move changed nothing";
    EXPECT_EQ(tables[1].substr(0, tables[1].find('\n')), tables[2].substr(0, tables[2].find('\n')))
        << "the third run played another deal";
}

// The main menu's game panel: a click on the deal number opens the entry,
// a number typed and Return show the note, Return again deals that number
// of the player's solitaire, which the rules engine logs and the saved game
// of the table keeps.
TEST_F(VellamyRunTest, ADealNumberTypedIntoTheGamePanelDealsThatGame) {
    Window w = Start();
    ASSERT_NE(0u, w);
    XWindowAttributes at;
    ASSERT_TRUE(XGetWindowAttributes(dpy, w, &at));
    ASSERT_EQ("", realwin::DealByNumber(dpy, w, at.width, at.height, 4242));
    EXPECT_NE(std::string::npos, vtest::ReadFile(SettingsFile("LogFile.txt")).find("Deal 4242 of KLON"));

    // One move saves the game: its table is deal 4242.
    std::vector<unsigned long> frame;
    ASSERT_TRUE(SettledFrame(w, at, &frame));
    ASSERT_TRUE(ClickDeck(w, at, frame));
    ASSERT_TRUE(SettledFrame(w, at, &frame));
    ASSERT_TRUE(vtest::SendWindowClose(dpy, w));
    ASSERT_EQ(0, WaitForExit(60.0));
    const std::string table = SavedTable(SettingsFile("SavedGames/Player_Klondike.vmy"));
    EXPECT_EQ("deal 4242", table.substr(0, table.find('\n')));
}

// Pixels of a frame in the colour family: pure red ink or pure blue ink.
int CountInk(const std::vector<unsigned long>& f, bool red) {
    int n = 0;
    for (unsigned long p : f) {
        const int r = (int)(p >> 16) & 255, g = (int)(p >> 8) & 255, b = (int)p & 255;
        n += red ? (r > 150 && g < 90 && b < 90) : (b > 150 && r < 90 && g < 90);
    }
    return n;
}

// A player's own deck edited through the game window. The Card Decks screen
// has no way in from play yet, so the deck's folder is made as New makes it
// and the player's profile points at it; Shift+D during play opens the deck
// editor on it (at the suits, the profile's edit target), the hearts'
// colour is turned from red to blue with its sliders, and Done goes back to
// the game, whose red cards are then drawn blue.
TEST_F(VellamyRunTest, ADeckEditedInTheDeckEditorIsDrawnOnTheTable) {
    SaveAlwaysLoadPlayer();
    Window w = 0;
    XWindowAttributes at;
    std::vector<unsigned long> frame;

    // The player's own deck, from the empty element set.
    const std::string decks = std::string(PrefFolderGetBrackwenCommonSubFolder("Card Decks", 1));
    std::filesystem::copy(vtest::ResourcesDir() + "/Elements/Element Empty", decks + "/Mine");
    int standard = 0;
    for (const auto& e : std::filesystem::directory_iterator(vtest::ResourcesDir() + "/Deck Settings"))
        standard += e.path().extension() == ".dat";
    // That run's window and device are not this process's start-up settings.
    const ResolutionSettings settings = resolution;
    {
        ASSERT_EQ(0, chdir(vtest::ResourcesDir().c_str()));
        Game game(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        ASSERT_TRUE(vtest::StartAsTheProgram(&game, false));
        ASSERT_TRUE(vtest::ArriveAsSavedPlayer(&game, "Player"));
        game.GetUser()->info.deck.deck_num = standard;  // the first deck after the standard ones
        game.GetUser()->info.deck_editor_element = 3;   // the suits
        // A Klondike left after a move, from a deal whose face-up cards hold
        // hearts and no diamond: only the hearts' colour is edited, so the
        // red drawn at the end is the test's to judge, whatever the deal.
        GenClass* gen = game.GetGen();
        auto hearts_only = [&] {
            int hearts = 0, diamonds = 0;
            for (int t = 0; t < gen->gen_current.vars.num_tableaus; t++) {
                const Card* c = gen->gen_current.tableaus[t].GetTopCard();
                if (!c) continue;
                hearts += c->suit == CARDS_SUIT_HEARTS;
                diamonds += c->suit == CARDS_SUIT_DIAMONDS;
            }
            return hearts >= 2 && diamonds == 0;
        };
        unsigned deal = 1;
        for (;; deal++) {
            ASSERT_LT(deal, 500u);
            ASSERT_TRUE(vtest::BackToMainMenu(&game));
            ASSERT_TRUE(vtest::DealByNumberFromMainMenu(&game, deal));
            game.GetAnim()->RunToEnd();
            if (hearts_only()) break;
        }
        gen->gen_current.vars.moves_made = 1;
        ASSERT_TRUE(vtest::BackToMainMenu(&game));
        ASSERT_TRUE(game.GetUser()->Save());
    }
    resolution = settings;
    WriteWindowedSettings(0, 6.02f, 0, 0);  // saving the profile here wrote this process's start-up settings

    Spawn();
    ASSERT_TRUE(WaitForWindow(&w, &at));
    ASSERT_TRUE(ToTheTable(w, at, kContinue)) << "the table with the player's own deck never showed";
    std::vector<unsigned long> table;
    ASSERT_TRUE(SettledFrame(w, at, &table));
    ASSERT_GT(CountInk(table, true), 50) << "the hearts face up are not drawn red";
    ASSERT_LT(CountInk(table, false), 50);

    // The editor covers the table; its pointer positions are those of the
    // 640 x 480 screen placed in the window.
    const realwin::VirtualPlace v(at.width, at.height);
    auto click = [&](float x, float y) { ClickAt(dpy, w, v.X(x), v.Y(y)); };
    ASSERT_TRUE(WaitFor([&] {
        realwin::PressKey(dpy, w, XK_d, false, true);
        return WaitFor([&] { return Changed(table, Frame(dpy, w, at.width, at.height)) > at.width * at.height / 3; },
                       10.0);
    }, 40.0)) << "Shift+D did not open the deck editor";
    ASSERT_TRUE(SettledFrame(w, at, &frame));

    // The hearts' colour: its red slider to the left end, its blue slider to
    // the right end, a page a click (the colour control stands at 136, 151,
    // 155 x 43; the sliders fill its lower three quarters).
    const float left = 136 + 6, right = 136 + 155 - 6, red_y = 151 + 43 / 4.0f * 1.5f, blue_y = 151 + 43 / 4.0f * 3.5f;
    // Each page makes the samples again: the next click waits for the frame
    // to settle.
    for (int i = 0; i < 24; i++) {
        click(i < 12 ? left : right, i < 12 ? red_y : blue_y);
        ASSERT_TRUE(SettledFrame(w, at, &frame));
    }
    EXPECT_GT(CountInk(frame, false), 20) << "the editor's samples show blue hearts";

    click(565 + 34, 440 + 15);  // Done
    std::vector<unsigned long> after;
    ASSERT_TRUE(WaitFor([&] {
        return SettledFrame(w, at, &after) && IsBackground(after[(size_t)(at.height / 2) * at.width + 2]);
    }, 120.0)) << "Done did not go back to the game";
    // The whole deck is made again after Done, which on a loaded machine can
    // hold a still frame for many seconds: the blue cards are waited for.
    EXPECT_TRUE(WaitFor([&] { return SettledFrame(w, at, &after) && CountInk(after, false) > 50; }, 120.0))
        << "the hearts and diamonds are not drawn blue";
    // What red is left is not the cards' (they held most of it); a loaded
    // machine may still be drawing something red of its own.
    EXPECT_LT(CountInk(after, true), CountInk(table, true) / 3) << "red cards are still drawn red";

    ASSERT_TRUE(vtest::SendWindowClose(dpy, w));
    EXPECT_EQ(0, WaitForExit(60.0));
    EXPECT_NE(std::string::npos, vtest::ReadFile(decks + "/Mine/Settings.dat").find("MCG_HEARTS_COL: 0.000 0.000 1.000"));
}

// The player "Player" with a saved Klondike whose last card lies face down
// on the deck and every other card on the foundations; the player's
// autoplay carries it home once it is turned. A click above the game-over
// strip acts by the after-game choice (0 the main menu, 2 its scores).
void SaveKlondikeOneCardFromItsEnd(int after_game = 0) {
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof(cwd)) != nullptr);
    ASSERT_EQ(0, chdir(vtest::ResourcesDir().c_str()));
    // That run's window and device are not this process's start-up settings.
    const ResolutionSettings settings = resolution;
    {
        Game game(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        ASSERT_TRUE(vtest::StartAsTheProgram(&game, false));
        ASSERT_TRUE(vtest::ArriveAsNewPlayer(&game, "Player", "France"));
        game.GetUser()->AlwaysLoadCurrentUser();
        SeenEveryTutorial(game.GetUser());
        game.GetUser()->info.card_sounds = 0;
        game.GetUser()->info.after_game = (EngUInt8)after_game;
        game.GetUser()->info.scores_table = 0;  // the local table: no download
        ASSERT_TRUE(vtest::NewGameFromMainMenu(&game));
        game.GetAnim()->RunToEnd();
        game.GetUser()->GetGameOptionsForCurrentGame()->autoplay = 3;
        Gen& g = game.GetGen()->gen_current;
        for (int f = 0; f < 4; f++) {
            g.foundations[f].SetNumCards(0);
            for (int r = 1; r <= (f == 3 ? 12 : 13); r++) g.foundations[f].AddCard(1, (CardsSuit)f, (CardsRank)r, 0, 0);
            g.foundations[f].UpdateVars(1);
        }
        for (int t = 0; t < g.vars.num_tableaus; t++) {
            g.tableaus[t].SetNumCards(0);
            g.tableaus[t].UpdateVars(1);
        }
        g.waste.SetNumCards(0);
        g.waste.UpdateVars(1);
        g.deck.SetNumCards(0);
        g.deck.AddCard(0, (CardsSuit)3, CARDS_RANK_KING, 0, 0);
        g.deck.UpdateVars(1);
        g.vars.moves_made = 20;
        // A minute of play: twenty moves in no time would be refused a score.
        // The running clock goes on from it, and leaving reads it.
        game.GetUser()->GetGameOptionsForCurrentGame()->play_time = 600;
        game.GetGameTime()->GameBeingContinued();
        game.GetGen()->CalcPickupableCards();
        ASSERT_TRUE(vtest::BackToMainMenu(&game));
        ASSERT_TRUE(game.GetUser()->Save());
    }
    resolution = settings;
    ASSERT_EQ(0, chdir(cwd));
}

// The show's backdrop where the board's plain background was.
bool IsShowBackdrop(unsigned long p) {
    const int r = (int)(p >> 16) & 255, g = (int)(p >> 8) & 255, b = (int)p & 255;
    return !IsBackground(p) && r + g + b > 90;
}

void VellamyRunTest::WinSavedKlondike(int after_game, Window* w, XWindowAttributes* at) {
    ASSERT_NO_FATAL_FAILURE(SaveKlondikeOneCardFromItsEnd(after_game));
    ResolutionSettings saved = resolution;
    snprintf(resolution.last_player, sizeof(resolution.last_player), "%s", "Player");
    WriteWindowedSettings(0, 6.02f, 0, 0);  // top-left, clear of other tests' windows
    resolution = saved;
    Spawn();
    ASSERT_TRUE(WaitForWindow(w, at));
    ASSERT_TRUE(ToTheTable(*w, *at, kContinue));
    std::vector<unsigned long> frame;
    ASSERT_TRUE(SettledFrame(*w, *at, &frame));
    // The deck's one card turns over and goes home: the game is won.
    ASSERT_TRUE(ClickDeck(*w, *at, frame));
    ASSERT_TRUE(WaitFor([&] { return IsShowBackdrop(Pixel(dpy, *w, 2, at->height / 2)); }, 60.0))
        << "no show after the win";
}

TEST_F(VellamyRunTest, AGameWonThroughTheRealWindowRunsAShowUntilAClickLeavesIt) {
    Window w = 0;
    XWindowAttributes at;
    ASSERT_NO_FATAL_FAILURE(WinSavedKlondike(0, &w, &at));
    // The show moves on by itself.
    const std::vector<unsigned long> a = Frame(dpy, w, at.width, at.height);
    EXPECT_TRUE(WaitFor([&] { return Changed(a, Frame(dpy, w, at.width, at.height)) > 1000; }, 10.0));
    // A click above the game-over strip acts by the player's after-game
    // choice, at first the main menu: the show ends with the game.
    ClickAt(dpy, w, at.width / 2, at.height / 2);
    std::vector<unsigned long> after;
    EXPECT_TRUE(WaitFor([&] { return SettledFrame(w, at, &after) && !IsShowBackdrop(after[(size_t)(at.height / 2) * at.width + 2]); }, 30.0))
        << "the show did not end";
    ASSERT_TRUE(vtest::SendWindowClose(dpy, w));
    EXPECT_EQ(0, WaitForExit(60.0));
}

// Red and blue of the French flag, and the yellow of the table's even rows.
bool IsFlagRed(unsigned long p) { return ((p >> 16) & 255) > 150 && ((p >> 8) & 255) < 90 && (p & 255) < 110; }
bool IsFlagBlue(unsigned long p) { return (p & 255) > 90 && ((p >> 16) & 255) < 60 && ((p >> 8) & 255) < 110; }
// The even rows' yellow letters are thin: on the chosen row's blue their
// strokes come out a warm tan (about 178, 144, 136), well apart from the blue.
bool IsEvenRowText(unsigned long p) {
    const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    return r > 150 && g > 110 && r > b + 30;
}

TEST_F(VellamyRunTest, AWonGameIsFiledAndShownWithTheFlagInTheScoresPanel) {
    Window w = 0;
    XWindowAttributes at;
    ASSERT_NO_FATAL_FAILURE(WinSavedKlondike(2, &w, &at));
    // The after-game choice opens the main menu on its scores.
    ClickAt(dpy, w, at.width / 2, at.height / 2);
    const realwin::VirtualPlace v(at.width, at.height);
    const int sx0 = v.X(370), sx1 = v.X(425);  // the country column
    const int nx0 = v.X(265), nx1 = v.X(370);  // the name column
    const int y0 = v.Y(145), y1 = v.Y(200);    // the first rows
    auto count = [&](const std::vector<unsigned long>& f, int xa, int xb, bool (*is)(unsigned long)) {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = xa; x < xb; x++) n += is(f[(size_t)y * at.width + x]);
        return n;
    };
    std::vector<unsigned long> shown;
    EXPECT_TRUE(WaitFor([&] {
        shown = Frame(dpy, w, at.width, at.height);
        return !shown.empty() && count(shown, sx0, sx1, IsFlagRed) > 10 && count(shown, sx0, sx1, IsFlagBlue) > 10;
    }, 60.0)) << "no French flag in the scores table";
    EXPECT_GT(count(shown, nx0, nx1, IsEvenRowText), 10) << "no row text";
    ASSERT_TRUE(vtest::SendWindowClose(dpy, w));
    EXPECT_EQ(0, WaitForExit(60.0));
}

}  // namespace

namespace {

// The grid cells of the largest cluster of set cells, where cells up to
// `reach` cells apart belong to one cluster.
std::vector<std::pair<int, int>> LargestCluster(const std::vector<char>& set, int w, int h, int reach) {
    std::vector<char> seen(set.size(), 0);
    std::vector<std::pair<int, int>> best;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            if (!set[(size_t)y * w + x] || seen[(size_t)y * w + x]) continue;
            std::vector<std::pair<int, int>> cluster{{x, y}}, todo{{x, y}};
            seen[(size_t)y * w + x] = 1;
            while (!todo.empty()) {
                const std::pair<int, int> c = todo.back();
                todo.pop_back();
                for (int ny = std::max(0, c.second - reach); ny <= std::min(h - 1, c.second + reach); ny++)
                    for (int nx = std::max(0, c.first - reach); nx <= std::min(w - 1, c.first + reach); nx++) {
                        const size_t i = (size_t)ny * w + nx;
                        if (!set[i] || seen[i]) continue;
                        seen[i] = 1;
                        cluster.emplace_back(nx, ny);
                        todo.emplace_back(nx, ny);
                    }
            }
            if (cluster.size() > best.size()) best.swap(cluster);
        }
    return best;
}

// A pixel of the window at a point of the toolkit's 640 x 480 space.
unsigned long VirtualPixel(Display* dpy, Window w, const XWindowAttributes& at, float x, float y) {
    const realwin::VirtualPlace v(at.width, at.height);
    return Pixel(dpy, w, v.X(x), v.Y(y));
}

int Red(unsigned long p) { return (int)(p >> 16) & 255; }
int Green(unsigned long p) { return (int)(p >> 8) & 255; }
int Blue(unsigned long p) { return (int)p & 255; }

// Keeps a picture of the window as a PNG.
void KeepFrame(const std::vector<unsigned long>& f, const XWindowAttributes& at, const std::string& file) {
    std::vector<unsigned char> rgb;
    for (unsigned long p : f) rgb.insert(rgb.end(), {(unsigned char)Red(p), (unsigned char)Green(p), (unsigned char)Blue(p)});
    vtest::WritePng(file, at.width, at.height, 3, rgb);
}

// Keeps the window's picture as a PNG beside the tests.
void KeepScreenshot(Display* dpy, Window w, const XWindowAttributes& at, const std::string& file) {
    KeepFrame(Frame(dpy, w, at.width, at.height), at, file);
}

// A player saved with a country the table does not know is asked for it
// again; the country chosen is on disk as the country screen closes: the
// program killed then (no exit, no save of its own) is started again with it.
TEST_F(VellamyRunTest, ACountryChosenAgainOutlivesAKillRealWindow) {
    SavePlayer("Player", "(Unknown Country)", 1);
    WriteWindowedSettings(0, 6.02f, 0, 0);  // top-left, clear of other tests' windows
    // A British region: the country screen opens on England.
    const std::vector<std::string> region = {"LC_ALL=en_GB.UTF-8"};
    Spawn(region);
    Window w = 0;
    XWindowAttributes at;
    ASSERT_TRUE(WaitForWindow(&w, &at));
    const realwin::VirtualPlace v(at.width, at.height);
    // The country screen's green Continue button (left of its text), where
    // the main menu has none.
    auto country_screen = [&] {
        const unsigned long p = VirtualPixel(dpy, w, at, 250 + 20, 425 + 8);
        return Green(p) > 55 && Green(p) > Red(p) + 25 && Green(p) > Blue(p) + 20;
    };
    // Return answers the question over the main menu.
    const bool opened = WaitFor([&] {
        realwin::PressKey(dpy, w, XK_Return);
        return WaitFor(country_screen, 10.0);
    }, 120.0);
    if (!opened) KeepScreenshot(dpy, w, at, "country-not-opened.png");
    ASSERT_TRUE(opened) << "the country screen did not open";
    const bool back = WaitFor([&] {
        ClickAt(dpy, w, v.X(250 + 70), v.Y(425 + 17));
        return WaitFor([&] { return MenuShown(w, at); }, 10.0);
    }, 60.0);
    if (!back) KeepScreenshot(dpy, w, at, "country-not-back.png");
    ASSERT_TRUE(back) << "Continue did not go back to the main menu";
    KeepScreenshot(dpy, w, at, "country-chosen.png");
    kill(pid, SIGKILL);
    EXPECT_EQ(-2000 - SIGKILL, WaitForExit(30.0));
    UserInfo disk;
    ASSERT_TRUE(ProfileOnDisk("Player", &disk));
    EXPECT_STREQ("England", disk.country);
}

// Choices made with the pointer on three pages of the Options screen are on
// disk once Escape closes the screen: the program killed then is started
// again with each of them.
TEST_F(VellamyRunTest, OptionsChosenOnThreePagesOutliveAKillRealWindow) {
    Window w = Start();
    ASSERT_NE(0u, w);
    XWindowAttributes at;
    ASSERT_TRUE(XGetWindowAttributes(dpy, w, &at));
    const realwin::VirtualPlace v(at.width, at.height);
    // A page's tab and a chosen entry are drawn on the selection's blue (their
    // names in white: the points below are clear of them).
    auto blue = [&](float x, float y) {
        const unsigned long p = VirtualPixel(dpy, w, at, x, y);
        return Blue(p) > 180 && Red(p) < 60 && Green(p) < 60;
    };
    // Clicks at (x, y) until the entry at (to_x, to_y) shows chosen.
    auto choose = [&](float x, float y, float to_x, float to_y) {
        return WaitFor([&] {
            ClickAt(dpy, w, v.X(x), v.Y(y));
            return WaitFor([&] { return blue(to_x, to_y); }, 10.0);
        }, 60.0);
    };
    ASSERT_TRUE(WaitFor([&] { return MenuShown(w, at); }, 120.0)) << "no main menu";
    // The menu's Options button: the screen opens on the General page.
    const bool opened = choose(5 + 30, 447 + 13, 78.75f, 77.5f);
    if (!opened) KeepScreenshot(dpy, w, at, "options-not-opened.png");
    ASSERT_TRUE(opened) << "the Options screen did not open";
    struct Choice {
        const char* what;
        float page_x, page_y, x, y;
    };
    const Choice kChoices[] = {
        {"undo level Standard", 78.75f, 77.5f, 379.4f, 158.1f},
        {"card alignment Untidy", 148.0f, 77.5f, 394.0f, 138.75f},
        {"Default Board 6", 390.0f, 77.5f, 163.75f, 252.5f},
    };
    for (const Choice& c : kChoices) {
        const bool page = choose(c.page_x, c.page_y, c.page_x, c.page_y);
        const bool chosen = page && choose(c.x, c.y, c.x, c.y);
        if (!chosen) KeepScreenshot(dpy, w, at, "options-not-chosen.png");
        ASSERT_TRUE(chosen) << c.what;
    }
    ASSERT_TRUE(WaitFor([&] {
        realwin::PressKey(dpy, w, XK_Escape);
        return WaitFor([&] { return MenuShown(w, at); }, 10.0);
    }, 60.0)) << "Escape did not close the Options screen";
    kill(pid, SIGKILL);
    EXPECT_EQ(-2000 - SIGKILL, WaitForExit(30.0));
    UserInfo disk;
    ASSERT_TRUE(ProfileOnDisk("Player", &disk));
    EXPECT_EQ(1, disk.undo_level);
    EXPECT_EQ(2, disk.card_alignment);
    EXPECT_EQ(5, disk.sets.board);
    EXPECT_EQ(3, disk.options_page);
}

TEST_F(VellamyRunTest, OpensOnThePlayersScreen) {
    SavePlayer("Ann", "Germany", 0);
    Window w = Start(false);
    ASSERT_NE(0u, w);
    XWindowAttributes at;
    ASSERT_TRUE(XGetWindowAttributes(dpy, w, &at));
    // The last player's Continue carries the flag of Germany inside its
    // right end: black, red and gold from the top; the middle is red.
    const float flag_x = 90 + 460 - 5 - 12.5f, flag_y = 375 + 2.5f + 35 / 2.0f;
    EXPECT_TRUE(WaitFor([&] {
        const unsigned long p = VirtualPixel(dpy, w, at, flag_x, flag_y);
        return Red(p) > 150 && Green(p) < 80 && Blue(p) < 80;
    }, 60.0)) << std::hex << VirtualPixel(dpy, w, at, flag_x, flag_y);
    const unsigned long gold = VirtualPixel(dpy, w, at, flag_x, flag_y + 6);
    EXPECT_TRUE(Red(gold) > 180 && Green(gold) > 140 && Blue(gold) < 90) << std::hex << gold;
    // The buttons wear the skin's green push button.
    const unsigned long button = VirtualPixel(dpy, w, at, 31 + 20, 429 + 8);
    EXPECT_GT(Green(button), Red(button) + 30) << std::hex << button;
    // The title picture is drawn at the top: many light pixels there.
    std::vector<unsigned long> frame = Frame(dpy, w, at.width, at.height);
    const realwin::VirtualPlace v(at.width, at.height);
    int light = 0;
    for (int y = v.Y(10); y < v.Y(100); y++)
        for (int x = v.X(170); x < v.X(470); x++) {
            const unsigned long p = frame[(size_t)y * at.width + x];
            light += Red(p) + Green(p) + Blue(p) > 300;
        }
    EXPECT_GT(light, 500);
    // The texts of the buttons: light pixels on the green of "Exit Game".
    int text = 0;
    for (int y = v.Y(432); y < v.Y(466); y++)
        for (int x = v.X(440); x < v.X(600); x++) {
            const unsigned long p = frame[(size_t)y * at.width + x];
            text += Red(p) > 180 && Green(p) > 180 && Blue(p) > 180;
        }
    EXPECT_GT(text, 30);
    KeepScreenshot(dpy, w, at, "players-screen.png");
    ASSERT_TRUE(vtest::SendWindowClose(dpy, w));
    EXPECT_EQ(0, WaitForExit(60.0));
    // Nothing went into the maker's shared folder: the start made none.
    EXPECT_FALSE(std::filesystem::exists(PrefFolderGetBrackwenCommonFolder(0)));
}

// Start-up settings asking for a full-screen mode no display makes (60000 x
// 60000, no dialog): the program opens full screen in the largest mode the
// display offers, logs why, tells the player once the main menu is up, and
// ends with exit code 0 when closed.
TEST_F(VellamyRunTest, AFullScreenModeTheDisplayCannotMakeFallsBackToItsLargestMode) {
    SaveAlwaysLoadPlayer();
    ResolutionSettings r = resolution;
    r.windowed = 0;
    r.fs_width = r.fs_height = 60000;
    r.show_dialog = 0;
    ASSERT_TRUE(vtest::WriteFile(SettingsFile("Resolution.dat"), SettingsImage(r, 6.02f)));
    Spawn();
    Window w = 0;
    XWindowAttributes at;
    ASSERT_TRUE(WaitForWindow(&w, &at)) << "exit " << WaitForExit(0.1);
    XWindowAttributes root;
    ASSERT_TRUE(XGetWindowAttributes(dpy, DefaultRootWindow(dpy), &root));
    EXPECT_TRUE(WaitFor([&] { return XGetWindowAttributes(dpy, w, &at) && at.width == root.width; }, 30.0));
    EXPECT_EQ(root.height, at.height);
    EXPECT_TRUE(WaitFor([&] {
        return vtest::ReadFile(SettingsFile("LogFile.txt")).find("no 60000 x 60000 full-screen mode") !=
               std::string::npos;
    }, 30.0));
    // The main menu shows the game's popup with the note.
    EXPECT_TRUE(WaitFor([&] {
        return vtest::ReadFile(SettingsFile("LogFile.txt")).find("Told the player: The display cannot show 60000") !=
               std::string::npos;
    }, 60.0));
    ASSERT_TRUE(vtest::SendWindowClose(dpy, w));
    EXPECT_EQ(0, WaitForExit(60.0));
}

// Runs a program with the arguments (no shell) and returns its exit status,
// -1 when it could not be started; what it wrote goes to *output.
int RunTool(const std::vector<std::string>& args, std::string* output) {
    vtest::TempDir dir;
    const std::string log = dir.File("output");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int rc = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    *output = vtest::ReadFile(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A PNG file's width and height from its header; 0 x 0 when it is none.
std::pair<int, int> PngSize(const std::string& path) {
    const std::string d = vtest::ReadFile(path);
    if (d.size() < 24 || d.compare(1, 3, "PNG") != 0) return {0, 0};
    auto u32 = [&](size_t at) { return (int)((unsigned char)d[at] << 24 | (unsigned char)d[at + 1] << 16 |
                                             (unsigned char)d[at + 2] << 8 | (unsigned char)d[at + 3]); };
    return {u32(16), u32(20)};
}

// Installed into a prefix of its own, as a player installs it: the program
// in bin finds its resources under share/vellamy (none lie beside it) and
// opens on the players' screen; the desktop entry, the icons at the theme's
// sizes and the metadata are where the desktop looks, and the entry and the
// metadata pass their validators.
TEST_F(VellamyRunTest, TheInstalledProgramOpensOnThePlayersScreen) {
    vtest::TempDir prefix;
    std::string out;
    ASSERT_EQ(0, RunTool({VELLAMY_CMAKE, "--install", VELLAMY_BUILD_DIR, "--prefix", prefix.Path(), "--component",
                          "game"}, &out)) << out;
    const std::string share = prefix.Path() + "/share";
    EXPECT_FALSE(std::filesystem::exists(prefix.File("bin/Resources")));
    EXPECT_TRUE(std::filesystem::is_regular_file(share + "/vellamy/Resources/Settings.txt"));
    const std::string entry = share + "/applications/com.brackwen.Vellamy.desktop";
    EXPECT_EQ(0, RunTool({"desktop-file-validate", entry}, &out)) << out;
    EXPECT_NE(std::string::npos, vtest::ReadFile(entry).find("\nExec=vellamy\n"));
    EXPECT_NE(std::string::npos, vtest::ReadFile(entry).find("\nStartupWMClass=vellamy\n"));
    const std::string metadata = share + "/metainfo/com.brackwen.Vellamy.metainfo.xml";
    EXPECT_EQ(0, RunTool({"appstreamcli", "validate", "--no-net", metadata}, &out)) << out;
    // One version: the program's, in the metadata and the manual page.
    char version[16];
    snprintf(version, sizeof(version), "%.2f", PROGRAM_GAME_VERSION);
    EXPECT_NE(std::string::npos, vtest::ReadFile(metadata).find("<release version=\"" + std::string(version) + "\""));
    const std::string manual = vtest::ReadFile(share + "/man/man6/vellamy.6");
    EXPECT_NE(std::string::npos, manual.find("\"Vellamy " + std::string(version) + "\""));
    EXPECT_NE(std::string::npos, manual.find("share/vellamy/Resources"));
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string edge = std::to_string(size);
        EXPECT_EQ(std::make_pair(size, size),
                  PngSize(share + "/icons/hicolor/" + edge + "x" + edge + "/apps/com.brackwen.Vellamy.png")) << size;
    }

    SavePlayer("Ann", "Germany", 0);
    WriteWindowedSettings(0, 6.02f, 0, 0);
    const std::string program = prefix.File("bin/vellamy");
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    std::vector<std::string> env = ProgramEnvironment();
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(&v[0]);
    envp.push_back(nullptr);
    ASSERT_EQ(0, posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()));
    Window w = 0;
    XWindowAttributes at;
    ASSERT_TRUE(WaitForWindow(&w, &at));
    // The window's class is the one the desktop entry names.
    XClassHint hint = {nullptr, nullptr};
    ASSERT_NE(0, XGetClassHint(dpy, w, &hint));
    EXPECT_STREQ("vellamy", hint.res_class);
    XFree(hint.res_name);
    XFree(hint.res_class);
    // The last player's Continue carries the flag of Germany: red in its middle.
    const float flag_x = 90 + 460 - 5 - 12.5f, flag_y = 375 + 2.5f + 35 / 2.0f;
    EXPECT_TRUE(WaitFor([&] {
        const unsigned long p = VirtualPixel(dpy, w, at, flag_x, flag_y);
        return Red(p) > 150 && Green(p) < 80 && Blue(p) < 80;
    }, 60.0)) << std::hex << VirtualPixel(dpy, w, at, flag_x, flag_y);
    ASSERT_TRUE(vtest::SendWindowClose(dpy, w));
    EXPECT_EQ(0, WaitForExit(60.0));
}

// The files in the settings folder, by path below it.
std::vector<std::string> SettingsFolderFiles() {
    std::vector<std::string> out;
    const std::filesystem::path folder = PrefFolderGetMainFolder();
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), folder).string());
    std::sort(out.begin(), out.end());
    return out;
}

// A SIGTERM while the start-up dialog waits for the player ends the program
// as one on the players' screen does: exit status 0 and the same files, and
// the dialog is asked for again at the next start.
TEST_F(VellamyRunTest, SigtermEndsTheProgramFromTheStartUpDialogAsFromThePlayersScreen) {
    auto clear_folder = [] {
        for (const auto& e : std::filesystem::directory_iterator(PrefFolderGetMainFolder()))
            std::filesystem::remove_all(e.path());
    };
    // The dialog: the program's window of the dialog's size, mapped.
    clear_folder();
    WriteWindowedSettings(1, 6.02f, 0, 0);
    Spawn();
    ASSERT_TRUE(WaitFor([&] {
        Window w = vtest::FindNamedWindow(dpy, DefaultRootWindow(dpy), "Vellamy", pid);
        XWindowAttributes at;
        if (!w || !XGetWindowAttributes(dpy, w, &at)) return false;
        return at.width == 460 && at.height == 490 && at.map_state == IsViewable;
    }, 60.0)) << "no start-up dialog";
    ASSERT_EQ(0, kill(pid, SIGTERM));
    // Still running (-1000): the tear-down ends it.
    const int from_dialog = WaitForExit(60.0);
    ASSERT_EQ(0, from_dialog);
    const std::vector<std::string> dialog_files = SettingsFolderFiles();
    EXPECT_EQ(1, vtest::ReadFile(SettingsFile("Resolution.dat"))[8]);

    clear_folder();
    WriteWindowedSettings(0, 6.02f, 0, 0);
    Spawn();
    Window w = 0;
    XWindowAttributes at;
    ASSERT_TRUE(WaitForWindow(&w, &at));
    ASSERT_TRUE(WaitFor([&] { return Pixel(dpy, w, at.width - 3, at.height - 3) != 0; }, 30.0)) << "never drawn";
    ASSERT_EQ(0, kill(pid, SIGTERM));
    EXPECT_EQ(from_dialog, WaitForExit(60.0));
    EXPECT_EQ(dialog_files, SettingsFolderFiles());
}

}  // namespace

// The panel of the tutorial's boxes: dark navy over the table.
bool IsTutorialPanel(unsigned long p) {
    const int r = (int)(p >> 16) & 255, g = (int)(p >> 8) & 255, b = (int)p & 255;
    return r < 60 && g < 80 && b > r + 15 && b > g + 8 && b < 130;
}

// A new player's first Klondike game offers the tutorial in a box; OK starts
// assisted play, whose arrow shows a move, and the move it shows is made by
// dragging along the arrow.
TEST_F(VellamyRunTest, TheFirstGameOffersTheTutorialAndItsAdvisedMoveIsMadeRealWindow) {
    Window w = Start(true, false);
    ASSERT_NE(0u, w);
    XWindowAttributes at;
    ASSERT_TRUE(XGetWindowAttributes(dpy, w, &at));
    ASSERT_TRUE(ToTheTable(w, at, kNew));
    const realwin::VirtualPlace v(at.width, at.height);
    auto px = [&](const std::vector<unsigned long>& f, int x, int y) { return f[(size_t)y * at.width + x]; };
    // The box in the middle once the deal has settled: mostly panel, with
    // the text on it.
    auto panel_in_middle = [&](const std::vector<unsigned long>& f) {
        int n = 0;
        for (int y = at.height * 5 / 12; y < at.height * 7 / 12; y++)
            for (int x = at.width * 3 / 8; x < at.width * 5 / 8; x++) n += IsTutorialPanel(px(f, x, y));
        return n > at.width * at.height / 60;
    };
    ASSERT_TRUE(WaitFor([&] { return panel_in_middle(Frame(dpy, w, at.width, at.height)); }, 60.0)) << "no offer";
    std::vector<unsigned long> offer;
    ASSERT_TRUE(SettledFrame(w, at, &offer));
    ASSERT_TRUE(panel_in_middle(offer));
    // The OK button is the left of the two under the text: find the box's
    // bottom edge between the buttons, which stand 40 units above it.
    const int ok_x = v.X(320 - 65);
    int bottom = at.height - 1;
    while (bottom > at.height / 2 && !IsTutorialPanel(px(offer, at.width / 2, bottom))) bottom--;
    const int ok_y = bottom - (int)(22 * v.scale);
    ClickAt(dpy, w, ok_x, ok_y);
    // The box goes; half a second after, assisted play draws its advice.
    std::vector<unsigned long> advised;
    // The table as it is between the box and the arrows, which come half a
    // second later.
    std::vector<unsigned long> plain;
    ASSERT_TRUE(WaitFor([&] { return !panel_in_middle(plain = Frame(dpy, w, at.width, at.height)); }, 20.0));
    // The advice line's panel along the bottom, (100, 450) 440 x 30.
    auto advice_line = [&](const std::vector<unsigned long>& f) {
        int n = 0;
        for (int y = v.Y(452); y < v.Y(478); y++)
            for (int x = v.X(105); x < v.X(535); x++) n += IsTutorialPanel(px(f, x, y));
        return n > (int)(4000 * v.scale * v.scale);
    };
    ASSERT_TRUE(WaitFor([&] { return advice_line(Frame(dpy, w, at.width, at.height)); }, 20.0)) << "no advice line";
    ASSERT_TRUE(SettledFrame(w, at, &advised));

    // The first arrow is blue: the pixels it made bluer rather than redder
    // or greener (the other arrows are yellow, green and red, and where one
    // crosses a red or black pip it can turn a few pixels bluish too). The
    // largest cluster of such pixels is the blue arrow, its two farthest
    // points its ends: the moving card and its target.
    const int step = 2, gw = at.width / step, gh = v.Y(440) / step;
    std::vector<char> bluish((size_t)gw * gh, 0);
    for (int gy = 0; gy < gh; gy++)
        for (int gx = 0; gx < gw; gx++) {
            const unsigned long p = px(plain, gx * step, gy * step), q = px(advised, gx * step, gy * step);
            const int dr = (int)((q >> 16) & 255) - (int)((p >> 16) & 255);
            const int dg = (int)((q >> 8) & 255) - (int)((p >> 8) & 255), db = (int)(q & 255) - (int)(p & 255);
            bluish[(size_t)gy * gw + gx] = db - dr > 15 && db > dg + 10;
        }
    std::vector<std::pair<int, int>> blue = LargestCluster(bluish, gw, gh, 10);
    ASSERT_GT(blue.size(), 20u) << "no blue arrow";
    int ax = -1, ay = -1, bx = -1, by = -1;
    long best = -1;
    const size_t stride = blue.size() / 400 + 1;
    for (size_t i = 0; i < blue.size(); i += stride)
        for (size_t j = i + 1; j < blue.size(); j += stride) {
            const long dx = blue[i].first - blue[j].first, dy = blue[i].second - blue[j].second;
            if (dx * dx + dy * dy <= best) continue;
            best = dx * dx + dy * dy;
            ax = blue[i].first * step, ay = blue[i].second * step, bx = blue[j].first * step, by = blue[j].second * step;
        }
    // One way along the arrow moves the advised card; the other is refused
    // and the cards go back.
    auto table_changed = [&] {
        std::vector<unsigned long> now;
        return SettledFrame(w, at, &now) && Changed(advised, now) > 2000;
    };
    // The arrow's ends may stop short of the cards or reach past them: its
    // ends, then points a few pixels further in, each way.
    bool moved = false;
    const double len = std::sqrt((double)best) * step;
    for (int inset = 0; inset <= 12 && !moved; inset += 12) {
        const int ix = (int)((bx - ax) * inset / len), iy = (int)((by - ay) * inset / len);
        DragAt(dpy, w, ax + ix, ay + iy, bx - ix, by - iy);
        moved = table_changed();
        if (!moved) {
            DragAt(dpy, w, bx - ix, by - iy, ax + ix, ay + iy);
            moved = table_changed();
        }
    }
    // A crossing arrow can stretch the cluster past either card the blue
    // arrow joins: from each end to points part of the way along, and from
    // those points to each end.
    for (const double t : {0.2, 0.35, 0.5}) {
        const int px1 = ax + (int)((bx - ax) * t), py1 = ay + (int)((by - ay) * t);
        const int px2 = bx + (int)((ax - bx) * t), py2 = by + (int)((ay - by) * t);
        const int drags[4][4] = {{ax, ay, px2, py2}, {bx, by, px1, py1}, {px1, py1, bx, by}, {px2, py2, ax, ay}};
        for (const auto& d : drags) {
            if (moved) break;
            DragAt(dpy, w, d[0], d[1], d[2], d[3]);
            moved = table_changed();
        }
    }
    if (!moved) {
        // A click on the deck is advised when no card can move.
        ClickAt(dpy, w, bx, by);
        moved = table_changed();
        if (!moved) ClickAt(dpy, w, ax, ay), moved = table_changed();
    }
    EXPECT_TRUE(moved) << "arrow " << ax << "," << ay << " - " << bx << "," << by;
    if (!moved) {
        // The table before and with the advice, and as it ended, to look at.
        const std::string dir = std::string(VELLAMY_SCREENSHOTS_DIR);
        mkdir(dir.c_str(), 0755);
        auto keep = [&](const std::vector<unsigned long>& f, const char* name) {
            std::vector<unsigned char> rgb;
            for (unsigned long p : f) rgb.insert(rgb.end(), {(unsigned char)(p >> 16), (unsigned char)(p >> 8), (unsigned char)p});
            if (f.size() == (size_t)at.width * at.height) vtest::WritePng(dir + "/" + name, at.width, at.height, 3, rgb);
        };
        keep(plain, "tutorial-plain.png");
        keep(advised, "tutorial-advised.png");
        keep(Frame(dpy, w, at.width, at.height), "tutorial-end.png");
    }

    ASSERT_TRUE(vtest::SendWindowClose(dpy, w));
    EXPECT_EQ(0, WaitForExit(60.0));
}

namespace {

// Types lower-case letters and digits, then Return, the window holding the
// keyboard focus.
void TypeAndReturn(Display* dpy, Window w, const char* text) {
    std::vector<KeySym> keys;
    for (const char* c = text; *c; c++) {
        const char s[2] = {*c, 0};
        keys.push_back(XStringToKeysym(s));
    }
    keys.push_back(XK_Return);
    realwin::TypeKeys(dpy, w, keys);
}

// The pixels of a rectangle of the 640 x 480 screen, placed in the window.
std::vector<unsigned long> ScreenArea(Display* dpy, Window w, const XWindowAttributes& at, float x, float y, float rw,
                                  float rh) {
    const std::vector<unsigned long> f = Frame(dpy, w, at.width, at.height);
    std::vector<unsigned long> out;
    if (f.empty()) return out;
    const realwin::VirtualPlace v(at.width, at.height);
    const int x0 = v.X(x), x1 = v.X(x + rw);
    const int y0 = v.Y(y), y1 = v.Y(y + rh);
    for (int py = y0; py < y1 && py < at.height; py++)
        for (int px = x0; px < x1 && px < at.width; px++) out.push_back(f[(size_t)py * at.width + px]);
    return out;
}

}  // namespace

// Options reached from the main menu with real input: the undo level
// chosen on the General page is there again when Options is reopened; the
// Card Decks page is chosen with the page choice, "Create New Deck" asks for a name, the
// name typed makes the deck and opens the deck editor, whose Done comes
// back to the Options screen on the same page. The deck is on disk and the
// player's profile keeps the page for the next visit.
TEST_F(VellamyRunTest, OptionsKeepTheirChoicesAndTheCardDecksPageMakesANewDeckRealWindow) {
    Window w = Start();
    ASSERT_NE(0u, w);
    XWindowAttributes at;
    ASSERT_TRUE(XGetWindowAttributes(dpy, w, &at));
    const realwin::VirtualPlace v(at.width, at.height);
    auto click = [&](float x, float y) { ClickAt(dpy, w, v.X(x), v.Y(y)); };
    // The page choice's two rows: the main menu shows something else there.
    auto choice_row = [&] { return ScreenArea(dpy, w, at, 19, 66, 609, 46); };
    auto page = [&] { return ScreenArea(dpy, w, at, 101, 110, 438, 300); };

    // The main menu's Options button, pressed again until the frame shows.
    auto open_options = [&] {
        std::vector<unsigned long> menu_row = choice_row();
        for (int attempt = 0; attempt < 8; attempt++) {
            click(5 + 32, 447 + 13);
            if (WaitFor([&] { return Changed(menu_row, choice_row()) > (int)menu_row.size() / 3; }, 10.0))
                return true;
            menu_row = choice_row();
        }
        return false;
    };
    auto menu_shown = [&] { return MenuShown(w, at); };
    ASSERT_TRUE(WaitFor(menu_shown, 120.0)) << "the main menu did not show";
    ASSERT_TRUE(open_options()) << "Options did not open";

    // A new player's General page: the undo level's first box ("Undo" lies
    // 37 lower than on its own screen, 10 below the page choice), then Back
    // (below the frame holding the page), then Options again.
    auto undo_row = [&] { return ScreenArea(dpy, w, at, 270, 115 + 37, 230, 20); };
    std::vector<unsigned long> undo_before;
    ASSERT_TRUE(Steady(undo_row, &undo_before));
    ASSERT_TRUE(WaitFor([&] {
        click(270 + 230 / 6.0f, 115 + 37 + 10);
        return WaitFor([&] { return Changed(undo_before, undo_row()) > 50; }, 10.0);
    }, 60.0)) << "the undo level did not change";
    // Compared with the pointer away from the row: the choice, not a hover.
    ASSERT_TRUE(WaitFor([&] {
        click(275 + 45, 440 + 15);
        return WaitFor(menu_shown, 10.0);
    }, 60.0)) << "Back did not go back to the main menu";
    ASSERT_TRUE(open_options()) << "Options did not open again";
    std::vector<unsigned long> undo_after;
    ASSERT_TRUE(Steady(undo_row, &undo_after));
    EXPECT_GT(Changed(undo_before, undo_after), 50) << "the undo level was not kept";

    // The middle of the first row's five boxes: Card Decks.
    std::vector<unsigned long> general;
    ASSERT_TRUE(Steady(page, &general));
    ASSERT_TRUE(WaitFor([&] {
        click(19 + 2.5f * 609 / 5, 66 + 11);
        return WaitFor([&] { return Changed(general, page()) > (int)general.size() / 10; }, 10.0);
    }, 60.0)) << "the Card Decks page did not show";
    std::vector<unsigned long> decks_row;
    ASSERT_TRUE(Steady(choice_row, &decks_row));

    // "Create New Deck" stands 38 lower than on its own screen.
    std::vector<unsigned long> before_new = Frame(dpy, w, at.width, at.height);
    ASSERT_TRUE(WaitFor([&] {
        click(287 + 64, 128 + 38 + 11);
        return WaitFor([&] { return Changed(before_new, Frame(dpy, w, at.width, at.height)) > 2000; }, 10.0);
    }, 60.0)) << "no name was asked";
    const std::string decks = std::string(PrefFolderGetBrackwenCommonSubFolder("Card Decks", 1));
    const std::string settings = decks + "/mine/Settings.dat";
    ASSERT_TRUE(WaitFor([&] {
        TypeAndReturn(dpy, w, "mine");
        return WaitFor([&] { return std::filesystem::exists(settings); }, 15.0);
    }, 90.0)) << "the deck was not made";

    // The editor covers the frame; its Done goes back to the Options page.
    std::vector<unsigned long> editor;
    ASSERT_TRUE(WaitFor([&] { return Changed(decks_row, choice_row()) > (int)decks_row.size() / 3; }, 120.0))
        << "the deck editor did not open";
    ASSERT_TRUE(SettledFrame(w, at, &editor));
    ASSERT_TRUE(WaitFor([&] {
        click(565 + 34, 440 + 15);
        return WaitFor([&] { return Changed(decks_row, choice_row()) < (int)decks_row.size() / 20; }, 20.0);
    }, 120.0)) << "Done did not come back to the Card Decks page";

    ASSERT_TRUE(vtest::SendWindowClose(dpy, w));
    EXPECT_EQ(0, WaitForExit(60.0));
    ASSERT_EQ(0, chdir(vtest::ResourcesDir().c_str()));
    Game game(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
    ASSERT_TRUE(game.GetUser()->Load("Player", 0, nullptr, 0));
    EXPECT_EQ(2, game.GetUser()->info.options_page);
    EXPECT_EQ(0, game.GetUser()->info.undo_level);
}

// What goes on in the window as it is resized.
enum DuringResize { kTableStill, kDealing, kDragging, kAfterCameraMove };

// A card of the dealt Klondike held by the X pointer: pressed on the last
// column's face-up card and moved onto the felt below the columns, where a
// card shows only when held (the window is 4:3, so the 640 x 480 places
// hold). False when none shows there.
bool HoldACard(Display* dpy, Window w, const XWindowAttributes& at) {
    const realwin::VirtualPlace v(at.width, at.height);
    vtest::HoldInput();
    XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
    realwin::MoveTo(dpy, w, v.X(493), v.Y(190));
    realwin::Pause(0.1);
    realwin::Button(dpy, true);
    const int x = v.X(293), y = v.Y(330);
    return WaitFor([&] {
        realwin::MoveTo(dpy, w, x, y);
        return ((Pixel(dpy, w, x, y) >> 16) & 255) > 120;
    }, 20.0);
}

// The window resized again and again, larger and smaller and to shapes
// other than the table's, while the table is still (its play time's panel
// drawn alone every second), while a deal's cards fly, while a card is
// dragged and right after a camera move: the program lives through each,
// and the picture it settles on is what a whole frame shows: the window
// uncovered (which draws the next frame whole) shows the same.
TEST_F(VellamyRunTest, TheWindowResizedAgainAndAgainShowsWholeFramesRealWindow) {
    Window w = Start();
    ASSERT_NE(0u, w);
    XWindowAttributes at;
    ASSERT_TRUE(XGetWindowAttributes(dpy, w, &at));
    ASSERT_TRUE(ToTheTable(w, at, kNew));
    std::vector<unsigned long> shown;
    ASSERT_TRUE(SettledFrame(w, at, &shown)) << "the deal never settled";
    struct Resize {
        int width, height;
        DuringResize during;
    };
    // A drag starts in a 4:3 window.
    const Resize kResizes[] = {
        {1024, 768, kDragging}, {1100, 820, kTableStill}, {900, 700, kDealing}, {1200, 900, kAfterCameraMove},
        {1024, 768, kTableStill}, {800, 600, kDragging}, {1000, 700, kDealing}, {700, 560, kAfterCameraMove},
        {1180, 880, kTableStill}, {800, 600, kTableStill}};
    const KeySym cameras[] = {XK_2, XK_3, XK_1};
    int camera = 0;
    for (const Resize& r : kResizes) {
        SCOPED_TRACE(std::to_string(r.width) + " x " + std::to_string(r.height) + ", case " +
                     std::to_string((int)r.during));
        const bool held = r.during == kDragging;
        if (held) {
            ASSERT_TRUE(HoldACard(dpy, w, at)) << "no card was picked up";
        }
        if (r.during == kDealing) realwin::PressKey(dpy, w, XK_n, true);
        if (r.during == kAfterCameraMove) realwin::PressKey(dpy, w, cameras[camera++ % 3]);
        XResizeWindow(dpy, w, (unsigned)r.width, (unsigned)r.height);
        XSync(dpy, False);
        ASSERT_TRUE(XGetWindowAttributes(dpy, w, &at));
        ASSERT_EQ(r.width, at.width);
        if (held) {
            // The held card goes on moving over the new window, then is let go.
            for (int step = 0; step < 10; step++) {
                realwin::Pause(0.05);
                realwin::MoveTo(dpy, w, at.width / 3 + step * 8, at.height * 2 / 3 - step * 5);
            }
            realwin::Button(dpy, false);
        }
        ASSERT_EQ(0, waitpid(pid, nullptr, WNOHANG)) << "the program ended";
        // The window's device is made anew at each size: the table shows
        // again once its graphics are back.
        ASSERT_TRUE(WaitFor([&] { return IsBackground(Pixel(dpy, w, 2, at.height / 2)); }, 60.0));
        ASSERT_TRUE(SettledAtRest(w, at, &shown)) << "the picture never settled";
        ASSERT_EQ(0, waitpid(pid, nullptr, WNOHANG)) << "the program ended";
        XClearArea(dpy, w, 0, 0, 0, 0, True);
        XSync(dpy, False);
        std::vector<unsigned long> whole;
        ASSERT_TRUE(SettledFrame(w, at, &whole));
        // Above the panels' row, where the play time ticks.
        const int differ = realwin::ChangedIn(shown, whole, at.width, {0, 0, at.width, at.height * 9 / 10});
        EXPECT_EQ(0, differ);
        if (differ == 0) continue;
        mkdir(VELLAMY_SCREENSHOTS_DIR, 0755);
        const std::string name = std::string(VELLAMY_SCREENSHOTS_DIR) + "/resized-" + std::to_string(r.width) + "x" +
                                 std::to_string(r.height) + "-" + std::to_string((int)r.during);
        KeepFrame(shown, at, name + "-settled.png");
        KeepFrame(whole, at, name + "-whole.png");
    }
    ASSERT_TRUE(vtest::SendWindowClose(dpy, w));
    EXPECT_EQ(0, WaitForExit(60.0));
}
