// Layered pictures: description, animation, drawing and in-memory editing.
#include "Engine/Render/EngPicture.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngMisc.h"
#include "Engine/EngProgram.h"
#include "Engine/EngRandom.h"
#include "Engine/EngString.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngTexture.h"

// Keeps a picture as a stack of layers that refer by index to a list of texture records, and
// animates, draws and edits it. Settings and running state live in two parallel arrays, one entry
// per layer in each, which are grown, shrunk and reordered together. Tick advances the state from
// the settings, and drawing turns the result into a screen rectangle, an alpha and texture
// coordinates. Texture objects exist only between CreateGraphics and DestroyGraphics, while the
// records with their file names stay. Edits that add or remove entries therefore tear the graphics
// down and load them again if they were present.
EngPictureTextureFileOverwriteCB ep_texture_file_overwrite_cb = nullptr;

// One callback serves all pictures, and null brings back the built-in naming. It is consulted only
// while CreateGraphics runs, so textures already loaded stay as they are.
void EngPicture_SetTextureFileOverwriteCB(EngPictureTextureFileOverwriteCB callback) {
    ep_texture_file_overwrite_cb = callback;
}

namespace {

const int kPictureNameBufferSize = 1024;

// (1 - cos(pi p)) / 2, computed as two half sine waves.
float Eased(float p) {
    // At p = 0.25 the first half gives 0.5 - 0.5 * sin(pi / 4), about 0.146, where a linear ramp
    // would give 0.25. Beyond the ends the curve folds back, so the result stays within 0..1 for
    // every p.
    const float half_pi = 1.5707964f;
    if (p < 0.5f) return 0.5f - 0.5f * std::sin((1.0f - 2.0f * p) * half_pi);
    return 0.5f + 0.5f * std::sin((2.0f * p - 1.0f) * half_pi);
}

Dimension Lerp(const Dimension& a, const Dimension& b, float f) {
    Dimension out = a;
    EngMathInterpolateTwoDimensions(a, b, f, &out);
    return out;
}

bool HasAlphaExtension(const char* file) {
    size_t n = std::strlen(file);
    // Asks for at least one character before the four of the extension, so a bare ".png" does not
    // count. The check also keeps the pointer below from starting before the string.
    if (n < 5) return false;
    const char* ext = file + n - 4;
    char lower[5];
    for (int i = 0; i < 4; ++i) lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(ext[i])));
    lower[4] = 0;
    return std::strcmp(lower, ".png") == 0 || std::strcmp(lower, ".tga") == 0;
}

// Blend factor pairs by blend type 1..19 (destination factor by type - 10
// for 11..19, source then inverse destination alpha).
void EnableLayerBlending(int type) {
    // Holds addresses because the factors are device variables, read at the time of the call. Type
    // 3 picks entry 2, source alpha with one; type 13 picks the same entry but with inverse
    // destination alpha as the source factor.
    int* dst[10] = {&EDEV_BLEND_INV_SRC_ALPHA,  &EDEV_BLEND_SRC_ALPHA,       &EDEV_BLEND_ONE,
                    &EDEV_BLEND_SRC_COLOUR,     &EDEV_BLEND_INV_SRC_COLOUR,  &EDEV_BLEND_DEST_COLOUR,
                    &EDEV_BLEND_INV_DEST_COLOUR, &EDEV_BLEND_DEST_ALPHA,     &EDEV_BLEND_INV_DEST_ALPHA,
                    &EDEV_BLEND_SRC_ALPHA_SATURATE};
    if (type >= 1 && type <= 10)
        eng_main_device->EnableSpecificBlending(EDEV_BLEND_SRC_ALPHA, *dst[type - 1]);
    else if (type >= 11 && type <= 19)
        eng_main_device->EnableSpecificBlending(EDEV_BLEND_INV_DEST_ALPHA, *dst[type - 11]);
    else if (type == 20)
        DebugErrorAlt("EngPicture::DrawLayer", "Invalid blend num");
    else
        eng_main_device->EnableSpecificBlending(EDEV_BLEND_INV_DEST_ALPHA, EDEV_BLEND_ZERO);
}

