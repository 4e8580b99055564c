// Anim: construction, speed, the continuations of a move chain, control of
// slot 0 and the card sounds.
#include "Rules/Anim.h"

#include <cstdlib>

#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"

// Registers itself with gen as its play anim and takes the table and cards from there. With a null
// gen it returns early and table and cards stay null, which many of the methods below test before
// acting. The end callback is not hooked up here but in Init.
Anim::Anim(GenClass* gen_p)
    : gen(gen_p), table(nullptr), cards(nullptr), sounds_on(1), speed_factor(1.3f), wait_ticks(0), wait_until(0),
      sounds_to_skip(0), finish_cb(nullptr), post_finish_cb(nullptr), camera_view(0)
{
    DebugAssertAlt(gen != nullptr, __PRETTY_FUNCTION__, "No gen_p.");
    if (!gen) return;
    table = &gen->gen_current;
    cards = gen->GetCards();
    DebugAssertAlt(cards != nullptr, __PRETTY_FUNCTION__, "No cards_p.");
    gen->SetPlayAnim(this);
}

// Unhooks only if gen still points at this object, so destroying an old Anim leaves one that has
// since replaced it registered.
Anim::~Anim()
{
    if (gen && gen->GetPlayAnim() == this) gen->SetPlayAnim(nullptr);
}

void Anim::Init()
{
    if (!cards) return;
    UpdateSpeed();
    cards->RegisterOnEndOrCancelCB(OnEndOrCancelCB_Static, this);
    Cancel();
    // Cleared so that skips left over from an earlier chain cannot silence the first sounds of the
    // next one.
    sounds_to_skip = 0;
}

void Anim::UpdateSpeed()
{
    if (!cards) return;
    Host()->UserSetDefaultAnimationSpeed();
    cards->AnimRegisterOverallSpeedVariable(Host()->UserAnimationSpeed());
}

char Anim::ParameterError(const char* func)
{
    DebugErrorAlt(func, "Parameter Error");
    return 0;
}

// ---- Continuations ----

void Anim::SetFinishCB(GenCallback cb)
{
    if (!cards) return;
    if (cb && cards->AnimIsFinishedCBSetup(0)) DebugErrorAlt(__PRETTY_FUNCTION__, "Callback already specified - overwriting");
    finish_cb = cb;
    // The static converter is registered even for a null cb; ConvertFinishCB then just brings the
    // score up to date and stops. SetPostFinishCB differs: null takes its registration away.
    cards->AnimSetFinishedCB(0, ConvertFinishCB_Static, this, 0, 0);
}

void Anim::SetPostFinishCB(GenCallback cb)
{
    if (!cards) return;
    if (!cb) {
        post_finish_cb = nullptr;
        cards->AnimSetPostFinishedCB(0, nullptr, nullptr, 0, 0);
        return;
    }
    if (cards->AnimIsPostFinishedCBSetup(0))
        DebugErrorAlt(__PRETTY_FUNCTION__, "Callback already specified - overwriting");
    post_finish_cb = cb;
    cards->AnimSetPostFinishedCB(0, ConvertPostFinishCB_Static, this, 0, 0);
}

void Anim::ConvertFinishCB(int)
{
    // Scored before the callback, so that it sees the result of the finished move, and again after
    // it because it may change the table.
    Host()->ScoreCalcCurGameScore();
    GenCallback cb = finish_cb;
    if (!cb) return;
    (gen->*cb)(0, 0, 0);
    Host()->ScoreCalcCurGameScore();
}

void Anim::ConvertPostFinishCB(int)
{
    GenCallback cb = post_finish_cb;
    if (cb) (gen->*cb)(0, 0, 0);
}

// The end of a chain: no callback started another move.
void Anim::OnEndOrCancelCB(int)
{
    // A finish callback may have started the next move. The chain is then still running, and its
    // callbacks and camera view must stay as they are.
    if (cards->AnimAreAnyAnimsOn()) return;
    // Both continuations are dropped before MoveDone, so one that is set from there on is not
    // wiped here.
    SetFinishCB(nullptr);
    SetPostFinishCB(nullptr);
    gen->MoveDone();
    camera_view = 0;
    Host()->ScoreCalcCurGameScore();
    gen->CalcPickupableCards();
}

