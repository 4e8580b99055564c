// The splash module: set-up, layout, the fade stages, drawing and its
// sparkles.
#include "Game/Splash.h"

#include <cstdio>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngDim.h"
#include "Engine/Render/EngFont.h"
#include "Engine/Render/EngPicture.h"
#include "Engine/Render/EngTexture.h"
#include "Game/Effects.h"
#include "Game/Modules.h"

namespace {

// NAME_SIZE counts the terminating zero, so the longest name that fits has 127 characters.
enum { NAME_SIZE = 128, NUM_TEXTURES = 4 };
// Which set-up last succeeded. It picks between the separate textures and the single picture when
// loading, ticking and drawing, and SplashStart refuses SETUP_NONE.
enum { SETUP_NONE = 0, SETUP_TEXTURES = 1, SETUP_PICTURE = 2 };
const char kTitle[] = "Spash Setup";
const char kFixedText[] = "Loading...";
const double kFadeInTime = 1.6, kHoldTime = 2.0, kFadeOutTime = 1.5;

// The module's state; the textures and the picture are made on first use
// so that nothing of the renderer is built before main.
struct SplashState {
    EngUInt8 setup_ok = SETUP_NONE;
    EngUInt8 is_on = 0;
    char texture_filenames[NUM_TEXTURES][NAME_SIZE] = {};
    EngUInt8 texs_have_alphas = 0;
    char logo_filename[NAME_SIZE] = {};
    char effect_filename[NAME_SIZE] = {};
    EngUInt8 show_effects = 0;
    EngParticleSystemParms effect_parms = {};
    EngParticleSystem effect_ps = {};
    EngMatrix effects_mat = {};
    char sound_filename[NAME_SIZE] = {};
    EngUInt8 play_sound = 0;
    EngFont* font = nullptr;
    float font_sx = 1.3f, font_sy = 1.2f;
    EngUInt8 draw_texts = 0;
    SplashGetTextCB get_text_cb = nullptr;
    SplashWaitCB wait_cb = nullptr;
    SplashDoneCB done_cb = nullptr;
    void* context = nullptr;
    // Runs from fade-in through holding and fade-out to done; Finish puts it back to
    // SPLASH_FADE_NONE, in which SplashRender draws nothing.
    EngInt8 fading = SPLASH_FADE_NONE;
    // Brightness of the splash: 0 is fully dark and 1 is undimmed.
    float fade_level = 0.0f;
    // Start of the current stage, not of the whole splash: TickFade stamps it again when holding
    // and fade-out begin.
    double start_time = 0.0;
    // -1 while no start is pending, 1 when the next tick must stamp start_time, 0 once the clock
    // runs.
    EngInt8 set_start_time = -1;
    // The logo's stage is 0 while it waits, 1 while it grows and 2 at full size; text_size and
    // text_blend are its scale and opacity.
    float text_stage = 0.0f, text_size = 0.0f, text_blend = 0.0f;
    // A width of 0 or less selects the default area in SplashUpdatePictureDimesions.
    Dimension pic_dim = {0, 0, 0, 0};
    Dimension texture_dims[NUM_TEXTURES] = {};
    // The logo's centre x and y, then its width and height at a text_size of 1.
    float text_texture_pos[4] = {};
};
SplashState st;

Vector3d SplashEffect_scale = {0.184211f, 0.065789f, 1.0f};
Vector3d SplashEffect_pos = {0.034246f, 0.0f, 0.0f};
// Percentage of the standard 66 particles, stored by SplashEffectsSetupParameters for
// SplashEffectsCreate; 0 stands for the full 66.
EngInt32 SplashEffect_perc_num_particles = 0;
float SplashEffect_tick_time = 0.0f;

struct Graphics {
    EngTexture textures[NUM_TEXTURES];
    EngTexture logo;
    EngTexture effect;
    EngPicture picture;
};
Graphics* graphics = nullptr;
// Builds the object on first call. Code that must not build it, such as SplashDestroyGraphics,
// tests the graphics pointer first.
Graphics& G() {
    if (!graphics) graphics = new Graphics();
    return *graphics;
}

// Copies a file name; 0 when it does not fit.
char CopyName(char* out, const char* name) {
    // A missing name is stored as an empty string and counts as success; HasTexture later reads
    // that as no texture.
    if (!name) {
        out[0] = 0;
        return 1;
    }
    if (strlen(name) >= NAME_SIZE) return 0;
    snprintf(out, NAME_SIZE, "%s", name);
    return 1;
}

// Clears the old sound first, so a failed check leaves play_sound at 0. No sound at all is a valid
// choice and returns 1.
char CheckSound(const char* sound) {
    st.play_sound = 0;
    st.sound_filename[0] = 0;
    if (!sound) return 1;
    if (!CopyName(st.sound_filename, sound)) {
        DebugErrorAlt(kTitle, "Sound filename too long (%s)", sound);
        return 0;
    }
    if (!EngFileExists(sound)) {
        DebugErrorAlt(kTitle, "Sound file does not exist (%s)", sound);
        return 0;
    }
    st.play_sound = 1;
    return 1;
}

void TakeFont(EngFont* font, float sx, float sy) {
    st.font = font;
    st.draw_texts = font ? 1 : 0;
    // A scale of 0 or less keeps the present value, which is 1.3 by 1.2 until a set-up changes it.
    if (sx > 0) st.font_sx = sx;
    if (sy > 0) st.font_sy = sy;
}

void TakeCallbacks(SplashGetTextCB get_text_cb, SplashWaitCB wait_cb, SplashDoneCB done_cb, void* context) {
    st.get_text_cb = get_text_cb;
    st.wait_cb = wait_cb;
    st.done_cb = done_cb;
    st.context = context;
}

char HasTexture(int i) { return st.texture_filenames[i][0] != 0; }

char LoadTextures() {
    Graphics& g = G();
    for (int i = 0; i < NUM_TEXTURES; i++) {
        // Skipping textures that are already loaded lets a repeated call pick up just what is
        // missing.
        if (!HasTexture(i) || g.textures[i].IsOk()) continue;
        const char ok = st.texs_have_alphas ? g.textures[i].LoadFromFile(st.texture_filenames[i], 1, 2)
                                            : g.textures[i].LoadFromJpegFile(st.texture_filenames[i], 0, 0);
        if (!ok) return 0;
    }
    if (st.logo_filename[0] && !g.logo.IsOk() && !g.logo.LoadFromTgaFile(st.logo_filename, 1, 2)) return 0;
    if (st.show_effects && st.effect_filename[0] && !g.effect.IsOk() &&
        !g.effect.LoadFromBmpFile(st.effect_filename, 0, 0))
        return 0;
    return 1;
}

void DrawTextLine() {
    if (!st.draw_texts || !st.font || !st.font->IsCreated()) return;
    const char* text = st.get_text_cb ? st.get_text_cb(st.context) : kFixedText;
    // The callback may return null to leave the line out for this frame.
    if (!text) return;
    st.font->SetScale(st.font_sx, st.font_sy);
    st.font->SetColour(1, 1, 1, 1);
    EngFontPrepareForDrawing(1);
    st.font->DrawStringAlign(320.0f, 450.0f, 1, 1, text, 0);
    EngFontRestoreAfterDrawing();
    // The font belongs to the caller, so its scale is put back to 1 for other text.
    st.font->SetScale(1, 1);
}

void DrawLogo() {
    if (st.text_stage < 1.0f || st.text_size <= 0.0f || !G().logo.IsOk()) return;
    const float w = st.text_texture_pos[2] * st.text_size, h = st.text_texture_pos[3] * st.text_size;
    eng_main_device->EnableBlendingType(0);
    // Subtracting half the current size makes the logo grow around its centre. In the default
    // layout its full box is 125 by 46.875, so at 0.9 it is drawn 112.5 by about 42.2.
    G().logo.PositionRatioed(st.text_texture_pos[0] - w / 2, st.text_texture_pos[1] - h / 2, w, h);
    G().logo.DrawWithColour(1, 1, 1, st.text_blend);
}

void TickFade(double now) {
    switch (st.fading) {
    case SPLASH_FADE_IN:
        // Subtracting 0.5 keeps the screen dark for the first 0.8 seconds. The level is 0.5 at 1.6
        // seconds and passes 1 after 2.4.
        st.fade_level = (float)((now - st.start_time) / kFadeInTime - 0.5);
        if (st.fade_level < 0) st.fade_level = 0;
        // Starts the logo once, about 1.12 seconds in; the stage test keeps later ticks from
        // resetting its size.
        if (st.text_stage == 0.0f && st.fade_level > 0.2f) {
            st.text_stage = 1.0f;
            st.text_size = 0.3f;
            st.text_blend = 0.0f;
        }
        if (st.fade_level > 1.0f) {
            st.fade_level = 1.0f;
            st.fading = SPLASH_HOLDING;
            st.start_time = now;
        }
        break;
    case SPLASH_HOLDING: {
        const double held = now - st.start_time;
        // A wait callback replaces the fixed hold time entirely: it gets the seconds held so far
        // and ends the hold by returning non-zero.
        if (st.wait_cb ? st.wait_cb(held, st.context) != 0 : held >= kHoldTime) {
            st.fading = SPLASH_FADE_OUT;
            st.start_time = now;
        }
        break;
    }
    case SPLASH_FADE_OUT:
        // Always starts from full brightness, whatever level was held, and reaches 0.5 after 0.75
        // seconds.
        st.fade_level = (float)(1.0 - (now - st.start_time) / kFadeOutTime);
        if (st.fade_level > 1.0f) st.fade_level = 1.0f;
        if (st.fade_level <= 0.0f) {
            st.fade_level = 0.0f;
            // Just marks the end. SplashTick finishes the splash on its next call, so the dark
            // frame can still be drawn before the graphics go.
            st.fading = SPLASH_DONE;
        }
        break;
    default: break;
    }
}

void TickLogo() {
    if (st.text_stage != 1.0f) return;
    // The engine value is used as the time passed in one tick. Growing from 0.3 to 0.9 takes 0.6
    // of that time unit, while the opacity is full after 0.5.
    st.text_size += eng_main_frames_per_second;
    st.text_blend += 2.0f * eng_main_frames_per_second;
    if (st.text_blend > 1.0f) st.text_blend = 1.0f;
    if (st.text_size >= 0.9f) {
        st.text_size = 0.9f;
        st.text_stage = 2.0f;
    }
}

// Ends the splash; the done callback only when asked.
void Finish(char call_done) {
    // The particle system was given the effect texture, so it is released before the textures are
    // destroyed.
    if (st.effect_ps.created) EngParticleSystemRelease(&st.effect_ps);
    SplashDestroyGraphics();
    st.play_sound = 0;
    st.is_on = 0;
    st.set_start_time = -1;
    st.fading = SPLASH_FADE_NONE;
    // Runs last, when the splash is already marked off, so nothing here overwrites what the
    // callback does, such as starting another splash. setup_ok is kept, so SplashStart can run
    // again.
    if (call_done && st.done_cb) st.done_cb(st.context);
}

}  // namespace

