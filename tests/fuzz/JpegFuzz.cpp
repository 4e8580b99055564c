// The JPEG readers: header, plain rows and rows with a made alpha channel.
#include <cstdlib>

#include "Engine/Render/EngJpeg.h"
#include "Engine/Render/EngTexture.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = vfuzz::WriteInput(data, size, "in.jpg");
    unsigned w = 0, h = 0, c = 0;
    EngJpegGetFileInfo(path.c_str(), &w, &h, &c);
    for (int forced : {0, 4}) {
        int iw = 0, ih = 0, ch = 0;
        unsigned char* px = EngTextureGL_JpegLoadTextureToData(path.c_str(), forced, 6, &iw, &ih, &ch);
        std::free(px);
    }
    return 0;
}
