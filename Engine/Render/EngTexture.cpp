// The texture front: checks that the OpenGL back end is current and forwards.
#include "Engine/Render/EngTexture.h"

#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngTextureGL.h"

#include <cstdlib>
#include <new>

// Leaves the calling method with the given result unless the main device is OpenGL and the back
// end exists, so the lines after it may use m_gl without a test of their own. Void methods pass
// nothing, ENG_TEX_GL_OR(), which becomes a plain return. The device type is a global read on each
// call, so a texture stops forwarding as soon as that value changes, even though m_gl is still
// set.
#define ENG_TEX_GL_OR(result)                                            \
    do {                                                                 \
        if (eng_main_device_type != ENG_DEVICE_TYPE_GL || !m_gl) return result; \
    } while (0)

// m_gl has to be null before Create runs, because Create reads it to decide whether to allocate.
// The result is dropped: if no back end could be made, the object still exists and its guarded
// methods return their fallback values.
EngTexture::EngTexture() : m_gl(nullptr) { Create(); }

// Deletes without looking at the device type, so a back end made under OpenGL is freed even if the
// type has changed since. Deleting null does nothing, which covers a texture that never got one.
EngTexture::~EngTexture() {
    delete m_gl;
    m_gl = nullptr;
}

// Makes the back end on first need and does nothing when there is one already, so it can be called
// repeatedly. The result is 0 only when the allocation gives null. It is also 1 when the device is
// not OpenGL and nothing was made, so 1 does not prove that m_gl is set; the loaders therefore
// still run the guard after it.
char EngTexture::Create() {
    if (eng_main_device_type == ENG_DEVICE_TYPE_GL && !m_gl) {
        m_gl = new (std::nothrow) EngTextureGL(this);
        if (!m_gl) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "No memory (GL)");
            return 0;
        }
    }
    return 1;
}

// The back end's own Destroy is called but the back end object stays allocated until the
// destructor, so a later load on this texture uses the same m_gl.
char EngTexture::Destroy() {
    ENG_TEX_GL_OR(0);
    return m_gl->Destroy();
}
char EngTexture::DestroyAllExceptTextureInMemory_GL() {
    ENG_TEX_GL_OR(0);
    return m_gl->DestroyAllExceptTextureInMemory();
}
// A result of 0 covers two cases: there is no usable back end, or there is one and it reports that
// it is not ready.
char EngTexture::IsOk() {
    ENG_TEX_GL_OR(0);
    return m_gl->IsOk();
}
// Without a back end this and the other size getters give 0, so a caller that divides by a size
// has to test it first.
int EngTexture::GetWidth() {
    ENG_TEX_GL_OR(0);
    return m_gl->GetWidth();
}
int EngTexture::GetHeight() {
    ENG_TEX_GL_OR(0);
    return m_gl->GetHeight();
}
int EngTexture::GetOrigWidth() {
    ENG_TEX_GL_OR(0);
    return m_gl->GetOrigWidth();
}
int EngTexture::GetOrigHeight() {
    ENG_TEX_GL_OR(0);
    return m_gl->GetOrigHeight();
}
int EngTexture::GetNumChannels() {
    ENG_TEX_GL_OR(0);
    return m_gl->GetNumChannels();
}
TexCoords* EngTexture::GetTCs() {
    ENG_TEX_GL_OR(nullptr);
    return m_gl->GetTCs();
}
// When 0 comes from the guard, the four outputs have not been written; read them only after a
// non-zero result.
char EngTexture::GetTCs(float* l, float* t, float* r, float* b) {
    ENG_TEX_GL_OR(0);
    return m_gl->GetTCs(l, t, r, b);
}
char EngTexture::Set3dDrawDir(char dir) {
    ENG_TEX_GL_OR(0);
    return m_gl->Set3dDrawDir(dir);
}
char EngTexture::Get3dDrawDir() {
    ENG_TEX_GL_OR(0);
    return m_gl->Get3dDrawDir();
}
char EngTexture::IsTextureLoadedToMemory() {
    ENG_TEX_GL_OR(0);
    return m_gl->IsTextureLoadedToMemory();
}
char EngTexture::IsTextureLoadedToMemoryAndReadyToBeLoaded() {
    ENG_TEX_GL_OR(0);
    return m_gl->IsTextureLoadedToMemoryAndReadyToBeLoaded();
}
// As with the texture coordinates, the guard returns before any of the five outputs is touched.
char EngTexture::GetTexInMemoryInfo(int* w, int* h, int* orig_w, int* orig_h, int* channels) {
    ENG_TEX_GL_OR(0);
    return m_gl->GetTexInMemoryInfo(w, h, orig_w, orig_h, channels);
}
char EngTexture::FreeTextureInMemory() {
    ENG_TEX_GL_OR(0);
    return m_gl->FreeTextureInMemory();
}
char EngTexture::BindTexture_GL() {
    ENG_TEX_GL_OR(0);
    return m_gl->BindTexture();
}
char EngTexture::UnbindTexture_GL() {
    ENG_TEX_GL_OR(0);
    return m_gl->UnbindTexture();
}

