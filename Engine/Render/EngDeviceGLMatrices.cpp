// The camera and transform side of the OpenGL back end: perspective, view,
// projection (perspective * view, loaded as GL's projection), the transform
// matrix (GL's modelview) and conversions between window and world points.
#include <GL/glew.h>

#include <algorithm>

#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngQuadBatch.h"

namespace {

// Degrees in one radian (180 / pi). glRotatef takes degrees, so the methods without Deg in their
// name multiply by this first.
const float kRadToDeg = 57.29578f;
const Vector3d kUp = {0, 0, 1};
const Vector3d kDown = {0, 0, -1};

}  // namespace

// ---- perspective and projection ------------------------------------------------

void EngDeviceGL::SetPerspectiveFOV(float degrees, char update) {
    // Quads still in the batch must go out under the matrices they were queued with, so a method
    // here that changes a matrix flushes before touching it.
    EngQuadBatchFlush();
    fov = degrees;
    // With update 0 the new value is only stored. The perspective matrix, and the screen point
    // conversions that read it, keep the old one until UpdatePerspectiveMatrix runs, so several
    // settings can be changed for one rebuild.
    if (update) UpdatePerspectiveMatrix();
}

void EngDeviceGL::SetPerspectiveAspect(float value, char update) {
    EngQuadBatchFlush();
    aspect = value;
    if (update) UpdatePerspectiveMatrix();
}

void EngDeviceGL::SetPerspectiveNearAndFarPlanes(float n, float f, char update) {
    EngQuadBatchFlush();
    near_plane = n;
    far_plane = f;
    if (update) UpdatePerspectiveMatrix();
}

float EngDeviceGL::GetPerspectiveFOV() { return fov; }
float EngDeviceGL::GetPerspectiveAspect() { return aspect; }

// Windows narrower than 1.28 : 1 keep the aspect of a 1.28 : 1 window.
void EngDeviceGL::SetPerspectiveAspectRelative(float value, char) {
    EngQuadBatchFlush();
    float ratio = eng_main_window_height == 0 ? 1.28f : (float)eng_main_window_width / eng_main_window_height;
    if (ratio < 1.28f) ratio = 1.28f;
    // The value is meant for a 1.28 : 1 window and grows with the real ratio. At 1920 x 1080 the
    // ratio is 1.778, so a value of 1.28 becomes 1.778; at 1000 x 1000 the ratio is raised to 1.28
    // and the value stays as given. The update is made whatever the second argument says.
    SetPerspectiveAspect(value / 1.28f * ratio, 1);
}

// Scales the aspect by 4:3 over the window ratio for as long as the object lives. At 1920 x 1080
// the factor is 1.333 / 1.778 = 0.75, so an aspect of 1.778 becomes 1.333. The ratio has the same
// 1.28 floor as SetPerspectiveAspectRelative, so the window's share of an aspect set there cancels
// out.
EngDeviceVirtualViewportAspect::EngDeviceVirtualViewportAspect() : saved_(0) {
    if (!eng_main_device_gl || eng_main_window_width <= 0 || eng_main_window_height <= 0) return;
    saved_ = eng_main_device_gl->GetPerspectiveAspect();
    const float ratio = std::max(1.28f, (float)eng_main_window_width / eng_main_window_height);
    eng_main_device_gl->SetPerspectiveAspect(saved_ * (4.0f / 3.0f) / ratio, 1);
}

// A saved_ of 0 means the constructor left early and there is nothing to put back. Otherwise the
// saved aspect replaces whatever was set during the object's life, so aspect changes made inside
// the scope do not outlast it.
EngDeviceVirtualViewportAspect::~EngDeviceVirtualViewportAspect() {
    if (eng_main_device_gl && saved_ > 0) eng_main_device_gl->SetPerspectiveAspect(saved_, 1);
}

