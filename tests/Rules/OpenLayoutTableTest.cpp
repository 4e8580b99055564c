// Where the open-layout solitaires put their piles: every pile's first card
// lies on the table and no two first cards overlap, except the column of
// overlapping reserves of the FlowerGarden family. Each row's dealt table is
// also drawn under Xvfb and kept as a picture in the build's "screenshots"
// folder.
#include "TableLayoutCheck.h"

namespace {

const char* const kCodes[] = {"BADO", "CAIS", "BECA", "PENG", "BRIS", "BUBI", "LBLU", "SHAM", "FANN",
                              "INTE", "FLGA", "BRIG", "STON", "CUWH", "YUKO", "RUSO", "DOYU"};

TEST(OpenLayoutTable, FirstCardsLieOnTheTableApart)
{
    for (const char* code : kCodes) {
        play::Table t;
        t.Deal(code, 1);
        table_layout::ExpectFirstCardsApart(t, code, [](play::Table& t, int a, int b) {
            bool reserves_overlap = t.Live()->vars.reserves_stacked && t.Live()->vars.num_reserves > 3;
            return reserves_overlap && a >= 600 && b >= 600;
        });
    }
}

// Draws each row's dealt table seen from above and writes it to
// screenshots/<name>.png beside the resources of the build.
TEST(OpenLayoutTable, ScreenshotPerRow)
{
    VTEST_REQUIRE_DISPLAY();
    table_layout::WriteScreenshots(std::vector<const char*>(std::begin(kCodes), std::end(kCodes)));
}

}  // namespace
