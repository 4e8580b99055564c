// Geometry toolbox (its plain value types are Engine/EngGeometry.h): the 4 x 4 matrix that feeds OpenGL's
// fixed-function pipeline, and the EngMath helpers (vectors, planes, lines,
// angles, rounding, interpolation, a line/triangle hit test).
#pragma once

#include "Engine/EngGeometry.h"

// Float constants for angles.
#define ENG_MATH_PI 3.1415927f
#define ENG_MATH_TWO_PI 6.2831855f
#define ENG_MATH_HALF_PI 1.5707964f
#define ENG_MATH_THREE_HALF_PI 4.712389f
#define ENG_MATH_DEG_TO_RAD 0.017453292f

// Maps (row, column) as 4 * row + column to the column-major storage index.
extern const int eng_matrix_map[16];

// A 4 x 4 float matrix stored column-major (element row r, column c is
// m[4c + r]) with the translation in m[12..14], ready for glLoadMatrixf.
// Points are columns: p' = M * (x, y, z, 1). It has no constructor: set it
// before reading it. A product written A*B transforms by B first.
class EngMatrix {
public:
    float m[16];

    float& operator()(int row, int col) { return m[eng_matrix_map[4 * row + col]]; }
    float operator()(int row, int col) const { return m[eng_matrix_map[4 * row + col]]; }
    // Copying (the implicit operator=) copies all 16 floats.

    void SetIdentityMatrix();
    void SetTranslateMatrix(float x, float y, float z);
    void SetTranslateMatrix(Vector3d const* v);
    void SetScaleMatrix(float x, float y, float z);
    void SetScaleMatrix(float s);
    void SetScaleMatrix(Vector3d const* v);

    void SetRotateXMatrix(float a);
    void SetRotateYMatrix(float a);
    void SetRotateZMatrix(float a);
    void SetRotateXMatrixDeg(float a);
    void SetRotateYMatrixDeg(float a);
    void SetRotateZMatrixDeg(float a);

    void SetRotationXYZMatrix(float a, float b, float c);
    void SetRotationXYZMatrix(Vector3d const* v);
    void SetRotationXYZMatrixDeg(float a, float b, float c);
    void SetRotationXYZMatrixDeg(Vector3d const* v);
    void SetRotationZYXMatrix(float a, float b, float c);
    void SetRotationZYXMatrix(Vector3d const* v);
    void SetRotationZYXMatrixDeg(float a, float b, float c);
    void SetRotationZYXMatrixDeg(Vector3d const* v);
    void SetRotationZXYMatrix(float a, float b, float c);
    void SetRotationZXYMatrix(Vector3d const* v);
    void SetRotationZXYMatrixDeg(float a, float b, float c);
    void SetRotationZXYMatrixDeg(Vector3d const* v);
    void SetRotationXZYMatrix(float a, float b, float c);
    void SetRotationXZYMatrix(Vector3d const* v);
    void SetRotationXZYMatrixDeg(float a, float b, float c);
    void SetRotationXZYMatrixDeg(Vector3d const* v);
    void SetRotationYZXMatrix(float a, float b, float c);
    void SetRotationYZXMatrix(Vector3d const* v);
    void SetRotationYZXMatrixDeg(float a, float b, float c);
    void SetRotationYZXMatrixDeg(Vector3d const* v);
    void SetRotationYXZMatrix(float a, float b, float c);
    void SetRotationYXZMatrix(Vector3d const* v);
    void SetRotationYXZMatrixDeg(float a, float b, float c);
    void SetRotationYXZMatrixDeg(Vector3d const* v);

    // this := b * this (b applied after this); null b leaves it unchanged.
    EngMatrix* MultiplyByMatrix(EngMatrix* b);
    // this := this * b (b applied first); null b leaves it unchanged.
    EngMatrix* PreMultiplyByMatrix(EngMatrix* b);

    void TransformVectorByMatrix(Vector3d* v);
    Vector3d* TransformVectorByMatrix2(Vector3d const* in, Vector3d* out);
    void TransformVectorByMatrix3(float x, float y, float z, Vector3d* out);
    Vector2d* TransformVector2dByMatrix2(Vector2d* in, Vector2d* out);

    void SetOrthoMatrix(float l, float r, float b, float t, float n, float f);
    void SetFrustumMatrix(float l, float r, float b, float t, float n, float f);
    void SetPerspectiveMatrix(float fovy_deg, float aspect, float near_plane, float far_plane);

    void SetLookAtMatrix(Vector3d const* eye, Vector3d const* centre, Vector3d const* up);
    void SetLookAtMatrixLH(Vector3d const* eye, Vector3d const* at, Vector3d const* up);

    void GetInverseMatrix(EngMatrix* out, char* singular_flag);
    void GetRotationAngles(Vector3d* out);

