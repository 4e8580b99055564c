// EngMatrix: setters, products, transforms, projections, look-at, inverse.
#include <cmath>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"
#include "Engine/Render/EngMath.h"

// Builds, combines and applies the column-major matrices that place and project geometry. A setter
// that succeeds overwrites all sixteen floats, so earlier contents don't matter to it. Products
// are formed in a temporary and copied back; SetLookAtMatrix and four of the three-axis rotations
// are built on them. The point transforms multiply by the finished matrix and divide by w, which
// the frustum setters make depend on depth. Inversion uses the row and column view through this
// map, while the other functions index the storage directly.
const int eng_matrix_map[16] = {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15};

const EngMatrix eng_matrix_identity_matrix = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

namespace {

Vector3d MatrixSub(Vector3d const* a, Vector3d const* b) { return {a->x - b->x, a->y - b->y, a->z - b->z}; }

// Right-handed order: x cross y gives z, and swapping the arguments flips the sign. The look-at
// builders depend on that order.
Vector3d MatrixCross(Vector3d const& a, Vector3d const& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float MatrixDot(Vector3d const& a, Vector3d const& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

void EngMatrix::SetIdentityMatrix() { std::memcpy(m, eng_matrix_identity_matrix.m, sizeof(m)); }

void EngMatrix::SetTranslateMatrix(float x, float y, float z) {
    SetIdentityMatrix();
    m[12] = x;
    m[13] = y;
    m[14] = z;
}

// A null vector gives the identity, so the matrix is still fully set; the scale and three-axis
// vector forms follow the same rule.
void EngMatrix::SetTranslateMatrix(Vector3d const* v) {
    if (!v) return SetIdentityMatrix();
    SetTranslateMatrix(v->x, v->y, v->z);
}

void EngMatrix::SetScaleMatrix(float x, float y, float z) {
    SetIdentityMatrix();
    m[0] = x;
    m[5] = y;
    m[10] = z;
}

void EngMatrix::SetScaleMatrix(float s) { SetScaleMatrix(s, s, s); }

void EngMatrix::SetScaleMatrix(Vector3d const* v) {
    if (!v) return SetIdentityMatrix();
    SetScaleMatrix(v->x, v->y, v->z);
}

// A positive angle turns +y towards +z. SetRotateYMatrix turns +z towards +x and SetRotateZMatrix
// turns +x towards +y: a quarter turn about z takes (1, 0, 0) to (0, 1, 0).
void EngMatrix::SetRotateXMatrix(float a) {
    float c = cosf(a), s = sinf(a);
    SetIdentityMatrix();
    m[5] = c;
    m[6] = s;
    m[9] = -s;
    m[10] = c;
}

void EngMatrix::SetRotateYMatrix(float a) {
    float c = cosf(a), s = sinf(a);
    SetIdentityMatrix();
    m[0] = c;
    m[2] = -s;
    m[8] = s;
    m[10] = c;
}

void EngMatrix::SetRotateZMatrix(float a) {
    float c = cosf(a), s = sinf(a);
    SetIdentityMatrix();
    m[0] = c;
    m[1] = s;
    m[4] = -s;
    m[5] = c;
}

void EngMatrix::SetRotateXMatrixDeg(float a) { SetRotateXMatrix(a * ENG_MATH_DEG_TO_RAD); }
void EngMatrix::SetRotateYMatrixDeg(float a) { SetRotateYMatrix(a * ENG_MATH_DEG_TO_RAD); }
void EngMatrix::SetRotateZMatrixDeg(float a) { SetRotateZMatrix(a * ENG_MATH_DEG_TO_RAD); }

// Rz(-c) * Ry(-b) * Rx(-a), written out.
void EngMatrix::SetRotationXYZMatrix(float a, float b, float c) {
    // The angles act in the opposite sense to the single-axis setters: with a = b = 0 and c a
    // quarter turn, m[1] is -1, so +x goes to -y.
    float ca = cosf(a), sa = sinf(a), cb = cosf(b), sb = sinf(b), cc = cosf(c), sc = sinf(c);
    std::memset(m, 0, sizeof(m));
    m[0] = cb * cc;
    m[1] = -cb * sc;
    m[2] = sb;
    m[4] = sa * sb * cc + ca * sc;
    m[5] = ca * cc - sa * sb * sc;
    m[6] = -sa * cb;
    m[8] = sa * sc - ca * sb * cc;
    m[9] = ca * sb * sc + sa * cc;
    m[10] = ca * cb;
    m[15] = 1;
}

// (Rz(c) * Ry(b) * Rx(a)) transposed, written out.
void EngMatrix::SetRotationZYXMatrix(float a, float b, float c) {
    // A transposed rotation is its inverse, so this undoes the x, then y, then z turns that the
    // single-axis setters would make with the same angles.
    float ca = cosf(a), sa = sinf(a), cb = cosf(b), sb = sinf(b), cc = cosf(c), sc = sinf(c);
    std::memset(m, 0, sizeof(m));
    m[0] = cb * cc;
    m[1] = sa * sb * cc - ca * sc;
    m[2] = sa * sc + ca * sb * cc;
    m[4] = cb * sc;
    m[5] = ca * cc + sa * sb * sc;
    m[6] = ca * sb * sc - sa * cc;
    m[8] = -sb;
    m[9] = sa * cb;
    m[10] = ca * cb;
    m[15] = 1;
}

namespace {

// first, then multiplied by second, then by third (each applied after).
void BuildProduct(EngMatrix* out, int axis1, float a1, int axis2, float a2, int axis3, float a3) {
    auto rot = [](EngMatrix* r, int axis, float a) {
        if (axis == 0)
            r->SetRotateXMatrix(a);
        else if (axis == 1)
            r->SetRotateYMatrix(a);
        else
            r->SetRotateZMatrix(a);
    };
    // Left unset because rot fills them completely before they are read.
    EngMatrix r2, r3;
    rot(out, axis1, a1);
    rot(&r2, axis2, a2);
    rot(&r3, axis3, a3);
    // MultiplyByMatrix puts its argument on the left, so axis1 acts on a point first and axis3
    // last. Swapping these two calls would give a different rotation.
    out->MultiplyByMatrix(&r2);
    out->MultiplyByMatrix(&r3);
}

enum { AX = 0, AY = 1, AZ = 2 };

}  // namespace

// Rz(b) * Rx(a) * Ry(c)
void EngMatrix::SetRotationZXYMatrix(float a, float b, float c) { BuildProduct(this, AY, c, AX, a, AZ, b); }
// Rz(b) * Rx(c) * Ry(a)
void EngMatrix::SetRotationXZYMatrix(float a, float b, float c) { BuildProduct(this, AY, a, AX, c, AZ, b); }
// Rx(a) * Rz(c) * Ry(b)
void EngMatrix::SetRotationYZXMatrix(float a, float b, float c) { BuildProduct(this, AY, b, AZ, c, AX, a); }
// Rz(c) * Rx(a) * Ry(b)
void EngMatrix::SetRotationYXZMatrix(float a, float b, float c) { BuildProduct(this, AY, b, AX, a, AZ, c); }

// Generates the vector and degree forms for one rotation order. The radian form with three floats
// must be written by hand, since the generated ones end in it. The vector degree form passes its
// values on unconverted, so the conversion happens once.
#define ENG_MATRIX_ROTATION_FORMS(NAME)                                                  \
    void EngMatrix::NAME(Vector3d const* v) {                                            \
        if (!v) return SetIdentityMatrix();                                              \
        NAME(v->x, v->y, v->z);                                                          \
    }                                                                                    \
    void EngMatrix::NAME##Deg(float a, float b, float c) {                               \
        NAME(a * ENG_MATH_DEG_TO_RAD, b * ENG_MATH_DEG_TO_RAD, c * ENG_MATH_DEG_TO_RAD); \
    }                                                                                    \
    void EngMatrix::NAME##Deg(Vector3d const* v) {                                       \
        if (!v) return SetIdentityMatrix();                                              \
        NAME##Deg(v->x, v->y, v->z);                                                     \
    }

ENG_MATRIX_ROTATION_FORMS(SetRotationXYZMatrix)
ENG_MATRIX_ROTATION_FORMS(SetRotationZYXMatrix)
ENG_MATRIX_ROTATION_FORMS(SetRotationZXYMatrix)
ENG_MATRIX_ROTATION_FORMS(SetRotationXZYMatrix)
ENG_MATRIX_ROTATION_FORMS(SetRotationYZXMatrix)
ENG_MATRIX_ROTATION_FORMS(SetRotationYXZMatrix)

EngMatrix* EngMatrix::MultiplyByMatrix(EngMatrix* b) {
    // Shared by both products: null counts as "no further transform", and returning this allows
    // chaining.
    if (!b) return this;
    // The result is collected apart because later sums still read the old elements of m; it also
    // lets b be this same matrix.
    float r[16];
    for (int k = 0; k < 4; k++)
        for (int j = 0; j < 4; j++) {
            float sum = 0;
            // Column k of this is run through b, giving row j of the new column. With this a
            // translation by (1, 0, 0) and b a scale by 2, m[12] becomes 2: the move is scaled
            // too.
            for (int i = 0; i < 4; i++) sum += m[4 * k + i] * b->m[4 * i + j];
            r[4 * k + j] = sum;
        }
    std::memcpy(m, r, sizeof(m));
    return this;
}

EngMatrix* EngMatrix::PreMultiplyByMatrix(EngMatrix* b) {
    if (!b) return this;
    float r[16];
    for (int k = 0; k < 4; k++)
        for (int j = 0; j < 4; j++) {
            float sum = 0;
            // The mirror image of MultiplyByMatrix: with the same translation and scale by 2,
            // m[12] stays 1, because the scale now acts before the move.
            for (int i = 0; i < 4; i++) sum += b->m[4 * k + i] * m[4 * i + j];
            r[4 * k + j] = sum;
        }
    std::memcpy(m, r, sizeof(m));
    return this;
}

// Works in place because the coordinates are passed by value before v is written.
void EngMatrix::TransformVectorByMatrix(Vector3d* v) {
    if (v) TransformVectorByMatrix3(v->x, v->y, v->z, v);
}

Vector3d* EngMatrix::TransformVectorByMatrix2(Vector3d const* in, Vector3d* out) {
    if (!in || !out) return nullptr;
    TransformVectorByMatrix3(in->x, in->y, in->z, out);
    return out;
}

void EngMatrix::TransformVectorByMatrix3(float x, float y, float z, Vector3d* out) {
    if (!out) return;
    out->x = m[0] * x + m[4] * y + m[8] * z + m[12];
    out->y = m[1] * x + m[5] * y + m[9] * z + m[13];
    out->z = m[2] * x + m[6] * y + m[10] * z + m[14];
    // For translations, scales and rotations w is 1 and the division changes nothing. After a
    // frustum matrix it performs the perspective divide; a point with w = 0 is left undivided.
    float w = m[3] * x + m[7] * y + m[11] * z + m[15];
    if (w != 0) {
        out->x /= w;
        out->y /= w;
        out->z /= w;
    }
}

// Treats the point as having z = 0, which is why the m[8], m[9] and m[11] terms are absent.
Vector2d* EngMatrix::TransformVector2dByMatrix2(Vector2d* in, Vector2d* out) {
    if (!in || !out) return nullptr;
    // The y and w rows read in->x after out->x has been written, so in and out must be different
    // objects. An aliased call is logged and leaves the vector as it was.
    if (in == out) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not implemented");
        return out;
    }
    out->x = m[0] * in->x + m[4] * in->y + m[12];
    out->y = m[1] * in->x + m[5] * in->y + m[13];
    float w = m[3] * in->x + m[7] * in->y + m[15];
    if (w != 0) {
        out->x /= w;
        out->y /= w;
    }
    return out;
}

