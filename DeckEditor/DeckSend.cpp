/*
 * Packs a deck into one byte string and takes it through the server's publishing steps.
 * DeckSendTheDeck drives the sequence: build, compress, ask permission, upload, announce, and each
 * step starts only if the one before succeeded. A Transfer object carries the reply and the upload
 * position between that function and the libcurl callbacks. The judge functions turn raw replies
 * into the DeckSendReport that goes back to the caller, and the local failures are reported in the
 * same form.
 */
#include "DeckEditor/DeckSend.h"

#include <curl/curl.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngLinks.h"
#include "Engine/EngSettings.h"
#include "Online/Codec/ScoresCodec.h"
#include "Online/CurlInterface.h"
#include "Online/OnlineSettings.h"

// Put32 gives the same bytes on any host, but the generator settings are copied raw with memcpy,
// so their byte order is that of the machine.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the generator settings travel as the card set holds them, little-endian");

namespace {

enum { CONNECT_TIMEOUT = 15, REQUEST_TIMEOUT = 30, UPLOAD_TIMEOUT = 600 };

const char* T(const char* token, const char* english) { return EngLanguagesGetStringIfExists(token, english); }

// Writes the low byte first: 430 (0x1AE) becomes AE 01 00 00. The string must already hold four
// bytes at that place.
void Put32(std::string& b, size_t at, EngUInt32 v)
{
    for (int i = 0; i < 4; i++) b[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
}

// Cuts the text to max bytes and writes no terminator. The header is filled with zeros beforehand,
// so a shorter text is followed by zeros.
void PutText(std::string& b, size_t at, const std::string& text, size_t max)
{
    memcpy(&b[at], text.data(), text.size() < max ? text.size() : max);
}

// Takes the size by seeking to the end and refuses files above 64 MiB. An empty file succeeds with
// an empty string, while a short read fails.
bool ReadFile(const std::string& path, std::string* out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || size > (64 << 20)) return false;
    in.seekg(0);
    out->assign(static_cast<size_t>(size), '\0');
    return size == 0 || static_cast<bool>(in.read(&(*out)[0], size));
}

// One transfer's collected reply and the package it hands out.
struct Transfer {
    std::string reply;
    // Borrowed, not owned: the string must outlive the transfer. Null for the plain requests,
    // which send no body.
    const std::string* package = nullptr;
    // Bytes given to libcurl so far; both the read position and, afterwards, the proof that
    // everything was taken.
    size_t handed = 0;
    void (*status)(const char*, void*) = nullptr;
    void* context = nullptr;
};

size_t ReplyCB(char* data, size_t size, size_t count, void* user)
{
    Transfer* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (!data || n == 0) return 0;
    // Keeps only the start of a long reply: at most 4095 + 4096 bytes. That is still beyond
    // DECK_SEND_REPLY_MAX, so the judges can recognise an oversized reply.
    if (t->reply.size() < 4096) t->reply.append(data, n < 4096 ? n : 4096);
    // libcurl aborts the transfer when the count returned differs from the count delivered, so
    // bytes that were dropped are counted too.
    return n;
}

size_t UploadCB(char* buffer, size_t size, size_t count, void* user)
{
    Transfer* t = static_cast<Transfer*>(user);
    // Returning 0 tells libcurl that the data has ended. The test also guarantees a package that
    // is not empty for the percentage division below.
    if (!buffer || size == 0 || count == 0 || !t->package || t->handed >= t->package->size()) return 0;
    // The block is the smallest of what remains, DECK_SEND_BLOCK and the room in libcurl's buffer.
    size_t n = t->package->size() - t->handed;
    if (n > DECK_SEND_BLOCK) n = DECK_SEND_BLOCK;
    if (n > size * count) n = size * count;
    memcpy(buffer, t->package->data() + t->handed, n);
    t->handed += n;
    if (t->status) {
        char percent[16], text[256];
        // Rounded down: with 20000 bytes and full blocks the steps are 40, 81 and 100. It counts
        // bytes handed to libcurl, not bytes the server has confirmed.
        snprintf(percent, sizeof(percent), "%d", static_cast<int>(t->handed * 100 / t->package->size()));
        if (!EngLanguagesSetStringFromTokenWithArg("Publish_SendingNComplete", percent, text, sizeof(text)))
            snprintf(text, sizeof(text), "Sending: %s%% complete", percent);
        t->status(text, t->context);
    }
    return n;
}

// Common set-up for requests and uploads. The caller owns the handle and must clean it up, and the
// Transfer must stay alive until then because libcurl holds its address.
CURL* Handle(Transfer* t, int timeout)
{
    CURL* curl = CurlInterface_CallCurlEasyInit();
    if (!curl) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "CurlInterface_CallCurlEasyInit() failed");
        return nullptr;
    }
    CurlInterface_SetStandardOptions(curl, timeout);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(CONNECT_TIMEOUT));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &ReplyCB);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &UploadCB);
    curl_easy_setopt(curl, CURLOPT_READDATA, t);
    return curl;
}

