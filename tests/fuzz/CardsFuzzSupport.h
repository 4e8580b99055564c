// A card set for the fuzz targets of the card readers: the card code asks
// nothing of the game object for what these targets do.
#pragma once
#include "Cards/Cards.h"

namespace vfuzz {

inline Cards* FuzzCards() {
    static char stand_in;
    static Cards* cards = new Cards(reinterpret_cast<Game*>(&stand_in));
    return cards;
}

}  // namespace vfuzz
