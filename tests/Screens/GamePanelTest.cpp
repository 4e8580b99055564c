// The main menu's game panel through its controls: the autoplay list and
// the in-game autoplay step, the rating bars and deck markers, the deal by
// number, and the table snapshots behind its picture.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "Engine/EngEncryption.h"
#include "Engine/EngFile.h"
#include "Engine/EngString.h"
#include "Game/GameMenu.h"
#include "MainRoadFixture.h"
#include "Screens/GameCC.h"
#include "Screens/GameLayoutSnapshot.h"

namespace {

using screentest::MainRoadTest;

class GamePanelTest : public MainRoadTest {
protected:
    GameCC* Panel() { return Screens()->GetControllerAs<GameCC>(SCREEN_GAME); }
    MWinButton* PanelControl(const char* id) { return Control("Main", id); }
    static std::string TextOf(MWinButton* b) {
        const char* t = b ? b->GetTextP() : nullptr;
        return t ? t : "";
    }
    // The current solitaire's row, changed for the test.
    GenGame& Row() { return Gen()->current_games[Gen()->GetCurrentGame()]; }
    // The panel made again, as a change of solitaire or panel makes it.
    void Reopen() { Menu()->SelectTab(MAIN_PANEL_GAME); }
    std::string LayoutFile() { return SettingsFile("Layouts/" + std::string(Gen()->GetGameFilename(-1)) + ".vym"); }
    std::string PlayerSnapshot() {
        return SettingsFile("SavedGames/Ann_" + std::string(Gen()->GetGameFilename(-1)) + ".vym");
    }
    int DealsLogged(const std::string& line) {
        int n = 0;
        for (const std::string& l : vtest::LogCapture::Lines()) n += l.find(line) != std::string::npos;
        return n;
    }
    // A game of the solitaire in play with enough moves to be saved, left
    // for the main menu (which saves it and its table snapshot).
    void LeaveAGameUnfinished(unsigned deal) {
        Menu()->NewGameWithSeed(deal);
        Settle();
        Gen()->gen_current.vars.moves_made += 9;
        game->GetGameMenu()->ReturnToMainMenu(GAME_MENU_RMM_IN_GAME_BAR);
        ASSERT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
    }
};

// The autoplay rows the row bytes offer, the row a stored level selects,
// and the in-game command's steps through the offered levels.
TEST_F(GamePanelTest, AutoplayRowsSelectionAndInGameSteps) {
    struct Case {
        const char* name;
        EngUInt8 available, l1, l2, l3;
        std::vector<int> rows;   // the levels listed
        int stored, selected;    // a stored level and the row it selects (-1: none)
        std::vector<int> steps;  // levels stepped to from level 0
    };
    const Case cases[] = {
        {"none", 0, 1, 1, 1, {}, 0, -1, {}},
        {"levels 1 and 3", 1, 1, 0, 1, {0, 1, 3}, 2, 2, {1, 3, 0}},
        {"all", 1, 1, 1, 1, {0, 1, 2, 3}, 2, 2, {1, 2, 3, 0}},
        {"no level set", 1, 0, 0, 0, {0}, 3, -1, {0}},
    };
    Choose("KLON");
    UserGameOptionsGame* options = game->GetUser()->GetGameOptionsForCurrentGame();
    ASSERT_NE(nullptr, options);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Row().autoplay = c.available, Row().level1 = c.l1, Row().level2 = c.l2, Row().level3 = c.l3;
        options->autoplay = (EngUInt8)c.stored;
        Reopen();
        MWinButton* list = PanelControl("Autoplay");
        ASSERT_NE(nullptr, list);
        if (c.rows.empty()) {
            EXPECT_FALSE(list->IsEnabled());
            EXPECT_EQ(EngLanguagesGetString("Game_AutoplayNotAvailable"), TextOf(list));
        } else {
            EXPECT_TRUE(list->IsEnabled());
            ASSERT_EQ((int)c.rows.size(), list->ListGetNumEntries());
            for (size_t r = 0; r < c.rows.size(); r++)
                EXPECT_STREQ(EngLanguagesGetString("Game_AutoplayList", c.rows[r]), list->ListGetItemText((int)r));
            if (c.selected >= 0) {
                EXPECT_EQ(c.selected, list->ListGetPos());
            }
            // Choosing the last row stores its level.
            list->ListSetPos((int)c.rows.size() - 1, 0);
            Use(Menu(), list);
            EXPECT_EQ(c.rows.back(), options->autoplay);
        }
        // The in-game autoplay command from level 0.
        options->autoplay = 0;
        char text[128];
        if (c.steps.empty()) {
            EXPECT_EQ(0, Panel()->SetNextAutoplayOption(text));
            EXPECT_STREQ(EngLanguagesGetString("Game_AutoplayNotAvailable2"), text);
            EXPECT_EQ(0, options->autoplay);
        }
        for (int level : c.steps) {
            EXPECT_EQ(1, Panel()->SetNextAutoplayOption(text));
            EXPECT_EQ(level, options->autoplay);
            EXPECT_STREQ(EngLanguagesGetString("Game_Autoplay2List", level), text);
        }
    }
    EXPECT_EQ(0, Panel()->SetNextAutoplayOption(nullptr));
}

