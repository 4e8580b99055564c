// Line-by-line reader of text ".x" model files. Each mesh becomes one part of
// the model: unrolled triangle arrays, one material and at most one texture.
#include "Engine/Render/EngXfile.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngString.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngTexture.h"

namespace {

// The path is fixed, so a new dump replaces the previous one: OpenDump deletes the file before
// creating it again.
const char kDumpFile[] = "/Projects/XFP.inc";

// Looks at the first character only, so the line must already have lost its leading blanks in
// FormatLine. "-0.5;1;0;" counts as a number line, "Mesh {" and "}" do not. The cast is needed
// because isdigit is undefined for negative char values.
bool IsNumberLine(const char* line) {
    return std::isdigit(static_cast<unsigned char>(line[0])) || line[0] == '-';
}

// Compares just the length of the word. A line shorter than the word fails at its terminating
// zero, so no length check is needed first.
bool Begins(const char* line, const char* word) {
    return std::strncmp(line, word, std::strlen(word)) == 0;
}

bool Has(const char* line, const char* word) {
    return std::strstr(line, word) != nullptr;
}

}  // namespace

// Allocates nothing: the work arrays stay null until LoadFile calls AllocMemory, and memory_ok_
// stays 0 so that the accessors refuse to answer before then.
EngXfileParseGL::EngXfileParseGL() {
    memory_ok_ = 0;
    state_ = 0;
    brace_level_ = 0;
    level_flags_ = nullptr;
    level_matrices_ = nullptr;
    material_list_state_ = 0;
    num_mesh_materials_ = 0;
    cur_mesh_material_ = 0;
    std::memset(&convert_, 0, sizeof(convert_));
    has_texture_coords_ = 0;
    scale_on_ = 0;
    vertex_counter_ = normal_counter_ = face_counter_ = 0;
    num_face_material_indices_ = face_material_counter_ = 0;
    // -1 means that no material index has been read for the mesh; ParseMaterialIndex tests for it
    // and SetPartMaterial treats it as out of range.
    m_mesh_materials_index = -1;
    scale_x_ = scale_y_ = scale_z_ = 1.0f;
    mesh_materials_ = nullptr;
    model_ = nullptr;
    current_part_ = nullptr;
    part_number_ = 0;
    num_textured_materials_ = 0;
    std::memset(textured_material_names_, 0, sizeof(textured_material_names_));
    std::memset(texture_file_names_, 0, sizeof(texture_file_names_));
    // While this is 0, Reset rewinds the state and counters but leaves the counts and arrays of
    // the last mesh alone.
    allow_reset_ = 1;
    dump_file_ = nullptr;
    output_file_ = show_lines_ = 0;
    line_counter_ = 0;
    vertex_count_ = normal_count_ = face_count_ = 0;
    m_vertices = nullptr;
    m_normals = nullptr;
    m_faces = nullptr;
    normal_faces_ = nullptr;
    tex_coords_ = nullptr;
    file_name_scratch_[0] = 0;
    path_ = nullptr;
}

// Releases what the parser itself owns, the work arrays and the dump file. The model, its parts
// and their textures belong to the caller's model and are left untouched.
EngXfileParseGL::~EngXfileParseGL() {
    FreeMemory();
    if (dump_file_) {
        dump_file_->Close();
        delete dump_file_;
        dump_file_ = nullptr;
    }
}

// Gets all eight work arrays or none: if one allocation fails, FreeMemory gives back the others
// and 0 is returned. Arrays left from an earlier load are reported and freed first, because the
// parser keeps them after LoadFile for the accessors.
char EngXfileParseGL::AllocMemory() {
    if (m_vertices || m_normals || m_faces || normal_faces_ || tex_coords_ || level_flags_ || level_matrices_ ||
        mesh_materials_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Memory not freed ok");
        FreeMemory();
    }
    const char* me = "EngXfileParseGL::AllocMemory";
    m_vertices = static_cast<Vector3d*>(EngMalloc(sizeof(Vector3d) * ENG_XFILE_MAX_VERTICES, me, 1));
    m_normals = static_cast<Vector3d*>(EngMalloc(sizeof(Vector3d) * ENG_XFILE_MAX_VERTICES, me, 1));
    m_faces = static_cast<EngXfileFace*>(EngMalloc(sizeof(EngXfileFace) * ENG_XFILE_MAX_FACES, me, 1));
    normal_faces_ = static_cast<EngXfileFace*>(EngMalloc(sizeof(EngXfileFace) * ENG_XFILE_MAX_FACES, me, 1));
    tex_coords_ =
        static_cast<EngXfileTexCoord*>(EngMalloc(sizeof(EngXfileTexCoord) * ENG_XFILE_MAX_VERTICES, me, 1));
    level_flags_ = static_cast<char*>(EngMalloc(ENG_XFILE_MAX_LEVELS, me, 1));
    level_matrices_ = static_cast<EngMatrix*>(EngMalloc(sizeof(EngMatrix) * ENG_XFILE_MAX_LEVELS, me, 1));
    mesh_materials_ = static_cast<EngXfileMeshMaterial*>(
        EngMalloc(sizeof(EngXfileMeshMaterial) * ENG_XFILE_MAX_MESH_MATERIALS, me, 1));
    if (!m_vertices || !m_normals || !m_faces || !normal_faces_ || !tex_coords_ || !level_flags_ ||
        !level_matrices_ || !mesh_materials_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        FreeMemory();
        return 0;
    }
    memory_ok_ = 1;
    return 1;
}

void EngXfileParseGL::FreeMemory() {
    // Holds the addresses of the member pointers, not their values, so the loop can free each
    // block and also set the member to null. A second call then finds only nulls. An array added
    // to AllocMemory must be added here too.
    void** blocks[] = {reinterpret_cast<void**>(&m_vertices),     reinterpret_cast<void**>(&m_normals),
                       reinterpret_cast<void**>(&m_faces),        reinterpret_cast<void**>(&normal_faces_),
                       reinterpret_cast<void**>(&tex_coords_),    reinterpret_cast<void**>(&level_flags_),
                       reinterpret_cast<void**>(&level_matrices_), reinterpret_cast<void**>(&mesh_materials_)};
    for (void** b : blocks) {
        if (*b) EngFree(*b, 0, nullptr);
        *b = nullptr;
    }
    // The accessors test this flag before they touch an array, so it has to drop together with the
    // pointers.
    memory_ok_ = 0;
}

// Brings a raw line into the form the handlers expect: leading spaces dropped, tabs turned into
// spaces, and up to four trailing CR or LF characters cut off. "  3;0,1,2;\r\n" becomes
// "3;0,1,2;". A line that is too long is truncated to ENG_XFILE_LINE_SIZE - 1 characters, and a
// null argument makes the call do nothing.
void EngXfileParseGL::FormatLine(char* source, char* destination) {
    if (!source || !destination) return;
    const char* s = source;
    while (*s == ' ') ++s;
    size_t n = std::strlen(s);
    if (n > ENG_XFILE_LINE_SIZE - 1) n = ENG_XFILE_LINE_SIZE - 1;
    // memmove rather than memcpy, so that source and destination may overlap.
    std::memmove(destination, s, n);
    destination[n] = 0;
    for (size_t i = 0; i < n; ++i)
        if (destination[i] == '\t') destination[i] = ' ';
    for (int i = 0; i < 4 && n > 0 && (destination[n - 1] == '\r' || destination[n - 1] == '\n'); ++i)
        destination[--n] = 0;
}

