// Card pictures and the deck-side model: file names through the game's
// callbacks, loading the faces, back, shadow and deck side, shaping every
// texture quad to the card size, the pictures of empty card spaces, and
// releasing it all with the graphics device.
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngString.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngTextureGL.h"

namespace {

// LoadModel hands this function to the model loader with its own Cards object as the last
// argument, which arrives here as cards. The returned pointer is model_filename's own buffer, so
// it holds only until the next material is answered.
char* MaterialOverwriteCB(EngXfile* model, int part, char* material, char* texture_name, void*, void* cards)
{
    DebugAssertAlt(cards != nullptr, "CardsMaterialOverwrite", "No cards");
    if (!cards) return nullptr;
    Cards* c = static_cast<Cards*>(cards);
    if (!c->MaterialOverwrite(model, part, material, texture_name)) return nullptr;
    return c->model_filename.data();
}

// The rank letter of an empty space's picture, or 0.
char SpaceLetter(int rank)
{
    static const char letters[] = "A23456789TJQK";
    // Rank 14 is a second number for the ace, beside rank 1. For the others the rank less one is
    // the index: rank 10 reads letters[9], which is 'T'.
    if (rank == 14) return 'A';
    if (rank < 1 || rank > 13) return 0;
    return letters[rank - 1];
}

}  // namespace

// Answers a model material's replacement picture; the name lands in
// model_filename. 0 keeps the model's own picture.
char Cards::MaterialOverwrite(EngXfile*, int, char*, char* texture_name)
{
    if (!texture_cb) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture Filename CB not setup");
        return 0;
    }
    if (!texture_name) return 0;
    char shrink = 0;
    char* answer = nullptr;
    // The match is exact, case included. A model picture with any other name falls through with a
    // null answer and so stays as the model has it.
    if (std::strcmp(texture_name, "DeckSide.bmp") == 0) {
        answer = texture_cb(game, this, CARDS_TEX_DECK_SIDE, &shrink, texture_cb_data);
    } else if (std::strcmp(texture_name, "Back.bmp") == 0) {
        answer = texture_cb(game, this, CARDS_TEX_BACK, &shrink, texture_cb_data);
    } else if (std::strcmp(texture_name, "Blank.bmp") == 0) {
        if (!path_cb) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "No path filename cb setup");
            return 0;
        }
        char* folder = path_cb(CARDS_PATH_LETTERS);
        // This name is built from the letters folder and not asked from texture_cb. An empty or
        // null folder gives the bare file name, with no leading slash that would point at the file
        // system's root.
        model_filename = folder && folder[0] ? std::string(folder) + "/" : std::string();
        model_filename += std::string("Blank") + file_extension;
        return 1;
    }
    if (!answer) return 0;
    // The assignment copies the text, so the answer no longer depends on the callback's buffer.
    model_filename = answer;
    return 1;
}

// Writes the rank letter and then the suit letter: suit 0 with rank 10 gives "th". Ranks 0 and -1
// give fixed names and ignore the suit. The result sits in the shared letters member, so the next
// call overwrites it, and it is never null.
char* Cards::GetCardFilenameLetters(int suit, int rank)
{
    static const char ranks[] = "a23456789tjqk";
    static const char suits[] = "hsdc";
    if (rank == 0) {
        EngSafeStrcpy(letters, "ba", sizeof(letters));
        return letters;
    }
    if (rank == -1) {
        EngSafeStrcpy(letters, "ds", sizeof(letters));
        return letters;
    }
    // Both places start as '?', so a rank or suit out of range is logged and still leaves a
    // terminated two-character name.
    letters[0] = '?';
    letters[1] = '?';
    letters[2] = 0;
    // Both ace numbers must lead to the same picture file, so 14 is folded into 1 before the range
    // test.
    if (rank == 14) rank = 1;
    if (rank >= 1 && rank <= 13)
        letters[0] = ranks[rank - 1];
    else
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid rank specified");
    if (suit >= 0 && suit <= 3)
        letters[1] = suits[suit];
    else
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid suit specified");
    return letters;
}

