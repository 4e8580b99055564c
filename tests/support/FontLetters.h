// Two fonts' letters compared: line height, sheets, and every code's letter
// record (its sheet, advance and box), field by field.
#pragma once
#include <gtest/gtest.h>

#include "Engine/Render/EngFont.h"

namespace vtest {

inline void ExpectSameLetters(const EngFont& a, const EngFont& b) {
    EXPECT_EQ(a.GetLineHeight(), b.GetLineHeight());
    ASSERT_EQ(a.GetNumSheets(), b.GetNumSheets());
    for (int code = 0; code < 256; code++) {
        SCOPED_TRACE(code);
        const EngFontLetterInfo *x = a.GetLetterInfo(code), *y = b.GetLetterInfo(code);
        ASSERT_TRUE(x && y);
        EXPECT_EQ(x->present, y->present);
        EXPECT_EQ(x->sheet, y->sheet);
        const float xs[] = {x->x_offset, x->y_offset, x->advance, x->tc.lu, x->tc.tv, x->tc.ru, x->tc.bv, x->width,
                            x->height};
        const float ys[] = {y->x_offset, y->y_offset, y->advance, y->tc.lu, y->tc.tv, y->tc.ru, y->tc.bv, y->width,
                            y->height};
        for (int i = 0; i < 9; i++) EXPECT_EQ(xs[i], ys[i]) << "field " << i;
    }
}

}  // namespace vtest