void EngDeviceGL::SetProjectionMatrixToCurrent() {
    EngQuadBatchFlush();
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection.m);
    // The transform methods below call glLoadIdentity, glTranslatef and the like without choosing
    // a matrix mode, so modelview has to be the current mode whenever this returns.
    glMatrixMode(GL_MODELVIEW);
}

void EngDeviceGL::SetProjectionMatrixFromPerspectiveAndViewMatrices() {
    // Works on a copy, because perspective has to stay free of the view for the next rebuild and
    // for ScreenPoint.
    EngMatrix p = perspective;
    p.PreMultiplyByMatrix(&view);
    projection = p;
    SetProjectionMatrixToCurrent();
}

void EngDeviceGL::UpdatePerspectiveMatrix() {
    // The warning does not stop the update: the projection is replaced even while 2D is prepared.
    if (prepared_2d) DebugErrorAlt(__PRETTY_FUNCTION__, "Warning: 2d is prepared.");
    perspective.SetPerspectiveMatrix(fov, aspect, near_plane, far_plane);
    SetProjectionMatrixFromPerspectiveAndViewMatrices();
}

void EngDeviceGL::SetProjectionMatrixToMatrix(EngMatrix* m) {
    EngQuadBatchFlush();
    if (!m) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No matrix.");
        return;
    }
    // Only projection changes. ScreenPoint and Convert3DPointTo2D go on using perspective and
    // view, and the next perspective or view update overwrites this matrix.
    projection = *m;
    SetProjectionMatrixToCurrent();
}

void EngDeviceGL::GetProjectionMatrix(EngMatrix* out) {
    if (out) *out = projection;
}

// Hands out the live member, not a copy. A change written through the pointer reaches GL only when
// SetProjectionMatrixToCurrent loads it.
EngMatrix* EngDeviceGL::GetProjectionMatrix() { return &projection; }

void EngDeviceGL::GetViewMatrix(EngMatrix* out) {
    if (out) *out = view;
}

void EngDeviceGL::GetPerspectiveMatrix(EngMatrix* out) {
    if (out) *out = perspective;
}

// ---- view ----------------------------------------------------------------------

void EngDeviceGL::SetupLookAtView(Vector3d const* eye, Vector3d const* target) {
    EngQuadBatchFlush();
    SetupLookAtViewAxisUp(eye, target, &kUp);
}

void EngDeviceGL::SetupLookAtViewInvUp(Vector3d const* eye, Vector3d const* target) {
    EngQuadBatchFlush();
    // With the up axis negated the picture comes out turned half way round compared with
    // SetupLookAtView.
    SetupLookAtViewAxisUp(eye, target, &kDown);
}

void EngDeviceGL::SetupLookAtViewAxisUp(Vector3d const* eye, Vector3d const* target, Vector3d const* up) {
    EngQuadBatchFlush();
    view.SetLookAtMatrix(eye, target, up);
    // The view has no GL matrix of its own. It is folded into the projection, which leaves GL's
    // modelview to the transform matrix alone.
    SetProjectionMatrixFromPerspectiveAndViewMatrices();
}

void EngDeviceGL::SetupLookAtViewAxisUpLH(Vector3d const* eye, Vector3d const* target, Vector3d const* up) {
    EngQuadBatchFlush();
    view.SetLookAtMatrixLH(eye, target, up);
    SetProjectionMatrixFromPerspectiveAndViewMatrices();
}

// Builds perspective * turn * view, so the turn acts after the view and spins the finished picture
// about the viewing axis. The turn goes into projection only: view stays unturned, and a later
// UpdatePerspectiveMatrix rebuilds the projection without it, so perspective changes belong before
// this call.
void EngDeviceGL::SetupLookAtViewForOrientation(Vector3d const* eye, Vector3d const* target) {
    EngQuadBatchFlush();
    const int o = eng_main_orientation_alt;
    if (o == 0) return SetupLookAtView(eye, target);
    if (o < 0 || o > 3) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unknown orientation %d", o);
        return SetupLookAtView(eye, target);
    }
    // Indexed by orientation: 1 gives 180 degrees, 2 gives 270 and 3 gives 90. Entry 0 only keeps
    // the indexes aligned, as orientation 0 has already returned.
    const float degrees[4] = {0, 180, 270, 90};
    EngMatrix r;
    r.SetRotateZMatrixDeg(degrees[o]);
    view.SetLookAtMatrix(eye, target, &kUp);
    EngMatrix p = perspective;
    p.PreMultiplyByMatrix(&r);
    p.PreMultiplyByMatrix(&view);
    projection = p;
    SetProjectionMatrixToCurrent();
}