// A GET of the server's script; false when nothing came back.
bool Request(const std::string& url, Transfer* t)
{
    CURL* curl = Handle(t, REQUEST_TIMEOUT);
    if (!curl) return false;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return rc == CURLE_OK && !t->reply.empty();
}

// A null title becomes the translated "Error", while an empty one stays empty and means no title.
// Both texts are copied, so callers may pass temporary strings.
DeckSendReport Problem(const char* text, const char* title = nullptr)
{
    DeckSendReport r;
    r.result = -1;
    r.title = title ? title : T("Common_Error", "Error");
    r.text = text;
    return r;
}

void Announce(void (*status)(const char*, void*), void* context, const char* token, const char* english)
{
    if (status) status(T(token, english), context);
}

}  // namespace

bool DeckSendElementIsOwn(const CardsDeckSettings& d, int element)
{
    switch (element) {
    case 1: return d.base_type == 1;
    case 2: return d.suits_type == 1;
    case 3: return d.ranks_type == 1;
    case 4: return d.aces_type > 0;
    case 5: return d.kings_type == 1;
    case 6: return d.queens_type == 1;
    case 7: return d.jacks_type == 1;
    // Shape, back, overlay and side end here, so their parts of the package are always empty.
    default: return false;
    }
}

// The package is a 560-byte header followed by eleven parts, each a four-byte size and its data.
// All pictures are read before the output is touched, so a failure leaves the package string as it
// was.
bool DeckSendBuildPackage(const DeckSendInput& in, std::string* package, std::string* problem)
{
    std::string parts[DECK_SEND_ELEMENTS];
    for (int e = 0; e < DECK_SEND_ELEMENTS; e++) {
        if (!DeckSendElementIsOwn(in.deck, e)) continue;
        const std::string& file = in.element_files[e];
        std::string bytes;
        if (file.size() <= 3 || !ReadFile(file, &bytes)) {
            *problem = "Internal Error 01.";
            return false;
        }
        // The last three characters of the path, the file type, go before the picture's bytes: a
        // 1000-byte "tga" file makes a part of 1003 bytes.
        parts[e] = file.substr(file.size() - 3) + bytes;
    }
    std::string& b = *package;
    b.assign(DECK_SEND_HEADER, '\0');
    PutText(b, 0, in.author, 64);
    // The country's field has 128 bytes and the deck name's 32; limits of 127 and 31 leave a zero
    // at the end of each.
    PutText(b, 144, in.country, 127);
    PutText(b, 272, in.deck_name, 31);
    b[304] = 1, b[305] = 1, b[306] = 1, b[307] = 0;
    const CardsDeckSettings& d = in.deck;
    // The order is part of the format: the seven kinds, then the eight default sets, then the
    // centre-pip setting.
    const EngInt32 record[16] = {d.base_type,     d.suits_type,     d.ranks_type,   d.aces_type,    d.kings_type,
                                 d.queens_type,   d.jacks_type,     d.default_shape, d.default_base, d.default_suits,
                                 d.default_ranks, d.default_aces,   d.default_kings, d.default_queens,
                                 d.default_jacks, d.aces_have_center_pip};
    // Sixteen values of four bytes fill 308 to 371, right up to the generator settings at 372.
    // Those must fit in the 188 bytes left of the header.
    for (int i = 0; i < 16; i++) Put32(b, 308 + 4 * static_cast<size_t>(i), static_cast<EngUInt32>(record[i]));
    memcpy(&b[372], &in.gen, sizeof(in.gen));
    // Elements that are not sent still write a size of 0, so a part's position in the sequence
    // tells which element it is.
    for (const std::string& part : parts) {
        std::string size(4, '\0');
        Put32(size, 0, static_cast<EngUInt32>(part.size()));
        b += size + part;
    }
    return true;
}

