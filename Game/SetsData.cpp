// The built-in boards, the standard textures and the board file's lines.
#include <cstdio>
#include <cstring>

#include "Engine/EngString.h"
#include "Game/Sets.h"

// Background and table of a board: type, file, standard texture, colours,
// gradient, (shape), tiling.
const Set sets_default_set = {0, "", "", {0, 0, 0}, {0, 0, 0}, 0, {0, 0},
                              1, "", "Blinds", {0.5f, 0.5f, 0.75f}, {0.5f, 0.5f, 0.5f}, 1, 0, {0, 0}};

namespace {

// What differs between the built-in boards.
struct BuiltIn {
    // The only background value that differs. MakeBuiltIn sets background type 0, so this is the
    // plain clear colour.
    float bg_col1[3];
    const char* table_std_tex;
    float table_col1[3], table_col2[3];
    int gradient, shape, tiling_x, tiling_y;
};

// A row's position is its board number: LoadCurSet uses the player's stored number as the index,
// so reordering rows changes the board that players see. The last row also stands in for a
// player's board that is not listed.
const BuiltIn kBuiltIn[SETS_NUM_BUILT_IN] = {
    {{0.077f, 0.168f, 0.125f}, "Wood & Velvet 1", {0, 0, 0}, {0, 0, 0}, 0, 5, 0, 0},
    {{0.051f, 0.083f, 0.068f}, "Wood & Velvet 2", {0, 0, 0}, {0, 0, 0}, 0, 5, 0, 0},
    {{0.173f, 0.127f, 0.070f}, "Wood & Velvet 3", {0, 0, 0}, {0, 0, 0}, 0, 5, 0, 0},
    {{0.105f, 0.116f, 0.114f}, "Wood & Velvet 4", {0, 0, 0}, {0, 0, 0}, 0, 7, 0, 0},
    {{0.179f, 0.142f, 0.119f}, "Wood", {0.729f, 0.574f, 0.484f}, {0.684f, 0.574f, 0.497f}, 2, 3, 0, 4},
    {{0.836f, 0.849f, 0.828f}, "Checkered", {0.781f, 0.387f, 0.387f}, {0, 0, 0}, 1, 2, 3, 3},
    {{0.311f, 0.402f, 0.439f}, "Checkered", {0.445f, 0.632f, 0.819f}, {0.342f, 0.342f, 0.716f}, 1, 9, 3, 3},
    {{0.057f, 0.057f, 0.057f}, "Velvet 2", {0.542f, 0.542f, 0.542f}, {0, 0, 0}, 1, 2, 4, 4},
    {{0.084f, 0.088f, 0.090f}, "Glass", {0.640f, 0.670f, 0.684f}, {0.781f, 0.523f, 0.252f}, 1, 9, 4, 4},
};

// Starts from an all-zero record, so what is not set here stays zero or empty: both picture file
// names, the background's second colour, gradient and tiling.
Set MakeBuiltIn(const BuiltIn& b) {
    Set s = {};
    s.bg_type = 0;
    memcpy(s.bg_col1, b.bg_col1, sizeof(s.bg_col1));
    s.table_type = 1;
    // The name must match an entry of sets_set_textures exactly, because GetStandardTextureNum
    // compares with strcmp and falls back to entry 0.
    EngSafeStrcpy(s.table_std_tex, b.table_std_tex, sizeof(s.table_std_tex));
    memcpy(s.table_col1, b.table_col1, sizeof(s.table_col1));
    memcpy(s.table_col2, b.table_col2, sizeof(s.table_col2));
    s.table_gradient = b.gradient;
    s.table_shape = b.shape;
    s.table_tiling[0] = b.tiling_x;
    s.table_tiling[1] = b.tiling_y;
    return s;
}

}  // namespace

// Filled by function calls during static initialisation, so static objects in other source files
// must not count on it being ready. A new row in kBuiltIn needs its own call here, or its board
// stays all zero, with no table.
const Set sets_default_sets[SETS_NUM_BUILT_IN] = {
    MakeBuiltIn(kBuiltIn[0]), MakeBuiltIn(kBuiltIn[1]), MakeBuiltIn(kBuiltIn[2]),
    MakeBuiltIn(kBuiltIn[3]), MakeBuiltIn(kBuiltIn[4]), MakeBuiltIn(kBuiltIn[5]),
    MakeBuiltIn(kBuiltIn[6]), MakeBuiltIn(kBuiltIn[7]), MakeBuiltIn(kBuiltIn[8]),
};

