// Vector and matrix math: rounding, angles, areas, interpolation, the
// line/triangle test, and the matrices' multiplication orders.
#include <limits>
#include <climits>
#include <cmath>

#include <gtest/gtest.h>

#include "Engine/Render/EngMath.h"
#include "support/LogCapture.h"

namespace {

// Default absolute tolerance. Checks that go through degrees, wrapped angles or longer chains of
// trigonometry pass 1e-4 instead.
const float kEps = 1e-5f;

// Compares in storage order, so a transposed matrix fails unless it is symmetric. Storage runs
// down the columns: a reported element i sits in row i % 4, column i / 4.
void ExpectMatrixNear(const EngMatrix& a, const EngMatrix& b, float eps = kEps) {
    for (int i = 0; i < 16; i++) EXPECT_NEAR(a.m[i], b.m[i], eps) << "element " << i;
}

// The operands are taken by value because the multiply function wants pointers: temporaries such
// as Rx(a) can be passed and the caller's matrices stay untouched. The result is a * b, which
// applies b to a vector first.
EngMatrix Product(EngMatrix a, EngMatrix b) {
    EngMatrix out;
    EngMatrixMultiplyMatrixByMatrix(&a, &b, &out);
    return out;
}

// Rx, Ry and Rz wrap the single-axis setters as values, so that the expected three-axis products
// below can be written as one expression.
EngMatrix Rx(float a) {
    EngMatrix m;
    m.SetRotateXMatrix(a);
    return m;
}
EngMatrix Ry(float a) {
    EngMatrix m;
    m.SetRotateYMatrix(a);
    return m;
}
EngMatrix Rz(float a) {
    EngMatrix m;
    m.SetRotateZMatrix(a);
    return m;
}

// Called without an argument, GetDxMatrix transposes the matrix in place and returns a pointer to
// it. Here that matrix is the by-value parameter, so the caller's copy is unchanged, and the
// result is copied out before the parameter goes away.
EngMatrix Transposed(EngMatrix m) { return *m.GetDxMatrix(); }

TEST(Math, RoundingSendsHalvesTowardsZero) {
    // 2.51 beside 2.5 tells rounding from plain truncation, and the negative pair shows that
    // halves go towards zero rather than down: -2.5 gives -2, not -3.
    const struct {
        float v;
        int r;
    } cases[] = {{2.5f, 2}, {2.51f, 3}, {-2.5f, -2}, {-2.6f, -3}, {0.5f, 0}, {-0.4f, 0}, {7.0f, 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(EngMathRound(c.v), c.r) << c.v;
        EXPECT_EQ(EngMathRoundDouble(c.v), c.r) << c.v;
        EXPECT_EQ(EngMathRoundLong(c.v), c.r) << c.v;
    }
    // The unsigned form cannot hold a negative result, so -3.7 becomes 0. A half still goes down,
    // 3.5 to 3.
    EXPECT_EQ(EngMathRoundFloatToUnsignedLong(-3.7f), 0u);
    EXPECT_EQ(EngMathRoundFloatToUnsignedLong(3.5f), 3u);
}

// Floats read from damaged files: out of range saturates, NaN gives 0.
TEST(Math, RoundingOutOfRangeSaturates) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // 3.0e9 separates the two result types: it is above INT_MAX (2147483647), so the signed forms
    // saturate, yet below UINT_MAX (4294967295), so the unsigned form returns it exactly.
    const struct {
        float v;
        int r;
        unsigned u;
    } cases[] = {{inf, INT_MAX, UINT_MAX}, {-inf, INT_MIN, 0u}, {nan, 0, 0u}, {3.0e9f, INT_MAX, 3000000000u},
                 {-1.0e30f, INT_MIN, 0u}, {1.0e30f, INT_MAX, UINT_MAX}};
    for (const auto& c : cases) {
        EXPECT_EQ(EngMathRound(c.v), c.r) << c.v;
        EXPECT_EQ(EngMathRoundDouble(c.v), c.r) << c.v;
        EXPECT_EQ(EngMathRoundFloatToUnsignedLong(c.v), c.u) << c.v;
    }
    // The value is scaled by 1000, rounded to an int and divided again, so infinity comes back as
    // the saturated int over 1000.
    EXPECT_EQ(EngMathTruncateFloat(inf, 3), (float)INT_MAX / 1000.0f);
    // Rounds in spite of its name: 1.23456 becomes 1234.56, then 1235, then 1.235.
    EXPECT_FLOAT_EQ(EngMathTruncateFloat(1.23456f, 3), 1.235f);
    vtest::LogCapture log;
    // Two decimal places are not handled: the input comes back unchanged and a message is logged.
    // The capture has to exist before this call to see it.
    EXPECT_FLOAT_EQ(EngMathTruncateFloat(1.23456f, 2), 1.23456f);
    EXPECT_TRUE(vtest::LogCapture::Contains("Num decimal places = 2 not implemented yet"));
}

TEST(Math, SmallHelpers) {
    // The arguments are value, minimum, maximum. With the bounds reversed the maximum wins, so the
    // order of the two comparisons inside matters.
    EXPECT_EQ(EngMathClamp(5, 10, 0), 0);
    EXPECT_EQ(EngMathClamp(5, 0, 10), 5);
    EXPECT_FLOAT_EQ(EngMathClamp(-1.0f, 0.0f, 1.0f), 0.0f);
    // Pairs of input and expected power of two. An exact power stays as it is, 513 goes up to
    // 1024, and 0 gives 1.
    const unsigned pow2[][2] = {{0, 1}, {1, 1}, {5, 8}, {8, 8}, {513, 1024}};
    for (const auto& p : pow2) EXPECT_EQ(EngMathGetClosestPowerOf2Max(p[0]), p[1]) << p[0];
    EXPECT_EQ(EngMathGetSignFloat(NAN), 0);
    // Zero counts as having the same sign as a negative number, so this is not a plain comparison
    // of two sign values.
    EXPECT_EQ(EngMathSameSignFloat(0, -1), 1);
    EXPECT_EQ(EngMathSameSignFloat(2, -1), 0);
}

TEST(Math, AnglesFromDirectionsAndWrapping) {
    // Angles come out from 0 up to two pi, never negative: (1, -1) gives 7 pi / 4, not -pi / 4.
    // The zero direction has no angle and gives 0.
    const struct {
        float dx, dy, a;
    } cases[] = {{0, 0, 0},  {0, 1, ENG_MATH_HALF_PI}, {-1, 0, ENG_MATH_PI}, {0, -1, ENG_MATH_THREE_HALF_PI},
                 {1, -1, 7 * ENG_MATH_PI / 4}, {1, 1, ENG_MATH_PI / 4}, {-1, 1, 3 * ENG_MATH_PI / 4}};
    for (const auto& c : cases) EXPECT_NEAR(EngMathGetAngleFromDirection(c.dx, c.dy), c.a, kEps) << c.dx << "," << c.dy;

    // The upper end is outside the range, so exactly one full turn becomes 0.
    float a = ENG_MATH_TWO_PI;
    EngMathKeepAngleBetween0AndTwoPi(&a);
    EXPECT_FLOAT_EQ(a, 0);
    a = -0.5f;
    EngMathKeepAngleBetween0AndTwoPi(&a);
    EXPECT_FLOAT_EQ(a, ENG_MATH_TWO_PI - 0.5f);
    // The range here includes -pi and excludes pi, so pi itself flips sign. The degree form below
    // does the same: 540 - 360 = 180, which becomes -180.
    a = ENG_MATH_PI;
    EngMathKeepAngleBetweenMinusPiAndPi(&a);
    EXPECT_FLOAT_EQ(a, -ENG_MATH_PI);
    a = 540;
    EngMathKeepAngleBetweenMinus180And180(&a);
    EXPECT_FLOAT_EQ(a, -180);
    // Values a turn at a time cannot bring in are left alone or cut down
    // instead of looping for ever.
    a = INFINITY;
    EngMathKeepAngleBetween0And360(&a);
    EXPECT_TRUE(std::isinf(a));
    // At this size subtracting 360 from a float changes nothing, so no particular angle can be
    // expected; the result just has to land in the range.
    a = 1e30f;
    EngMathKeepAngleBetween0And360(&a);
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 360);
    // A null pointer is accepted; getting past this call is the check.
    EngMathKeepAngleBetween0And360(nullptr);
}

