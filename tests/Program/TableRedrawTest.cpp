// Drawing only what changed while a card is dragged or cards fly: on a real
// device the first frame of the drag keeps the table, later frames draw only
// round the held card, a frame with the hand still draws nothing, and the
// picture shown after a drag drawn in parts is the same, pixel for pixel, as
// the same moment drawn whole; so is every frame of a deal drawn in parts,
// and of a still table whose panels alone change.
#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Cards/Cards.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngStillFrame.h"
#include "GLCalls.h"
#include "GLTestWindow.h"
#include "GameWindowFixture.h"
#include "Game/Game.h"
#include "Game/GameTime.h"
#include "Game/TableRedraw.h"
#include "Game/TutPlay.h"
#include "Game/Tutorials.h"
#include "Game/UserClass.h"
#include "Game/GameTestSupport.h"
#include "ProgramStart.h"
#include "Rules/GenClass.h"

namespace {

const int kW = 640, kH = 480;
// A known deal: a held card passes over the same cards every run. Over a
// card it may go onto, that card is highlighted and its pile rightly drawn
// again into the kept table; the drags below pass over no such card.
const unsigned int kDeal = 2;

// The window's anti-aliasing level is the parameter: a multisampled window
// is drawn whole, its samples being resolved whenever it is shown.
class TableRedrawTest : public gametest::GameWindowFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        gametest::GameFixture::SetUp();
        ASSERT_TRUE(SaveTablePlayer([](UserInfo& info) { info.show_time = info.show_score = 1; }));
        gl = std::make_unique<vtest::GLTestWindow>(kW, kH, GetParam());
        ASSERT_TRUE(gl->Ok());
        ASSERT_TRUE(EngLanguagesInit("./languages", "English"));
        eng_main_window_windowed = 0;  // no corner grip: the whole frame is the game's table
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        ASSERT_TRUE(vtest::StartAsTheProgram(game.get(), true));
        ASSERT_TRUE(vtest::ArriveAsSavedPlayer(game.get(), "Ann"));
        // Klondike played before: its first game offers no tutorial.
        for (UserGameOptionsGame& g : game->GetUser()->game_options.games) g.games_counted = 1;
        ASSERT_TRUE(vtest::DealByNumberFromMainMenu(game.get(), kDeal));
    }
    // The deal's cards fly to their places, undrawn.
    void SettleTheDeal() {
        for (int i = 0; i < 2000 && game->GetCards()->AnimAreAnyAnimsOn(); i++) Tick();
        ASSERT_FALSE(game->GetCards()->AnimAreAnyAnimsOn());
    }
    void TearDown() override {
        eng_main_window_windowed = 1;
        GameWindowFixture::TearDown();
    }
    void Tick() {
        eng_main_frames_per_second = 0.05f;
        eng_main_current_time += 0.05;
        game->Tick();
    }
    // The number of pixels where the back buffer, which holds the picture
    // shown, differs from the same moment drawn whole, and the first one.
    int DifferFromWhole(std::string* first) {
        const std::vector<vtest::Rgba> parts = gl->ReadPixels(0, 0, kW, kH);
        if (!eng_main_device->BeginRendering()) return -1;
        game->RenderGame();
        const std::vector<vtest::Rgba> whole = gl->ReadPixels(0, 0, kW, kH);
        eng_main_device->EndRendering();
        return vtest::CountDifferingPixels(parts, whole, kW, first);
    }
    // Whether the first card in flight shows in the back buffer: the pixel
    // at its middle differs from the table drawn without the moving cards.
    // The back buffer is drawn whole again after.
    bool FlyingCardShows() {
        EngMatrix card;
        bool any = false;
        struct Seen { EngMatrix* m; bool* any; } seen{&card, &any};
        game->GetCards()->AnimDrawnCardMatrices([](const EngMatrix& m, const Card&, void* d) {
            Seen* s = static_cast<Seen*>(d);
            if (!*s->any) *s->m = m;
            *s->any = true;
        }, &seen);
        if (!any) return false;
        double projection[16], wx, wy, wz;
        const double model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        GLint viewport[4];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        if (gluProject(card.m[12], card.m[13], card.m[14], model, projection, viewport, &wx, &wy, &wz) != GL_TRUE)
            return false;
        const int x = (int)wx, y = kH - 1 - (int)wy;
        if (x < 0 || y < 0 || x >= kW || y >= kH) return false;
        const vtest::Rgba shown = gl->ReadPixel(x, y);
        if (!eng_main_device->BeginRendering()) return false;
        game->RenderGameStill();
        const vtest::Rgba table = gl->ReadPixel(x, y);
        game->RenderGame();
        eng_main_device->EndRendering();
        return shown.r != table.r || shown.g != table.g || shown.b != table.b;
    }
    // One frame drawn and shown as the loop does.
    TableRedraw::FrameKind Frame() {
        game->Render();
        gl->Device()->SwapBuffers();
        return game->GetTableRedraw()->LastFrame();
    }
    // Where the top card of a tableau is in the window (top-left origin),
    // seen through the camera the last frame used.
    void CardInWindow(int tableau, float* x, float* y) {
        GenPile* pile = &game->GetGen()->gen_current.tableaus[tableau];
        ASSERT_GT(pile->num_cards, 0);
        EngMatrix m;
        game->GetCards()->RenderGetCardMatrixForDrawing(pile, &pile->cards[pile->num_cards - 1], &m);
        double projection[16], wx, wy, wz;
        const double model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        GLint viewport[4];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        ASSERT_EQ(GL_TRUE, gluProject(m.m[12], m.m[13], m.m[14], model, projection, viewport, &wx, &wy, &wz));
        *x = (float)wx;
        *y = (float)(kH - wy);
    }
    // The pointer pressed on the top card of the last tableau: where it is.
    void PickUpTopCard(float* x, float* y) {
        CardInWindow(6, x, y);
        Move(*x, *y);
        Tick();
        Button(1);
        Tick();
        ASSERT_GT(game->GetGen()->GetHeldCount(), 0) << "the top card of the last tableau is held";
    }
    // The cards on the table highlighted as a place the held cards may go.
    int HighlightedCards() {
        Gen* g = &game->GetGen()->gen_current;
        int n = 0;
        const auto count = [&](CardGroup* pile) {
            for (int i = 0; pile->cards && i < pile->num_cards; i++) n += pile->cards[i].selected != 0;
        };
        count(&g->waste);
        for (int i = 0; i < g->vars.num_foundations; i++) count(&g->foundations[i]);
        for (int i = 0; i < g->vars.num_tableaus; i++) count(&g->tableaus[i]);
        return n;
    }
    void Move(float x, float y) { game->InputCB(ENG_INPUT_MOUSE_MOVE, (EngInputParm1)x, (EngInputParm2)y); }
    // The table in a few words: each pile's count, the deal and the board.
    std::string TableSeen() {
        Gen* g = &game->GetGen()->gen_current;
        std::string seen = std::to_string(g->vars.deal_num) + " board " +
                           std::to_string(game->GetUser()->info.sets.board) + ":";
        for (CardGroup* pile : {&g->deck, &g->waste}) seen += " " + std::to_string(pile->num_cards);
        for (int i = 0; i < g->vars.num_foundations; i++) seen += " " + std::to_string(g->foundations[i].num_cards);
        for (int i = 0; i < g->vars.num_tableaus; i++) seen += " " + std::to_string(g->tableaus[i].num_cards);
        return seen;
    }
    // A key pressed, with Ctrl held when asked, and one tick.
    void Press(int key, bool ctrl = false) {
        eng_key_down[ENG_KEY_COMMAND] = ctrl ? 2 : 0;
        eng_key_down[key] = 2;
        Tick();
        eng_key_down[ENG_KEY_COMMAND] = 0;
    }
    // What a run of frames drew.
    struct Run {
        int frames = 0, kinds[4] = {0, 0, 0, 0};
        int whole_window = 0;  // frames that drew the whole window
    };
    // One tick, and the frame the loop draws after it when the picture
    // moves or input came less than 0.5 s before (power saving); the
    // frame shown must be the moment drawn whole.
    void Pass(double input_until, Run* run) {
        Tick();
        if (!game->PictureMoves() && eng_main_current_time >= input_until) return;
        const TableRedraw::FrameKind kind = Frame();
        run->frames++;
        run->kinds[kind]++;
        run->whole_window += Pixels(game->GetTableRedraw()->LastRects()) >= kW * kH;
        std::string first;
        ASSERT_EQ(0, DifferFromWhole(&first)) << "frame " << run->frames << " (kind " << kind << "), first at " << first;
    }
    // The passes after input, until nothing moves and the frames after the
    // input are done.
    void ToRest(Run* run) {
        const double input_until = eng_main_current_time + 0.5;
        for (int i = 0; i < 2000; i++) {
            ASSERT_NO_FATAL_FAILURE(Pass(input_until, run));
            if (eng_main_current_time >= input_until && !game->PictureMoves() &&
                !game->GetCards()->AnimAreAnyAnimsOn())
                return;
        }
        FAIL() << "the table never came to rest";
    }
    // Where a point of the table is in the window (top-left origin), seen
    // through the camera the last frame used.
    void TableInWindow(const Vector3d& p, float* x, float* y) {
        double projection[16], wx, wy, wz;
        const double model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        GLint viewport[4];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        ASSERT_EQ(GL_TRUE, gluProject(p.x, p.y, p.z, model, projection, viewport, &wx, &wy, &wz));
        *x = (float)wx;
        *y = (float)(kH - wy);
    }
    // The card at the end of a tableau right-clicked: a quick move.
    void QuickMove(int tableau) {
        float x, y;
        CardInWindow(tableau, &x, &y);
        Move(x, y);
        Tick();
        game->InputCB(ENG_INPUT_MOUSE_BUTTON, 1, 1);
        Tick();
        game->InputCB(ENG_INPUT_MOUSE_BUTTON, 1, 0);
    }
    static EngPixelRect Bounds(const std::vector<EngPixelRect>& rects) {
        EngPixelRect bounds;
        for (const EngPixelRect& r : rects) bounds = bounds.Union(r);
        return bounds;
    }
    static int Pixels(const std::vector<EngPixelRect>& rects) {
        int n = 0;
        for (const EngPixelRect& r : rects) n += r.w * r.h;
        return n;
    }
    // The window's pixels within the rectangles (each counted once) that
    // also lie in `within`.
    static int PixelsIn(const std::vector<EngPixelRect>& rects, const EngPixelRect& within) {
        std::vector<char> in((size_t)kW * kH, 0);
        for (const EngPixelRect& r : rects) Mark(&in, r.Intersect(within));
        return (int)std::count(in.begin(), in.end(), 1);
    }
    // The pixels of the rectangles shown that no quad put back covers.
    static int PixelsLeftOut(const std::vector<EngPixelRect>& shown, const std::vector<vtest::GLWindowRect>& quads) {
        std::vector<char> left((size_t)kW * kH, 0);
        for (const EngPixelRect& r : shown) Mark(&left, r);
        for (const vtest::GLWindowRect& q : quads) Mark(&left, EngPixelRect{q.x, q.y, q.w, q.h}, 0);
        return (int)std::count(left.begin(), left.end(), 1);
    }
    static void Mark(std::vector<char>* pixels, const EngPixelRect& r, char value = 1) {
        const EngPixelRect c = r.ClippedTo(kW, kH);
        for (int y = c.y; y < c.y + c.h; y++)
            std::fill_n(pixels->begin() + (long)y * kW + c.x, c.IsEmpty() ? 0 : c.w, value);
    }
    void Button(char down) { game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, down); }
};

