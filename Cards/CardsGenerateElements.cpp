// The card-face generator's element slots: finding and loading the element
// pictures (on the CPU, so that a deck can be made without a graphics
// device), the image size and output folder, the test whether a deck must
// be made again, and the coloured copies of the suit and rank pictures.
#include <cstdlib>
#include <cstring>
#include <string>

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/Render/EngTexture.h"

namespace {

// Holds the generator's inputs and turns them into pixel data ready for composing. The setters
// store settings, file names, size and output folder; nothing is decoded until
// GeneratePrepareForGenerating, which loads the elements, splits the sheets into cells and builds
// suit and rank copies in the deck's colours. GenerateCleanupAfterGenerating frees the pixels but
// keeps the names, so a deck can be made again. Several methods write gen_filename and some return
// a pointer into it, so such a pointer lasts only until the next of these calls.
const char* const kDefaultNames[MCG_NUM_ELEMS] = {"Shape", "Base",  "Suits", "Ranks", "Aces",        "Kings",
                                                  "Queens", "Jacks", "Back",  "Back Overlay", "Side"};

// Order in which a file is looked for by the name queries...
const char* const kCheckExts[12] = {".png", ".tga", ".jpg", ".bmp", ".Png", ".Tga",
                                    ".Jpg", ".Bmp", ".PNG", ".TGA", ".JPG", ".BMP"};
// ...and by the loaders, format by format.
const char* const kLoadExts[12] = {".png", ".Png", ".PNG", ".tga", ".Tga", ".TGA",
                                   ".jpg", ".Jpg", ".JPG", ".bmp", ".Bmp", ".BMP"};

bool IsRequired(int e)
{
    // These elements may be missing. For the others GeneratePrepareForGenerating puts in a blank
    // picture when loading fails.
    return e != MCG_ELEM_KINGS && e != MCG_ELEM_QUEENS && e != MCG_ELEM_JACKS && e != MCG_ELEM_BACK_OVERLAY;
}

// The first existing file of base + one of the extensions, or "". A base
// that is itself a picture file (a player's own card back, kept with its
// extension as he chose it) is that file.
std::string FindFile(const char* base, const char* const* exts)
{
    const int kind = EngTexture_GetFileExt(base, 0);
    // The directory test keeps a folder whose name ends like a picture file from being taken for
    // one.
    if (kind >= 1 && kind <= 4 && EngFileExists(base) && !EngFileDirectoryExists(base)) return base;
    // The order decides which file wins when several exist. On a case-sensitive file system
    // holding Base.Png and Base.tga, kCheckExts finds the TGA first and kLoadExts the PNG.
    for (int i = 0; i < 12; i++) {
        std::string name = std::string(base) + exts[i];
        if (EngFileExists(name.c_str())) return name;
    }
    return std::string();
}

void FreeElement(McgElemPart* e)
{
    // The file name and file kind are kept, so the element can be loaded again.
    e->image.Destroy();
    e->part_width = e->part_height = 0;
    e->loaded = 0;
}

// Decodes a PNG, BMP or JPEG file into a 32-bit image. PNG keeps its alpha;
// JPEG and BMP take their alpha from the brightness by alpha_type. Colours
// stay as painted (not multiplied by alpha, unlike a texture load): the
// generator mixes the pictures by their alpha itself.
char DecodeToTga(const std::string& file, char png, char alpha_type, EngTga* out)
{
    int w = 0, h = 0, ch = 0;
    unsigned char* px = nullptr;
    bool jpeg = EngTexture_GetFileExt(file.c_str(), 0) == 3;
    // JPEG goes through its own decoder with three channels; the rest are asked for with four.
    // Both return a buffer that this function must free.
    if (jpeg)
        px = EngTextureGL_JpegLoadTextureToData(file.c_str(), 3, 0, &w, &h, &ch, MCG_ELEM_MAX_SIDE,
                                                MCG_ELEM_DECODE_SIDE);
    else
        px = SOIL_load_OGL_texture_to_memory(file.c_str(), 4, 0, &w, &h, &ch, MCG_ELEM_MAX_SIDE, MCG_ELEM_DECODE_SIDE);
    if (!px) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load element texture <%s>", file.c_str());
        return 0;
    }
    if (!out->Create(w, h, 32)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create tga data <%s>", file.c_str());
        std::free(px);
        return 0;
    }
    EngUInt32* data = out->GetData();
    for (int i = 0; i < w * h; i++) {
        // ch is the number of bytes from one pixel to the next. p[3] is read for PNG only; other
        // pictures have their alpha worked out from the three colours.
        const unsigned char* p = px + (size_t)i * ch;
        unsigned a = png ? p[3] : EngTexture_GetPixelAlphaFromBrightness(alpha_type, p[0], p[1], p[2]);
        data[i] = EngTgaMakePixel(a, p[0], p[1], p[2]);
    }
    std::free(px);
    return 1;
}

}  // namespace

