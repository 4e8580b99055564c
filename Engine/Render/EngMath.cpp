// EngMath free functions: vectors, lengths, rounding, angles, planes, lines,
// triangles, interpolation, areas and random ranges.
#include <climits>
#include <cmath>

#include "Engine/EngDebug.h"
#include "Engine/EngRandom.h"
#include "Engine/Render/EngMath.h"

namespace {

// Supplies the engine's small geometry and number routines, built on a few file-local helpers. The
// vector helpers carry the plane, line and triangle tests, one normaliser serves both vectors and
// planes, one rounding rule feeds the integer conversions, and one wrap routine keeps angles in
// range. Nothing here keeps state between calls; results come back by value or through the
// caller's pointers. Some functions check for null and others dereference at once, so look before
// passing a pointer that may be null.
Vector3d MathSub(Vector3d const* a, Vector3d const* b) { return {a->x - b->x, a->y - b->y, a->z - b->z}; }

// The order of the operands sets the sign: (1,0,0) with (0,1,0) gives (0,0,1), and swapped it
// gives (0,0,-1).
Vector3d MathCross(Vector3d const& a, Vector3d const& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float MathDot(Vector3d const& a, Vector3d const& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Nearest integer with exact halves going towards zero.
double RoundHalfTowardsZero(double v) {
    // 2.5 leaves exactly 0.5, fails the test and gives 2, while 2.6 gives 3. The standard round()
    // would turn 2.5 into 3.
    if (v > 0) {
        double t = trunc(v);
        return (v - t > 0.5) ? t + 1 : t;
    }
    double t = trunc(-v);
    return (-v - t > 0.5) ? -(t + 1) : -t;
}

// Divides the three floats (and d, when given) by the length in double.
void NormaliseFloats(float* x, float* y, float* z, float* d) {
    float sq = *x * *x + *y * *y + *z * *z;
    double len = sqrt((double)sq);
    // A zero vector stays as it is, so callers can't count on unit length afterwards. Components
    // so small that their squares vanish in float end here too.
    if (len == 0) return;
    *x = (float)(*x / len);
    *y = (float)(*y / len);
    *z = (float)(*z / len);
    // Scaling d along with the normal keeps the plane in place: (0, 0, 2, -6) becomes (0, 0, 1,
    // -3), and both mean z = 3.
    if (d) *d = (float)(*d / len);
}

// One turn at a time; a value that is not finite is left alone and a huge
// one is first brought near the range, so the loops always end.
void Wrap(float* a, float lo, float turn) {
    if (!a || !std::isfinite(*a)) return;
    // Adding one turn to a very large float can be lost to rounding, and the loops below would
    // then never move. fmodf leaves a value smaller than one turn.
    if (fabsf(*a) > 1000.0f * turn) *a = fmodf(*a, turn);
    while (*a < lo) *a += turn;
    while (*a >= lo + turn) *a -= turn;
}

}  // namespace

float EngMathGetVectorMagnitude(Vector3d const* v) { return sqrtf(EngMathGetVectorMagnitudeSquared(v)); }
float EngMathGetVectorMagnitudeSquared(Vector3d const* v) { return MathDot(*v, *v); }
float EngMathDotProduct(Vector3d const* a, Vector3d const* b) { return MathDot(*a, *b); }
float EngMathDotProduct2D(Vector2d const* a, Vector2d const* b) { return a->x * b->x + a->y * b->y; }

void EngMathGetVectorCrossProduct(Vector3d* out, Vector3d const* a, Vector3d const* b) {
    if (!out || !a || !b) return;
    *out = MathCross(*a, *b);
}

void EngMathUnifyNormal(float* x, float* y, float* z) { NormaliseFloats(x, y, z, nullptr); }

Vector3d* EngMathUnifyNormal(Vector3d* v) {
    if (v) NormaliseFloats(&v->x, &v->y, &v->z, nullptr);
    return v;
}

EngVector* EngMathUnifyNormal(EngVector* v) {
    if (v) NormaliseFloats(&v->x, &v->y, &v->z, nullptr);
    return v;
}

float EngMathGetLineLength3D(Vector3d const* a, Vector3d const* b) {
    if (!a || !b) return 0;
    Vector3d d = MathSub(b, a);
    return sqrtf(MathDot(d, d));
}

float EngMathGetLineLength2D(float dx, float dy) { return sqrtf(dx * dx + dy * dy); }
float EngMathGetLineLength2D(float x1, float y1, float x2, float y2) { return EngMathGetLineLength2D(x2 - x1, y2 - y1); }
float EngMathGetLineLength2D(Vector2d const* a, Vector2d const* b) {
    if (!a || !b) return 0;
    return EngMathGetLineLength2D(b->x - a->x, b->y - a->y);
}

int EngMathAbs(int v) { return v < 0 ? -v : v; }
float EngMathFabs(float v) { return fabsf(v); }
double EngMathDabs(double v) { return fabs(v); }
// Values read from files can be anything: a rounded value outside the
// range saturates, and NaN rounds to 0, instead of an undefined conversion.
static int SaturatedInt(double r) {
    if (r != r) return 0;
    if (r >= (double)INT_MAX) return INT_MAX;
    if (r <= (double)INT_MIN) return INT_MIN;
    return (int)r;
}

int EngMathRound(float v) { return SaturatedInt(RoundHalfTowardsZero(v)); }
int EngMathRoundDouble(double v) { return SaturatedInt(RoundHalfTowardsZero(v)); }
// Despite the name the result is an int, so 3e9 comes back as INT_MAX.
int EngMathRoundLong(double v) { return SaturatedInt(RoundHalfTowardsZero(v)); }

unsigned int EngMathRoundFloatToUnsignedLong(float v) {
    double r = RoundHalfTowardsZero(v);
    // Written as a negation so that NaN, which fails every comparison, gives 0 just as negative
    // values do.
    if (!(r > 0)) return 0u;
    return r >= (double)UINT_MAX ? UINT_MAX : (unsigned int)r;
}

float EngMathTruncateFloat(float value, int places) {
    if (places != 3) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Num decimal places = %d not implemented yet", places);
        return value;
    }
    // Rounds to the nearest thousandth rather than cutting off: 1.2346 becomes 1235, then 1.235.
    // Since the rounding saturates at the int range, magnitudes above about 2147483 are clamped.
    int r = EngMathRound(value * 1000.0f);
    return (float)r / 1000.0f;
}

float EngMathGetSignFloat(float v) {
    if (v < 0) return -1;
    if (v > 0) return 1;
    return 0;
}

char EngMathSameSignFloat(float a, float b) { return ((a <= 0 && b <= 0) || (a >= 0 && b >= 0)) ? 1 : 0; }

// When lo is greater than hi, hi wins. fmaxf ignores a NaN operand, so a NaN v comes out as lo in
// a normal range.
float EngMathClamp(float v, float lo, float hi) { return fminf(hi, fmaxf(v, lo)); }

int EngMathClamp(int v, int lo, int hi) {
    int r = v < lo ? lo : v;
    return r > hi ? hi : r;
}

unsigned int EngMathGetClosestPowerOf2Max(unsigned int n) {
    // Rounds up: 5 gives 8, 8 stays 8, and 0 gives 1. The loop stops at the top bit because
    // another shift would make p 0 and it would never end.
    unsigned int p = 1;
    while (p < n && p < 0x80000000u) p <<= 1;
    return p;
}

float EngMathGetAngleFromDirection(float dx, float dy) {
    float a;
    if (dx == 0) {
        a = (dy == 0) ? 0 : (dy > 0 ? ENG_MATH_HALF_PI : ENG_MATH_THREE_HALF_PI);
    } else if (dy == 0) {
        a = dx > 0 ? 0 : ENG_MATH_PI;
    } else {
        a = atanf(dy / dx);
        // atanf covers just the right half of the circle, so the quadrant is restored from the
        // signs. (-1, 1) gives -45 degrees plus 180, which is 135; (1, -1) gives -45 plus 360,
        // which is 315.
        if (dx < 0)
            a += ENG_MATH_PI;
        else if (dy < 0)
            a += ENG_MATH_TWO_PI;
    }
    EngMathKeepAngleBetween0AndTwoPi(&a);
    return a;
}

float EngMathGetAngleBetweenTwoPoints(float x1, float y1, float x2, float y2) {
    return EngMathGetAngleFromDirection(x2 - x1, y2 - y1);
}

void EngMathKeepAngleBetween0AndTwoPi(float* a) { Wrap(a, 0, ENG_MATH_TWO_PI); }
void EngMathKeepAngleBetweenMinusPiAndPi(float* a) { Wrap(a, -ENG_MATH_PI, ENG_MATH_TWO_PI); }
void EngMathKeepAngleBetween0And360(float* a) { Wrap(a, 0, 360.0f); }
void EngMathKeepAngleBetweenMinus180And180(float* a) { Wrap(a, -180.0f, 360.0f); }

float EngMathAverage2AngsRad(float a, float b) {
    float r;
    // Angles more than half a turn apart are averaged across zero. In degrees, 340 and 40 give 340
    // + (400 - 340) / 2 = 370, wrapped to 10, where a plain mean would give 190. Both inputs must
    // already lie within 0 to one turn.
    if (a >= ENG_MATH_PI && b <= ENG_MATH_PI && a - b > ENG_MATH_PI)
        r = a + (b + ENG_MATH_TWO_PI - a) / 2;
    else if (b >= ENG_MATH_PI && a <= ENG_MATH_PI && b - a > ENG_MATH_PI)
        r = (a + ENG_MATH_TWO_PI) + (b - a - ENG_MATH_TWO_PI) / 2;
    else
        r = a + (b - a) / 2;
    EngMathKeepAngleBetween0AndTwoPi(&r);
    return r;
}

// Signed shortest way from b to a: in degrees, 350 and 10 give -20. It corrects by one turn at
// most, so both angles should come from the same one-turn range.
float EngMathGetDifferenceBetweenAnglesCenterPiRad(float a, float b) {
    float d = a - b;
    if (fabsf(d) < ENG_MATH_PI) return d;
    return d >= ENG_MATH_PI ? (a - ENG_MATH_TWO_PI) - b : (a + ENG_MATH_TWO_PI) - b;
}

float EngMathInterpolateTwoAnglesRad(float a, float b, float t) {
    // Equal angles are returned as given, without being wrapped into the range the other results
    // have.
    if (a == b) return a;
    EngMathKeepAngleBetweenMinusPiAndPi(&a);
    EngMathKeepAngleBetweenMinusPiAndPi(&b);
    float d = b - a;
    // Takes the short way round: in degrees, 170 to -170 has d = -340, corrected to 20, so t =
    // 0.25 gives 175.
    if (d >= ENG_MATH_PI)
        d = (b - ENG_MATH_TWO_PI) - a;
    else if (d <= -ENG_MATH_PI)
        d = (b + ENG_MATH_TWO_PI) - a;
    float r = a + d * t;
    EngMathKeepAngleBetweenMinusPiAndPi(&r);
    return r;
}

// The normal is the cross product of two edges, so the order of the points decides which way it
// faces, and it isn't unit length. Points on one line give a plane of zeros. d is chosen so that
// p0 evaluates to 0.
void EngMathGetPlaneFromThreePoints(Vector3d* p0, Vector3d* p1, Vector3d* p2, EngMathPlane* out) {
    if (!p0 || !p1 || !p2 || !out) return;
    Vector3d n = MathCross(MathSub(p1, p0), MathSub(p2, p0));
    out->a = n.x;
    out->b = n.y;
    out->c = n.z;
    out->d = -(n.x * p0->x + n.y * p0->y + n.z * p0->z);
}

EngMathPlane* EngMathNormalisePlane(EngMathPlane* plane) {
    if (plane) NormaliseFloats(&plane->a, &plane->b, &plane->c, &plane->d);
    return plane;
}

void EngMathGetPlaneNormal(EngMathPlane* plane, Vector3d* out) {
    if (!plane || !out) return;
    *out = {plane->a, plane->b, plane->c};
    EngMathUnifyNormal(out);
}

// The sign tells the side of the plane; the value is a true distance only once the plane is
// normalised.
float EngMathGetPlanePointDotProduct(EngMathPlane* plane, Vector3d* p) {
    if (!plane || !p) return 0;
    return plane->a * p->x + plane->b * p->y + plane->c * p->z + plane->d;
}

// Gives twice the signed area of the triangle a, b, p, and 0 on the line. For a = (0,0), b =
// (1,0), p = (0,1) it is 1. Dividing by the length of ab, as the distance function below does,
// turns it into a perpendicular distance.
float EngMathGetSideOfLineAPointIsOn2D(float px, float py, float ax, float ay, float bx, float by) {
    return (ay - by) * px + (bx - ax) * py + (ax * by - ay * bx);
}

float EngMathGetSideOfLineAPointIsOn2D(Vector2d* p, Vector2d* a, Vector2d* b) {
    return EngMathGetSideOfLineAPointIsOn2D(p->x, p->y, a->x, a->y, b->x, b->y);
}

float EngMathGetDistanceAndSideOfPointFromLine2D(Vector2d* p, Vector2d* a, Vector2d* b) {
    float side = EngMathGetSideOfLineAPointIsOn2D(p, a, b);
    float len = EngMathGetLineLength2D(a, b);
    if (len == 0) return side * 100000.0f;
    return side / len;
}

char EngMathArePointsOnSameSideOfLine(Vector3d const* p1, Vector3d const* p2, Vector3d const* a,
                                      Vector3d const* b) {
    Vector3d ba = MathSub(b, a);
    Vector3d c1 = MathCross(ba, MathSub(p1, a));
    Vector3d c2 = MathCross(ba, MathSub(p2, a));
    // Both cross products point the same way when the points share a side. A point on the line
    // gives 0 and counts as the same side.
    return MathDot(c1, c2) >= 0 ? 1 : 0;
}

// Inside means that p lies on the same side of each edge as the opposite corner, edges included.
// It doesn't test that p is in the triangle's plane: a point straight above the inside passes as
// well.
char EngMathIsPointInTriangle(Vector3d const* p, Vector3d const* a, Vector3d const* b, Vector3d const* c) {
    return EngMathArePointsOnSameSideOfLine(p, a, b, c) && EngMathArePointsOnSameSideOfLine(p, b, a, c) &&
                   EngMathArePointsOnSameSideOfLine(p, c, a, b)
               ? 1
               : 0;
}

char EngMathDoesLineIntersectTriangle(Vector3d* origin, Vector3d* direction, Vector3d* a, Vector3d* b,
                                      Vector3d* c, float* t, float* u, float* v) {
    Vector3d e1 = MathSub(b, a), e2 = MathSub(c, a);
    Vector3d p = MathCross(*direction, e2);
    float det = MathDot(e1, p);
    // A determinant near 0 means the line runs parallel to the triangle or the triangle has no
    // area. Both signs are accepted beyond that, so either face can be hit.
    if (det > -1e-6f && det < 1e-6f) return 0;
    float inv = 1.0f / det;
    Vector3d s = MathSub(origin, a);
    *u = MathDot(s, p) * inv;
    if (*u < 0 || *u > 1) return 0;
    Vector3d q = MathCross(s, e1);
    *v = MathDot(*direction, q) * inv;
    if (*v < 0 || *u + *v > 1) return 0;
    *t = MathDot(e2, q) * inv;
    // The hit is origin + t * direction, and t isn't range-checked: a negative t lies behind the
    // origin, and the caller must reject it if unwanted. On a miss u and v may have been
    // overwritten.
    return 1;
}

float EngMathInterpolateTwoFloats(float a, float b, float t) {
    if (a == b) return a;
    // t isn't clamped, so values outside 0 to 1 extrapolate.
    return a + (b - a) * t;
}

char EngMathInterpolateTwoVector3ds(Vector3d const& a, Vector3d const& b, float t, Vector3d* out) {
    if (!out) return 0;
    if (a.x == b.x && a.y == b.y && a.z == b.z) {
        *out = a;
        return 1;
    }
    *out = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    return 1;
}

char EngMathInterpolateTwoDimensions(Dimension const& a, Dimension const& b, float t, Dimension* out) {
    if (!out) return 0;
    if (a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h) {
        *out = a;
        return 1;
    }
    *out = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.w + (b.w - a.w) * t, a.h + (b.h - a.h) * t};
    return 1;
}