TEST_P(TableRedrawTest, ADragDrawnInPartsShowsWhatAWholeFrameShows) {
    VTEST_REQUIRE_SERVICE(EngDeviceCanPresentRect(), "the display cannot show part of a frame");
    const bool in_parts = GetParam() == 0;
    const auto expect = [&](TableRedraw::FrameKind kind) { return in_parts ? kind : TableRedraw::FRAME_WHOLE; };
    SettleTheDeal();
    ASSERT_EQ(TableRedraw::FRAME_WHOLE, Frame());
    float x, y;
    ASSERT_NO_FATAL_FAILURE(PickUpTopCard(&x, &y));
    EXPECT_EQ(expect(TableRedraw::FRAME_KEPT), Frame());
    EngPixelRect window;
    window.w = kW, window.h = kH;
    EXPECT_EQ(in_parts, (bool)game->GetTableRedraw()->KeptHolds(window)) << "the drag keeps the table";

    // The card travels up and left over other cards and under the score
    // panel's row, a frame a step. Halfway a second more passes: the play
    // time's panel changes. A frame where it changes draws the card's
    // rectangle and the panel's apart, and shows what a whole frame shows.
    int whole_frames = 0, two_parts = 0;
    for (int step = 1; step <= 12; step++) {
        Move(x - 14.0f * step, y - 20.0f * step);
        if (step == 6) eng_main_current_time += 1.0;
        Tick();
        ASSERT_EQ(expect(TableRedraw::FRAME_PART), Frame()) << "step " << step;
        if (!in_parts) continue;
        const std::vector<EngPixelRect>& rects = game->GetTableRedraw()->LastRects();
        if (Pixels(rects) == kW * kH)
            whole_frames++;
        else
            EXPECT_LT(Pixels(rects), kW * kH / 4) << "step " << step << ": only round the card";
        if (rects.size() < 2) continue;
        two_parts++;
        const EngPixelRect& panel = *std::min_element(rects.begin(), rects.end(), [](const EngPixelRect& a, const EngPixelRect& b) {
            return a.w * a.h < b.w * b.h;
        });
        EXPECT_LT(panel.w * panel.h, kW * kH / 10) << "step " << step << ": only the panel";
        std::string first;
        EXPECT_EQ(0, DifferFromWhole(&first)) << "step " << step << ", first at " << first;
    }
    if (in_parts) {
        EXPECT_EQ(0, whole_frames);
        EXPECT_GE(two_parts, 1);
    }
    // The hand stays still: nothing is drawn.
    Tick();
    EXPECT_EQ(expect(TableRedraw::FRAME_NOTHING), Frame());

    // The back buffer holds the picture shown; a whole frame drawn now must
    // match it pixel for pixel.
    if (in_parts) {
        std::string first;
        EXPECT_EQ(0, DifferFromWhole(&first)) << "first at " << first;
    }

    // Letting go puts the card back in its pile: the frame is drawn where
    // it was and is, and shows what a whole frame shows. The kept table goes
    // a moment later: a table left alone holds no copy of the window.
    Button(0);
    Tick();
    EXPECT_EQ(expect(TableRedraw::FRAME_PART), Frame());
    if (in_parts) {
        std::string first;
        EXPECT_EQ(0, DifferFromWhole(&first)) << "first at " << first;
    }
    for (int i = 0; i < 10; i++) Tick();
    EXPECT_FALSE(game->GetTableRedraw()->KeptHolds(window)) << "the kept table is freed";
}

