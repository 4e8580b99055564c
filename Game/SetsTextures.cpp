// Building a board's pictures: a square of mid grey, the texture picture
// stretched or tiled over it, a two-colour gradient blended onto it and, for
// the table, a shape picture cutting its outline. The table is cut into 4 x 4
// tiles lying in the scene under the cards; the background covers the screen.
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngMappedFile.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngTextureGL.h"
#include "Engine/Render/EngTga.h"
#include "Game/Sets.h"

namespace {

const int kMinImageSide = 256;
const float kGrey = 0.5f;
// Texture loader modes: the board's picture with an alpha channel made
// transparent-free, the shape picture with its own alpha.
const char kPictureAlpha = 1;
const char kShapeAlpha = 2;
// The shape's alpha taken by each table pixel, its darkness scaling colours.
const int kShapeRule = 12;

// A picture file decoded as the texture loader decodes it (the bytes an
// upload would hold), kept in memory only: its pixels are copied into the
// board's images, so it is never uploaded and read back.
struct PicturePixels {
    PicturePixels(const char* file, char alpha_type, int fit_side = 0) {
        EngTextureGL* gl = picture.GetTextureGL();
        if (!gl || !gl->LoadFromFileToMemory(file, 1, alpha_type, 1, fit_side)) return;
        if (gl->GetTexInMemoryInfo(&width, &height, nullptr, nullptr, &channels))
            data = const_cast<unsigned char*>(gl->GetMemoryImage());
    }
    ~PicturePixels() { picture.Destroy(); }
    EngTexture picture;
    unsigned char* data = nullptr;
    int width = 0, height = 0, channels = 0;
};

}  // namespace

int SetsTilingCopies(int tiling) {
    static const int copies[SETS_MAX_TILING + 1] = {1, 2, 2, 4, 4};
    return tiling >= 0 && tiling <= SETS_MAX_TILING ? copies[tiling] : 0;
}

char SetsTilingMirrored(int tiling, int copy) { return (tiling == 2 || tiling == 4) && (copy & 1); }

// Copies the picture into the cells of the image by the tiling pair; the
// picture is texW x texH pixels of bpp bits, rows top first.
char SetsTileData(EngTga* image, unsigned char* pixels, int texW, int texH, int bpp, int tiling_x, int tiling_y) {
    if (tiling_x <= 0 && tiling_y <= 0) tiling_x = tiling_y = 0;
    const int nx = SetsTilingCopies(tiling_x), ny = SetsTilingCopies(tiling_y);
    if (!nx || !ny) return 1;
    const int cw = image->m_width / nx, ch = image->m_height / ny;
    for (int j = 0; j < ny; j++)
        for (int i = 0; i < nx; i++)
            if (!image->FillFromTextureData_GL(0, 0, texW, texH, i * cw, j * ch, cw, ch,
                                               SetsTilingMirrored(tiling_x, i), SetsTilingMirrored(tiling_y, j), 0,
                                               1.0f, texW, texH, bpp, pixels))
                return 0;
    return 1;
}

SetsGradient SetsMakeGradient(int type, const float col1[3], const float col2[3], int w, int h) {
    SetsGradient g;
    g.type = (signed char)type;
    memcpy(g.col1, col1, sizeof(g.col1));
    memcpy(g.col2, col2, sizeof(g.col2));
    g.ww = (float)(w - 1);
    g.hh = (float)(h - 1);
    return g;
}

