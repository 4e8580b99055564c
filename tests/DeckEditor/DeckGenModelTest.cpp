// The deck editor's model on a player's deck in a temporary HOME: the court
// link, the shown and enabled controls over targets and kinds, the element
// watch on an injected clock, starting the picture editor with an awkward
// file name, and closing the editor with and without a change.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "DeckEditorTestSupport.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "DeckEditor/DeckGen.h"
#include "DeckEditor/DeckGenModel.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "Game/UserOptions.h"

namespace fs = std::filesystem;

namespace {

// Adds a model and a freshly made player's deck to the editor fixture. The model is given the
// address of target, so a test picks the element to work on by writing target, without telling the
// model.
class DeckGenModelTest : public detest::DeckEditorTest {
protected:
    // Makes the named deck the player's, with its images generated.
    void UseNewDeck(const char* name)
    {
        ASSERT_EQ(DECKGEN_CREATED, DeckGenCreateNewDeck(&game, name));
        // The new folder gets a deck number only through this search, so it must run before the
        // lookup by name. Generation then works on the deck that deck_num selects, which is why
        // the number is set before it.
        DeckGenSearchForDecks(&game);
        game.options.deck_num = DeckGenGetDeckNumFromName(&game, name);
        ASSERT_GE(game.options.deck_num, 0);
        game.GetLoadCards()->GenerateDeckIfNeeded(0, 0);
        deck_folder = std::string(PrefFolderGetBrackwenCommonSubFolder("Card Decks", 0)) + "/" + name;
        images = cards->GenerateGetGeneratedCardsPath();
        ASSERT_TRUE(fs::exists(images + "/ah.tga"));
    }

    EngUInt8 target = 0;
    DeckGenModel model{&game, &target};
    std::string deck_folder, images;
};

}  // namespace

// Each pass resets all three courts to 0, writes kind 1 and standard set 2 to just one of them,
// and expects the other two to follow. This way each court is the source once.
TEST_F(DeckGenModelTest, TheThreeCourtKindsAlwaysShareOneKindAndOneStandardSet)
{
    CardsDeckSettings& d = cards->decks_deck_settings;
    for (int from : {DG_TARGET_KINGS, DG_TARGET_QUEENS, DG_TARGET_JACKS}) {
        SCOPED_TRACE(from);
        d.kings_type = d.queens_type = d.jacks_type = 0;
        // The three default_ fields must stay side by side in the order of the court targets,
        // because the one to change is reached by an offset from default_kings: 0 for kings, up to
        // 2 for the last court.
        d.default_kings = d.default_queens = d.default_jacks = 0;
        *DeckGenTargetKind(&d, from) = 1;
        (&d.default_kings)[from - DG_TARGET_KINGS] = 2;
        // Kind and standard set are linked by separate calls, so both are needed to bring the
        // courts into line.
        model.LinkCourtKinds(from);
        model.LinkCourtIndexes(from);
        EXPECT_EQ(1, d.kings_type);
        EXPECT_EQ(1, d.queens_type);
        EXPECT_EQ(1, d.jacks_type);
        EXPECT_EQ(2, d.default_kings);
        EXPECT_EQ(2, d.default_queens);
        EXPECT_EQ(2, d.default_jacks);
    }
    d.kings_type = 1;
    // The courts hold 1 here, so an aces_type that still reads 0 shows that nothing was copied
    // into it.
    model.LinkCourtKinds(DG_TARGET_ACES);
    EXPECT_EQ(0, d.aces_type) << "only the court targets link";
}

