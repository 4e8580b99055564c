// Triangle lists drawn with OpenGL client arrays.
#include "Engine/Render/EngTriangleList.h"

#include <GL/glew.h>

#include "Engine/EngDebug.h"
#include "Engine/EngString.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngTexture.h"
#include "Engine/Render/EngQuadBatch.h"

namespace {

bool TriangleListIsGL() { return eng_main_device_type == 1; }
// Type 7 has colours without texture coordinates, types 2 and 3 the reverse, and type 1 has
// neither. These two tests decide which arrays Create_GL allocates, and the setters then go by
// whether the array exists.
bool HasColours(EngTriangleListType t) { return t >= 4 && t <= 7; }
bool HasTexCoords(EngTriangleListType t) { return t == 2 || t == 3 || t == 5 || t == 6; }

}  // namespace

// Null arrays let the first Create_GL call FreeArrays without harm.
EngTriangleList::EngTriangleList()
    : created_(0),
      type_(0),
      texture_(nullptr),
      num_triangles_(0),
      texture_last_bound_(nullptr),
      positions_(nullptr),
      texture_coords_(nullptr),
      colours_(nullptr) {}

// Calls the GL twin directly, so the arrays are released whatever the device type is by then. That
// needs no GL context, since they are plain client memory.
EngTriangleList::~EngTriangleList() { Destroy_GL(); }

// Clearing the pointers makes a second call do nothing and lets the setters see that an array is
// gone.
void EngTriangleList::FreeArrays() {
    if (positions_) EngFree(positions_, 0, nullptr);
    if (texture_coords_) EngFree(texture_coords_, 0, nullptr);
    if (colours_) EngFree(colours_, 0, nullptr);
    positions_ = texture_coords_ = colours_ = nullptr;
}

// Creating over an existing list only warns and then replaces it. A count of 0 is refused before
// anything is freed, so the old list survives that.
char EngTriangleList::Create_GL(EngTriangleListType type, EngTexture* texture, unsigned int count) {
    if (created_) DebugErrorAlt(__PRETTY_FUNCTION__, "Warning - Already created");
    if (count == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num triangles");
        return 0;
    }
    // The list is marked as not created until all allocations have succeeded; a failure on the way
    // frees what was made and leaves it empty.
    FreeArrays();
    created_ = 0;
    num_triangles_ = 0;
    type_ = type;
    const char* me = "EngTriangleList::Create_GL";
    // Each triangle takes 9 position floats, and by type 12 colour and 6 texture coordinate
    // floats: two triangles need 18, 24 and 12.
    positions_ = static_cast<float*>(EngMalloc(sizeof(float) * 9 * count, me, 0));
    if (!positions_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory (verts - num triangles=%u)", count);
        return 0;
    }
    if (HasColours(type)) {
        colours_ = static_cast<float*>(EngMalloc(sizeof(float) * 12 * count, me, 0));
        if (!colours_) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "No memory (cols - num triangles=%u)", count);
            FreeArrays();
            return 0;
        }
    }
    if (HasTexCoords(type)) {
        texture_coords_ = static_cast<float*>(EngMalloc(sizeof(float) * 6 * count, me, 0));
        if (!texture_coords_) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "No memory (tcs - num triangles=%u)", count);
            FreeArrays();
            return 0;
        }
    }
    num_triangles_ = count;
    created_ = 1;
    // Runs over vertices, three per triangle. They start as opaque white with texture coordinates
    // (0, 1).
    for (unsigned int i = 0; i < count * 3; ++i) {
        if (colours_)
            for (int c = 0; c < 4; ++c) colours_[i * 4 + c] = 1.0f;
        if (texture_coords_) {
            texture_coords_[i * 2] = 0.0f;
            texture_coords_[i * 2 + 1] = 1.0f;
        }
    }
    // Positions start as zeros: a triangle never set draws nothing.
    for (unsigned int i = 0; i < count * 9; ++i) positions_[i] = 0.0f;
    // The texture is borrowed: this class never deletes it, so it has to outlive the drawing.
    texture_ = texture;
    return 1;
}

void EngTriangleList::Destroy_GL() {
    if (!created_) return;
    FreeArrays();
    created_ = 0;
    num_triangles_ = 0;
}

// Takes the caller's name so that the error points to the setter and not to this check.
char EngTriangleList::CheckTriangle(unsigned int n, const char* caller) {
    if (n < num_triangles_) return 1;
    DebugErrorAlt(caller, "Invalid Triangle %u (num=%u)", n, num_triangles_);
    return 0;
}

