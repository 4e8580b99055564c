// Models: parts with colours and textures, drawn with OpenGL client arrays.
#include "Engine/Render/EngXfile.h"

#include <GL/glew.h>

#include <cstring>
#include <new>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngString.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngTexture.h"
#include "Engine/Render/EngQuadBatch.h"

// Starts at 0, and EngXfileUseAdvancedMaterials_GL changes it only if
// EngMaterialsAreAdvancedMaterialsOn answers nonzero. While it is 0, RenderPart colours a part
// from its diffuse values alone.
char glxf_use_advanced_materials = 0;
char glxf_use_colours_with_textures = 0;
char xf_dat_ext_type = 0;

namespace {

// The gate for the EngXfile front: with another device type its methods do nothing or answer 0.
bool XfileIsGL() { return eng_main_device_type == 1; }

// Takes the pointer by reference so that the owner's copy becomes null and a second call is
// harmless.
void DeleteTexture(EngTexture*& texture) {
    if (!texture) return;
    texture->Destroy();
    delete texture;
    texture = nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// EngXfileGL: loading and destroying

EngXfileGL::EngXfileGL()
    : parts_(nullptr),
      part_count_(0),
      owner_(nullptr),
      use_normal_array_(0),
      use_texture_coordinate_array_(0),
      parse_show_lines_(0),
      parse_output_file_(0) {}

EngXfileGL::~EngXfileGL() { Destroy(); }

// Forgets the parts without freeing them, so a loaded model must go through Destroy first. The two
// parser switches and the owner are left as they are.
void EngXfileGL::Init() {
    use_normal_array_ = 0;
    use_texture_coordinate_array_ = 0;
    part_count_ = 0;
    parts_ = nullptr;
}

// Judges by the part count alone, so a model whose arrays were freed with FreeAllMaterialLists
// still answers 1.
char EngXfileGL::IsOk() { return part_count_ > 0 ? 1 : 0; }

char EngXfileGL::LoadFromFile(char* path, char* file, float scale_x, float scale_y, float scale_z,
                              XfileConvert* convert, char withAlpha, char alphaType,
                              EngXfileMaterialOverwriteCB callback, void* user1, void* user2) {
    if (!file) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No file name");
        return 0;
    }
    size_t len = std::strlen(file) + (path ? std::strlen(path) : 0);
    // Path and file together may have at most 511 characters; the slash put between them is not
    // counted here.
    if (len > ENG_XFILE_LINE_SIZE - 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid file name <%s><%s>", path ? path : "", file);
        return 0;
    }
    EngUtilsGL_ErrorCheck(__PRETTY_FUNCTION__, "Existing Error Before Function Call");
    // The joined name may be one longer than the two parts: size it exactly.
    std::string full = path ? std::string(path) + "/" + file : std::string(file);
    // The old model goes before the new file is opened, so a missing file leaves the model empty
    // rather than unchanged. The name checks above return earlier and keep the old model.
    Destroy();
    EngFile f;
    if (!f.OpenForReading(full.c_str(), 1)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not open file <%s>", full.c_str());
        return 0;
    }
    // Room for all 150 part records is taken at once, whatever the file holds, so a part's address
    // stays the same for the life of the model.
    parts_ = static_cast<EngXfilePart*>(
        EngMalloc(sizeof(EngXfilePart) * ENG_XFILE_MAX_PARTS, "EngXfileGL::LoadFromFile", 1));
    if (!parts_) {
        f.Close();
        return 0;
    }
    char ok;
    {
        // The inner block ends the parser's life before the file it was reading is closed.
        EngXfileParseGL parser;
        parser.SetShowLines(parse_show_lines_);
        parser.SetOutputFile(parse_output_file_);
        ok = parser.LoadFile(this, &f, path, scale_x, scale_y, scale_z, convert, withAlpha, alphaType, callback,
                             user1, user2);
    }
    f.Close();
    if (!ok) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Failed to parse the xfile");
        // The part records are not released here after a failed parse. They stay in parts_ until
        // the next load that gets as far as Destroy, or until the destructor.
        return 0;
    }
    return 1;
}