TEST(Math, AngleAveragesAndInterpolationTakeTheShortWay) {
    // The two angles lie 0.2 on either side of zero. A plain mean would give pi, the opposite
    // direction.
    EXPECT_NEAR(EngMathAverage2AngsRad(0.2f, ENG_MATH_TWO_PI - 0.2f), 0.0f, 1e-4f);
    EXPECT_NEAR(EngMathAverage2AngsRad(1.0f, 2.0f), 1.5f, kEps);
    // First minus second, brought near zero: two pi - 0.1 is the same angle as -0.1, and -0.1 -
    // 0.1 = -0.2.
    EXPECT_NEAR(EngMathGetDifferenceBetweenAnglesCenterPiRad(ENG_MATH_TWO_PI - 0.1f, 0.1f), -0.2f, 1e-4f);
    // The short way from 3 to -3 crosses pi. The gap is two pi - 6, about 0.283, and half of it
    // added to 3 reaches pi, which is reported as -pi.
    EXPECT_NEAR(EngMathInterpolateTwoAnglesRad(3.0f, -3.0f, 0.5f), -ENG_MATH_PI, 1e-4f);
    // Equal inputs are returned as they are, even at 10, which is more than a full turn.
    EXPECT_FLOAT_EQ(EngMathInterpolateTwoAnglesRad(10.0f, 10.0f, 0.3f), 10.0f);
}

