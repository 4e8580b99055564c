// The end-of-game show on a real device: a Klondike won by dragging its last
// kings through the game's own input path starts a show whose frames read
// back the backdrop, the cards and the caption; a press ends it and the
// table is drawn again with the player's lights and depth range; a device
// made again during a show builds the backdrop again, after it nothing.
#include <GL/gl.h>

#include <cmath>
#include <memory>
#include <string>

#include "Cards/Cards.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngLights.h"
#include "GLTestWindow.h"
#include "TableInputFixture.h"
#include "Game/AnimGameOver.h"
#include "Game/Game.h"
#include "Game/UserClass.h"
#include "Game/GameTestSupport.h"
#include "ProgramStart.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"

namespace {

using gametest::GameFixture;

const int kW = 640, kH = 480;
const float kFrame = 1.0f / 70.0f;
const int kFoundation = 10, kTableau = 200;

class AnimGameOverDrawTest : public gametest::TableInputFixture {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        StartWithGame("KLON");
        UserInfo& info = game->GetUser()->info;
        info.move_cards_at_end = 0;
        info.game_over_caption = 1;
    }
    // The four foundations hold ace to queen, tableaus 0..3 one king each,
    // every other pile is empty.
    void LayOutAllButTheKings() {
        for (int f = 0; f < 4; f++) {
            CardGroup* g = Pile(kFoundation + f);
            g->SetNumCards(0);
            for (int r = 1; r <= 12; r++) g->AddCard(1, (CardsSuit)f, (CardsRank)r, 0, 0);
            g->UpdateVars(1);
        }
        for (int t = 0; t < 7; t++) {
            CardGroup* g = Pile(kTableau + t);
            g->SetNumCards(0);
            if (t < 4) g->AddCard(1, (CardsSuit)t, CARDS_RANK_KING, 0, 0);
            g->UpdateVars(1);
        }
        Gen()->gen_current.deck.SetNumCards(0);
        Gen()->gen_current.deck.UpdateVars(1);
        Gen()->gen_current.waste.SetNumCards(0);
        Gen()->gen_current.waste.UpdateVars(1);
        Gen()->CalcPickupableCards();
    }
    // Presses on the tableau's king, moves over the foundation and lets go,
    // through the game's input.
    void DragKing(int tableau, int foundation) {
        CardGroup* from = Pile(kTableau + tableau);
        CardGroup* to = Pile(kFoundation + foundation);
        int x = 0, y = 0;
        PixelOf(from->pos.x + from->cards[0].pos.x, from->pos.y + from->cards[0].pos.y, &x, &y);
        game->InputCB(ENG_INPUT_MOUSE_MOVE, x, y);
        game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 1);
        ASSERT_EQ(1, Gen()->GetHeldCount()) << "king " << tableau;
        const Card& top = to->cards[to->num_cards - 1];
        PixelOf(to->pos.x + top.pos.x + Gen()->grab_x, to->pos.y + top.pos.y + Gen()->grab_y, &x, &y);
        game->InputCB(ENG_INPUT_MOUSE_MOVE, x, y);
        game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 0);
        Settle();
        ASSERT_EQ(13, to->num_cards) << "king " << tableau;
    }
    void Win() {
        LayOutAllButTheKings();
        // The player's autoplay may carry the other kings home.
        for (int k = 0; k < 4 && !Gen()->gen_current.game_over; k++) DragKing(k, k);
        ASSERT_TRUE(Gen()->gen_current.game_over);
        ASSERT_TRUE(game->GetAnimGameOver()->IsOn());
    }
    std::vector<vtest::Rgba> Frame() {
        game->Render();
        std::vector<vtest::Rgba> px = gl->ReadPixels(0, 0, kW, kH);
        gl->Device()->SwapBuffers();
        return px;
    }
    static int Differ(const std::vector<vtest::Rgba>& a, const std::vector<vtest::Rgba>& b, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = 0; x < kW; x++) n += !vtest::Near(a[(size_t)y * kW + x], b[(size_t)y * kW + x], 12);
        return n;
    }
    static std::string Logged() {
        std::string all;
        for (const std::string& line : vtest::LogCapture::Lines()) all += line + "\n";
        return all;
    }
    void Planes(float* n, float* f) {
        *n = eng_main_device_gl->near_plane;
        *f = eng_main_device_gl->far_plane;
    }

};

