// Deck intake. The game asks for permission, uploads its deck package by FTP
// into the incoming folder (an upload-only account) and announces it; the
// announcement makes the server check the package it names and keep it, or
// delete it. Nothing uploaded is ever run or served back.
#include <sys/stat.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "Server/ServerHandlers.h"

namespace fs = std::filesystem;

namespace {

const char kServerDecksError[] = " X \n";
// An inflated package is a 560-byte header followed by 11 parts, each a 4-byte length and that
// many bytes.
enum { HEADER = 560, PARTS = 11, MAX_NAME = 31 };

// Reads four bytes, lowest first: 10 02 00 00 in hex gives 528. The caller must have checked that
// at + 4 is within the string. The top byte is made unsigned before its shift, since 128 or more
// shifted by 24 does not fit an int.
unsigned U32(const std::string& s, size_t at)
{
    return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8 |
           static_cast<unsigned char>(s[at + 2]) << 16 | static_cast<unsigned>(static_cast<unsigned char>(s[at + 3])) << 24;
}

std::string Lower(std::string s)
{
    // tolower is undefined for negative values other than EOF, hence the cast for bytes above 127.
    for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
}

// The leading bytes each kind of picture must have (a TGA has no signature:
// its header must name a known image type and non-zero sides).
bool PictureLooksRight(const std::string& ext, const char* p, size_t n)
{
    if (ext == "png") return n >= 8 && !memcmp(p, "\x89PNG\r\n\x1a\n", 8);
    if (ext == "jpg") return n >= 3 && !memcmp(p, "\xff\xd8\xff", 3);
    if (ext == "bmp") return n >= 26 && p[0] == 'B' && p[1] == 'M';
    if (ext == "tga") {
        // The fields read below lie within the 18-byte TGA header; both sides are stored low byte
        // first.
        if (n < 18) return false;
        int type = static_cast<unsigned char>(p[2]);
        int w = static_cast<unsigned char>(p[12]) | static_cast<unsigned char>(p[13]) << 8;
        int h = static_cast<unsigned char>(p[14]) | static_cast<unsigned char>(p[15]) << 8;
        return (type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11) && w > 0 && h > 0;
    }
    return false;
}

// A name as it may stand in a file name: one safe path component.
bool SafeName(const std::string& name)
{
    // Refusing a leading dot rules out "." and ".." as well as hidden files.
    if (name.empty() || name.size() > MAX_NAME || name[0] == '.') return false;
    for (unsigned char c : name)
        if (c < 32 || c == '/' || c == '\\' || c == 127) return false;
    return true;
}

}  // namespace

// Returns an empty string for a package to keep, otherwise the reason for the log. The inflated
// size is bounded while unpacking, and each later read relies on the length checks before it.
std::string ServerCheckDeckPackage(const std::string& compressed, long long max_compressed, long long max_inflated)
{
    if (compressed.empty() || static_cast<long long>(compressed.size()) > max_compressed) return "wrong size";
    std::string d, why;
    if (!ServerInflateBounded(compressed, static_cast<size_t>(max_inflated), &d, &why)) return why;
    // The least possible size is 560 + 4 * 11 = 604 bytes, a package whose parts are all empty;
    // this also covers the fixed header offsets read next.
    if (d.size() < HEADER + 4 * PARTS) return "too short";
    if (d[64] != 0 || d[271] != 0 || memchr(d.data() + 272, 0, 32) == nullptr) return "bad header texts";
    if (memcmp(d.data() + 304, "\x01\x01\x01\x00", 4) != 0) return "bad header marker";
    size_t at = HEADER;
    for (int part = 0; part < PARTS; part++) {
        if (at + 4 > d.size()) return "truncated";
        unsigned size = U32(d, at);
        at += 4;
        if (size == 0) continue;
        // Only parts 1 to 7 may hold data, so parts 0 and 8 to 10 must have length 0. A filled
        // part needs a 3-letter picture type and at least 8 bytes. Its size is compared with what
        // remains, not added to the position first, so a huge length cannot wrap around: with 664
        // bytes and the data at 564, 100 passes and 101 is refused.
        bool own_element = part >= 1 && part <= 7;
        if (!own_element || size < 3 + 8 || size > d.size() - at) return "bad part length";
        std::string ext = Lower(d.substr(at, 3));
        if (!PictureLooksRight(ext, d.data() + at + 3, size - 3)) return "not a picture";
        at += size;
    }
    // Bytes left over after the last part also refuse the package.
    return at == d.size() ? "" : "length mismatch";
}

