// A list of independent triangles in client memory, drawn with OpenGL client
// arrays: positions, and by type texture coordinates and colours.
#pragma once
#include "Engine/Render/EngMath.h"

// Holds a fixed number of triangles in plain float arrays and draws all or part of them. Create
// chooses the arrays by type and gives them default values, the setters then overwrite single
// triangles by index, and drawing hands the arrays to OpenGL. Drawing runs as setup, one or more
// draws, then cleanup, either step by step or in one call through SetupAndDraw. The plain methods
// check the device type and pass the work to their _GL twins, which share the same arrays.
class EngTexture;

// 1 positions; 2, 3 with texture coordinates; 4 with colours; 5 and 6 with
// both; 7 positions and colours. Only 1, 5 and 7 can be drawn.
typedef int EngTriangleListType;

class EngTriangleList {
public:
    EngTriangleList();
    ~EngTriangleList();
    EngTriangleList(const EngTriangleList&) = delete;
    EngTriangleList& operator=(const EngTriangleList&) = delete;

    char Create(EngTriangleListType type, EngTexture* texture, unsigned int count);
    void Destroy();
    char PrepareToAlterData();
    void DoneAlteringData();
    void SetPositionsP(unsigned int n, Vector3d* a, Vector3d* b, Vector3d* c);
    void SetPositions(unsigned int n, float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3,
                      float z3);
    // Takes positions in a 640 x 480 screen space with the origin at the top left.
    void SetPositionsRatioed(unsigned int n, float x1, float y1, float z1, float x2, float y2, float z2, float x3,
                             float y3, float z3);
    void SetNormalsP(unsigned int n, Vector3d* a, Vector3d* b, Vector3d* c);
    void SetTextureCoordinates(unsigned int n, float u0, float v0, float u1, float v1, float u2, float v2);
    // Gives all three vertices one colour; without a colour array the call is ignored.
    void SetColour(unsigned int n, float r, float g, float b, float a);
    void SetColour(unsigned int n, ColourRGBA* colour);
    void SetVertexColour(unsigned int n, int vertex, float r, float g, float b, float a);
    void SetVertexColour(unsigned int n, int vertex, ColourRGBA* colour);
    void SetTexture(EngTexture* texture);
    void SetupAndDraw();
    void SetupAndDrawPart(unsigned int first, unsigned int count);
    void SetupForDrawing();
    void DrawTriangles();
    void DrawTrianglesSet(unsigned int first, unsigned int count);
    void CleanupAfterDrawing();

    // The OpenGL twins.
    char Create_GL(EngTriangleListType type, EngTexture* texture, unsigned int count);
    void Destroy_GL();
    void SetPositions_GL(unsigned int n, float x1, float y1, float z1, float x2, float y2, float z2, float x3,
                         float y3, float z3);
    void SetTextureCoordinates_GL(unsigned int n, float u0, float v0, float u1, float v1, float u2, float v2);
    void SetVertexColour_GL(unsigned int n, int vertex, float r, float g, float b, float a);
    void SetupForDrawing_GL();
    void DrawTrianglesSet_GL(unsigned int first, unsigned int count);
    void CleanupAfterDrawing_GL();

    // Read access for callers and tests.
    char IsCreated() const { return created_; }
    EngTriangleListType GetType() const { return type_; }
    unsigned int GetNumTriangles() const { return num_triangles_; }
    // This and the next two are null when the type lacks the array, and become invalid on Create
    // or Destroy.
    const float* GetPositions() const { return positions_; }
    const float* GetTextureCoordinates() const { return texture_coords_; }
    const float* GetColours() const { return colours_; }

private:
    char CheckTriangle(unsigned int n, const char* caller);
    void FreeArrays();

    char created_;
    EngTriangleListType type_;
    // Not owned.
    EngTexture* texture_;
    unsigned int num_triangles_;
    // Remembers the bind between draws of one setup; null forces the next draw to bind.
    EngTexture* texture_last_bound_;
    // Three vertices of x, y, z per triangle, with the second and third point swapped.
    float* positions_;
    float* texture_coords_;
    float* colours_;
};
