// The player's pointer on the table: dragging the held cards, finding the
// pile and card under the pointer, keeping presses made while cards fly and
// playing them afterwards, recognising quick moves, and handing everything
// else to the solitaire's Selection callback.
#include <cmath>
#include <cstdlib>

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"
#include "Engine/Render/EngDevice.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

// Presses made while cards fly. MouseButtonPressed appends them with their time and pointer
// position, and Tick plays them in order once the animation is over. Only the first
// gen_input_queue_size records are valid.
GenInputRecord gen_input_queue[GEN_INPUT_QUEUE_SIZE];
EngInt8 gen_input_queue_size = 0;

namespace {

// Pointer positions are whole numbers, so a shift of 2 on either axis is still a tap and a shift
// of 3 is not.
const float kTapTolerance = 2.5f;
const double kTapTime = 0.5;
const double kQueueMaxAge = 5.0;

}  // namespace

// Without a device the answer is 0 and the outputs stay untouched, so callers must test it before
// using the point.
char GenScreenPointToTableOnDevice(int x, int y, float z, float* tx, float* ty)
{
    if (!eng_main_device) return 0;
    return eng_main_device->GetScreenPointInFullScreen(x, y, z, tx, ty);
}

GenPlayHost* GenClass::GetPlayHost() { return play_host; }

// Both pointers must name the same animation: the pointer code asks play_anim, while the shared
// moves of the deck and waste use anim.
void GenClass::SetPlayAnim(Anim* a)
{
    play_anim = a;
    anim = a;
}

char GenClass::AnimIsOn() { return play_anim ? play_anim->IsOn() : 0; }

// Stores the pointer in screen units and, for height 0, in table units, then lets the held cards
// follow. Only a playing state of exactly 1 blocks it.
void GenClass::MoveMouse(float x, float y, char, char)
{
    if (host->AnimPlayerIsPlaying() == 1) return;
    cursor_x = static_cast<int>(x);
    cursor_y = static_cast<int>(y);
    GetPlayHost()->ScreenPointToTable(cursor_x, cursor_y, 0.0f, &cursor_table_x, &cursor_table_y);
    DoMoveMouse(0);
}

void GenClass::DoMoveMouse(char no_highlight)
{
    if (!gen_current.set_up || GetHeldCount() < 1) return;
    GenPile* held = &gen_current.selection.cards;
    // Taking off the grab offset keeps the held card under the spot where it was gripped. Gripped
    // 3 to the right of its centre, with the pointer at 10, it lies at 7.
    held->SetPosLoosely(cursor_table_x - grab_x, cursor_table_y - grab_y, held->pos.z);
    // Refreshes closest_droppable, which the highlight below and the next release both read, so it
    // has to follow the move.
    GetClosestDroppableCardToCursor();
    if (no_highlight || closest_droppable < 0 || closest_droppable >= num_droppable) return;
    GenCardRef* r = &droppable[closest_droppable];
    // Only a real card in a pile other than the source lights up. Clearing highlights_cleared
    // records that there is now a highlight to remove.
    if (!r->empty_space && !r->source_pile && r->card && current_game != m_MOCA && current_game != m_STRA) {
        r->card->selected = 1;
        gen_current.highlights_cleared = 0;
    }
}

// Finds the pointer's place at a given height, so that a pile can be tested at the level of its
// top card. While cards are held, the pointer cases take off the grab offset and so give the held
// cards' place; the key point is used as it is. A 0 answer means no usable point.
char GenClass::GetCursorAtHeight(float* x, float* y, float height)
{
    char held = GetHeldCount() > 0;
    if (simulated_pointer || host->AnimPlayerIsPlaying() != 0) {
        *x = cursor_table_x - (held ? grab_x : 0);
        *y = cursor_table_y - (held ? grab_y : 0);
        return 1;
    }
    if (key_point_on) {
        *x = key_point_x;
        *y = key_point_y;
        return 1;
    }
    if (!GetPlayHost()->ScreenPointToTable(cursor_x, cursor_y, height, x, y)) return 0;
    if (held) {
        *x -= grab_x;
        *y -= grab_y;
    }
    return 1;
}

