// The frame of the end-of-game show: set-up, the light phases and caption
// cycle, the backdrop, drawing and stopping. The shows' per-card motion is
// in AnimGameOverShows*.cpp.
#include "Game/AnimGameOver.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "Cards/SolCards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngMisc.h"
#include "Engine/EngProgram.h"
#include "Engine/EngRandom.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngDim.h"
#include "Engine/Render/EngFont.h"
#include "Engine/Render/EngLights.h"
#include "Engine/Render/EngTexture.h"
#include "Engine/Render/EngTriangleList.h"
#include "Game/Game.h"
#include "Game/Misc.h"
#include "Game/Sets.h"
#include "Game/Sound.h"
#include "Game/UserClass.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"

namespace {

const float kAnimGameOverPi = 3.14159265f;
const char kBackdropFile[] = "Win.jpg";
// Both rates are changes of light_level per unit of frame time: going dark takes 1 / 0.6, about
// 1.7 units, and coming back 1 / 0.3, about 3.3.
const float kAnimGameOverFadeOutRate = 0.6f, kAnimGameOverFadeInRate = 0.3f;
const double kCaptionStep = 4.0;
// Phases 2 to 19 repeat for as long as the show runs. CaptionAlpha shows text only in phases 2 to
// 9, so 10 to 19 are ten silent steps between rounds of captions.
const int kFirstCaptionPhase = 2, kLastCaptionPhase = 19;
const float kMaxShowStep = 0.1f;
const float kCaptionLetterHeight = 8.0f;

// Kept from show to show: the backdrop's drift and the caption's colour.
struct FrameStatics {
    float scroll_u = 0.0f, scroll_v = 0.0f;
    float scroll_u_dir = 1.0f, scroll_v_dir = 1.0f;
    float caption_level = 1.0f, caption_dir = 1.0f;
    // Start time of the current caption phase. TickFadeIn sets it on entering phase 2, so a value
    // left by an earlier show is never read.
    double step_start = 0.0;
};
FrameStatics frame_statics;

typedef void (*SlotCB)(int, void*);
typedef void (*CardCB)(int, CardsAnimCard*, void*);

struct ShowCallbacks {
    SlotCB tick_all;
    CardCB tick_card;
};

// Indexed by kind, which counts from 0 while the callback names count from 1: kind 1 runs
// Ago2TickAllCB. Each row has one callback and a null for the other, so a show moves either card
// by card or all at once. Keep the order, because SetupKind treats kind 1 specially.
const ShowCallbacks kShows[ANIM_GAME_OVER_NUM_KINDS] = {
    {nullptr, AnimGameOver::Ago1TickCardCB_Static}, {AnimGameOver::Ago2TickAllCB_Static, nullptr},
    {AnimGameOver::Ago3TickAllCB_Static, nullptr},  {AnimGameOver::Ago4TickAllCB_Static, nullptr},
    {AnimGameOver::Ago5TickAllCB_Static, nullptr},  {AnimGameOver::Ago6TickAllCB_Static, nullptr},
    {AnimGameOver::Ago7TickAllCB_Static, nullptr},  {AnimGameOver::Ago8TickAllCB_Static, nullptr},
};

// The backdrop's 3 x 3 grid points, numbered clockwise from the top-left
// corner with the centre last, in normalised screen coordinates.
const float kPointX[ANIM_GAME_OVER_NUM_POINTS] = {-1, 0, 1, 1, 1, 0, -1, -1, 0};
const float kPointY[ANIM_GAME_OVER_NUM_POINTS] = {1, 1, 1, 0, -1, -1, -1, 0, 0};
// Each quarter's corners: top-left, bottom-left, bottom-right, top-right.
const int kQuarters[4][4] = {{0, 7, 8, 1}, {1, 8, 3, 2}, {7, 6, 5, 8}, {8, 5, 4, 3}};

}  // namespace

