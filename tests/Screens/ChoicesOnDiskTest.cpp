// What the player chooses on a screen is on disk when the screen closes, as
// the next start reads the player's files, whatever ends the program after
// that: the Options pages left from the menus and from play, and the main
// menu's favourites and autoplay level once the menu is left. The files are
// written as the screen closes, not at each change, and only when something
// changed. The clock and score of the game in play are not a choice: they go
// to disk with its table.
#include <functional>
#include <string>

#include "Engine/EngFile.h"
#include "Engine/MWin/MWinScrollbar.h"
#include "Game/GameMenu.h"
#include "ProgramStartFixture.h"
#include "Screens/OptionsCC.h"
#include "TestSupport.h"

namespace {

// The player's three files as read back, or the player's records in memory.
struct Records {
    UserInfo info = {};
    UserGameOptions options;
    UserFavourites favourites = {};
};

// A control set as the player sets it.
struct Step {
    const char* control;
    float value;  // a choice's item, a list's or panel's row, a slider's value; unused for a button
};

class ChoicesOnDiskTest : public screentest::ProgramStartTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(WithWindow());
        ProgramStartTest::SetUp();
    }
    MWin* Mwin() { return game->GetMWin(); }
    OptionsCC* Options() { return Screens()->GetControllerAs<OptionsCC>(SCREEN_OPTIONS); }
    MWinButton* Opt(const char* id) { return Mwin()->GetButtonFromIDs("Options", "MainWin", id, 0); }

    // The Options screen from the main menu, on that page.
    void OpenOptions(int page) {
        ASSERT_TRUE(vtest::UseMainMenuControl(game.get(), "Options"));
        ASSERT_EQ(SCREEN_OPTIONS, Mwin()->GetCurrentScreen());
        ChoosePage(page);
    }
    void ChoosePage(int page) {
        ASSERT_NE(nullptr, Opt("Type"));
        Opt("Type")->ChoiceSetSel(page, 1);
        ASSERT_EQ(page, Info().options_page);
    }
    void Set(const Step& step) {
        MWinButton* b = Opt(step.control);
        ASSERT_NE(nullptr, b) << step.control;
        const int row = (int)step.value;
        switch (b->GetType()) {
        case MWIN_BUTTON_CHOICE: b->ChoiceSetSel(row, 1); break;
        case MWIN_BUTTON_LIST: b->ListSetPos(row, 1); break;
        case MWIN_BUTTON_HORZ_SCROLLBAR: static_cast<MWinScrollbar*>(b)->SetPosFloat(step.value, 1); break;
        case MWIN_BUTTON_PANEL:
            b->PanelSetPos(row, 0, 0);
            ASSERT_TRUE(Use(Options(), "Options", step.control));
            break;
        default: ASSERT_TRUE(Use(Options(), "Options", step.control)) << step.control; break;
        }
    }

    Records Memory() {
        UserClass* user = game->GetUser();
        return {user->info, user->game_options, user->favourites};
    }
    static Records OnDisk() {
        Records r;
        EXPECT_TRUE(ProfileOnDisk("Ann", &r.info));
        EXPECT_TRUE(OptionsOnDisk("Ann", &r.options));
        char file[USER_FILE_NAME_SIZE];
        const std::string fav = UserGetFileName(file, "Ann", USER_FILE_FAVOURITES) ? vtest::ReadFile(file) : "";
        EXPECT_EQ((size_t)USER_FAVOURITES_SIZE, fav.size());
        if (fav.size() == USER_FAVOURITES_SIZE)
            UserFavouritesFromBytes(reinterpret_cast<const EngUInt8*>(fav.data()), &r.favourites);
        return r;
    }
    // The files' bytes: each write encrypts anew, so a file written again
    // with the same content reads differently.
    static std::string FileBytes() {
        std::string all;
        for (UserFileType type : {USER_FILE_PROFILE, USER_FILE_GAME_OPTIONS, USER_FILE_FAVOURITES}) {
            char file[USER_FILE_NAME_SIZE];
            if (UserGetFileName(file, "Ann", type)) all += vtest::ReadFile(file) + "|";
        }
        return all;
    }
    int Row(const char* code) { return game->GetGen()->GetFullListGameNumFromGameCode(code); }
};

// A choice on each page of the Options screen, as the player's record holds
// it; each page's control is set as the player sets it.
struct PageCase {
    const char* what;
    int page;
    Step steps[2];
    std::function<double(const Records&)> read;
};

const PageCase kPageCases[] = {
    {"undo level", OPTIONS_PAGE_GENERAL, {{"Undo", 0}}, [](const Records& r) { return r.info.undo_level; }},
    {"game speed", OPTIONS_PAGE_GENERAL, {{"GameSpeed", 0}}, [](const Records& r) { return r.info.game_speed; }},
    {"card sound volume", OPTIONS_PAGE_GENERAL, {{"CardSoundsVol", 0.25f}},
     [](const Records& r) { return r.info.card_sound_volume; }},
    {"foundation effects", OPTIONS_PAGE_GENERAL, {{"FndEffects", 1}},
     [](const Records& r) { return r.info.foundation_effects; }},
    {"card alignment", OPTIONS_PAGE_DISPLAY, {{"Align", 2}}, [](const Records& r) { return r.info.card_alignment; }},
    {"battery flash level", OPTIONS_PAGE_DISPLAY, {{"FlashBattery", 40}},
     [](const Records& r) { return r.info.battery_flash_level; }},
    {"card back", OPTIONS_PAGE_DECKS, {{"Set", 1}, {"Card8", 0}}, [](const Records& r) { return r.info.deck.card_back; }},
    {"board", OPTIONS_PAGE_BOARDS, {{"Set", 2}}, [](const Records& r) { return r.info.sets.board; }},
    {"camera preset", OPTIONS_PAGE_CAMERAS, {{"Current", 3}}, [](const Records& r) { return r.info.camera_preset; }},
    {"field of view", OPTIONS_PAGE_CAMERAS, {{"Fov", 90}},
     [](const Records& r) { return r.info.cameras.cam[r.info.camera_preset].fov; }},
    {"ambient light", OPTIONS_PAGE_LIGHTS, {{"AmbientLevel", 0.55f}}, [](const Records& r) { return r.info.lights.ambient; }},
    {"light system", OPTIONS_PAGE_LIGHTS, {{"System", 0}}, [](const Records& r) { return r.info.lights.light_system; }},
};

