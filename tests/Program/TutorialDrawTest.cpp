// The tutorial's pictures drawn into a real window and read back: the offer's
// box and buttons, assisted play's arrows over the table, and a recording's
// pointer and caption.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Cards/Cards.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Engine/Render/EngDevice.h"
#include "Game/AnimPlayer.h"
#include "Game/Game.h"
#include "Game/TutPlay.h"
#include "Game/Tutorials.h"
#include "Game/UserClass.h"
#include "GLTestWindow.h"
#include "GameWindowFixture.h"
#include "Game/GameTestSupport.h"
#include "ProgramStart.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"

namespace {

using gametest::GameFixture;

class TutorialDrawTest : public gametest::GameWindowFixture {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        GameFixture::SetUp();
        saved_time = eng_main_current_time;
        gl = std::make_unique<vtest::GLTestWindow>(640, 480);
        ASSERT_TRUE(gl->Ok());
        ASSERT_TRUE(EngLanguagesInit("./languages", "English"));
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        ASSERT_TRUE(vtest::StartNewPlayersGame(game.get(), true, "Ann", "France"));
        game->GetAnim()->RunToEnd();
    }
    void TearDown() override {
        eng_main_current_time = saved_time;
        GameWindowFixture::TearDown();
    }
    void Wait(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 70.0) {
            eng_main_current_time += 1.0 / 70.0;
            game->Tick();
        }
    }
    // The table with the cards, then what is drawn after them.
    std::vector<vtest::Rgba> DrawTable(bool post_cards) {
        gl->BeginFrame(0, 0.3f, 0);
        game->GetGen()->Render();
        if (post_cards) {
            game->GetTutorials()->RenderPostCards();
            game->GetAnimPlayer()->RenderPostCards();
        }
        std::vector<vtest::Rgba> pixels = gl->ReadPixels(0, 0, 640, 480);
        gl->EndFrame();
        return pixels;
    }
    static int Differing(const std::vector<vtest::Rgba>& a, const std::vector<vtest::Rgba>& b, int* bluer) {
        int n = 0;
        *bluer = 0;
        for (size_t i = 0; i < a.size(); i++) {
            if (a[i].r == b[i].r && a[i].g == b[i].g && a[i].b == b[i].b) continue;
            n++;
            if (b[i].b > a[i].b + 10) (*bluer)++;
        }
        return n;
    }
    static vtest::Rgba At(const std::vector<vtest::Rgba>& p, int x, int y) { return p[(size_t)y * 640 + (size_t)x]; }

    double saved_time = 0;
};

TEST_F(TutorialDrawTest, TheOfferBoxWithItsButtonsAndText) {
    Wait(0.1);
    Tutorials* tut = game->GetTutorials();
    ASSERT_EQ(TUT_STATE_ASKING, tut->GetState());
    ASSERT_TRUE(tut->IsPictureLoaded());
    gl->BeginFrame(0, 0, 1);
    tut->RenderPostCards();
    const std::vector<vtest::Rgba> p = gl->ReadPixels(0, 0, 640, 480);
    gl->EndFrame();
    gl->BeginFrame(1, 0, 0);
    tut->RenderPostCards();
    const std::vector<vtest::Rgba> over_red = gl->ReadPixels(0, 0, 640, 480);
    gl->EndFrame();
    const Dimension box = tut->GetBox(), ok = tut->GetButtonArea(0);
    // Outside the box the blue stays; the panel is dark navy, its rim light.
    EXPECT_EQ(255, At(p, 5, 5).b);
    const int in_x = (int)(box.x + box.w - 14), in_y = (int)(box.y + 14);
    const vtest::Rgba inside = At(p, in_x, in_y);
    EXPECT_LT(inside.b, 140);
    EXPECT_LT(inside.r, 80);
    // The panel hides what lies under it: the same over blue and over red.
    const vtest::Rgba inside_over_red = At(over_red, in_x, in_y);
    EXPECT_NEAR(inside.r, inside_over_red.r, 2);
    EXPECT_NEAR(inside.b, inside_over_red.b, 2);
    int rim = 0;
    for (int y = (int)box.y; y < (int)box.y + 4; y++) rim = std::max(rim, (int)At(p, (int)(box.x + box.w / 2), y).r);
    EXPECT_GT(rim, 150);
    // White letters in the text and in the OK button.
    auto white_in = [&](Dimension d) {
        int n = 0;
        for (int y = (int)d.y + 2; y < (int)(d.y + d.h) - 2; y++)
            for (int x = (int)d.x + 2; x < (int)(d.x + d.w) - 2; x++) n += At(p, x, y).r > 200 && At(p, x, y).b > 200;
        return n;
    };
    EXPECT_GT(white_in(Dimension{box.x + 10, box.y + 10, box.w - 20, 30}), 20);
    EXPECT_GT(white_in(ok), 10);
}