void Cards::GenerateResetVars()
{
    gen_initialised = 0;
    gen_output_set = 0;
    // The smallest size GenerateSetCardTextureSize accepts, used until it is called.
    gen_width = gen_height = 32;
    gen_size_mode = 0;
    gen_blur_passes = 0;
    std::memset(gen_suit_x, 0, sizeof(gen_suit_x));
    std::memset(gen_suit_y, 0, sizeof(gen_suit_y));
    std::memset(gen_rank_x, 0, sizeof(gen_rank_x));
    std::memset(gen_rank_y, 0, sizeof(gen_rank_y));
    // Clearing it as raw bytes requires CardsGenSettings to stay a plain, trivially copyable type.
    std::memset(&gen_settings, 0, sizeof(gen_settings));
    gen_need_generating = 0;
    gen_want_rs = 0;
    gen_rs_size = 0;
    // A negative red means that no colour has been chosen yet;
    // GenerateSetRanksAndSuitsTextureColour tests for it.
    gen_rs_colour = ColourRGBA{-1, -1, -1, -1};
    gen_colour_copies = 4;
    gen_filename.clear();
    gen_output.clear();
    gen_faces_from_output = 0;
}

void Cards::GenerateInit()
{
    // Drops pictures and file names alike, so the element paths have to be set after this call.
    // GeneratePrepareForGenerating refuses to run before it.
    for (McgElemPart& e : gen_elements) {
        FreeElement(&e);
        e.file[0] = 0;
        e.file_kind = 0;
    }
    gen_initialised = 1;
}

char Cards::GenerateSetSettings(const CardsGenSettings* settings)
{
    // The settings are copied. Null sets them all to zero, and with court sizes of zero
    // GenerateASingleCard refuses ranks 11 to 13.
    if (settings)
        gen_settings = *settings;
    else
        std::memset(&gen_settings, 0, sizeof(gen_settings));
    return 1;
}

char Cards::GenerateCheckElementFileExists(int element, char warn)
{
    // Compares with null and not with an empty string, so aces count as present when the settings
    // ask for no ace pictures.
    return GenerateGetElementFilename(element, warn) != nullptr;
}

// Returns null when the element has no name or no file, and an empty string for aces that are not
// wanted. Otherwise the pointer leads into gen_filename and is overwritten by later calls.
char* Cards::GenerateGetElementFilename(int element, char warn)
{
    static char empty[1] = "";
    if (element < 0 || element >= MCG_NUM_ELEMS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid element num %d", element);
        return nullptr;
    }
    if (element == MCG_ELEM_ACES && gen_settings.num_aces_pics == 0) return empty;
    McgElemPart* e = &gen_elements[element];
    if (!e->file[0]) {
        if (warn) DebugErrorAlt(__PRETTY_FUNCTION__, "Element %d - no filename", element);
        return nullptr;
    }
    std::string found = FindFile(e->file, kCheckExts);
    if (found.empty()) {
        if (warn) DebugErrorAlt(__PRETTY_FUNCTION__, "Part %d : file not found <%s>", element, e->file);
        return nullptr;
    }
    gen_filename = found;
    return gen_filename.data();
}