TEST(Math, AreasCountTheLeftAndTopEdgesIn) {
    // Position, then size: x runs from 10 to 40 and y from 20 to 60. The right edge at 40 and the
    // bottom edge at 60 are outside, so neighbouring areas do not share points.
    Dimension d = {10, 20, 30, 40};
    EXPECT_EQ(EngMathIsPointInArea(10, 20, &d), 1);
    EXPECT_EQ(EngMathIsPointInArea(39.9f, 59.9f, &d), 1);
    EXPECT_EQ(EngMathIsPointInArea(40, 30, &d), 0);
    EXPECT_EQ(EngMathIsPointInArea(20, 60, &d), 0);
    EXPECT_EQ(EngMathIsPointInArea(20, 30, nullptr), 0);
}

TEST(Math, InterpolationWithEqualEndsIsExact) {
    Vector3d a = {0.1f, 0.2f, 0.3f}, out = {0, 0, 0};
    // The ends are compared with EXPECT_EQ, without a tolerance, so a blend that picks up rounding
    // error would fail. The factors also show that t outside 0 to 1 is accepted.
    for (float t : {-3.0f, 0.37f, 12.5f}) {
        EXPECT_EQ(EngMathInterpolateTwoVector3ds(a, a, t, &out), 1);
        EXPECT_EQ(out.x, a.x);
        EXPECT_EQ(out.z, a.z);
    }
    // Position and size are blended alike: y is halfway from 0 to 20, h halfway from 10 to 40.
    Dimension d0 = {0, 0, 10, 10}, d1 = {10, 20, 30, 40}, dm;
    EngMathInterpolateTwoDimensions(d0, d1, 0.5f, &dm);
    EXPECT_FLOAT_EQ(dm.y, 10);
    EXPECT_FLOAT_EQ(dm.h, 25);
    EXPECT_EQ(EngMathInterpolateTwoVector3ds(a, a, 0, nullptr), 0);
}

