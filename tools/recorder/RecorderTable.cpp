// Headless play through the engine's pointer input, recorded as events.
#include "tools/recorder/RecorderTable.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Engine/EngProgram.h"
#include "Game/AnimPlayerPositions.h"

namespace recorder {

namespace {

// Cards ask for a game only to hold it; the recorder has none.
int no_game;
// The address belongs to an int, so the pointer may be held and passed on but never followed as a
// Game.
Game* NoGame() { return reinterpret_cast<Game*>(&no_game); }

// A table unit is 100 pixels and the table's origin lies at pixel 5000, which keeps coordinates
// left of or below it positive. Table x -1.5 becomes 4850.
const float kPixels = 100.0f, kOrigin = 5000.0f;
const float kFrame = 1.0f / 70.0f;

// Rounding to whole pixels costs up to 0.005 of a unit: 1.234 becomes 5123, which Host turns back
// into 1.23.
int PixelX(float x) { return (int)lroundf(x * kPixels + kOrigin); }
// Window y grows downward and table y upward, hence the subtraction.
int PixelY(float y) { return (int)lroundf(kOrigin - y * kPixels); }

// Delays between events, hundredths of a second.
const int kToCard = 45, kPress = 20, kToTarget = 55, kRelease = 15;

}  // namespace

Host::Host() : GenScratchHost(NoGame(), std::unique_ptr<Cards>(new Cards(NoGame()))) {}

// The exact inverse of PixelX and PixelY; the two must change together, or the pointer would land
// beside the cards. It reports a hit for every pixel.
char Host::ScreenPointToTable(int x, int y, float, float* tx, float* ty) {
    *tx = ((float)x - kOrigin) / kPixels;
    *ty = (kOrigin - (float)y) / kPixels;
    return 1;
}

// The host is declared before the engine and the animation, so it exists when they are built from
// it. The clock and input queue are engine globals, so two tables at once would share them.
Table::Table() : gen(new GenClass(&host, gen_games_table)), anim(new Anim(gen.get())) {
    gen->SetPlayHost(&host);
    eng_main_frames_per_second = kFrame;
    gen_input_queue_size = 0;
}

Table::~Table() {
    // The animation goes first because it was given a bare pointer to the engine.
    anim.reset();
    gen.reset();
}

bool Table::Deal(const char* code, unsigned seed) {
    gen->GamesSetupAllGamesAsCurrentGames(0);
    const int n = gen->GamesGetGameNumFromNameCode(code, 1);
    if (n < 0) return false;
    gen->SetCurrentGame(n);
    gen->SetGame(n);
    gen->NewGameFromSeed(seed, 1);
    // The recorder tries several seeds on one table, so the events of a lost attempt are dropped
    // before the start event opens the new recording.
    events.clear();
    Event(APL_START, 0, nullptr);
    Settle();
    return true;
}

// Runs the engine until no animation or queued input is left. The clock is moved by hand, a frame
// per tick, so waiting takes no real time. The cap of 200000 ticks, about 2857 seconds of game
// time, keeps an animation that never ends from hanging the build.
void Table::Settle() {
    for (int i = 0; i < 200000 && (anim->IsOn() || gen_input_queue_size > 0); i++) {
        eng_main_current_time += kFrame;
        gen->Tick();
    }
    // PlayClock picks its moves from this list, so it must match the table at rest.
    gen->CalcPickupableCards();
}

// A place code is its set's code plus the pile's number, so the difference gives the number. A
// code outside every set gives null, which callers must check.
CardGroup* Table::Pile(int place) {
    const int set = gen->GetGroupSetFromPlace(place);
    return set ? gen->GetCardGroupFromSetAndNum(set, place - set) : nullptr;
}

// Faces count as well as cards, so a move that only turns a card over still changes the text. Play
// relies on this to tell whether anything happened.
std::string Table::Key() {
    std::string key;
    AnimPlayerPositions piles(gen.get());
    CardGroup* pile = nullptr;
    int base = 0, index = 0;
    while (piles.TraverseGroups(&pile, &base, &index)) {
        for (int i = 0; i < pile->num_cards; i++) {
            const Card& c = pile->cards[i];
            key += (char)('A' + c.suit * 16 + c.rank) + std::string(c.face_up ? "" : "_");
        }
        key += '|';
    }
    return key;
}

void Table::Event(int type, int delay, const EngUInt8* payload) {
    // The type fixes the payload's size, and the payload passed in must hold that many bytes.
    // Without one, the space stays zero.
    std::vector<EngUInt8> e(ANIM_PLAYER_EVENT_HEAD_SIZE + apl_sizes[type], 0);
    e[0] = (EngUInt8)type;
    AplPut16(&e[2], (EngUInt16)delay);
    if (payload) memcpy(&e[ANIM_PLAYER_EVENT_HEAD_SIZE], payload, apl_sizes[type]);
    events.push_back(e);
}

void Table::Caption(const char* token) {
    EngUInt8 text[ANIM_PLAYER_TEXT_SIZE] = {0};
    // A text too long for the field is cut, with its closing zero kept.
    snprintf(reinterpret_cast<char*>(text), sizeof(text), "%s", token);
    Event(APL_TEXT, 30, text);
}

// A point of the card that the hit test gives to it: the top card's centre,
// or the strip of a covered card that the next card leaves free.
bool Table::PointAtCard(int place, int index, float* x, float* y) {
    CardGroup* g = Pile(place);
    if (!g) return false;
    const float hw = host.cards->half_w, hh = host.cards->half_h;
    float cx = g->pos.x, cy = g->pos.y;
    // Card positions are offsets from their pile. A stacked pile, or an index of -1, is aimed at
    // by the pile's own position.
    if (index >= 0 && index < g->num_cards && g->align != CARDS_ALIGN_STACKED) {
        cx += g->cards[index].pos.x;
        cy += g->cards[index].pos.y;
    }
    // Offsets in half cards from the centre, which is tried first. With a half height of 0.5, 0.85
    // means 0.425 above the centre, where a strip of a covered card may show.
    const float tries[][2] = {{0, 0}, {0, 0.85f}, {0, -0.85f}, {-0.8f, 0}, {0.8f, 0}, {0, 0.6f}, {0, 0.3f}};
    for (const auto& t : tries) {
        const float px = cx + t[0] * hw, py = cy + t[1] * hh;
        // These trial moves go straight to the engine and leave no event; only the point chosen is
        // recorded, by MovePointer.
        gen->MoveMouse((float)PixelX(px), (float)PixelY(py), 0, 0);
        int at = -1, i = -1;
        gen->GetUnderCursor(&at, &i, 0);
        if (at == place && (index < 0 || i == index || g->align == CARDS_ALIGN_STACKED)) {
            *x = px, *y = py;
            return true;
        }
    }
    return false;
}

void Table::MovePointer(float x, float y, int delay) {
    cursor_x = x, cursor_y = y;
    gen->MoveMouse((float)PixelX(x), (float)PixelY(y), 0, 0);
    AnimPlayerPositions piles(gen.get());
    AnimPlayerMousePos pos;
    // The event holds the position as the engine has it after the move. If it cannot be encoded,
    // the pointer has moved but no event is added.
    if (!piles.Encode(gen->cursor_table_x, gen->cursor_table_y, &pos)) return;
    EngUInt8 bytes[6];
    pos.ToBytes(bytes);
    Event(APL_MOUSE_MOVE, delay, bytes);
}

void Table::Button(char pressed, int delay) {
    // Refreshes the selected place and card, which the event below copies.
    gen->GetSelectedPlace(!pressed);
    AnimPlayerMousePress press;
    memset(&press, 0, sizeof(press));
    press.button = 0;
    press.pressed = (EngUInt8)pressed;
    press.place = (EngInt16)gen->selected_place;
    press.card_index = (EngInt16)gen->selected_card_index;
    // The grip is stored in hundredths of a card, so a quarter of the width becomes 25 whatever
    // the card's size.
    press.grab_x = (EngInt16)(gen->grab_x * 100.0f / host.cards->card_w);
    press.grab_y = (EngInt16)(gen->grab_y * 100.0f / host.cards->card_h);
    AnimPlayerPositions piles(gen.get());
    piles.Encode(gen->cursor_table_x, gen->cursor_table_y, &press.pos);
    EngUInt8 bytes[20];
    press.ToBytes(bytes);
    // Recorded before the engine handles the button, so that the event describes the table as it
    // was at that moment.
    Event(APL_MOUSE_PRESS, delay, bytes);
    gen->MouseButtonPressed(0, pressed, 0, 0, 0, nullptr);
}

// Points at the card, presses, carries it to the target and releases, as a player would. When
// source and target are the same, as for the deck, the pointer stays put and it is a click.
bool Table::Play(const Move& m) {
    const std::string before = Key();
    float x, y;
    if (!PointAtCard(m.from, m.index, &x, &y)) return false;
    MovePointer(x, y, kToCard);
    Button(1, kPress);
    if (m.to != m.from) {
        CardGroup* target = Pile(m.to);
        if (!target) return false;
        // In a spread pile the aim is the last card, where the moved ones will join; an empty or
        // stacked pile is met at its own position.
        float tx = target->pos.x, ty = target->pos.y;
        if (target->num_cards > 0 && target->align != CARDS_ALIGN_STACKED) {
            tx += target->cards[target->num_cards - 1].pos.x;
            ty += target->cards[target->num_cards - 1].pos.y;
        }
        // The held cards' corner lands on the target: the pointer keeps its
        // grip on them.
        MovePointer(tx + gen->grab_x, ty + gen->grab_y, kToTarget);
    }
    Button(0, kRelease);
    // The cards must come to rest before the comparison, and before the next move looks for its
    // card.
    Settle();
    return Key() != before;
}

bool Table::Write(const std::string& path, const char* code, unsigned seed) {
    AnimPlayerRecording head;
    head.Init(code, seed, (EngInt8)host.autoplay, 'W');
    // The events follow the head back to back, so a reader needs their number from here.
    head.SetNumEvents((EngInt32)events.size());
    // The recording is built under a temporary name and renamed once complete, so a failed write
    // never leaves half a file at the path.
    const std::string tmp = path + ".tmp";
    FILE* f = fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = fwrite(head.bytes, 1, sizeof(head.bytes), f) == sizeof(head.bytes);
    for (const auto& e : events) ok = ok && fwrite(e.data(), 1, e.size(), f) == e.size();
    // Closing comes first in the condition so that it happens even after a failed write; its own
    // failure counts too, as the last data may be written only then.
    ok = fclose(f) == 0 && ok;
    if (!ok || rename(tmp.c_str(), path.c_str()) != 0) {
        remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace recorder