// Can be called repeatedly: the count and the pointer are reset at the end, so a second call finds
// nothing to free. The owner and the parser switches survive, and the object can load again.
void EngXfileGL::Destroy() {
    if (part_count_ > 0) {
        // The arrays are plain memory: they are freed even when the device
        // has already gone, so nothing is lost.
        if (!eng_main_device || !eng_gl_3d_setup) DebugErrorAlt(__PRETTY_FUNCTION__, "Not destroyed properly.");
        FreeAllMaterialLists();
    }
    if (parts_) {
        // Walks all 150 records and not just the counted ones, because a load that failed may have
        // filled records before the count was set. Each record's pointers must therefore be null
        // or owned by it. Arrays already freed above are null by now and are skipped.
        for (int i = 0; i < ENG_XFILE_MAX_PARTS; ++i) {
            FreePartArrays(parts_[i]);
            DeleteTexture(parts_[i].texture);
        }
        EngFree(parts_, 0, nullptr);
    }
    use_normal_array_ = 0;
    use_texture_coordinate_array_ = 0;
    part_count_ = 0;
    parts_ = nullptr;
}

// Nulling the pointers and the count lets this run twice on one part, and makes RenderPart skip
// the draw call for it.
void EngXfileGL::FreePartArrays(EngXfilePart& part) {
    if (part.positions) EngFree(part.positions, 0, nullptr);
    if (part.normals) EngFree(part.normals, 0, nullptr);
    if (part.texture_coords) EngFree(part.texture_coords, 0, nullptr);
    part.positions = part.normals = part.texture_coords = nullptr;
    part.vertex_count = 0;
}

// Frees only the vertex arrays. The part keeps its colours and texture and still counts as a part,
// but there is nothing left of it to draw.
char EngXfileGL::FreePartMaterialLists(int part) {
    if (!parts_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No parts.");
        return 0;
    }
    if (part < 0 || part >= part_count_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad part num %d (%d).", part, part_count_);
        return 0;
    }
    FreePartArrays(parts_[part]);
    return 1;
}

char EngXfileGL::FreeAllMaterialLists() {
    if (!parts_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No parts.");
        return 0;
    }
    // One failure does not stop the loop; the remaining parts are still freed and the result
    // reports the failure.
    char ok = 1;
    for (int i = 0; i < part_count_; ++i)
        if (!FreePartMaterialLists(i)) ok = 0;
    return ok;
}

// ---------------------------------------------------------------------------
// Queries

int EngXfileGL::GetNumMaterials() { return part_count_; }

// Answers 0 both for a bad number and for a part without a texture, and then leaves the output
// untouched. The part still owns the texture handed out, so the caller must not delete it or keep
// it past Destroy.
char EngXfileGL::GetPartMaterialTexture(int part, EngTexture** texture) {
    if (!parts_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parts not created.");
        return 0;
    }
    if (part < 0 || part >= part_count_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad part num %d (num = %d)", part, part_count_);
        return 0;
    }
    if (!parts_[part].texture) return 0;
    if (texture) *texture = parts_[part].texture;
    return 1;
}

