// Reading and writing the ".ttx" description of a layered picture: one JSON
// object with the main area, the textures and the layers.
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngString.h"
#include "Engine/Render/EngJson.h"
#include "Engine/Render/EngPicture.h"

namespace {

// The size counts the closing NUL, so the longest full name that BuildFullName accepts is 1023
// characters.
const int kPictureFileNameBufferSize = 1024;
const char kExtension[] = ".ttx";

// A required member: missing or of the wrong type, the library throws and
// the whole load fails.
double RequiredNumber(const json::Object& o, const char* name) {
    const json::Object& v = o.at(name);
    if (!v.is_number()) throw std::runtime_error(std::string("type must be number, but is ") + v.type_name());
    return v.get<double>();
}

// The file holds UTF-8 while the picture's records hold Latin-1, so required text is converted
// here on the way in; saving converts it back with EngJsonLatin1ToUtf8.
std::string RequiredString(const json::Object& o, const char* name) {
    return EngJsonUtf8ToLatin1(o.at(name).get<std::string>());
}

// Fills the two names of a record that AllocTexture has just added and leaves its texture pointer
// alone. Both members are read before either is copied, so a missing one throws with the record
// untouched. The "Number" that SaveToFile writes is not read back: the place in the array decides
// the index that layers refer to.
void ReadTexture(const json::Object& o, EngPictureTexture* rec) {
    if (!o.is_object()) throw std::runtime_error(std::string("texture must be object, but is ") + o.type_name());
    std::string path = RequiredString(o, "Path");
    std::string file = RequiredString(o, "Filename");
    EngSafeStrcpy(rec->path, path.c_str(), sizeof(rec->path));
    EngSafeStrcpy(rec->file, file.c_str(), sizeof(rec->file));
}

// Fills one freshly allocated layer. "Name", "TexNum", "Alpha Level" and the four "Alpha Throb"
// members go through the throwing readers, so without them the load fails; the rest go through
// EngJson helpers whose results are not checked. The member names and the order of values must
// stay in step with WriteLayer.
void ReadLayer(const json::Object& o, int index, int num_textures, EngPictureLayer* l) {
    if (!o.is_object()) throw std::runtime_error(std::string("layer must be object, but is ") + o.type_name());
    std::string name = RequiredString(o, "Name");
    // A layer without a name gets one from its index, for example "Layer 2" for the third in the
    // array.
    if (name.empty())
        std::snprintf(l->name, sizeof(l->name), "Layer %d", index);
    else
        EngSafeStrcpy(l->name, name.c_str(), sizeof(l->name));
    double tex_number = RequiredNumber(o, "TexNum");
    // Far-off numbers are brought near before rounding; they end as -1 below.
    if (tex_number > 1e9 || tex_number < -1e9) tex_number = -2;
    int tex = EngMathRoundDouble(tex_number);
    // The number must be -1 or an index into the textures already loaded. With 3 textures, 0 to 2
    // are kept, while 3 and -2 both become -1, so a layer never points past the array. A value
    // such as 1e12 was turned into -2 above and ends here too.
    l->texture_number = (tex < -1 || tex >= num_textures) ? -1 : tex;
    l->area = {0, 0, 1, 1};
    EngJsonGetDimensionFromObject(o, "Main Area", &l->area);
    EngJsonGetCharFromObject(o, "Trans Type", &l->trans_type);
    // An unknown movement type is reported but does not fail the load: the layer just stands
    // still.
    if (l->trans_type < 0 || l->trans_type > 4) {
        DebugErrorAlt("EngPicture::LoadFromFile", "Invalid trans type %d.", l->trans_type);
        l->trans_type = 0;
    }
    // Two values are used here; the null pointers fill the argument places that have no field.
    // WriteLayer passes the same list.
    EngJsonReadNumbersFromObject(o, "Trans Speeds", &l->trans_speed, &l->trans_speed_mult, nullptr,
                                 static_cast<float*>(nullptr));
    EngJsonGetDimensionFromObject(o, "Trans End Area", &l->end_area);
    // When this member is absent, random_area keeps what AllocLayer gave it.
    if (EngJsonDoesElementExistInObject(o, "Trans Random Area", 0))
        EngJsonGetDimensionFromObject(o, "Trans Random Area", &l->random_area);
    EngJsonReadNumbersFromObject(o, "RotFlags", &l->rotation_on, &l->rotation_type, static_cast<char*>(nullptr),
                                 static_cast<char*>(nullptr), static_cast<char*>(nullptr));
    EngJsonReadNumbersFromObject(o, "RotValues", &l->rot_start, &l->rot_end, &l->rot_speed, &l->rot_speed_mult);
    EngJsonGetCharFromObject(o, "Show", &l->show);
    l->alpha_level = EngJsonNumberToFloat(RequiredNumber(o, "Alpha Level"));
    EngJsonGetCharFromObject(o, "Alpha Blend Type", &l->blend_type);
    l->throb_on = EngJsonNumberToChar(RequiredNumber(o, "Alpha Throb On"));
    l->throb_min_level = EngJsonNumberToFloat(RequiredNumber(o, "Alpha Throb Min Level"));
    l->throb_speed = EngJsonNumberToFloat(RequiredNumber(o, "Alpha Throb Speed"));
    l->throb_speed_mult = EngJsonNumberToFloat(RequiredNumber(o, "Alpha Throb Mult"));
    EngJsonGetCharFromObject(o, "TC Default", &l->tc_default);
    EngJsonReadNumbersFromObject(o, "TC TC", &l->tc.lu, &l->tc.tv, &l->tc.ru, &l->tc.bv);
    EngJsonGetVector2dFromObject(o, "TC Tile", &l->tile);
    EngJsonGetCharFromObject(o, "TC Move", &l->tc_move);
    EngJsonGetVector2dFromObject(o, "TC Speed", &l->tc_speed);
}

// Builds the JSON object that ReadLayer takes apart, under the same member names. "Number" only
// tells a reader of the file the layer's place; loading goes by the order in the array. A
// texture_number of -1 is written as it is and comes back as -1.
json::Object WriteLayer(EngPictureLayer& l, int index) {
    json::Object o = json::Object::object();
    o["Number"] = index;
    o["Name"] = EngJsonLatin1ToUtf8(l.name);
    o["TexNum"] = l.texture_number;
    EngJsonAddDimensionToObject(o, "Main Area", l.area);
    EngJsonAddCharToObject(o, "Trans Type", l.trans_type);
    EngJsonAddNumbersToObject(o, "Trans Speeds", &l.trans_speed, &l.trans_speed_mult, nullptr,
                              static_cast<float*>(nullptr));
    EngJsonAddDimensionToObject(o, "Trans End Area", l.end_area);
    EngJsonAddDimensionToObject(o, "Trans Random Area", l.random_area);
    EngJsonAddNumbersToObject(o, "RotFlags", &l.rotation_on, &l.rotation_type, static_cast<char*>(nullptr),
                              static_cast<char*>(nullptr), static_cast<char*>(nullptr));
    EngJsonAddNumbersToObject(o, "RotValues", &l.rot_start, &l.rot_end, &l.rot_speed, &l.rot_speed_mult);
    EngJsonAddCharToObject(o, "Show", l.show);
    EngJsonAddFloatToObject(o, "Alpha Level", l.alpha_level);
    EngJsonAddCharToObject(o, "Alpha Blend Type", l.blend_type);
    EngJsonAddCharToObject(o, "Alpha Throb On", l.throb_on);
    EngJsonAddFloatToObject(o, "Alpha Throb Min Level", l.throb_min_level);
    EngJsonAddFloatToObject(o, "Alpha Throb Speed", l.throb_speed);
    EngJsonAddFloatToObject(o, "Alpha Throb Mult", l.throb_speed_mult);
    EngJsonAddCharToObject(o, "TC Default", l.tc_default);
    EngJsonAddNumbersToObject(o, "TC TC", &l.tc.lu, &l.tc.tv, &l.tc.ru, &l.tc.bv);
    EngJsonAddVector2dToObject(o, "TC Tile", l.tile);
    EngJsonAddCharToObject(o, "TC Move", l.tc_move);
    EngJsonAddVector2dToObject(o, "TC Speed", l.tc_speed);
    return o;
}

}  // namespace