// The game, rules, cards and anim pointers are borrowed from the game. The texture and triangle
// list belong to this object, and stay unfilled until CreateGraphics runs.
AnimGameOver::AnimGameOver(Game* game_p)
    : game(game_p), gen(nullptr), cards(nullptr), anim(nullptr), texture(new EngTexture()),
      backdrop(new EngTriangleList()) {
    DebugCheckOk(game != nullptr, __PRETTY_FUNCTION__, "No game_p.");
    gen = game->GetGen();
    cards = game->GetCards();
    anim = game->GetAnim();
    DebugCheckOk(gen != nullptr, __PRETTY_FUNCTION__, "No gen_p.");
    DebugCheckOk(cards != nullptr, __PRETTY_FUNCTION__, "No cards_p.");
    DebugCheckOk(anim != nullptr, __PRETTY_FUNCTION__, "No anim_p.");
    for (ColourRGBA& c : point_colours) c = ColourRGBA{1, 1, 1, 1};
}

AnimGameOver::~AnimGameOver() {
    // This must come before the deletes, because it calls Destroy on both objects.
    DestroyGraphics();
    delete backdrop;
    delete texture;
}

void AnimGameOver::Setup(float speed_p) { SetupKind(rand() % ANIM_GAME_OVER_NUM_KINDS, speed_p); }

// A kind out of range returns before anything changes, so a running show carries on. Otherwise the
// state is reset first and the card animation started after it, since the card callbacks read
// kind, speed and the rest through the this pointer handed over.
void AnimGameOver::SetupKind(int kind_p, float speed_p) {
    if (kind_p < 0 || kind_p >= ANIM_GAME_OVER_NUM_KINDS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No show %d", kind_p);
        return;
    }
    // There is one phase and one speed for each colour channel of each grid point, stored as point
    // * 3 + channel: green of point 2 is entry 7. Random starts keep the channels from pulsing in
    // step.
    for (int i = 0; i < ANIM_GAME_OVER_NUM_POINTS * 3; i++) {
        colour_phases[i] = EngMiscRandFloat(2.0f * kAnimGameOverPi, 0);
        colour_speeds[i] = EngMiscRandRangeFloat(0.1f, 0.3f, 1);
    }
    phase = 0;
    light_level = 1.0f;
    caption_fade = 0.0f;
    caption_shown = 0;
    kind = kind_p;
    speed = speed_p;
    stage = 0;
    if (cards->AnimIsOn(0)) cards->AnimEnd(0, 0);
    if (!cards->SetupCustomAnimation(ANIM_GAME_OVER_NUM_CARDS, speed, nullptr, kShows[kind].tick_all,
                                     AgoAllInitCardCB_Static, kShows[kind].tick_card, Stop_Static, this, 1)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not start the show");
        // A negative kind means no show: Tick, Render, CaptionAlpha and IsOn all test for it.
        kind = -1;
        return;
    }
    // Kind 1 keeps the camera as it is. Stop switches the end view off for every kind.
    if (kind != 1) SetEndCamera(1);
    CreateGraphics();
    game->UpdatePerspectiveNearAndFarPlanes(1);
    caption_token = EngLanguagesGetTokenNumForToken("Game_Congratulations");
    const char* name = gen->GetGameString(1, 0);
    // A missing game name becomes an empty argument. If the lookup fails the text is emptied, and
    // RenderCaptions then draws nothing for it.
    if (!EngLanguagesSetStringFromTokenWithArg("Game_GameCompleted", name ? name : "", completed_text,
                                               (int)sizeof(completed_text)))
        completed_text[0] = 0;
    caption_scale = 1.0f;
}