// The shared guard of the methods that take a part number: valid numbers run from 0 to part_count_
// - 1. The caller's name is passed in so that the log names the method that was misused.
char EngXfileGL::CheckPartNum(char const* caller, int part) {
    if (!parts_) {
        DebugError(caller, "Parts are not created.");
        return 0;
    }
    if (part < 0 || part >= part_count_) {
        DebugError(caller, "XFile only has %d materials (num = %d)", part_count_, part);
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Colours

void EngXfileGL::SetMaterialColour(int part, float r, float g, float b) {
    if (!CheckPartNum("EngXfileGL::SetMaterialColour", part)) return;
    EngXfilePart& p = parts_[part];
    // Only red, green and blue change; the alpha in diffuse[3] stays as it was.
    p.diffuse[0] = r;
    p.diffuse[1] = g;
    p.diffuse[2] = b;
    // The ambient colour follows the diffuse one only while advanced materials are on, since
    // RenderPart does not read it otherwise.
    if (glxf_use_advanced_materials) {
        p.ambient[0] = r;
        p.ambient[1] = g;
        p.ambient[2] = b;
    }
}

void EngXfileGL::SetMaterialTransparency(int part, float a) {
    if (!CheckPartNum("EngXfileGL::SetMaterialTransparency", part)) return;
    // The counterpart of SetMaterialColour: it changes alpha and keeps the colour.
    parts_[part].diffuse[3] = a;
    if (glxf_use_advanced_materials) parts_[part].ambient[3] = a;
}

void EngXfileGL::SetMaterialColourWithAlpha(int part, float r, float g, float b, float a) {
    if (!CheckPartNum("EngXfileGL::SetMaterialColourWithAlpha", part)) return;
    EngXfilePart& p = parts_[part];
    const float c[4] = {r, g, b, a};
    std::memcpy(p.diffuse, c, sizeof(c));
    if (glxf_use_advanced_materials) std::memcpy(p.ambient, c, sizeof(c));
}

void EngXfileGL::SetMaterialSpecularColour(int part, float r, float g, float b, float shininess) {
    // This only logs. The values are stored all the same, though RenderPart reads them only while
    // the switch is on.
    if (!glxf_use_advanced_materials) DebugErrorAlt(__PRETTY_FUNCTION__, "Advanced Materials not on");
    if (!CheckPartNum("EngXfileGL::SetMaterialSpecularColour", part)) return;
    EngXfilePart& p = parts_[part];
    const float c[4] = {r, g, b, 1.0f};
    std::memcpy(p.specular, c, sizeof(c));
    p.shininess = shininess;
}

// Sets the whole material in one call. Unlike the smaller setters it writes the ambient colour
// whether or not advanced materials are on, and it gives specular and emission an alpha of 1.
void EngXfileGL::SetMaterialColours(int part, float r, float g, float b, float a, float sr, float sg, float sb,
                                    float shininess, float er, float eg, float eb, char blend_mode, int blend_type) {
    if (!CheckPartNum("EngXfileGL::SetMaterialColours", part)) return;
    if (!glxf_use_advanced_materials) DebugErrorAlt(__PRETTY_FUNCTION__, "Advanced Materials not turned on");
    EngXfilePart& p = parts_[part];
    const float c[4] = {r, g, b, a};
    const float s[4] = {sr, sg, sb, 1.0f};
    const float e[4] = {er, eg, eb, 1.0f};
    std::memcpy(p.ambient, c, sizeof(c));
    std::memcpy(p.diffuse, c, sizeof(c));
    std::memcpy(p.specular, s, sizeof(s));
    std::memcpy(p.emission, e, sizeof(e));
    p.shininess = shininess;
    // Mode 2 blends at any alpha, and mode 1 only when alpha is neither 0 nor 1: with mode 1, an
    // alpha of 0.5 gives 1, while 0 or 1 gives 0. Other modes give 0. RenderPart looks at the
    // result only in the advanced-material path.
    p.blend = (blend_mode == 2 || (blend_mode == 1 && a != 0.0f && a != 1.0f)) ? 1 : 0;
    p.blend_type = blend_type;
}

// The whole-model setters repeat the part setter for each part, so an empty model is passed over
// without a log entry.
void EngXfileGL::SetColour(float r, float g, float b) {
    for (int i = 0; i < part_count_; ++i) SetMaterialColour(i, r, g, b);
}

void EngXfileGL::SetTransparency(float a) {
    for (int i = 0; i < part_count_; ++i) SetMaterialTransparency(i, a);
}

void EngXfileGL::SetColourWithAlpha(float r, float g, float b, float a) {
    for (int i = 0; i < part_count_; ++i) SetMaterialColourWithAlpha(i, r, g, b, a);
}

void EngXfileGL::SetSpecularColour(float r, float g, float b, float shininess) {
    for (int i = 0; i < part_count_; ++i) SetMaterialSpecularColour(i, r, g, b, shininess);
}

void EngXfileGL::SetColours(float r, float g, float b, float a, float sr, float sg, float sb, float shininess,
                            float er, float eg, float eb, char blend_mode, int blend_type) {
    for (int i = 0; i < part_count_; ++i)
        SetMaterialColours(i, r, g, b, a, sr, sg, sb, shininess, er, eg, eb, blend_mode, blend_type);
}

// ---------------------------------------------------------------------------
// Textures

char EngXfileGL::SetMaterialTextureFromFile(int part, char* file, char alpha, char, char only_if_loaded) {
    if (alpha) DebugErrorAlt(__PRETTY_FUNCTION__, "Alpha not supported yet");
    // With only_if_loaded, a number past the last part counts as success, so a caller can go
    // through more parts than this model has. A negative number still fails in the check below.
    if (only_if_loaded && part >= part_count_) return 1;
    if (!CheckPartNum("EngXfileGL::SetMaterialTextureFromFile", part)) return 0;
    EngXfilePart& p = parts_[part];
    // The second half of only_if_loaded: a part that has no working texture is left without one,
    // and that too is success.
    if (only_if_loaded && (!p.texture || !p.texture->IsOk())) return 1;
    // The old image is released but the EngTexture object is kept and loaded again, so after a
    // successful change a pointer from GetPartMaterialTexture still refers to the part's texture.
    if (p.texture) p.texture->Destroy();
    // A null or empty name means removing the texture.
    if (!file || !file[0]) {
        DeleteTexture(p.texture);
        return 1;
    }
    if (!p.texture) {
        // The nothrow form returns null when memory runs out, which is what the check below relies
        // on.
        p.texture = new (std::nothrow) EngTexture();
        if (!p.texture) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "No memory.");
            return 0;
        }
    }
    if (!p.texture->LoadFromFileUsingExt(file, 0, 0, 0)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load texture <%s> for mat_num %d of model", file, part);
        // After a failed load the part has no texture at all; the earlier one was already released
        // above.
        DeleteTexture(p.texture);
        return 0;
    }
    return 1;
}

