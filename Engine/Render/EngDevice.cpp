// The device front: every operation checks the device type and the back
// end, then forwards; otherwise it does nothing and returns 0.
#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngQuadBatch.h"

EngDevice* eng_main_device = nullptr;

namespace {

// The back end, for an operation that reads what was set: the quads waiting
// in the batch do not change it.
bool BackEndQuery() { return eng_main_device_type == 1 && eng_main_device_gl != nullptr; }

// The back end, for an operation that sets OpenGL state or draws: the quads
// waiting in the batch are drawn first, under the state they were given.
bool BackEnd() {
    if (!BackEndQuery()) return false;
    EngQuadBatchFlush();
    return true;
}

template <class T>
T Zero() {
    return T();
}

}  // namespace

EngDevice::EngDevice(EngWindow* owner_window) : created(0), window(owner_window) { eng_main_device_gl = nullptr; }

EngDevice::~EngDevice() { Destroy(); }

char EngDevice::Create(char windowed, int width, int height, int bits, int frequency) {
    eng_main_device = nullptr;
    if (eng_main_device_type != 1) return 0;
    if (!eng_main_device_gl) eng_main_device_gl = new EngDeviceGL(this);
    if (!eng_main_device_gl->Create(windowed, width, height, bits, frequency)) return 0;
    created = 1;
    eng_main_device = this;
    return 1;
}

void EngDevice::Destroy() {
    EngQuadBatchFlush();
    if (eng_main_device_gl && eng_main_device_gl->owner == this) {
        eng_main_device_gl->Destroy();
        delete eng_main_device_gl;
        eng_main_device_gl = nullptr;
    }
    created = 0;
    if (eng_main_device == this) eng_main_device = nullptr;
}

void EngDevice::WindowResized() {
    EngQuadBatchFlush();
    if (eng_main_device_gl) eng_main_device_gl->WindowResized();
}

void EngDevice::MiscInitVars() {
    if (eng_main_device_gl) eng_main_device_gl->MiscInitVars();
}

void EngDevice::MiscResetVariables() {
    EngQuadBatchFlush();
    if (eng_main_device_gl) eng_main_device_gl->MiscResetVariables();
}

char EngDevice::UseCurrentContext_GL() {
    EngQuadBatchFlush();
    return eng_main_device_gl ? eng_main_device_gl->UseCurrentContext() : 0;
}

void EngDevice::ReleaseFrameMemory() {
    EngQuadBatchFlush();
    if (eng_main_device_gl && eng_main_device_gl->owner == this) eng_main_device_gl->ReleaseFrameMemory();
}

void EngDevice::WindowDestroyed_GL() {
    if (window) window->DestroyGraphicsDevice();
}

char EngDevice::SetCurrentColourWhite_GL(char check) {
    EngQuadBatchFlush();
    return eng_main_device_gl ? eng_main_device_gl->SetCurrentColourWhite(check) : 0;
}

char EngDevice::DrawSpecularHighlightsOnTopOfTexture_GL(char mode) {
    EngQuadBatchFlush();
    return eng_main_device_gl ? eng_main_device_gl->DrawSpecularHighlightsOnTopOfTexture(mode) : 0;
}

void EngDevice::SetTransformMatrixForOrientation(EngOrientation o) {
    switch (o) {
        case 0: SetTransformMatrixIdentity(); break;
        case 1: SetTransformMatrixRot(0, 0, ENG_MATH_PI); break;
        case 2: SetTransformMatrixRot(0, 0, ENG_MATH_THREE_HALF_PI); break;
        case 3: SetTransformMatrixRot(0, 0, ENG_MATH_HALF_PI); break;
        default: break;
    }
}

void EngDevice::SetTransformMatrixForOrientation() { SetTransformMatrixForOrientation(eng_main_orientation_alt); }

void EngDevice::GetTransformDxMatrix(EngMatrixDxMatrix*) { DebugErrorAlt(__PRETTY_FUNCTION__, "DX9 Device not created"); }

char EngDevice::BeginRendering() {
    if (!BackEnd()) return Zero<char>();
    return eng_main_device_gl->BeginRendering();
}

char EngDevice::BeginRenderingIfNeeded() {
    if (!BackEnd()) return Zero<char>();
    return eng_main_device_gl->BeginRenderingIfNeeded();
}

void EngDevice::EndRendering() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->EndRendering();
}