TEST(Math, LineHitsTriangleFromEitherSide) {
    Vector3d a = {0, 0, 0}, b = {1, 0, 0}, c = {0, 1, 0};
    // The triangle lies in the plane z = 0 and the origin is 5 above it, so a unit direction gives
    // t = 5. u is the weight along the edge from a to b, here the x of the hit point.
    Vector3d origin = {0.25f, 0.25f, 5}, down = {0, 0, -1}, up = {0, 0, 1}, flat = {1, 0, 0};
    float t = -7, u = -7, v = -7;
    EXPECT_EQ(EngMathDoesLineIntersectTriangle(&origin, &down, &a, &b, &c, &t, &u, &v), 1);
    EXPECT_NEAR(t, 5, kEps);
    EXPECT_NEAR(u, 0.25f, kEps);
    // Behind the origin counts too.
    EXPECT_EQ(EngMathDoesLineIntersectTriangle(&origin, &up, &a, &b, &c, &t, &u, &v), 1);
    EXPECT_NEAR(t, -5, kEps);
    // -7 marks outputs that were not written. A direction parallel to the plane is rejected before
    // t is set.
    t = u = v = -7;
    EXPECT_EQ(EngMathDoesLineIntersectTriangle(&origin, &flat, &a, &b, &c, &t, &u, &v), 0);
    EXPECT_EQ(t, -7);
    // A miss leaves t alone but has written u.
    Vector3d outside = {2, 2, 5};
    t = u = v = -7;
    EXPECT_EQ(EngMathDoesLineIntersectTriangle(&outside, &down, &a, &b, &c, &t, &u, &v), 0);
    EXPECT_EQ(t, -7);
    EXPECT_NE(u, -7);

    // Both coordinates of the second point are between 0 and 1, but their sum is 1.6, past the
    // slanted edge where x + y = 1. Testing each coordinate alone would let it in.
    Vector3d inside = {0.2f, 0.2f, 0}, beyond = {0.8f, 0.8f, 0};
    EXPECT_EQ(EngMathIsPointInTriangle(&inside, &a, &b, &c), 1);
    EXPECT_EQ(EngMathIsPointInTriangle(&beyond, &a, &b, &c), 0);
}

TEST(Math, PlanesAndLines) {
    // The order of the points sets the side the normal faces; this one gives +z. The plane z = 2
    // then has c = 1 and d = -2.
    Vector3d p0 = {0, 0, 2}, p1 = {1, 0, 2}, p2 = {0, 1, 2}, q = {5, 5, 7};
    EngMathPlane plane;
    EngMathGetPlaneFromThreePoints(&p0, &p1, &p2, &plane);
    // The dot product below is a distance only for a normal of unit length: for q it is 7 - 2 = 5.
    EngMathNormalisePlane(&plane);
    EXPECT_NEAR(plane.c, 1, kEps);
    EXPECT_NEAR(plane.d, -2, kEps);
    EXPECT_NEAR(EngMathGetPlanePointDotProduct(&plane, &q), 5, kEps);
    Vector2d left = {0, 1}, la = {0, 0}, lb = {2, 0};
    EXPECT_NEAR(EngMathGetDistanceAndSideOfPointFromLine2D(&left, &la, &lb), 1, kEps);
    // A line whose ends coincide has no direction; the result is 0 rather than a division by zero
    // length.
    EXPECT_NEAR(EngMathGetDistanceAndSideOfPointFromLine2D(&left, &la, &la), 0, kEps);
}

// A * B applies B first; the two member products keep their sides.
TEST(Math, MultiplicationOrderIsPinned) {
    EngMatrix t, r;
    t.SetTranslateMatrix(10, 0, 0);
    r.SetRotateZMatrixDeg(90);
    Vector3d p = {1, 0, 0}, out;
    // (1, 0, 0) turns to (0, 1, 0) and then moves to (10, 1, 0).
    Product(t, r).TransformVectorByMatrix2(&p, &out);  // rotate, then move
    EXPECT_NEAR(out.x, 10, 1e-4f);
    EXPECT_NEAR(out.y, 1, 1e-4f);
    // (1, 0, 0) moves to (11, 0, 0) and then turns to (0, 11, 0).
    Product(r, t).TransformVectorByMatrix2(&p, &out);  // move, then rotate
    EXPECT_NEAR(out.x, 0, 1e-4f);
    EXPECT_NEAR(out.y, 11, 1e-4f);

    EngMatrix m = r;
    // MultiplyByMatrix puts its argument on the left and PreMultiplyByMatrix puts it on the right.
    // Swapping the two calls changes which transform is applied first.
    m.MultiplyByMatrix(&t);  // t * r
    ExpectMatrixNear(m, Product(t, r));
    m = r;
    m.PreMultiplyByMatrix(&t);  // r * t
    ExpectMatrixNear(m, Product(r, t));
    m = r;
    // The result may not overwrite elements that are still to be read as input.
    m.MultiplyByMatrix(&m);  // the matrix itself as the argument
    ExpectMatrixNear(m, Product(r, r));
    // The member returns the matrix itself on null, so chained calls go on; the free function
    // returns null.
    EXPECT_EQ(m.MultiplyByMatrix(nullptr), &m);
    EXPECT_EQ(EngMatrixMultiplyMatrixByMatrix(&m, nullptr, &m), nullptr);
}