// Joins folder, prefix and extension in gen_filename and returns a pointer into it. The next call
// overwrites that text, so a caller that needs the name for longer must copy it. Null comes back
// for an empty prefix, one of 60 characters or more, or a missing path callback.
char* Cards::GetTextureFileName(const char* prefix, CardsPathType kind, char png)
{
    if (!prefix || !prefix[0] || std::strlen(prefix) >= 60) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid prefix");
        return nullptr;
    }
    std::string name = std::string(prefix) + (png ? ".png" : file_extension);
    // Faces alone can come from the gen_output folder, and only when both flags are set. This test
    // stands before the path_cb check because that branch does not use the callback.
    if (kind == CARDS_PATH_FACES && gen_faces_from_output && gen_output_set) {
        gen_filename = gen_output + "/" + name;
        return gen_filename.data();
    }
    if (!path_cb) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No path filename cb setup");
        return nullptr;
    }
    char* folder = path_cb(kind);
    gen_filename = folder && folder[0] ? std::string(folder) + "/" + name : name;
    return gen_filename.data();
}

// Chains the two name builders, so the result lives in gen_filename like any other texture name.
// The path callback is required here even when the faces are taken from gen_output.
char* Cards::GetCardFacePicName(int suit, int rank)
{
    if (!path_cb) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No path filename cb setup");
        return nullptr;
    }
    return GetTextureFileName(GetCardFilenameLetters(suit, rank), CARDS_PATH_FACES, 0);
}

// Lays the texture on a rectangle centred on the origin in the z = 0 plane, half_w and half_h to
// each side. A texture that is not loaded is skipped, so callers may pass one without testing it.
// With reshape_only just the corners change; normal, draw direction and texture coordinates stay.
void Cards::SetupCardTexture(EngTexture* tex, char keep_coords, char reshape_only)
{
    if (!tex || !tex->IsOk()) return;
    Vector3d a = {-half_w, half_h, 0}, b = {half_w, -half_h, 0};
    tex->Position3dVec3(0, &a, &b);
    if (reshape_only) return;
    tex->SetNormal(0, 0, -1);
    tex->Set3dDrawDir(0);
    // The coordinates run from 1 down to 0 on both axes. Single faces and card spaces get them;
    // the back, the shadow and the sheet of all faces pass keep_coords and are left with the ones
    // they have.
    if (!keep_coords) tex->SetTextureCoordinates(1, 1, 0, 0);
}

// Brings the quads in line with the current half_w and half_h, so it has to run after those
// change. It only reshapes, which keeps the coordinates last chosen for the all-faces sheet. Faces
// still waiting for their file are skipped here and get the current size when they load.
void Cards::UpdateAllCardTextures()
{
    for (EngTexture& t : face_textures) SetupCardTexture(&t, 0, 1);
    SetupCardTexture(&all_faces_texture, 0, 1);
    for (EngTexture& t : space_textures) SetupCardTexture(&t, 0, 1);
    SetupCardTexture(&back_texture, 0, 1);
    if (shadow_texture.IsOk()) SetupCardTexture(&shadow_texture, 0, 1);
}

// The running number and picture file of a face; false, logged, when the
// card has neither.
char Cards::FaceFileOf(CardsSuit suit, CardsRank rank, int* n, std::string* file)
{
    *n = CardsGetNumberFromSuitAndRank(suit, rank);
    if (*n < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not get mod tex num for [%d,%d]", suit, rank);
        return 0;
    }
    // The name points into gen_filename, which the next name request overwrites; copying it into
    // the caller's string below keeps it valid.
    char* name = GetCardFacePicName(suit, rank);
    if (!name) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Cannot get card face pic name for card [%d,%d]", suit, rank);
        return 0;
    }
    *file = name;
    return 1;
}

// Replaces face n with the picture in file. The old texture is destroyed first, so a failed load
// leaves the face without a picture.
char Cards::LoadFaceFile(int n, const std::string& file)
{
    // The waiting entry is dropped before the load is tried, so a file that cannot be loaded is
    // not tried again at every draw. For the same reason file must not refer to this entry itself.
    face_files_waiting[n].clear();
    EngTexture* tex = &face_textures[n];
    tex->Destroy();
    if (!tex->LoadFromFile(file.c_str(), textures_have_alpha, alpha_type)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load card texture <%s>", file.c_str());
        return 0;
    }
    SetupCardTexture(tex, 0, 0);
    return 1;
}

char Cards::LoadCardFace(CardsSuit suit, CardsRank rank)
{
    if (use_3d_models) return 1;
    int n = -1;
    std::string file;
    // The && stops at the first failure, so LoadFaceFile never sees the -1 that n starts with.
    return FaceFileOf(suit, rank, &n, &file) && LoadFaceFile(n, file);
}

