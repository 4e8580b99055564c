// The model file parser on small text X-files of our own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "Engine/EngProgram.h"
#include "Engine/Render/EngXfile.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

namespace {

// One untextured mesh inside a frame: a square (a four-point face) with a
// triangle on top, one normal, one inline red material.
const char kSquare[] = R"(xof 0303txt 0032
template Mesh {
 <3D82AB44-62DA-11cf-AB39-0020AF71E433>
 DWORD nVertices;
 array Vector vertices[nVertices];
}
Header {
 1;
 0;
 1;
}
Frame Root {
 FrameTransformMatrix {
  1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,TX,0.0,0.0,1.0;;
 }
 Mesh square {
  5;
  -1.0;-1.0;0.0;,
  1.0;-1.0;0.0;,
  1.0;1.0;0.0;,
  -1.0;1.0;0.0;,
  0.0;2.0;0.0;;
  2;
  4;0,1,2,3;,
  3;3,2,4;;
  MeshNormals {
   1;
   0.0;0.0;2.0;;
   2;
   4;0,0,0,0;,
   3;0,0,0;;
  }
  MeshMaterialList {
   1;
   2;
   0,
   0;;
   Material {
    1.0;0.0;0.0;1.0;;
    5.0;
    0.5;0.5;0.5;;
    0.0;0.0;0.0;;
   }
  }
 }
}
)";

// A textured mesh that refers to a top-level material.
const char kTextured[] = R"(xof 0303txt 0032
Material felt {
 1.0;1.0;1.0;1.0;;
 0.0;
 0.0;0.0;0.0;;
 0.0;0.0;0.0;;
 TextureFilename {
  "felt.png";
 }
}
Mesh cloth {
 3;
 0.0;0.0;0.0;,
 1.0;0.0;0.0;,
 0.0;1.0;0.0;;
 1;
 3;0,1,2;;
 MeshNormals {
  1;
  0.0;0.0;1.0;;
  1;
  3;0,0,0;;
 }
 MeshMaterialList {
  1;
  1;
  0;;
  { felt }
 }
 MeshTextureCoords {
  3;
  0.0;0.0;,
  1.0;0.0;,
  0.0;1.0;;
 }
}
)";

// Changes the first occurrence only. A pattern that is not found is reported as a failure, so a
// case cannot quietly run on the unchanged model.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The TX in the sample stands where the frame's x translation belongs, so the text is a usable
// model only after this replacement.
std::string Square(const char* tx = "0.0") { return Replace(kSquare, "TX", tx); }

// Each test gets its own log, temporary directory and model, but may load several times into that
// one model.
class XfileParse : public ::testing::Test {
protected:
    // Loading does nothing while the device type is 0, and other tests change this global.
    void SetUp() override { eng_main_device_type = 1; }

    // Writes the text to a real file and loads it from there, so the tests cover the reading of
    // lines as well. The loader takes writable character pointers, hence the local strings and the
    // address of their first character. The fixture is passed as the callback's user pointer,
    // which neither callback here uses.
    char Load(const std::string& text, float sx = 1, float sy = 1, float sz = 1, XfileConvert* convert = nullptr,
              EngXfileMaterialOverwriteCB cb = nullptr) {
        std::string file = "model.x";
        vtest::WriteFile(dir_.File(file), text);
        std::string path = dir_.Path();
        return model_.LoadFromFile(&path[0], &file[0], sx, sy, sz, convert, 0, 0, cb, this, nullptr);
    }
    // Does not check the index, and there are no parts to refer to after Destroy, when GetParts
    // gives null.
    EngXfilePart& Part(int i) { return model_.GetParts()[i]; }
    // Corner k of the part as (x, y, z).
    void Corner(int part, int k, float* out) { std::memcpy(out, Part(part).positions + 3 * k, 3 * sizeof(float)); }

    vtest::LogCapture log_;
    vtest::TempDir dir_;
    EngXfile model_;
};