TEST_F(ChoicesOnDiskTest, EachOptionsPagesChoiceIsOnDiskWhenTheScreenClosesAndOnlyThen) {
    for (const PageCase& c : kPageCases) {
        SCOPED_TRACE(c.what);
        OpenOptions(c.page);
        const double before = c.read(OnDisk());
        for (const Step& step : c.steps)
            if (step.control) Set(step);
        const double chosen = c.read(Memory());
        ASSERT_NE(before, chosen) << "the control changed nothing";
        EXPECT_EQ(before, c.read(OnDisk())) << "written before the screen closed";
        ASSERT_TRUE(Use(Options(), "Options", "Back"));
        ASSERT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
        EXPECT_EQ(chosen, c.read(OnDisk()));
        EXPECT_EQ(c.page, OnDisk().info.options_page) << "the page the screen opens on next";
    }
    // Nothing changed: nothing is written.
    const std::string files = FileBytes();
    OpenOptions(OPTIONS_PAGE_DISPLAY);
    ChoosePage(OPTIONS_PAGE_LIGHTS);
    ASSERT_TRUE(Use(Options(), "Options", "Back"));
    EXPECT_EQ(files, FileBytes()) << "the files were written again with nothing changed";
}

// Opened over a game, the page's choice is on disk as the game comes back;
// the game's clock stays on disk as it was when its table was last kept, and
// both go together when the game is left.
TEST_F(ChoicesOnDiskTest, FromPlayTheChoiceIsOnDiskAsTheGameComesBackAndTheClockGoesWithTheTable) {
    ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get(), "KLON"));
    const Records dealt = OnDisk();
    UserGameOptionsGame* klondike = game->GetUser()->GetGameOptionsForCurrentGame();
    klondike->play_time = 1234;
    klondike->running_score = 56;
    game->GetGameMenu()->OptionsCB();
    ASSERT_EQ(SCREEN_OPTIONS, Mwin()->GetCurrentScreen());
    ChoosePage(OPTIONS_PAGE_GENERAL);
    Set({"Undo", 1});
    EXPECT_EQ(dealt.info.undo_level, OnDisk().info.undo_level);
    ASSERT_TRUE(Use(Options(), "Options", "Done"));
    ASSERT_EQ(GAME_STATE_PLAYING, game->GetState());
    ASSERT_FALSE(Mwin()->IsOn());
    Records disk = OnDisk();
    EXPECT_EQ(1, disk.info.undo_level);
    EXPECT_EQ(OPTIONS_PAGE_GENERAL, disk.info.options_page);
    EXPECT_EQ(dealt.options.games[Row("KLON")].play_time, disk.options.games[Row("KLON")].play_time);
    EXPECT_EQ(dealt.options.games[Row("KLON")].running_score, disk.options.games[Row("KLON")].running_score);

    game->GetGen()->gen_current.vars.moves_made = 3;
    ASSERT_TRUE(vtest::BackToMainMenu(game.get()));
    disk = OnDisk();
    EXPECT_EQ(klondike->play_time, disk.options.games[Row("KLON")].play_time);
    EXPECT_EQ(klondike->running_score, disk.options.games[Row("KLON")].running_score);
}

// The main menu's own choices: a favourite added and the autoplay level of
// the game panel are on disk once the menu is left.
TEST_F(ChoicesOnDiskTest, TheMainMenusFavouritesAndAutoplayAreOnDiskWhenTheMenuIsLeft) {
    ASSERT_TRUE(vtest::ChooseSolitaire(game.get(), "FRCE"));
    const int before = OnDisk().options.games[Row("FRCE")].autoplay;
    MWinButton* autoplay = vtest::MainMenuControl(game.get(), "Autoplay");
    ASSERT_NE(nullptr, autoplay);
    autoplay->ListSetPos(before == 0 ? 1 : 0, 1);
    const int chosen = game->GetUser()->GetGameOptionsForCurrentGame()->autoplay;
    ASSERT_NE(before, chosen);

    ASSERT_TRUE(vtest::UseMainMenuControl(game.get(), "FavsAdd"));
    ASSERT_TRUE(Mwin()->PopupIsOn());
    MWinButtonCallbackInfo pick = {};
    pick.panel_value_2 = game->GetGen()->GamesGetGameNumFromNameCode("SPID", 1);
    Mwin()->PopupPanelReport(&pick);
    ASSERT_EQ(1, game->GetUser()->favourites.count);
    EXPECT_EQ(0, OnDisk().favourites.count) << "written before the menu was left";

    ASSERT_TRUE(vtest::UseMainMenuControl(game.get(), "Options"));
    const Records disk = OnDisk();
    EXPECT_EQ(chosen, disk.options.games[Row("FRCE")].autoplay);
    ASSERT_EQ(1, disk.favourites.count);
    EXPECT_STREQ("SPID", disk.favourites.codes[0]);
}

}  // namespace
