// Where the game's table lies in its window, for the benchmarks that drive
// it with the pointer.
#pragma once
#include <GL/glew.h>
#include <GL/glu.h>

#include "Cards/Cards.h"
#include "Engine/EngWindow.h"
#include "Game/Game.h"
#include "Rules/GenClass.h"

namespace vbench {

// The window pixel (top-left origin) of a tableau's top card, through the
// camera of the last frame.
inline bool TopCardPixel(Game* game, int tableau, float* x, float* y) {
    GenPile* pile = &game->GetGen()->gen_current.tableaus[tableau];
    if (!pile->cards || pile->num_cards <= 0) return false;
    EngMatrix m;
    game->GetCards()->RenderGetCardMatrixForDrawing(pile, &pile->cards[pile->num_cards - 1], &m);
    const double model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double projection[16], wx, wy, wz;
    GLint viewport[4];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (gluProject(m.m[12], m.m[13], m.m[14], model, projection, viewport, &wx, &wy, &wz) != GL_TRUE) return false;
    *x = (float)wx;
    *y = (float)(eng_main_window_height - wy);
    return true;
}

}  // namespace vbench
