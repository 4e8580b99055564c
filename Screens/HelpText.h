// The text of the help screen: a solitaire's objective and rule sections in
// the formatted-text view's markup, kept within the screen's buffer; and the
// placing of the glossary buttons below it.
#pragma once
#include <cstddef>

#include "Engine/Render/EngMath.h"

class GenClass;

enum {
    HELP_TEXT_SIZE = 5000,
    HELP_NUM_SECTIONS = 8,
    HELP_NUM_GLOSSARY = 16,
};

// What the text is made of; a section with an empty heading is left out.
struct HelpTextParts {
    const char* object_title;
    const char* objective;
    const char* headings[HELP_NUM_SECTIONS];
    const char* texts[HELP_NUM_SECTIONS];
};

// Builds the text into buffer (size bytes, always terminated). What does not
// fit is cut and logged once; 1 when everything fitted.
char HelpAssembleText(const HelpTextParts* parts, char* buffer, size_t size);
// The parts of the current solitaire (help_game < 0) or of that solitaire of
// the full list. The texts point into the rules engine's buffers, so each is
// copied into store (HELP_TEXT_SIZE bytes per section and two more) first.
void HelpGetTextParts(GenClass* gen, int help_game, HelpTextParts* parts, char (*store)[HELP_TEXT_SIZE]);
// Each rule section's text passes through this: it is kept as it is.
const char* HelpRemoveLineBreaks(const char* text);

// The glossary block: the text view and its back, the first button's row and
// the width of each term's title.
struct HelpGlossaryIn {
    Dimension script, script_bg;
    float row_y, row_h;
    int num_buttons;  // buttons that exist, at most 16
    int num_terms;    // terms of the solitaire
    float text_w[HELP_NUM_GLOSSARY];
    Dimension clear;  // a control beside the rows that nothing may cover (no width: none)
};
struct HelpGlossaryOut {
    Dimension script, script_bg;
    Dimension buttons[HELP_NUM_GLOSSARY];
    char shown[HELP_NUM_GLOSSARY];
    int rows;
    int block_h;
};
void HelpLayoutGlossary(const HelpGlossaryIn* in, HelpGlossaryOut* out);
