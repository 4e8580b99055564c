// Counts of the OpenGL calls this process makes, and where its textured
// quads fall. GLCalls.cpp defines the calls that draw or copy between
// buffers, counts or watches each and hands it on to the OpenGL library; the calls that GLEW looks up are counted through the
// look-up. A program linked with it measures its own drawing as OpenGL sees
// it, without the engine keeping any count.
#pragma once
#include <vector>

namespace vtest {

// Draw calls made so far: glDrawArrays, glMultiDrawArrays, and glEnd (the
// end of a shape given between glBegin and glEnd).
long GLDrawCalls();
// Copies between framebuffers made so far (glBlitFramebuffer).
long GLFramebufferCopies();

// A rectangle of window pixels, origin at the bottom left.
struct GLWindowRect {
    int x = 0, y = 0, w = 0, h = 0;
};
// From now on the window rectangles that textured quads given vertex by
// vertex (glBegin(GL_QUADS), glVertex2f, glEnd) cover are kept, as the
// transform and viewport of each glBegin place them (those kept before are
// forgotten): a picture kept off screen is put back so.
void GLWatchTexturedQuads();
// The rectangles kept since; nothing more is kept.
std::vector<GLWindowRect> GLTexturedQuadsWatched();

}  // namespace vtest
