// The recorder's table: a solitaire dealt from a seed and played headless
// through the rules engine's own pointer input, every pointer move, press and
// release written as an event of the recording being made.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "Game/AnimPlayerTypes.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"
#include "Rules/GenScratchHost.h"

namespace recorder {

// The game around the engine while recording: the options a recording
// starts from (no tilt or jitter, no autoplay, standard speed) and a fixed
// projection of window pixels onto the table.
class Host : public GenScratchHost {
public:
    Host();
    char ScreenPointToTable(int x, int y, float z, float* tx, float* ty) override;
};

// A press-and-release that moves cards (count 0: a click on `from`).
struct Move {
    int from;   // place code
    int index;  // card index in the source pile (the run's first card)
    int to;     // place code of the target pile
};

class Table {
public:
    Table();
    ~Table();

    // Deals the solitaire; false when the code is unknown.
    bool Deal(const char* code, unsigned seed);
    GenClass* Gen() { return gen.get(); }
    CardGroup* Pile(int place);
    bool Won() { return gen->gen_current.game_over != 0; }
    // The table's piles as text, to notice positions seen before.
    std::string Key();

    // Plays the move through the pointer and records it; false when the
    // engine refused it (the table did not change).
    bool Play(const Move& m);
    void Caption(const char* token);
    // The recording so far; written to path (NAME.tmp, then renamed).
    bool Write(const std::string& path, const char* code, unsigned seed);
    size_t NumEvents() const { return events.size(); }

private:
    bool PointAtCard(int place, int index, float* x, float* y);
    void MovePointer(float x, float y, int delay);
    void Button(char pressed, int delay);
    void Settle();
    void Event(int type, int delay, const EngUInt8* payload);

    Host host;
    std::unique_ptr<GenClass> gen;
    std::unique_ptr<Anim> anim;
    float cursor_x = 0, cursor_y = 0;
    std::vector<std::vector<EngUInt8>> events;
};

}  // namespace recorder
