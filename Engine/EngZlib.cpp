// One-call zlib deflate and inflate of memory buffers.
#include <zlib.h>

#include <cstring>

#include "Engine/EngCodec.h"
#include "Engine/EngDebug.h"

namespace {

// The texts of one direction.
struct ZlibDirection {
    const char* version_mismatch;
    const char* init_error;
    // Gets the zlib code and then the stream's message; the deflate text has a place for the code
    // only.
    const char* call_error;
    const char* internal_error_1;
    const char* end_error;
    const char* internal_error_2;
};

const ZlibDirection kDeflate = {"incopatible zlib versions (%s vs %s)", "deflateInit() error %d",
                                "deflate() error %d", "deflate() internal error 1",
                                "deflateEnd() error: %d", "deflate() internal error 2"};
const ZlibDirection kInflate = {"innormalatible zlib versions (%s vs %s)", "inflateInit() error %d",
                                "inflate() error %d [%s]", "inflate() internal error 1",
                                "inflateEnd() error: %d", "inflate() internal error 2"};

// zlib must be a 1.x library; another version than the one the program was
// built against is only noted.
bool ZlibVersionOk(const char* func, const ZlibDirection& d) {
    const char* found = zlibVersion();
    // zlib's init calls also refuse a library whose first version character differs; testing it
    // here first lets the log name both versions.
    if (found[0] != ZLIB_VERSION[0]) {
        DebugErrorAlt(func, d.version_mismatch, found, ZLIB_VERSION);
        return false;
    }
    if (strcmp(found, ZLIB_VERSION) != 0)
        DebugErrorAlt(func, "warning: different zlib version (%s vs %s)", found, ZLIB_VERSION);
    return true;
}

void SetBuffers(z_stream* stream, const char* in, unsigned in_length, char* out, unsigned capacity) {
    // zlib only reads through next_in, so casting const away does not let the caller's data
    // change.
    stream->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
    stream->avail_in = in_length;
    stream->next_out = reinterpret_cast<Bytef*>(out);
    stream->avail_out = capacity;
}

// Checks the one call's result (err), then the end call's (end_err).
char CheckRun(const char* func, const ZlibDirection& d, const z_stream& stream, int err, int end_err,
              unsigned capacity, unsigned* out_length) {
    // After Z_FINISH, Z_OK means deflate still has output to write. Z_BUF_ERROR counts as a full
    // buffer only when no output space is left; with space left, as for compressed data cut short,
    // it goes on to the call error below.
    if (err == Z_OK || (err == Z_BUF_ERROR && stream.avail_out == 0)) {
        DebugErrorAlt(func, "out buffer not big enough");
        return 0;
    }
    if (err != Z_STREAM_END) {
        DebugErrorAlt(func, d.call_error, err, stream.msg ? stream.msg : "");
        return 0;
    }
    // Bytes left after the end of the stream fail the call, so for inflate in_length must be the
    // exact compressed length.
    if (stream.avail_in != 0) {
        DebugErrorAlt(func, "%s", d.internal_error_1);
        return 0;
    }
    if (end_err != Z_OK) {
        DebugErrorAlt(func, d.end_error, end_err);
        return 0;
    }
    if (stream.total_out > capacity) {
        DebugErrorAlt(func, "%s", d.internal_error_2);
        return 0;
    }
    *out_length = static_cast<unsigned>(stream.total_out);
    return 1;
}

}  // namespace

// On entry *out_length is the capacity of out; on success it becomes the compressed size. A
// failure leaves it unchanged, though out may already be partly written.
char EngZlibDeflateData(const char* in, unsigned in_length, char* out, unsigned* out_length, int level) {
    if (!in || !out || !out_length || !ZlibVersionOk(__PRETTY_FUNCTION__, kDeflate)) return 0;
    z_stream stream;
    // Null allocator fields make zlib use its own default allocation, so the stream has to be
    // cleared before the init call.
    memset(&stream, 0, sizeof(stream));
    // Any negative level, including zlib's default marker of -1, becomes 9, the strongest
    // compression.
    int err = deflateInit(&stream, level < 0 ? 9 : level);
    if (err != Z_OK) {
        DebugErrorAlt(__PRETTY_FUNCTION__, kDeflate.init_error, err);
        return 0;
    }
    SetBuffers(&stream, in, in_length, out, *out_length);
    err = deflate(&stream, Z_FINISH);
    // Ending the stream even after a failed deflate frees its memory. An unfinished stream makes
    // this call report an error too, so CheckRun looks at err first.
    int end_err = deflateEnd(&stream);
    return CheckRun(__PRETTY_FUNCTION__, kDeflate, stream, err, end_err, *out_length, out_length);
}

// Expects the zlib format that EngZlibDeflateData writes; gzip data fails. The caller has to know
// a large enough output size beforehand, as there is one call and no growing of the buffer.
char EngZlibInflateData(const char* in, unsigned in_length, char* out, unsigned* out_length) {
    if (!in || !out || !out_length || !ZlibVersionOk(__PRETTY_FUNCTION__, kInflate)) return 0;
    z_stream stream;
    memset(&stream, 0, sizeof(stream));
    int err = inflateInit(&stream);
    if (err != Z_OK) {
        DebugErrorAlt(__PRETTY_FUNCTION__, kInflate.init_error, err);
        return 0;
    }
    SetBuffers(&stream, in, in_length, out, *out_length);
    err = inflate(&stream, Z_FINISH);
    int end_err = inflateEnd(&stream);
    return CheckRun(__PRETTY_FUNCTION__, kInflate, stream, err, end_err, *out_length, out_length);
}
