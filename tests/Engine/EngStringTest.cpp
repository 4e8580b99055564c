// Strings, memory and wide text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Engine/EngString.h"
#include "support/LogCapture.h"

namespace {

// Checks bounded copying, case-blind search, allocation, a string object of fixed capacity, narrow
// and wide text and small text tests, each against its edge input. Refused calls are recognised by
// their return value and, where they report, by the message a LogCapture collects. Such a capture
// gathers across a whole test, so a check that nothing was logged has to stand before the first
// call that does log.
TEST(EngString, SafeStrcpyAlwaysTerminates) {
    vtest::LogCapture log;
    char dst[8];
    memset(dst, '#', sizeof(dst));
    EXPECT_EQ(EngSafeStrcpy(dst, "abcdef", 4), dst);
    EXPECT_STREQ(dst, "abc");
    EXPECT_EQ(dst[4], '#');

    memset(dst, '#', sizeof(dst));
    EngSafeStrcpy(dst, "ab", 8);
    // The bytes after the text are zeroed up to the given size. The explicit length 8 makes the
    // comparison reach past the first terminator.
    EXPECT_EQ(std::string(dst, 8), std::string("ab\0\0\0\0\0\0", 8));

    memset(dst, '#', sizeof(dst));
    // Size 0 writes nothing, not even a terminator, while a null source with room gives an empty
    // string. Neither is reported.
    EngSafeStrcpy(dst, "abc", 0);
    EXPECT_EQ(dst[0], '#');
    EngSafeStrcpy(dst, nullptr, 8);
    EXPECT_EQ(dst[0], 0);
    EXPECT_EQ(vtest::LogCapture::Count(), 0u);
    EXPECT_EQ(EngSafeStrcpy(nullptr, "a", 4), nullptr);
    EXPECT_TRUE(vtest::LogCapture::Contains("No string"));
}

TEST(EngString, CaseInsensitiveSearchAndCompare) {
    vtest::LogCapture log;
    char text[] = "xAbC";
    EXPECT_EQ(ENG_STRISTR(text, "abc"), text + 1);
    EXPECT_EQ(ENG_STRISTR(text, "abcde"), nullptr);
    char empty[] = "";
    EXPECT_EQ(ENG_STRISTR(empty, "a"), nullptr);
    EXPECT_EQ(vtest::LogCapture::Count(), 0u);
    // An empty search text is a bad parameter and is logged, unlike the empty text searched above,
    // which simply holds no match.
    EXPECT_EQ(ENG_STRISTR(text, ""), nullptr);
    EXPECT_TRUE(vtest::LogCapture::Contains("Invalid parameters"));
    const char* hello = "hello World";
    EXPECT_EQ(EngMiscStrIStr(hello, "WORLD"), hello + 6);
    EXPECT_EQ(EngMiscStrIStr(hello, ""), nullptr);

    const struct {
        const char* a;
        const char* b;
        size_t n;
        int expected;
    } cases[] = {
        {"Abc", "aBd", 2, 0}, {"Abc", "aBd", 3, -1}, {"aBd", "Abc", 3, 1},
        {"\xC8", "a", 1, -1},  // a byte of 200 is negative as a signed char
        {nullptr, "a", 1, -1},
    };
    // The results are exactly -1, 0 or 1. With n = 2 "Abc" equals "aBd"; with n = 3 'c' sorts
    // before 'd', giving -1. Byte 200 reads as -56, below 'a' at 97.
    for (const auto& c : cases) EXPECT_EQ(EngAnsiStrnicmp(c.a, c.b, c.n), c.expected) << c.n;
}

TEST(EngString, MallocAndFreeFailures) {
    vtest::LogCapture log;
    EXPECT_EQ(EngMalloc(0, nullptr, 0), nullptr);
    EXPECT_TRUE(vtest::LogCapture::Contains("Zero size"));
    EXPECT_EQ(EngMalloc(0, "Loader", 0), nullptr);
    EXPECT_TRUE(vtest::LogCapture::Contains("( Loader )    EngMalloc: Zero size"));
    unsigned char* p = (unsigned char*)EngMalloc(16, nullptr, 1);
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 16; i++) EXPECT_EQ(p[i], 0);
    // The block may move, so p must take the result; the old address is dead after a successful
    // call.
    p = (unsigned char*)EngRealloc(p, 32, nullptr);
    ASSERT_NE(p, nullptr);
    EngFree(p, 1, nullptr);
    size_t before = vtest::LogCapture::Count();
    // The middle argument decides whether a null pointer is reported: 0 stays quiet, 1 adds
    // exactly one message.
    EngFree(nullptr, 0, nullptr);
    EXPECT_EQ(vtest::LogCapture::Count(), before);
    EngFree(nullptr, 1, nullptr);
    EXPECT_EQ(vtest::LogCapture::Count(), before + 1);
    // Unlike the standard realloc, a null pointer is refused here and does not act as a fresh
    // allocation.
    EXPECT_EQ(EngRealloc(nullptr, 4, "R"), nullptr);
    EXPECT_TRUE(vtest::LogCapture::Contains("EngRealloc: No old memory pointer"));
}

