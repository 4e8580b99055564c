// The help text's markup and its 5,000-character bound, and the glossary
// layouts: no terms, one row, wrapped rows.
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "Screens/HelpText.h"

namespace {

HelpTextParts Parts() {
    HelpTextParts p = {};
    p.object_title = "Object";
    p.objective = "Move all cards.";
    p.headings[0] = "Tableau";
    p.texts[0] = "Build down.";
    p.headings[1] = "";  // an empty heading: the section is left out
    p.texts[1] = "never shown";
    p.headings[2] = "Stock";
    p.texts[2] = "Turn one card.";
    return p;
}

TEST(HelpTextTest, ObjectiveThenEverySectionWithAHeading) {
    vtest::LogCapture log;
    char text[HELP_TEXT_SIZE];
    HelpTextParts p = Parts();
    EXPECT_TRUE(HelpAssembleText(&p, text, sizeof(text)));
    EXPECT_EQ("<1<Object\nMove all cards.\n\n<1<Tableau\nBuild down.\n\n<1<Stock\nTurn one card.", std::string(text));
}

TEST(HelpTextTest, WhatDoesNotFitIsCutAndLogged) {
    vtest::LogCapture log;
    char text[HELP_TEXT_SIZE];
    const std::string long_rules(3000, 'x');
    HelpTextParts p = Parts();
    p.texts[0] = long_rules.c_str();
    p.texts[2] = long_rules.c_str();
    EXPECT_FALSE(HelpAssembleText(&p, text, sizeof(text)));
    EXPECT_EQ((size_t)HELP_TEXT_SIZE - 1, std::string(text).size());
    EXPECT_TRUE(vtest::LogCapture::Contains("Help text cut at 4999 characters"));
}

// The table's area: text view, its back, the first row of buttons.
HelpGlossaryIn TableLayout(int terms, float width) {
    HelpGlossaryIn in = {};
    in.script = Dimension{224.17f, 113.37f, 393, 253};
    in.script_bg = Dimension{220, 109, 401, 261};
    in.row_y = 371;
    in.row_h = 21;
    in.num_buttons = HELP_NUM_GLOSSARY;
    in.num_terms = terms;
    for (float& w : in.text_w) w = width;
    return in;
}

TEST(HelpTextTest, GlossaryLayouts) {
    struct Case {
        int terms;
        float width;
        int rows;
        float script_h, first_y, last_y;
    };
    const Case cases[] = {
        {0, 40, 0, 253 + 42, 0, 0},         // no terms: two rows more text
        {3, 40, 1, 253 + 21, 392, 392},     // one row: buttons on the lower row
        {8, 90, 3, 253, 371, 371 + 2 * 23},  // rows 23 apart, the text keeps its size
    };
    for (const Case& c : cases) {
        HelpGlossaryIn in = TableLayout(c.terms, c.width);
        HelpGlossaryOut out;
        HelpLayoutGlossary(&in, &out);
        SCOPED_TRACE(c.terms);
        EXPECT_EQ(c.rows, out.rows);
        EXPECT_FLOAT_EQ(c.script_h, out.script.h);
        // The back keeps its margins around the text.
        EXPECT_FLOAT_EQ(out.script.h + 8, out.script_bg.h);
        for (int i = 0; i < HELP_NUM_GLOSSARY; i++) EXPECT_EQ(i < c.terms, out.shown[i] != 0);
        if (c.terms == 0) continue;
        EXPECT_FLOAT_EQ(c.first_y, out.buttons[0].y);
        EXPECT_FLOAT_EQ(c.last_y, out.buttons[c.terms - 1].y);
        EXPECT_FLOAT_EQ(224, out.buttons[0].x);
        EXPECT_FLOAT_EQ(c.width + 8, out.buttons[0].w);
        for (int i = 0; i < c.terms; i++) EXPECT_LE(out.buttons[i].x + out.buttons[i].w, 617);
    }
}

// Tutorial stands at the right of the lower row: no glossary button and no
// text grown into the unused rows covers it, whatever the number of terms.
TEST(HelpTextTest, GlossaryKeepsClearOfTutorial) {
    const Dimension tutorial = {555, 391.8f, 64.96f, 26};
    auto covers = [&](const Dimension& a) {
        return a.x < tutorial.x + tutorial.w && tutorial.x < a.x + a.w && a.y < tutorial.y + tutorial.h &&
               tutorial.y < a.y + a.h;
    };
    for (int terms : {0, 3, 7, 9, 12}) {
        HelpGlossaryIn in = TableLayout(terms, 40);
        in.clear = tutorial;
        HelpGlossaryOut out;
        HelpLayoutGlossary(&in, &out);
        SCOPED_TRACE(terms);
        EXPECT_FALSE(covers(out.script_bg));
        for (int i = 0; i < terms; i++) {
            EXPECT_TRUE(out.shown[i]);
            EXPECT_FALSE(covers(out.buttons[i])) << i;
        }
    }
}

}  // namespace