// ---- Set-up ----

char SplashSetup(const char* tex1, const char* tex2, const char* tex3, const char* tex4, const char* effect_tex,
                 const char* logo_tex, const char* sound, EngFont* font, float sx, float sy,
                 SplashGetTextCB get_text_cb, SplashWaitCB wait_cb, SplashDoneCB done_cb, void* context,
                 char textures_have_alpha) {
    if (!tex1) {
        DebugErrorAlt(kTitle, "Parameter error");
        return 0;
    }
    const char* texs[NUM_TEXTURES] = {tex1, tex2, tex3, tex4};
    // All four names are checked for length and existence before the first is copied, so a bad one
    // leaves the stored names as they were.
    for (int i = 0; i < NUM_TEXTURES; i++)
        if (texs[i] && strlen(texs[i]) >= NAME_SIZE) {
            DebugErrorAlt(kTitle, "Tex %d filename too long (%s)", i + 1, texs[i]);
            return 0;
        }
    for (int i = 0; i < NUM_TEXTURES; i++)
        if (texs[i] && !EngFileExists(texs[i])) {
            DebugErrorAlt(kTitle, "Tex %d does not exist (%s)", i + 1, texs[i]);
            return 0;
        }
    for (int i = 0; i < NUM_TEXTURES; i++) CopyName(st.texture_filenames[i], texs[i]);
    // A logo name that is too long is dropped and the splash goes on without a logo; it does not
    // fail the set-up.
    if (!CopyName(st.logo_filename, logo_tex)) st.logo_filename[0] = 0;
    st.show_effects = 0;
    st.effect_filename[0] = 0;
    if (effect_tex) {
        if (!CopyName(st.effect_filename, effect_tex)) {
            DebugErrorAlt(kTitle, "Effect Tex filename too long (%s)", effect_tex);
            return 0;
        }
        if (!EngFileExists(effect_tex)) {
            DebugErrorAlt(kTitle, "Effect Tex does not exist (%s)", effect_tex);
            return 0;
        }
        st.show_effects = 1;
    }
    if (!CheckSound(sound)) return 0;
    TakeFont(font, sx, sy);
    TakeCallbacks(get_text_cb, wait_cb, done_cb, context);
    st.texs_have_alphas = textures_have_alpha ? 1 : 0;
    // Set last, so a first set-up that fails leaves SplashStart refusing to run.
    st.setup_ok = SETUP_TEXTURES;
    return 1;
}