// ---- loading ----

char EngTexture::LoadFromFile(const char* file, char with_alpha, char alpha_type) {
    // A texture constructed before the device became OpenGL has no back end yet and gets it here.
    // The result of Create can be ignored because the guard on the next line tests m_gl itself.
    Create();
    ENG_TEX_GL_OR(0);
    return m_gl->LoadFromFile(file, with_alpha, alpha_type);
}
// Goes to the same back end method as LoadFromFile, with the side to fit as an extra fourth
// argument.
char EngTexture::LoadFromFileFitting(const char* file, char with_alpha, char alpha_type, int fit_side) {
    Create();
    ENG_TEX_GL_OR(0);
    return m_gl->LoadFromFile(file, with_alpha, alpha_type, fit_side);
}
// The format in the name is not passed on. This and the TGA, JPEG and PNG variants all end in the
// same LoadFromFile call, so they behave alike whatever kind of file they are given.
char EngTexture::LoadFromBmpFile(const char* file, char with_alpha, char alpha_type) {
    return LoadFromFile(file, with_alpha, alpha_type);
}
char EngTexture::LoadFromTgaFile(const char* file, char with_alpha, char alpha_type) {
    return LoadFromFile(file, with_alpha, alpha_type);
}
char EngTexture::LoadFromJpegFile(const char* file, char with_alpha, char alpha_type) {
    return LoadFromFile(file, with_alpha, alpha_type);
}
char EngTexture::LoadFromPngFile(const char* file, char with_alpha, char alpha_type) {
    return LoadFromFile(file, with_alpha, alpha_type);
}
// The last argument is accepted for the callers' sake and ignored.
char EngTexture::LoadFromFileUsingExt(const char* file, char with_alpha, char alpha_type, int) {
    return LoadFromFile(file, with_alpha, alpha_type);
}
char EngTexture::LoadFromFileToMemory(const char* file, char with_alpha, char alpha_type,
                                      char scale) {
    Create();
    ENG_TEX_GL_OR(0);
    return m_gl->LoadFromFileToMemory(file, with_alpha, alpha_type, scale);
}
// Always asks for a scale of 1 and ignores its last argument; call LoadFromFileToMemory directly
// for another scale.
char EngTexture::LoadFromFileToMemoryUsingExt(const char* file, char with_alpha, char alpha_type,
                                              int) {
    return LoadFromFileToMemory(file, with_alpha, alpha_type, 1);
}
char EngTexture::LoadFromFileAndShrinkToHalfSize_GL(const char* file, char with_alpha,
                                                    char alpha_type) {
    Create();
    ENG_TEX_GL_OR(0);
    return m_gl->LoadFromFileAndShrinkToHalfSize(file, with_alpha, alpha_type);
}
char EngTexture::ShrinkDataInMemoryToHalfSize_GL() {
    Create();
    ENG_TEX_GL_OR(0);
    return m_gl->ShrinkDataInMemoryToHalfSize();
}
char EngTexture::UpscaleImageDataInMemoryToNearestPowerOfTwoFast_GL(TexCoords* tc) {
    Create();
    ENG_TEX_GL_OR(0);
    return m_gl->UpscaleImageDataInMemoryToNearestPowerOfTwoFast(tc);
}

