// Saving and resuming games in play: the table comes back as it was left,
// per player and solitaire; finished games and games left in a tutorial's
// prompt leave no save; a bad save goes with its snapshot; a save that
// cannot be written keeps the last one; unsafe player names touch no file.
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "Engine/EngEncryption.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "PlayHarness.h"

using play::Table;

namespace {

// Each test starts as the player Ann in a temporary home, with the key set before anything is
// saved. The home is built before the table and destroyed after it.
class SavedGamePlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrefFolderSetup("Vellamy", 0, nullptr, 1);
        ASSERT_EQ(1, EngEncryptionInit("saved-game key"));
        t.host->user_name = "Ann";
    }

    // The path is worked out for the current player and solitaire, so it changes when either does.
    // Kind 0 is the saved game, 1 the snapshot beside it and 2 the layout file. The result is a
    // string of its own, which later calls leave alone.
    std::string SavePath(char kind)
    {
        EXPECT_TRUE(t.gen->GetCurrentSavedGameFilename(kind, 0));
        return t.gen->GetSavedGamePath();
    }
    bool Saved(char kind) { return EngFileExists(SavePath(kind).c_str()) != 0; }

    // A few moves of the dealt game.
    void PlaySome(const char* code)
    {
        // A failed ASSERT here ends only this helper, and the calling test goes on. The FreeCell
        // moves fill cells 0 and 1, which is why the FreeCell test later drags to cell 2.
        if (std::string(code) == "KLON") {
            ASSERT_TRUE(t.Click(GEN_PLACE_DECK));
            ASSERT_TRUE(t.Click(GEN_PLACE_DECK));
        } else {
            ASSERT_TRUE(t.Drag(GEN_PLACE_TABLEAU + 0, -1, GEN_PLACE_CELL + 0));
            ASSERT_TRUE(t.Drag(GEN_PLACE_TABLEAU + 1, -1, GEN_PLACE_CELL + 1));
        }
    }

    vtest::TempHome home;
    Table t;
};

// Saves the game after a few moves, deals another and resumes the saved one.
void ExpectResumeToTheSameTable(Table& t, const char* code, const std::string& path_of_save)
{
    const std::string left = t.Snapshot();
    const int moves = t.Live()->vars.moves_made;
    ASSERT_EQ(1, t.gen->SaveCurrentGame(0));
    EXPECT_TRUE(EngFileExists(path_of_save.c_str()));
    EXPECT_TRUE(t.gen->IsSavedGameOk());
    // The game number is the seed of the deal, so callers must deal from 11.
    EXPECT_EQ(11u, t.gen->ReadGameNumberFromSavedGame());
    EXPECT_EQ((EngUInt32)moves, t.gen->ReadNumPlaysFromSavedGame());

    // Another deal takes over the table first; otherwise the comparison after the resume would
    // hold even if nothing was read.
    t.gen->NewGameFromSeed(12, 1);
    ASSERT_TRUE(t.Settle());
    ASSERT_NE(left, t.Snapshot());
    ASSERT_EQ(1, t.gen->ResumeSavedGame(0));
    EXPECT_EQ(left, t.Snapshot()) << code;
    EXPECT_TRUE(t.gen->CardsDoIntegrityCheck("resumed"));
    // The resumed layout is the first undo entry: undo waits for a move.
    EXPECT_FALSE(t.gen->CanUndo(nullptr));
    // Resuming adds one to the count: a game saved with 5 moves made comes back with 6, while the
    // file itself says 5.
    EXPECT_EQ(moves + 1, t.Live()->vars.moves_made);
    EXPECT_TRUE(EngFileExists(path_of_save.c_str())) << "resuming keeps the file";
}

TEST_F(SavedGamePlay, KlondikeLeftMidPlayResumesToTheSameTable)
{
    t.Deal("KLON", 11);
    PlaySome("KLON");
    ExpectResumeToTheSameTable(t, "KLON", SavePath(0));
    PlaySome("KLON");
    EXPECT_TRUE(t.gen->CanUndo(nullptr));
}

TEST_F(SavedGamePlay, FreeCellLeftMidPlayResumesToTheSameTable)
{
    t.Deal("FRCE", 11);
    PlaySome("FRCE");
    ExpectResumeToTheSameTable(t, "FRCE", SavePath(0));
    ASSERT_TRUE(t.Drag(GEN_PLACE_TABLEAU + 2, -1, GEN_PLACE_CELL + 2));
    EXPECT_TRUE(t.gen->CanUndo(nullptr));
}