// A drag's frames after the first put the kept table back by drawing it
// with the frame's own drawing: a copy between the window's buffers and the
// kept picture would make the software renderer run its threads once more
// each frame. The table is drawn without the depth test, so only its colour
// is kept. On a software renderer neither the table nor the card's shadow
// is drawn under the held card's opaque middle, which covers them: the
// quads that put the kept table back leave out at least an eighth of the
// rectangle shown, and cover nothing outside it. What is shown stays what a
// whole frame shows.
TEST_P(TableRedrawTest, ADragPutsTheKeptTableBackWithoutCopyingBuffers) {
    VTEST_REQUIRE_SERVICE(EngDeviceCanPresentRect(), "the display cannot show part of a frame");
    if (GetParam() != 0) GTEST_SKIP() << "a multisampled window is drawn whole";
    game->GetUser()->info.show_time = game->GetUser()->info.show_score = 0;
    SettleTheDeal();
    Frame();
    float x, y;
    ASSERT_NO_FATAL_FAILURE(PickUpTopCard(&x, &y));
    ASSERT_EQ(TableRedraw::FRAME_KEPT, Frame());
    const long copies = vtest::GLFramebufferCopies();
    // Forced to Mesa's software renderer (as the tests' Xvfb runs), the
    // device must know it: else the case below would pass on the path
    // that leaves nothing out.
    const char* forced = getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced && strcmp(forced, "1") == 0) { ASSERT_TRUE(EngDeviceDrawsInSoftware()); }
    for (int step = 1; step <= 8; step++) {
        Move(x - 30.0f * step, y - 12.0f * step);
        Tick();
        ASSERT_EQ(0, HighlightedCards()) << "step " << step << ": the card passes over no place it may go";
        vtest::GLWatchTexturedQuads();
        ASSERT_EQ(TableRedraw::FRAME_PART, Frame()) << "step " << step;
        const std::vector<vtest::GLWindowRect> put_back = vtest::GLTexturedQuadsWatched();
        EXPECT_EQ(copies, vtest::GLFramebufferCopies()) << "step " << step;
        const std::vector<EngPixelRect>& shown = game->GetTableRedraw()->LastRects();
        for (const vtest::GLWindowRect& q : put_back)
            EXPECT_EQ(q.w * q.h, PixelsIn(shown, {q.x, q.y, q.w, q.h}))
                << "step " << step << ": put back at " << q.x << "," << q.y << " " << q.w << "x" << q.h;
        const int left_out = PixelsLeftOut(shown, put_back);
        if (EngDeviceDrawsInSoftware()) {
            const EngPixelRect bounds = Bounds(shown);
            EXPECT_GT(left_out, bounds.w * bounds.h / 8) << "step " << step << ": under the card";
        } else {
            EXPECT_EQ(0, left_out) << "step " << step << ": a hardware renderer draws it all";
        }
        std::string first;
        ASSERT_EQ(0, DifferFromWhole(&first)) << "step " << step << ", first at " << first;
    }
    Button(0);
    Tick();
}

