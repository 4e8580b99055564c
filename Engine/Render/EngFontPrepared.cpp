// Prepared letter sheets: a font's finished sheets (packed, blurred) with
// its letters' records, written once beside the font file and read back in
// place of rendering, packing and blurring every letter at each start. A
// prepared file names the creation it stands for by a key of every input
// that shapes the sheets; a file whose key differs is not used, and the
// font is then drawn as ever.
#include <sys/stat.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Engine/EngDebug.h"
#include "Engine/EngMappedFile.h"
#include "Engine/EngProgram.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"

namespace {

// Exactly eight bytes with no closing zero, so it is written and compared by sizeof and never
// handled as a C string. A file that starts with other bytes is passed over silently.
const char kMagic[8] = {'V', 'L', 'E', 'T', 'T', 'E', 'R', '2'};

// Empty in normal running. Once set, LoadPreparedSheets declines every font and
// WritePreparedSheets starts to produce files.
std::string g_prepare_folder;

// Values are stored as they lie in memory, in the machine's own byte order. Reader copies them
// back the same way, so a file is read correctly only where byte order and sizes agree.
void PutBytes(std::string* b, const void* p, size_t n) { b->append((const char*)p, n); }
void PutInt(std::string* b, EngInt32 v) { PutBytes(b, &v, sizeof(v)); }
void PutFloat(std::string* b, float v) { PutBytes(b, &v, sizeof(v)); }

using MappedFile = EngMappedFile;

// Reads the file's bytes in order up to its check; any read past them
// marks it bad.
struct Reader {
    const MappedFile& file;
    // Starts as the whole file and is lowered by LoadPreparedSheets to the sealed part once the
    // key has matched.
    size_t end = file.size;
    size_t at = 0;
    bool ok = true;
    // The test subtracts instead of adding n to the position, so a huge n cannot wrap round; it
    // relies on the position never passing the end. One failure makes every later read fail too.
    // The pointer returned lies inside the mapping and lasts only as long as it.
    const unsigned char* Take(size_t n) {
        if (!ok || end - at < n) {
            ok = false;
            return nullptr;
        }
        const unsigned char* p = file.data + at;
        at += n;
        return p;
    }
    // Leaves the output alone on failure, which is why Int and Float preset zero: callers can do a
    // run of reads and test ok once. The copy is needed because a key of any length can leave
    // later numbers unaligned.
    void Get(void* out, size_t n) {
        const unsigned char* p = Take(n);
        if (p) std::memcpy(out, p, n);
    }
    EngInt32 Int() {
        EngInt32 v = 0;
        Get(&v, sizeof(v));
        return v;
    }
    float Float() {
        float v = 0;
        Get(&v, sizeof(v));
        return v;
    }
};

// 64-bit FNV-1a of the key, for the prepared file's name.
unsigned long long KeyHash(const std::string& key) { return EngHash64(key.data(), key.size()); }

bool FontHasGLContext() {
    return eng_main_device_type == ENG_DEVICE_TYPE_GL && eng_main_device && eng_gl_3d_setup;
}

}  // namespace

void EngFontWritePreparedSheetsTo(const char* folder) { g_prepare_folder = folder ? folder : ""; }

// The pointer belongs to the global string, so it must not be kept across a later
// EngFontWritePreparedSheetsTo.
const char* EngFontPreparedSheetsFolder() { return g_prepare_folder.empty() ? nullptr : g_prepare_folder.c_str(); }

// An empty result means the font file could not be examined, and both loading and writing treat it
// as a reason to do nothing. The order and width of the parts are compared byte for byte, so any
// change here makes existing files unusable.
std::string EngFont::PreparedKey(const char* file_name, int size, int min_char, int max_char,
                                 const char* chars_needed, int always_from_char, float height_extra) const {
    struct stat st;
    if (!file_name || stat(file_name, &st) != 0) return std::string();
    std::string key;
    PutInt(&key, (EngInt32)st.st_size);
    // The upper half of the size. Shifting by 31 and then 1 stays defined even where the size type
    // has only 32 bits, unlike a single shift by 32. A size of 5368709120 is stored as 1073741824
    // and 1.
    PutInt(&key, (EngInt32)(st.st_size >> 31 >> 1));
    PutInt(&key, m_two_channels);
    PutInt(&key, size);
    PutInt(&key, min_char);
    PutInt(&key, max_char);
    // One wanted flag follows for each code from min_char up to this limit, and none for codes at
    // or above it. With 32, 255 and 128 that is 96 bytes; without a chars_needed table each flag
    // is 1.
    PutInt(&key, always_from_char);
    // The characters below always_from_char that are wanted.
    for (int code = min_char; code <= max_char && code < always_from_char; code++)
        key.push_back(!chars_needed || chars_needed[code] ? 1 : 0);
    PutFloat(&key, m_x_scale);
    PutFloat(&key, m_y_scale);
    PutFloat(&key, m_y_offset);
    PutFloat(&key, height_extra);
    PutInt(&key, m_sheet_size);
    // The whole struct goes in as raw memory, so its fields count without being listed here.
    PutBytes(&key, &m_effects, sizeof(m_effects));
    return key;
}