void AnimGameOver::AgoAllInitCardCB(int i, CardsAnimCard* c) {
    // Clearing comes first, so that fields not set below start at zero.
    memset(static_cast<void*>(c), 0, sizeof(*c));
    c->visible = 1;
    c->cur_pos = Vector3d{0, 80, -100};
    c->cur_rot = Vector3d{0, 0, 0};
    c->scale = card_scale;
    c->speed = speed;
    // Cards are dealt in blocks of 13, from rank 13 down to 1. Cards 0 to 12 get suit 4, wrapped
    // to 0; card 13 is suit 3, rank 13; card 51 is suit 1, rank 1.
    int suit = 4 - i / 13;
    if (suit == 4) suit = 0;
    c->drawn_card.suit = (CardsSuit)suit;
    c->drawn_card.rank = (CardsRank)(13 - i % 13);
    c->drawn_card.face_up = 1;
    c->drawn_card.two_sided = 1;
    // The face drawn is the one of this suit and rank.
    c->drawn_card.InitTextureNumber();
}

float AnimGameOver::Step() {
    float dt = eng_main_frames_per_second;
    // The variable is used as the time since the last frame, despite its name. The negated test
    // also turns a NaN into 0. A long frame of 0.25 is cut to 0.1, so cards don't leap; the fades
    // in Tick use the uncut time.
    if (!(dt > 0.0f)) return 0.0f;
    return dt < kMaxShowStep ? dt : kMaxShowStep;
}

void AnimGameOver::TableSize(float* w, float* h) const {
    *w = gen->table_width;
    *h = gen->table_height;
}

void AnimGameOver::SetEndCamera(char on) { anim->SetCameraView(on); }

CardsAnimCard* AnimGameOver::ShowCards() {
    // Slot 0 also serves moves of play, so the result is null unless the slot is running a custom
    // animation. ShowNumCards relies on this test before it reads the slot.
    CardsAnim* a = cards->AnimGetSlot(0);
    return a && a->on && a->kind == CARDS_ANIM_CUSTOM ? a->cards : nullptr;
}

int AnimGameOver::ShowNumCards() { return ShowCards() ? cards->AnimGetSlot(0)->num_cards : 0; }

// ---- Tick: the fades and the captions ----

char AnimGameOver::Tick() {
    if (kind < 0) return 0;
    const float dt = eng_main_frames_per_second > 0.0f ? eng_main_frames_per_second : 0.0f;
    const double now = eng_main_current_time;
    if (phase == 0)
        TickFadeOut(dt);
    else if (phase == 1)
        TickFadeIn(dt, now);
    else
        TickCaptions(now);
    return 1;
}

// Phase 0 ends when the level reaches 0. The dimensions and lights are changed at that moment
// because the screen is fully darkened then and the switch can't be seen.
void AnimGameOver::TickFadeOut(float dt) {
    light_level -= kAnimGameOverFadeOutRate * dt;
    if (light_level > 0.0f) return;
    light_level = 0.0f;
    phase = 1;
    if (game->GetSolCards()) game->GetSolCards()->SetupDimensions(1, 1, 1);
    SetShowLights();
}

// One point light in the player's light colour above the middle of the
// table.
void AnimGameOver::SetShowLights() {
    const float* c = game->GetUser()->info.lights.colour;
    EngLightsSetOnePointLightSystem();
    EngLightsSetPointLightAttributes(0, c[0], c[1], c[2], 0, 0, 0, c[0], c[1], c[2], 0, 0, 150, 1.0f, 0, 0, 400.0f);
    // Tells Stop to put the game's own lights back. A show stopped during the fade-out has not
    // touched them and leaves the flag alone.
    lights_changed = 1;
}

void AnimGameOver::TickFadeIn(float dt, double now) {
    light_level += kAnimGameOverFadeInRate * dt;
    if (light_level < 1.0f) return;
    light_level = 1.0f;
    phase = kFirstCaptionPhase;
    frame_statics.step_start = now;
}

void AnimGameOver::TickCaptions(double now) {
    if (now - frame_statics.step_start > kCaptionStep) {
        phase++;
        if (phase > kLastCaptionPhase) phase = kFirstCaptionPhase;
        frame_statics.step_start = now;
    }
    // The factor 0.25 is 1 / kCaptionStep, so the fade runs from 0 to 1 over one phase; change the
    // two together. One unit into a phase it is 0.25.
    caption_fade = (float)((now - frame_statics.step_start) * 0.25);
    if (caption_fade > 1.0f) caption_fade = 1.0f;
    // The fade is 0 in the tick that enters a phase. On entering phase 6 this sets caption_shown,
    // and from then on option 2 shows no caption.
    if (caption_fade <= 0.0f) {
        caption_fade = 0.0f;
        if (phase > 5) caption_shown = 1;
    }
}