// Returns 1 whatever happens to the single parts; a failure shows only in the log.
char EngXfileGL::SetAllMaterialsTexturesFromFile(char* file, char alpha, char unused, char only_if_loaded) {
    for (int i = 0; i < part_count_; ++i) SetMaterialTextureFromFile(i, file, alpha, unused, only_if_loaded);
    return 1;
}

void EngXfileGL::SetTexture(int part) {
    if (!CheckPartNum("EngXfileGL::SetTexture", part)) return;
    if (parts_[part].texture)
        parts_[part].texture->BindTexture_GL();
    else
        DebugErrorAlt(__PRETTY_FUNCTION__, "No texture.");
}

void EngXfileGL::ClearTexture() {
    // Quads still waiting are sent before the binding changes, so that they are drawn with the
    // state they were queued under. The other drawing methods flush first for the same reason.
    EngQuadBatchFlush();
    glBindTexture(GL_TEXTURE_2D, 0);
}

// ---------------------------------------------------------------------------
// Drawing

void EngXfileGL::PrepareToRender() {
    EngQuadBatchFlush();
    glEnableClientState(GL_VERTEX_ARRAY);
    if (use_normal_array_) glEnableClientState(GL_NORMAL_ARRAY);
    // RestoreAfterRendering tests the same two flags, so they must not change between the two
    // calls, or an array would stay enabled.
    if (use_texture_coordinate_array_) glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

void EngXfileGL::RestoreAfterRendering() {
    EngQuadBatchFlush();
    glDisableClientState(GL_VERTEX_ARRAY);
    if (use_normal_array_) glDisableClientState(GL_NORMAL_ARRAY);
    if (use_texture_coordinate_array_) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void EngXfileGL::RestoreDefaultColour() {
    EngQuadBatchFlush();
    if (glxf_use_advanced_materials)
        EngMaterialsSetDefaultAdvancedMaterial();
    else
        glColor4f(1, 1, 1, 1);
}

// Ends a run of RenderPart calls. It takes the two flags the last of them gave back and undoes
// only what is still in force.
void EngXfileGL::CleanupTexAndColour(char texture_bound, char colour_set) {
    EngQuadBatchFlush();
    if (texture_bound) glBindTexture(GL_TEXTURE_2D, 0);
    if (colour_set) RestoreDefaultColour();
}

// Draws one part between PrepareToRender and RestoreAfterRendering. The two input flags say what
// the previous part left bound or coloured, and the two outputs say what this one leaves, so a run
// of parts avoids needless resets. The inputs are copies, so the caller may pass the addresses of
// the same variables as outputs; either output may be null.
char EngXfileGL::RenderPart(int part, char texture_bound, char colour_set, char unbind_texture_after,
                            char reset_colour_after, char* texture_bound_out, char* colour_set_out) {
    // Without a device the outputs are not written, so the caller's flags keep their values.
    if (!eng_main_device) return 0;
    EngQuadBatchFlush();
    if (!CheckPartNum("EngXfileGL::RenderPart", part)) {
        // Even for a bad number the requested cleanup is done and the flags are reported, so the
        // caller's record of the GL state stays right.
        if (texture_bound && unbind_texture_after) {
            glBindTexture(GL_TEXTURE_2D, 0);
            texture_bound = 0;
        }
        if (colour_set && reset_colour_after) {
            RestoreDefaultColour();
            colour_set = 0;
        }
        if (texture_bound_out) *texture_bound_out = texture_bound;
        if (colour_set_out) *colour_set_out = colour_set;
        return 0;
    }
    EngXfilePart& p = parts_[part];
    char blending = 0;
    if (!glxf_use_colours_with_textures && p.texture) {
        // A colour left by an earlier part would tint this texture, so it is reset before the
        // textured part is drawn.
        if (colour_set) {
            RestoreDefaultColour();
            colour_set = 0;
        }
        p.texture->BindTexture_GL();
        texture_bound = 1;
    } else {
        if (glxf_use_advanced_materials) {
            if (p.blend) {
                // The blending state is saved before this part changes it and restored after the
                // draw call, so the next part starts from the caller's state.
                eng_main_device->SaveOrRestoreBlendingState(1);
                eng_main_device->EnableBlendingType(static_cast<char>(p.blend_type));
                blending = 1;
            }
            EngMaterialsSetAdvancedMaterialArray(p.ambient, p.diffuse, p.specular, p.shininess, p.emission);
        } else {
            glColor4f(p.diffuse[0], p.diffuse[1], p.diffuse[2], p.diffuse[3]);
        }
        colour_set = 1;
        if (p.texture) {
            p.texture->BindTexture_GL();
            texture_bound = 1;
        } else if (texture_bound) {
            // This part is plain, so the previous part's texture has to be unbound or it would be
            // applied here too.
            glBindTexture(GL_TEXTURE_2D, 0);
            texture_bound = 0;
        }
    }
    // These calls only hand over addresses in the part's own memory, closely packed. OpenGL reads
    // the arrays during the draw call, so they must still be allocated then.
    if (p.positions) glVertexPointer(3, GL_FLOAT, 0, p.positions);
    if (use_normal_array_ && p.normals) glNormalPointer(GL_FLOAT, 0, p.normals);
    if (use_texture_coordinate_array_ && p.texture_coords) glTexCoordPointer(2, GL_FLOAT, 0, p.texture_coords);
    if (p.positions && p.vertex_count > 0) {
        // The count is in vertices, not triangles: a part of 12 triangles has a vertex_count of
        // 36.
        glDrawArrays(GL_TRIANGLES, 0, p.vertex_count);
    }
    if (blending) eng_main_device->SaveOrRestoreBlendingState(0);
    // Cleanup is done only if it was asked for and something is set; otherwise the state is passed
    // on through the outputs.
    if (reset_colour_after && colour_set) {
        RestoreDefaultColour();
        colour_set = 0;
    }
    if (unbind_texture_after && texture_bound) {
        glBindTexture(GL_TEXTURE_2D, 0);
        texture_bound = 0;
    }
    if (colour_set_out) *colour_set_out = colour_set;
    if (texture_bound_out) *texture_bound_out = texture_bound;
    return 1;
}

void EngXfileGL::Render() {
    if (!parts_ || part_count_ < 1) return;
    char texture_bound = 0, colour_set = 0;
    PrepareToRender();
    for (int i = 0; i < part_count_; ++i)
        RenderPart(i, texture_bound, colour_set, 0, 0, &texture_bound, &colour_set);
    CleanupTexAndColour(texture_bound, colour_set);
    RestoreAfterRendering();
}

void EngXfileGL::RenderNoColourNoTexture() {
    if (!parts_ || part_count_ < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No parts.");
        return;
    }
    for (int i = 0; i < part_count_; ++i) DebugErrorAlt(__PRETTY_FUNCTION__, "Not implemented.");
}

void EngXfileGL::RenderPartNoColour(int) { DebugErrorAlt(__PRETTY_FUNCTION__, "Not implemented."); }

void EngXfileGL::RenderPartNoColourNoTexture(int) { DebugErrorAlt(__PRETTY_FUNCTION__, "Not implemented."); }

// ---------------------------------------------------------------------------
// Switches and the absent advanced-material layer

void EngXfileUseAdvancedMaterials_GL(char on) {
    // The layer below must be on first. EngMaterialsAreAdvancedMaterialsOn answers 0 here, so the
    // call is logged and the switch keeps its value, even when the caller passes 0.
    if (!EngMaterialsAreAdvancedMaterialsOn()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Call EngMaterialsUseAdvancedMaterials(1) first");
        return;
    }
    glxf_use_advanced_materials = on;
}

// When on, RenderPart sets a textured part's colour as well as binding its texture; when off, the
// texture is drawn with the default colour.
void EngXfileUseColourWhenRenderingPartsThatHaveTextures_GL(char on) { glxf_use_colours_with_textures = on; }

void EngXfileUseAdvancedMaterials(char on) {
    if (XfileIsGL()) EngXfileUseAdvancedMaterials_GL(on);
}

void EngXfileUseColourWhenRenderingPartsThatHaveTextures(char on) {
    if (XfileIsGL()) EngXfileUseColourWhenRenderingPartsThatHaveTextures_GL(on);
}

void EngXfileDatFilesHaveType(char type) {
    // Only 1 to 4 are accepted. A bad value is logged and the earlier setting is kept, which is 0
    // before the first valid call.
    if (type < 1 || type > 4) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid type");
        return;
    }
    xf_dat_ext_type = type;
}

void EngMaterialsUseAdvancedMaterials(char on) {
    if (on) DebugErrorAlt(__PRETTY_FUNCTION__, "Not present");
}
// The constant 0 keeps EngXfileUseAdvancedMaterials_GL from turning its switch on. The empty
// functions that follow let callers such as RenderPart link and run with no effect.
char EngMaterialsAreAdvancedMaterialsOn() { return 0; }
void EngMaterialsApplyAdvancedMaterialsSetting() {}
void EngMaterialsSetAdvancedMaterialFull(float, float, float, float, float, float, float, float, float, float, float,
                                         float, float, float, float, float, float) {}
void EngMaterialsSetAdvancedMaterial(float, float, float, float, float, float, float, float, float, float, float,
                                     float, float) {}
void EngMaterialsSetAdvancedMaterialArray(float*, float*, float*, float, float*) {}
void EngMaterialsSetAdvancedMaterialWithFade(float, float, float, float, float, float, float, float, float, float,
                                             float, float, float, float) {}
void EngMaterialsSetAdvancedMaterialWithFadeArray(float*, float*, float*, float, float*, float) {}
void EngMaterialsSetDefaultAdvancedMaterial() {}
void EngMaterialsSetAdvancedMaterialColourAndSpecular(float, float, float, float, float, float, float) {}
void EngMaterialsSetDefaultAdvancedMaterialColourAndSpecular() {}
void EngMaterialsSetDefaultMaterialColour() {}

// ---------------------------------------------------------------------------
// EngXfile: the front

EngXfile::EngXfile() {
    // The base constructor has already emptied the model. What this adds is the owner, the pointer
    // the parser can get through GetOwner.
    if (XfileIsGL()) {
        owner_ = this;
        EngXfileGL::Init();
    }
}

EngXfile::~EngXfile() {
    // The base destructor runs Destroy again afterwards without asking the device type. It finds
    // nothing after this call, and frees the parts itself if this one was skipped.
    if (XfileIsGL()) EngXfileGL::Destroy();
}

void EngXfile::Init() {
    if (XfileIsGL()) EngXfileGL::Init();
}

char EngXfile::LoadFromFile(char* path, char* file, float sx, float sy, float sz, XfileConvert* convert,
                            char withAlpha, char alphaType, EngXfileMaterialOverwriteCB callback, void* user1,
                            void* user2) {
    if (!XfileIsGL()) return 0;
    // Set again here because the constructor leaves the owner null if the device type was not yet
    // OpenGL when the model was made.
    owner_ = this;
    return EngXfileGL::LoadFromFile(path, file, sx, sy, sz, convert, withAlpha, alphaType, callback, user1, user2);
}

void EngXfile::SetColour(float r, float g, float b) {
    // The front's methods hide base methods of the same name, so the EngXfileGL:: prefix is
    // needed: without it the method would call itself without end.
    if (XfileIsGL()) EngXfileGL::SetColour(r, g, b);
}
void EngXfile::SetMaterialColour(int part, float r, float g, float b) {
    if (XfileIsGL()) EngXfileGL::SetMaterialColour(part, r, g, b);
}
void EngXfile::SetTransparency(float a) {
    if (XfileIsGL()) EngXfileGL::SetTransparency(a);
}
void EngXfile::SetMaterialTransparency(int part, float a) {
    if (XfileIsGL()) EngXfileGL::SetMaterialTransparency(part, a);
}
void EngXfile::SetSpecularColour(float r, float g, float b, float s) {
    if (XfileIsGL()) EngXfileGL::SetSpecularColour(r, g, b, s);
}
void EngXfile::SetMaterialSpecularColour(int part, float r, float g, float b, float s) {
    if (XfileIsGL()) EngXfileGL::SetMaterialSpecularColour(part, r, g, b, s);
}
void EngXfile::SetColours(float r, float g, float b, float a, float sr, float sg, float sb, float shininess, float er,
                          float eg, float eb, char blend_mode, int blend_type) {
    if (XfileIsGL()) EngXfileGL::SetColours(r, g, b, a, sr, sg, sb, shininess, er, eg, eb, blend_mode, blend_type);
}
void EngXfile::SetMaterialColours(int part, float r, float g, float b, float a, float sr, float sg, float sb,
                                  float shininess, float er, float eg, float eb, char blend_mode, int blend_type) {
    if (XfileIsGL())
        EngXfileGL::SetMaterialColours(part, r, g, b, a, sr, sg, sb, shininess, er, eg, eb, blend_mode, blend_type);
}
void EngXfile::SetColourWithAlpha(float r, float g, float b, float a) {
    if (XfileIsGL()) EngXfileGL::SetColourWithAlpha(r, g, b, a);
}
char EngXfile::SetAllMaterialsTexturesFromFile(char* file, char alpha, char unused, char only_if_loaded) {
    // On another device type the answer is 0, the same as a failure, although the base method
    // itself returns 1.
    return XfileIsGL() ? EngXfileGL::SetAllMaterialsTexturesFromFile(file, alpha, unused, only_if_loaded) : 0;
}
char EngXfile::SetMaterialTextureFromFile(int part, char* file, char alpha, char unused, char only_if_loaded) {
    return XfileIsGL() ? EngXfileGL::SetMaterialTextureFromFile(part, file, alpha, unused, only_if_loaded) : 0;
}
int EngXfile::GetNumMaterials() { return XfileIsGL() ? EngXfileGL::GetNumMaterials() : 0; }
char EngXfile::GetPartMaterialTexture(int part, EngTexture** texture) {
    return XfileIsGL() ? EngXfileGL::GetPartMaterialTexture(part, texture) : 0;
}
void EngXfile::PrepareToRender() {
    if (XfileIsGL()) EngXfileGL::PrepareToRender();
}
void EngXfile::RestoreAfterRendering() {
    if (XfileIsGL()) EngXfileGL::RestoreAfterRendering();
}
void EngXfile::Render() {
    if (XfileIsGL()) EngXfileGL::Render();
}
char EngXfile::RenderPart(int part, char texture_bound, char colour_set, char unbind_after, char reset_after,
                          char* texture_bound_out, char* colour_set_out) {
    return XfileIsGL() ? EngXfileGL::RenderPart(part, texture_bound, colour_set, unbind_after, reset_after,
                                           texture_bound_out, colour_set_out)
                  : 0;
}
void EngXfile::CleanupTexAndColour(char texture_bound, char colour_set) {
    if (XfileIsGL()) EngXfileGL::CleanupTexAndColour(texture_bound, colour_set);
}
void EngXfile::ClearTexture() {
    if (XfileIsGL()) EngXfileGL::ClearTexture();
}
char EngXfile::IsOk() { return XfileIsGL() ? EngXfileGL::IsOk() : 0; }
void EngXfile::Destroy() {
    if (XfileIsGL()) EngXfileGL::Destroy();
}
void EngXfile::ParseShowLines_GL() {
    // Has to be called before LoadFromFile, which copies the switch into its parser. Neither Init
    // nor Destroy clears it, so it holds for later loads of this model too.
    if (XfileIsGL()) parse_show_lines_ = 1;
}
void EngXfile::ParseOutputFile_GL() {
    if (XfileIsGL()) parse_output_file_ = 1;
}