char Cards::GenerateSetFrontElementsPath(const char* folder, char warn)
{
    // Old names go first, so a failure cannot leave a mixture of two folders. Returns -1 for an
    // unusable folder, 0 if some element is missing and 1 if all were found.
    for (int i = 0; i <= MCG_ELEM_JACKS; i++) gen_elements[i].file[0] = 0;
    if (!folder || !folder[0] || std::strlen(folder) >= 503) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid Path");
        return -1;
    }
    if (!EngFileDirectoryExists(folder)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Directory not found <%s>", folder);
        return -1;
    }
    char result = 1;
    for (int i = 0; i <= MCG_ELEM_JACKS; i++) {
        std::string name = std::string(folder) + "/" + kDefaultNames[i];
        if (name.size() >= MCG_ELEM_FILE_SIZE) {
            result = 0;
            continue;
        }
        std::memcpy(gen_elements[i].file, name.c_str(), name.size() + 1);
        // Whether a missing aces file matters depends on num_aces_pics, so the settings should be
        // in place before the path is set.
        if (!GenerateCheckElementFileExists(i, warn)) {
            // An empty name marks the element as absent: GenerateLoadElementPart then passes over
            // court pictures in silence, while required elements become blank.
            gen_elements[i].file[0] = 0;
            result = 0;
        }
    }
    return result;
}

char Cards::GenerateSetBackElementsPath(const char* folder)
{
    for (int i = MCG_ELEM_BACK; i < MCG_NUM_ELEMS; i++) gen_elements[i].file[0] = 0;
    if (!folder || !folder[0] || std::strlen(folder) >= 503) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid Path");
        return 0;
    }
    if (!EngFileDirectoryExists(folder)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Directory not found <%s>", folder);
        return 0;
    }
    // The loop ends at the first element without a file, and those after it keep the empty name
    // given above.
    for (int i = MCG_ELEM_BACK; i < MCG_NUM_ELEMS; i++) {
        std::string name = std::string(folder) + "/" + kDefaultNames[i];
        if (name.size() < MCG_ELEM_FILE_SIZE) std::memcpy(gen_elements[i].file, name.c_str(), name.size() + 1);
        if (name.size() >= MCG_ELEM_FILE_SIZE || !GenerateCheckElementFileExists(i, 1)) {
            // A missing overlay is not reported as an error here, though it still ends the call
            // with 0.
            if (i != MCG_ELEM_BACK_OVERLAY)
                DebugErrorAlt(__PRETTY_FUNCTION__, "Element %d does not exist <%s>", i, name.c_str());
            gen_elements[i].file[0] = 0;
            return 0;
        }
    }
    return 1;
}

char Cards::GenerateSetElementFilename(int element, const char* file)
{
    if (element < 0 || element >= MCG_NUM_ELEMS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid element num %d", element);
        return 0;
    }
    McgElemPart* e = &gen_elements[element];
    if (!file || !file[0] || std::strlen(file) >= 503) {
        e->file[0] = 0;
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid filename for element %d", element);
        return 0;
    }
    // memmove allows file to be the element's own buffer. The copy is also made before the check
    // below, which overwrites gen_filename, so a pointer from GenerateGetElementFilename can be
    // passed in.
    std::memmove(e->file, file, std::strlen(file) + 1);
    if (!GenerateCheckElementFileExists(element, 1)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Element %d does not exist <%s>", element, e->file);
        e->file[0] = 0;
        return 0;
    }
    return 1;
}

char Cards::GenerateSetElementPathAndFilename(int element, const char* folder, const char* name)
{
    if (element < 0 || element >= MCG_NUM_ELEMS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid element num %d", element);
        return 0;
    }
    // Two null pointers are the way to remove an element's file, and count as success. If only one
    // is missing or empty, the name is cleared too, but as an error.
    if (!folder && !name) {
        gen_elements[element].file[0] = 0;
        return 1;
    }
    // With the slash added, the longest name is 501 + 1 = 502 characters, just within the limit of
    // GenerateSetElementFilename.
    if (folder && name && folder[0] && name[0] && std::strlen(folder) + std::strlen(name) < 502) {
        std::string file = std::string(folder) + "/" + name;
        return GenerateSetElementFilename(element, file.c_str());
    }
    gen_elements[element].file[0] = 0;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid path/filename for element %d", element);
    return 0;
}

char Cards::GenerateSetCardTextureSize(int size, char size_mode, int blur_passes)
{
    // This is the size at which cards are drawn; the saved files are smaller if size_mode asks for
    // halving. A refused size leaves the earlier values in place.
    switch (size) {
    case 32: case 64: case 128: case 256: case 512: case 1024: break;
    default:
        DebugErrorAlt(__PRETTY_FUNCTION__, "Size not ok (%d)", size);
        return 0;
    }
    gen_width = gen_height = size;
    gen_size_mode = (EngUInt8)size_mode;
    gen_blur_passes = blur_passes;
    return 1;
}