// Works in two depths. Both rewind the state machine and clear the mesh materials; a full reset
// also clears the counts and the geometry arrays. MainPass uses the full form before a mesh and
// the short form after the last one, which leaves that mesh readable through the accessors.
void EngXfileParseGL::Reset(char full) {
    state_ = 0;
    material_list_state_ = 0;
    num_mesh_materials_ = 0;
    cur_mesh_material_ = 0;
    vertex_counter_ = normal_counter_ = face_counter_ = 0;
    face_material_counter_ = 0;
    // What is above this line concerns the position in the file and is reset in either case; what
    // is below is data of the mesh.
    if (!allow_reset_) return;
    if (mesh_materials_) std::memset(mesh_materials_, 0, sizeof(EngXfileMeshMaterial) * ENG_XFILE_MAX_MESH_MATERIALS);
    if (!full) return;
    vertex_count_ = normal_count_ = face_count_ = 0;
    has_texture_coords_ = 0;
    num_face_material_indices_ = 0;
    m_mesh_materials_index = -1;
    if (!memory_ok_) return;
    // The zeros matter to the handlers: when sscanf finds fewer numbers than expected, the
    // remaining fields keep what is written here.
    std::memset(m_vertices, 0, sizeof(Vector3d) * ENG_XFILE_MAX_VERTICES);
    std::memset(m_normals, 0, sizeof(Vector3d) * ENG_XFILE_MAX_VERTICES);
    std::memset(tex_coords_, 0, sizeof(EngXfileTexCoord) * ENG_XFILE_MAX_VERTICES);
    std::memset(m_faces, 0, sizeof(EngXfileFace) * ENG_XFILE_MAX_FACES);
    std::memset(normal_faces_, 0, sizeof(EngXfileFace) * ENG_XFILE_MAX_FACES);
}

// Frees the arrays of the part now being built. The range test is needed because part_number_
// equals the part count once the last mesh is finished.
void EngXfileParseGL::FreeCurrentMaterialLists() {
    if (model_ && model_->GetParts() && part_number_ >= 0 && part_number_ < model_->GetPartCount())
        model_->FreePartMaterialLists(part_number_);
}

// ---------------------------------------------------------------------------
// Loading

void EngXfileParseGL::TraceBanner(const char* title, bool with_path) {
    const char* hashes = "##########################################################";
    DebugInfo("%s", hashes);
    if (with_path && path_)
        DebugInfo("%s     Path: <%s>", title, path_);
    else
        DebugInfo("%s", title);
    DebugInfo("%s", hashes);
}

// Every part record starts without texture.
char EngXfileParseGL::PrepareParts() {
    EngXfilePart* parts = model_->GetParts();
    if (!parts) {
        DebugErrorAlt("EngXfileParseGL::LoadFile", "No parts.");
        return 0;
    }
    // Goes through the full table of ENG_XFILE_MAX_PARTS records, not the model's part count,
    // because CountParts has not yet set the count for this file.
    for (int i = 0; i < ENG_XFILE_MAX_PARTS; ++i) {
        parts[i].texture_index = -1;
        // A texture from an earlier load is destroyed here, before the pointer could be
        // overwritten. Each part owns its own texture object, so deleting it does not affect
        // another part.
        if (parts[i].texture) {
            parts[i].texture->Destroy();
            delete parts[i].texture;
            parts[i].texture = nullptr;
        }
    }
    num_textured_materials_ = 0;
    // The first mesh fills part 0. MainPass moves this pointer on as meshes are completed.
    current_part_ = &parts[0];
    return 1;
}

// Counting pass: the number of parts is known before the first is built.
char EngXfileParseGL::CountParts(EngFile* file) {
    char raw[ENG_XFILE_LINE_SIZE];
    char line[ENG_XFILE_LINE_SIZE];
    int meshes = 0;
    file->Rewind();
    while (file->ReadLine(raw, sizeof(raw))) {
        FormatLine(raw, line);
        // The space after the word keeps "MeshNormals", "MeshMaterialList" and "MeshTextureCoords"
        // out of the count. FormatLine has already turned a tab after "Mesh" into a space.
        if (Has(line, "Mesh ")) ++meshes;
    }
    // The count used up the file, so MainPass needs it back at the start.
    file->Rewind();
    // A count beyond the part records is never stored: the model would
    // otherwise index past them.
    model_->SetPartCount(meshes <= ENG_XFILE_MAX_MESHES ? meshes : 0);
    if (meshes == 0) {
        DebugErrorAlt("EngXfileParseGL::LoadFile", "Could not find any meshes in model");
        return 0;
    }
    if (meshes > ENG_XFILE_MAX_MESHES) {
        DebugErrorAlt("EngXfileParseGL::LoadFile", "Too many parts in model");
        return 0;
    }
    return 1;
}

// Main pass: every line through the state machine until the file ends or a
// line is refused; each completed mesh moves on to the next part.
char EngXfileParseGL::MainPass(EngFile* file) {
    Reset(1);
    brace_level_ = 0;
    // The frame matrices are cleared here and not in Reset, because Reset runs between meshes
    // while an outer frame can enclose several of them.
    for (int i = 0; i < ENG_XFILE_MAX_LEVELS; ++i) {
        level_flags_[i] = 0;
        level_matrices_[i].SetIdentityMatrix();
    }
    char raw[ENG_XFILE_LINE_SIZE];
    for (;;) {
        char outcome = file->ReadLine(raw, sizeof(raw)) ? ParseLine(raw) : 0;
        if (outcome == 0) return 1;
        if (outcome != 2) continue;
        // Must come before the part pointer moves on and before Reset wipes mesh_materials_, since
        // it copies from the one to the other.
        SetPartMaterial();
        if (show_lines_) {
            DebugInfo("###");
            DebugInfo("###  END PART %d  ##########################################", part_number_);
            DebugInfo("###");
        }
        ++part_number_;
        if (part_number_ > model_->GetPartCount()) {
            DebugErrorAlt("EngXfileParseGL::LoadFile", "Internal Error");
            return 0;
        }
        // With three parts, part_number_ runs 0, 1, 2 while meshes are parsed and becomes 3 after
        // the last one. At that point there is no further record to point at, so current_part_
        // becomes null and just the short reset is done.
        if (part_number_ < model_->GetPartCount()) {
            current_part_ = &model_->GetParts()[part_number_];
            Reset(1);
        } else {
            current_part_ = nullptr;
            Reset(0);
        }
    }
}

// Runs a load in fixed stages: allocate the work arrays, clear the part records, count the meshes,
// parse them, then load textures. Returns 0 as soon as a stage fails. The work arrays are kept in
// both cases, until FreeMemory, the destructor or the next load.
char EngXfileParseGL::LoadFile(EngXfileGL* model, EngFile* file, char* path, float scale_x, float scale_y,
                               float scale_z, XfileConvert* convert, char withAlpha, char alphaType,
                               EngXfileMaterialOverwriteCB callback, void* user1, void* user2) {
    if (!AllocMemory()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return 0;
    }
    if (!model || !file || !file->IsOpen()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return 0;
    }
    // Set before the stages below, which take the model and the path from these members and not as
    // arguments.
    model_ = model;
    path_ = path;
    if (output_file_) OpenDump();
    if (show_lines_) {
        TraceBanner("###  PARSING MODEL", true);
        DebugInfo("###");
    }
    line_counter_ = 0;
    part_number_ = 0;
    untextured_reported_ = 0;
    EngUtilsGL_ErrorCheck(__PRETTY_FUNCTION__, "Existing Error Before Function Call");
    // With a null convert the earlier settings stay in force; those are all zero after
    // construction, which means no rotation, negation, swap or flip.
    if (convert) convert_ = *convert;
    if (!PrepareParts() || !CountParts(file)) return 0;
    scale_x_ = scale_x;
    scale_y_ = scale_y;
    scale_z_ = scale_z;
    // Lets ApplyConversion skip the multiplication when all three factors are exactly 1.
    scale_on_ = !(scale_x == 1.0f && scale_y == 1.0f && scale_z == 1.0f);
    if (!MainPass(file)) return 0;
    if (show_lines_) TraceBanner("###  END MODEL  ##########################################", false);
    // Textures come after parsing because a part just records an index into texture_file_names_
    // while the lines are read; the names are turned into textures here.
    if (!LoadTextures(withAlpha, alphaType, callback, user1, user2)) return 0;
    EngUtilsGL_ErrorCheck(__PRETTY_FUNCTION__, "At End");
    if (show_lines_) {
        TraceBanner("###  END TEXTURES  #######################################", false);
        // Line tracing is switched off after one successful load and has to be requested again for
        // the next.
        show_lines_ = 0;
    }
    // Ends the display list that OpenDump or the last DumpPart left open in the generated text.
    // The object itself is deleted in the destructor.
    if (dump_file_) {
        dump_file_->Printf("glEndList();\r\n");
        dump_file_->Close();
    }
    return 1;
}