namespace {

// The weight of colour 1 at (x, y), 0..255; negative leaves the pixel.
float GradientWeight(const SetsGradient& g, float x, float y) {
    const float W = g.ww, H = g.hh;
    switch (g.type) {
    case 1: return 255.0f;
    case 2: return H > 0 ? y * 255.0f / H : 255.0f;
    case 3: return W > 0 ? (W - x) * 255.0f / W : 255.0f;
    case 4: return W + H > 0 ? ((W - x) + y) * 255.0f / (W + H) : 255.0f;
    case 5: return W + H > 0 ? (x + y) * 255.0f / (W + H) : 255.0f;
    case 6: return W + H > 0 ? ((W - x) + (H - y)) * 255.0f / (W + H) : 255.0f;
    case 7: return W + H > 0 ? (x + (H - y)) * 255.0f / (W + H) : 255.0f;
    default: return -1.0f;
    }
}

unsigned Blend(float w1, float w2, float c1, float c2, unsigned p) {
    const unsigned g = (unsigned)(int)(w1 * c1 + w2 * c2) & 0xFF;
    float v = 255.0f - (255.0f - (float)g) * (255.0f - (float)p) / 127.0f;
    if (v < 0.0f) v = 0.0f;
    if (v > 255.0f) v = 255.0f;
    return (unsigned)v;
}

}  // namespace

EngUInt32 SetsGradientPixel(const SetsGradient& g, int x, int y, EngUInt32 pixel) {
    const float w1 = GradientWeight(g, (float)x, (float)y);
    if (w1 < 0.0f) return pixel;
    const float w2 = g.type == 1 ? 0.0f : 255.0f - w1;
    const unsigned r = Blend(w1, w2, g.col1[0], g.col2[0], (pixel >> 16) & 0xFF);
    const unsigned gr = Blend(w1, w2, g.col1[1], g.col2[1], (pixel >> 8) & 0xFF);
    const unsigned b = Blend(w1, w2, g.col1[2], g.col2[2], pixel & 0xFF);
    return EngTgaMakePixel(pixel >> 24, r, gr, b);
}

char Sets::BoardSetTableDimensions(float x, float y, float w, float h, char centre_x, char centre_y) {
    table_rect[0] = centre_x ? x - w / 2.0f : x;
    table_rect[1] = centre_y ? y - h / 2.0f : y;
    table_rect[2] = w;
    table_rect[3] = h;
    return 1;
}

char Sets::BoardSetupTableAndBackgroundTexturesQuality(int q) {
    quality = (char)q;
    return 1;
}

char Sets::ImageUsable(EngTga* image) {
    return image && image->m_data && image->m_width >= kMinImageSide && image->m_height >= kMinImageSide &&
           image->m_bpp == 32;
}

std::string Sets::PictureFile(const Set& board, char bg) {
    const EngInt32 type = bg ? board.bg_type : board.table_type;
    if (type == 1) {
        const char* base = sets_set_textures[GetStandardTextureNum(bg ? board.bg_std_tex : board.table_std_tex)].file_base;
        return std::string("./") + base + ".jpg";
    }
    if (type == 2) return bg ? board.bg_filename : board.table_filename;
    return std::string();
}

std::string Sets::TableShapeFile(const Set& board) {
    char shape_name[32];
    snprintf(shape_name, sizeof(shape_name), "%s%d%s", "BoardShape", board.table_shape + 1, ".png");
    return shape_name;
}

char Sets::BoardApplyTextureToData(char bg, EngTga* image) { return ApplyTextureToData(current, bg, image); }

char Sets::ApplyTextureToData(const Set& board, char bg, EngTga* image) {
    if (!ImageUsable(image)) return 0;
    const std::string name = PictureFile(board, bg);
    const char* file = name.c_str();
    if (!file[0]) return 1;
    if (!EngFileExists(file)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "File does not exist: <%s>", file);
        return 0;
    }
    // A picture larger than the board's image is shrunk while it is decoded:
    // the tiling would scale it down to its cells anyway.
    const int fit = image->m_width > image->m_height ? image->m_width : image->m_height;
    PicturePixels px(file, kPictureAlpha, fit);
    if (!px.data) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load file <%s>", file);
        return 0;
    }
    const EngInt32* tiling = bg ? board.bg_tiling : board.table_tiling;
    return SetsTileData(image, px.data, px.width, px.height, px.channels * 8, tiling[0], tiling[1]);
}

char Sets::BoardApplyGradientToData(char bg, EngTga* image) { return ApplyGradientToData(current, bg, image); }