// The bars are the full width times (101 - chance) and skill in hundredths,
// at least 1.0 wide, and a rating of nothing draws no bar (no sliver of a
// bar for a skill of 0); the markers show the number of decks.
TEST_F(GamePanelTest, RatingBarsAndDeckMarkers) {
    struct Case {
        EngUInt8 chance, skill;
        int decks;
        float difficulty_w, skill_w;
    };
    const Case cases[] = {
        {95, 0, 2, 4.56f, 1.0f},
        {100, 100, 1, 1.0f, 76.0f},  // 0.76 wide at least 1.0
        {0, 50, 3, 76.76f, 38.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chance);
        Row().ease = c.chance, Row().skill = c.skill, Row().decks = c.decks;
        Reopen();
        EXPECT_NEAR(c.difficulty_w, PanelControl("Difficulty")->GetArea()->w, 1e-4);
        EXPECT_NEAR(c.skill_w, PanelControl("Skill")->GetArea()->w, 1e-4);
        EXPECT_EQ(c.skill > 0, (bool)PanelControl("Skill")->IsShown());
        EXPECT_TRUE(PanelControl("Difficulty")->IsShown());
        EXPECT_FLOAT_EQ(123.67f, PanelControl("Skill")->GetArea()->y);
        for (int d = 1; d <= 3; d++) {
            const std::string id = "Deck" + std::to_string(d);
            EXPECT_EQ(d <= c.decks, (bool)PanelControl(id.c_str())->IsShown()) << id;
        }
    }
    EXPECT_FALSE(PanelControl("TempBg")->IsShown());
}

TEST_F(GamePanelTest, DealNumbersFromOneToTheLargest32BitNumber) {
    struct Case {
        const char* text;
        unsigned deal;
    };
    const Case cases[] = {{"", 0},           {"0000", 0},           {"12a", 0},         {"-1", 0},
                          {" 12", 0},        {"1", 1},              {"0042", 42},       {"4294967295", 4294967295u},
                          {"4294967296", 0}, {"9999999999", 0},     {"12345678901", 0}};
    for (const Case& c : cases) EXPECT_EQ(c.deal, GameCC::ParseDealNumber(c.text)) << '"' << c.text << '"';
}

// A refused entry shows only why; an accepted one shows the note, and
// closing it deals that number.
TEST_F(GamePanelTest, TheDealNumberEntryDealsOnlyANumberInRange) {
    Choose("FRCE");
    for (const char* refused : {"", "0000", "12a", "4294967296", "9999999999"}) {
        ASSERT_TRUE(Use(Menu(), PanelControl("GameNum")));
        ASSERT_TRUE(Mwin()->PopupIsOn());
        EXPECT_STREQ("", Panel()->GetDealText());
        EngSafeStrcpy(Panel()->GetDealText(), refused, GAME_DEAL_TEXT_SIZE);
        Mwin()->PopupTurnOff();
        Panel()->AfterGameNumPopupCB(MWIN_POPUP_OK);
        EXPECT_TRUE(Mwin()->PopupIsOn()) << refused;  // the reason
        Mwin()->PopupTurnOff();
        EXPECT_EQ(GAME_STATE_MENUS, game->GetState()) << refused;
    }
    // Cancel with a good number does nothing either.
    EngSafeStrcpy(Panel()->GetDealText(), "77", GAME_DEAL_TEXT_SIZE);
    Panel()->AfterGameNumPopupCB(MWIN_POPUP_CANCEL);
    EXPECT_FALSE(Mwin()->PopupIsOn());

    EngSafeStrcpy(Panel()->GetDealText(), "4294967295", GAME_DEAL_TEXT_SIZE);
    Panel()->AfterGameNumPopupCB(MWIN_POPUP_OK);
    ASSERT_TRUE(Mwin()->PopupIsOn());
    Mwin()->PopupTurnOff();
    Panel()->AfterGameNumPopup2CB(MWIN_POPUP_OK);
    Settle();
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
    EXPECT_EQ(4294967295u, Gen()->gen_current.vars.deal_num);
    EXPECT_EQ(1, DealsLogged("Deal 4294967295 of FRCE"));
    // Back in the menu the panel shows the saved game's chosen number, and
    // the entry starts from it.
    Gen()->gen_current.vars.moves_made += 9;
    game->GetGameMenu()->ReturnToMainMenu(GAME_MENU_RMM_IN_GAME_BAR);
    EXPECT_EQ("4294967295", TextOf(PanelControl("GameNum")));
    ASSERT_TRUE(Use(Menu(), PanelControl("GameNum")));
    EXPECT_STREQ("4294967295", Panel()->GetDealText());
    Mwin()->PopupTurnOff();
}

