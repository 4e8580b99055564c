// Where a new window goes and how large it is, from the creation record and
// the usable desktop: the same for every platform.
#pragma once

struct EngCreateWindowParms;

struct EngWindowPlacement {
    char windowed;
    int width, height;
    // 1 when the record asked for a place: left and top hold it; otherwise
    // the window is centred.
    char placed;
    int left, top;
};

// A window is never larger than the desktop, its title bar stays below the
// desktop's top bar (45 pixels) and it is pulled back onto the desktop on
// the right and at the bottom. A desktop size of 0 sets no limit.
EngWindowPlacement EngWindowPlace(const EngCreateWindowParms* p, int desktop_width, int desktop_height);