char EngDevice::IsRenderingOn() {
    if (!BackEndQuery()) return Zero<char>();
    return eng_main_device_gl->IsRenderingOn();
}

void EngDevice::SwapBuffers() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SwapBuffers();
}

void EngDevice::ClearScreen() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->ClearScreen();
}

void EngDevice::ClearScreenAndDepthBuffers() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->ClearScreenAndDepthBuffers();
}

void EngDevice::ClearScreenBuffer() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->ClearScreenBuffer();
}

void EngDevice::ClearDepthBuffer() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->ClearDepthBuffer();
}

void EngDevice::ForceClearDepthBuffer() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->ForceClearDepthBuffer();
}

void EngDevice::SetClearColour(float r, float g, float b) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetClearColour(r, g, b);
}

void EngDevice::SetClearColour(ColourRGB* c) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetClearColour(c);
}

void EngDevice::GetClearColour(float* r, float* g, float* b) {
    if (!BackEndQuery()) return Zero<void>();
    return eng_main_device_gl->GetClearColour(r, g, b);
}

void EngDevice::TurnOnLighting() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->TurnOnLighting();
}

void EngDevice::TurnOffLighting() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->TurnOffLighting();
}

char EngDevice::TurnOnLightingIfNeeded() {
    if (!BackEnd()) return Zero<char>();
    return eng_main_device_gl->TurnOnLightingIfNeeded();
}

char EngDevice::TurnOffLightingIfNeeded() {
    if (!BackEnd()) return Zero<char>();
    return eng_main_device_gl->TurnOffLightingIfNeeded();
}

char EngDevice::IsLightingOn() {
    if (!BackEndQuery()) return Zero<char>();
    return eng_main_device_gl->IsLightingOn();
}

void EngDevice::UseDepthBuffer(char use) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->UseDepthBuffer(use);
}

void EngDevice::TurnOnDepthBuffer() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->TurnOnDepthBuffer();
}

void EngDevice::TurnOffDepthBuffer() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->TurnOffDepthBuffer();
}

char EngDevice::TurnOffDepthBufferIfNeeded() {
    if (!BackEnd()) return Zero<char>();
    return eng_main_device_gl->TurnOffDepthBufferIfNeeded();
}

char EngDevice::IsDepthBufferOn() {
    if (!BackEndQuery()) return Zero<char>();
    return eng_main_device_gl->IsDepthBufferOn();
}

void EngDevice::ShowTwoSidedPolygons(char on) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->ShowTwoSidedPolygons(on);
}

char EngDevice::ShowTwoSidedPolygonsIfNeeded(char on) {
    if (!BackEnd()) return Zero<char>();
    return eng_main_device_gl->ShowTwoSidedPolygonsIfNeeded(on);
}

char EngDevice::AreTwoSidedPolygonsOn() {
    if (!BackEndQuery()) return Zero<char>();
    return eng_main_device_gl->AreTwoSidedPolygonsOn();
}

void EngDevice::SetPolygonDrawOrder(char ccw) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetPolygonDrawOrder(ccw);
}

void EngDevice::EnableBlendingType(int type) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->EnableBlendingType(type);
}

void EngDevice::EnableSpecificBlending(int src, int dst) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->EnableSpecificBlending(src, dst);
}

void EngDevice::DisableBlending() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->DisableBlending();
}

char EngDevice::IsBlendingEnabled() {
    if (!BackEndQuery()) return Zero<char>();
    return eng_main_device_gl->IsBlendingEnabled();
}

char EngDevice::GetBlendingState(char* on, int* src, int* dst) {
    if (!BackEndQuery()) return Zero<char>();
    return eng_main_device_gl->GetBlendingState(on, src, dst);
}

void EngDevice::SetBlendingState(char on, int src, int dst) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetBlendingState(on, src, dst);
}

char EngDevice::SaveOrRestoreBlendingState(char save) {
    if (!BackEnd()) return Zero<char>();
    return eng_main_device_gl->SaveOrRestoreBlendingState(save);
}

char EngDevice::SaveOrRestoreBlendingLightingAnd2DStates(char save) {
    if (!BackEnd()) return Zero<char>();
    return eng_main_device_gl->SaveOrRestoreBlendingLightingAnd2DStates(save);
}

void EngDevice::PrepareFor2D(char turn_off_lighting) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->PrepareFor2D(turn_off_lighting);
}