TEST_F(DeckGenModelTest, ControlsAreShownAndEnabledByTargetKindAndSettings)
{
    // The ids in a list are separated by single spaces. A control named in neither list is not
    // checked for that case.
    struct Case {
        int target, kind;
        const char* shown;    // ids that must be shown
        const char* hidden;   // ids that must be hidden
    } cases[] = {
        {DG_TARGET_PIPS, 0, "MainPipsType SidePipsH", "ElemName EditElem Shape SysShape Base SysKings"},
        {DG_TARGET_SHAPES, 0, "ShapeText SysShape", "Shape ElemName EditElem MainPipW"},
        {DG_TARGET_BASE, 0, "SysBase Base UseBaseCol", "ElemName EditElem SuitCols"},
        {DG_TARGET_BASE, 1, "ElemName EditElem Base", "SysBase"},
        {DG_TARGET_SUITS, 0, "SysSuits HeartsCol FourColNote", "DiamondsLock ClubsLock ElemName"},
        {DG_TARGET_RANKS, 1, "RankX ElemName", "SysRanks"},
        {DG_TARGET_ACES, 2, "Aces AcesCenterPip EditElem", "SysAces"},
        {DG_TARGET_KINGS, 0, "SysKings Kings KingsText CourtWidth CourtPipsH", "SysQueens Queens Jacks ElemName"},
        {DG_TARGET_QUEENS, 1, "Queens QueensText CourtMirror ElemName", "SysQueens Kings SysKings JacksText"},
        {DG_TARGET_JACKS, 0, "SysJacks Jacks", "Kings Queens SysKings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("target " + std::to_string(c.target) + " kind " + std::to_string(c.kind));
        target = static_cast<EngUInt8>(c.target);
        CardsDeckSettings& d = cards->decks_deck_settings;
        // Starting again from the defaults keeps one case's kind from carrying over into the next.
        // The null test below lets a target without a kind of its own run on those defaults.
        d = m_default_deck_settings;
        if (EngInt32* k = DeckGenTargetKind(&d, c.target)) *k = c.kind;
        DeckGenControlStates s = model.ControlStates();
        auto check = [&](const char* list, char want) {
            std::string all = list, id;
            // The loop runs one step past the last character so that the end of the string closes
            // the last id as a space would: for "SysBase" the check happens at i = 7.
            for (size_t i = 0; i <= all.size(); i++) {
                if (i < all.size() && all[i] != ' ') {
                    id += all[i];
                    continue;
                }
                // The id must be known before its state is read, so a misspelt name in a hidden
                // list fails here and does not pass as a hidden control.
                ASSERT_TRUE(s.count(id)) << id;
                EXPECT_EQ(want, s[id].shown) << id;
                id.clear();
            }
        };
        check(c.shown, 1);
        check(c.hidden, 0);
    }

    // Enabling follows the settings.
    CardsGenSettings& g = cards->decks_gen_settings;
    CardsDeckSettings& d = cards->decks_deck_settings;
    // The target is still DG_TARGET_JACKS from the last case, yet RankH and HeartsCol are expected
    // to be enabled below: a control can be enabled while another target is being edited.
    g = m_default_gen_settings;
    g.main_pips_on = 0;
    g.ranks_on = 1;
    g.suits_no_colours = 0;
    g.use_base_col = 0;
    d.aces_type = 0;
    cards->DecksSetFourColourSetting(0);
    DeckGenControlStates s = model.ControlStates();
    EXPECT_FALSE(s["MainPipW"].enabled);
    EXPECT_TRUE(s["SidePipsX"].enabled);
    EXPECT_TRUE(s["RankH"].enabled);
    EXPECT_TRUE(s["HeartsCol"].enabled);
    EXPECT_FALSE(s["DiamondsCol"].enabled) << "two-colour mode";
    EXPECT_FALSE(s["AcesCenterPip"].enabled);
    EXPECT_FALSE(s["BaseCol"].enabled);
    cards->DecksSetFourColourSetting(1);
    // The states are a snapshot, so they have to be asked for again after a setting changes.
    EXPECT_TRUE(model.ControlStates()["ClubsCol"].enabled);
    // Four-colour mode is still on here, so this shows that suits_no_colours wins over it and
    // turns off all four suit colours.
    g.suits_no_colours = 1;
    s = model.ControlStates();
    for (const char* id : {"HeartsCol", "DiamondsCol", "SpadesCol", "ClubsCol"}) EXPECT_FALSE(s[id].enabled) << id;
    cards->DecksSetFourColourSetting(0);
}

// The sample picture is deleted before a tick that matters, so its presence afterwards tells
// whether that tick generated anything. The times passed to Tick are made up, which spares the
// test any waiting.
TEST_F(DeckGenModelTest, SavingTheElementPictureRegeneratesTheSamplesOncePerChange)
{
    UseNewDeck("Watched");
    target = DG_TARGET_BASE;
    cards->decks_deck_settings.base_type = 1;
    ASSERT_TRUE(model.RegenerateSamples());
    const std::string base = deck_folder + "/Base.jpg";
    ASSERT_EQ(base, model.ElementFile());
    EXPECT_EQ(0, model.CheckCustomFileModifiedTime(1));
    const std::string sample = images + "/3h.tga";
    fs::remove(sample);

    EXPECT_EQ(0, model.Tick(10.0)) << "nothing changed";
    const std::string jpeg = vtest::ReadFile(base);
    // Zero bytes after the end of the JPEG data change the file while the picture in it stays
    // readable, so the samples can still be made from it.
    ASSERT_TRUE(vtest::WriteFile(base, jpeg + std::string(16, '\0')));
    // Only half a second has passed since the look at 10.0, so the change goes unreported until
    // 11.0.
    EXPECT_EQ(0, model.Tick(10.5)) << "the file is looked at once a second";
    EXPECT_FALSE(fs::exists(sample));
    EXPECT_EQ(1, model.Tick(11.0));
    EXPECT_TRUE(fs::exists(sample)) << "the base target's samples were made again";
    fs::remove(sample);
    EXPECT_EQ(0, model.Tick(12.0)) << "one change, one regeneration";
    EXPECT_FALSE(fs::exists(sample));

    // A second save within the same second is seen too.
    ASSERT_TRUE(vtest::WriteFile(base, jpeg + std::string(32, '\0')));
    // The file is now 16 bytes longer than at the last look, a difference that remains even if
    // both saves carry the same whole-second time.
    EXPECT_EQ(1, model.Tick(13.0));

    // Another target's picture is not watched.
    ASSERT_TRUE(vtest::WriteFile(deck_folder + "/Suits.jpg", jpeg));
    EXPECT_EQ(0, model.Tick(14.0));

    // A target using a standard picture watches nothing.
    cards->decks_deck_settings.base_type = 0;
    // The kind was written straight into the settings, so the file names are worked out again
    // before the model is asked for its element file.
    DeckGenApplyFilenameSettings(&game, 0);
    EXPECT_EQ("", model.ElementFile());
    EXPECT_EQ(0, model.Tick(15.0));
}

TEST_F(DeckGenModelTest, ThePictureEditorGetsExactlyTheElementFileWithoutAShell)
{
    // A shell would split this name at its spaces and run the touch command inside it. Both would
    // show: the first in the argument count, the second as a file named pwned.
    const char* name = "Deck \"$(touch pwned)\" `x` 2";
    UseNewDeck(name);
    target = DG_TARGET_SUITS;
    cards->decks_deck_settings.suits_type = 1;
    DeckGenApplyFilenameSettings(&game, 0);
    const std::string file = deck_folder + "/Suits.jpg";
    ASSERT_EQ(file, model.ElementFile());

    // A stand-in editor that hands its first argument back through a FIFO.
    vtest::TempDir tools;
    const std::string editor = tools.File("editor"), fifo = tools.File("editor.fifo");
    // The script writes to its own path plus ".fifo", so the FIFO's name must stay the editor's
    // name with that ending. It sends the first argument and the number of arguments, joined by a
    // bar.
    ASSERT_TRUE(vtest::WriteFile(editor, "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$#\" > \"$0.fifo\"\n"));
    ASSERT_EQ(0, chmod(editor.c_str(), 0755));
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    // Opening the read end without blocking returns at once although no writer exists yet. It must
    // happen before the editor starts, so that the script finds a reader when it opens the FIFO.
    int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);

    DeckGenOptions options = {};
    // Each refusal is tried before the one real start: no editor set, an editor path that does not
    // exist, a 0 as second argument, and a target without an element file. Only the last call may
    // write to the FIFO.
    EXPECT_EQ(DG_EDIT_NO_EDITOR, model.EditElement(options, 1));
    std::snprintf(options.photo_editor, sizeof(options.photo_editor), "%s", tools.File("gone").c_str());
    EXPECT_EQ(DG_EDIT_NO_EDITOR, model.EditElement(options, 1));
    std::snprintf(options.photo_editor, sizeof(options.photo_editor), "%s", editor.c_str());
    EXPECT_EQ(DG_EDIT_FULL_SCREEN, model.EditElement(options, 0));
    target = DG_TARGET_PIPS;
    EXPECT_EQ(DG_EDIT_NO_FILE, model.EditElement(options, 1));
    target = DG_TARGET_SUITS;
    ASSERT_EQ(DG_EDIT_STARTED, model.EditElement(options, 1));

    std::string got;
    // A read of 0 bytes means no writer has the FIFO open, which ends the message only once
    // something has arrived. If nothing comes for 30 seconds the loop gives up, and the comparison
    // below fails on what was received.
    for (;;) {
        pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, 30000) <= 0) break;
        char buf[1024];
        ssize_t n = read(fd, buf, sizeof(buf));
        if (n > 0) got.append(buf, (size_t)n);
        else if (n == 0 && !got.empty()) break;
    }
    close(fd);
    EXPECT_EQ(file + "|1", got);
    // The fixture makes the resources folder the working directory, so a touch run from there
    // would leave its file in it.
    EXPECT_FALSE(fs::exists(dtest::Res("pwned")));
    EXPECT_FALSE(fs::exists(deck_folder + "/pwned"));
}

