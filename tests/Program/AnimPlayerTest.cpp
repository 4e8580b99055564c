// Recordings: the file check, delays and speeds, positions relative to the
// cards of every pile kind, playback of made-up recordings (speed, captions,
// loop, jumps) and of every recording that comes with the program.
#include <dirent.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Cards/Cards.h"
#include "Engine/EngFolders.h"
#include "Game/AnimPlayerPositions.h"
#include "Rules/Anim.h"
#include "TutorialFixture.h"

namespace {

using gametest::TutorialFixture;

// A recording built in memory.
struct Rec {
    AnimPlayerRecording head;
    // Each entry is one event ready to be written: its four-byte head followed by its payload. The
    // events stand in playing order, so an entry's index here is the event number the tests
    // compare with GetCurAnimNum().
    std::vector<std::vector<EngUInt8>> events;
    Rec(const char* code, EngUInt32 seed) { head.Init(code, seed, 0, 'W'); }
    // Byte 0 holds the type, bytes 2 and 3 the delay, and the payload starts at byte 4. The length
    // comes from apl_sizes, not from size, so size must not exceed the type's entry or the copy
    // runs past the vector. A payload left out stays zero, and a type outside 0..15 gets the head
    // alone.
    Rec& Add(int type, int delay, const void* payload = nullptr, size_t size = 0) {
        std::vector<EngUInt8> e(4 + (type >= 0 && type < 16 ? apl_sizes[type] : 0), 0);
        e[0] = (EngUInt8)type;
        AplPut16(&e[2], (EngUInt16)delay);
        if (payload) memcpy(&e[4], payload, size);
        events.push_back(e);
        return *this;
    }
    // The token is a key of the language table, not the text shown. It goes out as a whole
    // zero-padded buffer, because a text event has a fixed length in the file.
    Rec& Caption(const char* token, int delay = 0) {
        char text[ANIM_PLAYER_TEXT_SIZE] = {0};
        snprintf(text, sizeof(text), "%s", token);
        return Add(APL_TEXT, delay, text, sizeof(text));
    }
    std::string Bytes() {
        // The count has to be in the head before the head is copied into the string; events added
        // later need a new call of Bytes().
        head.SetNumEvents((EngInt32)events.size());
        std::string out(reinterpret_cast<char*>(head.bytes), ANIM_PLAYER_HEADER_SIZE);
        for (auto& e : events) out.append(e.begin(), e.end());
        return out;
    }
};

class AnimPlayerTest : public TutorialFixture {
protected:
    std::string UserFolder() { return Player()->GetRecordingsDirectory(APL_DIR_USER, 1); }
    // Writes the recording into the player's folder and starts it.
    bool Start(Rec& rec, const char* name = "made") {
        vtest::WriteFile(UserFolder() + "/" + name + ".rec", rec.Bytes());
        VideoFileInfo info = {};
        snprintf(info.name, sizeof(info.name), "%s", name);
        info.dir_type = APL_DIR_USER;
        snprintf(info.game_code, sizeof(info.game_code), "%s", rec.head.GameCode());
        return Player()->PlaybackVideoFromFile(&info, APL_FROM_OTHER, nullptr, nullptr);
    }
    // Every card home: Clock's hours each hold their four, the others'
    // foundations are full.
    bool TableWon(const char* code) {
        // Fan f must hold rank f + 1, so fan 0 takes the aces and fan 11 the queens. The kings
        // belong to no hour and are not looked at.
        if (strcmp(code, "CLOC") != 0) return Gen()->CheckGameOver();
        for (int f = 0; f < 12; f++) {
            const CardGroup& fan = Gen()->gen_current.fans[f];
            if (fan.num_cards != 4) return false;
            for (int i = 0; i < 4; i++)
                if (Gen()->GetCardRank(&fan.cards[i], 0) != f + 1) return false;
        }
        return true;
    }
    // Frames until the playback finishes (or the limit of seconds).
    void PlayOut(double limit) {
        // Reaching the limit is not reported here, so callers check for APL_FINISHED themselves. A
        // playback that leaves APL_PLAYING in another way ends the loop too.
        for (double t = 0; t < limit && Player()->IsPlaying() == APL_PLAYING; t += 1.0 / 70.0) Wait(1.0 / 70.0);
    }
};

TEST_F(AnimPlayerTest, FileCheck) {
    Rec good("KLON", 7);
    // Three events, numbered from 0: the caption is event 2, which is why a file cut by one byte
    // fails at that number.
    good.Add(APL_START, 0).Add(APL_MARKER, 10).Caption("Tutorials_AdvanceDeck");
    const std::string bytes = good.Bytes();
    std::string v501 = bytes;
    const float version = 5.01f;
    // The version is a float in the first four bytes of the head.
    memcpy(&v501[0], &version, 4);
    std::string type7 = bytes, type200 = bytes;
    // Four bytes past the head is the type byte of event 1, the marker. This holds only while
    // APL_START has no payload and event 0 is just its own four-byte head.
    type7[ANIM_PLAYER_HEADER_SIZE + 4] = 7;
    type200[ANIM_PLAYER_HEADER_SIZE + 4] = (char)200;
    std::string negative = bytes;
    // Sets the sign bit in the count's highest byte, so 3 events turn into a number far below
    // zero.
    negative[ANIM_PLAYER_OFS_NUM_EVENTS + 3] = (char)0x80;
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        const char* log;
    } cases[] = {
        {"valid", bytes, true, nullptr},
        {"one byte too many", bytes + "x", false, "Invalid size in file"},
        {"one byte short", bytes.substr(0, bytes.size() - 1), false, "Could not read event 2"},
        {"version 5.01", v501, false, "Invalid version"},
        {"type 7", type7, false, "Bad as type 7."},
        {"type 200", type200, false, "Bad as type 200."},
        {"a short head", bytes.substr(0, 100), false, "Could not read data."},
        {"a negative count", negative, false, "Invalid size in file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = UserFolder() + "/check.rec";
        vtest::WriteFile(file, c.bytes);
        // Starts with a value no recording has, so finding KLON below proves that the check filled
        // it in.
        char code[8] = "x";
        EXPECT_EQ(c.ok, AnimPlayer::IsFileOk(file.c_str(), code) == 1);
        if (c.log) {
            EXPECT_TRUE(vtest::LogCapture::Contains(c.log));
        }
        EXPECT_EQ(c.ok, Player()->Load(file.c_str()) == 1);
        if (c.ok) {
            EXPECT_STREQ("KLON", code);
            EXPECT_EQ(3, Player()->GetNumStates());
        } else {
            // The valid file is loaded first, so a count of 0 also shows that a refused load does
            // not leave the earlier three events in place.
            EXPECT_EQ(0, Player()->GetNumStates());
        }
    }
    // Only regular files are opened.
    EXPECT_FALSE(AnimPlayer::IsFileOk(UserFolder().c_str(), nullptr));
}

TEST_F(AnimPlayerTest, DelaysAndCaptionTimesBySpeed) {
    // At speed 1, event 11 has its long waits cut, 250 to 123 and 400 to 140, while 50 stays as it
    // is and event 5 keeps its full 250. Speeds 2, 3 and 4 leave two thirds, one third and nothing
    // of a delay of 90.
    struct Case {
        long event;
        int delay, speed, wait;
    } cases[] = {
        {11, 250, 1, 123}, {5, 250, 1, 250}, {11, 400, 1, 140}, {11, 50, 1, 50},
        {5, 90, 2, 60},    {5, 90, 3, 30},   {5, 90, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.wait, AnimPlayer::WaitFor(c.event, c.delay, c.speed)) << c.event << " " << c.delay << " " << c.speed;
    EXPECT_FLOAT_EQ(5.0f, AnimPlayer::CaptionTime(2));
    EXPECT_FLOAT_EQ(4.25f, AnimPlayer::CaptionTime(3));
    EXPECT_FLOAT_EQ(3.75f, AnimPlayer::CaptionTime(4));
    // These four calls build on each other: -1 gives the standard speed 2, 9 is held at 4, 4 - 3
    // gives 1, and 1 - 5 falls below 0 and gives 2 again.
    EXPECT_EQ(2, Player()->SetPlaybackSpeed(-1));
    EXPECT_EQ(4, Player()->SetPlaybackSpeed(9));
    EXPECT_EQ(1, Player()->ChangePlaybackSpeed(-3));
    EXPECT_EQ(2, Player()->ChangePlaybackSpeed(-5));  // below 0: the standard speed
}

TEST_F(AnimPlayerTest, EveryPileKindEncodesAndResolves) {
    AnimPlayerPositions positions(Gen());
    std::set<int> bases;
    for (const char* code : {"KLON", "FRCE", "PYRA", "CLOC"}) {
        DealGame(code, 4);
        const float w = game->GetCards()->card_w, h = game->GetCards()->card_h;
        CardGroup* pile = nullptr;
        int base = 0, index = 0;
        // The traversal keeps its place in the three variables, so they start at null and zero for
        // each game and must not be changed inside the loop.
        while (positions.TraverseGroups(&pile, &base, &index)) {
            bases.insert(base);
            const int top = pile->num_cards - 1;
            // The point lies a fifth of a card width and a tenth of a card height off the top
            // card's position, or off the pile's own position when it is empty.
            const float x = pile->pos.x + (top >= 0 ? pile->cards[top].pos.x : 0) + 0.2f * w;
            const float y = pile->pos.y + (top >= 0 ? pile->cards[top].pos.y : 0) - 0.1f * h;
            AnimPlayerMousePos pos;
            ASSERT_TRUE(positions.Encode(x, y, &pos)) << code << " " << base << " " << index;
            float rx, ry;
            ASSERT_TRUE(positions.Resolve(pos, 0, 0, 1, code, &rx, &ry));
            EXPECT_NEAR(x, rx, 0.002f * w);
            EXPECT_NEAR(y, ry, 0.002f * h);
        }
    }
    // No single game has to show all the pile kinds; the set gathers them over the four deals and
    // must match exactly, so a base that is new or gone fails here.
    EXPECT_EQ((std::set<int>{1, 2, 10, 40, 60, 150, 220}), bases);

    // Pyramid's reserves: the older code 205 names reserve 5.
    DealGame("PYRA", 4);
    ASSERT_GT(Vars().num_reserves, 5);
    EXPECT_EQ(&Gen()->gen_current.reserves[5], positions.PileFromCode(205, "PYRA"));
    EXPECT_TRUE(vtest::LogCapture::Contains("Got old reserve value: 205  (PYRA)"));
    float x, y;
    // 255 names an empty pile only.
    EXPECT_FALSE(positions.Resolve(AnimPlayerMousePos{60, 255, 0, 0}, 0, 3, 10, "PYRA", &x, &y) &&
                 Gen()->gen_current.tableaus[0].num_cards > 0);
    DealGame("KLON", 4);
    // Code 61 is the tableau base 60 plus index 1. That pile has two cards after the deal, so 255
    // cannot apply to it.
    ASSERT_EQ(2, Gen()->gen_current.tableaus[1].num_cards);
    EXPECT_FALSE(positions.Resolve(AnimPlayerMousePos{61, 255, 0, 0}, 0, 3, 10, "KLON", &x, &y));
    // The numbers are the card asked for, the two cards in the pile, the event number 3 passed in,
    // and how far that is through ten events: the fourth of ten, 40%.
    EXPECT_TRUE(vtest::LogCapture::Contains("Invalid group card (255, 2, 3, 40%)"));
    // A mouse move to a card that is not there is skipped without a word.
    vtest::LogCapture::Lines().clear();
    EXPECT_FALSE(positions.Resolve(AnimPlayerMousePos{61, 7, 0, 0}, 1, 3, 10, "KLON", &x, &y));
    EXPECT_FALSE(vtest::LogCapture::Contains("Invalid group card"));
    EXPECT_EQ(nullptr, positions.PileFromCode(150, "KLON"));  // Klondike has no fans
    EXPECT_TRUE(vtest::LogCapture::Contains("Unknown group type 150"));
}

TEST_F(AnimPlayerTest, SpeedCaptionsLoopAndRefusals) {
    DealGame("KLON", 5);
    Rec rec("KLON", 5);
    // Nine events in all: 0 is the start, 1 to 6 are markers, 7 is the caption and 8 the last
    // marker. With no delays, only the number of events allowed per frame paces them.
    rec.Add(APL_START, 0);
    for (int i = 0; i < 6; i++) rec.Add(APL_MARKER, 0);
    rec.Caption("Tutorials_AdvanceDeck").Add(APL_MARKER, 0);
    ASSERT_TRUE(Start(rec));
    EXPECT_EQ(APL_PLAYING, Player()->IsPlaying());
    Player()->SetPlaybackSpeed(4);
    Player()->Tick(1);
    EXPECT_EQ(1, Player()->GetCurAnimNum());  // two events a frame at speed 4
    Player()->SetPlaybackSpeed(2);
    // Event 2 alone is taken: at speed 2 a frame handles one event.
    Player()->Tick(1);
    EXPECT_EQ(2, Player()->GetCurAnimNum());
    // The caption shows its text and stays 4.25 s at speed 3 before fading.
    Player()->SetPlaybackSpeed(3);
    while (Player()->GetCurAnimNum() < 7) Player()->Tick(1);
    EXPECT_STREQ(EngLanguagesGetString("Tutorials_AdvanceDeck"), Player()->GetCaption());
    // Pausing holds back event 8, which has no delay and would otherwise end the recording at
    // once. The caption's own time runs on during the pause.
    Player()->PlaybackPlayOrPause();
    double shown = 0;
    float last = 0;
    // The alpha rises or holds until the fade starts, so the first drop marks the end of the
    // caption's time. The limit of 10 seconds keeps a caption that never fades from hanging the
    // test.
    while (Player()->GetCaptionAlpha() >= last && shown < 10) {
        last = Player()->GetCaptionAlpha();
        eng_main_current_time += 1.0 / 70.0;
        shown += 1.0 / 70.0;
        Player()->Tick(1);
    }
    EXPECT_NEAR(4.25, shown, 0.05);
    Player()->PlaybackPlayOrPause();

    // Finished: a loop restarts 3 s later.
    PlayOut(5);
    ASSERT_EQ(APL_FINISHED, Player()->IsPlaying());
    Player()->LoopPlayback(1);
    // The two waits enclose the restart: still finished after 2.9 s, playing again after 3.1 s.
    Wait(2.9);
    EXPECT_EQ(APL_FINISHED, Player()->IsPlaying());
    Wait(0.2);
    EXPECT_EQ(APL_PLAYING, Player()->IsPlaying());
    Player()->LoopPlayback(0);

    // Jumps go straight to an event; the end jump to the last.
    Player()->RestartPlaybackAtAnimNumber(4);
    EXPECT_GE(Player()->GetCurAnimNum(), 4);
    // Four events on from 4 is 8, the last one.
    EXPECT_EQ(1, Player()->PlaybackRewindOrForward(4));
    EXPECT_EQ(8, Player()->GetCurAnimNum());
    Player()->EndVideoPlayback();
    EXPECT_EQ(APL_IDLE, Player()->IsPlaying());

    // A recording of another deal is refused.
    Player()->Stop();
    ASSERT_TRUE(Player()->Load((UserFolder() + "/made.rec").c_str()));
    DealGame("KLON", 6);
    EXPECT_FALSE(Player()->Play(6, 0, 1));
    EXPECT_TRUE(vtest::LogCapture::Contains("Not correct seed. [6, 5, 6]"));
    // The seed now matches the recording's, so only the game code can be the reason for the
    // refusal.
    DealGame("FRCE", 5);
    EXPECT_FALSE(Player()->Play(5, 0, 1));
    EXPECT_TRUE(vtest::LogCapture::Contains("Not correct m_game_p-> [KLON not FRCE]"));
}

// Every recording that comes with the program plays to its end without a
// refused event, and its game is won.
TEST_F(AnimPlayerTest, ShippedRecordingsPlayToTheirWins) {
    int played = 0;
    for (int kind : {APL_DIR_TUTORIALS, APL_DIR_SAMPLES}) {
        const std::string folder = Player()->GetRecordingsDirectory(kind, 0);
        DIR* dir = opendir(folder.c_str());
        ASSERT_NE(nullptr, dir) << folder;
        std::vector<std::string> names;
        while (dirent* e = readdir(dir)) {
            const std::string n = e->d_name;
            // The ending is cut off because the player is given bare names, as in Start().
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".rec") == 0) names.push_back(n.substr(0, n.size() - 4));
        }
        closedir(dir);
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            char code[8];
            ASSERT_TRUE(AnimPlayer::IsFileOk(Player()->GetFilenameWithPath(name.c_str(), kind, 0, 1), code));
            VideoFileInfo info = {};
            snprintf(info.name, sizeof(info.name), "%s", name.c_str());
            info.dir_type = kind;
            // Copies the four letters and their closing null, which IsFileOk wrote into code.
            memcpy(info.game_code, code, 5);
            // Cleared for each recording, so a refused card found below belongs to this one and
            // not to an earlier one.
            vtest::LogCapture::Lines().clear();
            ASSERT_TRUE(Player()->PlaybackVideoFromFile(&info, APL_FROM_OTHER, nullptr, nullptr));
            Player()->SetPlaybackSpeed(4);
            PlayOut(3000);
            EXPECT_EQ(APL_FINISHED, Player()->IsPlaying());
            // Finishing alone is not enough: the playback must also stand on the last event.
            EXPECT_EQ(Player()->GetNumStates() - 1, Player()->GetCurAnimNum());
            // A replayed win is not filed as the player's: the table shows it.
            EXPECT_TRUE(TableWon(code));
            EXPECT_FALSE(vtest::LogCapture::Contains("Invalid group card"));
            Player()->EndVideoPlayback();
            played++;
        }
    }
    // Without a lower limit, folders that hold no recordings would let the test pass with nothing
    // played.
    EXPECT_GE(played, 6);
}

}  // namespace