// Returns -1 when nothing is to be drawn, which differs from 0, a caption that is present but
// fully transparent. Option 1 shows captions in every round, option 2 until caption_shown is set,
// and other options none.
float AnimGameOver::CaptionAlpha(int text_option) const {
    if (kind < 0 || phase < 2 || phase > 9) return -1.0f;
    if (text_option != 1 && !(text_option == 2 && !caption_shown)) return -1.0f;
    // Phases 6 to 9 repeat the pattern of 2 to 5 for the second text: fade in, hold, fade out,
    // gap. Phase 8 becomes step 4, and with caption_fade at 0.75 gives alpha 0.25.
    const int step = phase > 5 ? phase - 4 : phase;
    switch (step) {
    case 2: return caption_fade;
    case 3: return 1.0f;
    case 4: return 1.0f - caption_fade;
    default: return 0.0f;
    }
}

// ---- Render ----

void AnimGameOver::Render() {
    if (kind < 0) return;
    const float dt = eng_main_frames_per_second > 0.0f ? eng_main_frames_per_second : 0.0f;
    // This runs before the device test, so drift and colours move on even when nothing can be
    // drawn.
    AdvanceBackdrop(dt);
    if (!eng_main_device) return;
    if (phase >= 1) {
        eng_main_device->ClearScreenAndDepthBuffers();
        RenderBackdrop();
        RenderShowCards();
    } else {
        RenderTable();
    }
    RenderCaptions(dt);
    // Darkening comes last so that it covers the table or the cards and backdrop alike.
    if (phase <= 1) EngDimDarkenScreen(1.0f - light_level);
}

void AnimGameOver::AdvanceBackdrop(float dt) {
    FrameStatics& s = frame_statics;
    s.scroll_u += s.scroll_u_dir * 0.06f * dt;
    s.scroll_v += s.scroll_v_dir * 0.07f * dt;
    // Keeps the offset from 0 up to 1 without a visible jump, as whole units repeat the same
    // texture. Floor also serves a negative direction: -0.02 becomes 0.98.
    s.scroll_u -= std::floor(s.scroll_u);
    s.scroll_v -= std::floor(s.scroll_v);
    for (int p = 0; p < ANIM_GAME_OVER_NUM_POINTS; p++) {
        float* ch[3] = {&point_colours[p].r, &point_colours[p].g, &point_colours[p].b};
        for (int k = 0; k < 3; k++) {
            const int i = p * 3 + k;
            *ch[k] = 0.5f * EngMiscThrobEffect(&colour_phases[i], colour_speeds[i] * dt, nullptr) + 0.2f;
        }
        point_colours[p].a = 1.0f;
    }
}

void AnimGameOver::RenderBackdrop() {
    if (!graphics_created) return;
    const float u = frame_statics.scroll_u, v = frame_statics.scroll_v;
    for (int q = 0; q < 4; q++) {
        const int* p = kQuarters[q];
        const unsigned a = (unsigned)q * 2, b = a + 1;
        // Each quarter spans three texture repeats both ways. Neighbouring quarters meet where one
        // ends at u + 3 and the next starts at u, a whole number apart, so the pattern joins up.
        backdrop->SetTextureCoordinates(a, u, v, u, v + 3, u + 3, v + 3);
        backdrop->SetTextureCoordinates(b, u, v, u + 3, v + 3, u + 3, v);
        // Both triangles share the diagonal from corner 0 to corner 2. Colours are looked up by
        // grid point, so quarters agree along their edges; point 8 is in all four.
        const int ta[3] = {p[0], p[1], p[2]}, tb[3] = {p[0], p[2], p[3]};
        for (int k = 0; k < 3; k++) {
            backdrop->SetVertexColour(a, k, &point_colours[ta[k]]);
            backdrop->SetVertexColour(b, k, &point_colours[tb[k]]);
        }
    }
    eng_main_device->PrepareFor2D(1);
    // Whatever the winding the 3-D scene culls, the backdrop shows.
    const char two_sided = eng_main_device->ShowTwoSidedPolygonsIfNeeded(1);
    backdrop->SetupAndDraw();
    eng_main_device->ShowTwoSidedPolygonsIfNeeded(two_sided);
    eng_main_device->RestoreAfter2D();
}

