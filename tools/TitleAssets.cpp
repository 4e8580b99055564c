// The title and maker pictures of the start-up: the start-up dialog's title
// ("Startup.bmp"), the game's title ("MainSolTextFull.png"), the maker's
// ring logo ("BrackwenRing.png"), the maker's name ("BwText.png") with the
// layered picture that shows both ("BwText.ttx"), the main menu's "New"
// badge ("Misc.png", throbbing in "New.ttx"), and the splash of the players'
// start screen ("Splash.ttx" with its panel, card fan and the title). Every
// word is set in the game's own font "Main".
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/AssetRegistry.h"
#include "tools/DeckArt.h"
#include "tools/FontText.h"

namespace {

using deckart::Canvas;
using deckart::Colour;
using deckart::Sdf;

// The text set in the game's font, fitted into the box.
Sdf Text(const std::string& text, float x, float y, float w, float h) {
    static const std::string face = fonttext::MainFace();
    return fonttext::Line(face, text, x, y, w, h);
}

Sdf Grow(Sdf s, float by) {
    return [s, by](float px, float py) { return s(px, py) - by; };
}

const Colour kTitleAssetsGold = {0.96f, 0.80f, 0.35f, 1.0f};
const Colour kDarkGold = {0.35f, 0.22f, 0.05f, 1.0f};
const Colour kIvory = {0.96f, 0.95f, 0.90f, 1.0f};

// The game's title: gold letters with a dark rim.
void PaintTitle(Canvas& c, float x, float y, float w, float h, float rim) {
    const Sdf text = Text("Vellamy", x, y, w, h);
    c.Paint(Grow(text, rim), kDarkGold);
    c.PaintFn(text, [y, h](float, float py) {
        const float t = (py - y) / h;
        return Colour{0.98f, 0.88f - 0.25f * t, 0.45f - 0.3f * t, 1.0f};
    });
}

bool WriteStartup(const std::string& out) {
    Canvas c(400, 100);
    c.PaintFn([](float, float) { return -1.0f; }, [](float, float py) {
        return Colour{0.05f, 0.30f - py / 600.0f, 0.12f, 1.0f};
    });
    for (int s = 0; s < 4; s++) {
        const float sx = s < 2 ? 14.0f + s * 30.0f : 326.0f + (s - 2) * 30.0f;
        c.Paint(deckart::Suit(s, sx, 38, 24, 24), s % 2 ? Colour{0.1f, 0.1f, 0.1f, 0.8f} : Colour{0.8f, 0.1f, 0.1f, 0.9f});
    }
    PaintTitle(c, 90, 22, 220, 56, 2.5f);
    return deckart::WriteBmp(out + "/Startup.bmp", c);
}

bool WriteMainTitle(const std::string& out) {
    Canvas c(512, 128);
    PaintTitle(c, 24, 16, 464, 96, 4.5f);
    return deckart::WritePngCanvas(out + "/MainSolTextFull.png", c);
}

bool WriteRing(const std::string& out) {
    Canvas c(128, 128);
    c.Paint(deckart::Ring(64, 64, 50, 9), kDarkGold);
    c.PaintFn(deckart::Ring(64, 64, 50, 7), [](float px, float py) {
        const float t = (px + py) / 256.0f;
        return Colour{0.98f - 0.2f * t, 0.85f - 0.25f * t, 0.4f, 1.0f};
    });
    c.Paint(deckart::Suit(1, 44, 44, 40, 40), kIvory);
    return deckart::WritePngCanvas(out + "/BrackwenRing.png", c);
}

bool WriteMakerText(const std::string& out) {
    Canvas c(256, 64);
    c.Paint(Text("Brackwen", 12, 10, 232, 44), kIvory);
    return deckart::WritePngCanvas(out + "/BwText.png", c);
}

// The "New" badge: white letters on a red ribbon with a gold edge, in a
// 4 : 3 box like the badge's place on the buttons.
bool WriteNewBadge(const std::string& out) {
    Canvas c(128, 96);
    c.Paint(deckart::RoundRect(4, 14, 124, 82, 20), kTitleAssetsGold);
    c.PaintFn(deckart::RoundRect(8, 18, 120, 78, 16), [](float, float py) {
        const float t = (py - 18) / 60.0f;
        return Colour{0.92f - 0.3f * t, 0.12f, 0.1f, 1.0f};
    });
    const Sdf text = Text("New", 18, 26, 92, 44);
    c.Paint(Grow(text, 2.0f), Colour{0.3f, 0.02f, 0.02f, 0.8f});
    c.Paint(text, Colour{1, 1, 1, 1});
    return deckart::WritePngCanvas(out + "/Misc.png", c);
}

// One layer of the layered picture: a texture shown still in an area given
// as parts of the picture's area.
std::string Layer(int number, const char* name, int texture, const char* area, float alpha, bool throb = false) {
    char text[1024];
    snprintf(text, sizeof(text),
             "\t\t{\n\t\t\t\"Number\" : %d,\n\t\t\t\"Name\" : \"%s\",\n\t\t\t\"TexNum\" : %d,\n"
             "\t\t\t\"Main Area\" : [%s],\n\t\t\t\"Trans Type\" : 0,\n\t\t\t\"Trans Speeds\" : [0, 0],\n"
             "\t\t\t\"Trans End Area\" : [0, 0, 0, 0],\n\t\t\t\"Trans Random Area\" : [0, 0, 0, 0],\n"
             "\t\t\t\"RotFlags\" : [0, 0],\n\t\t\t\"RotValues\" : [0, 0, 0, 1],\n\t\t\t\"Show\" : 1,\n"
             "\t\t\t\"Alpha Level\" : %g,\n\t\t\t\"Alpha Blend Type\" : 1,\n\t\t\t\"Alpha Throb On\" : %d,\n"
             "\t\t\t\"Alpha Throb Min Level\" : %g,\n\t\t\t\"Alpha Throb Speed\" : %g,\n"
             "\t\t\t\"Alpha Throb Mult\" : 1,\n\t\t\t\"TC Default\" : 1,\n\t\t\t\"TC TC\" : [0, 0, 1, 1],\n"
             "\t\t\t\"TC Tile\" : [1, 1],\n\t\t\t\"TC Move\" : 0,\n\t\t\t\"TC Speed\" : [0, 0]\n\t\t}",
             number, name, texture, area, alpha, throb ? 1 : 0, throb ? 0.55 : 0.0, throb ? 2.0 : 0.0);
    return text;
}

// A layered picture: its area, its textures by file name and its layers.
std::string TitleAssetsPicture(const char* area, const std::vector<const char*>& files, const std::vector<std::string>& layers) {
    std::string json = std::string("{\n\t\"Main Area\" : [") + area + "],\n\t\"Textures\" : [\n";
    for (size_t i = 0; i < files.size(); i++)
        json += "\t\t{\n\t\t\t\"Number\" : " + std::to_string(i) + ",\n\t\t\t\"Path\" : \"\",\n\t\t\t\"Filename\" : \"" +
                files[i] + "\"\n\t\t}" + (i + 1 < files.size() ? ",\n" : "\n");
    json += "\t],\n\t\"Layers\" : [\n";
    for (size_t i = 0; i < layers.size(); i++) json += layers[i] + (i + 1 < layers.size() ? ",\n" : "\n");
    return json + "\t]\n}\n";
}

bool WriteMakerPicture(const std::string& out) {
    const std::string json = TitleAssetsPicture("220, 400, 200, 60", {"BrackwenRing.png", "BwText.png"},
                                     {Layer(0, "Ring", 0, "0, 0, 0.3, 1", 1.0f),
                                      Layer(1, "Name", 1, "0.3, 0.2, 0.7, 0.6", 0.9f)});
    return assets::WriteFileAtomic(out + "/BwText.ttx", json.data(), json.size());
}

// The badge throbs gently where the main menu draws it.
bool WriteNewPicture(const std::string& out) {
    const std::string json = TitleAssetsPicture("0, 0, 40, 30", {"Misc.png"}, {Layer(0, "Badge", 0, "0, 0, 1, 1", 1.0f, true)});
    return assets::WriteFileAtomic(out + "/New.ttx", json.data(), json.size());
}

// The splash's panel: a square of dark green velvet in a gold frame.
bool WriteSplashBack(const std::string& out) {
    Canvas c(256, 256);
    c.Paint(deckart::RoundRect(4, 4, 252, 252, 18), kDarkGold);
    c.PaintFn(deckart::RoundRect(10, 10, 246, 246, 14), [](float px, float py) {
        const float d = std::sqrt((px - 128) * (px - 128) + (py - 110) * (py - 110)) / 180.0f;
        return Colour{0.04f + 0.05f * (1 - d), 0.26f + 0.16f * (1 - d), 0.12f + 0.08f * (1 - d), 1.0f};
    });
    c.Paint(deckart::Ring(128, 128, 110, 1.5f), Colour{0.96f, 0.80f, 0.35f, 0.5f});
    return deckart::WritePngCanvas(out + "/SplashBack.png", c);
}

// Four cards fanned out, one ace of each suit, on a clear ground.
bool WriteSplashCards(const std::string& out) {
    Canvas c(256, 256);
    const float angles[4] = {-0.42f, -0.14f, 0.14f, 0.42f};
    for (int k = 0; k < 4; k++) {
        const float a = angles[k], ca = std::cos(a), sa = std::sin(a);
        // The card's own frame: turned about the fan's pivot below the middle.
        auto local = [ca, sa](float px, float py, float* lx, float* ly) {
            const float dx = px - 128, dy = py - 230;
            *lx = dx * ca + dy * sa + 128;
            *ly = -dx * sa + dy * ca + 230;
        };
        const Sdf card = deckart::RoundRect(88, 70, 168, 190, 8);
        const Sdf suit = deckart::Suit(k, 94, 78, 26, 26);
        c.Paint([=](float px, float py) { float lx, ly; local(px, py, &lx, &ly); return card(lx, ly) - 1.5f; },
                Colour{0.2f, 0.2f, 0.2f, 0.9f});
        c.Paint([=](float px, float py) { float lx, ly; local(px, py, &lx, &ly); return card(lx, ly); }, kIvory);
        const Colour ink = k % 2 ? Colour{0.1f, 0.1f, 0.12f, 1} : Colour{0.78f, 0.08f, 0.1f, 1};
        c.Paint([=](float px, float py) { float lx, ly; local(px, py, &lx, &ly); return suit(lx, ly); }, ink);
    }
    return deckart::WritePngCanvas(out + "/SplashCards.png", c);
}

bool WriteSplashPicture(const std::string& out) {
    const std::string json = TitleAssetsPicture("210, 110, 220, 240", {"SplashBack.png", "SplashCards.png", "MainSolTextFull.png"},
                                     {Layer(0, "Panel", 0, "0, 0, 1, 1", 1.0f),
                                      Layer(1, "Cards", 1, "0.1, 0.05, 0.8, 0.75", 1.0f),
                                      Layer(2, "Title", 2, "0.05, 0.72, 0.9, 0.22", 1.0f)});
    return assets::WriteFileAtomic(out + "/Splash.ttx", json.data(), json.size());
}

bool TitleAssetsWriteAll(const std::string& out) {
    if (fonttext::MainFace().empty()) {
        fprintf(stderr, "titles: the game's font face is not installed (package fonts-dejavu-core)\n");
        return false;
    }
    const bool ok = WriteStartup(out) && WriteMainTitle(out) && WriteRing(out) && WriteMakerText(out) &&
                    WriteNewBadge(out) && WriteNewPicture(out) && WriteMakerPicture(out) && WriteSplashBack(out) && WriteSplashCards(out) &&
                    WriteSplashPicture(out);
    if (!ok) fprintf(stderr, "titles: cannot write the title pictures\n");
    return ok;
}

}  // namespace

VELLAMY_ASSET_STEP("titles", TitleAssetsWriteAll);
