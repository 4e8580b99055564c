// Models, lights, triangle lists, particles and layered pictures drawn into a
// real window under Xvfb and read back.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Engine/EngProgram.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngLights.h"
#include "Engine/Render/EngParticleSystem.h"
#include "Engine/Render/EngPicture.h"
#include "Engine/Render/EngTexture.h"
#include "Engine/Render/EngTriangleList.h"
#include "Engine/Render/EngXfile.h"
#include "support/GLTestWindow.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

namespace {

using vtest::GLTestWindow;
using vtest::Near;
using vtest::Rgba;

// Identity matrices: positions are drawn as normalised device coordinates.
void PlainMatrices() {
    // Call this after BeginFrame and before drawing. With depth test and culling off, neither z
    // nor winding can hide a shape. Texturing and lighting go off as well, so a test that needs
    // them has to enable them afterwards.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
}

// One untextured mesh facing the viewer in one colour.
std::string FlatMesh(const char* name, const std::vector<std::vector<float>>& vertices,
                     const std::vector<std::vector<int>>& faces, const char* colour) {
    // Writes the item count, then the items with commas between them and a semicolon after the
    // last. The items bring their own closing semicolon, so the text shows ";," between entries
    // and ";;" at the end.
    auto list = [](const std::vector<std::string>& items) {
        std::string out = " " + std::to_string(items.size()) + ";\n";
        for (size_t i = 0; i < items.size(); ++i) out += " " + items[i] + (i + 1 < items.size() ? ",\n" : ";\n");
        return out;
    };
    std::vector<std::string> v, f, nf, m;
    for (const auto& p : vertices)
        v.push_back(std::to_string(p[0]) + ";" + std::to_string(p[1]) + ";" + std::to_string(p[2]) + ";");
    for (const auto& face : faces) {
        // t lists the face's vertex numbers and n its normal numbers. A square gives "4;0,1,2,3;"
        // and "4;0,0,0,0;", since each corner uses the mesh's single normal.
        std::string t = std::to_string(face.size()) + ";", n = t;
        for (size_t k = 0; k < face.size(); ++k) {
            t += std::to_string(face[k]) + (k + 1 < face.size() ? "," : ";");
            n += std::string("0") + (k + 1 < face.size() ? "," : ";");
        }
        f.push_back(t);
        nf.push_back(n);
        // One entry per face, pointing at the mesh's single material.
        m.push_back("0");
    }
    // The closing braces end the material, the material list and the mesh, in that order. The
    // texture test below splices its additions in relative to this tail, so a change here moves
    // its insertion points.
    return std::string("Mesh ") + name + " {\n" + list(v) + list(f) + "MeshNormals {\n 1;\n 0.0;0.0;1.0;;\n" +
           list(nf) + "}\nMeshMaterialList {\n 1;\n" + list(m) + "Material {\n " + colour +
           ";1.0;;\n 0.0;\n 0.0;0.0;0.0;;\n 0.0;0.0;0.0;;\n}\n}\n}\n";
}

// A red square from -0.5 to 0.5 as one four-point face, with a triangle on
// top reaching y = 0.9; a second, green part to the right.
std::string Model() {
    // Each mesh brings its own material, which is why the loaded model is expected to have two.
    // The triangle shares the square's upper corners, 3 and 2, and adds vertex 4 as its tip.
    return "xof 0303txt 0032\n" +
           FlatMesh("square", {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0.9f, 0}},
                    {{0, 1, 2, 3}, {3, 2, 4}}, "1.0;0.0;0.0") +
           FlatMesh("side", {{0.6f, -0.2f, 0}, {0.9f, -0.2f, 0}, {0.9f, 0.2f, 0}}, {{0, 1, 2}}, "0.0;1.0;0.0");
}

// Window pixel of a device coordinate in a 640 x 480 window.
int PX(float x) { return static_cast<int>((x + 1) * 320); }
// Device y grows upwards and window rows grow downwards, so y is flipped: 0.5 becomes row 120.
int PY(float y) { return static_cast<int>((1 - y) * 240); }

