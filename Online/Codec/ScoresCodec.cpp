/*
 * Translates score entries to and from the text forms exchanged about world scores. An entry is
 * written as a fixed-width record, which is read back by column offsets and can be carried as
 * three-digit bytes; a world table uses blank-separated lines instead, read back by field index.
 * Each writer and its reader therefore have to change together. Player names have a separate
 * signed coding, and solitaire codes are turned into set numbers. The functions share no state,
 * and the readers report bad input through their return value.
 */
#include "Online/Codec/ScoresCodec.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Copies text over the start of a blank-filled field of width w (no terminator).
static void BlankField(char* field, int w, const char* text, int text_max)
{
    // Filling first and copying over it leaves the tail blank. The field needs w + 1 bytes, and
    // longer text is cut at w.
    memset(field, ' ', static_cast<size_t>(w));
    // strnlen stops at the source array's size, so a text without a terminator is not read past
    // its end.
    int n = static_cast<int>(strnlen(text, static_cast<size_t>(text_max)));
    memcpy(field, text, static_cast<size_t>(n < w ? n : w));
    field[w] = 0;
}

int ScoresCodecWriteSubmitRecord(const ScoresScore* e, EngUInt32 game_version, EngUInt32 set, EngInt32 program,
                                 char* out)
{
    char name[SCORES_NAME_FIELD + 1], country[SCORES_COUNTRY_FIELD + 1], text[SCORES_TEXT_FIELD + 1];
    BlankField(name, SCORES_NAME_FIELD, e->name, sizeof(e->name));
    BlankField(country, SCORES_COUNTRY_FIELD, e->country, sizeof(e->country));
    BlankField(text, SCORES_TEXT_FIELD, e->text, sizeof(e->text));
    char buffer[512];
    // The widths add up to 182: the text fields start at 26, 58 and 60 and the score at 124.
    // ScoresCodecReadSubmitRecord repeats these offsets, so any change here must be made there
    // too.
    int n = snprintf(buffer, sizeof(buffer), "0%05u%010d%10u%s%s%s%010d%010d%010d%010d%01d%01d%01d%01d%03u%03u%05u%03d",
                     game_version, static_cast<int>(set), static_cast<unsigned>(e->player_id), name, country, text,
                     e->score, e->time, e->v3, e->v4, e->completed, e->chosen_number, e->newest, e->score_set,
                     static_cast<unsigned>(e->date.day), static_cast<unsigned>(e->date.month),
                     static_cast<unsigned>(e->date.year), program);
    // printf widths are minimums, so an oversized value lengthens the record instead of being cut.
    // A game version of 100000 takes six characters, makes 183 in all and is refused with out
    // untouched.
    if (n != SCORES_SUBMIT_RECORD_LENGTH) return 0;
    memcpy(out, buffer, static_cast<size_t>(n) + 1);
    return n;
}

// A fixed-width number: optional leading blanks, an optional '-', then digits only.
static bool FixedNumber(const char* p, int w, long long* value)
{
    // The player id is padded with blanks and the other numbers with zeros, so both forms must be
    // read.
    int i = 0;
    while (i < w && p[i] == ' ') i++;
    bool negative = i < w && p[i] == '-';
    if (negative) i++;
    // Refuses a field of blanks alone, or blanks and a minus sign.
    if (i == w) return false;
    // The widest field has ten digits, which fits in a long long, so the caller can test the range
    // afterwards.
    long long v = 0;
    for (; i < w; i++) {
        if (p[i] < '0' || p[i] > '9') return false;
        v = v * 10 + (p[i] - '0');
    }
    *value = negative ? -v : v;
    return true;
}

