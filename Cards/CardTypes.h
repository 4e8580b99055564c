// Card identity enumerations and the short and saved forms of a card.
#pragma once
#include "Engine/EngTypes.h"

class Card;
class CardGroup;
class Cards;

enum CardsSuit : EngInt32 {
    CARDS_SUIT_NONE = -1,
    CARDS_SUIT_HEARTS = 0,
    CARDS_SUIT_SPADES = 1,
    CARDS_SUIT_DIAMONDS = 2,
    CARDS_SUIT_CLUBS = 3,
};

enum CardsRank : EngInt32 {
    CARDS_RANK_NONE = -1,
    CARDS_RANK_ACE = 1,
    CARDS_RANK_JACK = 11,
    CARDS_RANK_QUEEN = 12,
    CARDS_RANK_KING = 13,
    CARDS_RANK_ACE_HIGH = 14,
};

// Suit, rank and deck in three bytes.
struct CardTiny {
    EngInt8 suit;
    EngInt8 rank;
    EngUInt8 deck;
};
static_assert(sizeof(CardTiny) == 3, "CardTiny is 3 bytes");

// Suit and rank in two bytes.
struct CardBasic {
    EngInt8 suit;
    EngInt8 rank;
};
static_assert(sizeof(CardBasic) == 2, "CardBasic is 2 bytes");

// The saved form of one card: 116 little-endian bytes, written and read field
// by field (see Card::FillCompactCard for the layout).
enum { CARD_COMPACT_SIZE = 116 };
struct CardCompact {
    EngUInt8 bytes[CARD_COMPACT_SIZE];
};
static_assert(sizeof(CardCompact) == 116, "CardCompact is 116 bytes");

// Card numbers index the 56 face textures: suit x 14 + rank (an ace counted
// high is numbered as the ace).
enum { CARDS_NUM_CARD_NUMBERS = 56 };

EngInt16 CardsGetNumberFromSuitAndRank(CardsSuit suit, CardsRank rank);
char CardsGetSuitAndRankFromNumber(int n, CardsSuit* suit, CardsRank* rank);
