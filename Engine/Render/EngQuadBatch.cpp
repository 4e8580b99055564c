// The batch of textured quads: corner arrays filled in drawing order and
// drawn with one multi-draw of four-corner strips, which gives the very
// triangles that one draw per quad gave.
#include "Engine/Render/EngQuadBatch.h"

#include <GL/glew.h>

#include <vector>

int eng_quad_batch_quads = 0;

namespace {

struct Batch {
    GLuint texture = 0;
    bool coloured = false;
    std::vector<float> corners;     // 12 per quad
    std::vector<float> tex_coords;  // 8 per quad
    std::vector<float> colours;     // 16 per quad when coloured
    std::vector<GLint> firsts;
    std::vector<GLsizei> counts;
};

Batch& TheBatch() {
    static Batch* batch = new Batch;  // lives to the end: quads may be drawn from destructors
    return *batch;
}

}  // namespace

void EngQuadBatchDraw() {
    Batch& b = TheBatch();
    const int quads = eng_quad_batch_quads;
    eng_quad_batch_quads = 0;
    if (quads <= 0) return;
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, b.corners.data());
    glTexCoordPointer(2, GL_FLOAT, 0, b.tex_coords.data());
    if (b.coloured) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, 0, b.colours.data());
    }
    if (quads == 1 || !glMultiDrawArrays) {
        for (int i = 0; i < quads; i++) {
            glDrawArrays(GL_TRIANGLE_STRIP, 4 * i, 4);
        }
    } else {
        b.firsts.resize(quads);
        b.counts.resize(quads);
        for (int i = 0; i < quads; i++) {
            b.firsts[i] = 4 * i;
            b.counts[i] = 4;
        }
        glMultiDrawArrays(GL_TRIANGLE_STRIP, b.firsts.data(), b.counts.data(), quads);
    }
    if (b.coloured) {
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4f(1, 1, 1, 1);
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindTexture(GL_TEXTURE_2D, 0);
    b.corners.clear();
    b.tex_coords.clear();
    b.colours.clear();
}

void EngQuadBatchAdd(unsigned int texture, const float* corners, const float* tex_coords, const float* colours) {
    Batch& b = TheBatch();
    const bool coloured = colours != nullptr;
    if (eng_quad_batch_quads && (b.texture != texture || b.coloured != coloured)) EngQuadBatchDraw();
    b.texture = texture;
    b.coloured = coloured;
    b.corners.insert(b.corners.end(), corners, corners + 12);
    b.tex_coords.insert(b.tex_coords.end(), tex_coords, tex_coords + 8);
    if (coloured) b.colours.insert(b.colours.end(), colours, colours + 16);
    eng_quad_batch_quads++;
}