TEST(Math, ThreeAxisRotationsFollowTheirOrders) {
    // Three different angles with mixed signs, so a swapped axis or a flipped sign cannot cancel
    // out.
    const float a = 0.3f, b = -0.7f, c = 1.1f;
    EngMatrix m;
    m.SetRotationXYZMatrix(a, b, c);
    // This form and the next equal the transpose of the product they are named for, which is the
    // reverse order with negated angles.
    ExpectMatrixNear(m, Transposed(Product(Product(Rx(a), Ry(b)), Rz(c))));
    m.SetRotationZYXMatrix(a, b, c);
    ExpectMatrixNear(m, Transposed(Product(Product(Rz(c), Ry(b)), Rx(a))));
    // The arguments do not go to axes in a fixed order. Here a turns about x, b about z and c
    // about y; in the XZY form a goes to y, b to z and c to x.
    m.SetRotationZXYMatrix(a, b, c);
    ExpectMatrixNear(m, Product(Product(Rz(b), Rx(a)), Ry(c)));
    m.SetRotationXZYMatrix(a, b, c);
    ExpectMatrixNear(m, Product(Product(Rz(b), Rx(c)), Ry(a)));
    m.SetRotationYZXMatrix(a, b, c);
    ExpectMatrixNear(m, Product(Product(Rx(a), Rz(c)), Ry(b)));
    m.SetRotationYXZMatrix(a, b, c);
    ExpectMatrixNear(m, Product(Product(Rz(c), Rx(a)), Ry(b)));
    EngMatrix deg;
    deg.SetRotationYXZMatrixDeg(a * 57.29578f, b * 57.29578f, c * 57.29578f);
    ExpectMatrixNear(deg, m, 1e-4f);

    Vector3d angles;
    m.SetRotationXYZMatrix(a, b, c);
    m.GetRotationAngles(&angles);
    // x and z come back as they were given, but y comes back negated: -0.7 in, 0.7 out.
    EXPECT_NEAR(angles.x, a, 1e-4f);
    EXPECT_NEAR(angles.y, -b, 1e-4f);
    EXPECT_NEAR(angles.z, c, 1e-4f);

    m.SetRotateZMatrixDeg(90);
    Vector3d x = {1, 0, 0};
    m.TransformVectorByMatrix(&x);
    EXPECT_NEAR(x.x, 0, kEps);
    EXPECT_NEAR(x.y, 1, kEps);
}

TEST(Math, InverseOfTranslationAndSingularMatrix) {
    EngMatrix t, inv;
    t.SetTranslateMatrix(3, -4, 5);
    // The flag is written on failure, not on success: 7 survives here and becomes 0 for the
    // singular matrix below. Callers must set it to something other than 0 first.
    char flag = 7;
    t.GetInverseMatrix(&inv, &flag);
    EngMatrix want;
    want.SetTranslateMatrix(-3, 4, -5);
    ExpectMatrixNear(inv, want);
    EXPECT_EQ(flag, 7);

    EngMatrix rot;
    rot.SetRotationXYZMatrix(0.4f, 0.5f, 0.6f);
    // Element 12 is the x translation, so this covers a turn and a move together. Null is allowed
    // for the flag.
    rot.m[12] = 2;
    rot.GetInverseMatrix(&inv, nullptr);
    EngMatrix id;
    id.SetIdentityMatrix();
    ExpectMatrixNear(Product(rot, inv), id, 1e-4f);

    EngMatrix singular;
    singular.SetIdentityMatrix();
    singular.m[4] = singular.m[5] = singular.m[6] = 0;  // column 1 all zero
    // Filled with something other than identity, so that the identity found afterwards must have
    // been written by the failed inversion.
    inv.SetTranslateMatrix(9, 9, 9);
    singular.GetInverseMatrix(&inv, &flag);
    EXPECT_EQ(flag, 0);
    ExpectMatrixNear(inv, id);
}