namespace {

// The edges count as hits, so a point where two cards touch belongs to both and the one tested
// last wins.
char InRect(float cx, float cy, float px, float py, float hw, float hh)
{
    return px - hw <= cx && cx <= px + hw && py - hh <= cy && cy <= py + hh;
}

char InRectStrict(float cx, float cy, float px, float py, float hw, float hh)
{
    return px - hw < cx && cx < px + hw && py - hh < cy && cy < py + hh;
}

}  // namespace

// Tests the piles group by group, and a later hit replaces an earlier one, so the order of the
// blocks is their priority. Within a pile this makes the last matching card win. The place is the
// group's base plus the pile number. A miss gives place 0, index -1 and the answer 0.
char GenClass::GetUnderCursor(int* place, int* index, char extended)
{
    *place = -1;
    *index = -1;
    Cards* cards = GetCards();
    Gen* g = &gen_current;
    const GenVars& v = g->vars;
    if (!cards || !g->set_up) {
        *place = 0;
        return 0;
    }
    float hw = cards->half_w, hh = cards->half_h;
    char held = GetHeldCount() > 0;
    float cx = 0, cy = 0;
    // Sets cx and cy for the height asked, so it has to run before each pile's rectangle test.
    auto point = [&](float height) { return GetCursorAtHeight(&cx, &cy, height); };
    auto hit = [&](int p, int i, float px, float py) {
        *place = p;
        *index = i;
        // The grab offset is renewed only with empty hands. Changing it during a drag would make
        // the held cards jump and shift the very point being tested.
        if (!held) {
            grab_x = cx - px;
            grab_y = cy - py;
        }
    };

    // The index is that of the top card: 23 for a deck of 24, and -1 for an empty deck, which can
    // still be hit.
    if (v.deck_in_use && g->deck.cards && point(g->deck.pos.z + g->deck.stack_height) &&
        InRect(cx, cy, g->deck.pos.x, g->deck.pos.y, hw, hh))
        hit(GEN_PLACE_DECK, g->deck.num_cards - 1, g->deck.pos.x, g->deck.pos.y);
    if (v.waste_in_use && g->waste.cards && point(g->waste.pos.z + g->waste.stack_height) &&
        InRect(cx, cy, g->waste.pos.x, g->waste.pos.y, hw, hh))
        hit(GEN_PLACE_WASTE, g->waste.num_cards - 1, g->waste.pos.x, g->waste.pos.y);
    if (v.reserves_in_use) {
        for (int n = 0; n < v.num_reserves; n++) {
            GenPile* r = &g->reserves[n];
            if (!point(r->pos.z + r->stack_height)) continue;
            for (int i = 0; i < r->num_cards; i++) {
                float px = r->pos.x, py = r->pos.y;
                // Spread reserves have one position per card along their direction. In stacked
                // ones all cards share the pile's position, so the top index is reported.
                if (!v.reserves_stacked) {
                    if (v.reserve_spread_down)
                        py = GetReserveCardPos(n, i);
                    else
                        px = GetReserveCardPos(n, i);
                }
                if (InRect(cx, cy, px, py, hw, hh))
                    hit(GEN_PLACE_RESERVE + n, v.reserves_stacked ? r->num_cards - 1 : i, px, py);
            }
        }
        // A second pass for empty reserves and the space past their cards, run only while nothing
        // has been hit. Spread reserves have no limit in their spreading direction. The index -1
        // means the pile without a card.
        for (int n = 0; n < v.num_reserves && *place < 0; n++) {
            GenPile* r = &g->reserves[n];
            if (!point(r->pos.z)) continue;
            float x = r->pos.x, y = r->pos.y;
            char in;
            if (v.reserves_stacked)
                in = InRectStrict(cx, cy, x, y, hw, hh);
            else if (v.reserve_spread_down)
                in = x - hw < cx && cx < x + hw && cy < y + hh;
            else
                in = y - hh < cy && cy < y + hh && cx > x - hw;
            if (in) hit(GEN_PLACE_RESERVE + n, -1, x, y);
        }
    }
    for (int n = 0; n < v.num_cells; n++) {
        GenPile* c = &g->cells[n];
        if (point(c->pos.z) && InRect(cx, cy, c->pos.x, c->pos.y, hw, hh))
            hit(GEN_PLACE_CELL + n, c->num_cards - 1, c->pos.x, c->pos.y);
    }
    for (int n = 0; n < v.num_tableaus; n++) {
        GenPile* t = &g->tableaus[n];
        if (!t->cards || !point(t->pos.z)) continue;
        int last = t->num_cards - 1;
        // With this setting only card 0 of a stacked tableau can be hit. For an empty one the
        // limit is -1 and the loop below does not run.
        if (t->align == CARDS_ALIGN_STACKED && v.stacked_tableau_first_card) last = t->num_cards > 0 ? 0 : -1;
        for (int i = 0; i <= last; i++) {
            float px = t->pos.x + t->cards[i].pos.x, py = t->pos.y + t->cards[i].pos.y;
            if (InRect(cx, cy, px, py, hw, hh)) hit(GEN_PLACE_TABLEAU + n, i, px, py);
        }
    }
    // Extended searches, used on release, accept the column below a tableau as well, so cards can
    // be dropped under its last card. This runs only if nothing has been hit so far; stacked
    // tableaus have no such column.
    if (*place < 0 && (extended || current_game == m_STRA)) {
        float reach = v.tableau_reach > 0 ? v.tableau_reach : 1000.0f;
        for (int n = 0; n < v.num_tableaus; n++) {
            GenPile* t = &g->tableaus[n];
            if (t->align == CARDS_ALIGN_STACKED || !point(t->pos.z)) continue;
            float x = t->pos.x, y = t->pos.y;
            if (x - hw < cx && cx < x + hw && y - reach - hh < cy && cy < y + hh)
                hit(GEN_PLACE_TABLEAU + n, -1, x, y);
        }
    }
    for (int n = 0; n < v.num_foundations; n++) {
        GenPile* f = &g->foundations[n];
        if (point(f->pos.z + f->stack_height) && InRect(cx, cy, f->pos.x, f->pos.y, hw, hh))
            hit(GEN_PLACE_FOUNDATION + n, f->num_cards - 1, f->pos.x, f->pos.y);
    }
    if (!v.fans_no_press) {
        for (int n = 0; n < v.num_fans; n++) {
            GenPile* f = &g->fans[n];
            if (!f->cards || !point(f->pos.z)) continue;
            for (int i = 0; i < f->num_cards; i++) {
                float px = f->pos.x + f->cards[i].pos.x, py = f->pos.y + f->cards[i].pos.y;
                if (InRect(cx, cy, px, py, hw, hh)) hit(GEN_PLACE_FAN + n, i, px, py);
            }
            if (*place >= 0) continue;
            // The fan's empty row, up to where a thirteenth card would lie or
            // to the next fan on the same row.
            float x = f->pos.x, y = f->pos.y;
            float e = x + (f->max_cards > 12 ? f->cards[12].orig_pos.x : 12 * f->face_up_gap);
            if (n + 1 < v.num_fans) {
                GenPile* next = &g->fans[n + 1];
                // Cuts the row where the next fan begins. With a half width of 1 and the next fan
                // at 20, e becomes 18, and the test's right edge e + hw is 19, the next fan's left
                // edge.
                if (next->pos.y == y && e + hw >= next->pos.x - hw) e = next->pos.x - 2 * hw;
            }
            if (x - hw < cx && cx < e + hw && y - hh < cy && cy < y + hh) hit(GEN_PLACE_FAN + n, -1, x, y);
        }
    }
    if (*place < 0) {
        *place = 0;
        *index = -1;
        return 0;
    }
    return 1;
}

