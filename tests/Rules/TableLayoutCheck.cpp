#include "TableLayoutCheck.h"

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
#include "FakeTableCardsLink.h"

namespace table_layout {

namespace {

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
    // Reserves out of use are neither drawn nor pressed (Gaps' hidden aces).
    for (int i = 0; v.reserves_in_use && i < v.num_reserves; i++) add(600 + i, &g->reserves[i]);
    // A deck in use 2 draws no space picture: it shows only while it holds
    // cards (Spider's does; other rows' are empty after the deal).
    if (v.deck_in_use == 1 || (v.deck_in_use == 2 && g->deck.num_cards > 0)) add(400, &g->deck);
    if (v.waste_in_use == 1) add(500, &g->waste);
    return out;
}

}  // namespace

void ExpectFirstCardsApart(play::Table& t, const char* code, const OverlapAllowed& allowed)
{
    GenClass* gen = t.gen.get();
    float hw = t.host->cards->half_w, hh = t.host->cards->half_h;
    std::vector<Rect> cards = FirstCards(t);
    for (size_t i = 0; i < cards.size(); i++) {
        const Rect& a = cards[i];
        EXPECT_TRUE(std::fabs(a.x) + hw <= gen->table_half_width && a.y - hh >= -gen->table_half_height &&
                    a.y + hh <= gen->table_top_edge)
            << code << " place " << a.place << " at " << a.x << ", " << a.y << " leaves the table";
        for (size_t j = i + 1; j < cards.size(); j++) {
            const Rect& b = cards[j];
            if (allowed && allowed(t, a.place, b.place)) continue;
            // Touching piles (SpiderTripleDeck's row of foundations) do not overlap.
            const float touch = 1e-3f;
            EXPECT_FALSE(std::fabs(a.x - b.x) < 2 * hw - touch && std::fabs(a.y - b.y) < 2 * hh - touch)
                << code << ": places " << a.place << " and " << b.place << " overlap";
        }
    }
}

void WriteScreenshots(const std::vector<const char*>& codes, const std::function<void(play::Table&)>& prepare)
{
    VTEST_REQUIRE_DISPLAY();
    vtest::TempHome home;
    PrefFolderSetup("Vellamy", 0, nullptr, 1);
    vtest::GLTestWindow gl(640, 480);
    ASSERT_TRUE(gl.Ok());
    std::string folder = vtest::ResourcesDir() + "/../screenshots";
    std::filesystem::create_directories(folder);
    for (const char* code : codes) {
        play::Table t;
        if (prepare) prepare(t);
        ASSERT_EQ(0, chdir(vtest::ResourcesDir().c_str()));
        vtest::FakeTableCardsLink link(t.host->cards.get(), t.host->load_cards.get(), t.gen.get(), 0);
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

}  // namespace table_layout