// Board files store the first string, not the index, so renaming an entry makes saved boards fall
// back to entry 0, "None". The order may change as long as "None" stays first.
const SetsStandardTexture sets_set_textures[SETS_NUM_STD_TEXTURES] = {
    {"None", "Plain"},
    {"Blinds", "Blinds"},
    {"Cement", "Cement"},
    {"Checkered", "Checkered"},
    {"Glass", "Glass"},
    {"Grid", "Grid"},
    {"Leather", "Leather"},
    {"Paper", "Paper"},
    {"Smooth", "Smooth"},
    {"Wood", "Wood"},
    {"Velvet 1", "Velvet1"},
    {"Velvet 2", "Velvet2"},
    {"Velvet 3", "Velvet3"},
    {"Velvet 4", "Velvet4"},
    {"Wood & Velvet 1", "VelvetWoodBorder1"},
    {"Wood & Velvet 2", "VelvetWoodBorder2"},
    {"Wood & Velvet 3", "VelvetWoodBorder3"},
    {"Wood & Velvet 4", "VelvetWoodBorder4"},
    {"Discobol", "Discobol"},
};

// The table is always four tiles wide, as its 4 x 4 grid needs: 4 x 128 = 512 at quality 0.
SetsPictureSizes SetsGetPictureSizes(int quality) {
    switch (quality) {
    case 0: return {512, 256, 128};
    case 2: return {2048, 1024, 512};
    default: return {1024, 512, 256};
    }
}

// ---- the board file ----