// Maps the box onto -1..1 on each axis, with n and f as distances along -z. For l = 0 and r = 800,
// m[0] is 0.0025 and m[12] is -1, so x = 400 lands on 0 and x = 800 on 1. A box with no extent on
// some axis is rejected and the matrix keeps its old contents.
void EngMatrix::SetOrthoMatrix(float l, float r, float b, float t, float n, float f) {
    if (r - l == 0 || t - b == 0 || f - n == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters.");
        return;
    }
    std::memset(m, 0, sizeof(m));
    m[0] = 2 / (r - l);
    m[5] = 2 / (t - b);
    m[10] = -2 / (f - n);
    m[12] = -(r + l) / (r - l);
    m[13] = -(t + b) / (t - b);
    m[14] = -(f + n) / (f - n);
    m[15] = 1;
}

// The spans r - l, t - b and f - n are divisors, so the caller must keep them non-zero.
void EngMatrix::SetFrustumMatrix(float l, float r, float b, float t, float n, float f) {
    std::memset(m, 0, sizeof(m));
    m[0] = 2 * n / (r - l);
    m[5] = 2 * n / (t - b);
    m[8] = (r + l) / (r - l);
    m[9] = (t + b) / (t - b);
    m[10] = -(f + n) / (f - n);
    // Makes w equal to -z, so the later divide shrinks things with distance. A point at z = -n
    // ends at depth -1 and one at z = -f at +1.
    m[11] = -1;
    m[14] = -2 * f * n / (f - n);
}