TEST_F(SavedGamePlay, LeavingDuringTheDealSavesTheDealtLayout)
{
    Table dealt;
    dealt.Deal("KLON", 21);

    // The deal is started by hand and not settled, so the cards are still moving when the game is
    // saved. The second table, dealt from the same seed 21, gives the finished layout to expect.
    t.gen->GamesSetupCurrentGames();
    const int n = t.gen->GamesGetGameNumFromNameCode("KLON", 1);
    t.gen->SetCurrentGame(n);
    t.gen->SetGame(n);
    t.gen->NewGameFromSeed(21, 1);
    ASSERT_TRUE(t.anim->IsNewDealOn());
    ASSERT_EQ(1, t.gen->SaveCurrentGame(0));
    EXPECT_FALSE(t.anim->IsOn());
    EXPECT_EQ(dealt.Snapshot(), t.Snapshot());
    t.gen->NewGameFromSeed(22, 1);
    ASSERT_TRUE(t.Settle());
    ASSERT_EQ(1, t.gen->ResumeSavedGame(0));
    EXPECT_EQ(dealt.Snapshot(), t.Snapshot());
}

TEST_F(SavedGamePlay, FinishedGamesAndTutorialPromptsLeaveNoSave)
{
    t.Deal("KLON", 5);
    PlaySome("KLON");
    struct Case {
        const char* name;
        char game_over, tutorial_prompt;
    };
    // Each round first makes a real save and snapshot, then sets one flag and saves again. The
    // second save still returns 1, but both files must be gone. The flags are cleared at the end
    // so that the next round can save normally.
    for (const Case& c : {Case{"won", 1, 0}, Case{"tutorial prompt", 0, 1}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(1, t.gen->SaveCurrentGame(0));
        ASSERT_TRUE(Saved(0));
        ASSERT_TRUE(Saved(1));
        t.Live()->game_over = c.game_over;
        t.host->tutorial_prompt = c.tutorial_prompt;
        EXPECT_EQ(1, t.gen->SaveCurrentGame(0));
        EXPECT_FALSE(Saved(0));
        EXPECT_FALSE(Saved(1));
        t.Live()->game_over = 0;
        t.host->tutorial_prompt = 0;
    }
}

TEST_F(SavedGamePlay, EachPlayerHasSavesOfTheirOwn)
{
    t.Deal("KLON", 31);
    PlaySome("KLON");
    const std::string ann = t.Snapshot();
    ASSERT_EQ(1, t.gen->SaveCurrentGame(0));
    const std::string ann_path = SavePath(0);
    t.host->user_name = "Bob";
    EXPECT_FALSE(t.gen->IsSavedGameOk());
    t.Deal("KLON", 32);
    const std::string bob = t.Snapshot();
    ASSERT_EQ(1, t.gen->SaveCurrentGame(0));
    EXPECT_NE(ann_path, SavePath(0));

    for (auto& p : {std::make_pair("Ann", ann), std::make_pair("Bob", bob)}) {
        t.host->user_name = p.first;
        // Both resumes start from a third deal, seed 40, so a match can only come from the
        // player's own file.
        t.gen->NewGameFromSeed(40, 1);
        ASSERT_TRUE(t.Settle());
        ASSERT_EQ(1, t.gen->ResumeSavedGame(0)) << p.first;
        EXPECT_EQ(p.second, t.Snapshot()) << p.first;
    }
    // The layout file is one per solitaire, for every player.
    ASSERT_TRUE(t.gen->GetCurrentSavedGameFilename(2, 0));
    EXPECT_EQ(std::string(PrefFolderGetSubFolder("Layouts", 0)) + "/Klondike.vym", t.gen->GetSavedGamePath());
}

TEST_F(SavedGamePlay, TheSnapshotReadsBackAndABadSaveIsSetAsideWithoutIt)
{
    t.Deal("FRCE", 3);
    PlaySome("FRCE");
    ASSERT_EQ(1, t.gen->SaveCurrentGame(0));
    EXPECT_EQ(1, t.host->snapshots_written);
    const std::string live = t.Snapshot();
    ASSERT_TRUE(t.gen->ReadGenFromSavedGameFile(SavePath(1).c_str(), &t.gen->gen_read, 1));
    // The live table is kept in a Gen owned by this test while the snapshot takes its place, then
    // copied back, since the last check compares the live table again.
    Gen* keep = t.gen->GenMalloc();
    t.gen->GenCopy(keep, t.Live(), 0, 0);
    t.gen->GenCopy(t.Live(), &t.gen->gen_read, 0, 1);
    EXPECT_EQ(live, t.Snapshot()) << "the snapshot holds the table";
    t.gen->GenCopy(t.Live(), keep, 0, 1);
    t.gen->GenFree(keep);

    // An old version in the saved game: the first check sets it aside; the
    // snapshot beside it stays.
    std::string bytes = vtest::ReadFile(SavePath(0));
    const float old_version = 5.0f;
    // The version lies unencrypted in the first four bytes, so it can be replaced without
    // encrypting the details again.
    memcpy(&bytes[0], &old_version, 4);
    ASSERT_TRUE(vtest::WriteFile(SavePath(0), bytes));
    EXPECT_FALSE(t.gen->IsSavedGameOk());
    EXPECT_FALSE(Saved(0));
    // IsSavedGameOk has moved the bad file to the same name with .damaged added, its bytes
    // unchanged, so the resume below finds no save and leaves the table as it is.
    EXPECT_EQ(bytes, vtest::ReadFile(SavePath(0) + ".damaged"));
    EXPECT_TRUE(Saved(1));
    EXPECT_EQ(0, t.gen->ResumeSavedGame(0));
    EXPECT_EQ(live, t.Snapshot());
}

TEST_F(SavedGamePlay, AFailedWriteKeepsTheLastSave)
{
    t.Deal("KLON", 9);
    PlaySome("KLON");
    ASSERT_EQ(1, t.gen->SaveCurrentGame(0));
    const std::string saved = t.Snapshot();
    const std::string folder = PrefFolderGetSubFolder("SavedGames", 0);
    ASSERT_EQ(0, chmod(folder.c_str(), 0555));
    // The superuser writes anyway: a folder where the new file goes first
    // makes the write fail for everyone.
    const std::string blocker = SavePath(0) + ".tmp";
    if (geteuid() == 0) {
        ASSERT_EQ(0, mkdir(blocker.c_str(), 0755));
    }
    // One more move makes the table differ from the last save. Had the failed write replaced the
    // file, the resume below would bring back this newer table.
    ASSERT_TRUE(t.Click(GEN_PLACE_DECK));
    EXPECT_EQ(0, t.gen->SaveCurrentGame(0));
    EXPECT_TRUE(vtest::LogCapture::Contains("Could not save game"));
    if (geteuid() == 0) rmdir(blocker.c_str());
    chmod(folder.c_str(), 0755);
    t.gen->NewGameFromSeed(10, 1);
    ASSERT_TRUE(t.Settle());
    ASSERT_EQ(1, t.gen->ResumeSavedGame(0));
    EXPECT_EQ(saved, t.Snapshot());
}

TEST_F(SavedGamePlay, UnsafePlayerNamesTouchNoFile)
{
    t.Deal("KLON", 9);
    PlaySome("KLON");
    const std::string main = PrefFolderGetMainFolder();
    // With the name ../x, a path of SavedGames/../x_Klondike.vmy would lead out of the folder to
    // this very file, so its text shows whether a save or a removal got through.
    const std::string outside = main + "/x_Klondike.vmy";
    ASSERT_TRUE(vtest::WriteFile(outside, "keep"));
    for (const char* name : {"../x", "a/b", ".hidden"}) {
        SCOPED_TRACE(name);
        t.host->user_name = name;
        EXPECT_EQ(0, t.gen->SaveCurrentGame(0));
        EXPECT_FALSE(t.gen->IsSavedGameOk());
        t.gen->RemoveSavedGameForCurrentGame();
        EXPECT_EQ("keep", vtest::ReadFile(outside));
    }
    EXPECT_FALSE(EngFileDirectoryExists((main + "/SavedGames/a").c_str()));
    EXPECT_TRUE(vtest::LogCapture::Contains("Player name is not a safe file name"));
}

}  // namespace