// Moves one axis of a layer's texture window. In default mode near wraps by 1, a full texture
// width, so the jump does not show on a repeating texture. With speed 0.5, tile 2 and dt 0.1, near
// goes from 0.95 to 1.05, wraps to 0.05, and far becomes 2.05.
void ScrollAxis(float speed, float tile, float dt, char use_default, float rect_near, float rect_far, float* near,
                float* far) {
    // A still axis keeps the coordinates it was last given.
    if (speed == 0) return;
    *near += speed * dt * tile;
    if (use_default) {
        if (*near >= 1)
            *near -= 1;
        else if (*near < 0)
            *near += 1;
        *far = *near + tile;
    } else {
        *far = *near + (rect_far - rect_near) * tile;
        // A window cut from part of a texture cannot wrap by 1, so it starts again at the layer's
        // own rectangle.
        if (*near > rect_far) {
            *near = rect_near;
            *far = rect_far;
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Life cycle

EngPicture::EngPicture()
    : path_(nullptr),
      graphics_(0),
      textures_(nullptr),
      num_textures_(0),
      layers_(nullptr),
      layer_vars_(nullptr),
      num_layers_(0),
      main_area_{0, 0, 640, 480} {
    // Init frees the arrays first, so the initialiser list has to have set the pointers to null
    // before this call.
    Init();
}

EngPicture::~EngPicture() { Destroy(); }

// Empties the picture and restores the default area, but leaves path_ as it was.
void EngPicture::Init() {
    Free();
    graphics_ = 0;
    main_area_ = {0, 0, 640, 480};
}

// Releases the records only, not the texture objects they point to. Setting the pointers to null
// and the counts to zero makes a second call harmless.
void EngPicture::Free() {
    std::free(textures_);
    std::free(layers_);
    std::free(layer_vars_);
    textures_ = nullptr;
    layers_ = nullptr;
    layer_vars_ = nullptr;
    num_textures_ = 0;
    num_layers_ = 0;
}

void EngPicture::Destroy() {
    // Has to come before Free: the records hold the only pointers through which the textures are
    // found and deleted.
    DestroyGraphics();
    Free();
    if (path_) EngFree(path_, 0, nullptr);
    path_ = nullptr;
}

// Sets the directory used for records without a path of their own. A directory of more than 512
// characters is refused and the old one stays; null or an empty string clears it and counts as
// success.
char EngPicture::SetPath(const char* directory) {
    if (directory && std::strlen(directory) > 512) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Path too long");
        return 0;
    }
    if (path_) EngFree(path_, 0, nullptr);
    path_ = nullptr;
    if (!directory || !directory[0]) return 1;
    size_t n = std::strlen(directory) + 1;
    path_ = static_cast<char*>(EngMalloc(n, "EngPicture::SetPath", 0));
    // The old path has already been released here, so a failed allocation leaves the picture
    // without one.
    if (!path_) return 0;
    std::memcpy(path_, directory, n);
    return 1;
}

void EngPicture::SetMainArea(Dimension* area) {
    if (area) main_area_ = *area;
}

void EngPicture::SetMainArea(float x, float y, float w, float h) { main_area_ = {x, y, w, h}; }

// ---------------------------------------------------------------------------
// Graphics

char EngPicture::CreateGraphics() {
    // A picture without textures has nothing to load, which counts as success, and graphics_ is
    // not set.
    if (num_textures_ == 0) return 1;
    if (!textures_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No textures");
        return 0;
    }
    if (graphics_) DebugErrorAlt(__PRETTY_FUNCTION__, "Graphics already created (continuing...)");
    char* name = static_cast<char*>(EngMalloc(kPictureNameBufferSize, "EngPicture::CreateGraphics", 0));
    if (!name) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return 0;
    }
    char result = 1;
    // A texture that fails sets the result to 0, but the loop goes on, so the others still get
    // loaded.
    for (int t = 0; t < num_textures_; ++t) {
        EngPictureTexture& rec = textures_[t];
        if (!rec.file[0]) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "No texture filename");
            result = 0;
            continue;
        }
        // Only textures used by a visible layer are loaded. If a hidden layer is shown later,
        // DrawLayer skips it until CreateGraphics has run again, unless another visible layer
        // already uses its texture.
        bool needed = false;
        for (int l = 0; l < num_layers_ && !needed; ++l)
            needed = layers_[l].texture_number == t && layers_[l].show;
        if (!needed) continue;
        char alpha = HasAlphaExtension(rec.file) ? 1 : 0;
        // Cleared so that a callback which reports success but writes nothing is caught by the
        // test of name[0].
        name[0] = 0;
        // The record's own path wins over the picture's. The result can be null, and the callback
        // then receives that null.
        const char* dir = rec.path[0] ? rec.path : path_;
        if (ep_texture_file_overwrite_cb) {
            if (!ep_texture_file_overwrite_cb(dir, rec.file, name, kPictureNameBufferSize) || !name[0]) {
                DebugErrorAlt(__PRETTY_FUNCTION__, "No file returned for <%s>", rec.file);
                result = 0;
                continue;
            }
            // Ends the string even if the callback filled the whole buffer.
            name[kPictureNameBufferSize - 1] = 0;
        } else if (dir && dir[0]) {
            std::snprintf(name, kPictureNameBufferSize, "%s/%s", dir, rec.file);
        } else {
            std::snprintf(name, kPictureNameBufferSize, "%s", rec.file);
        }
        if (!EngFileExists(name)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "File does not exist: <%s>", name);
            result = 0;
            continue;
        }
        // A repeated call loads into the existing object instead of replacing it, which would leak
        // the old one.
        if (!rec.texture) {
            rec.texture = new (std::nothrow) EngTexture();
            if (!rec.texture) {
                DebugErrorAlt(__PRETTY_FUNCTION__, "No memory.");
                result = 0;
                continue;
            }
        }
        rec.texture->LoadFromFile(name, alpha, 2);
        if (!rec.texture->IsOk()) result = 0;
    }
    EngFree(name, 0, nullptr);
    // Set even after failures. DestroyGraphics returns at once without this flag, and the textures
    // that did load would never be deleted.
    graphics_ = 1;
    return result;
}

