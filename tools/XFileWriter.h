// Writes models as text ".x" files in the layout the engine's model reader
// takes: one mesh per part, indented with spaces, each with its normals, an
// inline material and, for a textured part, its texture file and texture
// coordinates.
#pragma once
#include <string>
#include <vector>

namespace assets {

struct XMesh {
    std::string name;
    std::vector<float> positions;       // x, y, z per vertex
    std::vector<float> normals;         // x, y, z per normal
    std::vector<float> texture_coords;  // u, v per vertex; empty without texture
    // Faces of 3 or 4 vertex indices; the normal faces use the same indices
    // into the normals.
    std::vector<std::vector<unsigned>> faces;
    std::vector<std::vector<unsigned>> normal_faces;
    float colour[4] = {1, 1, 1, 1};
    float power = 0;
    float specular[3] = {0, 0, 0};
    float emissive[3] = {0, 0, 0};
    std::string texture;  // file name; empty for none
};

std::string XFileText(const std::vector<XMesh>& meshes);
bool WriteXFile(const std::string& path, const std::vector<XMesh>& meshes);

}  // namespace assets