// The table as in play, while it fades out.
void AnimGameOver::RenderTable() { game->RenderGame(); }

void AnimGameOver::RenderShowCards() {
    cards->PrepareToRender();
    anim->Render();
    cards->RestoreAfterRendering();
}

void AnimGameOver::RenderCaptions(float dt) {
    // Without a loaded user the option is 0, which gives no caption.
    const int option = game->GetUser()->IsLoaded() ? game->GetUser()->info.game_over_caption : 0;
    const float alpha = CaptionAlpha(option);
    if (alpha < 0.0f) return;
    FrameStatics& s = frame_statics;
    s.caption_level += s.caption_dir * 0.15f * dt;
    // The level swings between about 0.8 and 0.9, tinting the text by green and blue while red
    // stays full. Testing the direction too stops a level still outside the range from turning
    // back every frame: it starts at 1.0, turns once and falls to 0.8.
    if ((s.caption_dir > 0 && s.caption_level >= 0.9f) || (s.caption_dir < 0 && s.caption_level <= 0.8f))
        s.caption_dir = -s.caption_dir;
    EngFont* font = game->GetFont();
    if (!font || !font->IsCreated()) return;
    const char* text = phase <= 5 ? EngLanguagesGetString(caption_token) : completed_text;
    if (!text || !text[0]) return;
    // The font is the game's own, so its scale is saved here and put back after drawing.
    float old_x = 1.0f, old_y = 1.0f;
    font->GetScale(&old_x, &old_y);
    // The scales are meant for a face whose letters are 8 units high: the
    // game's font is brought to that height first (its letters are
    // rasterised at 150 dpi against the line height's 72).
    const float line = font->GetFontHeight(0) * 150.0f / 72.0f;
    // A font height of 24 gives a line of 50 and a fit of 0.16, so the scales become 0.32 across
    // and 0.64 down. A height of 0 falls back to 1 to avoid dividing by it.
    const float fit = line > 0.0f ? kCaptionLetterHeight / line : 1.0f;
    eng_main_device->PrepareFor2D(1);
    EngFontPrepareForDrawing(1);
    font->SetScale(2.0f * caption_scale * fit, 4.0f * fit);
    font->SetColour(1.0f, s.caption_level, s.caption_level, alpha);
    font->DrawStringAlign(320.0f, 30.0f, 1, 1, text, 0);
    EngFontRestoreAfterDrawing();
    eng_main_device->RestoreAfter2D();
    font->SetScale(old_x, old_y);
}

// ---- Stop and state ----

// ---- The card set's callbacks ----

namespace {
// The pointer is the one SetupKind passed as this, so the object must outlive the animation it
// started.
AnimGameOver* Self(void* data) { return static_cast<AnimGameOver*>(data); }
}  // namespace

