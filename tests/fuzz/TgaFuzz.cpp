// The TGA reader of CPU images (deck element pictures, generated faces).
#include "Engine/Render/EngTga.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = vfuzz::WriteInput(data, size, "in.tga");
    int w = 0, h = 0, bpp = 0;
    EngTga image;
    image.GetSizeFromFile(path.c_str(), &w, &h, &bpp);
    if (image.LoadFromFile(path.c_str(), 1)) image.Destroy();
    return 0;
}