void Anim::ConvertFinishCB_Static(int slot, void* data) { static_cast<Anim*>(data)->ConvertFinishCB(slot); }
void Anim::ConvertPostFinishCB_Static(int slot, void* data) { static_cast<Anim*>(data)->ConvertPostFinishCB(slot); }
void Anim::OnEndOrCancelCB_Static(int slot, void* data) { static_cast<Anim*>(data)->OnEndOrCancelCB(slot); }

char Anim::IsFinishCBSetup() { return cards ? cards->AnimIsFinishedCBSetup(0) : 0; }
char Anim::IsPostFinishCBSetup() { return cards ? cards->AnimIsPostFinishedCBSetup() : 0; }

// ---- Control ----

void Anim::End(char no_callbacks)
{
    gen->CheckOk();
    // The flag is inverted on the way: End(0) passes 1, End(1) passes 0.
    cards->AnimEnd(0, no_callbacks ? 0 : 1);
    Host()->ScoreCalcCurGameScore();
    gen->CalcPickupableCards();
}

// Ticks slot 0 without waiting for frames, until it is off or 10000 ticks are used up. Returns 1
// when the slot is off, also if nothing was running; 0 without cards, or when the limit was hit
// and End(0) had to stop it.
char Anim::RunToEnd()
{
    if (!cards) return 0;
    for (int i = 0; i < 10000 && cards->AnimIsOn(0); i++) cards->DoAnimTick(0);
    if (!cards->AnimIsOn(0)) return 1;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Animation did not end");
    End(0);
    return 0;
}

void Anim::Cancel()
{
    if (cards) cards->AnimCancel();
}

char Anim::IsOn() { return cards ? cards->AnimAreAnyAnimsOn() : 0; }

char Anim::IsNewDealOn()
{
    if (!IsOn()) return 0;
    CardsAnim* slot = cards->AnimGetSlot(0);
    return slot && slot->new_deal_flag ? 1 : 0;
}

void Anim::Tick()
{
    Host()->AnimPlayerTick(1);
    // Holds back the card moves and the game-over tick, while the player tick above goes on. With
    // wait_ticks at 3, three calls each push wait_until to 0.2 past the current time and return;
    // cards move again once the time set by the third has passed.
    if (wait_until != 0 || wait_ticks != 0) {
        if (wait_ticks > 0) {
            wait_until = eng_main_current_time + 0.2;
            wait_ticks--;
            return;
        }
        if (eng_main_current_time < wait_until) return;
        wait_until = 0;
    }
    if (cards) cards->AnimTick();
    Host()->AnimGameOverTick();
}

void Anim::Render()
{
    Host()->AnimPlayerRender();
    // View 11 applies to the cards alone: it is set after the player is drawn and given up with -1
    // straight after AnimRender.
    if (camera_view) Host()->CamerasSetView(11);
    if (cards) cards->AnimRender();
    if (camera_view) Host()->CamerasSetView(-1);
}

// ---- Card sounds ----

void Anim::SetAnimationSounds(char deal)
{
    if (deal)
        cards->AnimSetSoundsForAllCardsCB(GetCardDropSoundCB_Static, GetCardDealSoundCB_Static, this);
    else
        cards->AnimSetSoundsForAllCardsCB(GetCardPickupSoundCB_Static, GetCardDropSoundCB_Static, this);
}

void Anim::SetAnimationSounds(char pickup, char drop)
{
    cards->AnimSetSoundsForAllCardsCB(pickup ? GetCardPickupSoundCB_Static : nullptr,
                                      drop ? GetCardDropSoundCB_Static : nullptr, this);
}

// Sounds draw from the system's generator, never the deal's.
int Anim::GetCardDropSound() { return rand() % 5; }
// The kinds use separate blocks of five: drops 0-4, pickups 5-9, deals 10-14. SoundPlay itself
// draws from 15-19.
int Anim::GetCardPickupSound() { return 5 + rand() % 5; }
int Anim::GetCardDealSound() { return 10 + rand() % 5; }
int Anim::GetCardDropSoundCB(CardsAnimCard*, int) { return GetCardDropSound(); }
int Anim::GetCardPickupSoundCB(CardsAnimCard*, int) { return GetCardPickupSound(); }
int Anim::GetCardDealSoundCB(CardsAnimCard*, int) { return GetCardDealSound(); }