// Goes through the parts and loads a texture for those that have a texture index. Two parts with
// the same index load the file twice, each into its own object, which lets a part delete its
// texture without looking at the others. The first failure ends the load with 0; textures loaded
// before it stay with their parts.
char EngXfileParseGL::LoadTextures(char withAlpha, char alphaType, EngXfileMaterialOverwriteCB callback,
                                   void* user1, void* user2) {
    EngXfilePart* parts = model_->GetParts();
    char name[ENG_XFILE_NAME_SIZE];
    for (int p = 0; p < model_->GetPartCount(); ++p) {
        EngXfilePart& part = parts[p];
        int t = part.texture_index;
        // Parts without texture carry -1 and are passed over.
        if (t < 0 || t >= num_textured_materials_) continue;
        // The callback has three kinds of answer: null keeps the file's own name, an empty string
        // removes the texture from the part, and other text replaces the name.
        char* answer = callback ? callback(model_->GetOwner(), p, path_, texture_file_names_[t], user1, user2)
                                : nullptr;
        if (answer && !answer[0]) {
            if (part.texture) {
                part.texture->Destroy();
                delete part.texture;
                part.texture = nullptr;
            }
            // The part now counts as untextured, but its colours are still the white ones
            // SetPartMaterial gave it when the mesh was completed.
            part.texture_index = -1;
            continue;
        }
        // A name from the callback is used as it is, without path_. Otherwise the path is put in
        // front: "Models" and "wood.png" give "Models/wood.png".
        int len = answer ? std::snprintf(name, sizeof(name), "%s", answer)
              : path_    ? std::snprintf(name, sizeof(name), "%s/%s", path_, texture_file_names_[t])
                         : std::snprintf(name, sizeof(name), "%s", texture_file_names_[t]);
        // snprintf returns the length the full text would need, so a value equal to the buffer
        // size already means that the last character was cut off.
        if (len < 0 || len >= ENG_XFILE_NAME_SIZE) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Material name to long <%s>", answer ? answer : texture_file_names_[t]);
            return 0;
        }
        if (!part.texture) {
            part.texture = new (std::nothrow) EngTexture();
            if (!part.texture) {
                DebugErrorAlt(__PRETTY_FUNCTION__, "No memory.");
                return 0;
            }
        }
        if (!part.texture->LoadFromFileUsingExt(name, withAlpha, alphaType, xf_dat_ext_type)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load texture <%s> for part %d of model", name, p);
            // The half-made object is removed at once, so a non-null texture pointer is not left
            // standing for a failed load.
            part.texture->Destroy();
            delete part.texture;
            part.texture = nullptr;
            return 0;
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------
// The state machine

char EngXfileParseGL::ParseLine(char* source) {
    if (!source) return 0;
    if (show_lines_) ++line_counter_;
    char text[ENG_XFILE_LINE_SIZE];
    FormatLine(source, text);
    // Blank lines end here, so the handlers may rely on at least one character.
    if (!text[0]) return 1;
    // Traced before the braces are counted, so the level shown is the one in force before this
    // line.
    if (show_lines_ && state_ > 0) TraceLine(text, brace_level_);
    // A line changes the level by at most one in each direction, and "{ Wood }" leaves it
    // unchanged. The level is updated before the handler runs: ParseFrameMatrix and
    // ApplyFrameMatrices both depend on it.
    if (Has(text, "{")) ++brace_level_;
    if (Has(text, "}")) --brace_level_;
    if (brace_level_ < 0) DebugErrorAlt(__PRETTY_FUNCTION__, "Level: %d", brace_level_);

    // What each state does with a line.
    typedef char (EngXfileParseGL::*Handler)(const XLine&);
    struct StateHandler {
        signed char state;
        Handler handler;
    };
    // The state numbers are also set and compared in the handlers, so renumbering one means
    // changing both places. States 4 and 9 share a handler, as do 15 to 18; those read state_ to
    // see which list or value they are in.
    static const StateHandler kHandlers[] = {
        {0, &EngXfileParseGL::ParseTopLevel},          {1, &EngXfileParseGL::ParseVertexCount},
        {2, &EngXfileParseGL::ParseVertex},            {3, &EngXfileParseGL::ParseFaceCount},
        {4, &EngXfileParseGL::ParseFaceLine},          {5, &EngXfileParseGL::ParseAfterFaces},
        {6, &EngXfileParseGL::ParseNormalCount},       {7, &EngXfileParseGL::ParseNormal},
        {8, &EngXfileParseGL::ParseNormalFaceCount},   {9, &EngXfileParseGL::ParseFaceLine},
        {10, &EngXfileParseGL::ParseAfterNormals},     {11, &EngXfileParseGL::ParseMaterialCount},
        {12, &EngXfileParseGL::ParseIndexCount},       {13, &EngXfileParseGL::ParseMaterialIndex},
        {14, &EngXfileParseGL::ParseMaterialRef},      {15, &EngXfileParseGL::ParseMaterialValues},
        {16, &EngXfileParseGL::ParseMaterialValues},   {17, &EngXfileParseGL::ParseMaterialValues},
        {18, &EngXfileParseGL::ParseMaterialValues},   {19, &EngXfileParseGL::ParseAfterMaterials},
        {20, &EngXfileParseGL::ParseTexCoordCount},    {21, &EngXfileParseGL::ParseTexCoord},
        {30, &EngXfileParseGL::ParseTopMaterial},      {31, &EngXfileParseGL::ParseTopTexture},
        {40, &EngXfileParseGL::ParseFrameMatrix},      {41, &EngXfileParseGL::ParseFrameEnd},
    };
    XLine line = {text, std::strlen(text), IsNumberLine(text)};
    for (const StateHandler& h : kHandlers)
        if (h.state == state_) return (this->*h.handler)(line);
    // A state without an entry in the table ignores the line.
    return 1;
}

// A list of entries: an error when a count of 0 still meets an entry.
char EngXfileParseGL::CheckRoom(unsigned int counter, unsigned int count, const char* empty) {
    if (counter < count) return 1;
    DebugErrorAlt("EngXfileParseGL::ParseLine", "%s", empty);
    return 0;
}

char EngXfileParseGL::ParseVertexCount(const XLine& l) {
    // Passes over a brace that stands on a line of its own; the shortest count line, such as "8;",
    // has two characters.
    if (l.len < 2) return 1;
    if (!ParseCount(l.text, ENG_XFILE_MAX_VERTICES, "Too many m_vertices", &vertex_count_)) return 0;
    vertex_counter_ = 0;
    state_ = 2;
    return 1;
}

char EngXfileParseGL::ParseVertex(const XLine& l) {
    if (!l.number || l.len < 4) return 1;
    if (!CheckRoom(vertex_counter_, vertex_count_, "No vertices")) return 0;
    Vector3d& v = m_vertices[vertex_counter_++];
    // One vertex per line. Text after the third number, such as the separating comma, is ignored,
    // and a missing coordinate stays 0 from the full reset.
    std::sscanf(l.text, "%f;%f;%f;", &v.x, &v.y, &v.z);
    // The handler leaves the state by counting entries, not by looking for a closing brace.
    if (vertex_counter_ == vertex_count_) state_ = 3;
    return 1;
}

char EngXfileParseGL::ParseFaceCount(const XLine& l) {
    if (!l.number || l.len < 2) return 1;
    int n = 0;
    std::sscanf(l.text, "%d;", &n);
    // The cast lets one comparison refuse both ends: -1 becomes 4294967295 and fails like a count
    // that is too large. A count equal to the limit is refused too.
    if (static_cast<unsigned int>(n) >= ENG_XFILE_MAX_FACES) {
        DebugErrorAlt("EngXfileParseGL::ParseLine", "Too many m_faces (%d)", n);
        return 0;
    }
    face_count_ = static_cast<unsigned int>(n);
    face_counter_ = 0;
    state_ = 4;
    return 1;
}

// Faces (state 4) and normal faces (state 9).
char EngXfileParseGL::ParseFaceLine(const XLine& l) {
    if (!l.number || l.len < 4) return 1;
    if (!CheckRoom(face_counter_, face_count_, "No faces")) return 0;
    // Both lists share face_counter_ and face_count_. This works because ParseNormalFaceCount
    // accepts just a count equal to that of the faces and sets the counter back to 0.
    bool normals = state_ == 9;
    EngXfileFace* list = normals ? normal_faces_ : m_faces;
    if (!ParseFace(l.text, &list[face_counter_], normals)) return 0;
    if (++face_counter_ == face_count_) state_ = normals ? 10 : 5;
    return 1;
}

// Materials and normals may follow the faces in either order. With the materials first the path is
// 11 to 19, then 6 to 10; with the normals first it is 6 to 10, then 11 to 19. ParseAfterNormals
// and ParseAfterMaterials decide whether the other half is still to come.
char EngXfileParseGL::ParseAfterFaces(const XLine& l) {
    if (Has(l.text, "MeshMaterialList "))
        state_ = 11;
    else if (Has(l.text, "MeshNormals "))
        state_ = 6;
    return 1;
}

// The number of normals need not match the number of vertices, because normals have an index list
// of their own.
char EngXfileParseGL::ParseNormalCount(const XLine& l) {
    if (!l.number || l.len < 2) return 1;
    if (!ParseCount(l.text, ENG_XFILE_MAX_VERTICES, "Too many m_normals", &normal_count_)) return 0;
    normal_counter_ = 0;
    state_ = 7;
    return 1;
}

char EngXfileParseGL::ParseNormal(const XLine& l) {
    if (!l.number || l.len < 4) return 1;
    if (!CheckRoom(normal_counter_, normal_count_, "No normals")) return 0;
    Vector3d& n = m_normals[normal_counter_++];
    std::sscanf(l.text, "%f;%f;%f;", &n.x, &n.y, &n.z);
    EngMathUnifyNormal(&n);
    if (normal_counter_ == normal_count_) state_ = 8;
    return 1;
}

// Normal face f belongs to face f, so the two lists must have the same length.
char EngXfileParseGL::ParseNormalFaceCount(const XLine& l) {
    if (!l.number || l.len < 2) return 1;
    // Starts at -1 so that an unreadable count is refused even if face_count_ were 0.
    int n = -1;
    std::sscanf(l.text, "%d;", &n);
    if (n < 0 || static_cast<unsigned int>(n) != face_count_) {
        DebugErrorAlt("EngXfileParseGL::ParseLine", "Num normal m_faces (%d) is not equal num m_faces(%d)", n,
                      static_cast<int>(face_count_));
        return 0;
    }
    face_counter_ = 0;
    state_ = 9;
    return 1;
}

// State 10, after the normals. Without a material list so far it waits for one. With materials
// known, a textured part waits for its texture coordinates, while an untextured part is completed
// by the very next line, whatever that line holds.
char EngXfileParseGL::ParseAfterNormals(const XLine& l) {
    if (material_list_state_ == 0) {
        if (Has(l.text, "MeshMaterialList ")) state_ = 11;
        return 1;
    }
    if (current_part_ && current_part_->texture_index >= 0) {
        if (Has(l.text, "MeshTextureCoords ")) state_ = 20;
        return 1;
    }
    return CompletePart();
}

char EngXfileParseGL::ParseMaterialCount(const XLine& l) {
    if (!l.number) return 1;
    int n = 0;
    std::sscanf(l.text, "%d;", &n);
    // At least one material is required, so mesh_materials_[0] exists when the values of the first
    // material are read.
    if (n < 1 || n > ENG_XFILE_MAX_MESH_MATERIALS) {
        DebugErrorAlt("EngXfileParseGL::ParseLine", "Invalid num. mesh materials (%d)", n);
        return 0;
    }
    num_mesh_materials_ = n;
    cur_mesh_material_ = 0;
    // Any value other than 0 tells ParseAfterNormals that the material list has been met.
    material_list_state_ = 1;
    state_ = 12;
    return 1;
}

char EngXfileParseGL::ParseIndexCount(const XLine& l) {
    if (!l.number || l.len < 2) return 1;
    num_face_material_indices_ = 0;
    std::sscanf(l.text, "%u;", &num_face_material_indices_);
    face_material_counter_ = 0;
    m_mesh_materials_index = -1;
    state_ = 13;
    return 1;
}

// Only the first material index of a mesh takes effect.
char EngXfileParseGL::ParseMaterialIndex(const XLine& l) {
    if (!l.number) return 1;
    int index = 0;
    std::sscanf(l.text, "%d;", &index);
    // The first index is taken; later ones are merely compared with it. A different index gives a
    // warning and the mesh still gets the first material.
    if (face_material_counter_ == 0 && m_mesh_materials_index == -1)
        m_mesh_materials_index = index;
    else if (index != m_mesh_materials_index)
        DebugErrorAlt("EngXfileParseGL::ParseLine",
                      "Warning more than one material defined in a mesh - not supported yet. (%d,%d)", index,
                      m_mesh_materials_index);
    // One line counts as one index. If the last index line also opens an unnamed material, its
    // values follow directly and state 15 is next; otherwise state 14 looks for a named material
    // or a reference.
    if (++face_material_counter_ == num_face_material_indices_) state_ = Has(l.text, "Material {") ? 15 : 14;
    return 1;
}

// States 15 to 18: face colour, power, specular and emissive colour.
char EngXfileParseGL::ParseMaterialValues(const XLine& l) {
    if (!l.number) return 1;
    EngXfileMeshMaterial& m = mesh_materials_[cur_mesh_material_];
    // Each number line fills one value group and moves to the next state with ++state_, so 15 to
    // 18 must stay consecutive.
    switch (state_) {
    case 15:
        std::sscanf(l.text, "%f;%f;%f;%f", &m.face_colour[0], &m.face_colour[1], &m.face_colour[2],
                    &m.face_colour[3]);
        break;
    case 16: std::sscanf(l.text, "%f", &m.power); break;
    case 17: std::sscanf(l.text, "%f;%f;%f", &m.specular[0], &m.specular[1], &m.specular[2]); break;
    default:
        std::sscanf(l.text, "%f;%f;%f", &m.emissive[0], &m.emissive[1], &m.emissive[2]);
        ++cur_mesh_material_;
        // With two materials, the emissive line of the first leaves the counter at 1, below 2, so
        // state 14 looks for the next one. After the second the counter is 2 and state 19 follows.
        state_ = cur_mesh_material_ < num_mesh_materials_ ? 14 : 19;
        return 1;
    }
    ++state_;
    return 1;
}

// State 19, after the materials. The tests run in order: normals still to be read, a textured part
// waiting for coordinates, a texture name inside the material just read, and last an untextured
// part whose normals are already there, which this line completes.
char EngXfileParseGL::ParseAfterMaterials(const XLine& l) {
    if (Has(l.text, "MeshNormals ")) {
        state_ = 6;
        return 1;
    }
    EngXfilePart* part = current_part_;
    if (part && part->texture_index >= 0) {
        if (Has(l.text, "MeshTextureCoords ")) state_ = 20;
        return 1;
    }
    if (Has(l.text, "TextureFilename ") && Has(l.text, "\"")) {
        if (!ParseTextureFilename(std::strchr(l.text, '"'))) return 0;
        // A material inside a mesh gets an empty name. ParseMaterialRef looks up non-empty names
        // only, so no other mesh can find this entry.
        textured_material_names_[num_textured_materials_][0] = 0;
        // The slot number is taken before RegisterTexturedMaterial moves the count on.
        int number_of_material = num_textured_materials_;
        if (!RegisterTexturedMaterial()) return 0;
        if (part) part->texture_index = number_of_material;
        return 1;
    }
    // A normal counter above 0 shows that the normals came before the materials, so nothing more
    // is needed; at 0 the parser keeps waiting for them.
    return normal_counter_ != 0 ? CompletePart() : 1;
}

// Texture coordinates have no index list. They are looked up with the vertex index in PutFace, so
// there must be exactly as many as vertices. vertex_counter_ is used again to count them.
char EngXfileParseGL::ParseTexCoordCount(const XLine& l) {
    if (!l.number) return 1;
    unsigned int n = 0;
    std::sscanf(l.text, "%u;", &n);
    if (n != vertex_count_) {
        DebugErrorAlt("EngXfileParseGL::ParseLine", "Invalid num. text coordinates (%u not %u)", n, vertex_count_);
        return 0;
    }
    vertex_counter_ = 0;
    state_ = 21;
    return 1;
}

char EngXfileParseGL::ParseTexCoord(const XLine& l) {
    if (!l.number) return 1;
    if (!CheckRoom(vertex_counter_, vertex_count_, "No vertices")) return 0;
    EngXfileTexCoord& tc = tex_coords_[vertex_counter_++];
    std::sscanf(l.text, "%f;%f;", &tc.u, &tc.v);
    if (vertex_counter_ < vertex_count_) return 1;
    // Set when the list is complete, and before CompletePart, because ApplyConversion and PutFace
    // read the flag.
    has_texture_coords_ = 1;
    return CompletePart();
}

// State 30, inside a material outside the meshes. Of its content just the texture name is used. If
// the block closes without one, num_textured_materials_ has not grown, and the next material
// writes its name into the same slot.
char EngXfileParseGL::ParseTopMaterial(const XLine& l) {
    if (Has(l.text, "}"))
        state_ = 0;
    else if (Has(l.text, "TextureFilename"))
        state_ = 31;
    return 1;
}

// Expects the quoted name at the start of the line after "TextureFilename". The state goes back to
// 0 whether or not the name is accepted.
char EngXfileParseGL::ParseTopTexture(const XLine& l) {
    state_ = 0;
    if (!ParseTextureFilename(l.text)) return 0;
    return RegisterTexturedMaterial();
}

char EngXfileParseGL::ParseFrameEnd(const XLine& l) {
    if (Has(l.text, "}")) state_ = 0;
    return 1;
}

// State 0 looks for three kinds of block and ignores other lines. A "Frame" line, for example, has
// its effect only through the brace level that ParseLine counts.
char EngXfileParseGL::ParseTopLevel(const XLine& l) {
    const char* line = l.text;
    size_t len = l.len;
    // "Mesh {" has exactly 6 characters, so a mesh without a name is accepted.
    if (Begins(line, "Mesh ") && len >= 6) {
        state_ = 1;
    } else if (Begins(line, "Material ") && len >= 11) {
        // The name goes into the next free slot before it is known whether a texture follows.
        // RegisterTexturedMaterial keeps this slot within the table.
        char* slot = textured_material_names_[num_textured_materials_];
        slot[0] = 0;
        std::sscanf(line, "Material %255s {", slot);
        state_ = 30;
    } else if (Begins(line, "FrameTransformMatrix {")) {
        state_ = 40;
    }
    return 1;
}

// A count line of a list: at most `limit` - 1 entries.
char EngXfileParseGL::ParseCount(const char* line, unsigned int limit, const char* too_many, unsigned int* count) {
    int n = 0;
    std::sscanf(line, "%d;", &n);
    // As for the faces, the cast makes a negative count fail the same comparison. The caller's
    // count is written just on success.
    if (static_cast<unsigned int>(n) >= limit) {
        DebugErrorAlt("EngXfileParseGL::ParseLine", "%s", too_many);
        return 0;
    }
    *count = static_cast<unsigned int>(n);
    return 1;
}

// Reads the point count first, then the indices with a format that fits it. "3;0,2,1;" gives 3
// points and the indices 0, 2, 1. The limit of 9999 is a first rough test; CheckFaceIndices later
// compares with the real counts, which may not be known in full here.
char EngXfileParseGL::ParseFace(const char* line, EngXfileFace* face, char normals) {
    const char* what = normals ? "Bad Normals" : "Bad Vertices";
    int points = 0;
    std::sscanf(line, "%d;", &points);
    // Indices that are missing from the line count as bad.
    unsigned int i[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    if (points == 3) {
        std::sscanf(line, "3;%u,%u,%u;", &i[0], &i[1], &i[2]);
        if (i[0] > 9999 || i[1] > 9999 || i[2] > 9999) {
            DebugErrorAlt("EngXfileParseGL::ParseLine", "%s <%d,%d,%d>", what, (int)i[0], (int)i[1], (int)i[2]);
            return 0;
        }
    } else if (points == 4) {
        std::sscanf(line, "4;%u,%u,%u,%u;", &i[0], &i[1], &i[2], &i[3]);
        if (i[0] > 9999 || i[1] > 9999 || i[2] > 9999 || i[3] > 9999) {
            DebugErrorAlt("EngXfileParseGL::ParseLine", "%s <%d,%d,%d,%d>", what, (int)i[0], (int)i[1], (int)i[2],
                          (int)i[3]);
            return 0;
        }
    } else {
        DebugErrorAlt("EngXfileParseGL::ParseLine",
                      normals ? "<%d> point normal m_faces not supported" : "<%d> point m_faces not supported",
                      points);
        return 0;
    }
    face->point_count = static_cast<EngUInt8>(points);
    // For a triangle the fourth index stays 0xFFFFFFFF, so readers must go by point_count before
    // they use it.
    std::memcpy(face->index, i, sizeof(i));
    return 1;
}

// State 14 accepts two forms. "Material Name {" opens a material whose values follow, so state 15
// is next. "{ Name }" refers to a material defined outside the mesh and sets the texture of the
// part. Other lines leave the state as it is.
char EngXfileParseGL::ParseMaterialRef(const XLine& l) {
    const char* line = l.text;
    if (cur_mesh_material_ >= num_mesh_materials_) {
        DebugErrorAlt("EngXfileParseGL::ParseLine", "Invalid cur material num (%d,%d)", cur_mesh_material_,
                      num_mesh_materials_);
        return 0;
    }
    EngXfileMeshMaterial& m = mesh_materials_[cur_mesh_material_];
    if (Has(line, "Material") && Has(line, " {")) {
        m.name[0] = 0;
        std::sscanf(line, "Material %255s {", m.name);
        m.index = cur_mesh_material_;
        material_list_state_ = 2;
        state_ = 15;
        return 1;
    }
    m.name[0] = 0;
    m.index = cur_mesh_material_;
    // Needs both the opening brace and a name, so a closing brace left from the index list is
    // passed over.
    if (std::sscanf(line, "{ %255s }", m.name) != 1 || !m.name[0]) return 1;
    int found = -1;
    // The search does not stop at a match, so the last of several materials with the same name is
    // used.
    for (int t = 0; t < num_textured_materials_; ++t)
        if (std::strcmp(textured_material_names_[t], m.name) == 0) found = t;
    if (found < 0)
        DebugErrorAlt("EngXfileParseGL::ParseLine", "Could not find m_material <%s> in file", m.name);
    else if (current_part_)
        current_part_->texture_index = found;
    // A reference ends the material list, found or not. An unknown name is reported and the part
    // stays without texture.
    state_ = 19;
    return 1;
}

// Reads "name"; from `from`, which must point at the opening double quote.
char EngXfileParseGL::ParseTextureFilename(const char* from) {
    char name[ENG_XFILE_LINE_SIZE];
    name[0] = 0;
    if (!from || std::sscanf(from, "\"%511s\";", name) != 1) return 1;
    size_t n = std::strlen(name);
    // "%s" also takes in the closing quote and the semicolon. From "wood.png"; it reads 10
    // characters, the quote at position 8 is n - 2, and cutting there leaves wood.png.
    if (n > 2 && name[n - 2] == '"') name[n - 2] = 0;
    if (std::strlen(name) >= ENG_XFILE_NAME_SIZE) {
        DebugErrorAlt("EngXfileParseGL::ParseLine", "Texture file name too long <%s>", name);
        return 0;
    }
    std::memcpy(file_name_scratch_, name, std::strlen(name) + 1);
    return 1;
}

// Puts the scratch file name into the next slot and counts it. The material name of the same slot
// must already be written, by ParseTopLevel or ParseAfterMaterials, because names and files share
// the index.
char EngXfileParseGL::RegisterTexturedMaterial() {
    EngSafeStrcpy(texture_file_names_[num_textured_materials_], file_name_scratch_, ENG_XFILE_NAME_SIZE);
    ++num_textured_materials_;
    // The count stays at least one below the table size. That spare slot is the one ParseTopLevel
    // writes a name into before the material is registered.
    if (num_textured_materials_ > ENG_XFILE_MAX_TEX_MATERIALS - 1) {
        DebugErrorAlt("EngXfileParseGL::ParseLine", "Too many materials");
        num_textured_materials_ = ENG_XFILE_MAX_TEX_MATERIALS - 1;
        return 0;
    }
    return 1;
}

char EngXfileParseGL::ParseFrameMatrix(const XLine& l) {
    if (!Has(l.text, ";;")) return 1;
    const char* line = l.text;
    int level = brace_level_;
    // The level already includes the brace of the matrix block itself. In "Frame Root {" and
    // "FrameTransformMatrix {" the numbers stand at level 2 and go into slot 1. A mesh in the same
    // frame also opens level 2, which is how ApplyFrameMatrices finds them.
    if (level - 1 < 0 || level - 1 >= ENG_XFILE_MAX_LEVELS) {
        DebugErrorAlt("EngXfileParseGL::ParseLine", "Invalid level (%d) for frame transform", level);
        return 0;
    }
    float* m = level_matrices_[level - 1].m;
    std::sscanf(line, "%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f;;", &m[0], &m[1], &m[2], &m[3], &m[4], &m[5],
                &m[6], &m[7], &m[8], &m[9], &m[10], &m[11], &m[12], &m[13], &m[14], &m[15]);
    level_flags_[level - 1] = 1;
    state_ = 41;
    return 1;
}

char EngXfileParseGL::CompletePart() {
    // The state returns to 0 first, so the braces that still close the mesh are read as plain
    // top-level lines.
    state_ = 0;
    return FillList() ? 2 : 0;
}

// ---------------------------------------------------------------------------
// Building a part

void EngXfileParseGL::ApplyFrameMatrices() {
    EngMatrix m;
    m.SetIdentityMatrix();
    bool applied = false;
    for (int i = 0; i < brace_level_ && i < ENG_XFILE_MAX_LEVELS; ++i) {
        if (!level_flags_[i]) continue;
        m.PreMultiplyByMatrix(&level_matrices_[i]);
        applied = true;
        if (show_lines_) {
            DebugInfo("###");
            DebugInfo("###   Applying frame matrix level %d to part.", i);
            DebugInfo("###");
        }
    }
    if (!applied) return;
    for (unsigned int i = 0; i < vertex_count_; ++i) m.TransformVectorByMatrix(&m_vertices[i]);
    for (unsigned int i = 0; i < normal_count_; ++i) {
        m.TransformVectorByMatrix(&m_normals[i]);
        EngMathUnifyNormal(&m_normals[i]);
    }
    // Clears the two innermost levels. For a mesh completed inside its texture coordinates at
    // level 3, slots 2 and 1 are cleared; slot 1 held the matrix of its own frame. Slots further
    // out stay set for meshes that follow in the same outer frame.
    for (int l = brace_level_ - 1; l >= brace_level_ - 2; --l)
        if (l >= 0 && l < ENG_XFILE_MAX_LEVELS) level_flags_[l] = 0;
}

// Changes the work arrays in place in a fixed order: rotate, negate, swap y and z, flip texture
// coordinates, scale. The order shows in the result: (1, 2, 3) with y negated and y and z swapped
// becomes (1, 3, -2), and a y scale of 2 then gives (1, 6, -2).
void EngXfileParseGL::ApplyConversion() {
    const XfileConvert& c = convert_;
    EngMatrix r, step;
    r.SetIdentityMatrix();
    const float angles[3] = {c.rotate_x, c.rotate_y, c.rotate_z};
    for (int k = 0; k < 3; ++k) {
        // Rotation goes x, y, z by default. With rotate_z_first, k = 0, 1, 2 gives axis 2, 1, 0,
        // which is z, y, x.
        int axis = c.rotate_z_first ? 2 - k : k;
        if (angles[axis] == 0.0f) continue;
        if (axis == 0) step.SetRotateXMatrix(angles[0]);
        if (axis == 1) step.SetRotateYMatrix(angles[1]);
        if (axis == 2) step.SetRotateZMatrix(angles[2]);
        r.MultiplyByMatrix(&step);
    }
    if (c.rotate_x != 0.0f || c.rotate_y != 0.0f || c.rotate_z != 0.0f) {
        for (unsigned int i = 0; i < vertex_count_; ++i) r.TransformVectorByMatrix(&m_vertices[i]);
        for (unsigned int i = 0; i < normal_count_; ++i) r.TransformVectorByMatrix(&m_normals[i]);
    }
    for (unsigned int i = 0; i < normal_count_; ++i) {
        if (c.negate_normal_x) m_normals[i].x = -m_normals[i].x;
        if (c.negate_normal_y) m_normals[i].y = -m_normals[i].y;
        if (c.negate_normal_z) m_normals[i].z = -m_normals[i].z;
    }
    for (unsigned int i = 0; i < vertex_count_; ++i) {
        if (c.negate_vertex_x) m_vertices[i].x = -m_vertices[i].x;
        if (c.negate_vertex_y) m_vertices[i].y = -m_vertices[i].y;
        if (c.negate_vertex_z) m_vertices[i].z = -m_vertices[i].z;
    }
    for (unsigned int i = 0; c.swap_vertex_yz && i < vertex_count_; ++i) std::swap(m_vertices[i].y, m_vertices[i].z);
    for (unsigned int i = 0; c.swap_normal_yz && i < normal_count_; ++i) std::swap(m_normals[i].y, m_normals[i].z);
    for (unsigned int i = 0; has_texture_coords_ && i < vertex_count_; ++i) {
        if (c.flip_u) tex_coords_[i].u = 1.0f - tex_coords_[i].u;
        if (c.flip_v) tex_coords_[i].v = 1.0f - tex_coords_[i].v;
    }
    // Scaling acts on the axes as they are after the swap, and on the vertices alone; the normals
    // are not scaled.
    for (unsigned int i = 0; scale_on_ && i < vertex_count_; ++i) {
        m_vertices[i].x *= scale_x_;
        m_vertices[i].y *= scale_y_;
        m_vertices[i].z *= scale_z_;
    }
}

// The first two steps rewrite the work arrays, so this may run once per mesh; a second run would
// transform the data twice. The dump comes last because it reads the finished arrays of the part.
char EngXfileParseGL::FillList() {
    EngUtilsGL_ErrorCheck(__PRETTY_FUNCTION__, "Existing Error Before Function Call");
    ApplyFrameMatrices();
    ApplyConversion();
    EngUtilsGL_ErrorCheck(__PRETTY_FUNCTION__, "Before glBegin()");
    if (!DoFillList()) return 0;
    EngUtilsGL_ErrorCheck(__PRETTY_FUNCTION__, "After glEnd()");
    if (dump_file_) DumpPart();
    return 1;
}

// Writes the three corners of triangle `slot` from the corners (a, b, c) of a
// face and of its normal face.
char EngXfileParseGL::PutFace(unsigned int slot, const EngXfileFace& face, const EngXfileFace& nface) {
    EngXfilePart* part = current_part_;
    bool rev = convert_.reverse_winding != 0;
    // A four-point face becomes the triangles (a, b, c) and (a, c, d) of its
    // corner order; reverse winding takes the corners as a, d, c, b.
    int order4[4] = {0, 1, 2, 3};
    if (face.point_count == 4 && rev) {
        order4[1] = 3;
        order4[3] = 1;
    }
    int tris = face.point_count == 4 ? 2 : 1;
    for (int t = 0; t < tris; ++t) {
        int corners[3];
        if (face.point_count == 4) {
            corners[0] = order4[0];
            corners[1] = order4[t + 1];
            corners[2] = order4[t + 2];
        } else {
            corners[0] = 0;
            corners[1] = rev ? 2 : 1;
            corners[2] = rev ? 1 : 2;
        }
        for (int k = 0; k < 3; ++k) {
            // One corner number selects from both index lists, which is why CheckFaceIndices
            // insists on equal point counts. The vertex index also selects the texture
            // coordinates.
            unsigned int vi = face.index[corners[k]];
            unsigned int ni = nface.index[corners[k]];
            // Counts corners over the whole part. Slot 5 with t = 1 and k = 2 gives 20, so the
            // position starts at float 60 and the texture coordinates at float 40.
            unsigned int s = (slot + t) * 3 + k;
            part->positions[s * 3 + 0] = m_vertices[vi].x;
            part->positions[s * 3 + 1] = m_vertices[vi].y;
            part->positions[s * 3 + 2] = m_vertices[vi].z;
            part->normals[s * 3 + 0] = m_normals[ni].x;
            part->normals[s * 3 + 1] = m_normals[ni].y;
            part->normals[s * 3 + 2] = m_normals[ni].z;
            if (has_texture_coords_) {
                part->texture_coords[s * 2 + 0] = tex_coords_[vi].u;
                part->texture_coords[s * 2 + 1] = tex_coords_[vi].v;
            }
        }
    }
    return 1;
}

// 1 when every corner of every face names an existing vertex and normal;
// counts the triangles the faces give (two for a four-point face).
char EngXfileParseGL::CheckFaceIndices(unsigned int* triangles) {
    *triangles = 0;
    for (unsigned int f = 0; f < face_count_; ++f) {
        const EngXfileFace& face = m_faces[f];
        const EngXfileFace& nface = normal_faces_[f];
        int n = face.point_count == 4 ? 4 : 3;
        const unsigned int* v = face.index;
        const unsigned int* w = nface.index;
        bool bad_v = false, bad_n = false;
        for (int k = 0; k < n; ++k) {
            if (v[k] >= vertex_count_) bad_v = true;
            // A normal face with a different number of points counts as bad normals, even if its
            // indices are in range.
            if (w[k] >= normal_count_ || nface.point_count != face.point_count) bad_n = true;
        }
        if (bad_v || bad_n) {
            const char* what = bad_v ? "Bad Vertices" : "Bad Normals";
            const unsigned int* x = bad_v ? v : w;
            if (n == 3)
                DebugErrorAlt("EngXfileParseGL::DoFillList", "%s (%u %u %u)", what, x[0], x[1], x[2]);
            else
                DebugErrorAlt("EngXfileParseGL::DoFillList", "%s (%u %u %u %u)", what, x[0], x[1], x[2], x[3]);
            return 0;
        }
        *triangles += n == 4 ? 2 : 1;
    }
    return 1;
}

// Copies the work arrays into arrays owned by the part. Checks come first, then the three
// allocations, then the copying, so a refused mesh leaves no partly filled arrays. Failures after
// the first allocation give the arrays back through FreeCurrentMaterialLists.
char EngXfileParseGL::DoFillList() {
    if (vertex_count_ == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No vertices");
        return 0;
    }
    if (face_count_ == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No faces");
        return 0;
    }
    EngXfilePart* part = current_part_;
    if (!part) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return 0;
    }
    // This and the next two tests refuse a part that still holds arrays, because the allocations
    // below would overwrite the pointers and lose the memory.
    if (part->positions) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Memory not free (verts)");
        return 0;
    }
    if (part->normals) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Memory not free (norms)");
        return 0;
    }
    if (part->texture_coords) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Memory not free (tcs)");
        return 0;
    }
    // Every index is checked first, so that nothing is half written.
    unsigned int triangles = 0;
    if (!CheckFaceIndices(&triangles)) {
        FreeCurrentMaterialLists();
        return 0;
    }
    const char* me = "EngXfileParseGL::DoFillList";
    // Nine floats per triangle, three corners with x, y and z. Six faces of four points give 12
    // triangles: 108 floats here and for the normals, 72 for the texture coordinates, and a
    // vertex_count of 36.
    part->positions = static_cast<float*>(EngMalloc(sizeof(float) * 9 * triangles, me, 1));
    if (!part->positions) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory (verts)");
        return 0;
    }
    part->normals = static_cast<float*>(EngMalloc(sizeof(float) * 9 * triangles, me, 1));
    if (!part->normals) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory (norms)");
        FreeCurrentMaterialLists();
        return 0;
    }
    part->texture_coords = static_cast<float*>(EngMalloc(sizeof(float) * 6 * triangles, me, 1));
    if (!part->texture_coords) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory (tcs)");
        FreeCurrentMaterialLists();
        return 0;
    }
    part->vertex_count = static_cast<int>(3 * triangles);
    unsigned int slot = 0;
    // A model without texture coordinates is reported once, not per face.
    if (!has_texture_coords_ && !untextured_reported_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not verified ok for non-tex parts");
        untextured_reported_ = 1;
    }
    for (unsigned int f = 0; f < face_count_; ++f) {
        PutFace(slot, m_faces[f], normal_faces_[f]);
        // Advances by the same rule CheckFaceIndices used for counting, so the last face ends
        // exactly at the size allocated.
        slot += m_faces[f].point_count == 4 ? 2 : 1;
    }
    return 1;
}