void EngDevice::PrepareFor2DWithOrientation(char turn_off_lighting) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->PrepareFor2DWithOrientation(turn_off_lighting);
}

char EngDevice::PrepareFor2DIfNeeded(char turn_off_lighting) {
    if (!BackEnd()) return Zero<char>();
    return eng_main_device_gl->PrepareFor2DIfNeeded(turn_off_lighting);
}

char EngDevice::PrepareFor2DWithOrientationIfNeeded(char turn_off_lighting) {
    if (!BackEnd()) return Zero<char>();
    return eng_main_device_gl->PrepareFor2DWithOrientationIfNeeded(turn_off_lighting);
}

void EngDevice::RestoreAfter2D() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->RestoreAfter2D();
}

char EngDevice::Is2dPrepared() {
    if (!BackEndQuery()) return Zero<char>();
    return eng_main_device_gl->Is2dPrepared();
}

void EngDevice::SetProjectionMatrixFor2D() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetProjectionMatrixFor2D();
}

void EngDevice::SetFullViewportSize() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetFullViewportSize();
}

void EngDevice::SetViewportFullScreen() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetViewportFullScreen();
}

void EngDevice::SetViewportToSize(int x, int y, int w, int h) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetViewportToSize(x, y, w, h);
}

void EngDevice::SetViewportToSizeRatioed(int x, int y, int w, int h) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetViewportToSizeRatioed(x, y, w, h);
}

void EngDevice::SetViewportToSizeWithOrientationRatioed(int x, int y, int w, int h) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetViewportToSizeWithOrientationRatioed(x, y, w, h);
}

void EngDevice::SetViewportToSizeWithOrientationRatioed(Dimension* d) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetViewportToSizeWithOrientationRatioed(d);
}

void EngDevice::SetViewportToViewportStruct(EngDeviceViewport const* vp) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetViewportToViewportStruct(vp);
}

void EngDevice::SetViewportToViewportStructRatioed(EngDeviceViewport const* vp) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetViewportToViewportStructRatioed(vp);
}

void EngDevice::SetViewportToViewportStructWithOrientationRatioed(EngDeviceViewport const* vp) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetViewportToViewportStructWithOrientationRatioed(vp);
}

EngDeviceViewport* EngDevice::GetFullScreenViewport() {
    if (!BackEndQuery()) return Zero<EngDeviceViewport*>();
    return eng_main_device_gl->GetFullScreenViewport();
}

void EngDevice::GetCurrentViewportStruct(EngDeviceViewport* out) {
    if (!BackEndQuery()) return Zero<void>();
    return eng_main_device_gl->GetCurrentViewportStruct(out);
}

void EngDevice::CropToArea(int x, int y, int w, int h) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->CropToArea(x, y, w, h);
}

void EngDevice::CropToArea(Dimension* d) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->CropToArea(d);
}

void EngDevice::CropToAreaRatioed(float x, float y, float w, float h) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->CropToAreaRatioed(x, y, w, h);
}

void EngDevice::CropToAreaRatioed(Dimension* d) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->CropToAreaRatioed(d);
}

char EngDevice::IsCropOn() {
    if (!BackEndQuery()) return Zero<char>();
    return eng_main_device_gl->IsCropOn();
}

void EngDevice::TurnOffCrop() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->TurnOffCrop();
}

void EngDevice::SetMaxTextureSizeForLoadingImages_GL(int size) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetMaxTextureSizeForLoadingImages_GL(size);
}

void EngDevice::SupportLuminanceOnlyTextures_GL(char on) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SupportLuminanceOnlyTextures_GL(on);
}

char EngDevice::AreLuminanceOnlyTexturesSupported_GL() {
    if (!BackEndQuery()) return Zero<char>();
    return eng_main_device_gl->AreLuminanceOnlyTexturesSupported_GL();
}

int EngDevice::GetFullScreenRefreshRate() {
    if (!BackEndQuery()) return Zero<int>();
    return eng_main_device_gl->GetFullScreenRefreshRate();
}

void EngDevice::SetPerspectiveFOV(float degrees, char update) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetPerspectiveFOV(degrees, update);
}

void EngDevice::SetPerspectiveAspect(float aspect, char update) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetPerspectiveAspect(aspect, update);
}