static std::string TrimmedField(const char* p, int w)
{
    // Only trailing blanks go; leading and inner ones stay, and an all-blank field becomes an
    // empty string.
    std::string s(p, static_cast<size_t>(w));
    size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

bool ScoresCodecReadSubmitRecord(const char* r, int length, ScoresSubmitFields* out)
{
    if (!r || length != SCORES_SUBMIT_RECORD_LENGTH || r[0] != '0') return false;
    // Each row gives offset, width and allowed range. The code below picks the values by index, so
    // a row added in the middle shifts all later ones. -999999999 is the lowest number ten
    // characters can hold.
    struct Num {
        int at, width;
        long long min, max;
        long long value;
    } nums[] = {
        {1, 5, 0, 99999, 0},   {6, 10, 0, 4294967295LL, 0}, {16, 10, 0, 65535, 0},
        {124, 10, -999999999, 2147483647, 0}, {134, 10, -999999999, 2147483647, 0},
        {144, 10, -999999999, 2147483647, 0}, {154, 10, -999999999, 2147483647, 0},
        {164, 1, 0, 9, 0},     {165, 1, 0, 9, 0},           {166, 1, 0, 9, 0},
        {167, 1, 0, 9, 0},     {168, 3, 0, 999, 0},         {171, 3, 0, 999, 0},
        {174, 5, 0, 99999, 0}, {179, 3, 0, 999, 0},
    };
    // Every number is checked before out is touched, so a refused record leaves it unchanged.
    for (Num& n : nums)
        if (!FixedNumber(r + n.at, n.width, &n.value) || n.value < n.min || n.value > n.max) return false;
    out->game_version = static_cast<EngUInt32>(nums[0].value);
    out->set = static_cast<EngUInt32>(nums[1].value);
    out->player_id = static_cast<EngUInt32>(nums[2].value);
    out->name = TrimmedField(r + 26, SCORES_NAME_FIELD);
    out->country = TrimmedField(r + 58, SCORES_COUNTRY_FIELD);
    out->text = TrimmedField(r + 60, SCORES_TEXT_FIELD);
    for (int i = 0; i < 4; i++) out->values[i] = static_cast<EngInt32>(nums[3 + i].value);
    out->completed = static_cast<EngInt32>(nums[7].value);
    out->chosen_number = static_cast<EngInt32>(nums[8].value);
    out->newest = static_cast<EngInt32>(nums[9].value);
    out->score_set = static_cast<EngInt32>(nums[10].value);
    out->date.day = static_cast<EngUInt8>(nums[11].value);
    out->date.month = static_cast<EngMiscMonth>(nums[12].value);
    out->date.year = static_cast<EngMiscYear>(nums[13].value);
    out->program = static_cast<EngInt32>(nums[14].value);
    return true;
}

void ScoresCodecEncodeDigits(const unsigned char* bytes, int n, char* out)
{
    // Each call also writes a terminator, which the next triple overwrites; that is why out needs
    // 3 n + 1 bytes.
    for (int i = 0; i < n; i++) snprintf(out + 3 * i, 4, "%03d", bytes[i]);
    // Covers n of 0 or less, where the loop writes nothing and the result must still be an empty
    // string.
    out[3 * (n > 0 ? n : 0)] = 0;
}

bool ScoresCodecDecodeDigits(const char* digits, unsigned char* out, int max, int* n)
{
    size_t length = strlen(digits);
    // Checked before anything is stored, so the loop can neither overrun out nor read a partial
    // triple.
    if (length % 3 != 0 || length / 3 > static_cast<size_t>(max)) return false;
    for (size_t i = 0; i < length; i += 3) {
        int v = 0;
        for (size_t k = i; k < i + 3; k++) {
            if (digits[k] < '0' || digits[k] > '9') return false;
            v = v * 10 + (digits[k] - '0');
        }
        // Three digits reach 999, but a byte stops at 255. Bytes before the bad triple are already
        // in out, while n is set only on success.
        if (v > 255) return false;
        out[i / 3] = static_cast<unsigned char>(v);
    }
    *n = static_cast<int>(length / 3);
    return true;
}

// The number as printf's "%0*d" writes it: at least width characters, the
// sign counted, zeros after the sign.
static void AppendNumber(std::string* out, long long v, int width = 0)
{
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof(digits), v < 0 ? -v : v);
    (void)ec;
    // The sign counts towards the width: -5 at width 4 has length 2, so two zeros follow the sign
    // and give "-005".
    const int length = static_cast<int>(end - digits) + (v < 0 ? 1 : 0);
    if (v < 0) *out += '-';
    if (length < width) out->append(static_cast<size_t>(width - length), '0');
    out->append(digits, end);
}

// The characters of a fixed field up to its first NUL, at most max.
static void AppendField(std::string* out, const char* field, size_t max)
{
    out->append(field, strnlen(field, max));
}

