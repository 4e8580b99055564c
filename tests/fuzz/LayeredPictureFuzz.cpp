// A layered picture's ".ttx" description, read and written back.
#include "Engine/Render/EngPicture.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vfuzz::WriteInput(data, size, "in.ttx");
    EngPicture picture;
    if (picture.LoadFromFile(vfuzz::Folder().c_str(), "in.ttx", 0))
        picture.SaveToFile(vfuzz::Folder().c_str(), "out.ttx", 0);
    return 0;
}