// The folder is <base>/<name>; the name must be one plain folder name so
// that the folder is never the working directory or outside its base.
char Cards::GenerateSetGeneratedCardsPath(const char* base, const char* name, char create, char faces_from_output)
{
    // Cleared first and set again only at the end, so after any failure GenerateASingleCard
    // refuses to write instead of using the earlier folder.
    gen_output_set = 0;
    if (!base || !name || !name[0] || std::strlen(base) + std::strlen(name) >= 493) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid Path");
        return 0;
    }
    if (!CardsDecksIsSafeName(name, CD_NAME_SIZE)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Deck name is not a plain name <%s>", name);
        return 0;
    }
    gen_faces_from_output = (EngUInt8)faces_from_output;
    // An empty base means the working directory, written as ./ before the name.
    gen_output = base[0] ? std::string(base) + "/" + name : std::string("./") + name;
    if (!EngFileDirectoryExists(gen_output.c_str())) {
        if (!create) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Directory not found <%s>", gen_output.c_str());
            return 0;
        }
        if (!EngFileCreateDirectory(gen_output.c_str())) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could create directory <%s>", gen_output.c_str());
            return 0;
        }
    }
    gen_output_set = 1;
    return 1;
}

char* Cards::GenerateGetGeneratedCardsPath()
{
    static char empty[1] = "";
    // The pointer leads into gen_output and holds until the path is set again or reset.
    return gen_output_set ? gen_output.data() : empty;
}

void Cards::GenerateWantRankAndSuitsTexAlso(char want, int size)
{
    // Only recorded here; GenerateRankAndSuitsTex checks the size when it makes the picture.
    gen_want_rs = (EngUInt8)want;
    gen_rs_size = size;
}

char Cards::GenerateDoCardsNeedGenerating()
{
    // Without an output folder there is nothing to compare with, so the answer is yes.
    if (gen_need_generating || !gen_output_set) return 1;
    std::string folder = gen_output + "/";
    if (gen_want_rs && !EngFileExists((folder + "RanksAndSuits.tga").c_str())) return 1;
    std::string last;
    for (int s = 0; s < 4; s++) {
        for (int r = 1; r <= 13; r++) {
            last = folder + GetCardFilenameLetters(s, r) + ".tga";
            if (!EngFileExists(last.c_str())) return 1;
        }
    }
    // Of the 52 faces only the last is opened, and its size stands for the rest. A file that
    // cannot be read also means generating again.
    EngTga probe;
    if (!probe.LoadFromFile(last.c_str(), 1)) return 1;
    int w = probe.GetWidth(), h = probe.GetHeight();
    // Each halving in GenerateASingleCard is one shift here: 1024 with size mode 2 gives 256. The
    // two must treat the modes alike.
    int want = gen_width >> (gen_size_mode == 1 ? 1 : gen_size_mode == 2 ? 2 : 0);
    return w != want || h != want;
}