void EngMatrix::SetPerspectiveMatrix(float fovy_deg, float aspect, float near_plane, float far_plane) {
    // Dividing by 360 rather than 180 gives half the field of view in radians: 90 degrees becomes
    // a quarter of pi, whose tangent is 1, so h equals the near distance.
    float angle = ENG_MATH_PI * fovy_deg / 360.0f;
    float h = (float)(near_plane * tan((double)angle));
    SetFrustumMatrix(-h * aspect, h * aspect, -h, h, near_plane, far_plane);
}

namespace {

void Normalise(Vector3d* v) {
    float sq = v->x * v->x + v->y * v->y + v->z * v->z;
    double len = sqrt((double)sq);
    // A zero vector stays zero instead of becoming NaN.
    if (len == 0) return;
    v->x = (float)(v->x / len);
    v->y = (float)(v->y / len);
    v->z = (float)(v->z / len);
}

}  // namespace

void EngMatrix::SetLookAtMatrix(Vector3d const* eye, Vector3d const* centre, Vector3d const* up) {
    if (!eye || !centre || !up) return SetIdentityMatrix();
    // Points from the target back to the eye, so the view looks along -z as OpenGL expects.
    Vector3d f = MatrixSub(eye, centre);
    Normalise(&f);
    // If up is parallel to the view direction this is zero, and the first two rows of the rotation
    // vanish; callers must pass an up vector that isn't parallel.
    Vector3d s = MatrixCross(*up, f);
    Normalise(&s);
    Vector3d u = MatrixCross(f, s);
    Normalise(&u);
    std::memset(m, 0, sizeof(m));
    m[0] = s.x;
    m[4] = s.y;
    m[8] = s.z;
    m[1] = u.x;
    m[5] = u.y;
    m[9] = u.z;
    m[2] = f.x;
    m[6] = f.y;
    m[10] = f.z;
    m[15] = 1;
    EngMatrix t;
    t.SetTranslateMatrix(-eye->x, -eye->y, -eye->z);
    // The translation has to act before the rotation, so that the eye lands on the origin. With
    // the eye at (0, 0, 5) looking at the origin and y up, the rotation is the identity and the
    // world origin ends at z = -5.
    PreMultiplyByMatrix(&t);
}

