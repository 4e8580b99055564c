// Textured quads gathered into one draw. Quads that share a texture (and
// whether they bring colours of their own) wait in arrays, in the order they
// were drawn, and go to OpenGL together as soon as anything else is about to
// use or change the OpenGL state: every device operation that changes it,
// every other kind of drawing, texture upload or deletion and every read-back
// flushes the batch first. The pixels are those of one draw per quad.
#pragma once

extern int eng_quad_batch_quads;  // quads waiting to be drawn

// Draws the waiting quads (one draw call) and empties the batch.
void EngQuadBatchDraw();

// Draws the waiting quads, if any: called before any other OpenGL use.
inline void EngQuadBatchFlush() {
    if (eng_quad_batch_quads) EngQuadBatchDraw();
}

// Adds one quad as a four-corner strip (bottom-left, bottom-right, top-left,
// top-right): corner positions (x, y, z), texture coordinates (u, v) and,
// when colours is not null, each corner's colour (r, g, b, a); without
// colours the quad takes OpenGL's current colour. A quad on another texture,
// or of the other colour kind, first draws the waiting ones.
void EngQuadBatchAdd(unsigned int texture, const float* corners, const float* tex_coords, const float* colours);