// The face's picture is named now and loaded when the face is first drawn
// (a deck's 52 pictures take a while, and the first screens show few
// faces or none). A picture missing now is an error now, as a load's.
char Cards::WaitCardFace(CardsSuit suit, CardsRank rank)
{
    if (use_3d_models) return 1;
    int n = -1;
    std::string file;
    if (!FaceFileOf(suit, rank, &n, &file)) return 0;
    // The old picture goes at once; otherwise the face would still hold it while the new file
    // waits.
    face_textures[n].Destroy();
    if (!EngFileExists(file.c_str())) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No card picture <%s>", file.c_str());
        return 0;
    }
    face_files_waiting[n] = file;
    return 1;
}

// The face's picture loaded when it waits to be; false when there is none.
char Cards::LoadWaitingFace(int n)
{
    if (face_files_waiting[n].empty()) return 0;
    // This must be a copy: LoadFaceFile clears the waiting entry before it reads the name, and a
    // reference would then be an empty string.
    const std::string file = face_files_waiting[n];
    return LoadFaceFile(n, file);
}

// Loads all 52 faces at once, suits 0 to 3 with ranks 1 to 13, without the waiting list. It stops
// at the first failure, and the faces loaded up to then stay loaded.
char Cards::LoadCardFaces()
{
    for (int s = 0; s < 4; s++)
        for (int r = 1; r <= 13; r++)
            if (!LoadCardFace((CardsSuit)s, (CardsRank)r)) return 0;
    return 1;
}

// The texture callback's file name for a flat card picture; null, logged
// under the caller's name, when the callback is not registered.
char* Cards::AskTextureFilename(Game* game_p, CardsTextureFilenameType kind, char* shrink, const char* func)
{
    if (!texture_cb) {
        DebugErrorAlt(func, "Texture filename CB not setup");
        return nullptr;
    }
    return texture_cb(game_p, this, kind, shrink, texture_cb_data);
}

// Asks for the back's file and for a fallback, and needs both names before it touches the present
// back. A missing name therefore leaves the old back in place, while a failed load leaves none.
char Cards::LoadCardBack(Game* game_p)
{
    DebugAssertAlt(game_p != nullptr, __PRETTY_FUNCTION__, "No game");
    if (use_3d_models) return 1;
    char shrink = 0;
    char* name = AskTextureFilename(game_p, CARDS_TEX_BACK, &shrink, __PRETTY_FUNCTION__);
    if (!name) {
        // AskTextureFilename has already logged a missing callback, so only a null answer from a
        // registered one is logged here.
        if (texture_cb) DebugErrorAlt(__PRETTY_FUNCTION__, "No texture filename");
        return 0;
    }
    // The name is copied before the second request, because the callback may build both answers in
    // the same buffer.
    std::string file = name;
    char* fallback = texture_cb(game_p, this, CARDS_TEX_BACK_FALLBACK, nullptr, texture_cb_data);
    if (!fallback) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No fallback texture filename");
        return 0;
    }
    back_texture.Destroy();
    if (!EngFileExists(file.c_str())) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Card back texture does not exist - using fallback");
        file = fallback;
    }
    // The shrink flag was set by the request for the normal back, and it applies to the fallback
    // picture as well.
    char ok = shrink ? back_texture.LoadFromFileAndShrinkToHalfSize_GL(file.c_str(), textures_have_alpha, alpha_type)
                     : back_texture.LoadFromFile(file.c_str(), textures_have_alpha, alpha_type);
    if (!ok) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load texture");
        return 0;
    }
    SetupCardTexture(&back_texture, 1, 0);
    return 1;
}

// A null name returns before the old shadow is destroyed, so that shadow stays. The callback gets
// a null shrink pointer here, so it has to accept one for this kind.
char Cards::LoadCardShadow(Game* game_p)
{
    DebugAssertAlt(game_p != nullptr, __PRETTY_FUNCTION__, "No game");
    if (use_3d_models) return 1;
    char* name = AskTextureFilename(game_p, CARDS_TEX_SHADOW, nullptr, __PRETTY_FUNCTION__);
    if (!name) return 0;
    std::string file = name;
    shadow_texture.Destroy();
    if (!shadow_texture.LoadFromFile(file.c_str(), textures_have_alpha, alpha_type)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load card shadow texture");
        return 0;
    }
    SetupCardTexture(&shadow_texture, 1, 0);
    return 1;
}