// Deletes the texture objects but keeps the records, so CreateGraphics can load the same files
// again.
void EngPicture::DestroyGraphics() {
    if (!graphics_) return;
    for (int t = 0; t < num_textures_ && textures_; ++t) {
        if (!textures_[t].texture) continue;
        textures_[t].texture->Destroy();
        delete textures_[t].texture;
        textures_[t].texture = nullptr;
    }
    graphics_ = 0;
}

// ---------------------------------------------------------------------------
// Animation

void EngPicture::ResetTextureCoordinates(EngPictureLayer* layer, EngPictureLayerVars* vars) {
    if (!layer || !vars) return;
    if (layer->tc_default)
        vars->tc = {0, 0, layer->tile.x, layer->tile.y};
    else
        vars->tc = layer->tc;
}

void EngPicture::MoveToNextRandomPosition(EngPictureLayer* layer, EngPictureLayerVars* vars) {
    if (!layer || !vars || layer->trans_type != 4) return;
    const Dimension& r = layer->random_area;
    const Dimension& a = layer->area;
    vars->random_x = EngMiscRandRangeFloat(r.x, r.x + r.w - a.w, 0);
    vars->random_y = EngMiscRandRangeFloat(r.y, r.y + r.h - a.h, 0);
}

void EngPicture::ResetLayerVars(EngPictureLayer* layer, EngPictureLayerVars* vars) {
    if (!layer || !vars) return;
    vars->progress = 0;
    vars->direction = 1;
    vars->current_area = layer->area;
    vars->rot_direction = 1;
    // A throbbing layer is drawn with this value, so it stays invisible until the first Tick.
    vars->alpha = 0;
    vars->throb_phase = 0;
    vars->angle = layer->rot_start;
    ResetTextureCoordinates(layer, vars);
    MoveToNextRandomPosition(layer, vars);
}