char EngTexture::LoadEmptyTextureToMemory(int* w, int* h, char alpha) {
    Create();
    ENG_TEX_GL_OR(0);
    return m_gl->LoadEmptyTextureToMemory(w, h, alpha);
}
// A null source is not dereferenced but handed on as a null back end, so the result in that case
// is decided by CopyMemoryImageFrom.
char EngTexture::LoadFromOtherMemoryImage(EngTexture* from) {
    Create();
    ENG_TEX_GL_OR(0);
    return m_gl->CopyMemoryImageFrom(from ? from->GetTextureGL() : nullptr);
}
// Unlike the loaders above, this does not call Create: a texture without a back end gets 0 here
// rather than a new, empty one.
char EngTexture::LoadFromTextureInMemory(TexCoords* tc) {
    ENG_TEX_GL_OR(0);
    return m_gl->LoadFromTextureInMemory(tc);
}
// Passes the addresses of its own copies, so a size changed through those pointers never reaches
// the caller. Use the pointer overload where the final size matters.
char EngTexture::CreateEmptyTexture(int w, int h, char alpha) { return CreateEmptyTexture(&w, &h, alpha); }
char EngTexture::CreateEmptyTexture(int* w, int* h, char alpha) {
    Create();
    ENG_TEX_GL_OR(0);
    return m_gl->CreateEmptyTexture(w, h, alpha);
}
// Takes the pixel buffer over from the caller, which must not free it after a 0 from the test
// below. The guard macro cannot be used here, since it would return without releasing the buffer.
// As std::free releases it, the buffer must come from malloc or its relatives, not from new[].
char EngTexture::CreateFromPixels(unsigned char* data, int w, int h, int channels) {
    Create();
    if (eng_main_device_type != ENG_DEVICE_TYPE_GL || !m_gl) {
        std::free(data);
        return 0;
    }
    return m_gl->CreateFromPixels(data, w, h, channels);
}

// ---- positioning and appearance ----

void EngTexture::PositionRatioed(int x, int y, int w, int h) {
    // The casts pick the float overload. With plain ints the call would choose this same overload
    // again and recurse without end.
    PositionRatioed((float)x, (float)y, (float)w, (float)h);
}
void EngTexture::PositionRatioed(float x, float y, float w, float h) {
    ENG_TEX_GL_OR();
    m_gl->PositionRatioed(x, y, w, h);
}
// A null dimension leaves the position as it was.
void EngTexture::PositionRatioed(Dimension const* d) {
    ENG_TEX_GL_OR();
    if (d) m_gl->PositionRatioed(d->x, d->y, d->w, d->h);
}
void EngTexture::PositionPure(float x, float y, float w, float h) {
    ENG_TEX_GL_OR();
    m_gl->PositionPure(x, y, w, h);
}
// Stricter than the overload taking four floats: it also needs the back end to report ready,
// otherwise the earlier position stays.
void EngTexture::PositionPure(Dimension const* d) {
    ENG_TEX_GL_OR();
    if (d && m_gl->IsOk()) m_gl->PositionPure(d->x, d->y, d->w, d->h);
}
void EngTexture::Position3dVec3(char axis, Vector3d* a, Vector3d* b) {
    ENG_TEX_GL_OR();
    m_gl->Position3dVec3(axis, a, b);
}
void EngTexture::SetTextureCoordinates(float l, float t, float r, float b) {
    ENG_TEX_GL_OR();
    m_gl->SetTextureCoordinates(l, t, r, b);
}
// The pointer is handed on untested, null included, unlike the colour and dimension overloads,
// which filter null here.
void EngTexture::SetTextureCoordinates(TexCoords* tc) {
    ENG_TEX_GL_OR();
    m_gl->SetTextureCoordinates(tc);
}
void EngTexture::RestoreTexCoordinates() {
    ENG_TEX_GL_OR();
    m_gl->RestoreTexCoordinates();
}
void EngTexture::SetColour(float r, float g, float b, float a) {
    ENG_TEX_GL_OR();
    m_gl->SetColour(r, g, b, a);
}
// Null keeps the current colour, whereas SetCornerColour takes null to mean opaque white.
void EngTexture::SetColour(ColourRGBA const* c) {
    ENG_TEX_GL_OR();
    if (c) m_gl->SetColour(c->r, c->g, c->b, c->a);
}
void EngTexture::RestoreColour() {
    ENG_TEX_GL_OR();
    m_gl->RestoreColour();
}
// Does exactly what RestoreColour does; there is no separate step for alpha.
void EngTexture::RestoreColourAndAlpha() { RestoreColour(); }
void EngTexture::SetAlphaLevel(float a) {
    ENG_TEX_GL_OR();
    m_gl->SetAlphaLevel(a);
}
void EngTexture::SetCornerColour(int corner, float r, float g, float b, float a) {
    ENG_TEX_GL_OR();
    m_gl->SetCornerColour(corner, r, g, b, a);
}
// Null resets the corner to opaque white (1, 1, 1, 1) rather than leaving it alone.
void EngTexture::SetCornerColour(int corner, ColourRGBA const* c) {
    if (c)
        SetCornerColour(corner, c->r, c->g, c->b, c->a);
    else
        SetCornerColour(corner, 1.0f, 1.0f, 1.0f, 1.0f);
}
void EngTexture::SetNormal(float x, float y, float z) {
    ENG_TEX_GL_OR();
    m_gl->SetNormal(x, y, z);
}