// A drag's frame draws a panel or the menu button only where its rectangle
// reaches them: away from them it makes as many draw calls with the score's
// panel shown as without it. What is shown stays what a whole frame shows.
TEST_P(TableRedrawTest, ADragFrameAwayFromThePanelsLeavesThemOut) {
    VTEST_REQUIRE_SERVICE(EngDeviceCanPresentRect(), "the display cannot show part of a frame");
    if (GetParam() != 0) GTEST_SKIP() << "a multisampled window is drawn whole";
    // The play time's panel would change with the seconds the steps take.
    UserInfo& info = game->GetUser()->info;
    info.show_time = 0;
    SettleTheDeal();
    Frame();
    float x, y;
    ASSERT_NO_FATAL_FAILURE(PickUpTopCard(&x, &y));
    ASSERT_EQ(TableRedraw::FRAME_KEPT, Frame());
    std::vector<long> draws[2];
    for (int shown : {1, 0}) {
        info.show_score = shown ? 1 : 0;
        for (int step = 1; step <= 4; step++) {
            Move(x - 30.0f * step, y - 12.0f * step);
            Tick();
            const long before = vtest::GLDrawCalls();
            ASSERT_EQ(TableRedraw::FRAME_PART, Frame()) << "step " << step;
            // The first step after the panel went draws the whole window.
            if (step > 1) draws[shown].push_back(vtest::GLDrawCalls() - before);
            std::string first;
            ASSERT_EQ(0, DifferFromWhole(&first)) << "step " << step << ", first at " << first;
        }
    }
    EXPECT_EQ(draws[0], draws[1]);
    Button(0);
    Tick();
}