// On release the drop target chosen during the drag goes first, so the cards land on the pile that
// was picked for them even if the pointer is slightly off it. The index stays -1 for an empty
// space. Otherwise the piles under the pointer decide.
char GenClass::GetSelectedPlace(char releasing)
{
    selected_place = -1;
    selected_card_index = -1;
    if (releasing && closest_droppable >= 0 && closest_droppable < num_droppable) {
        GenCardRef* r = &droppable[closest_droppable];
        selected_place = r->group_set + r->pile_num;
        if (!r->empty_space) selected_card_index = r->card_index;
        return 1;
    }
    return GetUnderCursor(&selected_place, &selected_card_index, releasing);
}

namespace {

char CodeIn(int game, std::initializer_list<int> codes)
{
    // A game missing from the current list has the code -1, so negative codes are skipped;
    // otherwise they would match a current_game of -1.
    for (int c : codes)
        if (c >= 0 && c == game) return 1;
    return 0;
}

}  // namespace

char GenClass::MouseButtonPressed(char button, char pressed, char test_only, char, char, void* record)
{
    // Taken before anything can put cards back, so the later steps can tell whether the number
    // held has changed and a sound is due.
    int held_at_entry = GetHeldCount();
    // A short tap on held cards is a quick move.
    if (!record && DoesCurGameUseTapForQuickMove()) {
        if (pressed) {
            tap_x = cursor_x;
            tap_y = cursor_y;
            tap_time = eng_main_current_time;
            tap_moved = 0;
        } else {
            tap_moved = std::abs(cursor_x - tap_x) > kTapTolerance || std::abs(cursor_y - tap_y) > kTapTolerance ||
                        eng_main_current_time - tap_time > kTapTime;
            if (button == 0 && !test_only && held_at_entry > 0 && !tap_moved) {
                // The press before this release picked the cards up, so they go back first and a
                // press and release of button 1 are played in its place. Those calls have button
                // 1, so the button == 0 test keeps them from coming in here again.
                UndoSelection();
                if (play_anim) play_anim->DontPlayNextAnimSound(1);
                quick_move_made = 0;
                MouseButtonPressed(1, 1, 0, 0, 0, nullptr);
                char r = MouseButtonPressed(1, 0, 0, 0, 0, nullptr);
                if (!quick_move_made && play_anim) play_anim->DoesntWantNextSound(1);
                quick_move_made = 0;
                return r;
            }
        }
    }
    // Cards are flying: keep the press for afterwards.
    if (AnimIsOn()) {
        // A test during an animation empties the queue instead of joining it. Once the queue is
        // full, further presses are dropped.
        if (test_only)
            gen_input_queue_size = 0;
        else if (gen_input_queue_size < GEN_INPUT_QUEUE_SIZE)
            gen_input_queue[gen_input_queue_size++] = GenInputRecord{eng_main_current_time, cursor_x, cursor_y,
                                                                     static_cast<EngUInt8>(button),
                                                                     static_cast<EngUInt8>(pressed)};
        return 0;
    }
    // A press handled now makes the kept ones out of date. Tick replays through this same method
    // and so has to set the size again after each call.
    gen_input_queue_size = 0;
    if (!gen_current.set_up) return 0;

    int g = current_game;
    char no_quick_move = 0;
    if (button == 0 && pressed && !test_only) {
        // In these games a plain press acts as the quick-move button; its release still arrives as
        // button 0.
        if (CodeIn(g, {m_GOLF, m_TRPE, m_BLHO}))
            button = 1;
        else if (g == m_SIRT && g >= 0 && GetSelectedPlace(0) && GetGroupSetFromPlace(selected_place) == 200)
            button = 1;
    }
    if (CodeIn(g, {m_ACUP, m_BARO, m_CALC, m_GAPS, m_POSQ, m_POSH, m_PYRA, m_GIZA, m_TUTO, m_ACCO, m_SPIR, m_MOCA,
                   m_CLOC})) {
        button = 0;
        // These games have no quick move, so either button acts as button 0, and the flag is
        // passed on for the check after a refused release.
        no_quick_move = 1;
    } else if (button == 1) {
        // With a record the place is taken as already selected; otherwise it is looked up here,
        // and a miss ends the press.
        if (!record && !GetSelectedPlace(!pressed)) return 0;
        if (g == m_SIRT && g >= 0 && selected_place == GEN_PLACE_WASTE) return 0;
        if (pressed) {
            DoQuickMovePress();
            return 0;
        }
    }
    if (!(record && !test_only) && !GetSelectedPlace(!pressed)) {
        // A release over nothing puts the held cards back, with the drop sound only if the number
        // held really changed.
        if (!test_only && GetHeldCount() > 0) {
            UndoSelection();
            if (GetPlayHost()->UserSoundOn() && GetHeldCount() != held_at_entry && play_anim)
                GetPlayHost()->SoundPlay(play_anim->GetCardDropSound());
        }
        return 0;
    }
    return CurrentUpdateSelectionFromMousePress(button, pressed, test_only, held_at_entry, no_quick_move, record)
               ? 1
               : 0;
}