// The entry opens with the saved game's number selected. Characters as the
// window delivers them replace it; Backspace clears it; a cursor key keeps
// it and types on after it. A refused entry says why and deals nothing; an
// accepted one shows the note and deals exactly the number typed.
TEST_F(GamePanelTest, TypedDigitsReplaceTheShownDealNumber) {
    Choose("FRCE");
    LeaveAGameUnfinished(4294967295u);
    auto open = [&] {
        EXPECT_TRUE(Use(Menu(), PanelControl("GameNum")));
        MWinButton* field = Mwin()->PopupGetTextEdit();
        EXPECT_TRUE(field && field->TextEditIsAllSelected());
        return field;
    };
    auto key = [&](int k) { game->InputCB(ENG_INPUT_KEY_DOWN, k, 0); };
    auto type = [&](const char* text) {
        for (const char* c = text; *c; c++) game->InputCB(ENG_INPUT_CHARACTER, (unsigned char)*c, 0);
    };
    auto message = [&]() -> std::string {
        MWinWindow* w = Mwin()->PopupIsOn() ? Mwin()->PopupGetWindow() : nullptr;
        MWinButton* msg = w ? w->GetButtonFromID("MSG", 0) : nullptr;
        return msg && msg->GetTextP() ? msg->GetTextP() : "";
    };
    struct Case {
        int key_first;  // 0: none
        const char* typed;
        const char* shown;
    };
    const Case refused[] = {{ENG_KEY_END, "5", "42949672955"}, {ENG_KEY_LEFT, "0", "42949672905"},
                            {ENG_KEY_BACKSPACE, "", ""},       {0, "0000", "0000"},
                            {0, "12a", "12a"},                 {0, "4294967296", "4294967296"}};
    for (const Case& c : refused) {
        MWinButton* field = open();
        ASSERT_NE(nullptr, field);
        EXPECT_STREQ("4294967295", field->TextEditGetText());
        if (c.key_first) key(c.key_first);
        type(c.typed);
        EXPECT_STREQ(c.shown, field->TextEditGetText()) << c.typed;
        key(ENG_KEY_RETURN);
        Mwin()->Tick2();
        EXPECT_EQ(EngLanguagesGetString("Game_DealNumberRefused"), message()) << c.shown;
        Mwin()->PopupTurnOff();
        EXPECT_EQ(GAME_STATE_MENUS, game->GetState());
    }

    ASSERT_NE(nullptr, open());
    type("77");
    key(ENG_KEY_RETURN);
    Mwin()->Tick2();
    EXPECT_EQ(std::string(EngLanguagesGetString("Game_GameNumberNote")) + "\n\n" +
                  EngLanguagesGetString("Game_GameNumberNoteUnfinished"),
              message());
    Mwin()->PopupTurnOff();
    Panel()->AfterGameNumPopup2CB(MWIN_POPUP_OK);
    Settle();
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
    EXPECT_EQ(77u, Gen()->gen_current.vars.deal_num);
}

