// Texture loading by content: PNG, BMP, TGA and JPEG through the one memory
// stage, with and without an alpha channel, with no graphics device.
#include "Engine/Render/EngTexture.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = vfuzz::WriteInput(data, size, "in.dat");
    {
        EngTexture t;
        t.LoadFromFileToMemory(path.c_str(), 1, 3, 1);
    }
    {
        EngTexture t;
        t.LoadFromFileToMemory(path.c_str(), 0, 0, 1);
    }
    return 0;
}