namespace {

enum FieldKind { KIND_INT, KIND_TEXT, KIND_COLOUR, KIND_PAIR };

// One line of a board file: its key, what it holds and where in the record.
struct BoardLine {
    const char* key;
    FieldKind kind;
    size_t offset;
    // Capacity of the field in bytes, passed as the copy limit when a text is parsed.
    size_t size;  // texts only
};

// Takes offset and size from the same member, so the two cannot disagree. The null pointer is
// never followed, as sizeof does not evaluate its operand.
#define SETS_FIELD(key, kind, field) {key, kind, offsetof(Set, field), sizeof(((Set*)nullptr)->field)}
// Formatting and parsing both walk this table, so a new field needs one row here, plus a clamp in
// SetsClampBoard if it is a number. Rows are written in this order but may be read in any order.
const BoardLine kLines[] = {
    SETS_FIELD("BG_TYPE", KIND_INT, bg_type),
    SETS_FIELD("BG_FILENAME", KIND_TEXT, bg_filename),
    SETS_FIELD("BG_STD_TEX", KIND_TEXT, bg_std_tex),
    SETS_FIELD("BG_COL_1", KIND_COLOUR, bg_col1),
    SETS_FIELD("BG_COL_2", KIND_COLOUR, bg_col2),
    SETS_FIELD("BG_GRADIENT_TYPE", KIND_INT, bg_gradient),
    SETS_FIELD("BG_TILING", KIND_PAIR, bg_tiling),
    SETS_FIELD("TABLE_TYPE", KIND_INT, table_type),
    SETS_FIELD("TABLE_FILENAME", KIND_TEXT, table_filename),
    SETS_FIELD("TABLE_STD_TEX", KIND_TEXT, table_std_tex),
    SETS_FIELD("TABLE_COL_1", KIND_COLOUR, table_col1),
    SETS_FIELD("TABLE_COL_2", KIND_COLOUR, table_col2),
    SETS_FIELD("TABLE_GRADIENT_TYPE", KIND_INT, table_gradient),
    SETS_FIELD("TABLE_SHAPE", KIND_INT, table_shape),
    SETS_FIELD("TABLE_TILING", KIND_PAIR, table_tiling),
};
#undef SETS_FIELD

// Nothing checks T against the field: the caller picks it from the row's kind, so a wrong kind in
// kLines would read or write the wrong bytes.
template <typename T>
T* At(Set* set, size_t offset) {
    return reinterpret_cast<T*>(reinterpret_cast<char*>(set) + offset);
}
template <typename T>
const T* At(const Set* set, size_t offset) {
    return reinterpret_cast<const T*>(reinterpret_cast<const char*>(set) + offset);
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
// A NaN, which sscanf can read from a file, fails the first comparison and becomes 0.
float Clamp(float v) { return v >= 0.0f ? (v <= 1.0f ? v : 1.0f) : 0.0f; }

}  // namespace

// Returns the text's length without the terminator, or -1 when it does not fit.
int SetsFormatBoard(const Set& set, char* out, int size) {
    int used = 0;
    for (const BoardLine& l : kLines) {
        // snprintf returns the length it wanted, so used can pass size after a cut line. Stopping
        // here keeps p inside the buffer and left from wrapping round.
        if (used >= size) break;
        char* p = out + used;
        const size_t left = (size_t)(size - used);
        int n = 0;
        switch (l.kind) {
        case KIND_INT: n = snprintf(p, left, "%s: %d\r\n", l.key, *At<EngInt32>(&set, l.offset)); break;
        case KIND_TEXT: n = snprintf(p, left, "%s: %s\r\n", l.key, At<char>(&set, l.offset)); break;
        case KIND_COLOUR: {
            const float* c = At<float>(&set, l.offset);
            // Three decimals are kept, so 0.5 0.5 0.75 is written as 0.500 0.500 0.750 and finer
            // steps are lost on saving.
            n = snprintf(p, left, "%s: %.3f %.3f %.3f\r\n", l.key, c[0], c[1], c[2]);
            break;
        }
        case KIND_PAIR: {
            const EngInt32* v = At<EngInt32>(&set, l.offset);
            n = snprintf(p, left, "%s: %d %d\r\n", l.key, v[0], v[1]);
            break;
        }
        }
        if (n < 0) return -1;
        used += n;
    }
    // Equal counts as too long, because the terminator has then taken the last character's place.
    return used < size ? used : -1;
}

// A key counts only at the start of the line, followed by ':' (a picture's
// path may hold another key's text).
void SetsParseBoardLine(const char* text, Set* set) {
    for (const BoardLine& l : kLines) {
        const size_t key_len = strlen(l.key);
        // The colon is read only after the whole key has matched, so a shorter line is never read
        // past its end.
        if (strncmp(text, l.key, key_len) != 0 || text[key_len] != ':') continue;
        const char* value = text + key_len + 1;
        // Skips just the one space the writer adds; further spaces belong to a text value.
        if (*value == ' ') value++;
        switch (l.kind) {
        // When no number can be read, the field keeps its earlier value.
        case KIND_INT: sscanf(value, "%d", At<EngInt32>(set, l.offset)); break;
        case KIND_TEXT: EngSafeStrcpy(At<char>(set, l.offset), value, l.size); break;
        case KIND_COLOUR: {
            float c[3];
            // Read into a temporary so that a colour changes whole or not at all: "0.5 0.5" yields
            // two values and is ignored.
            if (sscanf(value, "%f %f %f", &c[0], &c[1], &c[2]) == 3) memcpy(At<float>(set, l.offset), c, sizeof(c));
            break;
        }
        case KIND_PAIR: {
            EngInt32 v[2];
            if (sscanf(value, "%d %d", &v[0], &v[1]) == 2) memcpy(At<EngInt32>(set, l.offset), v, sizeof(v));
            break;
        }
        }
        return;
    }
}

// Parsing stores numbers as they come, so this has to run after the last line, as ReadBoardFile
// does. Texts are left alone.
void SetsClampBoard(Set* s) {
    s->bg_type = Clamp(s->bg_type, 0, 2);
    s->table_type = Clamp(s->table_type, 0, 2);
    s->bg_gradient = Clamp(s->bg_gradient, 0, SETS_MAX_GRADIENT);
    s->table_gradient = Clamp(s->table_gradient, 0, SETS_MAX_GRADIENT);
    s->table_shape = Clamp(s->table_shape, 0, SETS_MAX_SHAPE);
    for (int i = 0; i < 2; i++) {
        s->bg_tiling[i] = Clamp(s->bg_tiling[i], 0, SETS_MAX_TILING);
        s->table_tiling[i] = Clamp(s->table_tiling[i], 0, SETS_MAX_TILING);
    }
    for (int i = 0; i < 3; i++) {
        s->bg_col1[i] = Clamp(s->bg_col1[i]);
        s->bg_col2[i] = Clamp(s->bg_col2[i]);
        s->table_col1[i] = Clamp(s->table_col1[i]);
        s->table_col2[i] = Clamp(s->table_col2[i]);
    }
}