// ---- drawing ----

void EngTexture::Draw() {
    ENG_TEX_GL_OR();
    m_gl->Draw();
}
void EngTexture::DrawPure() {
    ENG_TEX_GL_OR();
    m_gl->DrawPure();
}
void EngTexture::PositionRatioedAndDraw(int x, int y, int w, int h) {
    PositionRatioed(x, y, w, h);
    Draw();
}
void EngTexture::PositionRatioedAndDraw(float x, float y, float w, float h) {
    PositionRatioed(x, y, w, h);
    Draw();
}
// With a null dimension the positioning is skipped but Draw still runs, so the texture is drawn at
// whatever position was set last.
void EngTexture::PositionRatioedAndDraw(Dimension const* d) {
    PositionRatioed(d);
    Draw();
}
// The Pure position is paired with the Pure draw; keep the two together when changing either.
void EngTexture::PositionPureAndDraw(float x, float y, float w, float h) {
    PositionPure(x, y, w, h);
    DrawPure();
}
void EngTexture::PositionPureAndDraw(Dimension const* d) {
    PositionPure(d);
    DrawPure();
}
// Readiness is tested before the colour is set, so a texture that is not ready keeps its colour.
// Nothing here puts the old colour back after the draw.
void EngTexture::DrawWithColour(float r, float g, float b, float a) {
    ENG_TEX_GL_OR();
    if (!m_gl->IsOk()) return;
    m_gl->SetColour(r, g, b, a);
    m_gl->Draw();
}
// Null draws nothing at all, unlike DrawPartWithColour, where a null colour still draws with the
// colour already set.
void EngTexture::DrawWithColour(ColourRGBA const* c) {
    if (c) DrawWithColour(c->r, c->g, c->b, c->a);
}
void EngTexture::DrawWithColourPure(float r, float g, float b, float a) {
    ENG_TEX_GL_OR();
    if (!m_gl->IsOk()) return;
    m_gl->SetColour(r, g, b, a);
    m_gl->DrawPure();
}
// The coordinates are replaced before the draw and not put back here; RestoreTexCoordinates is the
// separate call for that.
void EngTexture::DrawPart(float l, float t, float r, float b) {
    ENG_TEX_GL_OR();
    if (!m_gl->IsOk()) return;
    m_gl->SetTextureCoordinates(l, t, r, b);
    m_gl->Draw();
}
// Hands the fields over as left, top, right, bottom. Null draws nothing, while DrawPartPure passes
// its pointer to the back end untested.
void EngTexture::DrawPart(TexCoords* tc) {
    if (tc) DrawPart(tc->lu, tc->tv, tc->ru, tc->bv);
}
void EngTexture::DrawPartPure(float l, float t, float r, float b) {
    ENG_TEX_GL_OR();
    if (!m_gl->IsOk()) return;
    m_gl->SetTextureCoordinates(l, t, r, b);
    m_gl->DrawPure();
}
void EngTexture::DrawPartPure(TexCoords* tc) {
    ENG_TEX_GL_OR();
    if (!m_gl->IsOk()) return;
    m_gl->SetTextureCoordinates(tc);
    m_gl->DrawPure();
}
void EngTexture::DrawPartWithColour(float l, float t, float r, float b, float cr, float cg,
                                    float cb, float ca) {
    ENG_TEX_GL_OR();
    if (!m_gl->IsOk()) return;
    m_gl->SetTextureCoordinates(l, t, r, b);
    m_gl->SetColour(cr, cg, cb, ca);
    m_gl->Draw();
}
// A null colour skips only the colour step: the part is still drawn, in the colour set earlier.
void EngTexture::DrawPartWithColour(float l, float t, float r, float b, ColourRGBA const* c) {
    ENG_TEX_GL_OR();
    if (!m_gl->IsOk()) return;
    m_gl->SetTextureCoordinates(l, t, r, b);
    if (c) m_gl->SetColour(c->r, c->g, c->b, c->a);
    m_gl->Draw();
}
void EngTexture::DrawPartWithColour(TexCoords* tc, ColourRGBA const* c) {
    ENG_TEX_GL_OR();
    if (!m_gl->IsOk()) return;
    m_gl->SetTextureCoordinates(tc);
    if (c) m_gl->SetColour(c->r, c->g, c->b, c->a);
    m_gl->Draw();
}
void EngTexture::DrawPartWithColourPure(float l, float t, float r, float b, float cr, float cg,
                                        float cb, float ca) {
    ENG_TEX_GL_OR();
    if (!m_gl->IsOk()) return;
    m_gl->SetTextureCoordinates(l, t, r, b);
    m_gl->SetColour(cr, cg, cb, ca);
    m_gl->DrawPure();
}
void EngTexture::DrawPartWithColourPure(TexCoords* tc, float cr, float cg, float cb, float ca) {
    ENG_TEX_GL_OR();
    if (!m_gl->IsOk()) return;
    m_gl->SetTextureCoordinates(tc);
    m_gl->SetColour(cr, cg, cb, ca);
    m_gl->DrawPure();
}
// The plain and Pure variants of the three part-drawing pairs share one back end method each; the
// last argument, 0 or 1, tells them apart.
void EngTexture::DrawInParts(float cw, float ch, float tcw, float tch, char centre) {
    ENG_TEX_GL_OR();
    m_gl->DrawInParts(cw, ch, tcw, tch, centre, 0);
}
void EngTexture::DrawInPartsPure(float cw, float ch, float tcw, float tch, char centre) {
    ENG_TEX_GL_OR();
    m_gl->DrawInParts(cw, ch, tcw, tch, centre, 1);
}
void EngTexture::DrawInPartsHorz(float cw, float tcw, char middle) {
    ENG_TEX_GL_OR();
    m_gl->DrawInPartsHorz(cw, tcw, middle, 0);
}
void EngTexture::DrawInPartsHorzPure(float cw, float tcw, char middle) {
    ENG_TEX_GL_OR();
    m_gl->DrawInPartsHorz(cw, tcw, middle, 1);
}
void EngTexture::DrawInPartsVert(float ch, float tch, char middle) {
    ENG_TEX_GL_OR();
    m_gl->DrawInPartsVert(ch, tch, middle, 0);
}
void EngTexture::DrawInPartsVertPure(float ch, float tch, char middle) {
    ENG_TEX_GL_OR();
    m_gl->DrawInPartsVert(ch, tch, middle, 1);
}
void EngTexture::DrawSpecifyingCorners(EngTextureCornersInfo* info) {
    ENG_TEX_GL_OR();
    if (info) m_gl->DrawSpecifyingCorners(info);
}