// Loads a model scaled to load_scale times the load_width, load_height and load_depth members, so
// these must be set before the call. Material pictures are asked back through MaterialOverwriteCB
// during the load.
char Cards::LoadModel(Game*, CardsXfileType kind, EngXfile* model)
{
    if (!path_cb || !xfile_cb) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No path or xfile filename callback specified");
        return 0;
    }
    if (!model) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid xfile");
        return 0;
    }
    // The kind is also cast to CardsPathType below, so the values 0 to 3 must mean matching things
    // in both enums.
    if (kind < 0 || kind > 3) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unknown xfile type [%d]", kind);
        return 0;
    }
    XfileConvert convert;
    std::memset(&convert, 0, sizeof(convert));
    return model->LoadFromFile(path_cb((CardsPathType)kind), xfile_cb(kind), load_scale * load_width,
                               load_scale * load_height, load_scale * load_depth, &convert, 0, 0,
                               MaterialOverwriteCB, game, this);
}

// LoadModel takes its size from members, so this method puts the given size there for one load and
// restores the old values whether it succeeds or not. A negative argument keeps the present value,
// while zero counts as a size: width 2 with height -1 loads 2 wide at the current load_height.
char Cards::LoadDeckSide(Game* game_p, float width, float height, float depth)
{
    float w = load_width, h = load_height, d = load_depth;
    if (width >= 0) load_width = width;
    if (height >= 0) load_height = height;
    if (depth >= 0) load_depth = depth;
    deck_side_model.Destroy();
    char ok = LoadModel(game_p, CARDS_XFILE_DECK_SIDE, &deck_side_model);
    load_width = w;
    load_height = h;
    load_depth = d;
    if (!ok) DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load deck side");
    return ok;
}

// Loads one picture that holds all faces in a grid and works out each card's rectangle in it.
// Cells are read row by row, suit after suit, from ace to king.
char Cards::LoadCardFacesFromTexture(int cell_width, int cell_height, char half_size, char* file)
{
    if (cell_width < 1 || cell_height < 1) return 0;
    faces_from_one_texture = 1;
    all_faces_texture.Destroy();
    if (half_size) {
        if (!all_faces_texture.LoadFromFileAndShrinkToHalfSize_GL(file, 1, 2)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load and shrink file <%s>", file ? file : "");
            return 0;
        }
    } else if (!all_faces_texture.LoadFromFile(file, 1, 2)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load file <%s>", file ? file : "");
        return 0;
    }
    int tw = all_faces_texture.GetWidth(), th = all_faces_texture.GetHeight();
    int cols = tw / cell_width, rows = th / cell_height;
    // Besides rejecting a cell larger than the picture, this keeps cols from being zero in the
    // division and remainder below.
    if (cols < 1 || rows < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid picture or parameters");
        return 0;
    }
    for (int n = 0; n < CARDS_NUM_CARD_NUMBERS; n++) {
        // Card numbers step by 14 per suit and remainder 0 is no card, while the grid has 13 cells
        // per suit without gaps. Number 30 is suit 2, rank 2, so k is 2 * 13 + 2 - 1 = 27. With 13
        // columns that is column 1, row 2; cells of 64 by 96 in an 832 by 384 picture give l = 64
        // / 832 and t = 192 / 384 = 0.5.
        int s = n / 14, r = n % 14;
        if (r == 0) continue;
        int k = s * 13 + r - 1;
        float l = (float)((k % cols) * cell_width) / tw, t = (float)((k / cols) * cell_height) / th;
        face_rects[n] = TexCoords{l, t, l + (float)cell_width / tw, t + (float)cell_height / th};
    }
    SetupCardTexture(&all_faces_texture, 1, 0);
    return 1;
}

// Points the shared sheet at card n's cell. One texture serves all the faces, so the choice holds
// only until the next call and must be made before each face is drawn from it.
void Cards::UpdateCardTextureCoordinatesForOneTexForAllCards(int n)
{
    if (n < 0 || n >= CARDS_NUM_CARD_NUMBERS) return;
    all_faces_texture.SetTextureCoordinates(&face_rects[n]);
}

namespace {

// A file as it is on disk now: its name, size and time of change ("-" when
// it cannot be read), so that a picture rewritten under the same name counts
// as another.
std::string FileOnDisk(const std::string& file)
{
    struct stat st;
    if (stat(file.c_str(), &st) != 0) return file + "|-";
    // The nanoseconds tell apart two writes of equal size within the same second.
    return file + "|" + std::to_string((long long)st.st_size) + "|" + std::to_string((long long)st.st_mtim.tv_sec) +
           "." + std::to_string((long long)st.st_mtim.tv_nsec);
}

}  // namespace