char Sets::ApplyGradientToData(const Set& board, char bg, EngTga* image) {
    if (!ImageUsable(image)) return 0;
    const SetsGradient g = bg ? SetsMakeGradient(board.bg_gradient, board.bg_col1, board.bg_col2,
                                                 image->m_width, image->m_height)
                              : SetsMakeGradient(board.table_gradient, board.table_col1, board.table_col2,
                                                 image->m_width, image->m_height);
    if (g.type <= 0) return 1;
    EngUInt32* p = image->m_data;
    for (int y = 0; y < image->m_height; y++)
        for (int x = 0; x < image->m_width; x++, p++) *p = SetsGradientPixel(g, x, y, *p);
    return 1;
}

char Sets::BoardLoadBackgroundTexture() {
    background.Destroy();
    if (current.bg_type == 0) return 1;
    const int size = SetsGetPictureSizes(quality).background;
    EngTga image;
    if (!image.CreateWithColour(size, size, 32, kGrey, kGrey, kGrey, 1.0f)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create empty tga data");
        return 0;
    }
    BoardApplyTextureToData(1, &image);
    BoardApplyGradientToData(1, &image);
    if (!image.MakeTexture(&background)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not make the bg texture from its data");
        background.Destroy();
        return 0;
    }
    background.PositionRatioed(0.0f, 0.0f, 640.0f, 480.0f);
    return 1;
}

char Sets::PlaceTiles(const unsigned char* bytes, int t) {
    const size_t tile_bytes = (size_t)t * t * 4;
    for (int i = 0; i < SETS_NUM_TILES; i++) {
        tiles[i].Destroy();
        // The texture takes the pixels it is made from: a copy of its own.
        unsigned char* pixels = (unsigned char*)std::malloc(tile_bytes);
        if (!pixels) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "No memory for tile [%d]", i);
            return 0;
        }
        std::memcpy(pixels, bytes + (size_t)i * tile_bytes, tile_bytes);
        tile_opaque[i] = 1;
        for (size_t a = 3; a < tile_bytes && tile_opaque[i]; a += 4) tile_opaque[i] = pixels[a] == 255;
        if (!tiles[i].CreateFromPixels(pixels, t, t, 4)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not fill full texture with data");
            return 0;
        }
        tiles[i].SetNormal(0.0f, 0.0f, -1.0f);
        tiles[i].Set3dDrawDir(0);
        // As the cards: the quad's corners take the picture's corners this way round.
        tiles[i].SetTextureCoordinates(1.0f, 1.0f, 0.0f, 0.0f);
        // Each tile's edge stops at its own pixels: no seam from the opposite edge.
        if (tiles[i].BindTexture_GL()) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            tiles[i].UnbindTexture_GL();
        }
        Vector3d a, b;
        SetsTilePlace(table_rect, i, &a, &b);
        tiles[i].Position3dVec3(0, &a, &b);
    }
    return 1;
}

// Row 0 of the picture is the far edge of the table (world y up).
void SetsTilePlace(const float rect[4], int i, Vector3d* a, Vector3d* b) {
    const float tw = rect[2] / 4.0f, th = rect[3] / 4.0f;
    const float left = rect[0] + (float)(i % 4) * tw;
    const float top = rect[1] + rect[3] - (float)(i / 4) * th;
    *a = {left, top, 0.0f};
    *b = {left + tw, top - th, 0.0f};
}