// The quick-move button pressed: the best place for the run under the
// pointer, with the Spider family's and Coleopter's preferred targets.
void GenClass::DoQuickMovePress()
{
    // Off while moves are tried and on again at the end; there is no early return between the two,
    // and a new one would leave it off.
    move_completion_on = 0;
    int g = current_game;
    Gen* t = &gen_current;
    GenVars* v = &t->vars;
    char flag = 0;
    int move = 0;
    if (CodeIn(g, {m_SPID, m_SP3S, m_SP2S, m_SP1S, m_SPTR, m_SPTD, m_SPTT, m_SPT3, m_SPT2, m_SPT1, m_SPCO, m_SCTD,
                   m_COLE})) {
        int same_target = -1, any_target = -1;
        char same_exists = 0, any_exists = 0;
        int place = 0, index = -1;
        GetUnderCursor(&place, &index, 0);
        int set = GetGroupSetFromPlace(place);
        // A pointer over no pile, or an index outside the pile, leaves card null, and the search
        // for preferred targets is skipped.
        CardGroup* pile = set ? PlayPileOf(t, set, place - set) : nullptr;
        Card* card = pile && index >= 0 && index < pile->num_cards ? &pile->cards[index] : nullptr;
        char cell_card = set == GEN_PLACE_CELL && CodeIn(g, {m_SPCO, m_SCTD, m_SPTR});
        if (card && (set == GEN_PLACE_TABLEAU || cell_card)) {
            for (int k = 0; k < v->num_tableaus; k++) {
                if (set == GEN_PLACE_TABLEAU && k == place - set) continue;
                Card* top = t->tableaus[k].GetTopCard();
                // A target must be exactly one rank higher, so a 7 looks for an 8. The first one
                // of the same suit ends the search, while one of another suit is only remembered.
                if (!top || top->rank != card->rank + 1) continue;
                if (top->suit == card->suit) {
                    same_target = k;
                    same_exists = 1;
                    break;
                }
                if (!any_exists) {
                    any_exists = 1;
                    // For a card from a cell the target stays -1, so the second try runs without a
                    // fixed tableau.
                    if (!cell_card) any_target = k;
                }
            }
        } else if (g == m_COLE && place == GEN_PLACE_WASTE) {
            same_exists = any_exists = 1;
            same_target = any_target = GEN_PLACE_WASTE;
        }
        auto ask = [&](int target) {
            if (target == GEN_PLACE_WASTE) return QuickMove(GEN_PLACE_WASTE, -1, &flag);
            return QuickMove(target >= 0 ? GEN_PLACE_TABLEAU : -1, static_cast<short>(target), &flag);
        };
        // Up to three tries follow, each only if the one before gave no move: the same-suit
        // target, the other-suit target, then no fixed target. The drop rules change between them,
        // and the assignments stand outside the tests, so tableau ends at 6 and tableau space at 0
        // whichever try succeeds.
        v->drop_rule[GEN_KIND_TABLEAU] = 2;
        v->drop_rule[GEN_KIND_TABLEAU_SPACE] = 19;
        if (same_exists) move = ask(same_target);
        v->drop_rule[GEN_KIND_TABLEAU] = 6;
        if (!move && any_exists) move = ask(any_target);
        v->drop_rule[GEN_KIND_TABLEAU_SPACE] = 0;
        if (!move) move = ask(-1);
    } else if (g == m_CUWH && g >= 0) {
        // Two tries under different drop rules. The second pair is set even when the first try
        // succeeds, so the rules always end at 9 and 17.
        v->drop_rule[GEN_KIND_TABLEAU] = 2;
        v->drop_rule[GEN_KIND_TABLEAU_SPACE] = 19;
        move = QuickMove(-1, -1, &flag);
        v->drop_rule[GEN_KIND_TABLEAU] = 9;
        v->drop_rule[GEN_KIND_TABLEAU_SPACE] = 17;
        if (!move) move = QuickMove(-1, -1, &flag);
    } else {
        move = QuickMove(-1, -1, &flag);
    }
    if (move > 0) {
        // The slow check's answer is taken: the cards it lifted move.
        AnimateQuickMove(move, 0);
        AddCurrentLayoutToUndoList();
        CalcPickupableCards();
        ClearAllHighlightedCards();
        // The index belonged to the droppable list from before the move, and a later release would
        // otherwise take it as its target.
        closest_droppable = -1;
        // Tells a tap in MouseButtonPressed that its simulated press moved something.
        quick_move_made = 1;
    }
    move_completion_on = 1;
}