std::string EngFontPreparedFileName(const char* file_name, const std::string& key) {
    const char* slash = std::strrchr(file_name, '/');
    const std::string base = slash ? slash + 1 : file_name;
    char hash[24];
    // Sixteen hex digits and the closing zero fit the 24 bytes. The hash only picks the name: the
    // loader compares the full stored key, so two keys with one hash cannot be taken for each
    // other.
    std::snprintf(hash, sizeof(hash), "%016llx", KeyHash(key));
    return base + "." + hash + ".letters";
}

namespace {

// The prepared file beside the font file (or in the folder being prepared).
std::string PreparedPath(const char* file_name, const std::string& key, const char* folder) {
    const std::string name = EngFontPreparedFileName(file_name, key);
    if (folder) return std::string(folder) + "/" + name;
    // The length plus one keeps the slash itself. A font name without a slash gives a bare name,
    // relative to the current directory.
    const char* slash = std::strrchr(file_name, '/');
    return slash ? std::string(file_name, (size_t)(slash - file_name) + 1) + name : name;
}

}  // namespace

// The font's m_num_entries, m_sheet_size and m_two_channels must be set before the call.
// Everything is parsed and checked in locals first, so a rejected file leaves the members as they
// were.
char EngFont::LoadPreparedSheets(const char* file_name, const std::string& key) {
    // Loading while preparing would leave m_kept_sheets unfilled, and WritePreparedSheets needs
    // those pixels.
    if (key.empty() || EngFontPreparedSheetsFolder()) return 0;
    const MappedFile file(PreparedPath(file_name, key, nullptr));
    if (!file.data) return 0;
    Reader r{file};
    const unsigned char* magic = r.Take(sizeof(kMagic));
    if (!magic || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0) return 0;
    const EngInt32 key_size = r.Int();
    // The sign is tested before the cast, since a negative length would turn into a huge unsigned
    // one.
    const unsigned char* stored_key = r.ok && key_size >= 0 ? r.Take((size_t)key_size) : nullptr;
    if (!stored_key || (size_t)key_size != key.size() || std::memcmp(stored_key, key.data(), key.size()) != 0)
        return 0;
    // Checked once the key says the file is meant for this font: another
    // font's file is passed over without a word.
    r.end = EngPreparedSealedSize(file);
    // Also protects Take, whose subtraction would wrap if the end lay before the current position.
    if (r.end < r.at) {
        DebugErrorAlt(__PRETTY_FUNCTION__,
                      "Bad prepared letter sheets for <%s> (cut short or damaged: its contents do not match their "
                      "check)",
                      file_name);
        return 0;
    }
    const EngInt32 num_entries = r.Int(), num_sheets = r.Int();
    const float line_height = r.Float();
    const EngInt32 face_line_height = r.Int();
    const int channels = m_two_channels ? 2 : 1;
    const size_t sheet_bytes = (size_t)m_sheet_size * m_sheet_size * channels;
    // The entry count must equal the font's own, which bounds the vectors below. At most 256
    // sheets are allowed because a letter stores its sheet in one byte. Testing the length here
    // rejects an impossible sheet count early: a 512 sheet with two channels needs 524288 bytes.
    if (!r.ok || num_entries != m_num_entries || num_sheets < 1 || num_sheets > 256 ||
        r.end < (size_t)num_sheets * sheet_bytes) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad prepared letter sheets for <%s>", file_name);
        return 0;
    }
    float advances[256];
    for (float& a : advances) a = r.Float();
    std::vector<int> sheet_numbers((size_t)num_entries);
    for (int& s : sheet_numbers) s = r.Int();
    std::vector<EngFontLetterInfo> letters((size_t)num_entries);
    for (EngFontLetterInfo& li : letters) {
        li = EngFontLetterInfo{};
        const unsigned char* flags = r.Take(2);
        // Take has already cleared ok, so leaving the loop early still ends in the rejection
        // below.
        if (!flags) break;
        li.present = (char)flags[0];
        li.sheet = flags[1];
        li.x_offset = r.Float();
        li.y_offset = r.Float();
        li.advance = r.Float();
        li.tc.lu = r.Float();
        li.tc.tv = r.Float();
        li.tc.ru = r.Float();
        li.tc.bv = r.Float();
        li.width = r.Float();
        li.height = r.Float();
        // The sheet number of an absent letter is not checked.
        if (li.present && li.sheet >= num_sheets) r.ok = false;
    }
    // Besides real sheet indexes, -1 is accepted.
    for (int s : sheet_numbers)
        if (s < -1 || s >= num_sheets) r.ok = false;
    const unsigned char* pixels = r.Take((size_t)num_sheets * sheet_bytes);
    // The position must land exactly on the end, so surplus bytes are refused as well as missing
    // ones.
    if (!r.ok || !pixels || r.at != r.end) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad prepared letter sheets for <%s>", file_name);
        return 0;
    }

    // From here on members change, so each failure has to go through FreeAll.
    m_sheet_numbers = (int*)std::malloc(sizeof(int) * (size_t)num_entries);
    m_letters = (EngFontLetterInfo*)std::calloc((size_t)num_entries, sizeof(EngFontLetterInfo));
    m_sheet_textures = (unsigned int*)std::calloc((size_t)num_sheets, sizeof(unsigned int));
    if (!m_sheet_numbers || !m_letters || !m_sheet_textures) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory for the prepared letters of <%s>", file_name);
        FreeAll();
        return 0;
    }
    std::memcpy(m_sheet_numbers, sheet_numbers.data(), sizeof(int) * (size_t)num_entries);
    std::memcpy(m_letters, letters.data(), sizeof(EngFontLetterInfo) * (size_t)num_entries);
    std::memcpy(m_advances, advances, sizeof(m_advances));
    m_num_sheets = num_sheets;
    m_line_height = line_height;
    m_face_line_height = face_line_height;
    // Without a GL context the load still succeeds, with all texture names left at zero.
    if (FontHasGLContext()) {
        glGenTextures(m_num_sheets, m_sheet_textures);
        const GLenum format = m_two_channels ? GL_LUMINANCE_ALPHA : GL_ALPHA;
        for (int s = 0; s < m_num_sheets; s++) {
            glBindTexture(GL_TEXTURE_2D, m_sheet_textures[s]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            // GL copies the pixels during this call, so the mapping may close when the function
            // returns.
            glTexImage2D(GL_TEXTURE_2D, 0, (GLint)format, m_sheet_size, m_sheet_size, 0, format, GL_UNSIGNED_BYTE,
                         pixels + (size_t)s * sheet_bytes);
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        if (!EngUtilsGL_ErrorCheck(__PRETTY_FUNCTION__, "Post Upload Sheets")) {
            FreeAll();
            return 0;
        }
    }
    m_from_prepared = 1;
    return 1;
}

char EngFont::WritePreparedSheets(const char* file_name, const std::string& key) {
    const char* folder = EngFontPreparedSheetsFolder();
    if (!folder || key.empty() || m_kept_sheets.empty()) return 0;
    const int channels = m_two_channels ? 2 : 1;
    const size_t sheet_bytes = (size_t)m_sheet_size * m_sheet_size * channels;
    // Loading expects every sheet in full, so a partial set is never written.
    if (m_kept_sheets.size() != (size_t)m_num_sheets * sheet_bytes) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Sheets of <%s> not all kept", file_name);
        return 0;
    }
    // The order from here must mirror the reads in LoadPreparedSheets. When the layout changes,
    // change both and kMagic, so that files in the former layout are passed over.
    std::string out(kMagic, sizeof(kMagic));
    PutInt(&out, (EngInt32)key.size());
    out += key;
    PutInt(&out, m_num_entries);
    PutInt(&out, m_num_sheets);
    PutFloat(&out, m_line_height);
    PutInt(&out, m_face_line_height);
    for (float a : m_advances) PutFloat(&out, a);
    for (int i = 0; i < m_num_entries; i++) PutInt(&out, m_sheet_numbers[i]);
    for (int i = 0; i < m_num_entries; i++) {
        const EngFontLetterInfo& li = m_letters[i];
        out.push_back(li.present);
        out.push_back((char)li.sheet);
        for (float v : {li.x_offset, li.y_offset, li.advance, li.tc.lu, li.tc.tv, li.tc.ru, li.tc.bv, li.width,
                        li.height})
            PutFloat(&out, v);
    }
    out.append((const char*)m_kept_sheets.data(), m_kept_sheets.size());
    const std::string path = PreparedPath(file_name, key, folder);
    if (EngPreparedWrite(&out, path)) return 1;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Could not write <%s>", path.c_str());
    return 0;
}
