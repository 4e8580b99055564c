// Every solitaire's table, dealt from the main menu in a real window, lies
// whole inside the window with the player's camera: each card and each
// shown empty space, and Poker's hand values under the columns and beside
// the rows. Checked at 4:3 and at 16:9, where the table is seen with the
// same height and more width.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"
#include "Game/Game.h"
#include "Game/Resolution.h"
#include "Game/UserClass.h"
#include "GLTestWindow.h"
#include "GameWindowFixture.h"
#include "Game/GameTestSupport.h"
#include "ProgramStart.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"

namespace {

using gametest::GameFixture;

// A rectangle in window pixels, y from the top.
struct Extent {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    void Add(float x, float y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    bool Inside(float w, float h) const { return left >= 0 && top >= 0 && right <= w && bottom <= h; }
};

// A player's games in a real window of the size, each dealt from the main
// menu.
class TableFitTest : public gametest::GameWindowFixture {
protected:
    void Open(int width, int height) {
        VTEST_REQUIRE_DISPLAY();
        // A player who has unlocked the one solitaire the menu keeps back.
        ASSERT_TRUE(vtest::SavePlayerOfAnEarlierRun("Ann", "France", [](UserInfo& info) { info.extra_unlocked = 1; }));
        gl = std::make_unique<vtest::GLTestWindow>(width, height);
        ASSERT_TRUE(gl->Ok());
        ASSERT_EQ(width, eng_main_window_width);
        ASSERT_TRUE(EngLanguagesInit("./languages", "English"));
        // Plain textures: the quality changes no place on the table.
        resolution.table_quality = 0;
        resolution.card_quality = 0;
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        ASSERT_TRUE(vtest::StartAsTheProgram(game.get(), true));
        ASSERT_TRUE(vtest::ArriveAsSavedPlayer(game.get(), "Ann"));
    }

    // A table point as the window shows it.
    void AddPoint(Extent* e, float x, float y, float z) {
        Vector3d p = {x, y, z};
        Vector2d s;
        ASSERT_TRUE(eng_main_device->Convert3DPointTo2D(&p, &s, 0));
        e->Add(s.x, s.y);
    }
    // A card's corners, or an empty pile's space, turned as it lies.
    void AddCardArea(Extent* e, float cx, float cy, float z, float turn) {
        const Cards* cards = game->GetCards();
        const float hw = cards->half_w, hh = cards->half_h, c = std::cos(turn), s = std::sin(turn);
        for (int corner = 0; corner < 4; corner++) {
            const float dx = corner & 1 ? hw : -hw, dy = corner & 2 ? hh : -hh;
            AddPoint(e, cx + dx * c - dy * s, cy + dx * s + dy * c, z);
        }
    }
    // What the table draws of a pile: its cards, or its space when empty.
    Extent PileArea(CardGroup* pile) {
        Extent e;
        if (pile->num_cards == 0) {
            if (pile->show_space) AddCardArea(&e, pile->pos.x, pile->pos.y, pile->pos.z, 0);
            return e;
        }
        for (int i = 0; i < pile->num_cards; i++) {
            const Card& card = pile->cards[i];
            AddCardArea(&e, pile->pos.x + card.pos.x, pile->pos.y + card.pos.y, pile->pos.z + card.pos.z,
                        card.rot.z);
        }
        return e;
    }
    // A text centred on its table point at the font scale (the font's y
    // runs down the table).
    Extent TextArea(float x, float y, float scale_x, float scale_y, const char* text) {
        EngFont* font = game->GetFont();
        Vector2d old_scale;
        font->GetScale(&old_scale);
        font->SetScale(scale_x, scale_y);
        const float hw = font->GetStringWidth(text) / 2, hh = font->GetFontHeight(1) / 2;
        font->SetScale(&old_scale);
        Extent e;
        AddPoint(&e, x - hw, y - hh, 0);
        AddPoint(&e, x + hw, y + hh, 0);
        return e;
    }
    static std::string Where(const Extent& e) {
        char text[96];
        snprintf(text, sizeof(text), "(%.0f, %.0f) - (%.0f, %.0f)", e.left, e.top, e.right, e.bottom);
        return text;
    }