// The full file name: "directory/name" (or the name alone) and the
// extension when asked; a directory also becomes the picture's path.
char EngPicture::BuildFullName(const char* directory, const char* name, char addExtension, char* out) {
    // With directory "pics", name "menu" and the extension asked for, this gives "pics/menu.ttx";
    // with a null directory it gives "menu.ttx". `out` must hold kPictureFileNameBufferSize bytes.
    int n = directory ? std::snprintf(out, kPictureFileNameBufferSize, "%s/%s%s", directory, name, addExtension ? kExtension : "")
                      : std::snprintf(out, kPictureFileNameBufferSize, "%s%s", name, addExtension ? kExtension : "");
    // snprintf returns the length it needed, so 1024 or more means the name was cut. It is
    // refused, since a cut name could belong to another file, and this happens before SetPath so
    // the picture's path stays as it was.
    if (n < 0 || n >= kPictureFileNameBufferSize) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Filename too long");
        return 0;
    }
    if (directory && !SetPath(directory)) return 0;
    return 1;
}

// Replaces the picture by the one described in the file, all or nothing: once a file name is
// built, each failure ends in Free, so no half-read picture remains. The old picture is given up
// at the start and does not come back when the load fails. Only descriptions are read; the
// textures themselves are left to CreateGraphics.
char EngPicture::LoadFromFile(const char* directory, const char* name, char addExtension) {
    // Graphics are released first, while the records that own them are still in place for Init to
    // reset.
    DestroyGraphics();
    Init();
    if (!name || !name[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No filename");
        return 0;
    }
    // The string serves as a plain buffer. Its size stays 1024 whatever is written into it, so the
    // name must be taken through c_str(), which ends at the first NUL.
    std::string full(kPictureFileNameBufferSize, '\0');
    if (!BuildFullName(directory, name, addExtension, &full[0])) return 0;
    const char* file = full.c_str();
    if (!EngFileExists(file)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "File does not exist <%s>", file);
        Free();
        return 0;
    }
    json::Object doc;
    if (!EngJsonReadObjectFromFile(&doc, file)) {
        Free();
        return 0;
    }
    EngJsonGetDimensionFromObject(doc, "Main Area", &main_area_);
    try {
        // A missing "Textures", or one that is not an array, is no error: the picture has no
        // textures and ReadLayer then sets each layer's texture to -1.
        auto textures = doc.find("Textures");
        if (textures != doc.end() && textures->is_array()) {
            for (const json::Object& t : *textures) {
                if (!AllocTexture()) {
                    Free();
                    return 0;
                }
                // The new record is the last one. It is looked up through textures_ after each
                // allocation, with no pointer kept from one round to the next.
                ReadTexture(t, &textures_[num_textures_ - 1]);
            }
        }
        // Layers must come after the textures, because ReadLayer checks texture numbers against
        // the final num_textures_.
        auto layers = doc.find("Layers");
        if (layers != doc.end() && layers->is_array()) {
            for (const json::Object& l : *layers) {
                if (!AllocLayer()) {
                    Free();
                    return 0;
                }
                int index = num_layers_ - 1;
                ReadLayer(l, index, num_textures_, &layers_[index]);
                // layers_ and layer_vars_ run in parallel under one index. The running values are
                // reset only after the layer is read, since they are set up from its loaded
                // settings.
                ResetLayerVars(&layers_[index], &layer_vars_[index]);
            }
        }
    } catch (const std::exception& e) {
        // Missing members and wrong types thrown by the readers above arrive here, and what was
        // read so far is dropped.
        DebugErrorAlt(__PRETTY_FUNCTION__, "json::Exception <%s>", e.what());
        Free();
        return 0;
    }
    // One tick takes the layers' running values through a first step before the picture is drawn.
    Tick();
    return 1;
}

