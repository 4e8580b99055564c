// Counts of the OpenGL calls this process makes. GLCalls.cpp defines the
// calls that draw or copy between buffers, counts each and hands it on to the
// OpenGL library; the calls that GLEW looks up are counted through the
// look-up. A program linked with it measures its own drawing as OpenGL sees
// it, without the engine keeping any count.
#pragma once

namespace vtest {

// Draw calls made so far: glDrawArrays, glMultiDrawArrays, and glEnd (the
// end of a shape given between glBegin and glEnd).
long GLDrawCalls();
// Copies between framebuffers made so far (glBlitFramebuffer).
long GLFramebufferCopies();

}  // namespace vtest
