// Where the open-layout, Spider, clock and other tableau solitaires put their
// piles: every pile's first card lies on the table and no two first cards
// overlap, except the column of overlapping reserves of the FlowerGarden
// family and the foundation columns of Spider and SpidersCrossing.
#include <string>

#include "TableLayoutCheck.h"

namespace {

const char* const kCodes[] = {"BADO", "CAIS", "BECA", "PENG", "BRIS", "BUBI", "LBLU", "SHAM", "FANN", "INTE",
                              "FLGA", "BRIG", "STON", "CUWH", "YUKO", "RUSO", "DOYU", "SPID", "SP3S", "SP2S",
                              "SP1S", "SPTD", "SPTT", "SPT3", "SPT2", "SPT1", "SCOR", "SPCO", "SCTD", "SPTR",
                              "CLOC", "GRCL", "MIMI", "RENO", "COLE", "GIAN", "ALTE", "INCH", "UNLI", "MART"};

TEST(OpenLayoutTable, FirstCardsLieOnTheTableApart)
{
    for (const char* code : kCodes) {
        play::Table t;
        t.Deal(code, 1);
        // Spider's two-deck rows and SpidersCrossing spread their foundations
        // over the space from the deck down to the bottom edge: a column of
        // overlapping piles.
        std::string c = code;
        bool foundations_overlap =
            c == "SPID" || c == "SP3S" || c == "SP2S" || c == "SP1S" || c == "SPCO" || c == "SCTD";
        table_layout::ExpectFirstCardsApart(t, code, [foundations_overlap](play::Table& t, int a, int b) {
            bool reserves_overlap = t.Live()->vars.reserves_stacked && t.Live()->vars.num_reserves > 3;
            return (reserves_overlap && a >= 600 && b >= 600) || (foundations_overlap && a < 100 && b < 100);
        });
    }
}

}  // namespace