int Anim::GetCardDropSoundCB_Static(CardsAnimCard* card, int i, void* data)
{
    return static_cast<Anim*>(data)->GetCardDropSoundCB(card, i);
}
int Anim::GetCardPickupSoundCB_Static(CardsAnimCard* card, int i, void* data)
{
    return static_cast<Anim*>(data)->GetCardPickupSoundCB(card, i);
}
int Anim::GetCardDealSoundCB_Static(CardsAnimCard* card, int i, void* data)
{
    return static_cast<Anim*>(data)->GetCardDealSoundCB(card, i);
}

// Tells whether the next sound is to be skipped. With use_one 0 it only looks; otherwise it also
// uses up one skip, so a count of 2 answers 1 twice and then 0.
char Anim::DoesntWantNextSound(char use_one)
{
    if (sounds_to_skip <= 0) return 0;
    if (use_one) sounds_to_skip--;
    return 1;
}

namespace {

// Compares addresses, so only a pile inside this very table matches, not an equal pile in a copy.
char IsFoundationOf(Gen* table, CardGroup* g)
{
    for (int i = 0; i < table->vars.num_foundations && i < GEN_MAX_FOUNDATIONS; i++)
        if (g == &table->foundations[i]) return 1;
    return 0;
}

}  // namespace

void Anim::SoundPlay(int sound, CardsAnimType, CardsAnimCard* card, char start)
{
    // With sounds off the foundation effect is left out too, and sounds_to_skip is not counted
    // down.
    if (!sounds_on) return;
    if (!card || sound < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error.");
        return;
    }
    if (!card->from_group || !card->to_group || card->from_index < 0 || card->to_index < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid groups or cards. [%d,%d]", card->from_index, card->to_index);
        return;
    }
    GenPlayHost* host = Host();
    if (!start) {
        // In these two games every landing is a plain sound or a skip, without the foundation
        // handling below.
        if (gen->current_game == gen->m_ACUP || gen->current_game == gen->m_GOLF) {
            if (sounds_to_skip > 0)
                sounds_to_skip--;
            else
                host->SoundPlay(sound);
            return;
        }
        // Only a card arriving from elsewhere counts; a move between two foundations falls through
        // to the ordinary sound.
        if (IsFoundationOf(table, card->to_group) && !IsFoundationOf(table, card->from_group)) {
            // Setting 1 gives the visual effect, 2 the sound by rank, 3 both, and other values
            // just the plain sound. A skip silences the sound only; the visual effect still runs.
            int effects = host->UserFoundationEffects();
            if (sounds_to_skip > 0)
                sounds_to_skip--;
            else if (effects == 2 || effects == 3)
                host->SoundPlayFoundationSound(card->start_state.rank);
            else
                host->SoundPlay(sound);
            if (effects == 1 || effects == 3) {
                // The card's end position is relative to its pile, so the pile's position is added
                // to get the place on the table.
                Vector3d pos{card->to_group->pos.x + card->end_state.pos.x, card->to_group->pos.y + card->end_state.pos.y,
                             card->to_group->pos.z + card->end_state.pos.z};
                Vector3d size{card_width * 1.4f, card_height * 1.4f, 1.0f};
                host->EffectsDoFoundation(&pos, &size);
            }
            return;
        }
    }
    // Reached by start sounds and the remaining landings. It comes before the same-place test, so
    // even a landing that would be silent uses up a skip.
    if (sounds_to_skip > 0) {
        sounds_to_skip--;
        return;
    }
    // A card that ends where it began sounds once, at the start, with one of 15-19; its landing is
    // silent.
    if (card->from_group == card->to_group && card->from_index == card->to_index) {
        if (start) host->SoundPlay(15 + rand() % 5);
        return;
    }
    host->SoundPlay(sound);
}

void Anim::SoundPlay_Static(int sound, CardsAnimType kind, CardsAnimCard* card, char start, void* data)
{
    static_cast<Anim*>(data)->SoundPlay(sound, kind, card, start);
}