TEST_F(TutorialDrawTest, AdviceArrowsAndTheBottomLine) {
    Wait(0.1);
    Tutorials* tut = game->GetTutorials();
    tut->TurnOffBackBox();
    tut->Requested(2);
    Wait(0.7);
    ASSERT_EQ(TUT_STATE_ASSISTED, tut->GetState());
    ASSERT_GT(game->GetTutPlay()->GetNumArrows(), 0);
    Wait(1.0);  // the arrows fade in
    const std::vector<vtest::Rgba> plain = DrawTable(false), advised = DrawTable(true);
    int bluer = 0;
    const int changed = Differing(plain, advised, &bluer);
    EXPECT_GT(changed, 500);
    EXPECT_GT(bluer, 100);  // the first arrow is blue
    // The advice line at the bottom: the box's rim and white letters.
    int letters = 0;
    for (int x = 110; x < 530; x++) letters += At(advised, x, 465).r > 200 && At(advised, x, 465).g > 200;
    EXPECT_GT(letters, 3);
}

// A line too long for its box is drawn smaller at its letters' own shape:
// a row of one letter past the box's width keeps the width over height it
// has in a row that fits.
TEST_F(TutorialDrawTest, ALineTooLongForItsBoxKeepsItsLettersShape) {
    Tutorials* tut = game->GetTutorials();
    const Dimension box = {100, 200, 440, 30};
    // The white letters' ink: its width and height, in pixels.
    auto ink = [&](const char* text) {
        gl->BeginFrame(0, 0, 0);
        eng_main_device->PrepareFor2D(1);
        eng_main_device->EnableBlendingType(0);
        tut->RenderTextInBox(&box, text, 1.0f);
        eng_main_device->RestoreAfter2D();
        const std::vector<vtest::Rgba> px = gl->ReadPixels(0, 0, 640, 480);
        gl->EndFrame();
        int x0 = 640, x1 = -1, y0 = 480, y1 = -1;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++)
                if (At(px, x, y).r > 128) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        return std::pair<float, float>((float)(x1 - x0 + 1), (float)(y1 - y0 + 1));
    };
    const std::string few(10, 'W'), many(40, 'W');
    const auto fits = ink(few.c_str()), line = ink(many.c_str());
    ASSERT_GT(fits.second, 5);
    EXPECT_LE(line.first, box.w);
    EXPECT_LT(line.second, fits.second);
    // Within a pixel's rounding of the smaller letters' height.
    const float own = fits.first / 10 / fits.second, drawn = line.first / 40 / line.second;
    EXPECT_NEAR(own, drawn, own * 0.2f) << "10 W " << fits.first << " x " << fits.second << ", 40 W "
                                        << line.first << " x " << line.second;
}

TEST_F(TutorialDrawTest, ReplayPointerAndCaption) {
    // A made-up recording: the deal, a caption, a pointer move to the deck.
    AnimPlayerRecording head;
    GenClass* gen = game->GetGen();
    head.Init("KLON", gen->gen_current.vars.deal_num, 0, 'W');
    std::vector<EngUInt8> bytes(head.bytes, head.bytes + ANIM_PLAYER_HEADER_SIZE);
    auto add = [&](int type, const void* payload, int delay = 0) {
        std::vector<EngUInt8> e(4 + apl_sizes[type], 0);
        e[0] = (EngUInt8)type;
        AplPut16(&e[2], (EngUInt16)delay);
        if (payload) memcpy(&e[4], payload, apl_sizes[type]);
        bytes.insert(bytes.end(), e.begin(), e.end());
    };
    char caption[ANIM_PLAYER_TEXT_SIZE] = "Tutorials_AdvanceDeck";
    AnimPlayerMousePos pos{1, 0, 300, -300};
    EngUInt8 move[6];
    pos.ToBytes(move);
    add(APL_MARKER, nullptr);
    add(APL_TEXT, caption);
    add(APL_MOUSE_MOVE, move);
    add(APL_MARKER, nullptr, 3000);  // keeps the recording playing
    AplPut32(&bytes[ANIM_PLAYER_OFS_NUM_EVENTS], 4);
    const std::string file = std::string(getenv("HOME")) + "/draw.rec";
    ASSERT_TRUE(vtest::WriteFile(file, std::string(bytes.begin(), bytes.end())));
    AnimPlayer* player = game->GetAnimPlayer();
    ASSERT_TRUE(player->Load(file.c_str()));
    ASSERT_TRUE(player->Play(gen->gen_current.vars.deal_num, 0, 1));
    Wait(0.6);
    ASSERT_EQ(2, player->GetCurAnimNum());
    ASSERT_EQ(APL_PLAYING, player->IsPlaying());
    ASSERT_GT(player->GetCaptionAlpha(), 0.9f);

    const std::vector<vtest::Rgba> with_caption = DrawTable(true);
    // The caption box of the standard layout, (100, 360) 440 x 30, with white text.
    int letters = 0;
    for (int x = 100; x < 540; x++) letters += At(with_caption, x, 375).r > 200 && At(with_caption, x, 375).g > 200;
    EXPECT_GT(letters, 3);
    EXPECT_LT(At(with_caption, 104, 375).g, 100);  // the dark panel, not the green table
    // The pointer is drawn over the cards at the replayed cursor: white
    // pixels that are not there without it.
    gl->BeginFrame(0, 0.3f, 0);
    gen->Render();
    player->Render();
    const std::vector<vtest::Rgba> with_pointer = gl->ReadPixels(0, 0, 640, 480);
    gl->EndFrame();
    player->Stop();
    const std::vector<vtest::Rgba> without = DrawTable(false);
    int bluer = 0;
    EXPECT_GT(Differing(without, with_pointer, &bluer), 100);
}

}  // namespace
