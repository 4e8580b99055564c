// Assisted play's advice against the moves the game really takes, in every
// solitaire with advice, over numbered deals played forward in the game as
// the program runs it: every advised card move is made through the game's
// own pointer input and lands where its arrow points, and the deck is never
// advised while a card move that the advice's weights rank above it can be
// made with the pointer (each such move is tried, then undone).
#include <random>
#include <string>
#include <vector>

#include "Game/Tutorials.h"
#include "Game/TutPlay.h"
#include "TableInputFixture.h"

namespace {

struct Moves {
    const char* code;
    std::vector<unsigned> deals;
};

class AssistedPlayMovesTest : public gametest::TableInputFixture, public ::testing::WithParamInterface<Moves> {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        StartWithGame("KLON");
        // Tri-Peaks unlocked, as the Friends screen unlocks it.
        game->GetUser()->info.extra_unlocked = 1;
        Gen()->GamesSetupCurrentGames();
    }
    TutPlay* Advice() { return game->GetTutPlay(); }
    const char* Code() { return GetParam().code; }
    // Golf, TriPeaks and Black Hole move a pressed card at once, Gaps a
    // clicked one: the player clicks there where elsewhere a card is dragged.
    bool MovesByClick() {
        for (const char* c : {"GOLF", "TRPE", "BLHO", "GAPS"})
            if (std::string(c) == Code()) return true;
        return false;
    }

    // The deal by its number, as the main menu's deal number gives it, and
    // assisted play started on it as the menu's tutorial choice starts it.
    void DealAssisted(unsigned deal) {
        ASSERT_TRUE(vtest::BackToMainMenu(game.get()));
        ASSERT_TRUE(vtest::DealByNumberFromMainMenu(game.get(), deal, Code()));
        Settle();
        game->GetTutorials()->Requested(2);
        for (int i = 0; i < 500 && game->GetTutorials()->GetState() != TUT_STATE_ASSISTED; i++) Tick();
        ASSERT_EQ(TUT_STATE_ASSISTED, game->GetTutorials()->GetState());
        // The pointer's pixels are read through the projection of a frame.
        game->Render();
        gl->Device()->SwapBuffers();
    }
    void SettleAll() {
        for (int i = 0; i < 5000 && (game->GetAnim()->IsOn() || gen_input_queue_size > 0) &&
                        !game->GetAnimGameOver()->IsOn();
             i++)
            Tick();
    }
    std::string Table() {
        auto* g = &Gen()->gen_current;
        const GenVars& v = g->vars;
        std::vector<CardGroup*> piles = {&g->deck, &g->waste};
        for (int i = 0; i < v.num_foundations; i++) piles.push_back(&g->foundations[i]);
        for (int i = 0; i < v.num_cells; i++) piles.push_back(&g->cells[i]);
        for (int i = 0; i < v.num_tableaus; i++) piles.push_back(&g->tableaus[i]);
        for (int i = 0; i < v.num_fans; i++) piles.push_back(&g->fans[i]);
        for (int i = 0; i < v.num_reserves; i++) piles.push_back(&g->reserves[i]);
        std::string s;
        for (CardGroup* p : piles) {
            for (int i = 0; i < p->num_cards; i++)
                s += std::string(1, "?A23456789TJQKA"[p->cards[i].rank % 15]) + "HSDC"[p->cards[i].suit & 3] +
                     (p->cards[i].face_up ? " " : "_ ");
            s += "|";
        }
        return s;
    }
    CardGroup* PileAt(int place) {
        return place == GEN_PLACE_DECK ? &Gen()->gen_current.deck
               : place == GEN_PLACE_WASTE ? &Gen()->gen_current.waste
                                          : Pile(place);
    }
    void PointAt(float x, float y) {
        int px = 0, py = 0;
        PixelOf(x, y, &px, &py);
        game->InputCB(ENG_INPUT_MOUSE_MOVE, px, py);
    }
    // A card's centre, or the middle of the strip of a covered card that the
    // next card leaves free; an empty pile's place.
    void PointAtCard(int place, int index) {
        CardGroup* g = PileAt(place);
        if (index < 0 || index >= g->num_cards || g->align == CARDS_ALIGN_STACKED) {
            PointAt(g->pos.x, g->pos.y);
            return;
        }
        const Card& c = g->cards[index];
        float x = g->pos.x + c.pos.x, y = g->pos.y + c.pos.y;
        if (index + 1 < g->num_cards) {
            const float dx = g->cards[index + 1].pos.x - c.pos.x, dy = g->cards[index + 1].pos.y - c.pos.y;
            const Cards* cards = game->GetCards();
            if (std::fabs(dx) > std::fabs(dy))
                x -= (dx > 0 ? 1.0f : -1.0f) * (cards->half_w - std::fabs(dx) / 2);
            else
                y -= (dy > 0 ? 1.0f : -1.0f) * (cards->half_h - std::fabs(dy) / 2);
        }
        PointAt(x, y);
    }
    void Button(char pressed) {
        game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, pressed);
        Tick();
    }
    // The player's click on a pile's card (its top card: index -1).
    void Click(int place, int index = -1) {
        PointAtCard(place, index < 0 ? PileAt(place)->num_cards - 1 : index);
        Button(1);
        Button(0);
        SettleAll();
    }
    // The cards from `index` up taken onto the pile at `to` as the player
    // does it; true when the card left its place for that pile (or, paired
    // or home at once, for the foundations).
    bool MoveCards(int from, int index, int to) {
        CardGroup *src = PileAt(from), *dst = PileAt(to);
        const Card card = src->cards[index];
        const int dst_count = dst->num_cards;
        const Card dst_top = dst_count > 0 ? dst->cards[dst_count - 1] : card;
        if (MovesByClick()) {
            Click(from, index);
        } else {
            PointAtCard(from, index);
            Button(1);
            float x = dst->pos.x, y = dst->pos.y;
            if (dst_count > 0 && dst->align != CARDS_ALIGN_STACKED)
                x += dst->cards[dst_count - 1].pos.x, y += dst->cards[dst_count - 1].pos.y;
            PointAt(x + Gen()->grab_x, y + Gen()->grab_y);
            Tick();
            Button(0);
            SettleAll();
        }
        auto same = [](const Card& a, const Card& b) { return a.suit == b.suit && a.rank == b.rank; };
        if (src->num_cards > index && same(src->cards[index], card)) return false;
        if (dst->num_cards > dst_count && same(dst->cards[dst_count], card)) return true;
        // A pair leaves together: the card it went onto is gone as well.
        if (dst_count > 0 && (dst->num_cards < dst_count || !same(dst->cards[dst_count - 1], dst_top))) return true;
        const GenVars& v = Gen()->gen_current.vars;
        for (int f = 0; f < v.num_foundations; f++)
            for (int i = 0; i < Pile(GEN_PLACE_FOUNDATION + f)->num_cards; i++)
                if (same(Pile(GEN_PLACE_FOUNDATION + f)->cards[i], card)) return true;
        return false;
    }
    void UndoBackTo(const std::string& table) {
        for (int i = 0; i < 4 && Table() != table; i++) {
            Gen()->Undo();
            SettleAll();
        }
        ASSERT_EQ(table, Table());
    }
    struct Candidate {
        int from, index, to;
        float weight;
    };
    // Every move of a face-up card onto a pile that the advice's rules
    // weigh above `above`, whether the game would take it or not.
    std::vector<Candidate> WeighedAbove(float above) {
        std::vector<Candidate> found;
        Advice()->ForEachRuledMove([&](const TutPlayPart& part, int from, int card, int to) {
            if (!PileAt(from)->cards[card].face_up) return;
            const float w = Advice()->WeighRuledMove(part, from, card, to);
            if (w > above) found.push_back(Candidate{from, card, to, w});
        });
        return found;
    }
};