bool DeckSendCompress(const std::string& package, std::string* compressed)
{
    // compressBound gives the worst case, so the buffer cannot be too small. compress2 then
    // replaces size with the real length, to which the string is cut.
    uLongf size = compressBound(static_cast<uLong>(package.size()));
    compressed->assign(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&(*compressed)[0]), &size, reinterpret_cast<const Bytef*>(package.data()),
                  static_cast<uLong>(package.size()), 9) != Z_OK)
        return false;
    compressed->resize(size);
    return true;
}

std::string DeckSendFileName(const DeckSendInput& in)
{
    char date[16];
    // The remainders cap the digits, so the date always has eight characters; month 3 prints as
    // 03.
    snprintf(date, sizeof(date), "%04u%02u%02u", in.today.year % 10000u, in.today.month % 100u, in.today.day % 100u);
    return std::string(date) + "_" + in.player_name + "_" + std::to_string(in.player_id) + ".deck";
}

DeckSendReport DeckSendJudgePermission(const std::string& reply, bool got_reply)
{
    if (!got_reply) return Problem(T("Publish_CouldNotConnect", "Could not connect to Brackwen."));
    if (reply.size() > DECK_SEND_REPLY_MAX)
        return Problem(T("Publish_CouldNotGetInfo", "Could not get information from Brackwen."));
    // The code letter is the reply's second character and its arguments start at the fourth. A
    // reply too short for a letter gives 0 and ends in the default case.
    const char code = reply.size() > 1 ? reply[1] : 0;
    const char* args = reply.size() > 3 ? reply.c_str() + 3 : "";
    char problem[128];
    DeckSendReport r;
    switch (code) {
    case 'Y':
        r.result = 1;
        return r;
    case 'N': {
        // The server's own message is shown to the player, without its trailing line ends.
        std::string text = args;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        return Problem(text.c_str(), T("Publish_ErrorSendingDeck", "Error Sending Deck"));
    }
    case 'V': {
        // Zeros stand when the numbers cannot be read, which then counts as a version mismatch.
        unsigned received = 0, server = 0;
        sscanf(args, "%u %u", &received, &server);
        // The version the server says it received is checked first, since comparing protocols
        // means little if ours arrived wrong. "430 440" goes on to the old-version message, "430
        // 420" to "V430 > V420".
        if (received != DECK_SEND_PROTOCOL) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Game version [%d] not same as reported game version [%u]",
                          DECK_SEND_PROTOCOL, received);
            snprintf(problem, sizeof(problem), "Problem sending [GV%d != CGV%u]", DECK_SEND_PROTOCOL, received);
        } else if (server == DECK_SEND_PROTOCOL) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Versions the same but version problem reported");
            snprintf(problem, sizeof(problem), "Problem sending [V SAME %u]", server);
        } else if (server > DECK_SEND_PROTOCOL) {
            r = Problem(T("Publish_OldVersionMessage",
                          "This version of the game can no longer send decks - please download the latest version."),
                        T("Publish_OldVersion", "Old Version"));
            // Set in this branch alone, so other version problems do not count as an outdated
            // program.
            r.old_version = true;
            return r;
        } else {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Game version [%d] is greater than CGI version [%u]", DECK_SEND_PROTOCOL,
                          server);
            snprintf(problem, sizeof(problem), "Problem sending [V%d > V%u]", DECK_SEND_PROTOCOL, server);
        }
        return Problem(problem);
    }
    case 'X': {
        int n = 0;
        sscanf(args, "%d", &n);
        DebugErrorAlt(__PRETTY_FUNCTION__, "Cgi Result error: %02d", n);
        // The offset sets server errors apart from the local number 99: code 7 shows as 10007, an
        // unreadable one as 10000.
        snprintf(problem, sizeof(problem), "Problem sending [%d]", n + 10000);
        return Problem(problem);
    }
    default:
        DebugErrorAlt(__PRETTY_FUNCTION__, "Cgi unknown error");
        return Problem("Problem sending [99]");
    }
}