    EngMatrixDxMatrix* GetDxMatrix(EngMatrixDxMatrix* out);
    EngMatrix* GetDxMatrix();
    EngMatrix* ConvertFromDxMatrix(EngMatrixDxMatrix* in);
    EngMatrix* ConvertFromDxMatrix();

    void SetOrientationMatrix();
};

extern const EngMatrix eng_matrix_identity_matrix;

EngMatrix* EngMatrixMultiplyMatrixByMatrix(EngMatrix* a, EngMatrix* b, EngMatrix* out);
EngMatrix* EngMatrixLinearInterpolateTwoMatrices(EngMatrix* a, EngMatrix* b, float t, EngMatrix* out);

// Vectors.
float EngMathGetVectorMagnitude(Vector3d const* v);
float EngMathGetVectorMagnitudeSquared(Vector3d const* v);
float EngMathDotProduct(Vector3d const* a, Vector3d const* b);
float EngMathDotProduct2D(Vector2d const* a, Vector2d const* b);
void EngMathGetVectorCrossProduct(Vector3d* out, Vector3d const* a, Vector3d const* b);
void EngMathUnifyNormal(float* x, float* y, float* z);
Vector3d* EngMathUnifyNormal(Vector3d* v);
EngVector* EngMathUnifyNormal(EngVector* v);

// Lengths.
float EngMathGetLineLength3D(Vector3d const* a, Vector3d const* b);
float EngMathGetLineLength2D(float dx, float dy);
float EngMathGetLineLength2D(float x1, float y1, float x2, float y2);
float EngMathGetLineLength2D(Vector2d const* a, Vector2d const* b);

// Integers and floats. Rounding sends exact halves towards zero.
int EngMathAbs(int v);
float EngMathFabs(float v);
double EngMathDabs(double v);
int EngMathRound(float v);
int EngMathRoundDouble(double v);
int EngMathRoundLong(double v);
unsigned int EngMathRoundFloatToUnsignedLong(float v);
float EngMathTruncateFloat(float value, int places);
float EngMathGetSignFloat(float v);
char EngMathSameSignFloat(float a, float b);
float EngMathClamp(float v, float lo, float hi);
int EngMathClamp(int v, int lo, int hi);
unsigned int EngMathGetClosestPowerOf2Max(unsigned int n);

// Angles (radians unless the name says degrees).
float EngMathGetAngleFromDirection(float dx, float dy);
float EngMathGetAngleBetweenTwoPoints(float x1, float y1, float x2, float y2);
void EngMathKeepAngleBetween0AndTwoPi(float* a);
void EngMathKeepAngleBetweenMinusPiAndPi(float* a);
void EngMathKeepAngleBetween0And360(float* a);
void EngMathKeepAngleBetweenMinus180And180(float* a);
float EngMathAverage2AngsRad(float a, float b);
float EngMathGetDifferenceBetweenAnglesCenterPiRad(float a, float b);
float EngMathInterpolateTwoAnglesRad(float a, float b, float t);

// Planes.
void EngMathGetPlaneFromThreePoints(Vector3d* p0, Vector3d* p1, Vector3d* p2, EngMathPlane* out);
EngMathPlane* EngMathNormalisePlane(EngMathPlane* plane);
void EngMathGetPlaneNormal(EngMathPlane* plane, Vector3d* out);
float EngMathGetPlanePointDotProduct(EngMathPlane* plane, Vector3d* p);

// Lines: positive on the left of a->b in a y-up frame.
float EngMathGetSideOfLineAPointIsOn2D(float px, float py, float ax, float ay, float bx, float by);
float EngMathGetSideOfLineAPointIsOn2D(Vector2d* p, Vector2d* a, Vector2d* b);
float EngMathGetDistanceAndSideOfPointFromLine2D(Vector2d* p, Vector2d* a, Vector2d* b);

// Triangles.
char EngMathArePointsOnSameSideOfLine(Vector3d const* p1, Vector3d const* p2, Vector3d const* a,
                                      Vector3d const* b);
char EngMathIsPointInTriangle(Vector3d const* p, Vector3d const* a, Vector3d const* b, Vector3d const* c);
char EngMathDoesLineIntersectTriangle(Vector3d* origin, Vector3d* direction, Vector3d* a, Vector3d* b,
                                      Vector3d* c, float* t, float* u, float* v);

// Interpolation: a + (b - a) * t; equal ends give a exactly.
float EngMathInterpolateTwoFloats(float a, float b, float t);
char EngMathInterpolateTwoVector3ds(Vector3d const& a, Vector3d const& b, float t, Vector3d* out);
char EngMathInterpolateTwoDimensions(Dimension const& a, Dimension const& b, float t, Dimension* out);

// Areas: left and top edges inside, right and bottom edges outside.
char EngMathIsPointInArea(float x, float y, Dimension* area);

// Random ranges.
char EngMathCheckIfRange3VarActive(EngMathRange3Var* range);
void EngMathSetVector3dFromRange3Var(Vector3d* out, EngMathRange3Var* range);