TEST_F(XfileParse, ReadsMeshMaterialAndSplitsFourPointFace) {
    ASSERT_EQ(Load(Square()), 1);
    // The template declaration counts as a part but is never read.
    ASSERT_EQ(model_.GetNumMaterials(), 2);
    // The template stands first in the text, yet the real mesh is part 0 and the empty template
    // part 1.
    EXPECT_EQ(Part(1).vertex_count, 0);

    EngXfilePart& p = Part(0);
    ASSERT_EQ(p.vertex_count, 9);  // the square gives two triangles, then one more
    // Corners are stored one after another without indices. The face 0,1,2,3 becomes 0,1,2 and
    // 0,2,3, followed by the triangle 3,2,4, so shared points are repeated.
    const float expected[9][3] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0},  {-1, -1, 0}, {1, 1, 0},
                                  {-1, 1, 0},  {-1, 1, 0}, {1, 1, 0},  {0, 2, 0}};
    for (int k = 0; k < 9; ++k) {
        float c[3];
        Corner(0, k, c);
        EXPECT_FLOAT_EQ(c[0], expected[k][0]) << k;
        EXPECT_FLOAT_EQ(c[1], expected[k][1]) << k;
        EXPECT_FLOAT_EQ(c[2], expected[k][2]) << k;
        // The file gives the normal as (0, 0, 2), so a z of 1 shows that its length was corrected.
        EXPECT_FLOAT_EQ(p.normals[3 * k + 2], 1.0f) << "normals are made unit length";
    }
    EXPECT_FLOAT_EQ(p.diffuse[0], 1.0f);
    EXPECT_FLOAT_EQ(p.diffuse[1], 0.0f);
    EXPECT_FLOAT_EQ(p.specular[0], 0.5f);
    EXPECT_FLOAT_EQ(p.shininess, 5.0f);
    // An index of -1 marks a part without a texture.
    EXPECT_EQ(p.texture_index, -1);
    EXPECT_TRUE(vtest::LogCapture::Contains("Not verified ok for non-tex parts"));
}

// The square's faces have no texture coordinates: one log line for the
// model, not one per face.
TEST_F(XfileParse, AModelWithoutTextureCoordinatesIsReportedOnce) {
    ASSERT_EQ(Load(Square()), 1);
    int lines = 0;
    // The model has two faces, so a message written for each face would be counted twice.
    for (const std::string& line : vtest::LogCapture::Lines())
        if (line.find("Not verified ok for non-tex parts") != std::string::npos) lines++;
    EXPECT_EQ(lines, 1);
}

TEST_F(XfileParse, FrameMatrixScaleAndReverseWinding) {
    XfileConvert convert;
    // Clears the other conversions, so that only the reversed winding is at work.
    std::memset(&convert, 0, sizeof(convert));
    convert.reverse_winding = 1;
    ASSERT_EQ(Load(Square("10.0"), 2, 1, 1, &convert), 1);
    float c[3];
    // Translation by the frame first, then the scale: x = (x + 10) * 2.
    Corner(0, 0, c);
    // Vertex 0 has x = -1: (-1 + 10) * 2 = 18. Scaling before the translation would give 8.
    EXPECT_FLOAT_EQ(c[0], 18.0f);
    // Reverse winding takes the square's corners as 0, 3, 2, 1.
    Corner(0, 1, c);
    EXPECT_FLOAT_EQ(c[0], 18.0f);
    EXPECT_FLOAT_EQ(c[1], 1.0f);
    Corner(0, 2, c);
    // This corner is vertex 2, with x = 1: (1 + 10) * 2 = 22.
    EXPECT_FLOAT_EQ(c[0], 22.0f);
    EXPECT_FLOAT_EQ(c[1], 1.0f);
    // The triangle 3, 2, 4 becomes 3, 4, 2.
    Corner(0, 7, c);
    // The four-point face fills corners 0 to 5, so the triangle begins at 6 and corner 7 is its
    // second: vertex 4 at (0, 2), giving (0 + 10) * 2 = 20.
    EXPECT_FLOAT_EQ(c[0], 20.0f);
    EXPECT_FLOAT_EQ(c[1], 2.0f);
    // Normals take the frame's whole transform and are made unit length
    // again, but are not scaled: (0, 0, 1) moved by 10 along x.
    EXPECT_NEAR(Part(0).normals[0], 10.0f / std::sqrt(101.0f), 1e-5);
    // The normal must be unit length before the frame is applied as well as after it. The file's
    // (0, 0, 2) moved as it stands would be (10, 0, 2), with a length of the square root of 104
    // instead of 101.
    EXPECT_NEAR(Part(0).normals[2], 1.0f / std::sqrt(101.0f), 1e-5);
}

// One way to spoil the square: the text to find, what replaces it, and the log line the parser
// must then write. The name only labels a failure.
struct BadCase {
    const char* name;
    const char* from;
    const char* to;
    const char* message;
};