char SplashSetupPicture(const char* picture_dir, const char* picture_name, const char* sound, EngFont* font,
                        float sx, float sy, SplashGetTextCB get_text_cb, SplashWaitCB wait_cb,
                        SplashDoneCB done_cb, void* context) {
    // Names from an earlier SplashSetup would otherwise still affect the layout, the logo and the
    // sparkles.
    for (int i = 0; i < NUM_TEXTURES; i++) st.texture_filenames[i][0] = 0;
    st.logo_filename[0] = 0;
    st.effect_filename[0] = 0;
    st.show_effects = 0;
    if (!CheckSound(sound)) return 0;
    TakeFont(font, sx, sy);
    st.texs_have_alphas = 0;
    TakeCallbacks(get_text_cb, wait_cb, done_cb, context);
    ModulesSetEngPictureTextureFileOverwriteCB(nullptr);
    if (!G().picture.LoadFromFile(picture_dir, picture_name, 0)) return 0;
    st.setup_ok = SETUP_PICTURE;
    return 1;
}

// ---- Layout ----

void SplashSetPictureDimension(float x, float y, float w, float h) {
    st.pic_dim = Dimension{x, y, w, h};
    SplashUpdatePictureDimesions();
}

void SplashUpdatePictureDimesions() {
    // The width is then made equal to the height around the same centre. The default 240 by 250
    // area at x 200 becomes 250 by 250 at x 195, still centred on 320.
    Dimension d = st.pic_dim.w > 0 ? st.pic_dim : Dimension{200, 115, 240, 250};
    // The picture is square: the 640 x 480 space keeps its proportions at
    // any window size.
    d.x += (d.w - d.h) / 2;
    d.w = d.h;
    if (st.setup_ok == SETUP_PICTURE) G().picture.SetMainArea(d.x, d.y, d.w, d.h);
    // A second texture switches from one full image to quarters, in the order top left, top right,
    // bottom left, bottom right. The default area gives quarters of 125 by 125.
    if (HasTexture(1)) {
        const float hw = d.w / 2, hh = d.h / 2;
        st.texture_dims[0] = Dimension{d.x, d.y, hw, hh};
        st.texture_dims[1] = Dimension{d.x + hw, d.y, hw, hh};
        st.texture_dims[2] = Dimension{d.x, d.y + hh, hw, hh};
        st.texture_dims[3] = Dimension{d.x + hw, d.y + hh, hw, hh};
    } else {
        st.texture_dims[0] = d;
    }
    st.text_texture_pos[0] = d.x + d.w / 2;
    st.text_texture_pos[1] = d.y + 0.50625f * d.h;
    st.text_texture_pos[2] = d.w / 2;
    st.text_texture_pos[3] = 0.1875f * d.h;
    const float cx = d.x + d.w / 2, cy = d.y + d.h / 2;
    EngMatrix translate;
    // The sparkles' scale follows the picture: 220 by 240 gives the two constants themselves, and
    // the default 250 by 250 gives about 0.2093 and 0.0685.
    st.effects_mat.SetScaleMatrix(d.w / 220 * 0.184211f, d.h / 240 * 0.065789f, 1.0f);
    // Turns the centre from 640 x 480 coordinates into offsets from the screen's middle, with y
    // pointing up. The default centre of 320, 240 gives 0, 0.
    translate.SetTranslateMatrix((cx - 320) / 320, (240 - cy) / 240, 0);
    st.effects_mat.MultiplyByMatrix(&translate);
}