void ScoresCodecAppendListLine(const ScoresScore* e, std::string* out)
{
    // Written without printf: a list of a hundred lines is formatted for
    // every world list the server answers.
    for (long long v : {e->score, e->time, e->v3, e->v4, static_cast<EngInt32>(e->player_id)}) {
        AppendNumber(out, v);
        *out += ' ';
    }
    const size_t name_at = out->size();
    AppendField(out, e->name, sizeof(e->name));
    // The reader splits at blanks, so a blank in the name would shift every later field. The
    // replacement starts at name_at because out may already hold earlier lines whose separators
    // must stay.
    std::replace(out->begin() + static_cast<long>(name_at), out->end(), ' ', '_');
    *out += ' ';
    AppendField(out, e->country, 2);
    *out += ' ';
    AppendField(out, e->text, 19);
    *out += ' ';
    // Zero padding keeps the date at the ten characters ParseDateField demands, as in 2024-03-07.
    AppendNumber(out, static_cast<int>(e->date.year), 4);
    *out += '-';
    AppendNumber(out, static_cast<int>(e->date.month), 2);
    *out += '-';
    AppendNumber(out, static_cast<int>(e->date.day), 2);
    *out += ' ';
    *out += e->platform ? e->platform : 'L';
    *out += '\n';
}

std::string ScoresCodecFormatListLine(const ScoresScore* e)
{
    std::string line;
    ScoresCodecAppendListLine(e, &line);
    return line;
}

static bool Fail(const char** reason, const char* why)
{
    // Stores the pointer only, so why must outlive the call, as the string literals passed here
    // do. A null reason is allowed.
    if (reason) *reason = why;
    return false;
}

