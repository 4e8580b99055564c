// 3-D models read from text ".x" files: EngXfileGL holds the parts and draws
// them with OpenGL client arrays, EngXfile is the front that checks the device
// type, EngXfileParseGL turns a file into parts.
#pragma once
#include "Engine/EngTypes.h"
#include "Engine/Render/EngMath.h"

class EngTexture;
class EngFile;
class EngXfile;

// How positions, normals and texture coordinates are converted while loading.
struct XfileConvert {
    // Each axis has its own switch, and normals are set apart from vertices, so a mirrored model
    // can have both turned to match.
    char negate_normal_x, negate_normal_y, negate_normal_z;
    char negate_vertex_x, negate_vertex_y, negate_vertex_z;
    char rotate_z_first;
    float rotate_x, rotate_y, rotate_z;
    char swap_vertex_yz;
    char swap_normal_yz;
    char flip_u;
    char flip_v;
    // Reversing the corner order of a triangle, such as 0, 1, 2 to 0, 2, 1, swaps its front and
    // back sides.
    char reverse_winding;
};

// Answers the texture file of a part: null keeps the file's own name, an empty
// text removes the texture, anything else is the file to load.
typedef char* (*EngXfileMaterialOverwriteCB)(EngXfile* model, int part, char* path, char* texture_name,
                                              void* user1, void* user2);

// One mesh of a model, drawn as a flat triangle list.
struct EngXfilePart {
    // Red, green, blue and alpha, as in the other colours here. RenderPart uses the ambient,
    // specular and emission values only while advanced materials are on.
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float shininess;
    float emission[4];
    // Set to 1 when the part is to be drawn with blend_type; SetMaterialColours derives it from
    // the blend mode and alpha.
    char blend;
    int texture_index;
    // Owned by the part and null when it has none. Destroy deletes it, so two parts must not share
    // one object.
    EngTexture* texture;
    int blend_type;
    // Three floats for each vertex, without gaps. Allocated for this part alone and released with
    // EngFree, as are the next two arrays.
    float* positions;
    float* normals;
    // Two floats for each vertex, u and v, in the same order as the positions.
    float* texture_coords;
    // The number of corners in the flat list, three for each triangle. A vertex shared by several
    // triangles is repeated, because drawing uses no index list.
    int vertex_count;
};

enum {
    // Sizes the block that LoadFromFile allocates and is the number of records Destroy walks. Both
    // use this name, so changing it keeps them in step.
    ENG_XFILE_MAX_PARTS = 150,          // part records of a model
    ENG_XFILE_MAX_MESHES = 149,         // meshes a file may hold
    ENG_XFILE_MAX_VERTICES = 10000,     // per mesh, also normals and texture coordinates
    // A flat list can need more vertices than the mesh has: 4000 faces of four corners are 8000
    // triangles, or 24000 vertices.
    ENG_XFILE_MAX_FACES = 4000,         // per mesh
    ENG_XFILE_MAX_MESH_MATERIALS = 20,  // per mesh
    ENG_XFILE_MAX_LEVELS = 10,          // frame levels with a matrix
    ENG_XFILE_MAX_TEX_MATERIALS = 20,   // slots; 19 usable
    ENG_XFILE_NAME_SIZE = 256,
    // LoadFromFile measures the path and file name against this too, leaving one character for the
    // ending zero.
    ENG_XFILE_LINE_SIZE = 512,
};

// These switches belong to the whole program and not to one model, so a change affects every model
// drawn afterwards.
extern char glxf_use_advanced_materials;
extern char glxf_use_colours_with_textures;
extern char xf_dat_ext_type;

// Owns an array of part records with their vertex arrays and textures. LoadFromFile fills it
// through a parser, the setters change colours and textures, and Render or a run of RenderPart
// calls draws it. These methods do not ask the device type; that is the work of the derived front.
class EngXfileGL {
public:
    EngXfileGL();
    ~EngXfileGL();
    // Copying is barred because two objects would free the same parts.
    EngXfileGL(const EngXfileGL&) = delete;
    EngXfileGL& operator=(const EngXfileGL&) = delete;

    char LoadFromFile(char* path, char* file, float scale_x, float scale_y, float scale_z, XfileConvert* convert,
                      char withAlpha, char alphaType, EngXfileMaterialOverwriteCB callback, void* user1,
                      void* user2);
    void Destroy();
    void Init();
    char IsOk();
    // These two drop the vertex arrays but keep the parts themselves, their colours and their
    // textures.
    char FreePartMaterialLists(int part);
    char FreeAllMaterialLists();

