// The solitaires' codes and the highest score of each, read from the games
// table: every card once from the stock, once on a foundation and once the
// upper card of a built pair, no penalty, plus the most the solitaire's own
// scoring operation adds, less what its deal puts on the foundations. The
// game's tests work each one out again from its scoring system and its
// decks.
#include <cstring>

#include "Online/Codec/GameCodes.h"
#include "Online/Codec/ScoresCodec.h"

namespace {

struct Bound {
    const char* code;
    EngInt32 most;
};

#define GEN_ROW(code, highest, ...) {#code, highest},
const Bound kBounds[] = {
#include "Online/Codec/GamesTable.inc"
};
#undef GEN_ROW

const int kCount = static_cast<int>(sizeof(kBounds) / sizeof(kBounds[0]));

}  // namespace

int GameCodesCount() { return kCount; }

const char* GameCodesCode(int n) { return n >= 0 && n < kCount ? kBounds[n].code : nullptr; }

EngInt32 ScoresCodecHighestScore(const char* code)
{
    if (!code) return 0;
    for (const Bound& b : kBounds)
        if (!strcmp(b.code, code)) return b.most;
    return 0;
}