void EngDevice::SetPerspectiveNearAndFarPlanes(float near_plane, float far_plane, char update) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetPerspectiveNearAndFarPlanes(near_plane, far_plane, update);
}

float EngDevice::GetPerspectiveFOV() {
    if (!BackEndQuery()) return Zero<float>();
    return eng_main_device_gl->GetPerspectiveFOV();
}

float EngDevice::GetPerspectiveAspect() {
    if (!BackEndQuery()) return Zero<float>();
    return eng_main_device_gl->GetPerspectiveAspect();
}

void EngDevice::SetPerspectiveAspectRelative(float value, char update) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetPerspectiveAspectRelative(value, update);
}

void EngDevice::SetProjectionMatrixToMatrix(EngMatrix* m) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetProjectionMatrixToMatrix(m);
}

void EngDevice::SetProjectionMatrixToCurrent() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetProjectionMatrixToCurrent();
}

void EngDevice::GetProjectionMatrix(EngMatrix* out) {
    if (!BackEndQuery()) return Zero<void>();
    return eng_main_device_gl->GetProjectionMatrix(out);
}

EngMatrix* EngDevice::GetProjectionMatrix() {
    if (!BackEndQuery()) return Zero<EngMatrix*>();
    return eng_main_device_gl->GetProjectionMatrix();
}

void EngDevice::GetViewMatrix(EngMatrix* out) {
    if (!BackEndQuery()) return Zero<void>();
    return eng_main_device_gl->GetViewMatrix(out);
}

void EngDevice::SetupLookAtView(Vector3d const* eye, Vector3d const* target) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetupLookAtView(eye, target);
}

void EngDevice::SetupLookAtViewInvUp(Vector3d const* eye, Vector3d const* target) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetupLookAtViewInvUp(eye, target);
}

void EngDevice::SetupLookAtViewAxisUp(Vector3d const* eye, Vector3d const* target, Vector3d const* up) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetupLookAtViewAxisUp(eye, target, up);
}

void EngDevice::SetupLookAtViewAxisUpLH(Vector3d const* eye, Vector3d const* target, Vector3d const* up) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetupLookAtViewAxisUpLH(eye, target, up);
}

void EngDevice::SetupLookAtViewForOrientation(Vector3d const* eye, Vector3d const* target) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetupLookAtViewForOrientation(eye, target);
}

void EngDevice::SetTransformMatrixIdentity() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetTransformMatrixIdentity();
}

void EngDevice::SetTransformMatrixIdentityWithOrientation() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetTransformMatrixIdentityWithOrientation();
}

void EngDevice::SetTransformMatrixPos(float x, float y, float z) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetTransformMatrixPos(x, y, z);
}

void EngDevice::SetTransformMatrixRot(float x, float y, float z) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetTransformMatrixRot(x, y, z);
}

void EngDevice::SetTransformMatrixRotDeg(float x, float y, float z) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetTransformMatrixRotDeg(x, y, z);
}

void EngDevice::SetTransformMatrixPosRot(float x, float y, float z, float rx, float ry, float rz) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetTransformMatrixPosRot(x, y, z, rx, ry, rz);
}

void EngDevice::SetTransformMatrixPosRotZDeg(float x, float y, float z, float degrees) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetTransformMatrixPosRotZDeg(x, y, z, degrees);
}

void EngDevice::SetTransformMatrixPosScale(float x, float y, float z, float sx, float sy, float sz) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetTransformMatrixPosScale(x, y, z, sx, sy, sz);
}

void EngDevice::SetTransformMatrixPosRotScale(float x, float y, float z, float rx, float ry, float rz, float sx, float sy, float sz) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetTransformMatrixPosRotScale(x, y, z, rx, ry, rz, sx, sy, sz);
}

void EngDevice::SetTransformMatrixPosScaleRot(float x, float y, float z, float sx, float sy, float sz, float rx, float ry, float rz) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetTransformMatrixPosScaleRot(x, y, z, sx, sy, sz, rx, ry, rz);
}

void EngDevice::SetTransformMatrixPos(Vector3d const* pos) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetTransformMatrixPos(pos);
}

void EngDevice::SetTransformMatrixRot(Vector3d const* rot) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetTransformMatrixRot(rot);
}

void EngDevice::SetTransformMatrixPosRot(Vector3d const* pos, Vector3d const* rot) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetTransformMatrixPosRot(pos, rot);
}