// Derives current_area from the progress made so far. Type 3 eases between the two areas and the
// other positive types blend linearly, except type 4, which takes its size from the throb alpha
// and its place from the last random position.
void EngPicture::TickCalcLayerTransArea(EngPictureLayer* layer, EngPictureLayerVars* vars) {
    if (!layer || !vars) return;
    switch (layer->trans_type) {
    case 3:
        vars->current_area = Lerp(layer->area, layer->end_area, Eased(vars->progress));
        break;
    case 4:
        vars->current_area = Lerp(layer->area, layer->end_area, vars->alpha);
        vars->current_area.x = vars->random_x;
        vars->current_area.y = vars->random_y;
        break;
    default:
        if (layer->trans_type > 0) vars->current_area = Lerp(layer->area, layer->end_area, vars->progress);
        break;
    }
}

void EngPicture::TickLayer(EngPictureLayer* l, EngPictureLayerVars* v, float dt) {
    if (l->trans_type > 0) {
        float s = l->trans_speed * l->trans_speed_mult * dt;
        if (l->trans_type == 1) {
            v->progress += s;
            // Type 1 runs one way and jumps back to the start area. Subtracting 1 keeps the
            // overshoot, so 0.98 plus a step of 0.05 continues at 0.03.
            if (v->progress >= 1) v->progress -= 1;
        } else if (l->trans_type != 4) {
            // The remaining types swing to and fro. Progress is clamped at each end before the
            // direction turns, so it never leaves 0..1.
            if (v->direction >= 0) {
                v->progress += s;
                if (v->progress >= 1) v->progress = 1, v->direction = -1;
            } else {
                v->progress -= s;
                if (v->progress <= 0) v->progress = 0, v->direction = 1;
            }
        }
        TickCalcLayerTransArea(l, v);
    }
    if (l->rotation_on) {
        float r = l->rot_speed * l->rot_speed_mult * dt;
        // Sorted limits let the swinging types work when rot_start is the larger angle.
        float lo = l->rot_start < l->rot_end ? l->rot_start : l->rot_end;
        float hi = l->rot_start < l->rot_end ? l->rot_end : l->rot_start;
        bool differ = l->rot_start != l->rot_end;
        if (l->rotation_type <= 0) {
            v->angle = l->rot_start;
        } else if (l->rotation_type == 1) {
            v->angle += r;
            if (v->angle >= l->rot_end) v->angle = l->rot_start;
        } else if (l->rotation_type == 2) {
            v->angle += r;
            if (v->angle >= 360) v->angle -= 360;
        } else if (l->rotation_type == 3) {
            if (v->rot_direction >= 0) {
                v->angle += r;
                // With equal ends there is no limit to turn at, and the angle keeps growing;
                // without the test it would be pinned to that one value.
                if (differ && v->angle >= hi) v->angle = hi, v->rot_direction = -1;
            } else {
                v->angle -= r;
                if (differ && v->angle <= lo) v->angle = lo, v->rot_direction = 1;
            }
        } else if (!differ) {
            // Equal ends leave nothing to swing across. Catching them here also keeps the division
            // below from dividing by zero.
            v->angle = l->rot_start;
        } else {
            // Turns a step in degrees into a share of the swing: 9 degrees of a 0 to 90 swing add
            // 0.1, which Eased maps to about 0.024, or 2.2 degrees. Progress may pass an end by a
            // step, but Eased folds it back, 1.05 giving the same as 0.95, so the angle stays
            // between lo and hi.
            v->rot_progress += (v->rot_direction >= 0 ? 1 : -1) * r / std::fabs(l->rot_end - l->rot_start);
            if (v->rot_progress >= 1)
                v->rot_direction = -1;
            else if (v->rot_progress <= 0)
                v->rot_direction = 1;
            v->angle = lo + (hi - lo) * Eased(v->rot_progress);
        }
    }
    if (l->throb_on) {
        char cycled = 0;
        float value = EngMiscThrobEffect(&v->throb_phase, l->throb_speed * dt * l->throb_speed_mult, &cycled);
        // Value 0 gives the lowest level and 1 the layer's full alpha. With a minimum of 0.2, a
        // level of 1 and a value of 0.5 the result is 0.6.
        v->alpha = l->throb_min_level + (l->alpha_level - l->throb_min_level) * value;
        // This is where a type 4 layer changes place while running; without throbbing it stays
        // where the last reset put it.
        if (cycled) MoveToNextRandomPosition(l, v);
    }
    if (l->tc_move) {
        ScrollAxis(l->tc_speed.x, l->tile.x, dt, l->tc_default, l->tc.lu, l->tc.ru, &v->tc.lu, &v->tc.ru);
        ScrollAxis(l->tc_speed.y, l->tile.y, dt, l->tc_default, l->tc.tv, l->tc.bv, &v->tc.tv, &v->tc.bv);
    }
}