// Here f points from the eye to the target, and the rows are stored negated. Compared with
// SetLookAtMatrix, the y row comes out with the opposite sign. The three pointers must not be
// null.
void EngMatrix::SetLookAtMatrixLH(Vector3d const* eye, Vector3d const* at, Vector3d const* up) {
    std::memset(m, 0, sizeof(m));
    Vector3d f = MatrixSub(at, eye);
    Vector3d s = MatrixCross(*up, f);
    Normalise(&f);
    Normalise(&s);
    Vector3d u = MatrixCross(f, s);
    m[0] = -s.x;
    m[4] = -s.y;
    m[8] = -s.z;
    m[1] = -u.x;
    m[5] = -u.y;
    m[9] = -u.z;
    m[2] = -f.x;
    m[6] = -f.y;
    m[10] = -f.z;
    // This is the rotation applied to -eye; the minus sign cancels against the negated rows.
    m[12] = MatrixDot(s, *eye);
    m[13] = MatrixDot(u, *eye);
    m[14] = MatrixDot(f, *eye);
    m[15] = 1;
}

// Gauss-Jordan elimination with partial pivoting in the (row, column) view.
void EngMatrix::GetInverseMatrix(EngMatrix* out, char* singular_flag) {
    if (!out) return;
    // Working on copies lets out be this matrix. Each row operation is done to both a and b, so
    // when a has become the identity, b holds the inverse.
    EngMatrix a = *this, b;
    b.SetIdentityMatrix();
    for (int c = 0; c < 4; c++) {
        int p = c;
        // Taking the largest remaining entry as pivot avoids dividing by a tiny one and magnifying
        // rounding errors.
        for (int r = c + 1; r < 4; r++)
            if (fabsf(a(r, c)) > fabsf(a(p, c))) p = r;
        if (fabsf(a(p, c)) < 1e-8f) {
            // The flag is written on failure alone, so a caller must set it to non-zero beforehand
            // to tell the two outcomes apart.
            if (singular_flag) *singular_flag = 0;
            out->SetIdentityMatrix();
            return;
        }
        if (p != c)
            for (int k = 0; k < 4; k++) {
                std::swap(a(p, k), a(c, k));
                std::swap(b(p, k), b(c, k));
            }
        // Saved first, because the loop overwrites a(c, c) itself when k reaches c; f below is
        // saved for the same reason.
        float d = a(c, c);
        if (d != 1.0f)
            for (int k = 0; k < 4; k++) {
                a(c, k) /= d;
                b(c, k) /= d;
            }
        for (int r = 0; r < 4; r++) {
            if (r == c || fabsf(a(r, c)) <= 1e-8f) continue;
            float f = a(r, c);
            for (int k = 0; k < 4; k++) {
                a(r, k) -= f * a(c, k);
                b(r, k) -= f * b(c, k);
            }
        }
    }
    *out = b;
}

