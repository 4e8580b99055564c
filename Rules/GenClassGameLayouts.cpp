// The per-game layout numbers read from "LayoutsNormal.dat": a card scale
// and up to seven X and seven Y variables for the current game.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Rules/GenClassInternal.h"

namespace {

const int kLineSize = 255;  // at most 254 characters a line

// Ranges that keep every pile at a drawable place: a card scale between a
// tenth and four times the card, a variable within the table's width (60) in
// card sizes or table units. The shipped values stand well inside them.
const float kMinCardScale = 0.1f, kMaxCardScale = 4.0f;
const float kMaxLayoutVar = 60.0f;

float Clamped(const char* key, float v, float lo, float hi)
{
    if (v >= lo && v <= hi) return v;
    const float c = v < lo ? lo : hi;
    DebugErrorAlt("GameLayoutsReadLinesFromFile", "Layout value %g for <%s> clamped to %g", v, key, c);
    return c;
}

// The key at its place in the line followed by ": " and one or two numbers.
// A key whose numbers cannot be read is logged and leaves the values alone;
// a number outside its range is clamped to it and logged.
bool ReadKeyValues(const char* line, const char* key, float* a, float* b)
{
    const char* at = strstr(line, key);
    if (!at || at[strlen(key)] != ':') return false;
    char format[160];
    snprintf(format, sizeof(format), b ? "%s: %%f %%f" : "%s: %%f", key);
    float x = 0, y = 0;
    bool read = b ? sscanf(at, format, &x, &y) == 2 : sscanf(at, format, &x) == 1;
    // A damaged number (nan, inf) would throw every pile off the table.
    if (!read || !std::isfinite(x) || !std::isfinite(y)) {
        DebugErrorAlt("GameLayoutsReadLinesFromFile", "Bad layout value for <%s>", key);
        return false;
    }
    if (b) {
        *a = Clamped(key, x, kMinCardScale, kMaxCardScale);
        *b = Clamped(key, y, kMinCardScale, kMaxCardScale);
    } else {
        *a = Clamped(key, x, -kMaxLayoutVar, kMaxLayoutVar);
    }
    return true;
}

}  // namespace

char GenClass::LoadGameLayout(const char* code, char complain)
{
    layout_scale_x = layout_scale_y = 1.0f;
    layout_scales_set = 0;
    layout_x_count = layout_y_count = 0;
    for (int i = 0; i < GEN_LAYOUT_NUM_VARS; i++) layout_x[i] = layout_y[i] = 0;
    layout_loaded = 0;
    if (!code || !code[0]) {
        if (!games_list_set_up || current_game < 0 || current_game >= num_current_games) {
            if (!complain) return 1;
            DebugErrorAlt(__PRETTY_FUNCTION__, "No current game.");
            return 0;
        }
        code = current_games[current_game].code;
    }
    return GameLayoutsLoadFromFile(code);
}

void GenClass::GameLayoutsInitVars() { LoadGameLayout(nullptr, 0); }

char GenClass::GameLayoutsLoadFromFile(const char* code)
{
    if (!code || !code[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No game code.");
        return 0;
    }
    EngFile file;
    if (!file.OpenForReading(GameGetLayoutFilename(), 1)) return 0;
    GameLayoutsReadLinesFromFile(code, &file, 0);
    file.Close();
    layout_loaded = 1;
    return 1;
}

void GenClass::GameLayoutsReadLinesFromFile(const char* code, EngFile* file, char)
{
    const char* use = GameLayoutsGetFullSetGameCodeToUse(code);
    int start_row = 0;
    char line[kLineSize + 1];
    char key[128];
    char prefix[128];
    while (file && file->ReadLine(line, kLineSize)) {
        for (int r = start_row; r < full_games.count; r++) {
            const GenGame* row = &full_games.rows[r];
            snprintf(prefix, sizeof(prefix), "%s_", row->name);
            if (strncmp(line, prefix, strlen(prefix)) != 0 || strcmp(row->code, use) != 0) continue;
            snprintf(key, sizeof(key), "%s_CS", row->name);
            float sx, sy;
            if (ReadKeyValues(line, key, &sx, &sy)) {
                layout_scale_x = sx;
                layout_scale_y = sy;
                layout_scales_set = 1;
                start_row = r;
            }
            for (int i = 0; i < GEN_LAYOUT_NUM_VARS; i++) {
                float value;
                snprintf(key, sizeof(key), "%s_X_%d", row->name, i);
                if (GameLayoutsScanLine(line, key, &value)) {
                    layout_x[i] = value;
                    start_row = r;
                    if (layout_x_count < i + 1) layout_x_count = i + 1;
                }
                snprintf(key, sizeof(key), "%s_Y_%d", row->name, i);
                if (GameLayoutsScanLine(line, key, &value)) {
                    layout_y[i] = value;
                    start_row = r;
                    if (layout_y_count < i + 1) layout_y_count = i + 1;
                }
            }
        }
    }
}

// A row drawn like another reads that row's lines (its layout field).
const char* GenClass::GameLayoutsGetFullSetGameCodeToUse(const char* code)
{
    const GenGame* row = full_games.Find(code);
    return row && row->layout[0] ? row->layout : code;
}

int GenClass::GameLayoutsGetGameToUseForGame(int n)
{
    if (n < 0 || n >= num_current_games) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid game num passed in");
        return -1;
    }
    return GamesGetGameNumFromNameCode(GameLayoutsGetFullSetGameCodeToUse(current_games[n].code), 0);
}

char GenClass::GameLayoutsScanLine(char* line, char* key, float* value)
{
    if (!line || !key || !value || strncmp(line, key, 2) != 0) return 0;
    return ReadKeyValues(line, key, value, nullptr) ? 1 : 0;
}

float GenClass::GameLayoutsGetCurGameCardScaleX()
{
    if (!layout_scales_set) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Card scales not set for this game");
        return 1.0f;
    }
    return layout_scale_x;
}

float GenClass::GameLayoutsGetCurGameCardScaleY()
{
    if (!layout_scales_set) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Card scales not set for this game");
        return 1.0f;
    }
    return layout_scale_y;
}

float GenClass::GameLayoutsGetCurGameXVar(int i)
{
    if (i < 0 || i >= layout_x_count) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid var num %d", i);
        return 0.0f;
    }
    return layout_x[i];
}

float GenClass::GameLayoutsGetCurGameYVar(int i)
{
    if (i < 0 || i >= layout_y_count) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid var num %d", i);
        return 0.0f;
    }
    return layout_y[i];
}