void EngPicture::Tick() {
    if (!layers_ || !layer_vars_) return;
    float dt = eng_main_frames_per_second;
    for (int i = 0; i < num_layers_; ++i) TickLayer(&layers_[i], &layer_vars_[i], dt);
}

// ---------------------------------------------------------------------------
// Drawing

char EngPicture::GetLayerScreenRect(int index, Dimension* out) {
    if (!layers_ || !layer_vars_ || index < 0 || index >= num_layers_ || !out) return 0;
    const EngPictureLayer& l = layers_[index];
    // A layer without a transition is read from its settings, so an edited area shows at once,
    // without a Tick.
    const Dimension& a = l.trans_type != 0 ? layer_vars_[index].current_area : l.area;
    // Layer areas are fractions of the main area. With the default 640 by 480, an area of {0.25,
    // 0.5, 0.5, 0.25} becomes {160, 240, 320, 120}.
    const Dimension& m = main_area_;
    // Written as a negated test so that a size that is not a number is refused as well.
    if (!(a.w > 0 && a.h > 0 && m.w > 0 && m.h > 0)) return 0;
    *out = {m.x + a.x * m.w, m.y + a.y * m.h, a.w * m.w, a.h * m.h};
    return 1;
}

void EngPicture::DrawLayer(int index, float factor) {
    if (!eng_main_device) return;
    EngPictureLayer* l = GetLayer(index);
    // The texture number is tested before GetTexture is called, because a layer without a texture
    // is a normal state and would otherwise log an error at every draw.
    if (!l || l->texture_number < 0 || !l->show) return;
    EngPictureTexture* rec = GetTexture(l->texture_number);
    if (!rec || !rec->texture) return;
    // A layer without a positive size has no place on the screen: nothing
    // is drawn for it.
    Dimension d;
    if (!GetLayerScreenRect(index, &d)) return;
    EngPictureLayerVars& v = layer_vars_[index];
    EngTexture* tex = rec->texture;
    tex->SetAlphaLevel(l->alpha_level * (l->throb_on ? v.alpha : 1.0f) * factor);
    tex->SetTextureCoordinates(&v.tc);
    if (l->blend_type > 0) EnableLayerBlending(l->blend_type);
    if (!l->rotation_on) {
        tex->PositionRatioed(&d);
        tex->Draw();
    } else {
        // Builds the transform for a rotated layer. The unit quad is scaled to the layer's size,
        // turned, stretched in y by 4/3 and then moved. Turning happens while x and y still have
        // the same scale on a 4:3 screen, so the layer does not shear.
        EngMatrix t, s1, r, s2;
        s2.SetScaleMatrix(d.w / 320, d.h / 240, 1);
        r.SetRotateZMatrix(v.angle * -0.017453292f);
        s1.SetScaleMatrix(1, 1.3333334f, 1);
        // Maps the layer's centre from 640 by 480 coordinates to -1..1 with y pointing up: a
        // centre of (320, 240) gives (0, 0).
        t.SetTranslateMatrix((d.x + d.w / 2) / 320 - 1, 1 - (d.y + d.h / 2) / 240, 0);
        t.PreMultiplyByMatrix(&s1);
        t.PreMultiplyByMatrix(&r);
        t.PreMultiplyByMatrix(&s2);
        eng_main_device->SetTransformMatrix(&t);
        // Centred on the origin, so the rotation turns the layer about its own middle. The height
        // of 0.75 times the 4/3 stretch makes 1 again.
        tex->PositionPure(-0.5f, -0.375f, 1, 0.75f);
        tex->DrawPure();
        // The transform stays set on the device, so it is put back before the next layer is drawn.
        eng_main_device->SetTransformMatrixIdentity();
    }
    if (l->blend_type > 0) eng_main_device->DisableBlending();
}