TEST(Math, ProjectionsAndLookAt) {
    vtest::LogCapture log;
    EngMatrix m;
    m.SetTranslateMatrix(1, 2, 3);
    EngMatrix before = m;
    // Left and right are equal, which would divide by zero. The orthographic setter refuses and
    // keeps the old matrix, while the frustum setter below goes ahead and leaves an infinite first
    // element.
    m.SetOrthoMatrix(1, 1, 0, 1, 0, 1);
    ExpectMatrixNear(m, before);
    EXPECT_TRUE(vtest::LogCapture::Contains("Invalid parameters."));
    m.SetFrustumMatrix(1, 1, 0, 1, 0.1f, 10);
    EXPECT_TRUE(std::isinf(m.m[0]));

    // Bottom is 480 and top is 0, so y grows downwards as on a screen and the corner (640, 0)
    // lands at the top right, (1, 1).
    m.SetOrthoMatrix(0, 640, 480, 0, -1, 1);
    Vector3d corner = {640, 0, 0};
    m.TransformVectorByMatrix(&corner);
    EXPECT_NEAR(corner.x, 1, kEps);
    EXPECT_NEAR(corner.y, 1, kEps);

    // The eye is 10 away from the centre and looks along -z in its own space, so the world origin
    // ends up at z = -10.
    Vector3d eye = {0, -10, 0}, centre = {0, 0, 0}, up = {0, 0, 1}, origin = {0, 0, 0};
    m.SetLookAtMatrix(&eye, &centre, &up);
    m.TransformVectorByMatrix(&origin);
    EXPECT_NEAR(origin.x, 0, kEps);
    EXPECT_NEAR(origin.y, 0, kEps);
    EXPECT_NEAR(origin.z, -10, kEps);
    // The left-handed form is the same matrix with its second row negated.
    EngMatrix lh;
    lh.SetLookAtMatrixLH(&eye, &centre, &up);
    for (int c = 0; c < 4; c++) EXPECT_NEAR(lh(1, c), -m(1, c), kEps);
    EXPECT_NEAR(lh(0, 0), m(0, 0), kEps);

    // Half of 90 degrees has a cotangent of 1, hence the first element. The -1 in element 11 puts
    // -z into w for the later division.
    m.SetPerspectiveMatrix(90, 1, 1, 100);
    EXPECT_NEAR(m.m[0], 1, 1e-4f);
    EXPECT_EQ(m.m[11], -1);
}

TEST(Math, TransformsDivideOnlyByANonZeroW) {
    EngMatrix m;
    m.SetIdentityMatrix();
    m.m[15] = 0;  // the bottom row gives w = 0 for every point
    Vector3d p = {1, 2, 3};
    m.TransformVectorByMatrix(&p);
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.z, 3);
    // w is now 2, so the point that came through unchanged above is halved, x from 1 to 0.5.
    m.m[15] = 2;
    m.TransformVectorByMatrix(&p);
    EXPECT_FLOAT_EQ(p.x, 0.5f);
    vtest::LogCapture log;
    Vector2d v = {1, 1};
    EXPECT_EQ(m.TransformVector2dByMatrix2(&v, &v), &v);
    EXPECT_TRUE(vtest::LogCapture::Contains("Not implemented"));
    EXPECT_EQ(m.TransformVectorByMatrix2(nullptr, nullptr), nullptr);
}

TEST(Math, ExchangeFormTransposesInPlace) {
    EngMatrix m;
    // Each element holds its own index, so a value shows where it came from.
    for (int i = 0; i < 16; i++) m.m[i] = (float)i;
    EngMatrixDxMatrix dx;
    // The form with an output copies in the same order and leaves the source alone; the form
    // without one transposes the matrix itself, swapping elements 1 and 4, and 3 and 12.
    m.GetDxMatrix(&dx);
    EXPECT_EQ(dx.m[4], 4);
    m.GetDxMatrix();
    EXPECT_EQ(m.m[1], 4);
    EXPECT_EQ(m.m[12], 3);
    EXPECT_EQ(m(0, 1), 1.0f);  // (row, column) reads through the map
}

}  // namespace
