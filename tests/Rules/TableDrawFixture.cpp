/*
 * Opens a GL window, builds a play::Table with its card pictures and font, and draws it from
 * overhead so tests can ask for the colour at a table point. SetUp builds each part on the earlier
 * ones and TearDown takes them down again. Draw must run before At, InFrame or KeepFrame mean
 * anything, because it fills the pixels and the scale and origin they share.
 */
#include "TableDrawFixture.h"

#include <GL/gl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "Cards/CardsDecks.h"
#include "Engine/EngFolders.h"
#include "Engine/Render/EngDevice.h"
#include "PictureFiles.h"

void TableDrawFixture::SetUp()
{
    VTEST_REQUIRE_DISPLAY();
    PrefFolderSetup("Vellamy", 0, nullptr, 1);
    gl.reset(new vtest::GLTestWindow(kWidth, kHeight));
    ASSERT_TRUE(gl->Ok());
    t.reset(new play::Table);
    // The font below is opened by a bare file name, so the folder has to change first.
    ASSERT_EQ(0, chdir(vtest::ResourcesDir().c_str()));
    link.reset(new vtest::FakeTableCardsLink(t->host->cards.get(), t->host->load_cards.get(), t->gen.get(), 0));
    t->host->load_cards->SetGameLink(link.get());
    sol.reset(new SolCards(link.get()));
    sol->Init();
    ASSERT_TRUE(link->UseDeck("Classic", 1));
    for (int stage : {1, 2, 3, 4, 5, 6, 7, 8}) ASSERT_EQ(1, sol->CreateGraphics(stage)) << "stage " << stage;
    ASSERT_TRUE(font.CreateFromFontFile("engeexbo-fw-nums.ttf", 0, 0, 24, 32, 127, nullptr, 0, 1, 1, 0, 0, 0, 0, 0,
                                        0, 0));
    t->host->font = &font;
    // Dealt in the resources folder (the game's working directory), where
    // the engine's card set finds the empty-space pictures it loads.
    t->host->sol = sol.get();
}

void TableDrawFixture::TearDown()
{
    // GoogleTest runs this even after SetUp skipped or failed, so sol may still be null. Graphics
    // and font are released while the window still exists.
    if (sol) sol->DestroyGraphics();
    font.Destroy();
    sol.reset();
    t.reset();
    link.reset();
    gl.reset();
}

void TableDrawFixture::Draw()
{
    gl->BeginFrame(0, 0.5f, 0);
    Vector3d eye = {0, -0.001f, 90}, target = {0, 0, 0};
    EngDevice* dev = gl->Device();
    dev->SetPerspectiveFOV(45, 0);
    dev->SetPerspectiveAspect(static_cast<float>(kWidth) / kHeight, 1);
    dev->SetupLookAtView(&eye, &target);
    t->gen->UpdateLights();
    dev->TurnOnLighting();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The pixel of a table point, from two pixels' table points.
    float x0, y0, x1, y1;
    dev->GetScreenPointInFullScreen(0, 0, 0, &x0, &y0);
    dev->GetScreenPointInFullScreen(kWidth, kHeight, 0, &x1, &y1);
    // Pixels per table unit. The sign takes care of direction: with y0 = 30 and y1 = -30, sy is
    // 480 / -60 = -8, and table y 0 gives (0 - 30) * -8 = row 240.
    sx = kWidth / (x1 - x0);
    sy = kHeight / (y1 - y0);
    ox = x0;
    oy = y0;
    Cards* cards = t->host->cards.get();
    cards->PrepareToRender();
    t->gen->Render();
    cards->RestoreAfterRendering();
    pixels = gl->ReadPixels(0, 0, kWidth, kHeight);
    gl->EndFrame();
}

bool TableDrawFixture::InFrame(float x, float y)
{
    int px = static_cast<int>((x - ox) * sx), py = static_cast<int>((y - oy) * sy);
    return px >= 0 && px < kWidth && py >= 0 && py < kHeight;
}

vtest::Rgba TableDrawFixture::At(float x, float y)
{
    // InFrame converts the point the same way, so what passes here indexes within a full frame.
    if (!InFrame(x, y)) return vtest::Rgba{0, 0, 0, 0};
    int px = static_cast<int>((x - ox) * sx), py = static_cast<int>((y - oy) * sy);
    return pixels[py * kWidth + px];
}

bool TableDrawFixture::KeepFrame(const std::string& name)
{
    const char* chosen = std::getenv("VELLAMY_SCREENSHOTS");
    std::string dir = chosen ? chosen : vtest::ResourcesDir() + "/../screenshots";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::vector<unsigned char> rgba;
    rgba.reserve(pixels.size() * 4);
    // Alpha is written as 255 to keep the picture opaque whatever was read back.
    for (const vtest::Rgba& p : pixels) rgba.insert(rgba.end(), {p.r, p.g, p.b, 255});
    return vtest::WritePng(dir + "/" + name + ".png", kWidth, kHeight, 4, rgba);
}