TEST_F(DeckGenModelTest, ClosingWritesTheSettingsAndRegeneratesOnlyAfterAChange)
{
    UseNewDeck("Closing");
    const std::string other = gen.Path() + "/4Cols/Closing";
    fs::create_directories(other);
    // The three names tell card images from other files: ah.tga must go in the second half, while
    // a bare extension and a text file must stay.
    for (const char* f : {"ah.tga", ".tga", "notes.txt"}) ASSERT_TRUE(vtest::WriteFile(other + "/" + f, "x"));
    const auto before = fs::last_write_time(images + "/kd.tga");

    // Writing a setting directly does not count as a change for the model, so Finish saves it but
    // generates nothing and returns 0.
    cards->decks_gen_settings.fade_level = 0.25f;
    EXPECT_EQ(0, model.Finish());
    EXPECT_NE(std::string::npos, vtest::ReadFile(deck_folder + "/Settings.dat").find("MCG_FADE_LEVEL: 0.250000"));
    EXPECT_EQ(before, fs::last_write_time(images + "/kd.tga")) << "nothing generated";
    EXPECT_TRUE(fs::exists(other + "/ah.tga"));

    target = DG_TARGET_SUITS;
    cards->decks_gen_settings.hearts_col[2] = 1.0f;
    ASSERT_TRUE(model.RegenerateSamples());
    // Removed after the samples are made, so only the full generation in Finish can bring this
    // picture back.
    fs::remove(images + "/kd.tga");
    EXPECT_EQ(1, model.Finish());
    EXPECT_EQ(0, model.changed);
    EXPECT_TRUE(fs::exists(images + "/kd.tga")) << "the whole deck made again";
    EXPECT_FALSE(fs::exists(other + "/ah.tga")) << "the other colour mode's images go";
    EXPECT_TRUE(fs::exists(other + "/.tga"));
    EXPECT_TRUE(fs::exists(other + "/notes.txt"));
    EXPECT_EQ(images, cards->GenerateGetGeneratedCardsPath());
}