char Cards::GenerateLoadElementTgaData(int element)
{
    if (element < 0 || element >= MCG_NUM_ELEMS) return 0;
    McgElemPart* e = &gen_elements[element];
    if (!e->file[0]) {
        if (element != MCG_ELEM_BACK_OVERLAY)
            DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid filename in element %d", element);
        return 0;
    }
    std::string file = FindFile(e->file, kLoadExts);
    if (file.empty()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load element %d <%s>", element, e->file);
        return 0;
    }
    int kind = EngTexture_GetFileExt(file.c_str(), 0);
    if (kind == 2) {
        // The kind is stored because BlendMode later chooses by it whether the picture's own alpha
        // or a settings byte decides the mode.
        e->file_kind = MCG_FILE_KIND_TGA;
        int w = 0, h = 0;
        // The size is read before the pixels, so an oversized file is refused without being
        // loaded.
        e->image.GetSizeFromFile(file.c_str(), &w, &h, nullptr);
        if (w > MCG_ELEM_MAX_SIDE || h > MCG_ELEM_MAX_SIDE) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Element picture too large [%d,%d] <%s>", w, h, file.c_str());
            return 0;
        }
        // A TGA is read whole, so it is held to the size the other kinds are
        // shrunk to: larger ones would cost up to 64 MB each.
        if (w > MCG_ELEM_DECODE_SIDE || h > MCG_ELEM_DECODE_SIDE) {
            DebugErrorAlt(__PRETTY_FUNCTION__,
                          "Element picture too large for a TGA [%d,%d] <%s>: save it as a PNG or a JPEG", w, h,
                          file.c_str());
            return 0;
        }
        if (!e->image.LoadFromFile(file.c_str(), 1)) return 0;
        float fade = gen_settings.fade_level;
        // The shape is left out of the fade because its alpha gives the card its outline.
        if (element != MCG_ELEM_SHAPE && fade > 0) e->image.FadeAlpha(fade);
        return 1;
    }
    char png = kind == 4;
    e->file_kind = png ? MCG_FILE_KIND_PNG : MCG_FILE_KIND_JPEG_BMP;
    // For JPEG and BMP the shape uses one brightness rule and the other elements another, whose
    // result is inverted below. The value for PNG has no effect, as DecodeToTga keeps the file's
    // alpha.
    char alpha_type = png ? 2 : element == MCG_ELEM_SHAPE ? 3 : 6;
    if (!DecodeToTga(file, png, alpha_type, &e->image)) return 0;
    if (!png && element != MCG_ELEM_SHAPE) e->image.InvertAlpha();
    return 1;
}

char Cards::GenerateLoadElementPart(int element)
{
    if (element < 0 || element >= MCG_NUM_ELEMS) return 0;
    McgElemPart* e = &gen_elements[element];
    // Freed first, so an early return or a failure cannot leave an earlier picture marked as
    // loaded.
    FreeElement(e);
    // These cases return 1 with loaded still 0: nothing went wrong, but there is no picture.
    // Drawing code therefore has to test loaded and not rely on this result.
    if (element == MCG_ELEM_ACES && gen_settings.num_aces_pics == 0) return 1;
    if ((element == MCG_ELEM_KINGS || element == MCG_ELEM_QUEENS || element == MCG_ELEM_JACKS) && !e->file[0])
        return 1;
    if (!GenerateLoadElementTgaData(element)) {
        FreeElement(e);
        if (element == MCG_ELEM_BACK_OVERLAY) return 1;
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load element <%d> <%s>", element, e->file);
        return 0;
    }
    if (!e->image.GetData() || e->image.GetWidth() <= 0 || e->image.GetHeight() <= 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid tga data");
        FreeElement(e);
        return 0;
    }
    // The part is the whole picture at first; GeneratePrepareForGenerating cuts it down for the
    // elements that are sheets.
    e->part_width = e->image.GetWidth();
    e->part_height = e->image.GetHeight();
    e->loaded = 1;
    return 1;
}