// Called by MainPass once a mesh is complete. A textured part gets white ambient and diffuse
// colours and no highlight, whatever its material says; an untextured one takes the values of its
// mesh material.
void EngXfileParseGL::SetPartMaterial() {
    EngXfilePart* part = current_part_;
    if (!part) return;
    if (part->texture_index >= 0) {
        const float ones[4] = {1, 1, 1, 1};
        std::memcpy(part->ambient, ones, sizeof(ones));
        std::memcpy(part->diffuse, ones, sizeof(ones));
        part->specular[0] = part->specular[1] = part->specular[2] = 0;
        part->specular[3] = 1;
        part->shininess = 127;
        std::memset(part->emission, 0, sizeof(part->emission));
        return;
    }
    int index = m_mesh_materials_index;
    if (index < 0 || index >= num_mesh_materials_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "m_mesh_materials_index = %d (%d)", index, num_mesh_materials_);
        // With no usable index the first material is taken. The entry exists even if nothing was
        // read into it; its values are then the zeros from Reset.
        index = 0;
    }
    const EngXfileMeshMaterial& m = mesh_materials_[index];
    std::memcpy(part->ambient, m.face_colour, sizeof(part->ambient));
    std::memcpy(part->diffuse, m.face_colour, sizeof(part->diffuse));
    for (int i = 0; i < 3; ++i) {
        part->specular[i] = m.specular[i];
        part->emission[i] = m.emissive[i];
    }
    // The file gives three values for these two colours, so the fourth is set here.
    part->specular[3] = 1;
    part->emission[3] = 1;
    part->shininess = m.power;
    if (show_lines_) {
        DebugInfo("MATERIAL:  <%s> (%d of %d)", m.name, index, num_mesh_materials_);
        DebugInfo("           AMBIENT:   %.2f %.2f %.2f %.2f", part->ambient[0], part->ambient[1], part->ambient[2],
                  part->ambient[3]);
        DebugInfo("           DIFFUSE:   %.2f %.2f %.2f %.2f", part->diffuse[0], part->diffuse[1], part->diffuse[2],
                  part->diffuse[3]);
        DebugInfo("           SPECULAR:  %.2f %.2f %.2f %.2f    SHININESS: %.2f", part->specular[0],
                  part->specular[1], part->specular[2], part->specular[3], part->shininess);
        DebugInfo("           EMMISSION: %.2f %.2f %.2f %.2f", part->emission[0], part->emission[1],
                  part->emission[2], part->emission[3]);
    }
}

