// Where the open-layout solitaires put their piles: every pile's first card
// lies on the table and no two first cards overlap, except the column of
// overlapping reserves of the FlowerGarden family. Each row's dealt table is
// also drawn under Xvfb and kept as a picture in the build's "screenshots"
// folder.
#include <GL/gl.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "Cards/CardsDecks.h"
#include "Cards/SolCards.h"
#include "Engine/EngFolders.h"
#include "Engine/Render/EngDevice.h"
#include "GLTestWindow.h"
#include "PictureFiles.h"
#include "PlayHarness.h"
#include "TableCardsLink.h"

namespace {

const char* const kCodes[] = {"BADO", "CAIS", "BECA", "PENG", "BRIS", "BUBI", "LBLU", "SHAM", "FANN",
                              "INTE", "FLGA", "BRIG", "STON", "CUWH", "YUKO", "RUSO", "DOYU"};

struct Rect {
    int place;
    float x, y;
};

std::vector<Rect> FirstCards(play::Table& t)
{
    Gen* g = t.Live();
    const GenVars& v = g->vars;
    std::vector<Rect> out;
    auto add = [&](int place, CardGroup* p) { out.push_back(Rect{place, p->pos.x, p->pos.y}); };
    for (int i = 0; i < v.num_foundations; i++) add(10 + i, &g->foundations[i]);
    for (int i = 0; i < v.num_cells; i++) add(100 + i, &g->cells[i]);
    for (int i = 0; i < v.num_tableaus; i++) add(200 + i, &g->tableaus[i]);
    for (int i = 0; i < v.num_fans; i++) add(300 + i, &g->fans[i]);
    for (int i = 0; i < v.num_reserves; i++) add(600 + i, &g->reserves[i]);
    // A deck in use 2 is an invisible pile, empty after the deal.
    if (v.deck_in_use == 1) add(400, &g->deck);
    return out;
}

TEST(OpenLayoutTable, FirstCardsLieOnTheTableApart)
{
    for (const char* code : kCodes) {
        play::Table t;
        t.Deal(code, 1);
        GenClass* gen = t.gen.get();
        float hw = t.host->cards->half_w, hh = t.host->cards->half_h;
        std::vector<Rect> cards = FirstCards(t);
        bool reserves_overlap = t.Live()->vars.reserves_stacked && t.Live()->vars.num_reserves > 3;
        for (size_t i = 0; i < cards.size(); i++) {
            const Rect& a = cards[i];
            EXPECT_TRUE(std::fabs(a.x) + hw <= gen->table_half_width && a.y - hh >= -gen->table_half_height &&
                        a.y + hh <= gen->table_top_edge)
                << code << " place " << a.place << " at " << a.x << ", " << a.y << " leaves the table";
            for (size_t j = i + 1; j < cards.size(); j++) {
                const Rect& b = cards[j];
                if (reserves_overlap && a.place >= 600 && b.place >= 600) continue;
                EXPECT_FALSE(std::fabs(a.x - b.x) < 2 * hw && std::fabs(a.y - b.y) < 2 * hh)
                    << code << ": places " << a.place << " and " << b.place << " overlap";
            }
        }
    }
}

// Draws each row's dealt table seen from above and writes it to
// screenshots/<name>.png beside the resources of the build.
TEST(OpenLayoutTable, ScreenshotPerRow)
{
    VTEST_REQUIRE_DISPLAY();
    vtest::TempHome home;
    PrefFolderSetup("Vellamy", 0, nullptr, 1);
    vtest::GLTestWindow gl(640, 480);
    ASSERT_TRUE(gl.Ok());
    std::string folder = vtest::ResourcesDir() + "/../screenshots";
    std::filesystem::create_directories(folder);
    for (const char* code : kCodes) {
        play::Table t;
        ASSERT_EQ(0, chdir(vtest::ResourcesDir().c_str()));
        vtest::TableCardsLink link(t.host->cards.get(), t.host->load_cards.get(), t.gen.get(), 0);
        t.host->load_cards->SetGameLink(&link);
        SolCards sol(&link);
        sol.Init();
        ASSERT_TRUE(link.UseDeck("Classic", 1));
        for (int stage : {1, 2, 3, 4, 5}) ASSERT_EQ(1, sol.CreateGraphics(stage)) << "stage " << stage;
        ASSERT_EQ(0, chdir(t.dir.Path().c_str()));
        t.Deal(code, 1);

        gl.BeginFrame(0, 0.5f, 0);
        Vector3d eye = {0, -0.001f, 90}, target = {0, 0, 0};
        EngDevice* dev = gl.Device();
        dev->SetPerspectiveFOV(45, 0);
        dev->SetPerspectiveAspect(640.0f / 480.0f, 1);
        dev->SetupLookAtView(&eye, &target);
        t.gen->UpdateLights();
        dev->TurnOnLighting();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        Cards* cards = t.host->cards.get();
        cards->PrepareToRender();
        t.gen->Render();
        cards->RestoreAfterRendering();
        std::vector<vtest::Rgba> pixels = gl.ReadPixels(0, 0, 640, 480);
        gl.EndFrame();
        sol.DestroyGraphics();

        std::vector<unsigned char> rgb;
        int card_pixels = 0;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                const vtest::Rgba& p = pixels[y * 640 + x];
                rgb.insert(rgb.end(), {p.r, p.g, p.b});
                if (p.r > 150 && p.g > 150 && p.b > 150) card_pixels++;
            }
        EXPECT_GT(card_pixels, 2000) << code << ": the cards are drawn";
        std::string name = t.gen->GetGameFilename(-1);
        EXPECT_TRUE(vtest::WritePng(folder + "/" + name + ".png", 640, 480, 3, rgb)) << code;
    }
}

}  // namespace