void EngPicture::Draw() { DrawWithAlpha(1.0f); }

void EngPicture::DrawWithAlpha(float factor) {
    // Layers are painted in index order, so a higher index covers a lower one.
    for (int i = 0; i < num_layers_; ++i) DrawLayer(i, factor);
}

// ---------------------------------------------------------------------------
// Records

int EngPicture::GetNumLayers() { return layers_ ? num_layers_ : 0; }

int EngPicture::GetNumTextures() { return textures_ ? num_textures_ : 0; }

// 1 when the layer arrays exist and the index is within them; else logs why.
char EngPicture::CheckLayerIndex(const char* caller, int index, const char* missing) {
    // The caller's name is passed in so that the log shows the method that was asked and not this
    // helper.
    if (!layers_ || !layer_vars_) {
        DebugErrorAlt(caller, "%s", missing);
        return 0;
    }
    if (index < 0 || index >= num_layers_) {
        DebugErrorAlt(caller, "Invalid layer num %d (%d)", index, num_layers_);
        return 0;
    }
    return 1;
}

// The pointer leads into an array that adding or removing a layer can move or free, so it should
// not be kept across such calls. After a layer move it refers to whichever layer now holds that
// index.
EngPictureLayer* EngPicture::GetLayer(int index) {
    return CheckLayerIndex(__PRETTY_FUNCTION__, index, "No layers") ? &layers_[index] : nullptr;
}

EngPictureLayerVars* EngPicture::GetLayerVars(int index) {
    return CheckLayerIndex(__PRETTY_FUNCTION__, index, "No layer vars") ? &layer_vars_[index] : nullptr;
}

EngPictureTexture* EngPicture::GetTexture(int index) {
    if (!textures_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No textures");
        return nullptr;
    }
    if (index < 0 || index >= num_textures_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid tex num %d (%d)", index, num_textures_);
        return nullptr;
    }
    return &textures_[index];
}

// Appends one zeroed record: an empty file name and no texture object. If memory runs out the
// whole list is given up, not just the new entry.
char EngPicture::AllocTexture() {
    void* grown = std::realloc(textures_, sizeof(EngPictureTexture) * (num_textures_ + 1));
    if (!grown) {
        DebugErrorAlt(__PRETTY_FUNCTION__, textures_ ? "No memory (realloc)" : "No memory");
        // A failed realloc leaves the old block intact, so the records can still be walked here.
        DestroyGraphics();  // the list is emptied: its textures go first
        std::free(textures_);
        textures_ = nullptr;
        num_textures_ = 0;
        return 0;
    }
    textures_ = static_cast<EngPictureTexture*>(grown);
    std::memset(&textures_[num_textures_], 0, sizeof(EngPictureTexture));
    ++num_textures_;
    return 1;
}

