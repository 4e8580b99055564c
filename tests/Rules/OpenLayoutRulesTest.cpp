// What the open-layout solitaires refuse and allow, played through the
// pointer on small fixtures laid over a dealt table.
#include <map>

#include "PlayHarness.h"

namespace {

struct RuleCase {
    const char* what;
    const char* code;
    std::map<int, std::string> piles;  // fixtures laid over the deal
    int from, count, to;
    bool moves;
};

// Piles not named keep their dealt cards; named ones are replaced.
const RuleCase kCases[] = {
    // BakersDozen: single cards down regardless of suit; spaces stay empty.
    {"BADO single card down any suit", "BADO", {{200, "9C 5H"}, {201, "6H"}}, 200, 1, 201, true},
    {"BADO two cards refused", "BADO", {{200, "5H 4S"}, {201, "6D"}}, 200, 2, 201, false},
    {"BADO space stays empty", "BADO", {{200, "9C 5H"}, {201, ""}}, 200, 1, 201, false},
    // CastlesInSpain: alternate colours; a space takes any card.
    {"CAIS same colour refused", "CAIS", {{200, "9C 5H"}, {201, "6D"}}, 200, 1, 201, false},
    {"CAIS alternate colour", "CAIS", {{200, "9C 5H"}, {201, "6S"}}, 200, 1, 201, true},
    {"CAIS space takes any card", "CAIS", {{200, "9C 5H"}, {201, ""}}, 200, 1, 201, true},
    {"CAIS two cards refused", "CAIS", {{200, "5H 4S"}, {201, "6C"}}, 200, 2, 201, false},
    // BeleagueredCastle: a fan space takes any single card.
    {"BECA fan space takes a card", "BECA", {{300, "9C 5H"}, {301, ""}}, 300, 1, 301, true},
    {"BECA down any suit", "BECA", {{300, "9C 5H"}, {301, "6H"}}, 300, 1, 301, true},
    // Bristol: reserves take nothing, fans take one rank down, spaces nothing.
    {"BRIS reserve takes nothing", "BRIS", {{300, "9C 5H"}, {600, ""}}, 300, 1, 600, false},
    {"BRIS fan down any suit", "BRIS", {{300, "9C 5H"}, {301, "6H"}}, 300, 1, 301, true},
    {"BRIS fan space takes nothing", "BRIS", {{300, "9C 5H"}, {301, ""}}, 300, 1, 301, false},
    {"BRIS reserve gives its card", "BRIS", {{600, "5H"}, {301, "6S"}}, 600, 1, 301, true},
    // BuffaloBill: fans take nothing; foundation 4 takes an unstarted suit's king.
    {"BUBI fan takes nothing", "BUBI", {{300, "9C 5H"}, {301, "6H"}}, 300, 1, 301, false},
    {"BUBI king of a started suit refused", "BUBI", {{300, "KH"}, {15, "KH"}}, 300, 1, 14, false},
    {"BUBI king of an unstarted suit", "BUBI", {{300, "KS"}, {15, "KH"}}, 300, 1, 14, true},
    {"BUBI queen on the king in suit", "BUBI", {{300, "QS"}, {14, "KS"}}, 300, 1, 14, true},
    {"BUBI fan card to a cell", "BUBI", {{300, "QS"}}, 300, 1, 100, true},
    // The LaBelleLucie family.
    {"LBLU empty fan takes nothing", "LBLU", {{300, "9C 5H"}, {301, ""}}, 300, 1, 301, false},
    {"LBLU down in suit", "LBLU", {{300, "9C 5H"}, {301, "6H"}}, 300, 1, 301, true},
    {"LBLU other suit refused", "LBLU", {{300, "9C 5H"}, {301, "6D"}}, 300, 1, 301, false},
    {"FANN empty fan takes a king", "FANN", {{300, "9C KH"}, {301, ""}}, 300, 1, 301, true},
    {"FANN empty fan refuses a queen", "FANN", {{300, "9C QH"}, {301, ""}}, 300, 1, 301, false},
    {"SHAM up or down any suit", "SHAM", {{300, "9C 5H"}, {301, "4S"}}, 300, 1, 301, true},
    {"SHAM fan of three is full", "SHAM", {{300, "9C 5H"}, {301, "2C 3D 4S"}}, 300, 1, 301, false},
    {"INTE up or down in suit", "INTE", {{300, "9C 5H"}, {301, "4H"}}, 300, 1, 301, true},
    // FlowerGarden: reserves give, take nothing; spaces take any card.
    {"FLGA reserve to a tableau", "FLGA", {{603, "5H"}, {201, "6S"}}, 603, 1, 201, true},
    {"FLGA reserve takes nothing", "FLGA", {{200, "9C 5H"}, {603, "6S"}}, 200, 1, 603, false},
    {"FLGA space takes any card", "FLGA", {{200, "9C 5H"}, {201, ""}}, 200, 1, 201, true},
    // CurdsAndWhey: runs in suit or sets of one rank, never mixed.
    {"CUWH queens on a queen", "CUWH", {{200, "2C QH QS QD"}, {201, "QC"}}, 200, 3, 201, true},
    {"CUWH hearts run on the ten", "CUWH", {{200, "2C 9H 8H 7H"}, {201, "TH"}}, 200, 3, 201, true},
    {"CUWH hearts run on a nine", "CUWH", {{200, "2C 9H 8H 7H"}, {201, "9S"}}, 200, 3, 201, true},
    {"CUWH run on another suit's ten", "CUWH", {{200, "2C 9H 8H 7H"}, {201, "TS"}}, 200, 3, 201, false},
    {"CUWH mixed group refused", "CUWH", {{200, "2C 9H 9S 8S"}, {201, "TS"}}, 200, 3, 201, false},
    {"CUWH space takes a king", "CUWH", {{200, "2C KH"}, {201, ""}}, 200, 1, 201, true},
    {"CUWH space refuses a queen", "CUWH", {{200, "2C QH"}, {201, ""}}, 200, 1, 201, false},
    // The Yukon family: any face-up group, first card fits.
    {"YUKO unordered group lifts", "YUKO", {{200, "2C_ 6D 3C KS"}, {201, "7S"}}, 200, 3, 201, true},
    {"YUKO face-down card refused", "YUKO", {{200, "2C_ 6D 3C KS"}, {201, "3H"}}, 200, 4, 201, false},
    {"YUKO same colour refused", "YUKO", {{200, "6H 3C"}, {201, "7D"}}, 200, 2, 201, false},
    {"YUKO space takes a king group", "YUKO", {{200, "9C KH 2S"}, {201, ""}}, 200, 2, 201, true},
    {"YUKO space refuses a queen", "YUKO", {{200, "9C QH 2S"}, {201, ""}}, 200, 2, 201, false},
    {"RUSO black six on its own seven", "RUSO", {{200, "9C 6S"}, {201, "7S"}}, 200, 1, 201, true},
    {"RUSO black six on another seven", "RUSO", {{200, "9C 6S"}, {201, "7C"}}, 200, 1, 201, false},
    {"DOYU alternate colour", "DOYU", {{200, "9C 6S 2D"}, {201, "7H"}}, 200, 2, 201, true},
};

TEST(OpenLayoutRules, MovesAllowedAndRefused)
{
    for (const RuleCase& c : kCases) {
        play::Table t;
        t.Deal(c.code, 3);
        for (const auto& kv : c.piles) t.SetPile(kv.first, kv.second);
        std::string before = t.Snapshot();
        bool moved = t.Drag(c.from, t.Count(c.from) - c.count, c.to);
        EXPECT_EQ(c.moves, moved) << c.what << "\n" << before;
        if (!c.moves) {
            EXPECT_EQ(before, t.Snapshot()) << c.what << ": nothing is lost";
        }
    }
}

}  // namespace
