/*
 * Keeps one texture with a grid of icons and draws a single cell of it, picked by a letter, over a
 * given rectangle. PlatformCreateGraphics fills the shared pointer once there is a render device,
 * PlatformDrawIcon finds the cell through CellOf and blends it in, and PlatformDestroyGraphics
 * frees the picture. Drawing without a loaded picture does nothing.
 */
#include "Screens/PlatformIcons.h"

#include "Engine/EngDebug.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngTexture.h"

namespace {

const int kPlatformIconsGrid = 4;
const float kInset = 0.01f;  // keeps a cell's neighbours out of its edge
const int kMostUnknownLogged = 20;

// The platforms' cells: column and row of each letter.
const struct {
    char letter;
    int column, row;
} kCells[] = {
    {'M', 0, 0}, {'m', 0, 0}, {'W', 1, 0}, {'I', 2, 0}, {'P', 3, 0},
    {'A', 0, 1}, {'L', 1, 1}, {'8', 2, 1}, {'S', 3, 1}, {'F', 0, 2},
};

EngTexture* icons = nullptr;
int unknown_logged = 0;

bool PlatformIconsLoaded() { return icons && icons->IsOk(); }

// Turns a cell into texture coordinates, each edge moved inwards by the inset. For 'I' (column 2,
// row 0) the step is 0.25, which gives 0.51 to 0.74 across and 0.01 to 0.24 down. An unknown
// letter leaves tc unset.
bool CellOf(char letter, TexCoords* tc) {
    for (const auto& cell : kCells) {
        if (cell.letter != letter) continue;
        const float step = 1.0f / kPlatformIconsGrid;
        tc->lu = (float)cell.column * step + kInset;
        tc->tv = (float)cell.row * step + kInset;
        tc->ru = (float)(cell.column + 1) * step - kInset;
        tc->bv = (float)(cell.row + 1) * step - kInset;
        return true;
    }
    return false;
}

}  // namespace

char PlatformCreateGraphics(const char* file) {
    if (PlatformIconsLoaded()) return 1;
    if (!eng_main_device) return 0;  // a device object: made once there is a device
    // A texture object that exists but is not usable is freed here before the pointer is replaced.
    PlatformDestroyGraphics();
    icons = new EngTexture();
    if (!file || !icons->LoadFromPngFile(file, 1, 2)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create texture");
        // Dropping the failed texture leaves the pointer null, so a later call tries the load
        // afresh.
        PlatformDestroyGraphics();
        return 0;
    }
    return 1;
}

void PlatformDestroyGraphics() {
    delete icons;
    icons = nullptr;
}

void PlatformDrawIcon(char letter, const Dimension* area, float alpha) {
    if (!PlatformIconsLoaded() || !area || !eng_main_device) return;
    TexCoords tc;
    if (!CellOf(letter, &tc)) {
        if (unknown_logged < kMostUnknownLogged) {
            unknown_logged++;
            DebugErrorAlt(__PRETTY_FUNCTION__, "Unknown platform: %c", letter);
        }
        return;
    }
    // The result tells whether this call made the switch to 2D; a caller already drawing in 2D is
    // left in it at the end.
    const char entered = eng_main_device->PrepareFor2DIfNeeded(1);
    eng_main_device->SaveOrRestoreBlendingState(1);
    eng_main_device->EnableBlendingType(0);
    icons->SetColour(1, 1, 1, alpha);
    icons->PositionRatioed(area->x, area->y, area->w, area->h);
    icons->DrawPart(&tc);
    if (alpha != 1.0f) icons->SetColour(1, 1, 1, 1);
    eng_main_device->SaveOrRestoreBlendingState(0);
    if (entered) eng_main_device->RestoreAfter2D();
}