// The note before a deal by number speaks of an unfinished game being given
// up only while the player has one of the solitaire.
TEST_F(GamePanelTest, TheNoteSpeaksOfAGivenUpGameOnlyWhenThereIsOne) {
    struct Case {
        const char* code;
        bool unfinished;
    };
    const Case cases[] = {{"KLON", false}, {"FRCE", true}};
    const std::string given_up = EngLanguagesGetString("Game_GameNumberNoteUnfinished");
    ASSERT_FALSE(given_up.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Choose(c.code);
        if (c.unfinished) {
            LeaveAGameUnfinished(12);
            ASSERT_TRUE(Gen()->IsSavedGameOk());
        }
        ASSERT_TRUE(Use(Menu(), PanelControl("GameNum")));
        EngSafeStrcpy(Panel()->GetDealText(), "77", GAME_DEAL_TEXT_SIZE);
        Mwin()->PopupAnswer(MWIN_POPUP_OK);
        MWinWindow* w = Mwin()->PopupIsOn() ? Mwin()->PopupGetWindow() : nullptr;
        MWinButton* msg = w ? w->GetButtonFromID("MSG", 0) : nullptr;
        ASSERT_TRUE(msg && msg->GetTextP());
        const std::string note = msg->GetTextP();
        EXPECT_EQ(0u, note.find(EngLanguagesGetString("Game_GameNumberNote"))) << note;
        EXPECT_EQ(c.unfinished, note.find(given_up) != std::string::npos) << note;
        Mwin()->PopupTurnOff();
    }
}

// A random deal's saved game shows no number.
TEST_F(GamePanelTest, ARandomDealShowsNoNumber) {
    Choose("KLON");
    UseMain("NewGame");
    Settle();
    Gen()->gen_current.vars.moves_made += 9;
    game->GetGameMenu()->ReturnToMainMenu(GAME_MENU_RMM_IN_GAME_BAR);
    EXPECT_TRUE(Control("Main", "ContinueGame")->IsEnabled());
    EXPECT_EQ("", TextOf(PanelControl("GameNum")));
}

// The shared layout snapshot is dealt on a table of its own: while the
// player has a saved game, the game, its snapshot, the statistics and the
// profile stay as they were, byte for byte, and so do the menu's state.
TEST_F(GamePanelTest, ALayoutSnapshotLeavesThePlayersGameAndFilesAlone) {
    Choose("KLON");
    LeaveAGameUnfinished(777);
    ASSERT_TRUE(game->GetUser()->Save());
    const std::string layout = LayoutFile();
    ASSERT_TRUE(vtest::ReadFile(layout).size() > 0) << "made on the first visit";
    ASSERT_EQ(1, EngFileDelete(layout.c_str(), 1));
    const std::vector<std::string> files = {SettingsFile("SavedGames/Ann_Klondike.vmy"), PlayerSnapshot(),
                                            SettingsFile("Users/Ann.sta"), SettingsFile("Users/Ann.usr"),
                                            SettingsFile("Users/Ann.opt")};
    std::vector<std::string> before;
    for (const std::string& f : files) before.push_back(vtest::ReadFile(f));
    ASSERT_NE("", before[0]);
    ASSERT_NE("", before[1]);
    const int list_pos = Control("Main", "Games")->PanelGetPos();
    const float list_scroll = Control("Main", "Games")->PanelGetDisplayPos();
    vtest::LogCapture::Lines().clear();

    Reopen();
    EXPECT_EQ(1, DealsLogged("Deal 1 of KLON"));
    EXPECT_GT(vtest::ReadFile(layout).size(), 0u);
    for (size_t i = 0; i < files.size(); i++) EXPECT_EQ(before[i], vtest::ReadFile(files[i])) << files[i];
    EXPECT_EQ(GAME_STATE_MENUS, game->GetState());
    EXPECT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
    EXPECT_EQ(list_pos, Control("Main", "Games")->PanelGetPos());
    EXPECT_FLOAT_EQ(list_scroll, Control("Main", "Games")->PanelGetDisplayPos());
    EXPECT_TRUE(Control("Main", "ContinueGame")->IsEnabled());
    EXPECT_EQ(777u, Gen()->ReadGameNumberFromSavedGame());
    // The layout is deal 1 as dealt; the picture is the player's own table.
    ASSERT_TRUE(Gen()->ReadGenFromSavedGameFile(layout.c_str(), &Gen()->gen_read, 1));
    EXPECT_EQ(1u, Gen()->gen_read.vars.deal_num);
    EXPECT_EQ(7, Gen()->gen_read.vars.num_tableaus);
    EXPECT_TRUE(Panel()->IsPictureReady());
    EXPECT_EQ(777u, Gen()->gen_preview.vars.deal_num);
    // A later visit finds it and deals nothing.
    Reopen();
    EXPECT_EQ(1, DealsLogged("Deal 1 of KLON"));
}

