// The Options screen's frame and pages, in the menus and over a game, and
// its General and Start-up pages and the backs of its Card Decks page.
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "DeckEditor/DecksCC.h"
#include "Engine/EngString.h"
#include "Engine/MWin/MWinScrollbar.h"
#include "Game/GameMenu.h"
#include "Game/GameTime.h"
#include "Game/Resolution.h"
#include "Game/Tutorials.h"
#include "MainRoadFixture.h"
#include "Screens/GeneralCC.h"
#include "Screens/OptionsCC.h"
#include "Screens/StartupCC.h"

namespace {

using screentest::MainRoadTest;

// A page standing in for one whose screen is not built here: it counts its
// done actions and notes whether the next page's controls were already in
// the window when it was finished.
class FakePageCC : public ScreenCollectionController, public OptionsPage {
public:
    explicit FakePageCC(MWinScreens* s) : ScreenCollectionController(s, "Fake") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override { return ScreensAddControls(w, this, kRows); }
    void StartingCB() override { OptionsPageMoveButtons(m_game, bg, title, done); }
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo*) override { return b && b == done ? 1 : 0; }
    void OptionsPageDone() override {
        done_count++;
        general_present_when_done = GetMWin()->GetButtonFromIDs("Options", "MainWin", "MainBg", 0) != nullptr;
    }
    int done_count = 0;
    bool general_present_when_done = false;
    MWinButton *title = nullptr, *bg = nullptr, *done = nullptr;
    static const ScreenControlRow<FakePageCC> kRows[3];

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kRows); }
};