// A line the parser refuses ends the reading: the load still succeeds, the
// mesh gives no geometry, and the reason is in the log.
TEST_F(XfileParse, RefusedLinesLeaveThePartEmpty) {
    // The mesh has five points, so 4 is the last valid index and 7 is past the list, while 10000
    // is refused with a different message. There is one normal, so 1 is already too high. The
    // leading spaces in the patterns matter: only the first match is replaced, and they keep it
    // from landing in another block with the same numbers.
    const BadCase cases[] = {
        {"index too large", "3;3,2,4;;", "3;3,2,10000;;", "Bad Vertices <3,2,10000>"},
        {"index past the list", "3;3,2,4;;", "3;3,2,7;;", "Bad Vertices (3 2 7)"},
        {"normal index past the list", "3;0,0,0;;", "3;0,0,1;;", "Bad Normals (0 0 1)"},
        {"five corners", "3;3,2,4;;", "5;0,1,2,3,4;;", "<5> point m_faces not supported"},
        {"normal face count", "   2;\n   4;0,0,0,0;,", "   3;\n   4;0,0,0,0;,",
         "Num normal m_faces (3) is not equal num m_faces(2)"},
        {"no materials", "   1;\n   2;\n   0,", "   0;\n   2;\n   0,", "Invalid num. mesh materials (0)"},
        {"too many materials", "   1;\n   2;\n   0,", "   21;\n   2;\n   0,", "Invalid num. mesh materials (21)"},
        {"too many vertices", "  5;\n  -1.0", "  10000;\n  -1.0", "Too many m_vertices"},
        {"too many faces", "  2;\n  4;", "  4000;\n  4;", "Too many m_faces (4000)"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a message left by an earlier case could satisfy the check of a later one.
        vtest::LogCapture::Lines().clear();
        // The model still has parts, so the result is 1; a caller has to look at the vertex count
        // to learn that a mesh came out empty.
        EXPECT_EQ(Load(Replace(Square(), c.from, c.to)), 1);
        EXPECT_EQ(Part(0).vertex_count, 0);
        EXPECT_EQ(Part(0).positions, nullptr);
        EXPECT_TRUE(vtest::LogCapture::Contains(c.message));
    }
}

TEST_F(XfileParse, TruncatedAndEmptyFiles) {
    std::string text = Square();
    // Cuts the text before the third of the five vertices the mesh announces. This is treated like
    // a refused line: the load succeeds and the part is empty.
    ASSERT_EQ(Load(text.substr(0, text.find("  1.0;1.0;0.0;,"))), 1);
    EXPECT_EQ(Part(0).vertex_count, 0);

    // A file with no mesh at all fails the load, unlike one whose mesh is broken.
    EXPECT_EQ(Load("xof 0303txt 0032\nHeader {\n 1;\n}\n"), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Could not find any meshes in model"));
    EXPECT_EQ(model_.IsOk(), 0);

    std::string many;
    // Even empty meshes count towards the limit on parts, and passing it fails the whole load.
    for (int i = 0; i < 150; ++i) many += "Mesh m {\n}\n";
    EXPECT_EQ(Load(many), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Too many parts in model"));
    EXPECT_EQ(model_.IsOk(), 0);
}

TEST_F(XfileParse, TabIndentedDataIsPassedOver) {
    std::string text = Square();
    // The search starts at the first vertex row, which keeps its spaces because the match there
    // does not begin with a line break. Each later line indented by two or more spaces gets a tab
    // in place of its first space; the lines before the vertices are untouched.
    for (size_t at = text.find("  -1.0;-1.0"); at != std::string::npos; at = text.find("\n  ", at + 1))
        if (text.compare(at, 3, "\n  ") == 0) text[at + 1] = '\t';
    ASSERT_EQ(Load(text), 1);
    EXPECT_EQ(Part(0).vertex_count, 0);
}

// Receives the texture name read from the file and answers with the name to use; an empty one
// means no texture. The buffer is static because the pointer is used after the function has
// returned.
char* EmptyAnswer(EngXfile*, int, char*, char* name, void*, void*) {
    static char empty[1] = "";
    EXPECT_STREQ(name, "felt.png");
    return empty;
}

// Answers with 256 characters, a name the loader refuses.
char* LongAnswer(EngXfile*, int, char*, char*, void*, void*) {
    static std::string long_name(256, 'a');
    return &long_name[0];
}

TEST_F(XfileParse, MaterialCallbackDecidesTheTexture) {
    ASSERT_EQ(Load(kTextured, 1, 1, 1, nullptr, EmptyAnswer), 1);
    EngXfilePart& p = Part(0);
    EXPECT_EQ(p.vertex_count, 3);
    // The empty answer drops only the texture. The coordinates and the colour of the referenced
    // material are still read, as the checks below show.
    EXPECT_EQ(p.texture_index, -1);
    EXPECT_EQ(p.texture, nullptr);
    // Each corner has two coordinates, so index 2 is the first one of corner 1.
    EXPECT_FLOAT_EQ(p.texture_coords[2], 1.0f);  // u of the second corner
    EXPECT_FLOAT_EQ(p.diffuse[0], 1.0f);

    // A name that is too long fails the whole load, where a refused line in the mesh would only
    // leave the part empty.
    EXPECT_EQ(Load(kTextured, 1, 1, 1, nullptr, LongAnswer), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Material name to long <"));
    EXPECT_TRUE(vtest::LogCapture::Contains("Failed to parse the xfile"));
}

TEST_F(XfileParse, UnknownMaterialReferenceLeavesPartUntextured) {
    // The braces make the pattern match the reference alone, so the material felt stays defined
    // but nothing refers to it. The load goes on, and the diffuse colour is left at 0.
    ASSERT_EQ(Load(Replace(kTextured, "{ felt }", "{ wool }")), 1);
    EXPECT_TRUE(vtest::LogCapture::Contains("Could not find m_material <wool> in file"));
    EXPECT_EQ(Part(0).texture_index, -1);
    EXPECT_FLOAT_EQ(Part(0).diffuse[0], 0.0f);
}

TEST_F(XfileParse, ColourSettersAndBlendFlags) {
    ASSERT_EQ(Load(Square()), 1);
    // Only the diffuse alpha follows this call while advanced materials are off; the ambient alpha
    // keeps its 1.
    model_.SetMaterialTransparency(0, 0.5f);
    EXPECT_FLOAT_EQ(Part(0).diffuse[3], 0.5f);
    EXPECT_FLOAT_EQ(Part(0).ambient[3], 1.0f) << "ambient only with advanced materials";
    struct Case {
        char mode;
        float alpha;
        char blend;
    };
    // Mode 1 blends at an alpha of 0.5 but not at 0 or 1. Mode 2 blends even at those two ends,
    // and mode 0 does not blend even at 0.5.
    const Case cases[] = {{1, 0.5f, 1}, {1, 0.0f, 0}, {1, 1.0f, 0}, {2, 1.0f, 1}, {2, 0.0f, 1}, {0, 0.5f, 0}};
    for (const Case& c : cases) {
        model_.SetMaterialColours(0, 0.1f, 0.2f, 0.3f, c.alpha, 1, 1, 1, 7, 0, 0, 0, c.mode, 4);
        EXPECT_EQ(Part(0).blend, c.blend) << int(c.mode) << " " << c.alpha;
    }
    EXPECT_FLOAT_EQ(Part(0).specular[3], 1.0f);
    EXPECT_EQ(Part(0).blend_type, 4);
    EXPECT_TRUE(vtest::LogCapture::Contains("Advanced Materials not turned on"));
    // The two parts are numbered 0 and 1, so 2 is the first number refused; it is logged and the
    // program goes on.
    model_.SetMaterialColour(2, 1, 1, 1);
    EXPECT_TRUE(vtest::LogCapture::Contains("XFile only has 2 materials (num = 2)"));

    // Without a device the arrays are still released.
    model_.Destroy();
    EXPECT_TRUE(vtest::LogCapture::Contains("Not destroyed properly."));
    EXPECT_EQ(model_.IsOk(), 0);
    EXPECT_EQ(model_.GetParts(), nullptr);
}

TEST(XfileFront, DoesNothingWithoutOpenGL) {
    eng_main_device_type = 0;
    EngXfile model;
    char file[] = "missing.x";
    // The null directory shows that the call gives up before it needs a path.
    EXPECT_EQ(model.LoadFromFile(nullptr, file, 1, 1, 1, nullptr, 0, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(model.GetNumMaterials(), 0);
    // This test has no fixture to restore the global, so it sets the type back itself.
    eng_main_device_type = 1;
}

TEST(XfileSettings, DatTypeAndAdvancedMaterialsRefuseBadValues) {
    vtest::LogCapture log;
    eng_main_device_type = 1;
    // A known start makes the refusals visible: 5 must leave the 0 in place, and only 3 replaces
    // it. The setting is global and stays at 3 after the test.
    xf_dat_ext_type = 0;
    EngXfileDatFilesHaveType(5);
    EngXfileDatFilesHaveType(0);
    EXPECT_EQ(xf_dat_ext_type, 0);
    EngXfileDatFilesHaveType(3);
    EXPECT_EQ(xf_dat_ext_type, 3);
    // Refused because the general switch for advanced materials has to be turned on first; the
    // model loader's own flag stays 0.
    EngXfileUseAdvancedMaterials(1);
    EXPECT_EQ(glxf_use_advanced_materials, 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Call EngMaterialsUseAdvancedMaterials(1) first"));
}

}  // namespace