// ---- transform matrix -------------------------------------------------------------

namespace {

// Angles are in degrees. GL multiplies each new rotation on the right, so a point is turned about
// z first, then y, then x.
void RotXYZ(float x, float y, float z) {
    glRotatef(x, 1, 0, 0);
    glRotatef(y, 0, 1, 0);
    glRotatef(z, 0, 0, 1);
}

// Takes its angles in the same x, y, z order as RotXYZ but issues them reversed, so a point is
// turned about x first and z last.
void RotZYX(float x, float y, float z) {
    glRotatef(z, 0, 0, 1);
    glRotatef(y, 0, 1, 0);
    glRotatef(x, 1, 0, 0);
}

}  // namespace

void EngDeviceGL::SetTransformMatrixIdentity() {
    EngQuadBatchFlush();
    glLoadIdentity();
}

void EngDeviceGL::SetTransformMatrixIdentityWithOrientation() {
    EngQuadBatchFlush();
    glLoadIdentity();
    const float degrees[4] = {0, 180, 270, 90};
    const int o = eng_main_orientation_alt;
    // Uses the same angles as SetupLookAtViewForOrientation, but an orientation outside 1 to 3
    // leaves plain identity and logs nothing.
    if (o >= 1 && o <= 3) glRotatef(degrees[o], 0, 0, 1);
}

void EngDeviceGL::SetTransformMatrixPos(float x, float y, float z) {
    EngQuadBatchFlush();
    glLoadIdentity();
    glTranslatef(x, y, z);
}

void EngDeviceGL::SetTransformMatrixRot(float x, float y, float z) {
    EngQuadBatchFlush();
    glLoadIdentity();
    RotXYZ(x * kRadToDeg, y * kRadToDeg, z * kRadToDeg);
}

void EngDeviceGL::SetTransformMatrixRotDeg(float x, float y, float z) {
    EngQuadBatchFlush();
    glLoadIdentity();
    RotXYZ(x, y, z);
}

void EngDeviceGL::SetTransformMatrixPosRot(float x, float y, float z, float rx, float ry, float rz) {
    EngQuadBatchFlush();
    glLoadIdentity();
    glTranslatef(x, y, z);
    RotXYZ(rx * kRadToDeg, ry * kRadToDeg, rz * kRadToDeg);
}

void EngDeviceGL::SetTransformMatrixPosRotZDeg(float x, float y, float z, float degrees) {
    EngQuadBatchFlush();
    glLoadIdentity();
    // The translation is issued first and so acts last: the point is turned about its own origin,
    // then moved. With position (10, 0, 0) and 90 degrees, (1, 0, 0) turns to (0, 1, 0) and lands
    // at (10, 1, 0).
    glTranslatef(x, y, z);
    glRotatef(degrees, 0, 0, 1);
}

void EngDeviceGL::SetTransformMatrixPosScale(float x, float y, float z, float sx, float sy, float sz) {
    EngQuadBatchFlush();
    glLoadIdentity();
    glTranslatef(x, y, z);
    glScalef(sx, sy, sz);
}

// Scales along the object's own axes, before the rotation. With scale (2, 1, 1) and a quarter turn
// about z, (1, 0, 0) becomes (2, 0, 0) and then (0, 2, 0).
void EngDeviceGL::SetTransformMatrixPosRotScale(float x, float y, float z, float rx, float ry, float rz, float sx,
                                                float sy, float sz) {
    EngQuadBatchFlush();
    glLoadIdentity();
    glTranslatef(x, y, z);
    RotXYZ(rx * kRadToDeg, ry * kRadToDeg, rz * kRadToDeg);
    glScalef(sx, sy, sz);
}