char EngPicture::AllocLayer() {
    void* a = std::realloc(layers_, sizeof(EngPictureLayer) * (num_layers_ + 1));
    // Stored at once, since a successful realloc has made the old pointer invalid even if the
    // second array then fails to grow.
    if (a) layers_ = static_cast<EngPictureLayer*>(a);
    void* b = a ? std::realloc(layer_vars_, sizeof(EngPictureLayerVars) * (num_layers_ + 1)) : nullptr;
    if (b) layer_vars_ = static_cast<EngPictureLayerVars*>(b);
    // If either array cannot grow, both are dropped, because the rest of the class relies on them
    // having the same length.
    if (!a || !b) {
        DebugErrorAlt(__PRETTY_FUNCTION__, num_layers_ ? "No memory (realloc)" : "No memory");
        std::free(layers_);
        std::free(layer_vars_);
        layers_ = nullptr;
        layer_vars_ = nullptr;
        num_layers_ = 0;
        return 0;
    }
    std::memset(&layers_[num_layers_], 0, sizeof(EngPictureLayer));
    std::memset(&layer_vars_[num_layers_], 0, sizeof(EngPictureLayerVars));
    // Zero would mean the first texture, so "none" needs its own value.
    layers_[num_layers_].texture_number = -1;
    ++num_layers_;
    return 1;
}

// ---------------------------------------------------------------------------
// Editing

char EngPicture::AddTexture(const char* path, const char* file) {
    if (path && std::strlen(path) >= sizeof(EngPictureTexture::path)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Path too long");
        return 0;
    }
    if (!file || !file[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No filename");
        return 0;
    }
    if (std::strlen(file) >= sizeof(EngPictureTexture::file)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Filename too long");
        return 0;
    }
    char* name = static_cast<char*>(EngMalloc(kPictureNameBufferSize, "EngPicture::AddTexture", 0));
    if (!name) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return 0;
    }
    if (path && path[0])
        std::snprintf(name, kPictureNameBufferSize, "%s/%s", path, file);
    else if (path_ && path_[0])
        std::snprintf(name, kPictureNameBufferSize, "%s/%s", path_, file);
    else
        std::snprintf(name, kPictureNameBufferSize, "%s", file);
    char exists = EngFileExists(name);
    if (!exists) DebugErrorAlt(__PRETTY_FUNCTION__, "File does not exist: <%s>", name);
    EngFree(name, 0, nullptr);
    if (!exists || !AllocTexture()) return 0;
    EngPictureTexture& rec = textures_[num_textures_ - 1];
    // A null path is stored as an empty string, which makes CreateGraphics fall back to the
    // picture's path.
    EngSafeStrcpy(rec.path, path ? path : "", sizeof(rec.path));
    EngSafeStrcpy(rec.file, file, sizeof(rec.file));
    // Loads everything again to match the new list. The result is not passed on: 1 means that the
    // record was added.
    if (graphics_) {
        DestroyGraphics();
        CreateGraphics();
    }
    return 1;
}

