// The plain geometry records the whole program shares: points, rectangles,
// colours and texture areas. They hold values only; the geometry that works
// on them (matrices, planes, hit tests) is the renderer's (Render/EngMath.h).
#pragma once

// Plain records of 32-bit fields, copied by value, no constructors.
struct Vector2d {
    float x, y;
};
struct Vector3d {
    float x, y, z;
};
struct IVector2d {
    int x, y;
};
// A rectangle: (x, y) is the top-left corner in a y-down frame.
struct Dimension {
    float x, y, w, h;
};
struct ColourRGB {
    float r, g, b;
};
struct ColourRGBA {
    float r, g, b, a;
};
// A sub-rectangle of a texture in texture coordinates.
struct TexCoords {
    float lu, tv, ru, bv;
};
// The plane a*x + b*y + c*z + d = 0.
struct EngMathPlane {
    float a, b, c, d;
};
// A box of random 3-D values.
struct EngMathRange3Var {
    float x_min, x_max, y_min, y_max, z_min, z_max;
};
struct EngVector {
    float x, y, z;
};
// A matrix in exchange form: the 16 floats in storage order.
struct EngMatrixDxMatrix {
    float m[16];
};