// ---------------------------------------------------------------------------
// Developer trace and dump

void EngXfileParseGL::TraceLine(const char* line, int level) {
    DebugInfo("### LC: %u  ST: %02d  LE: %d     %s", line_counter_, static_cast<int>(state_), level, line);
}

// Starts a text of OpenGL calls that would draw the model from display lists. If the file cannot
// be created, dump_file_ stays null and the load goes on without a dump.
void EngXfileParseGL::OpenDump() {
    EngFileDelete(kDumpFile, 0);
    dump_file_ = new (std::nothrow) EngFile();
    if (!dump_file_) return;
    if (!dump_file_->CreateForWriting(kDumpFile, 1)) {
        delete dump_file_;
        dump_file_ = nullptr;
        return;
    }
    dump_file_->Printf("GLuint xfp_lists = glGenLists(%d);\r\nglNewList(xfp_lists, GL_COMPILE);\r\n",
                       model_->GetPartCount());
}

// Writes the finished part as calls between glBegin and glEnd. Part 0 goes into the list that
// OpenDump began; a later part first ends the list before it and begins its own.
void EngXfileParseGL::DumpPart() {
    EngXfilePart* part = current_part_;
    if (part_number_ > 0) dump_file_->Printf("glEndList();\r\nglNewList(xfp_lists + %d, GL_COMPILE);\r\n", part_number_);
    dump_file_->Printf("glBegin(GL_TRIANGLES);\r\n");
    for (int s = 0; s < part->vertex_count; ++s) {
        const float* n = part->normals + s * 3;
        const float* p = part->positions + s * 3;
        // The normal and texture coordinates must precede glVertex3f, which takes over the values
        // current at that moment.
        dump_file_->Printf("glNormal3f(%f, %f, %f);\r\n", n[0], n[1], n[2]);
        if (has_texture_coords_)
            dump_file_->Printf("glTexCoord2f(%f, %f);\r\n", part->texture_coords[s * 2], part->texture_coords[s * 2 + 1]);
        dump_file_->Printf("glVertex3f(%f, %f, %f);\r\n", p[0], p[1], p[2]);
    }
    dump_file_->Printf("glEnd();\r\n");
}

