// The table on a real device: Klondike dealt on built-in board 4 with camera
// preset 1 shows the board's background colour, its table tiles and the
// cards, and the same after the device is made again for a new window size;
// the corner grip only in a window; the game's graphics made, destroyed and
// made again leave no texture behind; deals in a row hold no more textures
// and no more memory; the empty piles' pictures take the card size of the
// solitaire dealt, also when the device was made for another one.
#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "Cards/SolCards.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Game/GameMenu.h"
#include "Engine/Render/EngDevice.h"
#include "GLTestWindow.h"
#include "GameWindowFixture.h"
#include "Game/Game.h"
#include "Game/Sets.h"
#include "Game/Tutorials.h"
#include "Game/UserClass.h"
#include "Game/GameTestSupport.h"
#include "HeapBytes.h"
#include "ProgramStart.h"
#include "Rules/GenClass.h"

namespace {

using gametest::GameFixture;

const int kW = 640, kH = 480;

// Texture names the context holds.
int LiveTextures() {
    int n = 0;
    for (GLuint name = 1; name < 4096; name++) n += glIsTexture(name) == GL_TRUE;
    return n;
}

// A window pixel rectangle, x1 and y1 past the last.
struct PixelBox {
    int x0, y0, x1, y1;
};

// A card face under the table's warm light.
bool IsCardFace(vtest::Rgba p) { return p.r > 190 && p.g > 150 && p.b > 110; }

class GameTableTest : public gametest::GameWindowFixture {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        GameFixture::SetUp();
        ASSERT_TRUE(SaveTablePlayer());
        gl = std::make_unique<vtest::GLTestWindow>(kW, kH);
        ASSERT_TRUE(gl->Ok());
        baseline = LiveTextures();
        eng_main_window_windowed = 1;
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        ASSERT_TRUE(vtest::StartAsTheProgram(game.get(), true));
        ASSERT_TRUE(vtest::ArriveAsSavedPlayer(game.get(), "Ann"));
        ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get()));
        Settle();
    }
    void TearDown() override {
        eng_main_window_windowed = 1;
        GameWindowFixture::TearDown();
    }
    // Runs the deal to its end, time passing as the frames go.
    void Settle() {
        for (int i = 0; i < 2000 && game->GetCards()->AnimAreAnyAnimsOn(); i++) {
            eng_main_frames_per_second = 0.05f;
            eng_main_current_time += 0.05;
            game->Tick();
        }
        EXPECT_FALSE(game->GetCards()->AnimAreAnyAnimsOn());
    }
    // Draws one frame and reads it back.
    std::vector<vtest::Rgba> Frame() {
        game->Render();
        std::vector<vtest::Rgba> px = gl->ReadPixels(0, 0, kW, kH);
        gl->Device()->SwapBuffers();
        return px;
    }
    static vtest::Rgba At(const std::vector<vtest::Rgba>& f, int x, int y) { return f[(size_t)y * kW + x]; }
    // The background colour of board 4, the tinted wood of its table, and
    // the cards dealt on it.
    void ExpectBoardFourTable(const std::vector<vtest::Rgba>& f) {
        EXPECT_TRUE(vtest::Near({46, 36, 30, 255}, At(f, 1, kH / 2), 3))
            << (int)At(f, 1, kH / 2).r << "," << (int)At(f, 1, kH / 2).g << "," << (int)At(f, 1, kH / 2).b;
        const vtest::Rgba wood = At(f, kW / 2, kH * 3 / 4);
        EXPECT_TRUE(wood.r > 90 && wood.r > wood.g && wood.g > wood.b)
            << (int)wood.r << "," << (int)wood.g << "," << (int)wood.b;
        int faces = 0;
        for (const vtest::Rgba& p : f) faces += IsCardFace(p);
        EXPECT_GT(faces, 7 * 1000) << "the seven face-up cards of the deal";
    }

    // A pile's empty-space picture drawn alone in the middle of the table
    // seen from above, as the table draws it: the pixels it covers.
    PixelBox DrawnSpace(EngTexture* space) {
        EngDevice* dev = gl->Device();
        gl->BeginFrame(0, 0, 0);
        Vector3d eye = {0, -0.001f, 60}, target = {0, 0, 0};
        dev->SetPerspectiveFOV(45, 0);
        dev->SetPerspectiveAspect((float)kW / kH, 1);
        dev->SetupLookAtView(&eye, &target);
        dev->TurnOffLighting();
        glDisable(GL_DEPTH_TEST);
        Cards* cards = game->GetCards();
        cards->PrepareToRender();
        dev->SetTransformMatrixPos(0, 0, 0);
        space->DrawPure();
        cards->RestoreAfterRendering();
        const std::vector<vtest::Rgba> px = gl->ReadPixels(0, 0, kW, kH);
        gl->EndFrame();
        PixelBox box{kW, kH, 0, 0};
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kW; x++)
                if (!vtest::Near(At(px, x, y), {0, 0, 0, 255}, 6))
                    box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1), std::max(box.y1, y + 1)};
        return box;
    }

    int baseline = 0;
};