void AnimGameOver::Stop_Static(int slot, void* data) { Self(data)->Stop(slot); }
void AnimGameOver::AgoAllInitCardCB_Static(int i, CardsAnimCard* c, void* data) { Self(data)->AgoAllInitCardCB(i, c); }
void AnimGameOver::Ago1TickCardCB_Static(int i, CardsAnimCard* c, void* data) { Self(data)->Ago1TickCardCB(i, c); }
void AnimGameOver::Ago2TickAllCB_Static(int slot, void* data) { Self(data)->Ago2TickAllCB(slot); }
void AnimGameOver::Ago3TickAllCB_Static(int slot, void* data) { Self(data)->Ago3TickAllCB(slot); }
void AnimGameOver::Ago4TickAllCB_Static(int slot, void* data) { Self(data)->Ago4TickAllCB(slot); }
void AnimGameOver::Ago5TickAllCB_Static(int slot, void* data) { Self(data)->Ago5TickAllCB(slot); }
void AnimGameOver::Ago6TickAllCB_Static(int slot, void* data) { Self(data)->Ago6TickAllCB(slot); }
void AnimGameOver::Ago7TickAllCB_Static(int slot, void* data) { Self(data)->Ago7TickAllCB(slot); }
void AnimGameOver::Ago8TickAllCB_Static(int slot, void* data) { Self(data)->Ago8TickAllCB(slot); }

// Undoes what SetupKind and the fade-out set up; the slot argument is ignored. The kind is read
// before it is cleared, because it tells whether slot 0 may be ended.
void AnimGameOver::Stop(int) {
    // Slot 0 is ended only when it holds the show, never a move of play.
    if (kind >= 0 && cards->AnimIsOn(0)) cards->AnimEnd(0, 0);
    SetEndCamera(0);
    if (lights_changed) {
        gen->UpdateLights();
        lights_changed = 0;
    }
    kind = -1;
    if (game->GetSound()) game->GetSound()->StopGameOverMusic(0);
    DestroyGraphics();
    game->UpdatePerspectiveNearAndFarPlanes(0);
}

// Both tests are needed: slot 0 may be busy with a move of play while no show is set.
char AnimGameOver::IsOn() const { return cards->AnimIsOn(0) && kind >= 0 ? 1 : 0; }

char AnimGameOver::IsOnAfterFade() const { return IsOn() && phase >= 2 ? 1 : 0; }

// The table is still drawn during phase 0, matching the choice in Render; from phase 1 the
// backdrop replaces it.
char AnimGameOver::IsGenBeingRendered() const { return !gen->gen_current.game_over || phase == 0 ? 1 : 0; }

// ---- Graphics ----

void AnimGameOver::CreateGraphics() {
    // Repeated calls do nothing once the graphics exist. After a failed load or create the flag
    // stays 0, so RenderBackdrop is skipped and the cards appear on the cleared screen.
    if (graphics_created || kind < 0 || !eng_main_device) return;
    if (!texture->LoadFromFile(kBackdropFile, 0, 0)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load <%s>", kBackdropFile);
        return;
    }
    if (!backdrop->Create(5, texture, 8)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create triangle list");
        // Unloads the texture here because DestroyGraphics does nothing while the flag is 0.
        texture->Destroy();
        return;
    }
    for (int q = 0; q < 4; q++) {
        const int* p = kQuarters[q];
        // Quarter q owns triangles 2q and 2q + 1, so quarter 3 has 6 and 7, filling the 8 created.
        // RenderBackdrop uses the same numbering.
        const unsigned a = (unsigned)q * 2, b = a + 1;
        backdrop->SetPositions(a, kPointX[p[0]], kPointY[p[0]], 0, kPointX[p[1]], kPointY[p[1]], 0, kPointX[p[2]],
                               kPointY[p[2]], 0);
        backdrop->SetPositions(b, kPointX[p[0]], kPointY[p[0]], 0, kPointX[p[2]], kPointY[p[2]], 0, kPointX[p[3]],
                               kPointY[p[3]], 0);
        // Starting values only: RenderBackdrop replaces them with the scrolled ones on each draw.
        backdrop->SetTextureCoordinates(a, 0, 0, 0, 1, 1, 1);
        backdrop->SetTextureCoordinates(b, 0, 0, 1, 1, 1, 0);
    }
    graphics_created = 1;
}

void AnimGameOver::DestroyGraphics() {
    // Stop and the destructor both come here, so the flag keeps the second call from destroying
    // again.
    if (!graphics_created) return;
    backdrop->Destroy();
    texture->Destroy();
    graphics_created = 0;
}
