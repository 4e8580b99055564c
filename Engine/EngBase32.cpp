// Base32: 5-bit symbol values of bytes, most significant first, over a
// caller's 32-character alphabet; no padding characters.
#include "Engine/EngCodec.h"

namespace {

// Joins five bytes into a 40-bit number and cuts it into 5-bit values from the top. Bytes FF 00
// give 31 and then 28 (binary 11111 11100). It always reads five bytes, so a shorter tail must be
// zero-filled first.
void EncodeGroup(const unsigned char* in, unsigned char* out, int symbols) {
    unsigned long long v = 0;
    for (int i = 0; i < 5; i++) v = (v << 8) | in[i];
    for (int i = 0; i < symbols; i++) out[i] = static_cast<unsigned char>((v >> (35 - 5 * i)) & 31);
}

// Reads eight values in every case and refuses one above 31 before writing any byte of its group.
bool DecodeGroup(const unsigned char* in, unsigned char* out, int bytes) {
    unsigned long long v = 0;
    for (int i = 0; i < 8; i++) {
        if (in[i] > 31) return false;
        v = (v << 5) | in[i];
    }
    for (int i = 0; i < bytes; i++) out[i] = static_cast<unsigned char>(v >> (32 - 8 * i));
    return true;
}

}  // namespace

// Rounds up: 1 byte needs 2 symbols, 4 bytes need 7.
int Base32::GetEncode32Length(int n) { return n < 1 ? 0 : (n * 8 + 4) / 5; }

// Rounds down, dropping the fill bits: 7 symbols give 4 bytes.
int Base32::GetDecode32Length(int n) { return n < 1 ? 0 : n * 5 / 8; }

// Writes values from 0 to 31, not characters; Map32 turns them into text afterwards.
char Base32::Encode32(unsigned char* in, int n, unsigned char* out) {
    if (!in || !out || n < 1) return 0;
    int whole = n / 5;
    for (int g = 0; g < whole; g++) EncodeGroup(in + 5 * g, out + 8 * g, 8);
    int rest = n % 5;
    if (rest) {
        unsigned char last[5] = {0, 0, 0, 0, 0};
        for (int i = 0; i < rest; i++) last[i] = in[5 * whole + i];
        EncodeGroup(last, out + 8 * whole, GetEncode32Length(rest));
    }
    return 1;
}

// Expects values, so text goes through Unmap32 first. On failure, groups decoded earlier are
// already in out.
char Base32::Decode32(unsigned char* in, int n, unsigned char* out) {
    if (!in || !out || n < 1) return 0;
    int whole = n / 8;
    for (int g = 0; g < whole; g++)
        if (!DecodeGroup(in + 8 * g, out + 5 * g, 5)) return 0;
    int rest = n % 8;
    if (rest) {
        unsigned char last[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        for (int i = 0; i < rest; i++) last[i] = in[8 * whole + i];
        if (!DecodeGroup(last, out + 5 * whole, rest * 5 / 8)) return 0;
    }
    return 1;
}

// Works in place and stops at the first value above 31, leaving those before it already mapped.
char Base32::Map32(unsigned char* buffer, int n, unsigned char* alphabet) {
    if (!buffer || !alphabet || n < 1) return 0;
    for (int i = 0; i < n; i++) {
        if (buffer[i] > 31) return 0;
        buffer[i] = alphabet[buffer[i]];
    }
    return 1;
}

char Base32::Unmap32(unsigned char* buffer, int n, unsigned char* alphabet) {
    if (!buffer || !alphabet || n < 1) return 0;
    for (int i = 0; i < n; i++) {
        int value = 0;
        for (int a = 0; a < 32; a++) {
            if (alphabet[a] == buffer[i]) {
                value = a;
                break;
            }
        }
        buffer[i] = static_cast<unsigned char>(value);
    }
    return 1;
}