TEST(ModelDraw, ModelShowsItsSilhouetteInItsColours) {
    VTEST_REQUIRE_DISPLAY();
    // Declared before the model, so the window is destroyed after it when the test ends.
    GLTestWindow gl(640, 480);
    ASSERT_TRUE(gl.Ok());
    vtest::TempDir dir;
    vtest::WriteFile(dir.File("shape.x"), Model());
    // LoadFromFile takes its folder and file name through non-const pointers, hence the string
    // copy and the char array instead of literals.
    std::string path = dir.Path();
    char file[] = "shape.x";
    EngXfile model;
    ASSERT_EQ(model.LoadFromFile(&path[0], file, 1, 1, 1, nullptr, 0, 0, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(model.GetNumMaterials(), 2);

    // A blue background is a colour the model does not use, so a spot outside the shape cannot be
    // mistaken for a part of it.
    gl.BeginFrame(0, 0, 1);
    PlainMatrices();
    model.Render();
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    struct Spot {
        float x, y;
        Rgba colour;
    };
    // The blue spots sit close to the outline. At y = 0.8 the upper triangle is 0.125 wide on each
    // side, so x = 0.4 misses it. At x = 0.65 the green part ends near y = -0.13, so y = 0.15 lies
    // above it.
    const Spot spots[] = {
        {0, 0, red},        {-0.45f, -0.45f, red}, {0.45f, 0.45f, red},  // both halves of the square
        {0, 0.8f, red},     {0.4f, 0.8f, blue},                           // the triangle's tip, beside it
        {0.85f, 0, green},  {0.65f, 0.15f, blue},                         // the second part
        {-0.6f, 0, blue},   {0, -0.6f, blue},
    };
    for (const Spot& s : spots)
        EXPECT_TRUE(Near(gl.ReadPixel(PX(s.x), PY(s.y)), s.colour, 4)) << s.x << "," << s.y;

    // Colours set after loading take effect at the next drawing.
    model.SetMaterialColour(0, 1, 1, 0);
    gl.BeginFrame(0, 0, 1);
    PlainMatrices();
    model.Render();
    EXPECT_TRUE(Near(gl.ReadPixel(PX(0), PY(0)), Rgba{255, 255, 0, 255}, 4));
    gl.EndFrame();
    model.Destroy();
    // Destroying the model also resets its state, so it no longer reports itself as loaded.
    EXPECT_EQ(model.IsOk(), 0);
}

char* MissingTexture(EngXfile*, int, char*, char*, void*, void*) {
    // Static because the pointer is used after the function returns. The picture it names is not
    // in the test folder, so a load that follows the callback fails.
    static char name[] = "NoSuchPicture.png";
    return name;
}

TEST(ModelDraw, TexturedPartKeepsTheCallersColour) {
    VTEST_REQUIRE_DISPLAY();
    GLTestWindow gl(640, 480);
    ASSERT_TRUE(gl.Ok());
    vtest::LogCapture log;
    std::string text = "xof 0303txt 0032\n" +
                       FlatMesh("glow", {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}, {{0, 1, 2}}, "1;0;0");
    // The material takes the texture; texture coordinates follow the mesh.
    text.replace(text.rfind(" 0.0;0.0;0.0;;\n}"), std::string(" 0.0;0.0;0.0;;\n}").size(),
                 " 0.0;0.0;0.0;;\n TextureFilename { \"NormalEffect.png\"; }\n}");
    // Two characters from the end is just before the mesh's closing brace, so the block lands
    // inside the mesh. It holds three coordinate pairs, one for each vertex.
    text.insert(text.size() - 2, "MeshTextureCoords {\n 3;\n 0.0;0.0;,\n 1.0;0.0;,\n 1.0;1.0;;\n}\n");
    vtest::TempDir dir;
    vtest::WriteFile(dir.File("glow.x"), text);
    std::string folder = dir.Path(), resources = vtest::ResourcesDir();
    char file[] = "glow.x";
    EngXfile model;
    // Without a callback the texture is looked for beside the model.
    EXPECT_EQ(model.LoadFromFile(&folder[0], file, 1, 1, 1, nullptr, 0, 0, nullptr, nullptr, nullptr), 0);
    // The message shows the full path that was tried, which is the model's own folder plus the
    // name from the material.
    EXPECT_TRUE(vtest::LogCapture::Contains("Could not load texture <" + folder + "/NormalEffect.png> for part 0"));
    EXPECT_EQ(model.IsOk(), 1);  // the part was counted before the texture failed
    EXPECT_EQ(model.LoadFromFile(&folder[0], file, 1, 1, 1, nullptr, 0, 0, MissingTexture, nullptr, nullptr), 0);

    // The picture is put beside the model only now, after both failures. The same object then
    // loads, so a failed load does not spoil it for another attempt.
    vtest::WriteFile(dir.File("NormalEffect.png"), vtest::ReadFile(resources + "/NormalEffect.png"));
    ASSERT_EQ(model.LoadFromFile(&folder[0], file, 1, 1, 1, nullptr, 0, 0, nullptr, nullptr, nullptr), 1);
    EngTexture* texture = nullptr;
    ASSERT_EQ(model.GetPartMaterialTexture(0, &texture), 1);
    ASSERT_NE(texture, nullptr);

    gl.BeginFrame(0, 0, 0);
    PlainMatrices();
    // PlainMatrices has just switched texturing off.
    glEnable(GL_TEXTURE_2D);
    // The material is red and the caller's colour green. The part must be drawn in green, and the
    // current colour must still be green after Render.
    glColor4f(0, 1, 0, 1);
    model.Render();
    float colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[1], 1.0f);
    EXPECT_EQ(colour[0], 0.0f);
    // The spot is inside the triangle, which covers the half of the square where y is below x.
    EXPECT_TRUE(Near(gl.ReadPixel(PX(0.3f), PY(-0.3f)), Rgba{0, 255, 0, 255}, 4));
    gl.EndFrame();

    char none[] = "";
    char sprite[] = "NormalEffect.png";
    EXPECT_EQ(model.SetMaterialTextureFromFile(0, none, 0, 0, 0), 1);
    EXPECT_EQ(model.GetPartMaterialTexture(0, &texture), 0);
    // With 1 as the last argument the call replaces a texture but does not add one. It still
    // reports success although the part has none, so the return value alone does not tell whether
    // a picture was loaded.
    EXPECT_EQ(model.SetMaterialTextureFromFile(0, sprite, 0, 0, 1), 1);  // only when one is loaded
    EXPECT_EQ(model.GetPartMaterialTexture(0, &texture), 0);
    // With 0 the texture is loaded whether or not there was one before.
    EXPECT_EQ(model.SetMaterialTextureFromFile(0, sprite, 0, 0, 0), 1);
    EXPECT_EQ(model.GetPartMaterialTexture(0, &texture), 1);
    // Material numbers start at 0, so 1 is already past the end of this one-part model.
    EXPECT_EQ(model.SetMaterialTextureFromFile(1, sprite, 0, 0, 0), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("XFile only has 1 materials (num = 1)"));
}

// A lit square facing the viewer, grey material, no ambient light.
Rgba LitCentre(GLTestWindow& gl) {
    gl.BeginFrame(0, 0, 0);
    PlainMatrices();
    // With ambient and specular black, the pixel depends on the diffuse term, apart from any
    // emission.
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1}, black[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, grey);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
    // With colour material on, the current colour would take the place of the grey set above.
    glDisable(GL_COLOR_MATERIAL);
    // Has to follow PlainMatrices, which disables lighting.
    glEnable(GL_LIGHTING);
    const float quad[12] = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, -0.5f, 0.5f, 0, 0.5f, 0.5f, 0};
    // There is no normal array, so this current normal holds for all four vertices.
    glNormal3f(0, 0, 1);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, quad);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_LIGHTING);
    Rgba p = gl.ReadPixel(320, 240);
    gl.EndFrame();
    return p;
}