// True when tex still holds the picture described by source, so the work can be skipped. The
// source text alone is not enough: the GL name must also be the one recorded, which catches a
// texture that was reloaded elsewhere since.
char Cards::SpaceAlreadyMade(EngTexture* tex, const std::string& source)
{
    if (!tex->IsOk() || !tex->GetTextureGL()) return 0;
    auto made = spaces_made.find(tex);
    return made != spaces_made.end() && made->second.source == source &&
           made->second.gl_name == tex->GetTextureGL()->GetGLName();
}

// Call this after the final upload, because it records the GL name the texture has at that moment.
// A texture without a GL object loses its record instead. Records are kept by the texture's
// address.
void Cards::RememberSpaceMade(EngTexture* tex, const std::string& source)
{
    if (tex->IsOk() && tex->GetTextureGL())
        spaces_made[tex] = SpaceMade{source, tex->GetTextureGL()->GetGLName()};
    else
        spaces_made.erase(tex);
}

// Keeps the decoded frame picture in space_frame, so that filling several spaces reads and decodes
// the file once. It is read again when the file or the alpha settings change, or when the memory
// image is gone. The result in tex still has to be uploaded by the caller.
char Cards::LoadSpaceFrameToMemory(EngTexture* tex, const char* file)
{
    const std::string source = FileOnDisk(file) + "|" + std::to_string(textures_have_alpha) + std::to_string(alpha_type);
    EngTextureGL* frame = space_frame.GetTextureGL();
    if (space_frame_source != source || !frame || !frame->GetMemoryImage()) {
        space_frame.Destroy();
        // Cleared before the load, so that after a failure the old description cannot vouch for a
        // frame that is no longer there.
        space_frame_source.clear();
        if (!space_frame.LoadFromFileToMemory(file, textures_have_alpha, alpha_type, 1)) return 0;
        space_frame_source = source;
    }
    return tex->LoadFromOtherMemoryImage(&space_frame);
}

// Gives an empty space its frame picture, with the rank's letter on it unless plain is set; a
// plain space ignores rank. The sources are first compared with what the texture already holds,
// and only a difference leads to a rebuild.
char Cards::SetCardSpaceRank(int, EngTexture* tex, int rank, char plain)
{
    if (!path_cb) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No path filename cb setup");
        return 0;
    }
    if (!plain) {
        char letter = SpaceLetter(rank);
        if (!letter) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Unknown rank %d", rank);
            return 0;
        }
        char* folder = path_cb(CARDS_PATH_LETTERS);
        letter_path = folder && folder[0] ? std::string(folder) + "/" : std::string();
        letter_path += std::string(1, letter) + ".png";
    }
    if (use_3d_models) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not implemented yet");
        return 1;
    }
    if (!tex) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture not specified");
        return 0;
    }
    char* name = GetTextureFileName("CardSpace", CARDS_PATH_CARD_SPACE, 1);
    if (!name) {
        tex->Destroy();
        spaces_made.erase(tex);
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not get card space name");
        return 0;
    }
    // The description covers everything that shapes the result: both files as they are on disk and
    // the alpha settings. The leading word keeps it from ever equalling one made by
    // SetCardSpaceToCustomPic for the same texture.
    const std::string source = "rank|" + FileOnDisk(name) + "|" + (plain ? std::string("plain") : FileOnDisk(letter_path)) +
                               "|" + std::to_string(textures_have_alpha) + std::to_string(alpha_type);
    if (SpaceAlreadyMade(tex, source)) {
        // The picture can stay, but the card size may have changed since it was made, so the quad
        // is still set up again.
        SetupCardTexture(tex, 0, 0);
        return 1;
    }
    tex->Destroy();
    // The record goes before the rebuild starts, so every failure below leaves the space
    // unrecorded and the next call tries again.
    spaces_made.erase(tex);
    // The letter is drawn onto the space's picture while both are decoded in
    // memory: the space is uploaded once and nothing is read back.
    if (!LoadSpaceFrameToMemory(tex, name)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load texture");
        return 0;
    }
    if (!plain) {
        EngTexture letter;
        if (!letter.LoadFromFileToMemory(letter_path.c_str(), 1, 2, 1)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load letter texture");
            // Without its letter the space still gets the bare frame uploaded. The call reports
            // failure and records nothing, so a later call builds it anew.
            tex->LoadFromTextureInMemory(nullptr);
            return 0;
        }
        tex->CopyPartFromAnotherMemoryImage(&letter, 0, 0, 64, 64, 96, 96, 64, 64, 1);
    }
    if (!tex->LoadFromTextureInMemory(nullptr)) {
        tex->Destroy();
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load texture");
        return 0;
    }
    SetupCardTexture(tex, 0, 0);
    RememberSpaceMade(tex, source);
    return 1;
}

