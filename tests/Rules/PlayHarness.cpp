/*
 * Drives the real solitaire engine without a window, so that tests can play a table through the
 * pointer and compare it as text. A fake host answers the engine's callbacks and maps pixels to
 * table units, while the table turns pile numbers into points, sends presses and releases there,
 * and ticks a simulated clock until nothing is moving. Moves are judged by comparing snapshots
 * taken before and after. A deal has to come first, since it chooses the game and fills the piles
 * that the other calls read.
 */
#include "PlayHarness.h"

#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstring>

#include "Engine/EngProgram.h"

namespace play {

namespace {

// Only the address matters: it gives the engine classes a non-null Game pointer. Nothing may be
// read through it, as there is no Game behind it.
int fake_game_object;
Game* FakeGame() { return reinterpret_cast<Game*>(&fake_game_object); }

// One table unit is 100 pixels, with the table's origin at pixel 5000 on both axes and y flipped:
// the point (1.5, 1.5) is pixel (5150, 4850).
const float kPixelsPerUnit = 100.0f;
const float kOrigin = 5000.0f;
const float kFrameTime = 1.0f / 70.0f;

// Layout numbers of the solitaires played here, for a build without the
// resource file.
const char* kLayouts =
    "Klondike_CS: 1.0 1.0\n"
    "DoubleKlondike_CS: 0.9 0.9\n"
    "DoubleKlondike_X_0: 1.0\nDoubleKlondike_X_1: 0.05\nDoubleKlondike_X_2: 0.06\n"
    "DoubleKlondike_X_3: 2.4\nDoubleKlondike_X_4: 1.1\n"
    "ThumbAndPouch_CS: 1.0 1.0\n"
    "FreeCell_CS: 1.0 1.0\nFreeCell_X_0: 0.1\n"
    "BakersGame_CS: 1.0 1.0\nBakersGame_X_0: 0.1\n"
    "ThreeCell_CS: 1.0 1.0\nThreeCell_X_0: 0.1\n"
    "EightOff_CS: 0.9 0.9\nEightOff_Y_0: 0.1\nEightOff_Y_1: 1.9\nEightOff_Y_2: 2.4\n"
    "SeaTowers_CS: 0.9 0.9\n";

}  // namespace

// LoadCards is given the raw Cards pointer, so cards must be initialised first. The order of the
// members in the class decides that, not the order of this list.
PlayHost::PlayHost() : cards(new Cards(FakeGame())), load_cards(new LoadCards(FakeGame(), cards.get()))
{
    load_cards->SetupDimensions(1, 1, 0);
}

PlayHost::~PlayHost() = default;

void PlayHost::SolSetupDimensions(float scale_x, float scale_y, char flag)
{
    load_cards->SetupDimensions(scale_x, scale_y, flag);
}

void PlayHost::SolSetFoundationRank(int rank)
{
    if (sol) sol->SetFoundationRank(rank);
}

void PlayHost::SolSetDeckCardSpace(char kind)
{
    // Recorded even when no sol is attached; only the forwarding depends on it.
    deck_space = kind;
    if (sol) sol->SetDeckCardSpace(kind);
}

void PlayHost::SolDoSetSpaceRank(int rank, int place)
{
    if (sol) sol->DoSetSpaceRank(rank, place);
}

void PlayHost::SolSetupCardGroupModelsAndTextures(CardGroup* group, char update_pointers)
{
    if (sol) sol->SetupCardGroupModelsAndTextures(group, update_pointers);
}

void PlayHost::SolUpdateTalbeauAndFanSpaces(int foundation_rank)
{
    if (sol) sol->UpdateTalbeauAndFanSpaces(foundation_rank);
}

void PlayHost::CurrentGameBeingSaved()
{
    // Counted before the engine check, so a request made without an engine still shows up.
    snapshots_written++;
    // As the game-options panel does: the live table becomes the preview and
    // the snapshot file.
    if (!engine) return;
    engine->GenCopy(&engine->gen_preview, &engine->gen_current, 0, 1);
    if (engine->GetCurrentSavedGameFilename(1, 1))
        engine->WriteGenToSavedGameFile(engine->GetSavedGamePath(), &engine->gen_current);
}

// The inverse of PixelX and PixelY. Those round to whole pixels, so a round trip can be off by
// half a pixel, 0.005 units.
char PlayHost::ScreenPointToTable(int x, int y, float, float* tx, float* ty)
{
    *tx = (static_cast<float>(x) - kOrigin) / kPixelsPerUnit;
    *ty = (kOrigin - static_cast<float>(y)) / kPixelsPerUnit;
    return 1;
}

int PixelX(float x) { return static_cast<int>(std::lround(x * kPixelsPerUnit + kOrigin)); }
int PixelY(float y) { return static_cast<int>(std::lround(kOrigin - y * kPixelsPerUnit)); }

Table::Table() : log(new vtest::LogCapture), host(new PlayHost)
{
    char buf[PATH_MAX];
    old_cwd = getcwd(buf, sizeof(buf)) ? buf : ".";
    std::string layouts = vtest::ReadFile(vtest::ResourcesDir() + "/LayoutsNormal.dat");
    vtest::WriteFile(dir.File("LayoutsNormal.dat"), layouts.empty() ? kLayouts : layouts);
    EXPECT_EQ(0, chdir(dir.Path().c_str()));
    // Despite the variable's name, this is the length of a frame, 1/70, not the rate of 70.
    eng_main_frames_per_second = kFrameTime;
    gen.reset(new GenClass(host.get(), gen_games_table));
    gen->SetPlayHost(host.get());
    host->engine = gen.get();
    anim.reset(new Anim(gen.get()));
    // The queue size is a global, so a count left over from an earlier table would keep Settle
    // waiting.
    gen_input_queue_size = 0;
}

Table::~Table()
{
    // Torn down in reverse, because anim was built on gen and gen on host. Going back to the old
    // directory happens here, before the members, the temporary directory among them, are
    // destroyed.
    anim.reset();
    gen.reset();
    host.reset();
    if (chdir(old_cwd.c_str()) != 0) ADD_FAILURE() << "could not go back to " << old_cwd;
}

void Table::Deal(const char* code, unsigned int seed)
{
    gen->GamesSetupCurrentGames();
    int n = gen->GamesGetGameNumFromNameCode(code, 1);
    ASSERT_GE(n, 0) << code;
    gen->SetCurrentGame(n);
    gen->SetGame(n);
    gen->NewGameFromSeed(seed, 1);
    ASSERT_TRUE(Settle()) << "deal of " << code << " did not end";
}

void Table::Tick()
{
    // The clock moves by a fixed step, so a run does not depend on real time.
    eng_main_current_time += kFrameTime;
    gen->Tick();
}

bool Table::Settle(int max_ticks)
{
    // An idle table returns at once without a tick. The check after the loop covers a table that
    // comes to rest on the very last tick.
    for (int i = 0; i < max_ticks; i++) {
        if (!anim->IsOn() && gen_input_queue_size == 0) return true;
        Tick();
    }
    return !anim->IsOn() && gen_input_queue_size == 0;
}

void Table::PointAt(Point p) { gen->MoveMouse(static_cast<float>(PixelX(p.x)), static_cast<float>(PixelY(p.y)), 0, 0); }

void Table::Press(int button) { gen->MouseButtonPressed(static_cast<char>(button), 1, 0, 0, 0, nullptr); }

void Table::Release(int button) { gen->MouseButtonPressed(static_cast<char>(button), 0, 0, 0, 0, nullptr); }

CardGroup* Table::Pile(int place)
{
    int set = gen->GetGroupSetFromPlace(place);
    if (!set) return nullptr;
    // A place is its set's base plus the pile's index: with base 200, place 203 is pile 3.
    return gen->GetCardGroupFromSetAndNum(set, place - set);
}

Point Table::CardPoint(int place, int index)
{
    CardGroup* g = Pile(place);
    if (!g) return Point{0, 0};
    // A negative index means the top card; on an empty pile it stays negative and the pile's own
    // position is used.
    if (index < 0) index = g->num_cards - 1;
    if (index < 0 || g->align == CARDS_ALIGN_STACKED) return VisiblePoint(place, Point{g->pos.x, g->pos.y});
    const Card& c = g->cards[index];
    Point p{g->pos.x + c.pos.x, g->pos.y + c.pos.y};
    if (index < g->num_cards - 1) {
        // The strip the next card leaves free, on the side away from it.
        float dx = g->cards[index + 1].pos.x - c.pos.x, dy = g->cards[index + 1].pos.y - c.pos.y;
        // The larger offset tells which way the pile is spread. If the next card lies 0.3 lower,
        // dy is -0.3 and the point moves up to 0.05 inside this card's top edge, where the next
        // card does not cover it.
        if (std::fabs(dx) > std::fabs(dy))
            p.x -= (dx > 0 ? 1.0f : -1.0f) * (host->cards->half_w - 0.05f);
        else
            p.y -= (dy > 0 ? 1.0f : -1.0f) * (host->cards->half_h - 0.05f);
    }
    return p;
}

Point Table::VisiblePoint(int place, Point centre)
{
    // Probing moves the engine's pointer, which must not happen in the middle of a drag.
    if (gen->GetHeldCount() > 0) return centre;
    auto hits = [&](Point p) {
        PointAt(p);
        int at, index;
        gen->GetUnderCursor(&at, &index, 0);
        return at == place;
    };
    if (hits(centre)) return centre;
    const float hw = host->cards->half_w, hh = host->cards->half_h;
    // Tries 18 points, rows near the top and bottom edges first, then closer to the middle. If
    // none hits the pile, the centre is returned all the same.
    for (float fy : {0.9f, -0.9f, 0.6f, -0.6f, 0.3f, -0.3f})
        for (float fx : {0.0f, 0.6f, -0.6f}) {
            Point p{centre.x + fx * hw, centre.y + fy * hh};
            if (hits(p)) return p;
        }
    return centre;
}

Point Table::DropPoint(int place)
{
    CardGroup* g = Pile(place);
    if (!g) return Point{0, 0};
    if (g->num_cards < 1 || g->align == CARDS_ALIGN_STACKED) return Point{g->pos.x, g->pos.y};
    const Card& c = g->cards[g->num_cards - 1];
    return Point{g->pos.x + c.pos.x, g->pos.y + c.pos.y};
}

bool Table::Drag(int from_place, int index, int to_place)
{
    std::string before = Snapshot();
    PointAt(CardPoint(from_place, index));
    Press();
    Point target = DropPoint(to_place);
    if (gen->GetHeldCount() > 0) {
        // The card may be gripped near an edge, so the grab offset is added to bring the card, not
        // the pointer, onto the target.
        target.x += gen->grab_x;
        target.y += gen->grab_y;
    }
    PointAt(target);
    Release();
    Settle();
    // Any change to the piles counts as a move, including what the engine does by itself while
    // settling.
    return Snapshot() != before;
}

bool Table::Click(int place, int button)
{
    std::string before = Snapshot();
    PointAt(CardPoint(place, -1));
    Press(button);
    Release(button);
    Settle();
    return Snapshot() != before;
}

void Table::SetPile(int place, const std::string& text)
{
    // Cards are listed bottom first, and an underscore marks one face down: "2C_ 6D" gives a
    // hidden two of clubs under an open six of diamonds. Empty text empties the pile. Other piles
    // are left alone, so a card may then be on the table twice.
    static const std::string ranks = "A23456789TJQK";
    static const std::string suits = "HSDC";
    CardGroup* g = Pile(place);
    ASSERT_NE(nullptr, g) << place;
    g->SetNumCards(0);
    for (size_t i = 0; i + 1 < text.size(); i++) {
        if (text[i] == ' ') continue;
        int rank = (int)ranks.find(text[i]) + 1;
        int suit = (int)suits.find(text[i + 1]);
        char face = !(i + 2 < text.size() && text[i + 2] == '_');
        g->AddCard(face, (CardsSuit)suit, (CardsRank)rank, 0, 0);
        i += face ? 1 : 2;
    }
    g->UpdateVars(1);
    gen->CalcPickupableCards();
}

void Table::ExpectUndoAndRedoRestoreEveryEntry()
{
    // undo_states[i] must hold the snapshot for undo index i, from 0 to last. With last at 2, undo
    // is checked against entries 1 and 0, then redo against 1 and 2.
    int last = gen->UndoGetIndex();
    ASSERT_GT(last, 0);
    ASSERT_FALSE(gen->CanRedo());
    for (int i = last - 1; i >= 0; i--) {
        ASSERT_TRUE(gen->CanUndo(nullptr)) << "entry " << i;
        gen->Undo();
        ASSERT_EQ(i, gen->UndoGetIndex());
        ASSERT_EQ(undo_states[i], Snapshot()) << "undo to entry " << i;
    }
    EXPECT_FALSE(gen->CanUndo(nullptr));
    for (int i = 1; i <= last; i++) {
        ASSERT_TRUE(gen->CanRedo()) << "entry " << i;
        gen->Redo();
        ASSERT_EQ(undo_states[i], Snapshot()) << "redo to entry " << i;
    }
    EXPECT_FALSE(gen->CanRedo());
    EXPECT_TRUE(gen->CardsDoIntegrityCheck("after undo and redo"));
}

std::string Table::CardName(const Card& c)
{
    // Ranks 1 and 14 both read as A. Values out of range become a question mark instead of
    // indexing past the arrays.
    static const char ranks[] = "?A23456789TJQKA";
    static const char suits[] = "HSDC";
    std::string s;
    s += (c.rank >= 1 && c.rank <= 14) ? ranks[c.rank] : '?';
    s += (c.suit >= 0 && c.suit <= 3) ? suits[c.suit] : '?';
    return s;
}

std::string Table::Describe(CardGroup* g)
{
    // Uses the notation SetPile reads; a null group gives the same empty text as an empty pile.
    std::string out;
    for (int i = 0; g && i < g->num_cards; i++) {
        if (!out.empty()) out += ' ';
        out += CardName(g->cards[i]);
        if (!g->cards[i].face_up) out += '_';
    }
    return out;
}

std::string Table::Snapshot()
{
    Gen* t = Live();
    const GenVars& v = t->vars;
    std::string s = "deck: " + Describe(&t->deck) + "\nwaste: " + Describe(&t->waste) + "\n";
    auto piles = [&](const char* name, GenPile* p, int n) {
        for (int i = 0; i < n; i++) s += std::string(name) + std::to_string(i) + ": " + Describe(&p[i]) + "\n";
    };
    piles("foundation ", t->foundations, v.num_foundations);
    piles("cell ", t->cells, v.num_cells);
    piles("tableau ", t->tableaus, v.num_tableaus);
    piles("fan ", t->fans, v.num_fans);
    piles("reserve ", t->reserves, v.num_reserves);
    // Cards in hand are part of the text, so a drag that never lets go differs from the state
    // before it. Positions are left out.
    s += "held: " + Describe(&t->selection.cards) + "\n";
    return s;
}

}  // namespace play