// The date field: ten characters, year in 1-4, month in 6-7, day in 9-10.
static bool ParseDateField(const std::string& f, EngMiscDate* d)
{
    // The exact length makes the fixed positions below valid, and the digit test then lets atoi
    // work on clean numbers.
    if (f.size() != 10) return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (f[static_cast<size_t>(i)] < '0' || f[static_cast<size_t>(i)] > '9') return false;
    int year = atoi(f.substr(0, 4).c_str()), month = atoi(f.substr(5, 2).c_str()), day = atoi(f.substr(8, 2).c_str());
    if (year < 2000 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    d->year = static_cast<EngMiscYear>(year);
    d->month = static_cast<EngMiscMonth>(month);
    d->day = static_cast<EngUInt8>(day);
    return true;
}

static bool ParseInt(const std::string& f, long long* v)
{
    // strtoll on an empty string stops at its end and would pass the test below as 0.
    if (f.empty()) return false;
    char* end = nullptr;
    *v = strtoll(f.c_str(), &end, 10);
    // The whole field must be consumed, so "12x" is refused.
    return end && *end == 0;
}

bool ScoresCodecParseListLine(const char* line, ScoresScore* e, bool (*known_country)(const char*),
                              const char** reason)
{
    std::vector<std::string> f;
    const char* p = line;
    // Two blanks in a row produce an empty field rather than being merged. The piece after the
    // last blank is added below, and fields beyond the tenth are ignored.
    for (const char* q; (q = strchr(p, ' ')) != nullptr; p = q + 1) f.emplace_back(p, static_cast<size_t>(q - p));
    f.emplace_back(p);
    if (f.size() < 10) return Fail(reason, "too few fields");
    long long v[5];
    for (int i = 0; i < 5; i++)
        if (!ParseInt(f[static_cast<size_t>(i)], &v[i])) return Fail(reason, "not a number");
    if (v[0] < 0) return Fail(reason, "negative score");
    // The entry keeps the id in 16 bits, and 0 is no valid id.
    if (v[4] < 1 || v[4] > 65535) return Fail(reason, "bad player id");
    // 31 characters leave room for the terminator in the 32-byte name; the limit of 19 for the
    // text works the same way.
    if (f[5].empty() || f[5].size() > 31) return Fail(reason, "bad name");
    if (f[6].size() < 2) return Fail(reason, "bad country");
    std::string code = f[6].substr(0, 2);
    // A null known_country skips this test.
    if (known_country && !known_country(code.c_str())) return Fail(reason, "unknown country");
    if (f[7].empty() || f[7].size() > 19) return Fail(reason, "bad text");
    EngMiscDate date{};
    if (!ParseDateField(f[8], &date)) return Fail(reason, "bad date");
    if (f[9].empty()) return Fail(reason, "no platform");
    // Writing starts only after all checks, so a refused line leaves the entry as it was. The
    // completed, chosen_number, newest and score_set members are not in the line and keep their
    // values.
    e->score = static_cast<EngInt32>(v[0]);
    e->time = static_cast<EngInt32>(v[1]);
    e->v3 = static_cast<EngInt32>(v[2]);
    e->v4 = static_cast<EngInt32>(v[3]);
    e->player_id = static_cast<EngUInt16>(v[4]);
    memset(e->name, 0, sizeof(e->name));
    for (size_t i = 0; i < f[5].size(); i++) e->name[i] = f[5][i] == '_' ? ' ' : f[5][i];
    // Copies the two letters and their terminator.
    memcpy(e->country, code.c_str(), 3);
    memset(e->text, 0, sizeof(e->text));
    memcpy(e->text, f[7].c_str(), f[7].size());
    e->date = date;
    e->platform = f[9][0];
    return true;
}

std::string ScoresCodecEncodeSignedBytes(const char* text)
{
    std::string out;
    char part[8];
    for (const char* p = text; *p; p++) {
        // Whether plain char is signed depends on the platform; the cast makes byte 0xC3 give -61
        // everywhere.
        snprintf(part, sizeof(part), "%03d", static_cast<int>(static_cast<signed char>(*p)));
        out += part;
    }
    return out;
}

// "%03d" of a signed byte is three characters, or four for -100 to -128, so
// the split of a concatenation is found by trying both widths.
static bool DecodeSignedFrom(const char* p, char* out, int n, int max)
{
    if (!*p) {
        out[n] = 0;
        return true;
    }
    // Keeps the last byte of out for the terminator.
    if (n >= max - 1) return false;
    // The shorter width is tried first. "-128" is first read as -12, but the remaining "8" cannot
    // be decoded, so the call comes back and takes all four characters.
    for (int width : {3, 4}) {
        bool negative = p[0] == '-';
        if (width == 4 && !negative) break;
        int v = 0, i = negative ? 1 : 0;
        for (; i < width && p[i] >= '0' && p[i] <= '9'; i++) v = v * 10 + (p[i] - '0');
        // The digit scan stops at the terminator, so a number cut short fails here without reading
        // beyond the text.
        if (i < width) continue;
        if (negative) v = -v;
        // Admits just the forms the encoder writes: "-099" is refused because -99 takes three
        // characters, and 0 because the encoder stops at the terminator.
        if (v == 0 || v < -128 || v > 127 || (width == 4) != (v <= -100)) continue;
        out[n] = static_cast<char>(v);
        if (DecodeSignedFrom(p + width, out, n + 1, max)) return true;
    }
    return false;
}

bool ScoresCodecDecodeSignedBytes(const char* coded, char* out, int max)
{
    // Even an empty result needs a byte for its terminator, hence the test of max first.
    return max > 0 && DecodeSignedFrom(coded, out, 0, max);
}

EngUInt32 ScoresCodecSetNumber(const char* code, int speed, bool raw)
{
    if (!code || !code[0]) return 0;
    unsigned long long value = 0, weight = 1;
    // For "ACCO" the digits 0, 2, 2 and 14 weigh 1, 36, 1296 and 46656, giving 655848.
    for (const char* p = code; *p; p++, weight *= 36) {
        int digit = 0;
        if (*p >= 'A' && *p <= 'Z') digit = *p - 'A';
        else if (*p >= '0' && *p <= '9') digit = *p - '0' + 26;
        value += static_cast<unsigned long long>(digit) * weight;
    }
    // Four characters reach at most 1679615, below the step of 2000000, so the ranges of different
    // speeds do not overlap. "ACCO" at speed 1 becomes 2655849. The added 1 keeps speed 0 of
    // "AAAA" apart from the 0 returned for no code.
    if (!raw) value += static_cast<unsigned long long>(speed) * 2000000ULL + 1;
    return static_cast<EngUInt32>(value);
}