    int GetNumMaterials();
    char GetPartMaterialTexture(int part, EngTexture** texture);
    // Logs the problem under the given caller's name and returns 0 when the parts are missing or
    // the number is out of range.
    char CheckPartNum(char const* caller, int part);

    void SetColour(float r, float g, float b);
    void SetMaterialColour(int part, float r, float g, float b);
    void SetTransparency(float a);
    void SetMaterialTransparency(int part, float a);
    void SetColourWithAlpha(float r, float g, float b, float a);
    void SetMaterialColourWithAlpha(int part, float r, float g, float b, float a);
    void SetSpecularColour(float r, float g, float b, float shininess);
    void SetMaterialSpecularColour(int part, float r, float g, float b, float shininess);
    void SetColours(float r, float g, float b, float a, float sr, float sg, float sb, float shininess, float er,
                    float eg, float eb, char blend_mode, int blend_type);
    // The first four values go to both ambient and diffuse, the sr group to specular and the er
    // group to emission.
    void SetMaterialColours(int part, float r, float g, float b, float a, float sr, float sg, float sb,
                            float shininess, float er, float eg, float eb, char blend_mode, int blend_type);

    char SetMaterialTextureFromFile(int part, char* file, char alpha, char unused, char only_if_loaded);
    char SetAllMaterialsTexturesFromFile(char* file, char alpha, char unused, char only_if_loaded);
    void SetTexture(int part);
    void ClearTexture();

    void PrepareToRender();
    void RestoreAfterRendering();
    // Needs PrepareToRender before it. Pass the two outputs of one call as inputs to the next, and
    // the last pair to CleanupTexAndColour.
    char RenderPart(int part, char texture_bound, char colour_set, char unbind_texture_after,
                    char reset_colour_after, char* texture_bound_out, char* colour_set_out);
    void Render();
    void CleanupTexAndColour(char texture_bound, char colour_set);
    void RestoreDefaultColour();
    void RenderNoColourNoTexture();
    void RenderPartNoColour(int part);
    void RenderPartNoColourNoTexture(int part);

    // Read by the parser.
    EngXfilePart* GetParts() { return parts_; }
    EngXfile* GetOwner() { return owner_; }
    // Stores the count unchecked. It must not exceed ENG_XFILE_MAX_PARTS, since the part checks
    // and the drawing loops trust it as the bound of parts_.
    void SetPartCount(int count) { part_count_ = count; }
    int GetPartCount() const { return part_count_; }

protected:
    // Static because it needs only the record itself; Destroy uses it on records beyond the part
    // count as well.
    static void FreePartArrays(EngXfilePart& part);

    // Null until a load, then one block of ENG_XFILE_MAX_PARTS records, of which the first
    // part_count_ are in use.
    EngXfilePart* parts_;
    int part_count_;
    // The front object this base belongs to, as the material callback expects an EngXfile. Not
    // owned, and null for a plain EngXfileGL.
    EngXfile* owner_;
    // These two decide which client arrays are enabled beside the positions. They hold for the
    // whole model, not for a single part.
    char use_normal_array_;
    char use_texture_coordinate_array_;
    // The two parser switches wait here because a parser exists only during a load.
    char parse_show_lines_;
    char parse_output_file_;
};

// Repeats the base methods with a device check in front. They are not virtual, so a call through
// an EngXfileGL pointer skips the check, and base methods not repeated here, such as SetTexture,
// run without it.
class EngXfile : public EngXfileGL {
public:
    EngXfile();
    ~EngXfile();

    void Init();
    char LoadFromFile(char* path, char* file, float scale_x, float scale_y, float scale_z, XfileConvert* convert,
                      char withAlpha, char alphaType, EngXfileMaterialOverwriteCB callback, void* user1,
                      void* user2);
    void SetColour(float r, float g, float b);
    void SetMaterialColour(int part, float r, float g, float b);
    void SetTransparency(float a);
    void SetMaterialTransparency(int part, float a);
    void SetSpecularColour(float r, float g, float b, float shininess);
    void SetMaterialSpecularColour(int part, float r, float g, float b, float shininess);
    void SetColours(float r, float g, float b, float a, float sr, float sg, float sb, float shininess, float er,
                    float eg, float eb, char blend_mode, int blend_type);
    void SetMaterialColours(int part, float r, float g, float b, float a, float sr, float sg, float sb,
                            float shininess, float er, float eg, float eb, char blend_mode, int blend_type);
    void SetColourWithAlpha(float r, float g, float b, float a);
    char SetAllMaterialsTexturesFromFile(char* file, char alpha, char unused, char only_if_loaded);
    char SetMaterialTextureFromFile(int part, char* file, char alpha, char unused, char only_if_loaded);
    int GetNumMaterials();
    char GetPartMaterialTexture(int part, EngTexture** texture);
    void PrepareToRender();
    void RestoreAfterRendering();
    void Render();
    char RenderPart(int part, char texture_bound, char colour_set, char unbind_texture_after,
                    char reset_colour_after, char* texture_bound_out, char* colour_set_out);
    void CleanupTexAndColour(char texture_bound, char colour_set);
    void ClearTexture();
    char IsOk();
    void Destroy();

