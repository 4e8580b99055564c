// The highest score of each solitaire: every card once from the stock, once
// on a foundation and once the upper card of a built pair, no penalty, plus
// the most the solitaire's own scoring operation adds, less what its deal
// puts on the foundations. The game's tests work each one out again from
// its scoring system and its decks.
#include <cstring>

#include "Online/Codec/ScoresCodec.h"

namespace {

struct Bound {
    const char* code;
    EngInt32 most;
};

const Bound kBounds[] = {
    {"ACCO", 260}, {"ACUP", 2600}, {"AGBE", 3900}, {"AGSO", 3900},
    {"ALTE", 5200}, {"BADO", 3900}, {"BAGA", 3900}, {"BARO", 2600},
    {"BECA", 2600}, {"BLHO", 2600}, {"BLBR", 5200}, {"BRIG", 2600},
    {"BRIS", 2600}, {"BUBI", 2600}, {"CALC", 2600}, {"CANF", 2600},
    {"CAIS", 2600}, {"CLOC", 1200}, {"COLE", 7800}, {"CRQU", 5200},
    {"CUWH", 3900}, {"DOKL", 7800}, {"DOYU", 7800}, {"EIOF", 2600},
    {"FANN", 2600}, {"FLGA", 2600}, {"FOTH", 5200}, {"FOTE", 5200},
    {"FRCE", 3900}, {"GAPS", 2600}, {"GARG", 5200}, {"GIAN", 5200},
    {"GIZA", 2600}, {"GOLF", 2600}, {"GRCL", 2480}, {"HARP", 7800},
    {"INTE", 5200}, {"INCH", 5200}, {"KING", 5200}, {"KLON", 3900},
    {"KLO2", 3900}, {"LBLU", 2600}, {"LAVE", 3900}, {"LAV2", 3900},
    {"MART", 2600}, {"MEMO", 5200}, {"MEM2", 5200}, {"MIMI", 7800},
    {"MOCA", 2600}, {"NEYO", 7800}, {"NUTE", 7800}, {"PENG", 3900},
    {"POSH", 1000}, {"POSQ", 1000}, {"PYRA", 2600}, {"QOIT", 5200},
    {"RENO", 5200}, {"RUSO", 2600}, {"SCOR", 2600}, {"SEAT", 2600},
    {"SHAM", 2600}, {"SIRT", 2600}, {"SPID", 7800}, {"SP3S", 7800},
    {"SP2S", 7800}, {"SP1S", 7800}, {"SPTR", 2600}, {"SPTD", 11700},
    {"SPTT", 3900}, {"SPT3", 3900}, {"SPT2", 3900}, {"SPT1", 3900},
    {"SPCO", 7800}, {"SCTD", 11700}, {"SPIR", 260}, {"STEP", 5200},
    {"STON", 3900}, {"STRA", 2600}, {"STRE", 5200}, {"THCE", 3900},
    {"TAPO", 3900}, {"TRPE", 2600}, {"TUTO", 2600}, {"TWEN", 5120},
    {"UNLI", 5200}, {"WAMO", 7800}, {"YUKO", 3900},
};

}  // namespace

EngInt32 ScoresCodecHighestScore(const char* code)
{
    if (!code) return 0;
    for (const Bound& b : kBounds)
        if (!strcmp(b.code, code)) return b.most;
    return 0;
}