void EngTriangleList::SetPositions_GL(unsigned int n, float x1, float y1, float z1, float x2, float y2, float z2,
                                      float x3, float y3, float z3) {
    if (!created_ || !positions_ || !CheckTriangle(n, __PRETTY_FUNCTION__)) return;
    // Stored as the first, the third and the second point.
    const float v[9] = {x1, y1, z1, x3, y3, z3, x2, y2, z2};
    // Swapping two points reverses the winding of the triangle compared with the order of the
    // arguments.
    for (int i = 0; i < 9; ++i) positions_[n * 9 + i] = v[i];
}

void EngTriangleList::SetTextureCoordinates_GL(unsigned int n, float u0, float v0, float u1, float v1, float u2,
                                               float v2) {
    if (!created_ || !texture_coords_ || !CheckTriangle(n, __PRETTY_FUNCTION__)) return;
    // Kept in the order given, whereas SetPositions_GL swaps its last two points. In the arrays
    // u1, v1 therefore stand beside x3, y3, z3, and u2, v2 beside x2, y2, z2. Vertex colours
    // aren't reordered either.
    const float t[6] = {u0, v0, u1, v1, u2, v2};
    for (int i = 0; i < 6; ++i) texture_coords_[n * 6 + i] = t[i];
}

void EngTriangleList::SetVertexColour_GL(unsigned int n, int vertex, float r, float g, float b, float a) {
    if (!created_ || !colours_ || !CheckTriangle(n, __PRETTY_FUNCTION__)) return;
    // Triangle 2, vertex 1 is vertex 7 of the list and starts at float 28. The vertex number isn't
    // tested here; SetVertexColour does that, and direct callers have to pass 0 to 2.
    float* c = colours_ + (n * 3 + static_cast<unsigned int>(vertex)) * 4;
    c[0] = r, c[1] = g, c[2] = b, c[3] = a;
}

void EngTriangleList::SetupForDrawing_GL() { texture_last_bound_ = nullptr; }

void EngTriangleList::DrawTrianglesSet_GL(unsigned int first, unsigned int count) {
    // The quad batch is flushed before this list changes the texture binding or the client arrays,
    // and even if the list was never created.
    EngQuadBatchFlush();
    if (!created_) return;
    if (texture_) {
        // Saves a bind when several parts are drawn in a row. If other code binds a texture in
        // between, SetupForDrawing has to be called again, or this test skips a bind that is
        // needed.
        if (texture_ != texture_last_bound_) {
            texture_->BindTexture_GL();
            texture_last_bound_ = texture_;
        }
    } else {
        texture_last_bound_ = nullptr;
    }
    // Types 2, 3, 4 and 6 can be created and filled, but drawing them only reports this error.
    if (type_ != 1 && type_ != 5 && type_ != 7) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Type %d not implemented yet", type_);
        return;
    }
    // A part reaching past the list is cut at its end rather than read
    // beyond the arrays.
    if (first >= num_triangles_) return;
    // Subtracting avoids the overflow that first + count could have, and the test above keeps the
    // difference positive. With 10 triangles, first 8 and count 5 draw 2.
    if (count > num_triangles_ - first) count = num_triangles_ - first;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions_);
    if (type_ == 5) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, texture_coords_);
    }
    if (type_ != 1) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, 0, colours_);
    }
    // OpenGL counts vertices here, so triangle 8 starts at vertex 24.
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(3 * first), static_cast<GLsizei>(3 * count));
    // The arrays are switched off again so that later drawing doesn't read through this list's
    // pointers.
    glDisableClientState(GL_VERTEX_ARRAY);
    if (type_ == 5) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (type_ != 1) glDisableClientState(GL_COLOR_ARRAY);
    if (type_ == 1) glEnable(GL_TEXTURE_2D);
}

void EngTriangleList::CleanupAfterDrawing_GL() {
    EngQuadBatchFlush();
    if (texture_) glBindTexture(GL_TEXTURE_2D, 0);
    // Drawing with a colour array leaves the current colour undefined, so it is set to white for
    // whatever comes next.
    glColor4f(1, 1, 1, 1);
    texture_last_bound_ = nullptr;
}

// ---------------------------------------------------------------------------
// Fronts

char EngTriangleList::Create(EngTriangleListType type, EngTexture* texture, unsigned int count) {
    return TriangleListIsGL() ? Create_GL(type, texture, count) : 0;
}

void EngTriangleList::Destroy() {
    if (TriangleListIsGL()) Destroy_GL();
}

// The setters write straight into client memory, so there is nothing to lock here and nothing to
// upload in DoneAlteringData.
char EngTriangleList::PrepareToAlterData() { return TriangleListIsGL() ? 1 : 0; }

void EngTriangleList::DoneAlteringData() {}