TEST(EngMemAnsiString, KeepsWithinItsMaximumLength) {
    vtest::LogCapture log;
    // The maximum of 8 includes the terminator, so ten digits are cut to seven.
    EngMemAnsiString s(8, "path");
    s.Set("0123456789");
    EXPECT_STREQ(s.Get(), "0123456");
    EXPECT_EQ(s.Length(), 7);
    // Index 8 is one past the buffer. The assignment still needs somewhere to write, and the text
    // must come through unchanged.
    s[8] = 'X';
    EXPECT_TRUE(vtest::LogCapture::Contains("Bad char num 8 (8)"));
    EXPECT_STREQ(s.Get(), "0123456");
    s[0] = 'A';
    EXPECT_EQ(s.GetChar(0, 1), 'A');

    s.Set("abc");
    // With a last argument of 1 the index is held against the current length, 3, so 5 fails with
    // -1. With 0 index 5 is accepted, as it lies within the 8 bytes.
    EXPECT_EQ(s.SetChar(5, 'x', 1), -1);
    EXPECT_TRUE(vtest::LogCapture::Contains("Char num not in string 5 (3)"));
    EXPECT_EQ(s.SetChar(5, 'x', 0), 1);
    EXPECT_EQ(s.SetChar(-1, 'x', 0), 0);
    EXPECT_EQ(s.GetChar(9, 0), -1);
    s.Clear();
    EXPECT_EQ(s.Length(), 0);
}

TEST(EngMemAnsiString, WithoutABufferEverythingIsRefused) {
    vtest::LogCapture log;
    EngMemAnsiString s(0, nullptr);
    EXPECT_TRUE(vtest::LogCapture::Contains("Invalid max length"));
    EXPECT_EQ(s.Length(), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("No string"));
    EXPECT_EQ(s.GetChar(0, 0), -1);
    s[0] = 'x';
    s.Set("abc");
    // A later Alloc makes the object usable; 4 bytes hold three characters and the terminator, so
    // "abcdef" becomes "abc".
    s.Alloc(4, "again");
    s.Set("abcdef");
    EXPECT_STREQ(s.Get(), "abc");
}

TEST(EngUnicode, WrapsAndConvertsText) {
    vtest::LogCapture log;
    const char* text = "Brackwen";
    EngUnicode plain(text, 1);
    // This compares addresses, not characters: text wrapped with flag 1 is handed back as the
    // caller's own pointer, so it must outlive the wrapper.
    EXPECT_EQ(plain.GetAsciiString(0, 1), text);
    EXPECT_EQ(plain.GetString(0, 1), text);

    EngUnicode none((const char*)nullptr, 1);
    EXPECT_STREQ(none.GetAsciiString(0, 1), "");
    EXPECT_TRUE(vtest::LogCapture::Contains("No string"));

    EngUnicode converted("abc", 0);
    EXPECT_EQ(std::wstring(converted.GetUnicodeString(0, 1)), L"abc");
    EXPECT_EQ(converted.GetAsciiString(0, 0), std::string("abc"));

    EngUnicode wide(L"xyz", 0);
    EXPECT_STREQ(wide.GetAsciiString(0, 1), "xyz");
    EXPECT_EQ(std::wstring(wide.GetUnicodeString(0, 1)), L"xyz");
}

TEST(EngStringTests, PictureNames) {
    const struct {
        const char* name;
        char expected;
    } cases[] = {
        {"card.JPG", 1}, {"card.jpeg", 1}, {"a.tga", 1}, {"a.Bmp", 1}, {"a.png", 0},
        {".jpg", 0},     {"name.jp", 0},   {"abc", 0},   {nullptr, 0}, {"nodot", 0},
    };
    // Case is ignored, and a name needs something before its dot: ".jpg" alone is refused.
    for (const auto& c : cases) EXPECT_EQ(EngMiscIsFilenamePicture(c.name), c.expected) << c.name;
}

TEST(EngStringTests, EmailAddresses) {
    const struct {
        const char* address;
        int max_len;
        char expected;
    } cases[] = {
        {"a@b.c", 0, 1},   {"a@bc", 0, 0},     {"a.b@c", 0, 0},  {"@b.c", 0, 0},
        {"a@@b.c", 0, 0},  {"a@b.c@d.e", 0, 0}, {"a @b.c", 0, 0}, {"a@b.c", 5, 0},
        {"a@b.c", 6, 1},   {"\xE9@b.c", 0, 0},  {"a@", 0, 0},     {nullptr, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EngMiscIsEmailAddressValid(c.address, c.max_len), c.expected)
            << (c.address ? c.address : "(null)") << " " << c.max_len;
}

TEST(EngStringTests, SmallTextHelpers) {
    char* first = EngGetFourCharIDAsString(0x75555352);  // 'uUSR'
    EXPECT_STREQ(first, "uUSR");
    char* second = EngGetFourCharIDAsString(0x41424344);
    // Both calls return the same buffer, so the second overwrites the first; a caller that keeps
    // the text must copy it. The highest byte comes first: 0x41 gives 'A'.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(second, "ABCD");
    EXPECT_STREQ(EngMiscGetStringFromInt32(-42), "-42");
    char line[] = "text\r\n\n";
    // The text is shortened in place, so it must be a writable array. All three trailing
    // characters go in one call.
    EXPECT_EQ(EngMiscRemoveAnyCarriageReturnsFromEndOfString(line), 1);
    EXPECT_STREQ(line, "text");
    EXPECT_EQ(EngMiscRemoveAnyCarriageReturnsFromEndOfString(nullptr), 0);
}

}  // namespace