// The loop draws a frame of play only when the game says its picture moves:
// a pointer moving over the table with nothing held asks for none (nor for
// the frames that follow other input); a held card asks for one as it moves
// and none while the hand is still.
TEST_P(TableRedrawTest, APointerAsksForFramesOnlyWhileItMovesAHeldCard) {
    // No panels: the play time's asks for a frame each second.
    game->GetUser()->info.show_time = game->GetUser()->info.show_score = 0;
    SettleTheDeal();
    Frame();
    float x, y;
    CardInWindow(6, &x, &y);
    const auto frames_while = [&](const std::function<void(int)>& step) {
        int frames = 0;
        for (int i = 0; i < 20; i++) {
            step(i);
            Tick();
            frames += game->PictureMoves();
        }
        return frames;
    };
    // Over the felt below the tableaus, nothing held.
    frames_while([](int) {});
    EXPECT_EQ(0, frames_while([&](int i) { Move(x - 5.0f * i, y + 150.0f); }));
    EXPECT_FALSE(game->PointerMovesNeedFrames()) << "the game asks for the frames of play itself";

    Move(x, y);
    Tick();
    Button(1);
    Tick();
    ASSERT_GT(game->GetGen()->GetHeldCount(), 0) << "the top card of the last tableau is held";
    // The card comes to rest under the hand, then nothing is asked for.
    for (int round = 0; round < 2; round++) {
        int settle = 0;
        for (; settle < 100 && game->PictureMoves(); settle++) Tick();
        EXPECT_LT(settle, 100) << "the held card comes to rest";
        EXPECT_EQ(0, frames_while([](int) {})) << "the hand still";
        // Each step of the hand moves the card: a frame each.
        for (int i = 1; i <= 10; i++) {
            Move(x - 8.0f * i, y - (6.0f + round) * i);
            Tick();
            EXPECT_TRUE(game->PictureMoves()) << "step " << i;
        }
    }
    Button(0);
    Tick();
}