const ScreenControlRow<FakePageCC> FakePageCC::kRows[3] = {
    {&FakePageCC::title, {"FakeTitle", MWIN_BUTTON_PUSH, "Back1", "FAKE", 101, 48, 438, 36}},
    {&FakePageCC::bg, {"FakeBg", MWIN_BUTTON_PUSH, "Back1", "", 101, 85, 438, 316}},
    {&FakePageCC::done, {"FakeDone", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Done", 264, 420, 112, 30}},
};

class OptionsTest : public MainRoadTest {
protected:
    void SetUp() override {
        MainRoadTest::SetUp();
        saved_resolution = resolution;
    }
    void TearDown() override {
        resolution = saved_resolution;
        MainRoadTest::TearDown();
    }
    OptionsCC* Options() { return Screens()->GetControllerAs<OptionsCC>(SCREEN_OPTIONS); }
    GeneralCC* General() { return Screens()->GetControllerAs<GeneralCC>(SCREEN_GENERAL); }
    MWinButton* Opt(const char* id) { return Control("Options", id); }
    char UseOpt(const char* id) { return Use(Options(), Opt(id)); }
    // Chooses a page with the "Type" choice, as the player would.
    void ChoosePage(int page) {
        ASSERT_NE(nullptr, Opt("Type"));
        Opt("Type")->ChoiceSetSel(page, 0);
        UseOpt("Type");
    }
    void OpenFromMenu() {
        UseMain("Options");
        ASSERT_EQ(SCREEN_OPTIONS, Mwin()->GetCurrentScreen());
    }
    // Takes a page's screen out of the registry, as if it were not built.
    void Unregister(euint id) {
        int index = -1;
        if (Screens()->GetRegistry()->GetScreenFromID(id, &index) && index >= 0)
            Screens()->GetRegistry()->RemoveScreen(index);
    }
    // The fake page registered as the Boards page (3), in place of the
    // boards screen.
    FakePageCC* AddFakeBoards() {
        Unregister(SCREEN_SETS);
        fake = std::make_unique<FakePageCC>(Screens());
        EXPECT_EQ(1, Screens()->AddScreen(SCREEN_SETS, fake.get()));
        return fake.get();
    }
    std::map<std::string, Dimension> Areas() {
        std::map<std::string, Dimension> areas;
        MWinWindow* w = Opt("Type")->GetParent();
        for (MWinButton* b = w->GetFirstButton(); b; b = b->GetNext()) areas[b->GetID()] = *b->GetArea();
        return areas;
    }
    void StartPlaying() {
        Choose("KLON");
        UseMain("NewGame");
        Settle();
        ASSERT_EQ(GAME_STATE_PLAYING, game->GetState());
    }

    ResolutionSettings saved_resolution;
    std::unique_ptr<FakePageCC> fake;
};

float Bottom(MWinButton* b) { return b->GetArea()->y + b->GetArea()->h; }

TEST_F(OptionsTest, InTheMenusThePageSitsUnderTheChoiceAndTheFrameKeepsItsBack) {
    EXPECT_TRUE(Control("Main", "Options")->IsEnabled());
    OpenFromMenu();
    // A new player sees the General page.
    EXPECT_EQ(0, Opt("Type")->ChoiceGetSel());
    MWinButton* bg = Opt("MainBg");
    ASSERT_NE(nullptr, bg);
    EXPECT_FALSE(Opt("Title")->IsShown());
    EXPECT_FALSE(Opt("Done")->IsShown());
    EXPECT_TRUE(Opt("Back")->IsShown());
    EXPECT_TRUE(Opt("OptionsTitle")->IsShown());
    EXPECT_FLOAT_EQ(Bottom(Opt("Type")) + 10, bg->GetArea()->y);
    // Every control of the page moved with its background.
    EXPECT_FLOAT_EQ(90 + (bg->GetArea()->y - 85), Opt("GameSpeed")->GetArea()->y);
    EXPECT_FLOAT_EQ(110, Opt("GameSpeedText")->GetArea()->x);
    // "Back" goes below the frame's background, 3 units and a little over
    // clear of the picture's rim drawn 2 below it.
    EXPECT_FLOAT_EQ(Bottom(Opt("TypeBg")) + 7, Opt("Back")->GetArea()->y);
    const auto before = Areas();
    Options()->MoveButtons(nullptr, nullptr, nullptr);
    const auto after = Areas();
    for (const auto& [id, a] : before) {
        EXPECT_FLOAT_EQ(a.x, after.at(id).x) << id;
        EXPECT_FLOAT_EQ(a.y, after.at(id).y) << id;
    }
    // A page taller than the frame: the frame's background grows to hold
    // the page's panel, clear of its rim drawn 4 below it, and "Back" goes
    // below the frame, in the window.
    const float frame = Bottom(Opt("TypeBg"));
    AddFakeBoards();
    ChoosePage(OPTIONS_PAGE_BOARDS);
    ASSERT_GT(Bottom(Opt("FakeBg")), frame);
    EXPECT_FLOAT_EQ(Bottom(Opt("FakeBg")) + 5, Bottom(Opt("TypeBg")));
    EXPECT_FLOAT_EQ(Bottom(Opt("TypeBg")) + 7, Opt("Back")->GetArea()->y);
    EXPECT_LE(Bottom(Opt("Back")), 480);
    // Back on a short page, the frame is as it was.
    ChoosePage(OPTIONS_PAGE_GENERAL);
    EXPECT_FLOAT_EQ(frame, Bottom(Opt("TypeBg")));
    ChoosePage(OPTIONS_PAGE_BOARDS);
    EXPECT_STREQ(EngLanguagesGetString("Options_TitleList", 3), Opt("OptionsTitle")->GetTextP());
}

// The General and Display pages' rows of controls, beside their labels,
// end at one right edge in their panels.
TEST_F(OptionsTest, ThePagesRowsEndAtOneRightEdge) {
    const struct {
        int page;
        const char* panel;
        size_t rows;
    } kPages[] = {{OPTIONS_PAGE_GENERAL, "MainBg", 12}, {OPTIONS_PAGE_DISPLAY, "Bg", 13}};
    OpenFromMenu();
    for (const auto& page : kPages) {
        ChoosePage(page.page);
        MWinButton* bg = Opt(page.panel);
        ASSERT_NE(nullptr, bg) << page.panel;
        const Dimension panel = *bg->GetArea();
        std::map<int, float> row_ends;  // by the row's middle
        for (MWinButton* b = bg->GetParent()->GetFirstButton(); b; b = b->GetNext()) {
            const std::string id = b->GetID();
            const Dimension& a = *b->GetArea();
            const bool label = id.size() > 4 && id.compare(id.size() - 4, 4, "Text") == 0;
            if (b == bg || label || !b->IsShown() || a.y < panel.y || a.y + a.h > panel.y + panel.h) continue;
            float& end = row_ends[(int)(a.y + a.h / 2 + 0.5f)];
            end = std::max(end, a.x + a.w);
        }
        ASSERT_GE(row_ends.size(), page.rows) << page.panel;
        const float first = row_ends.begin()->second;
        for (const auto& [middle, end] : row_ends)
            EXPECT_FLOAT_EQ(first, end) << page.panel << ": the row at y " << middle;
    }
}

TEST_F(OptionsTest, APageChangeFinishesTheOldPageFirstAndWritesTheStartupSettings) {
    FakePageCC* boards = AddFakeBoards();
    Info().options_page = OPTIONS_PAGE_BOARDS;
    OpenFromMenu();
    ASSERT_NE(nullptr, Opt("FakeBg"));
    const std::string file = SettingsFile("Resolution.dat");
    unlink(file.c_str());
    ChoosePage(OPTIONS_PAGE_GENERAL);
    EXPECT_EQ(1, boards->done_count);
    EXPECT_FALSE(boards->general_present_when_done);
    EXPECT_EQ(nullptr, Opt("FakeBg"));
    EXPECT_NE(nullptr, Opt("MainBg"));
    EXPECT_EQ(OPTIONS_PAGE_GENERAL, Info().options_page);
    EXPECT_EQ(RESOLUTION_FILE_SIZE, (int)vtest::ReadFile(file).size());
    // Each change writes the file again; pages not built show the empty
    // frame, whose events go nowhere.
    unlink(file.c_str());
    Unregister(SCREEN_DISPLAY);
    ChoosePage(OPTIONS_PAGE_DISPLAY);
    EXPECT_EQ(RESOLUTION_FILE_SIZE, (int)vtest::ReadFile(file).size());
    EXPECT_EQ(nullptr, Opt("MainBg"));
    EXPECT_EQ(nullptr, Opt("Back")->GetNext());
    MWinButtonCallbackInfo info = {};
    EXPECT_EQ(0, Options()->ButtonsCallback(Opt("TypeBg"), &info));
    EXPECT_TRUE(Opt("Back")->IsShown());
    // Back finishes the page and leaves; the screen reopens on that page.
    ChoosePage(OPTIONS_PAGE_BOARDS);
    UseOpt("Back");
    EXPECT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
    EXPECT_EQ(2, boards->done_count);
    OpenFromMenu();
    EXPECT_EQ(OPTIONS_PAGE_BOARDS, Opt("Type")->ChoiceGetSel());
    EXPECT_NE(nullptr, Opt("FakeBg"));
    UseOpt("Back");
}

TEST_F(OptionsTest, FromPlayTheFrameHidesAndThePageExitAnswersEscape) {
    // The pages' choice as the menus show it.
    OpenFromMenu();
    const Dimension in_menus = *Opt("Type")->GetArea();
    const float menus_scale = Opt("Type")->ChoiceItemsScale();
    UseOpt("Back");
    StartPlaying();
    game->GetGameMenu()->OptionsCB();
    ASSERT_EQ(SCREEN_OPTIONS, Mwin()->GetCurrentScreen());
    EXPECT_TRUE(game->GetGameTime()->IsGamePaused());
    for (const char* id : {"OptionsTitle", "Back", "TypeBg", "Title"}) EXPECT_FALSE(Opt(id)->IsShown()) << id;
    EXPECT_TRUE(Opt("Type")->IsShown());
    // Its labels read at the menus' size, in the menus' place.
    EXPECT_FLOAT_EQ(in_menus.x, Opt("Type")->GetArea()->x);
    EXPECT_FLOAT_EQ(in_menus.w, Opt("Type")->GetArea()->w);
    EXPECT_FLOAT_EQ(menus_scale, Opt("Type")->ChoiceItemsScale());
    MWinButton* bg = Opt("MainBg");
    MWinButton* done = Opt("Done");
    EXPECT_TRUE(done->IsShown());
    EXPECT_FLOAT_EQ(Bottom(Opt("Type")) + 10, bg->GetArea()->y);
    EXPECT_FLOAT_EQ(Bottom(bg) + 10, done->GetArea()->y);
    // The page is centred in the 640-wide window.
    EXPECT_FLOAT_EQ(320, bg->GetArea()->x + bg->GetArea()->w / 2);
    MWinWindow* w = done->GetParent();
    EXPECT_EQ(done, w->GetEscapeButton());
    const auto before = Areas();
    Options()->MoveButtons(nullptr, nullptr, nullptr);
    for (const auto& [id, a] : Areas()) {
        EXPECT_FLOAT_EQ(before.at(id).x, a.x) << id;
        EXPECT_FLOAT_EQ(before.at(id).y, a.y) << id;
    }
    w->HandleKeyDown(ENG_KEY_ESCAPE);
    Mwin()->Tick();
    EXPECT_FALSE(Mwin()->IsOn());
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
    EXPECT_FALSE(game->GetGameTime()->IsGamePaused());
}

TEST_F(OptionsTest, AnEmptyPageOpenedFromPlayKeepsAWayBack) {
    StartPlaying();
    Unregister(SCREEN_DISPLAY);
    Info().options_page = OPTIONS_PAGE_DISPLAY;
    game->GetGameMenu()->OptionsCB();
    ASSERT_EQ(SCREEN_OPTIONS, Mwin()->GetCurrentScreen());
    EXPECT_TRUE(Opt("Back")->IsShown());
    UseOpt("Back");
    EXPECT_FALSE(Mwin()->IsOn());
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
}

TEST_F(OptionsTest, CardSoundsOffAtStartupAskForARestartOnce) {
    resolution.sound = 0;
    Info().card_sounds = 1;
    OpenFromMenu();
    EXPECT_EQ(0, Info().card_sounds);
    EXPECT_EQ(0, Opt("CardSounds")->ChoiceGetSel());
    EXPECT_FALSE(Opt("CardSoundsVol")->IsEnabled());
    Opt("CardSounds")->ChoiceSetSel(1, 0);
    UseOpt("CardSounds");
    EXPECT_EQ(1, Info().card_sounds);
    EXPECT_TRUE(Opt("CardSoundsVol")->IsEnabled());
    EXPECT_EQ(1, resolution.sound);
    EXPECT_TRUE(Mwin()->PopupIsOn());
    Mwin()->PopupTurnOff();
    Opt("CardSounds")->ChoiceSetSel(0, 0);
    UseOpt("CardSounds");
    EXPECT_FALSE(Opt("CardSoundsVol")->IsEnabled());
    Opt("CardSounds")->ChoiceSetSel(1, 0);
    UseOpt("CardSounds");
    EXPECT_FALSE(Mwin()->PopupIsOn());
    // The other choices write their profile bytes; the pointer speed is
    // the desktop's.
    Opt("Undo")->ChoiceSetSel(0, 1);
    EXPECT_EQ(0, Info().undo_level);
    EXPECT_FALSE(Opt("CursorSpeed")->IsEnabled());
    EXPECT_FALSE(Opt("CursorSpeedText")->IsEnabled()) << "the row's label reads as switched on";
    EXPECT_TRUE(Opt("CursorSpeedInfo")->IsEnabled());
    EXPECT_FALSE(Opt("Lang")->IsShown());
}

TEST_F(OptionsTest, ASpeedChangeInACountedGameAsksAndOkEndsIt) {
    StartPlaying();
    for (int i = 0; i < 9; i++) Gen()->gen_current.vars.moves_made++;
    Info().game_speed = 1;
    game->GetGameMenu()->OptionsCB();
    ASSERT_NE(nullptr, Opt("GameSpeed"));
    // Cancel puts the choice back.
    Opt("GameSpeed")->ChoiceSetSel(0, 0);
    UseOpt("GameSpeed");
    ASSERT_TRUE(Mwin()->PopupIsOn());
    Mwin()->PopupTurnOff();
    General()->AfterGameSpeedPopupCB(0);
    EXPECT_EQ(1, Opt("GameSpeed")->ChoiceGetSel());
    EXPECT_EQ(1, Info().game_speed);
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
    // OK leaves for the menus, files the game as lost and stores the speed.
    const std::string stats = SettingsFile("Users/Ann.sta");
    const size_t filed = vtest::ReadFile(stats).size();
    Opt("GameSpeed")->ChoiceSetSel(0, 0);
    UseOpt("GameSpeed");
    Mwin()->PopupTurnOff();
    General()->AfterGameSpeedPopupCB(1);
    EXPECT_EQ(0, Info().game_speed);
    EXPECT_EQ(GAME_STATE_MENUS, game->GetState());
    EXPECT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
    EXPECT_GT(vtest::ReadFile(stats).size(), filed);
    EXPECT_FALSE(Gen()->IsSavedGameOk());
    EXPECT_TRUE(General()->GameSpeedMessageShown());
}

TEST_F(OptionsTest, WithoutACountedGameTheSpeedChangesAtOnceAndTheMessageComesOnce) {
    Info().game_speed = 1;
    OpenFromMenu();
    ASSERT_FALSE(General()->GameSpeedMessageShown());
    Opt("GameSpeed")->ChoiceSetSel(0, 0);
    UseOpt("GameSpeed");
    EXPECT_EQ(0, Info().game_speed);
    EXPECT_FLOAT_EQ(7.0f, Info().animation_speed);
    EXPECT_TRUE(Mwin()->PopupIsOn());
    Mwin()->PopupTurnOff();
    Opt("GameSpeed")->ChoiceSetSel(1, 0);
    UseOpt("GameSpeed");
    EXPECT_FLOAT_EQ(12.0f, Info().animation_speed);
    EXPECT_FALSE(Mwin()->PopupIsOn());
    // It stays reachable through "?".
    UseOpt("GameSpeedInfo");
    EXPECT_TRUE(Mwin()->PopupIsOn());
    Mwin()->PopupTurnOff();
}

TEST_F(OptionsTest, StartupWindowChoiceWritesTheSettingsFileAtOnce) {
    Info().options_page = OPTIONS_PAGE_STARTUP;
    OpenFromMenu();
    ASSERT_NE(nullptr, Opt("StartupBg"));
    EXPECT_FALSE(Opt("Done")->IsShown());
    const std::string file = SettingsFile("Resolution.dat");
    for (int on : {1, 0}) {
        unlink(file.c_str());
        Opt("ShowResWin")->ChoiceSetSel(on, 1);
        UseOpt("ShowResWin");
        EXPECT_EQ(on, resolution.show_dialog);
        const std::string bytes = vtest::ReadFile(file);
        ASSERT_EQ(RESOLUTION_FILE_SIZE, (int)bytes.size());
        EXPECT_EQ(on, bytes[8]);
    }
    // "Always start" only stores its choice; "?" explains it.
    Opt("AlwaysStart")->ChoiceSetSel(1, 1);
    EXPECT_EQ(0, UseOpt("AlwaysStart"));
    EXPECT_EQ(1, Info().auto_load);
    EXPECT_FALSE(Mwin()->PopupIsOn());
    UseOpt("AlwaysStartInfo");
    EXPECT_TRUE(Mwin()->PopupIsOn());
    Mwin()->PopupTurnOff();
}

// Power saving is a start-up setting offered on the General and the
// Start-up pages: the choice acts at once, the player's copy follows and the
// settings file is written.
TEST_F(OptionsTest, PowerSavingFromEitherPageActsAtOnceAndIsWritten) {
    const std::string file = SettingsFile("Resolution.dat");
    OpenFromMenu();
    for (int page : {OPTIONS_PAGE_GENERAL, OPTIONS_PAGE_STARTUP}) {
        ChoosePage(page);
        ASSERT_NE(nullptr, Opt("PowerSaving")) << page;
        for (int on : {0, 1}) {
            unlink(file.c_str());
            Opt("PowerSaving")->ChoiceSetSel(on, 1);
            UseOpt("PowerSaving");
            EXPECT_EQ(on, resolution.power_saving) << page;
            EXPECT_EQ(on, Info().power_saving) << page;
            EXPECT_EQ(on, game->PowerSaving()) << page;
            const std::string bytes = vtest::ReadFile(file);
            ASSERT_EQ(RESOLUTION_FILE_SIZE, (int)bytes.size()) << page;
            EXPECT_EQ(on, bytes[340]) << page;
        }
    }
    // The General page's "?" tells what it does.
    ChoosePage(OPTIONS_PAGE_GENERAL);
    UseOpt("PowerSavingInfo");
    EXPECT_TRUE(Mwin()->PopupIsOn());
    Mwin()->PopupTurnOff();
}

TEST_F(OptionsTest, TheCardDecksPageStandsInTheFrame) {
    Info().options_page = OPTIONS_PAGE_DECKS;
    OpenFromMenu();
    ASSERT_NE(nullptr, Opt("Deck"));
    EXPECT_FALSE(Opt("Done")->IsShown());
    EXPECT_FALSE(Opt("Title")->IsShown());
    EXPECT_FLOAT_EQ(Bottom(Opt("Type")) + 10, Opt("Bg")->GetArea()->y);
    EXPECT_TRUE(Opt("New")->IsEnabled());
    // The frame's Back stays the way out.
    EXPECT_EQ(Opt("Back"), Opt("Back")->GetParent()->GetEscapeButton());
    UseOpt("Back");
    EXPECT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
}

// The Card Decks page over a window whose device loads the back pictures.
class OptionsCardBacksTest : public screentest::MainRoadWindowTest {
protected:
    MWinButton* Opt(const char* id) { return Control("Options", id); }
    char UseOpt(const char* id) { return Use(Screens()->GetControllerAs<OptionsCC>(SCREEN_OPTIONS), Opt(id)); }
    // The picture the current deck's cards are drawn with on their backs.
    std::string DeckBack() {
        const char* file = game->GetLoadCards()->GetMcTextureFilenameCB(nullptr, CARDS_TEX_BACK, nullptr);
        return file ? vtest::ReadFile(file) : "";
    }
};

TEST_F(OptionsCardBacksTest, EveryBuiltInBackIsOfferedAndTheFirstCanBeChosenAgain) {
    Info().options_page = OPTIONS_PAGE_DECKS;
    UseMain("Options");
    ASSERT_EQ(SCREEN_OPTIONS, Mwin()->GetCurrentScreen());
    ASSERT_NE(nullptr, Opt("Set"));
    Opt("Set")->ChoiceSetSel(1, 0);
    UseOpt("Set");
    for (int i = 1; i <= 17; i++) {
        MWinButton* card = Opt(("Card" + std::to_string(i)).c_str());
        ASSERT_NE(nullptr, card) << i;
        EXPECT_EQ(i <= 16, card->IsShown()) << "Card" << i << ": the built-in backs, then a free slot of the player's";
    }
    ASSERT_EQ(0, Info().deck.card_back);
    const std::string first = DeckBack();
    ASSERT_FALSE(first.empty());

    UseOpt("Card8");
    EXPECT_EQ(7, Info().deck.card_back);
    const std::string blue = DeckBack();
    EXPECT_NE(first, blue);
    UseOpt("Card1");
    EXPECT_EQ(0, Info().deck.card_back);
    EXPECT_NE(blue, DeckBack()) << "the deck's cards left the Blue back";
    const char* element = game->GetCards()->GenerateGetElementFilename(MCG_ELEM_BACK, 0);
    EXPECT_STREQ("./Back Indo Black.png", element ? element : "");
    EXPECT_FLOAT_EQ(Opt("Card1")->GetArea()->x - 4, Opt("CardSel")->GetArea()->x) << "the frame marks it";
    UseOpt("Back");
}

TEST_F(OptionsTest, ALoadedPlayersLanguageIsMatchedWithoutCase) {
    vtest::TempDir dir;
    for (const char* name : {"English", "Deutsch"})
        ASSERT_TRUE(vtest::WriteFile(dir.File(std::string(name) + ".txt"), "Game_MenuButton=Menu\n"));
    ASSERT_TRUE(EngLanguagesInit(dir.Path().c_str(), "English"));
    const int english = EngLanguagesGetCurrentLanguageNumber();
    struct Case {
        const char* stored;
        const char* becomes;
    } cases[] = {{"Klingon", "English"}, {"ENGLISH", "English"}, {"deutsch", "Deutsch"}};
    resolution.language_for_next_player = 0;
    for (const Case& c : cases) {
        EngLanguagesSetCurrentLanguage(english);
        EngSafeStrcpy(resolution.language, "English", sizeof(resolution.language));
        EngSafeStrcpy(Info().language, c.stored, sizeof(Info().language));
        General()->SetupLanguageForUser();
        EXPECT_STREQ(c.becomes, EngLanguagesGetCurrentLanguageNameInEnglish()) << c.stored;
        EXPECT_STREQ(c.becomes, resolution.language) << c.stored;
    }
    // Fresh start-up settings: the player takes the program's language.
    resolution.language_for_next_player = 1;
    EngSafeStrcpy(Info().language, "Klingon", sizeof(Info().language));
    General()->SetupLanguageForUser();
    EXPECT_STREQ("Deutsch", Info().language);
    EXPECT_EQ(0, resolution.language_for_next_player);
}

}  // namespace
