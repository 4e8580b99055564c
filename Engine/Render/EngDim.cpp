// Screen dimming: a black quad with the given opacity over the viewport.
#include "Engine/Render/EngDim.h"

#include <GL/glew.h>

#include "Engine/EngProgram.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngQuadBatch.h"

// Holds a standing dim level with an on flag and draws a black quad whose alpha is the opacity.
// The plain functions forward to their _GL twins when the main device type is 1 and return 0
// otherwise. EngDimDo_GL turns the stored level into an opacity for EngDimDarkenScreen_GL, which
// can also be called directly and reads neither stored value.
float eng_gl_dim_level = 1.0f;
char eng_gl_dim_on = 0;

namespace {

bool DimIsGL() { return eng_main_device_type == 1; }

}  // namespace

char EngDimSetLevel(float level) { return DimIsGL() ? EngDimSetLevel_GL(level) : 0; }
float EngDimGetLevel() { return DimIsGL() ? EngDimGetLevel_GL() : 0.0f; }
char EngDimTurnOff() { return DimIsGL() ? EngDimTurnOff_GL() : 0; }
char EngDimIsOn() { return DimIsGL() ? EngDimIsOn_GL() : 0; }
char EngDimDo() { return DimIsGL() ? EngDimDo_GL() : 0; }
char EngDimDarkenScreen(float opacity) { return DimIsGL() ? EngDimDarkenScreen_GL(opacity) : 0; }
char EngDimDeleteGraphics() { return DimIsGL() ? EngDimDeleteGraphics_GL() : 0; }

char EngDimSetLevel_GL(float level) {
    eng_gl_dim_level = level;
    eng_gl_dim_on = 1;
    return 1;
}

float EngDimGetLevel_GL() { return eng_gl_dim_level; }

// Clears only the flag, so EngDimGetLevel_GL still reports the last level.
char EngDimTurnOff_GL() {
    eng_gl_dim_on = 0;
    return 1;
}

char EngDimIsOn_GL() { return eng_gl_dim_on; }

char EngDimDo_GL() {
    if (!eng_gl_dim_on) return 0;
    // Level and opacity run in opposite directions: a level of 0.25 draws black at opacity 0.75.
    return EngDimDarkenScreen_GL(1.0f - eng_gl_dim_level);
}

char EngDimDarkenScreen_GL(float opacity) {
    // Quads batched earlier have to be drawn first, or they would land on top of the black quad.
    EngQuadBatchFlush();
    EngDevice* dev = eng_main_device;
    if (!dev) return 0;
    char entered_2d = dev->PrepareFor2DIfNeeded(1);
    char on = 0;
    int src = -1, dst = -1;
    dev->GetBlendingState(&on, &src, &dst);
    dev->EnableBlendingType(0);
    // The whole viewport darkens, beyond the 640 x 480 area too.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    const GLfloat positions[12] = {-1, -1, 1, 1, -1, 1, -1, 1, 1, 1, 1, 1};
    const GLfloat colours[16] = {0, 0, 0, opacity, 0, 0, 0, opacity, 0, 0, 0, opacity, 0, 0, 0, opacity};
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions);
    glColorPointer(4, GL_FLOAT, 0, colours);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // OpenGL leaves the current colour undefined after drawing with a colour array, so it is put
    // back to white.
    glColor4f(1, 1, 1, 1);
    glEnable(GL_TEXTURE_2D);
    dev->SetBlendingState(on, src, dst);
    if (entered_2d) dev->RestoreAfter2D();
    return 1;
}

char EngDimDeleteGraphics_GL() { return 1; }