// Returns -1 if generating is impossible, 0 if a blank replacement could not be made and 1
// otherwise. It must run before any card is drawn.
char Cards::GeneratePrepareForGenerating()
{
    if (!gen_initialised) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Error - Call Cards::Init() first");
        return -1;
    }
    char result = 1;
    for (int i = 0; i < MCG_NUM_ELEMS; i++) {
        if (GenerateLoadElementPart(i) || !IsRequired(i)) continue;
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create element part %d - creating empty data", i);
        McgElemPart* e = &gen_elements[i];
        // A blank picture of the card's size lets the rest of the deck be made when one required
        // file is missing.
        if (!e->image.CreateWithColour(gen_width, gen_height, 32, 1, 1, 1, 0)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create empty tga data (part %d)", i);
            result = 0;
            continue;
        }
        e->part_width = gen_width;
        e->part_height = gen_height;
        e->loaded = 1;
    }
    McgElemPart* suits = &gen_elements[MCG_ELEM_SUITS];
    McgElemPart* ranks = &gen_elements[MCG_ELEM_RANKS];
    // Suits and court pictures are sheets of 2 x 2 cells and ranks one of 4 x 4. Pixels left over
    // by the division are not used.
    suits->part_width = suits->image.GetWidth() / 2;
    suits->part_height = suits->image.GetHeight() / 2;
    ranks->part_width = ranks->image.GetWidth() / 4;
    ranks->part_height = ranks->image.GetHeight() / 4;
    for (int i = MCG_ELEM_KINGS; i <= MCG_ELEM_JACKS; i++) {
        gen_elements[i].part_width = gen_elements[i].image.GetWidth() / 2;
        gen_elements[i].part_height = gen_elements[i].image.GetHeight() / 2;
    }
    // The same clockwise order as SuitCell, so suits and court sheets are laid out alike.
    const int sx[4] = {0, 1, 1, 0}, sy[4] = {0, 0, 1, 1};
    for (int s = 0; s < 4; s++) {
        gen_suit_x[s] = sx[s] * suits->part_width;
        gen_suit_y[s] = sy[s] * suits->part_height;
    }
    for (int r = 1; r <= 13; r++) {
        // Ranks 2 to 13 fill the first three rows from the left and the ace opens the fourth. Rank
        // 10 is at column 0, row 2, the king at column 3, row 2, and the ace at column 0, row 3.
        int col = r == 1 ? 0 : (r - 2) % 4;
        int row = r == 1 ? 3 : (r - 2) / 4;
        gen_rank_x[r - 1] = col * ranks->part_width;
        gen_rank_y[r - 1] = row * ranks->part_height;
    }
    // Needs the suits and ranks pictures loaded by the loop above. Without the coloured copies no
    // pip or rank can be drawn, so the run ends here.
    if (!GenerateSetupSuitAndRankDatas()) return -1;
    McgElemPart* base = &gen_elements[MCG_ELEM_BASE];
    if (gen_settings.use_base_col && base->loaded) {
        EngUInt32* d = base->image.GetData();
        const float* c = gen_settings.base_col;
        for (int i = 0; i < base->image.GetWidth() * base->image.GetHeight(); i++) {
            unsigned r = (d[i] >> 16) & 0xFF, g = (d[i] >> 8) & 0xFF, b = d[i] & 0xFF;
            // The darkest channel is taken as the grey level and multiplied by the base colour: a
            // pixel with minimum 200 and a factor of 0.5 gives 100. The picture is changed in
            // place, but each preparation loads it anew, so the tint does not build up.
            unsigned m = r < g ? (r < b ? r : b) : (g < b ? g : b);
            d[i] = EngTgaMakePixel(d[i] >> 24, (unsigned)(int)(m * c[0]), (unsigned)(int)(m * c[1]),
                                   (unsigned)(int)(m * c[2]));
        }
    }
    return result;
}

char Cards::GenerateSetupSuitAndRankDatas()
{
    McgElemPart* suits = &gen_elements[MCG_ELEM_SUITS];
    McgElemPart* ranks = &gen_elements[MCG_ELEM_RANKS];
    if (!suits->loaded || !ranks->loaded || !suits->image.GetData() || !ranks->image.GetData()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Elements not ok");
        return 0;
    }
    const CardsGenSettings& s = gen_settings;
    // Indexed by suit: 0 hearts, 1 spades, 2 diamonds, 3 clubs. The first two must be hearts and
    // spades because a two-colour deck builds only those.
    const float* colours[4] = {s.hearts_col, s.spades_col, s.diamonds_col, s.clubs_col};
    for (int i = 0; i < 4; i++) {
        gen_suit_images[i].Destroy();
        gen_rank_images[i].Destroy();
    }
    // Records how many copies were really built, so that the lookups below do not depend on
    // decks_four_colour changing afterwards.
    gen_colour_copies = decks_four_colour ? 4 : 2;
    for (int i = 0; i < gen_colour_copies; i++) {
        const float* c = colours[i];
        EngTga* si = &gen_suit_images[i];
        EngTga* ri = &gen_rank_images[i];
        si->Destroy();
        ri->Destroy();
        if (!si->CreateWithColour(suits->image.GetWidth(), suits->image.GetHeight(), 32, 0, 0, 0, 1) ||
            !ri->CreateWithColour(ranks->image.GetWidth(), ranks->image.GetHeight(), 32, 0, 0, 0, 1))
            return 0;
        // Suits painted in their own colours are copied as they are; ranks are coloured in either
        // case. The copy counts 4 bytes a pixel and relies on both images having the same size.
        if (s.suits_no_colours)
            std::memcpy(si->GetData(), suits->image.GetData(), (size_t)si->GetWidth() * si->GetHeight() * 4);
        else if (!GenerateOverwriteDataColourWhiteTrans(c[0], c[1], c[2], &suits->image, si))
            return 0;
        if (!GenerateOverwriteDataColourWhiteTrans(c[0], c[1], c[2], &ranks->image, ri)) return 0;
    }
    return 1;
}