TEST_P(AssistedPlayMovesTest, AdviceIsTheGamesOwnMovesAndTheDeckComesLast) {
    std::mt19937 pick(7);
    int card_moves = 0, deck_advice_checked = 0;
    for (unsigned deal : GetParam().deals) {
        SCOPED_TRACE("deal " + std::to_string(deal));
        DealAssisted(deal);
        for (int move = 0; move < 60 && !Gen()->gen_current.game_over; move++) {
            const int n = Advice()->GetNumArrows();
            if (n == 0) break;
            const std::string before = Table();
            SCOPED_TRACE("move " + std::to_string(move) + " at " + before);
            const TutPlayArrow a = Advice()->GetArrow((int)(pick() % n));
            if (!a.from_card) {
                const int clicked = a.to_kind + a.to_pile_index;
                if (clicked == GEN_PLACE_DECK && !a.part->t.special_code) {
                    // The deck: no card move the weights put above it is one
                    // the game takes.
                    deck_advice_checked++;
                    for (const Candidate& c : WeighedAbove(a.weight)) {
                        EXPECT_FALSE(MoveCards(c.from, c.index, c.to))
                            << "the deck was advised while " << c.from << ":" << c.index << " onto " << c.to
                            << " (weight " << c.weight << " over " << a.weight << ") was a move";
                        UndoBackTo(before);
                    }
                }
                Click(clicked);
                EXPECT_NE(before, Table()) << "the advised click on " << clicked << " did nothing";
                continue;
            }
            // Now and then a move of the player's own, not the advised one,
            // to reach other tables.
            std::vector<Candidate> others = WeighedAbove(0);
            if (pick() % 4 == 0 && !others.empty()) {
                const Candidate& c = others[pick() % others.size()];
                if (MoveCards(c.from, c.index, c.to)) continue;
                UndoBackTo(before);
            }
            const int from = a.from_kind + a.from_pile_index, to = a.to_kind + a.to_pile_index;
            EXPECT_TRUE(MoveCards(from, a.from_card_index, to))
                << "advised " << from << ":" << a.from_card_index << " onto " << to << " was not taken";
            card_moves++;
            if (Table() == before) break;
        }
    }
    EXPECT_GT(card_moves, 0);
    RecordProperty("deck_advice_checked", deck_advice_checked);
}

INSTANTIATE_TEST_SUITE_P(
    EverySolitaireWithAdvice, AssistedPlayMovesTest,
    ::testing::Values(Moves{"SCOR", {4293754813u, 11, 12, 13, 14}}, Moves{"KLON", {3, 4, 5}}, Moves{"KLO2", {3, 4}},
                      Moves{"LAVE", {3, 4}}, Moves{"LAV2", {3, 4}}, Moves{"GOLF", {3, 4}}, Moves{"BLHO", {3, 4}},
                      Moves{"TRPE", {3, 4}}, Moves{"PYRA", {3, 4}}, Moves{"TWEN", {3, 4}}, Moves{"GAPS", {3, 4}}),
    [](const ::testing::TestParamInfo<Moves>& i) { return std::string(i.param.code); });

}  // namespace
