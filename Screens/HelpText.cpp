// The help screen's text and glossary layout.
#include "Screens/HelpText.h"

#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngString.h"
#include "Rules/GenClass.h"

namespace {

// Appends within the buffer; once something was cut, nothing more goes in.
struct Appender {
    char* buffer;
    size_t size;
    size_t len;
    bool cut;
    void Add(const char* text) {
        if (cut || !text) return;
        const size_t n = strlen(text);
        if (len + n + 1 > size) {
            const size_t room = size - 1 - len;
            memcpy(buffer + len, text, room);
            len += room;
            buffer[len] = 0;
            cut = true;
            return;
        }
        memcpy(buffer + len, text, n + 1);
        len += n;
    }
};

// Rule texts come back in one shared buffer of the rules engine.
const char* Keep(const char* text, char* store) {
    EngSafeStrcpy(store, text ? text : "", HELP_TEXT_SIZE);
    return store;
}

}  // namespace

const char* HelpRemoveLineBreaks(const char* text) { return text; }

char HelpAssembleText(const HelpTextParts* parts, char* buffer, size_t size) {
    if (!buffer || size == 0) return 0;
    buffer[0] = 0;
    Appender out = {buffer, size, 0, false};
    out.Add("<1<");
    out.Add(parts->object_title);
    out.Add("\n");
    out.Add(parts->objective);
    for (int i = 0; i < HELP_NUM_SECTIONS; i++) {
        if (!parts->headings[i] || !parts->headings[i][0]) continue;
        out.Add("\n\n");
        out.Add("<1<");
        out.Add(parts->headings[i]);
        out.Add("\n");
        out.Add(HelpRemoveLineBreaks(parts->texts[i]));
    }
    if (out.cut) DebugErrorAlt(__PRETTY_FUNCTION__, "Help text cut at %d characters", (int)out.len);
    return out.cut ? 0 : 1;
}

void HelpGetTextParts(GenClass* gen, int help_game, HelpTextParts* parts, char (*store)[HELP_TEXT_SIZE]) {
    memset(parts, 0, sizeof(*parts));
    auto text = [&](char kind, int section) {
        return help_game < 0 ? gen->GetGameString(kind, section) : gen->GetFullListGameString(kind, help_game, section, 0);
    };
    parts->object_title = EngLanguagesGetString("Help_Object");
    parts->objective = Keep(text(2, 0), store[0]);
    for (int i = 0; i < HELP_NUM_SECTIONS; i++) {
        parts->headings[i] = Keep(text(3, i), store[1 + 2 * i]);
        parts->texts[i] = parts->headings[i][0] ? Keep(text(4, i), store[2 + 2 * i]) : "";
    }
}

namespace {

bool Covers(const Dimension& a, const Dimension& b) {
    return b.w > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

void HelpLayoutGlossary(const HelpGlossaryIn* in, HelpGlossaryOut* out) {
    memset(out, 0, sizeof(*out));
    out->script = in->script;
    out->script_bg = in->script_bg;
    const int left = (int)in->script.x;
    const int right = (int)(in->script.x + in->script.w);
    const int row_h = (int)((in->row_y + in->row_h) - in->row_y);
    float row_top = in->row_y;
    const int n = in->num_terms < 0 ? 0 : in->num_terms;
    out->rows = n > 0 ? 1 : 0;
    out->block_h = row_h;
    float x = (float)left;
    const int count = in->num_buttons < HELP_NUM_GLOSSARY ? in->num_buttons : HELP_NUM_GLOSSARY;
    for (int i = 0; i < count; i++) {
        if (i >= n) continue;
        const int tw = (int)in->text_w[i];
        // A title that does not fit starts the next row (a row is never left
        // empty for it).
        // A title over the control kept clear starts the next row too.
        const Dimension at = {x, row_top, (float)(tw + 8), (float)row_h};
        if ((x + tw + 8 > right || Covers(at, in->clear)) && x > left) {
            out->rows++;
            row_top += row_h + 2;
            out->block_h += row_h + 2;
            x = (float)left;
        }
        out->buttons[i] = Dimension{x, row_top, (float)(tw + 8), (float)row_h};
        out->shown[i] = 1;
        x += tw + 10;
    }
    if (count < HELP_NUM_GLOSSARY || out->rows > 1) return;
    // One row or none: the text takes the room of the unused row(s), where
    // it keeps off the control kept clear.
    for (int i = 0; i < n && i < count; i++) {
        Dimension lower = out->buttons[i];
        lower.y += (float)out->block_h;
        if (Covers(lower, in->clear)) return;
    }
    float grow = (float)(n == 0 ? 2 * out->block_h : out->block_h);
    Dimension text = out->script_bg;
    text.h += grow;
    if (n == 0 && Covers(text, in->clear)) grow = (float)out->block_h;
    out->script.h += grow;
    out->script_bg.h += grow;
    for (int i = 0; i < n && i < count; i++) out->buttons[i].y += (float)out->block_h;
}