// The device made again (a new window size) while a solitaire of other card
// sizes is chosen, then Klondike dealt: every empty pile's picture (the
// waste's, the free cells') is the size of Klondike's cards, as the
// tableaus' is.
TEST_F(GameTableTest, EmptyPilesTakeTheCardSizeOfTheSolitaireDealtAfterTheDeviceIsMadeAgain) {
    const float klondike_w = game->GetCards()->GetCardWidth();
    ASSERT_TRUE(vtest::BackToMainMenu(game.get()));
    ASSERT_TRUE(vtest::ChooseSolitaire(game.get(), "FOTH"));
    ASSERT_NE(klondike_w, game->GetCards()->GetCardWidth()) << "Forty Thieves has cards of their own size";
    MakeTheDeviceAgain(kW, kH);
    ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get()));
    Settle();
    ASSERT_EQ(klondike_w, game->GetCards()->GetCardWidth());

    SolCards* sol = game->GetSolCards();
    const PixelBox tableau = DrawnSpace(&sol->tableau_space);
    ASSERT_GT(tableau.x1 - tableau.x0, 20);
    const std::pair<const char*, EngTexture*> spaces[] = {
        {"waste", &sol->waste_space}, {"cell", &sol->cell_space}, {"reserve", &sol->reserve_space},
        {"foundation", &sol->foundation_space}, {"deck", &sol->deck_space}};
    for (const auto& [name, space] : spaces) {
        const PixelBox drawn = DrawnSpace(space);
        EXPECT_NEAR(tableau.x1 - tableau.x0, drawn.x1 - drawn.x0, 1) << name;
        EXPECT_NEAR(tableau.y1 - tableau.y0, drawn.y1 - drawn.y0, 1) << name;
    }
}

TEST_F(GameTableTest, KlondikeOnBoardFourShowsItsColoursTilesAndCardsAlsoAfterTheDeviceIsMadeAgain) {
    ASSERT_TRUE(game->GetSets()->IsTableReady());
    ExpectBoardFourTable(Frame());

    // A new window size makes the device again: the game's graphics go and
    // come back with it.
    MakeTheDeviceAgain(kW, kH);
    ASSERT_TRUE(game->GetSets()->IsTableReady());
    ExpectBoardFourTable(Frame());
}

// The table drawn as a frame draws it (its opaque tiles without blending)
// is the table with every tile blended over the background, pixel for
// pixel: on board 4, whose shaped table shows the background round its
// edges, and with a table of no shape picture (square, every tile opaque).
TEST_F(GameTableTest, TheTableDrawnAsAFrameDrawsItEqualsEveryTileBlended) {
    Sets* sets = game->GetSets();
    EngDevice* dev = gl->Device();
    const auto table = [&](bool every_tile_blended) {
        gl->BeginFrame(0.2f, 0.4f, 0.6f);
        game->UpdateLights();
        dev->TurnOnLighting();
        glDisable(GL_DEPTH_TEST);
        if (every_tile_blended) {
            dev->SetTransformMatrixIdentity();
            dev->EnableSpecificBlending(EDEV_BLEND_SRC_ALPHA, EDEV_BLEND_INV_SRC_ALPHA);
            for (int i = 0; i < SETS_NUM_TILES; i++) sets->GetTile(i)->Draw();
            dev->DisableBlending();
        } else {
            sets->RenderTable();
        }
        std::vector<vtest::Rgba> px = gl->ReadPixels(0, 0, kW, kH);
        gl->EndFrame();
        return px;
    };
    for (const bool square : {false, true}) {
        SCOPED_TRACE(square ? "no shape picture" : "board 4's shape");
        if (square) {
            sets->GetCurrentSet()->table_shape = 99;
            ASSERT_TRUE(sets->BoardLoadTable());
        }
        ASSERT_TRUE(sets->IsTableReady());
        const std::vector<vtest::Rgba> drawn = table(false), blended = table(true);
        int background = 0;
        for (const vtest::Rgba& p : blended) background += vtest::Near(p, {51, 102, 153, 255}, 2);
        EXPECT_GT(background, 0) << "the background round the table";
        std::string first;
        EXPECT_EQ(vtest::CountDifferingPixels(drawn, blended, kW, &first), 0) << "first at " << first;
    }
}

