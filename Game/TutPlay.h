// Assisted play: after every move it lists the legal moves of the deal,
// scores each by the solitaire's advice rules, keeps the best-scoring ones
// and draws them as coloured arrows from the card to its destination, with a
// line of advice at the bottom of the screen. Eleven solitaires have advice
// rules. One per Game; the recorder also uses one without a Game.
#pragma once
#include <functional>

#include "Engine/EngTypes.h"
#include "Engine/Render/EngMath.h"

class Card;
class CardGroup;
class Game;
class GenClass;

// The criteria of one advice rule.
struct TutPlayPartType {
    EngUInt8 top_card_code;
    EngUInt8 suit_code;
    float suit_weight;
    EngUInt8 colour_code;
    float colour_weight;
    EngUInt8 sequence_code;
    EngUInt8 wrap;
    float sequence_weight;
    EngUInt8 destination_code;
    EngUInt8 empty_rank;
    EngUInt8 top_card_flag;
    EngInt8 uncover_weight;
    EngInt8 whole_pile_bonus;
    EngUInt8 no_destination;
    EngUInt8 special_code;
    float special_weight;
    float base_weight;
};

enum { TUT_TOKEN_SIZE = 64, TUT_MAX_PARTS = 10, TUT_MAX_ARROWS = 52, TUT_ARROW_POINTS = 30 };

struct TutPlayPart {
    char tokens[3][TUT_TOKEN_SIZE];
    EngInt32 from;
    EngInt32 to;  // -1: a click on the source pile
    EngInt8 priority;
    TutPlayPartType t;
};

struct TutPlayArrow {
    CardGroup* from_pile;
    Card* from_card;
    EngInt32 from_kind, from_pile_index, from_card_index;
    CardGroup* to_pile;
    Card* to_card;
    EngInt32 to_kind, to_pile_index, to_card_index;
    float weight;
    EngUInt8 flag;
    float length;
    EngInt32 segments;
    float points[TUT_ARROW_POINTS][4];
    Vector3d start, end;
    const TutPlayPart* part;
};

class TutPlay {
public:
    explicit TutPlay(Game* game);
    // Without a game: advice for the recorder, always on.
    explicit TutPlay(GenClass* gen);

    static char HasAdviceFor(const char* code);
    char DoesCurrentGameHaveTutorial();
    void Setup();
    void SetPlayPart(const char* code, const char* t1, const char* t2, const char* t3, int from, int to,
                     int priority, const TutPlayPartType& t);
    char IsOn();
    void NewGame();
    void CalcAvailMoves();
    char AddArrows();
    float CalcMoveWeight(char complain, const TutPlayPart* part, CardGroup* from_pile, int from_pile_index,
                         int from_card_index, Card* from_card, CardGroup* to_pile, int to_pile_index,
                         int to_card_index, Card* to_card);
    void SetupArrow(const Vector3d& start, const Vector3d& end);
    void UpdatePointersOnGenCurrentChange();
    void Tick();
    // What Render draws now, as a key that changes whenever its picture
    // does (the arrows fading in, the advice's next line), and the clock
    // time of the next change it makes by itself (far off when none).
    unsigned long long PictureKey();
    double NextChangeDue() const;
    void Render();
    void RenderMoveArrow(int n);
    // Where Render draws now, for a frame drawn only where it changed: each
    // arrow's corners in table units, handed to `corner` with the arrow's
    // number, and the text line's area in the 640 x 480 space (0 when no
    // line shows).
    char DrawnShape(void (*corner)(int arrow, float x, float y, float z, void* data), void* data,
                    Dimension* text_line);
    void GameOver();
    // Keeps every advised move, not only the best scored (the recorder
    // chooses among them itself).
    void KeepAllMoves(char on) { keep_all = on; }
    char CreateGraphics() { return 1; }
    void DestroyGraphics() {}
    const char* GetTextTokenForAnimPlayer(int n, char complain);

    int GetNumArrows() const { return num_arrows; }
    const TutPlayArrow& GetArrow(int n) const { return arrows[n]; }
    // Every move of a card (face up or down, on top or under others) from a
    // pile onto another that one of the solitaire's rules weighs, whether the
    // game would take it or not: the rule, the card's pile and place in it,
    // and the pile it would go onto (as place codes).
    using RuledMove = std::function<void(const TutPlayPart& part, int from, int card, int to)>;
    void ForEachRuledMove(const RuledMove& each);
    // The weight the rule gives such a move (0: none).
    float WeighRuledMove(const TutPlayPart& part, int from, int card, int to);
    int GetTextNumber() const { return text_number; }
    float GetArrowAlpha() const { return arrow_alpha; }
    static const ColourRGB cols[4];

private:
    void Clear();
    // The current solitaire's code; null when none is current.
    const char* CurrentCode();
    // The code whose assisted-play steps teach the current solitaire (its
    // row's advice field); null when none do.
    const char* AdviceCode();
    CardGroup* Pile(int kind, int index);
    int PileCount(int kind);
    char Pickable(int place, int index);
    char RuleWeighsMoves(const TutPlayPart& part);
    void AddMoveCandidates();
    void AddPileClick(const TutPlayPart* part);
    void AddArrow(const TutPlayPart* part, int from_kind, int from_index, int from_card, int to_kind, int to_index,
                  float weight, char click);
    void SelectBest(int first_new);
    char GapsSpecial(int code, CardGroup* from_pile, int from_index, Card* card, int to_index);
    char RedealAllowed();
    Vector3d CardPos(CardGroup* pile, int index);
    void RenderText(const char* token, float alpha);
    // Whether Render draws anything now.
    char ShowsNow();

    Game* game;
    GenClass* gen;
    char always_on = 0;
    char keep_all = 0;
    TutPlayPart parts[TUT_MAX_PARTS];
    int num_parts = 0;
    int num_arrows = 0;
    int current_arrow = 0;
    char set_up = 0;
    TutPlayArrow arrows[TUT_MAX_ARROWS];
    float arrow_alpha = 0;
    char fading_in = 0;
    int text_number = 0;
    double next_text_time = 0;
};