// Expects a pure rotation: an m[2] outside -1..1 makes asin return NaN.
void EngMatrix::GetRotationAngles(Vector3d* out) {
    if (!out) return;
    double y = -asin((double)m[2]);
    double c = cos(y);
    double x, z;
    if (fabs(c) > 0.005) {
        x = atan2(-m[6] / c, m[10] / c);
        z = atan2(-m[1] / c, m[0] / c);
    } else {
        // When cos(y) is nearly 0, the elements used above are nearly 0 too and their ratios are
        // noise. The x and z turns then act about one axis, so x is fixed at 0 and z takes the
        // whole turn.
        x = 0;
        z = atan2((double)m[4], (double)m[5]);
    }
    out->x = (float)x;
    out->y = (float)y;
    out->z = (float)z;
}

// Copies the sixteen floats in their present order, whereas the overload without arguments
// transposes this matrix in place.
EngMatrixDxMatrix* EngMatrix::GetDxMatrix(EngMatrixDxMatrix* out) {
    if (!out) return nullptr;
    std::memcpy(out->m, m, sizeof(m));
    return out;
}

EngMatrix* EngMatrix::GetDxMatrix() {
    // Index pairs mirrored across the diagonal; listing each pair once matters, as a second swap
    // would undo the first.
    static const int pairs[6][2] = {{1, 4}, {2, 8}, {3, 12}, {6, 9}, {7, 13}, {11, 14}};
    for (const auto& p : pairs) std::swap(m[p[0]], m[p[1]]);
    return this;
}

EngMatrix* EngMatrix::ConvertFromDxMatrix(EngMatrixDxMatrix* in) {
    if (!in) return nullptr;
    std::memcpy(m, in->m, sizeof(m));
    return this;
}

// Transposing twice restores the matrix, so the same routine serves both directions.
EngMatrix* EngMatrix::ConvertFromDxMatrix() { return GetDxMatrix(); }

void EngMatrix::SetOrientationMatrix() {
    switch (eng_main_orientation_alt) {
        case 0: SetIdentityMatrix(); break;
        case 1: SetRotateZMatrix(ENG_MATH_PI); break;
        case 2: SetRotateZMatrix(ENG_MATH_THREE_HALF_PI); break;
        case 3: SetRotateZMatrix(ENG_MATH_HALF_PI); break;
        // An unknown orientation leaves the matrix untouched, so it must already hold something
        // valid.
        default: break;
    }
}

EngMatrix* EngMatrixMultiplyMatrixByMatrix(EngMatrix* a, EngMatrix* b, EngMatrix* out) {
    if (!a || !b || !out) return nullptr;
    // The local copy lets out be the same object as a or b.
    EngMatrix r = *b;
    r.MultiplyByMatrix(a);  // a * b
    *out = r;
    return out;
}

// Blends element by element without clamping t. Halfway between two rotations is in general not a
// rotation: between 0 and 180 degrees about z, m[0] and m[5] become 0 and the shape collapses.
EngMatrix* EngMatrixLinearInterpolateTwoMatrices(EngMatrix* a, EngMatrix* b, float t, EngMatrix* out) {
    if (!a || !b || !out) return nullptr;
    for (int i = 0; i < 16; i++) out->m[i] = a->m[i] + (b->m[i] - a->m[i]) * t;
    return out;
}