// Rotates before scaling, so the scale follows the outer axes and can skew a turned object. With
// the same scale (2, 1, 1) and quarter turn, (1, 0, 0) becomes (0, 1, 0) and stays there.
void EngDeviceGL::SetTransformMatrixPosScaleRot(float x, float y, float z, float sx, float sy, float sz, float rx,
                                                float ry, float rz) {
    EngQuadBatchFlush();
    glLoadIdentity();
    glTranslatef(x, y, z);
    glScalef(sx, sy, sz);
    RotXYZ(rx * kRadToDeg, ry * kRadToDeg, rz * kRadToDeg);
}

void EngDeviceGL::SetTransformMatrixPos(Vector3d const* pos) {
    EngQuadBatchFlush();
    glLoadIdentity();
    // In the pointer overloads a null argument skips its step, and the matrix is still reset to
    // identity.
    if (pos) glTranslatef(pos->x, pos->y, pos->z);
}

void EngDeviceGL::SetTransformMatrixRot(Vector3d const* rot) {
    EngQuadBatchFlush();
    glLoadIdentity();
    if (rot) RotXYZ(rot->x * kRadToDeg, rot->y * kRadToDeg, rot->z * kRadToDeg);
}

void EngDeviceGL::SetTransformMatrixPosRot(Vector3d const* pos, Vector3d const* rot) {
    EngQuadBatchFlush();
    glLoadIdentity();
    if (pos) glTranslatef(pos->x, pos->y, pos->z);
    if (rot) RotXYZ(rot->x * kRadToDeg, rot->y * kRadToDeg, rot->z * kRadToDeg);
}

void EngDeviceGL::SetTransformMatrixPosRotDeg(Vector3d const* pos, Vector3d const* rot) {
    EngQuadBatchFlush();
    glLoadIdentity();
    if (pos) glTranslatef(pos->x, pos->y, pos->z);
    if (rot) RotXYZ(rot->x, rot->y, rot->z);
}

void EngDeviceGL::SetTransformMatrixPosRotZyx(Vector3d const* pos, Vector3d const* rot) {
    EngQuadBatchFlush();
    glLoadIdentity();
    if (pos) glTranslatef(pos->x, pos->y, pos->z);
    if (rot) RotZYX(rot->x * kRadToDeg, rot->y * kRadToDeg, rot->z * kRadToDeg);
}

void EngDeviceGL::SetTransformMatrixPosRotZyxDeg(Vector3d const* pos, Vector3d const* rot) {
    EngQuadBatchFlush();
    glLoadIdentity();
    if (pos) glTranslatef(pos->x, pos->y, pos->z);
    if (rot) RotZYX(rot->x, rot->y, rot->z);
}

void EngDeviceGL::SetTransformMatrixPosRotScale(Vector3d const* pos, Vector3d const* rot, Vector3d const* scale) {
    EngQuadBatchFlush();
    // This call resets the matrix, so the scale has to come after it. Being issued last, the scale
    // acts on points first.
    SetTransformMatrixPosRot(pos, rot);
    if (scale) glScalef(scale->x, scale->y, scale->z);
}

void EngDeviceGL::SetTransformMatrixPosRotScaleDeg(Vector3d const* pos, Vector3d const* rot,
                                                   Vector3d const* scale) {
    EngQuadBatchFlush();
    SetTransformMatrixPosRotDeg(pos, rot);
    if (scale) glScalef(scale->x, scale->y, scale->z);
}

void EngDeviceGL::SetTransformMatrix(EngMatrix const* m) {
    EngQuadBatchFlush();
    // The flag is set only while a context is set up, so without one no GL call is made here.
    if (!eng_gl_3d_setup) return;
    if (m)
        glLoadMatrixf(m->m);
    else
        glLoadIdentity();
}

