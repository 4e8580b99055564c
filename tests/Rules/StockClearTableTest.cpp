// Where the stock, pairing and clearing solitaires put their piles: every
// first card on the table and apart from the others, except the layouts
// that lie over each other by design (the Pyramid family's rows of cards
// and the reserves that free cards wait in, CrazyQuilt's quilt).
#include "TableLayoutCheck.h"

namespace {

const char* const kCodes[] = {"SIRT", "CALC", "STRA", "GOLF", "BLHO", "ACUP",
                              "PYRA", "GIZA", "TUTO", "TRPE", "BARO", "CRQU"};

bool InLayout(int place) { return (place >= 300 && place < 400) || (place >= 600 && place < 700); }

TEST(StockClearTable, FirstCardsLieOnTheTableApart)
{
    for (const char* code : kCodes) {
        play::Table t;
        t.host->tripeaks_unlocked = 1;
        t.Deal(code, 1);
        table_layout::ExpectFirstCardsApart(t, code, [code](play::Table&, int a, int b) {
            std::string c = code;
            bool layout = c == "PYRA" || c == "GIZA" || c == "TUTO" || c == "TRPE" || c == "CRQU";
            return layout && InLayout(a) && InLayout(b);
        });
    }
}

}  // namespace