// Writes the description without touching the graphics. A given directory becomes the picture's
// path even if the writing fails later.
char EngPicture::SaveToFile(const char* directory, const char* name, char addExtension) {
    if (!name || !name[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No filename");
        return 0;
    }
    std::string full(kPictureFileNameBufferSize, '\0');
    if (!BuildFullName(directory, name, addExtension, &full[0])) return 0;
    json::Object doc = json::Object::object();
    try {
        EngJsonAddDimensionToObject(doc, "Main Area", main_area_);
        json::Array textures = json::Array::array();
        for (int i = 0; i < num_textures_ && textures_; ++i) {
            json::Object t = json::Object::object();
            t["Number"] = i;
            t["Path"] = EngJsonLatin1ToUtf8(textures_[i].path);
            t["Filename"] = EngJsonLatin1ToUtf8(textures_[i].file);
            textures.push_back(std::move(t));
        }
        doc["Textures"] = std::move(textures);
        json::Array layers = json::Array::array();
        for (int i = 0; i < num_layers_ && layers_; ++i) layers.push_back(WriteLayer(layers_[i], i));
        doc["Layers"] = std::move(layers);
    } catch (const std::exception& e) {
        // The whole document is built before the file is written, so an exception here leaves a
        // file already on disk as it was.
        DebugErrorAlt(__PRETTY_FUNCTION__, "json::Exception <%s>", e.what());
        return 0;
    }
    return EngJsonWriteObjectToFile(doc, full.c_str());
}