char GenClass::CurrentUpdateSelectionFromMousePress(char button, char pressed, char test_only, int held_before,
                                                    char no_quick_move, void*)
{
    // Button 1 reaches the solitaire's callback only on the deck; elsewhere its quick move was
    // already made on the press, so any cards still held go back.
    if (button == 1 && selected_place != GEN_PLACE_DECK) {
        if (GetHeldCount() > 0) UndoSelection();
        return 0;
    }
    if (selection_func && (this->*selection_func)(button, pressed, 0)) {
        // A test stops here, before MoveDone and the sounds, though the callback itself has
        // already run.
        if (test_only) return 1;
        MoveDone();
        int held = GetHeldCount();
        // Going from 0 held cards to 3 plays the pickup sound, and from 3 to 0 the drop sound. An
        // unchanged count is silent.
        if (GetPlayHost()->UserSoundOn() && held != held_before && play_anim && !play_anim->DoesntWantNextSound(1))
            GetPlayHost()->SoundPlay(held == 0 ? play_anim->GetCardDropSound() : play_anim->GetCardPickupSound());
        return 1;
    }
    if (!pressed && no_quick_move) DoNoQuickMoveDoneCheck(1);
    if (test_only) return 0;
    // Saved around UndoSelection so that a refused press leaves put_backs as it was.
    EngInt32 put_backs = gen_current.vars.put_backs;
    UndoSelection();
    gen_current.vars.put_backs = put_backs;
    return 0;
}