// ---------------------------------------------------------------------------
// Accessors of the last parsed mesh

unsigned int EngXfileParseGL::GetLastLoadedModelPartNumVertices() {
    if (!memory_ok_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not setup ok");
        return 0;
    }
    return vertex_count_;
}

unsigned int EngXfileParseGL::GetLastLoadedModelPartNumNormals() {
    if (!memory_ok_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not setup ok");
        return 0;
    }
    return normal_count_;
}

unsigned int EngXfileParseGL::GetLastLoadedModelPartNumFaces() {
    if (!memory_ok_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not setup ok");
        return 0;
    }
    return face_count_;
}

namespace {

// Shared test of the item accessors. The caller's name is passed in so that the message names the
// accessor and not this helper.
char CheckItem(const char* caller, char ok, unsigned int n, unsigned int count) {
    if (!ok) {
        DebugErrorAlt(caller, "Not setup ok");
        return 0;
    }
    if (n >= count) {
        DebugErrorAlt(caller, "Invalid num %u (%u)", n, count);
        return 0;
    }
    return 1;
}

char GetFace(const char* caller, const EngXfileFace& face, unsigned int n, unsigned int* a, unsigned int* b,
             unsigned int* c) {
    // There are just three outputs, so a four-point face is refused rather than returned without
    // its last corner.
    if (face.point_count != 3) {
        DebugErrorAlt(caller, "Face %u does not have 3 points (%d)", n, face.point_count);
        return 0;
    }
    // Outputs the caller does not need may be null.
    if (a) *a = face.index[0];
    if (b) *b = face.index[1];
    if (c) *c = face.index[2];
    return 1;
}

}  // namespace