void EngDeviceGL::GetTransformMatrix(EngMatrix* out) {
    // Read back from GL, since the device keeps no copy of the transform matrix. Nothing changes,
    // so the batch needs no flush.
    if (out) glGetFloatv(GL_MODELVIEW_MATRIX, out->m);
}

void EngDeviceGL::MultTransformMatrixResetToIdentity(char) {
    EngQuadBatchFlush();
    glLoadIdentity();
}
// The Mult methods multiply onto the current matrix instead of resetting it, so the new step acts
// on points before the steps already there. Their last argument is ignored.
void EngDeviceGL::MultTransformMatrixPos(float x, float y, float z, char) {
    EngQuadBatchFlush();
    glTranslatef(x, y, z);
}

void EngDeviceGL::MultTransformMatrixRot(float x, float y, float z, char) {
    EngQuadBatchFlush();
    RotXYZ(x * kRadToDeg, y * kRadToDeg, z * kRadToDeg);
}

void EngDeviceGL::MultTransformMatrixRotX(float a, char) {
    EngQuadBatchFlush();
    glRotatef(a * kRadToDeg, 1, 0, 0);
}
void EngDeviceGL::MultTransformMatrixRotY(float a, char) {
    EngQuadBatchFlush();
    glRotatef(a * kRadToDeg, 0, 1, 0);
}
void EngDeviceGL::MultTransformMatrixRotZ(float a, char) {
    EngQuadBatchFlush();
    glRotatef(a * kRadToDeg, 0, 0, 1);
}
void EngDeviceGL::MultTransformMatrixScale(float x, float y, float z, char) {
    EngQuadBatchFlush();
    glScalef(x, y, z);
}

void EngDeviceGL::PushTransformMatrix() {
    EngQuadBatchFlush();
    if (!eng_gl_3d_setup) return;
    glPushMatrix();
    // Counts open pushes so that PopTransformMatrix can report an unmatched pop. Both methods
    // return early without a context, which keeps the count in step with GL's stack.
    transform_push_depth++;
}

void EngDeviceGL::PopTransformMatrix() {
    EngQuadBatchFlush();
    if (!eng_gl_3d_setup) return;
    glPopMatrix();
    transform_push_depth--;
    if (transform_push_depth < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Too many pops");
        // Back to 0, so one extra pop does not make later, properly paired pops report errors too.
        transform_push_depth = 0;
    }
}

void EngDeviceGL::PushAllMatrices() {
    EngQuadBatchFlush();
}
void EngDeviceGL::PopAllMatrices() {
    EngQuadBatchFlush();
}

// ---- screen points -------------------------------------------------------------------