char Cards::LoadCardSpace(int n, EngTexture* tex)
{
    if (use_3d_models) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load card space model");
        return 0;
    }
    // Rank 0 has no letter and would be refused; the plain flag skips that lookup.
    return SetCardSpaceRank(n, tex, 0, 1);
}

// Shows a picture of the caller's choice on an empty space, either alone or drawn over the frame.
// It shares the records of SetCardSpaceRank, so a space can switch between the two and is rebuilt
// only when its sources differ.
char Cards::SetCardSpaceToCustomPic(int, char framed, EngTexture* tex, const char* file)
{
    if (!file || !file[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No filename");
        return 0;
    }
    if (use_3d_models) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not implemented yet");
        return 1;
    }
    if (!tex) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture not specified");
        return 0;
    }
    // The name is copied first because file may point into gen_filename, which the request for the
    // frame's name below overwrites.
    const std::string pic = file;
    std::string name;
    if (framed) {
        char* space = GetTextureFileName("CardSpace", CARDS_PATH_CARD_SPACE, 1);
        if (!space) {
            tex->Destroy();
            spaces_made.erase(tex);
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not get card space name");
            return 0;
        }
        name = space;
    }
    // An unframed space has a fixed word where the frame's file would stand, so turning the frame
    // on or off changes the description and forces a rebuild.
    const std::string source = "custom|" + (framed ? FileOnDisk(name) : std::string("unframed")) + "|" +
                               FileOnDisk(pic) + "|" + std::to_string(textures_have_alpha) +
                               std::to_string(alpha_type);
    if (SpaceAlreadyMade(tex, source)) {
        SetupCardTexture(tex, 0, 0);
        return 1;
    }
    tex->Destroy();
    spaces_made.erase(tex);
    if (!framed) {
        if (!tex->LoadFromFile(pic.c_str(), textures_have_alpha, alpha_type)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load texture (2) <%s>", pic.c_str());
            return 0;
        }
    } else {
        // The picture is drawn into the frame in memory, as the rank's letter.
        if (!LoadSpaceFrameToMemory(tex, name.c_str())) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load texture");
            return 0;
        }
        EngTexture over;
        if (!over.LoadFromFileToMemory(pic.c_str(), 1, 2, 1)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load texture (1) <%s>", pic.c_str());
            // As with a missing letter, the empty frame is uploaded and the space stays
            // unrecorded.
            tex->LoadFromTextureInMemory(nullptr);
            return 0;
        }
        tex->CopyPartFromAnotherMemoryImage(&over, 0, 0, -1, -1, 0, 0, -1, -1, 1);
        if (!tex->LoadFromTextureInMemory(nullptr)) {
            tex->Destroy();
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load texture");
            return 0;
        }
    }
    SetupCardTexture(tex, 0, 0);
    RememberSpaceMade(tex, source);
    return 1;
}

char Cards::SetCardFacePicOnModel(int, CardsSuit suit, CardsRank rank)
{
    if (!GetCardFacePicName(suit, rank)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Cannot get card face pic name");
        return 0;
    }
    DebugErrorAlt(__PRETTY_FUNCTION__, "Not implemented yet");
    return 1;
}

// Drops the waiting file names along with the textures, so no face is loaded by a later draw.
// After this the faces must be loaded or queued again.
void Cards::ReleaseCardTextures()
{
    for (EngTexture& t : face_textures) t.Destroy();
    for (std::string& file : face_files_waiting) file.clear();
    all_faces_texture.Destroy();
    for (EngTexture& t : space_textures) t.Destroy();
    back_texture.Destroy();
    shadow_texture.Destroy();
}

void Cards::ReleaseCardModels() { deck_side_model.Destroy(); }

void Cards::ReleaseAll()
{
    ReleaseCardModels();
    ReleaseCardTextures();
}