// ---- pixel operations ----

char EngTexture::TransformPixels(int type, int x, int y, int w, int h, float r, float g, float b,
                                 float a) {
    // The type selects the operation, and the wrappers below fix its codes: 0 sets a colour, 1
    // inverts, 2 multiplies and 3 raises to a power. Changing a code in the back end means
    // changing its wrapper too.
    ENG_TEX_GL_OR(0);
    return m_gl->TransformPixels(type, x, y, w, h, r, g, b, a);
}
char EngTexture::SetPartColour(int x, int y, int w, int h, float r, float g, float b, float a) {
    return TransformPixels(0, x, y, w, h, r, g, b, a);
}
char EngTexture::InvertTexturePart(int x, int y, int w, int h, float r, float g, float b, float a) {
    return TransformPixels(1, x, y, w, h, r, g, b, a);
}
char EngTexture::MultiplyTextPartColour(int x, int y, int w, int h, float r, float g, float b,
                                        float a) {
    return TransformPixels(2, x, y, w, h, r, g, b, a);
}
char EngTexture::PowerTextPartColour(int x, int y, int w, int h, float r, float g, float b,
                                     float a) {
    return TransformPixels(3, x, y, w, h, r, g, b, a);
}
// Clearing is setting a colour of four zeros: ClearTexturePart(4, 4, 8, 8) makes the same call as
// SetPartColour(4, 4, 8, 8, 0, 0, 0, 0).
char EngTexture::ClearTexturePart(int x, int y, int w, int h) {
    return TransformPixels(0, x, y, w, h, 0, 0, 0, 0);
}
char EngTexture::CopyPartFromAnotherTexture(EngTexture* from, float fx, float fy, float fw,
                                            float fh, float tx, float ty, float tw, float th,
                                            char blend, EngTextureCopyPartSettings* settings) {
    ENG_TEX_GL_OR(0);
    return m_gl->CopyPartFromAnotherTexture(from, fx, fy, fw, fh, tx, ty, tw, th, blend, settings);
}
char EngTexture::CopyPartFromAnotherTexture(EngTexture* from, int fx, int fy, int fw, int fh,
                                            int tx, int ty, int tw, int th, char blend,
                                            EngTextureCopyPartSettings* settings) {
    // The casts select the float overload; without them this overload would call itself.
    return CopyPartFromAnotherTexture(from, (float)fx, (float)fy, (float)fw, (float)fh, (float)tx,
                                      (float)ty, (float)tw, (float)th, blend, settings);
}
// Takes no settings, so the back end is always given null for them.
char EngTexture::CopyPartFromAnotherMemoryImage(EngTexture* from, int fx, int fy, int fw, int fh, int tx, int ty,
                                                int tw, int th, char blend) {
    ENG_TEX_GL_OR(0);
    return m_gl->CopyPartFromAnotherMemoryImage(from, (float)fx, (float)fy, (float)fw, (float)fh, (float)tx,
                                                (float)ty, (float)tw, (float)th, blend, nullptr);
}
char EngTexture::CopyAlphaChannelFromAnotherTexture(EngTexture* from, int fx, int fy, int fw,
                                                    int fh, int tx, int ty, int tw, int th) {
    ENG_TEX_GL_OR(0);
    return m_gl->CopyAlphaChannelFromAnotherTexture(from, fx, fy, fw, fh, tx, ty, tw, th);
}
// Starts pixel access: call this first, then read or write pixels, then update the texture if they
// were changed, and finish with RestoreAfterGettingPixelData. The info argument is ignored
// throughout; the buffer is held by the back end, so two info objects used on one texture share
// the same pixels.
char EngTexture::PrepareToGetPixelData(EngTextureGetPixelDataInfo*) {
    ENG_TEX_GL_OR(0);
    return m_gl->AllocAndGetTextureImageData() != nullptr;
}
// The buffer stays the back end's: do not free it, and do not keep the pointer past
// RestoreAfterGettingPixelData.
unsigned char* EngTexture::GetPixelDataBuffer(EngTextureGetPixelDataInfo*) {
    ENG_TEX_GL_OR(nullptr);
    return m_gl->GetAllocatedTextureImageData();
}
// The guard returns 0 without writing the four channels.
char EngTexture::GetPixelData(EngTextureGetPixelDataInfo*, int x, int y, unsigned char* r,
                              unsigned char* g, unsigned char* b, unsigned char* a) {
    ENG_TEX_GL_OR(0);
    return m_gl->GetPixelData(x, y, r, g, b, a);
}
char EngTexture::SetPixelData(EngTextureGetPixelDataInfo*, int x, int y, unsigned char r,
                              unsigned char g, unsigned char b, unsigned char a) {
    ENG_TEX_GL_OR(0);
    return m_gl->SetPixelData(x, y, r, g, b, a);
}
// Has to come before RestoreAfterGettingPixelData, because it works from the allocated buffer that
// the other call frees.
char EngTexture::UpdateTextureFromModifiedPixelDataBuffer(EngTextureGetPixelDataInfo*) {
    ENG_TEX_GL_OR(0);
    return m_gl->UpdateTextureFromAllocatedImageData();
}
char EngTexture::RestoreAfterGettingPixelData(EngTextureGetPixelDataInfo*) {
    ENG_TEX_GL_OR(0);
    return m_gl->FreeAllocatedTextureImageData();
}
// No size is passed, so the length of the caller's buffer cannot be checked: it has to match what
// the back end expects for this texture and for the given alpha flag.
char EngTexture::SetTextureFromExternalPixelDataBuffer(unsigned char* pixels, char has_alpha) {
    ENG_TEX_GL_OR(0);
    return m_gl->SetTextureFromExternalPixelDataBuffer(pixels, has_alpha);
}
