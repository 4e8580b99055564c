// The program's settings file ("key: value" lines).
#include "Engine/EngSettings.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = vfuzz::WriteInput(data, size, "Settings.txt");
    if (EngSettingsLoad(path.c_str())) {
        EngSettingsGetString("DataFileKey");
        EngSettingsGetString("ScoreBlowfishKey");
        EngSettingsGetString("");
    }
    // Clears after a failed load too, since the next input runs in the same process and must not
    // meet this one's settings.
    EngSettingsClear();
    return 0;
}
