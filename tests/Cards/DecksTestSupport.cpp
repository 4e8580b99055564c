#include "DecksTestSupport.h"

#include <cstring>

#include "CardsTestSupport.h"
#include "TestSupport.h"
#include "Engine/EngFile.h"

namespace dtest {

FakeGame::FakeGame()
{
    cards = std::make_unique<Cards>(ctest::FakeGame());
    load_cards = std::make_unique<LoadCards>(ctest::FakeGame(), cards.get());
    load_cards->SetGameLink(this);
    std::memset(&options, 0, sizeof(options));
    DecksSetDefaultOptions(&options);
}

FakeGame::~FakeGame() = default;

int FakeGame::DeckNumber(const char* name)
{
    for (int i = 0; i < cards->decks_num; i++)
        if (std::strcmp(cards->DecksGetDeckName(i), name) == 0) return i;
    return -1;
}

std::string Res(const std::string& sub) { return sub.empty() ? vtest::ResourcesDir() : vtest::ResourcesDir() + "/" + sub; }

bool SetStandardPaths(Cards* cards, const std::string& deck_gen)
{
    return cards->DecksSetPaths(Res("Deck Settings").c_str(), Res("Elements").c_str(), nullptr, deck_gen.c_str());
}

// Pixels are packed with alpha in the top byte, so 0xFF8040C0 adds 255, 128, 64 and 192 to a, r, g
// and b. The block must lie inside the picture and hold at least one pixel.
Mean BlockMean(EngTga* img, int x, int y, int w, int h)
{
    Mean m = {0, 0, 0, 0};
    for (int j = y; j < y + h; j++) {
        for (int i = x; i < x + w; i++) {
            EngUInt32 p = img->GetData()[j * img->GetWidth() + i];
            m.a += p >> 24;
            m.r += (p >> 16) & 0xFF;
            m.g += (p >> 8) & 0xFF;
            m.b += p & 0xFF;
        }
    }
    float n = (float)(w * h);
    return Mean{m.a / n, m.r / n, m.g / n, m.b / n};
}

}  // namespace dtest