TEST_F(GameTableTest, TheCornerGripIsDrawnOnlyInAWindow) {
    const vtest::Rgba windowed = At(Frame(), kW - 3, kH - 3);
    game->DestroyGraphics();
    eng_main_window_windowed = 0;
    ASSERT_EQ(1, game->CreateGraphics());
    ASSERT_EQ(0, eng_main_window_windowed);
    const vtest::Rgba full_screen = At(Frame(), kW - 3, kH - 3);
    EXPECT_FALSE(vtest::Near(windowed, full_screen, 20));
    EXPECT_GT(windowed.r, full_screen.r + 40) << "the grip's light ridge";
}

TEST_F(GameTableTest, GraphicsMadeDestroyedAndMadeAgainLeaveNoTexture) {
    const int made = LiveTextures();
    EXPECT_GT(made, baseline + 16) << "the table's sixteen tiles at least";
    game->DestroyGraphics();
    EXPECT_EQ(baseline, LiveTextures());
    ASSERT_EQ(1, game->CreateGraphics());
    EXPECT_EQ(made, LiveTextures());
    game->DestroyGraphics();
    EXPECT_EQ(baseline, LiveTextures());
}

// Ctrl+N deals again; each deal is played to its end and drawn. After the
// first few (the renderer and the allocator settle) further deals hold no
// more textures and no more memory. The heap's low mark over ten deals is
// compared (the renderer holds a frame-sized buffer between some frames):
// what each deal kept would raise it deal by deal.
TEST_F(GameTableTest, DealsInARowHoldNoMoreTexturesNorMemory) {
    unsigned char saved_keys[256];
    memcpy(saved_keys, eng_key_down, sizeof(saved_keys));
    const auto deal = [&] {
        memset(eng_key_down, 0, sizeof(saved_keys));
        eng_key_down[ENG_KEY_COMMAND] = 2;
        eng_key_down[(unsigned char)'N'] = 2;
        game->GetGameMenu()->HandleAccelerators();
        eng_key_down[ENG_KEY_COMMAND] = 0;
        Settle();
        Frame();
    };
    // The keys work once the toolkit has gone from over the table.
    for (int i = 0; i < 70 * 5 && game->GetMWin()->IsOn(); i++) {
        eng_main_current_time += 1.0 / 70;
        eng_main_frames_per_second = 1.0f / 70;
        game->Tick();
    }
    ASSERT_EQ(0, game->GetMWin()->IsOn());
    // The first game's offer of its tutorial is declined with its button.
    if (!game->GetTutorials()->AllowGameMenuToOperate()) game->GetTutorials()->ButtonsCB(1);
    for (int i = 0; i < 4; i++) deal();
    // The faces' pictures load as the deals first show them: all are loaded
    // before the count, so that what the deals add to it is what they keep.
    ASSERT_EQ(1, game->GetLoadCards()->LoadCardFaces(-1));
    const int textures = LiveTextures();
    const EngUInt32 first_deal = game->GetGen()->gen_current.vars.deal_num;
    const auto low_mark_over_ten_deals = [&] {
        size_t low = SIZE_MAX;
        for (int i = 0; i < 10; i++) {
            deal();
            low = std::min(low, vtest::HeapBytesHeld());
        }
        return low;
    };
    const size_t early = low_mark_over_ten_deals();
    for (int i = 0; i < 10; i++) deal();
    const size_t late = low_mark_over_ten_deals();
    memcpy(eng_key_down, saved_keys, sizeof(saved_keys));
    EXPECT_NE(first_deal, game->GetGen()->gen_current.vars.deal_num);
    // A picture made the first time a deal shows it may come in a later
    // deal (seen once in many runs); a texture kept for each deal would be
    // thirty.
    EXPECT_LE(LiveTextures(), textures + 2);
    EXPECT_LT((long)late - (long)early, 1024L * 20) << "bytes held after twenty more deals";
}

}  // namespace