EngTga* Cards::GenerateSuitImage(int suit)
{
    if (suit < 0 || suit > 3) return nullptr;
    // With two copies the lowest bit picks one: diamonds (2) use copy 0 with hearts, clubs (3) use
    // copy 1 with spades.
    return &gen_suit_images[gen_colour_copies == 4 ? suit : suit & 1];
}

EngTga* Cards::GenerateRankImage(int suit)
{
    if (suit < 0 || suit > 3) return nullptr;
    return &gen_rank_images[gen_colour_copies == 4 ? suit : suit & 1];
}

char Cards::GenerateOverwriteDataColourWhiteTrans(float r, float g, float b, EngTga* source, EngTga* target)
{
    // The images must match in size because one index runs through both.
    if (!source || !target || !source->GetData() || !target->GetData() || source->GetWidth() != target->GetWidth() ||
        source->GetHeight() != target->GetHeight() || source->GetSize() != target->GetSize())
        return 0;
    int n = source->GetWidth() * source->GetHeight();
    const EngUInt32* src = source->GetData();
    EngUInt32* dst = target->GetData();
    int cols[3];
    const float k[3] = {r, g, b};
    for (int c = 0; c < 3; c++) {
        // Colour values outside 0 to 1 are held to 0 to 255.
        int v = (int)(k[c] * 255);
        cols[c] = v >= 256 ? 255 : v < 0 ? 0 : v;
    }
    for (int i = 0; i < n; i++) {
        EngUInt32 p = src[i];
        unsigned pr = (p >> 16) & 0xFF, pg = (p >> 8) & 0xFF, pb = p & 0xFF;
        unsigned m = pr < pg ? (pr < pb ? pr : pb) : (pg < pb ? pg : pb);
        int d = 255 - (int)m;
        unsigned out[3];
        // Black turns into the full colour, white stays white and greys fall between. For a target
        // of 204 and a minimum of 55, d is 200 and the result is 255 - 51 * 200 / 255 = 215. Alpha
        // is kept.
        for (int c = 0; c < 3; c++) out[c] = (unsigned)(255 - ((255 - cols[c]) * d) / 255);
        dst[i] = EngTgaMakePixel(p >> 24, out[0], out[1], out[2]);
    }
    return 1;
}

void Cards::GenerateCleanupAfterGenerating()
{
    // File names and settings survive, so GeneratePrepareForGenerating can load everything again.
    // Cards cannot be drawn properly until it has.
    for (McgElemPart& e : gen_elements) FreeElement(&e);
    for (int i = 0; i < 4; i++) {
        gen_suit_images[i].Destroy();
        gen_rank_images[i].Destroy();
    }
}

// Returns the file used, as a pointer into gen_filename, or null on failure. An empty string means
// a court picture that has no file, which is allowed.
char* Cards::GenerateLoadElementTexture(int element, EngTexture* texture, char name_only)
{
    static char empty[1] = "";
    if (element < 0 || element >= MCG_NUM_ELEMS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid element num %d", element);
        return nullptr;
    }
    McgElemPart* e = &gen_elements[element];
    if (!e->file[0]) {
        if (element >= MCG_ELEM_KINGS && element <= MCG_ELEM_JACKS) return empty;
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid filename in element %d", element);
        return nullptr;
    }
    // Exactly one of the two must be given: a texture to load, or name_only to ask for the file
    // alone.
    if ((texture != nullptr) == (name_only != 0)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parameters Error");
        return nullptr;
    }
    std::string file = FindFile(e->file, kLoadExts);
    if (file.empty()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load element %d <%s>", element, e->file);
        return nullptr;
    }
    gen_filename = file;
    if (name_only) return gen_filename.data();
    int kind = EngTexture_GetFileExt(file.c_str(), 0);
    // Only TGA and PNG are loaded with alpha.
    char alpha = kind == 2 || kind == 4;
    if (!texture->LoadFromFileFitting(file.c_str(), alpha, alpha ? 2 : 0, MCG_ELEM_DECODE_SIDE)) return nullptr;
    return gen_filename.data();
}
