// Pointer positions of recordings, relative to the cards of the table: the
// piles in their fixed order with their codes, a recorded position turned
// back into a table point, and a table point turned into the position of
// the nearest card. The replay player and the recorder share it.
#pragma once
#include "Game/AnimPlayerTypes.h"

class CardGroup;
class GenClass;

class AnimPlayerPositions {
public:
    explicit AnimPlayerPositions(GenClass* gen) : gen(gen) {}

    // Steps through the piles: deck, waste, cells, foundations, fans,
    // tableaus, reserves, each with its base code and index. Start with a
    // null pile; 0 after the last.
    char TraverseGroups(CardGroup** pile, int* base_code, int* index);
    // The pile of a code; null with a logged message for an unknown code.
    // Old reserve codes (200 + n) are taken with a note naming game_code.
    CardGroup* PileFromCode(int code, const char* game_code);
    // The table point of a position; 0 when the pile or card is not there
    // (logged unless it is a mouse move). event and num_events only feed the
    // message.
    char Resolve(const AnimPlayerMousePos& pos, char move, long event, long num_events, const char* game_code,
                 float* x, float* y);
    // The position of the table point relative to the nearest card corner.
    char Encode(float x, float y, AnimPlayerMousePos* pos);

private:
    // The top-left corner of card index of the pile (or of the empty pile).
    void Corner(CardGroup* pile, int index, float* x, float* y);

    GenClass* gen;
};
