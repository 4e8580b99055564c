// Text ".x" model files from meshes.
#include "tools/XFileWriter.h"

#include <cstdio>

#include "tools/AssetRegistry.h"

namespace assets {

namespace {

// Fixed notation with six decimals and no exponent: 0.5 gives "0.500000", and values that round
// below the sixth decimal come out as zero.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%.6f", v);
    return buf;
}

// "n;" then one item per line, each ended by "," and the last by ";".
void List(std::string& out, const std::string& indent, size_t count,
          const std::function<std::string(size_t)>& item) {
    out += indent + std::to_string(count) + ";\n";
    for (size_t i = 0; i < count; ++i) out += indent + item(i) + (i + 1 < count ? ",\n" : ";\n");
}

// The closing ";" belongs to the vector itself; List then adds its own separator, so items end in
// ";," and the last in ";;".
std::string Triple(const std::vector<float>& v, size_t i) {
    return Num(v[3 * i]) + ";" + Num(v[3 * i + 1]) + ";" + Num(v[3 * i + 2]) + ";";
}

// A triangle {0, 1, 2} gives "3;0,1,2;".
std::string Face(const std::vector<unsigned>& f) {
    std::string s = std::to_string(f.size()) + ";";
    for (size_t k = 0; k < f.size(); ++k) s += std::to_string(f[k]) + (k + 1 < f.size() ? "," : ";");
    return s;
}

void Mesh(std::string& out, const XMesh& m) {
    out += "Mesh " + m.name + " {\n";
    List(out, " ", m.positions.size() / 3, [&](size_t i) { return Triple(m.positions, i); });
    List(out, " ", m.faces.size(), [&](size_t i) { return Face(m.faces[i]); });
    out += " MeshNormals {\n";
    // Normals have their own index lists, so faces can share a position and still differ in normal
    // there.
    List(out, "  ", m.normals.size() / 3, [&](size_t i) { return Triple(m.normals, i); });
    List(out, "  ", m.normal_faces.size(), [&](size_t i) { return Face(m.normal_faces[i]); });
    out += " }\n";
    // One material serves the whole mesh, so each face gets index 0.
    out += " MeshMaterialList {\n  1;\n";
    List(out, "  ", m.faces.size(), [](size_t) { return std::string("0"); });
    // List ends with ";" and a newline, so size - 1 is the spot just before that newline and the
    // last index reads "0;;".
    out.insert(out.size() - 1, ";");  // the index array ends the list
    out += "  Material {\n";
    out += "   " + Num(m.colour[0]) + ";" + Num(m.colour[1]) + ";" + Num(m.colour[2]) + ";" + Num(m.colour[3]) + ";;\n";
    out += "   " + Num(m.power) + ";\n";
    out += "   " + Num(m.specular[0]) + ";" + Num(m.specular[1]) + ";" + Num(m.specular[2]) + ";;\n";
    out += "   " + Num(m.emissive[0]) + ";" + Num(m.emissive[1]) + ";" + Num(m.emissive[2]) + ";;\n";
    if (!m.texture.empty()) out += "   TextureFilename { \"" + m.texture + "\"; }\n";
    out += "  }\n }\n";
    // Coordinates are written only for a mesh that names a texture; otherwise texture_coords is
    // ignored.
    if (!m.texture.empty()) {
        out += " MeshTextureCoords {\n";
        List(out, "  ", m.texture_coords.size() / 2, [&](size_t i) {
            return Num(m.texture_coords[2 * i]) + ";" + Num(m.texture_coords[2 * i + 1]) + ";";
        });
        out += " }\n";
    }
    out += "}\n";
}

}  // namespace

// With no meshes the result is the header line alone.
std::string XFileText(const std::vector<XMesh>& meshes) {
    std::string out = "xof 0303txt 0032\n";
    for (const XMesh& m : meshes) Mesh(out, m);
    return out;
}

bool WriteXFile(const std::string& path, const std::vector<XMesh>& meshes) {
    std::string text = XFileText(meshes);
    if (WriteFileAtomic(path, text.data(), text.size())) return true;
    std::fprintf(stderr, "models: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace assets