char EngXfileParseGL::GetLastLoadedModelPartVertex(unsigned int n, Vector3d* out) {
    if (!CheckItem(__PRETTY_FUNCTION__, memory_ok_, n, vertex_count_)) return 0;
    if (out) *out = m_vertices[n];
    return 1;
}

char EngXfileParseGL::GetLastLoadedModelPartNormal(unsigned int n, Vector3d* out) {
    if (!CheckItem(__PRETTY_FUNCTION__, memory_ok_, n, normal_count_)) return 0;
    if (out) *out = m_normals[n];
    return 1;
}

char EngXfileParseGL::GetLastLoadedModelPartFace(unsigned int n, unsigned int* a, unsigned int* b, unsigned int* c) {
    if (!CheckItem(__PRETTY_FUNCTION__, memory_ok_, n, face_count_)) return 0;
    return GetFace(__PRETTY_FUNCTION__, m_faces[n], n, a, b, c);
}

// Takes the same face number as GetLastLoadedModelPartFace, but the indices returned belong to the
// normals and not to the vertices.
char EngXfileParseGL::GetLastLoadedModelPartFaceNormals(unsigned int n, unsigned int* a, unsigned int* b,
                                                        unsigned int* c) {
    if (!CheckItem(__PRETTY_FUNCTION__, memory_ok_, n, face_count_)) return 0;
    return GetFace(__PRETTY_FUNCTION__, normal_faces_[n], n, a, b, c);
}

char EngXfileParseGL::GetLastLoadedModelPartVertexTexCoord(unsigned int n, float* u, float* v) {
    if (!CheckItem(__PRETTY_FUNCTION__, memory_ok_, n, vertex_count_)) return 0;
    // Without texture coordinates the outputs still get a fixed value, though the call returns 0.
    // With a bad vertex number they are left unchanged.
    if (!has_texture_coords_) {
        if (u) *u = 0.9999f;
        if (v) *v = 0.9999f;
        return 0;
    }
    if (u) *u = tex_coords_[n].u;
    if (v) *v = tex_coords_[n].v;
    return 1;
}

// Returns the name as it stands in the model file, without the path. Null means that the parser
// holds no arrays, an empty string that there is no current part or no texture. The pointer refers
// to the parser's own table, so it ends with the parser and its text can change with the next
// load.
const char* EngXfileParseGL::GetLastLoadedModelPartMaterialFilename() {
    if (!memory_ok_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not setup ok");
        return nullptr;
    }
    if (!current_part_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No part");
        return "";
    }
    int t = current_part_->texture_index;
    if (t < 0 || t >= num_textured_materials_) return "";
    return texture_file_names_[t];
}
