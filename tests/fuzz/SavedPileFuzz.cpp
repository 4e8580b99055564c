// A saved pile and a saved card (the records of saved games and snapshots).
#include <cstring>
#include <memory>

#include "Cards/CardGroup.h"
#include "CardsFuzzSupport.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Cards* cards = vfuzz::FuzzCards();
    // Short inputs fill the record's front; the rest stays zero.
    std::unique_ptr<CardGroupCompactOld> saved(new CardGroupCompactOld);
    std::memset(saved->bytes, 0, sizeof(saved->bytes));
    std::memcpy(saved->bytes, data, size < sizeof(saved->bytes) ? size : sizeof(saved->bytes));
    CardGroup pile(cards, "fuzz");
    if (pile.SetupFromCompactCardGroupOld(cards, saved.get())) {
        for (short i = 0; i < pile.num_cards; i++) pile.GetCard(i, 1);
        std::unique_ptr<CardGroupCompactOld> again(new CardGroupCompactOld);
        pile.FillCompactCardGroupOld(again.get());
    }
    CardCompact one;
    std::memset(one.bytes, 0, sizeof(one.bytes));
    std::memcpy(one.bytes, data, size < sizeof(one.bytes) ? size : sizeof(one.bytes));
    Card card(cards);
    card.SetupFromCompactCard(&one);
    card.GetDisplayString();
    return 0;
}
