// Prepared tables: a board's finished table tiles (its picture decoded,
// tiled, shaded by the gradient, cut by the shape and split into 4 x 4
// tiles of texture bytes), written once at build time and read back in
// place of building them at each start. A prepared file names the table it
// stands for by a key of every input that shapes the tiles: the picture
// files' contents, the sizes, the board's settings and what of the device
// shapes a decoded picture. A file whose key differs is not used, and the
// table is then built as ever.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Engine/EngDebug.h"
#include "Engine/EngMappedFile.h"
#include "Engine/Render/EngTexture.h"
#include "Game/Sets.h"

namespace {

const char kMagic[8] = {'V', 'T', 'A', 'B', 'L', 'E', 'S', '2'};

void PutBytes(std::string* b, const void* p, size_t n) { b->append((const char*)p, n); }
void PutInt(std::string* b, EngInt32 v) { PutBytes(b, &v, sizeof(v)); }

// A picture file's size and content hash; false when it cannot be read.
bool PutFileContents(std::string* key, const std::string& file) {
    const EngMappedFile f(file);
    if (!f.data) return false;
    const unsigned long long hash = EngHash64(f.data, f.size);
    const unsigned long long size = f.size;
    PutBytes(key, &size, sizeof(size));
    PutBytes(key, &hash, sizeof(hash));
    return true;
}

EngInt32 ReadInt(const EngMappedFile& f, size_t at) {
    EngInt32 v = 0;
    std::memcpy(&v, f.data + at, sizeof(v));
    return v;
}

}  // namespace

std::string SetsPreparedTableKey(const Set& board, int quality) {
    const SetsPictureSizes sizes = SetsGetPictureSizes(quality);
    std::string key;
    PutInt(&key, sizes.table);
    PutInt(&key, sizes.tile);
    int keeps_size = 0, side_limit = 0, luminance = 0;
    EngTextureDecodeConditions(&keeps_size, &side_limit, &luminance);
    PutInt(&key, keeps_size);
    PutInt(&key, side_limit);
    PutInt(&key, luminance);
    PutInt(&key, board.table_type);
    PutInt(&key, board.table_gradient);
    PutBytes(&key, board.table_col1, sizeof(board.table_col1));
    PutBytes(&key, board.table_col2, sizeof(board.table_col2));
    PutInt(&key, board.table_shape);
    PutInt(&key, board.table_tiling[0]);
    PutInt(&key, board.table_tiling[1]);
    // The table's picture (none, or one that can be read) and its shape
    // (a missing shape leaves the table square).
    const std::string picture = Sets::PictureFile(board, 0);
    PutInt(&key, picture.empty() ? 0 : 1);
    if (!picture.empty() && !PutFileContents(&key, picture)) return std::string();
    const std::string shape = Sets::TableShapeFile(board);
    PutInt(&key, PutFileContents(&key, shape) ? 1 : 0);
    return key;
}

std::string SetsPreparedTablePath(const Set& board, const std::string& key, const char* folder) {
    // Beside the table's picture (or the shape's, for a table with none).
    std::string source = Sets::PictureFile(board, 0);
    if (source.empty()) source = Sets::TableShapeFile(board);
    const size_t slash = source.rfind('/');
    const std::string base = slash == std::string::npos ? source : source.substr(slash + 1);
    const std::string dir = folder ? std::string(folder) + "/"
                                   : (slash == std::string::npos ? std::string() : source.substr(0, slash + 1));
    char hash[24];
    std::snprintf(hash, sizeof(hash), "%016llx", EngHash64(key.data(), key.size()));
    return dir + base + "." + hash + ".table";
}

const unsigned char* SetsPreparedTableTiles(const EngMappedFile& f, const std::string& key, int tile,
                                            const std::string& path) {
    if (!f.data) {
        // Only the table a new player is given is prepared: any other is
        // built, as it always was.
        DebugInfoAlt(__PRETTY_FUNCTION__, "No prepared table <%s>: the table is built from its pictures", path.c_str());
        return nullptr;
    }
    const size_t header = sizeof(kMagic) + sizeof(EngInt32);
    const size_t tiles_bytes = (size_t)SETS_NUM_TILES * tile * tile * 4;
    const bool key_fits = f.size >= header && std::memcmp(f.data, kMagic, sizeof(kMagic)) == 0 &&
                          ReadInt(f, sizeof(kMagic)) == (EngInt32)key.size() && f.size - header >= key.size();
    if (!key_fits || std::memcmp(f.data + header, key.data(), key.size()) != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__,
                      "Prepared table <%s> was made for other inputs: the table is built from its pictures",
                      path.c_str());
        return nullptr;
    }
    const size_t size = EngPreparedSealedSize(f);
    const size_t at = header + key.size();
    const char* fault = nullptr;
    if (size < at)
        fault = "cut short or damaged: its contents do not match their check";
    else if (size - at < 2 * sizeof(EngInt32) || ReadInt(f, at) != SETS_NUM_TILES || ReadInt(f, at + 4) != tile)
        fault = "not of this table's tiles";
    else if (size - at - 2 * sizeof(EngInt32) != tiles_bytes)
        fault = "of another length than its tiles";
    if (fault) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad prepared table <%s> (%s): the table is built from its pictures",
                      path.c_str(), fault);
        return nullptr;
    }
    return f.data + at + 2 * sizeof(EngInt32);
}

char SetsWritePreparedTable(const Set& board, int quality, const char* folder) {
    const std::string key = SetsPreparedTableKey(board, quality);
    std::vector<unsigned char> tiles;
    if (key.empty() || !Sets::BuildTableTiles(board, quality, &tiles)) return 0;
    std::string out(kMagic, sizeof(kMagic));
    PutInt(&out, (EngInt32)key.size());
    out += key;
    PutInt(&out, SETS_NUM_TILES);
    PutInt(&out, SetsGetPictureSizes(quality).tile);
    out.append((const char*)tiles.data(), tiles.size());
    const std::string path = SetsPreparedTablePath(board, key, folder);
    if (EngPreparedWrite(&out, path)) return 1;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Could not write <%s>", path.c_str());
    return 0;
}