// ---- Start, tick, render, end ----

char SplashStart() {
    if (!DebugCheckOk(st.setup_ok != SETUP_NONE, "SplashStart", "Splash not setup")) return 0;
    if (!DebugCheckOk(!st.is_on, "SplashStart", "Splash is already on")) return 0;
    if (!DebugCheckOk(eng_main_device != nullptr, "SplashStart", "No device")) return 0;
    st.fading = SPLASH_FADE_IN;
    st.fade_level = 0.0f;
    st.text_stage = st.text_size = st.text_blend = 0.0f;
    // Must come before SplashCreateGraphics, which loads nothing and reports success while the
    // splash is off.
    st.is_on = 1;
    if (!SplashCreateGraphics()) {
        DebugErrorAlt("SplashStart", "Could not load textures");
        // Undoes the start without the done callback; the caller learns of the failure from the
        // return value.
        Finish(0);
        return 0;
    }
    if (st.show_effects) {
        memset(&st.effect_parms, 0, sizeof(st.effect_parms));
        // An old system is released before the memset wipes the record of it.
        if (st.effect_ps.created) EngParticleSystemRelease(&st.effect_ps);
        memset(&st.effect_ps, 0, sizeof(st.effect_ps));
        // If the sparkles cannot be made, their texture is destroyed. The tick and the render both
        // test that texture, so the splash carries on without them.
        if (G().effect.IsOk() && (!SplashEffectsSetupParameters(100, 1.0f, &G().effect, &st.effect_parms) ||
                                  !SplashEffectsCreate(1, 0, &st.effect_parms, &st.effect_ps)))
            G().effect.Destroy();
    }
    // Clearing and swapping twice covers both buffers of a double-buffered window, so no earlier
    // frame shows through.
    for (int i = 0; i < 2; i++) {
        eng_main_device->ClearScreen();
        eng_main_device->SwapBuffers();
    }
    // The clock is stamped at the first tick and not here, so time spent before that tick is not
    // taken from the fade-in.
    st.set_start_time = 1;
    return 1;
}

