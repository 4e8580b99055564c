// The new window's size and place on the desktop.
#include "Engine/EngWindowPlacement.h"

#include "Engine/EngTypes.h"
#include "Engine/EngWindow.h"

namespace {

const int kTopBar = 45;

}  // namespace

EngWindowPlacement EngWindowPlace(const EngCreateWindowParms* p, int dw, int dh) {
    EngWindowPlacement out = {};
    out.windowed = p->windowed ? 1 : 0;
    out.width = p->width < 1 ? 1 : p->width;
    out.height = p->height < 1 ? 1 : p->height;
    if (!out.windowed) return out;
    if (dw > 0 && out.width > dw) out.width = dw;
    if (dh > 0 && out.height > dh) out.height = dh;
    // A negative x or y asks for no place: placed stays 0 from the zeroed record, while the size
    // is already limited.
    if (p->x < 0 || p->y < 0) return out;
    int left = p->x, top = p->y < kTopBar ? kTopBar : p->y;
    if (dw > 0 && left + out.width >= dw) left = dw - out.width > 0 ? dw - out.width : 0;
    const int bottom = top + out.height;
    // With dh 1000, top 300 and height 800, bottom is 1100, 55 past the limit of 1045, so top
    // becomes 245; it stops at kTopBar.
    if (dh > 0 && bottom >= dh + kTopBar) {
        const int over = bottom - (dh + kTopBar);
        top = top - over > kTopBar ? top - over : kTopBar;
    }
    out.placed = 1;
    out.left = (EngInt16)left;
    out.top = (EngInt16)top;
    return out;
}