void EngDevice::SetTransformMatrixPosRotDeg(Vector3d const* pos, Vector3d const* rot_deg) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetTransformMatrixPosRotDeg(pos, rot_deg);
}

void EngDevice::SetTransformMatrixPosRotZyx(Vector3d const* pos, Vector3d const* rot) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetTransformMatrixPosRotZyx(pos, rot);
}

void EngDevice::SetTransformMatrixPosRotZyxDeg(Vector3d const* pos, Vector3d const* rot_deg) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetTransformMatrixPosRotZyxDeg(pos, rot_deg);
}

void EngDevice::SetTransformMatrixPosRotScale(Vector3d const* pos, Vector3d const* rot, Vector3d const* scale) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetTransformMatrixPosRotScale(pos, rot, scale);
}

void EngDevice::SetTransformMatrixPosRotScaleDeg(Vector3d const* pos, Vector3d const* rot_deg, Vector3d const* scale) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetTransformMatrixPosRotScaleDeg(pos, rot_deg, scale);
}

void EngDevice::SetTransformMatrix(EngMatrix const* m) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->SetTransformMatrix(m);
}

void EngDevice::GetTransformMatrix(EngMatrix* out) {
    if (!BackEndQuery()) return Zero<void>();
    return eng_main_device_gl->GetTransformMatrix(out);
}

void EngDevice::MultTransformMatrixResetToIdentity(char unused) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->MultTransformMatrixResetToIdentity(unused);
}

void EngDevice::MultTransformMatrixPos(float x, float y, float z, char unused) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->MultTransformMatrixPos(x, y, z, unused);
}

void EngDevice::MultTransformMatrixRot(float x, float y, float z, char unused) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->MultTransformMatrixRot(x, y, z, unused);
}

void EngDevice::MultTransformMatrixRotX(float a, char unused) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->MultTransformMatrixRotX(a, unused);
}

void EngDevice::MultTransformMatrixRotY(float a, char unused) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->MultTransformMatrixRotY(a, unused);
}

void EngDevice::MultTransformMatrixRotZ(float a, char unused) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->MultTransformMatrixRotZ(a, unused);
}

void EngDevice::MultTransformMatrixScale(float x, float y, float z, char unused) {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->MultTransformMatrixScale(x, y, z, unused);
}

void EngDevice::PushTransformMatrix() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->PushTransformMatrix();
}

void EngDevice::PopTransformMatrix() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->PopTransformMatrix();
}

void EngDevice::PushAllMatrices() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->PushAllMatrices();
}

void EngDevice::PopAllMatrices() {
    if (!BackEnd()) return Zero<void>();
    return eng_main_device_gl->PopAllMatrices();
}

char EngDevice::GetScreenPointInFullScreen(int x, int y, float depth, float* a, float* b) {
    if (!BackEndQuery()) return Zero<char>();
    return eng_main_device_gl->GetScreenPointInFullScreen(x, y, depth, a, b);
}

char EngDevice::GetScreenPointInCurrentViewport(int x, int y, float depth, float* a, float* b) {
    if (!BackEndQuery()) return Zero<char>();
    return eng_main_device_gl->GetScreenPointInCurrentViewport(x, y, depth, a, b);
}

char EngDevice::GetScreenPointInViewportStruct(EngDeviceViewport* vp, int x, int y, float depth, float* a, float* b) {
    if (!BackEndQuery()) return Zero<char>();
    return eng_main_device_gl->GetScreenPointInViewportStruct(vp, x, y, depth, a, b);
}

char EngDevice::GetScreenPointInViewportStructXZ(EngDeviceViewport* vp, int x, int y, float depth, float* a, float* b) {
    if (!BackEndQuery()) return Zero<char>();
    return eng_main_device_gl->GetScreenPointInViewportStructXZ(vp, x, y, depth, a, b);
}

char EngDevice::GetScreenPointInViewportStructYZ(EngDeviceViewport* vp, int x, int y, float depth, float* a, float* b) {
    if (!BackEndQuery()) return Zero<char>();
    return eng_main_device_gl->GetScreenPointInViewportStructYZ(vp, x, y, depth, a, b);
}

char EngDevice::Convert3DPointTo2D(Vector3d const* point, Vector2d* out, char ratioed) {
    if (!BackEndQuery()) return Zero<char>();
    return eng_main_device_gl->Convert3DPointTo2D(point, out, ratioed);
}