// Jumps to the hold at full brightness. start_time is left alone, so the hold is measured from the
// last stamp, and a logo that has not begun stays hidden because the fade-in is what starts it.
void SplashShowNow() {
    st.fade_level = 1.0f;
    st.fading = SPLASH_HOLDING;
}

// Switches to holding because that stage does not write fade_level, so the given level stands
// until the fade-out. The level is not clamped.
void SplashSetFadeLevel(float level) {
    st.fade_level = level;
    st.fading = SPLASH_HOLDING;
}

// Returns 1 while a splash was on at the start of the call, including the tick that ends it.
// Sparkles and picture advance before the clock check; the fade and the logo wait for the clock.
char SplashTick() {
    if (!st.is_on || !eng_main_device) return 0;
    if (st.show_effects && graphics && G().effect.IsOk() && st.effect_ps.created)
        SplashEffectsTick(&st.effect_parms, &st.effect_ps, 0);
    if (st.setup_ok == SETUP_PICTURE) G().picture.Tick();
    if (st.set_start_time != 0) {
        if (st.set_start_time < 0) return 1;
        st.start_time = EngMainUpdateCurrentTime();
        st.set_start_time = 0;
    }
    if (st.fading == SPLASH_DONE) {
        SplashEnd();
        return 1;
    }
    TickFade(eng_main_current_time);
    TickLogo();
    return 1;
}