char EngPicture::RemoveTexture(int index) {
    if (!textures_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No textures");
        return 0;
    }
    if (index < 0 || index >= num_textures_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid tex num %d (%d)", index, num_textures_);
        return 0;
    }
    // Remembered first, because DestroyGraphics clears the flag.
    char had_graphics = graphics_;
    DestroyGraphics();
    // Keeps the layers pointing at the right records after the gap closes. Removing texture 1
    // turns the numbers 0, 1 and 2 into 0, -1 and 1.
    for (int l = 0; l < num_layers_; ++l) {
        int& t = layers_[l].texture_number;
        if (t > index)
            --t;
        else if (t == index)
            t = -1;
    }
    std::memmove(&textures_[index], &textures_[index + 1], sizeof(EngPictureTexture) * (num_textures_ - index - 1));
    --num_textures_;
    // A null list is how the other methods recognise that there are no textures, and a later
    // realloc starts afresh from it.
    if (num_textures_ == 0) {
        std::free(textures_);
        textures_ = nullptr;
    }
    if (had_graphics) CreateGraphics();
    return 1;
}

// Appends a layer that fills the main area at full alpha. It draws nothing until it is given a
// texture number. Without a name it is called after its index, such as "Layer 2".
char EngPicture::AddLayer(const char* name) {
    if (!AllocLayer()) return 0;
    int index = num_layers_ - 1;
    EngPictureLayer& l = layers_[index];
    if (name && name[0])
        EngSafeStrcpy(l.name, name, sizeof(l.name));
    else
        std::snprintf(l.name, sizeof(l.name), "Layer %d", index);
    l.texture_number = -1;
    l.area = {0, 0, 1, 1};
    l.rot_speed_mult = 1;
    l.show = 1;
    l.alpha_level = 1;
    l.throb_speed = 0.5f;
    l.throb_speed_mult = 1;
    l.tc_default = 1;
    l.tc = {0, 0, 1, 1};
    l.tile = {1, 1};
    // Has to come after the defaults, since the reset copies the area and the texture coordinates
    // from them.
    ResetLayerVars(&l, &layer_vars_[index]);
    return 1;
}

char EngPicture::RemoveLayer(int index) {
    if (!CheckLayerIndex(__PRETTY_FUNCTION__, index, "No layers")) return 0;
    char had_graphics = graphics_;
    // Loading again afterwards drops a texture that only the removed layer was using.
    DestroyGraphics();
    if (num_layers_ == 1) {
        std::free(layers_);
        std::free(layer_vars_);
        layers_ = nullptr;
        layer_vars_ = nullptr;
        num_layers_ = 0;
    } else {
        int after = num_layers_ - index - 1;
        std::memmove(&layers_[index], &layers_[index + 1], sizeof(EngPictureLayer) * after);
        std::memmove(&layer_vars_[index], &layer_vars_[index + 1], sizeof(EngPictureLayerVars) * after);
        --num_layers_;
    }
    if (had_graphics) CreateGraphics();
    return 1;
}

// Swaps a layer (with its state) with its neighbour `by` places away; the
// first layer cannot go up nor the last one down.
char EngPicture::MoveLayer(const char* caller, int index, int by) {
    if (!CheckLayerIndex(caller, index, "No layers")) return 0;
    int other = index + by;
    // Reaching either end is an ordinary refusal, so nothing is logged.
    if (other < 0 || other >= num_layers_) return 0;
    EngPictureLayer l = layers_[index];
    // The running state travels with the settings, so both layers carry on with their animation
    // from where they were.
    EngPictureLayerVars v = layer_vars_[index];
    layers_[index] = layers_[other];
    layer_vars_[index] = layer_vars_[other];
    layers_[other] = l;
    layer_vars_[other] = v;
    return 1;
}

// Up means towards index 0, which is drawn earlier and so ends up beneath its former neighbour.
char EngPicture::MoveLayerUp(int index) { return MoveLayer(__PRETTY_FUNCTION__, index, -1); }

char EngPicture::MoveLayerDown(int index) { return MoveLayer(__PRETTY_FUNCTION__, index, 1); }

char EngPicture::ResetTextureCoordinates(int index) {
    // GetLayer checks both arrays, so the state can be indexed directly below.
    EngPictureLayer* l = GetLayer(index);
    if (!l) return 0;
    ResetTextureCoordinates(l, &layer_vars_[index]);
    return 1;
}
