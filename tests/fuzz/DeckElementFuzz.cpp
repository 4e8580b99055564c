// A user deck's element picture, read by the card-face generator: the
// picture's kind follows from its first bytes (the generator goes by the
// extension), and it is loaded as the suits element, whose coloured copies
// the generator then makes.
#include <cstdio>
#include <cstring>

#include "CardsFuzzSupport.h"
#include "FuzzSupport.h"

namespace {

const char* ExtensionFor(const uint8_t* d, size_t n) {
    if (n >= 4 && d[0] == 0x89 && d[1] == 'P' && d[2] == 'N' && d[3] == 'G') return ".png";
    if (n >= 2 && d[0] == 0xFF && d[1] == 0xD8) return ".jpg";
    if (n >= 2 && d[0] == 'B' && d[1] == 'M') return ".bmp";
    return ".tga";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Cards* cards = vfuzz::FuzzCards();
    std::string name = std::string("Suits") + ExtensionFor(data, size);
    vfuzz::WriteInput(data, size, name.c_str());
    cards->GenerateInit();
    std::string base = vfuzz::Folder() + "/Suits";
    std::strncpy(cards->gen_elements[MCG_ELEM_SUITS].file, base.c_str(), MCG_ELEM_FILE_SIZE - 1);
    std::strncpy(cards->gen_elements[MCG_ELEM_RANKS].file, base.c_str(), MCG_ELEM_FILE_SIZE - 1);
    if (cards->GenerateLoadElementPart(MCG_ELEM_SUITS) && cards->GenerateLoadElementPart(MCG_ELEM_RANKS))
        cards->GenerateSetupSuitAndRankDatas();
    cards->GenerateCleanupAfterGenerating();
    std::remove((vfuzz::Folder() + "/" + name).c_str());
    return 0;
}