// Without a table of the player's, the picture is the layout's deal 1; a
// damaged layout is made again.
TEST_F(GamePanelTest, ThePictureFallsBackToTheLayoutWhichIsRemadeWhenDamaged) {
    Choose("FRCE");
    EXPECT_TRUE(Panel()->IsPictureReady());
    EXPECT_EQ(1u, Gen()->gen_preview.vars.deal_num);
    EXPECT_EQ(8, Gen()->gen_preview.vars.num_tableaus);
    const std::string layout = LayoutFile();
    std::string bytes = vtest::ReadFile(layout);
    bytes[0] ^= 0x55;
    ASSERT_TRUE(vtest::WriteFile(layout, bytes));
    vtest::LogCapture::Lines().clear();
    Reopen();
    EXPECT_EQ(1, DealsLogged("Layout not ok: ["));
    EXPECT_EQ(1, DealsLogged("Deal 1 of FRCE"));
    EXPECT_TRUE(GenClass::IsCompactedCardDetailsFileOK(layout.c_str()));
    EXPECT_TRUE(Panel()->IsPictureReady());
}

// A snapshot's pile count out of its bounds, too many or negative.
class GamePanelBoundsTest : public GamePanelTest {
protected:
    // The layout file rewritten with the 32-bit count at that offset of the
    // table's variables changed to value.
    void RewriteLayoutCount(size_t vars_offset, EngInt32 value) {
        const std::string path = LayoutFile();
        const std::string file = vtest::ReadFile(path);
        ASSERT_GT(file.size(), 24u);
        unsigned n = 0;
        char* plain = static_cast<char*>(EngEncryptionDecryptData(file.data() + 8, (unsigned)file.size() - 8, &n));
        ASSERT_NE(nullptr, plain);
        // The table's variables follow the version, the pile count and two flags.
        memcpy(plain + 10 + vars_offset, &value, 4);
        void* blob = EngEncryptionEncrypt(plain, n);
        EngFree(plain, 1, nullptr);
        ASSERT_NE(nullptr, blob);
        const std::string out = file.substr(0, 8) + std::string(static_cast<char*>(blob), n + ENG_ENCRYPTION_COUNTER_SIZE);
        EngFree(blob, 1, nullptr);
        ASSERT_TRUE(vtest::WriteFile(path, out));
    }
};

TEST_F(GamePanelBoundsTest, ACountOutOfBoundsDeletesTheSnapshotAndDrawsNothing) {
    struct Case {
        const char* name;
        size_t offset;
        EngInt32 value;
    };
    const Case cases[] = {
        {"13 foundations", offsetof(GenVars, num_foundations), 13},
        {"negative cells", offsetof(GenVars, num_cells), -1},
        {"53 tableaus", offsetof(GenVars, num_tableaus), 53},
    };
    Choose("KLON");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(GenClass::IsCompactedCardDetailsFileOK(LayoutFile().c_str()));
        RewriteLayoutCount(c.offset, c.value);
        Panel()->SetupCardsForRendering();
        EXPECT_FALSE(EngFileExists(LayoutFile().c_str()));
        EXPECT_FALSE(Panel()->IsPictureReady());
        // The next visit makes it again.
        Reopen();
        EXPECT_TRUE(Panel()->IsPictureReady());
    }
    // The bounds test of the preview table itself.
    GenVars& v = Gen()->gen_preview.vars;
    const GenVars good = v;
    EXPECT_EQ(1, Panel()->AreSaveCardDetailsOk());
    for (EngInt32* count : {&v.num_foundations, &v.num_cells, &v.num_tableaus, &v.num_fans, &v.num_reserves}) {
        *count = -1;
        EXPECT_EQ(0, Panel()->AreSaveCardDetailsOk());
        v = good;
    }
    v.num_foundations = GEN_MAX_FOUNDATIONS + 1;
    EXPECT_EQ(0, Panel()->AreSaveCardDetailsOk());
    v = good;
}

}  // namespace