    void ParseShowLines_GL();
    void ParseOutputFile_GL();
};

// The two plain functions check the device type and pass the call on to the _GL ones, which act
// without that check.
void EngXfileUseAdvancedMaterials(char on);
void EngXfileUseColourWhenRenderingPartsThatHaveTextures(char on);
void EngXfileUseAdvancedMaterials_GL(char on);
void EngXfileUseColourWhenRenderingPartsThatHaveTextures_GL(char on);
void EngXfileDatFilesHaveType(char type);

// The advanced-material layer is not present: these keep no state.
void EngMaterialsUseAdvancedMaterials(char on);
char EngMaterialsAreAdvancedMaterialsOn();
void EngMaterialsApplyAdvancedMaterialsSetting();
void EngMaterialsSetAdvancedMaterialFull(float, float, float, float, float, float, float, float, float, float,
                                         float, float, float, float, float, float, float);
void EngMaterialsSetAdvancedMaterial(float, float, float, float, float, float, float, float, float, float, float,
                                     float, float);
// The pointers lead to colours of four floats each; RenderPart passes the part's own arrays.
void EngMaterialsSetAdvancedMaterialArray(float* ambient, float* diffuse, float* specular, float shininess,
                                          float* emission);
void EngMaterialsSetAdvancedMaterialWithFade(float, float, float, float, float, float, float, float, float, float,
                                             float, float, float, float);
void EngMaterialsSetAdvancedMaterialWithFadeArray(float*, float*, float*, float, float*, float);
void EngMaterialsSetDefaultAdvancedMaterial();
void EngMaterialsSetAdvancedMaterialColourAndSpecular(float, float, float, float, float, float, float);
void EngMaterialsSetDefaultAdvancedMaterialColourAndSpecular();
void EngMaterialsSetDefaultMaterialColour();

// A face of a mesh: 3 or 4 corners.
struct EngXfileFace {
    EngUInt8 point_count;
    // Only the first point_count entries count. Drawn as triangles, a face of four corners takes
    // two of them, so six vertices.
    EngUInt32 index[4];
};

struct EngXfileMeshMaterial {
    int index;
    char name[ENG_XFILE_NAME_SIZE];
    float face_colour[4];
    float power;
    float specular[3];
    float emissive[3];
};

struct EngXfileTexCoord {
    float u, v;
};

// Reads one model file into a model; lives for one load.
class EngXfileParseGL {
public:
    EngXfileParseGL();
    ~EngXfileParseGL();
    EngXfileParseGL(const EngXfileParseGL&) = delete;
    EngXfileParseGL& operator=(const EngXfileParseGL&) = delete;

    // The file must already be open, and it stays the caller's to close. A return of 0 means
    // failure, after which the model may still hold part records for its Destroy to free.
    char LoadFile(EngXfileGL* model, EngFile* file, char* path, float scale_x, float scale_y, float scale_z,
                  XfileConvert* convert, char withAlpha, char alphaType, EngXfileMaterialOverwriteCB callback,
                  void* user1, void* user2);
    char ParseLine(char* line);
    void FormatLine(char* source, char* destination);
    char FillList();
    char DoFillList();
    void Reset(char full);
    void AllowReset(char on) { allow_reset_ = on; }
    char AllocMemory();
    void FreeMemory();
    void FreeCurrentMaterialLists();

    unsigned int GetLastLoadedModelPartNumVertices();
    unsigned int GetLastLoadedModelPartNumNormals();
    unsigned int GetLastLoadedModelPartNumFaces();
    char GetLastLoadedModelPartVertex(unsigned int n, Vector3d* out);
    char GetLastLoadedModelPartNormal(unsigned int n, Vector3d* out);
    char GetLastLoadedModelPartFace(unsigned int n, unsigned int* a, unsigned int* b, unsigned int* c);
    char GetLastLoadedModelPartFaceNormals(unsigned int n, unsigned int* a, unsigned int* b, unsigned int* c);
    char GetLastLoadedModelPartVertexTexCoord(unsigned int n, float* u, float* v);
    const char* GetLastLoadedModelPartMaterialFilename();