// plane: 0 z = depth, 1 y = depth, 2 x = depth.
char EngDeviceGL::ScreenPoint(EngDeviceViewport* vp, int sx, int sy, float depth, int plane, float* a, float* b) {
    // Only planes 1 and 2 refuse points outside the viewport, whose edges count as inside. Plane 0
    // accepts them and extends the line beyond the viewport.
    if (plane != 0 && vp &&
        (sx < vp->x || sx > vp->x + vp->w || sy < vp->y || sy > vp->y + vp->h))
        return 0;
    float W, H, px, py;
    if (vp) {
        W = (float)vp->w;
        H = (float)vp->h;
        px = (float)(sx - vp->x);
        py = (float)(sy - vp->y);
    } else {
        W = (float)eng_main_window_width;
        H = (float)eng_main_window_height;
        px = (float)sx;
        py = (float)sy;
    }
    // Guards the divisions below: an empty viewport or window, or a perspective matrix with a zero
    // scale, gives no answer.
    if (W < 1 || H < 1 || perspective.m[0] == 0 || perspective.m[5] == 0) return 0;
    // Maps the pixel to -1..1 and undoes the perspective scale. Both signs are flipped to go with
    // a z of +1, as GL's eye looks down -z: (dx, dy, 1) points backwards along the same line. In
    // an 800 pixel wide area, x = 400 gives 0 and x = 800 gives -1 / m[0].
    float dx = -(2 * px / W - 1) / perspective.m[0];
    float dy = (2 * py / H - 1) / perspective.m[5];
    EngMatrix inv;
    inv.SetIdentityMatrix();
    view.GetInverseMatrix(&inv, nullptr);
    const float* I = inv.m;
    // The columns of the inverse view are the eye's axes in world space, and its last column is
    // the eye's position. This turns (dx, dy, 1) into a world direction.
    Vector3d d = {dx * I[0] + dy * I[4] + I[8], dx * I[1] + dy * I[5] + I[9], dx * I[2] + dy * I[6] + I[10]};
    Vector3d e = {I[12], I[13], I[14]};
    float ra, rb;
    if (plane == 0) {
        // A line parallel to the plane never meets it.
        if (d.z == 0) return 0;
        // As d points backwards, t is negative for a plane in front of the eye. With the eye at z
        // = 10 looking straight down, d.z is 1 and depth 0 gives t = -10.
        float t = (depth - e.z) / d.z;
        ra = e.x + d.x * t;
        rb = e.y + d.y * t;
    } else if (plane == 1) {
        if (d.y == 0) return 0;
        float t = (depth - e.y) / d.y;
        ra = e.x + d.x * t;
        rb = e.z + d.z * t;
    } else {
        if (d.x == 0) return 0;
        float t = (depth - e.x) / d.x;
        ra = e.y + d.y * t;
        rb = e.z + d.z * t;
    }
    if (a) *a = ra;
    if (b) *b = rb;
    return 1;
}

char EngDeviceGL::GetScreenPointInFullScreen(int x, int y, float depth, float* a, float* b) {
    return ScreenPoint(nullptr, x, y, depth, 0, a, b);
}

char EngDeviceGL::GetScreenPointInCurrentViewport(int x, int y, float depth, float* a, float* b) {
    DebugErrorAlt(__PRETTY_FUNCTION__, "Not tested");
    // A full viewport is passed as null, so the window's size is used rather than
    // current_viewport.
    return ScreenPoint(viewport_is_full ? nullptr : &current_viewport, x, y, depth, 0, a, b);
}

char EngDeviceGL::GetScreenPointInViewportStruct(EngDeviceViewport* vp, int x, int y, float depth, float* a,
                                                 float* b) {
    return ScreenPoint(vp, x, y, depth, 0, a, b);
}

char EngDeviceGL::GetScreenPointInViewportStructXZ(EngDeviceViewport* vp, int x, int y, float depth, float* a,
                                                   float* b) {
    return ScreenPoint(vp, x, y, depth, 1, a, b);
}

char EngDeviceGL::GetScreenPointInViewportStructYZ(EngDeviceViewport* vp, int x, int y, float depth, float* a,
                                                   float* b) {
    return ScreenPoint(vp, x, y, depth, 2, a, b);
}

// Projects a world point to window pixels through perspective * view. An orientation turn or a
// matrix given to SetProjectionMatrixToMatrix is not applied, as those live only in projection.
// The whole window is used whatever viewport is set, and a return of 1 does not mean the point is
// on screen.
char EngDeviceGL::Convert3DPointTo2D(Vector3d const* point, Vector2d* out, char ratioed) {
    if (!point || !out) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return 0;
    }
    EngMatrix m = perspective;
    m.PreMultiplyByMatrix(&view);
    Vector3d q;
    m.TransformVectorByMatrix2(point, &q);
    float W = (float)eng_main_window_width, H = (float)eng_main_window_height;
    out->x = W / 2 * q.x + W / 2;
    // Window y grows downwards while projected y grows upwards, hence the subtraction. With H =
    // 600, a q.y of 1 gives 0, the top edge, and 0.5 gives 150.
    out->y = H / 2 - H / 2 * q.y;
    if (ratioed) EngWindowPixelsToVirtual(out->x, out->y, &out->x, &out->y);
    return 1;
}