TEST(ModelDraw, LightsBrightenTheirColours) {
    VTEST_REQUIRE_DISPLAY();
    GLTestWindow gl(640, 480);
    ASSERT_TRUE(gl.Ok());
    vtest::LogCapture log;
    EngLightsInit();
    // Any ambient light would be added to the expected diffuse values.
    EngLightsSetOverallAmbientLightLevel(0);
    // The light system is chosen before its direction and levels, because the directional setters
    // are refused while another system is selected.
    EngLightsSetDirectionalLightSystem();
    glMatrixMode(GL_MODELVIEW);
    EngLightsSetDirectionalLightDirection(0, 0, 1);
    // Red works out as 0.5 x 1.3 x 1 x 255 = 165.75, about 166, and green with half the light as
    // 83.
    EngLightsSetDirectionalLightLevels(1, 0.5f, 0, 0, 0, 0);
    // diffuse 0.5 x 1.3 x the light's colour
    EXPECT_TRUE(Near(LitCentre(gl), Rgba{166, 83, 0, 255}, 3));

    // One point light above the square: its colour arrives as 1.3 x 1.3.
    EngLightsSetOnePointLightSystem();
    // The grey material and the half-strength light give 0.5 x 0.5 x 1.3 x 1.3 x 255, about 108.
    // The attributes read back below hold just one of the two factors, 0.5 x 1.3 = 0.65.
    EngLightsSetPointLightAttributes(0, 0.5f, 0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 10, 1, 0, 0, 0);
    EXPECT_TRUE(Near(LitCentre(gl), Rgba{108, 108, 108, 255}, 3));
    EngLightsPointInfo info;
    EngLightsGetPointLightAttributes_GL(0, &info);
    EXPECT_NEAR(info.diffuse[0], 0.65f, 1e-5);

    // Directional setters are refused while a point system is selected.
    EngLightsSetDirectionalLightColour(1, 1, 1);
    EXPECT_TRUE(vtest::LogCapture::Contains("Directional light system not setup"));
    // The one-point system has light 0 alone, so number 1 is out of range here.
    EngLightsSetPointLightPos(1, 0, 0, 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Invalid point light number <1>"));

    // Back to the directional light: light 1 is off again.
    EngLightsSetTwoPointsLightSystem();
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    // The direction and levels are not given again, yet the square must look as it did at first.
    // The directional settings therefore survive the switch, and the refused white colour has left
    // no trace.
    EngLightsSetDirectionalLightSystem();
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(Near(LitCentre(gl), Rgba{166, 83, 0, 255}, 3));
}

TEST(ModelDraw, TriangleListDrawsTheAskedTriangles) {
    VTEST_REQUIRE_DISPLAY();
    GLTestWindow gl(640, 480);
    ASSERT_TRUE(gl.Ok());
    EngTriangleList list;
    ASSERT_EQ(list.Create(7, nullptr, 4), 1);
    // Four squares' worth of triangles across the virtual screen.
    for (unsigned int i = 0; i < 4; ++i) {
        // The triangles start at x = 0, 160, 320 and 480, red for even numbers and yellow for odd
        // ones. The virtual screen has the window's size, so a pixel 20 to the right and 20 below
        // a triangle's first corner lies inside it.
        float x = 160.0f * i;
        list.SetPositionsRatioed(i, x, 100, 0, x + 150, 100, 0, x, 300, 0);
        list.SetColour(i, 1, i % 2 ? 1.0f : 0.0f, 0, 1);
    }
    gl.BeginFrame(0, 0, 1);
    PlainMatrices();
    list.SetupForDrawing();
    // First triangle, then count: this draws numbers 2 and 3. The places of 0 and 1 must keep the
    // background.
    list.DrawTrianglesSet(2, 2);
    list.CleanupAfterDrawing();
    const Rgba blue{0, 0, 255, 255};
    EXPECT_TRUE(Near(gl.ReadPixel(20, 120), blue));
    EXPECT_TRUE(Near(gl.ReadPixel(180, 120), blue));
    EXPECT_TRUE(Near(gl.ReadPixel(340, 120), Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(Near(gl.ReadPixel(500, 120), Rgba{255, 255, 0, 255}));
    gl.EndFrame();
}

TEST(ModelDraw, PictureAndParticlesDrawWithTheSprite) {
    VTEST_REQUIRE_DISPLAY();
    GLTestWindow gl(640, 480);
    ASSERT_TRUE(gl.Ok());
    EngPicture pic;
    // The texture and the layer are added first, the layer is then pointed at texture 0 by number,
    // and CreateGraphics comes after these settings and before the first drawing.
    ASSERT_EQ(pic.AddTexture(vtest::ResourcesDir().c_str(), "NormalEffect.png"), 1);
    ASSERT_EQ(pic.AddLayer("glow"), 1);
    pic.GetLayer(0)->texture_number = 0;
    pic.GetLayer(0)->blend_type = 1;
    // Fractions of the main area as x, y, width and height. In the 320 x 240 area set below, the
    // layer covers x from 80 to 240 and the full height. Pixel (60, 120) is thus left of it and
    // (160, 300) below it.
    pic.GetLayer(0)->area = {0.25f, 0, 0.5f, 1};
    ASSERT_EQ(pic.CreateGraphics(), 1);
    pic.SetMainArea(0, 0, 320, 240);  // the glow's centre is at (160, 120) virtual, (160, 120) pixels

    gl.BeginFrame(0, 0, 0);
    // Picture drawing is bracketed by PrepareFor2D and RestoreAfter2D in each frame.
    gl.Device()->PrepareFor2D(1);
    pic.Draw();
    gl.Device()->RestoreAfter2D();
    Rgba centre = gl.ReadPixel(160, 120);
    EXPECT_GT(centre.r, 200);
    EXPECT_TRUE(Near(gl.ReadPixel(160, 300), Rgba{0, 0, 0, 255}));
    EXPECT_TRUE(Near(gl.ReadPixel(60, 120), Rgba{0, 0, 0, 255}));
    gl.EndFrame();

    // Alpha level 0.8 drawn at half strength: 0.4 of the glow's centre.
    pic.GetLayer(0)->alpha_level = 0.8f;
    gl.BeginFrame(0, 0, 0);
    gl.Device()->PrepareFor2D(1);
    pic.DrawWithAlpha(0.5f);
    gl.Device()->RestoreAfter2D();
    // Measured against the centre read at full strength, so the exact brightness of the sprite
    // does not matter.
    EXPECT_NEAR(gl.ReadPixel(160, 120).r, centre.r * 0.4, 4);
    gl.EndFrame();

    // Blend type 20 is refused and leaves blending off afterwards.
    vtest::LogCapture log;
    pic.GetLayer(0)->blend_type = 20;
    gl.BeginFrame(0, 0, 0);
    gl.Device()->PrepareFor2D(1);
    pic.Draw();
    // Asked before RestoreAfter2D, so the answer shows the state Draw itself left behind.
    EXPECT_FALSE(gl.Device()->IsBlendingEnabled());
    gl.Device()->RestoreAfter2D();
    gl.EndFrame();
    EXPECT_TRUE(vtest::LogCapture::Contains("Invalid blend num"));

    // One red particle of size 0.5 at the origin, additive blending.
    EngTexture sprite;
    ASSERT_EQ(sprite.LoadFromFile("NormalEffect.png", 1, 2), 1);
    EngParticleSystemParms p;
    // Zeroing turns off the options not named below. Equal minimum and maximum values take the
    // randomness out of the particle.
    std::memset(&p, 0, sizeof(p));
    p.initial_count = 1;
    p.update_mode = 2;
    p.texture = &sprite;
    p.use_particle_colours = 1;
    p.life_min = p.life_max = 10;
    p.start_r = p.end_r = 1;
    p.alpha_start = p.alpha_end = 1;
    p.size_start = p.size_end = 0.5f;
    p.spread_factor = 1;
    p.shape = 9;
    p.keep_depth_test = 0;
    EngParticleSystem s;
    // Creation refuses a system that already exists, so the struct must not start with stray
    // values that could look like one.
    std::memset(&s, 0, sizeof(s));
    ASSERT_EQ(EngParticleSystemCreate(1, &p, 0, &s), 1);
    // The particle is born in this first tick; without it there would be nothing to render.
    EngParticleSystemTickUpdate(&s, 0.1f, 1);
    gl.BeginFrame(0, 0, 0);
    PlainMatrices();
    // PlainMatrices disabled texturing, which the sprite needs.
    glEnable(GL_TEXTURE_2D);
    EngParticleSystemRender(&s);
    Rgba middle = gl.ReadPixel(320, 240);
    // The sprite's bright centre is tinted by the particle's red, so green stays near 0. Pixel
    // (320, 100) is 140 rows above the centre, about 0.58 in device units and out of reach of a
    // particle of size 0.5.
    EXPECT_GT(middle.r, 200);
    EXPECT_LT(middle.g, 10);
    EXPECT_TRUE(Near(gl.ReadPixel(320, 100), Rgba{0, 0, 0, 255}));
    gl.EndFrame();
    // The system was given a pointer to the sprite, so it is released before the sprite is
    // destroyed.
    EngParticleSystemRelease(&s);
    sprite.Destroy();
    pic.DestroyGraphics();
}

TEST(TriangleListData, VertexOrderRatioAndRefusals) {
    vtest::LogCapture log;
    // No window is opened in this test, so the device type is set by hand. It is a global and
    // keeps this value afterwards.
    eng_main_device_type = 1;
    EngTriangleList list;
    ASSERT_EQ(list.Create(7, nullptr, 4), 1);
    // The corners go in as first, second, third and are stored as first, third, second, which
    // reverses the winding.
    list.SetPositions(0, 0, 0, 0, 1, 0, 0, 0, 1, 0);
    const float* p = list.GetPositions();
    const float order[9] = {0, 0, 0, 0, 1, 0, 1, 0, 0};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(p[i], order[i]) << i;
    // Virtual screen points become device coordinates: (0, 0) to (-1, 1), (640, 480) to (1, -1)
    // and (320, 240) to (0, 0). The swap of the last two corners applies here too.
    list.SetPositionsRatioed(1, 0, 0, 0, 640, 480, 0, 320, 240, 0);
    const float ratioed[9] = {-1, 1, 0, 0, 0, 0, 1, -1, 0};
    // A triangle takes nine floats, so number 1 starts at index 9. The pointer fetched earlier
    // still shows the new values.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(p[9 + i], ratioed[i]) << i;

    // Four triangles are numbered 0 to 3, so 4 is the first invalid number.
    list.SetColour(4, 1, 1, 1, 1);
    EXPECT_TRUE(vtest::LogCapture::Contains("Invalid Triangle 4 (num=4)"));
    // One negative component rejects the whole call: the stored blue is still 1, the value from
    // creation.
    list.SetColour(0, 1, 1, -0.5f, 1);
    EXPECT_TRUE(vtest::LogCapture::Contains("Invalid values"));
    EXPECT_EQ(list.GetColours()[2], 1.0f);
    list.SetVertexColour(0, 3, 0, 0, 0, 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Invalid vertex num 3"));
    size_t before = vtest::LogCapture::Count();
    list.SetTextureCoordinates(0, 0, 0, 0, 0, 0, 0);  // no such array: quietly nothing
    EXPECT_EQ(vtest::LogCapture::Count(), before);
    EXPECT_EQ(list.Create(7, nullptr, 0), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Invalid num triangles"));
}

}  // namespace
