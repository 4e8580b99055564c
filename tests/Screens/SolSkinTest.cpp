// The game's skin in the toolkit: the named and standard elements with their
// regions, states and multipliers, the slots left empty, a second set-up
// refused for the named elements, the layout sizes, the font's checks, and
// the painted atlas covering every region the table cuts out.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/Render/EngFont.h"
#include "Engine/Render/EngTexture.h"
#include "Game/SolMWinSkin.h"
#include "Game/SolMWinSkinTable.h"
#include "ScreensTestSupport.h"

namespace {

using screentest::GameScreensTest;
using SolSkinTest = GameScreensTest;

TEST_F(SolSkinTest, TheTableBecomesTheToolkitsElements) {
    MWinTextures* t = Mwin()->GetTextures();
    ASSERT_GE(t->GetTextureNumFromID("Buttons"), 0);
    for (const solskin::Element& e : solskin::kElements) {
        SCOPED_TRACE(e.id);
        const int num = e.slot < 0 ? t->GetTexButNumFromID(e.id) : t->GetStandardTexButNum(e.slot);
        ASSERT_GE(num, 0);
        if (e.slot >= 0) {
            EXPECT_STREQ(e.id, t->GetStandardTexButID(e.slot));
        }
        const MWinTextureButton* tb = t->GetTexBut(num);
        EXPECT_EQ(e.kind_x, tb->draw_style_x);
        EXPECT_FLOAT_EQ(e.border_y, tb->border_y);
        EXPECT_FLOAT_EQ(e.extra_x, tb->extra_width);
    }
    // Slots 4, 5 and 6 stay empty.
    for (int slot = 4; slot <= 6; slot++) EXPECT_LT(t->GetStandardTexButNum(slot), 0) << slot;
    // "Back3" is grey in every state: its other states have no record.
    const int back3 = t->GetTexButNumFromID("Back3");
    for (int s = 0; s < 4; s++)
        EXPECT_FLOAT_EQ(0.597f, t->GetDrawState(back3, (MWinTextureState)s)->colour_multiplier.r) << s;
    // The scroll thumb has a record per state, each with its own multiplier.
    const int thumb = t->GetStandardTexButNum(9);
    EXPECT_FLOAT_EQ(0.907f, t->GetDrawState(thumb, (MWinTextureState)2)->colour_multiplier.r);
    EXPECT_FLOAT_EQ(0.716f, t->GetDrawState(thumb, (MWinTextureState)3)->colour_multiplier.r);
    // Mirrored and flipped art.
    const MWinTextureButtonState* arrow_r = t->GetDrawState(t->GetTexButNumFromID("ArrowR"), (MWinTextureState)0);
    EXPECT_LT(arrow_r->right, arrow_r->left);
    const MWinTextureButtonState* inv = t->GetDrawState(t->GetTexButNumFromID("TitleInv"), (MWinTextureState)0);
    EXPECT_LT(inv->bottom, inv->top);
}

TEST_F(SolSkinTest, ASecondSetupRefusesTheNamedElementsAndReplacesTheStandardOnes) {
    MWinTextures* t = Mwin()->GetTextures();
    const int named = t->GetNumTexButs();
    EXPECT_EQ(0, SolMWinSetupTexturesAndTexButs(Mwin()));
    EXPECT_TRUE(vtest::LogCapture::Contains("Could not load texbut <ArrowL>"));
    EXPECT_STREQ("StdWhite", t->GetStandardTexButID(32));
    EXPECT_LT(t->GetStandardTexButNum(5), 0);
    EXPECT_GE(t->GetNumTexButs(), named);
    EXPECT_EQ(0, SolMWinSetupTexturesAndTexButs(nullptr));
}

TEST_F(SolSkinTest, SettingsAndFontChecks) {
    MWinSettings s;
    Mwin()->GetSettings(&s);
    const struct {
        int field;
        float value;
    } expected[] = {{7, 60}, {8, 20}, {17, 4.5f}, {19, 7.1f}, {27, 24.8f}, {28, 13.7f}, {33, 15.6f}, {38, 3}};
    for (const auto& e : expected) EXPECT_FLOAT_EQ(e.value, s.layouts[0].F(e.field)) << e.field;
    EXPECT_EQ(0, SolMWinSetMWinSettings(nullptr));
    EngFont font;
    EXPECT_EQ(0, SolMWinCreateFontApart(1, "engeexbo-fw-nums.ttf", &font));
    EXPECT_TRUE(vtest::LogCapture::Contains("Bad font number 1"));
    EXPECT_EQ(0, SolMWinCreateFontApart(0, "", &font));
    EXPECT_EQ(0, SolMWinCreateFontApart(0, "engeexbo-fw-nums.ttf", nullptr));
}

// Every state region of every element shows painted pixels at its middle.
TEST_F(SolSkinTest, TheAtlasIsPaintedAtEveryRegion) {
    int w = 0, h = 0, ch = 0;
    unsigned char* px = SOIL_load_OGL_texture_to_memory("Buttons.png", 4, 0, &w, &h, &ch, 4096);
    ASSERT_NE(nullptr, px);
    for (const solskin::Element& e : solskin::kElements)
        for (int s = 0; s < 4; s++) {
            const solskin::Region r = solskin::StateRegion(e, s);
            const int x = (int)((r.l + r.r) / 2 * w), y = (int)((r.t + r.b) / 2 * h);
            EXPECT_GT(px[((size_t)y * w + x) * 4 + 3], 0) << e.id << " state " << s;
        }
    free(px);
}

// A window or panel back is cut from its region by its borders: its rim must
// be painted on all four sides of the region, or the panels (the popups, the
// About frame) show a border on their top and left only.
TEST_F(SolSkinTest, TheWindowBacksHaveTheirRimOnEverySide) {
    int w = 0, h = 0, ch = 0;
    unsigned char* px = SOIL_load_OGL_texture_to_memory("Buttons.png", 4, 0, &w, &h, &ch, 4096);
    ASSERT_NE(nullptr, px);
    auto green = [&](int x, int y) { return (int)px[((size_t)y * w + x) * 4 + 1]; };
    for (const char* id : {"StdWinBack", "Back1", "Back2"}) {
        const solskin::Element* e = nullptr;
        for (const solskin::Element& k : solskin::kElements)
            if (!std::strcmp(k.id, id)) e = &k;
        ASSERT_NE(nullptr, e) << id;
        const solskin::Region r = solskin::StateRegion(*e, 0);
        const int l = (int)(r.l * w) + 1, t = (int)(r.t * h) + 1;
        const int rt = (int)std::ceil(r.r * w) - 2, b = (int)std::ceil(r.b * h) - 2;
        const int mx = (l + rt) / 2, my = (t + b) / 2;
        // The rim is light, the panel inside it dark.
        EXPECT_GT(green(l, my), 80) << id << " left";
        EXPECT_GT(green(rt, my), 80) << id << " right";
        EXPECT_GT(green(mx, t), 80) << id << " top";
        EXPECT_GT(green(mx, b), 80) << id << " bottom";
        EXPECT_LT(green(mx, my), 80) << id << " middle";
    }
    free(px);
}

// A slider's track is cut from a cell of the atlas that two regions share a
// pixel or two apart: a rim of the other region's art left at one side was
// drawn as a thin stray line at the right end of every slider. Its art ends
// alike on both sides, in every state.
TEST_F(SolSkinTest, TheSlidersTrackEndsAlikeOnBothSides) {
    int w = 0, h = 0, ch = 0;
    unsigned char* px = SOIL_load_OGL_texture_to_memory("Buttons.png", 4, 0, &w, &h, &ch, 4096);
    ASSERT_NE(nullptr, px);
    auto at = [&](int x, int y) { return px + ((size_t)y * w + x) * 4; };
    const solskin::Element* track = nullptr;
    for (const solskin::Element& e : solskin::kElements)
        if (!std::strcmp(e.id, "StdScrollBack")) track = &e;
    ASSERT_NE(nullptr, track);
    for (int s = 0; s < 4; s++) {
        const solskin::Region r = solskin::StateRegion(*track, s);
        const int x0 = (int)std::ceil(std::min(r.l, r.r) * w), x1 = (int)(std::max(r.l, r.r) * w) - 1;
        const int y = (int)((r.t + r.b) / 2 * h);
        int left = x0, right = x1;
        while (left < x1 && at(left, y)[3] < 128) left++;
        while (right > left && at(right, y)[3] < 128) right--;
        ASSERT_LT(left, right) << s;
        const unsigned char *a = at(left, y), *b = at(right, y);
        const int diff = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
        EXPECT_LE(diff, 48) << "state " << s << " left (" << (int)a[0] << "," << (int)a[1] << "," << (int)a[2]
                            << ") right (" << (int)b[0] << "," << (int)b[1] << "," << (int)b[2] << ")";
    }
    free(px);
}

// A disabled slider's track, at its state's colours, stands out from the
// black panels it lies on no less than an enabled one (dimmed, the track's
// dark green went near-black: the deck editor's disabled base colour sliders
// showed their thumbs only). Measured across the middle of its art: the
// contrast ratio of its colour, multiplied as drawn, against black.
TEST_F(SolSkinTest, ADisabledSlidersTrackStandsOutAsAnEnabledOne) {
    int w = 0, h = 0, ch = 0;
    unsigned char* px = SOIL_load_OGL_texture_to_memory("Buttons.png", 4, 0, &w, &h, &ch, 4096);
    ASSERT_NE(nullptr, px);
    const solskin::Element* track = nullptr;
    for (const solskin::Element& e : solskin::kElements)
        if (!std::strcmp(e.id, "StdScrollBack")) track = &e;
    ASSERT_NE(nullptr, track);
    auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    auto against_black = [&](int state) {
        float mul[3] = {1, 1, 1};
        for (const solskin::Multiplier& m : track->colours) {
            if (m.state < 0) break;
            if (m.state == state) mul[0] = m.r, mul[1] = m.g, mul[2] = m.b;
        }
        const solskin::Region r = solskin::StateRegion(*track, state);
        const int x0 = (int)std::ceil(std::min(r.l, r.r) * w), x1 = (int)(std::max(r.l, r.r) * w);
        const int y = (int)((r.t + r.b) / 2 * h);
        float sum[3] = {0, 0, 0};
        int n = 0;
        for (int x = x0; x < x1; x++) {
            const unsigned char* p = px + ((size_t)y * w + x) * 4;
            if (p[3] < 128) continue;
            for (int c = 0; c < 3; c++) sum[c] += p[c] / 255.0f * mul[c];
            n++;
        }
        if (n == 0) return 0.0f;
        const float lum = 0.2126f * linear(sum[0] / n) + 0.7152f * linear(sum[1] / n) + 0.0722f * linear(sum[2] / n);
        return (lum + 0.05f) / 0.05f;
    };
    const float enabled = against_black(0), disabled = against_black(3);
    EXPECT_GT(enabled, 1.5f);
    EXPECT_GE(disabled, enabled) << "disabled " << disabled << ":1, enabled " << enabled << ":1";
    free(px);
}

// A field a control draws whole (the text field, a choice, a list's panel)
// shows no second frame inside its own in any of its states: down the middle
// of its region the light rim is crossed at most at its top and its foot (a
// region cut from inside a larger field shows less of it). A row back cut
// from inside another field's region must not paint its own frame into it
// (the text field being edited showed its own rim and a row's inside it).
TEST_F(SolSkinTest, EachFieldStateShowsOneFrame) {
    int w = 0, h = 0, ch = 0;
    unsigned char* px = SOIL_load_OGL_texture_to_memory("Buttons.png", 4, 0, &w, &h, &ch, 4096);
    ASSERT_NE(nullptr, px);
    // The rim's light green, weighed by its coverage; the field's inside is
    // far darker in every state.
    auto rim = [&](int x, int y) {
        const unsigned char* p = px + ((size_t)y * w + x) * 4;
        return p[1] * p[3] / 255 > 110;
    };
    for (const char* id : {"StdTextEdit", "StdChoice", "StdPanel", "Panel"}) {
        const solskin::Element* e = nullptr;
        for (const solskin::Element& k : solskin::kElements)
            if (!std::strcmp(k.id, id)) e = &k;
        ASSERT_NE(nullptr, e) << id;
        for (int s = 0; s < 4; s++) {
            const solskin::Region r = solskin::StateRegion(*e, s);
            const int x = (int)((r.l + r.r) / 2 * w);
            int crossings = 0;
            bool was = false;
            for (int y = (int)std::ceil(r.t * h); y <= (int)(r.b * h); y++) {
                const bool now = rim(x, y);
                crossings += now && !was;
                was = now;
            }
            EXPECT_LE(crossings, 2) << id << " state " << s;
        }
    }
    free(px);
}

}  // namespace