// Reads the same reply layout but knows only Y and X; any other letter is an unknown problem.
// Success carries no text, which DeckSendTheDeck adds.
DeckSendReport DeckSendJudgeAnnouncement(const std::string& reply, bool got_reply)
{
    if (!got_reply) return Problem("Could not complete transfer.");
    if (reply.size() > DECK_SEND_REPLY_MAX) return Problem("Error completing transfer.");
    DeckSendReport r;
    const char code = reply.size() > 1 ? reply[1] : 0;
    if (code == 'Y') {
        r.result = 1;
        return r;
    }
    if (code == 'X') {
        std::string text = reply.size() > 3 ? reply.substr(3) : "";
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        DebugErrorAlt(__PRETTY_FUNCTION__, "Cgi Result error: %s", reply.c_str());
        return Problem(("Problem completing transfer [" + text + "]").c_str());
    }
    DebugErrorAlt(__PRETTY_FUNCTION__, "Cgi unknown error [%s]", reply.c_str());
    return Problem("Unknown problem completing transfer");
}

char DeckSendConfigured() { return OnlineServerConfigured() && EngSettingsAddressConfigured("DeckUploadAddress"); }

// Blocks until the end, calling status on the same thread. Packing comes before the configuration
// test, so a missing picture is reported even when no server is set up.
DeckSendReport DeckSendTheDeck(const DeckSendInput& in, void (*status)(const char*, void*), void* context)
{
    std::string package, compressed, problem;
    if (!DeckSendBuildPackage(in, &package, &problem)) return Problem(problem.c_str(), "");
    if (!DeckSendCompress(package, &compressed)) return Problem("Internal Error - compression failed.", "");
    if (!DeckSendConfigured()) return Problem(VariousNotConfiguredText(), "");
    // The number must stay equal to DECK_SEND_PROTOCOL, because the permission judge compares the
    // version the server reports back with that constant.
    const char* protocol_query = "?game=Vellamy&v=430&p=L";

    Announce(status, context, "Publish_Connecting", "Connecting...");
    Transfer ask;
    const bool asked = Request(OnlineServerUrl("/cgi-bin/solitaire/publish/SendDeck.cgi") + protocol_query, &ask);
    DeckSendReport r = DeckSendJudgePermission(ask.reply, asked);
    if (r.result != 1) return r;

    Announce(status, context, "Publish_SettingUpTransfer", "Setting up transfer...");
    Transfer upload;
    upload.package = &compressed;
    upload.status = status;
    upload.context = context;
    CURL* curl = Handle(&upload, UPLOAD_TIMEOUT);
    // The default report has result 0, so this failure ends without a message to the player.
    if (!curl) return DeckSendReport();
    const std::string address = OnlineSetting("DeckUploadAddress");
    const std::string user = OnlineSetting("DeckUploadUser");
    const std::string password = OnlineSetting("DeckUploadPassword");
    // Nothing is put between the address and the name, so a folder address must bring its own
    // closing slash. Only the name is percent-encoded.
    const std::string url = address + OnlinePercentEncode(DeckSendFileName(in));
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(compressed.size()));
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    // A success code alone is not enough: libcurl must also have taken every compressed byte. The
    // count then chooses between the "no data" and "not all" texts.
    if (rc != CURLE_OK || upload.handed != compressed.size()) {
        if (rc != CURLE_OK) DebugErrorAlt(__PRETTY_FUNCTION__, "Upload failed: %d", static_cast<int>(rc));
        return Problem(upload.handed == 0 ? T("Publish_NoDataSent", "No data was sent.")
                                          : T("Publish_NotAllDataSent", "Not all the data was sent."));
    }

    Announce(status, context, "Publish_FinalisingTransfer", "Finalising transfer...");
    Transfer tell;
    const std::string announce = OnlineServerUrl("/cgi-bin/solitaire/publish/SendDeckEmail.cgi") + protocol_query +
                                 "&un=" + ScoresCodecEncodeSignedBytes(in.player_name.c_str()) +
                                 "&uid=" + std::to_string(in.player_id);
    // The file is already uploaded at this point, yet a failed announcement still makes the whole
    // send report -1.
    const bool told = Request(announce, &tell);
    r = DeckSendJudgeAnnouncement(tell.reply, told);
    if (r.result == 1) r.text = T("Publish_DeckSentOk", "Your deck was sent to Brackwen. Thank you!");
    return r;
}