void EngTriangleList::SetPositionsP(unsigned int n, Vector3d* a, Vector3d* b, Vector3d* c) {
    // One missing point drops the whole call, so a triangle is never half set.
    if (!TriangleListIsGL() || !a || !b || !c) return;
    SetPositions_GL(n, a->x, a->y, a->z, b->x, b->y, b->z, c->x, c->y, c->z);
}

void EngTriangleList::SetPositions(unsigned int n, float x1, float y1, float z1, float x2, float y2, float z2,
                                   float x3, float y3, float z3) {
    if (TriangleListIsGL()) SetPositions_GL(n, x1, y1, z1, x2, y2, z2, x3, y3, z3);
}

void EngTriangleList::SetPositionsRatioed(unsigned int n, float x1, float y1, float z1, float x2, float y2, float z2,
                                          float x3, float y3, float z3) {
    if (!TriangleListIsGL()) return;
    // Maps a 640 x 480 screen with y pointing down to the range -1..1 with y pointing up: (0, 0)
    // becomes (-1, 1), (320, 240) the centre (0, 0), and (640, 480) becomes (1, -1). z is passed
    // on unchanged.
    SetPositions_GL(n, x1 / 320 - 1, 1 - y1 / 240, z1, x2 / 320 - 1, 1 - y2 / 240, z2, x3 / 320 - 1, 1 - y3 / 240,
                    z3);
}

void EngTriangleList::SetNormalsP(unsigned int, Vector3d*, Vector3d*, Vector3d*) {
    if (TriangleListIsGL()) DebugErrorAlt(__PRETTY_FUNCTION__, "Not implemented");
}

void EngTriangleList::SetTextureCoordinates(unsigned int n, float u0, float v0, float u1, float v1, float u2,
                                            float v2) {
    if (TriangleListIsGL()) SetTextureCoordinates_GL(n, u0, v0, u1, v1, u2, v2);
}

void EngTriangleList::SetColour(unsigned int n, float r, float g, float b, float a) {
    if (!TriangleListIsGL() || !created_ || !colours_) return;
    if (!CheckTriangle(n, __PRETTY_FUNCTION__)) return;
    // Negative parts are refused, while values above 1 are stored as given. SetVertexColour makes
    // no such test.
    if (r < 0 || g < 0 || b < 0 || a < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid values");
        return;
    }
    for (int v = 0; v < 3; ++v) SetVertexColour_GL(n, v, r, g, b, a);
}

void EngTriangleList::SetColour(unsigned int n, ColourRGBA* c) {
    // A null colour means opaque white here, but is an error in SetVertexColour.
    if (c)
        SetColour(n, c->r, c->g, c->b, c->a);
    else
        SetColour(n, 1, 1, 1, 1);
}

void EngTriangleList::SetVertexColour(unsigned int n, int vertex, float r, float g, float b, float a) {
    if (!TriangleListIsGL() || !created_ || !colours_) return;
    // As an unsigned number a negative vertex becomes huge, so one comparison catches both ends.
    if (static_cast<unsigned int>(vertex) > 2) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid vertex num %d", vertex);
        return;
    }
    SetVertexColour_GL(n, vertex, r, g, b, a);
}

void EngTriangleList::SetVertexColour(unsigned int n, int vertex, ColourRGBA* c) {
    if (!TriangleListIsGL() || !created_ || !colours_) return;
    if (!c) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No colour specified");
        return;
    }
    SetVertexColour(n, vertex, c->r, c->g, c->b, c->a);
}

void EngTriangleList::SetTexture(EngTexture* texture) {
    // Only the pointer changes; the next draw sees that it differs from the last one bound and
    // binds it.
    if (TriangleListIsGL()) texture_ = texture;
}

void EngTriangleList::SetupForDrawing() {
    if (TriangleListIsGL()) SetupForDrawing_GL();
}

// Belongs between SetupForDrawing and CleanupAfterDrawing, as does DrawTrianglesSet; SetupAndDraw
// does all three steps in one call.
void EngTriangleList::DrawTriangles() {
    if (TriangleListIsGL()) DrawTrianglesSet_GL(0, num_triangles_);
}

void EngTriangleList::DrawTrianglesSet(unsigned int first, unsigned int count) {
    if (TriangleListIsGL()) DrawTrianglesSet_GL(first, count);
}

void EngTriangleList::CleanupAfterDrawing() {
    if (TriangleListIsGL()) CleanupAfterDrawing_GL();
}

void EngTriangleList::SetupAndDraw() { SetupAndDrawPart(0, num_triangles_); }

void EngTriangleList::SetupAndDrawPart(unsigned int first, unsigned int count) {
    if (!TriangleListIsGL() || !created_) return;
    SetupForDrawing_GL();
    DrawTrianglesSet_GL(first, count);
    CleanupAfterDrawing_GL();
}
