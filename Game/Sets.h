// Boards: the look of the play area, a table picture under the cards and a
// background around it. Nine boards are built in; a player's own boards are
// ".brd" text files in two "Boards" folders (the documents one listed first,
// then the settings one, where boards are written). Sets lists them, loads the
// player's current board and builds its pictures into textures: the table cut
// into a 4 x 4 grid of tiles lying under the cards, and the background drawn
// over the whole screen behind the scene.
#pragma once
#include <string>
#include <vector>

#include "Engine/EngTypes.h"
#include "Engine/Render/EngTexture.h"

class EngTga;
class Game;
struct SetOptions;

#define SETS_NAME_SIZE 64
#define SETS_FILE_SIZE 512
#define SETS_MAX_BOARDS 50
#define SETS_NUM_BUILT_IN 9
#define SETS_NUM_STD_TEXTURES 19
#define SETS_NUM_TILES 16
// A board file is a few hundred bytes; anything much larger is not one.
#define SETS_MAX_FILE_BYTES (64 * 1024)

// Clamped ranges of a board's values.
#define SETS_MAX_GRADIENT 7
#define SETS_MAX_TILING 4
#define SETS_MAX_SHAPE 11

// One board.
struct Set {
    EngInt32 bg_type;                   // 0 plain colour, 1 standard texture, 2 picture file
    char bg_filename[SETS_FILE_SIZE];
    char bg_std_tex[SETS_NAME_SIZE];
    float bg_col1[3];                   // with type 0 the clear colour of the table
    float bg_col2[3];
    EngInt32 bg_gradient;               // 0..7
    EngInt32 bg_tiling[2];              // x, y: 0..4
    EngInt32 table_type;                // 0 no table picture, 1 standard texture, 2 picture file
    char table_filename[SETS_FILE_SIZE];
    char table_std_tex[SETS_NAME_SIZE];
    float table_col1[3];
    float table_col2[3];
    EngInt32 table_gradient;            // 0..7
    EngInt32 table_shape;               // 0..11: "BoardShape<shape + 1>.png"
    EngInt32 table_tiling[2];
};

struct SetsStandardTexture {
    char name[SETS_NAME_SIZE];          // shown to the player
    char file_base[SETS_FILE_SIZE];     // "./<base>.jpg" in the resources
};

extern const Set sets_default_set;
extern const Set sets_default_sets[SETS_NUM_BUILT_IN];
extern const SetsStandardTexture sets_set_textures[SETS_NUM_STD_TEXTURES];

// Picture sizes of a texture quality (0..2; any other builds like 1).
struct SetsPictureSizes {
    int table, background, tile;
};
SetsPictureSizes SetsGetPictureSizes(int quality);

// Prepared tables (SetsPrepared.cpp): a board's finished table tiles,
// written once at build time beside the table's picture file and read in
// place of building them. The key names every input that shapes the tiles
// (empty when a picture file cannot be read); the file's name carries its
// hash.
std::string SetsPreparedTableKey(const Set& board, int quality);
std::string SetsPreparedTablePath(const Set& board, const std::string& key, const char* folder);
// The tiles' bytes in the mapped prepared file, or null (logged) when the
// file is missing, cut short or made for other inputs.
struct EngMappedFile;
const unsigned char* SetsPreparedTableTiles(const EngMappedFile& file, const std::string& key, int tile,
                                            const std::string& path);
// Builds the board's table and writes it as a prepared file into the folder.
char SetsWritePreparedTable(const Set& board, int quality, const char* folder);

// Board files: the record as text and back. Parsing starts from the record
// given, changes only the keys found and clamps every value to its range.
int SetsFormatBoard(const Set& set, char* out, int size);
void SetsParseBoardLine(const char* line, Set* set);
void SetsClampBoard(Set* set);

// The texture building done on the CPU, apart from the device.
// Copies of a picture along each axis for a tiling pair: 0 when the pair
// copies nothing.
int SetsTilingCopies(int tiling);
char SetsTilingMirrored(int tiling, int copy);
// Copies a picture (texW x texH pixels of bpp bits, rows top first) into
// the cells of the image by the tiling pair.
char SetsTileData(EngTga* image, unsigned char* pixels, int texW, int texH, int bpp, int tiling_x, int tiling_y);
// Where table tile i (row i / 4, column i % 4; row 0 the far edge) lies in
// the scene: its top-left corner a and bottom-right corner b.
void SetsTilePlace(const float table_rect[4], int i, Vector3d* a, Vector3d* b);
// The gradient over one pixel 0xAARRGGBB at (x, y) of a w x h picture.
struct SetsGradient {
    signed char type;
    float col1[3], col2[3];
    float ww, hh;
};
SetsGradient SetsMakeGradient(int type, const float col1[3], const float col2[3], int w, int h);
EngUInt32 SetsGradientPixel(const SetsGradient& g, int x, int y, EngUInt32 pixel);

