// A dealt Klondike table drawn on a real device under Xvfb and read back:
// cards show where the piles are, the table shows between them, and the
// number of cards left is written on the deck.
#include <GL/gl.h>
#include <unistd.h>

#include <cmath>
#include <cstring>

#include "Cards/CardsDecks.h"
#include "Cards/SolCards.h"
#include "Engine/EngFolders.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"
#include "GLTestWindow.h"
#include "PlayHarness.h"
#include "TableCardsLink.h"

namespace {

class TableDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VTEST_REQUIRE_DISPLAY();
        PrefFolderSetup("Vellamy", 0, nullptr, 1);
        gl.reset(new vtest::GLTestWindow(640, 480));
        ASSERT_TRUE(gl->Ok());
        t.reset(new play::Table);
        ASSERT_EQ(0, chdir(vtest::ResourcesDir().c_str()));
        link.reset(new vtest::TableCardsLink(t->host->cards.get(), t->host->load_cards.get(), t->gen.get(), 0));
        t->host->load_cards->SetGameLink(link.get());
        sol.reset(new SolCards(link.get()));
        sol->Init();
        ASSERT_TRUE(link->UseDeck("Classic", 1));
        for (int stage : {1, 2, 3, 4, 5, 6, 7, 8}) ASSERT_EQ(1, sol->CreateGraphics(stage)) << "stage " << stage;
        ASSERT_TRUE(font.CreateFromFontFile("engeexbo-fw-nums.ttf", 0, 0, 24, 32, 127, nullptr, 0, 1, 1, 0, 0, 0, 0,
                                            0, 0, 0));
        t->host->font = &font;
        // Dealt in the resources folder (the game's working directory), where
        // the engine's card set finds the empty-space pictures it loads.
        t->host->sol = sol.get();
        t->Deal("KLON", 5);
    }

    void TearDown() override
    {
        if (sol) sol->DestroyGraphics();
        font.Destroy();
        sol.reset();
        t.reset();
        link.reset();
        gl.reset();
    }

    // Draws the table seen from straight above and keeps the frame's pixels.
    void Draw()
    {
        gl->BeginFrame(0, 0.5f, 0);
        Vector3d eye = {0, -0.001f, 90}, target = {0, 0, 0};
        EngDevice* dev = gl->Device();
        dev->SetPerspectiveFOV(45, 0);
        dev->SetPerspectiveAspect(640.0f / 480.0f, 1);
        dev->SetupLookAtView(&eye, &target);
        t->gen->UpdateLights();
        dev->TurnOnLighting();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        // The pixel of a table point, from two pixels' table points.
        float x0, y0, x1, y1;
        dev->GetScreenPointInFullScreen(0, 0, 0, &x0, &y0);
        dev->GetScreenPointInFullScreen(640, 480, 0, &x1, &y1);
        sx = 640 / (x1 - x0);
        sy = 480 / (y1 - y0);
        ox = x0;
        oy = y0;
        Cards* cards = t->host->cards.get();
        cards->PrepareToRender();
        t->gen->Render();
        cards->RestoreAfterRendering();
        pixels = gl->ReadPixels(0, 0, 640, 480);
        gl->EndFrame();
    }

    vtest::Rgba At(float x, float y)
    {
        int px = static_cast<int>((x - ox) * sx), py = static_cast<int>((y - oy) * sy);
        if (px < 0 || px >= 640 || py < 0 || py >= 480) return vtest::Rgba{0, 0, 0, 0};
        return pixels[py * 640 + px];
    }
    bool Table(vtest::Rgba p) { return p.r < 20 && p.g > 110 && p.g < 145 && p.b < 20; }

    vtest::TempHome home;
    std::unique_ptr<vtest::GLTestWindow> gl;
    std::unique_ptr<play::Table> t;
    std::unique_ptr<vtest::TableCardsLink> link;
    std::unique_ptr<SolCards> sol;
    EngFont font;
    std::vector<vtest::Rgba> pixels;
    float sx = 1, sy = 1, ox = 0, oy = 0;
};

TEST_F(TableDrawTest, CardsWhereThePilesAreAndTheTableBetween)
{
    Draw();
    for (int i = 0; i < 7; i++) {
        play::Point p = t->CardPoint(200 + i, -1);
        EXPECT_FALSE(Table(At(p.x, p.y))) << "tableau " << i;
    }
    CardGroup* deck = t->Pile(400);
    EXPECT_FALSE(Table(At(deck->pos.x, deck->pos.y))) << "deck";
    CardGroup* waste = t->Pile(500);
    EXPECT_FALSE(Table(At(waste->pos.x, waste->pos.y))) << "the empty waste shows its space picture";
    for (int i = 0; i < 4; i++) {
        CardGroup* f = t->Pile(10 + i);
        EXPECT_FALSE(Table(At(f->pos.x, f->pos.y))) << "foundation " << i << " shows its space picture";
    }
    EXPECT_TRUE(Table(At(0, -25))) << "below the tableaus";
    play::Point gap = t->CardPoint(200, -1);
    EXPECT_TRUE(Table(At(gap.x, gap.y - t->host->cards->card_h))) << "under the first tableau's only card";
}

// An emptied tableau shows the tableau's space picture, not the table.
TEST_F(TableDrawTest, EmptyTableauShowsItsSpacePicture)
{
    CardGroup* tableau = t->Pile(203);
    ASSERT_TRUE(tableau->RemoveAllCards());
    Draw();
    EXPECT_FALSE(Table(At(tableau->pos.x, tableau->pos.y)));
    EXPECT_EQ(&sol->tableau_space, tableau->space_tex);
}

TEST_F(TableDrawTest, TheDeckShowsHowManyCardsAreLeft)
{
    Draw();
    std::vector<vtest::Rgba> without = pixels;
    t->host->show_deck_count = 1;
    Draw();
    EXPECT_STREQ("24", t->gen->deck_count_text);
    CardGroup* deck = t->Pile(400);
    // The card's rectangle and the edge pixels around it.
    float hw = t->host->cards->half_w + 0.5f, hh = t->host->cards->half_h + 0.5f;
    int inside = 0, outside = 0;
    for (int i = 0; i < 640 * 480; i++) {
        if (vtest::Near(pixels[i], without[i], 8)) continue;
        float x = ox + (i % 640) / sx, y = oy + (i / 640) / sy;
        bool on_deck = std::fabs(x - deck->pos.x) <= hw && std::fabs(y - deck->pos.y) <= hh;
        (on_deck ? inside : outside)++;
    }
    EXPECT_GT(inside, 20) << "the digits are written on the deck";
    EXPECT_EQ(0, outside);
}

}  // namespace