// Advances the animation first, so the checks below see whether it has just ended. The tutorial
// question and the kept presses both wait for that moment.
void GenClass::Tick()
{
    if (play_anim) play_anim->Tick();
    gen_current.selection.cards.TickAlignment();
    if (tutorial_prompt_pending && !AnimIsOn()) {
        GetPlayHost()->TutorialsAskIfWishToStart();
        tutorial_prompt_pending = 0;
    }
    if (gen_input_queue_size <= 0 || AnimIsOn()) return;
    if (GetPlayHost()->GameState() == 3 && !gen_current.game_over && !(play_anim && play_anim->IsNewDealOn())) {
        int start_x = cursor_x, start_y = cursor_y;
        char moved = 0;
        // The count is copied because each replayed press may set the queue size to 0; it is
        // restored after every call. The record is copied too, as a press can write to the queue.
        EngInt8 n = gen_input_queue_size;
        for (int i = 0; i < n; i++) {
            GenInputRecord rec = gen_input_queue[i];
            // Presses older than 5 by the engine's clock are dropped rather than played long after
            // they were made.
            if (eng_main_current_time - rec.time > kQueueMaxAge) continue;
            // Each press is judged where the pointer was when it was made, so the pointer goes
            // there first. After the loop it returns to where it started.
            if (rec.x != cursor_x || rec.y != cursor_y) {
                MoveMouse(static_cast<float>(rec.x), static_cast<float>(rec.y), 0, 0);
                moved = 1;
            }
            MouseButtonPressed(static_cast<char>(rec.button), static_cast<char>(rec.pressed), 0, 0, 1, nullptr);
            gen_input_queue_size = n;
        }
        if (moved) MoveMouse(static_cast<float>(start_x), static_cast<float>(start_y), 0, 0);
    }
    // Cleared even when the game state did not allow a replay, so old presses do not carry over
    // into a new deal or a finished game.
    gen_input_queue_size = 0;
}