    // The solitaire dealt anew from the main menu, its cards at rest: every
    // pile the table draws, and Poker's values, lie inside the window.
    void ExpectDealtTableInWindow(const std::string& code) {
        ASSERT_TRUE(vtest::BackToMainMenu(game.get())) << code;
        ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get(), code.c_str())) << code;
        game->GetAnim()->RunToEnd();
        GenClass* gen = game->GetGen();
        Gen* g = &gen->gen_current;
        const float w = (float)eng_main_window_width, h = (float)eng_main_window_height;
        const struct {
            const char* kind;
            int count;
            GenPile* piles;
        } kinds[] = {{"deck", g->vars.deck_in_use, &g->deck},
                     {"waste", g->vars.waste_in_use, &g->waste},
                     {"cell", g->vars.num_cells, g->cells},
                     {"foundation", g->vars.num_foundations, g->foundations},
                     {"fan", g->vars.num_fans, g->fans},
                     {"tableau", g->vars.num_tableaus, g->tableaus},
                     {"reserve", g->vars.reserves_in_use ? g->vars.num_reserves : 0, g->reserves}};
        for (const auto& k : kinds)
            for (int i = 0; i < k.count; i++) {
                const Extent e = PileArea(&k.piles[i]);
                if (e.right < e.left) continue;  // nothing drawn
                EXPECT_TRUE(e.Inside(w, h)) << code << " " << k.kind << " " << i << " at " << Where(e);
            }
        if (code != "POSQ" && code != "POSH") return;
        // The hand values at the layout's scale; the total of a finished
        // game, at its own scale, at most four digits.
        const float sx = gen->GameLayoutsGetCurGameXVar(0), sy = gen->GameLayoutsGetCurGameYVar(2);
        for (int i = 0; i < 5; i++) {
            const Extent column = TextArea(gen->poker_x_vals[i], gen->poker_y_main, sx, sy, gen->poker_x_score_strs[i]);
            const Extent row = TextArea(gen->poker_x_main, gen->poker_y_vals[i], sx, sy, gen->poker_y_score_strs[i]);
            EXPECT_TRUE(column.Inside(w, h)) << code << " value of column " << i << " at " << Where(column);
            EXPECT_TRUE(row.Inside(w, h)) << code << " value of row " << i << " at " << Where(row);
        }
        const Extent total = TextArea(gen->poker_x_main - gen->GameLayoutsGetCurGameXVar(3) * card_width,
                                      gen->poker_y_vals[2] - gen->GameLayoutsGetCurGameYVar(6) * card_height, 0.4f,
                                      0.4f, "1000");
        EXPECT_TRUE(total.Inside(w, h)) << code << " total at " << Where(total);
    }

};

// Every solitaire in an 800 x 600 window. The view keeps its height at any
// width from 4:3 on, so a 4:3 window is the narrowest look at a table. The
// games are shared among a few tests so that they run side by side.
class EverySolitaireFitsTest : public TableFitTest, public ::testing::WithParamInterface<int> {};
const int kShares = 6;

TEST_P(EverySolitaireFitsTest, AtFourByThree) {
    Open(800, 600);
    if (HasFatalFailure() || IsSkipped()) return;
    GenClass* gen = game->GetGen();
    ASSERT_EQ(gen_games_table.count, gen->GetNumCurrentGames()) << "the menu lists every solitaire";
    for (int n = GetParam(); n < gen->GetNumCurrentGames(); n += kShares)
        ExpectDealtTableInWindow(gen->GamesGetGameNameCode(n));
}

INSTANTIATE_TEST_SUITE_P(Share, EverySolitaireFitsTest, ::testing::Range(0, kShares));

// The tables that need the whole height, in a wide window.
TEST_F(TableFitTest, TallTablesAtSixteenByNine) {
    Open(1280, 720);
    if (HasFatalFailure() || IsSkipped()) return;
    for (const char* code : {"SPIR", "POSQ", "POSH", "SPTD"}) ExpectDealtTableInWindow(code);
}

}  // namespace