char EngMathIsPointInArea(float x, float y, Dimension* area) {
    if (!area) return 0;
    // Left and top edges belong to the area, right and bottom don't, so neighbours sharing an edge
    // never both claim a point.
    return (area->x <= x && x < area->x + area->w && area->y <= y && y < area->y + area->h) ? 1 : 0;
}

char EngMathCheckIfRange3VarActive(EngMathRange3Var* r) {
    if (!r) return 0;
    const float pairs[3][2] = {{r->x_min, r->x_max}, {r->y_min, r->y_max}, {r->z_min, r->z_max}};
    // One usable axis is enough. 0 to 0 counts as unset and 5 to 2 as invalid, but 3 to 3 is
    // active.
    for (const auto& p : pairs)
        if (!(p[0] == 0 && p[1] == 0) && p[1] >= p[0]) return 1;
    return 0;
}

void EngMathSetVector3dFromRange3Var(Vector3d* out, EngMathRange3Var* r) {
    if (!out || !r) return;
    // Each axis gets its own draw, so reordering these calls changes which random number each one
    // receives.
    out->x = EngMiscRandRangeFloat(r->x_min, r->x_max, 0);
    out->y = EngMiscRandRangeFloat(r->y_min, r->y_max, 0);
    out->z = EngMiscRandRangeFloat(r->z_min, r->z_max, 0);
}