// The deal's cards fly from the deck to the tableaus one after another:
// only round the flying cards and the piles they leave and join is drawn,
// and every frame shown is the same as the moment drawn whole, the flying
// cards included.
TEST_P(TableRedrawTest, ADealDrawnInPartsShowsWhatWholeFramesShow) {
    VTEST_REQUIRE_SERVICE(EngDeviceCanPresentRect(), "the display cannot show part of a frame");
    const bool in_parts = GetParam() == 0;
    ASSERT_TRUE(game->GetCards()->AnimAreAnyAnimsOn()) << "the deal flies";
    int frames = 0, parts = 0, kept = 0, flying = 0, compared = 0, whole_frames = 0, card_seen = 0;
    for (int i = 0; i < 2000 && game->GetCards()->AnimAreAnyAnimsOn(); i++) {
        Tick();
        const TableRedraw::FrameKind kind = Frame();
        frames++;
        int drawn = 0;
        game->GetCards()->AnimDrawnCardMatrices([](const EngMatrix&, const Card&, void* n) { ++*(int*)n; }, &drawn);
        flying += drawn > 0;
        if (!in_parts) {
            ASSERT_EQ(TableRedraw::FRAME_WHOLE, kind) << "frame " << frames;
            continue;
        }
        if (kind == TableRedraw::FRAME_NOTHING) continue;
        kept += kind == TableRedraw::FRAME_KEPT;
        const int pixels = Pixels(game->GetTableRedraw()->LastRects());
        if (kind == TableRedraw::FRAME_PART) {
            parts++;
            // The play time and the score show up once each in the
            // overlay: those frames draw the whole window.
            if (pixels == kW * kH)
                whole_frames++;
            else
                EXPECT_LT(pixels, kW * kH / 2) << "frame " << frames << ": only round the flying cards and their piles";
        }
        std::string first;
        compared++;
        ASSERT_EQ(0, DifferFromWhole(&first)) << "frame " << frames << ", first at " << first;
        if (kind == TableRedraw::FRAME_PART && drawn > 0 && !card_seen) card_seen += FlyingCardShows();
    }
    ASSERT_FALSE(game->GetCards()->AnimAreAnyAnimsOn());
    EXPECT_GT(flying, 0) << "cards were seen in flight";
    if (in_parts) {
        // The table is kept once, at the first frame of the flight; cards
        // leaving and joining piles bring it up to date in part.
        EXPECT_EQ(1, kept);
        EXPECT_GT(parts, 10) << "of " << frames << " frames";
        EXPECT_GT(compared, 20);
        EXPECT_LE(whole_frames, 2);
        EXPECT_GT(card_seen, 0) << "a flying card is drawn over the table";
    }
    // At rest nothing more is drawn, what was shown is the moment drawn
    // whole, and the kept table is let go a moment later.
    Tick();
    EXPECT_EQ(in_parts ? TableRedraw::FRAME_NOTHING : TableRedraw::FRAME_WHOLE, Frame());
    for (int i = 0; i < 10; i++) Tick();
    EngPixelRect window;
    window.w = kW, window.h = kH;
    EXPECT_FALSE(game->GetTableRedraw()->KeptHolds(window));
    std::string first;
    if (in_parts) {
        EXPECT_EQ(0, DifferFromWhole(&first)) << "first at " << first;
    }
}

// A dealt table left alone while its play time ticks, frames drawn as the
// loop draws them with power saving on and no input: when the picture
// changed. The panels change by the second: the table is kept at the first
// such change after a whole frame, and each later one is drawn and shown
// only in the changed panels' rectangles, showing what a whole frame
// shows; past the hour too, where the play time's text grows longer.
TEST_P(TableRedrawTest, APanelChangeOnAStillTableDrawsOnlyThePanels) {
    VTEST_REQUIRE_SERVICE(EngDeviceCanPresentRect(), "the display cannot show part of a frame");
    const bool in_parts = GetParam() == 0;
    SettleTheDeal();
    ASSERT_EQ(TableRedraw::FRAME_WHOLE, Frame());
    int frames = 0, kept = 0, parts = 0;
    std::string texts;
    const auto leave_alone = [&](int ticks) {
        for (int i = 0; i < ticks; i++) {
            Tick();
            if (!game->PictureMoves()) continue;
            const TableRedraw::FrameKind kind = Frame();
            frames++;
            texts += std::string(" ") + game->GetGameTime()->GetTimeStr();
            if (!in_parts) {
                ASSERT_EQ(TableRedraw::FRAME_WHOLE, kind) << "frame " << frames;
                continue;
            }
            kept += kind == TableRedraw::FRAME_KEPT;
            if (kind == TableRedraw::FRAME_PART) {
                parts++;
                const EngPixelRect r = Bounds(game->GetTableRedraw()->LastRects());
                EXPECT_LT(r.w * r.h, kW * kH / 10) << "frame " << frames << ": only the panels";
                EngPixelRect window;
                window.w = kW, window.h = kH;
                EXPECT_FALSE(game->GetTableRedraw()->KeptHolds(window))
                    << "frame " << frames << ": only the panels are kept";
            }
            std::string first;
            ASSERT_EQ(0, DifferFromWhole(&first)) << "frame " << frames << ", first at " << first;
        }
    };
    leave_alone(100);
    EXPECT_GE(frames, 4) << "a frame a second:" << texts;
    EXPECT_LE(frames, 6) << "a frame a second:" << texts;
    if (in_parts) {
        // The first frame the window showed was swapped whole, which may
        // leave nothing in its back buffer: the first change after it is
        // drawn whole.
        EXPECT_EQ(1, kept);
        EXPECT_LE(frames - 2, parts) << texts;
    }
    // Seconds before the hour, then across it.
    eng_main_current_time += 3590.0;
    frames = parts = 0;
    leave_alone(300);
    EXPECT_NE(std::string::npos, texts.find(" 1:00:0")) << texts;
    if (in_parts) {
        EXPECT_EQ(frames, parts) << texts;
    }
}