char Sets::BuildTableTiles(const Set& board, int quality, std::vector<unsigned char>* bytes) {
    const SetsPictureSizes sizes = SetsGetPictureSizes(quality);
    EngTga image;
    if (!image.CreateWithColour(sizes.table, sizes.table, 32, kGrey, kGrey, kGrey, 1.0f)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create empty tga data");
        return 0;
    }
    // A missing shape picture is no error: the table stays square.
    const std::string shape_name = TableShapeFile(board);
    EngTga shape;
    if (EngFileExists(shape_name.c_str())) {
        PicturePixels px(shape_name.c_str(), kShapeAlpha);
        if (px.data) shape.CreateFromTextureData(px.width, px.height, px.channels * 8, px.data);
    }
    ApplyTextureToData(board, 0, &image);
    ApplyGradientToData(board, 0, &image);
    if (shape.m_data)
        image.FillFromOtherTga(0, 0, -1, -1, &shape, 0, 0, -1, -1, 0, 0, kShapeRule, 0, 1.0f, 0);
    const int t = sizes.tile;
    bytes->clear();
    bytes->reserve((size_t)SETS_NUM_TILES * t * t * 4);
    for (int i = 0; i < SETS_NUM_TILES; i++) {
        EngTga part;
        const int col = i % 4, row = i / 4;
        if (!part.Create(t, t, 32) ||
            !part.FillFromOtherTga(col * t, row * t, t, t, &image, 0, 0, t, t, 0, 0, 0, 0, 1.0f, 0)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not make the tile's data [%d]", i);
            return 0;
        }
        unsigned char* pixels = part.TextureBytes();
        if (!pixels) return 0;
        bytes->insert(bytes->end(), pixels, pixels + (size_t)t * t * 4);
        std::free(pixels);
    }
    return 1;
}

char Sets::BoardLoadTable() {
    table_from_prepared = 0;
    if (current.table_type == 0) return 1;
    const int t = SetsGetPictureSizes(quality).tile;
    // Tiles prepared for these very inputs are read, not built.
    const std::string key = SetsPreparedTableKey(current, quality);
    if (!key.empty()) {
        const std::string path = SetsPreparedTablePath(current, key, nullptr);
        const EngMappedFile file(path);
        const unsigned char* prepared = SetsPreparedTableTiles(file, key, t, path);
        if (prepared) {
            if (!PlaceTiles(prepared, t)) return 0;
            table_from_prepared = 1;
            return 1;
        }
    }
    std::vector<unsigned char> bytes;
    return BuildTableTiles(current, quality, &bytes) && PlaceTiles(bytes.data(), t);
}

void Sets::BoardDestroyGraphics() {
    for (EngTexture& t : tiles) t.Destroy();
    background.Destroy();
}

char Sets::IsBackgroundReady() { return current.bg_type != 0 && background.IsOk(); }

char Sets::IsTableReady() { return current.table_type != 0 && tiles[0].IsOk(); }

void Sets::RenderBackground() {
    if (!eng_main_device || !IsBackgroundReady()) return;
    eng_main_device->PrepareFor2D(1);
    // Behind the table, which fills the window: over the whole window.
    float x = 0, y = 0, w = 640, h = 480;
    EngWindowVirtualWindowArea(&x, &y, &w, &h);
    background.PositionRatioedAndDraw(x, y, w, h);
    eng_main_device->RestoreAfter2D();
}

// The tiles lie side by side, none over another. A tile whose pixels are
// all opaque, lit with an opaque colour, covers what is under it blended or
// not: it is drawn without blending, which spares a software renderer
// reading each pixel under it (the table is most of a whole frame). The
// others blend over the background at the table's shaped edges.
void Sets::RenderTable() {
    if (!eng_main_device || !IsTableReady()) return;
    eng_main_device->SetTransformMatrixIdentity();
    GLfloat colour[4] = {0, 0, 0, 0};
    if (glIsEnabled(GL_LIGHTING) && !glIsEnabled(GL_COLOR_MATERIAL))
        glGetMaterialfv(GL_FRONT, GL_DIFFUSE, colour);
    else
        glGetFloatv(GL_CURRENT_COLOR, colour);
    const char lit_opaque = colour[3] >= 1.0f;
    eng_main_device->DisableBlending();
    if (lit_opaque)
        for (int i = 0; i < SETS_NUM_TILES; i++)
            if (tile_opaque[i]) tiles[i].Draw();
    eng_main_device->EnableSpecificBlending(EDEV_BLEND_SRC_ALPHA, EDEV_BLEND_INV_SRC_ALPHA);
    for (int i = 0; i < SETS_NUM_TILES; i++)
        if (!lit_opaque || !tile_opaque[i]) tiles[i].Draw();
    eng_main_device->DisableBlending();
}