    // Developer switches copied from the model.
    void SetShowLines(char on) { show_lines_ = on; }
    // Both switches must be set before LoadFile to have an effect on that load.
    void SetOutputFile(char on) { output_file_ = on; }

private:
    struct XLine {
        // Points to text kept elsewhere, so an XLine must not outlive the line it was made from.
        const char* text;  // prepared
        size_t len;
        bool number;  // begins with a digit or "-"
    };
    char ParseTopLevel(const XLine& l);
    char ParseVertexCount(const XLine& l);
    char ParseVertex(const XLine& l);
    char ParseFaceCount(const XLine& l);
    char ParseFaceLine(const XLine& l);
    char ParseAfterFaces(const XLine& l);
    char ParseNormalCount(const XLine& l);
    char ParseNormal(const XLine& l);
    char ParseNormalFaceCount(const XLine& l);
    char ParseAfterNormals(const XLine& l);
    char ParseMaterialCount(const XLine& l);
    char ParseIndexCount(const XLine& l);
    char ParseMaterialIndex(const XLine& l);
    char ParseMaterialRef(const XLine& l);
    char ParseMaterialValues(const XLine& l);
    char ParseAfterMaterials(const XLine& l);
    char ParseTexCoordCount(const XLine& l);
    char ParseTexCoord(const XLine& l);
    char ParseTopMaterial(const XLine& l);
    char ParseTopTexture(const XLine& l);
    char ParseFrameMatrix(const XLine& l);
    char ParseFrameEnd(const XLine& l);
    char CheckRoom(unsigned int counter, unsigned int count, const char* empty);
    char ParseCount(const char* line, unsigned int limit, const char* too_many, unsigned int* count);
    char ParseFace(const char* line, EngXfileFace* face, char normals);
    char ParseTextureFilename(const char* from);
    char RegisterTexturedMaterial();
    char CompletePart();
    void TraceBanner(const char* title, bool with_path);
    char PrepareParts();
    char CountParts(EngFile* file);
    char MainPass(EngFile* file);
    void SetPartMaterial();
    char LoadTextures(char withAlpha, char alphaType, EngXfileMaterialOverwriteCB callback, void* user1,
                      void* user2);
    char CheckFaceIndices(unsigned int* triangles);
    char PutFace(unsigned int f, const EngXfileFace& face, const EngXfileFace& nface);
    void ApplyFrameMatrices();
    void ApplyConversion();
    void TraceLine(const char* line, int level);
    void DumpPart();
    void OpenDump();

    char memory_ok_;
    signed char state_;
    int brace_level_;
    char* level_flags_;
    EngMatrix* level_matrices_;
    char material_list_state_;
    int num_mesh_materials_;
    int cur_mesh_material_;
    XfileConvert convert_;
    char has_texture_coords_;
    // Starts at 0 with each parser, and so with each load, because LoadFromFile makes a new parser
    // every time.
    char untextured_reported_ = 0;  // the model's missing texture coordinates were logged
    char scale_on_;
    unsigned int vertex_counter_, normal_counter_, face_counter_;
    unsigned int num_face_material_indices_, face_material_counter_;
    int m_mesh_materials_index;
    float scale_x_, scale_y_, scale_z_;
    EngXfileMeshMaterial* mesh_materials_;
    EngXfileGL* model_;
    EngXfilePart* current_part_;
    int part_number_;
    int num_textured_materials_;
    // The two name tables and the scratch line are part of the object: 2 x 20 x 256 + 512 is 10752
    // bytes. LoadFromFile makes the parser as a local variable, so this comes off the stack.
    char textured_material_names_[ENG_XFILE_MAX_TEX_MATERIALS][ENG_XFILE_NAME_SIZE];
    char texture_file_names_[ENG_XFILE_MAX_TEX_MATERIALS][ENG_XFILE_NAME_SIZE];
    char allow_reset_;
    EngFile* dump_file_;
    char output_file_, show_lines_;
    unsigned int line_counter_;
    unsigned int vertex_count_;
    Vector3d* m_vertices;
    unsigned int normal_count_;
    Vector3d* m_normals;
    unsigned int face_count_;
    EngXfileFace* m_faces;
    EngXfileFace* normal_faces_;
    EngXfileTexCoord* tex_coords_;
    char file_name_scratch_[ENG_XFILE_LINE_SIZE];
    char* path_;
};