// Tells whether the image can change by itself: during a fade, while the logo grows, or while
// sparkles exist. It is 0 for a splash that is off.
char SplashMoves() {
    if (!st.is_on) return 0;
    if (st.fading == SPLASH_FADE_IN || st.fading == SPLASH_FADE_OUT || st.text_stage == 1.0f) return 1;
    // The sparkles never stop; a held picture stands still.
    return st.show_effects && st.effect_ps.created;
}

// A clear value of 1 clears the screen, 2 clears the depth buffer as well, and other values leave
// both alone.
char SplashRender(char clear) {
    if (!st.is_on || !eng_main_device) return 0;
    if (clear == 1) eng_main_device->ClearScreen();
    if (clear == 2) eng_main_device->ClearScreenAndDepthBuffers();
    const char something = st.setup_ok == SETUP_PICTURE || (graphics && G().textures[0].IsOk());
    // Having nothing to draw is not a failure: the requested clear has been done and the result is
    // 1.
    if (!something || st.fading == SPLASH_FADE_NONE) return 1;
    // These two remember whether this call changed the device's state, so a caller already
    // rendering or already in 2D keeps its state. They are undone in reverse order at the end.
    const char began = eng_main_device->BeginRenderingIfNeeded();
    const char in_2d = eng_main_device->PrepareFor2DIfNeeded(1);
    Graphics& g = G();
    if (st.setup_ok == SETUP_PICTURE) {
        g.picture.Draw();
    } else {
        if (st.texs_have_alphas) eng_main_device->EnableBlendingType(0);
        const int n = g.textures[1].IsOk() ? NUM_TEXTURES : 1;
        for (int i = 0; i < n; i++)
            if (g.textures[i].IsOk()) g.textures[i].PositionRatioedAndDraw(&st.texture_dims[i]);
    }
    DrawTextLine();
    if (st.show_effects && g.effect.IsOk() && st.effect_ps.created) {
        // The push and pop keep the sparkles' matrix from moving the logo drawn after them.
        eng_main_device->PushTransformMatrix();
        eng_main_device->SetTransformMatrix(&st.effects_mat);
        SplashEffectsRender(&st.effect_ps, 0, 0, 0, 1, nullptr);
        eng_main_device->PopTransformMatrix();
    }
    DrawLogo();
    // Comes after everything else so that it dims the whole splash: a level of 0.25 darkens by
    // 0.75.
    EngDimDarkenScreen(1.0f - st.fade_level);
    if (in_2d) eng_main_device->RestoreAfter2D();
    if (began) eng_main_device->EndRendering();
    return 1;
}

char SplashIsOn() { return st.is_on; }

// Only a splash that is on ends: its done callback runs once.
void SplashEnd() {
    if (st.is_on) Finish(1);
}

// Cleans up without the done callback, and also works when no splash is on.
void SplashExit() { Finish(0); }

// ---- Graphics ----

char SplashCreateGraphics() {
    // With no splash on there is nothing to load, which counts as success.
    if (!st.is_on) return 1;
    if (st.setup_ok == SETUP_PICTURE) {
        if (!G().picture.HasGraphics() && !G().picture.CreateGraphics()) return 0;
    } else if (!LoadTextures()) {
        return 0;
    }
    // Repeats the layout after loading, so a picture whose graphics were just created gets its
    // area.
    SplashUpdatePictureDimesions();
    return 1;
}