// A move, the cards flying back, an undo or redo and a new deal as the
// player makes them, each drawn as the loop draws it to rest: every frame
// shows what the moment drawn whole shows, and only the first frame of a
// flight from a still table (keeping the table under it) or another board
// draws the whole window.
TEST_P(TableRedrawTest, EveryFrameOfAMoveShowsWhatAWholeFrameShows) {
    if (!EngDeviceCanPresentRect()) GTEST_SKIP() << "the display cannot show part of a frame";
    if (GetParam() != 0) GTEST_SKIP() << "a multisampled window is drawn whole";
    struct Flow {
        const char* name;
        std::function<void()> act;
        int most_whole;  // frames drawing the whole window
        bool changes;    // the table is another after it
    };
    // On deal 2 the last card of the fourth tableau goes onto the third:
    // the card flies there, and the one it leaves is turned up. Deal 15
    // leaves an ace and a two showing: they fly up to the foundations, each
    // with its burst.
    const Flow flows[] = {
        {"a card let go over the felt goes back to its pile",
         [this] {
             float x, y;
             PickUpTopCard(&x, &y);
             for (int step = 1; step <= 6; step++) {
                 Move(x - 10.0f * step, y + 25.0f * step);
                 Tick();
                 Frame();
             }
             Button(0);
         },
         0, false},
        {"a quick move, and the card it leaves turned up", [this] { QuickMove(3); }, 1, true},
        {"the quick move undone", [this] { Press('Z', true); }, 0, true},
        {"the quick move redone", [this] { Press('Y', true); }, 0, true},
        {"the deck's card turned over", [this] { Press(ENG_KEY_TAB); }, 1, true},
        {"another board by its key", [this] { Press('3', true); }, 1, true},
        {"a new deal", [this] { Press('N', true); }, 1, true},
        {"a deal whose cards fly up to the foundations",
         [this] {
             ASSERT_TRUE(vtest::BackToMainMenu(game.get()));
             Frame();
             ASSERT_TRUE(vtest::DealByNumberFromMainMenu(game.get(), 15));
         },
         1, true},
    };
    SettleTheDeal();
    Frame();
    for (const Flow& flow : flows) {
        SCOPED_TRACE(flow.name);
        // The table left alone a moment: what was kept under the last
        // cards that moved is let go.
        for (int i = 0; i < 10; i++) Tick();
        const std::string before = TableSeen();
        ASSERT_NO_FATAL_FAILURE(flow.act());
        Run run;
        ASSERT_NO_FATAL_FAILURE(ToRest(&run));
        EXPECT_EQ(flow.changes, TableSeen() != before) << before << " / " << TableSeen();
        EXPECT_GT(run.frames, 0);
        EXPECT_LE(run.whole_window, flow.most_whole) << "of " << run.frames << " frames";
    }
}