std::string ServerHandlers::SendDeck(const ServerParams& p, const std::string& address)
{
    std::string v = ServerParam(p, "v");
    if (ServerParam(p, "game") != "Vellamy" || ServerParam(p, "p").size() != 1 || v.empty() || v.size() > 5 ||
        v.find_first_not_of("0123456789") != std::string::npos)
        return kServerDecksError;
    // At most five digits got this far, so atoi cannot overflow. An older version is told the
    // current one; a newer one gets the plain error.
    int version = atoi(v.c_str());
    if (version < SERVER_DECK_PROTOCOL) return " V " + v + " " + std::to_string(SERVER_DECK_PROTOCOL) + "\n";
    if (version != SERVER_DECK_PROTOCOL) return kServerDecksError;
    if (config_.ftp_incoming.empty() || config_.deck_store.empty()) return " N Decks are not being collected now.\n";
    // Checked last, so malformed requests do not use up the address's ten an hour.
    if (!Allowed("deck", address, 10, 3600)) return " N Too many decks sent - please try again later.\n";
    return " Y \n";
}

// Checks the announced package and moves it to the store. The request never supplies a path: the
// file name is rebuilt from the day, the decoded player name and the uid, each checked first.
std::string ServerHandlers::SendDeckEmail(const ServerParams& p, const std::string& address)
{
    std::string uid = ServerParam(p, "uid");
    char name[MAX_NAME + 1];
    if (ServerParam(p, "game") != "Vellamy" || ServerParam(p, "v") != std::to_string(SERVER_DECK_PROTOCOL) || uid.empty() ||
        uid.size() > 10 || uid.find_first_not_of("0123456789") != std::string::npos ||
        atoll(uid.c_str()) > 4294967295LL ||
        !ScoresCodecDecodeSignedBytes(ServerParam(p, "un").c_str(), name, sizeof(name)) || !SafeName(name))
        return kServerDecksError;
    if (config_.ftp_incoming.empty() || config_.deck_store.empty()) return kServerDecksError;
    if (!Allowed("deckmail", address, 20, 3600) || !Allowed("deckmail-player", uid + "|" + name, 20, 3600)) return kServerDecksError;
    int y, m, d;
    clock_.today(&y, &m, &d);
    char file[128];
    // The upload must bear exactly this name, dated by the server's clock, such as
    // 20250307_Player_42.deck. The longest takes 55 characters, well within the buffer.
    snprintf(file, sizeof(file), "%04d%02d%02d_%s_%s.deck", y, m, d, name, uid.c_str());
    fs::path incoming = fs::path(config_.ftp_incoming) / file;
    std::error_code ec;
    // symlink_status does not follow links, so a link in the incoming folder is not a regular file
    // and is turned away like a missing one.
    fs::file_status st = fs::symlink_status(incoming, ec);
    if (ec || !fs::is_regular_file(st)) return " X No deck arrived.\n";
    uintmax_t size = fs::file_size(incoming, ec);
    // This reason stands if the size cannot be had, is over the limit or the read fails. The limit
    // is tested before the buffer is allocated.
    std::string why = "wrong size";
    if (!ec && static_cast<long long>(size) <= config_.max_deck_package) {
        std::ifstream in(incoming, std::ios::binary);
        std::string data(static_cast<size_t>(size), '\0');
        if (in.read(&data[0], static_cast<std::streamsize>(size)))
            why = ServerCheckDeckPackage(data, config_.max_deck_package, config_.max_deck_inflated);
    }
    if (!why.empty()) {
        fs::remove(incoming, ec);
        fprintf(stderr, "deck refused: %s\n", why.c_str());
        return " X The deck could not be read.\n";
    }
    // A failure here is not tested, because the move below then fails and sets ec itself.
    fs::create_directories(config_.deck_store, ec);
    fs::path kept = fs::path(config_.deck_store) / file;
    fs::rename(incoming, kept, ec);
    // A rename cannot cross file systems, so the fallback copies and then removes the source.
    // Either way, a second deck of the same name replaces the one kept earlier.
    if (ec) {
        fs::copy_file(incoming, kept, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::remove(incoming, ec);
    }
    return ec ? kServerDecksError : " Y \n";
}