void SplashDestroyGraphics() {
    // Stops before G() would build the object merely to empty it. The object itself is kept, so
    // SplashCreateGraphics can load into it again.
    if (!graphics) return;
    Graphics& g = G();
    for (EngTexture& t : g.textures) t.Destroy();
    g.logo.Destroy();
    if (st.show_effects) g.effect.Destroy();
    g.picture.DestroyGraphics();
    EngDimTurnOff();
}

// ---- Sparkles ----

char SplashEffectsSetupParameters(int amount, float life_factor, EngTexture* texture, EngParticleSystemParms* p) {
    if (!p) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No parameters");
        return 0;
    }
    // Kept for SplashEffectsCreate, which works out the particle limit from it, so this function
    // has to run first for the amount to count.
    SplashEffect_perc_num_particles = amount;
    memset(p, 0, sizeof(*p));
    // Whole hundreds with a minimum of 1: 250 gives 2, while 50 and 100 both give 1.
    const int per_tick = amount / 100 < 1 ? 1 : amount / 100;
    p->initial_count = p->extra_count = per_tick;
    p->update_mode = 2;
    p->texture = texture && texture->IsOk() ? texture : nullptr;
    p->use_particle_colours = 1;
    p->fade_in = 1;
    p->blend = 1;
    p->keep_depth_test = 1;
    p->emission_rate = 0;
    p->emission_interval = 0.014063f;
    // A factor of 0 or less means the base life; 2 gives 3.0267. Equal limits leave no spread
    // between particles.
    p->life_min = p->life_max = life_factor > 0 ? 1.51335f * life_factor : 1.51335f;
    p->start_r = 0.0f, p->start_g = 1.0f, p->start_b = 0.047619f;
    p->alpha_start = 0.015957f, p->alpha_end = 0.533511f;
    p->size_start = 0.0f, p->size_end = 0.893396f;
    p->shape = 0;
    p->spread_factor = 0.73801f;
    p->shape_min = -0.806569f, p->shape_max = 0.558394f;
    p->spread_angle = 360.0f;
    p->speed = 4.0f;
    return 1;
}

char SplashEffectsCreate(char burst, char recreate, EngParticleSystemParms* p, EngParticleSystem* s) {
    // An amount of 50 allows 33 particles. An amount of 1 rounds down to 0 and is raised to 1
    // below.
    int max = SplashEffect_perc_num_particles == 0 ? 66 : SplashEffect_perc_num_particles * 66 / 100;
    if (max < 1) max = 1;
    return EffectsCreateSystem(burst, recreate, max, p, s, &SplashEffect_tick_time);
}

void SplashEffectsRestart(EngParticleSystemParms* p, EngParticleSystem* s) { SplashEffectsCreate(1, 1, p, s); }

void SplashEffectsTick(EngParticleSystemParms* p, EngParticleSystem* s, char) {
    if (!s || !s->created) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No system");
        return;
    }
    // Running total of tick times, which the particle update takes as its clock.
    SplashEffect_tick_time += eng_main_frames_per_second;
    // The sparkles never stop: a system whose last particle died starts again.
    if (EngParticleSystemTickUpdate(s, SplashEffect_tick_time, 0) == 0) SplashEffectsCreate(1, 1, p, s);
}

void SplashEffectsRender(EngParticleSystem* s, char push, char in_2d, char use_position, char scaled,
                         Vector3d* position) {
    if (!s || !s->created) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No system");
        return;
    }
    // A null position falls back to SplashEffect_pos, but only when use_position is set; otherwise
    // a given position is ignored.
    const Vector3d* at = use_position ? (position ? position : &SplashEffect_pos) : nullptr;
    EffectsRenderSystem(s, push, in_2d, at, scaled ? &SplashEffect_scale : nullptr);
}