// A tutorial's step: the player drags the card its arrow shows to where it
// points; the arrows go as the card is picked up, the card it leaves is
// turned up, and the next step's arrows fade in. Every frame shows what the
// moment drawn whole shows, and only the pickup's first frame, which keeps
// the table under the card, draws the whole window.
TEST_P(TableRedrawTest, ATutorialStepShowsWhatWholeFramesShow) {
    if (!EngDeviceCanPresentRect()) GTEST_SKIP() << "the display cannot show part of a frame";
    if (GetParam() != 0) GTEST_SKIP() << "a multisampled window is drawn whole";
    // Klondike's first game: its tutorial is offered once the deal lands.
    ASSERT_TRUE(vtest::BackToMainMenu(game.get()));
    for (UserGameOptionsGame& g : game->GetUser()->game_options.games) g.games_counted = 0;
    ASSERT_TRUE(vtest::DealByNumberFromMainMenu(game.get(), kDeal));
    Run run;
    for (int i = 0; i < 400 && game->GetTutorials()->GetState() != TUT_STATE_ASKING; i++)
        ASSERT_NO_FATAL_FAILURE(Pass(0, &run));
    ASSERT_EQ(TUT_STATE_ASKING, game->GetTutorials()->GetState());
    EXPECT_TRUE(game->InputCB(ENG_INPUT_KEY_DOWN, ENG_KEY_RETURN, 0));
    ASSERT_NO_FATAL_FAILURE(ToRest(&run));
    TutPlay* play = game->GetTutPlay();
    ASSERT_EQ(TUT_STATE_ASSISTED, game->GetTutorials()->GetState());
    ASSERT_GT(play->GetNumArrows(), 0);
    ASSERT_EQ(1.0f, play->GetArrowAlpha()) << "the arrows have faded in";
    const TutPlayArrow& arrow = play->GetArrow(0);
    ASSERT_NE(nullptr, arrow.to_pile) << "the advice is a move";
    const int to_count = arrow.to_pile->num_cards;
    CardGroup* to = arrow.to_pile;
    float x0, y0, x1, y1;
    ASSERT_NO_FATAL_FAILURE(TableInWindow(arrow.start, &x0, &y0));
    ASSERT_NO_FATAL_FAILURE(TableInWindow(arrow.end, &x1, &y1));
    Run step;
    Move(x0, y0);
    Tick();
    Button(1);
    for (int i = 1; i <= 10; i++) {
        Move(x0 + (x1 - x0) * (float)i / 10.0f, y0 + (y1 - y0) * (float)i / 10.0f);
        ASSERT_NO_FATAL_FAILURE(Pass(eng_main_current_time + 0.5, &step));
    }
    ASSERT_GT(game->GetGen()->GetHeldCount(), 0) << "the advised card is held";
    Button(0);
    ASSERT_NO_FATAL_FAILURE(ToRest(&step));
    EXPECT_EQ(to_count + 1, to->num_cards) << "the advised move was made";
    EXPECT_EQ(1.0f, play->GetArrowAlpha()) << "the next step's arrows have faded in";
    EXPECT_GT(step.frames, 10);
    EXPECT_LE(step.whole_window, 1) << "of " << step.frames << " frames";
}

// The window made anew (as a new size makes it) while a new deal's cards
// fly: they land at once, the frames after show what whole frames show, and
// the next cards to fly are drawn in part again.
TEST_P(TableRedrawTest, AFlightCutByANewWindowShowsWhatWholeFramesShow) {
    if (!EngDeviceCanPresentRect()) GTEST_SKIP() << "the display cannot show part of a frame";
    if (GetParam() != 0) GTEST_SKIP() << "a multisampled window is drawn whole";
    SettleTheDeal();
    Frame();
    Press('N', true);
    Run run;
    const double input_until = eng_main_current_time + 0.5;
    for (int i = 0; i < 20; i++) ASSERT_NO_FATAL_FAILURE(Pass(input_until, &run));
    ASSERT_TRUE(game->GetCards()->AnimAreAnyAnimsOn()) << "the cards still fly";
    ASSERT_GT(run.kinds[TableRedraw::FRAME_PART], 0);
    MakeTheDeviceAgain(kW, kH);
    ASSERT_NO_FATAL_FAILURE(ToRest(&run));
    EXPECT_GT(run.kinds[TableRedraw::FRAME_WHOLE], 0) << "the new window's first frame";
    for (int i = 0; i < 10; i++) Tick();
    Press(ENG_KEY_TAB);
    Run after;
    ASSERT_NO_FATAL_FAILURE(ToRest(&after));
    EXPECT_LE(after.whole_window, 1) << "of " << after.frames << " frames";
    EXPECT_GT(after.kinds[TableRedraw::FRAME_PART], 5);
}

INSTANTIATE_TEST_SUITE_P(AntiAliasing, TableRedrawTest, ::testing::Values(0, 4));

}  // namespace