TEST_F(AnimGameOverDrawTest, AWonKlondikeShowsBackdropCardsAndCaptionUntilAPressBringsTheTableBack) {
    const std::vector<vtest::Rgba> table = Frame();
    ASSERT_NO_FATAL_FAILURE(Win());
    AnimGameOver* show = game->GetAnimGameOver();
    // The won game picked its show at random; the chain behind a head is
    // run here, whose cards are in view from its start (the falling stream,
    // for one, shows its first cards only after some seconds).
    show->SetupKind(7, 0.5f);
    float n = 0, f = 0;
    Planes(&n, &f);
    EXPECT_NEAR(0.001f, n, 1e-4f);
    EXPECT_NEAR(1000.0f, f, 1.0f);
    for (int i = 0; i < 10000 && show->GetPhase() < 3; i++) Tick();
    ASSERT_EQ(3, show->GetPhase()) << "the congratulations at full strength";
    EXPECT_EQ(1, EngLightsGetLightSystem());

    // Frozen in time, the same frame with and without the cards, and
    // without the caption.
    eng_main_frames_per_second = 0.0f;
    const std::vector<vtest::Rgba> shown = Frame();
    // The backdrop covers the screen: nothing of the clear colour is left.
    const vtest::Rgba clear = shown[0];
    int backdrop = 0;
    for (const vtest::Rgba& p : shown) backdrop += !vtest::Near(p, {13, 21, 17, 255}, 4) && p.r + p.g + p.b > 60;
    EXPECT_GT(backdrop, kW * kH * 9 / 10) << (int)clear.r << "," << (int)clear.g << "," << (int)clear.b;
    CardsAnimCard* cs = show->ShowCards();
    std::vector<EngUInt8> visible;
    for (int i = 0; i < show->ShowNumCards(); i++) visible.push_back(cs[i].visible), cs[i].visible = 0;
    const std::vector<vtest::Rgba> no_cards = Frame();
    for (int i = 0; i < show->ShowNumCards(); i++) cs[i].visible = visible[(size_t)i];
    EXPECT_GT(Differ(shown, no_cards, 60, kH), 2000) << "the cards";
    // Turned flat, the chain shows its faces: each card is drawn as its own
    // suit and rank.
    std::vector<Vector3d> turns;
    for (int i = 0; i < show->ShowNumCards(); i++) turns.push_back(cs[i].cur_rot), cs[i].cur_rot = Vector3d{0, 0, 0};
    EXPECT_GT(Differ(Frame(), no_cards, 60, kH), 2000) << "the faces";
    for (int i = 0; i < show->ShowNumCards(); i++) cs[i].cur_rot = turns[(size_t)i];
    game->GetUser()->info.game_over_caption = 0;
    const std::vector<vtest::Rgba> no_caption = Frame();
    EXPECT_GT(Differ(shown, no_caption, 0, 60), 300) << "the caption at the top";
    EXPECT_EQ(0, Differ(shown, no_caption, kH / 3, kH)) << "nothing but the caption changes";

    // Stopped (as leaving the game-over strip does), the show gives the
    // table back as in play.
    show->Stop(0);
    EXPECT_FALSE(show->IsOn());
    EXPECT_FALSE(show->GetGraphicsCreated());
    Planes(&n, &f);
    EXPECT_NEAR(10.0f, n, 1e-3f);
    EXPECT_NEAR(300.0f, f, 0.5f);
    EXPECT_EQ(game->GetUser()->info.lights.light_system, EngLightsGetLightSystem());
    eng_main_frames_per_second = kFrame;
    const std::vector<vtest::Rgba> after = Frame();
    EXPECT_LT(Differ(table, after, kH / 2, kH), kW * kH / 8) << "the board's lower half as before the win";
    EXPECT_GT(Differ(shown, after, 0, kH), kW * kH / 4);
}

TEST_F(AnimGameOverDrawTest, ADeviceMadeAgainDuringAShowRebuildsTheBackdropAndAfterItNothing) {
    AnimGameOver* show = game->GetAnimGameOver();
    show->SetupKind(6, 0.5f);
    ASSERT_TRUE(show->GetGraphicsCreated()) << Logged();
    // What the hub does around a new device (saving a game in play would
    // end the show first, so the show's own calls are made).
    show->DestroyGraphics();
    EXPECT_FALSE(show->GetGraphicsCreated());
    show->CreateGraphics();
    EXPECT_TRUE(show->GetGraphicsCreated());
    show->Stop(0);
    EXPECT_FALSE(show->GetGraphicsCreated());
    show->CreateGraphics();
    EXPECT_FALSE(show->GetGraphicsCreated());
}

TEST_F(AnimGameOverDrawTest, StopDuringTheFadeOutKeepsThePlayersLightsUntouched) {
    AnimGameOver* show = game->GetAnimGameOver();
    show->SetupKind(2, 0.5f);
    for (int i = 0; i < 20; i++) Tick();
    ASSERT_EQ(0, show->GetPhase());
    // A light system the player's lights would replace: left alone.
    EngLightsSetTwoPointsLightSystem();
    show->Stop(0);
    EXPECT_EQ(2, EngLightsGetLightSystem());
    show->SetupKind(2, 0.5f);
    for (int i = 0; i < 200 && show->GetPhase() == 0; i++) Tick();
    ASSERT_EQ(1, EngLightsGetLightSystem());
    show->Stop(0);
    EXPECT_EQ(game->GetUser()->info.lights.light_system, EngLightsGetLightSystem());
}

}  // namespace