class Sets {
public:
    explicit Sets(Game* game);
    ~Sets();
    Sets(const Sets&) = delete;
    Sets& operator=(const Sets&) = delete;

    // The boards folder (settings one when settings_folder is set, else the
    // documents one) or, with a name, the board file in it; null when the
    // folder or the name is not valid. Valid until the next call.
    char* GetDirOrFileName(const char* name, char create, char settings_folder);
    int GetSets();
    char LoadCurSet();
    char SaveSet(const char* name, const Set* set);
    char SaveCurSet();
    // 1 written, -1 a board of that name exists, 0 failed.
    int CreateNewSet(const char* name);
    void DeleteCurrentSet();
    int GetSetNumFromName(const char* name) const;
    Set* GetCurrentSet() { return &current; }
    EngInt32* GetCurSetVar();
    // The board on the table: the player's, or a built-in one while the
    // player's is not listed.
    int ShownBoard();
    static void SetDefaultSettings(Set* set);
    static int GetStandardTextureNum(const char* name);
    void SetupTextures() {}
    int GetNumSets() const { return count; }
    const char* GetSetName(int n) const { return n >= 0 && n < count ? names[n] : nullptr; }
    int GetSetFolder(int n) const { return n >= 0 && n < count ? folders[n] : -1; }

    // Texture building.
    char BoardSetTableDimensions(float x, float y, float w, float h, char centre_x, char centre_y);
    char BoardSetupTableAndBackgroundTexturesQuality(int q);
    char BoardLoadTable();
    char BoardLoadBackgroundTexture();
    char BoardApplyTextureToData(char background, EngTga* image);
    char BoardApplyGradientToData(char background, EngTga* image);
    // 1 when the table's tiles came from a prepared file rather than being
    // built from the board's pictures.
    char TableFromPrepared() const { return table_from_prepared; }
    // The board's table (or background) picture file, empty when it has
    // none, and its table's shape picture file.
    static std::string PictureFile(const Set& board, char background);
    static std::string TableShapeFile(const Set& board);
    // The board's table built on the CPU at a quality: its 4 x 4 tiles' texture
    // bytes (R, G, B, A) one after another, tile 0 first. 0 when no table
    // picture could be made.
    static char BuildTableTiles(const Set& board, int quality, std::vector<unsigned char>* bytes);
    void BoardDestroyGraphics();
    // Drawing: the background over the whole screen, the table tiles in the
    // scene. Each draws only what is built.
    char IsBackgroundReady();
    char IsTableReady();
    void RenderBackground();
    void RenderTable();
    EngTexture* GetTile(int i) { return i >= 0 && i < SETS_NUM_TILES ? &tiles[i] : nullptr; }
    EngTexture* GetBackground() { return &background; }
    const float* GetTableRect() const { return table_rect; }
    int GetQuality() const { return quality; }

    // The directory filter of the listing.
    char DirListCB(int index, char* name, char* folder);

private:
    SetOptions* Options();
    void AddListedFolder(int kind);
    char ReadBoardFile(const char* path);
    char PlaceTiles(const unsigned char* bytes, int tile);
    static char ApplyTextureToData(const Set& board, char background, EngTga* image);
    static char ApplyGradientToData(const Set& board, char background, EngTga* image);
    static char ImageUsable(EngTga* image);

    Game* game;
    char path[SETS_FILE_SIZE];
    char line[598];
    char name_buffer[SETS_FILE_SIZE];
    float table_rect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    char quality = 0;
    char table_from_prepared = 0;
    Set current;
    char names[SETS_MAX_BOARDS][SETS_NAME_SIZE];
    signed char folders[SETS_MAX_BOARDS];
    int count = SETS_NUM_BUILT_IN;
    signed char listing_kind = 0;
    EngTexture tiles[SETS_NUM_TILES];
    // 1 for a tile whose every pixel is opaque (alpha 255).
    char tile_opaque[SETS_NUM_TILES] = {};
    EngTexture background;
};

char SetsDirListCB(int index, char* name, char* folder, void* context);
