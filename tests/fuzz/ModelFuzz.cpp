// A model file (the text form of the card and table models).
#include "Engine/EngProgram.h"
#include "Engine/Render/EngXfile.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vfuzz::WriteInput(data, size, "in.x");
    eng_main_device_type = 1;
    std::string folder = vfuzz::Folder();
    char file[] = "in.x";
    EngXfile model;
    model.LoadFromFile(&folder[0], file, 1, 1, 1, nullptr, 0, 0, nullptr, nullptr, nullptr);
    return 0;
}
