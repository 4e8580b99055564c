// The created device, and what the device does by itself on top of its
// operations.
#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"
#include "Engine/Render/EngDevice.h"

EngDevice* eng_main_device = nullptr;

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
